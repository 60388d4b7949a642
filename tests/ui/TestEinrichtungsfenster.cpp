/*
 * Drives the real start windows with synthetic clicks and key presses and compares their texts,
 * focus, results and saved records with fixed expectations. The windows are opened with show()
 * instead of a blocking call, so a test method keeps control and reads result() once the window
 * has closed. Questions to the user go to a SkriptBenutzer: a test queues the answers before the
 * click that triggers the question and inspects the recorded requests afterwards. Settings pass in
 * through records such as tMADat or tProgrammKontext and come back in the dialog's own copy. Some
 * tests change state of the whole process, such as the working folder, the URL handler or the
 * palette, and have to put it back.
 */
#include "Fensterteile.h"
#include "HttpsServer.h"
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "Updateserver.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "platform/Registrierung.h"
#include "schooldb/DMMA.h"
#include "start/ProgrammKontext.h"
#include "ui/auxiliary/TAbout.h"
#include "ui/auxiliary/TFDatenschutzGenderInfo.h"
#include "ui/auxiliary/TfParameter.h"
#include "ui/auxiliary/UpdateAssistent.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/TfLogin.h"
#include "ui/schooldb/TfQBConfig.h"
#include <QPlainTextEdit>

#include "ui/app/QtBenutzerdialoge.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <tuple>

/** What the desktop's browser was asked to open. */
class UrlSammler : public QObject {
    Q_OBJECT
public:
    // Kept in the order of opening. The test compares the whole list, so an address opened twice
    // fails as well as a wrong one.
    QList<QUrl> Adressen;
public slots:
    // Found by its name as a string when it is registered with QDesktopServices, so it must stay a
    // slot with a single QUrl parameter. The compiler does not notice a renaming here.
    void oeffne(const QUrl& adresse) { Adressen << adresse; }
};

/** The windows of the first start: the privacy notice, the login and the settings dialog. */
class TestEinrichtungsfenster : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before the test of the same name without "_data" and then runs that test
    // once per row. "weg" is only a number for the branches in the test body, so a new row needs a
    // matching branch there.
    void hinweiseBestaetigenOderAbbrechen_data()
    {
        QTest::addColumn<int>("weg");
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("Bestätigen") << 0 << int(QDialog::Accepted);
        QTest::newRow("Abbrechen") << 1 << int(QDialog::Rejected);
        QTest::newRow("Escape") << 2 << int(QDialog::Rejected);
        // By keyboard alone: the focus starts on "Bestätigen", Tab reaches "Abbrechen", Return and Space press.
        QTest::newRow("Eingabe") << 3 << int(QDialog::Accepted);
        QTest::newRow("Tab, Eingabe") << 4 << int(QDialog::Rejected);
        QTest::newRow("Tab, Leertaste") << 5 << int(QDialog::Rejected);
        QTest::newRow("Leertaste") << 6 << int(QDialog::Accepted);
    }
    // Checks the fixed texts first, then leaves the dialog in the one way the row names and
    // compares the dialog's result with the row's expectation. Each row builds a fresh dialog, so
    // no result carries over.
    void hinweiseBestaetigenOderAbbrechen()
    {
        QFETCH(int, weg);
        TFDatenschutzGenderInfo hinweise(0);
        QCOMPARE(hinweise.windowTitle(), QStringLiteral("Informationen: Datenschutz / Gender"));
        QCOMPARE(hinweise.size(), QSize(624, 534));
        QVERIFY(hinweise.hlbInfosDatenschutz->toPlainText().startsWith("Datenschutz - Hinweis"));
        QVERIFY(hinweise.hlbInfosDatenschutz->toPlainText().contains("§ 9 Abs. 2 Satz 2 VO-DV I"));
        QVERIFY(hinweise.hlbInfosGender->toPlainText().contains("„Lehrer“ oder „Schüler“"));
        QCOMPARE(hinweise.tbBestaetigen->toolTip(), QStringLiteral("Hinweise zum Datenschutz bestätigen"));
        QCOMPARE(hinweise.tbBestaetigen->accessibleName(), QStringLiteral("Bestätigen"));
        QCOMPARE(hinweise.tbAbbrechen->accessibleDescription(),
                 QStringLiteral("NICHT bestätigen\nHinweise zum Datenschutz NICHT bestätigen.\nProgrammstart wird abgebrochen."));
        hinweise.show();
        // A widget has the keyboard focus only in the active window, so without this the wait for
        // hasFocus() below could run out.
        QApplication::setActiveWindow(&hinweise);
        // The focus arrives through the event loop, hence the waiting form instead of a plain
        // QVERIFY.
        QTRY_VERIFY(hinweise.tbBestaetigen->hasFocus());
        // Evaluated anew at each call, because Tab moves the focus between two key presses. The
        // dialog itself steps in when no widget has the focus, as a key click needs a target.
        const auto fokus = [&] { return QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&hinweise); };
        // Rows 4 and 5 move to "Abbrechen" first. Row 6 skips this, so its Space, sent by the same
        // last branch as in row 5, presses "Bestätigen" and gives Accepted instead of Rejected.
        if (weg >= 4 && weg <= 5) {
            QTest::keyClick(fokus(), Qt::Key_Tab);
            QVERIFY(hinweise.tbAbbrechen->hasFocus());
        }
        if (weg == 0)
            hinweise.tbBestaetigen->click();
        else if (weg == 1)
            hinweise.tbAbbrechen->click();
        else if (weg == 2)
            QTest::keyClick(&hinweise, Qt::Key_Escape);
        else if (weg == 3 || weg == 4)
            QTest::keyClick(fokus(), Qt::Key_Return);
        else
            QTest::keyClick(fokus(), Qt::Key_Space);
        // QTEST compares with the column "ergebnis" of the current row, so the expectation is not
        // repeated here.
        QTEST(hinweise.result(), "ergebnis");
    }

    // One dialog object goes through three phases: administrator mode, the way of Enter between
    // the two fields, and cancelling. Each phase starts from the state the previous one left, so
    // their order matters.
    void loginTastenUndAbbrechen()
    {
        SkriptBenutzer benutzer;
        TfLogin login(benutzer, QString(), 0);
        QCOMPARE(login.windowTitle(), QStringLiteral("ZANTOR -  Zugangskontrolle"));
        QCOMPARE(login.aePW->echoMode(), QLineEdit::Password);
        QCOMPARE(login.aeBN->maxLength(), 20);
        QCOMPARE(login.aePW->maxLength(), 20);
        login.Setze("MAAdmin", QString(), true);
        login.show();
        QApplication::setActiveWindow(&login);
        QTRY_VERIFY(login.aePW->hasFocus()); // the user edit is read-only in the administrator mode
        QVERIFY(login.aeBN->isReadOnly());

        // Enter with an empty password stays; with the user edit filled, Enter in the password confirms.
        login.Setze(QString(), QString(), false);
        // Both fields are empty now. Return in the user field moves on to the password; Return
        // there, with "geheim" typed but no user, leads back; only when "wer" is typed as well
        // does Return accept.
        login.aeBN->setFocus();
        QTest::keyClick(login.aeBN, Qt::Key_Return);
        QVERIFY(login.isVisible());
        QVERIFY(login.aePW->hasFocus());
        QTest::keyClicks(login.aePW, "geheim");
        QTest::keyClick(login.aePW, Qt::Key_Return);
        QVERIFY(login.isVisible()); // the user edit is empty: back there
        QVERIFY(login.aeBN->hasFocus());
        QTest::keyClicks(login.aeBN, "wer");
        // The password typed before the jump back is still in its field, so this Return finds both
        // fields filled and closes the dialog from the user field.
        QTest::keyClick(login.aeBN, Qt::Key_Return);
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(login.Passwort(), QStringLiteral("geheim"));

        // "Abbrechen" asks; only Yes closes.
        login.show();
        // The answers are used up in the order they are queued: the first click gets No and the
        // dialog stays, the second gets Yes and it closes with Rejected.
        benutzer.Antworte(idNo).Antworte(idYes);
        login.agbAbbrechen->click();
        QVERIFY(login.isVisible());
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Wollen Sie diesen Dialog wirklich abbrechen?"));
        login.agbAbbrechen->click();
        QVERIFY(!login.isVisible());
        QCOMPARE(login.result(), int(QDialog::Rejected));
    }

    // Compares whole lines of the information text, so the number of blanks that align the columns
    // is part of the expectation. Two dialogs are built because the second shows a context changed
    // in between.
    void infoZeigtVersionOrdnerUndParameter()
    {
        SkriptBenutzer benutzer;
        tProgrammKontext kontext;
        kontext.Start.ExePath = "/opt/zantor/";
        kontext.Start.Schulpath = "/srv/schule/MA/";
        TAbout info(kontext, benutzer);
        QCOMPARE(info.windowTitle(), QString("ZANTOR"));
        const QStringList zeilen = info.amInfos->toPlainText().split('\n');
        QCOMPARE(zeilen.first(), QString("ZANTOR - Mehrarbeitsabrechnung für Quendo-KTA"));
        // The text and the version are joined by the compiler, which works only while
        // ZANTOR_VERSION is a string literal.
        QVERIFY(zeilen.contains("Programmversion: " ZANTOR_VERSION));
        QVERIFY(zeilen.contains("  - ZANTOR.exe:       /opt/zantor/"));
        QVERIFY(zeilen.contains("  - Schulverzeichnis: /srv/schule/MA/"));
        QVERIFY(zeilen.contains("  - Proxy-Einstellungen:        Kein Proxy"));
        QCOMPARE(zeilen.last(), QString("  - Quendozentral - Umgebung:    Nein"));
        // The dialog is not shown in this test, so isVisible() would be false for its buttons in
        // either case. isHidden() tells whether the button itself was hidden explicitly.
        QVERIFY(!info.agbUpdate->isHidden());
        QVERIFY(info.agbUpdate->toolTip().startsWith("<b>Online - Update</b>")); // the tip's title
        QVERIFY(info.agbUpdate->toolTip().contains("Prüfen ob eine neue Version verfügbar ist ..."));
        // The link opens the download page in the browser.
        UrlSammler browser;
        // The handler applies to the whole process and to all "https" addresses until it is unset;
        // while it is set, no real browser starts.
        QDesktopServices::setUrlHandler("https", &browser, "oeffne");
        // Runs also when a failing check leaves the method early. It is declared after `browser`
        // and so destroyed before it: the handler is gone before its receiver dies.
        const auto weg = qScopeGuard([] { QDesktopServices::unsetUrlHandler("https"); });
        QVERIFY(info.agbDownload->text().contains("href=\"https://zantor.example/download/zantor\""));
        // Sends the label's signal directly, since hitting the link text with a mouse click would
        // depend on font and layout. The check of the href above covers the address in the text
        // itself.
        emit info.agbDownload->linkActivated(TAbout::Downloadadresse());
        QCOMPARE(browser.Adressen, QList<QUrl>{QUrl("https://zantor.example/download/zantor")});

        // Both values have to be set before the second dialog is built, as its button and text are
        // checked without any further call. The proxy line then names the file in the program
        // folder: "/opt/zantor/" and "Proxy.ini".
        kontext.Start.EnableOnlineUpdate = false; // "NOUPDATE"
        kontext.MADat.ProxyVD.UseProxy = true;
        TAbout ohneUpdate(kontext, benutzer);
        QVERIFY(ohneUpdate.agbUpdate->isHidden());
        QVERIFY(ohneUpdate.amInfos->toPlainText().contains("  - Proxy-Einstellungen:         /opt/zantor/Proxy.ini"));
    }

    /** "Update?" through the wizard against an update server of the test's own, as the user clicks through it. */
    void updateUeberDenAssistenten()
    {
        ZANTOR_BRAUCHT(HttpsServer::Fehlt());
        HttpsServer server;
        QVERIFY(server.Laeuft());
        // The test signs with a key pair of its own. The public half goes into the program's keys
        // below, so the wizard can check signatures made here with the other half.
        const Updateserver::tSchluesselpaar paar = Updateserver::NeuesPaar();
        tProgrammKontext kontext;
        kontext.Schluessel = Testdaten::Schluessel();
        kontext.Schluessel->UpdateSignaturSchluessel = paar.Oeffentlich;
        QTemporaryDir arbeit, registratur;
        // Gives the context a registry in a temporary folder, so the run does not depend on
        // settings of the machine.
        kontext.Registratur = Registrierung(registratur.path());
        // The installer is a small shell script that writes this file. Its existence is the proof
        // that the installer was really started, not just downloaded.
        const QString marke = arbeit.filePath("installiert");
        const QByteArray installer = "#!/bin/sh\necho fertig > '" + marke.toUtf8() + "'\n";
        // The server's files are prepared with the same text the program holds encrypted in its
        // keys, so it is decrypted here and handed to each call of Lege.
        const QString updateschluessel = Schluesseleinstellungen::EntschluesseText(kontext.Schluessel->Updatetext, *kontext.Schluessel);
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(arbeit.path()); // the installer is left in the working folder
        // The working folder belongs to the whole process. This guard is destroyed before
        // `arbeit`, so the process has left the temporary folder by the time that folder is
        // removed, also after a failed check.
        const auto zurueck = qScopeGuard([vorher] { QDir::setCurrent(vorher); });

        // One run of "Update?": `bediene` is the user in the wizard.
        SkriptBenutzer benutzer;
        // Builds a new TAbout, lets `bediene` act in its wizard and returns whether the program is
        // asked to end. References are enough for the captures, because Aktualisiere() comes back
        // only after the wizard has been handled.
        auto lauf = [&](const std::function<void(TUpdateAssistent&)>& bediene) {
            auto info = std::make_unique<TAbout>(kontext, benutzer);
            // Address and certificate have to be set before Aktualisiere(), so that the request
            // goes to the test's own server and its certificate is accepted.
            info->Updateadresse = QUrl(server.Adresse("zantor_update.inf"));
            info->CaDatei = server.Zertifikat();
            // Aktualisiere() blocks while the wizard is open, so the user's part must be scheduled
            // beforehand. With a delay of 0 it runs as soon as the wizard's event loop turns.
            // `info` as context drops the call if the dialog is gone by then.
            QTimer::singleShot(0, info.get(), [&info, &bediene] {
                auto* assistent = info->findChild<TUpdateAssistent*>();
                QVERIFY(assistent && assistent->isVisible());
                QCOMPARE(assistent->windowTitle(), QString("Update für ZANTOR"));
                QCOMPARE(assistent->Text(), QString("Klicken Sie auf \"Start\", um die Prüfung zu starten"));
                bediene(*assistent);
                // Closes a wizard that `bediene` left open, as the run with the wrong signature
                // does. Otherwise Aktualisiere() would not return.
                if (assistent->isVisible())
                    assistent->reject();
            });
            info->Aktualisiere();
            return info->ProgrammEnde;
        };

        // The same version: nothing to do.
        Updateserver::Lege(server.Ordner(), ZANTOR_VERSION, installer, Updateserver::Signiere(paar, installer), updateschluessel, paar);
        // The server offers exactly the running version, so the result must be false: no end of
        // the program. The texts are compared right after the click without waiting, which
        // requires that click() returns only when the step is finished.
        QVERIFY(!lauf([](TUpdateAssistent& a) {
            a.Start->click();
            QCOMPARE(a.Text(), QString("Es ist KEINE neuere Version verfügbar"));
            QCOMPARE(a.IhreVersion->text(), QString(ZANTOR_VERSION));
            QVERIFY(a.Schliessen->isVisible() && !a.Weiter->isVisible());
            a.Schliessen->click();
        }));

        // A newer version, loaded and checked, then left without restart: the installer does not stay.
        Updateserver::Lege(server.Ordner(), "99.0.0.0", installer, Updateserver::Signiere(paar, installer), updateschluessel, paar);
        // "Start" only checks the version and "Weiter" downloads, each with a text of its own. The
        // wizard is then left at the point where only the restart is missing, so lauf() still has
        // to return false.
        QVERIFY(!lauf([](TUpdateAssistent& a) {
            a.Start->click();
            QCOMPARE(a.Text(), QString("Eine neuere Version wurde gefunden"));
            QCOMPARE(a.NeueVersion->text(), QString("99.0.0.0"));
            a.Weiter->click();
            QCOMPARE(a.Text(), QString("Das Herunterladen der Updates ist abgeschlossen"));
            QCOMPARE(a.Gesamt->value(), 100);
            QVERIFY(a.NeuStarten->isVisible());
            a.Abbrechen->click();
        }));
        // The working folder would hold both the downloaded installer and the file it writes. An
        // empty list therefore shows that the installer was removed and that it did not run.
        QVERIFY(QDir(arbeit.path()).entryList(QDir::Files).isEmpty());

        // A signature that does not fit: said on the wizard, nothing installed.
        Updateserver::Lege(server.Ordner(), "99.0.0.0", installer, Updateserver::Signiere(paar, installer + "x"), updateschluessel, paar);
        // The signature was made over the installer plus one more byte, "x", while the installer
        // is delivered without it. The version is still found as newer, and the error appears only
        // after the download.
        QVERIFY(!lauf([](TUpdateAssistent& a) {
            a.Start->click();
            a.Weiter->click();
            QCOMPARE(a.Text(), QString("Das Herunterladen der Updates ist fehlgeschlagen"));
            QVERIFY(a.findChild<QLabel*>("Detail")->text().contains("Die Signatur des Update-Pakets ist ungültig"));
            QVERIFY(a.Schliessen->isVisible() && !a.NeuStarten->isVisible());
        }));
        QVERIFY(QDir(arbeit.path()).entryList(QDir::Files).isEmpty());

        // Restart confirmed: the checked installer runs and the program is asked to end.
        Updateserver::Lege(server.Ordner(), "99.0.0.0", installer, Updateserver::Signiere(paar, installer), updateschluessel, paar);
        // Queued before the run, because the question comes up inside the blocking wizard and
        // there is no chance to answer it later.
        benutzer.Antworte(idOK);
        // The only run expected to return true: the confirmed restart sets ProgrammEnde, by which
        // the caller learns that the program should end.
        QVERIFY(lauf([](TUpdateAssistent& a) {
            a.Start->click();
            a.Weiter->click();
            a.NeuStarten->click();
        }));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Updatepaket erfolgreich überprüft - Updateprogramm wird jetzt gestartet ..."));
        // The installer runs as a process of its own, so its file may appear after lauf() has
        // returned. The test waits up to 10 seconds for it.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marke), 10000);
    }

    // The login of the central system shares the rules of TfLogin for Enter and for cancelling,
    // but has its own title, object name and tips, which are checked here.
    void zentralerLoginFragtVorDemAbbrechen()
    {
        SkriptBenutzer benutzer;
        TfQZLogin login(benutzer, QString(), 0);
        QCOMPARE(login.windowTitle(), QString("Quendozentral -  Zugangskontrolle"));
        QCOMPARE(login.objectName(), QString("TfQZLogin"));
        QCOMPARE(login.aeBN->toolTip(), QString("Quendozentral: Eingabe der Benutzerkennung (Login-Name)"));
        QCOMPARE(login.aePW->maxLength(), 20);
        QCOMPARE(login.agbAnmelden->objectName(), QString("agb_Speichern"));
        QVERIFY(!login.agbAbbrechen->toolTip().contains("Programmende")); // cancelling ends the import only
        login.Setze("sekretariat", QString(), false);
        login.show();
        QTest::keyClick(login.aeBN, Qt::Key_Return); // no password yet: on to the password
        // This test does not activate the window. Where it has not become active, no field in it
        // can have the focus, and the check accepts that instead of failing.
        QVERIFY(login.aePW->hasFocus() || !login.isActiveWindow());
        QVERIFY(login.isVisible());
        benutzer.Antworte(idNo);
        login.agbAbbrechen->click();
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Wollen Sie diesen Dialog wirklich abbrechen?"));
        QVERIFY(login.isVisible());
        // After the answer No the dialog must still be usable: the user name set before is kept,
        // and adding the password and Return accepts it.
        QTest::keyClicks(login.aePW, "Geheim-1");
        QTest::keyClick(login.aePW, Qt::Key_Return);
        QCOMPARE(login.result(), int(QDialog::Accepted));
    }

    // Follows one dialog from opening through a change of type, a file choice and a connection
    // test to saving on close. The dialog works on its own record AD, and the checks between the
    // steps show that this changes only at the end.
    void zugriffsdialogTypUndAenderung()
    {
        using Fensterteile::Teil;
        SkriptBenutzer benutzer;
        TDMMA dmma;
        QTemporaryDir quendo;
        // Creates the folder the file chooser is expected to start in; the recorded start folder
        // is compared further down.
        QDir(quendo.path()).mkpath("DB");
        tAdmindaten ad;
        ad.QuendoZugriff.ZugriffTyp = ztUDL;
        ad.QuendoZugriff.DBDateiname = "/srv/quendo.mdb"; // does not fit the type: cleared, but no change
        ad.QuendoZugriff.DBUser = {"lehrer", "geheim"};
        ad.AdminPasswort = "bleibt";
        TfQBConfig dialog(ad, dmma, quendo.path(), benutzer, QString(), 0);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Konfigurieren: Quendo-Zugriff"));
        QCOMPARE(dialog.height(), 330);
        // The parts are looked up by object name, so renaming a widget breaks this test at run
        // time and not when compiling.
        auto* datei = Teil<QLineEdit>(dialog, "afnDBDateiname");
        auto* typ = Teil<QComboBox>(dialog, "acbZugriffTyp");
        QCOMPARE(typ->count(), 2);
        QCOMPARE(datei->text(), QString());
        QVERIFY(Teil<QGroupBox>(dialog, "gbDBUser")->isVisible());
        QCOMPARE(Teil<QLineEdit>(dialog, "aeDBUserPW")->echoMode(), QLineEdit::Password);
        Teil<QCheckBox>(dialog, "aocbZeigeDBUserPW")->setChecked(true);
        QCOMPARE(Teil<QLineEdit>(dialog, "aeDBUserPW")->echoMode(), QLineEdit::Normal);
        // The unfitting file name was cleared on opening and the password was made visible.
        // Neither may count as a change, or closing an untouched dialog would ask about saving.
        QVERIFY(!dialog.IstGeaendert());

        // Switching to an Access file hides the database user and counts as a change.
        typ->setCurrentIndex(1);
        QVERIFY(!Teil<QGroupBox>(dialog, "gbDBUser")->isVisible());
        QVERIFY(dialog.IstGeaendert());
        // The chooser starts in the installation's "DB" folder.
        benutzer.WaehleDatei(QStringLiteral(ZANTOR_TESTDATEN "/mdb/teachers.mdb"));
        Teil<QToolButton>(dialog, "afnDBDateinameKnopf")->click();
        // The entry joins the kind of dialog, the start folder and the filter with colons. The
        // start folder is the installation path followed by "/DB/".
        QCOMPARE(benutzer.Dateidialoge.last(), "oeffnen:" + quendo.path() + "/DB/:MDB-Quendodatenbankdatei (*.MDB *.mdb)");
        QCOMPARE(benutzer.Dateititel.last(), QString("Auswahl einer MDB-Quendodatenbankdatei für QuendoKTA-Datenbank"));
        QCOMPARE(datei->text(), QString(ZANTOR_TESTDATEN "/mdb/teachers.mdb"));

        // The test connects with what the dialog shows and closes again; the record is not touched yet.
        benutzer.Antworte(idOK);
        Teil<QToolButton>(dialog, "agb_VerbindungTesten")->click();
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Verbindung erfolgreich!"));
        // The test uses the shared database object, so the connection has to be closed again and
        // must not stay open behind the dialog.
        QVERIFY(!dmma.IstVerbunden());
        // The combo box already shows the Access type, while the record keeps the old one until
        // the dialog is saved.
        QCOMPARE(dialog.AD.QuendoZugriff.ZugriffTyp, ztUDL);

        // The close box asks; Yes saves the four values and leaves the rest alone.
        benutzer.Antworte(idYes);
        dialog.close();
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Daten wurden geändert - Daten speichern?"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.AD.QuendoZugriff.ZugriffTyp, ztMDB);
        QCOMPARE(dialog.AD.QuendoZugriff.DBDateiname, QString(ZANTOR_TESTDATEN "/mdb/teachers.mdb"));
        QCOMPARE(dialog.AD.AdminPasswort, QString("bleibt"));
        // Confirms that each question scripted above was really asked; an answer left over would
        // mean that a question did not appear.
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    /** Escape asks as the close box does when something changed; the data link chooser carries its title. */
    void zugriffsdialogEscapeFragt()
    {
        using Fensterteile::Teil;
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tAdmindaten ad;
        ad.QuendoZugriff.ZugriffTyp = ztUDL;
        TfQBConfig dialog(ad, dmma, QString(), benutzer, QString(), 0);
        dialog.show();
        benutzer.WaehleDatei(QString());
        Teil<QToolButton>(dialog, "afnDBDateinameKnopf")->click();
        QCOMPARE(benutzer.Dateititel.last(), QString("Auswahl einer MS-Datenbankverknüpfungsdatei für QuendoKTA-Datenbank"));
        // One typed text is enough to make the dialog count as changed, and only that leads to the
        // question on Escape.
        QTest::keyClicks(Teil<QLineEdit>(dialog, "aeDBUserBN"), "sekretariat");
        benutzer.Antworte(idNo);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Daten wurden geändert - Daten speichern?"));
        // No discards and still closes. The typed user name must not have reached the record,
        // which the check of B_LoginName shows.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.AD.QuendoZugriff.DBUser.B_LoginName, QString());
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    // The connection test fails on a missing file, and the dialog must survive it and still be
    // saved. The request count at the end covers both dialogs together.
    void zugriffsdialogTestFehlschlagUndF11()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tAdmindaten ad;
        ad.QuendoZugriff.ZugriffTyp = ztMDB;
        ad.QuendoZugriff.DBDateiname = "/nicht/da.mdb";
        TfQBConfig dialog(ad, dmma, QString(), benutzer, QString(), 0);
        dialog.show();
        benutzer.Antworte(idOK);
        Fensterteile::Teil<QToolButton>(dialog, "agb_VerbindungTesten")->click();
        QCOMPARE(benutzer.Anfragen().size(), size_t(1)); // the message of the open only
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Quendo-Datenbank nicht gefunden!"));
        // F11 saves without a question; the close box without changes does not ask.
        QTest::keyClick(&dialog, Qt::Key_F11);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        TfQBConfig zweiter(ad, dmma, QString(), benutzer, QString(), 0);
        zweiter.show();
        zweiter.close();
        QCOMPARE(zweiter.result(), int(QDialog::Rejected));
        // Still the one message from the failed connection test, so neither F11 in the first
        // dialog nor the close box of the second asked anything.
        QCOMPARE(benutzer.Anfragen().size(), size_t(1));
    }

    void einstellungenOeffnenDenZugriffsdialog()
    {
        SkriptBenutzer benutzer;
        tMADat madat;
        tModulStartParameter start;
        TfParameter dialog(madat, start, benutzer);
        QList<tMADat> gespeichert;
        // Collects each record the dialog wants written at once, so the test can count the writes
        // and look at their content.
        dialog.SpeichereSofort = [&](const tMADat& m) { gespeichert << m; };
        benutzer.Zugriffskonfiguration([](tAdmindaten& ad) {
            ad.QuendoZugriff.DBDateiname = "/srv/quendo.mdb";
            return true;
        });
        // The two functions stand for the access dialog and are used in order. The first changes
        // the file name and reports saved, the second reports cancelled, so two clicks open two
        // windows but cause one write.
        benutzer.Zugriffskonfiguration([](tAdmindaten&) { return false; });
        dialog.agb_QuendoZugriff->click();
        dialog.agb_QuendoZugriff->click();
        QCOMPARE(benutzer.Fenster, (QStringList{"zugriff", "zugriff"}));
        QCOMPARE(gespeichert.size(), 1); // written at once when saved, not when cancelled
        QCOMPARE(gespeichert.first().Admindaten.QuendoZugriff.DBDateiname, QString("/srv/quendo.mdb"));
    }

    /**
     * The settings dialog fits the screen it opens on, also when its texts are twice their size (as on a
     * screen at 200 %): its groups scroll, and Tab brings each control into view.
     */
    void einstellungenPassenAufDenBildschirm()
    {
        SkriptBenutzer benutzer;
        tMADat madat;
        tModulStartParameter start;
        TfParameter dialog(madat, start, benutzer);
        QFont gross = dialog.font();
        // Enlarged before show(), so that the dialog chooses its first size with the large font
        // already.
        gross.setPointSizeF(gross.pointSizeF() * 2.5);
        dialog.setFont(gross);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The available area leaves out task bars and the like, so the height is compared with the
        // room a window can really use.
        const QRect frei = dialog.screen()->availableGeometry();
        QVERIFY2(dialog.height() < frei.height(), qPrintable(QStringLiteral("%1 ≥ %2").arg(dialog.height()).arg(frei.height())));
        auto* bereich = dialog.findChild<QScrollArea*>(QStringLiteral("Rollbereich"));
        QVERIFY(bereich);
        // A range above 0 means that the content is higher than the visible part and the groups
        // really scroll; otherwise the Tab check below would prove nothing. The layout may settle
        // after showing, hence the waiting form.
        QTRY_VERIFY2(bereich->verticalScrollBar()->maximum() > 0,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(dialog.height()).arg(bereich->widget()->height()).arg(bereich->viewport()->height())));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.leAktenzeichen->setFocus();
        // The second search continues from where the first ended, so the spin box has to come
        // after the design box in the Tab order or be reached by going round.
        for (QWidget* ziel : {static_cast<QWidget*>(dialog.aocbDesign), static_cast<QWidget*>(dialog.aoseSicherungen)}) {
            // The focus may sit in an inner part of the control, such as the line edit of a combo
            // or spin box, so an ancestor counts as reached. The limit of 40 steps ends the loop
            // if Tab does not get there.
            for (int i = 0; i < 40 && QApplication::focusWidget() != ziel && !ziel->isAncestorOf(QApplication::focusWidget()); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == ziel || ziel->isAncestorOf(QApplication::focusWidget()), ziel->objectName().toUtf8().constData());
            // The control's rectangle in the coordinates of the visible part. contains() demands
            // that it lies inside completely; a control cut off at the edge fails.
            const QRect sichtbar(ziel->mapTo(bereich->viewport(), QPoint(0, 0)), ziel->size());
            QVERIFY2(bereich->viewport()->rect().contains(sichtbar), ziel->objectName().toUtf8().constData());
        }
    }

    // Opens the settings with a filled record, changes the fields as a user would and compares the
    // record after saving. The administrator's login name in the record is what makes the password
    // group visible.
    void einstellungenFuellenUndUebernehmen()
    {
        tMADat madat;
        // The record separates the lines with "~" and also ends with one. The memo shows two lines
        // without an empty third.
        madat.ZOFParameter.Dienststelle = "Grundschule Süd~Weißdornweg 3~";
        madat.ZOFParameter.Schulnummer = "123456";
        madat.Admindaten.AdminPasswort = "PBKDF2-SHA256$gespeichert";
        madat.Benutzerdaten.B_LoginName = "MAAdmin";
        tModulStartParameter start;
        SkriptBenutzer benutzer;
        TfParameter dialog(madat, start, benutzer);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ZOF - Einstellungen"));
        QCOMPARE(dialog.Memo_Dienststelle->toPlainText(), QStringLiteral("Grundschule Süd\nWeißdornweg 3"));
        QCOMPARE(dialog.leSchulnummer->maxLength(), 6);
        QCOMPARE(dialog.leAnzahlMinuten->maxLength(), 5);
        QCOMPARE(dialog.leSchulform->maxLength(), 2);
        dialog.show();
        QVERIFY(dialog.gbBenutzerdaten->isVisible());
        QVERIFY(dialog.aeAdminPW->text().isEmpty()); // the stored password is never shown
        QVERIFY(dialog.agb_QuendoZugriff->isVisible());

        // The line break at the end must not lead to an empty line in the record: three lines give
        // three "~", the last one at the end, and not four.
        dialog.Memo_Dienststelle->setPlainText("Gymnasium Nord\nAm Wall 1\n12345 Musterstadt\n"); // Enter after the last line
        QTest::keyClicks(dialog.leSchulnummer, "1234567");                                        // one too many for the field
        dialog.leSchulnummer->setText(dialog.leSchulnummer->text());
        // Saving brings the number into the five-digit form of the record, "60" to "06000", and
        // tells the user so in a message with both values.
        dialog.leAnzahlMinuten->setText("60");
        dialog.aocbZeigeAdminPW->setChecked(true);
        QCOMPARE(dialog.aeAdminPW->echoMode(), QLineEdit::Normal);
        dialog.aeAdminPW->setText("Neu-Geheim");
        QCOMPARE(dialog.aoseSicherungen->value(), 20); // earlier versions kept, as the settings default
        QCOMPARE(dialog.aoseSicherungen->maximum(), 999);
        // 0 is a valid value with a text of its own in place of the number, and it has to be saved
        // as 0 and not fall back to the default of 20.
        dialog.aoseSicherungen->setValue(0);
        QCOMPARE(dialog.aoseSicherungen->text(), QStringLiteral("keine"));
        QTest::keyClicks(dialog.leSchulform, "15"); // no school form of the office: the "5" is refused
        QCOMPARE(dialog.leSchulform->text(), QStringLiteral("1"));
        dialog.leSchulform->clear();
        // The row is queued before the double click, because the list asks for the choice as soon
        // as it opens.
        benutzer.WaehleZeile("09");
        QTest::mouseDClick(dialog.leSchulform, Qt::LeftButton);
        QCOMPARE(dialog.leSchulform->text(), QStringLiteral("09"));
        // The same list by keyboard: F4, Alt+Down and Space open it.
        for (const auto& [taste, mod, schluessel] : {std::tuple{Qt::Key_F4, Qt::NoModifier, "03"}, std::tuple{Qt::Key_Down, Qt::AltModifier, "05"},
                                                     std::tuple{Qt::Key_Space, Qt::NoModifier, "09"}}) {
            // The keys differ from what the field holds at that moment: "09" becomes "03", then
            // "05", then "09" again. A key that did not open the list would leave the old value
            // and be noticed.
            benutzer.WaehleZeile(QString::fromLatin1(schluessel));
            QTest::keyClick(dialog.leSchulform, taste, mod);
            QCOMPARE(dialog.leSchulform->text(), QString::fromLatin1(schluessel));
        }
        benutzer.Antworte(idOK); // the minutes message
        dialog.tbSpeichern->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const tZOFParameter& p = dialog.MADat.ZOFParameter;
        QCOMPARE(p.Dienststelle, QStringLiteral("Gymnasium Nord~Am Wall 1~12345 Musterstadt~"));
        QCOMPARE(p.Schulnummer, QStringLiteral("123456"));
        QCOMPARE(p.Schulform, QStringLiteral("09"));
        QCOMPARE(p.AnzahlMinuten, QStringLiteral("06000"));
        QCOMPARE(benutzer.Letzte().Inhalt, QStringLiteral("60 -> 06000"));
        // A typed password replaces the stored one; the record holds the text as entered when the
        // dialog closes.
        QCOMPARE(dialog.MADat.Admindaten.AdminPasswort, QStringLiteral("Neu-Geheim"));
        QCOMPARE(dialog.MADat.AnzahlSicherungen, 0);
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    /**
     * In the central module the school number is the environment's: shown from the central user, read-only,
     * saved into the form data; "Quendo-Zugriff" opens nothing, also in the first run (no access record yet).
     */
    void zentralmodulSchulnummerUndZugriff()
    {
        tMADat madat;
        // Differs on purpose from the number of the central user, so the field shows which of the
        // two was taken. Saving must then overwrite this one in the form data.
        madat.ZOFParameter.Schulnummer = "999999";
        madat.Admindaten.QuendoZugriff.ZugriffTyp = ztZentral;
        madat.Admindaten.QuendoZugriff.ZentralUser.SchulNr = "123456";
        tModulStartParameter start;
        start.SN = "123456";
        start.QuendozentralModus = true;
        SkriptBenutzer benutzer;
        TfParameter dialog(madat, start, benutzer);
        dialog.show();
        QCOMPARE(dialog.leSchulnummer->text(), QStringLiteral("123456"));
        QVERIFY(dialog.leSchulnummer->isReadOnly());
        QVERIFY(!dialog.agb_QuendoZugriff->isVisible());
        dialog.tbSpeichern->click();
        QCOMPARE(dialog.MADat.ZOFParameter.Schulnummer, QStringLiteral("123456"));

        // First run of the central module: the access record is still the local default.
        tMADat erst;
        // Uses the same start parameters as before and an empty record. The hidden button thus
        // follows from the start mode, while the school number stays editable because the record
        // does not yet name the central access.
        TfParameter ersterLauf(erst, start, benutzer);
        ersterLauf.show();
        QVERIFY(!ersterLauf.agb_QuendoZugriff->isVisible());
        ersterLauf.agb_QuendoZugriff->click(); // Alt+Z reaches a hidden button's shortcut no more than a click
        // In Qt, click() also works on a hidden button as long as it is enabled, so hiding alone
        // would not be enough for this check.
        QVERIFY(benutzer.Fenster.isEmpty());
        QVERIFY(!ersterLauf.leSchulnummer->isReadOnly());
    }

    // Two separate rules are checked: the password group depends on the login name, the access
    // button on the start parameter OhneQuendoZugriff.
    void nurDerAdministratorSiehtDasPasswort()
    {
        tMADat madat;
        madat.Benutzerdaten.B_LoginName = "Sekretariat";
        madat.Admindaten.AdminPasswort = "bleibt";
        tModulStartParameter start;
        start.OhneQuendoZugriff = true;
        SkriptBenutzer benutzer;
        TfParameter dialog(madat, start, benutzer);
        dialog.show();
        QVERIFY(!dialog.gbBenutzerdaten->isVisible());
        QVERIFY(!dialog.agb_QuendoZugriff->isVisible());
        dialog.tbSpeichern->click();
        QCOMPARE(dialog.MADat.Admindaten.AdminPasswort, QStringLiteral("bleibt")); // an empty field keeps it
    }

    /** "Symbole" in the settings: a preview from the icon store, or a message and back to "Farbig" without it. */
    void symbolwahlMitUndOhneIconstore()
    {
        QTemporaryDir schule;
        tModulStartParameter start;
        // The slash at the end is needed because the path is put directly before the file name, as
        // the expected message with "/Icons.db3" shows.
        start.VorlagenPath = schule.path() + "/";
        tMADat madat;
        SkriptBenutzer benutzer;
        TfParameter dialog(madat, start, benutzer);
        tIconDat icons;
        dialog.Icons = &icons;
        QToolButton* knopf = dialog.tbSpeichern;
        // Icons cannot be compared directly, so the button's look is kept as an image of fixed
        // size. The later comparisons have to ask for the same 32 by 32.
        const QImage farbig = knopf->icon().pixmap(32, 32).toImage();

        benutzer.Antworte(idOK);
        dialog.aorgIcons[2]->click();
        QCOMPARE(benutzer.Letzte().Titel, QStringLiteral("Darstellung ändern"));
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Fehler: Die Darstellung der Symbole kann nicht geändert werden!"));
        QCOMPARE(benutzer.Letzte().Inhalt, "Datei " + schule.path() + "/Icons.db3 fehlt!");
        // After the message the choice must jump back, or the dialog would show and save a look
        // that cannot be displayed.
        QVERIFY(dialog.aorgIcons[0]->isChecked());

        // The store appears (copied by the administrator): it is looked up again and used.
        QVERIFY(QFile::copy(QString(ZANTOR_DATEN_BAU "/vorlagen/Icons.db3"), schule.path() + "/Icons.db3"));
        dialog.aorgIcons[2]->click();
        QCOMPARE(icons.ColID, 2);
        QVERIFY(knopf->icon().pixmap(32, 32).toImage() != farbig);
        dialog.aorgIcons[0]->click();
        QCOMPARE(knopf->icon().pixmap(32, 32).toImage(), farbig);
        // Only the first attempt, without the store, led to a message; the second choice and the
        // way back to "Farbig" were silent.
        QCOMPARE(benutzer.Anfragen().size(), size_t(1));
    }

    void designVorschauUndAbbrechen()
    {
        // The palette belongs to the whole application, so the test sets a known design before
        // taking the colour to compare with. The record gets the same number, so that cancelling
        // has to lead back to it.
        Erscheinungsbild::SetzeDesign(6);
        const QColor vorher = QApplication::palette().color(QPalette::Window);
        tMADat madat;
        madat.Design = 6;
        tModulStartParameter start;
        SkriptBenutzer benutzer;
        TfParameter dialog(madat, start, benutzer);
        dialog.show();
        QCOMPARE(dialog.aocbDesign->currentText(), QStringLiteral("Office 2003 klassisch"));
        dialog.aocbDesign->setCurrentIndex(21); // "Office 2019 Schwarz": a dark look at once
        // Lightness runs from 0 to 255, so below 80 is clearly dark. The palette changes on the
        // mere selection, before anything is saved.
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);
        QVERIFY(dialog.DesignWechsel);
        dialog.tbAbbrechen->click();
        // Cancelling has to undo the preview in the whole application as well as leave the
        // record's design number at 6.
        QCOMPARE(QApplication::palette().color(QPalette::Window), vorher);
        QCOMPARE(dialog.MADat.Design, 6);
    }

    void deutscheTexteVonQt()
    {
        if (!Erscheinungsbild::LadeDeutscheTexte())
            ZANTOR_FEHLT(QStringLiteral("Qts deutsche Übersetzungen (Debian-Paket qt6-translations-l10n)"));
        // Only the native form of a key name is translated; the portable form stays English and
        // would say nothing about the loaded texts.
        QCOMPARE(QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText), QStringLiteral("Einfg"));
        QCOMPARE(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText), QStringLiteral("Entf"));
        QFileDialog dialog;
        // A native dialog of the desktop has no Qt buttons to look at, so Qt's own is forced. The
        // "&" that marks the shortcut letter is removed before comparing.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QStringList texte;
        for (QDialogButtonBox* knoepfe : dialog.findChildren<QDialogButtonBox*>())
            for (QAbstractButton* knopf : knoepfe->buttons())
                texte << knopf->text().remove('&');
        QVERIFY2(texte.contains("Abbrechen") && (texte.contains("Öffnen") || texte.contains("Auswählen")), qPrintable(texte.join('|')));

        // The printer choice confirms a choice; it does not print.
        QtBenutzerdialoge dialoge;
        QStringList annehmen;
        // The printer choice blocks until it is closed, so the look at its buttons is scheduled
        // first and runs inside its event loop. Closing the window at the end lets the call
        // return, and without a choice it has to return false.
        QTimer::singleShot(100, [&] {
            QWidget* offen = QApplication::activeModalWidget();
            QVERIFY(offen);
            for (QDialogButtonBox* knoepfe : offen->findChildren<QDialogButtonBox*>())
                for (QAbstractButton* knopf : knoepfe->buttons())
                    if (knoepfe->buttonRole(knopf) == QDialogButtonBox::AcceptRole)
                        annehmen << knopf->text();
            offen->close();
        });
        QVERIFY(!dialoge.ZeigeDruckerwahl(QString()));
        QCOMPARE(annehmen, QStringList{"Übernehmen"});
    }

    // Several designs may share a window colour, so at least 15 different ones among the 25 are
    // enough. This catches designs that all fall back to one look.
    void designsSehenVerschiedenAus()
    {
        QSet<QRgb> farben;
        for (int i = 0; i < 25; ++i)
            farben.insert(Erscheinungsbild::Designbild(i).Palette.color(QPalette::Window).rgb());
        QVERIFY2(farben.size() >= 15, qPrintable(QString::number(farben.size())));
        QVERIFY(Erscheinungsbild::Designbild(14).Dunkel && !Erscheinungsbild::Designbild(13).Dunkel);
        // An index beyond the last design must not fail: 99 gives the same style as 24, the last
        // one.
        QCOMPARE(Erscheinungsbild::Designbild(99).Stil, Erscheinungsbild::Designbild(24).Stil);
    }
};

// Creates the QApplication the windows need and runs the private slots as tests. The moc file has
// to be included at the end because the classes with Q_OBJECT are defined in a source file and not
// in a header.
QTEST_MAIN(TestEinrichtungsfenster)
#include "TestEinrichtungsfenster.moc"
