#pragma once

#include "app/Auswahl.h"
#include "basis/Benutzerdialoge.h"

/** Nobody at the screen: every message is acknowledged, every question cancelled, nothing printed. */
class StilleDialoge : public Benutzerdialoge {
public:
    int ZeigeTitelMeldung(const QString&, const QString&, const QString&, TMsgDlgType, TMsgDlgButtons) override { return idCancel; }
    int ZeigeWahl(const QString&, const QString&, const QString&, TMsgDlgType, const QString&, int, int) override { return idCancel; }
    std::optional<QString> WaehleDateiZumOeffnen(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> WaehleDateiZumSpeichern(const QString&, const QString&, const QString&) override { return {}; }
    tAuswahlAntwort FuehreAuswahl(AuswahlModell&, const tAuswahlParameter&, int) override { return {tAuswahlAusgang::Abgebrochen, -1}; }
    std::optional<QString> ZeigeDruckerwahl(const QString&) override { return {}; }
    void ZeigeExportformat(tExportFormat&) override {}
    void KopiereInZwischenablage(const QString&, const QString&) override {}
    bool ZeigeHinweise() override { return false; }
    std::optional<tAnmeldedaten> ZeigeLoginFenster(const tAnmeldedaten&, bool) override { return std::nullopt; }
    bool ZeigeEinstellungen(tMADat&, const tModulStartParameter&) override { return false; }
    void ZeigeFortschritt(int, const QString&) override {}
    void FortschrittSchritt(const QString&) override {}
    void SchliesseFortschritt() override {}
};
