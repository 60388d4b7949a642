#pragma once

#include <QString>

/** Documents opened and printed with the programs the user's desktop has for them. */
namespace Dokumente {

/**
 * Opens every document of a ";"-separated list of paths or addresses, in order, with the desktop's
 * default program (the browser for web addresses).
 */
void OeffneDokumente(const QString& liste);

/** Whether the desktop has a program for the file's type (asked of xdg-mime where it is installed). */
bool HatProgrammFuer(const QString& pfad);

/**
 * Opens one file with the desktop's program for it; false when the file is missing or the desktop has no
 * program for its type (nothing happens then). The desktop's opener takes no parameters; given ones are
 * not passed on.
 */
bool OeffneDatei(const QString& pfad, const QString& parameter = QString());

/**
 * Prints a document on a printer of the list of printers (its index). Another printer than the current one
 * becomes the current printer (`aktuellerDrucker`, empty: the system's default) and stays so. False when the
 * file is missing, the index names no printer or the print system refuses; nothing is shown to the user.
 */
bool DruckeDatei(const QString& pfad, int druckerIndex, QString& aktuellerDrucker);

} // namespace Dokumente
