// Start and end of a run: first start, the register loaded or imported, the questions on closing, the settings kept.
#include "Hauptfenster.h"
#include "app/Darstellung.h"
#include "basis/TextRoutinen.h"
#include "platform/Registersperre.h"
#include "register/Sicherungen.h"
#include "ui/basis/Erscheinungsbild.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>

using namespace Fensterteile;

namespace {

/** The main window in a process of its own (zantor-testfenster), with the answers of its user. */
struct Programm {
    QProcess Prozess;
    QString Letzte;

    Programm(const QString& schule, const QString& registrierung, const QStringList& antworten,
             const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment())
    {
        Prozess.setProcessEnvironment(umgebung);
        Prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Prozess.start(QStringLiteral(ZANTOR_TESTFENSTER), QStringList{schule, registrierung} + antworten);
    }
    ~Programm()
    {
        if (Prozess.state() != QProcess::NotRunning) {
            Prozess.kill();
            Prozess.waitForFinished();
        }
    }
    QString Zeile()
    {
        while (!Prozess.canReadLine())
            if (!Prozess.waitForReadyRead(30000))
                return Letzte = QString();
        return Letzte = QString::fromUtf8(Prozess.readLine()).trimmed();
    }
    bool Bereit() { return Zeile() == QStringLiteral("bereit"); }
    QString Befehl(const QString& befehl)
    {
        Prozess.write(befehl.toUtf8() + '\n');
        return Zeile();
    }
};

} // namespace

class TestHauptfensterStart : public QObject, Hauptfenster {
    Q_OBJECT

private slots:
    void initTestCase() { Vorbereiten(); }
    void cleanup() { Aufraeumen(); }

    void startInsLeereRegister()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QVERIFY(!m_ergebnis.Gestoppt);
        QCOMPARE(f.Modell().Zelle(0, 0), QStringLiteral("-"));
        QCOMPARE(m_kontext->MADat.CryptKey.size(), 32);
        QVERIFY(!f.Modell().HatKaestchen(0, 0)); // the start month was not chosen: no register, no boxes
        QCOMPARE(m_benutzer->Fenster, (QStringList{"hinweise", "login:MAAdmin||fest", "einstellungen", "zugriff"}));
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(3));
        QCOMPARE(m_benutzer->Anfragen().at(0).Anweisung, QStringLiteral("Ersteinrichtung"));
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Legen Sie zunächst den Start für einen sechsmonatigen Abrechnungszeitraum fest!"));
        QCOMPARE(m_benutzer->Letzte().Typ, mtInformation);
        QCOMPARE(m_benutzer->Auswahlen.at(0).Titel, QStringLiteral("Startmonat wählen"));
        QCOMPARE(m_benutzer->Auswahlen.at(0).SpaltenTitel, QStringLiteral("Monat;Hinweis"));
        QCOMPARE(Tabelle(f)->horizontalHeader()->count(), 2);
        // A new school folder gets the key list to fill in; it names no keys of its own.
        QVERIFY(QFile::exists(m_schule->path() + "/MA/hilfe/mavs.dat"));
        QVERIFY(m_kontext->slMAVS.isEmpty());
    }

    void fehlendeSchluesseldateiStoppt()
    {
        const QByteArray vorher = qgetenv("ZANTOR_SCHLUESSEL");
        qputenv("ZANTOR_SCHLUESSEL", "/nicht/vorhanden/zantor-schluessel.ini");
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->Antworte(idOK);
        Starte({"SV=" + NeueSchule()}, false);
        qputenv("ZANTOR_SCHLUESSEL", vorher);
        QVERIFY(m_ergebnis.Gestoppt);
        QVERIFY(m_benutzer->Fenster.isEmpty()); // stopped before the notice
        QCOMPARE(m_benutzer->Letzte().Anweisung,
                 QStringLiteral("Die Schlüsseldatei '/nicht/vorhanden/zantor-schluessel.ini' fehlt oder kann nicht gelesen werden."));
        QCOMPARE(m_benutzer->Letzte().Typ, mtError);
        QVERIFY(!m_fenster->isVisible());
        QVERIFY(m_kontext->MADat.CryptKey.isEmpty());
    }

    void schliessenFragtNachSpeichern()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        m_kontext->MADat.MADatei = QStringLiteral("/schule/MA/2026.maa");
        f.Modell().SetzeGeaendert(true);
        f.Modell().SetzeKaestchen(f.Modell().GMS(2), 0, false);
        f.Modell().SetzeKaestchen(0, 3, false);

        m_benutzer->Antworte(idCancel);
        QVERIFY(!f.close());
        QVERIFY(f.isVisible());
        QCOMPARE(m_benutzer->Letzte().Titel, QStringLiteral("/schule/MA/2026.maa"));
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Datei mit Mehrarbeitsdaten wurde geändert."));
        QCOMPARE(m_kontext->MADat.MAuswahl, QStringLiteral("JJJJJJ")); // nothing happened

        m_benutzer->Antworte(idNo);
        QVERIFY(f.close());
        QCOMPARE(m_kontext->MADat.MAuswahl, QStringLiteral("J_JJJJ"));
        QCOMPARE(m_kontext->MADat.KAuswahl, QStringLiteral("JJ_"));
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());

        // The selections went into the settings file of the school.
        tMADat gelesen;
        bool neu = true;
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        Einstellungen::LadeEinstellungen(gelesen, {m_kontext->Start, schluessel, *m_benutzer}, neu);
        QVERIFY(!neu);
        QCOMPARE(gelesen.MAuswahl, QStringLiteral("J_JJJJ"));
        QCOMPARE(gelesen.KAuswahl, QStringLiteral("JJ_"));
    }

    void startLaedtDieMehrarbeitsdatei()
    {
        // The previous run left a register and its settings: months 1 and 3 active, rows 1 and 3 marked.
        {
            TFZANTOR& f = Starte();
            QTRY_VERIFY(Tabelle(f)->isVisible());
            Register(f);
            f.Modell().SetzeKaestchen(f.Modell().Spalten().UV_S(), 0, false);
            f.Modell().SetzeKaestchen(f.Modell().Spalten().AC_S(), 0, false);
            for (int z = 1; z <= 3; ++z) {
                f.Modell().SetzeKaestchen(f.Modell().Spalten().UV_S(), z, z == 2);
                f.Modell().SetzeKaestchen(f.Modell().Spalten().AC_S(), z, false);
            }
            QVERIFY(Mehrarbeitsdatei::Speichern(f.Modell(), m_kontext->MADat, *m_benutzer));
            for (int i = 1; i <= 6; ++i)
                f.Modell().SetzeKaestchen(f.Modell().GMS(i), 0, i == 1 || i == 3);
            f.Modell().SetzeKaestchen(0, 2, false);
            QVERIFY(f.close());
        }
        const QString schule = m_schule->path();
        auto behalten = std::move(m_schule);
        m_fenster.reset();
        m_benutzer->Start(Startpasswort()); // the settings file exists now: the login of every start
        TFZANTOR& f = Starte({"SV=" + schule}, false);
        QTRY_VERIFY(Tabelle(f)->isVisible());
        RegisterModell& m = f.Modell();
        QCOMPARE(m_kontext->MADat.MADatei, schule + "/MA/ma/mehrarbeit.maa");
        QCOMPARE(m.Zeilenzahl(), 4);
        QCOMPARE(m.Zelle(m.Spalten().NN_S(), 3), QStringLiteral("Müller-Lüdenscheidt"));
        QCOMPARE(Programmablauf::MonatsAuswahl(m), QStringLiteral("J_J___"));
        // Loading sets "alle": every row is included, whatever the last run marked.
        QCOMPARE(Programmablauf::ZeilenAuswahl(m), QStringLiteral("JJJ"));
        QVERIFY(m.IstAngekreuzt(m.Spalten().UV_S(), 2) && !m.IstAngekreuzt(m.Spalten().UV_S(), 1));
        QVERIFY(!m.IstGeaendert());
        QCOMPARE(Statusfeld(f, 2)->text(), m_kontext->MADat.MADatei);
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(3)); // the first run's messages and start month only
    }

    /**
     * After the start each column is as wide as a fit of every column to every cell makes it (the start
     * fits no column twice): names of many scripts and lengths, hours, the boxes of the include, SdU and
     * AAC columns and the months' captions.
     */
    void startPasstJedeSpalteAn()
    {
        {
            TFZANTOR& f = Starte();
            QTRY_VERIFY(Tabelle(f)->isVisible());
            Register(f);
            RegisterModell& m = f.Modell();
            const QStringList namen = {
                "Zander", "Ἀλεξάνδρα-Παπαδοπούλου", "Нгуен", "Nguyễn Thị Minh Khai", "Ó Súilleabháin", "Lee", "Müller-Lüdenscheidt-Schwarzenberg",
                "Øster"};
            m.SetzeZeilenzahl(201);
            for (int z = 1; z <= 200; ++z) {
                m.SetzeZelle(0, z, QString::number(z));
                m.SetzeZelle(m.Spalten().NN_S(), z, namen.at(z % namen.size()) + (z % 37 == 0 ? QStringLiteral(" von Hohenzollern") : QString()));
                m.SetzeZelle(m.Spalten().VN_S(), z, namen.at((z * 3) % namen.size()));
                m.SetzeZelle(m.GMS(1 + z % 6), z, QString::number(z % 17 * 1.5, 'f', 1).replace('.', ','));
            }
            QVERIFY(Mehrarbeitsdatei::Speichern(m, m_kontext->MADat, *m_benutzer));
            QVERIFY(f.close());
        }
        const QString schule = m_schule->path();
        auto behalten = std::move(m_schule);
        m_fenster.reset();
        m_benutzer->Start(Startpasswort());
        TFZANTOR& f = Starte({"SV=" + schule}, false);
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QCOMPARE(f.Modell().Zeilenzahl(), 201);
        RegisterAnsicht* tabelle = Tabelle(f);
        QList<int> breiten;
        for (int s = 0; s < f.Modell().Spaltenzahl(); ++s)
            breiten << tabelle->columnWidth(s);
        tabelle->PasseSpaltenAn(-1, 10);
        for (int s = 0; s < f.Modell().Spaltenzahl(); ++s)
            QVERIFY2(tabelle->columnWidth(s) == breiten.at(s), qPrintable(QStringLiteral("Spalte %1 „%2“: %3 statt %4")
                                                                              .arg(s)
                                                                              .arg(f.Modell().Zelle(s, 0))
                                                                              .arg(breiten.at(s))
                                                                              .arg(tabelle->columnWidth(s))));
    }

    /**
     * The register open in the window is locked: the companion command (a real second process) does not
     * import over it. A program that knows no lock (here a copy over the file in another process) is seen
     * at once in the status bar, and saving from the window asks before it overwrites.
     */
    void fremdesSpeichernWirdGezeigtUndErfragt()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        QVERIFY(Mehrarbeitsdatei::Speichern(f.Modell(), m_kontext->MADat, *m_benutzer));
        const QString datei = m_kontext->MADat.MADatei;
        QVERIFY(QFile::exists(Registersperre::Sperrdatei(datei)));
        QVERIFY(!Statusfeld(f, 2)->text().contains(QStringLiteral("anderen Programm")));

        QProcess befehl;
        const QString billing = QStringLiteral(ZANTOR_TESTDATEN "/billing/layout2_semikolon.txt");
        befehl.start(QStringLiteral(ZANTOR_DATEN_BAU "/../zantor-cli"), {QStringLiteral("importiere"), billing, QStringLiteral("--ziel"), datei});
        QVERIFY(befehl.waitForFinished(30000));
        QCOMPARE(befehl.exitCode(), 1);
        const QString meldung = QString::fromUtf8(befehl.readAllStandardError());
        QVERIFY2(meldung.contains(QStringLiteral(" bearbeitet. Sie wird nicht überschrieben.")), qPrintable(meldung));
        // The command writes its register elsewhere; that one is copied over the open one by a program that knows no lock.
        const QString anderswo = m_schule->filePath(QStringLiteral("anderswo.maa"));
        befehl.start(QStringLiteral(ZANTOR_DATEN_BAU "/../zantor-cli"), {QStringLiteral("importiere"), billing, QStringLiteral("--ziel"), anderswo});
        QVERIFY(befehl.waitForFinished(30000));
        QCOMPARE(befehl.exitCode(), 0);
        QProcess kopie;
        kopie.start(QStringLiteral("cp"), {anderswo, datei});
        QVERIFY(kopie.waitForFinished(10000));
        QCOMPARE(kopie.exitCode(), 0);
        QTRY_VERIFY2(Statusfeld(f, 2)->text() == QStringLiteral("Von einem anderen Programm geändert: ") + datei,
                     qPrintable(Statusfeld(f, 2)->text()));
        QVERIFY(Statusfeld(f, 2)->toolTip().contains(QStringLiteral("Speichern fragt")));

        // Cancelled: the other program's register stays.
        const QByteArray fremd = [&] {
            QFile d(datei);
            return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
        }();
        f.Modell().SetzeGeaendert(true);
        m_benutzer->Antworte(102);
        Aktion(f, "Action_MASpeichern")->trigger();
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Die Datei wurde seit dem Laden geändert"));
        QFile d(datei);
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), fremd);
        d.close();
        QVERIFY(f.Modell().IstGeaendert());
        // Overwritten on the user's word: the file is this window's again, and the status bar says no more.
        m_benutzer->Antworte(100);
        Aktion(f, "Action_MASpeichern")->trigger();
        QVERIFY(!f.Modell().IstGeaendert());
        QTRY_COMPARE(Statusfeld(f, 2)->text(), datei);
    }

    /** A dark design chosen for the school shows from the next start's first window on, before the school's settings are read. */
    void designVomErstenFensterAn()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        const int dunkel = static_cast<int>(Darstellung::Designnamen().indexOf(QStringLiteral("Office 2016 Schwarz")));
        m_kontext->MADat.Design = dunkel;
        f.ApplyUser();
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);
        m_fenster.reset();
        Erscheinungsbild::SetzeDesign(6); // the light design the test program started in
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() >= 128);
        tProgrammKontext naechster;
        naechster.Registratur = Registrierung(m_registrierung.path());
        {
            TFZANTOR neu(naechster, *m_benutzer); // nothing of the school read yet: the notice comes next
            QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);
        }
        // Back to the light design for the cases after this one.
        m_kontext->MADat.Design = 6;
        TFZANTOR hell(*m_kontext, *m_benutzer);
        hell.ApplyUser();
    }

    /** Ended by SIGTERM (a logout, "kill"), the program takes the help's files out of the temporary folder. */
    void sigtermRaeumtDieHilfeAuf()
    {
        {
            TFZANTOR& f = Starte();
            QTRY_VERIFY(Tabelle(f)->isVisible());
            QVERIFY(f.close());
        }
        m_fenster.reset();
        m_kontext.reset();
        QTemporaryDir temp, laufzeit; // a desktop session has its runtime folder; Qt makes one in TMPDIR otherwise
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("TMPDIR", temp.path());
        umgebung.insert("XDG_RUNTIME_DIR", laufzeit.path());
        Programm programm(m_schule->path(), m_registrierung.path(), {}, umgebung);
        QVERIFY(programm.Bereit());
        QCOMPARE(programm.Befehl("aktion HM_Bedienungsanleitung"), QStringLiteral("ok"));
        auto sammlungen = [&temp] {
            QStringList gefunden;
            QDirIterator i(temp.path(), {"*.qhc"}, QDir::Files, QDirIterator::Subdirectories);
            while (i.hasNext())
                gefunden << i.next();
            return gefunden;
        };
        QTRY_COMPARE(sammlungen().size(), 1);
        programm.Prozess.terminate();
        QVERIFY(programm.Prozess.waitForFinished(30000));
        QCOMPARE(programm.Prozess.exitStatus(), QProcess::CrashExit); // ended by the signal, as before
        QCOMPARE(sammlungen(), QStringList());
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    /**
     * Two programs on one register, each a process of its own: the second is told who edits it and opens
     * it read-only. The first is killed after typing; its edits come back at the next start, which takes
     * over the lock the dead program left.
     */
    void zweiProgrammeUndEinAbsturz()
    {
        {
            TFZANTOR& f = Starte();
            QTRY_VERIFY(Tabelle(f)->isVisible());
            Register(f);
            QVERIFY(Mehrarbeitsdatei::Speichern(f.Modell(), m_kontext->MADat, *m_benutzer));
            QVERIFY(f.close());
        }
        const QString datei = m_kontext->MADat.MADatei;
        const QString schule = m_schule->path();
        // This run ends as a program does: its lock goes with it.
        m_fenster.reset();
        m_kontext.reset();

        Programm erstes(schule, m_registrierung.path(), {});
        QVERIFY(erstes.Bereit());
        QVERIFY2(erstes.Befehl("zustand").startsWith("datei=" + datei + ";nurlesen=0;geaendert=0;zeilen=4;"), qPrintable(erstes.Letzte));

        Programm zweites(schule, m_registrierung.path(), {QString::number(100)}); // "Schreibgeschützt öffnen"
        QVERIFY(zweites.Bereit());
        const QString zustand = zweites.Befehl("zustand");
        QVERIFY2(zustand.contains(";nurlesen=1;geaendert=0;zeilen=4;fragen=Die Datei wird gerade bearbeitet~Die Datei " +
                                  TextRoutinen::InAnfuehrung(datei) + " wird seit "),
                 qPrintable(zustand));
        QVERIFY2(zustand.contains(" an " + QSysInfo::machineHostName() + " bearbeitet."), qPrintable(zustand));
        QCOMPARE(zweites.Befehl("zelle 3 NN"), QStringLiteral("Müller-Lüdenscheidt"));
        QCOMPARE(zweites.Befehl("ende"), QStringLiteral("ok"));
        QVERIFY(zweites.Prozess.waitForFinished(30000));

        QCOMPARE(erstes.Befehl("takt 100"), QStringLiteral("ok"));
        QCOMPARE(erstes.Befehl("tippe 2 VN Grete"), QStringLiteral("ok"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Sicherungen::Wiederherstellungsdatei(datei)), 10000);
        erstes.Prozess.kill();
        QVERIFY(erstes.Prozess.waitForFinished(30000));
        QVERIFY(QFile::exists(Registersperre::Sperrdatei(datei)));

        Programm drittes(schule, m_registrierung.path(), {QString::number(idYes), QString::number(idNo)});
        QVERIFY(drittes.Bereit());
        QVERIFY2(drittes.Befehl("zustand").contains(";nurlesen=0;geaendert=1;zeilen=4;fragen=Nicht gespeicherte Änderungen vom "),
                 qPrintable(drittes.Letzte));
        QCOMPARE(drittes.Befehl("zelle 2 VN"), QStringLiteral("Grete"));
        // Closing asks about the unsaved edits; "Nein" leaves the register as it was saved.
        QCOMPARE(drittes.Befehl("ende"), QStringLiteral("ok"));
        QVERIFY(drittes.Prozess.waitForFinished(30000));
        QCOMPARE(drittes.Prozess.exitCode(), 0);
    }

    /**
     * "Abbrechen" at the lock question: the second program opens no register. Whatever it then does (a
     * billing period of its own, the minute's recovery copy, a save, closing) leaves the first program's
     * register, lock, recovery copy and earlier versions byte for byte as they were, and the settings it
     * writes still name the school's register, with its months ticked.
     */
    void abbrechenLaesstDasRegisterDesAnderenInRuhe()
    {
        {
            TFZANTOR& f = Starte();
            QTRY_VERIFY(Tabelle(f)->isVisible());
            Register(f);
            QVERIFY(Mehrarbeitsdatei::Speichern(f.Modell(), m_kontext->MADat, *m_benutzer));
            f.Modell().SetzeZelle(f.Modell().Spalten().NN_S(), 1, QStringLiteral("Zweite Fassung"));
            QVERIFY(Mehrarbeitsdatei::Speichern(f.Modell(), m_kontext->MADat, *m_benutzer)); // one earlier version
            QVERIFY(f.close());
        }
        const QString datei = m_kontext->MADat.MADatei;
        const QString schule = m_schule->path();
        m_fenster.reset();
        m_kontext.reset();
        const QString kopie = Sicherungen::Wiederherstellungsdatei(datei);
        const auto stand = [&] {
            QStringList dateien;
            for (const QString& pfad : {datei, Registersperre::Sperrdatei(datei), kopie})
                dateien << pfad + QLatin1Char('=') + Testdaten::Lies(pfad).toHex();
            const QDir sicherungen(Sicherungen::Ordner(datei));
            for (const QString& name : sicherungen.entryList(QDir::Files))
                dateien << name + QLatin1Char('=') + Testdaten::Lies(sicherungen.filePath(name)).toHex();
            return dateien;
        };
        const auto einstellungen = [&] {
            tMADat gelesen;
            bool neu = true;
            tModulStartParameter start;
            start.Schulpath = schule + "/MA/";
            const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
            SkriptBenutzer still;
            Einstellungen::LadeEinstellungen(gelesen, {start, schluessel, still}, neu);
            return neu ? QStringLiteral("keine Einstellungen") : gelesen.MADatei + QLatin1Char('|') + gelesen.MAuswahl;
        };

        Programm erstes(schule, m_registrierung.path(), {QString::number(idNo)});
        QVERIFY(erstes.Bereit());
        QCOMPARE(erstes.Befehl("takt 100"), QStringLiteral("ok"));
        QCOMPARE(erstes.Befehl("tippe 2 VN Grete"), QStringLiteral("ok"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kopie), 10000);
        QCOMPARE(erstes.Befehl("takt 3600000"), QStringLiteral("ok"));
        const QStringList vorher = stand();
        QCOMPARE(vorher.size(), 5); // the folder of earlier versions holds the recovery copy too

        // Cancelled and closed at once: the settings keep the register and its months.
        {
            Programm zweites(schule, m_registrierung.path(), {QString::number(101)});
            QVERIFY(zweites.Bereit());
            QVERIFY2(zweites.Befehl("zustand").startsWith("datei=;nurlesen=0;geaendert=0;zeilen=2;fragen=Die Datei wird gerade bearbeitet~"),
                     qPrintable(zweites.Letzte));
            QCOMPARE(zweites.Befehl("titel"), QStringLiteral("ZANTOR - Keine Mehrarbeitsdatei geöffnet|Keine Mehrarbeitsdatei geöffnet"));
            QCOMPARE(zweites.Befehl("ende"), QStringLiteral("ok"));
            QVERIFY(zweites.Prozess.waitForFinished(30000));
        }
        QCOMPARE(stand(), vorher);
        QCOMPARE(einstellungen(), datei + QStringLiteral("|JJJJJJ"));

        // Cancelled, then a billing period of its own, its recovery timer running, saved while the first
        // still runs and once more after it closed: each save asks for a name.
        const QString eigene = schule + "/MA/ma/Zweiter Platz ä.maa";
        Programm zweites(schule, m_registrierung.path(), {QString::number(101), QString::number(idYes), "zeile:", "datei:" + eigene});
        QVERIFY(zweites.Bereit());
        QCOMPARE(zweites.Befehl("takt 100"), QStringLiteral("ok"));
        QCOMPARE(zweites.Befehl("aktion Action_AbrechungszeitraumZuordnen"), QStringLiteral("ok"));
        QVERIFY2(zweites.Befehl("zustand").startsWith("datei=;nurlesen=0;geaendert=1;zeilen=2;"), qPrintable(zweites.Letzte));
        QTest::qWait(500);
        QCOMPARE(stand(), vorher);

        QCOMPARE(erstes.Befehl("ende"), QStringLiteral("ok"));
        QVERIFY(erstes.Prozess.waitForFinished(30000));
        QVERIFY(!QFile::exists(kopie));
        QVERIFY(!QFile::exists(Registersperre::Sperrdatei(datei)));
        const QByteArray register_ = Testdaten::Lies(datei);

        QCOMPARE(zweites.Befehl("aktion Action_MASpeichern"), QStringLiteral("ok"));
        QVERIFY2(zweites.Befehl("zustand").startsWith("datei=" + eigene + ";nurlesen=0;geaendert=0;"), qPrintable(zweites.Letzte));
        QCOMPARE(Testdaten::Lies(datei), register_);
        QVERIFY(QFile::exists(eigene));
        QCOMPARE(zweites.Befehl("titel"), "ZANTOR|" + eigene);
        QCOMPARE(zweites.Befehl("ende"), QStringLiteral("ok"));
        QVERIFY(zweites.Prozess.waitForFinished(30000));
        QCOMPARE(Testdaten::Lies(datei), register_);
        QVERIFY(!QFile::exists(Registersperre::Sperrdatei(datei)));
        QCOMPARE(einstellungen(), eigene + QStringLiteral("|JJJJJJ"));
    }

    /**
     * A school folder prepared by zantor-cli, copied to a folder with a blank and an umlaut: the window
     * and the command on the copy use only the copy's register (told once), the original stays byte for
     * byte; moved (the original gone), the register opens and no new billing period is asked.
     */
    void verschobenerSchulordnerNimmtSeinRegisterMit()
    {
        QTemporaryDir ort;
        const QString alt = ort.filePath("Schule alt");
        const QString kopie = ort.filePath("Neuer Server ö/Schule Süd");
        const auto cli = [](const QStringList& argumente) {
            QProcess p;
            p.start(QStringLiteral(ZANTOR_DATEN_BAU "/../zantor-cli"), argumente);
            p.waitForFinished(30000);
            return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
        };
        QVERIFY(QDir().mkpath(alt));
        const auto eingerichtet = cli({"einstellungen", "--schule", alt, "--setze", "Schulnummer=123456"});
        QVERIFY2(eingerichtet.first == 0, qPrintable(eingerichtet.second));
        QCOMPARE(
            cli({"importiere", QStringLiteral(ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt"), "--ziel", alt + "/MA/ma/mehrarbeit.maa"}).first, 0);
        // The school's register is the one named in its settings (written by the window's first save).
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->Start(Startpasswort());
        {
            TFZANTOR& f = Starte({"SV=" + alt}, false);
            QTRY_VERIFY(Tabelle(f)->isVisible());
            QCOMPARE(m_kontext->MADat.MADatei, alt + "/MA/ma/mehrarbeit.maa");
            QVERIFY(f.close());
        }
        m_fenster.reset();
        m_kontext.reset();
        const auto dateien = [](const QString& wurzel) {
            QStringList stand;
            QDirIterator it(wurzel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString pfad = it.next();
                stand << QDir(wurzel).relativeFilePath(pfad) + QLatin1Char('=') + Testdaten::Lies(pfad).toHex();
            }
            stand.sort();
            return stand;
        };
        QVERIFY(QDir().mkpath(kopie));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), alt + "/.", kopie}), 0);
        const QStringList original = dateien(alt);

        // The window on the copy: told once, the copy's register, the original untouched.
        Programm erstes(kopie, m_registrierung.path(), {QString::number(idOK)});
        QVERIFY(erstes.Bereit());
        const QString zustand = erstes.Befehl("zustand");
        QVERIFY2(zustand.startsWith("datei=" + kopie +
                                    "/MA/ma/mehrarbeit.maa;nurlesen=0;geaendert=0;zeilen=9;fragen=Der Schulordner wurde verschoben oder kopiert~"),
                 qPrintable(zustand));
        QCOMPARE(erstes.Befehl("tippe 1 VN Grete"), QStringLiteral("ok"));
        QCOMPARE(erstes.Befehl("aktion Action_MASpeichern"), QStringLiteral("ok"));
        QCOMPARE(erstes.Befehl("ende"), QStringLiteral("ok"));
        QVERIFY(erstes.Prozess.waitForFinished(30000));
        QCOMPARE(dateien(alt), original);
        // Recorded now: the next start asks nothing.
        Programm zweites(kopie, m_registrierung.path(), {});
        QVERIFY(zweites.Bereit());
        QCOMPARE(zweites.Befehl("zustand"), "datei=" + kopie + "/MA/ma/mehrarbeit.maa;nurlesen=0;geaendert=0;zeilen=9;fragen=");
        QCOMPARE(zweites.Befehl("zelle 1 VN"), QStringLiteral("Grete"));
        QCOMPARE(zweites.Befehl("ende"), QStringLiteral("ok"));
        QVERIFY(zweites.Prozess.waitForFinished(30000));

        // The command on a second copy: it writes its PDFs into that copy only.
        const QString zweiteKopie = ort.filePath("Dritter Ort/Schule");
        QVERIFY(QDir().mkpath(zweiteKopie));
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), alt + "/.", zweiteKopie}), 0);
        const auto export_ = cli({"exportiere", zweiteKopie + "/MA/ma/mehrarbeit.maa", "--schule", zweiteKopie});
        QVERIFY2(export_.second.contains(QStringLiteral("Der Schulordner wurde verschoben oder kopiert")), qPrintable(export_.second));
        QCOMPARE(dateien(alt), original);

        // Moved: the original gone, the register opens, no billing period is asked for.
        const QString verschoben = ort.filePath("Verschoben");
        QVERIFY(QDir().rename(alt, verschoben));
        Programm drittes(verschoben, m_registrierung.path(), {QString::number(idOK)});
        QVERIFY(drittes.Bereit());
        QVERIFY2(drittes.Befehl("zustand").startsWith(
                     "datei=" + verschoben +
                     "/MA/ma/mehrarbeit.maa;nurlesen=0;geaendert=0;zeilen=9;fragen=Der Schulordner wurde verschoben oder kopiert~"),
                 qPrintable(drittes.Letzte));
        QCOMPARE(drittes.Befehl("ende"), QStringLiteral("ok"));
        QVERIFY(drittes.Prozess.waitForFinished(30000));
    }

    /** "Frühere Fassung öffnen…" lists the versions each save kept and opens the chosen one, unsaved. */
    void fruehereFassungOeffnen()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        QVERIFY(Mehrarbeitsdatei::Speichern(m, m_kontext->MADat, *m_benutzer));
        m_benutzer->Antworte(idOK);
        Aktion(f, "Action_FruehereFassung")->trigger();
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Keine früheren Fassungen"));

        m.SetzeZelle(m.Spalten().NN_S(), 1, QStringLiteral("Zweite Fassung"));
        QVERIFY(Mehrarbeitsdatei::Speichern(m, m_kontext->MADat, *m_benutzer));
        m_benutzer->WaehleZeile(QString());
        Aktion(f, "Action_FruehereFassung")->trigger();
        const tAuswahlParameter& p = m_benutzer->Auswahlen.back();
        QCOMPARE(p.Titel, QStringLiteral("Frühere Fassung öffnen"));
        QCOMPARE(p.SpaltenTitel, QStringLiteral("Gespeichert am;um;Lehrkräfte;Abrechnungszeitraum"));
        QCOMPARE(p.Liste.size(), 1);
        QVERIFY2(p.Liste.front().endsWith(QStringLiteral("3") + TextRoutinen::FeldTrenner + Monate.front() + QStringLiteral(" – ") + Monate.back()),
                 qPrintable(p.Liste.front()));
        QCOMPARE(m.Zelle(m.Spalten().NN_S(), 1), QStringLiteral("Zander"));
        QVERIFY(m.IstGeaendert());
        QCOMPARE(Statusfeld(f, 2)->text(), QStringLiteral("* ") + m_kontext->MADat.MADatei);
    }

    void ungespeichertesNachAbsturzZurueck_data()
    {
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("gespeichertes Register") << true;
        QTest::newRow("nie gespeichertes Register") << false;
    }

    /** Edits that the window could not save (it went without closing, as in a crash) come back at the next start. */
    void ungespeichertesNachAbsturzZurueck()
    {
        QFETCH(bool, gespeichert);
        {
            TFZANTOR& f = Starte();
            QTRY_VERIFY(Tabelle(f)->isVisible());
            Register(f);
            if (gespeichert)
                QVERIFY(Mehrarbeitsdatei::Speichern(f.Modell(), m_kontext->MADat, *m_benutzer));
            QVERIFY(f.findChild<QTimer*>(QStringLiteral("Wiederherstellungstakt"))->isActive());
            QCOMPARE(f.findChild<QTimer*>(QStringLiteral("Wiederherstellungstakt"))->interval(), 60 * 1000);
            RegisterModell& m = f.Modell();
            QVERIFY(m.setData(m.index(2, m.Spalten().NN_S()), QStringLiteral("Nach dem Speichern getippt")));
            QVERIFY(m.IstGeaendert());
            f.SichereUngespeichertes(); // what the minute's timer does
            QFile datei(m_kontext->MADat.MADatei);
            QCOMPARE(datei.exists(), gespeichert);
            if (gespeichert) {
                QVERIFY(datei.open(QIODevice::ReadWrite));
                QVERIFY(datei.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
            }
        }
        const QString schule = m_schule->path();
        auto behalten = std::move(m_schule);
        m_fenster.reset(); // gone without closing: no save question, no end of the run
        m_benutzer->Start(Startpasswort()).Antworte(idYes);
        TFZANTOR& f = Starte({"SV=" + schule}, false);
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QVERIFY(m_benutzer->Letzte().Anweisung.startsWith(QStringLiteral("Nicht gespeicherte Änderungen vom ")));
        RegisterModell& m = f.Modell();
        QCOMPARE(m.Zelle(m.Spalten().NN_S(), 2), QStringLiteral("Nach dem Speichern getippt"));
        QVERIFY(m.IstGeaendert());
        QCOMPARE(Statusfeld(f, 2)->text(), QStringLiteral("* ") + m_kontext->MADat.MADatei);
        // Closed with "Nein" to saving: the copy goes.
        const QString kopie = Sicherungen::Wiederherstellungsdatei(m_kontext->MADat.MADatei);
        QVERIFY(QFile::exists(kopie));
        m_benutzer->Antworte(idNo);
        QVERIFY(f.close());
        QVERIFY(!QFile::exists(kopie));
    }

    void startmonatBeimErstenStart()
    {
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->Ersteinrichtung(Startpasswort()).Antworte(idOK).WaehleZeile("24/09");
        TFZANTOR& f = Starte({"SV=" + NeueSchule()}, false, [] { return QDate(2025, 3, 15); });
        QTRY_VERIFY(Tabelle(f)->isVisible());
        const QStringList liste = m_benutzer->Auswahlen.at(0).Liste;
        QCOMPARE(liste.size(), 27);
        QCOMPARE(liste.first(), QStringLiteral("23/01 — Januar 2023"));
        QCOMPARE(liste.last(), QStringLiteral("25/03 — März 2025"));
        RegisterModell& m = f.Modell();
        QCOMPARE(m.BestimmeMonate(), (tMonate{"24/09", "24/10", "24/11", "24/12", "25/01", "25/02"}));
        QCOMPARE(m_kontext->MADat.Monate, m.BestimmeMonate());
        QCOMPARE(m.Zeilenzahl(), 2);
        QCOMPARE(m.Spaltenzahl(), 23);
        // The new register gets its boxes at once: all rows in, SdU checked, all months active.
        QVERIFY(m.IstAngekreuzt(0, 0) && m.IstAngekreuzt(0, 1) && m.IstAngekreuzt(m.Spalten().UV_S(), 1));
        QVERIFY(!m.IstAngekreuzt(m.Spalten().AC_S(), 1));
        QCOMPARE(Programmablauf::MonatsAuswahl(m), QStringLiteral("JJJJJJ"));
    }

    void startOhneMehrarbeitsdateiImportiertAbrechnung()
    {
        const QString schule = NeueSchule();
        QDir(schule).mkpath("MA/abrechnung");
        QVERIFY(QFile::copy(QStringLiteral(ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt"), schule + "/MA/abrechnung/gppkta.txt"));
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->Ersteinrichtung(Startpasswort());
        TFZANTOR& f = Starte({"SV=" + schule}, false);
        QTRY_VERIFY(Tabelle(f)->isVisible());
        RegisterModell& m = f.Modell();
        QCOMPARE(m.Lehrerzeilen(), 8);
        QCOMPARE(m.BestimmeMonate(), Testdaten::Monate());
        // The start completes the boxes of an imported register: all rows in, SdU checked, AAC not.
        for (int z = 1; z <= 8; ++z) {
            QVERIFY(m.IstAngekreuzt(0, z));
            QVERIFY(m.IstAngekreuzt(m.Spalten().UV_S(), z));
            QVERIFY(m.HatKaestchen(m.Spalten().AC_S(), z) && !m.IstAngekreuzt(m.Spalten().AC_S(), z));
        }
        // The sums are computed as after every import (menu, zantor-cli importiere).
        QCOMPARE(m.Zelle(m.Spalten().SU_S(), 1), QStringLiteral("10,5"));
        QVERIFY(!m.IstGeaendert());
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(2)); // the first run's messages
        QCOMPARE(m_benutzer->Fortschritt.first(), QStringLiteral("offen:8:Abrechnungsdaten einlesen"));
    }

    void startImOrdnerDerZentralumgebungWirdAbgelehnt()
    {
        QTemporaryDir zentral;
        for (const char* d : {"QUENDOZentral", "libQUENDOUAzentral.so"})
            QFile(zentral.filePath(d)).open(QIODevice::WriteOnly);
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(zentral.path());
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->BestaetigeHinweise().Antworte(idOK);
        Starte({}, false);
        QDir::setCurrent(vorher);
        QVERIFY(m_ergebnis.Gestoppt);
        QVERIFY(!m_fenster->isVisible());
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Das Programm kann aus einer Quendozentral-Umgebung nicht direkt gestartet werden!"));
        QCOMPARE(QDir(zentral.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList()); // nothing created there
    }

    void fehlendeVorlagenWerdenGemeldet()
    {
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->BestaetigeHinweise().Anmelden(Startpasswort()).Einstellungen([](tMADat&) { return true; });
        m_benutzer->Zugriffskonfiguration([](tAdmindaten&) { return false; });
        for (int i = 0; i < 8; ++i)
            m_benutzer->Antworte(idOK);
        m_benutzer->VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        QTemporaryDir leer;
        QDir(leer.path()).mkpath("MA/Vorlagen"); // a templates folder that lost its templates
        TFZANTOR& f = Starte({"SV=" + leer.path()}, false);
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(8));
        QCOMPARE(m_benutzer->Anfragen().at(2).Inhalt, "Kopieren Sie die Datei 'ZOF-AAC-Vorlage.pdf' nach '" + leer.path() + "/MA/Vorlagen/'");
        QCOMPARE(m_benutzer->Anfragen().at(3).Anweisung, QStringLiteral("Ersteinrichtung"));
        QCOMPARE(m_benutzer->Anfragen().at(4).Titel, QStringLiteral("Quendo - Zugriff"));
        QCOMPARE(m_benutzer->Anfragen().at(6).Titel, QStringLiteral("ZOF-Änderungsmitteilung"));
        QCOMPARE(m_benutzer->Anfragen().at(6).Anweisung, QStringLiteral("Vorlagendatei nicht gefunden!"));
        QCOMPARE(m_benutzer->Anfragen().at(7).Inhalt, QString()); // the LAA template: its field is empty
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
    }

    void endeMitUnveraendertemRegisterFragtNicht()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Aktion(f, "HM_Ende")->trigger();
        QVERIFY(!f.isVisible());
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(3)); // only the first run's messages and the start month
    }

    void einstellungenUndFensterlageBleiben()
    {
        TFZANTOR& f = Starte();
        m_benutzer->Einstellungen([](tMADat& m) {
            m.ZOFParameter.Schulnummer = "654321";
            m.IconSet = 2;
            return true;
        });
        Aktion(f, "Action_ZOFParameterIO")->trigger();
        QCOMPARE(m_benutzer->Fenster.last(), QStringLiteral("einstellungen"));
        // Saved at once, the password only as its hash.
        tMADat gelesen;
        bool neu = true;
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        Einstellungen::LadeEinstellungen(gelesen, {m_kontext->Start, schluessel, *m_benutzer}, neu);
        QVERIFY(!neu);
        QCOMPARE(gelesen.ZOFParameter.Schulnummer, QStringLiteral("654321"));
        QVERIFY(gelesen.Admindaten.AdminPasswort.startsWith("PBKDF2-SHA256$"));

        // Saving the settings leaves the window as it is: maximised stays maximised, a placed one in its place.
        f.showMaximized();
        QTRY_VERIFY(f.isMaximized());
        const QRect maximiert = f.geometry();
        m_benutzer->Einstellungen([](tMADat&) { return true; });
        Aktion(f, "Action_ZOFParameterIO")->trigger();
        QVERIFY(f.isMaximized());
        QCOMPARE(f.geometry(), maximiert);
        f.showNormal();
        QTRY_VERIFY(!f.isMaximized());
        f.setGeometry(60, 70, 640, 480);
        m_benutzer->Einstellungen([](tMADat&) { return true; });
        Aktion(f, "Action_ZOFParameterIO")->trigger();
        QCOMPARE(f.geometry(), QRect(60, 70, 640, 480));

        f.setGeometry(40, 50, 700, 500);
        Zoom(f)->setValue(3);
        QVERIFY(f.close());
        const QString schule = m_schule->path();
        auto behalten = std::move(m_schule);
        m_fenster.reset();
        m_benutzer->Start(Startpasswort().toUpper()).Antworte(idOK).VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        TFZANTOR& g = Starte({"SV=" + schule}, false);
        QVERIFY(!m_ergebnis.Gestoppt);
        QCOMPARE(g.geometry(), QRect(40, 50, 700, 500));
        QCOMPARE(Zoom(g)->value(), 3);
        QCOMPARE(m_kontext->MADat.IconSet, 2);
        QCOMPARE(m_benutzer->Fenster.last(), QStringLiteral("login:MAAdmin||fest"));
    }

    /**
     * A window size stored on a larger screen, or at another scale, is kept on the screen: at twice the
     * scale on a screen of 1400 × 1000 pixels (700 × 500 device-independent ones) a stored 1390 × 960
     * window opens inside the screen, and that is what is stored, the same at the next start.
     */
    void fensterBleibtAufDemBildschirm()
    {
        {
            TFZANTOR& f = Starte();
            QTRY_VERIFY(Tabelle(f)->isVisible());
            QVERIFY(f.close());
        }
        const QString schule = m_schule->path();
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        tModulStartParameter start = m_kontext->Start;
        m_fenster.reset();
        m_kontext.reset();
        SkriptBenutzer still;
        const auto lage = [&] {
            tMADat gelesen;
            bool neu = true;
            Einstellungen::LadeEinstellungen(gelesen, {start, schluessel, still}, neu);
            return gelesen;
        };
        tMADat madat = lage();
        madat.FormularFenster.L = 5;
        madat.FormularFenster.T = 5;
        madat.FormularFenster.W = 1390;
        madat.FormularFenster.H = 960;
        QVERIFY(Einstellungen::SpeichereEinstellungen(madat, {start, schluessel, still}));

        QTemporaryDir konfiguration;
        QFile bildschirm(konfiguration.filePath("bildschirm.json"));
        QVERIFY(bildschirm.open(QIODevice::WriteOnly));
        bildschirm.write(
            R"({"screens": [{"name": "Schirm", "x": 0, "y": 0, "width": 1400, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        bildschirm.close();
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + bildschirm.fileName());
        umgebung.insert("QT_SCALE_FACTOR", "2");
        // Answers to the start month question of a school without register.
        const QStringList antworten = {QString::number(idOK), QStringLiteral("auswahl-abbrechen")};
        QRect gesehen;
        for (int lauf = 0; lauf < 2; ++lauf) {
            Programm programm(schule, m_registrierung.path(), antworten, umgebung);
            QVERIFY(programm.Bereit());
            const QRegularExpressionMatch t =
                QRegularExpression("^(-?\\d+),(-?\\d+) (\\d+)x(\\d+) max=0 bildschirm=(\\d+),(\\d+) (\\d+)x(\\d+)$").match(programm.Befehl("lage"));
            QVERIFY2(t.hasMatch(), qPrintable(programm.Letzte));
            const QRect fenster(t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3).toInt(), t.captured(4).toInt());
            const QRect frei(t.captured(5).toInt(), t.captured(6).toInt(), t.captured(7).toInt(), t.captured(8).toInt());
            QCOMPARE(frei.size(), QSize(700, 500));
            QVERIFY2(frei.contains(fenster), qPrintable(programm.Letzte));
            if (lauf == 1)
                QCOMPARE(fenster, gesehen); // stored as it was shown: no growth from start to start
            gesehen = fenster;
            QCOMPARE(programm.Befehl("ende"), QStringLiteral("ok"));
            QVERIFY(programm.Prozess.waitForFinished(30000));
            const tFormular gespeichert = lage().FormularFenster;
            QCOMPARE(QRect(gespeichert.L, gespeichert.T, gespeichert.W, gespeichert.H), fenster);
        }
    }

    /**
     * The menu's import over a register as a start leaves it (with its SdU and AAC header boxes): asked
     * before unsaved edits go, then completed as every import, each row with its boxes, checkable and summed.
     */
    void abrechnungFragtVorDemVerlust()
    {
        TFZANTOR& f = Starte();
        Register(f);
        RegisterModell& m = f.Modell();
        Programmablauf::VervollstaendigeKaestchen(m, m_kontext->MADat);
        QVERIFY(m.HatKaestchen(m.Spalten().UV_S(), 0) && m.HatKaestchen(m.Spalten().AC_S(), 0));
        m.SetzeGeaendert(true);
        const QString abrechnung = m_schule->filePath("gppkta.txt");
        QVERIFY(QFile::copy(QStringLiteral(ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt"), abrechnung));
        m_kontext->MADat.AbrechnungsDatei = abrechnung;
        m_benutzer->Antworte(idCancel); // the save question: the import does not happen
        Aktion(f, "Action_AbrechnungsdatenImport")->trigger();
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Datei mit Mehrarbeitsdaten wurde geändert."));
        QCOMPARE(m.Zelle(m.Spalten().NN_S(), 1), QStringLiteral("Zander"));
        QVERIFY(m.IstGeaendert());
        m_benutzer->Antworte(idNo); // now without saving
        Aktion(f, "Action_AbrechnungsdatenImport")->trigger();
        QCOMPARE(m.Lehrerzeilen(), 8);
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
        // Completed as at start, so that the rows can be exported: included, SdU and not AAC, summed.
        const tSpalten& s = m.Spalten();
        for (int z = 1; z <= m.Lehrerzeilen(); ++z) {
            QVERIFY(m.IstAngekreuzt(0, z));
            QVERIFY(m.HatKaestchen(s.UV_S(), z) && m.IstAngekreuzt(s.UV_S(), z));
            QVERIFY(m.HatKaestchen(s.AC_S(), z) && !m.IstAngekreuzt(s.AC_S(), z));
        }
        QCOMPARE(m.Zelle(s.NN_S(), 1), QStringLiteral("Müller"));
        QCOMPARE(m.Zelle(s.SU_S(), 1), QStringLiteral("10,5")); // 2 + 3,5 + 4 + 1
        QVERIFY(!m.IstGeaendert());
        for (int z = 1; z <= m.Lehrerzeilen(); ++z) {
            const QString meldung = Tabelle(f)->Delegate()->Pruefstand(z).Text;
            QVERIFY2(!meldung.contains(QStringLiteral("\"SdU\"")), qPrintable(meldung));
        }
        // The box answers the keyboard: Space on the SdU cell unticks it.
        Tabelle(f)->setFocus();
        Tabelle(f)->setCurrentIndex(m.index(2, s.UV_S()));
        QTest::keyClick(Tabelle(f), Qt::Key_Space);
        QVERIFY(!m.IstAngekreuzt(s.UV_S(), 2));
    }
};

QTEST_MAIN(TestHauptfensterStart)
#include "TestHauptfensterStart.moc"
