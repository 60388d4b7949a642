#pragma once

#include "app/MADat.h"
#include "app/StartParameter.h"

#include <QString>

class Anwendungsdialoge;
class Benutzerdialoge;

/**
 * The program's one local account, the administrator "MAAdmin": the password test, the login with its
 * five attempts and the texts of the first-run set-up. The password is stored only as a salted hash;
 * the start password (a key setting) signs in in any letter case as long as it is still the stored one.
 */
namespace Anmeldung {

inline const QString Administrator = QStringLiteral("MAAdmin");

/** Whether the signed-in user is the administrator; otherwise, with `meldung`, says so. */
bool IstAdmin(const tMADat& madat, bool meldung, Benutzerdialoge& dialoge);

/**
 * The credential test: the user name is not examined. A stored hash decides; a password in plain text
 * from an older settings file is compared as it always was (exactly, or the start password in any
 * letter case while it is still the stored one). On success the administrator is signed in.
 */
bool PruefeAnmeldung(tMADat& madat, const QString& benutzer, const QString& passwort, const QString& startpasswort);

/**
 * The login window until success, cancellation or the fifth failure, with "Passwort falsch" after each
 * failure and "IDENTIFIKATIONSFEHLER - Programmabbruch" after the fifth. The password of "PW=" is
 * pre-filled at every attempt.
 */
bool ZeigeAnmeldung(tMADat& madat, const tModulStartParameter& start, const QString& startpasswort, bool adminModus, Anwendungsdialoge& dialoge);

/**
 * The stored form of the administrator password: a hash stays as it is, a plain password (of an older
 * file, the default or one just typed) becomes its hash; the start password keeps its any-case rule.
 */
QString GesichertesPasswort(const QString& passwort, const QString& startpasswort);

/** The start password as the first-run message spells it: with a capital first letter. */
QString StartpasswortGeschrieben(const QString& startpasswort);

/** The content of the first-run message (with its details behind "~"). */
QString ErsteinrichtungsText(bool zentral, const QString& startpasswort);

} // namespace Anmeldung
