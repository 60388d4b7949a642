/*
 * Runs the whole program start against a scripted user and a temporary folder, then checks the
 * folders, settings, locks and messages it leaves behind. Qt Test calls init() before and
 * cleanup() after each case or data row, so a case scripts its answers first, calls
 * Programmstart::Starte and then inspects the context, the model and the recorded prompts.
 * Optionen() supplies the start options, with hooks that write into m_fenster. Answers have to be
 * queued in the order the start asks for them, and one left over is reported when cleanup() drops
 * the scripted user. Some cases redirect environment variables and rely on scope to put them back.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "app/Einstellungen.h"
#include "platform/Registersperre.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"
#include "start/Programmstart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

/** Sets an environment variable for the length of a case. */
class Umgebung {
public:
    // The old value and whether there was one are read in the initialiser list, before qputenv
    // overwrites them. Both are needed because qgetenv returns an empty array for an unset
    // variable as well as for one set to nothing.
    Umgebung(const char* name, const QByteArray& wert)
        : m_name(name)
        , m_vorher(qgetenv(name))
        , m_gesetzt(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, wert);
    }
    // Restores the variable when the scope ends, also when a failed QVERIFY returns from the case
    // early, so the next case sees the environment as it was.
    ~Umgebung()
    {
        if (m_gesetzt)
            qputenv(m_name, m_vorher);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object; the cases pass string
    // literals.
    const char* m_name;
    QByteArray m_vorher;
    bool m_gesetzt;
};

} // namespace

class TestProgrammstart : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<tProgrammKontext> m_kontext;
    std::unique_ptr<SkriptBenutzer> m_benutzer;
    // A plain member that lives as long as the test object, unlike the pointers above, so init()
    // has to empty it or rows of one case would show up in the next.
    RegisterModell m_modell;
    QStringList m_fenster; ///< which hooks of the window ran, in order

    // Options for a start from the root of the temporary folder, not from Schule(); a case that
    // wants that folder as its school passes "SV=" itself. The hooks capture this and append to
    // m_fenster, which lets a case check both whether they ran and in which order.
    tStartOptionen Optionen(const QStringList& argumente)
    {
        tStartOptionen o;
        o.Argumente = argumente;
        o.Arbeitsverzeichnis = m_ordner->path();
        o.Programmdatei = QStringLiteral("/opt/zantor/zantor");
        o.Fenster.ApplyUser = [this] { m_fenster << QStringLiteral("ApplyUser"); };
        o.Fenster.ZeigeTabelle = [this] { m_fenster << QStringLiteral("ZeigeTabelle"); };
        o.Fenster.Fertig = [this] { m_fenster << QStringLiteral("Fertig"); };
        return o;
    }

    QString Schule() const { return m_ordner->filePath(QStringLiteral("schule")); }

private slots:
    // Assigning a new QTemporaryDir removes the previous case's folder with its contents. The
    // registry file lies inside the folder and the date is pinned to 15 March 2025, so that
    // neither the user's own settings nor the day of the run can change a result.
    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        QDir().mkpath(Schule());
        m_kontext = std::make_unique<tProgrammKontext>();
        m_kontext->Registratur = Registrierung(m_ordner->filePath(QStringLiteral("registrierung")));
        m_kontext->Heute = [] { return QDate(2025, 3, 15); };
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_modell.SetzeLeer();
        m_fenster.clear();
    }

    // The scripted user checks on leaving that every answer was used.
    void cleanup() { m_benutzer.reset(); }

    // Stands among the slots but is not run as a case, because Qt Test only calls private slots
    // that return void and take no arguments.
    QString Startpasswort() const { return Testdaten::Schluessel().Startpasswort; }

    // The script follows the three prompts in order: Anfragen() 0 is the first setup, 1 the
    // database access, answered with OK, and 2 the choice of the start month, answered with the
    // row "24/09". A prompt added to the start or moved within it shifts these indexes.
    void ersterStartInEinerNeuenSchule()
    {
        // The password is handed over in capitals, while the notice checked below capitalises just
        // its first letter; the start has to go through with this spelling.
        m_benutzer->Ersteinrichtung(Startpasswort().toUpper(), QStringLiteral("123456")).Antworte(idOK).WaehleZeile(QStringLiteral("24/09"));
        const tStartErgebnis e = Programmstart::Starte(*m_kontext, m_modell, *m_benutzer, Optionen({QStringLiteral("SV=") + Schule()}));
        QVERIFY(!e.Gestoppt);
        QCOMPARE(m_fenster, (QStringList{"ApplyUser", "ZeigeTabelle", "Fertig"}));
        QCOMPARE(m_kontext->MADat.CryptKey, Testdaten::Schluessel().Dateischluessel);
        // A school folder given by "SV=" gets its data in an "MA" folder below it, and the path
        // ends in a slash because further paths are appended to it directly.
        QCOMPARE(m_kontext->Start.Schulpath, Schule() + QStringLiteral("/MA/"));
        QVERIFY(QFile::exists(Schule() + QStringLiteral("/MA/hilfe/mavs.dat")));
        QVERIFY(m_kontext->slMAVS.isEmpty());
        // After the settings the school database's access is tested; not configured, its dialog follows.
        QCOMPARE(m_benutzer->Fenster, (QStringList{"hinweise", "login:MAAdmin||fest", "einstellungen", "zugriff"}));
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(3));
        QCOMPARE(m_benutzer->Anfragen().at(1).Titel, QStringLiteral("Quendo - Zugriff"));
        QCOMPARE(m_benutzer->Anfragen().at(1).Anweisung,
                 QStringLiteral("Verbindung zur Quendo-Datenbank nicht / oder nicht vollständig konfiguriert!"));
        const tAnfrage& ersteinrichtung = m_benutzer->Anfragen().at(0);
        QCOMPARE(ersteinrichtung.Titel, QStringLiteral("ZANTOR für Quendo"));
        QCOMPARE(ersteinrichtung.Anweisung, QStringLiteral("Ersteinrichtung"));
        QCOMPARE(ersteinrichtung.Typ, mtCustom);
        QVERIFY(ersteinrichtung.Knoepfe == (TMsgDlgButtons{mbOK, mbAbort}));
        // Compared to the letter, including the carriage returns as line ends. The expected text
        // is put together from the test keys, so other keys need no change here.
        QVERIFY(ersteinrichtung.Inhalt.startsWith("1. Melden Sie sich als Benutzer \"MAAdmin\" an\r    (Das Startkennwort für \"MAADmin\" lautet \"" +
                                                  Startpasswort().left(1).toUpper() + Startpasswort().mid(1) + "\")\r\r"));
        QVERIFY(ersteinrichtung.Inhalt.contains("\r4. Importieren Sie Daten aus Quendo\r    oder über die allgemeine Schnittstelle~Erst wenn"));
        QCOMPARE(m_kontext->MADat.Benutzerdaten.B_LoginName, QStringLiteral("MAAdmin"));
        QCOMPARE(m_kontext->MADat.ZOFParameter.Schulnummer, QStringLiteral("123456"));
        // The password is held as its hash from the first run on.
        QVERIFY(m_kontext->MADat.Admindaten.AdminPasswort.startsWith("PBKDF2-SHA256$"));
        // Letzte() is the third prompt, the month selection, which shows that it comes after the
        // access dialog.
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Legen Sie zunächst den Start für einen sechsmonatigen Abrechnungszeitraum fest!"));
        // The chosen month is the first of six and the count runs over the turn of the year: 24/09
        // to 24/12, then 25/01 and 25/02.
        QCOMPARE(m_modell.BestimmeMonate(), (tMonate{"24/09", "24/10", "24/11", "24/12", "25/01", "25/02"}));
        // The arguments are column, then row. Row 1 is the first one below the heading row 0, and
        // a new register has these two boxes of it ticked.
        QVERIFY(m_modell.IstAngekreuzt(0, 1) && m_modell.IstAngekreuzt(m_modell.Spalten().UV_S(), 1));
    }

    /**
     * Started without "SV=" (the desktop's menu starts in the home folder): a folder that holds no school
     * gets none; the school lives in the user's data folder, made only after the notice is confirmed. A
     * folder that holds a school ("ini", "ma") stays the school.
     */
    void startOhneSchulordner_data()
    {
        QTest::addColumn<bool>("schuleImOrdner");
        QTest::addColumn<bool>("bestaetigt");
        // A refusal is tried only for the folder without a school, where the point is that nothing
        // at all has been created.
        QTest::newRow("Hinweis abgelehnt") << false << false;
        QTest::newRow("Benutzerdatenordner") << false << true;
        QTest::newRow("Ordner mit Schule") << true << true;
    }
    void startOhneSchulordner()
    {
        QFETCH(bool, schuleImOrdner);
        QFETCH(bool, bestaetigt);
        const QString daten = m_ordner->filePath(QStringLiteral("Eigene Dateien ä/.local/share"));
        // Moves the user's data folder into the temporary one, with a space and an umlaut in its
        // path. The folder is deliberately not created, so its existence afterwards tells whether
        // the start made it.
        const Umgebung xdg("XDG_DATA_HOME", QFile::encodeName(daten));
        const QString heim = m_ordner->filePath(QStringLiteral("heim"));
        // An "ini" folder alone is enough for the start folder to count as a school; "ma" is then
        // added by the start, as checked below.
        QVERIFY(QDir().mkpath(heim + (schuleImOrdner ? QStringLiteral("/ini") : QString())));
        tStartOptionen o = Optionen({});
        o.Arbeitsverzeichnis = heim;
        // With no register to open, the start does not ask for a first month, so the script needs
        // no answer for one.
        o.Register = tRegisterQuelle::Keine;
        if (bestaetigt)
            m_benutzer->Ersteinrichtung(Startpasswort());
        else
            m_benutzer->BestaetigeHinweise(false);
        const tStartErgebnis e = Programmstart::Starte(*m_kontext, m_modell, *m_benutzer, o);
        QCOMPARE(e.Gestoppt, !bestaetigt);
        // Listed after the start, so an empty list proves that the start folder was left
        // untouched.
        const QStringList imOrdner = QDir(heim).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        if (!bestaetigt) {
            QCOMPARE(imOrdner, QStringList());
            QVERIFY(!QFileInfo::exists(daten));
            return;
        }
        if (schuleImOrdner) {
            // An existing school is used in place, without the "MA" level that a folder from "SV="
            // or the user's data folder gets.
            QCOMPARE(m_kontext->Start.Schulpath, heim + QStringLiteral("/"));
            QVERIFY(imOrdner.contains(QStringLiteral("ma")));
            QVERIFY(!QFileInfo::exists(daten));
        } else {
            QCOMPARE(m_kontext->Start.Schulpath, daten + QStringLiteral("/ZANTOR/MA/"));
            QCOMPARE(imOrdner, QStringList());
            QVERIFY(QFileInfo(daten + QStringLiteral("/ZANTOR/MA/ini")).isDir());
            QCOMPARE(m_kontext->MADat.MAPath, daten + QStringLiteral("/ZANTOR/MA/ma/"));
        }
    }

    /**
     * A register named on the command line (a double-click on it in the file manager) is opened as the
     * current one, locked like every register the program opens; the settings' register stays closed.
     */
    void registerVonDerBefehlszeile()
    {
        const QString datei = m_ordner->filePath(QStringLiteral("Ablage ü/Mehrarbeit Süd.maa"));
        QVERIFY(QDir().mkpath(QFileInfo(datei).path()));
        {
            // The register is written through a model and data of its own, so that the rows found
            // later in m_modell can only come from the file. SchliesseRegister gives up the lock,
            // as the end of the case shows, and the start then meets a register nobody holds.
            RegisterModell m;
            m.SetUpsgMA(Testdaten::Monate(), 0);
            // The count includes the heading row 0, so three rows leave rows 1 and 2 for the two
            // names.
            m.SetzeZeilenzahl(3);
            m.SetzeZelle(m.Spalten().NN_S(), 1, QStringLiteral("Παπαδοπούλου"));
            m.SetzeZelle(m.Spalten().NN_S(), 2, QStringLiteral("Weiß"));
            tMADat madat;
            // Has to be the key the started program ends up with, otherwise it could not read the
            // file back.
            madat.CryptKey = Testdaten::Schluessel().Dateischluessel;
            QVERIFY(Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(datei, m, madat, *m_benutzer));
            Mehrarbeitsdatei::SchliesseRegister(madat);
        }
        m_benutzer->Ersteinrichtung(Startpasswort());
        // Named relative to the folder of the start, as a terminal passes it.
        const tStartErgebnis e = Programmstart::Starte(*m_kontext, m_modell, *m_benutzer,
                                                       Optionen({QStringLiteral("SV=") + Schule(), QStringLiteral("Ablage ü/Mehrarbeit Süd.maa")}));
        QVERIFY(!e.Gestoppt);
        // The relative argument has been resolved against Arbeitsverzeichnis and is held as a full
        // path.
        QCOMPARE(m_kontext->MADat.MADatei, datei);
        QCOMPARE(m_modell.Zeilenzahl(), 3);
        QStringList namen = {m_modell.Zelle(m_modell.Spalten().NN_S(), 1), m_modell.Zelle(m_modell.Spalten().NN_S(), 2)};
        // Sorted because the case makes no claim about row order after loading. QStringList
        // compares by code unit, which puts the Latin "W" before the Greek "Π".
        namen.sort();
        QCOMPARE(namen, (QStringList{"Weiß", "Παπαδοπούλου"}));
        QVERIFY(QFileInfo::exists(Registersperre::Sperrdatei(datei)));
        Mehrarbeitsdatei::SchliesseRegister(m_kontext->MADat);
        QVERIFY(!QFileInfo::exists(Registersperre::Sperrdatei(datei)));
    }

    void stoppMitMeldung_data()
    {
        QTest::addColumn<bool>("ohneSchluessel");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Schlüsseldatei fehlt") << true << QStringLiteral("Die Schlüsseldatei '/nicht/da.ini' fehlt oder kann nicht gelesen werden.");
        QTest::newRow("Zentralumgebung") << false << QString();
    }
    // Both rows stop before the keys reach the context and before any window hook runs. They
    // differ in how far they get: the script confirms the notices only in the second row, and
    // there the result carries no message although an error box was shown.
    void stoppMitMeldung()
    {
        QFETCH(bool, ohneSchluessel);
        QFETCH(QString, meldung);
        // In the second row the variable is set to the value it already has, so one object with
        // one scope serves both rows.
        const Umgebung schluessel("ZANTOR_SCHLUESSEL", ohneSchluessel ? QByteArray("/nicht/da.ini") : qgetenv("ZANTOR_SCHLUESSEL"));
        // Two empty files in the start folder are enough to mark it as the central environment;
        // their contents play no part.
        for (const char* datei : {"QUENDOZentral", "libQUENDOUAzentral.so"})
            if (!ohneSchluessel)
                QFile(m_ordner->filePath(QLatin1String(datei))).open(QIODevice::WriteOnly);
        if (!ohneSchluessel)
            m_benutzer->BestaetigeHinweise();
        m_benutzer->Antworte(idOK);
        const tStartErgebnis e = Programmstart::Starte(*m_kontext, m_modell, *m_benutzer, Optionen({}));
        QVERIFY(e.Gestoppt);
        QCOMPARE(e.Meldung, meldung);
        QCOMPARE(m_benutzer->Letzte().Typ, mtError);
        if (!ohneSchluessel)
            QCOMPARE(m_benutzer->Letzte().Anweisung,
                     QStringLiteral("Das Programm kann aus einer Quendozentral-Umgebung nicht direkt gestartet werden!"));
        QVERIFY(m_fenster.isEmpty()); // the window never showed its table
        QVERIFY(m_kontext->MADat.CryptKey.isEmpty());
    }

    void begleitbefehlLaesstDieStartdateiDesProgramms()
    {
        // "MAInit.tmp" is handed over to the program; the companion command must not consume it.
        QTemporaryDir temp;
        // QDir::tempPath() follows TMPDIR on Unix, which keeps the handover file out of the real
        // temporary folder. Declared after temp, this object is destroyed first, so the variable
        // is restored before the folder disappears.
        const Umgebung tmp("TMPDIR", QFile::encodeName(temp.path()));
        const QString startdatei = temp.filePath(Einstellungen::StartDateiName);
        auto lege = [&] {
            QFile f(startdatei);
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        lege();
        tStartOptionen o = Optionen({QStringLiteral("SV=") + Schule()});
        o.Begleitbefehl = true;
        o.Register = tRegisterQuelle::Keine;
        // Runs without a single scripted answer: a companion command with no register to open has
        // nothing to ask.
        QVERIFY(!Programmstart::Starte(*m_kontext, m_modell, *m_benutzer, o).Gestoppt);
        QVERIFY(QFile::exists(startdatei));
        QVERIFY(!m_modell.IstAngelegt()); // nobody asked for a start month
        QVERIFY(m_benutzer->Anfragen().empty());

        // The second start is the program itself and does ask. Leaving the month selection by
        // cancelling does not stop the start, and the handover file is used up all the same.
        m_benutzer->Ersteinrichtung(Startpasswort()).Antworte(idOK).VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        // A fresh context, so nothing loaded by the companion command is carried over; only the
        // registry is shared, as between two processes of one user.
        tProgrammKontext programm;
        programm.Registratur = m_kontext->Registratur;
        QVERIFY(!Programmstart::Starte(programm, m_modell, *m_benutzer, Optionen({QStringLiteral("SV=") + Schule()})).Gestoppt);
        QVERIFY(!QFile::exists(startdatei));
    }

    void unlesbareStartdateiWirdGeloescht()
    {
        QTemporaryDir temp;
        const Umgebung tmp("TMPDIR", QFile::encodeName(temp.path()));
        QFile f(temp.filePath(Einstellungen::StartDateiName));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kein Inhalt der Übergabe\r\n");
        // Closing flushes the buffered text; without it the loader could still find an empty file.
        f.close();
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        // Called directly, without Programmstart, to test the handling of this one file on its
        // own.
        Einstellungen::LadeStartEinstellungen(m_kontext->MADat, {m_kontext->Start, schluessel, benutzer});
        QVERIFY(benutzer.Letzte().Anweisung.startsWith("Fehler beim Zugriff auf die Datei: "));
        // Hidden files are listed too, so a copy renamed with a leading dot would also be noticed.
        QCOMPARE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList()); // deleted, not set aside
    }

    // The keys are loaded before the register is looked for: the missing file stops the start, yet
    // CryptKey is already set. The message returned to the caller is the same one the user was
    // shown.
    void begleitbefehlOhneSchule()
    {
        tStartOptionen o = Optionen({});
        o.Begleitbefehl = true;
        o.OhneSchule = true;
        o.Register = tRegisterQuelle::Datei;
        o.Registerdatei = m_ordner->filePath(QStringLiteral("fehlt.maa"));
        m_benutzer->Antworte(idOK);
        const tStartErgebnis e = Programmstart::Starte(*m_kontext, m_modell, *m_benutzer, o);
        QVERIFY(e.Gestoppt);
        QCOMPARE(e.Meldung, "Die Datei '" + o.Registerdatei + "' wurde nicht gefunden.");
        QCOMPARE(m_benutzer->Letzte().Anweisung, e.Meldung);
        // Without a school folder nothing is settled or created where the command was started.
        QCOMPARE(QDir(m_ordner->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"schule"});
        QVERIFY(QDir(Schule()).isEmpty());
        QCOMPARE(m_kontext->MADat.CryptKey, Testdaten::Schluessel().Dateischluessel);
    }

    // Beende is called twice, once on a context that never started and once after a complete
    // start; the settings are then read back into an empty tMADat to see what reached the disk.
    void endeSchreibtDieEinstellungen()
    {
        // A run that stopped before it had its keys writes no settings.
        Programmstart::Beende(*m_kontext, m_modell, *m_benutzer);
        QVERIFY(QDir(Schule()).isEmpty());

        m_benutzer->Ersteinrichtung(Startpasswort()).Antworte(idOK).WaehleZeile(QStringLiteral("24/09"));
        QVERIFY(!Programmstart::Starte(*m_kontext, m_modell, *m_benutzer, Optionen({QStringLiteral("SV=") + Schule()})).Gestoppt);
        // Clears the box of the second month, 24/10, in the heading row. This is a matter of the
        // settings and not a change to the register, so DarfBeenden has nothing to ask.
        m_modell.SetzeKaestchen(m_modell.GMS(2), 0, false);
        QVERIFY(Programmstart::DarfBeenden(*m_kontext, m_modell, *m_benutzer)); // unchanged: no question
        Programmstart::Beende(*m_kontext, m_modell, *m_benutzer);
        tMADat gelesen;
        // Starts as true so that the check below proves the loader found existing settings and
        // cleared it.
        bool neu = true;
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        Einstellungen::LadeEinstellungen(gelesen, {m_kontext->Start, schluessel, *m_benutzer}, neu);
        QVERIFY(!neu);
        // One character per month, "J" for ticked and "_" for cleared: with the second of six
        // boxes cleared this gives "J_JJJJ".
        QCOMPARE(gelesen.MAuswahl, QStringLiteral("J_JJJJ"));
        QCOMPARE(gelesen.KAuswahl, QStringLiteral("J"));
    }
};

// Creates a QCoreApplication only, so the test runs without a display. The .moc include below is
// needed because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestProgrammstart)
#include "TestProgrammstart.moc"
