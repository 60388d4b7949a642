#include "output/PdfZiel.h"

#include "output/PdfZahl.h"

#include <QHash>

#include <cmath>
#include <optional>
#include <string>

namespace UebersichtDruck {

namespace {

/** The pages as PDF operators of the program's own writer: the device's pixels mapped onto the page's points. */
class tPdfZiel final : public tZiel {
public:
    tPdfZiel(PdfSchreiber& pdf, tWerkzeug& w, const QPageLayout& seite, int dpi)
        : m_pdf(pdf)
        , m_w(w)
        , m_inhalt(pdf.Inhalt())
        , m_seite(seite.fullRect(QPageLayout::Point))
        , m_druckbar(seite.paintRect(QPageLayout::Point))
        , m_massstab(72.0 / dpi)
    {
    }
    void BeginneSeite() override
    {
        m_pdf.BeginneSeite(m_seite.width(), m_seite.height());
        m_inhalt += "q ";
        Operator({m_massstab, 0, 0, -m_massstab, m_druckbar.left(), m_seite.height() - m_druckbar.top()}, "cm 0 w\n");
        VergissZustand();
    }
    void BeendeSeite() override
    {
        BeendeText();
        m_inhalt += "Q\n";
        m_pdf.BeendeSeite();
    }
    void Text(const QRectF& r, int ausrichtung, const QString& text, tArt art, QRgb farbe) override
    {
        const QStringList zeilen = text.split(QLatin1Char('\n'));
        const tWerkzeug::tZeilenmass& mass = m_w.Zeilenmass(art);
        const double zeile = mass.Aufstieg + mass.Abstieg;
        const double gesamt = zeilen.size() * zeile + (zeilen.size() - 1) * mass.Durchschuss;
        double oben = r.top();
        if (ausrichtung & Qt::AlignBottom)
            oben = r.bottom() - gesamt;
        else if (ausrichtung & Qt::AlignVCenter)
            oben = r.top() + (r.height() - gesamt) / 2;
        for (const QString& z : zeilen) {
            const double breite = TextBreite(z, art);
            double x = r.left();
            if (ausrichtung & Qt::AlignRight)
                x = r.right() - breite;
            else if (ausrichtung & Qt::AlignHCenter)
                x = r.left() + (r.width() - breite) / 2;
            Glyphen(QPointF(x, oben + mass.Aufstieg), z, art, farbe);
            oben += zeile + mass.Durchschuss;
        }
    }
    void BeginneTabelle(double oben, double faktor) override
    {
        BeendeText();
        m_inhalt += "q ";
        Operator({faktor, 0, 0, faktor, 0, oben}, "cm\n");
    }
    void EndeTabelle() override
    {
        BeendeText();
        m_inhalt += "Q\n";
        VergissZustand();
    }
    void Flaeche(const QRectF& r, QRgb farbe) override
    {
        if (qAlpha(farbe) == 0) // a transparent colour paints nothing, as on the printer
            return;
        BeendeText();
        Farbe(farbe);
        Operator({r.x(), r.y(), r.width(), r.height()}, "re f\n");
    }
    double Breite(const QString& text, bool fett) override { return TextBreite(text, fett ? tArt::Fett : tArt::Normal); }
    void Zelltext(QPointF ursprung, const QString& text, bool fett, QRgb farbe) override
    {
        Glyphen(ursprung, text, fett ? tArt::Fett : tArt::Normal, farbe);
    }
    void ZeileFertig() override { BeendeText(); }
    void Linien(const QVector<QLineF>& linien, QRgb farbe) override
    {
        BeendeText();
        if (farbe != m_linienfarbe) {
            m_linienfarbe = farbe;
            m_inhalt += Farbwerte(farbe);
            m_inhalt += " RG\n";
        }
        for (const QLineF& l : linien) {
            Operator({l.x1(), l.y1()}, "m ");
            Operator({l.x2(), l.y2()}, "l\n");
        }
        m_inhalt += "S\n";
    }

private:
    /** The operands, each followed by a space, then the operator. */
    void Operator(std::initializer_list<double> werte, const char* op)
    {
        for (double wert : werte) {
            PdfZahl::HaengeAn(m_inhalt, wert);
            m_inhalt += ' ';
        }
        m_inhalt += op;
    }
    double TextBreite(QStringView text, tArt art) { return m_pdf.Breite(m_w.PdfSchrift(art), text) * m_w.Roh(art).pixelSize() / 1000; }
    /** Colour and font are part of the state that "Q" restores: after it they are set again when used. */
    void VergissZustand()
    {
        m_fuellfarbe.reset();
        m_linienfarbe.reset();
        m_schrift = -1;
    }
    const std::string& Farbwerte(QRgb farbe)
    {
        auto treffer = m_farben.constFind(farbe);
        if (treffer == m_farben.cend())
            treffer =
                m_farben.insert(farbe, (QByteArray::number(qRed(farbe) / 255.0, 'f', 3) + ' ' + QByteArray::number(qGreen(farbe) / 255.0, 'f', 3) +
                                        ' ' + QByteArray::number(qBlue(farbe) / 255.0, 'f', 3))
                                           .toStdString());
        return *treffer;
    }
    void Farbe(QRgb farbe)
    {
        if (farbe == m_fuellfarbe)
            return;
        m_fuellfarbe = farbe;
        m_inhalt += Farbwerte(farbe);
        m_inhalt += " rg\n";
    }
    void Glyphen(QPointF ursprung, QStringView text, tArt art, QRgb farbe)
    {
        if (!m_imText) {
            // The page's y runs downwards: the text matrix turns the glyphs upright again. Each text is then
            // placed relative to the one before (shorter than a matrix per text).
            m_inhalt += "BT 1 0 0 -1 0 0 Tm\n";
            m_imText = true;
            m_textX = m_textY = 0;
        }
        Farbe(farbe);
        const int schrift = static_cast<int>(art);
        if (schrift != m_schrift) {
            m_schrift = schrift;
            m_inhalt += "/F";
            m_inhalt += std::to_string(m_w.PdfSchrift(art));
            m_inhalt += ' ';
            Operator({m_w.Roh(art).pixelSize()}, "Tf\n");
        }
        // Moves in hundredths, as written, so that no rounding adds up along a row.
        const double dx = std::round((ursprung.x() - m_textX) * 100) / 100, dy = std::round((ursprung.y() - m_textY) * 100) / 100;
        Operator({dx, -dy}, "Td");
        m_textX += dx;
        m_textY += dy;
        // A transparent text is there for search and copy, but not seen (as the printer's PDF has it).
        const bool unsichtbar = qAlpha(farbe) == 0;
        if (unsichtbar)
            m_inhalt += " 3 Tr";
        m_pdf.HaengeTextAn(m_inhalt, m_w.PdfSchrift(art), text);
        m_inhalt += unsichtbar ? "Tj 0 Tr\n" : "Tj\n";
    }
    void BeendeText()
    {
        if (m_imText)
            m_inhalt += "ET\n";
        m_imText = false;
    }

    PdfSchreiber& m_pdf;
    tWerkzeug& m_w;
    std::string& m_inhalt;
    const QRectF m_seite, m_druckbar;
    const double m_massstab;
    bool m_imText = false;
    double m_textX = 0, m_textY = 0;                 ///< where the text before began
    std::optional<QRgb> m_fuellfarbe, m_linienfarbe; ///< nothing: not set since the page or the table began
    int m_schrift = -1;
    QHash<QRgb, std::string> m_farben;
};

} // namespace

std::unique_ptr<tZiel> PdfZiel(PdfSchreiber& pdf, tWerkzeug& w, const QPageLayout& seite, int dpi)
{
    return std::make_unique<tPdfZiel>(pdf, w, seite, dpi);
}

} // namespace UebersichtDruck
