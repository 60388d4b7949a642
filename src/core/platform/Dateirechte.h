#pragma once

#include <QString>

/** Who may read what the program writes. */
namespace Dateirechte {

/**
 * From now on, files and folders the process creates give no access to other accounts: the register,
 * the settings, change notifications, exports and the log hold personal data. The group keeps what the
 * user's umask gives it, so that an office group can share a school folder on a server. Called once at
 * the start of each program.
 */
void SchuetzeNeueDateien();

/**
 * Writes `inhalt` as `datei` whole or not at all: into a temporary file beside it
 * ("NAME.zantor-XXXXXX"), synced to disk and then renamed over the old file, which keeps its access
 * rights except any for other accounts. A temporary file that an earlier, interrupted save left (same name pattern) is removed after
 * a successful save. False with `fehler` set when it could not be written; the old file is untouched.
 * A new file gets the rights of `rechteVon` (a register whose copy it is) when given, else the process's,
 * in both cases none for other accounts.
 */
bool SpeichereErsetzend(const QString& datei, const QByteArray& inhalt, QString& fehler, const QString& rechteVon = QString());

} // namespace Dateirechte
