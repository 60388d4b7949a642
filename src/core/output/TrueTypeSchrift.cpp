/*
 * Reads a TrueType font and makes from it what a PDF needs to embed it: glyph numbers, widths,
 * metrics, subset font files and the map back to text. AusDatei and AusTabellen both end in
 * AusDaten, which refuses unsuitable fonts and fills the object once; the later methods read what
 * it left. HarfBuzz works straight on the bytes in m_daten, so these must not change while the
 * object lives. Lengths leave in thousandths of the em, whatever units the font uses.
 */
#include "output/TrueTypeSchrift.h"
#include "output/PdfZahl.h"

#include "basis/DateiRoutinen.h"

#include <QCryptographicHash>

#include <QFile>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <map>

namespace {

// Reads big-endian, as font files are stored. A place outside the data gives 0, which lets
// AusDaten read an absent OS/2 table without a test.
quint16 U16(const QByteArray& b, qsizetype i)
{
    return i >= 0 && i + 2 <= b.size() ? quint16((quint8(b[i]) << 8) | quint8(b[i + 1])) : 0;
}
qint16 S16(const QByteArray& b, qsizetype i)
{
    return static_cast<qint16>(U16(b, i));
}
quint32 U32(const QByteArray& b, qsizetype i)
{
    return (quint32(U16(b, i)) << 16) | U16(b, i + 2);
}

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

// Adds up big-endian 32-bit words and lets the sum wrap. Missing bytes at the end count as zero:
// the bytes 01 02 give 0x01020000, the same as once padded in the file.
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
    // The table directory has to be in tag order, as readers may search it by halving.
    std::sort(tabellen.begin(), tabellen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto n = static_cast<quint16>(tabellen.size());
    quint16 potenz = 1, stufe = 0;
    // The largest power of two not above n, for the search fields of the header: 9 tables give 8
    // and 3, so 128, 3 and 144 - 128 = 16 are written.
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
        // Rounds up to a multiple of four, 54 to 56; the padding in the loop below must follow the
        // same rule, or the offsets would miss their tables.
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

/** Letters, digits and "-" of a name, as a PDF name may hold them without escapes. */
QByteArray Namensteil(const QByteArray& roh)
{
    QByteArray name = roh;
    name.removeIf([](char c) { return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'); });
    return name;
}

} // namespace

/** The font as HarfBuzz holds it: the face for reading, one prepared for repeated subsetting, and a font at its own units. */
struct TrueTypeSchrift::tHarfbuzz {
    hb_face_t* Gesicht = nullptr;
    hb_face_t* Vorbereitet = nullptr;
    hb_font_t* Schrift = nullptr;
    /** The tables a PDF's TrueType font keeps; the others are left out of every subset. */
    std::vector<hb_tag_t> Weglassen;

    // HarfBuzz ignores null here, so an object that AusDaten gives up halfway can be destroyed
    // too.
    ~tHarfbuzz()
    {
        hb_font_destroy(Schrift);
        hb_face_destroy(Vorbereitet);
        hb_face_destroy(Gesicht);
    }
};

TrueTypeSchrift::TrueTypeSchrift() = default;
TrueTypeSchrift::~TrueTypeSchrift() = default;

std::shared_ptr<const TrueTypeSchrift> TrueTypeSchrift::AusDatei(const QString& pfad, QString& fehler)
{
    // A font with every script of the world has some tens of megabytes; a device or a planted giant at a
    // font's name is not read.
    QString grund;
    auto daten = DateiRoutinen::LiesBegrenzt(pfad, HoechsteDateigroesse, grund);
    if (!daten) {
        fehler = QStringLiteral("Die Schrift ") + pfad + QStringLiteral(" kann nicht gelesen werden: ") + grund;
        return nullptr;
    }
    return AusDaten(*daten, fehler);
}

std::shared_ptr<const TrueTypeSchrift> TrueTypeSchrift::AusTabellen(const std::function<QByteArray(const char*)>& tabelle, QString& fehler)
{
    // A font engine gives tables, not the file: made into a file of the tables a PDF's font may need.
    std::vector<std::pair<QByteArray, QByteArray>> tabellen;
    // Absent tables are skipped. "fvar" is fetched so that AusDaten can recognise a variable font;
    // "OS/2", "cmap" and "name" serve the embedding rights, Glyphe and the font's name.
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "OS/2", "cmap", "name", "cvt ", "fpgm", "prep", "fvar"})
        if (QByteArray daten = tabelle(tag); !daten.isEmpty())
            tabellen.emplace_back(QByteArray(tag, 4), std::move(daten));
    return AusDaten(Schriftdatei(0x00010000u, std::move(tabellen)), fehler);
}

std::shared_ptr<const TrueTypeSchrift> TrueTypeSchrift::AusDaten(const QByteArray& daten, QString& fehler)
{
    // Fonts with CFF outlines ('OTTO') and collections ('ttcf') end here, and so does empty data,
    // which reads as 0.
    const quint32 version = U32(daten, 0);
    if (version != 0x00010000u && version != 0x74727565u) { // 'true' on older Apple fonts
        fehler = QStringLiteral("keine TrueType-Schrift");
        return nullptr;
    }
    std::shared_ptr<TrueTypeSchrift> s(new TrueTypeSchrift);
    s->m_daten = daten;
    s->m_hb = std::make_shared<tHarfbuzz>();
    // The bytes stay with the font object as long as HarfBuzz reads them.
    hb_blob_t* blob = hb_blob_create(s->m_daten.constData(), static_cast<unsigned>(s->m_daten.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    s->m_hb->Gesicht = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    s->m_hb->Schrift = hb_font_create(s->m_hb->Gesicht);
    if (!s->Tabelle("fvar").isEmpty()) {
        fehler = QStringLiteral("variable Schrift");
        return nullptr;
    }
    const QByteArray kopf = s->Tabelle("head"), hkopf = s->Tabelle("hhea"), os2 = s->Tabelle("OS/2");
    s->m_glyphenzahl = static_cast<int>(hb_face_get_glyph_count(s->m_hb->Gesicht));
    s->m_einheiten = U16(kopf, 18);
    // The sizes cover the fixed offsets read from both headers, up to 42 in head and 34 in hhea.
    // Refusing units below 16 also keeps the later divisions from meeting zero.
    if (kopf.size() < 54 || hkopf.size() < 36 || s->m_glyphenzahl <= 0 || s->m_einheiten < 16 || U16(hkopf, 34) == 0 ||
        s->Tabelle("glyf").isEmpty() || s->Tabelle("loca").isEmpty() || s->Tabelle("hmtx").size() < 4) {
        fehler = QStringLiteral("keine brauchbare TrueType-Schrift");
        return nullptr;
    }
    // The low four bits of the embedding rights; exactly 2 means restricted. A font without OS/2
    // reads as 0 and passes.
    if ((U16(os2, 8) & 0x000F) == 0x0002) {
        fehler = QStringLiteral("Schrift darf nicht eingebettet werden");
        return nullptr;
    }
    char name[128] = {};
    unsigned laenge = sizeof name;
    hb_ot_name_get_utf8(s->m_hb->Gesicht, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &laenge, name);
    s->m_name = Namensteil(QByteArray(name));
    if (s->m_name.isEmpty())
        s->m_name = "Schrift";

    // Turns font units into the thousandths of an em that PDF uses: with 2048 units, an ascender
    // of 1854 becomes 905.27.
    const double faktor = 1000.0 / s->m_einheiten;
    tMasse& m = s->m_masse;
    m.Links = S16(kopf, 36) * faktor;
    m.Unten = S16(kopf, 38) * faktor;
    m.Rechts = S16(kopf, 40) * faktor;
    m.Oben = S16(kopf, 42) * faktor;
    m.Aufstieg = S16(hkopf, 4) * faktor;
    m.Abstieg = S16(hkopf, 6) * faktor;
    // The height of capitals exists from version 2 of the table on and lies in bytes 88 and 89;
    // without it the ascender stands in.
    m.Versalhoehe = U16(os2, 0) >= 2 && os2.size() >= 90 ? S16(os2, 88) * faktor : m.Aufstieg;

    // Every table but those of the glyphs, their metrics and hinting goes (layout, names, colour, …).
    static const hb_tag_t behalten[] = {HB_TAG('h', 'e', 'a', 'd'), HB_TAG('h', 'h', 'e', 'a'), HB_TAG('m', 'a', 'x', 'p'),
                                        HB_TAG('h', 'm', 't', 'x'), HB_TAG('l', 'o', 'c', 'a'), HB_TAG('g', 'l', 'y', 'f'),
                                        HB_TAG('c', 'v', 't', ' '), HB_TAG('f', 'p', 'g', 'm'), HB_TAG('p', 'r', 'e', 'p')};
    hb_tag_t tags[64];
    for (unsigned anfang = 0;;) {
        unsigned anzahl = 64;
        hb_face_get_table_tags(s->m_hb->Gesicht, anfang, &anzahl, tags);
        for (unsigned i = 0; i < anzahl; ++i)
            if (std::find(std::begin(behalten), std::end(behalten), tags[i]) == std::end(behalten))
                s->m_hb->Weglassen.push_back(tags[i]);
        // The tags come in pages of 64. With exactly 64 tables a second call returns none and ends
        // the loop.
        if (anzahl < 64)
            break;
        anfang += anzahl;
    }
    // Prepared once for the many subsets of a batch export.
    s->m_hb->Vorbereitet = hb_subset_preprocess(s->m_hb->Gesicht);
    return s;
}

QByteArray TrueTypeSchrift::Tabelle(const char* tag) const
{
    hb_blob_t* blob = hb_face_reference_table(m_hb->Gesicht, HB_TAG(tag[0], tag[1], tag[2], tag[3]));
    unsigned laenge = 0;
    const char* daten = hb_blob_get_data(blob, &laenge);
    QByteArray kopie(daten, static_cast<qsizetype>(laenge));
    hb_blob_destroy(blob);
    return kopie;
}

// Returns 0, the font's glyph for missing characters, when the font has none for `zeichen` or
// names one beyond its glyph count.
quint16 TrueTypeSchrift::Glyphe(char32_t zeichen) const
{
    hb_codepoint_t glyphe = 0;
    if (!hb_font_get_nominal_glyph(m_hb->Schrift, zeichen, &glyphe))
        return 0;
    return glyphe < quint32(m_glyphenzahl) ? quint16(glyphe) : 0;
}

// A number out of range gets the width of the nearest valid glyph; the clamp relies on AusDaten
// having refused fonts without glyphs. An advance of 1139 at 2048 units gives 556.15.
double TrueTypeSchrift::Vorschub(int glyphe) const
{
    // The font's scale is its own units.
    const auto g = static_cast<hb_codepoint_t>(std::clamp(glyphe, 0, m_glyphenzahl - 1));
    return hb_font_get_glyph_h_advance(m_hb->Schrift, g) * 1000.0 / m_einheiten;
}

TrueTypeSchrift::tMasse TrueTypeSchrift::Masse() const
{
    return m_masse;
}

// Does the work for Teilmenge and DichteTeilmenge. On failure the result is empty and `neu` stays
// untouched.
QByteArray TrueTypeSchrift::Untermenge(const std::vector<quint16>& glyphen, bool nummernBehalten, std::vector<quint16>* neu) const
{
    hb_subset_input_t* eingabe = hb_subset_input_create_or_fail();
    if (!eingabe)
        return {};
    hb_set_t* menge = hb_subset_input_glyph_set(eingabe);
    hb_set_add(menge, 0);
    for (const quint16 g : glyphen)
        if (g < m_glyphenzahl)
            hb_set_add(menge, g);
    // The character map is among the dropped tables, so a subset is addressed by glyph number and
    // not by character.
    hb_set_t* weg = hb_subset_input_set(eingabe, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag : m_hb->Weglassen)
        hb_set_add(weg, tag);
    // Keeping the numbers leaves the font's glyph numbers valid, with empty places for unused
    // glyphs. Otherwise the glyphs move together and lose their hints; parts of composed glyphs
    // may come in too, so the new numbers must be read from `neu`, not counted off.
    hb_subset_input_set_flags(eingabe, nummernBehalten ? HB_SUBSET_FLAGS_RETAIN_GIDS : HB_SUBSET_FLAGS_NO_HINTING);
    hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(m_hb->Vorbereitet ? m_hb->Vorbereitet : m_hb->Gesicht, eingabe);
    hb_subset_input_destroy(eingabe);
    if (!plan)
        return {};
    hb_face_t* teil = hb_subset_plan_execute_or_fail(plan);
    QByteArray datei;
    if (teil) {
        hb_blob_t* blob = hb_face_reference_blob(teil);
        unsigned laenge = 0;
        const char* daten = hb_blob_get_data(blob, &laenge);
        datei = QByteArray(daten, static_cast<qsizetype>(laenge));
        hb_blob_destroy(blob);
        hb_face_destroy(teil);
        if (neu) {
            // The map belongs to the plan, so the plan is destroyed after this loop.
            const hb_map_t* karte = hb_subset_plan_old_to_new_glyph_mapping(plan);
            neu->clear();
            // One entry per input glyph, in the same order and with duplicates; a glyph without a
            // new number gets 0.
            for (const quint16 g : glyphen) {
                const hb_codepoint_t n = hb_map_get(karte, g);
                neu->push_back(n == HB_MAP_VALUE_INVALID ? 0 : quint16(n));
            }
        }
    }
    hb_subset_plan_destroy(plan);
    return datei;
}

QByteArray TrueTypeSchrift::Teilmenge(const std::vector<bool>& benutzt) const
{
    std::vector<quint16> glyphen;
    for (size_t g = 0; g < benutzt.size() && g < size_t(m_glyphenzahl); ++g)
        if (benutzt[g])
            glyphen.push_back(quint16(g));
    return Untermenge(glyphen, true, nullptr);
}

TrueTypeSchrift::tDichteTeilmenge TrueTypeSchrift::DichteTeilmenge(const std::vector<quint16>& glyphen) const
{
    tDichteTeilmenge t;
    t.Datei = Untermenge(glyphen, false, &t.Neu);
    return t;
}

// A PDF marks a subset by six capitals and "+" before the name. They come from a hash of the name
// and the used glyphs, so the same selection gets the same name again.
QByteArray TrueTypeSchrift::Teilmengenname(const std::vector<bool>& benutzt) const
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(m_name);
    for (int g = 0; g < m_glyphenzahl && g < int(benutzt.size()); ++g)
        if (benutzt[size_t(g)])
            hash.addData(QByteArray::number(g) + ',');
    const QByteArray summe = hash.result();
    QByteArray name;
    for (int i = 0; i < 6; ++i)
        name += char('A' + quint8(summe[i]) % 26);
    return name + '+' + m_name;
}

// Lists number and width for a PDF's width array, one group per used glyph: glyph 36 of width w
// becomes "36 [w] ". The numbers are the font's own, so they fit Teilmenge and not
// DichteTeilmenge.
QByteArray TrueTypeSchrift::Breitenliste(const std::vector<bool>& benutzt) const
{
    QByteArray breiten = "[";
    for (int g = 0; g < m_glyphenzahl && g < int(benutzt.size()); ++g)
        if (benutzt[size_t(g)]) {
            breiten += QByteArray::number(g) + " [";
            PdfZahl::HaengeAn(breiten, Vorschub(g));
            breiten += "] ";
        }
    return breiten + ']';
}

QByteArray TrueTypeSchrift::Unicodekarte(const std::vector<std::pair<int, char32_t>>& paare, bool zweiBytes)
{
    // The way back from glyphs to text, for search, copy and extraction.
    const int stellen = zweiBytes ? 4 : 2;
    // Writes exactly `anzahl` digits: 0x1A in four becomes 001A. Higher digits are dropped, so
    // one-byte codes must stay below 256.
    auto hex = [](quint32 wert, int anzahl) {
        static constexpr char ziffern[] = "0123456789ABCDEF";
        QByteArray text(anzahl, '0');
        for (int i = anzahl - 1; i >= 0 && wert; --i, wert >>= 4)
            text[i] = ziffern[wert & 0xF];
        return text;
    };
    auto utf16 = [&hex](char32_t c) {
        if (c < 0x10000)
            return hex(c, 4);
        // Beyond 0xFFFF a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, giving D83D
        // and DE00.
        return hex(0xD800 + ((c - 0x10000) >> 10), 4) + hex(0xDC00 + ((c - 0x10000) & 0x3FF), 4);
    };
    QByteArray karte = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                       "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<" +
                       hex(0, stellen) + "> <" + QByteArray(stellen, 'F') + ">\nendcodespacerange\n";
    // A block may hold at most 100 entries: 250 pairs make blocks of 100, 100 and 50, and no pairs
    // make none.
    for (size_t i = 0; i < paare.size(); i += 100) {
        const size_t bis = std::min(paare.size(), i + 100);
        karte += QByteArray::number(qulonglong(bis - i)) + " beginbfchar\n";
        for (size_t k = i; k < bis; ++k)
            karte += '<' + hex(quint32(paare[k].first), stellen) + "> <" + utf16(paare[k].second) + ">\n";
        karte += "endbfchar\n";
    }
    karte += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return karte;
}
