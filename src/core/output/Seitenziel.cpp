/*
 * Draws the overview's pages with a painter. Blocks of text, fills and lines are painted at once,
 * while cell texts gather in m_laeufe until ZeileFertig paints them. Their positions are in the
 * table's coordinates, so a row has to be finished before EndeTabelle takes the painter's
 * transformation back.
 */
#include "output/Seitenziel.h"

#include <QGlyphRun>

namespace UebersichtDruck {

namespace {

class tMalerZiel final : public tZiel {
public:
    tMalerZiel(QPagedPaintDevice& geraet, QPainter& maler, tWerkzeug& w, double schriftfaktor)
        : m_geraet(geraet)
        , m_maler(maler)
        , m_w(w)
        , m_schriftfaktor(schriftfaktor)
    {
    }
    void BeginneSeite() override
    {
        // The painter's first page is already there, so a new one is asked for only from the
        // second call on.
        if (m_seiten++)
            m_geraet.newPage();
    }
    void BeendeSeite() override {}
    void Text(const QRectF& r, int ausrichtung, const QString& text, tArt art, QRgb farbe) override
    {
        m_maler.setPen(QColor::fromRgba(farbe));
        if (m_schriftfaktor == 1) {
            m_maler.setFont(m_w.SchriftFuer(art));
        } else {
            // A copy is scaled, as the tool's own font is shared by all texts of the print.
            QFont schrift = m_w.SchriftFuer(art);
            schrift.setPointSizeF(schrift.pointSizeF() * m_schriftfaktor);
            m_maler.setFont(schrift);
        }
        m_maler.drawText(r, ausrichtung, text);
    }
    void BeginneTabelle(double oben, double faktor) override
    {
        m_maler.save();
        // Moved before scaling, so `oben` itself is not scaled: with `oben` 200 and `faktor` 0.5,
        // a table y of 100 lands at 250.
        m_maler.translate(0, oben);
        m_maler.scale(faktor, faktor);
    }
    void EndeTabelle() override { m_maler.restore(); }
    void Flaeche(const QRectF& r, QRgb farbe) override { m_maler.fillRect(r, QColor::fromRgba(farbe)); }
    // The one-line texts of a row go out as one glyph run per look (bold, colour): Qt's PDF gets one text
    // object per row instead of one per cell.
    double Breite(const QString& text, bool fett) override { return m_w.Text(text, fett).Breite; }
    void Zelltext(QPointF ursprung, const QString& zelltext, bool fett, QRgb farbe) override
    {
        const tWerkzeug::tGlyphen& text = m_w.Text(zelltext, fett);
        tLauf* lauf = nullptr;
        for (tLauf& l : m_laeufe)
            if (l.Fett == fett && l.Farbe == farbe)
                lauf = &l;
        if (!lauf)
            lauf = &m_laeufe.emplace_back(tLauf{fett, farbe, {}, {}});
        lauf->Glyphen += text.Glyphen;
        // Each text's positions count from its own origin; shifted by `ursprung`, cells of one
        // look fit into a single run that is drawn at (0, 0).
        for (const QPointF& pos : text.Positionen)
            lauf->Positionen << ursprung + pos;
    }
    void ZeileFertig() override
    {
        for (const tLauf& lauf : m_laeufe) {
            QGlyphRun glyphen;
            glyphen.setRawFont(lauf.Fett ? m_w.RohFett : m_w.RohNormal);
            glyphen.setGlyphIndexes(lauf.Glyphen);
            glyphen.setPositions(lauf.Positionen);
            m_maler.setPen(QColor::fromRgba(lauf.Farbe));
            m_maler.drawGlyphRun(QPointF(0, 0), glyphen);
        }
        // Otherwise the next row would paint these texts again.
        m_laeufe.clear();
    }
    void Linien(const QVector<QLineF>& linien, QRgb farbe) override
    {
        // Width 0 makes a cosmetic pen, one pixel wide however the table is scaled.
        m_maler.setPen(QPen(QColor::fromRgba(farbe), 0));
        m_maler.setBrush(Qt::NoBrush);
        m_maler.drawLines(linien);
    }

private:
    // Glyphen and Positionen run in parallel: the glyph at an index is drawn at the position of
    // the same index.
    struct tLauf {
        bool Fett = false;
        QRgb Farbe = 0;
        QList<quint32> Glyphen;
        QList<QPointF> Positionen;
    };
    QPagedPaintDevice& m_geraet;
    QPainter& m_maler;
    tWerkzeug& m_w;
    double m_schriftfaktor;
    int m_seiten = 0;
    std::vector<tLauf> m_laeufe;
};

} // namespace

std::unique_ptr<tZiel> MalerZiel(QPagedPaintDevice& geraet, QPainter& maler, tWerkzeug& w, double schriftfaktor)
{
    return std::make_unique<tMalerZiel>(geraet, maler, w, schriftfaktor);
}

} // namespace UebersichtDruck
