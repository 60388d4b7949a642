#pragma once

#include "output/Uebersicht.h"
#include "register/Spaltenrollen.h"

#include <QString>
#include <QStringList>

#include <vector>

/**
 * The half-year at a glance: the register's hours per month by kind of mark, per teacher and in all,
 * taken from the overview (the numbers "Übersicht-Export" writes), for the months the register counts.
 */
namespace Auswertung {

struct tLehrkraft {
    QString Name;
    double Stunden = 0;
};

struct tAuswertung {
    /** The months the sums count (the active ones), as the captions name them. */
    QStringList Monate;
    /** The kinds of marks that occur, "ohne Merkmal" for the hours without one first, then in alphabetical order. */
    QStringList Merkmale;
    /** Hours per kind of mark (outer, as `Merkmale`) and month (inner, as `Monate`). */
    std::vector<std::vector<double>> Stunden;
    /** Every teacher row with the overview's sum, the largest first (equal sums by name). */
    std::vector<tLehrkraft> Lehrkraefte;
    /** The sum column over all rows. */
    double Summe = 0;

    double MonatsSumme(int monat) const;
};

inline const QString OhneMerkmal = QStringLiteral("ohne Merkmal");

/** From the overview of a register with the columns `spalten`; `aktiv[i]` says whether month i + 1 is counted. */
tAuswertung AusUebersicht(const tUebersicht& uebersicht, const tSpalten& spalten, const std::vector<bool>& aktiv);
/** From the register as it stands (its visible rows, as the overview takes them). */
tAuswertung AusRegister(const RegisterModell& modell);

} // namespace Auswertung
