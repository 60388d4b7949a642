#pragma once

#include "app/Anwendungsdialoge.h"
#include "app/Auswahl.h"

/**
 * The interaction seam with nobody at the screen (the companion command, benchmarks, fuzzing): a message
 * is acknowledged, a question cancelled, no dialog chooses, confirms, signs in or sets anything, and the
 * progress window shows nothing. Users of it override what they want to see or count. `Naht` is the part
 * of the seam it stands for: this floor's, or a floor above that adds its own answers
 * (output/OhneBenutzer.h: the whole seam).
 */
template <class Naht = Anwendungsdialoge> class OhneBenutzerAuf : public Naht {
public:
    int ZeigeTitelMeldung(const QString&, const QString&, const QString&, TMsgDlgType, TMsgDlgButtons knoepfe) override
    {
        return knoepfe == TMsgDlgButtons{mbOK} ? idOK : idCancel;
    }
    int ZeigeWahl(const QString&, const QString&, const QString&, TMsgDlgType, const QString&, int = 0, int = 0) override { return idCancel; }
    std::optional<QString> WaehleDateiZumOeffnen(const QString&, const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> WaehleDateiZumSpeichern(const QString&, const QString&, const QString&) override { return std::nullopt; }
    tAuswahlAntwort FuehreAuswahl(AuswahlModell&, const tAuswahlParameter&, int) override { return {tAuswahlAusgang::Abgebrochen, -1}; }
    std::optional<QString> ZeigeDruckerwahl(const QString&) override { return std::nullopt; }
    void KopiereInZwischenablage(const QString&, const QString&) override {}
    bool ZeigeHinweise() override { return false; }
    std::optional<tAnmeldedaten> ZeigeLoginFenster(const tAnmeldedaten&, bool) override { return std::nullopt; }
    std::optional<tAnmeldedaten> ZeigeZentralLogin(const tAnmeldedaten&) override { return std::nullopt; }
    bool ZeigeEinstellungen(tMADat&, const tModulStartParameter&) override { return false; }
    bool ZeigeZugriffKonfiguration(tAdmindaten&) override { return false; }
    void ZeigeFortschritt(int, const QString&, bool) override {}
    bool FortschrittSchritt(const QString&) override { return true; }
    void SchliesseFortschritt() override {}
};
