#pragma once

#include "basis/Benutzerdialoge.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/**
 * A thread of its own on which the forms of a batch are built (the template loaded, filled, made into
 * bytes), while the caller waits. qpdf builds and frees thousands of small objects per form; on the
 * caller's thread they come from the heap that the register's long-lived texts (each row's new hint)
 * break up more and more as a batch of thousands goes on, and each form costs more than the one before.
 * A thread has a heap arena of its own, which holds nothing long-lived.
 *
 * The work must not reach the screen: what it would say goes to `Meldungen()` and is said on the
 * caller's thread after it (`SageMeldungen`).
 */
class Formularwerkstatt {
public:
    Formularwerkstatt();
    ~Formularwerkstatt();
    Formularwerkstatt(const Formularwerkstatt&) = delete;
    Formularwerkstatt& operator=(const Formularwerkstatt&) = delete;

    /** Runs `arbeit` on the workshop's thread and returns once it is done (an exception it throws comes out here). */
    void Tue(const std::function<void()>& arbeit);

    /** What the work may tell the user: kept (messages with OK, answered with OK) until `SageMeldungen`. */
    Benutzerdialoge& Meldungen() { return m_meldungen; }
    /** Says the kept messages, in their order, through `dialoge` on the calling thread, and forgets them. */
    void SageMeldungen(Benutzerdialoge& dialoge);

private:
    /** Keeps messages; every other dialog is answered as cancelled (the work asks for none). */
    class tMeldungen : public Benutzerdialoge {
    public:
        struct tMeldung {
            QString Titel, Anweisung, Inhalt;
            TMsgDlgType Art;
            TMsgDlgButtons Knoepfe;
        };
        std::vector<tMeldung> Offen;

        int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art,
                              TMsgDlgButtons knoepfe) override;
        int ZeigeWahl(const QString&, const QString&, const QString&, TMsgDlgType, const QString&, int, int) override { return idCancel; }
        std::optional<QString> WaehleDateiZumOeffnen(const QString&, const QString&, const QString&, const QString&) override { return std::nullopt; }
        std::optional<QString> WaehleDateiZumSpeichern(const QString&, const QString&, const QString&) override { return std::nullopt; }
        std::optional<QString> ZeigeDruckerwahl(const QString&) override { return std::nullopt; }
        void KopiereInZwischenablage(const QString&, const QString&) override {}
        void ZeigeFortschritt(int, const QString&, bool) override {}
        bool FortschrittSchritt(const QString&) override { return true; }
        void SchliesseFortschritt() override {}
    };

    void Laufe();

    std::mutex m_sperre;
    std::condition_variable m_signal;
    const std::function<void()>* m_arbeit = nullptr;
    bool m_fertig = false;
    bool m_ende = false;
    std::exception_ptr m_fehler;
    tMeldungen m_meldungen;
    std::thread m_faden;
};
