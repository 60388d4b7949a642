/*
 * Runs the whole program window on a real X display through one long scenario, from the first
 * start over export, import, help and filter to the archive of earlier periods. The dialogs on the
 * way are modal, so the test scripts them in advance: steps are queued first, then the call that
 * opens the windows is made, and a timer hands each new modal window to the next step while that
 * call is still waiting. After the call the test checks that the queue is empty and looks at the
 * model, the files and the palette. The sections build on each other's rows, design and open
 * period, so their order matters. Pictures of the windows are saved along the way.
 */
#include "Fensterteile.h"
#include "Testdaten.h"
#include "app/Darstellung.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/app/QtBenutzerdialoge.h"
#include "ui/auxiliary/TFDatenschutzGenderInfo.h"
#include "ui/auxiliary/TfParameter.h"
#include "ui/auxiliary/UpdateAssistent.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/Fenstertitel.h"
#include "ui/basis/FilterKopf.h"
#include "ui/basis/Hilfefenster.h"
#include "ui/basis/TFAusWahl.h"
#include "ui/basis/TaskDialog.h"
#include "ui/basis/TfLogin.h"
#include "ui/output/TFVerlauf.h"
#include "ui/register/KaestchenKopf.h"
#include "ui/register/RegisterAnsicht.h"
#include "ui/register/TFZANTOR.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>

namespace {

/**
 * Plays the user at a real screen: each step acts on the next modal window that opens, through its
 * widgets, as mouse and keyboard would.
 */
class Bediener : public QObject {
public:
    using tSchritt = std::function<bool(QWidget*)>; ///< false: not the window this step expects

    // A modal dialog runs its own event loop, in which this timer keeps firing. That is how the
    // steps get their turn while the test itself is stuck in the call that opened the dialog.
    Bediener()
    {
        connect(&m_takt, &QTimer::timeout, this, &Bediener::Schaue);
        m_takt.start(50);
    }
    // Must be called before the action that opens the window, since that action may not return
    // until the window is closed. `fenster` is just a label for messages and is never compared
    // with the real window; recognising the window is up to `schritt`.
    void Dann(const QString& fenster, tSchritt schritt) { m_schritte.push_back({fenster, std::move(schritt)}); }
    // Also true after a failed step, because a failure empties the queue; the failure itself has
    // been reported through qFail by then.
    bool Fertig() const { return m_schritte.empty(); }
    // Labels of the steps done so far, in order. Checks on Fertig() print them to show how far the
    // script got.
    QStringList Gesehen;

private:
    // Gives a window at most one step in a row: the last one served is skipped until another
    // window has had its step. The access dialog thus gets two steps, one before and one after the
    // message that opens on top of it.
    void Schaue()
    {
        QWidget* fenster = QApplication::activeModalWidget();
        // A window just served may still be open for some ticks while it closes, and must not use
        // up the step meant for its successor. With no steps left, an open modal window is left
        // alone and stays open, so each expected dialog needs its step.
        if (!fenster || fenster == m_zuletzt || m_schritte.empty() || !fenster->isVisible())
            return;
        // A copy, so the running step does not depend on the queue's contents.
        auto [name, schritt] = m_schritte.front();
        // Every window has a title, whole in its title bar.
        if (fenster->windowTitle().isEmpty() || fenster->width() < Fenstertitel::NoetigeBreite(*fenster)) {
            QTest::qFail(
                qPrintable(QStringLiteral("Titel fehlt oder passt nicht: '%1' in %2 Pixeln").arg(fenster->windowTitle()).arg(fenster->width())),
                __FILE__, __LINE__);
            // Dropping the remaining steps avoids follow-up errors, and closing the window lets
            // the call waiting on it continue.
            m_schritte.clear();
            fenster->close();
            return;
        }
        if (!schritt(fenster)) {
            QTest::qFail(qPrintable("Erwartet: " + name + ", offen: " + fenster->objectName() + " / " + fenster->windowTitle()), __FILE__, __LINE__);
            m_schritte.clear();
            fenster->close();
            return;
        }
        Gesehen << name;
        // Set after the step has succeeded, together with removing it from the queue; from here on
        // the next step waits for a different window.
        m_zuletzt = fenster;
        m_schritte.pop_front();
    }

    QTimer m_takt;
    // Guarded: the next dialog, made in the frame the last one left, may get the same address.
    QPointer<QWidget> m_zuletzt;
    // The front is the next step; its label and action stay paired.
    std::deque<std::pair<QString, tSchritt>> m_schritte;
};

/** A picture of a window (or with `ganz` the whole screen, popups included) beside the test results (ZANTOR_ARTEFAKTE). */
bool Festhalten(QWidget& fenster, const QString& name, bool ganz = false)
{
    // Shown and painted: the window is exposed and the updates it posted are done.
    if (!QTest::qWaitForWindowExposed(&fenster))
        return false;
    // Exposure alone does not mean that text typed or colours changed just before are painted yet;
    // handling the pending events brings the picture up to date.
    QCoreApplication::processEvents();
    // Window id 0 stands for the whole screen. It is needed for popups, which are windows of their
    // own and would be missing from a grab of `fenster`.
    const QPixmap bild = fenster.screen()->grabWindow(ganz ? 0 : fenster.winId());
    const QString ordner = qEnvironmentVariable("ZANTOR_ARTEFAKTE", QDir::tempPath());
    QDir().mkpath(ordner);
    // The width check rejects a grab that is practically empty. The file suffix in `name` selects
    // the image format. Many steps ignore this result, so there a missing picture does not stop
    // the script; calls inside QVERIFY do fail the test.
    return !bild.isNull() && bild.width() > 200 && bild.save(ordner + QLatin1Char('/') + name);
}

// Clicks the button that stands for the result `ergebnis`. Returns false if the window is no
// TaskDialog or has no such button, which the step passes on as its failure. The message text is
// not compared, so the order of the queue tells which question is being answered.
bool DrueckeKnopf(QWidget* fenster, int ergebnis)
{
    auto* dialog = qobject_cast<TaskDialog*>(fenster);
    if (!dialog || !dialog->Knopf(ergebnis))
        return false;
    dialog->Knopf(ergebnis)->click();
    return true;
}

} // namespace

// Holds a single test slot on purpose of its shared state: window, context and model live through
// the whole scenario.
class TestEchtesFenster : public QObject {
    Q_OBJECT

private slots:
    void ersterStartBisZumExport()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb") || qEnvironmentVariableIsEmpty("DISPLAY"))
            ZANTOR_FEHLT(QStringLiteral("Das echte Fenster braucht einen X-Server: xvfb-run (Debian-Paket xvfb)"));
        // Declared before the context and the window, so they are destroyed after them and the
        // folders exist as long as anything uses them. The empty settings folder is what makes
        // this a first start.
        QTemporaryDir schule, registrierung;
        const QString startpasswort = Testdaten::Schluessel().Startpasswort;

        tProgrammKontext kontext;
        kontext.Registratur = Registrierung(registrierung.path());
        // A fixed day keeps whatever asks the context for today's date independent of when the
        // test runs.
        kontext.Heute = [] { return QDate(2021, 6, 15); };
        // Dialogs and window need each other: the window takes the dialogs in its constructor, so
        // these start without an owner and get it through SetzeBesitzer afterwards.
        QtBenutzerdialoge dialoge(nullptr, &kontext);
        TFZANTOR fenster(kontext, dialoge);
        dialoge.SetzeBesitzer(&fenster);

        Bediener bediener;
        bediener.Dann("Hinweise", [](QWidget* w) {
            auto* h = qobject_cast<TFDatenschutzGenderInfo*>(w);
            // The comma expression clicks and then yields true; with a window of another type `h`
            // is null and the step fails without clicking.
            return h && (h->tbBestaetigen->click(), true);
        });
        bediener.Dann("Ersteinrichtung", [](QWidget* w) { return DrueckeKnopf(w, idOK); });
        bediener.Dann("Anmeldung", [startpasswort](QWidget* w) {
            auto* login = qobject_cast<TfLogin*>(w);
            // The login must already suggest the administrator's name, as the step types nothing
            // but the password.
            if (!login || login->Benutzer() != QStringLiteral("MAAdmin"))
                return false;
            QTest::keyClicks(login->aePW, startpasswort);
            Festhalten(*login, QStringLiteral("anmeldung.png"));
            QTest::keyClick(login->aePW, Qt::Key_Return);
            return true;
        });
        bediener.Dann("Einstellungen", [](QWidget* w) {
            auto* p = qobject_cast<TfParameter*>(w);
            if (!p)
                return false;
            // keyClicks inserts at the cursor, so old content has to go first or the number would
            // be appended to it.
            p->leSchulnummer->clear();
            QTest::keyClicks(p->leSchulnummer, QStringLiteral("123456"));
            // A dark design, chosen here, takes the main window once saved.
            p->aocbDesign->setCurrentIndex(static_cast<int>(Darstellung::Designnamen().indexOf(QStringLiteral("Office 2016 Schwarz"))));
            Festhalten(*p, QStringLiteral("einstellungen.png"));
            p->tbSpeichern->click();
            return true;
        });
        // The school database is not configured yet: the message, then the access dialog on an Access file.
        bediener.Dann("Zugriff nicht konfiguriert", [](QWidget* w) { return DrueckeKnopf(w, idOK); });
        const QString mdb = QStringLiteral(ZANTOR_TESTDATEN "/mdb/teachers.mdb");
        bediener.Dann("Zugriffsdialog", [mdb](QWidget* w) {
            if (w->objectName() != QStringLiteral("TfQBConfig"))
                return false;
            auto* typ = Fensterteile::Teil<QComboBox>(*w, QStringLiteral("acbZugriffTyp"));
            typ->setCurrentIndex(1);
            if (Fensterteile::Teil<QWidget>(*w, QStringLiteral("gbDBUser"))->isVisible())
                return false; // no database user for an Access file
            auto* datei = Fensterteile::Teil<QLineEdit>(*w, QStringLiteral("afnDBDateiname"));
            datei->clear();
            QTest::keyClicks(datei, mdb);
            Festhalten(*w, QStringLiteral("quendo-zugriff.png"));
            // The click opens a message on top of this dialog. Run directly, it could hold this
            // step until that message closes, while the step is still at the front of the queue.
            // Posted with a delay of 0, it runs after the step has returned and been removed.
            QTimer::singleShot(0, Fensterteile::Teil<QToolButton>(*w, QStringLiteral("agb_VerbindungTesten")), &QToolButton::click);
            return true;
        });
        bediener.Dann("Verbindung erfolgreich", [](QWidget* w) {
            auto* dialog = qobject_cast<TaskDialog*>(w);
            return dialog && dialog->findChild<QLabel*>() && DrueckeKnopf(w, idOK);
        });
        bediener.Dann("Zugriff speichern", [](QWidget* w) {
            // The same dialog as two steps earlier. It is accepted again because the success
            // message was served in between.
            if (w->objectName() != QStringLiteral("TfQBConfig"))
                return false;
            Fensterteile::Teil<QToolButton>(*w, QStringLiteral("agb_Speichern"))->click();
            return true;
        });
        bediener.Dann("Startmonat festlegen", [](QWidget* w) { return DrueckeKnopf(w, idOK); });
        bediener.Dann("Startmonat", [](QWidget* w) {
            auto* auswahl = qobject_cast<TFAusWahl*>(w);
            if (!auswahl)
                return false;
            QTest::keyClicks(auswahl->aeAuswahl, QStringLiteral("21/03"));
            auswahl->agbWaehlen->click();
            return true;
        });

        // All steps queued so far are played inside this call; it returns when the last dialog of
        // the start is closed.
        QVERIFY(!fenster.Starte({QStringLiteral("SV=") + schule.path()}).Gestoppt);
        QVERIFY2(bediener.Fertig(), qPrintable(bediener.Gesehen.join(", ")));
        QCoreApplication::processEvents();
        // Lightness runs from 0 to 255, so a value below 100 shows that the dark design chosen in
        // the settings step has reached the window.
        QVERIFY2(fenster.palette().color(QPalette::Window).lightness() < 100,
                 qPrintable(fenster.palette().color(QPalette::Window).name() + " " + QApplication::palette().color(QPalette::Window).name() + " " +
                            QString::number(kontext.MADat.Design)));
        // The first start centres the window on the screen, its title bar on the screen too.
        const QRect frei = fenster.screen()->availableGeometry();
        // Two pixels of tolerance absorb the rounding of integer centres.
        QVERIFY2(qAbs(fenster.geometry().center().x() - frei.center().x()) <= 2 && qAbs(fenster.geometry().center().y() - frei.center().y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(fenster.x()).arg(fenster.y()).arg(fenster.width()).arg(fenster.height())));
        // frameGeometry() includes the title bar, which geometry() leaves out.
        QVERIFY(fenster.frameGeometry().top() >= frei.top());
        QCOMPARE(kontext.MADat.ZOFParameter.Schulnummer, QStringLiteral("123456"));
        QCOMPARE(kontext.MADat.Admindaten.QuendoZugriff.ZugriffTyp, ztMDB);
        QCOMPARE(kontext.MADat.Admindaten.QuendoZugriff.DBDateiname, mdb);
        QVERIFY(!kontext.DMMA.IstVerbunden()); // the test closed its connection

        // This reference is used up to the end, also after a new period and an archived one have
        // been loaded, so the window has to keep the same model object.
        RegisterModell& m = fenster.Modell();
        QCOMPARE(m.BestimmeMonate().at(0), QStringLiteral("21/03"));
        // Row 0 holds the captions, so the first teacher is in row 1.
        Testdaten::GueltigeLehrerzeile(m, 1, QStringLiteral("Weiß"), QStringLiteral("Eva"));
        auto* tabelle = Fensterteile::Teil<RegisterAnsicht>(fenster, QStringLiteral("asgMA"));
        // The export starts from the current row, and its note is expected in that same row below.
        tabelle->setCurrentIndex(m.index(1, m.Spalten().NN_S()));
        bediener.Dann("Ausgabeart", [](QWidget* w) { return DrueckeKnopf(w, 100); }); // "PDF-Datei"
        Fensterteile::Aktion(fenster, QStringLiteral("Action_ZOFExport"))->trigger();
        QVERIFY(bediener.Fertig());
        const QString hinweis = m.Zelle(m.Spalten().HW_S(), 1);
        QCOMPARE(hinweis, QStringLiteral("Export nach <ZOF_SdU_Weiß_B1234565_2104-2104.pdf>"));
        QVERIFY(QFile::exists(kontext.MADat.PDFPath + QStringLiteral("ZOF_SdU_Weiß_B1234565_2104-2104.pdf")));

        // What the user sees now, kept beside the test results.
        QVERIFY(Festhalten(fenster, QStringLiteral("hauptfenster-nach-export.png")));

        // Teachers of the school database: two marked in the selection, added below the one there.
        bediener.Dann("Lehrkräfte wählen", [](QWidget* w) {
            auto* auswahl = qobject_cast<TFAusWahl*>(w);
            if (!auswahl || auswahl->windowTitle() != QStringLiteral("Lehrkräfte wählen"))
                return false;
            // Rows 0 and 2 leave a gap, which shows that single rows are marked and not a range.
            // The second plain click must keep the first mark. Item views take mouse events on
            // their viewport, and visualRect() is in its coordinates.
            for (const int zeile : {0, 2})
                QTest::mouseClick(auswahl->sgAuswahl->viewport(), Qt::LeftButton, {},
                                  auswahl->sgAuswahl->visualRect(auswahl->sgAuswahl->model()->index(zeile, 3)).center());
            Festhalten(*auswahl, QStringLiteral("lehrkraefte-waehlen.png"));
            auswahl->agbWaehlen->click();
            return true;
        });
        Fensterteile::Aktion(fenster, QStringLiteral("Action_QuendoImport"))->trigger();
        QVERIFY2(bediener.Fertig(), qPrintable(bediener.Gesehen.join(", ")));
        // One teacher from before plus the two marked ones.
        QCOMPARE(m.Lehrerzeilen(), 3);
        QVERIFY(!kontext.DMMA.IstVerbunden());
        QVERIFY(m.IstGeaendert());
        // The row count includes the caption row: 2 means captions and one teacher, whereas
        // Lehrerzeilen() above counted teachers alone.
        m.SetzeZeilenzahl(2); // back to the one teacher for the filter below

        // The about box with version, folders and parameters.
        bediener.Dann("Info", [&fenster](QWidget* w) {
            if (w->objectName() != QStringLiteral("TAbout"))
                return false;
            Festhalten(*w, QStringLiteral("info.png"));
            // F1: the manual's page on updates, in a help window that belongs to the about box.
            QTest::keyClick(w, Qt::Key_F1);
            THilfe* hilfe = fenster.Hilfefenster();
            // The about box is modal and blocks input to windows that are not its children, so
            // help opened from it has to have it as parent to be usable.
            if (!hilfe || hilfe->parentWidget() != w || hilfe->Adresse().fileName() != QStringLiteral("updates_durchfuehren.htm"))
                return false;
            auto* seite = hilfe->findChild<QTextBrowser*>(QStringLiteral("HilfeBrowser"));
            // Waits up to five seconds, since the page need not be loaded as soon as the window
            // exists.
            if (!seite || !QTest::qWaitFor([seite] { return !seite->document()->isEmpty(); }, 5000))
                return false;
            Festhalten(*hilfe, QStringLiteral("hilfe.png"));
            // In the dark design the page is still dark text on a light page.
            if (!seite || seite->palette().color(QPalette::Base).lightness() < 200 || seite->palette().color(QPalette::Text).lightness() > 100)
                return false;
            hilfe->close();
            // "Update?" opens the update's wizard on its first page.
            QTimer::singleShot(0, Fensterteile::Teil<QToolButton>(*w, QStringLiteral("agbUpdate")), &QToolButton::click);
            return true;
        });
        bediener.Dann("Update-Assistent", [](QWidget* w) {
            auto* assistent = qobject_cast<TUpdateAssistent*>(w);
            if (!assistent)
                return false;
            Festhalten(*assistent, QStringLiteral("update.png"));
            // Fetched before the cancel click, after which the wizard may no longer be there to
            // ask. The about box then has to be closed as well, or the action that opened it would
            // not return.
            QWidget* info = assistent->parentWidget();
            assistent->Abbrechen->click();
            QTimer::singleShot(0, Fensterteile::Teil<QToolButton>(*info, QStringLiteral("agbSchliessen")), &QToolButton::click);
            return true;
        });
        Fensterteile::Aktion(fenster, QStringLiteral("HM_Info"))->trigger();
        QVERIFY2(bediener.Fertig(), qPrintable(bediener.Gesehen.join(", ")));

        // With "Autofilter" the captions carry drop-downs; one open, with a value checked.
        m.SetzeZeilenzahl(3);
        Testdaten::GueltigeLehrerzeile(m, 2, QStringLiteral("Adler"), QStringLiteral("Ada"));
        kontext.MADat.AutoFilter = true;
        // The changed setting takes effect in the window through ApplyUser(), as does the icon set
        // further down.
        fenster.ApplyUser();
        const QRect pfeil = tabelle->Kopf()->FilterRechteck(m.Spalten().NN_S());
        QVERIFY(!pfeil.isEmpty());
        QTest::mouseClick(tabelle->Kopf()->viewport(), Qt::LeftButton, {}, pfeil.center());
        // The list is a popup and not a modal window, so the Bediener does not see it and the test
        // operates it directly.
        auto* liste = qobject_cast<FilterListe*>(QApplication::activePopupWidget());
        QVERIFY(liste);
        // The two names and one further entry. Checking the item at index 2 keeps row 1 (Weiß) and
        // hides row 2 (Adler), so the list is in a different order from the rows.
        QCOMPARE(liste->Liste()->count(), 3);
        liste->Liste()->item(2)->setCheckState(Qt::Checked);
        QVERIFY(tabelle->isRowHidden(2) && !tabelle->isRowHidden(1));
        QVERIFY(Festhalten(fenster, QStringLiteral("register-filter.png"), true));
        liste->close();
        // The monochrome icons from the icon store of the school's templates folder.
        QVERIFY2(kontext.Icons.DBExist, qPrintable(kontext.Icons.DBFN));
        kontext.MADat.IconSet = 2;
        fenster.ApplyUser();
        QCOMPARE(kontext.Icons.ColID, 2);
        QVERIFY(Festhalten(fenster, QStringLiteral("symbole-monochrom.png")));

        // A new period keeps the old one in the archive; "Frühere Zeiträume…" lists it, in the dark design
        // and in a light one.
        bediener.Dann("Speichern?", [](QWidget* w) { return DrueckeKnopf(w, idNo); });
        bediener.Dann("Neuer Zeitraum?", [](QWidget* w) { return DrueckeKnopf(w, idYes); });
        bediener.Dann("Erster Monat", [](QWidget* w) {
            auto* auswahl = qobject_cast<TFAusWahl*>(w);
            if (!auswahl)
                return false;
            QTest::keyClicks(auswahl->aeAuswahl, QStringLiteral("21/09"));
            auswahl->agbWaehlen->click();
            return true;
        });
        Fensterteile::Aktion(fenster, QStringLiteral("Action_AbrechungszeitraumZuordnen"))->trigger();
        QVERIFY2(bediener.Fertig(), qPrintable(bediener.Gesehen.join(", ")));
        // The new period starts in 21/09, so the old one is archived as March to August 2021. The
        // folder is derived from the current register file and must be checked now: once an
        // archived period is open, MADatei is empty.
        QVERIFY(QFileInfo::exists(QFileInfo(kontext.MADat.MADatei).absoluteDir().filePath(QStringLiteral("Archiv/2021-03_2021-08.maa"))));
        // With unsaved changes a question about saving could come first and be taken for the list
        // of periods.
        fenster.Modell().SetzeGeaendert(false);
        // Dark comes first because that design is still active from the settings step; it cancels
        // the list, so the period is still unopened for the light pass.
        for (const QString& design : {QStringLiteral("dunkel"), QStringLiteral("hell")}) {
            if (design == QStringLiteral("hell"))
                Erscheinungsbild::SetzeDesign(static_cast<int>(Darstellung::Designnamen().indexOf(QStringLiteral("Office 2016 Weiss"))));
            bediener.Dann("Frühere Zeiträume", [design](QWidget* w) {
                auto* auswahl = qobject_cast<TFAusWahl*>(w);
                // Exactly one row: the single period archived above.
                if (!auswahl || auswahl->windowTitle() != QStringLiteral("Frühere Zeiträume") || auswahl->sgAuswahl->model()->rowCount() != 1)
                    return false;
                Festhalten(*auswahl, QStringLiteral("fruehere-zeitraeume-%1.png").arg(design));
                // The light pass opens it.
                (design == QStringLiteral("hell") ? auswahl->agbWaehlen : auswahl->agbCancel)->click();
                return true;
            });
            Fensterteile::Aktion(fenster, QStringLiteral("Action_FruehereZeitraeume"))->trigger();
            QVERIFY2(bediener.Fertig(), qPrintable(bediener.Gesehen.join(", ")));
        }
        // Opened read-only: the title says which period, the grid shows its months.
        QCOMPARE(fenster.windowTitle(), QStringLiteral("ZANTOR - Abgeschlossener Zeitraum 21/03 – 21/08"));
        // The first month column's caption in row 0 is back at 21/03, although the new period
        // began with 21/09.
        QCOMPARE(m.Zelle(m.GMS(1), 0), QStringLiteral("21/03"));
        QVERIFY(kontext.MADat.MADatei.isEmpty());
        QVERIFY(Festhalten(fenster, QStringLiteral("abgeschlossener-zeitraum.png")));

        // A teacher's history: the archived period and the register shown, in a light and a dark design.
        tabelle->setFocus();
        // The history is shown for the teacher in the current row, so the row is set before the
        // action is triggered.
        tabelle->setCurrentIndex(m.index(1, m.Spalten().NN_S()));
        // Starts with light, the design the previous loop ended with, and switches once.
        for (const QString& design : {QStringLiteral("hell"), QStringLiteral("dunkel")}) {
            if (design == QStringLiteral("dunkel"))
                Erscheinungsbild::SetzeDesign(static_cast<int>(Darstellung::Designnamen().indexOf(QStringLiteral("Office 2016 Schwarz"))));
            Fensterteile::Aktion(fenster, QStringLiteral("PM_VerlaufLehrkraft"))->trigger();
            // The history window does not hold up the action, so no step is queued; it is found by
            // its object name among the main window's children.
            auto* verlauf = fenster.findChild<TFVerlauf*>(QStringLiteral("TFVerlauf"));
            QVERIFY(verlauf);
            QVERIFY2(verlauf->Tabelle()->rowCount() >= 1, qPrintable(verlauf->windowTitle()));
            QVERIFY(verlauf->windowTitle().startsWith(QStringLiteral("Verlauf der Lehrkraft: ")));
            QVERIFY(Festhalten(*verlauf, QStringLiteral("verlauf-%1.png").arg(design)));
            verlauf->close();
            QCoreApplication::processEvents();
            // processEvents() does not carry out deferred deletions. Forcing them here removes a
            // window that deletes itself on closing, so the second pass cannot find the old one
            // under the same name.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        fenster.Modell().SetzeGeaendert(false);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below
// it.
QTEST_MAIN(TestEchtesFenster)
#include "TestEchtesFenster.moc"
