#pragma once

#include <QString>

/** Where the data that ship with the program are found (templates, key list, icons, key settings). */
namespace Programmdaten {

/**
 * Gives a school folder the files that ship with the program and that the school then keeps as its own:
 * "mavs.dat" in the help folder. A file the folder already has is never replaced.
 */
void LegeSchuldateienAn(const QString& hilfeOrdner);

/** The three form templates into a school's new templates folder; a template already there stays. */
void LegeVorlagenAn(const QString& vorlagenOrdner);

} // namespace Programmdaten
