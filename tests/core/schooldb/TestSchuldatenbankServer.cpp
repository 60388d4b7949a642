/*
 * Tests how teachers are read from a school's PostgreSQL database over ODBC. initTestCase starts a
 * server and fills the database schule. Three tests write a UDL file through Zugriff and let
 * Testdaten::OeffneUndLies connect a TDMMA and fill madat.dicLehrer. The fourth opens the
 * connection by its string and calls Lehrertabelle::LeseLehrer itself, so that it can change the
 * access record between two reads. Messages to the user end up in SkriptBenutzer, whose answers
 * must be queued before the call that asks for them.
 */
#include "PostgresServer.h"
#include "Schuldatenbank.h"
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "schooldb/DMMA.h"
#include "schooldb/Lehrertabelle.h"
#include "schooldb/Verbindungstext.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds the two characters that separate and quote values in a connection string. A login with it
// works only if the value is quoted on its way into the string; otherwise it would end at the
// semicolon.
const QString Passwort = QStringLiteral("Kenn;wort\"1");

/** The teachers a school server holds, of two schools. */
const char* Zeilen = R"(
INSERT INTO K_Lehrer (ID, Kuerzel, Nachname, Vorname, Sortierung, Geburtsdatum, Rechtsverhaeltnis, Beschaeftigungsart,
  PflichtstdSoll, EMail, EMailDienstlich, Sichtbar, ZOFNr, VSchluessel, SchulnrEigner) VALUES
  (1, 'MÜL', 'Müller', 'Jürgen', 10, '1975-03-14', 'B', 'V', 25.5, 'jm@example.net', NULL, '+', 'B1234565', '1', 123456),
  (2, 'WÓJ', 'Wójcik', 'Łukasz', NULL, '1986-07-07', 'A', 'T', NULL, 'lw@example.net', 'l.w@example.org', '+', 'P368673054', '4', 123456),
  (3, 'BEC', 'Becker', 'Hannelore', 30, '1958-04-04', 'B', 'V', 25.5, 'hb@example.net', NULL, '-', 'E1234567', '1', 123456),
  (4, 'BRA', 'Braun', 'Stefan', 40, NULL, 'W', 'V', 9, 'sb@example.net', NULL, '+', NULL, NULL, 654321);
)";

} // namespace

class TestSchuldatenbankServer : public QObject {
    Q_OBJECT

    std::unique_ptr<PostgresServer> m_server;
    // Shared by the tests: Zugriff writes to the same file name on each call, so an access record
    // is good only until the next call.
    QTemporaryDir m_ordner;

    // Splits the access in two: the provider line goes into the UDL file, while user and password
    // travel in DBUser. The code under test has to join them into one connection string.
    tMADat Zugriff(const QString& udlZeile, const QString& passwort)
    {
        const QString udl = m_ordner.filePath("quendo.udl");
        Testdaten::SchreibeUdl(udl, {udlZeile});
        tMADat madat;
        madat.Admindaten.QuendoZugriff.ZugriffTyp = ztUDL;
        madat.Admindaten.QuendoZugriff.DBDateiname = udl;
        madat.Admindaten.QuendoZugriff.DBUser = {"quendo", passwort};
        return madat;
    }

private slots:
    void initTestCase()
    {
        // An empty text means that the requirement is met, any other text names what is missing.
        // The checks stand before the server is built.
        ZANTOR_BRAUCHT(PostgresServer::Fehlt());
        ZANTOR_BRAUCHT(QSqlDatabase::isDriverAvailable("QODBC") ? QString() : QString("Qt-ODBC-Treiber fehlt (Debian-Paket libqt6sql6-odbc)"));
        // Qt's QODBC plugin is only the bridge; unixODBC still needs PostgreSQL's own driver. Its
        // path depends on whether the system uses multiarch library folders.
        ZANTOR_BRAUCHT(QFile::exists("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so") || QFile::exists("/usr/lib/odbc/psqlodbcw.so")
                           ? QString()
                           : QString("ODBC-Treiber für PostgreSQL fehlt (Debian-Paket odbc-postgresql)"));
        m_server = std::make_unique<PostgresServer>("quendo", Passwort);
        QVERIFY2(m_server->Laeuft(), qPrintable(m_server->Protokoll()));
        QString fehler;
        // Sent through the existing database postgres, because a connection to schule is possible
        // only once schule exists. It is a call of its own since PostgreSQL refuses CREATE
        // DATABASE inside a transaction block.
        QVERIFY2(m_server->Sql("postgres", "CREATE DATABASE schule;", &fehler), qPrintable(fehler));
        QVERIFY2(m_server->Sql("schule", PostgresServer::LehrertabelleSql("date") + QString::fromUtf8(Zeilen), &fehler), qPrintable(fehler));
    }

    void cleanupTestCase() { m_server.reset(); }

    void ueberDatenverknuepfungUndOdbc_data()
    {
        QTest::addColumn<QString>("udl");
        // Port 0 stands in when there is no server, so that building the rows never dereferences
        // an empty m_server.
        const QString port = QString::number(PostgresServer::Fehlt().isEmpty() && m_server ? m_server->Port() : 0);
        // Both rows lead to the same database and must give the same teachers. Here the port is
        // part of Data Source; the ODBC row has separate Server and Port keys.
        QTest::newRow("PostgreSQL-Anbieter") << "Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:" + port + ";Initial Catalog=schule";
        QTest::newRow("ODBC-Anbieter") << "Provider=MSDASQL.1;Persist Security Info=False;Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + port +
                                              ";Database=schule";
    }
    void ueberDatenverknuepfungUndOdbc()
    {
        QFETCH(QString, udl);
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tMADat madat = Zugriff(udl, Passwort); // the password holds ";" and a quote
        QVERIFY(Testdaten::OeffneUndLies(dmma, madat, benutzer));
        // Letzte() is called only when there is a question, because the message expression may be
        // evaluated even if the check passes.
        QVERIFY2(benutzer.Anfragen().empty(), qPrintable(benutzer.Anfragen().empty() ? QString() : benutzer.Letzte().Inhalt));
        QVERIFY(!madat.Admindaten.QuendoZugriff.IstMDBDatei);
        // PostgreSQL folds unquoted names to lower case, so K_Lehrer is listed as k_lehrer.
        QCOMPARE(dmma.Tabellenliste(), QStringList{"k_lehrer"});
        const tDicLehrer& d = madat.dicLehrer;
        // A file database has no school filter: every visible row, of both schools.
        QCOMPARE(d.size(), 3);
        QCOMPARE(d.value(1).Nachname, QString("Müller"));
        QCOMPARE(d.value(1).Geburtsdatum, QString("14.03.1975")); // a date column in the German short form
        QCOMPARE(d.value(1).Email, QString("jm@example.net"));
        QCOMPARE(d.value(1).PflichtstdSoll, 25.5);
        QCOMPARE(d.value(2).Vorname, QString("Łukasz"));
        // A NULL sort position is read as -1.
        QCOMPARE(d.value(2).Sortierung, -1);
        // The official address wins over the private one. Row 2 has both; row 1 has NULL there and
        // so shows its EMail value above.
        QCOMPARE(d.value(2).Email, QString("l.w@example.org"));
        QCOMPARE(d.value(4).Geburtsdatum, QString());
        // Row 3 has '-' in Sichtbar, which leaves three of the four rows.
        QVERIFY(!d.contains(3));
        dmma.CloseDBQuendo();
        QVERIFY(!dmma.IstVerbunden());
    }

    /** A text column that a school keeps as a floating-point column reads as its digits, without thousands separators. */
    void zahlenInTextspalten()
    {
        QString fehler;
        QVERIFY2(m_server->Sql("postgres", "CREATE DATABASE zahlen;", &fehler), qPrintable(fehler));
        // The replacements need the exact column text of LehrertabelleSql. If that text changes,
        // replace() finds nothing and silently leaves text columns, and the test no longer covers
        // its case.
        const QString tabelle = PostgresServer::LehrertabelleSql("date")
                                    .replace("ZOFNr text", "ZOFNr double precision")
                                    .replace("VSchluessel text", "VSchluessel double precision");
        QVERIFY2(m_server->Sql("zahlen",
                               tabelle + "INSERT INTO K_Lehrer (ID, Nachname, Vorname, Sichtbar, ZOFNr, VSchluessel) VALUES "
                                         "(1, 'Zahl', 'Zoe', '+', 1234567, 12.5);",
                               &fehler),
                 qPrintable(fehler));
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tMADat madat = Zugriff(
            "Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:" + QString::number(m_server->Port()) + ";Initial Catalog=zahlen", Passwort);
        QVERIFY(Testdaten::OeffneUndLies(dmma, madat, benutzer));
        QVERIFY2(benutzer.Anfragen().empty(), qPrintable(benutzer.Anfragen().empty() ? QString() : benutzer.Letzte().Inhalt));
        QCOMPARE(madat.dicLehrer.value(1).ZOFNummer, QString("1234567"));
        // The decimal point becomes a German comma: 12.5 reads as "12,5".
        QCOMPARE(madat.dicLehrer.value(1).VSchluessel, QString("12,5"));
        dmma.CloseDBQuendo();
    }

    void falschesPasswort()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tMADat madat = Zugriff(
            "Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:" + QString::number(m_server->Port()) + ";Initial Catalog=schule", "Kenn");
        // Queued beforehand, since the error message appears while OeffneUndLies is still running.
        // The password tried is the real one cut off at its semicolon.
        benutzer.Antworte(idOK);
        QVERIFY(!Testdaten::OeffneUndLies(dmma, madat, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Quendo-Datenbank konnte nicht geöffnet werden"));
        QVERIFY2(benutzer.Letzte().Inhalt.contains("password authentication failed"), qPrintable(benutzer.Letzte().Inhalt));
        // Catches a message that repeats the connection string, where a separator would follow the
        // password.
        QVERIFY(!benutzer.Letzte().Inhalt.contains("Kenn;"));
        QVERIFY(!dmma.IstVerbunden());
    }

    void schulfilterDerZentrale()
    {
        // With the central server's access record, only the own school's rows are read, by a bound number.
        SkriptBenutzer benutzer;
        TDMMA dmma;
        QString fehler;
        QVERIFY2(dmma.OeffneVerbindung("Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:" + QString::number(m_server->Port()) +
                                           ";Initial Catalog=schule;User ID=quendo;Password=" + Verbindungstext::OleDbWert(Passwort) + ";",
                                       true, fehler),
                 qPrintable(fehler));
        tQuendoZugriff zentral;
        zentral.ZugriffTyp = ztZentral;
        zentral.SchulNrEigner = "654321";
        // LeseLehrer takes its school filter from the remembered record, so no central login is
        // needed here. Of the four rows only number 4 belongs to 654321.
        dmma.MerkeZugriff(zentral);
        tDicLehrer d;
        QVERIFY(Lehrertabelle::LeseLehrer(*dmma.Offen(), d, true, benutzer));
        QCOMPARE(d.keys(), QList<std::int32_t>{4});
        // A school number that is no number never reaches the query.
        zentral.SchulNrEigner = "1 OR 1=1";
        dmma.MerkeZugriff(zentral);
        benutzer.Antworte(idOK);
        // A refused read leaves d as it was, hence still the key 4 below. As query text, the
        // condition would have matched all rows.
        QVERIFY(!Lehrertabelle::LeseLehrer(*dmma.Offen(), d, true, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Fehler bei Datenbankabfrage"));
        QCOMPARE(d.keys(), QList<std::int32_t>{4});
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include must follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSchuldatenbankServer)
#include "TestSchuldatenbankServer.moc"
