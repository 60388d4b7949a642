/*
 * Looks for font files by name below the system's font folders. Ordner lists the folders; Finde
 * walks through them to the end, notes the first hit for each name, and only then chooses by the
 * order of the names.
 */
#include "platform/Schriftdateien.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

namespace Schriftdateien {

namespace {

QStringList Ordner()
{
    const QString vorgabe = qEnvironmentVariable("ZANTOR_SCHRIFTORDNER");
    if (!vorgabe.isEmpty())
        return vorgabe.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    QStringList ordner = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
#ifndef Q_OS_WIN
    ordner << QStringLiteral("/usr/local/share/fonts") << QStringLiteral("/usr/share/fonts");
#endif
    ordner.removeDuplicates();
    return ordner;
}

} // namespace

QString Finde(const QStringList& dateinamen)
{
    // Slot i belongs to dateinamen[i]. The order of names outranks that of folders: when an early
    // folder holds only the second name and a later one the first, the first name's file is
    // returned.
    QStringList gefunden(dateinamen.size());
    for (const QString& ordner : Ordner()) {
        QDirIterator it(ordner, QDir::Files | QDir::Readable, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            it.next();
            const QString name = it.fileName();
            for (qsizetype i = 0; i < dateinamen.size(); ++i)
                if (gefunden[i].isEmpty() && name.compare(dateinamen[i], Qt::CaseInsensitive) == 0)
                    gefunden[i] = it.filePath();
        }
    }
    for (const QString& pfad : gefunden)
        if (!pfad.isEmpty())
            return pfad;
    return {};
}

} // namespace Schriftdateien
