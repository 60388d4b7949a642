#include "output/PdfSchreiber.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPainterPath>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace {

quint16 U16(const QByteArray& b, qsizetype i)
{
    return i >= 0 && i + 2 <= b.size() ? quint16((quint8(b[i]) << 8) | quint8(b[i + 1])) : 0;
}
qint16 S16(const QByteArray& b, qsizetype i) { return static_cast<qint16>(U16(b, i)); }
quint32 U32(const QByteArray& b, qsizetype i) { return (quint32(U16(b, i)) << 16) | U16(b, i + 2); }

void Setze16(QByteArray& b, qsizetype i, quint16 v)
{
    b[i] = char(v >> 8);
    b[i + 1] = char(v & 0xFF);
}
void Setze32(QByteArray& b, qsizetype i, quint32 v)
{
    Setze16(b, i, quint16(v >> 16));
    Setze16(b, i + 2, quint16(v & 0xFFFF));
}
void Haenge16An(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}
void Haenge32An(QByteArray& b, quint32 v)
{
    Haenge16An(b, quint16(v >> 16));
    Haenge16An(b, quint16(v & 0xFFFF));
}

quint32 Pruefsumme(const QByteArray& b)
{
    quint32 summe = 0;
    for (qsizetype i = 0; i < b.size(); i += 4) {
        quint32 wort = 0;
        for (int k = 0; k < 4; ++k)
            wort = (wort << 8) | (i + k < b.size() ? quint8(b[i + k]) : 0);
        summe += wort;
    }
    return summe;
}

/** An sfnt font file of the given tables (each tag four characters). */
QByteArray Schriftdatei(quint32 version, std::vector<std::pair<QByteArray, QByteArray>> tabellen)
{
    std::sort(tabellen.begin(), tabellen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto n = static_cast<quint16>(tabellen.size());
    quint16 potenz = 1, stufe = 0;
    while (potenz * 2 <= n) {
        potenz *= 2;
        ++stufe;
    }
    QByteArray datei;
    Haenge32An(datei, version);
    Haenge16An(datei, n);
    Haenge16An(datei, quint16(potenz * 16));
    Haenge16An(datei, stufe);
    Haenge16An(datei, quint16(n * 16 - potenz * 16));
    quint32 stelle = 12 + 16u * n;
    qsizetype kopfStelle = -1;
    for (const auto& [name, daten] : tabellen) {
        datei.append(name.left(4));
        Haenge32An(datei, Pruefsumme(daten));
        Haenge32An(datei, stelle);
        Haenge32An(datei, quint32(daten.size()));
        if (name == "head")
            kopfStelle = stelle;
        stelle += quint32((daten.size() + 3) & ~3);
    }
    for (const auto& [name, daten] : tabellen) {
        datei.append(daten);
        datei.append(QByteArray((4 - daten.size() % 4) % 4, '\0'));
    }
    if (kopfStelle >= 0)
        Setze32(datei, kopfStelle + 8, 0xB1B0AFBAu - Pruefsumme(datei));
    return datei;
}

QByteArray HexText(const QString& text)
{
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode() + 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

QByteArray Datum(const QDateTime& t)
{
    const int versatz = t.offsetFromUtc() / 60;
    QByteArray d = "(D:" + t.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (versatz == 0)
        return d + "Z)";
    d += versatz < 0 ? '-' : '+';
    return d + QByteArray::number(100 + std::abs(versatz) / 60).mid(1) + '\'' + QByteArray::number(100 + std::abs(versatz) % 60).mid(1) +
           "')";
}

} // namespace

struct PdfSchreiber::tSchrift {
    QRawFont Roh;
    /** Not TrueType: drawn from its outlines, one byte per glyph (code 1 for the first glyph used, and so on). */
    bool Umrisse = false;
    QRawFont Gross; ///< at 1000 pixels: the outlines and advances in thousandths of the size
    std::vector<quint32> Codeglyphen;
    QHash<quint32, quint8> Codes;
    std::vector<tZeichen> Tabelle; ///< per character, filled when the character is first used
    QByteArray Name;
    int Typ0 = 0, Cid = 0, Beschreibung = 0, Datei = 0, Unicode = 0;
    QByteArray Kopf, Hkopf, Maxp, Hmtx;
    int Glyphenzahl = 0, Einheiten = 1000;
    std::vector<char16_t> Zeichen; ///< the character each used glyph stands for, 0 where unused
    std::vector<bool> Benutzt;

    double Vorschub(int g) const
    {
        const int metriken = U16(Hkopf, 34);
        const int i = std::min(g, metriken - 1);
        return U16(Hmtx, 4 * i) * 1000.0 / Einheiten;
    }
};

PdfSchreiber::PdfSchreiber(QIODevice& ziel)
    : m_ziel(ziel)
    , m_stellen(5, 0)
{
    m_seiten = 2;
    m_ressourcen = 3;
}

PdfSchreiber::~PdfSchreiber() = default;

int PdfSchreiber::NeuesObjekt()
{
    m_stellen.push_back(0);
    return static_cast<int>(m_stellen.size() - 1);
}

bool PdfSchreiber::Schreibe(const QByteArray& bytes)
{
    if (m_position == 0) {
        // The header goes out with the first object, so that fonts can be checked before anything is written.
        static const QByteArray kopf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        m_position = kopf.size();
        if (m_ziel.write(kopf) != kopf.size())
            m_ok = false;
    }
    if (m_ok && m_ziel.write(bytes) != bytes.size())
        m_ok = false;
    m_position += bytes.size();
    return m_ok;
}

bool PdfSchreiber::BeginneObjekt(int nummer)
{
    if (m_position == 0)
        Schreibe({});
    m_stellen[size_t(nummer)] = m_position;
    return Schreibe(QByteArray::number(nummer) + " 0 obj\n");
}

bool PdfSchreiber::SchreibeStrom(int nummer, const QByteArray& daten, const QByteArray& zusatz)
{
    // Fast compression: the pages of a long table are large and alike, level 1 keeps most of the gain.
    const QByteArray komprimiert = qCompress(daten, 1);
    // Past the four bytes of length Qt puts before the zlib stream.
    const QByteArray gepackt = QByteArray::fromRawData(komprimiert.constData() + 4, std::max<qsizetype>(0, komprimiert.size() - 4));
    BeginneObjekt(nummer);
    Schreibe("<< /Length " + QByteArray::number(gepackt.size()) + " /Filter /FlateDecode" + zusatz + " >>\nstream\n");
    Schreibe(gepackt);
    return Schreibe("\nendstream\nendobj\n");
}

std::optional<int> PdfSchreiber::Schrift(const QRawFont& roh)
{
    for (size_t i = 0; i < m_schriften.size(); ++i)
        if (m_schriften[i]->Roh.familyName() == roh.familyName() && m_schriften[i]->Roh.styleName() == roh.styleName() &&
            m_schriften[i]->Roh.weight() == roh.weight() && m_schriften[i]->Roh.style() == roh.style())
            return static_cast<int>(i);
    if (!roh.isValid())
        return std::nullopt;
    auto s = std::make_unique<tSchrift>();
    s->Roh = roh;
    s->Kopf = roh.fontTable("head");
    s->Hkopf = roh.fontTable("hhea");
    s->Maxp = roh.fontTable("maxp");
    s->Hmtx = roh.fontTable("hmtx");
    s->Glyphenzahl = U16(s->Maxp, 4);
    s->Einheiten = U16(s->Kopf, 18);
    const int metriken = U16(s->Hkopf, 34);
    const QByteArray loca = roh.fontTable("loca"), glyf = roh.fontTable("glyf");
    const bool lang = S16(s->Kopf, 50) != 0;
    bool truetype = s->Kopf.size() >= 54 && s->Hkopf.size() >= 36 && s->Glyphenzahl > 0 && s->Einheiten >= 16 && metriken > 0 &&
                    s->Hmtx.size() >= 4 * metriken && !glyf.isEmpty() && loca.size() >= (s->Glyphenzahl + 1) * (lang ? 4 : 2);
    // A variable font would show its default outlines for every style, and a font whose licence forbids
    // embedding must not go into the file: both are drawn from the outlines Qt makes of them.
    const QByteArray os2 = roh.fontTable("OS/2");
    if (!roh.fontTable("fvar").isEmpty() || (U16(os2, 8) & 0x000F) == 0x0002)
        truetype = false;
    // The glyph table must be where its index says.
    quint32 vorher = 0;
    for (int g = 0; truetype && g <= s->Glyphenzahl; ++g) {
        const quint32 stelle = lang ? U32(loca, 4 * g) : 2u * U16(loca, 2 * g);
        truetype = stelle >= vorher && stelle <= quint32(glyf.size());
        vorher = stelle;
    }
    if (!truetype) {
        s->Umrisse = true;
        s->Glyphenzahl = 0;
        s->Gross = roh;
        s->Gross.setPixelSize(1000);
        s->Codeglyphen.push_back(0); // code 0 stays unused
    }
    QByteArray name = (roh.familyName() + QLatin1Char('-') + roh.styleName()).toLatin1();
    name.removeIf([](char c) { return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'); });
    s->Name = name.isEmpty() ? QByteArray("Schrift") : name;
    s->Typ0 = NeuesObjekt();
    s->Unicode = NeuesObjekt();
    if (!s->Umrisse) {
        s->Zeichen.assign(size_t(s->Glyphenzahl), 0);
        s->Benutzt.assign(size_t(s->Glyphenzahl), false);
        s->Benutzt[0] = true; // .notdef is always part of a font
        s->Cid = NeuesObjekt();
        s->Beschreibung = NeuesObjekt();
        s->Datei = NeuesObjekt();
    } else
        s->Zeichen.push_back(0);
    m_schriften.push_back(std::move(s));
    return static_cast<int>(m_schriften.size() - 1);
}

bool PdfSchreiber::KannZeigen(int schrift, QStringView text) const
{
    const QRawFont& roh = m_schriften[size_t(schrift)]->Roh;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.isSurrogate() || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || !roh.supportsCharacter(c))
            return false;
    return true;
}

int PdfSchreiber::HoechsteGlyphenzahl(int schrift) const
{
    const tSchrift& s = *m_schriften[size_t(schrift)];
    return s.Umrisse ? 255 : s.Glyphenzahl;
}

const PdfSchreiber::tZeichen& PdfSchreiber::Zeichen(tSchrift& s, char16_t c)
{
    if (s.Tabelle.empty())
        s.Tabelle.resize(0x10000);
    tZeichen& z = s.Tabelle[c];
    if (z.Vorschub >= 0)
        return z;
    const QList<quint32> glyphen = s.Roh.glyphIndexesForString(QString(QChar(c)));
    const quint32 glyphe = glyphen.isEmpty() ? 0 : glyphen.first();
    if (s.Umrisse) {
        auto code = s.Codes.constFind(glyphe);
        if (code == s.Codes.cend() && s.Codeglyphen.size() < 256) {
            code = s.Codes.insert(glyphe, quint8(s.Codeglyphen.size()));
            s.Codeglyphen.push_back(glyphe);
            s.Zeichen.push_back(c);
        }
        z.Code = code == s.Codes.cend() ? 0 : *code;
        const QList<QPointF> vorschub = s.Gross.advancesForGlyphIndexes(QList<quint32>{glyphe}, QRawFont::UseDesignMetrics);
        z.Vorschub = vorschub.isEmpty() ? 0.0f : float(vorschub.first().x());
    } else {
        z.Code = glyphe < quint32(s.Glyphenzahl) ? quint16(glyphe) : 0;
        s.Benutzt[z.Code] = true;
        if (!s.Zeichen[z.Code])
            s.Zeichen[z.Code] = c;
        z.Vorschub = float(s.Vorschub(z.Code));
    }
    return z;
}

double PdfSchreiber::Breite(int schrift, QStringView text)
{
    tSchrift& s = *m_schriften[size_t(schrift)];
    double breite = 0;
    for (QChar c : text)
        breite += Zeichen(s, c.unicode()).Vorschub;
    return breite;
}

void PdfSchreiber::HaengeTextAn(std::string& inhalt, int schrift, QStringView text)
{
    tSchrift& s = *m_schriften[size_t(schrift)];
    // A literal string of the codes (two bytes per glyph, one for a font of outlines); bytes that end the
    // string, escape, or would be read as a line end are escaped.
    auto byte = [&inhalt](quint8 b) {
        if (b == '(' || b == ')' || b == '\\') {
            inhalt += '\\';
            inhalt += char(b);
        } else if (b == '\r')
            inhalt += "\\r";
        else
            inhalt += char(b);
    };
    inhalt += '(';
    for (QChar c : text) {
        const quint16 code = Zeichen(s, c.unicode()).Code;
        if (!s.Umrisse)
            byte(quint8(code >> 8));
        byte(quint8(code & 0xFF));
    }
    inhalt += ')';
}

namespace {

/** A number with at most two decimals, no exponent, never "-0", into the end of `puffer`; returns its start. */
char* Zahltext(char* ende, double wert)
{
    const double mal100 = wert * 100;
    long long hundertstel = static_cast<long long>(mal100 < 0 ? mal100 - 0.5 : mal100 + 0.5);
    char* p = ende;
    const bool negativ = hundertstel < 0;
    if (negativ)
        hundertstel = -hundertstel;
    const int rest = static_cast<int>(hundertstel % 100);
    long long ganz = hundertstel / 100;
    if (rest) {
        if (rest % 10)
            *--p = char('0' + rest % 10);
        *--p = char('0' + rest / 10);
        *--p = '.';
    }
    do {
        *--p = char('0' + ganz % 10);
        ganz /= 10;
    } while (ganz);
    if (negativ && hundertstel)
        *--p = '-';
    return p;
}

} // namespace

void PdfSchreiber::HaengeZahlAn(std::string& inhalt, double wert)
{
    char puffer[32];
    char* anfang = Zahltext(puffer + sizeof puffer, wert);
    inhalt.append(anfang, size_t(puffer + sizeof puffer - anfang));
}

void PdfSchreiber::HaengeZahlAn(QByteArray& inhalt, double wert)
{
    char puffer[32];
    char* anfang = Zahltext(puffer + sizeof puffer, wert);
    inhalt.append(anfang, puffer + sizeof puffer - anfang);
}

void PdfSchreiber::BeginneSeite(double breite, double hoehe)
{
    m_breite = breite;
    m_hoehe = hoehe;
    m_inhalt.clear(); // keeps its capacity: the pages of a table are alike
}

bool PdfSchreiber::BeendeSeite()
{
    const int inhalt = NeuesObjekt(), seite = NeuesObjekt();
    SchreibeStrom(inhalt, QByteArray::fromRawData(m_inhalt.data(), static_cast<qsizetype>(m_inhalt.size())));
    m_inhalt.clear();
    QByteArray text = "<< /Type /Page /Parent " + QByteArray::number(m_seiten) + " 0 R /MediaBox [0 0 ";
    HaengeZahlAn(text, m_breite);
    text += ' ';
    HaengeZahlAn(text, m_hoehe);
    text += "] /Resources " + QByteArray::number(m_ressourcen) + " 0 R /Contents " + QByteArray::number(inhalt) + " 0 R >>\nendobj\n";
    BeginneObjekt(seite);
    m_seitenObjekte.push_back(seite);
    return Schreibe(text);
}

bool PdfSchreiber::SchreibeSchrift(tSchrift& s)
{
    if (s.Umrisse)
        return SchreibeUmrisse(s);
    // A subset: the glyphs used, with the parts of composite glyphs, keep their numbers; all others become empty.
    QByteArray datei;
    {
        const QByteArray loca = s.Roh.fontTable("loca"), glyf = s.Roh.fontTable("glyf");
        const bool lang = S16(s.Kopf, 50) != 0;
        auto anfang = [&](int g) -> quint32 { return lang ? U32(loca, 4 * g) : 2u * U16(loca, 2 * g); };
        std::vector<bool> behalten = s.Benutzt;
        std::vector<int> offen;
        for (int g = 0; g < s.Glyphenzahl; ++g)
            if (behalten[size_t(g)])
                offen.push_back(g);
        while (!offen.empty()) {
            const int g = offen.back();
            offen.pop_back();
            const quint32 a = anfang(g), e = anfang(g + 1);
            if (e - a < 10 || S16(glyf, a) >= 0)
                continue;
            // A composite glyph: flags, glyph number, arguments and scale per part.
            qsizetype p = a + 10;
            for (;;) {
                if (p + 4 > qsizetype(e))
                    break;
                const quint16 flags = U16(glyf, p), teil = U16(glyf, p + 2);
                if (teil < s.Glyphenzahl && !behalten[teil]) {
                    behalten[teil] = true;
                    offen.push_back(teil);
                }
                p += 4 + ((flags & 0x1) ? 4 : 2);
                if (flags & 0x8)
                    p += 2;
                else if (flags & 0x40)
                    p += 4;
                else if (flags & 0x80)
                    p += 8;
                if (!(flags & 0x20))
                    break;
            }
        }
        QByteArray neuGlyf, neuLoca;
        for (int g = 0; g < s.Glyphenzahl; ++g) {
            Haenge32An(neuLoca, quint32(neuGlyf.size()));
            if (behalten[size_t(g)]) {
                neuGlyf.append(glyf.mid(anfang(g), anfang(g + 1) - anfang(g)));
                neuGlyf.append(QByteArray((4 - neuGlyf.size() % 4) % 4, '\0'));
            }
        }
        Haenge32An(neuLoca, quint32(neuGlyf.size()));
        QByteArray kopf = s.Kopf;
        Setze32(kopf, 8, 0);
        Setze16(kopf, 50, 1);
        std::vector<std::pair<QByteArray, QByteArray>> tabellen{
            {"head", kopf}, {"hhea", s.Hkopf}, {"maxp", s.Maxp}, {"hmtx", s.Hmtx}, {"loca", neuLoca}, {"glyf", neuGlyf}};
        for (const char* name : {"cvt ", "fpgm", "prep"}) {
            const QByteArray daten = s.Roh.fontTable(name);
            if (!daten.isEmpty())
                tabellen.emplace_back(name, daten);
        }
        datei = Schriftdatei(0x00010000, std::move(tabellen));
    }

    // A subset carries a tag of six capitals made from what it holds.
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(s.Name);
    for (int g = 0; g < s.Glyphenzahl; ++g)
        if (s.Benutzt[size_t(g)])
            hash.addData(QByteArray::number(g) + ',');
    const QByteArray summe = hash.result();
    QByteArray name;
    for (int i = 0; i < 6; ++i)
        name += char('A' + quint8(summe[i]) % 26);
    name += '+' + s.Name;

    const double faktor = 1000.0 / s.Einheiten;
    auto einheit = [faktor](double wert) {
        QByteArray t;
        HaengeZahlAn(t, wert * faktor);
        return t;
    };
    QByteArray breiten = "[";
    for (int g = 0; g < s.Glyphenzahl; ++g) {
        if (!s.Benutzt[size_t(g)])
            continue;
        breiten += QByteArray::number(g) + " [";
        HaengeZahlAn(breiten, s.Vorschub(g));
        breiten += "] ";
    }
    breiten += ']';
    const QByteArray os2 = s.Roh.fontTable("OS/2");
    const int oben = S16(s.Hkopf, 4), unten = S16(s.Hkopf, 6);
    const int versalhoehe = U16(os2, 0) >= 2 && os2.size() >= 90 ? S16(os2, 88) : oben;

    BeginneObjekt(s.Typ0);
    Schreibe("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(s.Cid) +
             " 0 R] /ToUnicode " + QByteArray::number(s.Unicode) + " 0 R >>\nendobj\n");
    BeginneObjekt(s.Cid);
    Schreibe("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
             QByteArray::number(s.Beschreibung) + " 0 R /W " + breiten + " /CIDToGIDMap /Identity >>\nendobj\n");
    BeginneObjekt(s.Beschreibung);
    Schreibe("<< /Type /FontDescriptor /FontName /" + name + " /Flags 32 /FontBBox [" + einheit(S16(s.Kopf, 36)) + ' ' +
             einheit(S16(s.Kopf, 38)) + ' ' + einheit(S16(s.Kopf, 40)) + ' ' + einheit(S16(s.Kopf, 42)) + "] /ItalicAngle 0 /Ascent " +
             einheit(oben) + " /Descent " + einheit(unten) + " /CapHeight " + einheit(versalhoehe) + " /StemV 80 /FontFile2 " + QByteArray::number(s.Datei) + " 0 R >>\nendobj\n");
    SchreibeStrom(s.Datei, datei, " /Length1 " + QByteArray::number(datei.size()));

    std::vector<std::pair<int, char16_t>> paare;
    for (int g = 0; g < s.Glyphenzahl; ++g)
        if (s.Zeichen[size_t(g)])
            paare.emplace_back(g, s.Zeichen[size_t(g)]);
    return SchreibeUnicode(s.Unicode, paare, true);
}

bool PdfSchreiber::SchreibeUmrisse(tSchrift& s)
{
    // Each glyph used is a procedure that fills its outline, in thousandths of the font's size.
    const QRawFont& gross = s.Gross;
    QByteArray procs, breiten, namen;
    QRectF rahmen;
    std::vector<std::pair<int, char16_t>> paare;
    for (size_t code = 1; code < s.Codeglyphen.size(); ++code) {
        const quint32 glyphe = s.Codeglyphen[code];
        const QPainterPath umriss = gross.pathForGlyph(glyphe);
        const QList<QPointF> vorschub = gross.advancesForGlyphIndexes(QList<quint32>{glyphe}, QRawFont::UseDesignMetrics);
        const double breite = vorschub.isEmpty() ? 0 : vorschub.first().x();
        const QRectF r = umriss.boundingRect();
        rahmen = rahmen.united(r);
        QByteArray p;
        HaengeZahlAn(p, breite);
        p += " 0 ";
        for (double v : {r.left(), -r.bottom(), r.right(), -r.top()}) {
            HaengeZahlAn(p, v);
            p += ' ';
        }
        p += "d1\n";
        for (int i = 0; i < umriss.elementCount(); ++i) {
            const QPainterPath::Element e = umriss.elementAt(i);
            const int punkte = e.type == QPainterPath::CurveToElement ? 3 : 1;
            for (int k = 0; k < punkte; ++k) {
                const QPainterPath::Element q = umriss.elementAt(i + k);
                HaengeZahlAn(p, q.x);
                p += ' ';
                HaengeZahlAn(p, -q.y);
                p += ' ';
            }
            p += e.type == QPainterPath::MoveToElement ? "m\n" : e.type == QPainterPath::LineToElement ? "l\n" : "c\n";
            i += punkte - 1;
        }
        if (!umriss.isEmpty())
            p += umriss.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n"; // the rule Qt fills the outline with
        const int nummer = NeuesObjekt();
        SchreibeStrom(nummer, p);
        procs += "/g" + QByteArray::number(qulonglong(code)) + ' ' + QByteArray::number(nummer) + " 0 R ";
        namen += "/g" + QByteArray::number(qulonglong(code)) + ' ';
        HaengeZahlAn(breiten, breite);
        breiten += ' ';
        if (s.Zeichen[code])
            paare.emplace_back(int(code), s.Zeichen[code]);
    }
    QByteArray text = "<< /Type /Font /Subtype /Type3 /Name /" + s.Name + " /FontBBox [";
    for (double v : {rahmen.left(), -rahmen.bottom(), rahmen.right(), -rahmen.top()}) {
        HaengeZahlAn(text, v);
        text += ' ';
    }
    const QByteArray letzter = QByteArray::number(qulonglong(std::max<size_t>(1, s.Codeglyphen.size() - 1)));
    text += "] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << " + procs + ">> /Encoding << /Type /Encoding /Differences [1 " + namen +
            "] >> /FirstChar 1 /LastChar " + letzter + " /Widths [" + (breiten.isEmpty() ? QByteArray("0") : breiten) +
            "] /Resources << >> /ToUnicode " + QByteArray::number(s.Unicode) + " 0 R >>\nendobj\n";
    BeginneObjekt(s.Typ0);
    Schreibe(text);
    return SchreibeUnicode(s.Unicode, paare, false);
}

bool PdfSchreiber::SchreibeUnicode(int nummer, const std::vector<std::pair<int, char16_t>>& paare, bool zweiBytes)
{
    // The way back from glyphs to text, for search, copy and extraction.
    const int stellen = zweiBytes ? 4 : 2;
    auto hex = [](int wert, int stellen) { return QByteArray::number(wert + (1 << (4 * stellen)), 16).mid(1).toUpper(); };
    QByteArray karte = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<" +
                       hex(0, stellen) + "> <" + QByteArray(stellen, 'F') + ">\nendcodespacerange\n";
    for (size_t i = 0; i < paare.size(); i += 100) {
        const size_t bis = std::min(paare.size(), i + 100);
        karte += QByteArray::number(qulonglong(bis - i)) + " beginbfchar\n";
        for (size_t k = i; k < bis; ++k)
            karte += '<' + hex(paare[k].first, stellen) + "> <" + hex(paare[k].second, 4) + ">\n";
        karte += "endbfchar\n";
    }
    karte += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return SchreibeStrom(nummer, karte);
}

bool PdfSchreiber::Beende(const QString& titel, const QString& autor, const QString& ersteller, const QDateTime& erstellt, QString& fehler)
{
    QByteArray schriften;
    for (size_t i = 0; i < m_schriften.size(); ++i) {
        SchreibeSchrift(*m_schriften[i]);
        schriften += "/F" + QByteArray::number(qulonglong(i)) + ' ' + QByteArray::number(m_schriften[i]->Typ0) + " 0 R ";
    }
    BeginneObjekt(m_ressourcen);
    Schreibe("<< /ProcSet [/PDF /Text] /Font << " + schriften + ">> >>\nendobj\n");
    QByteArray kinder;
    for (int seite : m_seitenObjekte)
        kinder += QByteArray::number(seite) + " 0 R ";
    BeginneObjekt(m_seiten);
    Schreibe("<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(qulonglong(m_seitenObjekte.size())) + " >>\nendobj\n");
    BeginneObjekt(1);
    Schreibe("<< /Type /Catalog /Pages " + QByteArray::number(m_seiten) + " 0 R >>\nendobj\n");
    BeginneObjekt(4);
    Schreibe("<< /Title " + HexText(titel) + " /Author " + HexText(autor) + " /Creator " + HexText(ersteller) + " /Producer " +
             HexText(ersteller) + " /CreationDate " + Datum(erstellt) + " >>\nendobj\n");

    const qint64 verweise = m_position;
    QByteArray tabelle = "xref\n0 " + QByteArray::number(qulonglong(m_stellen.size())) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < m_stellen.size(); ++i)
        tabelle += QByteArray::number(m_stellen[i] + 10000000000LL).mid(1) + " 00000 n \n";
    const QByteArray kennung =
        QCryptographicHash::hash((titel + erstellt.toString(Qt::ISODateWithMs) + QString::number(m_position)).toUtf8(), QCryptographicHash::Md5)
            .toHex();
    tabelle += "trailer\n<< /Size " + QByteArray::number(qulonglong(m_stellen.size())) + " /Root 1 0 R /Info 4 0 R /ID [<" + kennung + "> <" +
               kennung + ">] >>\nstartxref\n" + QByteArray::number(verweise) + "\n%%EOF\n";
    if (!Schreibe(tabelle)) {
        fehler = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: ") + m_ziel.errorString();
        return false;
    }
    return true;
}
