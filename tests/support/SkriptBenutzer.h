#pragma once

#include "app/Benutzerdialoge.h"

#include <QStringList>

#include <deque>
#include <vector>

/** One question or message that the program put to the user. */
struct tAnfrage {
    enum class Art { Meldung, Wahl } Art = Art::Meldung;
    QString Titel;
    QString Anweisung;
    QString Inhalt;
    TMsgDlgType Typ = mtInformation;
    TMsgDlgButtons Knoepfe;
    QString Beschriftungen;
};

/**
 * The scripted user of the tests: records every request and answers from a queue. A request with no
 * answer left fails the running test at once.
 */
class SkriptBenutzer : public Benutzerdialoge {
public:
    /** Queues the answer (result number) to the next question. */
    SkriptBenutzer& Antworte(int ergebnis)
    {
        m_antworten.push_back(ergebnis);
        return *this;
    }
    const std::vector<tAnfrage>& Anfragen() const { return m_anfragen; }
    const tAnfrage& Letzte() const { return m_anfragen.back(); }
    bool AlleAntwortenVerbraucht() const { return m_antworten.empty(); }

    /** The progress window as a log: "offen:MAX:Überschrift", "schritt:Detail", "zu". */
    QStringList Fortschritt;
    bool FortschrittOffen = false;

    int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt,
                          TMsgDlgType art, TMsgDlgButtons knoepfe) override;
    int ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art,
                  const QString& beschriftungen, int optionen = 0, int standardKnopf = 0) override;
    void ZeigeFortschritt(int maximum, const QString& ueberschrift) override;
    void FortschrittSchritt(const QString& detail) override;
    void SchliesseFortschritt() override;

private:
    int NaechsteAntwort(const tAnfrage& anfrage);

    std::vector<tAnfrage> m_anfragen;
    std::deque<int> m_antworten;
};
