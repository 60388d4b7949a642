#pragma once

#include <QString>

/** Where the program finds what ships with it (templates, key list, icons, key settings). */
namespace Installation {

/** The environment variable that may name the data folder instead (tests, a relocated installation). */
inline const QString Umgebungsvariable = QStringLiteral("ZANTOR_DATEN");

/**
 * The first folder that exists of: the one ZANTOR_DATEN names, "data" beside the program (the build
 * tree), the data folder of an installation relative to the program, the configured installation's
 * data folder. Ends with a separator; empty when there is none.
 */
QString Datenverzeichnis();

} // namespace Installation
