// The register's history: what each step changed, and undoing and redoing it.
#include "register/RegisterModell.h"

#include <QUndoCommand>

#include <algorithm>

/** One step on the undo stack: its changes are in the register already when it is pushed. */
class RegisterModell::tVerlaufsschritt : public QUndoCommand {
public:
    tVerlaufsschritt(RegisterModell& modell, tAufzeichnung schritt)
        : QUndoCommand(schritt.Text)
        , m_modell(modell)
        , m_schritt(std::move(schritt))
    {
    }

    // The step is passed on as changeable, because undoing a table change swaps the stored table
    // with the present one.
    void undo() override { m_modell.WendeAn(m_schritt, true); }
    /** A step that changes no saved data (a sort) does not make the register changed. */
    bool Neutral() const { return !m_schritt.Aendert && !m_schritt.Sauber; }

    void redo() override
    {
        // QUndoStack calls redo() as soon as a step is pushed. The changes are in the register by
        // then, so that first call does nothing; later ones apply the step.
        if (std::exchange(m_neu, false))
            return;
        m_modell.WendeAn(m_schritt, false);
    }

private:
    RegisterModell& m_modell;
    tAufzeichnung m_schritt;
    bool m_neu = true;
};

// --- steps ----------------------------------------------------------------------------------------

RegisterModell::tSchritt::tSchritt(RegisterModell& modell, const QString& text)
    : m_modell(modell)
{
    // Only the outermost step opens a recording and gives it its name; inner ones just raise the
    // depth.
    if (m_modell.m_schrittTiefe++ > 0)
        return;
    // What changed before, outside a named step, is a step of its own.
    m_modell.BeendeAufzeichnung();
    if (m_modell.Zeichnet()) {
        // Opened before the first change, so that its Vorher holds the columns and the sort order
        // from before the step.
        tAufzeichnung& a = m_modell.OffeneAufzeichnung();
        a.Text = text;
    }
}

RegisterModell::tSchritt::~tSchritt()
{
    if (--m_modell.m_schrittTiefe == 0)
        m_modell.BeendeAufzeichnung();
}

RegisterModell::tNeuerStand::tNeuerStand(RegisterModell& modell)
    : m_modell(modell)
{
    m_modell.BeginneOhneVerlauf();
    // Set at once, so the outermost BeendeOhneVerlauf clears the history whatever happens in
    // between.
    m_modell.m_verlaufVerworfen = true;
}

RegisterModell::tNeuerStand::~tNeuerStand()
{
    m_modell.BeendeOhneVerlauf();
}

void RegisterModell::BeginneOhneVerlauf()
{
    ++m_ohneVerlauf;
}

void RegisterModell::BeendeOhneVerlauf()
{
    // An inner end returns before the exchange and leaves the mark for the outermost one. Without
    // the mark the earlier steps stay.
    if (--m_ohneVerlauf > 0 || !std::exchange(m_verlaufVerworfen, false))
        return;
    // The register was replaced: no earlier step applies to it any more.
    m_aufzeichnung.reset();
    m_verlauf.clear();
    // clear() leaves the stack clean. A register that already counts as changed has no saved state
    // in the history, so the clean index becomes -1.
    if (m_geaendert)
        m_verlauf.resetClean();
}

void RegisterModell::NotiereUnwiderruflich()
{
    // A change that goes unrecorded would leave older steps pointing at cells and rows that are no
    // longer the same, so the history is dropped when the bracket ends. Undoing and redoing must
    // not trigger this.
    if (m_ohneVerlauf > 0 && !m_wendetAn)
        m_verlaufVerworfen = true;
}

RegisterModell::tAufzeichnung& RegisterModell::OffeneAufzeichnung()
{
    if (!m_aufzeichnung) {
        m_aufzeichnung = std::make_unique<tAufzeichnung>();
        m_aufzeichnung->Text = QStringLiteral("Änderung");
        m_aufzeichnung->Vorher = {m_spalten, m_sortierSpalte, m_sortierRichtung};
        // The flag keeps it to one queued call at a time, even if the recording it was meant for
        // has been closed and another opened meanwhile.
        if (m_schrittTiefe == 0 && !m_schliessenGeplant) {
            // Changes made outside a named step end their step when the event loop turns.
            m_schliessenGeplant = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_schliessenGeplant = false;
                    SchliesseSchritt();
                },
                Qt::QueuedConnection);
        }
    }
    return *m_aufzeichnung;
}

void RegisterModell::Notiere(tAenderung aenderung)
{
    if (Zeichnet())
        OffeneAufzeichnung().Aenderungen.push_back(std::move(aenderung));
}

std::optional<RegisterModell::tTabelle> RegisterModell::TabelleVorDemWechsel()
{
    // Must run before the change: it copies the whole table. The empty result otherwise makes
    // NotiereTabellenwechsel record nothing.
    if (Zeichnet())
        return Tabelle();
    NotiereUnwiderruflich();
    return std::nullopt;
}

void RegisterModell::NotiereTabellenwechsel(std::optional<tTabelle> vorher)
{
    if (vorher)
        Notiere(tTabellenwechsel{std::move(*vorher)});
}

void RegisterModell::NotiereZelle(int spalte, int zeile, const tZelle& vorher)
{
    if (!Zeichnet())
        return;
    // The new content is read from the table, so the caller must have changed the cell already,
    // and the cell must exist.
    const tZelle& nachher = *ZelleAn(spalte, zeile);
    auto& aenderungen = OffeneAufzeichnung().Aenderungen;
    // A cell changed twice in a row within a step is one change.
    if (!aenderungen.empty())
        if (auto* letzte = std::get_if<tZellwechsel>(&aenderungen.back()); letzte && letzte->Spalte == spalte && letzte->Zeile == zeile) {
            // The first Vorher stays: "a" to "b" to "c" becomes one change from "a" to "c". Only
            // the last change is compared, so the order among different cells is kept.
            letzte->Nachher = nachher;
            return;
        }
    aenderungen.push_back(tZellwechsel{spalte, zeile, vorher, nachher});
}

void RegisterModell::BeendeAufzeichnung()
{
    if (!m_aufzeichnung)
        return;
    // Taken out of the member before the push, whose signals may lead to new changes; those then
    // open a recording of their own.
    tAufzeichnung schritt = std::move(*m_aufzeichnung);
    m_aufzeichnung.reset();
    const bool sauber = schritt.Sauber;
    // A step without changes is not pushed, which would also throw away the steps that can still
    // be redone.
    if (!schritt.Aenderungen.empty()) {
        schritt.Nachher = {m_spalten, m_sortierSpalte, m_sortierRichtung};
        m_verlauf.push(new tVerlaufsschritt(*this, std::move(schritt)));
    }
    // The stack can be marked clean only after the push, as the mark applies to its current index.
    if (sauber)
        m_verlauf.setClean();
}

void RegisterModell::SchliesseSchritt()
{
    if (m_schrittTiefe == 0)
        BeendeAufzeichnung();
}

bool RegisterModell::Rueckgaengig()
{
    return Gehe(true);
}

bool RegisterModell::Wiederholen()
{
    return Gehe(false);
}

bool RegisterModell::Gehe(bool zurueck)
{
    // Not while a step is still being recorded; what changed outside one is a step of its own first.
    if (m_schrittTiefe > 0)
        return false;
    // An open step is pushed here, so it is what gets undone. For a redo, that push has removed
    // the undone steps, and canRedo() is false.
    SchliesseSchritt();
    if (!(zurueck ? m_verlauf.canUndo() : m_verlauf.canRedo()))
        return false;
    if (zurueck)
        m_verlauf.undo();
    else
        m_verlauf.redo();
    return true;
}

// --- undoing and redoing --------------------------------------------------------------------------

bool RegisterModell::GeaendertGegenGespeichert() const
{
    // Negative when no position in the history matches the saved state.
    const int gespeichert = m_verlauf.cleanIndex();
    if (gespeichert < 0)
        return true;
    const int jetzt = m_verlauf.index();
    // Command i leads from index i to i + 1. Saved at 5 and now at 3, commands 3 and 4 decide; if
    // both are neutral, the register counts as unchanged.
    for (int i = std::min(gespeichert, jetzt); i < std::max(gespeichert, jetzt); ++i)
        if (!static_cast<const tVerlaufsschritt*>(m_verlauf.command(i))->Neutral())
            return true;
    return false;
}

RegisterModell::tTabelle RegisterModell::Tabelle() const
{
    return {m_zeilen, m_breiten, m_spaltenzahl};
}

void RegisterModell::TauscheTabelle(tTabelle& tabelle)
{
    beginResetModel();
    std::swap(m_zeilen, tabelle.Zeilen);
    std::swap(m_breiten, tabelle.Breiten);
    std::swap(m_spaltenzahl, tabelle.Spaltenzahl);
    endResetModel();
    // Without columns the last section would be -1, which is no valid range.
    if (m_spaltenzahl > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_spaltenzahl - 1);
    emit SpaltenbreiteAnpassen(-1, 10);
}

void RegisterModell::WendeAn(tAenderung& aenderung, bool rueckwaerts)
{
    if (const auto* zelle = std::get_if<tZellwechsel>(&aenderung)) {
        if (tZelle* z = ZelleAn(zelle->Spalte, zelle->Zeile)) {
            *z = rueckwaerts ? zelle->Vorher : zelle->Nachher;
            MeldeZelle(zelle->Spalte, zelle->Zeile);
            emit ZeileBrauchtPlatz(zelle->Zeile, zelle->Spalte);
        }
    } else if (const auto* zeilen = std::get_if<tZeilenwechsel>(&aenderung)) {
        const int n = static_cast<int>(zeilen->Zeilen.size());
        const int position = zeilen->Position;
        // Rows go in when an insertion is redone or a removal is undone, and come out in the other
        // two cases. Two rows at position 3 are rows 3 to 4 either way.
        if (zeilen->Eingefuegt != rueckwaerts) {
            beginInsertRows(QModelIndex(), position, position + n - 1);
            m_zeilen.insert(m_zeilen.begin() + position, zeilen->Zeilen.begin(), zeilen->Zeilen.end());
            endInsertRows();
            for (int zeile = position; zeile < position + n; ++zeile)
                emit ZeileBrauchtPlatz(zeile, -1);
        } else {
            beginRemoveRows(QModelIndex(), position, position + n - 1);
            m_zeilen.erase(m_zeilen.begin() + position, m_zeilen.begin() + position + n);
            endRemoveRows();
        }
    } else if (const auto* umordnung = std::get_if<tUmordnung>(&aenderung)) {
        std::vector<int> reihenfolge = umordnung->Reihenfolge;
        // Undoing needs the inverse order: {0, 2, 3, 1} put old row 2 at 1, 3 at 2 and 1 at 3, so
        // {0, 3, 1, 2} puts them back.
        if (rueckwaerts)
            for (size_t neu = 0; neu < umordnung->Reihenfolge.size(); ++neu)
                reihenfolge[static_cast<size_t>(umordnung->Reihenfolge[neu])] = static_cast<int>(neu);
        OrdneUm(reihenfolge);
    } else if (auto* tabelle = std::get_if<tTabellenwechsel>(&aenderung)) {
        // The steps are undone and redone in order: the present table is always the other side's.
        TauscheTabelle(tabelle->Andere);
    }
}

// Undo runs through the changes from last to first, because each one's row and column numbers fit
// only the table as it stood right after that change.
void RegisterModell::WendeAn(tAufzeichnung& schritt, bool rueckwaerts)
{
    m_wendetAn = true;
    if (rueckwaerts)
        std::for_each(schritt.Aenderungen.rbegin(), schritt.Aenderungen.rend(), [&](tAenderung& a) { WendeAn(a, true); });
    else
        for (tAenderung& a : schritt.Aenderungen)
            WendeAn(a, false);
    // Column layout and sort order are not part of the recorded changes, so they are set from the
    // stand at the matching end of the step.
    const tStand& stand = rueckwaerts ? schritt.Vorher : schritt.Nachher;
    m_spalten = stand.Spalten;
    m_sortierSpalte = stand.SortierSpalte;
    m_sortierRichtung = stand.SortierRichtung;
    m_wendetAn = false;
    // Rows that came back are shown as the present filter says.
    FiltereNeu();
    m_angewendet = true;
}
