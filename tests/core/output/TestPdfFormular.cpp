/*
 * Fills the form template through PdfFormular, saves it and has the result judged by outside
 * tools, so that the writer is not measured by its own reading alone. A filling case loads the
 * template, sets values, chooses NeedAppearances and then saves; the field values are read back
 * from the file and page 1 is turned into text for comparison. Two saves of one filled form, with
 * the flag on and off, cover viewers that redraw the fields and viewers that show the stored
 * appearances. Other cases cover refused characters, failed loading, preparation for print and the
 * bar code field.
 */
#include "Testdaten.h"
#include "output/PdfFormular.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Testdaten::Vorlage;

QJsonObject Werte(const QString& datei)
{
    return Testdaten::PdfFeldwerte(datei);
}

/** The text of page 1 as poppler draws it, with the layout kept. */
QString Text(const QString& datei)
{
    QProcess p;
    // The last argument "-" sends the text to standard output instead of a file beside the PDF. If
    // the tool does not run, the result is an empty text, which the callers' contains checks then
    // report.
    p.start("pdftotext", {"-layout", datei, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Qt Test runs the private slots in the order they are declared and repeats a slot for each row of
// the slot with the same name plus _data. m_ordner belongs to the test object, so files of earlier
// cases and rows are still there later; this is why the file names differ by case and by row.
class TestPdfFormular : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

private slots:
    void fuellenUndLesen()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf")));
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")));
        PdfFormular pdf;
        QString fehler;
        QVERIFY2(pdf.Lade(Vorlage("ZOF-Vorlage.pdf"), fehler), qPrintable(fehler));
        // A PDF field name joins the names on the way down with dots: "FeldA_Input1.1" is the
        // child "1" of "FeldA_Input1". Values belong to the child, so the full name is needed.
        QVERIFY(pdf.HatFeld("FeldA_Input1.1"));
        QVERIFY(!pdf.HatFeld("FeldA_Input1")); // the parent is no terminal field
        // The department value below has line breaks, which are meant for a field marked as
        // multi-line.
        QVERIFY(pdf.IstMehrzeilig("Dienststelle"));

        const QString dienststelle = "Grundschule Süd\r\nWeißdornweg 3\r\n12345 Musterstadt";
        QVERIFY(pdf.SetzeWert("ZOF_Nachname", "Müller-Lüdenscheidt"));
        QVERIFY(pdf.SetzeWert("ZOF_Vorname", "Weiß"));
        QVERIFY(pdf.SetzeWert("Dienststelle", dienststelle));
        QVERIFY(pdf.SetzeWert("FeldA_Input1.1", "0321 005 1"));
        QVERIFY(pdf.SetzeWert("FeldA_Input1.2", "V"));
        // A check box is set by the name of its checked state, given here without a slash. The
        // file holds it as a PDF name object, so it is read back below as "/Ja".
        QVERIFY(pdf.SetzeWert("ZOF_Checkbox_Nein", "Ja"));
        // An unknown field gives false, so a caller can notice a misspelt name.
        QVERIFY(!pdf.SetzeWert("Gibt_es_nicht", "x"));
        QCOMPARE(pdf.Wert("ZOF_Nachname"), QString("Müller-Lüdenscheidt"));
        // The flag is stored in the document, so it has to be set before Speichere.
        pdf.SetzeNeedAppearances(true);
        const QString datei = m_ordner.filePath("gefuellt.pdf");
        QVERIFY2(pdf.Speichere(datei, fehler), qPrintable(fehler));

        const QJsonObject werte = Werte(datei);
        QCOMPARE(werte.value("ZOF_Nachname").toString(), QString("Müller-Lüdenscheidt"));
        QCOMPARE(werte.value("ZOF_Vorname").toString(), QString("Weiß"));
        // The value keeps its CR LF pairs unchanged; how the lines are drawn is checked separately
        // below.
        QCOMPARE(werte.value("Dienststelle").toString(), dienststelle);
        QCOMPARE(werte.value("FeldA_Input1.1").toString(), QString("0321 005 1"));
        QCOMPARE(werte.value("ZOF_Checkbox_Nein").toString(), QString("/Ja"));

        // Our own appearances, as a viewer shows them without regenerating: a copy with NeedAppearances off.
        pdf.SetzeNeedAppearances(false);
        // The same filled form is saved a second time under another name: saving does not use up
        // the loaded document.
        const QString ansicht = m_ordner.filePath("ansicht.pdf");
        QVERIFY(pdf.Speichere(ansicht, fehler));
        const QString text = Text(ansicht);
        QVERIFY2(text.contains("Müller-Lüdenscheidt"), qPrintable(text));
        QVERIFY(text.contains("Weiß"));
        QVERIFY(text.contains("0321 005 1"));
        // The department keeps its three lines.
        const qsizetype sued = text.indexOf("Grundschule Süd");
        const qsizetype weg = text.indexOf("Weißdornweg 3");
        const qsizetype ort = text.indexOf("12345 Musterstadt");
        // indexOf gives -1 for a missing text. With sued at 0 or more and the other two strictly
        // rising, all three lines are proven present and in order.
        QVERIFY(sued >= 0 && weg > sued && ort > weg);
        // The slice runs from the start of one line to the start of the next. Were the address
        // drawn in one line, it would hold no line break.
        QVERIFY(text.mid(sued, weg - sued).contains('\n'));
        QVERIFY(text.mid(weg, ort - weg).contains('\n'));
    }

    void namenJederSchrift_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("schrift"); // of the name fields
        // The plus sign is part of the expected text: an embedded subset is listed with a
        // six-letter prefix, a plus and the font name. "+LiberationSans" therefore does not match
        // a font that is merely referred to by name.
        QTest::newRow("Latein mit Zeichen") << "Wałęsa-Dvořák Ağaoğlu Yıldız Şahin"
                                            << "Łukasz Wójcik Nguyễn Thị Hương"
                                            << "+LiberationSans";
        QTest::newRow("Griechisch") << "Παπαδόπουλος"
                                    << "Ελευθερία"
                                    << "+LiberationSans";
        QTest::newRow("Kyrillisch") << "Ковальчук-Щербаков"
                                    << "Юлія Ёлкина"
                                    << "+LiberationSans";
        // The surname mixes Latin and Georgian letters, so one value has to come out whole even
        // though part of it needs the fallback font.
        QTest::newRow("Georgisch aus der Ersatzschrift") << "Müller ჯავახიშვილი"
                                                         << "ნინო"
                                                         << "+DejaVuSans";
    }

    /** Names of every script the office meets reach the form exactly: the value, the drawn text and the fonts. */
    void namenJederSchrift()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf")));
        for (const char* programm : {"pdftotext", "pdffonts", "qpdf"})
            ZANTOR_BRAUCHT(Testdaten::Programm(QLatin1String(programm), QStringLiteral("poppler-utils / qpdf")));
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, schrift);
        PdfFormular pdf;
        // Asked before Lade, so the answer cannot come from fonts in a template.
        QVERIFY(pdf.HatEigeneSchriften());
        QString fehler;
        QVERIFY2(pdf.Lade(Vorlage("ZOF-Vorlage.pdf"), fehler), qPrintable(fehler));
        for (const auto& [feld, wert] : {std::pair{"ZOF_Nachname", nachname}, std::pair{"ZOF_Vorname", vorname}}) {
            // An empty optional means that the value can be drawn; otherwise it carries the
            // message.
            QVERIFY(!pdf.NichtDarstellbar(feld, wert));
            QVERIFY(pdf.SetzeWert(feld, wert));
        }
        // The name goes into the second line of the multi-line field too, so that way of drawing
        // also meets each script.
        QVERIFY(pdf.SetzeWert("Dienststelle", "Grundschule Süd\r\n" + nachname));
        pdf.SetzeNeedAppearances(true);
        // The row's tag keeps the rows from overwriting one another. It may contain blanks, since
        // the tools get their arguments as a list and no shell splits them.
        const QString datei = m_ordner.filePath(QTest::currentDataTag() + QStringLiteral(".pdf"));
        QVERIFY2(pdf.Speichere(datei, fehler), qPrintable(fehler));
        const QJsonObject werte = Werte(datei);
        QCOMPARE(werte.value("ZOF_Nachname").toString(), nachname);
        QCOMPARE(werte.value("ZOF_Vorname").toString(), vorname);
        // A viewer that draws the fields anew finds every letter in the font the field names.
        const QString neu = Text(datei);
        QVERIFY2(neu.contains(nachname) && neu.contains(vorname), qPrintable(neu));

        // Our appearances as a viewer shows them without drawing the fields anew.
        pdf.SetzeNeedAppearances(false);
        const QString ansicht = m_ordner.filePath(QTest::currentDataTag() + QStringLiteral("-ansicht.pdf"));
        QVERIFY(pdf.Speichere(ansicht, fehler));
        const QString text = Text(ansicht);
        QVERIFY2(text.contains(nachname) && text.contains(vorname), qPrintable(text));
        QVERIFY2(text.contains("Grundschule Süd"), qPrintable(text));

        // Every font of the values is embedded as a subset; the file is sound.
        const QString schriften = Testdaten::Ausgabe("pdffonts", {ansicht});
        QVERIFY2(schriften.contains(schrift), qPrintable(schriften));
        // The heading lines of pdffonts have no plus sign and are passed over, as are template
        // fonts that are not subsets.
        for (const QString& zeile : schriften.split('\n'))
            if (zeile.contains("+"))
                QVERIFY2(zeile.contains(" yes yes yes "), qPrintable(zeile)); // embedded, subset, Unicode map
        QProcess pruefung;
        // qpdf ends with 0 only if it found neither errors nor warnings, so a file that it could
        // read after repairs fails here too.
        pruefung.start("qpdf", {"--check", datei});
        QVERIFY(pruefung.waitForFinished(30000));
        QVERIFY2(pruefung.exitCode() == 0, pruefung.readAllStandardOutput().constData());
    }

    void nichtDarstellbareZeichen_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("zeichen");
        QTest::newRow("Emoji") << "Anna 🦄"
                               << "\"🦄\"";
        QTest::newRow("chinesische Schrift") << "王"
                                             << "\"王\"";
        // The message names one character, the first that cannot be drawn: here the first Arabic
        // letter after "Ali ".
        QTest::newRow("arabische Schrift") << "Ali علي"
                                           << "\"ع\"";
        // First means first in the stored text, which for Hebrew is the letter shown at the right.
        QTest::newRow("hebräische Schrift") << "כהן"
                                            << "\"כ\"";
        // A control character has nothing to show between quotes, so its code point is given. The
        // escape ends the literal because \x would swallow any hex digits after it.
        QTest::newRow("Steuerzeichen") << QStringLiteral("Anna\x01") << "U+0001";
    }

    /** What no font can draw, or only garbled, is named with the field, with or without a loaded template. */
    void nichtDarstellbareZeichen()
    {
        QFETCH(QString, wert);
        QFETCH(QString, zeichen);
        PdfFormular pdf;
        const QString erwartet = "Das Zeichen " + zeichen + " kann im Formularfeld ZOF_Vorname nicht dargestellt werden";
        QCOMPARE(pdf.NichtDarstellbar("ZOF_Vorname", wert).value_or(QString()), erwartet);
        QString fehler;
        QVERIFY(pdf.Lade(Vorlage("ZOF-Vorlage.pdf"), fehler));
        // Loading the template must not change the answer or its wording.
        QCOMPARE(pdf.NichtDarstellbar("ZOF_Vorname", wert).value_or(QString()), erwartet);
        // The tab passes although it is a control character, unlike U+0001 above.
        QVERIFY(!pdf.NichtDarstellbar("ZOF_Vorname", "Jürgen Weiß € Łukasz\tΩ"));
    }

    void ladefehler()
    {
        const QString kein = m_ordner.filePath("kein.pdf");
        QFile f(kein);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kein PDF");
        f.close();
        PdfFormular pdf;
        QString fehler;
        QVERIFY(!pdf.Lade(kein, fehler));
        // Just the beginning is compared, which leaves the message free to add details.
        QVERIFY(fehler.startsWith("Vorlage ist kein lesbares PDF"));
        QVERIFY(!pdf.Lade(m_ordner.filePath("fehlt.pdf"), fehler));
        // After two failed attempts nothing is loaded, so Speichere has to refuse and must not
        // leave a file behind.
        QVERIFY(!pdf.IstGeladen());
        QVERIFY(!pdf.Speichere(m_ordner.filePath("x.pdf"), fehler));
        QVERIFY(!QFile::exists(m_ordner.filePath("x.pdf")));
    }

    void druckvorbereitung()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")));
        PdfFormular pdf;
        QString fehler;
        QVERIFY(pdf.Lade(Vorlage("ZOF-Vorlage.pdf"), fehler));
        QVERIFY(pdf.SetzeWert("ZOF_Barcode_9of3", "*ABes23/201902/B1234565*"));
        QVERIFY(pdf.SetzeSichtbar("ZOF_Barcode_9of3"));
        QVERIFY(pdf.EntferneRahmen("ZOF_Personalnummer"));
        // Zero is expected because the template has no annotations besides its form fields.
        QCOMPARE(pdf.LoescheNichtFeldAnnotationen(), 0);
        pdf.SetzeNeedAppearances(false);
        const QString datei = m_ordner.filePath("druck.pdf");
        QVERIFY(pdf.Speichere(datei, fehler));
        QVERIFY(Text(datei).contains("*ABes23/201902/B1234565*"));
    }

    void strichcodeNurAusCode39Zeichen()
    {
        PdfFormular pdf;
        QString fehler;
        QVERIFY(pdf.Lade(Vorlage("ZOF-Vorlage.pdf"), fehler));
        // Code 39 has no umlauts: the field stays as the template left it, and the reason is told.
        QVERIFY(!pdf.SetzeStrichcode("ZOF_Barcode_9of3", "*ÄB/1*", fehler));
        QVERIFY2(fehler.contains("ÄB/1"), qPrintable(fehler));
        QCOMPARE(pdf.Wert("ZOF_Barcode_9of3"), QString());
        // The content "*AB*" would be valid, so the missing field is the one reason left for the
        // refusal.
        QVERIFY(!pdf.SetzeStrichcode("ZOF_Fehlt", "*AB*", fehler));
        QCOMPARE(fehler, QString("Formfeld nicht gefunden: ZOF_Fehlt"));
        QVERIFY(pdf.SetzeStrichcode("ZOF_Barcode_9of3", "*ab/1*", fehler));
        QCOMPARE(pdf.Wert("ZOF_Barcode_9of3"), QString("*ab/1*")); // the value keeps its letters, the bars read AB/1
    }
};

// Starts a QCoreApplication, so the form code has to work here without anything that needs
// QGuiApplication, such as Qt's own font handling.
QTEST_GUILESS_MAIN(TestPdfFormular)
#include "TestPdfFormular.moc"
