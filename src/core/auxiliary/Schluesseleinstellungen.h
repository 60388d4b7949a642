#pragma once

#include <QString>

#include <optional>

/**
 * The keys and built-in passwords of the program. They are settings, shipped in "zantor-schluessel.ini"
 * beside the program's data; the environment variable ZANTOR_SCHLUESSEL may name another file. The
 * values must stay the same across versions, since files written with them must stay readable.
 */
struct tSchluesselEinstellungen {
    QString Dateischluessel;  ///< 32 characters, the key of the overtime files
    QString Einstellungstext; ///< 64 characters of Base64, from which the settings key is built
    QString Updatetext;       ///< its second copy, for the update key
    QString Textschluessel;   ///< 16 characters, scrambled into the text key
    int Maske = 0;            ///< the scramble mask, one byte
    QString Startpasswort;
    QString Startparameterpasswort; ///< the central environment's password of the start argument
    QString JetPasswort;
    QString Markerpasswort;
    QString IconDBPasswort;
    QString UpdatePasswort;
    /** The Ed25519 public key (Base64 of 32 bytes) that update installers must be signed for; may be missing. */
    QString UpdateSignaturSchluessel;
};

namespace Schluesseleinstellungen {

inline const QString DateiName = QStringLiteral("zantor-schluessel.ini");
inline const QString Umgebungsvariable = QStringLiteral("ZANTOR_SCHLUESSEL");

/** The key file: the one ZANTOR_SCHLUESSEL names, else the one beside the program's data. */
QString Pfad();

/** The 16-character text key: the stored text scrambled with the mask. */
QString TextSchluessel(const tSchluesselEinstellungen& s);
/** Decrypts a Base64 text with the text key (AES-128); one character per byte. Empty on failure. */
QString EntschluesseText(const QString& base64, const tSchluesselEinstellungen& s);

/** Reads and checks the key file; on failure `fehler` holds a German message for the user. */
std::optional<tSchluesselEinstellungen> Lade(const QString& pfad, QString& fehler);

} // namespace Schluesseleinstellungen
