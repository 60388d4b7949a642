#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/**
 * The encrypted start argument of the central environment: Base64 of salt (16 bytes), cipher text and a
 * 16-byte authentication code. The key comes from the password (UTF-16LE) and the salt through the key
 * derivation KDFx over Whirlpool-0; the cipher is AES-256 in CBC mode with a CFB-8 tail and an
 * initialisation vector made by encrypting sixteen 0xFF bytes; the code is the encryption of the last
 * feedback block. The text is UTF-16LE.
 */
namespace StartArgument {

/** Base64 as the central environment reads it: characters outside the alphabet are skipped, "=" ends. */
QByteArray Base64Tolerant(const QByteArray& text);
/** KDFx: one Whirlpool-0 digest per output byte, folded by XOR. */
QByteArray KDFx(const QByteArray& daten, const QByteArray& salz, int laenge, quint32 index);
/** The plain text, or nothing when the argument is too short, odd-sized or fails its authentication code. */
std::optional<QString> Entschluessele(const QByteArray& argument, const QString& passwort);
/** The same in the program's terms: "???" for an argument that does not decrypt. */
QString EntschluesseStartParameter(const QString& argument, const QString& passwort);

} // namespace StartArgument
