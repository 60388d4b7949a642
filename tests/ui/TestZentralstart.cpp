/*
 * Runs one long scenario: a start with an encrypted argument, the first-time setup, then a teacher
 * import over ODBC from a PostgreSQL server set up for the test. The user's replies are queued in
 * SkriptBenutzer before the step that asks for them. The window and the test share one
 * tProgrammKontext, which is how the test sees the start mode, the access data and the connection
 * after each step.
 */
#include "Fensterteile.h"
#include "SkriptBenutzer.h"
#include "Startargument.h"
#include "Testdaten.h"
#include "Zentrale.h"
#include "app/Einstellungen.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/register/TFZANTOR.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QTest>

/** The program as the central environment starts it, up to a teacher import from the central server. */
class TestZentralstart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void startUndImportAusDerZentrale()
    {
        // Each check takes a text naming what is missing, empty if it is there. Both come before
        // Zentrale, which needs the server.
        ZANTOR_BRAUCHT(PostgresServer::Fehlt());
        ZANTOR_BRAUCHT(QSqlDatabase::isDriverAvailable("QODBC") ? QString() : QString("Qt-ODBC-Treiber fehlt (Debian-Paket libqt6sql6-odbc)"));
        Zentrale zentrale;
        QVERIFY2(zentrale.Bereit(), qPrintable(zentrale.Fehler()));
        // The installation folder holds the templates and the help of every school's module.
        const QString quendo = zentrale.Quendoordner();
        QDir(quendo).mkpath("Vorlagen");
        QDir(quendo).mkpath("Hilfe/Module");
        for (const char* v : {"ZOF-Vorlage.pdf", "ZOF-LAA-Vorlage.pdf", "ZOF-AAC-Vorlage.pdf"})
            QFile::copy(Testdaten::Vorlage(v), quendo + "/Vorlagen/" + v);
        // Opening for writing creates an empty file, and the temporary QFile closes it at once.
        QFile(quendo + "/Hilfe/Module/zantor.qch").open(QIODevice::WriteOnly);
        QTemporaryDir schule, registrierung;

        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        // SV names the installation folder and DV the school's folder, both ending in a slash. The
        // text is encrypted with the start parameter password from the same key set that is used
        // below.
        const QString argument = Startargument::Verschluessele("QZSN=123456;BN=sekretariat;SID=1;SV=" + quendo + "/;DV=" + schule.path() + "/;",
                                                               schluessel.Startparameterpasswort);
        SkriptBenutzer benutzer;
        benutzer.BestaetigeHinweise().Antworte(idOK).Anmelden(schluessel.Startpasswort).Einstellungen([](tMADat& m) {
            m.ZOFParameter.Schulnummer = "123456";
            return true;
        });
        benutzer.Antworte(idOK).WaehleZeile("24/09"); // the start month of a new register
        tProgrammKontext kontext;
        kontext.Registratur = Registrierung(registrierung.path());
        // A fixed day keeps the choice of "24/09" independent of the real date.
        kontext.Heute = [] { return QDate(2024, 10, 15); };
        TFZANTOR fenster(kontext, benutzer);
        QVERIFY(!fenster.Starte({"P=" + argument, "BN=sekretariat", "PW=*"}).Gestoppt);
        QVERIFY(kontext.Start.QuendozentralModus && kontext.Start.StartArgumentGueltig);
        QCOMPARE(benutzer.Anfragen().at(0).Titel, QString("ZANTOR für Quendozentral"));

        // The central access record comes from the start; the settings file has no section "Quendo".
        const tQuendoZugriff& z = kontext.MADat.Admindaten.QuendoZugriff;
        QCOMPARE(z.ZugriffTyp, ztZentral);
        QCOMPARE(z.ZentralUser.SchulNr, QString("123456"));
        QCOMPARE(z.ZentralUser.B_LoginName, QString("sekretariat"));
        QFile ini(kontext.Start.Schulpath + "ZANTOR.INI");
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const auto text =
            Einstellungen::Entschluessele(ini.readAll(), Schluesseleinstellungen::EntschluesseText(schluessel.Einstellungstext, schluessel));
        // Tests that decryption worked before looking into the text.
        QVERIFY(text && text->contains("[Admin]") && !text->contains("[Quendo]"));

        // The import signs in with what the environment handed over; only the own school's teachers come.
        benutzer.ZentralAnmelden(tAnmeldedaten{"sekretariat", "*"});
        benutzer.MarkiereZeilen({"MÜL", "SCÄ"});
        // Remembered to show that the import's sign-in does not replace the program's own user.
        const QString vorher = kontext.MADat.Benutzerdaten.B_LoginName;
        Fensterteile::Aktion(fenster, "Action_QuendoImport")->trigger();
        QCOMPARE(benutzer.Fenster.last(), QString("zentrallogin:sekretariat|*"));
        // Two teachers were offered in the list, so the school filter worked before any were
        // marked.
        QCOMPARE(benutzer.Auswahlen.back().Liste.size(), 2);
        RegisterModell& m = fenster.Modell();
        QCOMPARE(m.Lehrerzeilen(), 2);
        // Sorted because the order of the rows in the register is not under test.
        QStringList namen{m.Zelle(m.Spalten().NN_S(), 1), m.Zelle(m.Spalten().NN_S(), 2)};
        namen.sort();
        QCOMPARE(namen, (QStringList{"Müller", "Schäfer"}));
        QCOMPARE(kontext.MADat.Benutzerdaten.B_LoginName, vorher);
        // The import must close its connection, and the service password must not remain in the
        // stored connection text.
        QVERIFY(!kontext.DMMA.IstVerbunden());
        QVERIFY(!kontext.MADat.Admindaten.QuendoZugriff.CS.contains(Zentrale::Dienstpasswort));
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
        // Marks the register as unchanged before the window is destroyed; no scripted reply is
        // left for a question.
        m.SetzeGeaendert(false);
    }
};

QTEST_MAIN(TestZentralstart)
#include "TestZentralstart.moc"
