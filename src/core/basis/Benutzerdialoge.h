#pragma once

#include "basis/Meldungen.h"

#include <optional>

/**
 * Every question the program puts to the user goes through this interface: messages, choices, file and
 * printer choice, the clipboard and the progress window. The floors above add the dialogs whose records
 * they own (`Anwendungsdialoge`: selection, login, settings; `Ausgabedialoge`: the export format). The
 * program hands the Qt implementation to the code that needs it, the companion command a non-interactive
 * one, and tests a scripted user.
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
    virtual int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, TMsgDlgButtons knoepfe) = 0;

    /** A choice among comma-separated captions; returns 100 + the index of the pressed caption. */
    virtual int ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, const QString& beschriftungen,
                          int optionen = 0, int standardKnopf = 0) = 0;

    /**
     * A file-open dialog showing one file type (`typname` with `maske`, for example "Mehrarbeitsdaten" and
     * "*.maa"), starting in `ordner`, with the window title `titel` (the system's own when empty); the
     * chosen file, or nothing when cancelled.
     */
    virtual std::optional<QString> WaehleDateiZumOeffnen(const QString& ordner, const QString& typname, const QString& maske,
                                                         const QString& titel = QString()) = 0;
    /** A file-save dialog; a name typed without extension gets the one of `maske`. */
    virtual std::optional<QString> WaehleDateiZumSpeichern(const QString& ordner, const QString& typname, const QString& maske) = 0;

    /** The system's printer set-up: the printer chosen, or nothing when cancelled. */
    virtual std::optional<QString> ZeigeDruckerwahl(const QString& aktuellerDrucker) = 0;

    /** Puts the text onto the clipboard, and the HTML beside it when there is one. */
    virtual void KopiereInZwischenablage(const QString& text, const QString& html) = 0;

    /** Shows (or ends) that the program is busy for a moment, for example while a database opens. */
    virtual void Beschaeftigt(bool) {}

    /** Opens the progress window; an open one is closed first. `abbrechbar`: it offers to stop the work ("Abbrechen"). */
    virtual void ZeigeFortschritt(int maximum, const QString& ueberschrift, bool abbrechbar = false) = 0;
    /**
     * Shows the detail line and advances the bar by one; whether to go on: false once the user chose to
     * stop. Nothing while no window is open (go on).
     */
    virtual bool FortschrittSchritt(const QString& detail) = 0;
    /** Closes the progress window; nothing while none is open. */
    virtual void SchliesseFortschritt() = 0;
};
