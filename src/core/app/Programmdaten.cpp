#include "Programmdaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "../platform/Dateinamen.h"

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

namespace Programmdaten {

void LegeSchuldateienAn(const QString& hilfeOrdner)
{
    if (hilfeOrdner.isEmpty() || !QFileInfo(hilfeOrdner).isDir())
        return;
    const QString name = QStringLiteral("mavs.dat");
    if (!Dateinamen::FindeOhneGrossKlein(hilfeOrdner, name).isEmpty())
        return;
    const QString quelle = Datenverzeichnis() + name;
    const QString ziel = hilfeOrdner + name;
    // The school edits its copy, whatever rights the installed original has.
    if (QFileInfo(quelle).isFile() && QFile::copy(quelle, ziel))
        QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace Programmdaten
