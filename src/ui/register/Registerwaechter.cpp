/*
 * Holds a QFileSystemWatcher to the paths wanted for one file by adding and removing only the
 * difference, so the window can call Beobachte at each status bar refresh.
 */
#include "ui/register/Registerwaechter.h"

#include <QDir>
#include <QFileInfo>

Registerwaechter::Registerwaechter(QObject* eltern)
    : QObject(eltern)
{
    connect(&m_waechter, &QFileSystemWatcher::fileChanged, this, &Registerwaechter::Geaendert);
    connect(&m_waechter, &QFileSystemWatcher::directoryChanged, this, &Registerwaechter::Geaendert);
}

void Registerwaechter::Beobachte(const QString& datei)
{
    // The file again whenever it is there (a rename over it ends the watch of the old one).
    QStringList gewuenscht;
    if (!datei.isEmpty()) {
        const QFileInfo info(datei);
        // With the file missing but its folder there, only the folder is watched; the file's
        // return then raises directoryChanged, and the next Beobachte adds the file.
        if (info.absoluteDir().exists())
            gewuenscht << info.absolutePath();
        if (info.isFile())
            gewuenscht << info.absoluteFilePath();
    }
    const QStringList beobachtet = m_waechter.files() + m_waechter.directories();
    for (const QString& pfad : beobachtet)
        if (!gewuenscht.contains(pfad))
            m_waechter.removePath(pfad);
    for (const QString& pfad : gewuenscht)
        if (!beobachtet.contains(pfad))
            m_waechter.addPath(pfad);
}
