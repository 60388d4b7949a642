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

static void KopiereFallsFehlt(const QString& quelle, const QString& ordner, const QString& name)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir() || !Dateinamen::FindeOhneGrossKlein(ordner, name).isEmpty())
        return;
    const QString ziel = ordner + name;
    // The school owns its copy, whatever rights the installed original has.
    if (QFileInfo(quelle).isFile() && QFile::copy(quelle, ziel))
        QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void LegeSchuldateienAn(const QString& hilfeOrdner)
{
    KopiereFallsFehlt(Datenverzeichnis() + QStringLiteral("mavs.dat"), hilfeOrdner, QStringLiteral("mavs.dat"));
}

void LegeVorlagenAn(const QString& vorlagenOrdner)
{
    for (const QString& name : {QStringLiteral("ZOF-Vorlage.pdf"), QStringLiteral("ZOF-LAA-Vorlage.pdf"), QStringLiteral("ZOF-AAC-Vorlage.pdf")})
        KopiereFallsFehlt(Datenverzeichnis() + QStringLiteral("vorlagen/") + name, vorlagenOrdner, name);
}

} // namespace Programmdaten
