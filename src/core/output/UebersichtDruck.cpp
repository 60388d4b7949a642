#include "output/UebersichtDruck.h"

#include "basis/DateiRoutinen.h"
#include "basis/IniDatei.h"
#include "output/PdfFormular.h"
#include "output/PdfSchreiber.h"
#include "output/PdfZiel.h"
#include "output/Seitenziel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QTemporaryFile>

namespace UebersichtDruck {

namespace {

/** Where the rows of the table fall on the pages, and how wide its columns are. */
struct tPlan {
    double Faktor = 1;                       ///< scale of the table (narrowed to the page width)
    bool Umbrechen = false;                  ///< a text wider than its cell is broken into lines
    std::vector<double> Spalten;             ///< column widths in device pixels before scaling
    std::vector<double> Hoehen;              ///< row heights in device pixels before scaling
    std::vector<std::pair<int, int>> Seiten; ///< data rows [from, to) per page
    /** The texts broken into lines for their cells, by row and column (`Schluessel`): made once, for measuring and drawing. */
    QHash<quint64, QString> Umbrochen;
    static quint64 Schluessel(size_t zeile, size_t spalte) { return (quint64(zeile) << 32) | quint64(spalte); }
};

/**
 * The text broken into lines no wider than `breite`: at blanks and after hyphens and slashes, inside a
 * word only where the word alone is wider. Lines it already has ('\n') stay.
 */
template <typename Mass> QString Umbrochen(const QString& text, double breite, Mass&& mass)
{
    QString ergebnis;
    ergebnis.reserve(text.size() + 8);
    QString zeile;
    double belegt = 0;
    bool erste = true;
    for (QStringView absatz : QStringView(text).split(QLatin1Char('\n'))) {
        if (!erste)
            ergebnis += QLatin1Char('\n');
        erste = false;
        bool ersteZeile = true;
        auto neueZeile = [&] {
            while (zeile.endsWith(QLatin1Char(' ')))
                zeile.chop(1);
            if (!ersteZeile)
                ergebnis += QLatin1Char('\n');
            ergebnis += zeile;
            ersteZeile = false;
            zeile.clear();
            belegt = 0;
        };
        qsizetype i = 0;
        const qsizetype n = absatz.size();
        while (i < n) {
            qsizetype ende = i;
            while (ende < n && absatz[ende] != QLatin1Char(' ') && absatz[ende] != QLatin1Char('-') && absatz[ende] != QLatin1Char('/'))
                ++ende;
            if (ende < n && absatz[ende] != QLatin1Char(' '))
                ++ende; // the hyphen or slash stays at the line's end
            qsizetype luecke = ende;
            while (luecke < n && absatz[luecke] == QLatin1Char(' '))
                ++luecke;
            const QStringView wort = absatz.mid(i, ende - i);
            const double w = mass(wort);
            if (!zeile.isEmpty() && belegt + w > breite)
                neueZeile();
            if (zeile.isEmpty() && w > breite) {
                // Longer than a line: broken between characters (never inside a surrogate pair).
                for (qsizetype k = 0; k < wort.size();) {
                    const qsizetype laenge = wort[k].isHighSurrogate() && k + 1 < wort.size() ? 2 : 1;
                    const QStringView zeichen = wort.mid(k, laenge);
                    const double b = mass(zeichen);
                    if (!zeile.isEmpty() && belegt + b > breite)
                        neueZeile();
                    zeile += zeichen;
                    belegt += b;
                    k += laenge;
                }
            } else {
                zeile += wort;
                belegt += w;
            }
            const QStringView blanks = absatz.mid(ende, luecke - ende);
            zeile += blanks;
            belegt += mass(blanks);
            i = luecke;
        }
        neueZeile();
    }
    return ergebnis;
}

int ZeilenImText(const QString& t)
{
    return static_cast<int>(t.count(QLatin1Char('\n'))) + 1;
}

/**
 * The widest line of each column's texts: the width a column needs so that nothing wraps, its margins
 * included.
 */
std::vector<double> Inhaltsbreiten(const tUebersicht& u, tWerkzeug& w)
{
    std::vector<double> breiten(size_t(u.Spaltenzahl()), 0.0);
    for (const auto& zeile : u.Zeilen)
        for (size_t s = 0; s < breiten.size() && s < zeile.size(); ++s) {
            const tUebersichtZelle& z = zeile[s];
            if (!z.Text.isEmpty())
                breiten[s] = std::max(breiten[s], w.BreitesteZeile(z.Text, z.Fett));
        }
    // A hair more than the text, so that a text exactly as wide as its column is never taken for wider.
    for (double& b : breiten)
        b += 2 * w.Abstand + 1;
    return breiten;
}

/**
 * The widths that fit `verfuegbar`: columns keep what their texts need, and the widest give up the rest
 * alike (all above one common width are cut to it, their texts then wrap). 0 when even that width would be
 * narrower than `schmalste`.
 */
double GemeinsameGrenze(std::vector<double> breiten, double verfuegbar, double schmalste)
{
    std::sort(breiten.begin(), breiten.end(), std::greater<>());
    double rest = 0; // the sum of the columns narrower than the candidate
    for (double b : breiten)
        rest += b;
    for (size_t k = 0; k < breiten.size(); ++k) {
        rest -= breiten[k];
        // The k+1 widest columns share what the others leave.
        const double grenze = (verfuegbar - rest) / double(k + 1);
        const double naechste = k + 1 < breiten.size() ? breiten[k + 1] : 0;
        if (grenze >= naechste)
            return grenze >= schmalste ? std::min(grenze, breiten[k]) : 0;
    }
    return 0;
}

/** The width of the longest word of a text (words end at blanks and line breaks, and after hyphens and slashes). */
double LaengstesWort(QStringView text, bool fett, tWerkzeug& w)
{
    double laengstes = 0;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool ende = i == text.size() || text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\n');
        const bool trenner = !ende && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('/'));
        if (ende || trenner) {
            const qsizetype bis = trenner ? i + 1 : i;
            if (bis > anfang)
                laengstes = std::max(laengstes, w.Breite(text.mid(anfang, bis - anfang), fett));
            anfang = bis + (ende ? 1 : 0);
        }
    }
    return laengstes;
}

/**
 * Column widths that fit `breite` at the scale `faktor`: every column as wide as its texts need; where
 * that is too wide, the widest columns give up the rest alike, but none gets narrower than its longest word
 * while the others can still share what is left (a name breaks at its hyphen, not inside a word). When the
 * columns cannot keep even a few characters each, `faktor` is made smaller.
 */
std::vector<double> Eingepasst(const tUebersicht& u, tWerkzeug& w, double breite, double& faktor)
{
    const double verfuegbar = breite / faktor;
    const std::vector<double> inhalt = Inhaltsbreiten(u, w);
    double noetig = 0;
    for (double b : inhalt)
        noetig += b;
    if (noetig <= verfuegbar)
        return inhalt;
    const double schmalste = w.Breite(u"0000", false) + 2 * w.Abstand;
    double grenze = GemeinsameGrenze(inhalt, verfuegbar, schmalste);
    if (grenze <= 0) {
        double schmal = 0;
        for (double b : inhalt)
            schmal += std::min(b, schmalste);
        faktor = breite / schmal;
        std::vector<double> spalten = inhalt;
        for (double& b : spalten)
            b = std::min(b, schmalste);
        return spalten;
    }
    // The longest word of the columns the limit cuts.
    std::vector<double> wort(inhalt.size(), 0.0);
    for (const auto& zeile : u.Zeilen)
        for (size_t s = 0; s < inhalt.size() && s < zeile.size(); ++s)
            if (inhalt[s] > grenze && !zeile[s].Text.isEmpty())
                wort[s] = std::max(wort[s], LaengstesWort(zeile[s].Text, zeile[s].Fett, w));
    std::vector<bool> fest(inhalt.size(), false); // kept at the width of its longest word
    for (size_t runde = 0; runde < inhalt.size(); ++runde) {
        bool neu = false;
        double festBreite = 0;
        std::vector<double> frei;
        for (size_t s = 0; s < inhalt.size(); ++s) {
            const double mindestens = std::min(inhalt[s], wort[s] + 2 * w.Abstand + 1);
            if (!fest[s] && mindestens > grenze)
                fest[s] = neu = true;
            if (fest[s])
                festBreite += mindestens;
            else
                frei.push_back(inhalt[s]);
        }
        if (!neu)
            break;
        const double weniger = frei.empty() ? 0 : GemeinsameGrenze(frei, verfuegbar - festBreite, schmalste);
        if (weniger <= 0) { // the words do not fit: they break inside, the limit stays
            std::fill(fest.begin(), fest.end(), false);
            break;
        }
        grenze = weniger;
    }
    std::vector<double> spalten(inhalt.size());
    for (size_t s = 0; s < inhalt.size(); ++s)
        spalten[s] = fest[s] ? std::min(inhalt[s], wort[s] + 2 * w.Abstand + 1) : std::min(inhalt[s], grenze);
    return spalten;
}

/**
 * The table on the pages. Narrowed to the page width (when the layout asks for it) by scaling while its
 * text stays at least 8 pt; where that is not enough, the columns are fitted to their texts and the widest
 * share what is left, their texts wrapping. Only a table with so many columns that they could not keep a
 * few characters each is scaled further.
 */
tPlan Plane(QPagedPaintDevice& geraet, const tUebersicht& u, const tDrucklayout& l, tWerkzeug& w)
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
    p.Umbrechen = l.AufSeitenbreite;
    bool eingepasst = false;
    if (l.AufSeitenbreite && summe > breite && summe > 0) {
        // Qt's painter draws glyphs at whole pixel sizes: the scale is reckoned from the size it rounds to.
        const double kleinsterFaktor = std::min(1.0, KleinsteSchrift * dpi / 72.0 / std::max(1.0, std::floor(w.RohNormal.pixelSize())));
        p.Faktor = breite / summe;
        if (p.Faktor < kleinsterFaktor) {
            p.Faktor = kleinsterFaktor;
            p.Spalten = Eingepasst(u, w, breite, p.Faktor);
            eingepasst = true;
        }
    }
    // A column narrower than a word of its own (a date, a personnel number, a caption), as narrow as the
    // register showed it, would break that word inside: the columns are fitted to their texts instead.
    if (l.AufSeitenbreite && !eingepasst && summe > 0) {
        bool zuSchmal = false;
        for (const auto& zeile : u.Zeilen) {
            for (size_t s = 0; s < zeile.size() && s < p.Spalten.size() && !zuSchmal; ++s)
                zuSchmal = !zeile[s].Text.isEmpty() && LaengstesWort(zeile[s].Text, zeile[s].Fett, w) > p.Spalten[s] - 2 * w.Abstand;
            if (zuSchmal)
                break;
        }
        if (zuSchmal) {
            p.Faktor = 1;
            p.Spalten = Eingepasst(u, w, breite, p.Faktor);
        }
    }
    const double zeile = w.MassNormal.lineSpacing();
    for (size_t r = 0; r < u.Zeilen.size(); ++r) {
        const auto& zeilenZellen = u.Zeilen[r];
        int zeilen = 1;
        for (size_t s = 0; s < zeilenZellen.size(); ++s) {
            const tUebersichtZelle& z = zeilenZellen[s];
            if (z.Text.isEmpty())
                continue;
            int n = ZeilenImText(z.Text);
            if (p.Umbrechen) {
                const double innen = p.Spalten[s] - 2 * w.Abstand;
                if (w.BreitesteZeile(z.Text, z.Fett) > innen) {
                    const QString umbrochen = Umbrochen(z.Text, innen, [&](QStringView t) { return w.Breite(t, z.Fett); });
                    n = ZeilenImText(umbrochen);
                    p.Umbrochen.insert(tPlan::Schluessel(r, s), umbrochen);
                }
            }
            zeilen = std::max(zeilen, n);
        }
        p.Hoehen.push_back(zeilen * zeile + 2 * w.Abstand);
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

/** The backgrounds of a row, then its texts. */
void ZeichneZeile(tZiel& ziel, const tUebersicht& u, const tPlan& p, const tDrucklayout& l, int zeile, double y, tWerkzeug& w)
{
    const double h = p.Hoehen[size_t(zeile)];
    double x = 0;
    for (int s = 0; s < u.Spaltenzahl(); ++s) {
        const tUebersichtZelle& z = u.Zeilen[size_t(zeile)][size_t(s)];
        const QRectF zelle(x, y, p.Spalten[size_t(s)], h);
        if (l.Farben && z.Hintergrund)
            ziel.Flaeche(zelle, QColor(*z.Hintergrund).rgba());
        else if (zeile == 0)
            ziel.Flaeche(zelle, qRgb(0xE8, 0xE8, 0xE8));
        x += p.Spalten[size_t(s)];
    }
    x = 0;
    for (int s = 0; s < u.Spaltenzahl(); ++s) {
        const tUebersichtZelle& z = u.Zeilen[size_t(zeile)][size_t(s)];
        const double breite = p.Spalten[size_t(s)];
        if (!z.Text.isEmpty()) {
            const QRgb farbe = l.Farben && z.Schriftfarbe ? QColor(*z.Schriftfarbe).rgba() : qRgb(0, 0, 0);
            const QRectF innen = QRectF(x, y, breite, h).adjusted(w.Abstand, w.Abstand, -w.Abstand, -w.Abstand);
            // Broken into lines as the plan broke it, so that the rows have room for the lines.
            const auto umbrochen = p.Umbrechen ? p.Umbrochen.constFind(tPlan::Schluessel(size_t(zeile), size_t(s))) : p.Umbrochen.cend();
            if (umbrochen != p.Umbrochen.cend() || z.Text.contains(QLatin1Char('\n')))
                ziel.Text(innen, Qt::AlignVCenter | (z.Rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft),
                          umbrochen != p.Umbrochen.cend() ? *umbrochen : z.Text, z.Fett ? tArt::Fett : tArt::Normal, farbe);
            else {
                // One line, centred vertically and aligned as the cell says; the text may run over the cell's edge
                // as it did when each cell was laid out on its own.
                const tWerkzeug::tZeilenmass& mass = w.Zeilenmass(z.Fett ? tArt::Fett : tArt::Normal);
                ziel.Zelltext(QPointF(z.Rechtsbuendig ? innen.right() - ziel.Breite(z.Text, z.Fett) : innen.left(),
                                      innen.center().y() + (mass.Aufstieg - mass.Abstieg) / 2),
                              z.Text, z.Fett, farbe);
            }
        }
        x += breite;
    }
    ziel.ZeileFertig();
}

/** The grid of the rows with the given edges: one line per row edge and per column edge. */
void ZeichneGitter(tZiel& ziel, const tPlan& p, const std::vector<double>& zeilenKanten)
{
    if (zeilenKanten.size() < 2)
        return;
    double gesamt = 0;
    for (double b : p.Spalten)
        gesamt += b;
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
    ziel.Linien(linien, QColor(Qt::gray).rgba());
}

/** The pages [von, bis] of the plan: title, date and time at the top, the table, "Seite n von m" at the bottom. */
/** The pages the layout prints: its first and its last page, within the pages there are. */
std::pair<int, int> Seitenbereich(const tPlan& p, const tDrucklayout& l)
{
    const int m = static_cast<int>(p.Seiten.size());
    const int von = std::clamp(l.ErsteSeite, 1, m);
    return {von, l.LetzteSeite <= 0 ? m : std::clamp(l.LetzteSeite, von, m)};
}

/** Draws the pages `von` to `bis` (of all the plan's pages, counted from 1). */
void ZeichneSeiten(tZiel& ziel, const tUebersicht& u, const tPlan& p, const tDrucklayout& l, const QDateTime& jetzt, tWerkzeug& w, double breite,
                   double hoehe, int dpi, int von, int bis)
{
    const int m = static_cast<int>(p.Seiten.size());
    const double kopf = Mm(l.Kopfhoehe, dpi);
    const double fussOben = hoehe - Mm(l.Fusshoehe, dpi);
    const QRgb schwarz = qRgb(0, 0, 0);
    for (int n = von; n <= bis; ++n) {
        ziel.BeginneSeite();
        // The texts of a page are kept for that page only: a long register never has all its glyphs in memory.
        w.Normaltexte.clear();
        w.Fetttexte.clear();
        if (l.TitelZeigen)
            ziel.Text(QRectF(0, 0, breite, kopf), Qt::AlignHCenter | Qt::AlignTop, l.Titel, tArt::Titel, schwarz);
        if (l.DatumZeigen)
            ziel.Text(QRectF(0, 0, breite, kopf), Qt::AlignLeft | Qt::AlignTop, jetzt.date().toString(QStringLiteral("dd.MM.yyyy")), tArt::Normal,
                      schwarz);
        if (l.ZeitZeigen)
            ziel.Text(QRectF(0, 0, breite, kopf), Qt::AlignRight | Qt::AlignTop, jetzt.time().toString(QStringLiteral("HH:mm")), tArt::Normal,
                      schwarz);
        if (l.SeitenzahlZeigen)
            ziel.Text(QRectF(0, fussOben, breite, Mm(l.Fusshoehe, dpi)), Qt::AlignHCenter | Qt::AlignBottom,
                      QStringLiteral("Seite %1 von %2").arg(n).arg(m), tArt::Normal, schwarz);

        ziel.BeginneTabelle(kopf, p.Faktor);
        double y = 0;
        std::vector<double> kanten{0};
        if (!u.Zeilen.empty() && (n == 1 || l.KopfzeileWiederholen)) {
            ZeichneZeile(ziel, u, p, l, 0, y, w);
            y += p.Hoehen[0];
            kanten.push_back(y);
        }
        const auto [anfang, ende] = p.Seiten[size_t(n - 1)];
        for (int z = anfang; z < ende; ++z) {
            ZeichneZeile(ziel, u, p, l, z, y, w);
            y += p.Hoehen[size_t(z)];
            kanten.push_back(y);
        }
        if (l.Zellrahmen)
            ZeichneGitter(ziel, p, kanten);
        if (l.Aussenrahmen && y > 0) {
            double gesamt = 0;
            for (double b : p.Spalten)
                gesamt += b;
            ziel.Linien({QLineF(0, 0, gesamt, 0), QLineF(gesamt, 0, gesamt, y), QLineF(gesamt, y, 0, y), QLineF(0, y, 0, 0)}, schwarz);
        }
        ziel.EndeTabelle();
        ziel.BeendeSeite();
    }
}

/**
 * Whether the program's own writer can draw the overview: every character in its font, and no more different
 * glyphs than a font can take (otherwise Qt's PDF, which falls back to other fonts, draws it). Registers the
 * fonts with the writer.
 */
bool EigenesPdfMoeglich(PdfSchreiber& pdf, tWerkzeug& w, const tUebersicht& u, const tDrucklayout& l)
{
    std::vector<bool> gesehen[3];
    int anzahl[3] = {0, 0, 0};
    auto merke = [&](tArt art, QStringView text) {
        std::vector<bool>& g = gesehen[static_cast<int>(art)];
        if (g.empty())
            g.resize(0x10000);
        for (QChar c : text)
            if (c != QLatin1Char('\n') && !g[c.unicode()]) {
                g[c.unicode()] = true;
                ++anzahl[static_cast<int>(art)];
            }
    };
    for (const auto& zeile : u.Zeilen)
        for (const tUebersichtZelle& z : zeile)
            merke(z.Fett ? tArt::Fett : tArt::Normal, z.Text);
    merke(tArt::Normal, u"Seite von 0123456789.:");
    if (l.TitelZeigen)
        merke(tArt::Titel, l.Titel);
    int ids[3] = {-1, -1, -1};
    for (tArt art : {tArt::Normal, tArt::Fett, tArt::Titel}) {
        const int a = static_cast<int>(art);
        if (gesehen[a].empty())
            continue;
        const auto id = pdf.Schrift(w.Roh(art));
        if (!id)
            return false;
        ids[a] = *id;
        for (int c = 0; c < 0x10000; ++c) {
            const QChar zeichen(static_cast<char16_t>(c));
            if (gesehen[a][size_t(c)] && !pdf.KannZeigen(*id, QStringView(&zeichen, 1)))
                return false;
        }
    }
    // Looks that share a font share its glyphs.
    for (int a = 0; a < 3; ++a) {
        int summe = 0;
        for (int b = 0; b < 3; ++b)
            if (ids[b] == ids[a])
                summe += anzahl[b];
        if (ids[a] >= 0 && summe > pdf.HoechsteGlyphenzahl(ids[a]))
            return false;
    }
    w.PdfNormal = std::max(0, ids[0]);
    w.PdfFett = ids[1] >= 0 ? ids[1] : w.PdfNormal;
    w.PdfTitel = ids[2] >= 0 ? ids[2] : w.PdfNormal;
    return true;
}

} // namespace

void RichteSeiteEin(QPagedPaintDevice& geraet, const tDrucklayout& l)
{
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), l.Querformat ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(l.RandLinks, l.RandOben, l.RandRechts, l.RandUnten), QPageLayout::Millimeter));
}

bool Drucke(QPagedPaintDevice& geraet, const tUebersicht& u, const tDrucklayout& l, const QDateTime& jetzt)
{
    const int dpi = geraet.logicalDpiX();
    tWerkzeug werkzeug(l, geraet, dpi);
    const tPlan p = Plane(geraet, u, l, werkzeug);
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    const std::unique_ptr<tZiel> ziel = MalerZiel(geraet, maler, werkzeug);
    const auto [von, bis] = Seitenbereich(p, l);
    ZeichneSeiten(*ziel, u, p, l, jetzt, werkzeug, geraet.width(), geraet.height(), dpi, von, bis);
    return maler.end();
}

struct tDruckseiten::tDaten {
    QPagedPaintDevice& Geraet;
    tUebersicht U;
    tDrucklayout L;
    QDateTime Jetzt;
    int Dpi;
    tWerkzeug Werkzeug;
    tPlan Plan;
    std::pair<int, int> Bereich;

    tDaten(QPagedPaintDevice& geraet, tUebersicht u, const tDrucklayout& l, const QDateTime& jetzt)
        : Geraet(geraet)
        , U(std::move(u))
        , L(l)
        , Jetzt(jetzt)
        , Dpi(geraet.logicalDpiX())
        , Werkzeug(L, geraet, Dpi)
        , Plan(Plane(geraet, U, L, Werkzeug))
        , Bereich(Seitenbereich(Plan, L))
    {
    }
};

tDruckseiten::tDruckseiten(QPagedPaintDevice& geraet, tUebersicht u, const tDrucklayout& layout, const QDateTime& jetzt)
    : d(std::make_unique<tDaten>(geraet, std::move(u), layout, jetzt))
{
}

tDruckseiten::~tDruckseiten() = default;

int tDruckseiten::Seitenzahl() const
{
    return d->Bereich.second - d->Bereich.first + 1;
}

QSize tDruckseiten::Seitengroesse() const
{
    return {d->Geraet.width(), d->Geraet.height()};
}

void tDruckseiten::ZeichneSeite(QPainter& maler, int n)
{
    const int seite = d->Bereich.first + std::clamp(n, 1, Seitenzahl()) - 1;
    // One page alone: the target never turns a page. The painter's device may have another resolution
    // than the printer (its unit is the printer's pixel all the same).
    const int malerDpi = maler.device() ? maler.device()->logicalDpiY() : d->Dpi;
    const std::unique_ptr<tZiel> ziel = MalerZiel(d->Geraet, maler, d->Werkzeug, malerDpi > 0 ? double(d->Geraet.logicalDpiY()) / malerDpi : 1.0);
    ZeichneSeiten(*ziel, d->U, d->Plan, d->L, d->Jetzt, d->Werkzeug, d->Geraet.width(), d->Geraet.height(), d->Dpi, seite, seite);
}

std::optional<QByteArray> AlsPdf(const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor, const QDateTime& jetzt,
                                 QString& fehler)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!SchreibePdf(puffer, u, layout, titel, autor, jetzt, fehler))
        return std::nullopt;
    return bytes;
}

namespace {

/** Qt's PDF, drawn into a temporary file and given its document information by qpdf on the way into `ziel`. */
bool SchreibeQtPdf(QIODevice& ziel, const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor,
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
        fehler = DateiRoutinen::Fehlertext(roh.errorString());
        return false;
    }
    return PdfFormular::SchreibeMitDokumentinfo(
        roh.fileName(), ziel, {{QStringLiteral("Author"), autor}, {QStringLiteral("Creator"), autor}, {QStringLiteral("Title"), titel}}, fehler);
}

} // namespace

bool SchreibePdf(QIODevice& ziel, const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor,
                 const QDateTime& jetzt, QString& fehler)
{
    // The pages are laid out on a PDF device of Qt's that is never drawn on, so that both writers measure alike.
    constexpr int dpi = 300;
    QBuffer nichts;
    QPdfWriter mass(&nichts);
    mass.setResolution(dpi);
    RichteSeiteEin(mass, layout);
    tWerkzeug werkzeug(layout, mass, dpi);
    PdfSchreiber pdf(ziel);
    if (!EigenesPdfMoeglich(pdf, werkzeug, u, layout))
        return SchreibeQtPdf(ziel, u, layout, titel, autor, jetzt, fehler);
    const tPlan p = Plane(mass, u, layout, werkzeug);
    const std::unique_ptr<tZiel> seiten = PdfZiel(pdf, werkzeug, mass.pageLayout(), dpi);
    const auto [von, bis] = Seitenbereich(p, layout);
    ZeichneSeiten(*seiten, u, p, layout, jetzt, werkzeug, mass.width(), mass.height(), dpi, von, bis);
    return pdf.Beende(titel, autor, autor, jetzt, fehler);
}

namespace {
const QString Abschnitt = QStringLiteral("Druckeinstellungen");

template <typename F> void JedesFeld(tDrucklayout& l, F&& f)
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
    QString fehler;
    const auto inhalt = DateiRoutinen::LiesBegrenzt(datei, 1024 * 1024, fehler);
    if (!inhalt)
        return l;
    const IniDatei ini = IniDatei::AusText(QString::fromUtf8(*inhalt));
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
