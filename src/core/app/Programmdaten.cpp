#include "Programmdaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Programmdaten {

QString Datenverzeichnis()
{
    const QString programm = QCoreApplication::applicationDirPath();
    const QStringList kandidaten = {
        programm + QStringLiteral("/data"),
        programm + QStringLiteral("/../share/zantor"),
        QStringLiteral(ZANTOR_INSTALLDATEN),
        QStringLiteral(ZANTOR_DATENVERZEICHNIS),
    };
    for (const QString& k : kandidaten)
        if (QFileInfo(k).isDir())
            return QDir::cleanPath(QFileInfo(k).absoluteFilePath()) + QLatin1Char('/');
    return QString();
}

} // namespace Programmdaten
