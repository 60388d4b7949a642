// The overview as an Excel 97–2003 workbook: BIFF8 records in a compound file. No maintained library
// in the distribution writes this format, so the program carries the small record set it needs.
#include "output/UebersichtFormate.h"

#include <QBuffer>
#include <QHash>

#include <QtEndian>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <functional>

namespace UebersichtFormate {

namespace {

// Text split over several records is cut at this size by tSst::Fuege; the other records built here
// stay far below it. The string index, for example, has at most 128 buckets of 8 bytes after its
// 2-byte head, 1026 bytes in all.
constexpr int MaxDaten = 8224; ///< data bytes of one record
// Special entries of the sector table: an unused sector, the last sector of a chain, and the
// sectors that hold the FAT and the DIFAT themselves.
constexpr quint32 FREESECT = 0xFFFFFFFF, ENDOFCHAIN = 0xFFFFFFFE, FATSECT = 0xFFFFFFFD, DIFSECT = 0xFFFFFFFC;
// Positions in the list of XF records, counted from 0, so they hold only while SchreibeXls writes
// those records in its present order: fifteen style formats first, then the cell formats from 15
// on.
constexpr quint16 XfZelle = 15, XfFett = 16, XfUmbruch = 18;

// Appends the value low byte first whatever the host's byte order, as both BIFF and the compound
// file demand.
void U16(QByteArray& b, quint16 v)
{
    char t[2];
    qToLittleEndian(v, t);
    b.append(t, 2);
}
void U32(QByteArray& b, quint32 v)
{
    char t[4];
    qToLittleEndian(v, t);
    b.append(t, 4);
}
// The length field has 16 bits and counts only the data, not the four bytes of id and length.
// Nothing is split here: the caller keeps `daten` within MaxDaten.
void Satz(QByteArray& b, quint16 id, const QByteArray& daten)
{
    U16(b, id);
    U16(b, static_cast<quint16>(daten.size()));
    b += daten;
}
// Overwrites four bytes that must already exist at `pos`. It serves fixed-size blocks filled by
// offset, and the sheet's position, which is known only after its record has been written.
void SetzeU32(QByteArray& b, qsizetype pos, quint32 v)
{
    qToLittleEndian(v, b.data() + pos);
}

// Whether every UTF-16 unit fits the compressed form with one byte per character: "ä" (U+00E4)
// does, "€" (U+20AC) does not, and one such character makes the whole text two bytes wide.
bool EinByte(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}
// With `einByte` only the low byte of each unit is kept, so EinByte must have accepted the text
// before. A surrogate pair is written as two units, which matches the lengths, also counted in
// units.
QByteArray Zeichen(QStringView s, bool einByte)
{
    QByteArray b;
    for (QChar c : s) {
        if (einByte)
            b += char(c.unicode());
        else
            U16(b, c.unicode());
    }
    return b;
}
/** ShortXLUnicodeString: cch(1) flags(1) characters; `s` has at most 255 characters. */
QByteArray KurzerText(const QString& s)
{
    const bool e = EinByte(s);
    QByteArray b;
    b += char(s.size());
    b += char(e ? 0 : 1);
    return b + Zeichen(s, e);
}

// Opens a substream: `art` is 0x0005 for the workbook globals and 0x0010 for a sheet. Each one is
// closed by its own 0x000A record.
QByteArray Bof(quint16 art)
{
    QByteArray d;
    U16(d, 0x0600);
    U16(d, art);
    U16(d, 0x0DBB);
    U16(d, 0x07CC);
    U32(d, 0);
    U32(d, 6);
    return d;
}

// The height is in twips, so 200 is 10 pt; 400 and 700 are the normal and bold weights. The
// workbook always uses this font, whatever font the overview names.
QByteArray Schrift(bool fett)
{
    QByteArray d;
    U16(d, 200);
    U16(d, fett ? 1 : 0);
    U16(d, 0x7FFF);
    U16(d, fett ? 700 : 400);
    U16(d, 0);
    d += QByteArray(4, '\0');
    return d + KurzerText(QStringLiteral("Arial"));
}

// One 20-byte format record. `typ` 0xFFF5 makes it a style, 0x0001 a cell format derived from
// style 0; `schrift` is a font index, and bit 0x08 of `ausrichtung` turns on line wrapping.
QByteArray Xf(quint16 schrift, quint16 format, quint16 typ, quint8 ausrichtung, quint8 benutzt)
{
    QByteArray d;
    U16(d, schrift);
    U16(d, format);
    U16(d, typ);
    d += char(ausrichtung);
    d += '\0';
    d += '\0';
    d += char(benutzt);
    d += QByteArray(8, '\0');
    d += "\xC0\x20";
    return d;
}

/** The shared string table, split into SST and CONTINUE records, with the EXTSST buckets. */
struct tSst {
    // Starts with one empty record, to which the caller adds the two string counts before the
    // first Fuege. Entry 0 becomes the SST record, the later ones CONTINUE records.
    QList<QByteArray> Saetze{QByteArray()};
    // Where a bucket's first string begins: the index in Saetze and the byte offset in that
    // record's data. The position in the stream follows only once the records have been placed
    // there.
    struct tEimer {
        int Satz;
        int Position;
    };
    std::vector<tEimer> Eimer;

    // `fortsetzung` means the break falls inside a string: the new record must then begin with a
    // byte repeating the character width. Between two strings that byte would be read as part of
    // the next string's length.
    void Neu(bool fortsetzung, bool einByte)
    {
        Saetze << QByteArray();
        if (fortsetzung)
            Saetze.last() += char(einByte ? 0 : 1);
    }
    void Fuege(QStringView s, bool eimerAnfang)
    {
        const bool e = EinByte(s);
        const int einheit = e ? 1 : 2;
        // The 3-byte head and the first character must share a record. With 8220 bytes used, a
        // one-byte text just fits (8224); with 8221 it starts a new record.
        if (Saetze.last().size() + 3 + einheit > MaxDaten)
            Neu(false, e);
        // Noted after the possible change of record, so that the bucket points to where the string
        // really begins.
        if (eimerAnfang)
            Eimer.push_back({static_cast<int>(Saetze.size()) - 1, static_cast<int>(Saetze.last().size())});
        U16(Saetze.last(), static_cast<quint16>(s.size()));
        Saetze.last() += char(e ? 0 : 1);
        const QByteArray daten = Zeichen(s, e);
        qsizetype pos = 0;
        while (pos < daten.size()) {
            // Rounded down to whole characters, since a two-byte character must not be torn apart:
            // 5 free bytes take 4. If none fits, the text goes on in a continuation record.
            qsizetype platz = (MaxDaten - Saetze.last().size()) / einheit * einheit;
            if (platz == 0) {
                Neu(true, e);
                continue;
            }
            const qsizetype n = std::min(platz, daten.size() - pos);
            Saetze.last() += daten.mid(pos, n);
            pos += n;
        }
    }
};

/**
 * The compound file around the Workbook stream (512-byte sectors, DIFAT for large streams), written into
 * `ziel`; the stream comes in two parts: the globals, and the sheet of the given size that `teil2` writes.
 */
bool SchreibeVerbunddatei(QIODevice& ziel, const QByteArray& teil1, qsizetype groesse2, const std::function<bool(QIODevice&)>& teil2)
{
    // Streams under 4096 bytes would belong into the mini stream: pad them to 4096 instead.
    const qsizetype laenge = teil1.size() + groesse2;
    // This padded size also goes into the directory entry. Readers choose between normal and mini
    // sectors by it, so it must not fall below the 4096 declared in the header.
    const quint32 deklariert = static_cast<quint32>(std::max<qsizetype>(laenge, 4096));
    const quint32 n = (deklariert + 511) / 512;
    // Finds the smallest number of FAT sectors `f` whose 128 entries each cover the stream, the
    // directory, the DIFAT and the FAT itself. For n = 127, one sector is too few (128 < 129), two
    // suffice (256 >= 130). The header lists 109 FAT sectors; each DIFAT sector takes 127 more, so
    // f = 110 gives d = 1.
    quint32 f = 1, d = 0;
    for (;; ++f) {
        d = f <= 109 ? 0 : (f - 109 + 126) / 127;
        if (f * 128 >= n + 1 + f + d)
            break;
    }
    // Sectors are numbered from 0 after the header: FAT, DIFAT, directory, stream. The write order
    // further down must stay the same, because every table refers to these numbers.
    const quint32 verzeichnis = f + d;
    const quint32 erster = verzeichnis + 1;

    QByteArray fat;
    // Each entry names the sector that follows in its chain. The stream lies in one run, so its
    // entries simply count up; the rest of the last FAT sector is filled as free.
    for (quint32 i = 0; i < f * 128; ++i) {
        quint32 v = FREESECT;
        if (i < f)
            v = FATSECT;
        else if (i < f + d)
            v = DIFSECT;
        else if (i == verzeichnis)
            v = ENDOFCHAIN;
        else if (i >= erster && i < erster + n)
            v = i + 1 < erster + n ? i + 1 : ENDOFCHAIN;
        U32(fat, v);
    }
    QByteArray difat;
    for (quint32 k = 0; k < d; ++k) {
        for (quint32 j = 0; j < 127; ++j) {
            const quint32 fatSektor = 109 + k * 127 + j;
            U32(difat, fatSektor < f ? fatSektor : FREESECT);
        }
        // The last of the 128 entries links to the next DIFAT sector; these follow the FAT
        // directly, hence f + k + 1.
        U32(difat, k + 1 < d ? f + k + 1 : ENDOFCHAIN);
    }

    QByteArray kopf(512, '\0');
    std::memcpy(kopf.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    qToLittleEndian<quint16>(0x003E, kopf.data() + 0x18);
    qToLittleEndian<quint16>(0x0003, kopf.data() + 0x1A);
    qToLittleEndian<quint16>(0xFFFE, kopf.data() + 0x1C);
    // Sector sizes are given as powers of two: 9 for 512 bytes, 6 for the 64 bytes of a mini
    // sector.
    qToLittleEndian<quint16>(9, kopf.data() + 0x1E);
    qToLittleEndian<quint16>(6, kopf.data() + 0x20);
    SetzeU32(kopf, 0x2C, f);
    SetzeU32(kopf, 0x30, verzeichnis);
    SetzeU32(kopf, 0x38, 4096);
    SetzeU32(kopf, 0x3C, ENDOFCHAIN);
    SetzeU32(kopf, 0x40, 0);
    SetzeU32(kopf, 0x44, d > 0 ? f : ENDOFCHAIN);
    SetzeU32(kopf, 0x48, d);
    for (quint32 i = 0; i < 109; ++i)
        SetzeU32(kopf, 0x4C + 4 * i, i < f ? i : FREESECT);

    // One 128-byte directory entry. The name's length is in bytes and includes the closing zero:
    // "Workbook" gives 18. An entry without a name is an unused one.
    auto eintrag = [](const QString& name, quint8 typ, quint32 kind, quint32 start, quint32 groesse) {
        QByteArray e(128, '\0');
        if (!name.isEmpty()) {
            for (qsizetype i = 0; i < name.size(); ++i)
                qToLittleEndian<quint16>(name.at(i).unicode(), e.data() + 2 * i);
            qToLittleEndian<quint16>(static_cast<quint16>(2 * (name.size() + 1)), e.data() + 0x40);
        }
        e[0x42] = char(typ);
        e[0x43] = char(name.isEmpty() ? 0 : 1);
        SetzeU32(e, 0x44, 0xFFFFFFFF);
        SetzeU32(e, 0x48, 0xFFFFFFFF);
        SetzeU32(e, 0x4C, kind);
        SetzeU32(e, 0x74, start);
        SetzeU32(e, 0x78, groesse);
        return e;
    };
    // Four entries fill exactly the one directory sector. The root's child is number 1, the
    // position of "Workbook" in this list.
    QByteArray verz = eintrag(QStringLiteral("Root Entry"), 5, 1, ENDOFCHAIN, 0) +
                      eintrag(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, erster, deklariert) + eintrag(QString(), 0, 0xFFFFFFFF, 0, 0) +
                      eintrag(QString(), 0, 0xFFFFFFFF, 0, 0);
    // Zeros up to the sector end or the minimum size: a stream of 5000 bytes takes 10 sectors and
    // 120 zeros, one of 3000 bytes gets 1096.
    const QByteArray auffuellung(qsizetype(n) * 512 - laenge, '\0');
    for (const QByteArray* stueck : std::initializer_list<const QByteArray*>{&kopf, &fat, &difat, &verz, &teil1})
        if (ziel.write(*stueck) != stueck->size())
            return false;
    // The tables already written rest on `groesse2`, so a second part of any other length counts
    // as a failure. What has reached `ziel` by then stays there.
    const qint64 vorher = ziel.pos();
    if (!teil2(ziel) || ziel.pos() - vorher != groesse2)
        return false;
    return ziel.write(auffuellung) == auffuellung.size();
}

} // namespace

/** A number the register shows ("12", "12,5", "-3"), without leading zeros that a number would drop. */
std::optional<double> AlsZahl(const QString& text)
{
    // The shape "-?(0|[1-9][0-9]{0,14})(,[0-9]{1,6})?", checked by hand: every cell of an export passes here.
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && text.at(i) == u'-')
        ++i;
    const qsizetype ganzAnfang = i;
    while (i < n && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9')
        ++i;
    const qsizetype ganz = i - ganzAnfang;
    // "0" and "0,5" pass, "007" and a lone "-" do not. Fifteen digits are what a double keeps
    // exactly, so longer digit strings stay text.
    if (ganz == 0 || ganz > 15 || (ganz > 1 && text.at(ganzAnfang) == u'0'))
        return std::nullopt;
    if (i < n) {
        if (text.at(i) != u',')
            return std::nullopt;
        const qsizetype bruchAnfang = ++i;
        while (i < n && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9')
            ++i;
        // Rejects "12," (no digit after the comma) and "1,5,2" (something left after the
        // fraction).
        if (i != n || i - bruchAnfang < 1 || i - bruchAnfang > 6)
            return std::nullopt;
    }
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = t.toDouble(&ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

QByteArray AlsXls(const tUebersicht& u, const QString& blattname)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    // On failure the bytes written so far are dropped, so the caller gets either a whole workbook
    // or an empty array.
    if (!SchreibeXls(puffer, u, blattname))
        return {};
    return bytes;
}

// Numbers the distinct texts, builds the globals in memory, measures the sheet with a first run of
// `blatt`, and lets SchreibeVerbunddatei write everything with a second run. The overview must
// stay unchanged throughout: the string table works on views into it, and both runs must yield the
// same bytes.
bool SchreibeXls(QIODevice& ziel, const tUebersicht& u, const QString& blattname)
{
    const int zeilen = u.Zeilenzahl();
    const int spalten = u.Spaltenzahl();
    // The format's limits for a sheet, checked before anything is written.
    if (zeilen > 65536 || spalten > 256)
        return false;

    // Shared strings in the order of the cells; each text cell's string number is found once and kept
    // for both passes over the sheet.
    // The strings are looked at where the overview holds them (views, no copies), and the numbers get
    // their room at once: at 50,000 rows these lists are what the export holds beside the overview.
    const auto istText = [](const tUebersichtZelle& z) { return !z.Text.isEmpty() && (z.Fett || !AlsZahl(z.Text)); };
    size_t textzellen = 0;
    for (const auto& zeile : u.Zeilen)
        textzellen += static_cast<size_t>(std::count_if(zeile.begin(), zeile.end(), istText));
    QHash<QStringView, quint32> index;
    std::vector<QStringView> texte;
    std::vector<quint32> nummern;
    nummern.reserve(textzellen);
    for (const auto& zeile : u.Zeilen)
        for (const tUebersichtZelle& z : zeile) {
            if (!istText(z))
                continue;
            // A cell holds at most 32767 characters in this format; longer texts are cut, and
            // those alike up to there share one string.
            const QStringView t = QStringView(z.Text).left(32767);
            auto treffer = index.constFind(t);
            if (treffer == index.cend()) {
                treffer = index.insert(t, static_cast<quint32>(texte.size()));
                texte.push_back(t);
            }
            // One number per text cell, repeats included: "Ja" in three cells gives one string and
            // three numbers.
            nummern.push_back(*treffer);
        }
    index.clear();
    const auto labels = static_cast<quint32>(nummern.size());

    QByteArray g;
    Satz(g, 0x0809, Bof(0x0005));
    QByteArray d;
    U16(d, 1200);
    Satz(g, 0x0042, d);
    d.clear();
    for (quint16 v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 600})
        U16(d, v);
    Satz(g, 0x003D, d);
    // Font number 4 does not exist in BIFF: these four records are 0 to 3, and the fifth is
    // addressed as 5.
    for (int i = 0; i < 4; ++i)
        Satz(g, 0x0031, Schrift(false));
    Satz(g, 0x0031, Schrift(true)); // font index 5
    Satz(g, 0x00E0, Xf(0, 0, 0xFFF5, 0x20, 0x00));
    for (int i = 1; i <= 14; ++i)
        Satz(g, 0x00E0, Xf(0, 0, 0xFFF5, 0x20, 0xF4));
    Satz(g, 0x00E0, Xf(0, 0, 0x0001, 0x20, 0x00));  // 15: cell
    Satz(g, 0x00E0, Xf(5, 0, 0x0001, 0x20, 0x08));  // 16: bold
    Satz(g, 0x00E0, Xf(0, 49, 0x0001, 0x20, 0x04)); // 17: text
    Satz(g, 0x00E0, Xf(0, 0, 0x0001, 0x28, 0x10));  // 18: wrapped
    Satz(g, 0x0293, QByteArray("\x00\x80\x00\xFF", 4));
    // Excel allows sheet names of at most 31 characters without these signs: "26/02" becomes
    // "26_02".
    QString name = blattname.left(31);
    for (QChar c : QStringLiteral(":\\/?*[]"))
        name.replace(c, QLatin1Char('_'));
    // Kept because the record must hold the sheet's stream position, which is unknown until the
    // globals are complete; a zero stands there until then.
    const qsizetype boundsheet = g.size();
    d.clear();
    U32(d, 0);
    d += '\0';
    d += '\0';
    Satz(g, 0x0085, d + KurzerText(name));

    {
        // The shared strings go into the globals; their own copy ends here.
        tSst sst;
        // First the number of text cells, then the number of distinct strings.
        U32(sst.Saetze.last(), labels);
        U32(sst.Saetze.last(), static_cast<quint32>(texte.size()));
        // Strings per bucket, at least 8 and enough to keep the buckets at 128 or fewer: 1000
        // strings give 8 each and 125 buckets, 10000 give 79 each and 127 buckets.
        const int dsst = std::max(static_cast<int>(texte.size()) / 128 + 1, 8);
        for (size_t i = 0; i < texte.size(); ++i)
            sst.Fuege(texte[i], i % static_cast<size_t>(dsst) == 0);
        QList<qsizetype> satzAnfang;
        qsizetype zuwachs = 0;
        for (const QByteArray& satz : sst.Saetze)
            zuwachs += 4 + satz.size();
        g.reserve(g.size() + zuwachs + 16 + 8 * static_cast<qsizetype>(sst.Eimer.size()));
        for (qsizetype i = 0; i < sst.Saetze.size(); ++i) {
            satzAnfang << g.size();
            Satz(g, i == 0 ? 0x00FC : 0x003C, sst.Saetze.at(i));
        }
        d.clear();
        U16(d, static_cast<quint16>(dsst));
        for (const auto& e : sst.Eimer) {
            // The stream position counts the record's 4-byte head; it equals the offset in `g`
            // because the globals open the stream. The next field is the same place measured from
            // the start of its record.
            U32(d, static_cast<quint32>(satzAnfang.at(e.Satz) + 4 + e.Position));
            U16(d, static_cast<quint16>(4 + e.Position));
            U16(d, 0);
        }
        Satz(g, 0x00FF, d);
        texte.clear();
    }
    Satz(g, 0x000A, {});
    // The sheet follows the globals directly, so their final size is its position. The added 4
    // skips the head of the record being filled in.
    SetzeU32(g, boundsheet + 4, static_cast<quint32>(g.size()));

    // The sheet, made twice: once only to learn its size (the compound file's header comes first), then
    // into the file in pieces, so that its records are never all in memory.
    auto blatt = [&](const std::function<bool(QByteArray&)>& abgeben) {
        QByteArray b;
        QByteArray satz;
        Satz(b, 0x0809, Bof(0x0010));
        U16(satz, 8);
        Satz(b, 0x0055, satz);
        for (int s = 0; s < spalten; ++s) {
            satz.clear();
            U16(satz, static_cast<quint16>(s));
            U16(satz, static_cast<quint16>(s));
            // Widths are in 1/256 of a character, taking 7 units of Breiten as one: 70 gives (10 +
            // 0.7) * 256, stored as 2739. The cap keeps very wide columns within 16 bits.
            const double zeichen = std::max(1, u.Breiten[size_t(s)]) / 7.0;
            U16(satz, static_cast<quint16>(std::min(65535.0, (zeichen + 0.7) * 256)));
            U16(satz, XfZelle);
            U16(satz, 0);
            U16(satz, 0);
            Satz(b, 0x007D, satz);
        }
        satz.clear();
        U32(satz, 0);
        // The bounds are a first row or column and one past the last, hence the plain counts.
        U32(satz, static_cast<quint32>(zeilen));
        U16(satz, 0);
        U16(satz, static_cast<quint16>(spalten));
        U16(satz, 0);
        Satz(b, 0x0200, satz);
        // Starts anew in each run, so both runs hand out the same string numbers.
        size_t naechsteNummer = 0;
        for (int z = 0; z < zeilen; ++z) {
            for (int s = 0; s < spalten; ++s) {
                const tUebersichtZelle& zelle = u.Zeilen[size_t(z)][size_t(s)];
                if (zelle.Text.isEmpty())
                    continue;
                // One cell's record in one piece: id, length, row, column, format, value.
                char zellsatz[18];
                // `laenge` leaves out the 4 bytes of id and length, so the appended size is always
                // 4 more: 14 for a length of 10, 18 for 14.
                auto kopf = [&zellsatz, z, s](quint16 id, quint16 laenge, quint16 format) {
                    qToLittleEndian(id, zellsatz);
                    qToLittleEndian(laenge, zellsatz + 2);
                    qToLittleEndian(static_cast<quint16>(z), zellsatz + 4);
                    qToLittleEndian(static_cast<quint16>(s), zellsatz + 6);
                    qToLittleEndian(format, zellsatz + 8);
                };
                // A bold cell stays text even if it looks like a number. This choice must agree
                // with `istText`, or the string numbers shift against the cells.
                if (const auto zahl = zelle.Fett ? std::nullopt : AlsZahl(zelle.Text)) {
                    const double w = *zahl;
                    quint64 bits;
                    std::memcpy(&bits, &w, 8);
                    // Whole numbers of up to 30 bits with sign go into the short form: shifted
                    // left by two, with bit 1 marking an integer. 5 is stored as 22.
                    if (w == std::floor(w) && w >= -536870912.0 && w < 536870912.0) {
                        kopf(0x027E, 10, XfZelle);
                        qToLittleEndian((static_cast<quint32>(static_cast<qint32>(w)) << 2) | 2u, zellsatz + 10);
                        b.append(zellsatz, 14);
                    } else if ((bits & 0xFFFFFFFFu) == 0) {
                        kopf(0x027E, 10, XfZelle);
                        qToLittleEndian(static_cast<quint32>(bits >> 32), zellsatz + 10);
                        b.append(zellsatz, 14);
                    } else {
                        kopf(0x0203, 14, XfZelle);
                        qToLittleEndian(bits, zellsatz + 10);
                        b.append(zellsatz, 18);
                    }
                    continue;
                }
                const bool mehrzeilig = zelle.Text.contains(QLatin1Char('\n'));
                // Bold wins over wrapping: a bold text with a line break gets the bold format.
                kopf(0x00FD, 10, zelle.Fett ? XfFett : mehrzeilig ? XfUmbruch : XfZelle);
                // Taken in the order in which the cells were numbered above, row by row and from
                // left to right.
                qToLittleEndian(nummern[naechsteNummer++], zellsatz + 10);
                b.append(zellsatz, 14);
            }
            // Checked after whole rows, so a piece may exceed 64 KB by part of a row.
            if (b.size() >= 64 * 1024) {
                if (!abgeben(b))
                    return false;
                b.clear();
            }
        }
        satz.clear();
        for (quint16 v : {0x06B6, 0, 0, 0x0040})
            U16(satz, v);
        satz += QByteArray(10, '\0');
        Satz(b, 0x023E, satz);
        Satz(b, 0x000A, {});
        return abgeben(b);
    };
    qsizetype blattgroesse = 0;
    // The measuring run: the pieces are counted and discarded.
    blatt([&blattgroesse](QByteArray& stueck) {
        blattgroesse += stueck.size();
        return true;
    });
    return SchreibeVerbunddatei(ziel, g, blattgroesse, [&](QIODevice& geraet) {
        // A short write ends the run at once, and its false passes through SchreibeVerbunddatei to
        // the caller.
        return blatt([&geraet](QByteArray& stueck) { return geraet.write(stueck) == stueck.size(); });
    });
}

} // namespace UebersichtFormate
