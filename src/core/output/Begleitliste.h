#pragma once

#include "app/MADat.h"

#include <QDate>
#include <QString>

#include <vector>

class RegisterModell;

/**
 * The list that goes with a batch of change notifications to the salary office: the school, its address,
 * case reference and clerk, the period and the date, one line per notification, the count and the total,
 * and the signature lines of the settings. Written as a PDF beside the notifications.
 */
namespace Begleitliste {

struct tEintrag {
    QString Nachname;
    QString Vorname;
    QString Personalnummer;
    /** "SdU", "AAC", "LAA" (a candidate teacher's form). */
    QString Art;
    /** The months of the notification ("26/03 – 26/08"). */
    QString Monate;
    double Stunden = 0;
    QString Datei;
};

struct tListe {
    tZOFParameter Schule;
    tMonate Zeitraum;
    QDate Datum;
    std::vector<tEintrag> Eintraege;
};

/** "Begleitliste_2603-2608_2027-01-03.pdf": the period's first and last month and the date. */
QString Dateiname(const tMonate& zeitraum, const QDate& datum);

/** The entries of the register rows whose hint says their notification was written, in their order. */
std::vector<tEintrag> Eintraege(const RegisterModell& modell, const QList<int>& zeilen, const tMonate& monate);

/** Writes the list as a PDF (A4, as many pages as it needs); false with `fehler` when it could not be written. */
bool Schreibe(const tListe& liste, const QString& pfad, QString& fehler);

} // namespace Begleitliste
