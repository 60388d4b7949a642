#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class Benutzerdialoge;

/**
 * AES in ECB mode with PKCS#7 padding, as the program stores its files: the raw cipher text of the whole
 * file, no header, no initialisation vector (the same bytes as `openssl enc -aes-256-ecb`).
 * Keys give one byte per character; 32 characters make AES-256, 16 make AES-128.
 */
namespace DateiVerschluesselung {

std::optional<QByteArray> Verschluessele(const QByteArray& klartext, const QString& schluessel, QString* fehler = nullptr);
std::optional<QByteArray> Entschluessele(const QByteArray& geheimtext, const QString& schluessel, QString* fehler = nullptr);

/**
 * Encrypts the file in place. The result is written beside the file and renamed over it, so the file is
 * either wholly old or wholly new; on failure the message "Fehler beim verschlüsseln" is shown.
 */
bool VerschluesseDatei(const QString& pfad, const QString& schluessel, Benutzerdialoge& dialoge);
/** Decrypts the file in place; a file that does not decrypt (wrong key, not encrypted) stays as it was. */
bool EntschluesseDatei(const QString& pfad, const QString& schluessel, Benutzerdialoge& dialoge);

/** Reports a failed encryption or decryption of a file ("Fehler beim verschlüsseln" / "entschlüsseln"). */
void MeldeFehler(const QString& pfad, bool verschluesseln, const QString& fehlertext, Benutzerdialoge& dialoge);

} // namespace DateiVerschluesselung
