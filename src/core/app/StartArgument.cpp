/*
 * Decrypts the start argument and checks it against its authentication code. The decoded bytes are
 * split into salt, cipher text and code; KDFx turns the password and the salt into the AES key,
 * and Aes256 supplies the single-block operations from which Entschluessele builds the chaining
 * itself. Text is assembled only after the code has matched. EntschluesseStartParameter wraps this
 * for callers that expect a string in every case.
 */
#include "app/StartArgument.h"

#include "basis/Whirlpool0.h"

#include <openssl/evp.h>

#include <memory>

namespace StartArgument {

namespace {

// Appends the most significant byte first, whatever the machine's own order: 258 becomes 00 00 01
// 02.
void BigEndian32(QByteArray& ziel, quint32 wert)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        ziel.append(static_cast<char>((wert >> shift) & 0xFF));
}

// Low byte first, so "A" becomes 41 00; the key depends on exactly this byte order.
QByteArray Utf16LE(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

/** AES-256 on single blocks, in both directions. */
class Aes256 {
public:
    // `schluessel` must hold 32 bytes, because OpenSSL reads that many from the bare pointer. ECB
    // keeps no state between blocks, so one context per direction serves every call in any order.
    explicit Aes256(const QByteArray& schluessel)
        : m_ver(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free)
        , m_ent(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free)
    {
        const auto* k = reinterpret_cast<const unsigned char*>(schluessel.constData());
        m_ok = m_ver && m_ent && EVP_EncryptInit_ex(m_ver.get(), EVP_aes_256_ecb(), nullptr, k, nullptr) == 1 &&
               EVP_DecryptInit_ex(m_ent.get(), EVP_aes_256_ecb(), nullptr, k, nullptr) == 1;
        if (m_ok) {
            // With padding on, the decrypting context would hold back a full block until a final
            // call, and Block would return zeros.
            EVP_CIPHER_CTX_set_padding(m_ver.get(), 0);
            EVP_CIPHER_CTX_set_padding(m_ent.get(), 0);
        }
    }
    bool Ok() const { return m_ok; }
    QByteArray Ver(const QByteArray& block) const { return Block(m_ver.get(), block); }
    QByteArray Ent(const QByteArray& block) const { return Block(m_ent.get(), block); }

private:
    // Reads 16 bytes from `block` whatever its size, so callers must pass a full block.
    static QByteArray Block(EVP_CIPHER_CTX* ctx, const QByteArray& block)
    {
        QByteArray aus(16, '\0');
        int laenge = 0;
        EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(aus.data()), &laenge, reinterpret_cast<const unsigned char*>(block.constData()), 16);
        return aus;
    }

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> m_ver;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> m_ent;
    bool m_ok = false;
};

// The result is as long as `a`; `b` must be at least that long.
QByteArray Xor(const QByteArray& a, const QByteArray& b)
{
    QByteArray c(a.size(), '\0');
    for (qsizetype i = 0; i < a.size(); ++i)
        c[i] = static_cast<char>(a.at(i) ^ b.at(i));
    return c;
}

} // namespace

QByteArray Base64Tolerant(const QByteArray& text)
{
    // Qt's decoder skips what is not Base64; the first "=" ends the text.
    const qsizetype ende = text.indexOf('=');
    return QByteArray::fromBase64(ende < 0 ? text : text.left(ende));
}

// Each round hashes the counter, the output so far, `index`, and salt and data with their lengths
// in front, so each new byte depends on all earlier ones. A key of 32 bytes takes 32 digests.
// Changing the order or width of these fields yields another key.
QByteArray KDFx(const QByteArray& daten, const QByteArray& salz, int laenge, quint32 index)
{
    QByteArray ausgabe;
    for (int i = 0; i < laenge; ++i) {
        QByteArray m;
        BigEndian32(m, static_cast<quint32>(i));
        m.append(ausgabe);
        BigEndian32(m, index);
        BigEndian32(m, static_cast<quint32>(salz.size()));
        m.append(salz);
        BigEndian32(m, static_cast<quint32>(daten.size()));
        m.append(daten);
        const QByteArray d = Whirlpool0::Hash(m);
        char gefaltet = 0;
        for (char b : d)
            gefaltet ^= b;
        ausgabe.append(gefaltet);
    }
    return ausgabe;
}

std::optional<QString> Entschluessele(const QByteArray& argument, const QString& passwort)
{
    const QByteArray roh = Base64Tolerant(argument);
    // 16 bytes of salt and 16 of code are the minimum; exactly 32 bytes means an empty cipher
    // text.
    if (roh.size() < 32)
        return std::nullopt;
    const QByteArray salz = roh.left(16);
    const QByteArray geheim = roh.mid(16, roh.size() - 32);
    const QByteArray gespeichert = roh.right(16);

    const Aes256 aes(KDFx(Utf16LE(passwort), salz, 32, 1));
    if (!aes.Ok())
        return std::nullopt;
    QByteArray rueckkopplung = aes.Ver(QByteArray(16, '\xFF'));
    QByteArray klar;
    // A cipher text of 40 bytes gives two CBC blocks and a tail of 8 bytes.
    const qsizetype bloecke = geheim.size() / 16;
    for (qsizetype k = 0; k < bloecke; ++k) {
        const QByteArray c = geheim.mid(k * 16, 16);
        klar.append(Xor(aes.Ent(c), rueckkopplung));
        rueckkopplung = c;
    }
    // The tail shorter than a block runs in CFB-8, with the encryption in both directions.
    for (qsizetype i = bloecke * 16; i < geheim.size(); ++i) {
        const char c = geheim.at(i);
        klar.append(static_cast<char>(c ^ aes.Ver(rueckkopplung).at(0)));
        // The feedback drops its oldest byte and takes in the cipher byte, so it stays 16 bytes
        // long for the next round and for the code check.
        rueckkopplung = rueckkopplung.mid(1);
        rueckkopplung.append(c);
    }
    if (aes.Ver(rueckkopplung) != gespeichert || geheim.size() % 2 != 0)
        return std::nullopt;
    QString text;
    text.reserve(klar.size() / 2);
    // The unsigned casts matter: a negative char would spread its sign bits over the other half of
    // the character.
    for (qsizetype i = 0; i + 1 < klar.size(); i += 2)
        text.append(QChar(static_cast<char16_t>(static_cast<quint8>(klar.at(i)) | (static_cast<quint8>(klar.at(i + 1)) << 8))));
    return text;
}

QString EntschluesseStartParameter(const QString& argument, const QString& passwort)
{
    return Entschluessele(argument.toLatin1(), passwort).value_or(QStringLiteral("???"));
}

} // namespace StartArgument
