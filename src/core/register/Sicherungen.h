#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

/**
 * Earlier versions of a register: each save keeps the file it replaces, encrypted as it was, in the
 * folder "Sicherungen" beside the register, named after the register with the date and time its content
 * was saved (the replaced file's own time);
 * the newest ones are kept (the settings say how many, 0 keeps none).
 */
namespace Sicherungen {

/** How many earlier versions are kept when the settings say nothing. */
inline constexpr int Vorgabe = 20;

/** One earlier version: its file and when its content was saved. */
struct tSicherung {
    QString Pfad;
    QDateTime Zeit;
};

/** The folder of the earlier versions of a register. */
QString Ordner(const QString& registerdatei);
/**
 * Makes the folder of the earlier versions where it is missing; false with `fehler` set when something
 * else stands there: a link (copies would land outside the school folder) or a file.
 */
bool BereiteOrdner(const QString& registerdatei, QString& fehler);
/** Whether the folder is a real one (or not there yet): never a link that would lead elsewhere. */
bool IstEchterOrdner(const QString& registerdatei);
/**
 * Keeps the register file as it is now among its earlier versions (before it is replaced), named with
 * the time its content was saved, and removes the oldest beyond `anzahl`. Nothing for a missing file or
 * `anzahl` 0. False with `fehler` set when the copy could not be written (the register itself is untouched).
 */
bool Sichere(const QString& registerdatei, int anzahl, QString& fehler);
/**
 * The copy of a register's unsaved changes that the program writes while it runs ("mehrarbeit (nicht
 * gespeichert).maa" among the earlier versions); a normal save or close removes it, after a crash it is
 * offered at the next start.
 */
QString Wiederherstellungsdatei(const QString& registerdatei);
void EntferneWiederherstellung(const QString& registerdatei);
/** Keeps an unsaved copy that the user did not take back among the earlier versions, named with the time it was written. */
bool BewahreWiederherstellungAuf(const QString& registerdatei, QString& fehler);
/**
 * Sets a copy that cannot be read aside beside itself ("… .unlesbar-JJJJMMTT-HHMMSS"), so that it is
 * neither offered nor listed again and nothing of it is lost; its new name, empty when it could not be renamed.
 */
QString LegeBeiseite(const QString& kopie);
/** The earlier versions of a register, the newest first. */
std::vector<tSicherung> Liste(const QString& registerdatei);

} // namespace Sicherungen
