/*
 * Tests how BestimmeVerzeichnisse turns the start parameters into working folders, template paths
 * and the database path, and what it tells the user when something is missing. The slots build a
 * folder layout in temporary directories, queue the answers the user is to give, make the call and
 * then compare the filled records, the folders on disk and the messages. The registry is a
 * temporary directory as well, so settings of the machine have no influence. The last slot covers
 * the lookup of the Quendo folder from the registry or the central path.
 */
#include "SkriptBenutzer.h"
#include "app/Verzeichnisse.h"
#include "auxiliary/IconDat.h"
#include "platform/Registrierung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Verzeichnisse;

namespace {

// Makes the parent folders first, because opening a file does not create them. The file is empty,
// so it serves tests that depend on its name and presence, not on its content.
void Datei(const QString& pfad)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("nicht beschreibbar");
}

// Sorted by name so that the result can be compared with a fixed list; upper case comes first,
// which puts "Vorlagen" before "abrechnung". Plain files are not listed.
QStringList Ordner(const QString& pfad)
{
    return QDir(pfad).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestVerzeichnisse : public QObject {
    Q_OBJECT

private slots:
    // Without a school path the program's own folder takes its place. The templates folder exists
    // already, so its gaps are reported to the user and not filled.
    void ohneSchulordnerImStartordner()
    {
        QTemporaryDir start;
        QTemporaryDir reg;
        tModulStartParameter s;
        s.ExePath = start.path() + "/";
        tMADat madat;
        tIconDat icons;
        Datei(start.filePath("Vorlagen/zof-vorlage.pdf")); // only under its lower-case name
        SkriptBenutzer benutzer;
        // One answer for each of the two missing templates, queued before the call that asks.
        benutzer.Antworte(idOK).Antworte(idOK);
        BestimmeVerzeichnisse(s, madat, icons, Registrierung(reg.path()), benutzer);

        QCOMPARE(s.Schulpath, s.ExePath);
        // Vorlagen was there before and keeps its spelling; the other five are created by the
        // call.
        QCOMPARE(Ordner(start.path()), (QStringList{"Vorlagen", "abrechnung", "hilfe", "ini", "ma", "pdf"}));
        QCOMPARE(s.HelpPath, s.ExePath + "hilfe/"); // "Hilfe" is the folder made as "hilfe"
        QCOMPARE(madat.MAPath, s.ExePath + "ma/");
        QCOMPARE(madat.AbrPath, s.ExePath + "abrechnung/");
        QCOMPARE(madat.PDFPath, s.ExePath + "pdf/");
        QCOMPARE(s.VorlagenPath, s.ExePath + "Vorlagen/");
        // The template is looked for without regard to case, and the path holds the name as it is
        // on disk, so that it can be opened on a case-sensitive file system.
        QCOMPARE(madat.ZOFVorlage, s.ExePath + "Vorlagen/zof-vorlage.pdf");
        // A template that is not found leaves its path empty.
        QCOMPARE(madat.ZOFLAAVorlage, QString());
        QCOMPARE(benutzer.Anfragen().size(), size_t(2));
        QCOMPARE(benutzer.Anfragen().at(0).Titel, QString("ZANTOR"));
        QCOMPARE(benutzer.Anfragen().at(0).Anweisung, QString("PDF-Vorlage nicht gefunden"));
        QCOMPARE(benutzer.Anfragen().at(0).Inhalt, "Kopieren Sie die Datei 'ZOF-LAA-Vorlage.pdf' nach '" + s.VorlagenPath + "'");
        QCOMPARE(benutzer.Anfragen().at(1).Inhalt, "Kopieren Sie die Datei 'ZOF-AAC-Vorlage.pdf' nach '" + s.VorlagenPath + "'");
        // The path is set although neither the file nor its folder exists; KeyTabs is not among
        // the folders listed above.
        QCOMPARE(madat.Admindaten.QuendoZugriff.Intern_DBDateiname, QString("KeyTabs/quendointern.mdb").prepend(s.ExePath));
        // The icon store comes with the program into the templates folder.
        QCOMPARE(icons.DBFN, s.VorlagenPath + "Icons.db3");
        QVERIFY(icons.DBExist);
    }

    void schulordnerOhneTrenner()
    {
        QTemporaryDir schule;
        QTemporaryDir reg;
        for (const char* v : {"ZOF-Vorlage.pdf", "ZOF-LAA-Vorlage.pdf", "ZOF-AAC-Vorlage.pdf"})
            Datei(schule.filePath(QString("MA/Vorlagen/") + v));
        tModulStartParameter s;
        s.ExePath = "/";
        // Given without a closing slash: the call has to add it before "MA/", or the folder would
        // be a sibling with MA stuck to its name.
        s.Schulpath = schule.path();
        tMADat madat;
        tIconDat icons;
        SkriptBenutzer benutzer;
        BestimmeVerzeichnisse(s, madat, icons, Registrierung(reg.path()), benutzer);
        QCOMPARE(s.Schulpath, schule.path() + "/MA/");
        QVERIFY(QFileInfo(schule.filePath("MA/ma")).isDir());
        // No answer was queued, as nothing may be asked when the three templates are in place.
        QVERIFY(benutzer.Anfragen().empty());
        QCOMPARE(madat.ZOFAACVorlage, schule.filePath("MA/Vorlagen/ZOF-AAC-Vorlage.pdf"));
    }

    /** A school folder the user names for the first time is made, its parents too; nothing is reported missing. */
    void neuerSchulordner()
    {
        QTemporaryDir wurzel;
        QTemporaryDir reg;
        tModulStartParameter s;
        s.ExePath = "/";
        // Neither folder of this path exists yet, and the name has a space and an umlaut.
        s.Schulpath = wurzel.filePath("Schulen/Schule Süd");
        tMADat madat;
        tIconDat icons;
        SkriptBenutzer benutzer;
        BestimmeVerzeichnisse(s, madat, icons, Registrierung(reg.path()), benutzer);
        QCOMPARE(s.Schulpath, wurzel.filePath("Schulen/Schule Süd/MA/"));
        QCOMPARE(Ordner(s.Schulpath), (QStringList{"Vorlagen", "abrechnung", "hilfe", "ini", "ma", "pdf"}));
        QVERIFY(QFile::exists(s.VorlagenPath + "ZOF-Vorlage.pdf"));
        // The message text may be built even when the check passes, so front() must not be reached
        // with an empty list.
        QVERIFY2(benutzer.Anfragen().empty(), qPrintable(benutzer.Anfragen().empty() ? QString() : benutzer.Anfragen().front().Inhalt));
    }

    // A program and the library must both be present for a central environment; one of them alone
    // is not enough. The second row shows that another program name counts too and that case does
    // not matter.
    void zentralUmgebungImStartordner_data()
    {
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<bool>("zentral");
        QTest::newRow("Programm und Bibliothek") << QStringList{"QUENDOZentral", "libQUENDOUAzentral.so"} << true;
        QTest::newRow("Modulprogramm, andere Schreibung") << QStringList{"quendoextmod", "libQuendoUAzentral.so"} << true;
        QTest::newRow("nur Bibliothek") << QStringList{"libQUENDOUAzentral.so"} << false;
        QTest::newRow("nur Programm") << QStringList{"QUENDOZentral"} << false;
    }
    void zentralUmgebungImStartordner()
    {
        QFETCH(QStringList, dateien);
        QFETCH(bool, zentral);
        QTemporaryDir start;
        QTemporaryDir reg;
        for (const QString& d : dateien)
            Datei(start.filePath(d));
        QCOMPARE(IstZentralUmgebung(start.path()), zentral);
        tModulStartParameter s;
        s.ExePath = start.path() + "/";
        tMADat madat;
        tIconDat icons;
        SkriptBenutzer benutzer;
        BestimmeVerzeichnisse(s, madat, icons, Registrierung(reg.path()), benutzer);
        // Ordner lists folders and no files, so the files laid down above do not disturb the
        // check: the list is empty in the central environment and filled otherwise.
        QCOMPARE(Ordner(start.path()).isEmpty(), zentral); // inside the central environment nothing is created
        // A new school folder gets the templates that ship with the program: nothing is missing.
        QVERIFY(benutzer.Anfragen().empty());
        // Outside the central environment all three templates are found. Inside it at least one
        // path stays empty, and still no message appears.
        QCOMPARE(!madat.ZOFVorlage.isEmpty() && !madat.ZOFLAAVorlage.isEmpty() && !madat.ZOFAACVorlage.isEmpty(), !zentral);
    }

    // In central mode templates, help and database are taken from the installation folder and not
    // from the school folder.
    void zentraleAnordnung()
    {
        QTemporaryDir installation;
        QTemporaryDir schule;
        QTemporaryDir reg;
        Datei(installation.filePath("Vorlagen/ZOF-LAA-Vorlage.pdf"));
        Datei(installation.filePath("KeyTabs/quendointern.mdb"));
        tModulStartParameter s;
        s.ExePath = "/";
        s.Schulpath = schule.path() + "/";
        s.SN = "4711";
        s.QuendozentralModus = true;
        s.QuendozentralPath = installation.path() + "/";
        tMADat madat;
        tIconDat icons;
        SkriptBenutzer benutzer;
        // Three messages are expected: two of the three templates are missing, and so is the help
        // file.
        benutzer.Antworte(idOK).Antworte(idOK).Antworte(idOK);
        BestimmeVerzeichnisse(s, madat, icons, Registrierung(reg.path()), benutzer);
        QCOMPARE(benutzer.Anfragen().size(), size_t(3));
        QCOMPARE(benutzer.Anfragen().at(0).Titel, QString("ZANTOR - Quendozentral"));
        QVERIFY(benutzer.Anfragen().at(0).Inhalt.contains("'ZOF-Vorlage.pdf'"));
        QVERIFY(benutzer.Anfragen().at(1).Inhalt.contains("'ZOF-AAC-Vorlage.pdf'"));
        QCOMPARE(benutzer.Anfragen().at(2).Anweisung, QString("Hilfedatei nicht gefunden"));
        QCOMPARE(s.HelpPath, installation.path() + "/Hilfe/Module/");
        QVERIFY(!QFileInfo::exists(installation.filePath("Hilfe"))); // the environment's folders are not created
        QCOMPARE(madat.Admindaten.QuendoZugriff.Intern_DBDateiname, installation.filePath("KeyTabs/quendointern.mdb"));
        QCOMPARE(madat.ZOFLAAVorlage, installation.filePath("Vorlagen/ZOF-LAA-Vorlage.pdf"));

        // Without a templates folder: one message instead of three.
        QDir(installation.filePath("Vorlagen")).removeRecursively();
        // The copy keeps the central mode and the installation path, but the school path is set
        // afresh because the first call worked on the same record.
        tModulStartParameter s2 = s;
        s2.Schulpath = schule.path();
        SkriptBenutzer zweiter;
        zweiter.Antworte(idOK).Antworte(idOK);
        BestimmeVerzeichnisse(s2, madat, icons, Registrierung(reg.path()), zweiter);
        QCOMPARE(zweiter.Anfragen().at(0).Titel, QString("ZANTOR"));
        // The missing folder is named itself, in place of a message for each template that would
        // be in it.
        QCOMPARE(zweiter.Anfragen().at(0).Anweisung, QString("Quendozentral - Vorlagenordner nicht vorhanden"));
        QCOMPARE(zweiter.Anfragen().at(0).Inhalt, "Der Quendozentral - Vorlagenordner '" + installation.path() + "/Vorlagen/' wurde nicht gefunden!");
    }

    void quendoVerzeichnisAusDerRegistrierung()
    {
        QTemporaryDir reg;
        const Registrierung r(reg.path());
        tModulStartParameter s;
        // With nothing recorded and central mode off, the result is empty and not a default
        // folder.
        QCOMPARE(GibQuendoVerzeichnis(s, r), QString());
        QVERIFY(r.SchreibeText("Software\\Quendo2000", "Programmverzeichnis", "/opt/quendo"));
        // The closing slash is added on reading; the value was stored without it.
        QCOMPARE(GibQuendoVerzeichnis(s, r), QString("/opt/quendo/"));
        // The last part of a key becomes an .ini file and the part before it a folder:
        // Software\Quendo2000 is stored in Software/Quendo2000.ini.
        QVERIFY(QFileInfo::exists(reg.filePath("Software/Quendo2000.ini")));
        s.QuendozentralModus = true;
        s.QuendozentralPath = "/zentral/";
        // The registry still holds /opt/quendo, so this shows that the central path takes
        // precedence.
        QCOMPARE(GibQuendoVerzeichnis(s, r), QString("/zentral/"));
        QVERIFY(!r.LiesText("..\\..\\etc\\passwd", "x")); // a key cannot name a file outside the registry
    }
};

QTEST_GUILESS_MAIN(TestVerzeichnisse)
#include "TestVerzeichnisse.moc"
