/*
 * Turns captions into column roles and derives cell behaviour from the role. Bestimme finds the
 * fixed columns by caption, while SetzeHalbjahresspalten places the month columns by position;
 * RolleVon joins the two, and Editor, Ausrichtung, Sortierung, IstSortierbar and Hinweis look up
 * its answer through Art. A second strand reads a row's texts: VZTZ and ZOFNrundBV feed Bereich,
 * which picks the range of marks.
 */
#include "register/Spaltenrollen.h"

namespace Spaltenrollen {

namespace {

constexpr tSpaltenart UnbekannteSpalte{tRolle::Unbekannt, u"", tEditor::Text, Qt::AlignLeft, tArt::TextOhneGrossKlein, true, StandardHinweis};

// Every role has its row, in the order of the roles.
constexpr bool TafelVollstaendig()
{
    int i = 0;
    for (const tSpaltenart& a : Spaltentafel)
        if (static_cast<int>(a.Rolle) != i++)
            return false;
    return i == AnzahlRollen;
}
static_assert(TafelVollstaendig(), "one row per role, in the order of tRolle");
static_assert(Halbjahresspaltenzahl <= 256, "the month columns are kept in a bitset of 256");

} // namespace

const tSpaltenart& Art(tRolle rolle)
{
    // Unbekannt lies just past the end of the table and has to be caught before the role serves as
    // an index; for the others TafelVollstaendig guarantees that the index hits the row of the
    // same role.
    return rolle == tRolle::Unbekannt ? UnbekannteSpalte : Spaltentafel[static_cast<size_t>(rolle)];
}

tSpalten Bestimme(const std::function<QString(int)>& titel, int spaltenzahl, tSpalten bisher)
{
    tSpalten s = bisher;
    // Clearing the old positions first lets a caption that has gone end at -1 instead of pointing
    // to a stale column.
    for (const tSpaltenart& a : Spaltentafel)
        if (!a.JeMonat)
            s.Setze(a.Rolle, -1);
    s.Setze(tRolle::Nummer, 0);
    for (int spalte = 1; spalte < spaltenzahl; ++spalte) {
        const QString text = titel(spalte);
        for (const tSpaltenart& a : Spaltentafel)
            if (!a.JeMonat && a.Rolle != tRolle::Nummer && text == QString::fromUtf16(a.Titel))
                s.Setze(a.Rolle, spalte); // a later column of the same caption wins
    }
    return s;
}

std::vector<std::pair<int, QString>> Halbjahrestitel(const tMonate& monate)
{
    std::vector<std::pair<int, QString>> titel;
    for (const tSpaltenart& a : Spaltentafel) {
        const int erste = Halbjahresposition(a.Rolle);
        if (!a.JeMonat) {
            titel.emplace_back(erste, QString::fromUtf16(a.Titel));
            continue;
        }
        // With the present table the hours land on 6, 8, 10, 12, 14 and 16 and the marks one to
        // the right of them, so the sum follows at 18.
        for (int i = 0; i < Monatszahl; ++i)
            titel.emplace_back(erste + SpaltenJeMonat * i, a.Titel ? QString::fromUtf16(a.Titel) : monate[static_cast<size_t>(i)]);
    }
    return titel;
}

tVZTZ VZTZ(const QString& status)
{
    const bool tz = status.contains(QLatin1Char('T'));
    return {!tz, tz};
}

bool IstLAA(const QString& status)
{
    return status.contains(QLatin1Char('W'));
}

tZOFNrBV ZOFNrundBV(QString zofnr)
{
    tZOFNrBV ergebnis;
    ergebnis.ZOFNr = std::move(zofnr);
    ergebnis.ZOFNr.remove(QLatin1Char(' '));
    if (ergebnis.ZOFNr.isEmpty())
        return ergebnis;
    const QChar erstes = ergebnis.ZOFNr.at(0);
    if (QStringLiteral("ABCDEFGHJ").contains(erstes))
        ergebnis.BV = 1;
    else if (QStringLiteral("KLMNOPQRSTUVWXYZ").contains(erstes))
        ergebnis.BV = 2;
    return ergebnis;
}

QString Bereich(const tZOFNrBV& nummer, const tVZTZ& vztz)
{
    QString bereich;
    // A full-time row gets A even in pay group 2; a part-time row with BV 0 matches neither test
    // and stays empty.
    if (nummer.BV == 1 || vztz.IstVZ)
        bereich = QStringLiteral("A");
    if (nummer.BV == 2 && vztz.IstTZ)
        bereich = QStringLiteral("C");
    return bereich;
}

tEditor Editor(const tSpalten& s, int spaltenzahl, int spalte, int zeile)
{
    if (zeile <= 0 || spalte <= 0 || spalte >= spaltenzahl)
        return tEditor::Keiner;
    return Art(s.RolleVon(spalte)).Editor;
}

Qt::Alignment Ausrichtung(const tSpalten& s, int spalte, int zeile)
{
    if (zeile == 0 || spalte <= 0)
        return Qt::AlignLeft;
    return Art(s.RolleVon(spalte)).Ausrichtung;
}

Zeilensortierung::tArt Sortierung(const tSpalten& s, int spalte)
{
    return Art(s.RolleVon(spalte)).Sortierung;
}

bool IstSortierbar(const tSpalten& s, int spaltenzahl, int spalte)
{
    if (spalte < 0 || spalte >= spaltenzahl)
        return false;
    const tRolle rolle = s.RolleVon(spalte);
    // With the pay key at 5 and the sum at 18, an unrecognised column from 6 to 17 is not
    // sortable. If either of the two is missing, there is no such range and the column sorts.
    if (rolle != tRolle::Unbekannt)
        return Art(rolle).Sortierbar;
    // An unknown column among the months is taken for one of them.
    return !(s.VS_S() >= 0 && s.SU_S() >= 0 && spalte > s.VS_S() && spalte < s.SU_S());
}

QString Hinweis(const tSpalten& s, int spalte, int zeile)
{
    const tSpaltenart& art = Art(s.RolleVon(spalte));
    return QString::fromUtf16(zeile == 0 && art.TitelHinweis ? art.TitelHinweis : art.Hinweis);
}

} // namespace Spaltenrollen

tSpalten::tRolle tSpalten::RolleVon(int spalte) const
{
    if (spalte == 0)
        return tRolle::Nummer;
    if (spalte < 0)
        return tRolle::Unbekannt;
    // Captions win over the layout: a fixed column found inside the month range keeps its own
    // role. Missing roles hold -1 and cannot match, since spalte is above 0 here.
    for (const Spaltenrollen::tSpaltenart& a : Spaltenrollen::Spaltentafel)
        if (!a.JeMonat && Index(a.Rolle) == spalte)
            return a.Rolle;
    if (IstStunden(spalte))
        return tRolle::Stunden;
    if (IstMerkmal(spalte))
        return tRolle::Merkmal;
    return tRolle::Unbekannt;
}

std::vector<int> tSpalten::Kaestchenspalten(Spaltenrollen::tKaestchen art) const
{
    std::vector<int> spalten;
    for (const Spaltenrollen::tSpaltenart& a : Spaltenrollen::Spaltentafel)
        if (a.Kaestchen == art && !a.JeMonat && Index(a.Rolle) >= 0)
            spalten.push_back(Index(a.Rolle));
    // A file may have its columns in another order than the table.
    std::sort(spalten.begin(), spalten.end());
    return spalten;
}

void tSpalten::SetzeHalbjahresspalten()
{
    using namespace Spaltenrollen;
    m_m1s = Halbjahresposition(tRolle::Stunden);
    // In a new tSpalten the bitsets are empty until this has run, so no column counts as hours or
    // mark, although m_m1s already has its value.
    m_stunden.reset();
    m_merkmal.reset();
    for (const tSpaltenart& a : Spaltentafel) {
        if (!a.JeMonat)
            continue;
        const int erste = Halbjahresposition(a.Rolle);
        for (int i = 0; i < Monatszahl; ++i)
            (a.Rolle == tRolle::Stunden ? m_stunden : m_merkmal).set(static_cast<size_t>(erste + SpaltenJeMonat * i));
    }
}
