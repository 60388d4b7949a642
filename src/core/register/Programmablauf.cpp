#include "register/Programmablauf.h"

#include "register/RegisterModell.h"
#include "register/Zellregeln.h"

#include <QSet>

namespace Programmablauf {

void SetzeMonatsKaestchen(RegisterModell& modell, const QString& mAuswahl)
{
    // The size test comes first so that at() stays in range: with "JJ" months 3 to 6 are
    // unchecked.
    for (int i = 1; i <= 6; ++i)
        modell.SetzeKaestchen(modell.GMS(i), 0, mAuswahl.size() >= i && mAuswahl.at(i - 1) == QLatin1Char('J'));
}

void VervollstaendigeKaestchen(RegisterModell& modell, tMADat& madat)
{
    if (!modell.IstAngelegt())
        return;
    const tSpalten& s = modell.Spalten();
    const int zeilen = modell.Zeilenzahl();
    // Only a column that gets boxes it had not needs more room: the others keep the widths fitted to them.
    QSet<int> neu;
    const auto setze = [&](int spalte, int zeile, bool angekreuzt) {
        if (!modell.HatKaestchen(spalte, zeile))
            neu.insert(spalte);
        modell.SetzeKaestchen(spalte, zeile, angekreuzt);
    };

    for (int i = 1; i <= 6; ++i)
        setze(modell.GMS(i), 0, madat.MAuswahl.size() >= i && madat.MAuswahl.at(i - 1) == QLatin1Char('J'));

    if (!modell.HatKaestchen(0, 0)) {
        setze(0, 0, true);
        for (int zeile = 1; zeile < zeilen; ++zeile)
            setze(0, zeile, true);
    }
    auto ergaenze = [&](int spalte) {
        if (spalte < 0 || modell.HatKaestchen(spalte, 0))
            return false;
        setze(spalte, 0, false);
        for (int zeile = 1; zeile < zeilen; ++zeile)
            setze(spalte, zeile, false);
        return true;
    };
    // Boxes of the kind of overtime that all are new start as a new row's do.
    bool alleNeu = true;
    const std::vector<int> arten = s.Kaestchenspalten(Spaltenrollen::tKaestchen::Art);
    for (int spalte : arten)
        alleNeu &= ergaenze(spalte);

    const int lehrer = modell.Lehrerzeilen();
    if (madat.KAuswahl.size() < lehrer)
        madat.KAuswahl = madat.KAuswahl.rightJustified(lehrer, QLatin1Char(' '));
    const bool alle = madat.KAuswahl.trimmed() == QStringLiteral("alle");
    for (int zeile = 1; zeile < zeilen; ++zeile) {
        setze(0, zeile, alle || madat.KAuswahl.at(zeile - 1) == QLatin1Char('J'));
        if (alleNeu && !arten.empty())
            for (int spalte : arten)
                setze(spalte, zeile, Spaltenrollen::Art(s.RolleVon(spalte)).Vorgabe);
    }
    for (int spalte : std::as_const(neu))
        if (spalte >= 0)
            emit modell.SpaltenbreiteAnpassen(spalte);
}

void VervollstaendigeImport(RegisterModell& modell, tMADat& madat)
{
    // The row selection belonged to the register the import replaced.
    madat.KAuswahl = QStringLiteral("alle");
    VervollstaendigeKaestchen(modell, madat);
    // Every imported row is new: it gets SdU checked and AAC not, whatever boxes the header row kept
    // from the register before (over a loaded one the completion above gives the rows none).
    const tSpalten& s = modell.Spalten();
    for (int spalte : s.Kaestchenspalten(Spaltenrollen::tKaestchen::Art))
        if (!modell.HatKaestchen(spalte, 0))
            modell.SetzeKaestchen(spalte, 0, false);
    for (int zeile = 1; zeile < modell.Zeilenzahl(); ++zeile)
        modell.SetzeKaestchenVorgaben(zeile);
    Zellregeln::BerechneAlleZeilenSummen(modell);
    emit modell.SpaltenbreiteAnpassen(s.SU_S());
}

QString MonatsAuswahl(const RegisterModell& modell)
{
    QString auswahl;
    for (int i = 1; i <= 6; ++i)
        auswahl += modell.IstAngekreuzt(modell.GMS(i), 0) ? QLatin1Char('J') : QLatin1Char('_');
    return auswahl;
}

QString ZeilenAuswahl(const RegisterModell& modell)
{
    QString auswahl;
    for (int zeile = 1; zeile < modell.Zeilenzahl(); ++zeile)
        auswahl += modell.IstAngekreuzt(0, zeile) ? QLatin1Char('J') : QLatin1Char('_');
    return auswahl;
}

void MerkeAuswahl(const RegisterModell& modell, tMADat& madat)
{
    // Without a register, or without its boxes, there is nothing to read: the stored selections stay
    // for the next run (read as "all off", every month would be unticked there).
    if (!modell.IstAngelegt())
        return;
    if (modell.HatKaestchen(modell.GMS(1), 0))
        madat.MAuswahl = MonatsAuswahl(modell);
    if (modell.HatKaestchen(0, 0))
        madat.KAuswahl = ZeilenAuswahl(modell);
}

} // namespace Programmablauf
