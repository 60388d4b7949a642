// The register grid of the main window: zoom, fixed column, sorting, filters, editing, designs, hints.
#include "Hauptfenster.h"

#include <QStatusBar>

using namespace Fensterteile;

class TestHauptfensterRegister : public QObject, Hauptfenster {
    Q_OBJECT

private slots:
    void initTestCase() { Vorbereiten(); }
    void cleanup() { Aufraeumen(); }

    void zoomMitSchiebereglerUndTasten()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QCOMPARE(Zoom(f)->minimum(), -5);
        QCOMPARE(Zoom(f)->maximum(), 5);
        QCOMPARE(Zoom(f)->value(), 0); // the stored zoom of a new settings file
        QCOMPARE(Tabelle(f)->font().pointSize(), 9);
        QCOMPARE(Zoom(f)->toolTip(), QStringLiteral("Tabellendaten vergrößern / verkleinern (Strg + Numpad \"+\" /  \"- \")"));
        Tabelle(f)->setFocus();
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(Tabelle(f), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(Zoom(f)->value(), 5);
        QCOMPARE(Tabelle(f)->font().pointSize(), 14);
        QTest::keyClick(Tabelle(f), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(Zoom(f)->value(), 4);
        QTest::keyClick(Tabelle(f), Qt::Key_Plus, Qt::ControlModifier); // not the keypad: no zoom
        QCOMPARE(Zoom(f)->value(), 4);
    }

    void festeSpalteBleibtBeiIhrenZeilen()
    {
        TFZANTOR& f = Starte();
        Register(f);
        RegisterAnsicht* t = Tabelle(f);
        for (const int stufe : {-5, 0, 5}) {
            Zoom(f)->setValue(stufe);
            QApplication::processEvents();
            for (int z = 1; z <= 3; ++z) {
                QCOMPARE(t->FesteSpalte()->rowHeight(z), t->rowHeight(z));
                QCOMPARE(t->FesteSpalte()->rowViewportPosition(z) + t->FesteSpalte()->viewport()->mapTo(t, QPoint()).y(),
                         t->rowViewportPosition(z) + t->viewport()->mapTo(t, QPoint()).y());
            }
        }
    }

    void sortierenUndKopfkaestchen()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        const int nn = m.Spalten().NN_S();
        Tabelle(f)->setCurrentIndex(m.index(1, nn)); // "Zander"

        KlickeKopf(Tabelle(f)->horizontalHeader(), nn, false);
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Adler"));
        QCOMPARE(Tabelle(f)->currentIndex().data().toString(), QStringLiteral("Zander"));
        QCOMPARE(Tabelle(f)->horizontalHeader()->sortIndicatorSection(), nn);

        KlickeKopf(Tabelle(f)->horizontalHeader(), m.GMS(2), false); // month columns are not sorted
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Adler"));
        QCOMPARE(m.SortierSpalte(), nn);

        KlickeKopf(Tabelle(f)->horizontalHeader(), nn, false);
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Zander")); // descending now
        // Undone, the order is the one before, its arrow included; redone, the new one again.
        Aktion(f, "Action_Rueckgaengig")->trigger();
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Adler"));
        QCOMPARE(Tabelle(f)->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        Aktion(f, "Action_Wiederholen")->trigger();
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Zander"));
        QCOMPARE(Tabelle(f)->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        KlickeKopf(Tabelle(f)->horizontalHeader(), m.GMS(3), true);
        QVERIFY(!m.IstAngekreuzt(m.GMS(3), 0));
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Zander")); // a click on the box does not sort

        // Column 0 stays in place: its caption box lives in the fixed column's header.
        KlickeKopf(Tabelle(f)->FesteSpalte()->horizontalHeader(), 0, true);
        QVERIFY(!m.IstAngekreuzt(0, 0));
        KlickeKopf(Tabelle(f)->FesteSpalte()->horizontalHeader(), 0, false);
        QCOMPARE(m.SortierSpalte(), 0);
        QCOMPARE(m.Zelle(0, 1), QStringLiteral("1"));
    }

    void autofilterImKopf()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        RegisterAnsicht* t = Tabelle(f);
        const int nn = m.Spalten().NN_S();
        m.SetzeZelle(nn, 3, "Adler"); // two teachers of one name

        QVERIFY(!OeffneFilter(t, nn)); // without "Autofilter" the captions have no drop-downs
        m_kontext->MADat.AutoFilter = true;
        f.ApplyUser();
        QVERIFY(t->Kopf()->FilterRechteck(0).isEmpty()); // row numbers and include boxes are not filtered

        FilterListe* liste = OeffneFilter(t, nn);
        QVERIFY(liste);
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "Adler", "Zander"}));
        liste->Liste()->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "Adler[x]", "Zander"}));
        liste->close();
        QVERIFY(t->isRowHidden(1) && !t->isRowHidden(2) && !t->isRowHidden(3));
        QVERIFY(t->FesteSpalte()->isRowHidden(1));

        // The box for all rows changes only the rows the filter shows.
        KlickeKopf(t->FesteSpalte()->horizontalHeader(), 0, true);
        QVERIFY(m.IstAngekreuzt(0, 1) && !m.IstAngekreuzt(0, 2) && !m.IstAngekreuzt(0, 3));

        // A second column narrows further; the open list shows what is checked.
        const int stunden = m.GMS(1);
        liste = OeffneFilter(t, stunden);
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "2", "4", "6"}));
        QTest::mouseClick(liste->Liste()->viewport(), Qt::LeftButton, {}, liste->Liste()->visualItemRect(liste->Liste()->item(3)).center());
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "2", "4", "6[x]"}));
        liste->close();
        QVERIFY(t->isRowHidden(1) && t->isRowHidden(2) && !t->isRowHidden(3));
        liste = OeffneFilter(t, nn);
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "Adler[x]", "Zander"}));

        // "(alle)" removes that column's filter only.
        QTest::mouseClick(liste->Liste()->viewport(), Qt::LeftButton, {}, liste->Liste()->visualItemRect(liste->Liste()->item(0)).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(t->isRowHidden(1) && t->isRowHidden(2) && !t->isRowHidden(3));

        // Switching "Autofilter" off takes the drop-downs away and shows every row.
        m_kontext->MADat.AutoFilter = false;
        f.ApplyUser();
        QVERIFY(t->Kopf()->FilterRechteck(nn).isEmpty());
        QVERIFY(!t->isRowHidden(1) && !t->isRowHidden(2) && !t->isRowHidden(3) && !m.HatFilter());
    }

    void zellenBearbeitenMarkiertAenderung()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        const QModelIndex vorname = m.index(2, m.Spalten().VN_S());
        auto* editor = Bearbeite(f, vorname);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("Grete"));
        QCOMPARE(editor->text(), QStringLiteral("Grete"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m.Zelle(m.Spalten().VN_S(), 2), QStringLiteral("Grete")); // the delegate commits queued
        QVERIFY(m.VomBenutzerGeaendert(m.Spalten().VN_S(), 2));
        QVERIFY(Statusfeld(f, 2)->text().startsWith(QStringLiteral("* ")));
        // Enter made the next cell current, as in a spreadsheet; Enter on a cell moves on as well.
        QTRY_COMPARE(Tabelle(f)->currentIndex(), m.index(2, m.Spalten().VN_S() + 1));
        QVERIFY(!Tabelle(f)->Bearbeitet());
        QTest::keyClick(Tabelle(f), Qt::Key_Return);
        QCOMPARE(Tabelle(f)->currentIndex(), m.index(2, m.Spalten().VN_S() + 2));
        // Tab still moves from cell to cell while editing.
        const QModelIndex stunden = m.index(2, m.GMS(1));
        auto* stundenEditor = Bearbeite(f, stunden);
        QVERIFY(stundenEditor);
        QTest::keyClicks(stundenEditor, QStringLiteral("3"));
        QTest::keyClick(stundenEditor, Qt::Key_Tab);
        QTRY_COMPARE(Tabelle(f)->currentIndex(), m.index(2, m.GMS(1) + 1));
        QCOMPARE(m.Zelle(m.GMS(1), 2), QStringLiteral("3"));
    }

    /**
     * A dark design chosen in the settings takes the window at once, and the register's light rows keep
     * dark text on them: every cell's text shows against its own background.
     */
    void dunklesDesignBleibtLesbar()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        const int schwarz = static_cast<int>(Darstellung::Designnamen().indexOf(QStringLiteral("Office 2016 Schwarz")));
        QVERIFY(schwarz >= 0);
        m_benutzer->Einstellungen([schwarz](tMADat& d) {
            d.Design = schwarz;
            return true;
        });
        Aktion(f, "Action_ZOFParameterIO")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(f.palette().color(QPalette::Window).lightness() < 100); // dark at once, not at the next start
        RegisterModell& m = f.Modell();
        const QImage bild = Tabelle(f)->viewport()->grab().toImage();
        for (int zeile : {1, 2}) {
            const QRect zelle = Tabelle(f)->visualRect(m.index(zeile, m.Spalten().NN_S()));
            int hell = 255, dunkel = 0;
            for (int y = zelle.top(); y <= zelle.bottom(); ++y)
                for (int x = zelle.left(); x <= zelle.right(); ++x) {
                    const int l = QColor(bild.pixel(x * bild.devicePixelRatio(), y * bild.devicePixelRatio())).lightness();
                    hell = std::min(hell, l);
                    dunkel = std::max(dunkel, l);
                }
            QVERIFY2(dunkel - hell > 120, qPrintable(QStringLiteral("Zeile %1: Helligkeit %2 bis %3").arg(zeile).arg(hell).arg(dunkel)));
        }
        Erscheinungsbild::SetzeDesign(6);
    }

    void eingabenImFenster()
    {
        // An editor handled by two views shows as Qt's warnings; none may come.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        const tSpalten& s = m.Spalten();
        m.SetzeZelle(s.LN_S(), 1, "B12345678");
        m.SetzeZelle(s.ST_S(), 1, "V");
        m_kontext->slMAVS = QStringList{"12 — zwölf"};

        auto tippe = [&](int spalte, const QString& text) {
            auto* editor = Bearbeite(f, m.index(1, spalte));
            QVERIFY(editor);
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
        };

        // Hours: the mark is corrected and the row summed.
        tippe(m.GMS(2), "3");
        QTRY_COMPARE(m.Zelle(m.GMS(2), 1), QStringLiteral("3"));
        QCOMPARE(m.Zelle(m.GMS(2) + 1, 1), QStringLiteral("V"));
        QCOMPARE(m.Zelle(s.SU_S(), 1), QStringLiteral("5,0")); // 2 were there already

        // A key beyond 1 to 4 is taken from the list.
        m_benutzer->WaehleZeile("12");
        tippe(s.VS_S(), "9");
        QTRY_COMPARE(m.Zelle(s.VS_S(), 1), QStringLiteral("12"));

        // Insert while a cell is being edited does nothing; Delete deletes a character, not the row.
        Tabelle(f)->setCurrentIndex(m.index(1, s.NN_S()));
        Tabelle(f)->edit(m.index(1, s.NN_S()));
        QVERIFY(Tabelle(f)->Bearbeitet());
        const int zeilen = m.Zeilenzahl();
        Aktion(f, "Action_ZeileEinfuegen")->trigger();
        QCOMPARE(m.Zeilenzahl(), zeilen);
        auto* editor = Tabelle(f)->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QApplication::setActiveWindow(&f);
        editor->setFocus();
        editor->setCursorPosition(0);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Insert);
        QCOMPARE(editor->text(), QStringLiteral("ander"));
        QCOMPARE(m.Zeilenzahl(), zeilen);
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
    }

    /**
     * Insert in the register asks to insert a row; an Insert the accessibility bridge hands to a screen
     * reader (Orca's own key: the bridge is an event filter of the application) never does.
     */
    void einfuegenNachDerBarrierefreiheitsbruecke()
    {
        TFZANTOR& f = StarteFuerTasten();
        QVERIFY(f.isActiveWindow());
        RegisterModell& m = f.Modell();
        Tabelle(f)->setFocus();
        Tabelle(f)->setCurrentIndex(m.index(1, m.Spalten().NN_S()));
        const int lehrkraefte = m.Lehrerzeilen();
        const size_t fragen = m_benutzer->Anfragen().size();
        struct Bruecke : QObject {
            bool eventFilter(QObject*, QEvent* e) override
            {
                return (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert;
            }
        } bruecke;
        qApp->installEventFilter(&bruecke);
        QTest::keyClick(Tabelle(f), Qt::Key_Insert);
        qApp->removeEventFilter(&bruecke);
        QCOMPARE(m_benutzer->Anfragen().size(), fragen);
        QCOMPARE(m.Lehrerzeilen(), lehrkraefte);
        // Without a screen reader claiming it: the question, then the row.
        m_benutzer->Antworte(idYes);
        QTest::keyClick(Tabelle(f), Qt::Key_Insert);
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Zeile einfügen?"));
        QCOMPARE(m.Lehrerzeilen(), lehrkraefte + 1);
        // The menu still names the key.
        QCOMPARE(Aktion(f, "Action_ZeileEinfuegen")->shortcut(), QKeySequence(Qt::Key_Insert));
    }

    /** The marker of the current row in the colour of the settings, its text readable on light and dark colours. */
    void markierungsbalkenLesbar()
    {
        TFZANTOR& f = Starte();
        for (const int farbe : {0xABFEFA, 0x400000}) { // a pale turquoise (the default) and a dark blue, as Windows colours
            m_benutzer->Einstellungen([farbe](tMADat& m) {
                m.MarkierungsBalkenFarbe = farbe;
                return true;
            });
            Aktion(f, "Action_ZOFParameterIO")->trigger();
            const QPalette p = Tabelle(f)->palette();
            QCOMPARE(p.color(QPalette::Highlight), QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, farbe >> 16));
            QVERIFY(std::abs(p.color(QPalette::Highlight).lightness() - p.color(QPalette::HighlightedText).lightness()) > 100);
        }
    }

    void schliessenMitOffenemEditor()
    {
        // The window goes while a cell is being edited: the editor commits on its way out and must not
        // reach the half-destroyed window (the sanitizer build of CI sees it).
        TFZANTOR& f = Starte();
        Register(f);
        RegisterModell& m = f.Modell();
        const QModelIndex zelle = m.index(1, m.Spalten().VN_S());
        auto* editor = Bearbeite(f, zelle);
        QVERIFY(editor);
        QApplication::setActiveWindow(&f);
        editor->setFocus();
        editor->setText("Grete");
        m.SetzeGeaendert(false);
        m_fenster.reset();
        QVERIFY(!m_fenster);
    }

    void rueckgaengigUndWiederholen()
    {
        TFZANTOR& f = StarteFuerTasten();
        QVERIFY(f.isActiveWindow());
        RegisterModell& m = f.Modell();
        auto* zurueck = Teil<QToolButton>(f, "atb_Rueckgaengig");
        auto* wieder = Teil<QToolButton>(f, "atb_Wiederholen");
        QVERIFY(!zurueck->isEnabled() && !wieder->isEnabled());
        const QString titel = Statusfeld(f, 2)->text();
        QVERIFY(!titel.startsWith(QStringLiteral("* ")));

        const QModelIndex vorname = m.index(2, m.Spalten().VN_S());
        const QString alt = m.Zelle(m.Spalten().VN_S(), 2);
        auto* editor = Bearbeite(f, vorname);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("Grete"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m.Zelle(m.Spalten().VN_S(), 2), QStringLiteral("Grete"));
        QVERIFY(zurueck->isEnabled());
        QCOMPARE(zurueck->toolTip(), QStringLiteral("Rückgängig: Eingabe"));

        m_benutzer->Antworte(idYes);
        Tabelle(f)->setCurrentIndex(m.index(1, 1));
        Aktion(f, "Action_ZeileEinfuegen")->trigger();
        QCOMPARE(m.Lehrerzeilen(), 4);

        // The keys of the window: Ctrl+Z twice goes back to the register as it was, unchanged.
        QTest::keyClick(Tabelle(f), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.Lehrerzeilen(), 3);
        QTest::keyClick(Tabelle(f), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.Zelle(m.Spalten().VN_S(), 2), alt);
        QVERIFY(!m.IstGeaendert());
        QCOMPARE(Statusfeld(f, 2)->text(), titel);
        QVERIFY(!zurueck->isEnabled() && wieder->isEnabled());
        QCOMPARE(wieder->toolTip(), QStringLiteral("Wiederholen: Eingabe"));

        // Ctrl+Y and Ctrl+Shift+Z both redo.
        QTest::keyClick(Tabelle(f), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(m.Zelle(m.Spalten().VN_S(), 2), QStringLiteral("Grete"));
        QVERIFY(Statusfeld(f, 2)->text().startsWith(QStringLiteral("* ")));
        QTest::keyClick(Tabelle(f), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m.Lehrerzeilen(), 4);
        QVERIFY(!wieder->isEnabled());

        // Undo from the tool bar while a cell is being typed into: the typing is finished and is the step undone.
        const QModelIndex stunden = m.index(3, m.GMS(2));
        auto* stundenEditor = Bearbeite(f, stunden);
        QVERIFY(stundenEditor);
        QTest::keyClicks(stundenEditor, QStringLiteral("4"));
        QTest::mouseClick(zurueck, Qt::LeftButton);
        QVERIFY(!Tabelle(f)->Bearbeitet());
        QCOMPARE(m.Zelle(m.GMS(2), 3), QString());
        QCOMPARE(m.Lehrerzeilen(), 4);
        QCOMPARE(wieder->toolTip(), QStringLiteral("Wiederholen: Eingabe"));
    }

    /** An undone or redone step lays the table out as a load does: no column is squeezed below its texts. */
    void rueckgaengigPasstDieSpaltenAn()
    {
        TFZANTOR& f = StarteFuerTasten();
        RegisterModell& m = f.Modell();
        const QString abrechnung = m_schule->filePath("gppkta.txt");
        QVERIFY(QFile::copy(QStringLiteral(ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt"), abrechnung));
        m_kontext->MADat.AbrechnungsDatei = abrechnung;
        const auto breiten = [&] {
            QList<int> b;
            for (int s = 0; s < m.Spaltenzahl(); ++s)
                b << Tabelle(f)->columnWidth(s);
            return b;
        };
        const auto angepasst = [&] {
            Tabelle(f)->PasseSpaltenAn(-1, 10);
            return breiten();
        };
        const QList<int> vorher = angepasst();
        Aktion(f, "Action_AbrechnungsdatenImport")->trigger();
        QCOMPARE(m.Lehrerzeilen(), 8);
        const QList<int> nachImport = breiten();
        QCOMPARE(nachImport, angepasst());
        QTest::keyClick(Tabelle(f), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m.Lehrerzeilen(), 3);
        QCOMPARE(breiten(), vorher);
        QTest::keyClick(Tabelle(f), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(m.Lehrerzeilen(), 8);
        QCOMPARE(breiten(), nachImport);
    }

    /** The register's check boxes toggle with Space, as a mouse click toggles them. */
    void kaestchenMitLeertaste()
    {
        TFZANTOR& f = StarteFuerTasten();
        QVERIFY(f.isActiveWindow());
        RegisterModell& m = f.Modell();
        const int sdu = m.Spalten().UV_S();
        m.SetzeKaestchen(sdu, 2, false);
        Tabelle(f)->setFocus();
        for (const auto& [spalte, vorher] : {std::pair{sdu, false}, {0, true}}) {
            Tabelle(f)->setCurrentIndex(m.index(2, spalte));
            QCOMPARE(m.IstAngekreuzt(spalte, 2), vorher);
            QTest::keyClick(Tabelle(f), Qt::Key_Space);
            QCOMPARE(m.IstAngekreuzt(spalte, 2), !vorher);
        }
        // The SdU box is data: changed, and one step to undo.
        QVERIFY(m.IstGeaendert());
        QCOMPARE(m.Verlauf()->undoText(), QStringLiteral("SdU"));

        // Scrolled sideways, the first column keeps its own caption above it, where a click lands.
        static_cast<QAbstractItemView*>(Tabelle(f))->scrollTo(m.index(1, m.Spalten().HW_S()));
        QTRY_VERIFY(Tabelle(f)->horizontalScrollBar()->value() > 0);
        auto* kopf = Tabelle(f)->FesteSpalte()->horizontalHeader();
        const QPoint ecke = kopf->mapTo(Tabelle(f), QPoint(kopf->sectionSize(0) / 2, kopf->height() / 2));
        QCOMPARE(Tabelle(f)->childAt(ecke), kopf->viewport());
    }

    /** Tab goes from cell to cell; Ctrl+Tab leaves the register for the next control, Ctrl+Shift+Tab for the one before. */
    void strgTabVerlaesstDasRegister()
    {
        TFZANTOR& f = StarteFuerTasten();
        RegisterModell& m = f.Modell();
        Tabelle(f)->setFocus();
        Tabelle(f)->setCurrentIndex(m.index(1, m.Spalten().NN_S()));
        QTest::keyClick(Tabelle(f), Qt::Key_Tab);
        QCOMPARE(Tabelle(f)->currentIndex(), m.index(1, m.Spalten().NN_S() + 1));
        QVERIFY(Tabelle(f)->hasFocus());
        QTest::keyClick(Tabelle(f), Qt::Key_Tab, Qt::ControlModifier);
        QWidget* danach = QApplication::focusWidget();
        QVERIFY2(danach && danach != Tabelle(f) && !Tabelle(f)->isAncestorOf(danach), danach ? danach->metaObject()->className() : "kein Fokus");
        Tabelle(f)->setFocus();
        QTest::keyClick(Tabelle(f), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QWidget* davor = QApplication::focusWidget();
        QVERIFY2(davor && davor != Tabelle(f) && davor != danach, davor ? davor->metaObject()->className() : "kein Fokus");
        QCOMPARE(Tabelle(f)->currentIndex(), m.index(1, m.Spalten().NN_S() + 1));
    }

    void lehrkraftFinden()
    {
        TFZANTOR& f = StarteFuerTasten();
        QVERIFY(f.isActiveWindow());
        RegisterModell& m = f.Modell();
        const int nn = m.Spalten().NN_S();
        auto* leiste = Teil<QWidget>(f, "Suchleiste");
        auto* feld = Teil<QLineEdit>(f, "Suchfeld");
        auto* stand = Teil<QLabel>(f, "Suchstand");
        QVERIFY(!leiste->isVisible());
        Tabelle(f)->setCurrentIndex(m.index(1, 1));
        Tabelle(f)->setFocus();

        // Ctrl+F opens the bar; typing finds "Müller-Lüdenscheidt" from "mueller" at once.
        QTest::keyClick(Tabelle(f), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(leiste->isVisible());
        QTRY_VERIFY(feld->hasFocus());
        QTest::keyClicks(feld, QStringLiteral("mueller"));
        QCOMPARE(Tabelle(f)->currentIndex(), m.index(3, nn));
        QVERIFY(Tabelle(f)->selectionModel()->isSelected(m.index(3, nn)));
        QCOMPARE(stand->text(), QStringLiteral("1 von 1"));

        // "er" is in all three names: from the current row on, Enter and F3 onwards and round, Shift back.
        feld->clear();
        QTest::keyClicks(feld, QStringLiteral("ER"));
        QCOMPARE(Tabelle(f)->currentIndex().row(), 3);
        QCOMPARE(stand->text(), QStringLiteral("3 von 3"));
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(Tabelle(f)->currentIndex().row(), 1);
        QTest::keyClick(feld, Qt::Key_F3);
        QCOMPARE(Tabelle(f)->currentIndex().row(), 2);
        QTest::keyClick(feld, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(Tabelle(f)->currentIndex().row(), 1);
        QCOMPARE(stand->text(), QStringLiteral("1 von 3"));

        // Nothing found: said so, and the current row stays.
        feld->clear();
        QInputMethodEvent eingabe; // Greek comes through the input method
        eingabe.setCommitString(QStringLiteral("Ἀθηνᾶ"));
        QApplication::sendEvent(feld, &eingabe);
        QCOMPARE(stand->text(), QStringLiteral("Keine Lehrkraft gefunden"));
        QCOMPARE(Tabelle(f)->currentIndex().row(), 1);

        // Escape closes the bar and gives the register the keys again.
        QTest::keyClick(feld, Qt::Key_Escape);
        QVERIFY(!leiste->isVisible());
        QTRY_VERIFY(Tabelle(f)->hasFocus());
        QVERIFY(!m.IstGeaendert());
    }

    /** The export check in every row as the user types: its sign, its message, the count and the filter. */
    void pruefungBeimTippen()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        m_kontext->MADat.ZOFParameter.Schulnummer = "123456";
        m_kontext->MADat.Monate = Monate;
        Register(f);
        RegisterModell& m = f.Modell();
        const tSpalten& s = m.Spalten();
        for (int z = 1; z <= 3; ++z) {
            m.SetzeZelle(s.VN_S(), z, "Eva");
            m.SetzeZelle(s.GD_S(), z, "01.02.1970");
            m.SetzeZelle(s.LN_S(), z, z == 2 ? "B1234566" : "B1234565");
            m.SetzeZelle(s.ST_S(), z, "V");
            m.SetzeZelle(s.VS_S(), z, "1");
            m.SetzeKaestchen(s.UV_S(), z, true);
            m.SetzeKaestchen(s.AC_S(), z, false);
        }
        m.SetzeZelle(m.GMS(1), 1, "5"); // 2 hours would need a mark
        m.SetzeKaestchen(0, 3, false);  // not marked for the export
        auto* anzahl = Teil<QToolButton>(f, "Fehlerzeilen");
        QTRY_VERIFY(anzahl->isVisible());
        QCOMPARE(anzahl->text(), QStringLiteral("1 Zeile mit Fehlern"));
        // In a narrow window (a small screen, or 200 %) the count is read whole: the paths give way.
        m_kontext->MADat.AbrechnungsDatei = QStringLiteral("/srv/schule/Schulverwaltung Süd/abrechnung/gppkta-2026-zweites-halbjahr.txt");
        m_kontext->MADat.MADatei = QStringLiteral("/srv/schule/Schulverwaltung Süd/ma/mehrarbeit-2026-zweites-halbjahr.maa");
        f.UpdatestatusBar();
        f.resize(640, 480);
        QTRY_COMPARE(f.width(), 640);
        QTRY_VERIFY(anzahl->width() >= anzahl->sizeHint().width());
        QVERIFY(anzahl->geometry().right() < Teil<QSlider>(f, "atb_Zoom")->geometry().left());
        QVERIFY(Teil<QSlider>(f, "atb_Zoom")->geometry().right() < f.statusBar()->width());
        QCOMPARE(Statusfeld(f, 2)->text(), m_kontext->MADat.MADatei); // shortened on the screen only
        f.resize(919, 614);

        // Each row's sign, told apart by shape and colour: a green tick, a red triangle, a grey ring.
        QAbstractItemView* fest = Tabelle(f)->FesteSpalte();
        const QImage bild = fest->viewport()->grab().toImage();
        auto farben = [&](int zeile) {
            const QRect zelle = fest->visualRect(m.index(zeile, 0));
            int gruen = 0, rot = 0;
            for (int y = zelle.top(); y <= zelle.bottom(); ++y)
                for (int x = zelle.right() - RegisterDelegate::Zeichenbreite; x <= zelle.right(); ++x) {
                    const QColor c = bild.pixelColor(x * bild.devicePixelRatio(), y * bild.devicePixelRatio());
                    gruen += c.green() > c.red() + 40;
                    rot += c.red() > c.green() + 60;
                }
            return std::pair{gruen, rot};
        };
        QVERIFY(farben(1).first > 5 && farben(1).second == 0);
        QVERIFY(farben(2).second > 5 && farben(2).first == 0);
        QVERIFY(farben(3) == std::pair(0, 0));
        // The message the export would give, as the sign's tooltip.
        const QRect zweite = fest->visualRect(m.index(2, 0));
        const QPoint stelle(zweite.right() - 4, zweite.center().y());
        QHelpEvent frage(QEvent::ToolTip, stelle, fest->viewport()->mapToGlobal(stelle));
        QApplication::sendEvent(fest->viewport(), &frage);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Der ZOF-Export würde die Zeile ablehnen: Fehler: Personalnummer: Prüfziffer falsch"));
        QToolTip::hideText();
        // A screen reader hears the same of the cell, and that the third row is not marked.
        QCOMPARE(m.index(2, 0).data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("Der ZOF-Export würde die Zeile ablehnen: Fehler: Personalnummer: Prüfziffer falsch"));
        QCOMPARE(m.index(3, 0).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Die Zeile ist nicht zum Export markiert."));

        // The status bar goes to the row; only rows with errors stay in view when asked.
        Tabelle(f)->setCurrentIndex(m.index(3, 1));
        QTest::mouseClick(anzahl, Qt::LeftButton);
        QCOMPARE(Tabelle(f)->currentIndex().row(), 2);
        Aktion(f, "Action_NurFehler")->trigger();
        QVERIFY(m.IstZeileVersteckt(1) && !m.IstZeileVersteckt(2) && m.IstZeileVersteckt(3));

        // Typing the right number turns the sign, the count goes, and the fixed row leaves the filtered view.
        auto* editor = Bearbeite(f, m.index(2, s.LN_S()));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("B1234565"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!anzahl->isVisible());
        QCOMPARE(Tabelle(f)->Delegate()->Pruefstand(2).Art, tPruefergebnis::tArt::Besteht);
        QVERIFY(m.IstZeileVersteckt(2));
        QCOMPARE(m.Zelle(s.HW_S(), 2), QString()); // the live check writes no hint
        Aktion(f, "Action_NurFehler")->trigger();
        QVERIFY(!m.IstZeileVersteckt(1) && !m.IstZeileVersteckt(2) && !m.IstZeileVersteckt(3));
        QVERIFY(!Aktion(f, "Action_NurFehler")->isChecked());
    }

    void hinweiseLoeschen()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        const int hw = m.Spalten().HW_S();
        for (int z = 1; z <= 3; ++z)
            m.SetzeZelle(hw, z, QStringLiteral("Fehler: %1").arg(z));
        Tabelle(f)->setCurrentIndex(m.index(2, hw));
        Aktion(f, "HM_HinweisspalteLoeschen")->trigger();
        QCOMPARE((QStringList{m.Zelle(hw, 1), m.Zelle(hw, 2), m.Zelle(hw, 3)}), (QStringList{"Fehler: 1", "", "Fehler: 3"}));
        QVERIFY(m.IstGeaendert());
        Aktion(f, "HM_AlleHinweiseLoeschen")->trigger();
        QCOMPARE((QStringList{m.Zelle(hw, 1), m.Zelle(hw, 3)}), (QStringList{"", ""}));
    }
};

QTEST_MAIN(TestHauptfensterRegister)
#include "TestHauptfensterRegister.moc"
