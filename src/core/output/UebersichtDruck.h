#pragma once

#include "output/Uebersicht.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

class QPagedPaintDevice;

/** How the overview is laid out on paper (the print settings). Measures in millimetres. */
struct tDrucklayout {
    // Borders
    bool Zellrahmen = true;
    bool Aussenrahmen = true;
    // General
    bool KopfzeileWiederholen = true;   ///< the header row on every page
    bool AufSeitenbreite = true;        ///< narrow the table to the page width when it is wider
    bool Farben = true;                 ///< print the cells' colours
    // Fonts (sizes in pixels of the screen, as the register shows them)
    QString Schriftart = QStringLiteral("Tahoma");
    int Schriftgroesse = 11;
    QString Titelschrift = QStringLiteral("Arial");
    int Titelgroesse = 19;
    bool TitelFett = true;
    // Date and time
    bool DatumZeigen = true;            ///< top left, dd/MM/yyyy with the local separator
    bool ZeitZeigen = true;             ///< top right
    // Title
    bool TitelZeigen = true;
    QString Titel = QStringLiteral("Mehrarbeitsübersicht");
    // Pages
    bool SeitenzahlZeigen = true;       ///< "Seite n von m" at the bottom centre
    int ErsteSeite = 1;
    int LetzteSeite = 0;                ///< 0: to the end
    // Margins
    double RandLinks = 10, RandRechts = 10, RandOben = 10, RandUnten = 10;
    // Spacing
    double Kopfhoehe = 10, Fusshoehe = 10; ///< room for title, date and page number
    double Zellabstand = 0.8;             ///< space around a cell's text
    // Orientation
    bool Querformat = true;

    bool operator==(const tDrucklayout&) const = default;
};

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
std::optional<QByteArray> AlsPdf(const tUebersicht& u, const tDrucklayout& layout, const QString& titel, const QString& autor,
                                 const QDateTime& jetzt, QString& fehler);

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
