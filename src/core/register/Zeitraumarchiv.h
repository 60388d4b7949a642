#pragma once

#include "app/MADat.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Anwendungsdialoge;
class Benutzerdialoge;
class RegisterModell;

/**
 * The registers of closed billing periods. When a new period begins (a new period set up, an import of
 * other months), the register of the old one is kept whole, encrypted as the register, in the folder
 * "Archiv" beside it, under a name that says its months ("2026-03_2026-08.maa"); an archive is never
 * overwritten (a second one of the same months gets a number).
 */
namespace Zeitraumarchiv {

/** The archive folder of a register. */
QString Ordner(const QString& registerdatei);
/** The file name of a period's archive: "JJJJ-MM_JJJJ-MM.maa" from its first and last month; empty without months. */
QString Name(const tMonate& monate);

/**
 * Keeps the register as it stands (its months from its captions) in the archive of `madat.MADatei`. Nothing
 * to keep (no register laid out, no teacher, no register file): true. False with `fehler` when it could not
 * be written; then nothing may replace the register.
 */
bool Bewahre(const RegisterModell& modell, const tMADat& madat, QString& fehler);

/** A closed period in the archive, as the list of "Frühere Zeiträume…" shows it. */
struct tZeitraum {
    QString Pfad;
    bool Lesbar = false;
    tMonate Monate;
    int Lehrkraefte = 0;
    double Stunden = 0;
    /** Rows whose hint says a change notification was written. */
    int Exportiert = 0;
};
/** The archive files of a register (regular files only), by name. */
QStringList Dateien(const QString& registerdatei);
/** The archived periods of a register, the latest months first. */
std::vector<tZeitraum> Liste(const QString& registerdatei, const QString& schluessel);

/** "Frühere Zeiträume…": the list to choose from; the archive chosen, or nothing. */
std::optional<QString> Waehle(const tMADat& madat, Anwendungsdialoge& dialoge);
/**
 * Opens an archived period read-only in the grid: it can be viewed, exported and printed, and a save goes
 * under another name, never over the archive.
 */
bool Oeffne(const QString& archiv, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge);

} // namespace Zeitraumarchiv
