/*
 * Converts between bytes and QString for Windows-1252 and reads UTF-7. One table covers the bytes
 * 0x80 to 0x9F, the only ones whose code point can differ from the byte value; reading indexes it,
 * writing searches it, and the character list is built from it. UTF-7 is decoded in one pass with
 * a small bit buffer.
 */
#include "basis/Zeichensatz.h"

namespace Zeichensatz {

// Code points of the bytes 0x80 to 0x9F; the five unassigned bytes map to the control code of the same value.
static const char16_t Bereich80bis9F[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString AusWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative and miss the
        // range test.
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b <= 0x9F ? QChar(Bereich80bis9F[b - 0x80]) : QChar(static_cast<char16_t>(b)));
    }
    return text;
}

const std::vector<char32_t>& Windows1252Zeichen()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<char32_t> zeichen = [] {
        std::vector<char32_t> alle;
        for (int b = 0x20; b <= 0xFF; ++b) {
            const char16_t c = b >= 0x80 && b <= 0x9F ? Bereich80bis9F[b - 0x80] : static_cast<char16_t>(b);
            // The code page's five holes and the control characters are no letters.
            if (c != 0x7F && !(c >= 0x80 && c <= 0x9F))
                alle.push_back(c);
        }
        return alle;
    }();
    return zeichen;
}

// Works on UTF-16 units, so a character outside the basic plane becomes two "?". The text is
// converted to the end even after a failure.
QByteArray NachWindows1252(const QString& text, bool* ok)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool alle = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        int gefunden = -1;
        // The place in the table plus 0x80 is the byte. The unassigned bytes are in the table too,
        // so they survive reading and writing back unchanged.
        for (int i = 0; i < 32; ++i)
            if (Bereich80bis9F[i] == u)
                gefunden = i;
        if (gefunden >= 0) {
            bytes.append(static_cast<char>(0x80 + gefunden));
        } else {
            bytes.append('?');
            alle = false;
        }
    }
    if (ok)
        *ok = alle;
    return bytes;
}

// The 6-bit value of a Base64 character; -1 for all others, "=" included, which ends a run.
static int Base64Wert(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

QString AusUtf7(const QByteArray& bytes)
{
    QString text;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes.at(i);
        if (c != '+') {
            text.append(QLatin1Char(c));
            ++i;
            continue;
        }
        ++i;
        // "+-" is the escape for a plain plus sign and opens no run.
        if (i < bytes.size() && bytes.at(i) == '-') {
            text.append(QLatin1Char('+'));
            ++i;
            continue;
        }
        // A shifted run: modified Base64 of UTF-16 code units, ended by any non-Base64 character.
        quint32 puffer = 0;
        int bits = 0;
        while (i < bytes.size()) {
            const int wert = Base64Wert(bytes.at(i));
            if (wert < 0)
                break;
            puffer = (puffer << 6) | static_cast<quint32>(wert);
            bits += 6;
            // A unit is written as soon as 16 bits are there. In "+APw-" the values 0, 15 and 48
            // make 18 bits; the upper 16 are 0x00FC, "ü", and the 2 left over are padding that is
            // dropped at the end of the run.
            if (bits >= 16) {
                bits -= 16;
                text.append(QChar(static_cast<char16_t>((puffer >> bits) & 0xFFFF)));
            }
            ++i;
        }
        // A "-" that ends the run belongs to it and is swallowed; any other character is left for
        // the outer loop to read as text.
        if (i < bytes.size() && bytes.at(i) == '-')
            ++i;
    }
    return text;
}

} // namespace Zeichensatz
