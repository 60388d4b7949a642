#pragma once

#include "output/Drucklayout.h"
#include "output/Uebersicht.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

class QPagedPaintDevice;

namespace UebersichtDruck {

/** The file in the school folder that keeps the print settings. */
inline const QString DateiName = QStringLiteral("Druckeinstellungen.ini");

/** Sets page size (A4), orientation and margins of the device from the layout. */
void RichteSeiteEin(QPagedPaintDevice& geraet, const tDrucklayout& layout);

/**
 * Prints the overview onto the device (already set up with RichteSeiteEin): title, date and time at the
 * top, the table with the header row repeated on every page, "Seite n von m" at the bottom.
 * False when the device cannot be painted on.
 */
bool Drucke(QPagedPaintDevice& geraet, const tUebersicht& u, const tDrucklayout& layout, const QDateTime& jetzt);

/** The overview as a PDF document with the given title, author and creator. */
std::optional<QByteArray> AlsPdf(const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor, const QDateTime& jetzt,
                                 QString& fehler);

/**
 * The overview as a PDF document written into `ziel` (a file being saved), page by page, with its
 * document information: by the program's own PDF writer, laid out as Drucke lays it out; a text with a
 * character its font lacks leaves the whole document to Qt's PDF engine (which falls back to other fonts).
 * False with `fehler` set when the device refuses.
 */
bool SchreibePdf(QIODevice& ziel, const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor,
                 const QDateTime& jetzt, QString& fehler);

/** The layout stored in an INI file (section "Druckeinstellungen"); defaults for missing keys. */
tDrucklayout LadeLayout(const QString& datei);
bool SpeichereLayout(const tDrucklayout& layout, const QString& datei);

} // namespace UebersichtDruck
