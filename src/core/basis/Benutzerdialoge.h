#pragma once

#include "basis/Meldungen.h"

#include <optional>

class AuswahlModell;
struct tAuswahlParameter;
struct tAuswahlAntwort;
struct tAdmindaten;
struct tExportFormat;
struct tMADat;
struct tModulStartParameter;

/** What the login window holds: the user name and the password as typed. */
struct tAnmeldedaten {
    QString Benutzer;
    QString Passwort;
};

/**
 * Every question the program puts to the user goes through this interface: messages, choices and the
 * progress window. The program hands the Qt implementation to the code that needs it, the companion
 * command a non-interactive one, and tests a scripted user.
 */
class Benutzerdialoge {
public:
    virtual ~Benutzerdialoge() = default;

    /** A message box: the text is the main instruction, title and content stay empty. */
    int ZeigeMeldung(const QString& text, TMsgDlgType art, TMsgDlgButtons knoepfe)
    {
        return ZeigeTitelMeldung(QString(), text, QString(), art, knoepfe);
    }

    /** The full message; a tilde in the content separates the expandable details. */
    virtual int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt,
                                  TMsgDlgType art, TMsgDlgButtons knoepfe) = 0;

    /** A choice among comma-separated captions; returns 100 + the index of the pressed caption. */
    virtual int ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt,
                          TMsgDlgType art, const QString& beschriftungen, int optionen = 0,
                          int standardKnopf = 0) = 0;

    /**
     * A file-open dialog showing one file type (`typname` with `maske`, for example "Mehrarbeitsdaten" and
     * "*.maa"), starting in `ordner`, with the window title `titel` (the system's own when empty); the
     * chosen file, or nothing when cancelled.
     */
    virtual std::optional<QString> WaehleDateiZumOeffnen(const QString& ordner, const QString& typname, const QString& maske,
                                                         const QString& titel = QString()) = 0;
    /** A file-save dialog; a name typed without extension gets the one of `maske`. */
    virtual std::optional<QString> WaehleDateiZumSpeichern(const QString& ordner, const QString& typname,
                                                           const QString& maske) = 0;

    /**
     * Shows the selection dialog on the prepared grid (`startZeile`: the row the preselection names, or
     * -1) and lets the user choose or mark; the grid keeps the marks and order the user left.
     */
    virtual tAuswahlAntwort FuehreAuswahl(AuswahlModell& modell, const tAuswahlParameter& parameter, int startZeile) = 0;

    /** The system's printer set-up: the printer chosen, or nothing when cancelled. */
    virtual std::optional<QString> ZeigeDruckerwahl(const QString& aktuellerDrucker) = 0;

    /**
     * The export-format dialog: opens on the remembered format and file name and writes the user's
     * choice back (format "~" when the dialog was closed without export).
     */
    virtual void ZeigeExportformat(tExportFormat& format) = 0;
    /** Puts the text onto the clipboard, and the HTML beside it when there is one. */
    virtual void KopiereInZwischenablage(const QString& text, const QString& html) = 0;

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

    /** Shows (or ends) that the program is busy for a moment, for example while a database opens. */
    virtual void Beschaeftigt(bool) {}

    /** Opens the progress window; an open one is closed first. */
    virtual void ZeigeFortschritt(int maximum, const QString& ueberschrift) = 0;
    /** Shows the detail line and advances the bar by one; nothing while no window is open. */
    virtual void FortschrittSchritt(const QString& detail) = 0;
    /** Closes the progress window; nothing while none is open. */
    virtual void SchliesseFortschritt() = 0;
};
