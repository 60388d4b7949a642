#pragma once

#include "app/Auswahl.h"
#include "basis/Benutzerdialoge.h"

#include <cstdio>

/** The user of a benchmark: prints messages, gives fixed answers and counts the progress steps. */
class StummeDialoge : public Benutzerdialoge {
public:
    StummeDialoge(int meldung, int wahl) : m_meldung(meldung), m_wahl(wahl) {}
    int Schritte = 0;
    int ZeigeTitelMeldung(const QString&, const QString& a, const QString&, TMsgDlgType, TMsgDlgButtons) override
    {
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(a));
        return m_meldung;
    }
    int ZeigeWahl(const QString&, const QString&, const QString&, TMsgDlgType, const QString&, int, int) override { return m_wahl; }
    std::optional<QString> WaehleDateiZumOeffnen(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> WaehleDateiZumSpeichern(const QString&, const QString&, const QString&) override { return {}; }
    tAuswahlAntwort FuehreAuswahl(AuswahlModell&, const tAuswahlParameter&, int) override { return {}; }
    std::optional<QString> ZeigeDruckerwahl(const QString&) override { return {}; }
    void ZeigeExportformat(tExportFormat&) override {}
    void KopiereInZwischenablage(const QString&, const QString&) override {}
    bool ZeigeHinweise() override { return true; }
    std::optional<tAnmeldedaten> ZeigeLoginFenster(const tAnmeldedaten&, bool) override { return std::nullopt; }
    bool ZeigeEinstellungen(tMADat&, const tModulStartParameter&) override { return false; }
    void ZeigeFortschritt(int, const QString&) override {}
    void FortschrittSchritt(const QString&) override { ++Schritte; }
    void SchliesseFortschritt() override {}

private:
    int m_meldung;
    int m_wahl;
};
