#pragma once

#include <QString>

/** Where the data that ship with the program are found (templates, key list, icons, key settings). */
namespace Programmdaten {

/**
 * The first folder that exists of: "data" beside the program, the share folder of an installation
 * ("../share/zantor" beside the program, then the configured prefix), the source tree's "data".
 * Ends with a separator.
 */
QString Datenverzeichnis();

/**
 * Gives a school folder the files that ship with the program and that the school then keeps as its own:
 * "mavs.dat" in the help folder. A file the folder already has is never replaced.
 */
void LegeSchuldateienAn(const QString& hilfeOrdner);

/** The three form templates into a school's new templates folder; a template already there stays. */
void LegeVorlagenAn(const QString& vorlagenOrdner);

} // namespace Programmdaten
