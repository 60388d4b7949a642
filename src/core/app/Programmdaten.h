#pragma once

#include <QString>

/** Where the data that ship with the program are found (templates, key list, icons, key settings). */
namespace Programmdaten {

/**
 * Gives a school's help folder the files that ship with the program: "mavs.dat", which the school then
 * keeps as its own (never replaced), and the manual and the two fill-in guides (replaced when the
 * program brings newer ones).
 */
void LegeSchuldateienAn(const QString& hilfeOrdner);

/** The icon store into a school's templates folder: copied when missing, replaced by a newer one. */
void LegeIconstoreAn(const QString& vorlagenOrdner);

/** The three form templates into a school's new templates folder; a template already there stays. */
void LegeVorlagenAn(const QString& vorlagenOrdner);

} // namespace Programmdaten
