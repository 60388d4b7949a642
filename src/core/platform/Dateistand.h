#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

/**
 * What a file was when the program read or wrote it: size, time of the last change and a hash of its
 * bytes. Another program that saves the file in between changes at least one of them.
 */
struct tDateistand {
    bool Bekannt = false; ///< false: the program has neither read nor written the file
    QString Pfad;
    qint64 Groesse = 0;
    QDateTime Geaendert;
    QByteArray Hash; ///< SHA-256 of the bytes

    /** The stand of a file whose bytes the program has just read or written. */
    static tDateistand Von(const QString& pfad, const QByteArray& inhalt);
};

namespace Dateistand {

/**
 * Whether the file on disk is no longer the one of `stand`: gone, or with other bytes. A file whose size
 * and time are as they were counts as unchanged without being read; one that was only touched (same
 * bytes) counts as unchanged too. False for an unknown stand.
 */
bool GeaendertSeit(const tDateistand& stand);

} // namespace Dateistand
