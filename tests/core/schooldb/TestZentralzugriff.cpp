/*
 * Tests the login to the central database and what follows from it: reading the own school's
 * teachers, masking passwords, the import and the command line tool. Zentrale supplies the server
 * and a folder with an access library. AnmeldungQuendozentral asks that library and stores the
 * connection string it hands out in CS; TDMMA then connects, reads the teachers and keeps only a
 * masked string. The tests share one Zentrale, so a test that installs another connection string
 * has to put the default one back.
 */
#include "Schuldatenbank.h"
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "Zentrale.h"
#include "auxiliary/Passwortschutz.h"
#include "register/RegisterModell.h"
#include "schooldb/DMMA.h"
#include "schooldb/Lehrerimport.h"
#include "schooldb/Verbindungstext.h"
#include "schooldb/Zentralanmeldung.h"
#include "schooldb/Zentralzugriff.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The password inside the connection string that the library hands out, not one a user types. The
// tests search logs, messages and the kept CS for it.
const QString Dienstpasswort = QString::fromLatin1(Zentrale::Dienstpasswort);
// Replaces a real password when the program is started with a login already done. It counts only
// under the conditions checked in markeNurMitGeprueftemStartargument.
const QString Marke = Testdaten::Schluessel().Markerpasswort;

} // namespace

class TestZentralzugriff : public QObject {
    Q_OBJECT

    std::unique_ptr<Zentrale> m_zentrale;

    QString Verbindung(bool ueberOdbcAnbieter) const { return m_zentrale->Verbindung(ueberOdbcAnbieter); }
    // QVERIFY returns from this helper only. After a failure the test is marked as failed, but the
    // calling function goes on.
    void Installiere(const QString& verbindung) { QVERIFY(m_zentrale->Installiere(verbindung)); }
    QString Quendo() const { return m_zentrale->Quendoordner(); }

    // The school number is set twice: ZentralUser.SchulNr belongs to the login, SchulNrEigner to
    // the filter on the teacher rows. CS stays empty until a login fills it.
    static tQuendoZugriff Zugriff(const QString& schule, const QString& benutzer, const QString& passwort)
    {
        tQuendoZugriff z;
        z.ZugriffTyp = ztZentral;
        z.ZentralUser.SchulNr = schule;
        z.SchulNrEigner = schule;
        z.ZentralUser.B_LoginName = benutzer;
        z.ZentralUser.B_PW = passwort;
        return z;
    }

private slots:
    void initTestCase()
    {
        ZANTOR_BRAUCHT(PostgresServer::Fehlt());
        ZANTOR_BRAUCHT(QSqlDatabase::isDriverAvailable("QODBC") ? QString() : QString("Qt-ODBC-Treiber fehlt (Debian-Paket libqt6sql6-odbc)"));
        m_zentrale = std::make_unique<Zentrale>();
        QVERIFY2(m_zentrale->Bereit(), qPrintable(m_zentrale->Fehler()));
    }

    void cleanupTestCase() { m_zentrale.reset(); }

    void anmeldungBeiDerBibliothek()
    {
        tQuendoZugriff z = Zugriff("123456", "sekretariat", "Geheim-1");
        QVERIFY(Zentralzugriff::AnmeldungQuendozentral(z, Quendo(), false));
        // Right after the login CS is still the library's full string. It is masked later, when
        // the connection is opened; see verbindungUndProtokoll.
        QCOMPARE(z.CS, Verbindung(false));
        QCOMPARE(z.SchulNrEigner, QString("123456"));

        // Differs from the right password only in the case of its first letter. A failed login
        // must leave CS empty, so that no caller can connect with it.
        tQuendoZugriff falsch = Zugriff("123456", "sekretariat", "geheim-1");
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(falsch, Quendo(), false));
        QVERIFY(falsch.CS.isEmpty());
        // A user belongs to one school: the same name and password are refused under another
        // school number.
        tQuendoZugriff andereSchule = Zugriff("654321", "sekretariat", "Geheim-1");
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(andereSchule, Quendo(), false));
        tQuendoZugriff ohneName = Zugriff("123456", "", "Geheim-1");
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(ohneName, Quendo(), false));
        QTemporaryDir ohneBibliothek;
        // A folder without the library makes the login fail in the normal way, with false as the
        // result.
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(z, ohneBibliothek.path(), false));
        // A library without the four functions: its "Init" counts as false.
        const QString fremde = QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1");
        // zlib serves as a library that loads but lacks the expected functions, copied under the
        // name the login looks for. Where it is not at this path, the case is left out.
        if (QFile::exists(fremde)) {
            QVERIFY(QFile::copy(fremde, ohneBibliothek.filePath("libQuendoUAzentral.so")));
            QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(z, ohneBibliothek.path(), false));
        }
    }

    void markeNurMitGeprueftemStartargument()
    {
        // School, user and marker agree in start and z from the beginning, so StartArgumentGueltig
        // alone decides between the refusals and the acceptance below.
        tModulStartParameter start;
        start.SN = "123456";
        start.QuendoBN = "sekretariat";
        start.StartPW = Marke;
        tQuendoZugriff z = Zugriff("123456", "sekretariat", Marke);
        // Typed or handed over without a verified encrypted argument, the marker is a (wrong) password.
        QVERIFY(!Zentralzugriff::MarkeGilt(z, &start, Marke));
        // With false as the third argument the library checks the marker like a typed password,
        // and refuses it.
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(z, Quendo(), Zentralzugriff::MarkeGilt(z, &start, Marke)));
        start.StartArgumentGueltig = true;
        QVERIFY(Zentralzugriff::MarkeGilt(z, &start, Marke));
        QVERIFY(!Zentralzugriff::MarkeGilt(Zugriff("654321", "sekretariat", Marke), &start, Marke)); // another school
        QVERIFY(!Zentralzugriff::MarkeGilt(Zugriff("123456", "andere", Marke), &start, Marke));      // another user
        // Without a start record there is nothing to compare with, so the marker does not hold.
        QVERIFY(!Zentralzugriff::MarkeGilt(z, nullptr, Marke));
        QVERIFY(Zentralzugriff::AnmeldungQuendozentral(z, Quendo(), true));
        QCOMPARE(z.SchulNrEigner, QString("123456")); // the start's school, not asked of the library
    }

    void maskierung_data()
    {
        QTest::addColumn<QString>("cs");
        QTest::addColumn<QString>("maskiert");
        QTest::newRow("einmal") << "Provider=X;User ID=u;Password=abc;"
                                << "Provider=X;User ID=u;Password=***;";
        QTest::newRow("andere Werte bleiben") << "Provider=X;Application Name=Schule;Password=abcd;"
                                              << "Provider=X;Application Name=Schule;Password=***;";
        // The password's text is masked wherever it stands, in any case.
        QTest::newRow("auch als Benutzer") << "Provider=X;User ID=geheim;Password=geheim;"
                                           << "Provider=X;User ID=***;Password=***;";
        // Only the matching part of a value is replaced, whatever its case: "GeheimServer" becomes
        // "***Server".
        QTest::newRow("auch im Servernamen") << "Provider=X;Data Source=GeheimServer;Password=geheim;"
                                             << "Provider=X;Data Source=***Server;Password=***;";
        QTest::newRow("am Ende ohne Semikolon") << "Provider=X;Password=Dienst7geheim"
                                                << "Provider=X;Password=***";
        // An empty password gets the stars too, while the provider stays unchanged: the empty text
        // must not count as found in the other values.
        QTest::newRow("leer") << "Provider=X;Password=;"
                              << "Provider=X;Password=***;";
        QTest::newRow("klein geschrieben") << "Provider=X;password=abc;"
                                           << "Provider=X;password=***;";
        QTest::newRow("PWD") << "Driver={PostgreSQL Unicode};UID=u;PWD=abc;"
                             << "Driver={PostgreSQL Unicode};UID=u;PWD=***;";
        // The string is put together again from its parts, which drops the blanks around keys and
        // values. The blank inside "a b" belongs to the password and vanishes with it.
        QTest::newRow("Blanks um das Gleichheitszeichen") << "Provider=X; Password = a b ;User ID=u;"
                                                          << "Provider=X;Password=***;User ID=u;";
        // Inside quotes a semicolon does not end the value and a doubled quote stands for one. The
        // password is therefore a;b"c, and all of it has to go.
        QTest::newRow("zitiert mit Semikolon") << "Provider=X;Password=\"a;b\"\"c\";User ID=u;"
                                               << "Provider=X;Password=***;User ID=u;";
        // The key merely contains the word Password, and the value is in single quotes; both forms
        // have to be recognised.
        QTest::newRow("Jet") << "Data Source=/srv/q.mdb;Jet OLEDB:Database Password='x;y';"
                             << "Data Source=/srv/q.mdb;Jet OLEDB:Database Password=***;";
        // The path needs its quotes in the result as well, or its semicolon would split it into
        // two parts.
        QTest::newRow("zitierter Pfad bleibt zitiert") << "Data Source=\"/srv/a;b.mdb\";Password=p;"
                                                       << "Data Source=\"/srv/a;b.mdb\";Password=***;";
        // A password with a quote in it, repeated in a quoted value: masked before the value is quoted again,
        // so that the string keeps its parts (the fuzzer's finding).
        QTest::newRow("Passwort mit Anführungszeichen in einem zitierten Wert") << "Provider=X;Data Source=\"a\"\"b;c\";Password=\"\"\"b\";"
                                                                                << "Provider=X;Data Source=\"a***;c\";Password=***;";
    }
    void maskierung()
    {
        QFETCH(QString, cs);
        QTEST(Zentralzugriff::MaskiereCS(cs), "maskiert");
        // Masking may neither split a part nor merge two, so the string has as many parts
        // afterwards as before.
        QCOMPARE(Verbindungstext::Zerlege(Zentralzugriff::MaskiereCS(cs)).size(), Verbindungstext::Zerlege(cs).size());
        // A driver's message that repeats the string, or the password alone, in its own quoting.
        const QString meldung = "[unixODBC] Verbindung mit " + cs + " abgelehnt; Kennwort 'ABC' {abc} \"x;y\" falsch";
        // The password is taken from cs and removed from free text, where it may stand in another
        // case or in other quotes than in cs.
        const QString ohne = Zentralzugriff::OhnePasswortVon(meldung, cs);
        // Empty values are skipped because every text contains the empty one. The search for
        // "Password" within the key also finds the Jet key, while PWD has to match as a whole.
        for (const auto& [schluessel, wert] : Verbindungstext::Zerlege(cs))
            if (!wert.isEmpty() && (schluessel.contains("Password", Qt::CaseInsensitive) || schluessel.compare("PWD", Qt::CaseInsensitive) == 0))
                QVERIFY2(!ohne.contains(wert, Qt::CaseInsensitive), qPrintable(ohne));
    }

    void verbindungUndProtokoll()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tModulStartParameter start;
        QTemporaryDir log;
        start.LogFN = log.filePath("zantor.log");
        QFile(start.LogFN).open(QIODevice::WriteOnly);
        // Folder and start record must be set before opening: the login loads the library from the
        // folder, and the log's name comes from the record. Start holds only the address of the
        // local record, which must outlive its use.
        dmma.QuendoVerzeichnis = Quendo();
        dmma.Start = &start;
        tMADat madat;
        madat.Admindaten.QuendoZugriff = Zugriff("123456", "sekretariat", "Geheim-1");
        QVERIFY(Testdaten::OeffneUndLies(dmma, madat, benutzer));
        QVERIFY(benutzer.Anfragen().empty());
        // Only the own school's teachers; the password of the connection string is nowhere.
        QCOMPARE(madat.dicLehrer.size(), 2);
        QVERIFY(!madat.dicLehrer.contains(3));
        QVERIFY(!madat.Admindaten.QuendoZugriff.CS.contains(Dienstpasswort));
        QVERIFY(madat.Admindaten.QuendoZugriff.CS.endsWith("Password=***;"));
        QCOMPARE(dmma.AktuellerZugriff().ZugriffTyp, ztZentral);
        QFile f(start.LogFN);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Makes sure that the string was logged at all. Without this, an empty log would pass the
        // search for the password below.
        QVERIFY2(text.contains("Connectionstring : Provider=PostgreSQL OLE DB Provider;"), qPrintable(text));
        QVERIFY(!text.contains(Dienstpasswort));
        dmma.CloseDBQuendo();
    }

    /** However the access library writes the password, neither the log nor a message shows it. */
    void passwortNieImProtokoll_data()
    {
        QTest::addColumn<QString>("verbindung");
        // The port is left open as %1 and filled in by the test function, after the row has been
        // fetched.
        const QString anfang = QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:%1;Initial Catalog=zentrale;");
        const QString pw = Dienstpasswort;
        QTest::newRow("am Ende ohne Semikolon") << anfang + "User ID=quendo;Password=" + pw;
        QTest::newRow("klein geschrieben") << anfang + "user id=quendo;password=" + pw + ";";
        QTest::newRow("Blanks") << anfang + "User ID = quendo ; Password = " + pw + " ;";
        QTest::newRow("zitiert") << anfang + "User ID=quendo;Password=\"" + pw + "\";";
        // Not a connection string but a keyword, which the test function replaces with Zentrale's
        // string for the ODBC provider.
        QTest::newRow("PWD über ODBC") << "ODBC";
    }
    void passwortNieImProtokoll()
    {
        QFETCH(QString, verbindung);
        Installiere(verbindung == "ODBC" ? Verbindung(true) : verbindung.contains("%1") ? verbindung.arg(m_zentrale->Port()) : verbindung);
        // Puts the default string back even when a failed check returns early; otherwise the
        // following tests would log in with this row's string. Being declared before dmma, it runs
        // after dmma is destroyed.
        const auto zurueck = qScopeGuard([this] { Installiere(Verbindung(false)); });
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tModulStartParameter start;
        QTemporaryDir log;
        start.LogFN = log.filePath("zantor.log");
        QFile(start.LogFN).open(QIODevice::WriteOnly);
        dmma.QuendoVerzeichnis = Quendo();
        dmma.Start = &start;
        tMADat madat;
        madat.Admindaten.QuendoZugriff = Zugriff("123456", "sekretariat", "Geheim-1");
        QVERIFY(Testdaten::OeffneUndLies(dmma, madat, benutzer));
        QFile f(start.LogFN);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY2(text.contains("Connectionstring : "), qPrintable(text));
        QVERIFY2(!text.contains(Dienstpasswort), qPrintable(text));
        QVERIFY(!madat.Admindaten.QuendoZugriff.CS.contains(Dienstpasswort));
        // No message came up, so each spelling is not just masked but also works as a connection.
        QVERIFY(benutzer.Anfragen().empty());
        dmma.CloseDBQuendo();
    }

    void einAndererBibliotheksAnbieter()
    {
        // A library handing out a string for the OLE DB provider for ODBC works as well.
        Installiere(Verbindung(true));
        SkriptBenutzer benutzer;
        TDMMA dmma;
        dmma.QuendoVerzeichnis = Quendo();
        tMADat madat;
        madat.Admindaten.QuendoZugriff = Zugriff("654321", "andere", "Anders-2");
        QVERIFY(Testdaten::OeffneUndLies(dmma, madat, benutzer));
        // The same library now serves a user of school 654321, who sees that school's one teacher
        // and none of 123456.
        QCOMPARE(madat.dicLehrer.keys(), QList<std::int32_t>{3});
        QVERIFY(!madat.Admindaten.QuendoZugriff.CS.contains(Dienstpasswort));
        dmma.CloseDBQuendo();
        Installiere(Verbindung(false));
    }

    void zentraleAnmeldungUndImport()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        dmma.QuendoVerzeichnis = Quendo();
        tModulStartParameter start;
        start.SN = "123456";
        start.StartBN = "sekretariat";
        tMADat madat;
        madat.Benutzerdaten.B_LoginName = "MAAdmin";
        madat.Admindaten.QuendoZugriff.ZugriffTyp = ztZentral;
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        // No password, a wrong one, then the right one with blanks around it.
        benutzer.ZentralAnmelden(tAnmeldedaten{"sekretariat", ""}).Antworte(idOK);
        // One ZentralAnmelden is the input for one login window, and idOK closes the error message
        // that follows it. The third input has no such answer because it succeeds.
        benutzer.ZentralAnmelden(tAnmeldedaten{"sekretariat", "falsch"}).Antworte(idOK);
        benutzer.ZentralAnmelden(tAnmeldedaten{" sekretariat ", " Geheim-1 "});
        // Picks the rows to import by their short names; both are marked, hence two new teachers
        // below.
        benutzer.MarkiereZeilen({"MÜL", "SCÄ"});
        // The login is handed over as a function, so that the import itself calls it, on the data
        // it passes in. Name and password entered there must not remain in madat, which the checks
        // on Benutzerdaten confirm.
        const int neu = Lehrerimport::QuendoImport(m, madat, dmma, benutzer,
                                                   [&](tMADat& md) { return Zentralzugriff::ZentralAnmeldung(md, start, dmma, benutzer); });
        QCOMPARE(neu, 2);
        QCOMPARE(benutzer.Anfragen().at(0).Inhalt, QString("Passwort fehlt!"));
        QCOMPARE(benutzer.Anfragen().at(1).Titel, QString("Anmeldung"));
        QCOMPARE(benutzer.Anfragen().at(1).Anweisung, QString("Fehler bei der Quendozentral - Anmeldung"));
        QCOMPARE(benutzer.Anfragen().at(1).Inhalt, QString("Benutzername oder Passwort falsch!"));
        QCOMPARE(benutzer.Fenster.first(), QString("zentrallogin:sekretariat|"));
        QCOMPARE(benutzer.Auswahlen.front().Liste.size(), 2);          // only the own school's teachers
        QCOMPARE(madat.Benutzerdaten.B_LoginName, QString("MAAdmin")); // the user data as before the import
        QVERIFY(madat.Benutzerdaten.B_PW.isEmpty());
        QVERIFY(!dmma.IstVerbunden());
        // An answer left over would mean that an expected window or message never appeared.
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    /** A password with a letter the library's code page lacks is not sent as "?" (which is another password). */
    void passwortAusserhalbVonWindows1252()
    {
        // The stored password of this user ends in "?". A conversion that replaces the missing
        // letter with "?" would therefore log in successfully, and the test would notice it.
        SkriptBenutzer benutzer;
        TDMMA dmma;
        dmma.QuendoVerzeichnis = Quendo();
        tModulStartParameter start;
        start.SN = "123456";
        tMADat madat;
        benutzer.ZentralAnmelden(tAnmeldedaten{"vertretung", "Vertretung-Ł"}).Antworte(idOK);
        // No value stands for cancelling. After the message the window comes up again, and this
        // ends the login.
        benutzer.ZentralAnmelden(std::nullopt);
        QVERIFY(!Zentralzugriff::ZentralAnmeldung(madat, start, dmma, benutzer));
        QVERIFY2(benutzer.Anfragen().front().Inhalt.contains("enthält Zeichen, die die Anmeldung bei Quendozentral nicht übertragen kann"),
                 qPrintable(benutzer.Anfragen().front().Inhalt));
        // The login refuses such a password by itself too, not only through the check in the
        // window.
        tQuendoZugriff z = Zugriff("123456", "vertretung", "Vertretung-Ł");
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(z, Quendo(), false));
        z = Zugriff("123456", "vertretung", "Vertretung-?"); // the stored password itself
        QVERIFY(Zentralzugriff::AnmeldungQuendozentral(z, Quendo(), false));
    }

    void fuenfFehlversucheUndAbbruch()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        dmma.QuendoVerzeichnis = Quendo();
        tModulStartParameter start;
        start.SN = "123456";
        tMADat madat;
        // Exactly five inputs are queued, each with an answer for its error message. The login has
        // to give up on its own after the fifth instead of asking for a sixth.
        for (int i = 0; i < 5; ++i)
            benutzer.ZentralAnmelden(tAnmeldedaten{"sekretariat", "falsch"}).Antworte(idOK);
        QVERIFY(!Zentralzugriff::ZentralAnmeldung(madat, start, dmma, benutzer));
        QCOMPARE(benutzer.Anfragen().size(), size_t(5));
        // A new call shows the window again, so the failures are counted per call. Cancelling
        // returns false, and no answer is queued because no message is expected.
        benutzer.ZentralAnmelden(std::nullopt);
        QVERIFY(!Zentralzugriff::ZentralAnmeldung(madat, start, dmma, benutzer));
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    void begleitbefehl_data()
    {
        // The meaning of text depends on status: with 0 it is the whole standard output, otherwise
        // a piece of the error output.
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // Two lines for the two teachers of school 123456, with dates in the German short form as
        // in the program itself.
        QTest::newRow("richtig") << QStringList{"--benutzer", "sekretariat"} << QByteArray("Geheim-1\n") << 0
                                 << "Kürzel;Langname;Vorname;Geb.-Dat.;ZOF.-Nr.;V.-Schl.;Status\nMÜL;Müller;Jürgen;14.03.1975;B1234565;1;V\n"
                                    "SCÄ;Schäfer;Anna;02.11.1982;C7041794;2;T\n";
        QTest::newRow("falsch") << QStringList{"--benutzer", "sekretariat"} << QByteArray("falsch\n") << 1 << "Benutzername oder Passwort falsch!";
        QTest::newRow("Marke") << QStringList{"--benutzer", "sekretariat"} << QByteArray("*\n") << 1 << "Benutzername oder Passwort falsch!";
        QTest::newRow("ohne Benutzer") << QStringList{} << QByteArray("Geheim-1\n") << 1 << "Benutzername fehlt!";
        // Empty input is reported as a missing password, not as a wrong one.
        QTest::newRow("ohne Passwort") << QStringList{"--benutzer", "sekretariat"} << QByteArray() << 1 << "Passwort fehlt!";
    }
    void begleitbefehl()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QByteArray, eingabe);
        QFETCH(int, status);
        QFETCH(QString, text);
        QProcess p;
        // The password is not among the arguments; the command reads it from its standard input.
        p.start(ZANTOR_CLI, QStringList{"lehrer", "--zentral", "--schulnummer", "123456", "--quendo-ordner", Quendo()} + argumente);
        p.write(eingabe);
        // Signals the end of the input. In the case without a password, the command would
        // otherwise wait for a line that never comes, until the timeout below.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), status);
        // The list must match to the character, whereas the error output may hold more than the
        // expected text.
        if (status == 0)
            QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), text);
        else
            QVERIFY2(QString::fromUtf8(p.readAllStandardError()).contains(text), qPrintable(text));
    }
};

// Needs no display. The command line tool is started as a process of its own, so this program's
// event loop does not have to serve it.
QTEST_GUILESS_MAIN(TestZentralzugriff)
#include "TestZentralzugriff.moc"
