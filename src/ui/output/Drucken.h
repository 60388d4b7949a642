#pragma once

#include <QByteArray>
#include <QString>

/** Printing a change notification on a CUPS queue. */
namespace Drucken {

/**
 * Hands the PDF to CUPS (`lp`), with `drucker` as queue (empty: the default) and `titel` as job name.
 * The PDF should carry its own field appearances (NeedAppearances off): the CUPS filters would otherwise
 * draw the fields anew and put a multi-line field on one line.
 */
bool UeberCups(const QByteArray& pdf, const QString& drucker, const QString& titel, QString& fehler);

/** Renders page 1 of the PDF with Poppler at 300 dpi into a print job on the queue. */
bool Direkt(const QByteArray& pdf, const QString& drucker, const QString& titel, QString& fehler);

} // namespace Drucken
