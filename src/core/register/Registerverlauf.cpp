#include "register/Registerverlauf.h"

#include <QUndoCommand>

#include <algorithm>

namespace {

/** Steps kept for undo; the oldest go first. */
constexpr int Verlaufslaenge = 200;

/** One change of a step. Undoing and redoing it is the same move: it swaps what it holds with the register's present state. */
class tAenderung {
public:
    virtual ~tAenderung() = default;
    virtual void Tausche(Verlaufsziel& ziel) = 0;
};

class tZellwechsel final : public tAenderung {
public:
    tZellwechsel(int spalte, int zeile, tRegisterzelle andere)
        : Spalte(spalte)
        , Zeile(zeile)
        , m_andere(std::move(andere))
    {
    }
    void Tausche(Verlaufsziel& ziel) override { ziel.TauscheZelle(Spalte, Zeile, m_andere); }

    const int Spalte;
    const int Zeile;

private:
    tRegisterzelle m_andere;
};

/** Rows that came in at a position (they are in the register) or went from there (this holds them). */
class tZeilenwechsel final : public tAenderung {
public:
    tZeilenwechsel(int position, int anzahl, std::vector<tRegisterzeile> draussen, bool drin)
        : m_position(position)
        , m_anzahl(anzahl)
        , m_draussen(std::move(draussen))
        , m_drin(drin)
    {
    }
    void Tausche(Verlaufsziel& ziel) override
    {
        if (m_drin)
            m_draussen = ziel.NimmZeilen(m_position, m_anzahl);
        else
            ziel.FuegeZeilenEin(m_position, m_draussen);
        m_drin = !m_drin;
    }

private:
    const int m_position;
    const int m_anzahl;
    std::vector<tRegisterzeile> m_draussen;
    bool m_drin;
};

/** A new order of the rows, held as the way back: new row i is old row `m_zurueck[i]`. */
class tUmordnung final : public tAenderung {
public:
    /** The rows were put in `reihenfolge` (new row i was old row `reihenfolge[i]`). */
    explicit tUmordnung(const std::vector<int>& reihenfolge)
        : m_zurueck(Umgekehrt(reihenfolge))
    {
    }
    void Tausche(Verlaufsziel& ziel) override
    {
        ziel.OrdneZeilenUm(m_zurueck);
        m_zurueck = Umgekehrt(m_zurueck);
    }

private:
    static std::vector<int> Umgekehrt(const std::vector<int>& reihenfolge)
    {
        std::vector<int> umgekehrt(reihenfolge.size());
        for (size_t neu = 0; neu < reihenfolge.size(); ++neu)
            umgekehrt[static_cast<size_t>(reihenfolge[neu])] = static_cast<int>(neu);
        return umgekehrt;
    }

    std::vector<int> m_zurueck;
};

/** The whole table at once (a new layout, a bulk replacement): the table of the other side of the change. */
class tTabellenwechsel final : public tAenderung {
public:
    explicit tTabellenwechsel(tRegistertabelle andere)
        : m_andere(std::move(andere))
    {
    }
    void Tausche(Verlaufsziel& ziel) override { ziel.TauscheTabelle(m_andere); }

private:
    tRegistertabelle m_andere;
};

} // namespace

/** One step on the undo stack: its changes are in the register already when it is pushed. */
class Registerverlauf::tSchrittbefehl : public QUndoCommand {
public:
    tSchrittbefehl(Registerverlauf& verlauf, const tVerlaufsstand& vorher)
        : QUndoCommand(QStringLiteral("Änderung"))
        , Vorher(vorher)
        , m_verlauf(verlauf)
    {
    }

    void undo() override
    {
        m_verlauf.m_wendetAn = true;
        std::for_each(Aenderungen.rbegin(), Aenderungen.rend(), [&](const auto& a) { a->Tausche(m_verlauf.m_ziel); });
        Fertig(Vorher);
    }

    void redo() override
    {
        if (std::exchange(m_neu, false))
            return;
        m_verlauf.m_wendetAn = true;
        for (const auto& a : Aenderungen)
            a->Tausche(m_verlauf.m_ziel);
        Fertig(Nachher);
    }

    /** A step that changes no saved data (a sort) does not make the register changed. */
    bool Neutral() const { return !Aendert && !Sauber; }

    std::vector<std::unique_ptr<tAenderung>> Aenderungen;
    tVerlaufsstand Vorher;
    tVerlaufsstand Nachher;
    /** The step ends where the register counts as unchanged (a save or an import marked it so). */
    bool Sauber = false;
    /** The step marked the register changed; a step that did not (a sort) leaves the changed flag as it was. */
    bool Aendert = false;

private:
    void Fertig(const tVerlaufsstand& stand)
    {
        m_verlauf.m_wendetAn = false;
        m_verlauf.m_ziel.StelleWiederHer(stand);
        m_verlauf.m_angewendet = true;
    }

    Registerverlauf& m_verlauf;
    bool m_neu = true;
};

Registerverlauf::Registerverlauf(Verlaufsziel& ziel, QObject* eltern)
    : QObject(eltern)
    , m_ziel(ziel)
{
    m_stapel.setUndoLimit(Verlaufslaenge);
    connect(&m_stapel, &QUndoStack::indexChanged, this, [this] {
        if (!std::exchange(m_angewendet, false))
            return;
        // What the register does about it is no change of its own.
        m_wendetAn = true;
        emit Angewendet(GeaendertGegenGespeichert(), m_stapel.isClean());
        m_wendetAn = false;
    });
}

Registerverlauf::~Registerverlauf()
{
    // The stack clears itself when it goes, after the members it would report to.
    disconnect(&m_stapel, nullptr, this, nullptr);
}

// --- recording ------------------------------------------------------------------------------------

Registerverlauf::tSchrittbefehl& Registerverlauf::OffenerSchritt()
{
    if (!m_offen) {
        m_offen = std::make_unique<tSchrittbefehl>(*this, m_ziel.Verlaufsstand());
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
    return *m_offen;
}

void Registerverlauf::NotiereZelle(int spalte, int zeile, const tRegisterzelle& vorher)
{
    if (!Zeichnet())
        return;
    auto& aenderungen = OffenerSchritt().Aenderungen;
    // A cell changed twice in a row within a step is one change: its state before the first is what an undo brings back.
    if (!aenderungen.empty())
        if (const auto* letzte = dynamic_cast<const tZellwechsel*>(aenderungen.back().get());
            letzte && letzte->Spalte == spalte && letzte->Zeile == zeile)
            return;
    aenderungen.push_back(std::make_unique<tZellwechsel>(spalte, zeile, vorher));
}

void Registerverlauf::NotiereEingefuegteZeilen(int position, int anzahl)
{
    if (Zeichnet())
        OffenerSchritt().Aenderungen.push_back(std::make_unique<tZeilenwechsel>(position, anzahl, std::vector<tRegisterzeile>{}, true));
    else
        NotiereUnwiderruflich();
}

void Registerverlauf::NotiereEntfernteZeilen(int position, std::vector<tRegisterzeile> zeilen)
{
    if (Zeichnet()) {
        const int anzahl = static_cast<int>(zeilen.size());
        OffenerSchritt().Aenderungen.push_back(std::make_unique<tZeilenwechsel>(position, anzahl, std::move(zeilen), false));
    } else {
        NotiereUnwiderruflich();
    }
}

void Registerverlauf::NotiereUmordnung(const std::vector<int>& reihenfolge)
{
    if (Zeichnet())
        OffenerSchritt().Aenderungen.push_back(std::make_unique<tUmordnung>(reihenfolge));
    else
        NotiereUnwiderruflich();
}

void Registerverlauf::NotiereTabelle(tRegistertabelle vorher)
{
    if (Zeichnet())
        OffenerSchritt().Aenderungen.push_back(std::make_unique<tTabellenwechsel>(std::move(vorher)));
}

void Registerverlauf::NotiereUnwiderruflich()
{
    if (m_ohneVerlauf > 0 && !m_wendetAn)
        m_verworfen = true;
}

void Registerverlauf::NotiereGeaendert(bool geaendert)
{
    if (!Zeichnet())
        return;
    if (m_schrittTiefe > 0) {
        tSchrittbefehl& s = OffenerSchritt();
        if (!geaendert && s.Aenderungen.empty()) {
            // Saved before the step changed anything.
            m_stapel.setClean();
        } else {
            s.Sauber = !geaendert;
            s.Aendert |= geaendert;
        }
    } else if (!geaendert) {
        SchliesseSchritt();
        m_stapel.setClean();
    } else if (m_offen) {
        m_offen->Aendert = true;
    } else {
        // Changed by something no step holds (an earlier version opened, say): no undo reaches the saved state.
        m_stapel.resetClean();
    }
}

// --- steps ----------------------------------------------------------------------------------------

void Registerverlauf::BeginneSchritt(const QString& text)
{
    if (m_schrittTiefe++ > 0)
        return;
    // What changed before, outside a named step, is a step of its own.
    BeendeAufzeichnung();
    if (Zeichnet())
        OffenerSchritt().setText(text);
}

void Registerverlauf::BeendeSchritt()
{
    if (--m_schrittTiefe == 0)
        BeendeAufzeichnung();
}

void Registerverlauf::BeginneOhneVerlauf()
{
    ++m_ohneVerlauf;
}

bool Registerverlauf::BeendeOhneVerlauf()
{
    if (--m_ohneVerlauf > 0 || !std::exchange(m_verworfen, false))
        return false;
    // The register was replaced: no earlier step applies to it any more.
    m_offen.reset();
    m_stapel.clear();
    return true;
}

void Registerverlauf::BeendeAufzeichnung()
{
    if (!m_offen)
        return;
    std::unique_ptr<tSchrittbefehl> schritt = std::move(m_offen);
    const bool sauber = schritt->Sauber;
    if (!schritt->Aenderungen.empty()) {
        schritt->Nachher = m_ziel.Verlaufsstand();
        m_stapel.push(schritt.release());
    }
    if (sauber)
        m_stapel.setClean();
}

void Registerverlauf::SchliesseSchritt()
{
    if (m_schrittTiefe == 0)
        BeendeAufzeichnung();
}

bool Registerverlauf::Gehe(bool zurueck)
{
    // Not while a step is still being recorded; what changed outside one is a step of its own first.
    if (m_schrittTiefe > 0)
        return false;
    SchliesseSchritt();
    if (!(zurueck ? m_stapel.canUndo() : m_stapel.canRedo()))
        return false;
    if (zurueck)
        m_stapel.undo();
    else
        m_stapel.redo();
    return true;
}

bool Registerverlauf::GeaendertGegenGespeichert() const
{
    const int gespeichert = m_stapel.cleanIndex();
    if (gespeichert < 0)
        return true;
    const int jetzt = m_stapel.index();
    for (int i = std::min(gespeichert, jetzt); i < std::max(gespeichert, jetzt); ++i)
        if (!static_cast<const tSchrittbefehl*>(m_stapel.command(i))->Neutral())
            return true;
    return false;
}
