// Output from the main window: change notifications, the overview export and print, the printer choice.
#include "Hauptfenster.h"
#include "register/Zellregeln.h"
#include "ui/auxiliary/Dokumente.h"
#include "ui/output/TFAuswertung.h"

#include <QBarSet>
#include <QChartView>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QStandardPaths>

using namespace Fensterteile;

// Drives the main window through its output actions and checks what ends up in cells, files and
// settings. Window, school folder and shared state such as m_kontext and m_benutzer come from the
// Hauptfenster base. Qt Test runs each private slot as a test, apart from initTestCase, which runs
// once at the start, and cleanup, which runs after each test. Dialogs are answered from a script,
// so a test queues its answers first and only then triggers the action that asks; two tests end by
// checking that no answer is left over. Dialogs that are not scripted are operated by timers that
// fire while they are open.
class TestHauptfensterAusgabe : public QObject, Hauptfenster {
    Q_OBJECT

private slots:
    void initTestCase() { Vorbereiten(); }
    // Runs after a failed test too, so the next one does not inherit its window.
    void cleanup() { Aufraeumen(); }

    void zofExportImFenster()
    {
        const QString schule = NeueSchule();
        // The templates of the program, not the empty stand-ins of NeueSchule().
        for (const char* v : {"ZOF-Vorlage.pdf", "ZOF-LAA-Vorlage.pdf", "ZOF-AAC-Vorlage.pdf"}) {
            QFile::remove(schule + "/MA/Vorlagen/" + v);
            QVERIFY(QFile::copy(QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/") + v, schule + "/MA/Vorlagen/" + v));
        }
        m_benutzer = std::make_unique<SkriptBenutzer>();
        // The answers are queued in the order in which the start asks for them.
        m_benutzer->Ersteinrichtung(Startpasswort()).Antworte(idOK).WaehleZeile("21/03");
        // Today is pinned to 15 June 2021, so the months and file names checked below do not
        // depend on the day of the run.
        TFZANTOR& f = Starte({"SV=" + schule}, false, [] { return QDate(2021, 6, 15); });
        QTRY_VERIFY(Tabelle(f)->isVisible());
        RegisterModell& m = f.Modell();
        const tSpalten& s = m.Spalten();
        Testdaten::GueltigeLehrerzeile(m, 1, "Weiß", "Eva");
        m_kontext->MADat.ZOFParameter.Schulnummer = "123456";

        Tabelle(f)->setFocus();
        Tabelle(f)->setCurrentIndex(m.index(1, s.NN_S()));
        m_benutzer->Antworte(100); // "PDF-Datei"
        Aktion(f, "Action_ZOFExport")->trigger();
        // The export leaves its file name in the row's hint cell, between angle brackets. The menu
        // entry checked below depends on this text.
        QCOMPARE(m.Zelle(s.HW_S(), 1), QStringLiteral("Export nach <ZOF_SdU_Weiß_B1234565_2104-2104.pdf>"));
        QVERIFY(QFile::exists(m_kontext->MADat.PDFPath + "ZOF_SdU_Weiß_B1234565_2104-2104.pdf"));
        QVERIFY(m.IstGeaendert());
        // Focus may return only once events have been processed, hence the retrying check.
        QTRY_VERIFY(Tabelle(f)->hasFocus());
        VorKontextmenue(f);
        QVERIFY(Aktion(f, "PM_PDFDateiZeigen")->isVisible());

        // Without a program for PDF files on the desktop, "Zeige PDF-Datei" and the filling-in guide say
        // so instead of nothing; with one, the desktop names it.
        if (!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
            QTemporaryDir desktop;
            const QByteArray datenVorher = qgetenv("XDG_DATA_HOME");
            const QByteArray ordnerVorher = qgetenv("XDG_DATA_DIRS");
            // QVERIFY leaves the function on failure, so the environment is restored by a guard
            // and not by lines at the end. Declared after the temporary folder, the guard runs
            // before that folder is deleted.
            auto zurueck = qScopeGuard([&] {
                qputenv("XDG_DATA_HOME", datenVorher);
                qputenv("XDG_DATA_DIRS", ordnerVorher);
            });
            qputenv("XDG_DATA_HOME", QFile::encodeName(desktop.path()));
            // This folder is never created, so the programs installed on the machine are not found
            // and the outcome is the same everywhere.
            qputenv("XDG_DATA_DIRS", QFile::encodeName(desktop.filePath("leer")));
            m_benutzer->Antworte(idOK);
            Aktion(f, "PM_PDFDateiZeigen")->trigger();
            QVERIFY2(m_benutzer->Letzte().Anweisung.endsWith(
                         QStringLiteral(" kann nicht angezeigt werden: Es ist kein Programm zum Anzeigen von PDF-Dateien eingerichtet.")),
                     qPrintable(m_benutzer->Letzte().Anweisung));
            m_benutzer->Antworte(idOK);
            Aktion(f, "HM_Ausfuellanleitung")->trigger();
            QVERIFY(m_benutzer->Letzte().Anweisung.contains(QStringLiteral("ausfuellanleitung.pdf' kann nicht angezeigt werden")));
            // Desktop entries are looked up in "applications" below XDG_DATA_HOME, which now
            // points to the temporary folder.
            QDir(desktop.path()).mkpath("applications");
            QFile programm(desktop.filePath("applications/zantor-test-pdf.desktop"));
            QVERIFY(programm.open(QIODevice::WriteOnly));
            programm.write("[Desktop Entry]\nType=Application\nName=PDF\nExec=true %f\nMimeType=application/pdf;\n");
            // Closing writes the buffered entry to disk; the queries below read it from there.
            programm.close();
            // (The offscreen platform of the tests opens nothing itself: asked, the desktop names its program.)
            QVERIFY(Dokumente::HatProgrammFuer(m_kontext->MADat.PDFPath + "ZOF_SdU_Weiß_B1234565_2104-2104.pdf"));
            QVERIFY(Dokumente::HatProgrammFuer(m_kontext->Start.HelpPath + "ausfuellanleitung.pdf"));
        }

        // A hint that names a file outside the PDF folder is never offered.
        m.SetzeZelle(s.HW_S(), 1, "Export nach <../../etc/passwd>");
        // The hint has changed since the last call, so the menu is prepared again before its entry
        // is checked.
        VorKontextmenue(f);
        QVERIFY(!Aktion(f, "PM_PDFDateiZeigen")->isVisible());

        m_benutzer->Antworte(102); // "Überprüfung" over all marked rows
        Aktion(f, "Action_ZOFExportAlle")->trigger();
        // The check's result replaces the path hint written above, so this also shows that the row
        // was really visited.
        QCOMPARE(m.Zelle(s.HW_S(), 1), QStringLiteral("kein Fehler gefunden"));

        m_benutzer->Antworte(101); // "Direkt-Druck" as printer mode, by the status bar's fourth panel
        f.StatusBarPanelDblClick(4);
        QCOMPARE(Statusfeld(f, 4)->text(), QStringLiteral("direkt"));
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
    }

    void uebersichtExportDruckUndLayout()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        // The path is given without a suffix; the export adds ".csv", as the file opened below
        // shows.
        m_benutzer->Antworte(idOK).WaehleExportformat('C', m_schule->filePath("register"));
        Aktion(f, "Action_UebersichtExport")->trigger();
        QCOMPARE(m_benutzer->Exportdialoge, QStringList{"|"});
        QFile csv(m_schule->filePath("register.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        // The semicolons on both sides make each name a whole field, not part of a longer one.
        // Reading as UTF-8 checks the umlauts as well.
        QVERIFY(text.contains(";Müller-Lüdenscheidt;") && text.contains(";Langname;"));

        // The print preview opens on the register; the print settings are kept when asked to.
        bool gesehen = false;
        QTimer warten;
        // The trigger below returns only after the modal preview has closed, so the timer has to
        // be running beforehand and does its work inside the preview's event loop.
        connect(&warten, &QTimer::timeout, this, [&] {
            // The cast gives null while no preview is the active modal widget; the timer then
            // simply tries again 10 ms later.
            auto* vorschau = qobject_cast<TFDruckvorschau*>(QApplication::activeModalWidget());
            if (!vorschau)
                return;
            warten.stop();
            // The result is only noted here and verified after the trigger. A failing QVERIFY
            // would leave just this lambda, with the preview still open.
            gesehen = vorschau->parentWidget() == &f && vorschau->windowTitle() == QStringLiteral("Druckvorschau");
            vorschau->tbSchliessen->click();
        });
        warten.start(10);
        Aktion(f, "Action_UebersichtPrint")->trigger();
        QVERIFY(gesehen);
        // Queued before the dialog exists, this runs as soon as the dialog's event loop starts.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<TFDruckeinstellungen*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->cbSpeichern->setChecked(true);
            dialog->accept();
        });
        m_kontext->Drucklayout.Titel = QStringLiteral("Übersicht Süd");
        Aktion(f, "Action_DrucklayoutKonfigurieren")->trigger();
        // Reads the layout back from the school's file, since the title in m_kontext was set by
        // the test itself and would prove nothing.
        QCOMPARE(UebersichtDruck::LadeLayout(m_kontext->Start.Schulpath + UebersichtDruck::DateiName).Titel, QStringLiteral("Übersicht Süd"));
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
    }

    /** "Auswertung…": the register's hours as charts, saved as PDF (read back by pdftotext) and as a picture, in both designs. */
    void auswertung()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        // Column GMS(2) takes the hours of the second month, and the column after it their mark.
        m.SetzeZelle(m.GMS(2), 1, "2,5");
        m.SetzeZelle(m.GMS(2) + 1, 1, "V");
        // The cells were written straight into the model, so the row totals are brought up to date
        // before the charts use them.
        Zellregeln::BerechneAlleZeilenSummen(m);
        Aktion(f, "Action_Auswertung")->trigger();
        auto* fenster = f.findChild<TFAuswertung*>(QStringLiteral("TFAuswertung"));
        QVERIFY(fenster);
        QTRY_VERIFY(fenster->isVisible());
        // The three teachers' hours, 6,0 + 4,5 + 4,0, which are looked for one by one in the PDF
        // below.
        QCOMPARE(fenster->Werte().Summe, 14.5);
        QCOMPARE(fenster->Werte().Merkmale, (QStringList{"ohne Merkmal", "V"}));
        QCOMPARE(fenster->Werte().Lehrkraefte.front().Name, QStringLiteral("Müller-Lüdenscheidt"));
        QCOMPARE(Teil<QLabel>(*fenster, "Summen")->text(), QStringLiteral("Summe: 14,5 Stunden · 3 Lehrkräfte · 6 Monate"));
        auto* monate = Teil<QChartView>(*fenster, "Monatsdiagramm");
        auto* reihe = qobject_cast<QStackedBarSeries*>(monate->chart()->series().value(0));
        QVERIFY(reihe);
        QCOMPARE(reihe->count(), 2);
        // Bar sets follow the order of the marks, so set 1 is "V"; bars count from 0, so bar 1 is
        // the second month with its 2,5 hours.
        QCOMPARE(reihe->barSets().at(1)->at(1), 2.5);

        const QString pdf = m_schule->filePath("Auswertung Süd.pdf");
        m_benutzer->WaehleDatei(pdf);
        Teil<QPushButton>(*fenster, "AlsPdf")->click();
        const QString text = Testdaten::Ausgabe("pdftotext", {pdf, "-"});
        QVERIFY2(text.contains(QStringLiteral("Stunden je Monat nach Merkmal")) && text.contains(QStringLiteral("Müller-Lüdenscheidt")),
                 qPrintable(text));
        // Each teacher's hours beside the bar, with their decimal place as the register writes hours.
        const QStringList woerter = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const char* stunden : {"6,0", "4,5", "4,0"})
            QVERIFY2(woerter.contains(QLatin1String(stunden)), qPrintable(stunden + (": " + text)));
        const QString bild = m_schule->filePath("Auswertung.png");
        m_benutzer->WaehleDatei(bild);
        Teil<QPushButton>(*fenster, "AlsBild")->click();
        QVERIFY(!QImage(bild).isNull());
        // The pictures stored here are for looking at; no check depends on them.
        const QString artefakte = qEnvironmentVariable("ZANTOR_ARTEFAKTE", QDir::tempPath());
        QImage(bild).save(artefakte + "/auswertung-hell.png");

        // A dark design takes the charts at once.
        Erscheinungsbild::SetzeDesign(static_cast<int>(Darstellung::Designnamen().indexOf(QStringLiteral("Office 2016 Schwarz"))));
        // The window may take over the design only after events have been processed, hence the
        // retry.
        QTRY_COMPARE(monate->chart()->theme(), QChart::ChartThemeDark);
        fenster->AlsBild().save(artefakte + "/auswertung-dunkel.png");
        // Saved (and printed), the page is dark on light in a dark design too; the window keeps its look.
        const QString dunkelPdf = m_schule->filePath("Auswertung dunkel.pdf");
        m_benutzer->WaehleDatei(dunkelPdf);
        Teil<QPushButton>(*fenster, "AlsPdf")->click();
        QCOMPARE(monate->chart()->theme(), QChart::ChartThemeDark);
        // Without an output name pdftoppm writes to standard output; "-gray" gives a binary PGM
        // with one byte per pixel.
        const QByteArray pgm = Testdaten::Lauf(QStringLiteral("pdftoppm"), {"-r", "72", "-gray", dunkelPdf});
        QVERIFY(pgm.startsWith("P5"));
        // The second header line holds width and height, and the pixels are the last width ×
        // height bytes. A page of "595 842" would give 595 × 842 = 500990 bytes, whatever the
        // length of the header.
        const QByteArray punkte = pgm.mid(pgm.size() - qsizetype(pgm.split('\n').value(1).split(' ').value(0).toInt()) *
                                                           pgm.split('\n').value(1).split(' ').value(1).toInt());
        qint64 summe = 0, dunkel = 0;
        for (const char c : punkte) {
            // char may be signed, which would count a white pixel (255) as -1.
            summe += static_cast<unsigned char>(c);
            dunkel += static_cast<unsigned char>(c) < 128;
        }
        // Both limits are needed: a dark page fails the average of 200, and a blank white one
        // reaches it but has no dark pixels. The test for empty comes first, as it prevents a
        // division by zero.
        QVERIFY2(!punkte.isEmpty() && summe / punkte.size() > 200 && dunkel > 100,
                 qPrintable(QStringLiteral("Helligkeit %1, %2 dunkle Punkte").arg(punkte.isEmpty() ? 0 : summe / punkte.size()).arg(dunkel)));
        Testdaten::Lauf(QStringLiteral("pdftoppm"), {"-r", "60", "-png", "-singlefile", dunkelPdf, artefakte + "/auswertung-dunkel-pdf"});
        // The design is set through a static call and not on this window, so a light one is put
        // back before the test ends.
        Erscheinungsbild::SetzeDesign(6);
        QTRY_COMPARE(monate->chart()->theme(), QChart::ChartThemeLight);
        fenster->close();
    }

    /** The per-teacher chart names every teacher on its axis: long names shortened, none merged with another. */
    void achsennamen()
    {
        const QString lang = QStringLiteral("Müller-Lüdenscheidt-Oberhausen, Anna-Katharina");
        const QString kurz = TFAuswertung::Achsenname(lang, {});
        // The second argument holds the names already on the axis. The 24 characters include the
        // ellipsis, so 23 of the name remain: "Müller-Lüdenscheidt-Obe…".
        QCOMPARE(kurz.size(), 24);
        QVERIFY(kurz.endsWith(QStringLiteral("…")) && lang.startsWith(kurz.chopped(1)));
        // This different name shares the first 23 characters and so shortens to the same text. The
        // number is added after shortening, which makes the result 28 characters long.
        QCOMPARE(TFAuswertung::Achsenname(lang.left(30) + "X", {kurz}), kurz + " (2)");
        QCOMPARE(TFAuswertung::Achsenname(QStringLiteral("Weiß, Eva"), {}), QStringLiteral("Weiß, Eva"));
        QCOMPARE(TFAuswertung::Achsenname(QStringLiteral("Weiß, Eva"), {QStringLiteral("Weiß, Eva")}), QStringLiteral("Weiß, Eva (2)"));
    }

    void druckerwahl()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        // A recognisable starting value, so that an untouched index can be told from a newly set
        // one.
        m_kontext->MADat.MAPrinterIndex = 7;
        m_benutzer->WaehleDatei(QString()); // cancelled: nothing changes
        Aktion(f, "Action_PrinterSetup")->trigger();
        QCOMPARE(m_kontext->MADat.MAPrinterIndex, 7);
        const QStringList drucker = QPrinterInfo::availablePrinterNames();
        m_benutzer->WaehleDatei(drucker.isEmpty() ? QStringLiteral("gibt es nicht") : drucker.last());
        Aktion(f, "Action_PrinterSetup")->trigger();
        // The index is the position in the list of available printers: with three printers the
        // last one gives 2. A name that is not in the list gives -1, yet it is still kept as the
        // current printer.
        QCOMPARE(m_kontext->MADat.MAPrinterIndex, drucker.isEmpty() ? -1 : static_cast<int>(drucker.size()) - 1);
        QCOMPARE(m_kontext->AktuellerDrucker, drucker.isEmpty() ? QStringLiteral("gibt es nicht") : drucker.last());
        QVERIFY(m_benutzer->Dateidialoge.last().startsWith("drucker:"));
    }
};

QTEST_MAIN(TestHauptfensterAusgabe)
#include "TestHauptfensterAusgabe.moc"
