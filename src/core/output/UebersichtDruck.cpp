#include "output/UebersichtDruck.h"

#include "output/PdfFormular.h"
#include "basis/IniDatei.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QHash>

namespace UebersichtDruck {

namespace {

double Mm(double mm, int dpi) { return mm / 25.4 * dpi; }

QFont Schrift(const QString& art, int pixel, bool fett)
{
    QFont f(art);
    f.setPointSizeF(pixel * 0.75); // screen pixels at 96 dpi
    f.setBold(fett);
    // Without shaping there are no ligatures: "ff" stays two letters for search and copy in a viewer.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

/** Where the rows of the table fall on the pages. */
struct tPlan {
    double Faktor = 1;                 ///< scale of the table (narrowed to the page width)
    std::vector<double> Spalten;       ///< column widths in device pixels before scaling
    std::vector<double> Hoehen;        ///< row heights in device pixels before scaling
    std::vector<std::pair<int, int>> Seiten; ///< data rows [from, to) per page
};

int ZeilenImText(const QString& t) { return static_cast<int>(t.count(QLatin1Char('\n'))) + 1; }

tPlan Plane(QPagedPaintDevice& geraet, const tUebersicht& u, const tDrucklayout& l)
{
    tPlan p;
    const int dpi = geraet.logicalDpiX();
    const double breite = geraet.width();
    const double hoehe = geraet.height() - Mm(l.Kopfhoehe, dpi) - Mm(l.Fusshoehe, dpi);
    double summe = 0;
    for (int b : u.Breiten) {
        p.Spalten.push_back(std::max(1, b) * static_cast<double>(dpi) / 96.0);
        summe += p.Spalten.back();
    }
    if (l.AufSeitenbreite && summe > breite && summe > 0)
        p.Faktor = breite / summe;
    const QFontMetricsF normal(Schrift(l.Schriftart, l.Schriftgroesse, false), &geraet);
    const double abstand = Mm(l.Zellabstand, dpi);
    for (const auto& zeile : u.Zeilen) {
        int zeilen = 1;
        for (const tUebersichtZelle& z : zeile)
            zeilen = std::max(zeilen, ZeilenImText(z.Text));
        p.Hoehen.push_back(zeilen * normal.lineSpacing() + 2 * abstand);
    }
    const double verfuegbar = std::max(1.0, hoehe / p.Faktor);
    const int kopf = u.Zeilen.empty() ? 0 : 1;
    int z = kopf;
    bool erste = true;
    do {
        double belegt = (erste || l.KopfzeileWiederholen) && kopf ? p.Hoehen[0] : 0;
        const int anfang = z;
        // At least one row per page, even one taller than the page.
        while (z < u.Zeilenzahl() && (z == anfang || belegt + p.Hoehen[size_t(z)] <= verfuegbar)) {
            belegt += p.Hoehen[size_t(z)];
            ++z;
        }
        p.Seiten.emplace_back(anfang, z);
        erste = false;
    } while (z < u.Zeilenzahl());
    return p;
}

/** What every cell of a page is drawn with, made once per print. */
struct tWerkzeug {
    QFont Normal, Fett;
    QFontMetricsF MassNormal, MassFett;
    double Abstand = 0;
    QPen Rahmen;
    /** Texts of one line turned into glyphs once and drawn as often as they occur (numbers, months, keys repeat). */
    QRawFont RohNormal, RohFett;
    struct tGlyphen {
        QList<quint32> Glyphen;
        QList<QPointF> Positionen; ///< from the text's own origin
        double Breite = 0;
    };
    QHash<QString, tGlyphen> Normaltexte, Fetttexte;

    tWerkzeug(const tDrucklayout& l, QPaintDevice& geraet, int dpi)
        : Normal(Schrift(l.Schriftart, l.Schriftgroesse, false))
        , Fett(Schrift(l.Schriftart, l.Schriftgroesse, true))
        , MassNormal(Normal, &geraet)
        , MassFett(Fett, &geraet)
        , Abstand(Mm(l.Zellabstand, dpi))
        , Rahmen(Qt::gray, 0)
    {
        // The glyphs at the resolution of the device, as the painter takes the font there.
        RohNormal = QRawFont::fromFont(Normal);
        RohFett = QRawFont::fromFont(Fett);
        RohNormal.setPixelSize(Normal.pointSizeF() * dpi / 72.0);
        RohFett.setPixelSize(Fett.pointSizeF() * dpi / 72.0);
    }

    const tGlyphen& Text(const QString& text, bool fett)
    {
        QHash<QString, tGlyphen>& texte = fett ? Fetttexte : Normaltexte;
        auto treffer = texte.find(text);
        if (treffer == texte.end()) {
            const QRawFont& roh = fett ? RohFett : RohNormal;
            const QList<quint32> glyphen = roh.glyphIndexesForString(text);
            const QList<QPointF> vorschub = roh.advancesForGlyphIndexes(glyphen);
            QList<QPointF> positionen;
            positionen.reserve(glyphen.size());
            QPointF stift;
            for (const QPointF& v : vorschub) {
                positionen << stift;
                stift += v;
            }
            treffer = texte.insert(text, {glyphen, positionen, stift.x()});
        }
        return *treffer;
    }
};

/** The backgrounds of a row, then its texts; the grid lines are drawn for the whole page at once. */
void ZeichneZeile(QPainter& maler, const tUebersicht& u, const tPlan& p, const tDrucklayout& l, int zeile, double y, tWerkzeug& w)
{
    const double h = p.Hoehen[size_t(zeile)];
    double x = 0;
    for (int s = 0; s < u.Spaltenzahl(); ++s) {
        const tUebersichtZelle& z = u.Zeilen[size_t(zeile)][size_t(s)];
        const QRectF zelle(x, y, p.Spalten[size_t(s)], h);
        if (l.Farben && z.Hintergrund)
            maler.fillRect(zelle, *z.Hintergrund);
        else if (zeile == 0)
            maler.fillRect(zelle, QColor(0xE8, 0xE8, 0xE8));
        x += p.Spalten[size_t(s)];
    }
    x = 0;
    // The one-line texts of the row go out as one glyph run per look (bold, colour): the PDF gets one text
    // object per row instead of one per cell.
    struct tLauf {
        bool Fett = false;
        QRgb Farbe = 0;
        QList<quint32> Glyphen;
        QList<QPointF> Positionen;
    };
    std::vector<tLauf> laeufe;
    auto laufFuer = [&laeufe](bool fett, QRgb farbe) -> tLauf& {
        for (tLauf& l : laeufe)
            if (l.Fett == fett && l.Farbe == farbe)
                return l;
        laeufe.push_back({fett, farbe, {}, {}});
        return laeufe.back();
    };
    for (int s = 0; s < u.Spaltenzahl(); ++s) {
        const tUebersichtZelle& z = u.Zeilen[size_t(zeile)][size_t(s)];
        const double breite = p.Spalten[size_t(s)];
        if (!z.Text.isEmpty()) {
            const QColor farbe = l.Farben && z.Schriftfarbe ? *z.Schriftfarbe : QColor(Qt::black);
            const QRectF innen = QRectF(x, y, breite, h).adjusted(w.Abstand, w.Abstand, -w.Abstand, -w.Abstand);
            if (z.Text.contains(QLatin1Char('\n'))) {
                maler.setPen(farbe);
                maler.setFont(z.Fett ? w.Fett : w.Normal);
                maler.drawText(innen, Qt::AlignVCenter | (z.Rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft), z.Text);
            } else {
                // One line, centred vertically and aligned as the cell says; the text may run over the cell's edge
                // as it did when each cell was laid out on its own.
                const tWerkzeug::tGlyphen& text = w.Text(z.Text, z.Fett);
                const QFontMetricsF& mass = z.Fett ? w.MassFett : w.MassNormal;
                const QPointF ursprung(z.Rechtsbuendig ? innen.right() - text.Breite : innen.left(),
                                       innen.center().y() + (mass.ascent() - mass.descent()) / 2);
                tLauf& lauf = laufFuer(z.Fett, farbe.rgba());
                lauf.Glyphen += text.Glyphen;
                for (const QPointF& pos : text.Positionen)
                    lauf.Positionen << ursprung + pos;
            }
        }
        x += breite;
    }
    for (const tLauf& lauf : laeufe) {
        QGlyphRun glyphen;
        glyphen.setRawFont(lauf.Fett ? w.RohFett : w.RohNormal);
        glyphen.setGlyphIndexes(lauf.Glyphen);
        glyphen.setPositions(lauf.Positionen);
        maler.setPen(QColor::fromRgba(lauf.Farbe));
        maler.drawGlyphRun(QPointF(0, 0), glyphen);
    }
}

/** The grid of the rows [anfang, ende) below `y0` (and the caption row when it is on the page): one line per row edge and per column edge. */
void ZeichneGitter(QPainter& maler, const tPlan& p, const std::vector<double>& zeilenKanten, tWerkzeug& w)
{
    if (zeilenKanten.size() < 2)
        return;
    double gesamt = 0;
    for (double b : p.Spalten)
        gesamt += b;
    maler.setPen(w.Rahmen);
    maler.setBrush(Qt::NoBrush);
    QVector<QLineF> linien;
    linien.reserve(static_cast<qsizetype>(zeilenKanten.size() + p.Spalten.size() + 1));
    for (double y : zeilenKanten)
        linien << QLineF(0, y, gesamt, y);
    double x = 0;
    linien << QLineF(0, zeilenKanten.front(), 0, zeilenKanten.back());
    for (double b : p.Spalten) {
        x += b;
        linien << QLineF(x, zeilenKanten.front(), x, zeilenKanten.back());
    }
    maler.drawLines(linien);
}

} // namespace

void RichteSeiteEin(QPagedPaintDevice& geraet, const tDrucklayout& l)
{
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), l.Querformat ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(l.RandLinks, l.RandOben, l.RandRechts, l.RandUnten), QPageLayout::Millimeter));
}

bool Drucke(QPagedPaintDevice& geraet, const tUebersicht& u, const tDrucklayout& l, const QDateTime& jetzt)
{
    const tPlan p = Plane(geraet, u, l);
    const int dpi = geraet.logicalDpiX();
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    const int m = static_cast<int>(p.Seiten.size());
    const int von = std::clamp(l.ErsteSeite, 1, m);
    const int bis = l.LetzteSeite <= 0 ? m : std::clamp(l.LetzteSeite, von, m);
    const double breite = geraet.width();
    const double kopf = Mm(l.Kopfhoehe, dpi);
    const double fussOben = geraet.height() - Mm(l.Fusshoehe, dpi);
    tWerkzeug werkzeug(l, geraet, dpi);
    for (int n = von; n <= bis; ++n) {
        if (n > von)
            geraet.newPage();
        // The texts of a page are kept for that page only: a long register never has all its glyphs in memory.
        werkzeug.Normaltexte.clear();
        werkzeug.Fetttexte.clear();
        maler.setPen(Qt::black);
        if (l.TitelZeigen) {
            maler.setFont(Schrift(l.Titelschrift, l.Titelgroesse, l.TitelFett));
            maler.drawText(QRectF(0, 0, breite, kopf), Qt::AlignHCenter | Qt::AlignTop, l.Titel);
        }
        maler.setFont(Schrift(l.Schriftart, l.Schriftgroesse, false));
        if (l.DatumZeigen)
            maler.drawText(QRectF(0, 0, breite, kopf), Qt::AlignLeft | Qt::AlignTop, jetzt.date().toString(QStringLiteral("dd.MM.yyyy")));
        if (l.ZeitZeigen)
            maler.drawText(QRectF(0, 0, breite, kopf), Qt::AlignRight | Qt::AlignTop, jetzt.time().toString(QStringLiteral("HH:mm")));
        if (l.SeitenzahlZeigen)
            maler.drawText(QRectF(0, fussOben, breite, Mm(l.Fusshoehe, dpi)), Qt::AlignHCenter | Qt::AlignBottom,
                           QStringLiteral("Seite %1 von %2").arg(n).arg(m));

        maler.save();
        maler.translate(0, kopf);
        maler.scale(p.Faktor, p.Faktor);
        double y = 0;
        std::vector<double> kanten{0};
        if (!u.Zeilen.empty() && (n == 1 || l.KopfzeileWiederholen)) {
            ZeichneZeile(maler, u, p, l, 0, y, werkzeug);
            y += p.Hoehen[0];
            kanten.push_back(y);
        }
        const auto [anfang, ende] = p.Seiten[size_t(n - 1)];
        for (int z = anfang; z < ende; ++z) {
            ZeichneZeile(maler, u, p, l, z, y, werkzeug);
            y += p.Hoehen[size_t(z)];
            kanten.push_back(y);
        }
        if (l.Zellrahmen)
            ZeichneGitter(maler, p, kanten, werkzeug);
        if (l.Aussenrahmen && y > 0) {
            double gesamt = 0;
            for (double b : p.Spalten)
                gesamt += b;
            maler.setPen(QPen(Qt::black, 0));
            maler.setBrush(Qt::NoBrush);
            maler.drawRect(QRectF(0, 0, gesamt, y));
        }
        maler.restore();
    }
    return maler.end();
}

std::optional<QByteArray> AlsPdf(const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor,
                                 const QDateTime& jetzt, QString& fehler)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!SchreibePdf(puffer, u, layout, titel, autor, jetzt, fehler))
        return std::nullopt;
    return bytes;
}

bool SchreibePdf(QIODevice& ziel, const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor,
                 const QDateTime& jetzt, QString& fehler)
{
    QTemporaryFile roh(QDir::tempPath() + QStringLiteral("/zantor-uebersicht-XXXXXX.pdf"));
    if (!roh.open()) {
        fehler = QStringLiteral("Die PDF-Datei kann nicht angelegt werden");
        return false;
    }
    {
        QPdfWriter schreiber(&roh);
        schreiber.setResolution(300);
        schreiber.setTitle(titel);
        schreiber.setCreator(autor);
        RichteSeiteEin(schreiber, layout);
        if (!Drucke(schreiber, u, layout, jetzt)) {
            fehler = QStringLiteral("Die PDF-Datei kann nicht gezeichnet werden");
            return false;
        }
    }
    if (!roh.flush()) {
        fehler = roh.errorString();
        return false;
    }
    return PdfFormular::SchreibeMitDokumentinfo(
        roh.fileName(), ziel, {{QStringLiteral("Author"), autor}, {QStringLiteral("Creator"), autor}, {QStringLiteral("Title"), titel}}, fehler);
}

namespace {
const QString Abschnitt = QStringLiteral("Druckeinstellungen");

template <typename F>
void JedesFeld(tDrucklayout& l, F&& f)
{
    f("Zellrahmen", l.Zellrahmen);
    f("Aussenrahmen", l.Aussenrahmen);
    f("KopfzeileWiederholen", l.KopfzeileWiederholen);
    f("AufSeitenbreite", l.AufSeitenbreite);
    f("Farben", l.Farben);
    f("Schriftart", l.Schriftart);
    f("Schriftgroesse", l.Schriftgroesse);
    f("Titelschrift", l.Titelschrift);
    f("Titelgroesse", l.Titelgroesse);
    f("TitelFett", l.TitelFett);
    f("DatumZeigen", l.DatumZeigen);
    f("ZeitZeigen", l.ZeitZeigen);
    f("TitelZeigen", l.TitelZeigen);
    f("Titel", l.Titel);
    f("SeitenzahlZeigen", l.SeitenzahlZeigen);
    f("RandLinks", l.RandLinks);
    f("RandRechts", l.RandRechts);
    f("RandOben", l.RandOben);
    f("RandUnten", l.RandUnten);
    f("Kopfhoehe", l.Kopfhoehe);
    f("Fusshoehe", l.Fusshoehe);
    f("Zellabstand", l.Zellabstand);
    f("Querformat", l.Querformat);
}
} // namespace

tDrucklayout LadeLayout(const QString& datei)
{
    tDrucklayout l;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    const IniDatei ini = IniDatei::AusText(QString::fromUtf8(f.readAll()));
    JedesFeld(l, [&ini](const char* name, auto& wert) {
        const auto text = ini.Wert(Abschnitt, QString::fromLatin1(name));
        if (!text)
            return;
        using T = std::decay_t<decltype(wert)>;
        bool ok = true;
        if constexpr (std::is_same_v<T, bool>)
            wert = *text == QStringLiteral("1");
        else if constexpr (std::is_same_v<T, int>) {
            const int v = text->toInt(&ok);
            if (ok && v > 0 && v < 200)
                wert = v;
        } else if constexpr (std::is_same_v<T, double>) {
            const double v = text->toDouble(&ok);
            if (ok && v >= 0 && v < 100)
                wert = v;
        } else
            wert = *text;
    });
    return l;
}

bool SpeichereLayout(const tDrucklayout& layout, const QString& datei)
{
    IniDatei ini;
    tDrucklayout l = layout;
    JedesFeld(l, [&ini](const char* name, auto& wert) {
        using T = std::decay_t<decltype(wert)>;
        QString text;
        if constexpr (std::is_same_v<T, bool>)
            text = wert ? QStringLiteral("1") : QStringLiteral("0");
        else if constexpr (std::is_same_v<T, QString>)
            text = wert;
        else
            text = QString::number(wert);
        ini.Schreibe(Abschnitt, QString::fromLatin1(name), text);
    });
    QSaveFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(ini.AlsText().toUtf8()) >= 0 && f.commit();
}

} // namespace UebersichtDruck
