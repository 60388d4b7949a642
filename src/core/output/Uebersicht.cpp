/*
 * Copies the register or any Qt table model into a tUebersicht of texts, looks and column widths
 * that stands apart from the model afterwards. Both functions put the header row first, leave out
 * hidden rows and give every row one cell per column, so that one column index serves Breiten and
 * all rows. Starting widths are then widened to suit the texts.
 */
#include "output/Uebersicht.h"

#include "register/RegisterModell.h"
#include "register/Zellregeln.h"

#include <QAbstractItemModel>

namespace Uebersicht {

tUebersicht AusRegister(const RegisterModell& modell, const tRegisterFarben& farben)
{
    tUebersicht u;
    const int spalten = modell.Spaltenzahl();
    for (int s = 0; s < spalten; ++s)
        u.Breiten.push_back(modell.Spaltenbreite(s));
    for (int z = 0; z < modell.Zeilenzahl(); ++z) {
        // Row 0 holds the titles and is kept even if the model calls it hidden.
        if (z > 0 && modell.IstZeileVersteckt(z))
            continue;
        std::vector<tUebersichtZelle> zeile;
        zeile.reserve(size_t(spalten));
        for (int s = 0; s < spalten; ++s) {
            tUebersichtZelle zelle;
            zelle.Text = modell.Zelle(s, z);
            if (zelle.Text.isEmpty() && modell.HatKaestchen(s, z) && modell.IstAngekreuzt(s, z))
                zelle.Text = QStringLiteral("X");
            zelle.Rechtsbuendig = (modell.Ausrichtung(s, z) & Qt::AlignRight) != 0;
            if (z == 0) {
                zelle.Fett = true;
            } else {
                // Only data rows ask for colours; the titles' stay unset.
                const Zellregeln::tZellfarbe farbe = Zellregeln::asgMAGetCellColor(modell, s, z, -1, farben.Zeilenwechsel, farben.Fenster);
                zelle.Hintergrund = farbe.Hintergrund;
                zelle.Schriftfarbe = farbe.Text;
            }
            zeile.push_back(std::move(zelle));
        }
        u.Zeilen.push_back(std::move(zeile));
    }
    // A column is at least as wide as its longest text needs (a register never laid out on screen
    // still has its initial widths).
    for (const auto& zeile : u.Zeilen)
        for (int s = 0; s < spalten; ++s)
            for (const QString& teil : zeile[size_t(s)].Text.split(QLatin1Char('\n')))
                u.Breiten[size_t(s)] = std::max(u.Breiten[size_t(s)], std::min(400, qRound(teil.size() * 6.5) + 10));
    return u;
}

tUebersicht AusTabellenmodell(const QAbstractItemModel& modell, const std::function<bool(int)>& versteckt)
{
    tUebersicht u;
    const int spalten = modell.columnCount();
    std::vector<tUebersichtZelle> kopf;
    for (int s = 0; s < spalten; ++s) {
        const QString titel = modell.headerData(s, Qt::Horizontal).toString();
        kopf.push_back({titel, std::nullopt, std::nullopt, true, false});
        // Ten characters of title give 96 pixels; short or empty titles get 60.
        u.Breiten.push_back(std::max(60, 8 * static_cast<int>(titel.size()) + 16));
    }
    u.Zeilen.push_back(std::move(kopf));
    for (int z = 0; z < modell.rowCount(); ++z) {
        // An empty function hides nothing.
        if (versteckt && versteckt(z))
            continue;
        std::vector<tUebersichtZelle> zeile;
        for (int s = 0; s < spalten; ++s) {
            const QModelIndex i = modell.index(z, s);
            tUebersichtZelle zelle;
            zelle.Text = modell.data(i).toString();
            zelle.Rechtsbuendig = (modell.data(i, Qt::TextAlignmentRole).toInt() & Qt::AlignRight) != 0;
            // An estimate by character count: 20 characters ask for 156 pixels, 60 for 400 instead
            // of 436. The cap limits what a cell may ask for, so a column already wider through
            // its title keeps its width.
            u.Breiten[size_t(s)] = std::max(u.Breiten[size_t(s)], std::min(400, 7 * static_cast<int>(zelle.Text.size()) + 16));
            zeile.push_back(std::move(zelle));
        }
        u.Zeilen.push_back(std::move(zeile));
    }
    return u;
}

} // namespace Uebersicht
