#pragma once

#include "output/OhneBenutzer.h"

#include <cstdio>

/**
 * The companion command's side of the interaction seam: every message goes to standard error, no
 * question waits for an answer. A question is answered with Cancel (a choice with none of its captions),
 * so that nothing is done that a user was not asked about.
 */
class KonsolenDialoge : public OhneBenutzer {
public:
    explicit KonsolenDialoge(std::FILE* ausgabe = stderr)
        : m_ausgabe(ausgabe)
    {
    }

    int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, TMsgDlgButtons knoepfe) override;
    int ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, const QString& beschriftungen,
                  int optionen = 0, int standardKnopf = 0) override;
    /** Nobody is there to choose: the dialog counts as cancelled. */
    tAuswahlAntwort FuehreAuswahl(AuswahlModell&, const tAuswahlParameter&, int) override;

    /** Writes one line to standard error. */
    void Melde(const QString& text);

private:
    std::FILE* m_ausgabe;
};
