#pragma once

#include "app/MADat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class Anwendungsdialoge;
class Benutzerdialoge;
class QIODevice;
class RegisterModell;

/**
 * The overtime file (".maa"): the whole register, stored encrypted under the file key. The plain content
 * is a text in UTF-8 with byte-order mark and CRLF line ends: a line "columns,rows", one line
 * "cw index,width" per column, then one line "column,row,text" per non-empty cell; an empty cell with a
 * check box is written as "Y" or "N".
 */
namespace Mehrarbeitsdatei {

inline const QString Typname = QStringLiteral("Mehrarbeitsdaten");
inline const QString Maske = QStringLiteral("*.maa");

/** The plain content of the register. */
QByteArray SchreibeKlartext(const RegisterModell& modell);
/**
 * Reads plain content into the register (counts, widths, cell texts). False, with `fehler` set, when the
 * count line gives no columns or no rows; the register is then untouched.
 */
bool LiesKlartext(QIODevice& geraet, const QString& dateiname, RegisterModell& modell, QString& fehler);
/** The same from the bytes themselves, which it takes over and lets go once they are text. */
bool LiesKlartext(QByteArray klartext, const QString& dateiname, RegisterModell& modell, QString& fehler);

/** Loads a file into the register and completes it; true when the file existed and could be read. */
bool LadeMehrarbeitsDatei(const QString& datei, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);
/**
 * Writes the register to `datei`, encrypted, replacing the file only by a complete new one. Clears the
 * changed flag on success; reports and keeps the flag otherwise.
 */
bool SchreibeMehrarbeitsDatei(const QString& datei, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);

/**
 * Takes the lock of `datei` for this program before it is opened for editing. When another program holds
 * it, the user hears who and since when, and opens the register read-only or cancels; a lock from another
 * machine whose holder may be gone can also be taken over on the user's word. False: cancelled. The lock
 * of the register opened before is let go.
 */
bool Sperre(const QString& datei, tMADat& madat, Benutzerdialoge& dialoge);

/**
 * Writes the register's unsaved changes into its recovery copy (encrypted, replaced whole), so that a crash
 * loses at most the time since; nothing for a register without file or one opened read-only.
 */
bool SchreibeWiederherstellung(const RegisterModell& modell, const tMADat& madat, QString& fehler);
/**
 * At start: a recovery copy newer than its register is offered ("Nicht gespeicherte Änderungen vom …
 * wiederherstellen?"); taken back it becomes the register in use, unsaved; declined it is kept among the
 * earlier versions. A copy older than the register is not offered but kept among the earlier versions too.
 * A register that was never saved has only its copy, which is offered as well. True when it was taken back.
 */
bool BieteWiederherstellung(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);

/**
 * No register is open any more: `MADatei` names none (the settings keep naming the one before for the
 * next start), its lock is let go and nothing of it is written by this program.
 */
void SchliesseRegister(tMADat& madat);

/**
 * "Mehrarbeitsdatei speichern": to `MADatei`, or "Dateiname falsch!" when that name is not usable;
 * without a register file, "Speichern unter".
 */
bool Speichern(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);
/** "Mehrarbeitsdatei speichern unter". */
bool SpeichernUnter(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);
/** An earlier version of the register (register/Sicherungen): its file, when its content was saved, and what it holds. */
struct tFassung {
    QString Pfad;
    QDateTime Zeit;
    bool Lesbar = false; ///< false: under another key or damaged
    int Lehrerzeilen = 0;
    tMonate Monate;
    bool Leer = false; ///< no teacher in it (an empty register)
};
/** The earlier versions of the register file, the newest first, each read with `schluessel` for its rows and months. */
std::vector<tFassung> FruehereFassungen(const QString& registerdatei, const QString& schluessel);
/**
 * Opens an earlier version as the register in use, not yet saved: its rows in the grid and the changed
 * flag set; the register file and its stand stay, so that "Speichern" puts the earlier version back.
 */
bool OeffneFruehereFassung(const QString& fassung, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);
/**
 * "Frühere Fassung öffnen…": the earlier versions of the register in the selection dialog (saved on, at,
 * teachers, billing period), the newest first; the file chosen, or nothing (told when there is none).
 */
std::optional<QString> WaehleFruehereFassung(const tMADat& madat, Anwendungsdialoge& dialoge);

/** "Mehrarbeitsdatei öffnen", with the save question for a changed register first. */
bool Oeffnen(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);
/** Asks "Datei mit Mehrarbeitsdaten wurde geändert." / "Datei zunächst speichern?"; the answer (Yes, No, Cancel). */
int FrageNachAenderung(const tMADat& madat, Benutzerdialoge& dialoge);
/**
 * The question before a changed register would be lost. True when the caller may go on (nothing
 * changed, No, or Yes and the save succeeded).
 */
/** Whether the file is a register that decrypts with the key and reads. */
bool IstLesbar(const QString& datei, const QString& schluessel);
/** A register without any teacher: not laid out, or its rows without name and personnel number. */
bool IstLeer(const RegisterModell& modell);
/** Reads a register file into `modell` without completing it or asking anything; false when it is no register under `schluessel`. */
bool LiesOhneFragen(const QString& datei, const QString& schluessel, RegisterModell& modell);

bool FrageSpeichern(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);

} // namespace Mehrarbeitsdatei
