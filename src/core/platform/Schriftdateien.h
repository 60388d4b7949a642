#pragma once

#include <QString>
#include <QStringList>

/** Where the system keeps its font files. */
namespace Schriftdateien {

/**
 * The first of the named font files (in the order given, names compared without regard to case) that the
 * system's font folders or their subfolders hold; empty when none is there. ZANTOR_SCHRIFTORDNER, when
 * set, names the only folders searched (separated as in PATH).
 */
QString Finde(const QStringList& dateinamen);

} // namespace Schriftdateien
