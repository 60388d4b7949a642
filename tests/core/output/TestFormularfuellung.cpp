/*
 * Checks how records and settings become the text of a PDF form, from single line codes up to
 * saved files that other programs read back. The form tests follow one order: load a template into
 * a PdfFormular, fill it from a record, a parameter set and a fixed date, save it, then take
 * values, ink or barcodes from the file. Loading and filling report trouble as text, so an empty
 * QString means success, while questions to the user land in a SkriptBenutzer. The tests share one
 * temporary folder but write under different file names.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "output/Formularfuellung.h"
#include "output/PdfFormular.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Formularfuellung;

namespace {

using Testdaten::Vorlage;

QJsonObject Werte(const QString& datei)
{
    return Testdaten::PdfFeldwerte(datei);
}

// Fixed, so that the expected "15.06.2021" does not depend on the day the test runs.
const QDate Heute(2021, 6, 15);

// The values are chosen to be changed on the way into the form: the office's lines are separated
// by "~" with one at the end, and phone and extension are kept apart here but joined in the main
// template.
tZOFParameter Parameter()
{
    tZOFParameter p;
    p.Schulnummer = "123456";
    p.AnzahlMinuten = "04500";
    p.Dienststelle = "Grundschule Süd~Weißdornweg 3~12345 Musterstadt~";
    p.Aktenzeichen = "Az 12";
    p.Telefon = "0123";
    p.Nebenstelle = "45";
    p.Bearbeiter = "Frau Kühn";
    p.EMailAdresse = "sekretariat@example.org";
    p.KeineMAWeitereSchule = true;
    return p;
}

// The surname is all capitals and the first name all small, so the tests see both brought to
// "Meier" and "Müller-Lüdenscheidt". Only entries 1 and 4 of the hours are set; the gaps show that
// filled lines move up in the form.
tKolMAZOFDaten Beamter()
{
    tKolMAZOFDaten d;
    d.Nachname = "MEIER";
    d.Vorname = "müller-lüdenscheidt";
    d.Geb_Datum = "01.02.1970";
    d.ZOFNr = "B1234565";
    d.BV = 1;
    d.Bereich = "A";
    d.MTyp = mtSdU;
    d.Dat2982_83[1] = {true, "1", "21/04", "005", "V"};
    d.Dat2982_83[4] = {true, "2", "21/05", "012", ""};
    return d;
}

} // namespace

class TestFormularfuellung : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

private slots:
    // Decimals survive under code 5006 only: "2,5" with the mark "K" gives 00250, while without it
    // the code is 5004 and the hours are cut to 00200.
    void zeilentexte()
    {
        tKolMAZOFDaten sdu;
        sdu.MTyp = mtSdU;
        tKolMAZOFDaten aac;
        aac.MTyp = mtAAC;
        QCOMPARE(ZeileC(sdu, {true, "21/03", "2,5", "K"}), QString("5006 0321 00250"));
        QCOMPARE(ZeileC(sdu, {true, "21/03", "003", ""}), QString("5004 0321 00300"));
        QCOMPARE(ZeileC(sdu, {true, "21/03", "2,5", ""}), QString("5004 0321 00200"));
        QCOMPARE(ZeileC(aac, {true, "21/03", "12,75", ""}), QString("5007 0321 01200"));
        // Digits beyond the second decimal are cut, not rounded: 1,255 gives 00125 and not 00126.
        // A comma with nothing after it counts as whole hours.
        QCOMPARE(Stundencode("1,255", "5006"), QString("00125"));
        QCOMPARE(Stundencode("7,", "5006"), QString("00700"));
        QCOMPARE(ZeileLAA({true, "02", "21/03", "07", "1"}), QString("02 0321 07 1"));
        // The half hour is dropped and the rest padded to two digits, so "7,5" gives the same line
        // as "07".
        QCOMPARE(ZeileLAA({true, "02", "21/03", "7,5", "1"}), QString("02 0321 07 1"));
        // The line holds month, hours and the leading number; the "V" is left out, because the
        // form has a field of its own for it.
        QCOMPARE(ZeileA({true, "1", "21/03", "005", "V"}), QString("0321 005 1"));
        // The closing "~" must not leave an empty last line.
        QCOMPARE(Dienststellenzeilen("a~b~c~"), QString("a\r\nb\r\nc"));
        QCOMPARE(Monatscode("21/03"), QString("0321"));
        // A month already in the form's notation, without a slash, passes through unchanged.
        QCOMPARE(Monatscode("0321"), QString("0321"));
    }

    void kennungen()
    {
        tKolMAZOFDaten d;
        d.MTyp = mtSdU;
        QCOMPARE(Formularkennung(d), QString("ABes23/201902"));
        // The flag stays set for the remaining cases. It takes the identifier away from mtSdU, but
        // mtAAC keeps its own.
        d.IstLAA = true;
        QCOMPARE(Formularkennung(d), QString());
        d.MTyp = mtAAC;
        QCOMPARE(Formularkennung(d), QString("ABes23/202112-Corona"));
        d.MTyp = mtNone;
        QCOMPARE(Formularkennung(d), QString());
    }

    void hauptvorlage()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf")));
        PdfFormular pdf;
        SkriptBenutzer benutzer;
        QCOMPARE(LadeVorlage(pdf, Vorlage("ZOF-Vorlage.pdf")), QString());
        QCOMPARE(FuelleFormular(pdf, Beamter(), Parameter(), Heute, benutzer), QString());
        // A field name the template lacks would show up here as a question, so an empty list means
        // that each field was found.
        QVERIFY(benutzer.Anfragen().empty());
        QString fehler;
        const QString datei = m_ordner.filePath("haupt.pdf");
        QVERIFY(pdf.Speichere(datei, fehler));
        const QJsonObject w = Werte(datei);
        QCOMPARE(w.value("ZOF_Nachname").toString(), QString("Meier"));
        QCOMPARE(w.value("ZOF_Vorname").toString(), QString("Müller-Lüdenscheidt"));
        QCOMPARE(w.value("ZOF_Personalnummer").toString(), QString("B1234565"));
        QCOMPARE(w.value("ZOF_Schulnummer").toString(), QString("123456"));
        QCOMPARE(w.value("ZOF_Stundentaktung").toString(), QString()); // 04500 is not written
        QCOMPARE(w.value("Dienststelle").toString(), QString("Grundschule Süd\r\nWeißdornweg 3\r\n12345 Musterstadt"));
        QCOMPARE(w.value("Datum").toString(), QString("15.06.2021"));
        // The main template has one phone field, so number and extension are joined with a blank;
        // the LAA template takes them in two.
        QCOMPARE(w.value("Telefon").toString(), QString("0123 45"));
        QCOMPARE(w.value("Bearbeiter").toString(), QString("Frau Kühn"));
        // Lines from months 2 and 5 fill the form from the top.
        QCOMPARE(w.value("FeldA_Input1.1").toString(), QString("0421 005 1"));
        QCOMPARE(w.value("FeldA_Input1.2").toString(), QString("V"));
        QCOMPARE(w.value("FeldA_Input2.1").toString(), QString("0521 012 2"));
        QCOMPARE(w.value("FeldA_Input3.1").toString(), QString());
        // The state of a checkbox is a PDF name, hence the slash in the value read back.
        QCOMPARE(w.value("ZOF_Checkbox_Nein").toString(), QString("/Ja"));
        QCOMPARE(w.value("ZOF_Barcode_9of3").toString(), QString()); // the saved file carries no print preparation
        // Saved with the appearances it needs (no viewer is asked to draw the fields anew), every empty
        // text field with its own (its border), and the values' font holding every Windows-1252 letter,
        // for a viewer that draws a changed field in it.
        const QJsonObject form = Testdaten::Python(QStringLiteral("import json,sys,pypdf\n"
                                                                  "r=pypdf.PdfReader(sys.argv[1])\n"
                                                                  "af=r.trailer['/Root']['/AcroForm']\n"
                                                                  "ohne=[a.get_object().get('/T') for a in r.pages[0]['/Annots']\n"
                                                                  "      if a.get_object().get('/FT')=='/Tx' and '/AP' not in a.get_object()]\n"
                                                                  "zeichen=''\n"
                                                                  "for n,f in af['/DR']['/Font'].items():\n"
                                                                  "  if n.startswith('/ZantorSchrift'):\n"
                                                                  "    zeichen+=f.get_object()['/ToUnicode'].get_data().decode('latin-1')\n"
                                                                  "print(json.dumps({'na':bool(af.get('/NeedAppearances',False)),'ohne':ohne,\n"
                                                                  "  'euro':'20AC' in zeichen.upper(),'ae':'00C4' in zeichen.upper()}))"),
                                                   {datei})
                                     .object();
        // A missing NeedAppearances entry counts as false in the script.
        QCOMPARE(form.value("na").toBool(), false);
        QCOMPARE(form.value("ohne").toArray().size(), 0);
        // These are the code points of the euro sign and of Ä, searched as hex text in the font's
        // ToUnicode map. The check also proves that the script answered at all: an empty result
        // would satisfy the two comparisons above.
        QVERIFY(form.value("euro").toBool() && form.value("ae").toBool());
    }

    /**
     * A saved form whose name is changed later in another program (pypdf sets the value and asks viewers
     * to draw the field anew, as an editing viewer leaves it): Poppler and MuPDF draw the new letters from
     * the field's font — Windows-1252 and the letters of the value before — with the ink the program's own
     * drawing of the same value has. One row per script.
     */
    void geaendertInAnderenProgrammen_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("nachher");
        QTest::newRow("lateinisch") << "Wałęsa"
                                    << "Ärger-Zoë € Wałęsa";
        // Most letters of the new value come from the old one, in another order, and the rest from
        // Windows-1252; a letter in neither set could not be expected in the field's font.
        QTest::newRow("kyrillisch und griechisch") << "Жуков-Ψάλτης"
                                                   << "Ψάλτης Жук Müller €";
        QTest::newRow("türkisch") << "Yıldız Öztürk"
                                  << "Öztürk-Yıldız Ärger";
    }
    void geaendertInAnderenProgrammen()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf")));
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("pdftoppm"), QStringLiteral("poppler-utils")));
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("mutool"), QStringLiteral("mupdf-tools")));
        QFETCH(QString, vorher);
        QFETCH(QString, nachher);
        // Each call starts from a fresh form, so nothing of one name can remain in the file of the
        // other. The chain stops at the first failing step and returns false.
        const auto speichere = [&](const QString& name, const QString& datei) {
            PdfFormular pdf;
            SkriptBenutzer benutzer;
            tKolMAZOFDaten d = Beamter();
            d.Nachname = name;
            QString fehler;
            return LadeVorlage(pdf, Vorlage("ZOF-Vorlage.pdf")).isEmpty() && FuelleFormular(pdf, d, Parameter(), Heute, benutzer).isEmpty() &&
                   pdf.Speichere(datei, fehler);
        };
        // The rows reuse these names, so each row overwrites the files of the one before.
        const QString gespeichert = m_ordner.filePath("vorher.pdf"), soll = m_ordner.filePath("soll.pdf"),
                      geaendert = m_ordner.filePath("geaendert.pdf");
        QVERIFY(speichere(vorher, gespeichert));
        QVERIFY(speichere(nachher, soll));
        // The script takes source, target and new surname as arguments. Deleting /AP matters: with
        // the old appearance still there, a viewer could go on showing the old name.
        const QJsonObject ok = Testdaten::Python(QStringLiteral("import json,sys,pypdf\n"
                                                                "from pypdf.generic import NameObject,TextStringObject,BooleanObject\n"
                                                                "w=pypdf.PdfWriter()\n"
                                                                "w.clone_reader_document_root(pypdf.PdfReader(sys.argv[1]))\n"
                                                                "for a in w.pages[0]['/Annots']:\n"
                                                                "  o=a.get_object()\n"
                                                                "  if o.get('/T')=='ZOF_Nachname':\n"
                                                                "    o[NameObject('/V')]=TextStringObject(sys.argv[3])\n"
                                                                "    del o['/AP']\n"
                                                                "w._root_object['/AcroForm'][NameObject('/NeedAppearances')]=BooleanObject(True)\n"
                                                                "w.write(open(sys.argv[2],'wb'))\n"
                                                                "print(json.dumps({'ok':True}))"),
                                                 {gespeichert, geaendert, nachher.toUpper().left(1) + nachher.mid(1)})
                                   .object();
        QVERIFY(ok.value("ok").toBool());
        // The surname's field (42, 568, 242, 582 in points from the bottom left of the A4 page) at 150 dpi.
        const QRect feld(qRound(44 * 150 / 72.0), qRound((842 - 581) * 150 / 72.0), qRound(196 * 150 / 72.0), qRound(12 * 150 / 72.0));
        const auto tinte = [&](const QString& pdf, bool mupdf) {
            // pdftoppm appends ".pgm" to the name it is given, whereas mutool writes exactly the
            // name passed; the image is therefore opened under different names below.
            const QString bild = pdf + (mupdf ? ".mu.pgm" : ".pop");
            if (mupdf)
                Testdaten::Lauf(QStringLiteral("mutool"), {"draw", "-q", "-r", "150", "-c", "gray", "-o", bild, pdf, "1"});
            else
                Testdaten::Lauf(QStringLiteral("pdftoppm"), {"-r", "150", "-gray", "-singlefile", pdf, bild});
            const QImage seite(mupdf ? bild : bild + ".pgm");
            qint64 dunkel = 0;
            // An image that failed to load has height 0, so the count stays 0 and the comparison
            // fails instead of reading outside the image.
            for (int y = feld.top(); y <= feld.bottom() && y < seite.height(); ++y)
                for (int x = feld.left(); x <= feld.right() && x < seite.width(); ++x)
                    dunkel += qGray(seite.pixel(x, y)) < 128;
            return dunkel;
        };
        for (const bool mupdf : {false, true}) {
            const qint64 erwartet = tinte(soll, mupdf), gesehen = tinte(geaendert, mupdf);
            // Two renderings never match pixel for pixel, so the ink may lie between 60 and 160
            // percent of the reference: for 500 dark pixels, more than 300 and fewer than 800. The
            // floor of 50 makes sure the reference itself shows text.
            QVERIFY2(erwartet > 50 && gesehen > erwartet * 6 / 10 && gesehen < erwartet * 16 / 10,
                     qPrintable(QStringLiteral("%1: %2 gesehen, %3 erwartet").arg(mupdf ? "MuPDF" : "Poppler").arg(gesehen).arg(erwartet)));
        }
    }

    // With no place in the parameters, filling keeps the one already in the form and appends the
    // date to it.
    void laaVorlageMitVorgegebenemOrt()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf")));
        PdfFormular pdf;
        SkriptBenutzer benutzer;
        QCOMPARE(LadeVorlage(pdf, Vorlage("ZOF-LAA-Vorlage.pdf")), QString());
        // Has to happen between loading and filling, since filling reads this value.
        pdf.SetzeWert("ZOF_Ort", "Musterstadt"); // a place the template holds
        tKolMAZOFDaten d = Beamter();
        d.IstLAA = true;
        // The third entry is the only one set, yet it must appear in the first line of the form.
        d.Dat2D[2] = {true, "02", "21/05", "07", "1"};
        tZOFParameter p = Parameter();
        p.PLZOrt.clear();
        QCOMPARE(FuelleFormular(pdf, d, p, Heute, benutzer), QString());
        QString fehler;
        const QString datei = m_ordner.filePath("laa.pdf");
        QVERIFY(pdf.Speichere(datei, fehler));
        const QJsonObject w = Werte(datei);
        QCOMPARE(w.value("ZOF_Ort").toString(), QString("Musterstadt, 15.06.2021"));
        QCOMPARE(w.value("FeldB_Input1_1").toString(), QString("02 0521 07 1"));
        QCOMPARE(w.value("ZOF_Telefon").toString(), QString("0123"));
        QCOMPARE(w.value("ZOF_Nebenstelle").toString(), QString("45"));

        // Changes the form in memory only, so it has to be saved again before the barcode can be
        // read.
        Druckvorbereitung(pdf, d, benutzer);
        QVERIFY(pdf.Speichere(datei, fehler));
        // An LAA record of type mtSdU has no form identifier, so nothing stands before the slash.
        // The asterisks are Code 39's start and stop characters, which a scanner does not report;
        // the result below is therefore without them.
        QCOMPARE(Werte(datei).value("ZOF_Barcode_9of3").toString(), QString("*/B1234565*"));
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("zbarimg"), QStringLiteral("zbar-tools")));
        pdf.SetzeNeedAppearances(false);
        QVERIFY(pdf.Speichere(datei, fehler));
        QCOMPARE(Testdaten::Strichcodes(datei, 300), QStringList{"CODE-39:/B1234565"});
    }

    // Here the identifier is present: "ABes23/201902", a slash and the personnel number make up
    // the code, and it must still be readable at that length.
    void strichcodeDerHauptvorlageIstLesbar()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("zbarimg"), QStringLiteral("zbar-tools")));
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("pdftoppm"), QStringLiteral("poppler-utils")));
        PdfFormular pdf;
        SkriptBenutzer benutzer;
        QCOMPARE(LadeVorlage(pdf, Vorlage("ZOF-Vorlage.pdf")), QString());
        QCOMPARE(FuelleFormular(pdf, Beamter(), Parameter(), Heute, benutzer), QString());
        Druckvorbereitung(pdf, Beamter(), benutzer);
        pdf.SetzeNeedAppearances(false); // as the print hands the form over: our own appearances
        QString fehler;
        const QString datei = m_ordner.filePath("strichcode.pdf");
        QVERIFY(pdf.Speichere(datei, fehler));
        // Read at the resolution of the program's direct print; Code 39 has no small letters.
        QCOMPARE(Testdaten::Strichcodes(datei, 300), QStringList{"CODE-39:ABES23/201902/B1234565"});
    }

    void fehlendeFelderUndZeichen()
    {
        PdfFormular pdf;
        SkriptBenutzer benutzer;
        QCOMPARE(LadeVorlage(pdf, Vorlage("ZOF-Vorlage.pdf")), QString());
        tKolMAZOFDaten d = Beamter();
        // An LAA record in the main template, which has no FeldB lines, provokes the missing
        // field.
        d.IstLAA = true;
        d.Dat2D[0] = {true, "02", "21/03", "07", "1"};
        // The answer must be in place before filling asks. After OK the filling goes on and still
        // returns success.
        benutzer.Antworte(idOK);
        QCOMPARE(FuelleFormular(pdf, d, Parameter(), Heute, benutzer), QString());
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Formfeld nicht gefunden: FeldB_Input1_1"));
        QCOMPARE(benutzer.Letzte().Typ, mtError);

        // Starts from a fresh record, otherwise the LAA line above would raise the missing field
        // again.
        d = Beamter();
        d.Vorname = "Łukasz 🦄";
        const QString fehler = FuelleFormular(pdf, d, Parameter(), Heute, benutzer);
        // The message names the unicorn and not the "Ł" before it. In a QString the unicorn takes
        // two UTF-16 units, so the message must quote both to show it whole.
        QCOMPARE(fehler, QString("Fehler: Das Zeichen \"🦄\" kann im Formularfeld ZOF_Vorname nicht dargestellt werden"));

        QCOMPARE(LadeVorlage(pdf, m_ordner.filePath("fehlt.pdf")), "Fehler: Vorlage nicht gefunden: " + m_ordner.filePath("fehlt.pdf"));
        // An empty path gets the placeholder "(keine)", so that the message does not end in
        // nothing.
        QCOMPARE(LadeVorlage(pdf, QString()), QString("Fehler: Vorlage nicht gefunden: (keine)"));
    }
};

QTEST_GUILESS_MAIN(TestFormularfuellung)
#include "TestFormularfuellung.moc"
