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

/**
 * A file that belongs to the program, not to the school (icons, manual): copied when missing and replaced
 * when the program brings a newer one. The copy is written beside it and renamed into place.
 */
static void KopiereFallsAelter(const QString& quelle, const QString& ordner, const QString& name)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir() || !QFileInfo(quelle).isFile())
        return;
    const QString vorhanden = Dateinamen::FindeOhneGrossKlein(ordner, name);
    const QString ziel = vorhanden.isEmpty() ? ordner + name : vorhanden;
    if (!vorhanden.isEmpty() && QFileInfo(vorhanden).lastModified() >= QFileInfo(quelle).lastModified())
        return;
    const QString neu = ziel + QStringLiteral(".neu");
    QFile::remove(neu);
    if (!QFile::copy(quelle, neu))
        return;
    QFile::setPermissions(neu, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Copies keep the time of the original, so the next start sees it as current.
    QFile kopie(neu);
    if (kopie.open(QIODevice::ReadWrite)) {
        kopie.setFileTime(QFileInfo(quelle).lastModified(), QFileDevice::FileModificationTime);
        kopie.close();
    }
    QFile::remove(ziel);
    if (!QFile::rename(neu, ziel))
        QFile::remove(neu);
}

void LegeSchuldateienAn(const QString& hilfeOrdner)
{
    const QString daten = Installation::Datenverzeichnis();
    KopiereFallsFehlt(daten + QStringLiteral("mavs.dat"), hilfeOrdner, QStringLiteral("mavs.dat"));
    for (const QString& name : {Dateinamen::Hilfedatei(), QStringLiteral("ausfuellanleitung.pdf"), QStringLiteral("ausfuellanleitung_2.pdf")})
        KopiereFallsAelter(daten + QStringLiteral("hilfe/") + name, hilfeOrdner, name);
}

void LegeIconstoreAn(const QString& vorlagenOrdner)
{
    KopiereFallsAelter(Installation::Datenverzeichnis() + QStringLiteral("vorlagen/Icons.db3"), vorlagenOrdner, QStringLiteral("Icons.db3"));
}

void LegeVorlagenAn(const QString& vorlagenOrdner)
{
    for (const QString& name : {QStringLiteral("ZOF-Vorlage.pdf"), QStringLiteral("ZOF-LAA-Vorlage.pdf"), QStringLiteral("ZOF-AAC-Vorlage.pdf")})
        KopiereFallsFehlt(Installation::Datenverzeichnis() + QStringLiteral("vorlagen/") + name, vorlagenOrdner, name);
}

} // namespace Programmdaten
