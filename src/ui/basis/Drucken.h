#pragma once

#include <QByteArray>
#include <QString>

/** Printing a change notification on a CUPS queue. */
namespace Drucken {

/**
 * The program's current printer: `gewechselt`, the queue a print through CUPS switched the run to, or
 * the CUPS default while there is none.
 */
QString AktuellerDrucker(const QString& gewechselt);

/**
 * Prints the saved form as the viewer did: on `drucker` (empty: the current printer) through CUPS.
 * Another queue than the current one becomes the program's current printer (`gewechselt`, kept by the
 * run), so later prints use it too.
 */
bool ViewerDruck(const QByteArray& pdf, const QString& drucker, const QString& titel, QString& gewechselt, QString& fehler);

/**
 * Hands the PDF to CUPS (`lp`), with `drucker` as queue (empty: the default) and `titel` as job name.
 * The PDF should carry its own field appearances (NeedAppearances off): the CUPS filters would otherwise
 * draw the fields anew and put a multi-line field on one line.
 */
bool UeberCups(const QByteArray& pdf, const QString& drucker, const QString& titel, QString& fehler);
/** Hands a file to the print system (CUPS "lp"), on the named queue or, when empty, on the system's default. */
bool DruckeMitLp(const QString& datei, const QString& drucker, const QString& titel, QString& fehler);

/** Renders page 1 of the PDF with Poppler at 300 dpi into a print job on the queue (empty: the CUPS default). */
bool Direkt(const QByteArray& pdf, const QString& drucker, const QString& titel, QString& fehler);

} // namespace Drucken
