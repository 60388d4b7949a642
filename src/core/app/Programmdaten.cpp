#include "app/Programmdaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Dateinamen.h"
#include "platform/Installation.h"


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
    KopiereFallsFehlt(Installation::Datenverzeichnis() + QStringLiteral("mavs.dat"), hilfeOrdner, QStringLiteral("mavs.dat"));
}

void LegeVorlagenAn(const QString& vorlagenOrdner)
{
    for (const QString& name : {QStringLiteral("ZOF-Vorlage.pdf"), QStringLiteral("ZOF-LAA-Vorlage.pdf"), QStringLiteral("ZOF-AAC-Vorlage.pdf")})
        KopiereFallsFehlt(Installation::Datenverzeichnis() + QStringLiteral("vorlagen/") + name, vorlagenOrdner, name);
}

} // namespace Programmdaten
