#pragma once

#include <QString>

class Benutzerdialoge;

/**
 * Whether another program holds a file open for itself. The test tries an exclusive, non-blocking lock
 * on the file opened for reading and writing, and looks for the lock file that office programs leave
 * beside a document they have open (".~lock.NAME#").
 */
namespace DateiSperre {

bool IstGesperrt(const QString& pfad);

/** Whether another program holds the file; false for a missing file. */
bool DateiInBenutzung(const QString& pfad);
/** The same, and with `meldung` a message "Fehler: Gemeinsamer Dateizugriff!" under `titel` ("Konflikt" if empty). */
bool DateiInBenutzung(const QString& pfad, const QString& titel, bool meldung, Benutzerdialoge& dialoge);

} // namespace DateiSperre
