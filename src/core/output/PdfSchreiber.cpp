/*
 * Writes a PDF file straight to a device, object by object, keeping the byte offset of each object
 * for the cross-reference table at the end. Fonts are registered first, and page content then
 * collects in one buffer that goes out compressed when its page ends, so finished pages take no
 * memory beyond their object numbers. Measuring text and appending it both go through the same
 * per-character table, which also records the glyphs used. Fonts, page tree, catalog and document
 * information can therefore be written only at the close, under numbers reserved earlier. A failed
 * write is remembered, stops further output and is reported by the closing call.
 */
#include "output/PdfSchreiber.h"

#include "basis/DateiRoutinen.h"
#include "output/PdfZahl.h"
#include "output/TrueTypeSchrift.h"

#include <QCryptographicHash>
#include <QHash>
#include <QIODevice>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Codes text as a hexadecimal PDF string in UTF-16, high byte first, with the byte order mark FEFF
// in front. No character needs escaping this way, and characters outside the 16-bit range go out
// as their two surrogates.
QByteArray HexText(const QString& text)
{
    QByteArray hex = "<FEFF";
    // Adding 0x10000 and dropping the leading 1 keeps the zeros in front: "A" is 0x41, becomes
    // 10041 and is written as 0041.
    for (QChar c : text)
        hex += QByteArray::number(c.unicode() + 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

// Gives local time followed by its distance from UTC, as PDF dates want it. An offset of -210
// minutes yields -03'30', and an offset of zero yields Z.
QByteArray Datum(const QDateTime& t)
{
    const int versatz = t.offsetFromUtc() / 60;
    QByteArray d = "(D:" + t.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (versatz == 0)
        return d + "Z)";
    d += versatz < 0 ? '-' : '+';
    // The 100 added and cut off again pads to two digits: 3 hours become 103 and then 03. The sign
    // is already written, so hours and minutes are taken from the absolute value.
    return d + QByteArray::number(100 + std::abs(versatz) / 60).mid(1) + '\'' + QByteArray::number(100 + std::abs(versatz) % 60).mid(1) + "')";
}

} // namespace

// A registered font and what the document has used of it. With TrueType the code in the text is
// the glyph number, and Zeichen and Benutzt are indexed by it. With outlines, codes are handed out
// in order of first use, and Codeglyphen and Zeichen are indexed by the code, so these two must
// grow together.
struct PdfSchreiber::tSchrift {
    QRawFont Roh;
    /** TrueType: embedded as a subset, two bytes per glyph (its number). */
    std::shared_ptr<const TrueTypeSchrift> TrueType;
    /** Not TrueType: drawn from its outlines, one byte per glyph (code 1 for the first glyph used, and so on). */
    bool Umrisse = false;
    QRawFont Gross; ///< at 1000 pixels: the outlines and advances in thousandths of the size
    // Glyph number for each code; Codes is the way back, from glyph number to code.
    std::vector<quint32> Codeglyphen;
    QHash<quint32, quint8> Codes;
    std::vector<tZeichen> Tabelle; ///< per character, filled when the character is first used
    QByteArray Name;
    // Object numbers, reserved when the font is registered and written at the end. Cid,
    // Beschreibung and Datei stay 0 for a font of outlines, which has no such objects.
    int Typ0 = 0, Cid = 0, Beschreibung = 0, Datei = 0, Unicode = 0;
    int Glyphenzahl = 0;
    std::vector<char16_t> Zeichen; ///< the character each used glyph stands for, 0 where unused
    std::vector<bool> Benutzt;
};

// The index in m_stellen is the object number and the value its byte offset. Five entries at the
// start reserve 0, the head of the free list, and the fixed objects 1 (catalog), 2 (page tree), 3
// (shared resources) and 4 (document information).
PdfSchreiber::PdfSchreiber(QIODevice& ziel)
    : m_ziel(ziel)
    , m_stellen(5, 0)
{
    m_seiten = 2;
    m_ressourcen = 3;
}

PdfSchreiber::~PdfSchreiber() = default;

// Hands out the next object number with no offset yet, so that other objects can refer to it
// before it is written. Each number taken must reach BeginneObjekt before Beende builds the table,
// or its entry there would point to offset 0.
int PdfSchreiber::NeuesObjekt()
{
    m_stellen.push_back(0);
    return static_cast<int>(m_stellen.size() - 1);
}

// Every byte of the file passes through here, since the offsets rely on m_position. After the
// first short write m_ok stays false and nothing more is sent, while the position goes on
// counting; callers may thus ignore the result in between and check only the last one.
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
    // The header must be out before the offset is taken: it is 15 bytes long, so the first object
    // starts at 15, not at 0.
    if (m_position == 0)
        Schreibe({});
    m_stellen[size_t(nummer)] = m_position;
    return Schreibe(QByteArray::number(nummer) + " 0 obj\n");
}

// Writes a whole stream object. `zusatz` is placed inside the dictionary and has to bring its own
// leading space. /Length counts the compressed bytes only, not the line end before "endstream".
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

// Registers a font, or finds it again by family, style name, weight and style; the size plays no
// part, because widths and outlines are kept in thousandths of it. The index returned is the one
// the other methods take and also the number in the resource name, so 0 is /F0. Nothing for an
// invalid font that matches no registered one.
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
    // A variable font would show its default outlines for every style, and a font whose licence forbids
    // embedding must not go into the file: both are drawn from the outlines Qt makes of them.
    QString warum;
    s->TrueType = TrueTypeSchrift::AusTabellen([&roh](const char* tag) { return roh.fontTable(tag); }, warum);
    if (s->TrueType) {
        s->Glyphenzahl = s->TrueType->Glyphenzahl();
    } else {
        s->Umrisse = true;
        s->Gross = roh;
        // At 1000 pixels one pixel is a thousandth of the font size, the unit the widths and the
        // font matrix use.
        s->Gross.setPixelSize(1000);
        s->Codeglyphen.push_back(0); // code 0 stays unused
    }
    QByteArray name = (roh.familyName() + QLatin1Char('-') + roh.styleName()).toLatin1();
    // Leaves only characters that need no escape in a PDF name: "Open Sans-Bold" becomes
    // "OpenSans-Bold".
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

// Judges each 16-bit unit by itself, as the character table does; surrogates are refused because
// half a pair has no glyph of its own. Control characters are refused even where the font has a
// glyph for them. Empty text passes, and nothing is marked as used.
bool PdfSchreiber::KannZeigen(int schrift, QStringView text) const
{
    const QRawFont& roh = m_schriften[size_t(schrift)]->Roh;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.isSurrogate() || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || !roh.supportsCharacter(c))
            return false;
    return true;
}

// The upper limit for different glyphs in this font. One byte has 256 values and code 0 stays
// unused, which leaves 255 for a font of outlines.
int PdfSchreiber::HoechsteGlyphenzahl(int schrift) const
{
    const tSchrift& s = *m_schriften[size_t(schrift)];
    return s.Umrisse ? 255 : s.Glyphenzahl;
}

// Finds code and advance of a character, working them out at its first use. That first use also
// marks the glyph for embedding, so measuring a text counts as using it. The table gets its full
// 65536 entries at once and is not resized later, which keeps the returned references valid.
const PdfSchreiber::tZeichen& PdfSchreiber::Zeichen(tSchrift& s, char16_t c)
{
    if (s.Tabelle.empty())
        s.Tabelle.resize(0x10000);
    tZeichen& z = s.Tabelle[c];
    // A negative advance marks an entry not looked up yet; zero is a valid advance.
    if (z.Vorschub >= 0)
        return z;
    const QList<quint32> glyphen = s.Roh.glyphIndexesForString(QString(QChar(c)));
    const quint32 glyphe = glyphen.isEmpty() ? 0 : glyphen.first();
    if (s.Umrisse) {
        auto code = s.Codes.constFind(glyphe);
        // The new code is the current length of Codeglyphen, so the first glyph gets 1 and the
        // last possible one 255. Once the table is full, a further glyph is not entered and its
        // character gets code 0.
        if (code == s.Codes.cend() && s.Codeglyphen.size() < 256) {
            code = s.Codes.insert(glyphe, quint8(s.Codeglyphen.size()));
            s.Codeglyphen.push_back(glyphe);
            s.Zeichen.push_back(c);
        }
        z.Code = code == s.Codes.cend() ? 0 : *code;
        const QList<QPointF> vorschub = s.Gross.advancesForGlyphIndexes(QList<quint32>{glyphe}, QRawFont::UseDesignMetrics);
        z.Vorschub = vorschub.isEmpty() ? 0.0f : float(vorschub.first().x());
    } else {
        // A glyph number beyond the font's count would index past Benutzt and Zeichen, so it falls
        // back to glyph 0.
        z.Code = glyphe < quint32(s.Glyphenzahl) ? quint16(glyphe) : 0;
        s.Benutzt[z.Code] = true;
        // Several characters can share a glyph, but only one can be named for it in the Unicode
        // map: the first one used.
        if (!s.Zeichen[z.Code])
            s.Zeichen[z.Code] = c;
        z.Vorschub = float(s.TrueType->Vorschub(z.Code));
    }
    return z;
}

// Width in thousandths of the font size, as a plain sum of advances without kerning. A result of
// 2500 at size 12 means 2500 * 12 / 1000 = 30 units on the page.
double PdfSchreiber::Breite(int schrift, QStringView text)
{
    tSchrift& s = *m_schriften[size_t(schrift)];
    double breite = 0;
    for (QChar c : text)
        breite += Zeichen(s, c.unicode()).Vorschub;
    return breite;
}

// Appends only the string itself; choosing the font and the operator that shows the text are left
// to the caller. The font chosen there must be the one given here, since the codes mean nothing in
// another.
void PdfSchreiber::HaengeTextAn(std::string& inhalt, int schrift, QStringView text)
{
    tSchrift& s = *m_schriften[size_t(schrift)];
    // A literal string of the codes (two bytes per glyph, one for a font of outlines); bytes that end the
    // string, escape, or would be read as a line end are escaped.
    auto byte = [&inhalt](quint8 b) {
        // This applies to each byte, not to each character: glyph 296 is 0x0128, and its low byte
        // 0x28 is an opening bracket, so it goes out as 0x01, backslash, bracket.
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

void PdfSchreiber::BeginneSeite(double breite, double hoehe)
{
    m_breite = breite;
    m_hoehe = hoehe;
    m_inhalt.clear(); // keeps its capacity: the pages of a table are alike
}

// Writes the content first and then the page object that refers to it. Parent and resources are
// named by their reserved numbers, although both are written only in Beende. The order in
// m_seitenObjekte is the page order of the document.
bool PdfSchreiber::BeendeSeite()
{
    const int inhalt = NeuesObjekt(), seite = NeuesObjekt();
    // The byte array only points into m_inhalt, so the buffer may be cleared only after the stream
    // is written.
    SchreibeStrom(inhalt, QByteArray::fromRawData(m_inhalt.data(), static_cast<qsizetype>(m_inhalt.size())));
    m_inhalt.clear();
    QByteArray text = "<< /Type /Page /Parent " + QByteArray::number(m_seiten) + " 0 R /MediaBox [0 0 ";
    PdfZahl::HaengeAn(text, m_breite);
    text += ' ';
    PdfZahl::HaengeAn(text, m_hoehe);
    text += "] /Resources " + QByteArray::number(m_ressourcen) + " 0 R /Contents " + QByteArray::number(inhalt) + " 0 R >>\nendobj\n";
    BeginneObjekt(seite);
    m_seitenObjekte.push_back(seite);
    return Schreibe(text);
}

// Writes the five objects of a TrueType font, or hands a font of outlines on. Subset, name and
// widths are all made from the same Benutzt and so fit together; text appended after this point
// could use glyphs that are not in the file.
bool PdfSchreiber::SchreibeSchrift(tSchrift& s)
{
    if (s.Umrisse)
        return SchreibeUmrisse(s);
    const TrueTypeSchrift& tt = *s.TrueType;
    const QByteArray datei = tt.Teilmenge(s.Benutzt);
    const QByteArray name = tt.Teilmengenname(s.Benutzt);
    const QByteArray breiten = tt.Breitenliste(s.Benutzt);
    const TrueTypeSchrift::tMasse m = tt.Masse();
    auto zahl = [](double wert) {
        QByteArray t;
        PdfZahl::HaengeAn(t, wert);
        return t;
    };

    // Identity-H together with the identity map from CID to glyph makes the two bytes in the text
    // the glyph number itself, so no encoding table is needed.
    BeginneObjekt(s.Typ0);
    Schreibe("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(s.Cid) +
             " 0 R] /ToUnicode " + QByteArray::number(s.Unicode) + " 0 R >>\nendobj\n");
    BeginneObjekt(s.Cid);
    Schreibe("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " + QByteArray::number(s.Beschreibung) +
             " 0 R /W " + breiten + " /CIDToGIDMap /Identity >>\nendobj\n");
    BeginneObjekt(s.Beschreibung);
    Schreibe("<< /Type /FontDescriptor /FontName /" + name + " /Flags 32 /FontBBox [" + zahl(m.Links) + ' ' + zahl(m.Unten) + ' ' + zahl(m.Rechts) +
             ' ' + zahl(m.Oben) + "] /ItalicAngle 0 /Ascent " + zahl(m.Aufstieg) + " /Descent " + zahl(m.Abstieg) + " /CapHeight " +
             zahl(m.Versalhoehe) + " /StemV 80 /FontFile2 " + QByteArray::number(s.Datei) + " 0 R >>\nendobj\n");
    // /Length1 is the size of the font file before compression, while /Length, added by
    // SchreibeStrom, is the size after it.
    SchreibeStrom(s.Datei, datei, " /Length1 " + QByteArray::number(datei.size()));

    std::vector<std::pair<int, char32_t>> paare;
    for (int g = 0; g < s.Glyphenzahl; ++g)
        if (s.Zeichen[size_t(g)])
            paare.emplace_back(g, s.Zeichen[size_t(g)]);
    return SchreibeUnicode(s.Unicode, paare, true);
}

// Writes the font as Type 3. The glyph procedures go out first, as objects of their own numbered
// only now, and the font dictionary that lists them follows.
bool PdfSchreiber::SchreibeUmrisse(tSchrift& s)
{
    // Each glyph used is a procedure that fills its outline, in thousandths of the font's size.
    const QRawFont& gross = s.Gross;
    QByteArray procs, breiten, namen;
    QRectF rahmen;
    std::vector<std::pair<int, char32_t>> paare;
    for (size_t code = 1; code < s.Codeglyphen.size(); ++code) {
        const quint32 glyphe = s.Codeglyphen[code];
        const QPainterPath umriss = gross.pathForGlyph(glyphe);
        const QList<QPointF> vorschub = gross.advancesForGlyphIndexes(QList<quint32>{glyphe}, QRawFont::UseDesignMetrics);
        const double breite = vorschub.isEmpty() ? 0 : vorschub.first().x();
        const QRectF r = umriss.boundingRect();
        rahmen = rahmen.united(r);
        QByteArray p;
        PdfZahl::HaengeAn(p, breite);
        p += " 0 ";
        // Qt's y axis points down and that of PDF up, so y changes its sign and top and bottom
        // swap roles: a box from top -700 to bottom 200 becomes -200 to 700.
        for (double v : {r.left(), -r.bottom(), r.right(), -r.top()}) {
            PdfZahl::HaengeAn(p, v);
            p += ' ';
        }
        // This operator declares advance and bounding box and leaves the colour to the text being
        // shown; the procedure must therefore set no colour itself.
        p += "d1\n";
        for (int i = 0; i < umriss.elementCount(); ++i) {
            const QPainterPath::Element e = umriss.elementAt(i);
            // Qt stores a curve as three elements in a row, two control points and the end point,
            // which is also the order the PDF curve operator takes. The loop below reads all
            // three, and `i` then skips the two extra ones.
            const int punkte = e.type == QPainterPath::CurveToElement ? 3 : 1;
            for (int k = 0; k < punkte; ++k) {
                const QPainterPath::Element q = umriss.elementAt(i + k);
                PdfZahl::HaengeAn(p, q.x);
                p += ' ';
                PdfZahl::HaengeAn(p, -q.y);
                p += ' ';
            }
            p += e.type == QPainterPath::MoveToElement ? "m\n" : e.type == QPainterPath::LineToElement ? "l\n" : "c\n";
            i += punkte - 1;
        }
        // A blank glyph such as a space has no path to fill; its procedure consists of the advance
        // and box alone.
        if (!umriss.isEmpty())
            p += umriss.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n"; // the rule Qt fills the outline with
        const int nummer = NeuesObjekt();
        SchreibeStrom(nummer, p);
        procs += "/g" + QByteArray::number(qulonglong(code)) + ' ' + QByteArray::number(nummer) + " 0 R ";
        namen += "/g" + QByteArray::number(qulonglong(code)) + ' ';
        PdfZahl::HaengeAn(breiten, breite);
        breiten += ' ';
        if (s.Zeichen[code])
            paare.emplace_back(int(code), s.Zeichen[code]);
    }
    QByteArray text = "<< /Type /Font /Subtype /Type3 /Name /" + s.Name + " /FontBBox [";
    for (double v : {rahmen.left(), -rahmen.bottom(), rahmen.right(), -rahmen.top()}) {
        PdfZahl::HaengeAn(text, v);
        text += ' ';
    }
    // If no glyph was used, this stays at 1 and a single width of 0 is written, so that the widths
    // still match the range from first to last code.
    const QByteArray letzter = QByteArray::number(qulonglong(std::max<size_t>(1, s.Codeglyphen.size() - 1)));
    // /Differences starts at 1 and lists the names in code order, which ties code 1 to /g1, code 2
    // to /g2 and so on. The font matrix scales the thousandths of the outlines back to the font
    // size.
    text += "] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << " + procs + ">> /Encoding << /Type /Encoding /Differences [1 " + namen +
            "] >> /FirstChar 1 /LastChar " + letzter + " /Widths [" + (breiten.isEmpty() ? QByteArray("0") : breiten) +
            "] /Resources << >> /ToUnicode " + QByteArray::number(s.Unicode) + " 0 R >>\nendobj\n";
    BeginneObjekt(s.Typ0);
    Schreibe(text);
    return SchreibeUnicode(s.Unicode, paare, false);
}

// `zweiBytes` must match how HaengeTextAn writes the codes: two bytes for TrueType, one for
// outlines.
bool PdfSchreiber::SchreibeUnicode(int nummer, const std::vector<std::pair<int, char32_t>>& paare, bool zweiBytes)
{
    return SchreibeStrom(nummer, TrueTypeSchrift::Unicodekarte(paare, zweiBytes));
}

// Completes the file and must be the last call, after the last page has ended. The fonts come
// first because their glyphs are now settled. Results in between are not checked, since an earlier
// failure makes the last write fail too; `fehler` is set only then.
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
    Schreibe("<< /Title " + HexText(titel) + " /Author " + HexText(autor) + " /Creator " + HexText(ersteller) + " /Producer " + HexText(ersteller) +
             " /CreationDate " + Datum(erstellt) + " >>\nendobj\n");

    // The place where the table will start, taken before it is written; the reader finds the table
    // through this number after "startxref".
    const qint64 verweise = m_position;
    // The size is read only here because writing outline fonts still adds objects. Entry 0 is the
    // fixed head of the free list.
    QByteArray tabelle = "xref\n0 " + QByteArray::number(qulonglong(m_stellen.size())) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < m_stellen.size(); ++i)
        tabelle += QByteArray::number(m_stellen[i] + 10000000000LL).mid(1) + " 00000 n \n";
    // The identifier comes from title, creation time and file length so far. Both halves of /ID
    // are equal, as is usual for a newly made file.
    const QByteArray kennung =
        QCryptographicHash::hash((titel + erstellt.toString(Qt::ISODateWithMs) + QString::number(m_position)).toUtf8(), QCryptographicHash::Md5)
            .toHex();
    tabelle += "trailer\n<< /Size " + QByteArray::number(qulonglong(m_stellen.size())) + " /Root 1 0 R /Info 4 0 R /ID [<" + kennung + "> <" +
               kennung + ">] >>\nstartxref\n" + QByteArray::number(verweise) + "\n%%EOF\n";
    if (!Schreibe(tabelle)) {
        fehler = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden: ") + DateiRoutinen::Fehlertext(m_ziel.errorString());
        return false;
    }
    return true;
}
