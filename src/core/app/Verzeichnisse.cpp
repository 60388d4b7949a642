#include "app/Verzeichnisse.h"

#include "app/Programmdaten.h"
#include "auxiliary/IconDat.h"
#include "basis/Benutzerdialoge.h"
#include "basis/TextRoutinen.h"
#include "platform/Dateinamen.h"
#include "platform/Registrierung.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Verzeichnisse {

namespace {

const QString Trenner = QStringLiteral("/");

QString MitTrenner(const QString& ordner)
{
    return ordner.isEmpty() ? ordner : TextRoutinen::MitEnde(Trenner, ordner, false);
}

/**
 * The sub-folder `name` of `eltern`: an existing one whose name differs only in case is taken (the
 * program's folders come from a case-insensitive file system), otherwise it is created (one level).
 */
QString Unterordner(const QString& eltern, const QString& name, bool anlegen)
{
    const QString vorhanden = Dateinamen::FindeOhneGrossKlein(eltern, name);
    if (!vorhanden.isEmpty() && QFileInfo(vorhanden).isDir())
        return MitTrenner(eltern + QFileInfo(vorhanden).fileName());
    if (anlegen)
        QDir(eltern).mkdir(name);
    return MitTrenner(eltern + name);
}

const QStringList Vorlagen = {QStringLiteral("ZOF-Vorlage.pdf"), QStringLiteral("ZOF-LAA-Vorlage.pdf"), QStringLiteral("ZOF-AAC-Vorlage.pdf")};

} // namespace

QString GibQuendoVerzeichnis(const tModulStartParameter& start, const Registrierung& registrierung)
{
    if (start.QuendozentralModus)
        return start.QuendozentralPath;
    const QString wert = registrierung.LiesText(QStringLiteral("Software\\Quendo2000"), QStringLiteral("Programmverzeichnis")).value_or(QString());
    return MitTrenner(wert);
}

bool IstZentralUmgebung(const QString& ordner)
{
    auto da = [&ordner](const QString& name) { return !Dateinamen::FindeOhneGrossKlein(ordner, name).isEmpty(); };
    return (da(Dateinamen::Programm(QStringLiteral("QUENDOZentral.exe"))) || da(Dateinamen::Programm(QStringLiteral("QuendoExtMod.exe")))) &&
           da(Dateinamen::Bibliothek(QStringLiteral("QUENDOUAzentral.dll")));
}

QString Benutzerdatenordner()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ZANTOR");
}

bool HaeltSchule(const QString& ordner)
{
    for (const QString& name : {QStringLiteral("ini"), QStringLiteral("ma")}) {
        const QString gefunden = Dateinamen::FindeOhneGrossKlein(ordner, name);
        if (!gefunden.isEmpty() && QFileInfo(gefunden).isDir())
            return true;
    }
    return false;
}

void WaehleStandardschule(tModulStartParameter& start)
{
    if (!start.Schulpath.isEmpty() || start.QuendozentralModus || IstZentralUmgebung(start.ExePath) || HaeltSchule(start.ExePath))
        return;
    start.Schulpath = Benutzerdatenordner();
    StartParameter::Protokolliere(start, QStringLiteral("Schulordner       : ") + start.Schulpath);
}

bool BestimmeIconDatei(tIconDat& icons, const tModulStartParameter& start)
{
    if (!icons.DBFN.isEmpty() && QFileInfo::exists(icons.DBFN))
        return icons.DBExist = true;
    const QString gefunden = Dateinamen::FindeOhneGrossKlein(start.VorlagenPath, QStringLiteral("Icons.db3"));
    icons.DBFN = gefunden.isEmpty() ? start.VorlagenPath + QStringLiteral("Icons.db3") : gefunden;
    icons.DBExist = QFileInfo::exists(icons.DBFN);
    return icons.DBExist;
}

void BestimmeVerzeichnisse(tModulStartParameter& start, tMADat& madat, tIconDat& icons, const Registrierung& registrierung, Benutzerdialoge& dialoge,
                           bool anlegen)
{
    // 1. The school data folder.
    if (!start.Schulpath.isEmpty()) {
        // A relative folder is taken from the folder of the start, once: every path derived from it and
        // stored in the settings stays valid when the program is started from elsewhere.
        if (QDir::isRelativePath(start.Schulpath))
            start.Schulpath = QDir::cleanPath(QDir(start.ExePath).absoluteFilePath(start.Schulpath));
        start.Schulpath = MitTrenner(start.Schulpath) + QStringLiteral("MA/");
        // A school folder named for the first time may not be there yet: made with its parents.
        if (anlegen)
            QDir().mkpath(start.Schulpath);
    } else {
        start.Schulpath = start.ExePath;
    }
    const QString schule = start.Schulpath;

    // 2. Started by hand inside the central environment's folder: the start-up refuses to run.
    if (IstZentralUmgebung(schule))
        return;

    // 3. The program's own folders.
    start.HelpPath = Unterordner(schule, QStringLiteral("hilfe"), anlegen);
    start.IniPath = Unterordner(schule, QStringLiteral("ini"), anlegen);
    madat.MAPath = Unterordner(schule, QStringLiteral("ma"), anlegen);
    madat.AbrPath = Unterordner(schule, QStringLiteral("abrechnung"), anlegen);
    madat.PDFPath = Unterordner(schule, QStringLiteral("pdf"), anlegen);

    // 4. Templates.
    const QString installation = GibQuendoVerzeichnis(start, registrierung);
    const bool zentral = start.QuendozentralModus;
    const QString titel = zentral ? QStringLiteral("ZANTOR - Quendozentral") : QStringLiteral("ZANTOR");
    // A new school's templates folder gets the templates that ship with the program.
    const bool neuerOrdner = !zentral && Dateinamen::FindeOhneGrossKlein(schule, QStringLiteral("Vorlagen")).isEmpty();
    start.VorlagenPath = zentral ? installation + QStringLiteral("Vorlagen/") : Unterordner(schule, QStringLiteral("Vorlagen"), anlegen);
    if (neuerOrdner && anlegen)
        Programmdaten::LegeVorlagenAn(start.VorlagenPath);
    if (!zentral && anlegen)
        Programmdaten::LegeIconstoreAn(start.VorlagenPath);
    // Without creating, nothing missing is reported either: the caller only reads.
    if (anlegen && QFileInfo(start.VorlagenPath).isDir()) {
        for (const QString& vorlage : Vorlagen)
            if (Dateinamen::FindeOhneGrossKlein(start.VorlagenPath, vorlage).isEmpty())
                dialoge.ZeigeTitelMeldung(titel, QStringLiteral("PDF-Vorlage nicht gefunden"),
                                          QStringLiteral("Kopieren Sie die Datei ") + TextRoutinen::InAnfuehrung(vorlage) + QStringLiteral(" nach ") +
                                              TextRoutinen::InAnfuehrung(start.VorlagenPath),
                                          mtError, {mbOK});
    } else if (anlegen) {
        dialoge.ZeigeTitelMeldung(QStringLiteral("ZANTOR"), QStringLiteral("Quendozentral - Vorlagenordner nicht vorhanden"),
                                  QStringLiteral("Der Quendozentral - Vorlagenordner ") + TextRoutinen::InAnfuehrung(start.VorlagenPath) +
                                      QStringLiteral(" wurde nicht gefunden!"),
                                  mtError, {mbOK});
    }

    // 5. The school-internal key tables.
    const QString zentraleTabellen = installation + QStringLiteral("KeyTabs/quendointern.mdb");
    madat.Admindaten.QuendoZugriff.Intern_DBDateiname =
        QFileInfo::exists(zentraleTabellen) ? zentraleTabellen : schule + QStringLiteral("KeyTabs/quendointern.mdb");

    // 6. The help folder, final value.
    if (zentral) {
        start.HelpPath = installation + QStringLiteral("Hilfe/Module/");
        const QString hilfe = Dateinamen::Hilfedatei();
        if (anlegen && Dateinamen::FindeOhneGrossKlein(start.HelpPath, hilfe).isEmpty())
            dialoge.ZeigeTitelMeldung(QStringLiteral("ZANTOR - Quendozentral"), QStringLiteral("Hilfedatei nicht gefunden"),
                                      QStringLiteral("Kopieren Sie die Datei ") + TextRoutinen::InAnfuehrung(hilfe) + QStringLiteral(" nach ") +
                                          TextRoutinen::InAnfuehrung(start.HelpPath),
                                      mtError, {mbOK});
    } else {
        start.HelpPath = Unterordner(schule, QStringLiteral("Hilfe"), anlegen);
    }

    // 7. The form templates, each empty when its file is missing.
    QString* felder[] = {&madat.ZOFVorlage, &madat.ZOFLAAVorlage, &madat.ZOFAACVorlage};
    for (int i = 0; i < 3; ++i)
        *felder[i] = Dateinamen::FindeOhneGrossKlein(start.VorlagenPath, Vorlagen.at(i));

    // 8. The icon store.
    BestimmeIconDatei(icons, start);
}

} // namespace Verzeichnisse
