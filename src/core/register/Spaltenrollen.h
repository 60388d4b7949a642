#pragma once

#include "app/MADat.h"
#include "app/Zeilensortierung.h"

#include <QString>

#include <bitset>
#include <functional>
#include <utility>
#include <vector>

/** Column indices of the register, found from the captions of row 0; -1 when a column is missing. */
struct tSpalten {
    int NN_S = -1;
    int VN_S = -1;
    int GD_S = -1;
    int LN_S = -1;
    int VS_S = -1;
    int ST_S = -1;
    int SU_S = -1;
    int UV_S = -1;
    int AC_S = -1;
    int HW_S = -1;
    int M1S = 6;
    std::bitset<256> MonatsSpalten;
    std::bitset<256> Merkmalsspalten;
};

struct tVZTZ {
    bool IstVZ = true;
    bool IstTZ = false;
};

struct tZOFNrBV {
    QString ZOFNr;
    int BV = 0;
};

/**
 * What each column of the register is: found from the captions of row 0, the captions of a six-month
 * register, and the rules that follow from a column's role (editor, alignment, sort, hint) and from a
 * row's cells (part-time, candidate teacher, personnel number and pay group, mark range).
 */
namespace Spaltenrollen {

enum class tEditor { Keiner, Text, Datum, Zahl, Schluessel, Kaestchen };

/** The hours column of month i (1 to 6); its mark column is the next one. */
inline int GMS(const tSpalten& s, int i)
{
    return s.M1S + 2 * i - 2;
}

/**
 * The column indices found from the captions (`titel` of columns 1 … `spaltenzahl` - 1; a later column of
 * the same caption wins); the month columns stay as `bisher` has them.
 */
tSpalten Bestimme(const std::function<QString(int)>& titel, int spaltenzahl, tSpalten bisher);
/** The 23 captions of a six-month register (column, caption): the fixed ones and, per month, its name and "M.". */
std::vector<std::pair<int, QString>> Halbjahrestitel(const tMonate& monate);
/** The layout of a six-month register: month i's hours in column 6 + 2(i − 1), its mark in the next. */
void SetzeHalbjahresspalten(tSpalten& s);

tEditor Editor(const tSpalten& s, int spaltenzahl, int spalte, int zeile);
Qt::Alignment Ausrichtung(const tSpalten& s, int spalte, int zeile);
Zeilensortierung::tArt Sortierung(const tSpalten& s, int spalte);
/** Every column but the months and their marks (those between the pay group and the sum). */
bool IstSortierbar(const tSpalten& s, int spaltenzahl, int spalte);
/** The tooltip of a cell. */
QString Hinweis(const tSpalten& s, int spalte, int zeile);

/** Full-time or part-time by the status text ("T": part-time). */
tVZTZ VZTZ(const QString& status);
/** A candidate teacher by the status text ("W"). */
bool IstLAA(const QString& status);
/** The personnel number without blanks and the pay group its first letter gives (A–J: 1, K–Z: 2, else 0). */
tZOFNrBV ZOFNrundBV(QString zofnr);
/** The mark range: "A" for pay group 1 or full-time, "C" for pay group 2 and part-time, else empty. */
QString Bereich(const tZOFNrBV& nummer, const tVZTZ& vztz);

} // namespace Spaltenrollen
