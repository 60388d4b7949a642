/*
 * Runs one piece of work at a time on a thread of its own while the caller blocks. `Tue` hands
 * over a pointer under the lock, `Laufe` takes it, runs it unlocked and reports back through the
 * same condition variable. Messages raised meanwhile are stored and shown later by the caller.
 */
#include "output/Formularwerkstatt.h"

Formularwerkstatt::Formularwerkstatt()
    : m_faden([this] { Laufe(); })
{
}

Formularwerkstatt::~Formularwerkstatt()
{
    {
        const std::lock_guard sperre(m_sperre);
        m_ende = true;
    }
    m_signal.notify_all();
    m_faden.join();
}

void Formularwerkstatt::Laufe()
{
    std::unique_lock sperre(m_sperre);
    for (;;) {
        m_signal.wait(sperre, [this] { return m_ende || m_arbeit; });
        if (m_ende)
            return;
        // Cleared while still locked, so the next wait does not start the same work again. The
        // pointer stays valid because `Tue` returns only once `m_fertig` is set.
        const std::function<void()>* arbeit = std::exchange(m_arbeit, nullptr);
        sperre.unlock();
        std::exception_ptr fehler;
        try {
            (*arbeit)();
        } catch (...) {
            fehler = std::current_exception();
        }
        sperre.lock();
        m_fehler = fehler;
        m_fertig = true;
        m_signal.notify_all();
    }
}

void Formularwerkstatt::Tue(const std::function<void()>& arbeit)
{
    std::unique_lock sperre(m_sperre);
    m_fertig = false;
    m_arbeit = &arbeit;
    m_signal.notify_all();
    m_signal.wait(sperre, [this] { return m_fertig; });
    if (const std::exception_ptr fehler = std::exchange(m_fehler, nullptr))
        std::rethrow_exception(fehler);
}

void Formularwerkstatt::SageMeldungen(Benutzerdialoge& dialoge)
{
    // Emptied before the first dialog opens, so each message is shown once.
    std::vector<tMeldungen::tMeldung> offen = std::exchange(m_meldungen.Offen, {});
    for (const tMeldungen::tMeldung& m : offen)
        dialoge.ZeigeTitelMeldung(m.Titel, m.Anweisung, m.Inhalt, m.Art, m.Knoepfe);
}

int Formularwerkstatt::tMeldungen::ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art,
                                                     TMsgDlgButtons knoepfe)
{
    Offen.push_back({titel, anweisung, inhalt, art, knoepfe});
    return knoepfe.enthaelt(mbOK) ? idOK : idCancel;
}
