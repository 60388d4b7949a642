/*
 * Drives the selection dialog with keys, clicks and a drag, and checks the string that comes back
 * to the caller. ZeigeAuswahl blocks until the dialog is closed, so a test first queues its
 * actions with Im and then makes the call; the actions run inside the dialog's event loop.
 * Parameter gives these tests the same four rows and varies single or multiple choice and the form
 * of the result. The export test differs: it builds model and dialog itself, never runs the dialog
 * modally and lets a scripted user answer the questions.
 */
#include "SkriptBenutzer.h"
#include "app/Auswahl.h"
#include "ui/app/QtBenutzerdialoge.h"
#include "ui/basis/FilterKopf.h"
#include "ui/basis/TFAusWahl.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Separates the fields within one list entry: "5 — fünf" becomes the key "5" and the note "fünf".
const QString T = QStringLiteral(" \u2014 ");
// Rows 0 to 3 hold 5, 12, 123 and 3, sorted neither by number nor by note. The tests address rows
// by these indices and expect sorting to move them, so a change of order here breaks many of them.
const QStringList Schluessel = {"5" + T + "fünf", "12" + T + "zwölf", "123" + T + "hundertdreiundzwanzig", "3" + T + "drei"};

// The results expected below show what rueckgabe selects. Single choice: -1 gives the key, 0 the
// whole entry with a trailing separator, -2 the place in the list counted from 0. Multiple choice:
// 1 gives the keys and 0 the places, with a semicolon after each.
tAuswahlParameter Parameter(bool mehrfach, int rueckgabe)
{
    tAuswahlParameter p;
    p.Liste = Schluessel;
    p.Titel = "Auswahl eines Vergütungsschlüssels";
    p.SpaltenTitel = "Schlüssel;Hinweis";
    // Multiple choice puts a column of boxes in front, which shifts the others: "#", key and note
    // are columns 0, 1, 2 in single choice and 1, 2, 3 in multiple choice.
    p.MehrfachAuswahl = mehrfach;
    p.Rueckgabe = rueckgabe;
    return p;
}

/** Acts in the dialog once it is shown; a dialog the handling left open (a failed check) is closed. */
void Im(std::function<void(TFAusWahl&)> handlung)
{
    // The timer fires in the next event loop that runs, which is the dialog's once the caller has
    // gone on to ZeigeAuswahl. The handler is captured by value because Im has returned by then.
    QTimer::singleShot(0, [handlung] {
        auto* dialog = qobject_cast<TFAusWahl*>(QApplication::activeModalWidget());
        // The dialog may not be up yet when the timer fires; the handler is then queued again
        // until it is.
        if (!dialog) {
            Im(handlung);
            return;
        }
        // Keyboard focus needs an active window. The table gets it, so handlers can send keys
        // there straight away.
        QApplication::setActiveWindow(dialog);
        dialog->sgAuswahl->setFocus();
        handlung(*dialog);
        // A failed QCOMPARE in the handler returns from the handler alone. Without this the dialog
        // would stay open and ZeigeAuswahl would never return, so the test run would hang.
        if (dialog->isVisible())
            dialog->done(TFAusWahl::Geschlossen);
    });
}

void KlickeZelle(QTableView* tabelle, int zeile, int spalte)
{
    // Item views take mouse events on their viewport, and visualRect gives its coordinates for
    // that same viewport.
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, tabelle->visualRect(tabelle->model()->index(zeile, spalte)).center());
}

} // namespace

class TestTFAusWahl : public QObject {
    Q_OBJECT

    QtBenutzerdialoge m_dialoge;

private slots:
    void eintippenSpringtUndEnterUebernimmt()
    {
        Im([](TFAusWahl& d) {
            QCOMPARE(d.windowTitle(), QString("Auswahl eines Vergütungsschlüssels"));
            QVERIFY(d.width() >= 225);
            QVERIFY(d.apAuswahl->isVisible());
            // Set as text and not typed, so the jump to row 2 has to follow from the changed text,
            // not from key events.
            d.aeAuswahl->setText("123");
            QCOMPARE(d.AktuelleZeile(), 2);
            d.sgAuswahl->setFocus();
            QTest::keyClick(d.sgAuswahl, Qt::Key_Return);
        });
        QCOMPARE(Auswahl::ZeigeAuswahl(m_dialoge, Parameter(false, -1)), QString("123"));
    }

    void enterImAuswahlfeldUebernimmt()
    {
        Im([](TFAusWahl& d) {
            d.activateWindow();
            d.aeAuswahl->setFocus();
            // The same search with real key presses; Return is then sent to the edit field itself
            // and must accept the row without a detour through the table.
            QTest::keyClicks(d.aeAuswahl, "123");
            QCOMPARE(d.AktuelleZeile(), 2);
            QTest::keyClick(d.aeAuswahl, Qt::Key_Return);
        });
        QCOMPARE(Auswahl::ZeigeAuswahl(m_dialoge, Parameter(false, -1)), QString("123"));
    }

    void klickKopiertErstesFeld()
    {
        Im([](TFAusWahl& d) {
            // The click lands on the note column, yet the edit field must receive the first field
            // of the row, "3".
            KlickeZelle(d.sgAuswahl, 3, 2);
            QCOMPARE(d.aeAuswahl->text(), QString("3"));
            QCOMPARE(d.AktuelleZeile(), 3);
            QTest::mouseDClick(d.sgAuswahl->viewport(), Qt::LeftButton, {}, d.sgAuswahl->visualRect(d.sgAuswahl->model()->index(3, 2)).center());
        });
        QCOMPARE(Auswahl::ZeigeAuswahl(m_dialoge, Parameter(false, 0)), "3" + T + "drei" + T);
    }

    void escapeBrichtAb()
    {
        Im([](TFAusWahl& d) { QTest::keyClick(d.sgAuswahl, Qt::Key_Escape); });
        // Preset so that the empty string expected below proves that cancelling clears the result
        // and does not merely leave it alone.
        QString ergebnis = "12";
        QStringList items;
        QVERIFY(!Auswahl::ZeigeAuswahlMitListe(m_dialoge, Parameter(false, 0), 1, T, ergebnis, items));
        QCOMPARE(ergebnis, QString());
    }

    void mehrfachMarkierenMitLeertasteKlickUndMenue()
    {
        Im([](TFAusWahl& d) {
            QVERIFY(!d.apAuswahl->isVisible());
            d.sgAuswahl->setFocus();
            // Space acts on the current cell, so that is set first, to row 1.
            d.sgAuswahl->setCurrentIndex(d.sgAuswahl->model()->index(1, 2));
            QTest::keyClick(d.sgAuswahl, Qt::Key_Space); // marks "12"
            KlickeZelle(d.sgAuswahl, 3, 3);              // marks "3"
            KlickeZelle(d.sgAuswahl, 3, 3);              // and unmarks it again
            KlickeZelle(d.sgAuswahl, 2, 2);              // marks "123"
            QTest::keyClick(d.sgAuswahl, Qt::Key_F11);
        });
        // "3" was marked and unmarked again, which leaves "12" and "123", listed in row order.
        QCOMPARE(Auswahl::ZeigeAuswahl(m_dialoge, Parameter(true, 1)), QString("12;123;"));

        Im([](TFAusWahl& d) {
            auto* kopf = d.sgAuswahl->horizontalHeader();
            // A press without a release is enough to open the menu of the box column, section 0;
            // QTRY_VERIFY then keeps the events running until the menu shows.
            QTest::mousePress(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(0) + 3, kopf->height() / 2));
            QTRY_VERIFY(d.pmMarkieren->isVisible());
            d.pmMarkieren->actions().at(0)->trigger(); // "Alle markieren"
            d.pmMarkieren->close();
            d.agbWaehlen->click();
        });
        QCOMPARE(Auswahl::ZeigeAuswahl(m_dialoge, Parameter(true, 0)), QString("0;1;2;3;"));
    }

    /** A right click marks as a left click does; a row dragged by its "#" cell moves, and the result follows the new order. */
    void rechtsklickUndVerschieben()
    {
        Im([](TFAusWahl& d) {
            QTableView* t = d.sgAuswahl;
            QTest::mouseClick(t->viewport(), Qt::RightButton, {}, t->visualRect(t->model()->index(3, 3)).center()); // marks "3"
            KlickeZelle(t, 1, 2);                                                                                   // marks "12"
            QCOMPARE(t->model()->index(1, 1).data(Qt::ToolTipRole).toString(), QString("Verschieben"));
            // "3" dragged by its "#" cell to the top.
            const QPoint von = t->visualRect(t->model()->index(3, 1)).center(), nach = t->visualRect(t->model()->index(0, 1)).center();
            QTest::mousePress(t->viewport(), Qt::LeftButton, {}, von);
            // Dragging begins once the pointer has moved further than the start distance: with a
            // distance of 10 this first move goes 11 pixels up. The second move then carries the
            // row to its target.
            QTest::mouseMove(t->viewport(), von - QPoint(0, QApplication::startDragDistance() + 1));
            QTest::mouseMove(t->viewport(), nach);
            QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, nach);
            QCOMPARE(t->model()->index(0, 2).data().toString(), QString("3"));
            QCOMPARE(t->model()->index(0, 1).data().toString(), QString("4")); // its place in the list stays its number
            // The current row goes along with the dragged one, from 3 to 0.
            QCOMPARE(d.AktuelleZeile(), 0);
            d.agbWaehlen->click();
        });
        // After the move the rows read 3, 5, 12, 123. Of these "3" and "12" are marked, and "3"
        // now comes first although it was last in the list.
        QCOMPARE(Auswahl::ZeigeAuswahl(m_dialoge, Parameter(true, 1)), QString("3;12;"));
    }

    void sortierenBehaeltAktuelleZeile()
    {
        Im([](TFAusWahl& d) {
            d.aeAuswahl->setText("5");
            QCOMPARE(d.AktuelleZeile(), 0);
            auto* kopf = d.sgAuswahl->horizontalHeader();
            // Section 2 is the note column in single choice, so the sort goes by "drei", "fünf",
            // "hundert...", "zwölf".
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(2) + 5, kopf->height() / 2));
            QCOMPARE(d.sgAuswahl->model()->index(d.AktuelleZeile(), 1).data().toString(), QString("5"));
            QCOMPARE(d.AktuelleZeile(), 1); // drei, fünf, ...
            d.agbWaehlen->click();
        });
        // The row stands at 1 after sorting, but the result is its place in the original list, 0.
        QCOMPARE(Auswahl::ZeigeAuswahl(m_dialoge, Parameter(false, -2)), QString("0"));
    }

    void nurAnzeigeUndSuche()
    {
        tAuswahlParameter p = Parameter(false, 0);
        p.NurAnzeige = true;
        Im([](TFAusWahl& d) {
            QVERIFY(!d.agbWaehlen->isVisible());
            QVERIFY(!d.Suchleiste->isVisible());
            // The search bar starts hidden and Ctrl+F in the table brings it up.
            QTest::keyClick(d.sgAuswahl, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(d.Suchleiste->isVisible());
            // This text occurs in the note and not in the key, so the search has to look beyond
            // the first field to arrive at row 2.
            QTest::keyClicks(d.Suchtext, "hundert");
            QTest::keyClick(d.Suchtext, Qt::Key_Return);
            QCOMPARE(d.AktuelleZeile(), 2);
            // A double click takes a row in the normal mode; in display mode the result must stay
            // empty all the same.
            QTest::mouseDClick(d.sgAuswahl->viewport(), Qt::LeftButton, {}, d.sgAuswahl->visualRect(d.sgAuswahl->model()->index(1, 1)).center());
        });
        QCOMPARE(Auswahl::ZeigeAuswahl(m_dialoge, p), QString());
    }

    void filterMitMehrerenWertenUndMarkierungAlsAuswahl()
    {
        Im([](TFAusWahl& d) {
            auto* kopf = qobject_cast<FilterKopf*>(d.sgAuswahl->horizontalHeader());
            QVERIFY(kopf);
            const int schluessel = 2; // boxes, "#", "Schlüssel"
            QVERIFY(kopf->FilterRechteck(schluessel).isEmpty());
            d.agbFilterPlus->click();
            QVERIFY(kopf->FilterRechteck(0).isEmpty()); // the box column keeps its popup menu
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, kopf->FilterRechteck(schluessel).center());
            auto* liste = qobject_cast<FilterListe*>(QApplication::activePopupWidget());
            QVERIFY(liste);
            QListWidget* werte = liste->Liste();
            QCOMPARE(werte->item(0)->text(), QString("(alle)"));
            // The entry "(alle)" and the four different keys.
            QCOMPARE(werte->count(), 5);
            // Sorted as text the order would be 12, 123, 3, 5.
            QCOMPARE(werte->item(1)->text(), QString("3")); // numbers in their natural order
            QCOMPARE(werte->item(4)->text(), QString("123"));
            werte->item(1)->setCheckState(Qt::Checked);                                                               // "3"
            // One value is ticked through the item and one by a click on the middle of its row, so
            // a click beside the box has to tick it too.
            QTest::mouseClick(werte->viewport(), Qt::LeftButton, {}, werte->visualItemRect(werte->item(2)).center()); // "5"
            QCOMPARE(werte->item(2)->checkState(), Qt::Checked);
            liste->close();
            // The filter hides rows and does not renumber them: 5 and 3 stay visible as rows 0 and
            // 3.
            QVERIFY(!d.sgAuswahl->isRowHidden(0) && d.sgAuswahl->isRowHidden(1) && d.sgAuswahl->isRowHidden(2) && !d.sgAuswahl->isRowHidden(3));

            // Reopened, the list shows what the filter lets pass.
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, kopf->FilterRechteck(schluessel).center());
            werte = qobject_cast<FilterListe*>(QApplication::activePopupWidget())->Liste();
            QCOMPARE(werte->item(1)->checkState(), Qt::Checked);
            // Item 3 is "12", which the filter holds back.
            QCOMPARE(werte->item(3)->checkState(), Qt::Unchecked);
            werte->parentWidget()->close();

            // Marking selects the row, unmarking deselects it; "Alle markieren" touches the shown rows only.
            auto* auswahl = d.sgAuswahl->selectionModel();
            KlickeZelle(d.sgAuswahl, 3, 3);
            QVERIFY(auswahl->isRowSelected(3));
            d.sgAuswahl->setCurrentIndex(d.sgAuswahl->model()->index(3, 2));
            QTest::keyClick(d.sgAuswahl, Qt::Key_Space);
            QVERIFY(!auswahl->isRowSelected(3));
            // Triggered directly, without opening the menu. Rows 0 and 3 are the visible ones
            // here.
            d.pmMarkieren->actions().at(0)->trigger();
            QVERIFY(auswahl->isRowSelected(0) && auswahl->isRowSelected(3) && !auswahl->isRowSelected(1));
            QCOMPARE(d.sgAuswahl->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            KlickeZelle(d.sgAuswahl, 0, 0); // a click on the box itself
            QVERIFY(!auswahl->isRowSelected(0));
            QCOMPARE(d.sgAuswahl->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

            d.agbFilterClear->click();
            QVERIFY(!d.sgAuswahl->isRowHidden(1) && kopf->FilterRechteck(schluessel).isEmpty());
            // Row 1 comes back unselected, which shows that "Alle markieren" left the hidden row
            // alone.
            QVERIFY(!auswahl->isRowSelected(1));
            d.agbWaehlen->click();
        });
        // Row 0 was unmarked again by the click on its box, so "3" is what remains.
        QCOMPARE(Auswahl::ZeigeAuswahl(m_dialoge, Parameter(true, 1)), QString("3;"));
    }

    void exportSchreibtDieSichtbareListe()
    {
        const tAuswahlParameter p = Parameter(false, 0);
        AuswahlModell modell(p);
        TFAusWahl dialog(modell, p, -1, 0);
        QVERIFY(!dialog.agbExport->isEnabled()); // nothing to ask through yet
        SkriptBenutzer benutzer;
        tExportFormat gemerkt;
        // The dialog receives pointers, so the user and the remembered format have to exist until
        // the click below has been handled.
        dialog.SetzeExport(&benutzer, &gemerkt);
        QVERIFY(dialog.agbExport->isEnabled());
        // Column 1 is the key in single choice; rows 5 and 3 pass.
        modell.SetzeFilter(1, {"5", "3"});
        QTemporaryDir ordner;
        // The answers are laid down before the click, since click() runs the export before it
        // returns. The name is given without an extension, and the file is then expected as
        // "liste.csv".
        benutzer.Antworte(idOK).WaehleExportformat('C', ordner.filePath("liste"));
        dialog.agbExport->click();
        QFile csv(ordner.filePath("liste.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Skips the three bytes of the UTF-8 byte order mark, which would otherwise stick to the
        // first heading. SkipEmptyParts drops the empty piece after the last line end.
        const QStringList zeilen = QString::fromUtf8(csv.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
        // "#" keeps the place in the full list: the second line exported says 4, not 2.
        QCOMPARE(zeilen, (QStringList{"#;Schlüssel;Hinweis", "1;5;fünf", "4;3;drei"}));
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Daten wurden gespeichert"));
    }
};

QTEST_MAIN(TestTFAusWahl)
#include "TestTFAusWahl.moc"
