#pragma once

#include "basis/Benutzerdialoge.h"

class AuswahlModell;
struct tAuswahlParameter;
struct tAuswahlAntwort;
struct tAdmindaten;
struct tMADat;
struct tModulStartParameter;

/** What the login window holds: the user name and the password as typed. */
struct tAnmeldedaten {
    QString Benutzer;
    QString Passwort;
};

/**
 * The dialogs on the program's own records: the selection dialog, the notice, the logins, the settings
 * and the school database access. Code that shows one of them takes this part of the seam.
 */
class Anwendungsdialoge : public Benutzerdialoge {
public:
    /**
     * Shows the selection dialog on the prepared grid (`startZeile`: the row the preselection names, or
     * -1) and lets the user choose or mark; the grid keeps the marks and order the user left.
     */
    virtual tAuswahlAntwort FuehreAuswahl(AuswahlModell& modell, const tAuswahlParameter& parameter, int startZeile) = 0;

    /** The privacy and gender-language notice; true when the user confirmed it. */
    virtual bool ZeigeHinweise() = 0;
    /**
     * The login window, pre-filled with `vorgabe` (`benutzerFest`: the user name cannot be changed); what
     * the user entered, or nothing when the window was cancelled.
     */
    virtual std::optional<tAnmeldedaten> ZeigeLoginFenster(const tAnmeldedaten& vorgabe, bool benutzerFest) = 0;
    /** The central environment's login ("Quendozentral -  Zugangskontrolle"), pre-filled; nothing when cancelled. */
    virtual std::optional<tAnmeldedaten> ZeigeZentralLogin(const tAnmeldedaten& vorgabe) = 0;
    /**
     * The settings dialog on the record; true when the user saved, and the record then holds the new
     * values (a newly typed administrator password in plain text, which the caller secures before saving).
     */
    virtual bool ZeigeEinstellungen(tMADat& madat, const tModulStartParameter& start) = 0;

    /**
     * The dialog for the school database access (data link or Access file, database user) on the record;
     * true when the user saved, and the record then holds the new values.
     */
    virtual bool ZeigeZugriffKonfiguration(tAdmindaten& admindaten) = 0;
};
