#pragma once

#include <QString>

/**
 * Whether another program holds a file open for itself. The test tries an exclusive, non-blocking lock
 * on the file opened for reading and writing, and looks for the lock file that office programs leave
 * beside a document they have open (".~lock.NAME#").
 */
namespace DateiSperre {

bool IstGesperrt(const QString& pfad);

} // namespace DateiSperre
