#pragma once

#include <QString>

/** How the overview is laid out on paper (the print settings). Measures in millimetres. */
struct tDrucklayout {
    // Borders
    bool Zellrahmen = true;
    bool Aussenrahmen = true;
    // General
    bool KopfzeileWiederholen = true; ///< the header row on every page
    bool AufSeitenbreite = true;      ///< narrow the table to the page width when it is wider
    bool Farben = true;               ///< print the cells' colours
    // Fonts (sizes in pixels of the screen, as the register shows them)
    QString Schriftart = QStringLiteral("Tahoma");
    int Schriftgroesse = 11;
    QString Titelschrift = QStringLiteral("Arial");
    int Titelgroesse = 19;
    bool TitelFett = true;
    // Date and time
    bool DatumZeigen = true; ///< top left, dd/MM/yyyy with the local separator
    bool ZeitZeigen = true;  ///< top right
    // Title
    bool TitelZeigen = true;
    QString Titel = QStringLiteral("Mehrarbeitsübersicht");
    // Pages
    bool SeitenzahlZeigen = true; ///< "Seite n von m" at the bottom centre
    int ErsteSeite = 1;
    int LetzteSeite = 0; ///< 0: to the end
    // Margins
    double RandLinks = 10, RandRechts = 10, RandOben = 10, RandUnten = 10;
    // Spacing
    double Kopfhoehe = 10, Fusshoehe = 10; ///< room for title, date and page number
    double Zellabstand = 0.8;              ///< space around a cell's text
    // Orientation
    bool Querformat = true;

    bool operator==(const tDrucklayout&) const = default;
};
