/*
 * Runs zantor-cli as a child process and checks exit status, output and error text, as a caller in
 * a shell would see them. Starte() does the run and returns the three in a tLauf. Input files are
 * largely written with the application's own classes under the key that initTestCase() puts into
 * m_madat, and results are read back through the command or through those classes. A slot with a
 * matching _data() function runs once per row. The slots share the temporary folder m_ordner, so
 * each prepares its own input before using it.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "app/Einstellungen.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "platform/Registersperre.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <sys/stat.h>

namespace {

// What one run left behind. Ausgabe stays raw bytes, so that tests can compare encoding and
// control characters exactly; Fehler is decoded from UTF-8.
struct tLauf {
    int Status = -1;
    QByteArray Ausgabe;
    QString Fehler;
};

// Without a working folder the command starts in that of the test process. The environment is
// inherited as well, so a variable set with qputenv() reaches the runs that follow.
tLauf Starte(const QStringList& argumente, const QString& arbeitsordner = QString())
{
    QProcess p;
    if (!arbeitsordner.isEmpty())
        p.setWorkingDirectory(arbeitsordner);
    p.start(QStringLiteral(ZANTOR_CLI), argumente);
    p.waitForFinished(30000);
    // After a crash the exit code means nothing; -1 matches none of the statuses 0, 1 and 2 that
    // the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

/** The settings of a school folder as the program reads them. */
tMADat EinstellungenDerSchule(const QString& schule)
{
    tMADat gelesen;
    tModulStartParameter start;
    // The path handed over is the MA subfolder with its closing slash, not the school folder
    // itself.
    start.Schulpath = schule + "/MA/";
    bool neu = true;
    SkriptBenutzer benutzer;
    const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
    Einstellungen::LadeEinstellungen(gelesen, {start, schluessel, benutzer}, neu);
    // The warning only puts the reason into the log; the test fails through the caller's
    // comparisons with the values read.
    if (neu)
        qWarning("Keine Einstellungsdatei in %s", qPrintable(schule));
    return gelesen;
}

} // namespace

// Qt Test finds the tests through the private slots. The temporary folder is a member, so it lasts
// across all slots and is removed with the test object.
class TestZantorCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    // Passed along when register files are written; only its file key is filled.
    tMADat m_madat;

private slots:
    // Qt Test calls this once before the other slots. Files written under another key than the
    // command's own could not be read by it, and nearly every test with a register would fail.
    void initTestCase() { m_madat.CryptKey = Testdaten::Schluessel().Dateischluessel; }

    /** The usual questions get their answers: help in German under both names, the version, and a manual page that names every option. */
    void hilfeUndVersion_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("--hilfe") << QStringList{"--hilfe"} << "Aufruf: zantor-cli BEFEHL";
        QTest::newRow("--help") << QStringList{"--help"} << "Aufruf: zantor-cli BEFEHL";
        QTest::newRow("hilfe") << QStringList{"hilfe"} << "Aufruf: zantor-cli BEFEHL";
        // ZANTOR_VERSION has to be a string literal, because it is joined with its neighbours at
        // compile time.
        QTest::newRow("--version") << QStringList{"--version"} << "zantor-cli " ZANTOR_VERSION "\n";
    }
    void hilfeUndVersion()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, anfang);
        const tLauf lauf = Starte(argumente);
        QCOMPARE(lauf.Status, 0);
        QVERIFY2(QString::fromUtf8(lauf.Ausgabe).startsWith(anfang), lauf.Ausgabe.constData());
        QVERIFY(lauf.Fehler.isEmpty());
        // The version row ends here; what follows compares the help text with the manual page.
        if (!anfang.startsWith("Aufruf"))
            return;
        QFile seite(ZANTOR_QUELLEN "/packaging/zantor-cli.1");
        QVERIFY(seite.open(QIODevice::ReadOnly));
        // The source of a manual page writes a hyphen as "\-". Undoing this turns "\-\-ziel" into
        // "--ziel", the form found in the help.
        const QString handbuch = QString::fromUtf8(seite.readAll()).replace("\\-", "-");
        // Two hyphens and a lower-case letter, with no letter, digit, underscore or hyphen before
        // them: "--ziel" is found, the inside of "a--b" is not, and "--ersetze=ja" gives
        // "--ersetze".
        const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
        // Missing options are collected first, each one once, so that a single failing run names
        // them all.
        QStringList fehlen;
        for (const QRegularExpressionMatch& t : option.globalMatch(QString::fromUtf8(lauf.Ausgabe)))
            if (!handbuch.contains(t.captured(0)) && !fehlen.contains(t.captured(0)))
                fehlen << t.captured(0);
        QVERIFY2(fehlen.isEmpty(), qPrintable(fehlen.join(", ")));
        // Setting names carry no hyphens, so the pattern above does not find them; these are
        // looked up by name in both texts.
        for (const char* feld :
             {"Dienststelle", "Aktenzeichen", "PLZOrt", "EMailAdresse", "Schulform", "AnzahlMinuten", "KeineMAWeitereSchule", "Unterschrift"})
            QVERIFY2(handbuch.contains(feld) && lauf.Ausgabe.contains(feld), feld);
    }

    /** A user outside the key file's group is told how to get in, not only that the file cannot be read. */
    void schluesseldateiNichtLesbar()
    {
        // A copy in a folder of its own, so that the rights can be taken away without touching the
        // key file the other tests use.
        const QString schluessel = m_ordner.filePath("geschützt/zantor-schluessel.ini");
        QVERIFY(QDir().mkpath(QFileInfo(schluessel).path()));
        QVERIFY(QFile::copy(qEnvironmentVariable("ZANTOR_SCHLUESSEL"), schluessel));
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("ZANTOR_SCHLUESSEL", schluessel);
        // The expected message quotes this name in its adduser line, so it is fixed here instead
        // of depending on who runs the test.
        umgebung.insert("USER", "sekretariat");
        p.setProcessEnvironment(umgebung);
        // The root folder can be entered by the ordinary account below, which need not hold for
        // the folder the test was started in.
        p.setWorkingDirectory(QDir::rootPath());
        if (::geteuid() == 0) {
            // root reads every file: the command runs as an ordinary user, who may enter the folder but not read the keys.
            ZANTOR_BRAUCHT(QStandardPaths::findExecutable("setpriv").isEmpty() ? QStringLiteral("setpriv fehlt (Debian-Paket util-linux)")
                                                                               : QString());
            // QTemporaryDir makes its folder for the owner only. Others get the right to pass
            // through but not to list, here and for the subfolder, so that the path resolves and
            // the refusal comes from the key file itself.
            QVERIFY(QFile::setPermissions(m_ordner.path(), QFile::permissions(m_ordner.path()) | QFileDevice::ExeOther));
            QVERIFY(QFile::setPermissions(QFileInfo(schluessel).path(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeOther));
            // Owner and group may read, others may not. The command runs as user and group 65534
            // and so falls under "others".
            QVERIFY(QFile::setPermissions(schluessel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
            // Supplementary groups are cleared too: a group kept from root could match the file's
            // group and make the keys readable after all.
            p.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", ZANTOR_CLI, "einstellungen"});
        } else {
            // Here the test's own account owns the file, so removing the owner's read right is
            // enough, and the command can start directly.
            QVERIFY(QFile::setPermissions(schluessel, QFileDevice::WriteOwner));
            p.start(ZANTOR_CLI, {"einstellungen"});
        }
        QVERIFY(p.waitForFinished(30000));
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        // The text is compared as a whole, with the path and the user name from above filled in.
        QCOMPARE(fehler, "Die Schlüsseldatei '" + schluessel +
                             "' fehlt oder kann nicht gelesen werden. Lesen dürfen sie nur Mitglieder der Gruppe 'zantor': Ein Administrator "
                             "nimmt Sie mit 'sudo adduser sekretariat zantor' auf. Das gilt ab Ihrer nächsten Anmeldung.\n");
    }

    // Writes a register with awkward cell contents and compares the lines that "zeige" prints for
    // it.
    void zeigeRegisterAlsCsv()
    {
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        // Row 0 holds the headings, so three rows make two teachers, in rows 1 and 2.
        m.SetzeZeilenzahl(3);
        const tSpalten& s = m.Spalten();
        m.SetzeZelle(0, 2, "2");
        m.SetzeZelle(s.NN_S(), 1, "Müller-Lüdenscheidt");
        // The semicolon separates the fields, so this cell has to come back in quotation marks.
        // The mark inside O"Neill has to come back doubled: "O""Neill, Jo".
        m.SetzeZelle(s.VN_S(), 1, "Anna; Maria");
        m.SetzeZelle(s.NN_S(), 2, "O\"Neill, Jo");
        // Control characters inside a name; the output is expected to spell them as code points
        // such as <U+001B>.
        m.SetzeZelle(s.VN_S(), 2, "\x1b]0;Titel\x07\x1b[2J");
        m.SetzeZelle(m.GMS(1), 2, "3,5");
        // Of the two check boxes, row 1 sets the first and clears the second, which gives "Y;N".
        // Row 2 sets neither and is expected as "N;N".
        m.SetzeKaestchen(s.UV_S(), 1, true);
        m.SetzeKaestchen(s.AC_S(), 1, false);
        const QString datei = m_ordner.filePath("register.maa");
        SkriptBenutzer benutzer;
        QVERIFY(Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(datei, m, m_madat, benutzer));

        const tLauf lauf = Starte({"zeige", datei, "--schule", m_ordner.path()});
        QCOMPARE(lauf.Status, 0);
        QCOMPARE(lauf.Fehler, QString());
        const QList<QByteArray> zeilen = lauf.Ausgabe.split('\n');
        QCOMPARE(zeilen.size(), 4); // three rows and the empty rest after the last line break
        QCOMPARE(zeilen.at(0), QByteArray("#;Langname;Vorname;Geb.-Dat.;ZOF.-Nr.;V.-Schl.;26/05;M.;26/06;M.;26/07;M.;26/08;M.;"
                                          "26/09;M.;26/10;M.;Su.;Status;SdU;AAC;Hinweis(e)"));
        QCOMPARE(zeilen.at(1), QByteArray("1;Müller-Lüdenscheidt;\"Anna; Maria\";;;;;;;;;;;;;;;;;;Y;N;"));
        // Escapes from a cell are named, never sent to the terminal.
        QCOMPARE(zeilen.at(2), QByteArray("2;\"O\"\"Neill, Jo\";\"<U+001B>]0;Titel<U+0007><U+001B>[2J\";;;;3,5;;;;;;;;;;;;;;N;N;"));
        // Looks through the whole output, so an escape character slipping out at some other place
        // would be noticed as well.
        QVERIFY(!lauf.Ausgabe.contains('\x1b'));
    }

    // An older layout with 21 columns is widened on reading: "Hinweis(e)" stands in column 20 of
    // the file and comes out in column 22, behind SdU and AAC, which are filled in with "N" for
    // the teacher.
    void zeigeErgaenztEinundzwanzigSpalten()
    {
        // The clear text starts with the size, "21,2" for 21 columns and 2 rows, followed by one
        // "column,row,text" line per filled cell. So "1,1,Adler" is the Langname of the first
        // teacher.
        QByteArray klar = "\xEF\xBB\xBF"
                          "21,2\r\n0,0,#\r\n1,0,Langname\r\n20,0,Hinweis(e)\r\n0,1,1\r\n1,1,Adler\r\n";
        const QString datei = m_ordner.filePath("alt.maa");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Encrypted by hand, because the usual writer would store the current number of columns.
        // Clear text would be refused, as unverschluesselteDatei() shows.
        f.write(*DateiVerschluesselung::Verschluessele(klar, m_madat.CryptKey));
        f.close();
        const tLauf lauf = Starte({"zeige", datei});
        QCOMPARE(lauf.Status, 0);
        QCOMPARE(lauf.Ausgabe, QByteArray("#;Langname;;;;;;;;;;;;;;;;;;;SdU;AAC;Hinweis(e)\n1;Adler;;;;;;;;;;;;;;;;;;;N;N;\n"));
    }

    // In these rows status 2 means that the command line itself is wrong, and status 1 that a
    // well-formed call failed while it was carried out.
    void fehler_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("fehlende Datei") << QStringList{"zeige", "/nicht/da.maa"} << 1 << "Die Datei '/nicht/da.maa' wurde nicht gefunden.";
        QTest::newRow("unbekannter Befehl") << QStringList{"mache"} << 2 << "Unbekannter Befehl: mache";
        QTest::newRow("ohne Datei") << QStringList{"zeige"} << 2 << "Aufruf: zantor-cli zeige DATEI.maa";
        // The file is missing as well, yet the answer is the usage line with status 2: the options
        // are checked before the file is looked for.
        QTest::newRow("Übersicht ohne Format") << QStringList{"uebersicht", "/nicht/da.maa", "--ziel", "/tmp/x"} << 2
                                               << "Aufruf: zantor-cli uebersicht DATEI.maa --format H|W|E|C|R|P --ziel DATEI";
        // Z is not among the formats the usage line offers, so the call is refused before the
        // missing file matters.
        QTest::newRow("Übersicht in die Zwischenablage")
            << QStringList{"uebersicht", "/nicht/da.maa", "--format", "Z", "--ziel", "/tmp/x"} << 2 << "Aufruf: zantor-cli uebersicht";
        // The counterpart to the rows above: with a valid format the same missing file is
        // reported, now with status 1.
        QTest::newRow("Übersicht aus fehlender Datei")
            << QStringList{"uebersicht", "/nicht/da.maa", "--format", "C", "--ziel", QDir::tempPath() + "/x"} << 1
            << "Die Datei '/nicht/da.maa' wurde nicht gefunden.";
        // The command line read by the options' names, its faults told in German (whatever language Qt speaks).
        QTest::newRow("unbekannte Option") << QStringList{"zeige", "x.maa", "--zeil", "a"} << 2 << "Unbekannte Option: --zeil";
        QTest::newRow("Wert fehlt") << QStringList{"uebersicht", "x.maa", "--format", "C", "--ziel"} << 2
                                    << "Die Option --ziel braucht einen Dateinamen.";
        // The first --setze is complete, so the missing value has to be noticed for the second one
        // and not merely for the option as such.
        QTest::newRow("Wert fehlt nach mehrfacher Option")
            << QStringList{"einstellungen", "--setze", "Schulnummer=1", "--setze"} << 2 << "Die Option --setze braucht ein Feld und einen Wert.";
        QTest::newRow("Schalter mit Wert") << QStringList{"importiere", "a", "--ersetze=ja"} << 2 << "Die Option --ersetze nimmt keinen Wert.";
    }
    void fehler()
    {
        QFETCH(QStringList, argumente);
        const tLauf lauf = Starte(argumente);
        // QTEST fetches the expected value from the column of that name, so "status" needs no
        // QFETCH of its own.
        QTEST(lauf.Status, "status");
        QFETCH(QString, meldung);
        QVERIFY2(lauf.Fehler.contains(meldung), qPrintable(lauf.Fehler));
        QVERIFY(lauf.Ausgabe.isEmpty());
        // Qt's own warnings about the runtime folder must not mix with the messages meant for the
        // user.
        QVERIFY2(!lauf.Fehler.contains("QStandardPaths") && !lauf.Fehler.contains("XDG_RUNTIME_DIR"), qPrintable(lauf.Fehler));
    }

    // One row per output format: the letter for --format, the ending the command adds and the
    // bytes the file has to begin with.
    void uebersicht_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("endung");
        QTest::addColumn<QByteArray>("anfang");
        QTest::newRow("Html") << "H"
                              << ".htm" << QByteArray("<!DOCTYPE html>");
        QTest::newRow("MS-Word") << "W"
                                 << ".doc" << QByteArray("{\\rtf1");
        QTest::newRow("MS-Excel") << "E"
                                  << ".xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
        QTest::newRow("CSV") << "C"
                             << ".csv" << QByteArray("\xEF\xBB\xBF#;Langname;");
        // A lower-case letter on purpose: the usage line names R, and the small form has to work
        // too. Word and RTF files begin alike and differ here only in their ending.
        QTest::newRow("RTF") << "r"
                             << ".rtf" << QByteArray("{\\rtf1");
        QTest::newRow("PDF") << "P"
                             << ".pdf" << QByteArray("%PDF-");
    }

    void uebersicht()
    {
        QFETCH(QString, format);
        QFETCH(QString, endung);
        QFETCH(QByteArray, anfang);
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        m.SetzeZeilenzahl(2);
        m.SetzeZelle(m.Spalten().NN_S(), 1, "Müller-Lüdenscheidt");
        m.SetzeZelle(m.GMS(1), 1, "3,5");
        const QString datei = m_ordner.filePath("uebersicht.maa");
        SkriptBenutzer benutzer;
        QVERIFY(Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(datei, m, m_madat, benutzer));
        // Given without an ending; the command adds the one that belongs to the format, which is
        // why the file is opened as ziel + endung.
        const QString ziel = m_ordner.filePath("uebersicht");
        for (int mal = 0; mal < 2; ++mal) { // the second run replaces the file without asking
            const tLauf lauf = Starte({"uebersicht", datei, "--format", format, "--ziel", ziel});
            QCOMPARE(lauf.Status, 0);
            QVERIFY(lauf.Ausgabe.isEmpty());
        }
        QFile f(ziel + endung);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        QVERIFY2(inhalt.startsWith(anfang), inhalt.left(40).constData());
        // The row read from the left: number and name, four empty fields up to V.-Schl., 3,5 in
        // the first month, eleven empty fields for the rest of the twelve month columns, then the
        // sum 3,5. Empty cells are written as "" here, unlike in the output of "zeige".
        if (format == "C") // the sum as the register shows it
            QVERIFY2(
                inhalt.contains("\r\n1;Müller-Lüdenscheidt;" + QByteArray("\"\";").repeated(4) + "3,5;" + QByteArray("\"\";").repeated(11) + "3,5;"),
                inhalt.constData());
    }

    // Imports a billing file with semicolons into a new register and shows that register again, so
    // the import is checked through what was stored.
    void importiereAbrechnungsdatei()
    {
        const QString ziel = m_ordner.filePath("import.maa");
        const QString quelle = QStringLiteral(ZANTOR_TESTDATEN "/billing/layout2_semikolon.txt");
        const tLauf lauf = Starte({"importiere", quelle, "--ziel", ziel});
        QCOMPARE(lauf.Status, 0);
        QCOMPARE(lauf.Fehler, QString());
        QCOMPARE(QString::fromUtf8(lauf.Ausgabe), "3 Lehrkräfte aus '" + quelle + "' in '" + ziel + "' gespeichert.\n");
        const tLauf zeige = Starte({"zeige", ziel});
        QCOMPARE(zeige.Status, 0);
        // The sums carry one decimal place: 2 + 3,5 + 4 + 0 + 1 = 10,5 for Hoffmann, 2,5 + 12,75 =
        // 15,25 shown as 15,3 for Bäcker, 7 + 6 shown as 13,0 for Jäger. Jäger has no ZOF number
        // and is imported all the same.
        QCOMPARE(zeige.Ausgabe, QByteArray("#;Langname;Vorname;Geb.-Dat.;ZOF.-Nr.;V.-Schl.;26/05;M.;26/06;M.;26/07;M.;26/08;M.;26/09;M.;"
                                           "26/10;M.;Su.;Status;SdU;AAC;Hinweis(e)\n"
                                           "1;Hoffmann;Ute;01.02.1970;B1234565;1;2;V;3,5;;;;4;;0;;1;V;10,5;B;Y;N;\n"
                                           "2;Bäcker;Tim;12.12.1988;P123456782;2;;;2,5;K;;;;;12,75;;;;15,3;A;Y;N;\n"
                                           "3;Jäger;Lea;23.04.1999;;1;7;;;;6;;;;;;;;13,0;W;Y;N;\n"));
    }

    // Over a register of other months the import begins a new period: the old register goes to the archive,
    // readable as it was; over one of the same months nothing is archived.
    void importiereUeberAnderenZeitraum()
    {
        // A folder of its own, because the archive is created beside the target and its contents
        // are counted below. The blank and the umlaut in the name are part of the test.
        QTemporaryDir ordner(QDir::tempPath() + "/Schule Süd XXXXXX");
        const QString ziel = ordner.filePath("mehrarbeit.maa");
        RegisterModell alt;
        // Six months that differ from those in the billing file; this difference is what sends the
        // old register to the archive.
        alt.SetUpsgMA({"25/11", "25/12", "26/01", "26/02", "26/03", "26/04"}, 0);
        alt.SetzeZelle(alt.Spalten().NN_S(), 1, "Öztürk");
        alt.SetzeZelle(alt.GMS(1), 1, "3");
        SkriptBenutzer benutzer;
        QVERIFY(Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(ziel, alt, m_madat, benutzer));
        const QString quelle = QStringLiteral(ZANTOR_TESTDATEN "/billing/layout2_semikolon.txt");
        QCOMPARE(Starte({"importiere", quelle, "--ziel", ziel}).Status, 0);
        // The archive file is named after the first and last month of the old register: 25/11 and
        // 26/04 give 2025-11_2026-04.
        const QString archiv = ordner.filePath("Archiv/2025-11_2026-04.maa");
        const tLauf zeige = Starte({"zeige", archiv});
        QVERIFY2(zeige.Status == 0, qPrintable(zeige.Fehler));
        QVERIFY(zeige.Ausgabe.contains("25/11") && zeige.Ausgabe.contains("Öztürk"));
        // The target now holds the months of the billing file, so this second import must leave
        // the archive with its single file.
        QCOMPARE(Starte({"importiere", quelle, "--ziel", ziel}).Status, 0);
        QCOMPARE(QDir(ordner.filePath("Archiv")).entryList(QDir::Files), QStringList{"2025-11_2026-04.maa"});
    }

    // Billing files that have to be rejected, each with a part of the message expected for it.
    void importFehler_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("ohne Monate") << "layout1_monate_falsch.txt"
                                     << "Die Datei enthält keine Monatsangaben!";
        QTest::newRow("13 Zeilen") << "layout2_13zeilen.txt"
                                   << "Falsches Dateiformat";
    }
    void importFehler()
    {
        QFETCH(QString, datei);
        // Both rows use the same target. It must not exist beforehand, because the last check
        // takes its absence as proof that a rejected import writes nothing.
        const QString ziel = m_ordner.filePath("fehler.maa");
        const tLauf lauf = Starte({"importiere", QStringLiteral(ZANTOR_TESTDATEN "/billing/") + datei, "--ziel", ziel});
        QCOMPARE(lauf.Status, 1);
        QFETCH(QString, meldung);
        QVERIFY2(lauf.Fehler.contains(meldung), qPrintable(lauf.Fehler));
        QVERIFY(!lauf.Fehler.contains('\r')); // a terminal would let the path overwrite the text
        QVERIFY(!QFile::exists(ziel));
    }

    /** Names beyond Windows-1252 go from the billing file through the register into the forms, letter for letter. */
    void namenVielerSchriftenBisInsFormular()
    {
        // The form fields are read with the Python module pypdf, so the test depends on it being
        // installed.
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf")));
        const QString schule = m_ordner.filePath("schriften");
        QVERIFY(QDir().mkpath(schule));
        // The settings come first, since the forms take the name of the Bearbeiter from them; it
        // is looked for in each PDF below.
        QCOMPARE(Starte({"einstellungen", "--schule", schule, "--setze", "Schulnummer=123456", "--setze", "Bearbeiter=Ayşe Yıldız"}).Status, 0);
        const QString datei = schule + "/register.maa";
        const tLauf import = Starte(
            {"importiere", QStringLiteral(ZANTOR_TESTDATEN "/billing/layout2_viele_schriften_utf8bom.txt"), "--ziel", datei, "--schule", schule});
        QVERIFY2(import.Status == 0, qPrintable(import.Fehler));
        const tLauf pruefe = Starte({"pruefe", datei, "--schule", schule});
        // One line per teacher: row number, tab, finding. Both rows have to be free of errors
        // before the export is worth comparing.
        QCOMPARE(pruefe.Ausgabe, QByteArray("1\tkein Fehler gefunden\n2\tkein Fehler gefunden\n"));
        const tLauf exportiere = Starte({"exportiere", datei, "--schule", schule});
        QCOMPARE(exportiere.Status, 0);
        QVERIFY2(exportiere.Ausgabe.contains("Export nach <ZOF_SdU_Wałęsa-Dvořák_B1234565_"), exportiere.Ausgabe.constData());
        // Surname to first name. The map sorts by key, so the order in which the folder lists the
        // PDFs does not matter, while a missing or surplus name makes the comparison fail.
        QMap<QString, QString> namen;
        // Without --pdf-ordner the forms go to the school's own MA/pdf folder.
        for (const QString& pdf : QDir(schule + "/MA/pdf").entryList({"ZOF_*.pdf"})) {
            const QJsonObject werte = Testdaten::PdfFeldwerte(schule + "/MA/pdf/" + pdf);
            namen.insert(werte.value("ZOF_Nachname").toString(), werte.value("ZOF_Vorname").toString());
            QCOMPARE(werte.value("Bearbeiter").toString(), QString("Ayşe Yıldız"));
        }
        QCOMPARE(namen, (QMap<QString, QString>{{"Wałęsa-Dvořák", "Łukasz"}, {"Παπαδόπουλος", "Юлія"}}));
    }

    /** A file at the import's target that is no register it can read stays, unless replacing is asked for. */
    void importErsetztKeineFremdeDatei()
    {
        const QString quelle = QStringLiteral(ZANTOR_TESTDATEN "/billing/layout2_semikolon.txt");
        const QString ziel = m_ordner.filePath("fremd.maa");
        // Plain text that was never encrypted stands for a file from elsewhere.
        QFile f(ziel);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Register einer anderen Installation\r\n");
        f.close();
        const tLauf lauf = Starte({"importiere", quelle, "--ziel", ziel});
        QCOMPARE(lauf.Status, 1);
        QCOMPARE(lauf.Fehler.trimmed(), "Die Datei '" + ziel +
                                            "' kann nicht als Mehrarbeitsdatei gelesen werden und wird nicht "
                                            "überschrieben (--ersetze überschreibt sie).");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The refusal alone is not enough: the file has to hold its old bytes, too.
        QCOMPARE(f.readAll(), QByteArray("Register einer anderen Installation\r\n"));
        f.close();
        // A register it can read is replaced as before; so is the foreign file with --ersetze.
        QCOMPARE(Starte({"importiere", quelle, "--ziel", ziel, "--ersetze"}).Status, 0);
        // The step before has turned the target into a readable register, so the switch is no
        // longer needed.
        QCOMPARE(Starte({"importiere", quelle, "--ziel", ziel}).Status, 0);
        QCOMPARE(Starte({"zeige", ziel}).Status, 0);
    }

    /** A pipe at the lock's name of the target neither blocks the import nor lets it write: it is refused at once. */
    void importUeberEinePipeAlsSperre()
    {
        const QString quelle = QStringLiteral(ZANTOR_TESTDATEN "/billing/layout2_semikolon.txt");
        const QString ziel = m_ordner.filePath("mit Pipe.maa");
        // Puts a readable register in place first, so that the refusal further down can only come
        // from the lock.
        QCOMPARE(Starte({"importiere", quelle, "--ziel", ziel}).Status, 0);
        QFile f(ziel);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray vorher = f.readAll();
        f.close();
        // mkfifo() fails if the name is taken, so this line also requires that the first import
        // has left no lock file behind.
        QCOMPARE(::mkfifo(QFile::encodeName(Registersperre::Sperrdatei(ziel)).constData(), 0600), 0);
        QElapsedTimer uhr;
        uhr.start();
        const tLauf lauf = Starte({"importiere", quelle, "--ziel", ziel});
        // Opening a pipe can block until its other end is opened. The limit lies below the 30
        // seconds Starte() waits, so a command that hangs there fails this check.
        QVERIFY(uhr.elapsed() < 20000);
        QCOMPARE(lauf.Status, 1);
        QVERIFY2(lauf.Fehler.contains(QStringLiteral("keine Sperrdatei eines Büroprogramms")), qPrintable(lauf.Fehler));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), vorher);
    }

    /** A relative school folder is the folder of the start, stored whole; one that is not there is said so. */
    void schulordnerRelativUndFehlend()
    {
        // The folder names hold a blank, an umlaut and a Turkish letter, so the paths have to
        // survive beyond plain ASCII.
        const QString arbeit = m_ordner.filePath("Arbeit mit Ümlaut");
        QVERIFY(QDir().mkpath(arbeit + "/Schule_Şehir"));
        // The school is named relative to the working folder given as the second argument, and the
        // expected message shows the full path.
        const tLauf setze = Starte({"einstellungen", "--schule", "Schule_Şehir", "--setze", "Schulnummer=123456"}, arbeit);
        QCOMPARE(setze.Status, 0);
        QVERIFY(QFile::exists(arbeit + "/Schule_Şehir/MA/ZANTOR.INI"));
        QCOMPARE(QString::fromUtf8(setze.Ausgabe), "Gespeichert in '" + arbeit + "/Schule_Şehir/MA/ZANTOR.INI'\n");
        const tMADat gelesen = EinstellungenDerSchule(arbeit + "/Schule_Şehir");
        // The paths derived from the school folder are absolute too; a relative one would point
        // elsewhere as soon as the program starts in another folder.
        QCOMPARE(gelesen.MADatei, arbeit + "/Schule_Şehir/MA/ma/mehrarbeit.maa");
        QCOMPARE(gelesen.AbrechnungsDatei, arbeit + "/Schule_Şehir/MA/abrechnung/gppkta.txt");
        // From another folder the same school reads the same settings.
        const tLauf lies = Starte({"einstellungen", "--schule", arbeit + "/Schule_Şehir"}, m_ordner.path());
        QCOMPARE(lies.Status, 0);
        QVERIFY(lies.Ausgabe.contains("\nSchulnummer=123456\n"));

        // Without --schule from a folder that holds no school: the user's data folder, as the program's menu
        // start takes it; nothing is made where the command was called.
        const QString leer = m_ordner.filePath("ohne Schule");
        QVERIFY(QDir().mkpath(leer));
        // Moves the user's data folder into the temporary one, so that the test does not touch the
        // real settings of whoever runs it. The variable stays set for the later runs of this
        // process.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_ordner.filePath("Eigene Daten")));
        const tLauf ohne = Starte({"einstellungen", "--setze", "Schulnummer=654321"}, leer);
        const QString daten = m_ordner.filePath("Eigene Daten/ZANTOR/MA/");
        QCOMPARE(ohne.Status, 0);
        QCOMPARE(QString::fromUtf8(ohne.Ausgabe), "Gespeichert in '" + daten + "ZANTOR.INI'\n");
        // The folder the command was called from must stay empty, since the settings belong in the
        // data folder.
        QCOMPARE(QDir(leer).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

        // Both commands have to refuse a missing school folder, and neither may create it along
        // the way.
        for (const QStringList& befehl : {QStringList{"einstellungen"}, QStringList{"lehrer"}}) {
            const tLauf fehlt = Starte(befehl + QStringList{"--schule", "gibt-es-nicht"}, arbeit);
            QCOMPARE(fehlt.Status, 1);
            QCOMPARE(fehlt.Fehler, QString("Der Schulordner 'gibt-es-nicht' existiert nicht.\n"));
            QVERIFY(!QFileInfo::exists(arbeit + "/gibt-es-nicht"));
        }
    }

    // Takes one register through "pruefe" and "exportiere", first with a good row, then with calls
    // that have to fail.
    void pruefenUndExportieren()
    {
        // A school with its settings and a register of a valid and an invalid teacher.
        const QString schule = m_ordner.filePath("schule");
        QDir().mkpath(schule + "/MA/Vorlagen");
        QDir().mkpath(schule + "/MA/pdf"); // as the program's start leaves it
        // The export fills these form templates, so they are put into the school's Vorlagen folder
        // beforehand.
        for (const char* v : {"ZOF-Vorlage.pdf", "ZOF-LAA-Vorlage.pdf", "ZOF-AAC-Vorlage.pdf"})
            QVERIFY(QFile::copy(Testdaten::Vorlage(v), schule + "/MA/Vorlagen/" + v));
        tModulStartParameter start;
        start.Schulpath = schule + "/MA/";
        tMADat einstellungen;
        einstellungen.ZOFParameter.Schulnummer = "123456";
        SkriptBenutzer benutzer;
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        // Saved with the program's own code, so the command meets a settings file such as the
        // program writes.
        QVERIFY(Einstellungen::SpeichereEinstellungen(einstellungen, {start, schluessel, benutzer}));

        RegisterModell m;
        m.SetUpsgMA({"21/03", "21/04", "21/05", "21/06", "21/07", "21/08"}, 0);
        m.SetzeZeilenzahl(3);
        const tSpalten& s = m.Spalten();
        // The two rows differ only in number, surname and ZOF number. The second has no ZOF
        // number, which makes this the one cause for its error.
        for (int z = 1; z <= 2; ++z) {
            m.SetzeZelle(0, z, QString::number(z));
            m.SetzeZelle(s.NN_S(), z, z == 1 ? "Weiß" : "Ohne");
            m.SetzeZelle(s.VN_S(), z, "Eva");
            m.SetzeZelle(s.GD_S(), z, "01.02.1970");
            m.SetzeZelle(s.LN_S(), z, z == 1 ? "B1234565" : "");
            m.SetzeZelle(s.VS_S(), z, "1");
            m.SetzeZelle(m.GMS(1), z, "5");
            m.SetzeKaestchen(s.UV_S(), z, true);
            m.SetzeKaestchen(s.AC_S(), z, false);
        }
        const QString datei = m_ordner.filePath("pruefen.maa");
        QVERIFY(Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(datei, m, m_madat, benutzer));

        const tLauf pruefe = Starte({"pruefe", datei, "--schule", schule});
        // A finding gives status 2 although the command itself worked; the missing register
        // further down gives 1. A script can tell the two apart.
        QCOMPARE(pruefe.Status, 2);
        QCOMPARE(pruefe.Ausgabe, QByteArray("1\tkein Fehler gefunden\n2\tFehler: ZOF-Personalnummer fehlt\n"));
        // Checking alone must not write a form.
        QVERIFY(QDir(schule + "/MA/pdf").entryList({"*.pdf"}).isEmpty());

        const QString ausgabe = m_ordner.filePath("ausgabe");
        QDir().mkpath(ausgabe);
        // --zeilen 1 leaves the faulty second row out, hence status 0.
        const tLauf export1 = Starte({"exportiere", datei, "--schule", schule, "--pdf-ordner", ausgabe, "--zeilen", "1"});
        QCOMPARE(export1.Status, 0);
        QCOMPARE(export1.Ausgabe, QByteArray("1\tExport nach <ZOF_SdU_Weiß_B1234565_2103-2103.pdf>\n"));
        // Surname, ZOF number and period make up the name. Only the first month, 21/03, has hours,
        // so the period begins and ends with 2103.
        QCOMPARE(QDir(ausgabe).entryList({"ZOF_*.pdf"}), QStringList{"ZOF_SdU_Weiß_B1234565_2103-2103.pdf"});
        // The list that goes with the batch, beside it.
        QCOMPARE(QDir(ausgabe).entryList({"Begleitliste_*.pdf"}).size(), 1);

        QCOMPARE(Starte({"pruefe", m_ordner.filePath("fehlt.maa"), "--schule", schule}).Status, 1);
        // Row 1 exists, row 7 does not: one wrong number is enough to fail the call, and the
        // message names it with the number of teachers.
        const tLauf ohneZeile = Starte({"exportiere", datei, "--schule", schule, "--pdf-ordner", ausgabe, "--zeilen", "1,7"});
        QCOMPARE(ohneZeile.Status, 1);
        QVERIFY2(ohneZeile.Fehler.contains("Die Zeile 7 gibt es nicht: das Register hat 2 Lehrkräfte."), qPrintable(ohneZeile.Fehler));
        // The folder of the import target is not created on demand; the message names the folder,
        // not the file.
        const tLauf ohneOrdner =
            Starte({"importiere", QStringLiteral(ZANTOR_TESTDATEN "/billing/layout2_semikolon.txt"), "--ziel", m_ordner.filePath("fehlt/neu.maa")});
        QCOMPARE(ohneOrdner.Status, 1);
        QVERIFY2(ohneOrdner.Fehler.contains("Der Ordner '" + m_ordner.filePath("fehlt") + "' existiert nicht."), qPrintable(ohneOrdner.Fehler));
    }

    // The commands that only read a school folder, without the register argument, which the test
    // inserts.
    void lesendeBefehleAendernNichts_data()
    {
        QTest::addColumn<QStringList>("befehl");
        QTest::newRow("zeige") << QStringList{"zeige"};
        QTest::newRow("pruefe") << QStringList{"pruefe"};
        QTest::newRow("exportiere") << QStringList{"exportiere"};
        // The overview is written to m_ordner, outside the school folder under watch, so its
        // output does not count as a change there.
        QTest::newRow("uebersicht") << QStringList{"uebersicht", "--format", "C", "--ziel", m_ordner.filePath("lesend.csv")};
        QTest::newRow("einstellungen") << QStringList{"einstellungen"};
    }
    void lesendeBefehleAendernNichts()
    {
        QFETCH(QStringList, befehl);
        // A school folder with nothing in it and one with an unreadable settings file: neither changes.
        QTemporaryDir leer;
        QStringList argumente = befehl;
        // The register goes directly behind the command's name: "uebersicht --format C" becomes
        // "uebersicht register.maa --format C". The command "einstellungen" takes no file.
        if (befehl.first() != "einstellungen")
            argumente.insert(1, m_ordner.filePath("register.maa"));
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        m.SetzeZeilenzahl(2);
        SkriptBenutzer benutzer;
        QVERIFY(Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(m_ordner.filePath("register.maa"), m, m_madat, benutzer));
        // The status is left unchecked here, since only the folder matters. Hidden files are
        // listed as well, so that a forgotten lock or temporary file would show up.
        Starte(argumente + QStringList{"--schule", leer.path()});
        QCOMPARE(QDir(leer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        QDir(leer.path()).mkpath("MA");
        QFile ini(leer.filePath("MA/ZANTOR.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Not encrypted, so the settings cannot be read. The command has to stop with an error and
        // must not replace the file with default settings.
        ini.write("kein verschlüsselter Inhalt\r\n");
        ini.close();
        const tLauf lauf = Starte(argumente + QStringList{"--schule", leer.path()});
        QCOMPARE(lauf.Status, 1);
        QVERIFY2(lauf.Fehler.contains("Fehler beim Zugriff auf die Datei: " + leer.filePath("MA/ZANTOR.INI")), qPrintable(lauf.Fehler));
        // The damaged file has to be the only entry, with no copy or lock beside it.
        QCOMPARE(QDir(leer.filePath("MA")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"ZANTOR.INI"});
    }

    void einstellungenSetzenUndLesen()
    {
        const QString schule = m_ordner.filePath("einstellungen");
        QDir().mkpath(schule);
        // Covers the ways to give an assignment: as the next argument, joined with an equals sign
        // (in "--setze=AnzahlMinuten=60" the first one ends the option's name), and as a further
        // argument behind the last --setze.
        const tLauf setze =
            Starte({"einstellungen", "--schule", schule, "--setze", "Schulnummer=123456", "--setze", "Dienststelle=Grundschule Süd~Weißdornweg 3~",
                    "--setze=AnzahlMinuten=60", "--setze", "Bearbeiter=Ayşe Yıldız", "Schulform=16"}); // several assignments after one --setze
        QCOMPARE(setze.Status, 0);
        QVERIFY2(setze.Fehler.contains("60 -> 06000"), qPrintable(setze.Fehler)); // the minutes rule reports its change
        const tLauf lies = Starte({"einstellungen", "--schule", schule});
        QCOMPARE(lies.Status, 0);
        const QString text = QString::fromUtf8(lies.Ausgabe);
        // Fields come in a fixed order that does not follow the call, and one without a value is
        // listed with nothing after the equals sign: "Aktenzeichen=".
        QVERIFY(text.startsWith("Dienststelle=Grundschule Süd~Weißdornweg 3~\nAktenzeichen=\n"));
        QVERIFY(text.contains("\nSchulnummer=123456\n") && text.contains("\nAnzahlMinuten=06000\n"));
        QVERIFY2(text.contains("\nBearbeiter=Ayşe Yıldız\n"), qPrintable(text)); // no letter turned into "?"
        QVERIFY(text.contains("\nSchulform=16\n"));
        // Thirteen lines in all; a field added to the output changes this number.
        QCOMPARE(text.count('\n'), 13);
        // The settings file also has an administrator part, and nothing of its password may appear
        // in the listing.
        QVERIFY(!text.contains("Passwort") && !text.contains("PBKDF2"));
        // The program reads what the command wrote.
        QVERIFY(QFile::exists(schule + "/MA/ZANTOR.INI"));
        const tMADat gelesen = EinstellungenDerSchule(schule);
        QCOMPARE(gelesen.ZOFParameter.Schulnummer, QStringLiteral("123456"));
        QCOMPARE(gelesen.ZOFParameter.Bearbeiter, QStringLiteral("Ayşe Yıldız"));
    }

    // Lists the teachers of a Quendo database twice: from a file named with --mdb, then from the
    // file named in a school's settings.
    void lehrerAusDerQuendoDatenbank()
    {
        const tLauf lauf = Starte({"lehrer", "--mdb", ZANTOR_TESTDATEN "/mdb/teachers.mdb"});
        QCOMPARE(lauf.Status, 0);
        const QStringList zeilen = QString::fromUtf8(lauf.Ausgabe).split('\n', Qt::SkipEmptyParts);
        // The heading and 34 teachers.
        QCOMPARE(zeilen.size(), 35);
        QCOMPARE(zeilen.at(0), QString("Kürzel;Langname;Vorname;Geb.-Dat.;ZOF.-Nr.;V.-Schl.;Status"));
        QCOMPARE(zeilen.at(1), QString("BER;Bergmann;Achim;15.10.1973;D1000 020;1;V")); // the selection's order
        QVERIFY(zeilen.contains("BRA;Braun;Stefan;03.03.1984;B0434583;;W"));            // relation "W": status "W"
        // Letters such as "Ó" and "Ł" have to arrive unchanged from the database.
        QVERIFY(zeilen.contains("WÓJ;Wójcik;Łukasz;07.07.1986;P368673054;1;V"));
        QVERIFY(!lauf.Ausgabe.contains("BEC;")); // hidden
        QVERIFY(!lauf.Ausgabe.contains("xnm-dummy"));

        // The school's own access settings: an Access file with birth dates as dates.
        const QString schule = m_ordner.filePath("quendoschule");
        QDir().mkpath(schule + "/MA");
        tMADat madat;
        // The access type decides how the file is opened, so it is stored together with the file
        // name; the call below then needs no --mdb.
        madat.Admindaten.QuendoZugriff.ZugriffTyp = ztMDB;
        madat.Admindaten.QuendoZugriff.DBDateiname = ZANTOR_TESTDATEN "/mdb/teachers_datecol.mdb";
        tModulStartParameter start;
        start.Schulpath = schule + "/MA/";
        SkriptBenutzer benutzer;
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        QVERIFY(Einstellungen::SpeichereEinstellungen(madat, {start, schluessel, benutzer}));
        const tLauf schullauf = Starte({"lehrer", "--schule", schule});
        QCOMPARE(schullauf.Status, 0);
        // Here the birth date is stored as a date, and it still has to appear as day, month and
        // year, as it does from the other database.
        QVERIFY2(schullauf.Ausgabe.contains("\nMÜL;Müller;Jürgen;14.03.1975;B1234565;1;V\n"), schullauf.Ausgabe.constData());
    }

    // Databases that cannot be used, from a missing column to a damaged file, each with a part of
    // the message expected for it.
    void lehrerFehler_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("fehlende Spalte") << QStringList{"--mdb", ZANTOR_TESTDATEN "/mdb/teachers_missing_column.mdb"}
                                         << "Fehler beim Zugriff auf die Tabelle K_Lehrer";
        QTest::newRow("keine Datei") << QStringList{"--mdb", "/nicht/da.mdb"} << "nicht gefunden!";
        // The file exists but holds CSV text, so the error has to come from opening the database,
        // not from looking for the file.
        QTest::newRow("keine Access-Datei") << QStringList{"--mdb", ZANTOR_TESTDATEN "/mdb/teachers.expected.csv"}
                                            << "Quendo-Datenbank konnte nicht geöffnet werden";
        // Once a crash with a gigabyte of read buffers.
        QTest::newRow("65535 Spalten") << QStringList{"--mdb", ZANTOR_TESTDATEN "/mdb/damaged_65535_columns.mdb"}
                                       << "ist keine lesbare Access-Datenbank (die Tabelle nennt 65535 Spalten)";
    }
    void lehrerFehler()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, meldung);
        const tLauf lauf = Starte(QStringList{"lehrer"} + argumente);
        // Status 1 in all rows, as the call is well formed each time and only the database is at
        // fault.
        QCOMPARE(lauf.Status, 1);
        QVERIFY2(lauf.Fehler.contains(meldung), qPrintable(lauf.Fehler));
        QVERIFY2(!lauf.Fehler.contains("\n\n"), qPrintable(lauf.Fehler)); // no empty lines in a terminal's message
        QVERIFY(lauf.Ausgabe.isEmpty());
    }

    void einstellungenFehler_data()
    {
        QTest::addColumn<QString>("setze");
        QTest::addColumn<QString>("meldung");
        // The administrator password is no field that can be set from here; the message lists
        // those that can.
        QTest::newRow("unbekannt") << "Passwort=x"
                                   << "Unbekanntes Feld: Passwort. Gültige Felder: Dienststelle, Aktenzeichen, Bearbeiter,";
        // Two digits and within the length, but 15 is left out of the permitted range, which runs
        // from 01 to 14 and then has 16.
        QTest::newRow("Schulform 15") << "Schulform=15"
                                      << "Ungültige Schulform: '15' (01 bis 14 oder 16)";
        // Seven digits against a limit of six: a value that is too long is refused, not cut off.
        QTest::newRow("zu lang") << "Schulnummer=1234567"
                                 << "Der Wert für Schulnummer ist zu lang: höchstens 6 Zeichen.";
        // The value fits the length, so it is the letter that has to be reported.
        QTest::newRow("keine Ziffern") << "Schulform=G1"
                                       << "Der Wert für Schulform darf nur Ziffern enthalten.";
        QTest::newRow("ohne Gleichheitszeichen") << "Schulnummer"
                                                 << "Erwartet FELD=WERT: Schulnummer";
        // Once a new section in the settings file, and the school number lost at the next read.
        QTest::newRow("Zeilenumbruch") << "Bearbeiter=Frau A\r\n[Admin]\r\nAdmin-Passwort=Neu"
                                       << "Der Wert für Bearbeiter enthält einen Zeilenumbruch oder ein Steuerzeichen; das ist nicht erlaubt.";
    }
    void einstellungenFehler()
    {
        QFETCH(QString, setze);
        const QString schule = m_ordner.filePath("fehlerschule");
        QDir().mkpath(schule);
        const tLauf lauf = Starte({"einstellungen", "--schule", schule, "--setze", setze});
        QCOMPARE(lauf.Status, 1);
        QFETCH(QString, meldung);
        QVERIFY2(lauf.Fehler.contains(meldung), qPrintable(lauf.Fehler));
        // A refused value must not leave a settings file behind. The rows share this folder, so a
        // file left by one of them would also fail those after it.
        QVERIFY(!QFile::exists(schule + "/MA/ZANTOR.INI"));
    }

    void keineRechteFuerAndere()
    {
        // Whatever umask the user has, what the command writes is closed to other accounts.
        const mode_t vorher = ::umask(022);
        const QString schule = m_ordner.filePath("rechte");
        QDir().mkpath(schule);
        // The child inherits the umask 022, under which new files are normally readable by
        // everyone. The command therefore has to narrow the rights itself.
        const tLauf setze = Starte({"einstellungen", "--schule", schule, "--setze", "Schulnummer=123456"});
        const QString ziel = m_ordner.filePath("rechte.maa");
        const tLauf import = Starte({"importiere", QStringLiteral(ZANTOR_TESTDATEN "/billing/layout2_semikolon.txt"), "--ziel", ziel});
        ::umask(vorher);
        // Compared only after the old umask is back: a failing QCOMPARE leaves the function at
        // once, and the changed umask would stay for the tests that follow.
        QCOMPARE(setze.Status, 0);
        QCOMPARE(import.Status, 0);
        // Covers folders, the settings file, files the command puts into the school folder on its
        // own, and an import target outside it.
        for (const QString& pfad : {schule + "/MA", schule + "/MA/pdf", schule + "/MA/ZANTOR.INI", schule + "/MA/hilfe/mavs.dat",
                                    schule + "/MA/Vorlagen/ZOF-Vorlage.pdf", ziel}) {
            const QFile::Permissions p = QFileInfo(pfad).permissions();
            QVERIFY2(QFileInfo::exists(pfad), qPrintable(pfad));
            QVERIFY2(!(p & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)), qPrintable(pfad));
            QVERIFY2(p & QFile::ReadGroup, qPrintable(pfad)); // the group keeps what the umask gives
        }
    }

    void unverschluesselteDatei()
    {
        const QString datei = m_ordner.filePath("klar.maa");
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Looks like the size line of a current register with 23 columns and 2 rows, so the
        // missing encryption is what the command has to object to.
        f.write("23,2\r\n");
        f.close();
        const tLauf lauf = Starte({"zeige", datei});
        QCOMPARE(lauf.Status, 1);
        QVERIFY2(lauf.Fehler.contains("Fehler beim entschlüsseln"), qPrintable(lauf.Fehler));
        QVERIFY2(lauf.Fehler.contains("kann nicht gelesen werden"), qPrintable(lauf.Fehler));
        // Nothing of the unreadable file may reach the standard output, where a script would take
        // it for data.
        QVERIFY(lauf.Ausgabe.isEmpty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class is declared in a
// source file, which is why its moc output is included afterwards.
QTEST_GUILESS_MAIN(TestZantorCli)
#include "TestZantorCli.moc"
