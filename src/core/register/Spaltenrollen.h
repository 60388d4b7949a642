#pragma once

#include "app/MADat.h"
#include "app/Zeilensortierung.h"

#include <QString>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

/**
 * What each column of the register is: one row per kind of column in `Spaltentafel` (its caption, editor,
 * alignment, sort, tooltip, boxes), the layout of a six-month register that follows from the table's order,
 * and the rules that follow from a row's cells (part-time, candidate teacher, personnel number and pay
 * group, mark range).
 */
namespace Spaltenrollen {

enum class tEditor { Keiner, Text, Datum, Zahl, Schluessel, Kaestchen };

/** What a column is for. */
enum class tRolle : std::uint8_t {
    Nummer,
    Langname,
    Vorname,
    Geburtsdatum,
    Personalnummer,
    Schluessel,
    Stunden,
    Merkmal,
    Summe,
    Status,
    SdU,
    AAC,
    Hinweise,
    Unbekannt, ///< a column of a file whose caption is none of the table's
};
inline constexpr int AnzahlRollen = static_cast<int>(tRolle::Unbekannt);

/** What the boxes of a column's cells are. */
enum class tKaestchen : std::uint8_t {
    Keine,
    /** The kind of overtime: the boxes belong to the register's data (saved, undone) and exclude each other in a row. */
    Art,
};

struct tSpaltenart {
    tRolle Rolle;
    /** The caption in row 0; an hours column is captioned with its month. */
    const char16_t* Titel;
    tEditor Editor;
    Qt::AlignmentFlag Ausrichtung;
    Zeilensortierung::tArt Sortierung;
    bool Sortierbar;
    const char16_t* Hinweis;
    /** The column repeats for each of the six months, in the table's order within each month. */
    bool JeMonat = false;
    tKaestchen Kaestchen = tKaestchen::Keine;
    /** The box of a new row. */
    bool Vorgabe = false;
    /** Files of older versions lack the column: it is added before the hints when one is read. */
    bool Nachgetragen = false;
    /** The tooltip of the caption, when it says something else than the cells' one. */
    const char16_t* TitelHinweis = nullptr;
};

using Zeilensortierung::tArt;
inline constexpr char16_t StandardHinweis[] = u"Mehrarbeitsdaten";

/** The columns of a six-month register, in their order. */
inline constexpr tSpaltenart Spaltentafel[] = {
    {tRolle::Nummer, u"#", tEditor::Keiner, Qt::AlignLeft, tArt::Numerisch, true, StandardHinweis, false, tKaestchen::Keine, false, false,
     u"Rechtsklick: Datensätze markieren"},
    {tRolle::Langname, u"Langname", tEditor::Text, Qt::AlignLeft, tArt::TextOhneGrossKlein, true, u"Nachname der Lehrkraft"},
    {tRolle::Vorname, u"Vorname", tEditor::Text, Qt::AlignLeft, tArt::TextOhneGrossKlein, true, u"Vorname der Lehrkraft"},
    {tRolle::Geburtsdatum, u"Geb.-Dat.", tEditor::Datum, Qt::AlignLeft, tArt::Automatisch, true, u"Geburtsdatum der Lehrkraft"},
    {tRolle::Personalnummer, u"ZOF.-Nr.", tEditor::Text, Qt::AlignLeft, tArt::TextOhneGrossKlein, true, u"Personalnummer beim ZOF der Lehrkraft"},
    {tRolle::Schluessel, u"V.-Schl.", tEditor::Schluessel, Qt::AlignLeft, tArt::Numerisch, true, u"Vergütungsschlüssel der Lehrkraft"},
    {tRolle::Stunden, nullptr, tEditor::Zahl, Qt::AlignRight, tArt::Numerisch, false, StandardHinweis, true},
    {tRolle::Merkmal, u"M.", tEditor::Text, Qt::AlignHCenter, tArt::TextOhneGrossKlein, false, StandardHinweis, true},
    {tRolle::Summe, u"Su.", tEditor::Keiner, Qt::AlignRight, tArt::Numerisch, true, u"Summe der Mehrarbeitsstunden im Abrechnungszeitraum "},
    {tRolle::Status, u"Status", tEditor::Text, Qt::AlignHCenter, tArt::Numerisch, true,
     u"Status der Lehrkraft: T=Teilzeit, V=Vollzeit, W=Lehramtsanwärter"},
    {tRolle::SdU, u"SdU", tEditor::Kaestchen, Qt::AlignHCenter, tArt::Numerisch, true, u"SdU = Mehrarbeit zur Sicherung der Unterrichtsversorgung",
     false, tKaestchen::Art, true, true},
    {tRolle::AAC, u"AAC", tEditor::Kaestchen, Qt::AlignHCenter, tArt::Numerisch, true,
     u"AAC = Mehrarbeit im Rahmen des Landesprogramms \"Ankommen und Aufholen nach Corona\"", false, tKaestchen::Art, false, true},
    {tRolle::Hinweise, u"Hinweis(e)", tEditor::Keiner, Qt::AlignLeft, tArt::TextOhneGrossKlein, true, u"Hinweise zum Export der Mehrarbeitsdaten"},
};

/** The months of a billing period. */
inline constexpr int Monatszahl = 6;

namespace detail {
constexpr int JeMonat()
{
    int n = 0;
    for (const tSpaltenart& a : Spaltentafel)
        n += a.JeMonat ? 1 : 0;
    return n;
}
} // namespace detail

/** The columns a month has (its hours and its mark). */
inline constexpr int SpaltenJeMonat = detail::JeMonat();
/** The columns of a six-month register. */
inline constexpr int Halbjahresspaltenzahl = static_cast<int>(std::size(Spaltentafel)) + (Monatszahl - 1) * SpaltenJeMonat;

/** The table's row of a role; an unknown column is text, left, sortable, without a box. */
const tSpaltenart& Art(tRolle rolle);
/** The column of a role in a six-month register; for the months' columns, that of the first month. */
constexpr int Halbjahresposition(tRolle rolle)
{
    int spalte = 0;
    bool inMonaten = false;
    for (const tSpaltenart& a : Spaltentafel) {
        // The columns after the months follow the sixth month.
        if (inMonaten && !a.JeMonat) {
            spalte += (Monatszahl - 1) * SpaltenJeMonat;
            inMonaten = false;
        }
        if (a.Rolle == rolle)
            return spalte;
        inMonaten |= a.JeMonat;
        ++spalte;
    }
    return -1;
}

} // namespace Spaltenrollen

/**
 * Column indices of a register, found from the captions of row 0; -1 when a column is missing. The month
 * columns are those of the six-month layout (their captions are the months' names).
 */
class tSpalten {
public:
    using tRolle = Spaltenrollen::tRolle;

    tSpalten() { m_index.fill(-1); }

    int Index(tRolle rolle) const { return rolle == tRolle::Unbekannt ? -1 : m_index[static_cast<size_t>(rolle)]; }
    void Setze(tRolle rolle, int spalte) { m_index[static_cast<size_t>(rolle)] = spalte; }
    /** What the column is for; months and marks by the layout, the others by their caption. */
    tRolle RolleVon(int spalte) const;
    bool IstStunden(int spalte) const { return spalte >= 0 && spalte < 256 && m_stunden.test(static_cast<size_t>(spalte)); }
    bool IstMerkmal(int spalte) const { return spalte >= 0 && spalte < 256 && m_merkmal.test(static_cast<size_t>(spalte)); }
    /** The columns whose boxes are of the kind given, in the register's order. */
    std::vector<int> Kaestchenspalten(Spaltenrollen::tKaestchen art) const;
    /** Lays out the months of a six-month register. */
    void SetzeHalbjahresspalten();

    int NN_S() const { return Index(tRolle::Langname); }       ///< surname
    int VN_S() const { return Index(tRolle::Vorname); }        ///< first name
    int GD_S() const { return Index(tRolle::Geburtsdatum); }   ///< date of birth
    int LN_S() const { return Index(tRolle::Personalnummer); } ///< personnel number at the salary office
    int VS_S() const { return Index(tRolle::Schluessel); }     ///< pay key
    int ST_S() const { return Index(tRolle::Status); }         ///< status (T, V, W)
    int SU_S() const { return Index(tRolle::Summe); }          ///< sum of the hours
    int UV_S() const { return Index(tRolle::SdU); }            ///< box: overtime to keep teaching going (SdU)
    int AC_S() const { return Index(tRolle::AAC); }            ///< box: overtime of the catching-up programme (AAC)
    int HW_S() const { return Index(tRolle::Hinweise); }       ///< the export's hints
    int M1S() const { return m_m1s; }                          ///< the hours of the first month

private:
    std::array<int, Spaltenrollen::AnzahlRollen> m_index{};
    int m_m1s = Spaltenrollen::Halbjahresposition(tRolle::Stunden);
    std::bitset<256> m_stunden;
    std::bitset<256> m_merkmal;
};

struct tVZTZ {
    bool IstVZ = true;
    bool IstTZ = false;
};

struct tZOFNrBV {
    QString ZOFNr;
    int BV = 0;
};

namespace Spaltenrollen {

/** The hours column of month i (1 to 6); its mark column is the next one. */
inline int GMS(const tSpalten& s, int i)
{
    return s.M1S() + SpaltenJeMonat * (i - 1);
}

/**
 * The column indices found from the captions (`titel` of columns 1 … `spaltenzahl` - 1; a later column of
 * the same caption wins); the month columns stay as `bisher` has them.
 */
tSpalten Bestimme(const std::function<QString(int)>& titel, int spaltenzahl, tSpalten bisher);
/** The captions of a six-month register (column, caption): the fixed ones and, per month, its name and "M.". */
std::vector<std::pair<int, QString>> Halbjahrestitel(const tMonate& monate);

tEditor Editor(const tSpalten& s, int spaltenzahl, int spalte, int zeile);
Qt::Alignment Ausrichtung(const tSpalten& s, int spalte, int zeile);
Zeilensortierung::tArt Sortierung(const tSpalten& s, int spalte);
/** Every column but the months and their marks (and what else lies between the pay key and the sum). */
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
