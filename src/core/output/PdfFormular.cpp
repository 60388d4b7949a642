/*
 * Loads a PDF form template with qpdf, sets field values and draws the text fields' appearances
 * itself, with embedded TrueType fonts where they are found and with the template's font
 * otherwise. `Lade` replaces the whole document state; the setters then change its objects in
 * place. Drawing gives each glyph a code and embeds only empty font shells, which `AlsBytes` fills
 * with the final subset just before writing. The font store belongs to the form object and
 * survives a new `Lade`. `SchreibeMitDokumentinfo` works apart from all this, on a PDF read from
 * disk.
 */
#include "output/PdfFormular.h"
#include "output/PdfZahl.h"

#include "basis/DateiRoutinen.h"
#include "basis/Zeichensatz.h"
#include "output/Strichcode.h"
#include "output/TrueTypeSchrift.h"
#include "platform/Dateirechte.h"
#include "platform/Schriftdateien.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

/**
 * A font of ours in the open document: the objects that name it, filled with the subset of the glyphs
 * used when the document is written.
 */
struct tEingebettet {
    QPDFObjectHandle Typ0, Cid, Beschreibung, Datei, Unicode;
    /** The CID map: our code i is glyph Karte[i] of the subset. */
    QPDFObjectHandle Karte;
    std::vector<quint16> Glyphen{0}; ///< the font's glyph behind each code of ours, in the order of first use
    QHash<quint16, quint16> Codes;   ///< the other way round
    std::map<int, char32_t> Zeichen; ///< code → the character it stands for
    /** Holds every letter of Windows-1252: a viewer that draws a field anew in this font finds them. */
    bool MitWindows1252 = false;

    // Gives a glyph of the font the code it has in the content streams, adding it on first use.
    // Code 0 is kept for the missing glyph, which `Glyphen` holds from the start, so the first
    // real glyph gets 1: asking for glyphs 36, 68 and 36 returns 1, 2 and 1. A code once given
    // must not change, because streams already drawn contain it.
    quint16 Code(quint16 glyphe)
    {
        if (glyphe == 0)
            return 0;
        auto it = Codes.constFind(glyphe);
        if (it == Codes.constEnd()) {
            it = Codes.insert(glyphe, quint16(Glyphen.size()));
            Glyphen.push_back(glyphe);
        }
        return *it;
    }
};

} // namespace

// Kept apart from `Daten`, so that loading another template does not search and parse the font
// files again. `Gesucht` tells a search that found nothing from one not yet made.
struct PdfFormular::Schriftvorrat {
    bool Gesucht = false;
    /** The fonts values are drawn with, in the order they are tried for a character. */
    std::vector<std::shared_ptr<const TrueTypeSchrift>> Schriften;
};

// The state of one loaded template, replaced as a whole by `Lade`. The order of the members
// matters: qpdf reads from `Inhalt` without copying it, and `Formular` refers to `*Pdf`, so
// destruction in reverse order removes the users before what they use.
struct PdfFormular::Daten {
    QByteArray Inhalt;
    std::unique_ptr<QPDF> Pdf;
    std::unique_ptr<QPDFAcroFormDocumentHelper> Formular;
    std::vector<std::pair<QString, QPDFObjectHandle>> Felder; ///< terminal fields by qualified name, in order
    QHash<QString, size_t> Index;
    std::vector<tEingebettet> Eingebettet; ///< parallel to the fonts of the store; empty objects while unused

    // The helper is a new wrapper, but its handle refers to the same PDF object as the document,
    // so changes made through it reach the written file. An entry of `Index` is the field's
    // position in `Felder`.
    std::optional<QPDFFormFieldObjectHelper> Feld(const QString& name) const
    {
        const auto it = Index.constFind(name);
        if (it == Index.constEnd())
            return std::nullopt;
        return QPDFFormFieldObjectHelper(Felder[*it].second);
    }
};

namespace {

QString AusUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string NachUtf8(const QString& s)
{
    return s.toUtf8().toStdString();
}

struct tSchrift {
    QString Name = QStringLiteral("Helv");
    double Groesse = 0;
};

const QRegularExpression& SchriftMuster()
{
    // Finds font name and size in a default appearance: in "0 g /Helv 9.5 Tf" group 1 is "Helv"
    // and group 2 is "9.5". The slash lies directly before group 1, which `ErneuereAnsicht` relies
    // on when it replaces the name.
    static const QRegularExpression muster(QStringLiteral("/([^\\s/]+)\\s+([-\\d.]+)\\s+Tf"));
    return muster;
}

tSchrift SchriftAus(const std::string& da)
{
    // Without a match the defaults stay: Helv with size 0, which in PDF means automatic size and
    // which `ErneuereAnsicht` turns into one derived from the widget's height.
    tSchrift s;
    const auto treffer = SchriftMuster().match(AusUtf8(da));
    if (treffer.hasMatch()) {
        s.Name = treffer.captured(1);
        s.Groesse = treffer.captured(2).toDouble();
    }
    return s;
}

/** A PDF string literal of Windows-1252 bytes. */
QByteArray Literal(const QString& text)
{
    QByteArray ergebnis = "(";
    // Parentheses and backslashes would end or alter the literal, so they get a backslash; bytes
    // outside printable ASCII become octal codes. "ä" is byte 228 in Windows-1252 and comes out as
    // \344. The padding to three digits keeps a following digit from being read as part of the
    // code.
    for (char c : Zeichensatz::NachWindows1252(text)) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            ergebnis += '\\';
            ergebnis += c;
        } else if (b < 32 || b > 126) {
            ergebnis += '\\' + QByteArray::number(b, 8).rightJustified(3, '0');
        } else {
            ergebnis += c;
        }
    }
    return ergebnis + ')';
}

/** The document as PDF bytes with compressed streams. */
std::optional<QByteArray> InBytes(QPDF& pdf, QString& fehler)
{
    // qpdf reports failures by exceptions; they end here as text in `fehler`, so callers only have
    // to test the optional.
    try {
        QPDFWriter schreiber(pdf);
        schreiber.setOutputMemory();
        schreiber.setCompressStreams(true);
        schreiber.setStaticID(false);
        schreiber.write();
        std::shared_ptr<Buffer> puffer = schreiber.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(puffer->getBuffer()), static_cast<qsizetype>(puffer->getSize()));
    } catch (const std::exception& e) {
        fehler = QStringLiteral("PDF kann nicht geschrieben werden: ") + QString::fromLocal8Bit(e.what());
        return std::nullopt;
    }
}

QPDFObjectHandle SchriftRessource(QPDF& pdf, const QString& name)
{
    // The result is a null object when the form has no font resources or does not list the name,
    // so callers have to test it before use.
    QPDFObjectHandle dr = pdf.getRoot().getKey("/AcroForm").getKey("/DR");
    if (!dr.isDictionary() || !dr.getKey("/Font").isDictionary())
        return QPDFObjectHandle::newNull();
    return dr.getKey("/Font").getKey(NachUtf8(QLatin1Char('/') + name));
}

/** The font files values are drawn with: one with Helvetica's widths first, then one for letters it lacks. */
const QStringList& Hauptschriften()
{
    static const QStringList namen{QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("arial.ttf")};
    return namen;
}
const QStringList& Ersatzschriften()
{
    static const QStringList namen{QStringLiteral("DejaVuSans.ttf"), QStringLiteral("segoeui.ttf")};
    return namen;
}

/** A number for a PDF object, written as the program's PDF writer writes numbers (qpdf's own way goes through a stream). */
QPDFObjectHandle Zahl(double wert)
{
    std::string text;
    PdfZahl::HaengeAn(text, wert);
    return QPDFObjectHandle::newReal(text);
}

/** The name of our font `i` in the resources of the form. */
std::string Ressourcenname(size_t i)
{
    return "/ZantorSchrift" + std::to_string(i);
}

/** Letters that need shaping or a right-to-left order, which a line of glyphs side by side would garble. */
bool BrauchtSatz(char32_t c)
{
    const QChar::Direction richtung = QChar::direction(c);
    if (richtung == QChar::DirR || richtung == QChar::DirAL)
        return true;
    switch (QChar::script(c)) {
    case QChar::Script_Syriac:
    case QChar::Script_Thaana:
    case QChar::Script_Nko:
    case QChar::Script_Devanagari:
    case QChar::Script_Bengali:
    case QChar::Script_Gurmukhi:
    case QChar::Script_Gujarati:
    case QChar::Script_Oriya:
    case QChar::Script_Tamil:
    case QChar::Script_Telugu:
    case QChar::Script_Kannada:
    case QChar::Script_Malayalam:
    case QChar::Script_Sinhala:
    case QChar::Script_Tibetan:
    case QChar::Script_Myanmar:
    case QChar::Script_Khmer:
    case QChar::Script_Mongolian:
        return true;
    default:
        return false;
    }
}

/** A value as it is drawn: composed letters, a tab as a blank. */
QString Gezeichnet(const QString& wert)
{
    // Composition matters because each code point is drawn as one glyph: "a" followed by a
    // combining diaeresis becomes the single letter "ä". `NichtDarstellbar` and the drawing both
    // go through here, so that they judge the same characters.
    return wert.normalized(QString::NormalizationForm_C).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

/**
 * The first of the fonts that has the character (`zuerst` tried before the others), -1 when none has it or
 * it is not to be drawn; `glyphe` gets the character's glyph in that font.
 */
int SchriftFuer(const std::vector<std::shared_ptr<const TrueTypeSchrift>>& schriften, char32_t c, size_t zuerst = 0, quint16* glyphe = nullptr)
{
    // Control characters and surrogates have nothing to draw. Below 0x250 the letters are Latin,
    // so the costlier look at direction and script is skipped there.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || (c >= 0x250 && BrauchtSatz(c)))
        return -1;
    for (size_t k = 0; k <= schriften.size(); ++k) {
        // Step 0 tries `zuerst`, the later steps go through the list from its start and leave
        // `zuerst` out. With two fonts and `zuerst` = 1 the order is 1, 0. An empty list falls
        // through to -1.
        const size_t i = k == 0 ? zuerst : k - 1;
        if (i >= schriften.size() || (k > 0 && i == zuerst))
            continue;
        if (const quint16 g = schriften[i]->Glyphe(c)) {
            if (glyphe)
                *glyphe = g;
            return int(i);
        }
    }
    return -1;
}

QString Zeichenangabe(char32_t c)
{
    // A control character would be invisible in a message, so it is named by its number: 7 becomes
    // "U+0007".
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return QStringLiteral("U+") + QString::number(quint32(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QLatin1Char('"') + QString::fromUcs4(&c, 1) + QLatin1Char('"');
}

} // namespace

PdfFormular::PdfFormular()
    : d(std::make_unique<Daten>())
    , m_vorrat(std::make_unique<Schriftvorrat>())
{
}

// Searches on first use. `Gesucht` is set before the search, so a machine without the fonts is not
// searched again for each field. A font file that cannot be read counts as not found. At most two
// fonts result, the main one at position 0; these positions are also the numbers used in
// `Eingebettet` and by `Ressourcenname`.
const PdfFormular::Schriftvorrat& PdfFormular::Vorrat() const
{
    if (!m_vorrat->Gesucht) {
        m_vorrat->Gesucht = true;
        for (const QStringList* namen : {&Hauptschriften(), &Ersatzschriften()}) {
            const QString pfad = Schriftdateien::Finde(*namen);
            QString fehler;
            if (auto schrift = pfad.isEmpty() ? nullptr : TrueTypeSchrift::AusDatei(pfad, fehler))
                m_vorrat->Schriften.push_back(std::move(schrift));
            // Without the font of Helvetica's widths the template's own font draws, as forms always had it.
            if (m_vorrat->Schriften.empty())
                break;
        }
    }
    return *m_vorrat;
}

// Switches between the two ways of drawing: glyph codes in embedded fonts, or Windows-1252 text in
// the template's font. The check of a value and its drawing both ask here and must keep doing so,
// or a value could pass by one way and be drawn by the other.
bool PdfFormular::HatEigeneSchriften() const
{
    return !Vorrat().Schriften.empty();
}

// Defaulted at this point because `unique_ptr` needs the complete types `Daten` and
// `Schriftvorrat` to delete them.
PdfFormular::~PdfFormular() = default;

bool PdfFormular::Lade(const QString& pfad, QString& fehler)
{
    // The old document is dropped before the new one is read, so after a failure the object is
    // empty and `IstGeladen` is false, whatever it held before.
    d = std::make_unique<Daten>();
    // A form template has some hundred kilobytes; nothing but a regular file of 64 MB at most is read.
    QString grund;
    auto inhalt = DateiRoutinen::LiesBegrenzt(pfad, 64LL * 1024 * 1024, grund);
    if (!inhalt) {
        fehler = QStringLiteral("Vorlage kann nicht gelesen werden: ") + grund;
        return false;
    }
    d->Inhalt = std::move(*inhalt);
    try {
        d->Pdf = std::make_unique<QPDF>();
        d->Pdf->setSuppressWarnings(true);
        // qpdf keeps a pointer to these bytes and reads objects from them when needed, so `Inhalt`
        // must stay unchanged as long as `Pdf` lives. The path serves here only as the name in
        // qpdf's error texts.
        d->Pdf->processMemoryFile(NachUtf8(pfad).c_str(), d->Inhalt.constData(), static_cast<size_t>(d->Inhalt.size()));
        d->Formular = std::make_unique<QPDFAcroFormDocumentHelper>(*d->Pdf);
        for (QPDFFormFieldObjectHelper& feld : d->Formular->getFormFields()) {
            // The size before the append is the position the field is about to get.
            d->Index.insert(AusUtf8(feld.getFullyQualifiedName()), d->Felder.size());
            d->Felder.emplace_back(AusUtf8(feld.getFullyQualifiedName()), feld.getObjectHandle());
        }
    } catch (const std::exception& e) {
        fehler = QStringLiteral("Vorlage ist kein lesbares PDF: ") + QString::fromLocal8Bit(e.what());
        // The exception may come after `Pdf` was set, and a set `Pdf` counts as loaded; starting
        // afresh removes the half-built state.
        d = std::make_unique<Daten>();
        return false;
    }
    return true;
}

bool PdfFormular::IstGeladen() const
{
    return d->Pdf != nullptr;
}

QStringList PdfFormular::Feldnamen() const
{
    QStringList namen;
    for (const auto& [name, objekt] : d->Felder)
        namen << name;
    return namen;
}

bool PdfFormular::HatFeld(const QString& name) const
{
    return d->Feld(name).has_value();
}

QString PdfFormular::Wert(const QString& name) const
{
    auto feld = d->Feld(name);
    if (!feld)
        return QString();
    // Both kinds of value are covered: text is held as a string, a check box's state as a name.
    // qpdf gives the name with its slash, so "/Ja" comes back as "Ja". A missing field and one
    // without a value both give an empty text.
    QPDFObjectHandle v = feld->getValue();
    if (v.isString())
        return AusUtf8(v.getUTF8Value());
    if (v.isName())
        return AusUtf8(v.getName()).mid(1);
    return QString();
}

bool PdfFormular::IstMehrzeilig(const QString& name) const
{
    auto feld = d->Feld(name);
    // Bit 13 of the field flags, value 4096, is PDF's multi-line flag for text fields.
    return feld && (feld->getFlags() & (1 << 12));
}

std::optional<QString> PdfFormular::NichtDarstellbar(const QString& name, const QString& wert) const
{
    // In a loaded template a missing field raises no objection, since nothing will be drawn there.
    // Without a template the characters can still be tested; only the look at the field's own font
    // is left out, further down.
    auto feld = d->Feld(name);
    if (!feld && IstGeladen())
        return std::nullopt;
    auto meldung = [&name](char32_t c) {
        return QStringLiteral("Das Zeichen %1 kann im Formularfeld %2 nicht dargestellt werden").arg(Zeichenangabe(c), name);
    };
    if (HatEigeneSchriften()) {
        const auto& schriften = Vorrat().Schriften;
        // Line breaks pass, because the drawing splits at them or turns them into blanks. Any
        // other character needs a glyph in one of the fonts, and the first one without is named.
        for (char32_t c : Gezeichnet(wert).toUcs4())
            if (c != U'\r' && c != U'\n' && SchriftFuer(schriften, c) < 0)
                return meldung(c);
        return std::nullopt;
    }
    for (char32_t c : wert.toUcs4()) {
        bool ok = false;
        Zeichensatz::NachWindows1252(QString::fromUcs4(&c, 1), &ok);
        if (!ok && c != U'\r' && c != U'\n')
            return meldung(c);
    }
    // ASCII is accepted whatever the encoding of the template's font. Letters beyond it need a
    // font declared with WinAnsiEncoding, because `Literal` writes Windows-1252 bytes.
    const bool nurAscii = std::all_of(wert.begin(), wert.end(), [](QChar c) { return c.unicode() < 128; });
    if (nurAscii || !feld)
        return std::nullopt;
    const tSchrift schrift = SchriftAus(feld->getDefaultAppearance());
    QPDFObjectHandle font = SchriftRessource(*d->Pdf, schrift.Name);
    if (!font.isDictionary() || !font.getKey("/Encoding").isNameAndEquals("/WinAnsiEncoding"))
        return QStringLiteral("Die Schrift des Formularfelds %1 kann keine Umlaute darstellen").arg(name);
    return std::nullopt;
}

// Creates the font's objects once per document and links them: the Type0 font, its descendant CID
// font, the descriptor, and empty streams for the font file, the CID map and the Unicode map. What
// depends on the glyphs used (stream contents, names, widths) is added by `SchreibeSchriften`. A
// further call for the same font finds `Typ0` set and returns.
void PdfFormular::BetteEin(size_t i)
{
    // Grows once to the full number of fonts. Later calls therefore do not move the entries, and
    // references into the vector stay valid while other fonts are embedded.
    if (d->Eingebettet.size() <= i)
        d->Eingebettet.resize(Vorrat().Schriften.size());
    tEingebettet& e = d->Eingebettet[i];
    if (e.Typ0.isInitialized() && !e.Typ0.isNull())
        return;
    QPDF& pdf = *d->Pdf;
    const TrueTypeSchrift& schrift = *Vorrat().Schriften[i];
    e.Datei = QPDFObjectHandle::newStream(&pdf, std::string());
    e.Unicode = QPDFObjectHandle::newStream(&pdf, std::string());
    const TrueTypeSchrift::tMasse m = schrift.Masse();
    // Built key by key: the parser would cost more than the rest of the font's set-up.
    auto name = [](const char* n) { return QPDFObjectHandle::newName(n); };
    QPDFObjectHandle beschreibung = QPDFObjectHandle::newDictionary();
    beschreibung.replaceKey("/Type", name("/FontDescriptor"));
    beschreibung.replaceKey("/Flags", QPDFObjectHandle::newInteger(32));
    beschreibung.replaceKey("/ItalicAngle", QPDFObjectHandle::newInteger(0));
    beschreibung.replaceKey("/StemV", QPDFObjectHandle::newInteger(80));
    beschreibung.replaceKey("/FontBBox",
                            QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{Zahl(m.Links), Zahl(m.Unten), Zahl(m.Rechts), Zahl(m.Oben)}));
    beschreibung.replaceKey("/Ascent", Zahl(m.Aufstieg));
    beschreibung.replaceKey("/Descent", Zahl(m.Abstieg));
    beschreibung.replaceKey("/CapHeight", Zahl(m.Versalhoehe));
    beschreibung.replaceKey("/FontFile2", e.Datei);
    e.Beschreibung = pdf.makeIndirectObject(beschreibung);
    QPDFObjectHandle system = QPDFObjectHandle::newDictionary();
    system.replaceKey("/Registry", QPDFObjectHandle::newString("Adobe"));
    system.replaceKey("/Ordering", QPDFObjectHandle::newString("Identity"));
    system.replaceKey("/Supplement", QPDFObjectHandle::newInteger(0));
    QPDFObjectHandle cid = QPDFObjectHandle::newDictionary();
    cid.replaceKey("/Type", name("/Font"));
    cid.replaceKey("/Subtype", name("/CIDFontType2"));
    cid.replaceKey("/CIDSystemInfo", system);
    e.Karte = QPDFObjectHandle::newStream(&pdf, std::string());
    cid.replaceKey("/CIDToGIDMap", e.Karte);
    cid.replaceKey("/FontDescriptor", e.Beschreibung);
    e.Cid = pdf.makeIndirectObject(cid);
    QPDFObjectHandle typ0 = QPDFObjectHandle::newDictionary();
    typ0.replaceKey("/Type", name("/Font"));
    typ0.replaceKey("/Subtype", name("/Type0"));
    // Identity-H reads the text two bytes at a time and takes the number as the CID, which is why
    // the drawing writes four hex digits per glyph.
    typ0.replaceKey("/Encoding", name("/Identity-H"));
    typ0.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{e.Cid}));
    typ0.replaceKey("/ToUnicode", e.Unicode);
    e.Typ0 = pdf.makeIndirectObject(typ0);
    // Named in the form's resources too, so that a viewer that draws the fields anew finds it.
    QPDFObjectHandle acroform = pdf.getRoot().getKey("/AcroForm");
    if (acroform.isDictionary()) {
        if (!acroform.getKey("/DR").isDictionary())
            acroform.replaceKey("/DR", QPDFObjectHandle::newDictionary());
        QPDFObjectHandle dr = acroform.getKey("/DR");
        if (!dr.getKey("/Font").isDictionary())
            dr.replaceKey("/Font", QPDFObjectHandle::newDictionary());
        dr.getKey("/Font").replaceKey(Ressourcenname(i), e.Typ0);
    }
}

// Fills the font shells from the glyphs collected so far. Streams and keys are replaced, not added
// to, so it can run again after further values have been set. Fonts that were never needed have no
// `Typ0` and are passed over.
void PdfFormular::SchreibeSchriften()
{
    for (size_t i = 0; i < d->Eingebettet.size(); ++i) {
        tEingebettet& e = d->Eingebettet[i];
        if (!e.Typ0.isInitialized() || e.Typ0.isNull())
            continue;
        const TrueTypeSchrift& schrift = *Vorrat().Schriften[i];
        // A compact subset; the codes of the content, in the order of first use, lead to its glyphs through the CID map.
        const TrueTypeSchrift::tDichteTeilmenge teil = schrift.DichteTeilmenge(e.Glyphen);
        const QByteArray& datei = teil.Datei;
        std::string karte;
        karte.reserve(2 * teil.Neu.size());
        // Two bytes per code, high byte first: if code 5 leads to glyph 300 of the subset, bytes
        // 10 and 11 of the map are 01 and 2C in hex.
        for (const quint16 g : teil.Neu) {
            karte.push_back(char(g >> 8));
            karte.push_back(char(g & 0xFF));
        }
        e.Karte.replaceStreamData(karte, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        // Compressed here at zlib's fastest level (the writer keeps a compressed stream as it is): most
        // of a subset is glyph outlines, which a higher level barely makes smaller.
        const QByteArray gepackt = qCompress(datei, 1).mid(4);
        // `qCompress` puts the uncompressed length in four bytes before the zlib data; with these
        // cut off, the rest is what FlateDecode expects. /Length1 takes the size before
        // compression.
        e.Datei.replaceStreamData(gepackt.toStdString(), QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
        e.Datei.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(datei.size()));
        // The name is made from the set of glyphs used. PDF expects the same one in the font, its
        // descendant and the descriptor, so the three are set together.
        std::vector<bool> benutzt(size_t(schrift.Glyphenzahl()), false);
        for (const quint16 g : e.Glyphen)
            benutzt[g] = true;
        const std::string name = "/" + schrift.Teilmengenname(benutzt).toStdString();
        e.Typ0.replaceKey("/BaseFont", QPDFObjectHandle::newName(name));
        e.Cid.replaceKey("/BaseFont", QPDFObjectHandle::newName(name));
        e.Beschreibung.replaceKey("/FontName", QPDFObjectHandle::newName(name));
        // The widths are asked for by the font's own glyph numbers but stored by our codes: the
        // list starts at code 0, and its entry i belongs to code i. It therefore has to follow the
        // order of `Glyphen`.
        std::vector<QPDFObjectHandle> breiten;
        for (const quint16 g : e.Glyphen)
            breiten.push_back(Zahl(schrift.Vorschub(g)));
        e.Cid.replaceKey(
            "/W", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newArray(breiten)}));
        std::vector<std::pair<int, char32_t>> paare(e.Zeichen.begin(), e.Zeichen.end());
        e.Unicode.replaceStreamData(TrueTypeSchrift::Unicodekarte(paare, true).toStdString(), QPDFObjectHandle::newNull(),
                                    QPDFObjectHandle::newNull());
    }
}

// Sets a field's value and its look together; false means that there is no such field. For a check
// box, an empty value or "Off" clears it and any other value ticks it.
bool PdfFormular::SetzeWert(const QString& name, const QString& wert)
{
    auto feld = d->Feld(name);
    if (!feld)
        return false;
    QPDFObjectHandle objekt = feld->getObjectHandle();
    if (feld->isCheckbox()) {
        // The on-state is the template's own name ("Ja"), not the "Yes" qpdf would set.
        const bool an = !wert.isEmpty() && wert != QStringLiteral("Off");
        for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
            // The name is taken from the widget's own normal appearances, as the key that is not
            // /Off. A widget without such a key stays at /Off.
            std::string zustand = "/Off";
            QPDFObjectHandle ap = widget.getAppearanceDictionary();
            if (an && ap.isDictionary() && ap.getKey("/N").isDictionary())
                for (const std::string& k : ap.getKey("/N").getKeys())
                    if (k != "/Off")
                        zustand = k;
            widget.getObjectHandle().replaceKey("/AS", QPDFObjectHandle::newName(zustand));
            objekt.replaceKey("/V", QPDFObjectHandle::newName(zustand));
        }
        return true;
    }
    // An empty field stays as the template left it: there is nothing to draw.
    if (wert.isEmpty() && Wert(name).isEmpty())
        return true;
    // An empty value over an old one gets here too, and clears the drawn text. The value has to be
    // stored first, because `ErneuereAnsicht` reads it back from the field.
    objekt.replaceKey("/V", QPDFObjectHandle::newUnicodeString(NachUtf8(wert)));
    return ErneuereAnsicht(name);
}

// Redraws a text field from its stored value in two steps. First the value becomes text operators,
// line by line, which do not depend on a widget; then each widget of the field gets a stream of
// its own, fitted to its rectangle. Check boxes are left alone, since their looks come from the
// template.
bool PdfFormular::ErneuereAnsicht(const QString& name)
{
    auto feld = d->Feld(name);
    if (!feld)
        return false;
    if (feld->isCheckbox())
        return true;
    const QString wert = Wert(name);
    const bool mehrzeilig = IstMehrzeilig(name);
    // The size outlasts repeated redraws, because further down only the font's name in the default
    // appearance is exchanged.
    tSchrift schrift = SchriftAus(feld->getDefaultAppearance());
    QPDFObjectHandle font = SchriftRessource(*d->Pdf, schrift.Name);
    const bool eigene = HatEigeneSchriften();
    const QString gezeichnet = eigene ? Gezeichnet(wert) : wert;
    // Only multi-line fields are split; elsewhere a line break becomes a blank, so that the value
    // stays on one line.
    QStringList zeilen =
        mehrzeilig ? QString(gezeichnet).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'))
                   : QStringList{QString(gezeichnet).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '))};

    // Each line as runs of glyphs of one font; our fonts go into the document as they are first needed.
    // "@" stands for the font size, which may differ from widget to widget.
    std::vector<bool> gebraucht;
    std::vector<QByteArray> texte; // the text operators of each line, font changes included
    if (eigene) {
        const auto& schriften = Vorrat().Schriften;
        gebraucht.assign(schriften.size(), false);
        // The field's font: the first that has every letter of the value, so that a viewer that draws the
        // field anew from the font its appearance names finds every glyph; other fonts only for the rest.
        size_t haupt = 0;
        // Control characters are left out of the test. When no single font has the whole value,
        // position 0 stays the main font and the letters it lacks come from the others.
        const QList<uint> alle = gezeichnet.toUcs4();
        for (size_t i = 0; i < schriften.size(); ++i)
            if (std::all_of(alle.begin(), alle.end(), [&](uint c) { return c < 0x20 || schriften[i]->Glyphe(c) != 0; })) {
                haupt = i;
                break;
            }
        for (const QString& zeile : zeilen) {
            QByteArray text;
            // A run goes on while the font stays the same; a change closes the hex string and
            // opens the next one with its own Tf. In a document without any glyph used so far, the
            // line "AB" in the first font becomes "/ZantorSchrift0 @ Tf <00010002> Tj". An empty
            // line yields no operators at all.
            int aktuell = -1;
            for (char32_t c : zeile.toUcs4()) {
                quint16 glyphe = 0;
                int i = SchriftFuer(schriften, c, haupt, &glyphe);
                if (i < 0)
                    i = int(haupt); // drawn as the font's box for a missing letter; the checks keep such values out
                if (i != aktuell) {
                    if (aktuell >= 0)
                        text += "> Tj\n";
                    BetteEin(size_t(i));
                    gebraucht[size_t(i)] = true;
                    text += QByteArray::fromStdString(Ressourcenname(size_t(i))) + " @ Tf <";
                    aktuell = i;
                }
                tEingebettet& e = d->Eingebettet[size_t(i)];
                const quint16 code = e.Code(glyphe);
                // Characters that share a glyph share its code too; `emplace` keeps the first of
                // them for the Unicode map. Code 0, the box for a missing letter, stands for no
                // character and is not entered.
                if (code != 0)
                    e.Zeichen.emplace(code, c);
                static constexpr char hex[] = "0123456789ABCDEF";
                for (int stelle = 12; stelle >= 0; stelle -= 4)
                    text += hex[(code >> stelle) & 0xF];
            }
            if (aktuell >= 0)
                text += "> Tj\n";
            texte.push_back(text);
        }
        // An empty value needs no font, and the field's default appearance stays as it is.
        if (!wert.isEmpty()) {
            // The field's font is the one a viewer draws the field with when it is changed there: it holds
            // every letter of Windows-1252 besides those of the value.
            BetteEin(haupt);
            tEingebettet& e = d->Eingebettet[haupt];
            // Done once per font and document, since later fields drawn in the same font find the
            // codes already there.
            if (!e.MitWindows1252) {
                e.MitWindows1252 = true;
                for (char32_t c : Zeichensatz::Windows1252Zeichen())
                    if (const quint16 g = schriften[haupt]->Glyphe(c))
                        e.Zeichen.emplace(e.Code(g), c);
            }
            // Only the name is exchanged: "/Helv 9 Tf 0 g" becomes "/ZantorSchrift0 9 Tf 0 g",
            // with size and colour kept. A default appearance that names no font is replaced by
            // one with automatic size and black text.
            QString da = AusUtf8(feld->getDefaultAppearance());
            const auto treffer = SchriftMuster().match(da);
            if (treffer.hasMatch())
                da.replace(treffer.capturedStart(1) - 1, treffer.capturedLength(1) + 1, AusUtf8(Ressourcenname(haupt)));
            else
                da = AusUtf8(Ressourcenname(haupt)) + QStringLiteral(" 0 Tf 0 g");
            feld->getObjectHandle().replaceKey("/DA", QPDFObjectHandle::newString(NachUtf8(da)));
        }
    } else {
        for (const QString& zeile : zeilen)
            texte.push_back(Literal(zeile) + " Tj\n");
    }

    for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
        const QPDFObjectHandle::Rectangle r = widget.getRect();
        const double breite = r.urx - r.llx;
        const double hoehe = r.ury - r.lly;
        // Size 0 is automatic: seven tenths of the height, held between 4 and 12 points. A widget
        // 14 points high gives 9.8; one 20 points high would give 14 and gets 12.
        double groesse = schrift.Groesse > 0 ? schrift.Groesse : std::clamp(hoehe * 0.7, 4.0, 12.0);
        const QByteArray groesseText = QByteArray::number(groesse, 'f', 2);
        // The border the field asks for (its colour and width), as viewers draw it around an empty field.
        QByteArray rahmen;
        QPDFObjectHandle w = widget.getObjectHandle();
        QPDFObjectHandle farbe = w.getKey("/MK").isDictionary() ? w.getKey("/MK").getKey("/BC") : QPDFObjectHandle::newNull();
        // One point applies when /BS gives no width; an explicit 0 means no border.
        double staerke = 1;
        if (w.getKey("/BS").isDictionary() && w.getKey("/BS").getKey("/W").isNumber())
            staerke = w.getKey("/BS").getKey("/W").getNumericValue();
        // A stroke lies half on each side of its path, so the rectangle is moved in by half the
        // width to stay inside the box. With width 1 in a box of 100 by 20 it starts at 0.5 and
        // measures 99 by 19. A border is drawn only for a colour of three numbers, written as RGB.
        if (farbe.isArray() && farbe.getArrayNItems() == 3 && staerke > 0) {
            rahmen = "q ";
            for (QPDFObjectHandle teil : farbe.aitems())
                rahmen += QByteArray::number(teil.getNumericValue(), 'f', 3) + ' ';
            rahmen += "RG " + QByteArray::number(staerke, 'f', 2) + " w " + QByteArray::number(staerke / 2, 'f', 2) + ' ' +
                      QByteArray::number(staerke / 2, 'f', 2) + ' ' + QByteArray::number(breite - staerke, 'f', 2) + ' ' +
                      QByteArray::number(hoehe - staerke, 'f', 2) + " re S Q\n";
        }
        // /Tx BMC to EMC marks the variable text of a field, so that a viewer can exchange just
        // this part; the border therefore stands before it. The clip leaves one point free at each
        // edge and cuts off text that is too long.
        QByteArray inhalt =
            rahmen + "/Tx BMC\nq\n1 1 " + QByteArray::number(breite - 2, 'f', 2) + ' ' + QByteArray::number(hoehe - 2, 'f', 2) + " re W n\nBT\n";
        // The template's font is set once for all lines; with our own fonts each run brings its
        // own Tf.
        if (!eigene)
            inhalt += '/' + schrift.Name.toLatin1() + ' ' + groesseText + " Tf ";
        inhalt += "0 g\n";
        // In a box 20 points high, a single line of size 12 has its baseline at 4 + 2.64 = 6.64.
        // In a multi-line box 60 high, size 10 starts at 48 and the next line, 11.5 lower, lies at
        // 36.5.
        const double zeilenabstand = groesse * 1.15;
        // Single lines sit centred; multi-line text starts at the top, one text line per value line.
        double y = mehrzeilig ? hoehe - 2 - groesse : (hoehe - groesse) / 2 + groesse * 0.22;
        bool erste = true;
        for (const QByteArray& text : texte) {
            // Td moves from the start of the line before, so only the first one is a position in
            // the box and the later ones are steps downwards.
            if (erste)
                inhalt += "2 " + QByteArray::number(y, 'f', 2) + " Td\n";
            else
                inhalt += "0 " + QByteArray::number(-zeilenabstand, 'f', 2) + " Td\n";
            inhalt += QByteArray(text).replace('@', groesseText);
            erste = false;
        }
        inhalt += "ET\nQ\nEMC\n";

        QPDFObjectHandle strom = QPDFObjectHandle::newStream(d->Pdf.get(), inhalt.toStdString());
        QPDFObjectHandle dict = strom.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        dict.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, breite, hoehe)));
        QPDFObjectHandle schriften = QPDFObjectHandle::newDictionary();
        // The appearance carries its own font resources and lists only the fonts this value uses.
        if (eigene) {
            for (size_t i = 0; i < gebraucht.size(); ++i)
                if (gebraucht[i])
                    schriften.replaceKey(Ressourcenname(i), d->Eingebettet[i].Typ0);
        } else if (!font.isNull()) {
            schriften.replaceKey(NachUtf8(QLatin1Char('/') + schrift.Name), font);
        }
        QPDFObjectHandle ressourcen = QPDFObjectHandle::newDictionary();
        ressourcen.replaceKey("/Font", schriften);
        dict.replaceKey("/Resources", ressourcen);
        QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
        ap.replaceKey("/N", strom);
        widget.getObjectHandle().replaceKey("/AP", ap);
    }
    return true;
}

// Draws the value as Code 39 bars in place of text. A later `ErneuereAnsicht` on the field, also
// by way of `SetzeWert`, would put text back, so the bar code has to come after those. The field
// changes only once the encoding has succeeded; otherwise it stays as it was and `fehler` gives
// the reason.
bool PdfFormular::SetzeStrichcode(const QString& name, const QString& wert, QString& fehler)
{
    auto feld = d->Feld(name);
    if (!feld || feld->isCheckbox()) {
        fehler = QStringLiteral("Formfeld nicht gefunden: ") + name;
        return false;
    }
    const auto code = Strichcode::Code39(wert, fehler);
    if (!code)
        return false;
    feld->getObjectHandle().replaceKey("/V", QPDFObjectHandle::newUnicodeString(NachUtf8(wert)));
    for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
        const QPDFObjectHandle::Rectangle r = widget.getRect();
        const double breite = r.urx - r.llx;
        const double hoehe = r.ury - r.lly;
        // The code fills the field's width, quiet zones included; the bars keep a point of air above and below.
        const double modul = breite / (code->Breite + 2 * code->Ruhezone);
        QByteArray inhalt = "q 0 g\n";
        // In a field 200 points wide, a code of 180 modules with quiet zones of 10 gives modules
        // of 1 point, and a bar at X = 0 starts at 10. The bars form one path, filled by the
        // single "f" at the end. Their height does not fall below 1 point even in a very low
        // field.
        for (const Strichcode::tBalken& b : code->Balken)
            inhalt += QByteArray::number((code->Ruhezone + b.X) * modul, 'f', 3) + " 1 " + QByteArray::number(b.Breite * modul, 'f', 3) + ' ' +
                      QByteArray::number(std::max(hoehe - 2, 1.0), 'f', 2) + " re\n";
        inhalt += "f Q\n";
        QPDFObjectHandle strom = QPDFObjectHandle::newStream(d->Pdf.get(), inhalt.toStdString());
        QPDFObjectHandle dict = strom.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        dict.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, breite, hoehe)));
        dict.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
        QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
        ap.replaceKey("/N", strom);
        widget.getObjectHandle().replaceKey("/AP", ap);
    }
    return true;
}

// When this is on, a viewer may redraw the fields itself instead of showing the appearances drawn
// here, bar codes among them. Without a loaded template the call does nothing.
void PdfFormular::SetzeNeedAppearances(bool an)
{
    if (d->Formular)
        d->Formular->setNeedAppearances(an);
}

bool PdfFormular::NeedAppearances() const
{
    return d->Formular && d->Formular->getNeedAppearances();
}

// `SetzeWert` leaves a field alone when it was empty and stays so; this gives empty text fields an
// appearance after all, which holds their border, if they have one, and no text.
void PdfFormular::ErneuereLeereFelder()
{
    if (!d->Formular)
        return;
    for (QPDFFormFieldObjectHelper& feld : d->Formular->getFormFields())
        if (feld.getFieldType() == "/Tx" && AusUtf8(feld.getValueAsString()).isEmpty())
            ErneuereAnsicht(AusUtf8(feld.getFullyQualifiedName()));
}

bool PdfFormular::SetzeSichtbar(const QString& name)
{
    auto feld = d->Feld(name);
    if (!feld)
        return false;
    for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
        QPDFObjectHandle w = widget.getObjectHandle();
        const long long flags = w.getKey("/F").isInteger() ? w.getKey("/F").getIntValue() : 0;
        // Clears PDF's Hidden bit, value 2, and keeps the others: 6 (hidden and print) becomes 4
        // (print).
        w.replaceKey("/F", QPDFObjectHandle::newInteger(flags & ~2LL));
    }
    return true;
}

// Takes away both things the drawing reads for a border, the width and the colour, and then
// redraws the field as text. It therefore belongs before `SetzeStrichcode`, whose bars the redraw
// would replace. A check box keeps its appearance; only its border entries change.
bool PdfFormular::EntferneRahmen(const QString& name)
{
    auto feld = d->Feld(name);
    if (!feld)
        return false;
    for (QPDFAnnotationObjectHelper& widget : d->Formular->getAnnotationsForField(*feld)) {
        QPDFObjectHandle w = widget.getObjectHandle();
        QPDFObjectHandle bs = QPDFObjectHandle::newDictionary();
        bs.replaceKey("/W", QPDFObjectHandle::newInteger(0));
        bs.replaceKey("/S", QPDFObjectHandle::newName("/S"));
        w.replaceKey("/BS", bs);
        if (w.getKey("/MK").isDictionary())
            w.getKey("/MK").removeKey("/BC");
    }
    return ErneuereAnsicht(name);
}

// Works on the first page only. Form fields appear there as annotations of subtype /Widget and
// stay in their order; other entries, such as links and notes, leave the page's list. The result
// is the number removed, which is also 0 without a loaded template or without annotations.
int PdfFormular::LoescheNichtFeldAnnotationen()
{
    if (!d->Pdf)
        return 0;
    std::vector<QPDFPageObjectHelper> seiten = QPDFPageDocumentHelper(*d->Pdf).getAllPages();
    if (seiten.empty())
        return 0;
    QPDFObjectHandle seite = seiten.front().getObjectHandle();
    QPDFObjectHandle annots = seite.getKey("/Annots");
    if (!annots.isArray())
        return 0;
    QPDFObjectHandle bleiben = QPDFObjectHandle::newArray();
    int geloescht = 0;
    for (QPDFObjectHandle a : annots.aitems()) {
        if (a.isDictionary() && a.getKey("/Subtype").isNameAndEquals("/Widget"))
            bleiben.appendItem(a);
        else
            ++geloescht;
    }
    seite.replaceKey("/Annots", bleiben);
    return geloescht;
}

std::optional<QByteArray> PdfFormular::AlsBytes(QString& fehler)
{
    if (!d->Pdf) {
        fehler = QStringLiteral("Keine Vorlage geladen");
        return std::nullopt;
    }
    // Until this has run, the font streams in the document are empty or reflect an earlier
    // writing, so it has to come directly before the bytes are made.
    SchreibeSchriften();
    return InBytes(*d->Pdf, fehler);
}

namespace {

/** Sets the entries of the document information of an opened PDF. */
void SetzeDokumentinfo(QPDF& dokument, const QList<std::pair<QString, QString>>& eintraege)
{
    // Entries the list does not name stay as they are. A file without document information gets a
    // new dictionary, made an indirect object as PDF requires for this key of the trailer.
    QPDFObjectHandle trailer = dokument.getTrailer();
    if (!trailer.getKey("/Info").isDictionary())
        trailer.replaceKey("/Info", dokument.makeIndirectObject(QPDFObjectHandle::newDictionary()));
    QPDFObjectHandle info = trailer.getKey("/Info");
    for (const auto& [schluessel, wert] : eintraege)
        info.replaceKey("/" + NachUtf8(schluessel), QPDFObjectHandle::newUnicodeString(NachUtf8(wert)));
}

/** What qpdf writes goes on into a Qt device. */
class InGeraet : public Pipeline {
public:
    explicit InGeraet(QIODevice& geraet)
        : Pipeline("Qt-Geraet", nullptr)
        , m_geraet(geraet)
    {
    }
    void write(unsigned char const* daten, size_t laenge) override
    {
        // A short write counts as a failure. The exception passes through qpdf's writer and ends
        // in the catch of `SchreibeMitDokumentinfo`, where its text becomes part of the message.
        if (m_geraet.write(reinterpret_cast<const char*>(daten), static_cast<qint64>(laenge)) != static_cast<qint64>(laenge))
            throw std::runtime_error(m_geraet.errorString().toStdString());
    }
    // The device belongs to the caller, so it is not closed when the output ends.
    void finish() override {}

private:
    QIODevice& m_geraet;
};

} // namespace

// Uses nothing of the loaded template. The output goes to `ziel` while it is produced, so after a
// failure the device may already hold part of it, which the caller has to discard.
bool PdfFormular::SchreibeMitDokumentinfo(const QString& quelle, QIODevice& ziel, const QList<std::pair<QString, QString>>& eintraege,
                                          QString& fehler)
{
    try {
        QPDF dokument;
        dokument.processFile(QFile::encodeName(quelle).constData());
        SetzeDokumentinfo(dokument, eintraege);
        // The writer keeps only a pointer to this pipeline, so it is declared first and outlives
        // the writer.
        InGeraet ausgabe(ziel);
        QPDFWriter schreiber(dokument);
        schreiber.setOutputPipeline(&ausgabe);
        schreiber.setCompressStreams(true);
        schreiber.setStaticID(false);
        schreiber.write();
        return true;
    } catch (const std::exception& e) {
        fehler = QStringLiteral("PDF kann nicht geschrieben werden: ") + QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool PdfFormular::Speichere(const QString& pfad, QString& fehler)
{
    // The bytes are complete before the target is touched, so a failure while building them leaves
    // an existing file as it was.
    const auto bytes = AlsBytes(fehler);
    if (!bytes)
        return false;
    QString grund;
    if (!Dateirechte::SpeichereErsetzend(pfad, *bytes, grund)) {
        fehler = QStringLiteral("Die Datei kann nicht geschrieben werden: ") + grund;
        return false;
    }
    return true;
}
