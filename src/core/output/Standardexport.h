#pragma once

class QIODevice;

#include "output/Uebersicht.h"
#include "output/UebersichtDruck.h"

#include <QChar>
#include <QDateTime>
#include <QString>

#include <array>

class Ausgabedialoge;

/** The export format and file name: the letter (blank: none chosen, "~": closed without export). */
struct tExportFormat {
    QChar Format = QChar(0);
    QString FileName;
    /** Where a name without folder goes: the folder of the last export, at first the school's folder. */
    QString Ordner;
};

/** Taking a table out of the program as a file or onto the clipboard. */
namespace Standardexport {

/** What a format's writer gets beside the table: the file's path (the page's title, the PDF's subject), the print layout and the time of the PDF. */
struct tSchreibumstaende {
    const QString& Pfad;
    const tDrucklayout& Layout;
    const QDateTime& Jetzt;
};
/** Writes the table into `ziel` as it is made; false with `fehler` set (or left to the device's error). */
using tSchreiber = bool (*)(QIODevice& ziel, const tUebersicht& u, const tSchreibumstaende& umstaende, QString& fehler);

struct tFormat {
    QString Name; ///< the list item of the format dialog
    QChar Buchstabe;
    QString Endung;                 ///< with the dot; empty for the clipboard
    QString Typname;                ///< file type of the save dialog
    tSchreiber Schreiber = nullptr; ///< none for the clipboard, which the export fills itself
};

/** The eight formats in the order of the format dialog. */
const std::array<tFormat, 8>& Formate();
/** The entry of a letter; nothing for blank, "~" and unknown letters. */
const tFormat* FormatZu(QChar buchstabe);
/** H, W, E, C, R and P: the formats with a file and its writer. */
bool IstDateiformat(QChar buchstabe);
/** The folder exists and the name can stand in a file name. */
bool PfadBrauchbar(const QString& pfad);
/** The name as a whole path: a name without folder lies in the export place `format.Ordner` (when there is one). */
QString ImOrdner(const tExportFormat& format, const QString& name);
/** The path with the format's extension when it has none. */
QString MitEndung(const QString& pfad, QChar buchstabe);
/** The path with its extension replaced by the format's. */
QString MitNeuerEndung(const QString& pfad, QChar buchstabe);

/** Writes the table in a file format into `ziel` as it is made; false with `fehler` set (or the device's error). */
bool SchreibeInhalt(QIODevice& ziel, const tUebersicht& u, QChar buchstabe, const QString& pfad, const tDrucklayout& layout, const QDateTime& jetzt,
                    QString& fehler);
/** Writes the file (replacing it) without questions; false with `fehler` set on failure. */
bool SchreibeDatei(const tUebersicht& u, QChar buchstabe, const QString& pfad, const tDrucklayout& layout, const QDateTime& jetzt, QString& fehler);

/**
 * The export with its dialog: a blank letter and an empty name ask the user for both; the file is
 * checked (in use, usable path), Excel and RTF ask before overwriting, and the user hears the result.
 * `gemerkt` is the format and file name the run remembers: the dialog opens on it and it keeps the choice.
 */
void Standardexport(const tUebersicht& u, QChar buchstabe, const QString& name, tExportFormat& gemerkt, Ausgabedialoge& dialoge,
                    const tDrucklayout& layout = {}, const QDateTime& jetzt = QDateTime::currentDateTime());

} // namespace Standardexport
