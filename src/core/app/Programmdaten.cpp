#include "app/Programmdaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "basis/DateiRoutinen.h"
#include "platform/Dateinamen.h"
#include "platform/Installation.h"

namespace Programmdaten {

static void KopiereFallsFehlt(const QString& quelle, const QString& ordner, const QString& name)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir() || !Dateinamen::FindeOhneGrossKlein(ordner, name).isEmpty())
        return;
    const QString ziel = ordner + name;
    // The school owns its copy, whatever rights the installed original has, and like everything the
    // program writes into a school folder it is closed to other accounts.
    if (QFileInfo(quelle).isFile() && QFile::copy(quelle, ziel))
        QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

/**
 * A file that belongs to the program, not to the school (icons, manual): copied when missing and replaced
 * when the program brings a newer one (written beside and renamed into place).
 */
static void KopiereFallsAelter(const QString& quelle, const QString& ordner, const QString& name)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return;
    const QString vorhanden = Dateinamen::FindeOhneGrossKlein(ordner, name);
    DateiRoutinen::KopiereDatei(quelle, vorhanden.isEmpty() ? ordner + name : vorhanden, true);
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
