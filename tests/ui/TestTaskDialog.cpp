/*
 * Checks message boxes, choices, file dialogs and the progress window. The tests of texts and
 * buttons build a TaskDialog from a prepared message and look up its children by object name,
 * without a modal loop. The tests of answers call methods that block, so the user's action is
 * queued with a single-shot timer beforehand and runs once the dialog's own loop turns. The
 * progress window does not block: it is opened, stepped and closed by plain calls, and looked at
 * in between through Fortschritt().
 */
#include "start/ProgrammKontext.h"
#include "ui/app/QtBenutzerdialoge.h"
#include "ui/basis/FortschrittsFenster.h"
#include "ui/basis/TaskDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

/** Presses, once the modal dialog is up, the button with the given caption. */
void DrueckeSpaeter(const QString& beschriftung)
{
    // Has to be called before the blocking call, whose event loop then fires the timer. The
    // caption is captured by value, as this function has returned by that time.
    QTimer::singleShot(0, [beschriftung] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        // Captions carry an ampersand for their Alt letter; it is removed before comparing, so
        // "Nein" finds "&Nein".
        for (QPushButton* k : dialog->findChildren<QPushButton*>())
            if (QString(k->text()).remove(QLatin1Char('&')) == beschriftung) {
                // Leaves right after the press, because running out of the loop means that no
                // button had the caption.
                QTest::mouseClick(k, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable(QStringLiteral("Knopf fehlt: ") + beschriftung));
    });
}

} // namespace

class TestTaskDialog : public QObject {
    Q_OBJECT

private slots:
    void detailsAufUndZu()
    {
        // One string carries both parts: the first tilde divides content from details and later
        // ones are ordinary text, while "\r" becomes a line break. Here that gives "Inhalt", a
        // break, "zweite Zeile", and the details "Details~mit Tilde".
        TaskDialog d(Meldungen::BereiteTitelMeldungVor(QStringLiteral("Titel"), QStringLiteral("Anweisung"),
                                                       QStringLiteral("Inhalt\rzweite Zeile~Details~mit Tilde"), mtError, {mbOK}));
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Titel"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Inhalt"))->text(), QStringLiteral("Inhalt\nzweite Zeile"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Details"))->text(), QStringLiteral("Details~mit Tilde"));
        auto* erweitern = d.findChild<QPushButton*>(QStringLiteral("Erweitern"));
        QCOMPARE(erweitern->text(), QStringLiteral("mehr ..."));
        // Details start folded away. The same button opens and closes them, and its caption names
        // what the next press will do.
        QVERIFY(!d.DetailsSichtbar());
        QTest::mouseClick(erweitern, Qt::LeftButton);
        QVERIFY(d.DetailsSichtbar());
        QCOMPARE(erweitern->text(), QStringLiteral("weniger ..."));
        QTest::mouseClick(erweitern, Qt::LeftButton);
        QVERIFY(!d.DetailsSichtbar());
        QCOMPARE(erweitern->text(), QStringLiteral("mehr ..."));
        QVERIFY(d.findChild<QLabel*>(QStringLiteral("Symbol")));
    }

    void ohneTildeKeinErweitern()
    {
        TaskDialog d(Meldungen::BereiteTitelMeldungVor(QString(), QStringLiteral("Text"), QString(), TMsgDlgType(9), {mbOK}));
        QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("Erweitern")));
        QVERIFY(!d.findChild<QLabel*>(QStringLiteral("Symbol"))); // an unknown kind shows no icon
        // An empty title is replaced, so the window does not appear without a name.
        QCOMPARE(d.windowTitle(), QStringLiteral("ZANTOR"));
    }

    void backslashNBleibtSichtbar()
    {
        // In the running program this is a path with a backslash followed by the letter n, not a
        // line break. It must reach the label unchanged, or folder names beginning with n would be
        // torn apart.
        const QString pfad = QStringLiteral("Ordner C:\\Schule\\neu nicht gefunden \\N");
        TaskDialog d(Meldungen::BereiteTitelMeldungVor(QString(), pfad, QString(), mtError, {mbOK}));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Anweisung"))->text(), pfad);
        // Plain text keeps Qt from guessing the format, so a message containing something like
        // "<b>" is shown as written.
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Anweisung"))->textFormat(), Qt::PlainText);
    }

    void zeilenumbruecheDerAnweisung()
    {
        TaskDialog d(Meldungen::BereiteTitelMeldungVor(QString(), QStringLiteral("Die Datei enthält keine Monatsangaben!\r\rStartmonat festlegen?"),
                                                       QString(), mtConfirmation, {mbYes, mbNo}));
        // Each "\r" yields its own line break; the two in a row must keep their blank line.
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Anweisung"))->text(),
                 QStringLiteral("Die Datei enthält keine Monatsangaben!\n\nStartmonat festlegen?"));
    }

    void ergebnisseDerDialoge()
    {
        QWidget besitzer;
        besitzer.show();
        QtBenutzerdialoge dialoge(&besitzer);

        DrueckeSpaeter(QStringLiteral("Nein"));
        QCOMPARE(dialoge.ZeigeMeldung(QStringLiteral("Zeile löschen?"), mtConfirmation, {mbYes, mbNo, mbCancel}), int(idNo));
        DrueckeSpaeter(QStringLiteral("Abbrechen"));
        // The button made from mbAbort also reads "Abbrechen" and answers idCancel, so callers
        // have one value for backing out.
        QCOMPARE(dialoge.ZeigeMeldung(QStringLiteral("Ersteinrichtung"), mtCustom, {mbOK, mbAbort}), int(idCancel));
        DrueckeSpaeter(QStringLiteral("Überprüfung"));
        // Choices are numbered from 100 in the order of the comma-separated captions, so the
        // third, "Überprüfung", is 102.
        QCOMPARE(dialoge.ZeigeWahl(QStringLiteral("ZOF-Export"), QStringLiteral("Ausgabe"), QString(), mtConfirmation,
                                   QStringLiteral("PDF-Datei,Drucker,Überprüfung,Abbrechen")),
                 102);

        // Return takes the default button of a choice, which the keyboard starts on (a safe one, where
        // the first would overwrite something).
        QString fokus;
        // Capturing the local by reference works because ZeigeWahl below does not return before
        // the dialog has been answered.
        QTimer::singleShot(0, [&fokus] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Reads the caption through the property system, which needs no cast to a button
            // class.
            if (QWidget* w = dialog ? dialog->focusWidget() : nullptr)
                fokus = w->property("text").toString();
            QTest::keyClick(dialog ? dialog->focusWidget() : nullptr, Qt::Key_Return);
        });
        // The last argument names the default by its result: 100 would be "Überschreiben", 101 is
        // the second caption. Return must therefore give 101, and the focus must already be there.
        QCOMPARE(dialoge.ZeigeWahl(QStringLiteral("Speichern"), QStringLiteral("Die Datei wurde seit dem Laden geändert"), QString(), mtWarning,
                                   QStringLiteral("Überschreiben,Unter anderem Namen speichern,Abbrechen"), 0, 101),
                 101);
        QCOMPARE(fokus, QStringLiteral("Unter anderem Namen speichern"));
        // Ja, Nein and Abbrechen have their Alt letters.
        QStringList texte;
        QTimer::singleShot(0, [&texte] {
            QWidget* dialog = QApplication::activeModalWidget();
            for (QPushButton* k : dialog ? dialog->findChildren<QPushButton*>() : QList<QPushButton*>())
                texte << k->text();
            if (!dialog)
                return;
            // Alt letters belong to the active window.
            dialog->activateWindow();
            // The key is sent only if the window did become active; otherwise the wait below runs
            // out and closes the dialog.
            if (QTest::qWaitForWindowActive(dialog))
                QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);
            // The button presses itself a moment later, as a click shows.
            QPointer<QWidget> offen(dialog);
            // The dialog may be deleted while this waits. QPointer then turns null, so either a
            // vanished or a hidden dialog ends the wait, and a dangling pointer is not used.
            if (!QTest::qWaitFor([&offen] { return !offen || !offen->isVisible(); }, 2000))
                dialog->close(); // not answered by the key: Cancel, and the comparison below fails
        });
        QCOMPARE(dialoge.ZeigeMeldung(QStringLiteral("Datei zunächst speichern?"), mtConfirmation, {mbYes, mbNo, mbCancel}), int(idNo));
        QCOMPARE(texte, (QStringList{"&Ja", "&Nein", "&Abbrechen"}));

        // Closing the window without a button answers Cancel.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        // Neither button offered is Cancel, yet closing the window must not count as "Nein".
        QCOMPARE(dialoge.ZeigeTitelMeldung(QStringLiteral("T"), QStringLiteral("A"), QString(), mtWarning, {mbYes, mbNo}), int(idCancel));
    }

    void dateidialogOeffnetImOrdnerDerDatei()
    {
        // A file named as the start: its folder is shown and the file preset.
        QTemporaryDir ordner;
        // Opened for writing and closed again merely to create the file, because the dialog is to
        // preselect one that exists.
        QFile datei(ordner.filePath("gppkta.txt"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        QtBenutzerdialoge dialoge;
        QString gesehenerOrdner, gewaehlt;
        QTimer::singleShot(100, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            gesehenerOrdner = dialog->directory().absolutePath();
            // value(0) gives an empty string for an empty selection, so a missing preset shows up
            // as a failed comparison below.
            gewaehlt = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        // The rejected dialog must come back as false.
        QVERIFY(!dialoge.WaehleDateiZumOeffnen(datei.fileName(), "Abrechnungsdaten", "*.txt"));
        QCOMPARE(gesehenerOrdner, QDir(ordner.path()).absolutePath());
        QCOMPARE(gewaehlt, datei.fileName());
    }

    /** A file dialog opened from a window beside the main window gives the keyboard back to that window. */
    void dateidialogGibtDenFokusZurueck()
    {
        QWidget haupt;
        haupt.show();
        QtBenutzerdialoge dialoge(&haupt);
        QDialog neben(&haupt);
        neben.show();
        neben.activateWindow();
        // Two windows are open and dialoge was given the main one. The other has to be active
        // before the call, since the test expects the active window, not the given owner, to
        // become the parent.
        QVERIFY(QTest::qWaitForWindowActive(&neben));
        QWidget* eltern = nullptr;
        QTimer::singleShot(100, [&eltern] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                // The parent is noted while the dialog still exists. If no file dialog came up,
                // the pointer stays null and the comparison at the end fails.
                eltern = dialog->parentWidget();
                dialog->reject();
            }
        });
        QVERIFY(!dialoge.WaehleDateiZumSpeichern(QDir::tempPath(), "PDF-Datei", "*.pdf"));
        QCOMPARE(eltern, &neben); // the window manager gives the keyboard back to a dialog's parent
    }

    void fortschritt()
    {
        QWidget besitzer;
        tProgrammKontext kontext;
        kontext.MADat.BildschirmFont = QStringLiteral("DejaVu Sans");
        QtBenutzerdialoge dialoge(&besitzer, &kontext);
        // Stepping and closing without an open window must do nothing, so working code can report
        // progress whether or not a window was asked for.
        dialoge.FortschrittSchritt(QStringLiteral("ohne Fenster"));
        dialoge.SchliesseFortschritt();
        QVERIFY(!dialoge.Fortschritt());

        dialoge.ZeigeFortschritt(3, QStringLiteral("Export"));
        dialoge.FortschrittSchritt(QStringLiteral("Adler, Anna"));
        QCOMPARE(dialoge.Fortschritt()->Position(), 1);
        // Called again without closing first. There must still be exactly one progress window,
        // with the new maximum and heading and its position back at 0.
        dialoge.ZeigeFortschritt(5, QStringLiteral("Zweiter Lauf"));
        const QWidgetList fenster = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(fenster.begin(), fenster.end(), [](QWidget* w) { return w->objectName() == "TfProgress"; }), 1);
        TfProgress* f = dialoge.Fortschritt();
        QCOMPARE(f->Maximum(), 5);
        QCOMPARE(f->Position(), 0);
        QCOMPARE(f->Ueberschrift(), QStringLiteral("Zweiter Lauf"));
        QCOMPARE(f->size(), QSize(524, 104));
        QCOMPARE(f->font().family(), QStringLiteral("DejaVu Sans"));
        dialoge.FortschrittSchritt(QStringLiteral("Bär, Berta"));
        QCOMPARE(f->Detail(), QStringLiteral("Bär, Berta"));
        // Without the third argument of ZeigeFortschritt the work cannot be stopped, and no button
        // is offered.
        QVERIFY(!f->findChild<QPushButton*>("BAbbrechen"));
        dialoge.SchliesseFortschritt();
        QVERIFY(!dialoge.Fortschritt());

        // A work that can be stopped: its button (or Escape) makes the next step say "stop".
        for (const bool mitTaste : {false, true}) {
            dialoge.ZeigeFortschritt(4, QStringLiteral("Abrechnungsdaten einlesen"), true);
            TfProgress* g = dialoge.Fortschritt();
            auto* abbrechen = g->findChild<QPushButton*>("BAbbrechen");
            QVERIFY(abbrechen && abbrechen->isVisible());
            // True means go on. In the second pass this also shows that the cancel of the first
            // run was not carried over into a new window.
            QVERIFY(dialoge.FortschrittSchritt(QStringLiteral("Hoffmann, Ute")));
            // Keeps a picture for looking at, in the folder named by the environment variable or
            // else the temporary one. Its result is not checked, so a failed save does not fail
            // the test.
            g->grab().save(QDir(qEnvironmentVariable("ZANTOR_ARTEFAKTE", QDir::tempPath())).filePath("fortschritt_abbrechbar.png"));
            if (mitTaste)
                QTest::keyClick(g, Qt::Key_Escape);
            else
                abbrechen->click();
            // Cancelling does not close the window or interrupt the work; the caller learns of it
            // from the false returned by its next step and has to stop by itself. The name passed
            // here is not shown, as the cancel notice takes its place.
            QVERIFY(!dialoge.FortschrittSchritt(QStringLiteral("Bäcker, Tim")));
            QCOMPARE(g->Detail(), QStringLiteral("Wird abgebrochen …"));
            dialoge.SchliesseFortschritt();
        }
    }
};

QTEST_MAIN(TestTaskDialog)
#include "TestTaskDialog.moc"
