#include "output/UebersichtFormate.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <string>

#include "basis/TextRoutinen.h"
#include "basis/Zeichensatz.h"

namespace UebersichtFormate {

namespace {

/**
 * A text as Html writes it, appended to `aus`: ASCII only (German letters and a few signs by name, every
 * other character beyond ASCII as its number), line breaks as "<br>".
 */
void HaengeHtmlAn(std::string& aus, QStringView text)
{
    static const std::pair<char16_t, const char*> namen[] = {{u'&', "amp"},   {u'<', "lt"},       {u'>', "gt"},     {u'"', "quot"},   {u'ä', "auml"},
                                                             {u'ö', "ouml"},  {u'ü', "uuml"},     {u'Ä', "Auml"},   {u'Ö', "Ouml"},   {u'Ü', "Uuml"},
                                                             {u'ß', "szlig"}, {u'€', "euro"},     {u'é', "eacute"}, {u'è', "egrave"}, {u'§', "sect"},
                                                             {u'°', "deg"},   {u'\u00A0', "nbsp"}};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 128 && c != u'&' && c != u'<' && c != u'>' && c != u'"' && c != u'\r' && c != u'\n') {
            aus += char(c);
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        if (c == u'\n' || c == u'\r') {
            aus += "<br>";
            continue;
        }
        const char* name = nullptr;
        for (const auto& [z, n] : namen)
            if (z == c)
                name = n;
        if (name) {
            aus += '&';
            aus += name;
            aus += ';';
            continue;
        }
        // A pair of surrogates is one character; a lone one stands for the replacement character.
        char32_t zeichen = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            zeichen = QChar::surrogateToUcs4(c, text[++i].unicode());
        else if (QChar::isSurrogate(c))
            zeichen = 0xFFFD;
        aus += "&#";
        aus += std::to_string(quint32(zeichen));
        aus += ';';
    }
}

QString HtmlText(const QString& text)
{
    std::string aus;
    HaengeHtmlAn(aus, text);
    return QString::fromLatin1(aus.data(), static_cast<qsizetype>(aus.size()));
}

/** "#rrggbb", as QColor::name() writes it. */
void HaengeFarbeAn(std::string& aus, QRgb rgb)
{
    static const char ziffern[] = "0123456789abcdef";
    aus += '#';
    // The channels lie between 0 and 255, so two hex digits suffice: 200 gives "c8". The alpha
    // value is dropped.
    for (int teil : {qRed(rgb), qGreen(rgb), qBlue(rgb)}) {
        aus += ziffern[teil >> 4];
        aus += ziffern[teil & 0xF];
    }
}

/** A character beyond ASCII as RTF writes it: \uN with the Windows-1252 byte (or "?") for older readers. */
QByteArray RtfZeichen(char16_t c)
{
    // In a group of its own, so that no reader can skip more than the replacement.
    QByteArray r = "{\\u" + QByteArray::number(c > 32767 ? int(c) - 65536 : int(c));
    const QByteArray ersatz = Zeichensatz::NachWindows1252(QString(QChar(c)));
    if (ersatz.size() == 1 && ersatz != "?")
        r += "\\'" + QByteArray::number(static_cast<unsigned char>(ersatz[0]), 16).rightJustified(2, '0');
    else
        r += '?';
    r += '}';
    return r;
}

/** A text as RTF writes it, appended to `r`. */
void HaengeRtfAn(std::string& r, QStringView text)
{
    // Umlauts repeat in every other cell: each character's form is made once per thread.
    thread_local QHash<char16_t, std::string> zeichen;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        // The blank ends the control word and is not shown. Without it, letters that follow would
        // be read as part of "\line".
        if (c == u'\n' || c == u'\r')
            r += "\\line ";
        else if (c == u'\\' || c == u'{' || c == u'}') {
            r += '\\';
            r += char(c);
        } else if (c < 128 && c >= 32)
            r += char(c);
        else if (c < 32)
            r += ' ';
        else {
            auto treffer = zeichen.constFind(c);
            if (treffer == zeichen.constEnd())
                treffer = zeichen.insert(c, RtfZeichen(c).toStdString());
            r += *treffer;
        }
    }
}

QByteArray RtfText(const QString& text)
{
    std::string r;
    HaengeRtfAn(r, text);
    return QByteArray(r.data(), static_cast<qsizetype>(r.size()));
}

/** Landscape A4 with margins of 10 mm, in twips (1/20 pt): the page the word processor's table must fit. */
constexpr double Seitenbreite = 16838 - 2 * 567;
/** Half the space between the texts of neighbouring cells (RTF's \\trgaph), in twips. */
constexpr int Zellabstand = 45;

/** How a reader lays out the table's cells. */
struct tLeser {
    double Zellrand;  ///< what a cell needs beside its text (gaps, padding, borders and a hair more), in twips
    bool Trennstrich; ///< whether a word breaks after a hyphen
};
/** Word processors take an RTF table's widths as they are and break a double name at its hyphen. */
constexpr tLeser RtfLeser{2 * Zellabstand + 40, true};
/**
 * A page's table is laid out by the reader from the texts; the widths are a wish it keeps only while
 * every column gets its widest word, and LibreOffice counts a double name as one word there.
 */
constexpr tLeser HtmlLeser{120, false};
/** The smallest text the table is shrunk to before its columns give up whole words. */
constexpr int KleinsteHalbpunkte = 12;

/**
 * The widths of words in the font a reader will draw them in, as a fraction of the font size (em): the
 * wider of the overview's font and DejaVu Sans, which Debian's word processors draw for Tahoma. Each
 * character is measured once; kerning only makes a word narrower than the sum of its characters.
 */
class tWortmass {
public:
    explicit tWortmass(const QString& schriftart)
    {
        // Without a window system there are no font metrics: a generous estimate instead.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        for (bool fett : {false, true})
            for (const QString& name : {schriftart, QStringLiteral("DejaVu Sans")}) {
                QFont f(name);
                f.setPixelSize(Pixel);
                f.setBold(fett);
                f.setKerning(false);
                f.setHintingPreference(QFont::PreferNoHinting);
                m_masse[fett].emplace_back(f);
            }
    }

    double Breite(QStringView wort, bool fett)
    {
        double summe = 0;
        for (qsizetype i = 0; i < wort.size(); ++i) {
            const qsizetype laenge = wort[i].isHighSurrogate() && i + 1 < wort.size() ? 2 : 1;
            const QStringView zeichen = wort.mid(i, laenge);
            i += laenge - 1;
            const char32_t code = laenge == 2 ? QChar::surrogateToUcs4(zeichen[0], zeichen[1]) : zeichen[0].unicode();
            const quint64 schluessel = (quint64(code) << 1) | quint64(fett);
            auto treffer = m_vorschub.constFind(schluessel);
            if (treffer == m_vorschub.constEnd()) {
                double breite = m_masse[fett].empty() ? (fett ? 0.75 : 0.7) : 0;
                for (const QFontMetricsF& m : m_masse[fett])
                    breite = std::max(breite, m.horizontalAdvance(zeichen.toString()) / Pixel);
                treffer = m_vorschub.insert(schluessel, breite);
            }
            summe += *treffer;
        }
        return summe;
    }

    /**
     * The widest word of a text: words end at blanks and line breaks, and (`trennstrich`) after a hyphen
     * before a letter, where word processors break a double name; a date, a number or "26/02" stays one word.
     */
    double LaengstesWort(QStringView text, bool fett, bool trennstrich)
    {
        double laengstes = 0;
        qsizetype anfang = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool ende = i == text.size() || text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r');
            const bool trenner = trennstrich && !ende && text[i] == QLatin1Char('-') && i > anfang && i + 1 < text.size() && text[i + 1].isLetter();
            if (ende || trenner) {
                const qsizetype bis = trenner ? i + 1 : i;
                if (bis > anfang)
                    laengstes = std::max(laengstes, Breite(text.mid(anfang, bis - anfang), fett));
                anfang = bis + (ende ? 1 : 0);
            }
        }
        return laengstes;
    }

private:
    static constexpr int Pixel = 200;
    std::vector<QFontMetricsF> m_masse[2];
    QHash<quint64, double> m_vorschub;
};

/** The table as a word processor is to lay it out: the cells' widths in twips and the text size. */
struct tTabellenmass {
    std::vector<double> Breiten;
    int Halbpunkte = 16;
};

/**
 * The columns fitted to the landscape page: each at least as wide as its widest word in the reader's font
 * (no date, personnel number or sum is broken), the rest of the page shared in proportion to the widths the
 * table had. When even the words do not fit, the text is made smaller (down to 6 pt); only below that
 * the columns are narrowed alike and words break.
 */
tTabellenmass Spaltenmass(const tUebersicht& u, const tLeser& leser)
{
    tTabellenmass t;
    const size_t n = size_t(u.Spaltenzahl());
    t.Halbpunkte = std::max(KleinsteHalbpunkte, 2 * u.Schriftgroesse);
    tWortmass mass(u.Schriftart);
    std::vector<double> wort(n, 0.0); // in em
    for (const auto& zeile : u.Zeilen)
        for (size_t s = 0; s < n && s < zeile.size(); ++s)
            if (!zeile[s].Text.isEmpty())
                wort[s] = std::max(wort[s], mass.LaengstesWort(zeile[s].Text, zeile[s].Fett, leser.Trennstrich));
    double woerter = 0; // the words of all columns side by side, in twips per point of text size
    for (double w : wort)
        woerter += w * 20;
    auto mindestens = [&](size_t s, int halbpunkte) { return wort[s] * 20 * halbpunkte / 2.0 + leser.Zellrand; };
    if (woerter * t.Halbpunkte / 2.0 + double(n) * leser.Zellrand > Seitenbreite && woerter > 0) {
        const double passt = 2 * (Seitenbreite - double(n) * leser.Zellrand) / woerter;
        t.Halbpunkte = std::clamp(static_cast<int>(std::floor(passt)), KleinsteHalbpunkte, t.Halbpunkte);
    }
    std::vector<double> minimal(n), natuerlich(n);
    double summeMinimal = 0, summeNatuerlich = 0;
    for (size_t s = 0; s < n; ++s) {
        minimal[s] = mindestens(s, t.Halbpunkte);
        natuerlich[s] = std::max(std::max(1, u.Breiten[s]) * 15.0, minimal[s]);
        summeMinimal += minimal[s];
        summeNatuerlich += natuerlich[s];
    }
    t.Breiten = natuerlich;
    if (summeNatuerlich <= Seitenbreite)
        return t;
    if (summeMinimal <= Seitenbreite) {
        const double anteil = (Seitenbreite - summeMinimal) / (summeNatuerlich - summeMinimal);
        for (size_t s = 0; s < n; ++s)
            t.Breiten[s] = minimal[s] + (natuerlich[s] - minimal[s]) * anteil;
        return t;
    }
    for (size_t s = 0; s < n; ++s)
        t.Breiten[s] = minimal[s] * Seitenbreite / summeMinimal;
    return t;
}

} // namespace

// "-3" passes AlsZahl and stays as it is, while "-3+4" becomes "'-3+4". "+5" gets the apostrophe
// too, because AlsZahl accepts no plus sign.
QString OhneFormel(const QString& text)
{
    if (text.isEmpty())
        return text;
    const char16_t erstes = text.at(0).unicode();
    const bool formelzeichen = erstes == u'=' || erstes == u'+' || erstes == u'-' || erstes == u'@' || erstes == u'\t' || erstes == u'\r';
    if (!formelzeichen || AlsZahl(text))
        return text;
    return QLatin1Char('\'') + text;
}

QByteArray AlsCsv(const tUebersicht& u)
{
    // The byte-order mark is written once, as raw UTF-8 bytes, ahead of the first field. The
    // header row follows like any other row.
    QByteArray ergebnis = "\xEF\xBB\xBF";
    for (const auto& zeile : u.Zeilen) {
        for (size_t s = 0; s < zeile.size(); ++s) {
            if (s > 0)
                ergebnis += ';';
            // Empty cells are quoted too, so that every reader sees the cell as text.
            ergebnis += TextRoutinen::CsvFeld(OhneFormel(zeile[s].Text), true).toUtf8();
        }
        ergebnis += "\r\n";
    }
    return ergebnis;
}

QString AlsText(const tUebersicht& u)
{
    QString ergebnis;
    for (const auto& zeile : u.Zeilen) {
        for (size_t s = 0; s < zeile.size(); ++s) {
            if (s > 0)
                ergebnis += QLatin1Char('\t');
            QString t = OhneFormel(zeile[s].Text);
            // Tabs and line breaks inside a cell would split it into further cells or rows, so
            // they become blanks. This comes after OhneFormel, which must still see a leading tab.
            // CR LF is replaced before the lone LF so that the pair leaves one blank.
            t.replace(QLatin1Char('\t'), QLatin1Char(' '));
            t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
            ergebnis += t;
        }
        ergebnis += QStringLiteral("\r\n");
    }
    return ergebnis;
}

bool SchreibeHtml(QIODevice& ziel, const tUebersicht& u, const QString& titel)
{
    // Laid out as the RTF document: a landscape page the columns fit, none narrower than its widest word.
    const tTabellenmass mass = Spaltenmass(u, HtmlLeser);
    const QString kopf = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + HtmlText(titel) +
                         QStringLiteral("</title>\n<style>\n@page { size: 297mm 210mm; margin: 10mm }\n"
                                        "table, th, td { font-family: '%1'; font-size: %2pt }\n</style>\n</head>\n<body>\n"
                                        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" style=\"border-collapse:collapse\">\n")
                             .arg(HtmlText(u.Schriftart))
                             .arg(mass.Halbpunkte / 2.0);
    if (ziel.write(kopf.toUtf8()) < 0)
        return false;
    // Row by row into the file: the page is never whole in memory. Everything after the head is ASCII.
    std::string zeile;
    for (int z = 0; z < u.Zeilenzahl(); ++z) {
        zeile.clear();
        zeile += "<tr>";
        const char* tag = z == 0 ? "th" : "td";
        for (int s = 0; s < u.Spaltenzahl(); ++s) {
            const tUebersichtZelle& zelle = u.Zeilen[size_t(z)][size_t(s)];
            zeile += '<';
            zeile += tag;
            if (z == 0) {
                // The width of the text inside, in CSS pixels and as an attribute (word processors take it, not
                // the style's width); the cell's padding and border come on top (4 pt together at most).
                zeile += " width=\"";
                zeile += std::to_string(std::max(1, qRound((mass.Breiten[size_t(s)] / 20.0 - 4) * 4 / 3)));
                zeile += '"';
            }
            zeile += " style=\"";
            if (zelle.Hintergrund) {
                zeile += "background-color:";
                HaengeFarbeAn(zeile, zelle.Hintergrund.Rgba());
                zeile += ';';
            }
            if (zelle.Schriftfarbe) {
                zeile += "color:";
                HaengeFarbeAn(zeile, zelle.Schriftfarbe.Rgba());
                zeile += ';';
            }
            zeile += zelle.Fett ? "font-weight:bold;" : "font-weight:normal;";
            zeile += zelle.Rechtsbuendig ? "text-align:right\">" : "text-align:left\">";
            if (zelle.Text.isEmpty())
                zeile += "&nbsp;";
            else
                HaengeHtmlAn(zeile, zelle.Text);
            zeile += "</";
            zeile += tag;
            zeile += '>';
        }
        zeile += "</tr>\n";
        if (ziel.write(zeile.data(), static_cast<qint64>(zeile.size())) < 0)
            return false;
    }
    return ziel.write("</table>\n</body>\n</html>\n") >= 0;
}

QByteArray AlsHtml(const tUebersicht& u, const QString& titel)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    SchreibeHtml(puffer, u, titel);
    return bytes;
}

bool SchreibeRtf(QIODevice& ziel, const tUebersicht& u)
{
    // Colour table: entry 0 is "auto"; every other colour once, in the order the cells use them.
    QHash<QRgb, int> farbIndizes;
    QList<QRgb> farben;
    auto merke = [&](const tFarbwahl& f) {
        if (f && !farbIndizes.contains(f->rgb())) {
            farben << f->rgb();
            farbIndizes.insert(f->rgb(), static_cast<int>(farben.size()));
        }
    };
    for (int z = 0; z < u.Zeilenzahl(); ++z) {
        for (int s = 0; s < u.Spaltenzahl(); ++s) {
            const tUebersichtZelle& zelle = u.Zeilen[size_t(z)][size_t(s)];
            merke(zelle.Hintergrund);
        }
        for (int s = 0; s < u.Spaltenzahl(); ++s)
            merke(u.Zeilen[size_t(z)][size_t(s)].Schriftfarbe);
    }
    // The colour as QColor::rgb() gives it: opaque.
    auto farbIndex = [&farbIndizes](const tFarbwahl& f) { return f ? farbIndizes.value(f.Rgba() | 0xFF000000u) : 0; };
    QByteArray farbtabelle = "{\\colortbl;";
    for (QRgb f : farben)
        farbtabelle +=
            "\\red" + QByteArray::number(qRed(f)) + "\\green" + QByteArray::number(qGreen(f)) + "\\blue" + QByteArray::number(qBlue(f)) + ';';
    farbtabelle += '}';
    if (ziel.write("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 " + RtfText(u.Schriftart) + ";}}" + farbtabelle +
                   "\n\\paperw16838\\paperh11906\\landscape\\margl567\\margr567\\margt567\\margb567\n\\pard\\plain\\f0\\fs20\n") < 0)
        return false;

    const tTabellenmass mass = Spaltenmass(u, RtfLeser);
    const std::string groesse = "\\plain\\f0\\fs" + std::to_string(mass.Halbpunkte);
    QHash<QByteArray, QByteArray> zeilendefinitionen;
    std::string koerper;
    QByteArray muster;
    for (int z = 0; z < u.Zeilenzahl(); ++z) {
        koerper.clear();
        // The row's cell definitions depend only on the backgrounds: rows alike share one text.
        muster.resize(0);
        if (z == 0)
            muster += 'K';
        for (int s = 0; s < u.Spaltenzahl(); ++s) {
            const int f = farbIndex(u.Zeilen[size_t(z)][size_t(s)].Hintergrund);
            muster.append(reinterpret_cast<const char*>(&f), sizeof f);
        }
        if (zeilendefinitionen.size() > 64)
            zeilendefinitionen.clear(); // a register of many colourings keeps only the recent ones
        auto definition = zeilendefinitionen.constFind(muster);
        if (definition == zeilendefinitionen.constEnd()) {
            QByteArray def = "\\trowd\\trgaph" + QByteArray::number(Zellabstand) + "\\trleft0";
            if (z == 0)
                def += "\\trhdr";
            double rechts = 0;
            for (int s = 0; s < u.Spaltenzahl(); ++s) {
                const tUebersichtZelle& zelle = u.Zeilen[size_t(z)][size_t(s)];
                def += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
                if (const int f = farbIndex(zelle.Hintergrund))
                    def += "\\clcbpat" + QByteArray::number(f);
                rechts += mass.Breiten[size_t(s)];
                def += "\\cellx" + QByteArray::number(qRound(rechts));
            }
            def += '\n';
            definition = zeilendefinitionen.insert(muster, def);
        }
        koerper.append(definition->constData(), size_t(definition->size()));
        for (int s = 0; s < u.Spaltenzahl(); ++s) {
            const tUebersichtZelle& zelle = u.Zeilen[size_t(z)][size_t(s)];
            koerper += "\\pard\\intbl";
            koerper += zelle.Rechtsbuendig ? "\\qr" : "\\ql";
            koerper += groesse;
            if (zelle.Fett)
                koerper += "\\b";
            if (const int f = farbIndex(zelle.Schriftfarbe)) {
                koerper += "\\cf";
                koerper += std::to_string(f);
            }
            koerper += ' ';
            HaengeRtfAn(koerper, zelle.Text);
            koerper += "\\cell\n";
        }
        koerper += "\\row\n";
        if (ziel.write(koerper.data(), static_cast<qint64>(koerper.size())) < 0)
            return false;
    }
    return ziel.write("\\pard\\par}\n") >= 0;
}

QByteArray AlsRtf(const tUebersicht& u)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    SchreibeRtf(puffer, u);
    return bytes;
}

} // namespace UebersichtFormate
