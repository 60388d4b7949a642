/*
 * Turns a plain text and a password into the Base64 text of salt, ciphertext and a closing 16-byte
 * block, chaining everything through one feedback value that starts from the derived key and ends
 * as the input of that closing block.
 */
#pragma once

#include "app/StartArgument.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <openssl/evp.h>

#include <memory>

/**
 * The central environment's side of the encrypted start argument, for tests that start the program as
 * the environment does: the inverse of the program's decryption (same key derivation, CBC with a CFB-8
 * tail, the authentication code appended), with a random salt.
 */
namespace Startargument {

// Expects a 32-byte key and a block of at least 16 bytes, since both are read through raw pointers
// without a length check.
inline QByteArray AesBlock(const QByteArray& schluessel, const QByteArray& block)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(schluessel.constData()), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    QByteArray aus(16, '\0');
    int laenge = 0;
    // One whole block comes out of this call in full, so no final call is needed.
    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(aus.data()), &laenge, reinterpret_cast<const unsigned char*>(block.constData()),
                      16);
    return aus;
}

inline QString Verschluessele(const QString& klartext, const QString& passwort)
{
    QByteArray salz(16, '\0');
    for (char& b : salz)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    // Low byte first, so "A" becomes 41 00 (hex); the key depends on this order.
    QByteArray pw;
    for (QChar c : passwort)
        pw.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    QByteArray klar;
    for (QChar c : klartext)
        klar.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    const QByteArray schluessel = StartArgument::KDFx(pw, salz, 32, 1);
    QByteArray rueckkopplung = AesBlock(schluessel, QByteArray(16, '\xFF'));
    QByteArray geheim;
    const qsizetype bloecke = klar.size() / 16;
    for (qsizetype k = 0; k < bloecke; ++k) {
        QByteArray p = klar.mid(k * 16, 16);
        for (int i = 0; i < 16; ++i)
            p[i] = static_cast<char>(p.at(i) ^ rueckkopplung.at(i));
        rueckkopplung = AesBlock(schluessel, p);
        geheim.append(rueckkopplung);
    }
    // The remainder keeps its length: 11 characters are 22 bytes, one full block and 6 bytes here.
    for (qsizetype i = bloecke * 16; i < klar.size(); ++i) {
        const char c = static_cast<char>(klar.at(i) ^ AesBlock(schluessel, rueckkopplung).at(0));
        geheim.append(c);
        // The feedback drops its oldest byte and takes in the new cipher byte, staying 16 bytes
        // long.
        rueckkopplung = rueckkopplung.mid(1);
        rueckkopplung.append(c);
    }
    // The salt leads unencrypted because the key cannot be derived without it.
    return QString::fromLatin1((salz + geheim + AesBlock(schluessel, rueckkopplung)).toBase64());
}

} // namespace Startargument
