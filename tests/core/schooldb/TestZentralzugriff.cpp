#include "PostgresServer.h"
#include "SkriptBenutzer.h"
#include "auxiliary/Passwortschutz.h"
#include "register/RegisterModell.h"
#include "schooldb/DMMA.h"
#include "schooldb/Lehrerimport.h"
#include "schooldb/Zentralzugriff.h"
#include "Testdaten.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Dienstpasswort = QStringLiteral("Dienst7geheim");

/** The central server: teachers of two schools and the users who may sign in, with hashed passwords. */
QString Tabellen()
{
    return QStringLiteral(R"(
CREATE TABLE K_Lehrer (
  ID integer, Kuerzel text, LIDKrz text, Nachname text, Vorname text, Anrede text, Titel text, Sortierung integer,
  Geburtsdatum text, Geschlecht text, Rechtsverhaeltnis text, Beschaeftigungsart text, Einsatzstatus text,
  PflichtstdSoll double precision, UnterrichtsStd double precision, Strasse text, PLZ text, Tel text, Handy text,
  EMail text, EMailDienstlich text, Statistik text, SchulFunktion text, MehrleistungStd double precision,
  EntlastungStd double precision, AnrechnungStd double precision, RestStd double precision, Amtsbezeichnung text,
  GU_ID text, Faecher text, PersonTyp text, XNMPassword text, ALTPassword text, LKPassword text, PGPPassphrase text,
  SYMPassphrase text, Sichtbar text, ZOFNr text, VSchluessel text, PANr text, SchulnrEigner integer);
INSERT INTO K_Lehrer (ID, Kuerzel, Nachname, Vorname, Sortierung, Geburtsdatum, Rechtsverhaeltnis, Beschaeftigungsart, Sichtbar, ZOFNr, VSchluessel, SchulnrEigner) VALUES
  (1, 'MÜL', 'Müller', 'Jürgen', 10, '14.03.1975', 'B', 'V', '+', 'B1234565', '1', 123456),
  (2, 'SCÄ', 'Schäfer', 'Anna', 20, '02.11.1982', 'B', 'T', '+', 'C7041794', '2', 123456),
  (3, 'FRE', 'Fremd', 'Fritz', 30, '01.01.1980', 'B', 'V', '+', 'D9388654', '1', 654321);
CREATE TABLE qz_benutzer (schulnr integer, login text, passwort text);
INSERT INTO qz_benutzer VALUES (123456, 'sekretariat', '%1'), (654321, 'andere', '%2');
)")
        .arg(Passwortschutz::Datensatz(QStringLiteral("Geheim-1"), false), Passwortschutz::Datensatz(QStringLiteral("Anders-2"), false));
}

} // namespace

class TestZentralzugriff : public QObject {
    Q_OBJECT

    std::unique_ptr<PostgresServer> m_server;
    QTemporaryDir m_quendo;

    QString Verbindung(bool ueberOdbcAnbieter) const
    {
        const QString port = QString::number(m_server->Port());
        if (ueberOdbcAnbieter)
            return "Provider=MSDASQL;Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + port + ";Database=zentrale;UID=quendo;PWD=" +
                   Dienstpasswort + ";Password=" + Dienstpasswort + ";";
        return "Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:" + port + ";Initial Catalog=zentrale;User ID=quendo;Password=" +
               Dienstpasswort + ";";
    }

    /** The Quendo installation folder: our access library and its configuration. */
    void Installiere(const QString& verbindung)
    {
        QFile::remove(m_quendo.filePath("libQuendoUAzentral.so"));
        QVERIFY(QFile::copy(ZANTOR_QUENDOUA, m_quendo.filePath("libQuendoUAzentral.so")));
        QFile ini(m_quendo.filePath("QuendoUAzentral.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Zentrale]\nVerbindung=" + verbindung.toUtf8() + "\n");
    }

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
        m_server = std::make_unique<PostgresServer>("quendo", Dienstpasswort);
        QVERIFY2(m_server->Laeuft(), qPrintable(m_server->Protokoll()));
        QString fehler;
        QVERIFY2(m_server->Sql("postgres", "CREATE DATABASE zentrale;", &fehler), qPrintable(fehler));
        QVERIFY2(m_server->Sql("zentrale", Tabellen(), &fehler), qPrintable(fehler));
        Installiere(Verbindung(false));
    }

    void cleanupTestCase() { m_server.reset(); }

    void anmeldungBeiDerBibliothek()
    {
        tQuendoZugriff z = Zugriff("123456", "sekretariat", "Geheim-1");
        QVERIFY(Zentralzugriff::AnmeldungQuendozentral(z, m_quendo.path(), false));
        QCOMPARE(z.CS, Verbindung(false));
        QCOMPARE(z.SchulNrEigner, QString("123456"));

        tQuendoZugriff falsch = Zugriff("123456", "sekretariat", "geheim-1");
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(falsch, m_quendo.path(), false));
        QVERIFY(falsch.CS.isEmpty());
        tQuendoZugriff andereSchule = Zugriff("654321", "sekretariat", "Geheim-1");
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(andereSchule, m_quendo.path(), false));
        tQuendoZugriff ohneName = Zugriff("123456", "", "Geheim-1");
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(ohneName, m_quendo.path(), false));
        QTemporaryDir ohneBibliothek;
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(z, ohneBibliothek.path(), false));
    }

    void markeNurMitGeprueftemStartargument()
    {
        tModulStartParameter start;
        start.SN = "123456";
        start.QuendoBN = "sekretariat";
        start.StartPW = Zentralzugriff::Marke;
        tQuendoZugriff z = Zugriff("123456", "sekretariat", Zentralzugriff::Marke);
        // Typed or handed over without a verified encrypted argument, the marker is a (wrong) password.
        QVERIFY(!Zentralzugriff::MarkeGilt(z, &start));
        QVERIFY(!Zentralzugriff::AnmeldungQuendozentral(z, m_quendo.path(), Zentralzugriff::MarkeGilt(z, &start)));
        start.StartArgumentGueltig = true;
        QVERIFY(Zentralzugriff::MarkeGilt(z, &start));
        QVERIFY(!Zentralzugriff::MarkeGilt(Zugriff("654321", "sekretariat", Zentralzugriff::Marke), &start)); // another school
        QVERIFY(!Zentralzugriff::MarkeGilt(Zugriff("123456", "andere", Zentralzugriff::Marke), &start));     // another user
        QVERIFY(!Zentralzugriff::MarkeGilt(z, nullptr));
        QVERIFY(Zentralzugriff::AnmeldungQuendozentral(z, m_quendo.path(), true));
        QCOMPARE(z.SchulNrEigner, QString("123456")); // the start's school, not asked of the library
    }

    void maskierung_data()
    {
        QTest::addColumn<QString>("cs");
        QTest::addColumn<QString>("maskiert");
        QTest::newRow("einmal") << "Provider=X;User ID=u;Password=abc;" << "Provider=X;User ID=u;Password=***;";
        QTest::newRow("mehrmals, Groß/klein") << "Provider=X;Application Name=ABCd;Password=abcd;" << "Provider=X;Application Name=***;Password=***;";
        QTest::newRow("ohne Semikolon") << "Provider=X;Password=abc" << "Provider=X;Password=abc";
        QTest::newRow("leer") << "Provider=X;Password=;" << "Provider=X;Password=;";
        QTest::newRow("klein geschrieben") << "Provider=X;password=abc;" << "Provider=X;password=abc;";
    }
    void maskierung()
    {
        QFETCH(QString, cs);
        QTEST(Zentralzugriff::MaskiereCS(cs), "maskiert");
    }

    void verbindungUndProtokoll()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tModulStartParameter start;
        QTemporaryDir log;
        start.LogFN = log.filePath("zantor.log");
        QFile(start.LogFN).open(QIODevice::WriteOnly);
        dmma.QuendoVerzeichnis = m_quendo.path();
        dmma.Start = &start;
        tMADat madat;
        madat.Admindaten.QuendoZugriff = Zugriff("123456", "sekretariat", "Geheim-1");
        QVERIFY(dmma.OpenDBQuendo(madat, true, benutzer));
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
        QVERIFY2(text.contains("Connectionstring : Provider=PostgreSQL OLE DB Provider;"), qPrintable(text));
        QVERIFY(!text.contains(Dienstpasswort));
        dmma.CloseDBQuendo();
    }

    void einAndererBibliotheksAnbieter()
    {
        // A library handing out a string for the OLE DB provider for ODBC works as well.
        Installiere(Verbindung(true));
        SkriptBenutzer benutzer;
        TDMMA dmma;
        dmma.QuendoVerzeichnis = m_quendo.path();
        tMADat madat;
        madat.Admindaten.QuendoZugriff = Zugriff("654321", "andere", "Anders-2");
        QVERIFY(dmma.OpenDBQuendo(madat, true, benutzer));
        QCOMPARE(madat.dicLehrer.keys(), QList<std::int32_t>{3});
        QVERIFY(!madat.Admindaten.QuendoZugriff.CS.contains(Dienstpasswort));
        dmma.CloseDBQuendo();
        Installiere(Verbindung(false));
    }

    void zentraleAnmeldungUndImport()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        dmma.QuendoVerzeichnis = m_quendo.path();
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
        benutzer.ZentralAnmelden(tAnmeldedaten{"sekretariat", "falsch"}).Antworte(idOK);
        benutzer.ZentralAnmelden(tAnmeldedaten{" sekretariat ", " Geheim-1 "});
        benutzer.MarkiereZeilen({"MÜL", "SCÄ"});
        const int neu = Lehrerimport::QuendoImport(m, madat, dmma, benutzer, [&](tMADat& md) {
            return Zentralzugriff::ZentralAnmeldung(md, start, dmma, benutzer);
        });
        QCOMPARE(neu, 2);
        QCOMPARE(benutzer.Anfragen().at(0).Inhalt, QString("Passwort fehlt!"));
        QCOMPARE(benutzer.Anfragen().at(1).Titel, QString("Anmeldung"));
        QCOMPARE(benutzer.Anfragen().at(1).Anweisung, QString("Fehler bei der Quendozentral - Anmeldung"));
        QCOMPARE(benutzer.Anfragen().at(1).Inhalt, QString("Benutzername oder Passwort falsch!"));
        QCOMPARE(benutzer.Fenster.first(), QString("zentrallogin:sekretariat|"));
        QCOMPARE(benutzer.Auswahlen.front().Liste.size(), 2); // only the own school's teachers
        QCOMPARE(madat.Benutzerdaten.B_LoginName, QString("MAAdmin")); // the user data as before the import
        QVERIFY(madat.Benutzerdaten.B_PW.isEmpty());
        QVERIFY(!dmma.IstVerbunden());
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    void fuenfFehlversucheUndAbbruch()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        dmma.QuendoVerzeichnis = m_quendo.path();
        tModulStartParameter start;
        start.SN = "123456";
        tMADat madat;
        for (int i = 0; i < 5; ++i)
            benutzer.ZentralAnmelden(tAnmeldedaten{"sekretariat", "falsch"}).Antworte(idOK);
        QVERIFY(!Zentralzugriff::ZentralAnmeldung(madat, start, dmma, benutzer));
        QCOMPARE(benutzer.Anfragen().size(), size_t(5));
        benutzer.ZentralAnmelden(std::nullopt);
        QVERIFY(!Zentralzugriff::ZentralAnmeldung(madat, start, dmma, benutzer));
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    void begleitbefehl_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("richtig") << QStringList{"--benutzer", "sekretariat"} << QByteArray("Geheim-1\n") << 0
                                 << "Kürzel;Langname;Vorname;Geb.-Dat.;ZOF.-Nr.;V.-Schl.;Status\nMÜL;Müller;Jürgen;14.03.1975;B1234565;1;V\n"
                                    "SCÄ;Schäfer;Anna;02.11.1982;C7041794;2;T\n";
        QTest::newRow("falsch") << QStringList{"--benutzer", "sekretariat"} << QByteArray("falsch\n") << 1 << "Benutzername oder Passwort falsch!";
        QTest::newRow("Marke") << QStringList{"--benutzer", "sekretariat"} << QByteArray("*\n") << 1 << "Benutzername oder Passwort falsch!";
        QTest::newRow("ohne Benutzer") << QStringList{} << QByteArray("Geheim-1\n") << 1 << "Benutzername fehlt!";
        QTest::newRow("ohne Passwort") << QStringList{"--benutzer", "sekretariat"} << QByteArray() << 1 << "Passwort fehlt!";
    }
    void begleitbefehl()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QByteArray, eingabe);
        QFETCH(int, status);
        QFETCH(QString, text);
        QProcess p;
        p.start(ZANTOR_CLI, QStringList{"lehrer", "--zentral", "--schulnummer", "123456", "--quendo-ordner", m_quendo.path()} + argumente);
        p.write(eingabe);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), status);
        if (status == 0)
            QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), text);
        else
            QVERIFY2(QString::fromUtf8(p.readAllStandardError()).contains(text), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestZentralzugriff)
#include "TestZentralzugriff.moc"
