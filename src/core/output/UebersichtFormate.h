#pragma once

#include "output/Uebersicht.h"

#include <QByteArray>
#include <QIODevice>

#include <optional>

/** The overview in the file formats of the export, written by the program itself. */
namespace UebersichtFormate {

/** CSV with ";" between fields, CR LF between rows, UTF-8 with byte-order mark (spreadsheets read it as Unicode). */
QByteArray AlsCsv(const tUebersicht& u);
/** An HTML page with one table; special characters as entities, the cells' colours and the font along. */
QByteArray AlsHtml(const tUebersicht& u, const QString& titel);
/** The same page written row by row into `ziel`; false when writing fails. */
bool SchreibeHtml(QIODevice& ziel, const tUebersicht& u, const QString& titel);
/** An RTF document with one table (bold header row repeated on every page, borders, column widths). */
QByteArray AlsRtf(const tUebersicht& u);
/** The same document written row by row into `ziel`; false when writing fails. */
bool SchreibeRtf(QIODevice& ziel, const tUebersicht& u);
/** The clipboard's plain text: tab between fields, CR LF between rows. */
QString AlsText(const tUebersicht& u);
/** A number as the register shows it ("12", "12,5", "-3"); text with leading zeros stays text. */
std::optional<double> AlsZahl(const QString& text);
/**
 * A cell for a text a spreadsheet reads (CSV, clipboard): a text that is no number and begins with
 * "=", "+", "-", "@", a tab or a carriage return gets a leading apostrophe, so that it stays text and is
 * never run as a formula.
 */
QString OhneFormel(const QString& text);
/** An Excel 97–2003 workbook (BIFF8 in a compound file) with one sheet. */
QByteArray AlsXls(const tUebersicht& u, const QString& blattname);
/** The same workbook written into `ziel`; false when the table is too large for the format or writing fails. */
bool SchreibeXls(QIODevice& ziel, const tUebersicht& u, const QString& blattname);

} // namespace UebersichtFormate
