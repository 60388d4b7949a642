#pragma once

#include "output/Drucklayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>

#include <memory>
#include <vector>

/**
 * What the overview's pages are drawn onto and with: the fonts of a print, the interface of a drawing
 * target, and the painter's target (printer, preview, Qt's PDF). The program's own PDF writer is the
 * other target (output/PdfZiel.h).
 */
namespace UebersichtDruck {

inline double Mm(double mm, int dpi)
{
    return mm / 25.4 * dpi;
}

/** The smallest size, in points, that any text of the overview is printed in, the table's too. */
inline constexpr double KleinsteSchrift = 8;

inline QFont Schrift(const QString& art, int pixel, bool fett)
{
    QFont f(art);
    f.setPointSizeF(std::max(KleinsteSchrift, pixel * 0.75)); // screen pixels at 96 dpi
    f.setBold(fett);
    // Without shaping there are no ligatures: "ff" stays two letters for search and copy in a viewer.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

enum class tArt { Normal, Fett, Titel };

/** What every cell of a page is drawn with, made once per print. */
struct tWerkzeug {
    QFont Normal, Fett, Titel;
    QFontMetricsF MassNormal, MassFett, MassTitel;
    /** A font's line measures, asked of its metrics once (each question looks the font up again). */
    struct tZeilenmass {
        double Aufstieg = 0, Abstieg = 0, Durchschuss = 0;
        explicit tZeilenmass(const QFontMetricsF& m)
            : Aufstieg(m.ascent())
            , Abstieg(m.descent())
            , Durchschuss(m.leading())
        {
        }
    };
    tZeilenmass ZeilenNormal, ZeilenFett, ZeilenTitel;
    double Abstand = 0;
    /** The fonts at the resolution of the device, as the painter takes them there. */
    QRawFont RohNormal, RohFett, RohTitel;
    /** The fonts' numbers in the program's own PDF writer. */
    int PdfNormal = 0, PdfFett = 0, PdfTitel = 0;

    struct tGlyphen {
        QList<quint32> Glyphen;
        QList<QPointF> Positionen; ///< from the text's own origin
        double Breite = 0;
    };
    /** Advances of single characters, filled as they are met (-1: not yet measured). */
    std::vector<float> VorschubNormal, VorschubFett;
    static double Vorschub(const QRawFont& roh, const QString& zeichen)
    {
        double summe = 0;
        for (const QPointF& v : roh.advancesForGlyphIndexes(roh.glyphIndexesForString(zeichen), QRawFont::UseDesignMetrics))
            summe += v.x();
        return summe;
    }

    /** Texts of one line turned into glyphs once and drawn as often as they occur (numbers, months, keys repeat). */
    QHash<QString, tGlyphen> Normaltexte, Fetttexte;

    tWerkzeug(const tDrucklayout& l, QPaintDevice& geraet, int dpi)
        : Normal(Schrift(l.Schriftart, l.Schriftgroesse, false))
        , Fett(Schrift(l.Schriftart, l.Schriftgroesse, true))
        , Titel(Schrift(l.Titelschrift, l.Titelgroesse, l.TitelFett))
        , MassNormal(Normal, &geraet)
        , MassFett(Fett, &geraet)
        , MassTitel(Titel, &geraet)
        , ZeilenNormal(MassNormal)
        , ZeilenFett(MassFett)
        , ZeilenTitel(MassTitel)
        , Abstand(Mm(l.Zellabstand, dpi))
    {
        for (auto [roh, schrift] : {std::pair{&RohNormal, &Normal}, {&RohFett, &Fett}, {&RohTitel, &Titel}}) {
            *roh = QRawFont::fromFont(*schrift);
            roh->setPixelSize(schrift->pointSizeF() * dpi / 72.0);
        }
    }

    /** The width of a one-line text in the cell font (unhinted, the widths both targets draw with). */
    double Breite(QStringView text, bool fett)
    {
        std::vector<float>& vorschub = fett ? VorschubFett : VorschubNormal;
        const QRawFont& roh = fett ? RohFett : RohNormal;
        if (vorschub.empty())
            vorschub.assign(0x10000, -1.0f);
        double summe = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isSurrogate()) { // rare: measured without the table
                const qsizetype laenge = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                summe += Vorschub(roh, text.mid(i, laenge).toString());
                i += laenge - 1;
                continue;
            }
            float& v = vorschub[c.unicode()];
            if (v < 0)
                v = static_cast<float>(Vorschub(roh, QString(c)));
            summe += v;
        }
        return summe;
    }
    /** The width of the widest of a text's lines. */
    double BreitesteZeile(const QString& text, bool fett)
    {
        double breiteste = 0;
        const QStringView ganz(text);
        for (qsizetype anfang = 0; anfang <= ganz.size();) {
            qsizetype ende = ganz.indexOf(QLatin1Char('\n'), anfang);
            if (ende < 0)
                ende = ganz.size();
            breiteste = std::max(breiteste, Breite(ganz.mid(anfang, ende - anfang), fett));
            anfang = ende + 1;
        }
        return breiteste;
    }

    const QFont& SchriftFuer(tArt a) const { return a == tArt::Titel ? Titel : a == tArt::Fett ? Fett : Normal; }
    const tZeilenmass& Zeilenmass(tArt a) const { return a == tArt::Titel ? ZeilenTitel : a == tArt::Fett ? ZeilenFett : ZeilenNormal; }
    const QRawFont& Roh(tArt a) const { return a == tArt::Titel ? RohTitel : a == tArt::Fett ? RohFett : RohNormal; }
    int PdfSchrift(tArt a) const { return a == tArt::Titel ? PdfTitel : a == tArt::Fett ? PdfFett : PdfNormal; }

    const tGlyphen& Text(const QString& text, bool fett)
    {
        QHash<QString, tGlyphen>& texte = fett ? Fetttexte : Normaltexte;
        auto treffer = texte.find(text);
        if (treffer == texte.end()) {
            tGlyphen g;
            const QRawFont& roh = fett ? RohFett : RohNormal;
            g.Glyphen = roh.glyphIndexesForString(text);
            // Unhinted advances: the widths the program's own PDF declares, so both end right-aligned texts alike.
            const QList<QPointF> vorschub = roh.advancesForGlyphIndexes(g.Glyphen, QRawFont::UseDesignMetrics);
            g.Positionen.reserve(g.Glyphen.size());
            QPointF stift;
            for (const QPointF& v : vorschub) {
                g.Positionen << stift;
                stift += v;
            }
            g.Breite = stift.x();
            treffer = texte.insert(text, g);
        }
        return *treffer;
    }
};

/**
 * Where the overview is drawn: a painter (printer, preview, Qt's PDF) or the program's own PDF writer.
 * Coordinates are the device's pixels from the top left of the printable area, y downwards.
 */
struct tZiel {
    virtual ~tZiel() = default;
    virtual void BeginneSeite() = 0;
    virtual void BeendeSeite() = 0;
    /** A text of one or more lines ('\n') in a rectangle, aligned as the flags say. */
    virtual void Text(const QRectF& r, int ausrichtung, const QString& text, tArt art, QRgb farbe) = 0;
    /** The table's coordinates: below `oben`, scaled by `faktor`, until EndeTabelle. */
    virtual void BeginneTabelle(double oben, double faktor) = 0;
    virtual void EndeTabelle() = 0;
    virtual void Flaeche(const QRectF& r, QRgb farbe) = 0;
    /** The width of a cell's one-line text. */
    virtual double Breite(const QString& text, bool fett) = 0;
    /** A cell's one-line text with its baseline's left end at `ursprung`; the row ends with ZeileFertig. */
    virtual void Zelltext(QPointF ursprung, const QString& text, bool fett, QRgb farbe) = 0;
    virtual void ZeileFertig() = 0;
    /** Hairlines. */
    virtual void Linien(const QVector<QLineF>& linien, QRgb farbe) = 0;
};

/** The painter's target: the pages drawn with `maler` on `geraet`, a new page of the device for each but the first. */
/**
 * Draws with a painter on the device. `schriftfaktor` scales the point sizes of the fonts for a painter on
 * another device whose unit is still the device's pixel (the print preview's page image): the device's
 * resolution over the painter's.
 */
std::unique_ptr<tZiel> MalerZiel(QPagedPaintDevice& geraet, QPainter& maler, tWerkzeug& w, double schriftfaktor = 1);

} // namespace UebersichtDruck
