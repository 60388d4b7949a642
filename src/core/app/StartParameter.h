#pragma once

#include <QString>
#include <QStringList>

class Benutzerdialoge;

/** Start parameters, run modes and the program's folders; one instance for the run. */
struct tModulStartParameter {
    QString SN;
    QString BN;
    QString SID;
    QString QuendoPath;
    QString Schulpath;
    QString ExePath;
    QString ExeName;
    QString IniPath;
    QString VorlagenPath;
    QString HelpPath;
    QString ArchivPath;
    QString ReportsPath;
    QString DatPath;
    QString ProtPath;
    QString TempPath;
    QString StartBN;
    QString StartPW;
    QString QuendoBN;
    /** The start carried an encrypted argument that passed its authentication code. */
    bool StartArgumentGueltig = false;
    int StartModus = 0;
    QString StartCSV;
    QString StartKlasse;
    QString LogFN;
    bool OhneQuendoZugriff = false;
    bool EnableOnlineUpdate = true;
    bool QuendozentralModus = false;
    QString QuendozentralPath;
    /** The log file is the fallback in the temporary folder, which is written only with extra care. */
    bool LogIstAusweichdatei = false;
    /** A register named on the command line (the desktop opens one so): opened instead of the settings' one. */
    QString Registerdatei;
};

namespace StartParameter {

/** The log file that switches logging on by its mere existence, in the temporary folder. */
QString AusweichLogDatei();

/**
 * Reads the command line (`argumente` without the program itself) into the record. `passwort` is the
 * built-in password of the encrypted argument.
 */
void LiesStartParameter(tModulStartParameter& start, const QStringList& argumente, const QString& arbeitsverzeichnis, const QString& programmdatei,
                        const QString& passwort);

/** Appends one line "date time: text" to the log file, when there is one; never reports a failure. */
void Protokolliere(const tModulStartParameter& start, const QString& text);

/** Shows the message (if any) and logs "Programm wurde gestoppt!"; the caller then ends the program. */
void ProgrammStopp(const tModulStartParameter& start, Benutzerdialoge& dialoge, const QString& meldung);

/**
 * A text for the log: the value after every "PW=" is replaced by "***". In a list of "KEY=value;" pairs
 * (`bisSemikolon`) the value ends at the next ";"; a command-line parameter "PW=" takes the whole rest of
 * its argument, which is masked whole.
 */
QString OhnePasswoerter(const QString& text, bool bisSemikolon = true);

} // namespace StartParameter
