#include "platform/Installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Installation {

QString Datenverzeichnis()
{
    const QString programm = QCoreApplication::applicationDirPath();
    QStringList kandidaten;
    if (const QString umgebung = qEnvironmentVariable("ZANTOR_DATEN"); !umgebung.isEmpty())
        kandidaten << umgebung;
    // Installed paths only: a build never bakes the folder it was built from into the program.
    kandidaten << programm + QStringLiteral("/data") << programm + QStringLiteral("/" ZANTOR_DATEN_RELATIV)
               << QStringLiteral(ZANTOR_DATEN_INSTALLIERT);
    for (const QString& k : kandidaten)
        if (QFileInfo(k).isDir())
            return QDir::cleanPath(QFileInfo(k).absoluteFilePath()) + QLatin1Char('/');
    return QString();
}

} // namespace Installation
