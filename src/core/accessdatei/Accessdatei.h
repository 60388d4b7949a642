#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class QIODevice;

/** A table of an Access file as read: its column names and, per row, one value per column (null for NULL). */
struct tAccesstabelle {
    QStringList Spalten;
    std::vector<QVariantList> Zeilen;
};

/** The tables of an Access file: the user's and the system's. */
struct tAccesstabellen {
    QStringList Benutzer;
    QStringList System;
};

/**
 * Access/Jet files, read with libmdb in a process of their own ("zantor-accessleser"). libmdb trusts
 * what it reads: a damaged file can make it read beyond its buffers or crash, so it never runs inside
 * the program that holds a register. The helper runs with a time and a memory limit; whatever becomes of
 * it, the caller gets the file's content or a German message.
 */
namespace Accessdatei {

/** How long the helper may take, and how much memory it may take (in bytes; none under the address sanitizer). */
struct tGrenzen {
    int Sekunden = 60;
    qint64 Speicher = qint64(1) << 30;
    qint64 Ausgabe = qint64(512) << 20; ///< the most the caller reads of its answer
};

/** The table names of the file, read by the helper. */
std::optional<tAccesstabellen> Tabellen(const QString& datei, QString& fehler, const tGrenzen& grenzen = {});
/** One table of the file (its name compared as libmdb compares it), read by the helper. */
std::optional<tAccesstabelle> Tabelle(const QString& datei, const QString& tabelle, QString& fehler, const tGrenzen& grenzen = {});

/** The helper program: ZANTOR_ACCESSLESER when set, else the one installed with the program (empty when none). */
QString Hilfsprogramm();

/**
 * The helper's work, in the helper's own process: "DATEI --tabellen" or "DATEI --tabelle NAME"; the answer
 * goes to `aus`. The exit code: 0 answered (also with a message of the file's faults), 2 wrong call.
 */
int Hilfsprogrammlauf(const QStringList& argumente, QIODevice& aus);

} // namespace Accessdatei
