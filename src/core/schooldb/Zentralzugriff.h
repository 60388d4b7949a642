#pragma once

#include "app/MADat.h"
#include "app/StartParameter.h"

/**
 * The school database of the central environment: the central server, reached with the connection string
 * that the environment's access library hands out after it has checked the user's credentials. The
 * library is loaded by name from the Quendo installation folder for each login and released again.
 */
namespace Zentralzugriff {

/** The access library's file in the Quendo installation folder. */
QString Bibliotheksdatei(const QString& quendoVerzeichnis);

/**
 * Whether the marker password (`marke`, one character from the key settings, with which the central
 * environment vouches for the user it started the program for) may stand for a checked login: only when the start carried an encrypted
 * argument that passed its authentication code, the marker came with that start, and school and user are
 * the ones the argument names. Anything else makes the marker an ordinary (wrong) password.
 */
bool MarkeGilt(const tQuendoZugriff& zugriff, const tModulStartParameter* start, const QString& marke);

/**
 * Checks the central credentials with the access library and fills `CS` and `SchulNrEigner` (and the
 * user's school number). False when the library is missing, not ready or rejects the credentials.
 */
bool AnmeldungQuendozentral(tQuendoZugriff& zugriff, const QString& quendoVerzeichnis, bool markeGilt);

/**
 * The connection string rebuilt from its keys and values, every password (Password, PWD, any key with
 * "Password", any case and spelling) as "***", and its text, in any case, as "***" in every other value.
 */
QString MaskiereCS(const QString& verbindung);
/** A text (an error message, say) with every occurrence of one of the connection string's passwords as "***". */
QString OhnePasswortVon(const QString& text, const QString& verbindung);

} // namespace Zentralzugriff
