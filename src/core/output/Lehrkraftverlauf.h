#pragma once

#include "app/MADat.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <map>
#include <vector>

class RegisterModell;

/**
 * A teacher's history across billing periods: every row with their personnel number in the register in use
 * and in the archived periods beside it, with the months' hours and marks, key, status and what was exported.
 */
namespace Lehrkraftverlauf {

struct tPeriode {
    /** The archive it comes from; empty for the register in use. */
    QString Archiv;
    tMonate Monate;
    QString Nachname;
    QString Vorname;
    QString Schluessel;
    QString Status;
    /** The kind of overtime ("SdU", "AAC" or empty). */
    QString Art;
    std::array<QString, 6> Stunden;
    std::array<QString, 6> Merkmale;
    double Summe = 0;
    /** The row's hint ("Export nach <…>", "Fehler: …"). */
    QString Hinweis;
    /** When the notification the hint names was written (its file's time); invalid when there is none. */
    QDateTime Exportiert;
};

struct tVerlauf {
    /** Oldest period first. */
    std::vector<tPeriode> Perioden;
    /** The hours per school year (August to July), by its name ("2026/27"). */
    std::map<QString, double> JeSchuljahr;
};

/** The school year a month ("YY/MM") belongs to: "2026/27" for 26/08 to 27/07; empty for no month. */
QString Schuljahr(const QString& monat);

/**
 * The history of the personnel number (blanks do not count) in `laufend` and in the archive of
 * `registerdatei`; `pdfOrdner` is where the notifications lie.
 */
tVerlauf Verlauf(const RegisterModell& laufend, const QString& registerdatei, const QString& schluessel, const QString& pdfOrdner,
                 const QString& personalnummer);

/** The history as text, one line per period and the sums per school year (for zantor-cli and the copy of the window). */
QString AlsText(const tVerlauf& verlauf);

} // namespace Lehrkraftverlauf
