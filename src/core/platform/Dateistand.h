#pragma once

#include <QByteArray>
#include <QString>

/**
 * What a file was when the program read or wrote it: its size and a hash of its bytes. Another program
 * that saves the file in between changes the hash (the time of the last change is no proof either way:
 * the file system's clock is coarse, and copying a file may keep its time).
 */
struct tDateistand {
    bool Bekannt = false; ///< false: the program has neither read nor written the file
    QString Pfad;
    qint64 Groesse = 0;
    QByteArray Hash; ///< SHA-256 of the bytes

    /** The stand of a file whose bytes the program has just read or written. */
    static tDateistand Von(const QString& pfad, const QByteArray& inhalt);
};

namespace Dateistand {

/**
 * Whether the file on disk is no longer the one of `stand`: gone, or with other bytes (a file of another
 * size is not read; one of the same size is compared by its hash, so one that was only touched counts as
 * unchanged). False for an unknown stand.
 */
bool GeaendertSeit(const tDateistand& stand);

} // namespace Dateistand
