#pragma once

#include <QString>

/**
 * Passwords are kept only as salted hashes: PBKDF2-HMAC-SHA256 with a random salt, the parameters stored
 * with it as one text "PBKDF2-SHA256$iterations$salt$hash$E" (salt and hash in Base64). The last field
 * says how the password is compared: "E" exactly, "G" in any letter case (the hash is then taken of the
 * upper-case text).
 */
namespace Passwortschutz {

/** The stored form of a password; `grossKleinEgal` makes every letter case of it pass. */
QString Datensatz(const QString& passwort, bool grossKleinEgal);
/** Whether a stored value is such a hash (and not a password of an older file in plain text). */
bool IstDatensatz(const QString& wert);
/** Whether the input is the password the stored hash was made from; false for a value that is no hash. */
bool Passt(const QString& eingabe, const QString& datensatz);
/** Whether the hash lets every letter case pass. */
bool GrossKleinEgal(const QString& datensatz);

} // namespace Passwortschutz
