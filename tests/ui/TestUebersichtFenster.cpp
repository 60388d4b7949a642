/*
 * Drives the export-format dialog, the clipboard, the print preview and the print settings through
 * their own widgets, and checks what the user would see or get. File dialogs are scripted: a test
 * queues its reply in SkriptBenutzer before the click that needs it, then reads the dialog log.
 * The export dialog hands its result back in ExpFor, so the tests look there after it closes. The
 * preview test goes furthest: it prints to a PDF and compares that with a page drawn straight into
 * an image.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "ui/app/QtBenutzerdialoge.h"
#include "ui/output/Druckvorschau.h"
#include "ui/output/Seitenansicht.h"
#include "ui/output/TFSaveTo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The position in Standardexport::Formate() is also the button id in rgFormat. An unknown letter
// gives -1, which QButtonGroup also reports when no button is checked, so a letter missing from
// the table could pass for "no choice".
int Index(QChar buchstabe)
{
    const auto& f = Standardexport::Formate();
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i].Buchstabe == buchstabe)
            return static_cast<int>(i);
    return -1;
}

// Builds a header plus the given number of rows, counted from 1: LangeListe(150) has 151 rows and
// ends with "Weiß 150", the text the print test looks for to know that the end of the list was
// printed.
tUebersicht LangeListe(int zeilen)
{
    tUebersicht u;
    u.Breiten = {40, 160, 60};
    u.Zeilen.push_back({{"#", {}, {}, true, false}, {"Langname", {}, {}, true, false}, {"Su.", {}, {}, true, false}});
    for (int z = 1; z <= zeilen; ++z)
        u.Zeilen.push_back(
            {{QString::number(z), {}, {}, false, true}, {QStringLiteral("Weiß %1").arg(z), {}, {}, false, false}, {"12,5", {}, {}, false, true}});
    return u;
}

} // namespace

// Qt Test runs the slots on one object, so they share m_ordner and files stay until the run ends.
// No slot may create the subfolder "fehlt" there: two tests need a path whose folder does not
// exist.
class TestUebersichtFenster : public QObject {
    Q_OBJECT
    QTemporaryDir m_ordner;

private slots:
    void formatdialogOeffnetMitDerGemerktenWahl()
    {
        SkriptBenutzer benutzer;
        const QString csv = m_ordner.filePath("liste.csv");
        // The start values are the format letter, the file name and a folder; the folder matters
        // when the name has no path of its own.
        TFSaveTo dialog({QLatin1Char('C'), csv, QString()}, benutzer);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Export-Format wählen"));
        QCOMPARE(dialog.rgFormat->buttons().size(), 8);
        QCOMPARE(dialog.rgFormat->checkedId(), Index('C'));
        QCOMPARE(dialog.eDateiname->text(), csv);

        // Another format replaces the extension of a usable path.
        dialog.rgFormat->button(Index('E'))->click();
        QCOMPARE(dialog.eDateiname->text(), m_ordner.filePath("liste.xls"));
        // The clipboard needs no file.
        dialog.rgFormat->button(Index('X'))->click();
        QVERIFY(dialog.eDateiname->isHidden() && dialog.lDateiname->isHidden() && dialog.tbDatei->isHidden());
        dialog.rgFormat->button(Index('H'))->click();
        // isVisible() is true only while the dialog itself is shown, so this check depends on the
        // show() above.
        QVERIFY(dialog.eDateiname->isVisible() && dialog.tbDatei->isVisible());
        QCOMPARE(dialog.eDateiname->text(), m_ordner.filePath("liste.htm"));

        // "Datei" offers the one file type of the format.
        benutzer.WaehleDatei(m_ordner.filePath("andere.htm"));
        // The reply has to be queued before this click, because the click runs the file dialog to
        // its end.
        dialog.tbDatei->click();
        // A log entry is made up of the kind of dialog, the suggested path and the file filter,
        // joined by colons.
        QCOMPARE(benutzer.Dateidialoge.last(), "speichern:" + m_ordner.filePath("liste.htm") + ":Dateien im Html-Format (*.htm)");
        QCOMPARE(dialog.eDateiname->text(), m_ordner.filePath("andere.htm"));

        dialog.tbExport->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ExpFor.Format, QChar('H'));
        QCOMPARE(dialog.ExpFor.FileName, m_ordner.filePath("andere.htm"));
        // Fails if a queued reply was never asked for, which would mean that an expected dialog
        // did not open.
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    void ersteBenutzungUndUnbrauchbarerPfad()
    {
        SkriptBenutzer benutzer;
        TFSaveTo dialog({}, benutzer);
        dialog.show();
        QCOMPARE(dialog.rgFormat->checkedId(), -1);
        QVERIFY(dialog.eDateiname->text().isEmpty());

        // A file format with a path that cannot be written asks for a file; cancelling keeps the dialog open.
        dialog.rgFormat->button(Index('P'))->click();
        // The folder "fehlt" does not exist, so the path cannot be written although its name and
        // extension are fine.
        dialog.eDateiname->setText(m_ordner.filePath("fehlt/liste.pdf"));
        benutzer.WaehleDatei(QString());
        dialog.tbExport->click();
        QVERIFY(dialog.isVisible());
        benutzer.WaehleDatei(m_ordner.filePath("liste.pdf"));
        dialog.tbExport->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.ExpFor.Format, QChar('P'));
        QCOMPARE(dialog.ExpFor.FileName, m_ordner.filePath("liste.pdf"));

        // "E&xport" with no format closes the dialog with a blank letter: nothing is exported.
        TFSaveTo leer({}, benutzer);
        leer.show();
        leer.tbExport->click();
        // The blank differs from the '~' that closing the dialog leaves: here "Export" was
        // pressed, but without a format.
        QCOMPARE(leer.ExpFor.Format, QChar(' '));
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    /** Enter in the file-name field exports once: one save dialog, and after cancelling it the dialog stays. */
    void enterImDateinamenExportiertEinmal()
    {
        SkriptBenutzer benutzer;
        TFSaveTo dialog({QLatin1Char('C'), m_ordner.filePath("fehlt/liste.csv"), QString()}, benutzer);
        dialog.show();
        benutzer.WaehleDatei(QString()); // the save dialog cancelled
        const qsizetype vorher = benutzer.Dateidialoge.size();
        // In a QDialog, Return in a line edit can both emit returnPressed and press the default
        // button. If both led to the export, two save dialogs would open, so the count must rise
        // by exactly one.
        QTest::keyClick(dialog.eDateiname, Qt::Key_Return);
        QCOMPARE(benutzer.Dateidialoge.size(), vorher + 1);
        QVERIFY(dialog.isVisible());
        // Rejected is also the result of a dialog that has not finished, so this shows that
        // nothing was accepted in between.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        benutzer.WaehleDatei(m_ordner.filePath("liste.csv"));
        QTest::keyClick(dialog.eDateiname, Qt::Key_Return);
        QCOMPARE(benutzer.Dateidialoge.size(), vorher + 2);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.ExpFor.FileName, m_ordner.filePath("liste.csv"));
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    // Qt Test finds this table by its name, the test's name plus "_data", and runs the test once
    // for each row. Renaming one without the other breaks the link.
    void schliessenExportiertNichts_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Schließen") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Fenster schließen") << 2;
    }

    /** The save dialog opens in the school's export place for a name alone, not in the program's start folder. */
    void speicherdialogOeffnetImExportort()
    {
        SkriptBenutzer benutzer;
        TFSaveTo dialog({QLatin1Char('C'), "Uebersicht Mai", m_ordner.path()}, benutzer);
        dialog.show();
        benutzer.WaehleDatei(QString()); // cancelled
        dialog.tbDatei->click();
        // The colon straight after the name is part of the check: a suggestion with an added
        // extension, such as "Uebersicht Mai.csv", would fail.
        QVERIFY2(benutzer.Dateidialoge.last().startsWith("speichern:" + m_ordner.filePath("Uebersicht Mai") + ":"),
                 qPrintable(benutzer.Dateidialoge.last()));
    }

    void schliessenExportiertNichts()
    {
        QFETCH(int, art);
        SkriptBenutzer benutzer;
        TFSaveTo dialog({QLatin1Char('C'), m_ordner.filePath("liste.csv"), QString()}, benutzer);
        dialog.show();
        if (art == 0)
            dialog.tbSchliessen->click();
        else if (art == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        // '~' means closed without exporting. It must not be the 'C' passed in, or a caller would
        // take the old choice for a new order; the file name is kept.
        QCOMPARE(dialog.ExpFor.Format, QChar('~'));
        QCOMPARE(dialog.ExpFor.FileName, m_ordner.filePath("liste.csv"));
    }

    void zwischenablageMitTextUndHtml()
    {
        QtBenutzerdialoge dialoge;
        dialoge.KopiereInZwischenablage("Langname\tSu.\r\nWeiß\t12,5\r\n", "<table><tr><td>Wei&szlig;</td></tr></table>");
        // The clipboard owns this object and may drop it when its content changes, so it is
        // fetched again after the second copy.
        const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
        QVERIFY(daten);
        QCOMPARE(daten->text(), QStringLiteral("Langname\tSu.\r\nWeiß\t12,5\r\n"));
        QVERIFY(daten->hasHtml() && daten->html().contains("Wei&szlig;"));
        // Copying without HTML must also remove the HTML of the first copy, or a word processor
        // would paste the old table.
        dialoge.KopiereInZwischenablage("nur Text", QString());
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    }

    void druckvorschauBlaettertUndDruckt()
    {
        // poppler-utils also brings pdftoppm, used further down, so this one check covers both
        // programs.
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")));
        tDrucklayout layout;
        TFDruckvorschau vorschau([] { return LangeListe(150); }, layout, QString());
        vorschau.show();
        QCOMPARE(vorschau.windowTitle(), QStringLiteral("Druckvorschau"));
        QVERIFY(vorschau.windowState() & Qt::WindowMaximized);
        QStringList knoepfe;
        for (QToolButton* k : {vorschau.tbVorherige, vorschau.tbNaechste, vorschau.tbDrucken, vorschau.tbSchliessen})
            knoepfe << k->text();
        QCOMPARE(knoepfe, (QStringList{"Vorherige", "Nächste", "Drucken", "Schließen"}));
        // Waits with the event loop running, since the pages need not be ready as soon as show()
        // returns.
        QTRY_VERIFY(vorschau.Seiten() >= 2);
        QCOMPARE(vorschau.AktuelleSeite(), 1);
        QVERIFY(!vorschau.tbVorherige->isEnabled());
        vorschau.tbNaechste->click();
        QCOMPARE(vorschau.AktuelleSeite(), 2);
        QVERIFY(vorschau.tbVorherige->isEnabled());
        // Small print read closer up, then the whole page again.
        const qreal ganz = vorschau.Vorschau->Zoom();
        QVERIFY(vorschau.Vorschau->GanzeSeite());
        vorschau.tbVergroessern->click();
        // The factor 1.2 asks for a clearly visible step without tying the test to the exact zoom
        // factor.
        QVERIFY(vorschau.Vorschau->Zoom() > ganz * 1.2);
        QVERIFY(!vorschau.Vorschau->GanzeSeite());
        vorschau.tbGanzeSeite->click();
        QVERIFY(vorschau.Vorschau->GanzeSeite());
        QCOMPARE(vorschau.Vorschau->Zoom(), ganz);

        const QString pdf = m_ordner.filePath("druck.pdf");
        // A file name ending in .pdf switches QPrinter to PDF output, so the test needs no real
        // printer.
        vorschau.Drucker().setOutputFileName(pdf);
        vorschau.tbDrucken->click();
        QVERIFY(vorschau.isVisible()); // the preview stays open after printing
        const QString text = Testdaten::Ausgabe("pdftotext", {"-layout", pdf, "-"});
        // Ties the page total printed on the paper to the number the preview reports.
        QVERIFY2(text.contains(QStringLiteral("Seite 2 von %1").arg(vorschau.Seiten())), qPrintable(text));
        QVERIFY(text.contains("Mehrarbeitsübersicht") && text.contains("Weiß 150"));
        // The preview draws a page as the printer does: page 2 drawn for the screen (at 50 dpi, as the
        // preview draws its page image) and the printed page 2 rasterised have as much ink, the title at
        // the top included.
        const QImage blatt = QImage::fromData(Testdaten::Lauf("pdftoppm", {"-f", "2", "-l", "2", "-r", "50", "-gray", pdf}), "PGM");
        // The image is null if pdftoppm failed or delivered something other than a PGM picture.
        QVERIFY(!blatt.isNull());
        // Within the margins, where the printer draws.
        const QImage gedruckt = blatt.copy(vorschau.Drucker().pageLayout().paintRectPixels(50)).convertToFormat(QImage::Format_Grayscale8);
        // Same printer, list and layout as the preview, so the page breaks must fall in the same
        // places.
        UebersichtDruck::tDruckseiten seiten(vorschau.Drucker(), LangeListe(150), layout, QDateTime::currentDateTime());
        QCOMPARE(seiten.Seitenzahl(), vorschau.Seiten());
        // Converts printer units to 50 dpi: at 1200 logical dpi the factor would be 1/24.
        const double massstab = 50.0 / vorschau.Drucker().logicalDpiX();
        QImage bild(seiten.Seitengroesse() * massstab, QImage::Format_Grayscale8);
        // A new QImage holds undefined pixels; without the white fill they could count as ink.
        bild.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels of the image are read.
            QPainter maler(&bild);
            maler.scale(massstab, massstab);
            seiten.ZeichneSeite(maler, 2);
        }
        // Cropping and scaling round separately, so a difference of two pixels is allowed.
        QVERIFY2(qAbs(bild.height() - gedruckt.height()) <= 2, qPrintable(QString("%1 / %2").arg(bild.height()).arg(gedruckt.height())));
        // Counts the pixels darker than 160 in the upper part of a page. With a height of 410 and
        // 0.08 the limit is 32.8, so rows 0 to 32 are counted.
        auto tinte = [](const QImage& seite, double bis) {
            qsizetype n = 0;
            for (int y = 0; y < seite.height() * bis; ++y)
                for (int x = 0; x < seite.width(); ++x)
                    n += qGray(seite.pixel(x, y)) < 160;
            return n;
        };
        // The top band is checked by itself because a missing title would hardly show in the total
        // for the page.
        for (double band : {0.08, 1.0}) {
            const qsizetype soll = tinte(gedruckt, band), ist = tinte(bild, band);
            // The two renderers smooth text differently, so the amounts need only be close: for
            // 1000 printed pixels, 601 to 1599 pass. An empty printed band fails.
            QVERIFY2(soll > 0 && ist > soll * 0.6 && ist < soll * 1.6, qPrintable(QString("%1: %2 / %3").arg(band).arg(ist).arg(soll)));
        }
        vorschau.tbSchliessen->click();
        QVERIFY(!vorschau.isVisible());
    }

    /** "Drucken" without a printer that takes the job says so, instead of doing nothing visible. */
    void druckenOhneDruckerMeldetSich()
    {
        TFDruckvorschau vorschau([] { return LangeListe(3); }, tDrucklayout(), QStringLiteral("ZANTOR-gibt-es-nicht"));
        // The spy records only signals sent after it is created, so it must exist before the
        // click.
        QSignalSpy fehlschlag(&vorschau, &TFDruckvorschau::DruckFehlgeschlagen);
        vorschau.show();
        vorschau.tbDrucken->click();
        QCOMPARE(fehlschlag.size(), 1);
        QVERIFY2(fehlschlag.at(0).at(0).toString().startsWith(QStringLiteral("Die Übersicht wurde nicht gedruckt: ")),
                 qPrintable(fehlschlag.at(0).at(0).toString()));
    }

    void druckeinstellungenZeigenUndLiefernDasLayout()
    {
        tDrucklayout l;
        l.Titel = "Übersicht Süd";
        l.Querformat = false;
        // A fraction, to show that the input field does not round the margin to whole numbers.
        l.RandOben = 15.5;
        l.ZeitZeigen = false;
        TFDruckeinstellungen dialog(l);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Druckeinstellungen"));
        QStringList seiten;
        for (int i = 0; i < dialog.Seiten->count(); ++i)
            seiten << dialog.Seiten->tabText(i);
        QCOMPARE(seiten, (QStringList{"Rahmen", "Allgemein", "Schriften", "Datum/Zeit", "Titel", "Seiten", "Ränder", "Abstände", "Ausrichtung"}));
        // Layout() must give back what the constructor received, so a setting lost on its way
        // through the widgets makes the two unequal.
        QVERIFY(dialog.Layout() == l); // also with fonts this machine does not have (Tahoma)
        QCOMPARE(dialog.cbSpeichern->text(), QStringLiteral("Einstellungen speichern"));
        QVERIFY(!dialog.Speichern());
    }
};

// Supplies main() with a QApplication. The .moc include is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestUebersichtFenster)
#include "TestUebersichtFenster.moc"
