#pragma once

#include "basis/Benutzerdialoge.h"

#include <cstdio>

/**
 * The companion command's side of the interaction seam: every message goes to standard error, no
 * question waits for an answer. A question is answered with Cancel (a choice with none of its captions),
 * so that nothing is done that a user was not asked about.
 */
class KonsolenDialoge : public Benutzerdialoge {
public:
    explicit KonsolenDialoge(std::FILE* ausgabe = stderr)
        : m_ausgabe(ausgabe)
    {
    }

    int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art,
                          TMsgDlgButtons knoepfe) override;
    int ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art,
                  const QString& beschriftungen, int optionen = 0, int standardKnopf = 0) override;
    std::optional<QString> WaehleDateiZumOeffnen(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> WaehleDateiZumSpeichern(const QString&, const QString&, const QString&) override { return std::nullopt; }
    /** Nobody is there to choose: the dialog counts as cancelled. */
    tAuswahlAntwort FuehreAuswahl(AuswahlModell&, const tAuswahlParameter&, int) override;
    std::optional<QString> ZeigeDruckerwahl(const QString&) override { return std::nullopt; }
    /** The companion command never asks: the format stays as given. */
    void ZeigeExportformat(tExportFormat&) override {}
    void KopiereInZwischenablage(const QString&, const QString&) override {}
    /** Nobody is there to confirm, sign in or set anything: the companion command's start never asks. */
    bool ZeigeHinweise() override { return false; }
    std::optional<tAnmeldedaten> ZeigeLoginFenster(const tAnmeldedaten&, bool) override { return std::nullopt; }
    bool ZeigeEinstellungen(tMADat&, const tModulStartParameter&) override { return false; }
    void ZeigeFortschritt(int, const QString&) override {}
    void FortschrittSchritt(const QString&) override {}
    void SchliesseFortschritt() override {}

    /** Writes one line to standard error. */
    void Melde(const QString& text);

private:
    std::FILE* m_ausgabe;
};
