#pragma once

#include "start/ProgrammKontext.h"

#include <QString>
#include <QStringList>

#include <functional>

class Benutzerdialoge;
class Anwendungsdialoge;
class RegisterModell;

/**
 * What the main window adds to the start-up. Each hook may stay empty: the companion command has no
 * window.
 */
struct tStartFenster {
    /** The position of the program's current printer in the system's printer list, or -1. */
    std::function<int()> DruckerIndex;
    /** Placement, appearance, zoom, filter setting and menu visibility from the settings just read. */
    std::function<void()> ApplyUser;
    /** The help menu as the help folder allows, then the table shown: the register is about to be loaded. */
    std::function<void()> ZeigeTabelle;
    /** The start-up is through: focus on the table, status bar refreshed. */
    std::function<void()> Fertig;
};

/** Which register the start-up loads. */
enum class tRegisterQuelle {
    Schule, ///< the school's overtime file, else its billing file (the program)
    Datei,  ///< the overtime file `tStartOptionen::Registerdatei` (the companion command)
    Keine   ///< none: the register is the caller's business
};

struct tStartOptionen {
    /** The command line without the program itself. */
    QStringList Argumente;
    /** The folder the program was started from. */
    QString Arbeitsverzeichnis;
    /** The program file (its name goes into the log). */
    QString Programmdatei;
    tRegisterQuelle Register = tRegisterQuelle::Schule;
    QString Registerdatei;
    /**
     * The companion command: it takes no start settings handed over to the program ("MAInit.tmp" is
     * the program's) and has nobody to ask for a start month.
     */
    bool Begleitbefehl = false;
    /**
     * No school folder: only the keys are read, no folder is settled or created and no settings are
     * read (the companion command on a file of its own).
     */
    bool OhneSchule = false;
    /**
     * Read-only: no folder, school file or template is created, and an unreadable settings file stops
     * the start instead of being set aside (the companion command's reading commands).
     */
    bool NurLesen = false;
    tStartFenster Fenster;
};

/** How a start-up ended. */
struct tStartErgebnis {
    bool Gestoppt = false;
    /** The message of a stop; empty when it stopped without one. */
    QString Meldung;
};

/**
 * The start-up of a run and its end, shared by the program and the companion command. Every question
 * goes through the interaction seam; a refusal stops the run through `ProgrammStopp` and is returned,
 * never acted upon here: the caller ends the program.
 */
namespace Programmstart {

/** Runs the start-up sequence step by step until the register is loaded and completed, or a step stops. */
tStartErgebnis Starte(tProgrammKontext& kontext, RegisterModell& modell, Anwendungsdialoge& dialoge, const tStartOptionen& optionen);

/**
 * Loads an overtime file that the caller names; on failure the message for the user ("… wurde nicht
 * gefunden." or "… kann nicht gelesen werden."), on success an empty text.
 */
QString LadeRegisterdatei(const QString& datei, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);

/** Before the run ends: asks to save a changed register; false when the user keeps the program open. */
bool DarfBeenden(tProgrammKontext& kontext, RegisterModell& modell, Benutzerdialoge& dialoge);

/** The end of a run: the selections of the register into the record, the settings written. */
void Beende(tProgrammKontext& kontext, const RegisterModell& modell, Benutzerdialoge& dialoge, int druckerIndex = -1);

} // namespace Programmstart
