/*
 * Holds the register as a table model: row 0 carries the captions, the rows below it the teachers,
 * and a cell has a text, an optional check box and a mark for typed changes. Program code writes
 * through SetzeZelle, SetzeKaestchen and the row and column methods, a view through setData; both
 * hand the old state to the history and tell the views. TauscheTabelle, TauscheZelle,
 * FuegeZeilenEin and OrdneUm change the table without noting a step. The column roles in m_spalten
 * come from the captions, so BestimmeSpalten has to run again after captions or columns have
 * changed.
 */
#include "register/RegisterModell.h"

#include "basis/Gebietsschema.h"
#include "basis/TextRoutinen.h"
#include "basis/ZahlRoutinen.h"

#include <QDate>

#include <algorithm>
#include <numeric>

namespace {

const QString Strich = QStringLiteral("-");

} // namespace

RegisterModell::RegisterModell(QObject* parent)
    : SortierbaresModell(parent)
    , m_verlauf(*this)
{
    connect(&m_verlauf, &Registerverlauf::Angewendet, this, &RegisterModell::NachDemVerlauf);
    // Filling the first table is no step to undo: the guard lives until the constructor ends and
    // so covers SetzeLeer.
    tNeuerStand leer(*this);
    SetzeLeer();
}

RegisterModell::~RegisterModell() = default;

// --- the grid -------------------------------------------------------------------------------------

RegisterModell::tZeile RegisterModell::NeueZeile() const
{
    tZeile z;
    // A row needs exactly m_spaltenzahl cells, because ZelleAn checks a column only against that
    // count before it indexes.
    z.Zellen.resize(static_cast<size_t>(m_spaltenzahl));
    return z;
}

// Grows or shrinks at the right edge; new cells are empty and new columns get the standard width.
// The old state is the whole table, since the cells cut off could not be brought back from the
// count alone.
void RegisterModell::SetzeSpaltenzahl(int anzahl)
{
    anzahl = std::max(anzahl, 0);
    if (anzahl == m_spaltenzahl)
        return;
    std::optional<tTabelle> vorher = TabelleVorDemWechsel();
    if (anzahl > m_spaltenzahl) {
        // First and last are inclusive: growing from 2 to 5 columns announces columns 2 to 4.
        beginInsertColumns(QModelIndex(), m_spaltenzahl, anzahl - 1);
        for (tZeile& z : m_zeilen)
            z.Zellen.resize(static_cast<size_t>(anzahl));
        m_breiten.resize(static_cast<size_t>(anzahl), StandardBreite);
        // Changed between begin and end, as Qt's model contract wants it: columnCount must give
        // the new number when endInsertColumns tells the views.
        m_spaltenzahl = anzahl;
        endInsertColumns();
    } else if (anzahl < m_spaltenzahl) {
        beginRemoveColumns(QModelIndex(), anzahl, m_spaltenzahl - 1);
        for (tZeile& z : m_zeilen)
            z.Zellen.resize(static_cast<size_t>(anzahl));
        m_breiten.resize(static_cast<size_t>(anzahl));
        m_spaltenzahl = anzahl;
        endRemoveColumns();
    }
    NotiereTabellenwechsel(std::move(vorher));
}

void RegisterModell::SetzeZeilenzahl(int anzahl)
{
    anzahl = std::max(anzahl, 0);
    const int bisher = Zeilenzahl();
    if (anzahl > bisher) {
        beginInsertRows(QModelIndex(), bisher, anzahl - 1);
        m_zeilen.resize(static_cast<size_t>(anzahl), NeueZeile());
        endInsertRows();
        m_verlauf.NotiereEingefuegteZeilen(bisher, anzahl - bisher);
    } else if (anzahl < bisher) {
        // NimmZeilen moves the rows out and the history receives them, so their content is not
        // lost. Going from 10 rows to 7 takes 3 rows from position 7 on.
        m_verlauf.NotiereEntfernteZeilen(anzahl, NimmZeilen(anzahl, bisher - anzahl));
    }
}

bool RegisterModell::Gueltig(int spalte, int zeile) const
{
    return spalte >= 0 && spalte < m_spaltenzahl && zeile >= 0 && zeile < Zeilenzahl();
}

// Null outside the grid. This lets callers pass the -1 of a column the register does not have:
// reading then gives an empty text or false, and writing does nothing. The pointer holds only
// until rows or columns are added, removed or reordered.
const RegisterModell::tZelle* RegisterModell::ZelleAn(int spalte, int zeile) const
{
    return Gueltig(spalte, zeile) ? &m_zeilen[static_cast<size_t>(zeile)].Zellen[static_cast<size_t>(spalte)] : nullptr;
}

RegisterModell::tZelle* RegisterModell::ZelleAn(int spalte, int zeile)
{
    return Gueltig(spalte, zeile) ? &m_zeilen[static_cast<size_t>(zeile)].Zellen[static_cast<size_t>(spalte)] : nullptr;
}

void RegisterModell::MeldeZelle(int spalte, int zeile, const QList<int>& rollen)
{
    const QModelIndex i = index(zeile, spalte);
    emit dataChanged(i, i, rollen);
    // Row 0 is also what headerData shows, so a change there has to be told to the header as well.
    if (zeile == 0)
        emit headerDataChanged(Qt::Horizontal, spalte, spalte);
}

QString RegisterModell::Zelle(int spalte, int zeile) const
{
    const tZelle* z = ZelleAn(spalte, zeile);
    return z ? z->Text : QString();
}

// An unchanged text ends early, without a step or a signal. The method itself neither sets the
// changed flag nor touches the mark for typed cells; that is left to the caller.
void RegisterModell::SetzeZelle(int spalte, int zeile, const QString& text)
{
    tZelle* z = ZelleAn(spalte, zeile);
    if (!z || z->Text == text)
        return;
    const tZelle vorher = *z;
    z->Text = text;
    NotiereZelle(spalte, zeile, vorher);
    MeldeZelle(spalte, zeile, {Qt::DisplayRole, Qt::EditRole});
}

bool RegisterModell::HatKaestchen(int spalte, int zeile) const
{
    const tZelle* z = ZelleAn(spalte, zeile);
    return z && z->Kaestchen.has_value();
}

bool RegisterModell::IstAngekreuzt(int spalte, int zeile) const
{
    const tZelle* z = ZelleAn(spalte, zeile);
    return z && z->Kaestchen.value_or(false);
}

void RegisterModell::SetzeKaestchen(int spalte, int zeile, bool angekreuzt)
{
    tZelle* z = ZelleAn(spalte, zeile);
    // An optional without a value equals neither true nor false, so a cell without a box gets one
    // even when it is to be unticked; only a box already in the wanted state is skipped.
    if (!z || z->Kaestchen == angekreuzt)
        return;
    const tZelle vorher = *z;
    z->Kaestchen = angekreuzt;
    NotiereZelle(spalte, zeile, vorher);
    MeldeZelle(spalte, zeile, {Qt::CheckStateRole});
}

void RegisterModell::EntferneKaestchen(int spalte, int zeile)
{
    tZelle* z = ZelleAn(spalte, zeile);
    if (!z || !z->Kaestchen)
        return;
    const tZelle vorher = *z;
    // No box is a state of its own, different from an unticked one: data then gives no check state
    // and flags does not make the cell checkable.
    z->Kaestchen.reset();
    NotiereZelle(spalte, zeile, vorher);
    MeldeZelle(spalte, zeile, {Qt::CheckStateRole});
}

// Inserts before `position`, which is clamped; the column count itself appends at the end. The
// roles in m_spalten are not shifted along, so the caller has to determine them again before using
// an index at or behind the new column.
void RegisterModell::FuegeSpalteEin(int position)
{
    position = std::clamp(position, 0, m_spaltenzahl);
    std::optional<tTabelle> vorher = TabelleVorDemWechsel();
    beginInsertColumns(QModelIndex(), position, position);
    for (tZeile& z : m_zeilen)
        z.Zellen.insert(z.Zellen.begin() + position, tZelle{});
    m_breiten.insert(m_breiten.begin() + position, StandardBreite);
    ++m_spaltenzahl;
    endInsertColumns();
    NotiereTabellenwechsel(std::move(vorher));
    // All captions from the new column to the right edge now stand under another section number,
    // not just the new one.
    if (Zeilenzahl() > 0)
        emit headerDataChanged(Qt::Horizontal, position, m_spaltenzahl - 1);
}

void RegisterModell::FuegeZeileEin(int position)
{
    position = std::clamp(position, 0, Zeilenzahl());
    beginInsertRows(QModelIndex(), position, position);
    m_zeilen.insert(m_zeilen.begin() + position, NeueZeile());
    endInsertRows();
    m_verlauf.NotiereEingefuegteZeilen(position, 1);
}

// A row outside the table is ignored. The caption row is not exempt: 0 removes it.
void RegisterModell::EntferneZeile(int zeile)
{
    if (zeile < 0 || zeile >= Zeilenzahl())
        return;
    m_verlauf.NotiereEntfernteZeilen(zeile, NimmZeilen(zeile, 1));
}

void RegisterModell::SetzeLeer()
{
    std::optional<tTabelle> vorher = TabelleVorDemWechsel();
    beginResetModel();
    // Set before the rows are made, since NeueZeile takes the number of cells from it.
    m_spaltenzahl = 2;
    m_breiten.assign(2, StandardBreite);
    m_zeilen.assign(2, NeueZeile());
    m_zeilen[0].Zellen[0].Text = Strich;
    m_zeilen[1].Zellen[0].Text = QStringLiteral("1");
    // The old roles point to columns that are gone. They are dropped before endResetModel, because
    // views ask for alignment and flags again as soon as the reset ends.
    m_spalten = tSpalten{};
    endResetModel();
    NotiereTabellenwechsel(std::move(vorher));
    emit headerDataChanged(Qt::Horizontal, 0, m_spaltenzahl - 1);
}

int RegisterModell::Spaltenbreite(int spalte) const
{
    return spalte >= 0 && spalte < m_spaltenzahl ? m_breiten[static_cast<size_t>(spalte)] : 0;
}

// A width is set without a step in the history and without a signal. It still travels with the
// table: Tabelle copies the widths, so undoing a change of columns brings them back.
void RegisterModell::SetzeSpaltenbreite(int spalte, int breite)
{
    // A stored width beyond any screen is damage; it must not blow up the layout or the print.
    if (spalte >= 0 && spalte < m_spaltenzahl)
        m_breiten[static_cast<size_t>(spalte)] = std::clamp(breite, 0, HoechsteBreite);
}

// Replaces the rows below the captions and leaves columns and roles as they are. Each list fills
// its row from column 0: with 5 columns, 3 texts leave the last two cells empty and a sixth text
// is dropped. The caption row must already exist, because resize(1) on an empty table would add a
// row without cells.
void RegisterModell::ErsetzeLehrerzeilen(std::vector<QStringList> zeilen)
{
    std::optional<tTabelle> vorher = TabelleVorDemWechsel();
    beginResetModel();
    m_zeilen.resize(1);
    m_zeilen.reserve(zeilen.size() + 1);
    for (QStringList& texte : zeilen) {
        tZeile z = NeueZeile();
        for (int s = 0; s < m_spaltenzahl && s < texte.size(); ++s)
            z.Zellen[static_cast<size_t>(s)].Text = Zellentext(texte.at(s));
        m_zeilen.push_back(std::move(z));
        // Each row's texts go once the register holds them: never the table twice.
        texte = QStringList();
    }
    endResetModel();
    NotiereTabellenwechsel(std::move(vorher));
}

QString RegisterModell::Zellentext(QString text)
{
    // The overtime file writes line breaks as tab and backspace and a NUL as the byte 0x01; these
    // characters themselves therefore cannot be kept in a cell and become blanks on the way in.
    const auto verboten = [](QChar c) { return c == QLatin1Char('\t') || c == QLatin1Char('\b') || c.unicode() == 0x01 || c.unicode() == 0; };
    // Looked at without writing first: a text that needs nothing stays shared, not copied.
    if (std::none_of(text.cbegin(), text.cend(), verboten))
        return text;
    // Going through the text by non-const reference detaches it from its shared copies, so the
    // caller's text stays as it was. Each forbidden character gives one blank and the length is
    // kept: "a", tab, "b" becomes "a b".
    for (QChar& c : text)
        if (verboten(c))
            c = QLatin1Char(' ');
    return text;
}

// Empties the captions in row 0 too; boxes, widths, column roles and the number of rows and
// columns stay.
void RegisterModell::LeereTexte()
{
    for (int zeile = 0; zeile < Zeilenzahl(); ++zeile)
        for (int spalte = 0; spalte < m_spaltenzahl; ++spalte)
            SetzeZelle(spalte, zeile, QString());
}

// --- the history ----------------------------------------------------------------------------------

RegisterModell::tSchritt::tSchritt(RegisterModell& modell, const QString& text)
    : m_modell(modell)
{
    // Whatever is noted until the destructor runs belongs to this one step. As the end hangs on
    // the scope, an early return closes the step too.
    m_modell.m_verlauf.BeginneSchritt(text);
}

RegisterModell::tSchritt::~tSchritt()
{
    m_modell.m_verlauf.BeendeSchritt();
}

RegisterModell::tNeuerStand::tNeuerStand(RegisterModell& modell)
    : m_modell(modell)
{
    // For replacing the register as a whole. The earlier steps name rows and cells of the old
    // table and would not fit the new one, so they are discarded, and nothing is recorded until
    // the guard is destroyed.
    m_modell.BeginneOhneVerlauf();
    m_modell.m_verlauf.Verwirf();
}

RegisterModell::tNeuerStand::~tNeuerStand()
{
    m_modell.BeendeOhneVerlauf();
}

// The history's call has to stand first in the condition: behind m_geaendert it would be skipped
// for an unchanged register, and the recording suspended by BeginneOhneVerlauf would not be
// resumed.
void RegisterModell::BeendeOhneVerlauf()
{
    // A register that replaced another one while changed (an earlier version opened) is not where it was saved.
    if (m_verlauf.BeendeOhneVerlauf() && m_geaendert)
        m_verlauf.Stapel()->resetClean();
}

void RegisterModell::SchliesseSchritt()
{
    m_verlauf.SchliesseSchritt();
}

bool RegisterModell::Rueckgaengig()
{
    return m_verlauf.Gehe(true);
}

bool RegisterModell::Wiederholen()
{
    return m_verlauf.Gehe(false);
}

void RegisterModell::NachDemVerlauf(bool geaendert, bool sauber)
{
    SetzeGeaendert(geaendert);
    // Back at the saved state nothing counts as typed since.
    if (sauber)
        LoescheAenderungsmarken();
    // Emitted last, so that receivers find the changed flag and the marks already in their final
    // state.
    emit VerlaufAngewendet();
}

// First half of a pair with NotiereTabellenwechsel, called before anything is changed. While the
// history records, it returns a full copy of the table; otherwise the history is only told of a
// change it cannot take back, which spares the copy of a large register during loading.
std::optional<RegisterModell::tTabelle> RegisterModell::TabelleVorDemWechsel()
{
    if (m_verlauf.Zeichnet())
        return Tabelle();
    m_verlauf.NotiereUnwiderruflich();
    return std::nullopt;
}

void RegisterModell::NotiereTabellenwechsel(std::optional<tTabelle> vorher)
{
    if (vorher)
        m_verlauf.NotiereTabelle(std::move(*vorher));
}

// Copies rows, widths and column count only. Column roles and sorting are not in it;
// StelleWiederHer puts those back.
RegisterModell::tTabelle RegisterModell::Tabelle() const
{
    return {m_zeilen, m_breiten, m_spaltenzahl};
}

// Swaps instead of assigning: afterwards `tabelle` holds the state just left, so the same object
// serves for going back and forward again.
void RegisterModell::TauscheTabelle(tTabelle& tabelle)
{
    beginResetModel();
    std::swap(m_zeilen, tabelle.Zeilen);
    std::swap(m_breiten, tabelle.Breiten);
    std::swap(m_spaltenzahl, tabelle.Spaltenzahl);
    endResetModel();
    if (m_spaltenzahl > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_spaltenzahl - 1);
    emit SpaltenbreiteAnpassen(-1);
}

// Text, box and typed mark change places together, and `zelle` then holds the previous content for
// the opposite direction. A position outside the grid leaves both sides alone.
void RegisterModell::TauscheZelle(int spalte, int zeile, tRegisterzelle& zelle)
{
    if (tZelle* z = ZelleAn(spalte, zeile)) {
        std::swap(*z, zelle);
        MeldeZelle(spalte, zeile);
        emit ZeileBrauchtPlatz(zeile, spalte);
    }
}

// Takes the rows over by moving them and leaves `zeilen` empty. It needs at least one row, since
// with none the announced range would end before it begins; two rows at position 3 are announced
// as 3 to 4. The requests for room follow after endInsertRows, when the new row numbers are valid.
void RegisterModell::FuegeZeilenEin(int position, std::vector<tRegisterzeile>& zeilen)
{
    const int n = static_cast<int>(zeilen.size());
    beginInsertRows(QModelIndex(), position, position + n - 1);
    m_zeilen.insert(m_zeilen.begin() + position, std::make_move_iterator(zeilen.begin()), std::make_move_iterator(zeilen.end()));
    endInsertRows();
    zeilen.clear();
    for (int zeile = position; zeile < position + n; ++zeile)
        emit ZeileBrauchtPlatz(zeile, -1);
}

// Moves the rows out and closes the gap; the caller owns them and has to note the removal itself.
// The range must lie inside the table and hold at least one row, which SetzeZeilenzahl and
// EntferneZeile see to before calling.
std::vector<tRegisterzeile> RegisterModell::NimmZeilen(int position, int anzahl)
{
    beginRemoveRows(QModelIndex(), position, position + anzahl - 1);
    std::vector<tZeile> genommen(std::make_move_iterator(m_zeilen.begin() + position), std::make_move_iterator(m_zeilen.begin() + position + anzahl));
    // The moved-from rows are only shells without usable cells, so they must be gone before
    // endRemoveRows lets a view read again.
    m_zeilen.erase(m_zeilen.begin() + position, m_zeilen.begin() + position + anzahl);
    endRemoveRows();
    return genommen;
}

// Puts roles and sorting back to match a restored table. Filtering reads the cells, so the table
// must already have its restored content when this runs.
void RegisterModell::StelleWiederHer(const tVerlaufsstand& stand)
{
    m_spalten = stand.Spalten;
    m_sortierSpalte = stand.SortierSpalte;
    m_sortierRichtung = stand.SortierRichtung;
    // Rows that came back are shown as the present filter says.
    FiltereNeu();
}

// --- changed flag ---------------------------------------------------------------------------------

void RegisterModell::SetzeGeaendert(bool geaendert)
{
    // Where the register is marked unchanged (saved, or freshly imported), the history is clean.
    m_verlauf.NotiereGeaendert(geaendert);
    // The return comes only after the history was told: marking an already unchanged register as
    // unchanged still reaches it, while the signal goes out for a real change only.
    if (m_geaendert == geaendert)
        return;
    m_geaendert = geaendert;
    emit GeaendertGewechselt(geaendert);
}

bool RegisterModell::VomBenutzerGeaendert(int spalte, int zeile) const
{
    const tZelle* z = ZelleAn(spalte, zeile);
    return z && z->VomBenutzer;
}

void RegisterModell::LoescheAenderungsmarken()
{
    // The marks say what was typed since the last save; a save clears them, and that is no step.
    BeginneOhneVerlauf();
    bool etwas = false;
    // Only a marked cell is written: a large register is read through, not written through.
    for (tZeile& z : m_zeilen)
        for (tZelle& c : z.Zellen)
            if (c.VomBenutzer) {
                c.VomBenutzer = false;
                etwas = true;
            }
    // One signal spans the whole grid instead of one per cleared cell, and it names only the
    // mark's role. Without rows or columns there is no valid index to name.
    if (etwas && Zeilenzahl() > 0 && m_spaltenzahl > 0)
        emit dataChanged(index(0, 0), index(Zeilenzahl() - 1, m_spaltenzahl - 1), {VomBenutzerGeaendertRolle});
    BeendeOhneVerlauf();
}

// --- filter ---------------------------------------------------------------------------------------

bool RegisterModell::IstZeileVersteckt(int zeile) const
{
    // The caption row and rows outside the table count as visible.
    return zeile > 0 && zeile < Zeilenzahl() && m_zeilen[static_cast<size_t>(zeile)].Versteckt;
}

void RegisterModell::SetzeZeileVersteckt(int zeile, bool versteckt)
{
    // The caption row cannot be filtered away.
    if (zeile <= 0 || zeile >= Zeilenzahl() || m_zeilen[static_cast<size_t>(zeile)].Versteckt == versteckt)
        return;
    // Set on the row alone and not in the filter, so the next FiltereNeu decides anew and may
    // overwrite it.
    m_zeilen[static_cast<size_t>(zeile)].Versteckt = versteckt;
    emit ZeilenSichtbarkeitGeaendert();
}

void RegisterModell::ZeigeAlleZeilen()
{
    bool etwas = m_filter.Loesche();
    // With |= the exchange runs for every row; a short-circuiting || would stop resetting rows
    // after the first hit.
    for (tZeile& z : m_zeilen)
        etwas |= std::exchange(z.Versteckt, false);
    if (etwas)
        emit ZeilenSichtbarkeitGeaendert();
}

QString RegisterModell::Filterwert(int spalte, int zeile) const
{
    const tZelle* z = ZelleAn(spalte, zeile);
    return z ? Registerfilter::Filterwert(*z) : QString();
}

// Goes over the hidden rows as well, so a value filtered away at present stays in the list and can
// be chosen again.
QStringList RegisterModell::FilterWerteliste(int spalte) const
{
    QStringList texte;
    texte.reserve(Zeilenzahl());
    for (int z = 1; z < Zeilenzahl(); ++z)
        texte << Filterwert(spalte, z);
    return Spaltenfilter::Werteliste(texte);
}

void RegisterModell::SetzeFilter(int spalte, const QSet<QString>& werte)
{
    m_filter.Setze(spalte, werte);
    FiltereNeu();
}

void RegisterModell::SetzeZeilenbedingung(std::function<bool(int zeile)> bedingung)
{
    m_filter.SetzeZeilenbedingung(std::move(bedingung));
    FiltereNeu();
    // The menu's tick follows even when no row changed its visibility.
    emit ZeilenSichtbarkeitGeaendert();
}

void RegisterModell::FiltereNeu()
{
    bool etwas = false;
    for (int z = 1; z < Zeilenzahl(); ++z) {
        const bool versteckt = !m_filter.Passt(z, [&](int s) { return Filterwert(s, z); });
        // The exchange stores the new state and returns the old one, so the comparison is true
        // just when the row switched: from visible (false) to hidden (true) gives false != true.
        // One signal after the loop then covers all rows.
        etwas |= std::exchange(m_zeilen[static_cast<size_t>(z)].Versteckt, versteckt) != versteckt;
    }
    if (etwas)
        emit ZeilenSichtbarkeitGeaendert();
}

// --- the register layout --------------------------------------------------------------------------

void RegisterModell::SetUpsgMA(const tMonate& monate, int modus)
{
    // Lays out the half-year table. Mode 0 starts afresh with the captions and one empty row
    // numbered 1; mode 1 keeps the teachers' other cells but empties the month cells and the
    // hints; with another value only the columns and captions are set.
    SetzeSpaltenzahl(Spaltenrollen::Halbjahresspaltenzahl);
    if (modus == 0)
        SetzeZeilenzahl(2);
    ZeigeAlleZeilen();
    if (modus == 0) {
        for (int zeile = 0; zeile <= 1; ++zeile)
            for (int spalte = 0; spalte < m_spaltenzahl; ++spalte)
                SetzeZelle(spalte, zeile, QString());
        SetzeZelle(0, 1, QStringLiteral("1"));
    }
    for (const auto& [spalte, text] : Spaltenrollen::Halbjahrestitel(monate))
        SetzeZelle(spalte, 0, text);
    // Has to follow the captions, from which the roles are read, and precede LoescheAlleHinweise,
    // which finds the hint column through them.
    BestimmeSpalten();
    m_spalten.SetzeHalbjahresspalten();
    if (modus == 1) {
        for (int zeile = 1; zeile < Zeilenzahl(); ++zeile)
            for (int i = 1; i <= Spaltenrollen::Monatszahl; ++i)
                for (int k = 0; k < Spaltenrollen::SpaltenJeMonat; ++k)
                    SetzeZelle(GMS(i) + k, zeile, QString());
        LoescheAlleHinweise();
    }
    // SetzeZelle leaves the typed marks standing, so cells overwritten here would still show as
    // typed. The changed flag is not reset by this.
    LoescheAenderungsmarken();
}

void RegisterModell::BestimmeSpalten()
{
    m_spalten = SpaltenNachTiteln();
}

// Determines the roles without storing them, so a const caller can ask what the present captions
// would give; BestimmeSpalten takes the result over.
tSpalten RegisterModell::SpaltenNachTiteln() const
{
    return Spaltenrollen::Bestimme([this](int spalte) { return Zelle(spalte, 0); }, m_spaltenzahl, m_spalten);
}

// Adds the columns that the column table marks for adding later and that this register does not
// have yet. The hint column is the anchor for the place, so without one nothing is added.
void RegisterModell::ErgaenzeFehlendeSpalten()
{
    BestimmeSpalten();
    if (m_spalten.HW_S() < 0)
        return;
    for (const Spaltenrollen::tSpaltenart& art : Spaltenrollen::Spaltentafel) {
        if (!art.Nachgetragen || m_spalten.Index(art.Rolle) != -1)
            continue;
        // The new column takes the hint column's place and pushes it one to the right; the count
        // is then set so that the hint column is the last. With hints in column 40 the new column
        // is 40, the hints move to 41 and the count becomes 42. Determining the roles again lets
        // the next round start from 41.
        const int position = m_spalten.HW_S();
        FuegeSpalteEin(position);
        SetzeZelle(position, 0, QString::fromUtf16(art.Titel));
        SetzeSpaltenzahl(position + 2);
        BestimmeSpalten();
    }
    // Only the caption row gets its box here, unticked; a box already there keeps its state, and
    // the teacher rows are not touched.
    for (int spalte : m_spalten.Kaestchenspalten(Spaltenrollen::tKaestchen::Art))
        if (spalte > 0 && !HatKaestchen(spalte, 0))
            SetzeKaestchen(spalte, 0, false);
}

// Overwrites the boxes of one row with the defaults from the column table, whatever was ticked
// before. Boxes that exist per month are left out, and so is a column this register does not have.
void RegisterModell::SetzeKaestchenVorgaben(int zeile)
{
    for (const Spaltenrollen::tSpaltenart& art : Spaltenrollen::Spaltentafel)
        if (art.Kaestchen != Spaltenrollen::tKaestchen::Keine && !art.JeMonat && m_spalten.Index(art.Rolle) >= 0)
            SetzeKaestchen(m_spalten.Index(art.Rolle), zeile, art.Vorgabe);
}

// GMS counts the months from 1 and the array from 0, so month 1 lands in slot 0 and month 6 in
// slot 5. The captions are returned as they stand, and a missing column gives an empty text.
tMonate RegisterModell::BestimmeMonate() const
{
    tMonate monate;
    for (int i = 1; i <= 6; ++i)
        monate[static_cast<size_t>(i - 1)] = Zelle(GMS(i), 0);
    return monate;
}

tVZTZ RegisterModell::GibVZTZ(int zeile) const
{
    return Spaltenrollen::VZTZ(Zelle(m_spalten.ST_S(), zeile));
}

bool RegisterModell::GibLAA(int zeile) const
{
    return Spaltenrollen::IstLAA(Zelle(m_spalten.ST_S(), zeile));
}

tZOFNrBV RegisterModell::GibZOFNrundBV(int zeile) const
{
    return Spaltenrollen::ZOFNrundBV(Zelle(m_spalten.LN_S(), zeile));
}

// Put together from two cells of the row on every call, not stored, so it follows an edit of
// either cell at once.
QString RegisterModell::Bereich(int zeile) const
{
    return Spaltenrollen::Bereich(GibZOFNrundBV(zeile), GibVZTZ(zeile));
}

void RegisterModell::LoescheAlleHinweise()
{
    if (m_spalten.HW_S() >= 0)
        for (int zeile = 1; zeile < Zeilenzahl(); ++zeile)
            SetzeZelle(m_spalten.HW_S(), zeile, QString());
    emit SpaltenbreiteAnpassen(-1);
    // Marks the register changed even when there was no hint to clear.
    SetzeGeaendert(true);
}

// Numbers by the present order and counts hidden rows too, so row 5 gets "5" whatever the filter
// shows. What stood in the column is overwritten.
void RegisterModell::NummeriereSpalte(int spalte)
{
    for (int zeile = 1; zeile < Zeilenzahl(); ++zeile)
        SetzeZelle(spalte, zeile, QString::number(zeile));
}

// --- presentation rules ---------------------------------------------------------------------------

RegisterModell::EditorArt RegisterModell::Editor(int spalte, int zeile) const
{
    return Spaltenrollen::Editor(m_spalten, m_spaltenzahl, spalte, zeile);
}

bool RegisterModell::IstEditierbar(int spalte, int zeile) const
{
    // Nothing is typed into the empty table of the start: there is no register to type into yet.
    if (!IstAngelegt())
        return false;
    // A check box is switched through Qt::CheckStateRole, not typed, so it does not make its cell
    // editable.
    const EditorArt art = Editor(spalte, zeile);
    return art != EditorArt::Keiner && art != EditorArt::Kaestchen;
}

Qt::Alignment RegisterModell::Ausrichtung(int spalte, int zeile) const
{
    return Spaltenrollen::Ausrichtung(m_spalten, spalte, zeile);
}

RegisterModell::SortierArt RegisterModell::Sortierung(int spalte) const
{
    return Spaltenrollen::Sortierung(m_spalten, spalte);
}

bool RegisterModell::IstSortierbar(int spalte) const
{
    return Spaltenrollen::IstSortierbar(m_spalten, m_spaltenzahl, spalte);
}

QString RegisterModell::Hinweis(int spalte, int zeile) const
{
    return Spaltenrollen::Hinweis(m_spalten, spalte, zeile);
}

// Empty for the caption row and for columns that are neither hours nor a mark; data then keeps the
// description it already had.
QString RegisterModell::Monatsbeschreibung(int spalte, int zeile) const
{
    if (zeile <= 0 || spalte < 0 || spalte >= 256)
        return QString();
    const bool stunden = m_spalten.IstStunden(spalte);
    // Column 0 is excluded because a mark takes its month from the column to its left.
    const bool merkmal = !stunden && m_spalten.IstMerkmal(spalte) && spalte > 0;
    if (!stunden && !merkmal)
        return QString();
    // A mark's month is the caption of the hours column before it.
    const QString monat = Zelle(stunden ? spalte : spalte - 1, 0);
    QString text = (stunden ? QStringLiteral("Stunden im Monat ") : QStringLiteral("Merkmal im Monat ")) + monat;
    if (const QString name = Lehrkraft(zeile); !name.isEmpty())
        text += QStringLiteral(", ") + name;
    return text;
}

// Joins the two name cells with a comma and skips an empty or missing one, so a single part
// appears without a stray comma.
QString RegisterModell::Lehrkraft(int zeile) const
{
    QStringList name;
    for (int teil : {m_spalten.NN_S(), m_spalten.VN_S()})
        if (teil >= 0 && !Zelle(teil, zeile).isEmpty())
            name << Zelle(teil, zeile);
    return name.join(QStringLiteral(", "));
}

// --- sorting --------------------------------------------------------------------------------------

bool RegisterModell::Sortiere(int spalte, Qt::SortOrder richtung)
{
    if (!IstSortierbar(spalte))
        return false;
    tSchritt schritt(*this, QStringLiteral("Sortieren"));
    m_sortierSpalte = spalte;
    m_sortierRichtung = richtung;
    // A single row below the captions has nothing to be ordered against, but column and direction
    // are already remembered for SortiereErneut.
    if (Zeilenzahl() <= 2)
        return true;

    // Every cell's key is made once per sort (number, date, collation key), not once per comparison.
    const SortierArt art = Sortierung(spalte);
    const QCollator sammler = Zeilensortierung::Sammler();
    std::vector<Zeilensortierung::tSchluessel> schluessel;
    schluessel.reserve(m_zeilen.size() - 1);
    for (size_t z = 1; z < m_zeilen.size(); ++z) {
        const tZelle& zelle = m_zeilen[z].Zellen[static_cast<size_t>(spalte)];
        schluessel.push_back(Zeilensortierung::Schluessel(art, zelle.Text, zelle.Kaestchen, sammler));
    }
    // The caption row stays where it is.
    std::vector<int> reihenfolge = {0};
    reihenfolge.reserve(m_zeilen.size());
    // The keys start at the first row below the captions, so their positions are one less than the
    // grid's rows. An order of 2, 0, 1 becomes 0, 3, 1, 2: the new row 1 is the old row 3.
    for (int alt : Zeilensortierung::Reihenfolge(art, schluessel, richtung))
        reihenfolge.push_back(alt + 1);
    OrdneUm(reihenfolge);
    m_verlauf.NotiereUmordnung(reihenfolge);
    return true;
}

// Entry n names the old row that moves to place n. The list must name every row exactly once: a
// row left out would be lost, and one named twice would be taken from a row already moved away.
void RegisterModell::OrdneUm(const std::vector<int>& reihenfolge)
{
    OrdneZeilen(reihenfolge, [&] {
        std::vector<tZeile> geordnet;
        geordnet.reserve(m_zeilen.size());
        for (int alt : reihenfolge)
            geordnet.push_back(std::move(m_zeilen[static_cast<size_t>(alt)]));
        m_zeilen = std::move(geordnet);
        emit ZeilenUmgeordnet(reihenfolge);
    });
}

// Repeats the last sort with its remembered column and direction; nothing happens when that column
// is not sortable.
void RegisterModell::SortiereErneut()
{
    Sortiere(m_sortierSpalte, m_sortierRichtung);
}

// --- QAbstractTableModel --------------------------------------------------------------------------

int RegisterModell::rowCount(const QModelIndex& parent) const
{
    // A table is flat: below a valid index there are no children, so the count is 0 there.
    return parent.isValid() ? 0 : Zeilenzahl();
}

int RegisterModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_spaltenzahl;
}

QVariant RegisterModell::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Not null here: checkIndex has held the index against rowCount and columnCount, the same
    // bounds ZelleAn uses.
    const tZelle* z = ZelleAn(index.column(), index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return z->Text;
    case Qt::CheckStateRole:
        // Without a box the answer is an invalid value and not Unchecked, for which a view would
        // draw an empty box.
        if (z->Kaestchen)
            return *z->Kaestchen ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Ausrichtung(index.column(), index.row()) | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        return Hinweis(index.column(), index.row());
    case VomBenutzerGeaendertRolle:
        return z->VomBenutzer;
    case Qt::AccessibleDescriptionRole: {
        // Later sources replace earlier ones: the column's hint, then in column 0 the row's
        // description, then the month's text. Only the sentence about typing is appended to what
        // is there.
        QString beschreibung = Hinweis(index.column(), index.row());
        if (index.column() == 0 && index.row() > 0 && m_zeilenbeschreibung)
            beschreibung = m_zeilenbeschreibung(index.row());
        // A month's hours and mark say which month and whose (a sighted user sees the name on the line).
        if (const QString monat = Monatsbeschreibung(index.column(), index.row()); !monat.isEmpty())
            beschreibung = monat;
        // What the highlight of a typed cell says to the eye.
        if (z->VomBenutzer)
            beschreibung += (beschreibung.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Seit dem Speichern geändert.");
        return beschreibung;
    }
    default:
        return {};
    }
}

bool RegisterModell::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const int spalte = index.column();
    const int zeile = index.row();
    tZelle* z = ZelleAn(spalte, zeile);
    if (role == Qt::EditRole) {
        if (!IstEditierbar(spalte, zeile))
            return false;
        const QString text = Zellentext(value.toString());
        // The same text counts as accepted, but makes no step, no mark and no changed flag.
        if (text == z->Text)
            return true;
        // What the typing sets off (the marks, the row's sum) belongs to the same step.
        tSchritt schritt(*this, QStringLiteral("Eingabe"));
        // Copied before text and mark are set, so going back restores the old text together with
        // the old mark.
        const tZelle vorher = *z;
        z->Text = text;
        z->VomBenutzer = true;
        NotiereZelle(spalte, zeile, vorher);
        MeldeZelle(spalte, zeile, {Qt::DisplayRole, Qt::EditRole, VomBenutzerGeaendertRolle});
        SetzeGeaendert(true);
        emit ZelleBearbeitet(spalte, zeile);
        return true;
    }
    if (role == Qt::CheckStateRole) {
        if (!z->Kaestchen)
            return false;
        // Only Qt::Checked ticks the box; a partial state counts as unticked.
        const bool angekreuzt = value.toInt() == Qt::Checked;
        if (*z->Kaestchen == angekreuzt)
            return true;
        // SdU and AAC belong to the register's data and are undone like it; the row and month
        // selections are settings of the view.
        const bool daten = Spaltenrollen::Art(m_spalten.RolleVon(spalte)).Kaestchen == Spaltenrollen::tKaestchen::Art;
        // Stays open until the return, so it also covers what receivers of KaestchenUmgeschaltet
        // change directly. For the other boxes recording is suspended instead and must be resumed
        // by hand.
        std::optional<tSchritt> schritt;
        if (daten)
            schritt.emplace(*this, Zelle(spalte, 0));
        else
            BeginneOhneVerlauf();
        const tZelle vorher = *z;
        z->Kaestchen = angekreuzt;
        NotiereZelle(spalte, zeile, vorher);
        MeldeZelle(spalte, zeile, {Qt::CheckStateRole});
        // A tick in the caption row does not make the register count as changed, even in a data
        // column.
        if (daten && zeile > 0)
            SetzeGeaendert(true);
        emit KaestchenUmgeschaltet(spalte, zeile, angekreuzt);
        // Comes after the signal, so that changes receivers make in answer to a selection box stay
        // out of the history too.
        if (!daten)
            BeendeOhneVerlauf();
        return true;
    }
    return false;
}

Qt::ItemFlags RegisterModell::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (HatKaestchen(index.column(), index.row()))
        f |= Qt::ItemIsUserCheckable;
    if (IstEditierbar(index.column(), index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RegisterModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row 0 of the register is the caption row; a view shows it as its horizontal header.
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_spaltenzahl || Zeilenzahl() == 0)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return Zelle(section, 0);
        case Qt::CheckStateRole:
            if (HatKaestchen(section, 0))
                return IstAngekreuzt(section, 0) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::ToolTipRole:
            return Hinweis(section, 0);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    // The vertical header shows the text of column 0, which is the row's number in a freshly laid
    // out register.
    if (role == Qt::DisplayRole && section >= 0 && section < Zeilenzahl())
        return Zelle(0, section);
    return {};
}

bool RegisterModell::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::CheckStateRole || Zeilenzahl() == 0)
        return false;
    // The tick goes through the caption cell, so undo, signals and the missing-box check are those
    // of setData. A section outside the table gives an invalid index, which setData refuses.
    return setData(index(0, section), value, role);
}

// Entry point for a view's header click; a column that is not sortable leaves the order unchanged.
void RegisterModell::sort(int column, Qt::SortOrder order)
{
    Sortiere(column, order);
}
