/*
 * Checks how a row of the register becomes the data of a notification: the staff number is tested,
 * hours and marks are turned into monthly lines, and the file path and the template are chosen.
 * Zeile writes one row into a RegisterModell, Kollegendaten2MADaten turns it into a record, and
 * the cases look at that record. The way back, from the hint of an exported row to its PDF path,
 * is tested on plain strings. No case reads or writes a file.
 */
#include "Testdaten.h"
#include "output/Formulardaten.h"
#include "output/Personalnummer.h"
#include "register/RegisterModell.h"

#include <QTest>

namespace {

// The position in this list ties everything together: entry i belongs to the column GMS(i + 1) and
// to index i of the result arrays. In file names the slash is dropped, so "21/03" becomes "2103".
const tMonate Monate = {"21/03", "21/04", "21/05", "21/06", "21/07", "21/08"};

/** One teacher row: surname, status, number, key, and hours/marks per month (empty: no hours). */
void Zeile(RegisterModell& m, const QString& status, const QString& nummer, const QStringList& stunden, const QStringList& merkmale = {},
           bool sdu = true, bool aac = false)
{
    // The model gets its months before the month columns are looked up with GMS below.
    m.SetUpsgMA(Monate, 0);
    const tSpalten& s = m.Spalten();
    // The blanks around the name are deliberate: the results have to show "Muster" without them.
    m.SetzeZelle(s.NN_S(), 1, " Muster ");
    m.SetzeZelle(s.VN_S(), 1, "Max");
    m.SetzeZelle(s.GD_S(), 1, "01.02.1970");
    m.SetzeZelle(s.LN_S(), 1, nummer);
    m.SetzeZelle(s.ST_S(), 1, status);
    m.SetzeZelle(s.VS_S(), 1, "1");
    for (int i = 0; i < 6; ++i) {
        // This also undoes what an earlier call on the same model left behind: dateinameUndMonate
        // unchecks the third month, calls Zeile again and then expects a line for that month.
        m.EntferneKaestchen(m.GMS(i + 1), 0); // a month without header box counts as selected
        // value(i) gives an empty string beyond the end of the list, so {"2"} fills the first
        // month and clears the other five.
        m.SetzeZelle(m.GMS(i + 1), 1, stunden.value(i));
        // The mark stands in the column directly to the right of the hours.
        m.SetzeZelle(m.GMS(i + 1) + 1, 1, merkmale.value(i));
    }
    // The two boxes decide the kind of notification. If both are set, AAC wins; if neither is set,
    // the file name carries "###".
    m.SetzeKaestchen(s.UV_S(), 1, sdu);
    m.SetzeKaestchen(s.AC_S(), 1, aac);
}

} // namespace

// The slots share no members; each run builds its own model or record. QTEST compares a result
// with the named column of the current row, which therefore needs no QFETCH of its own.
class TestPersonalnummerUndFormulardaten : public QObject {
    Q_OBJECT

private slots:
    void personalnummer_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("meldung");
        // The valid rows fit a weighted sum modulo 11. For P the letter is left out and the digits
        // get the weights 9 down to 2: 1*9 + 2*8 + 3*7 + 4*6 + 5*5 + 6*4 + 7*3 + 8*2 = 156,
        // remainder 2, the last digit.
        QTest::newRow("P gültig") << "P123456782"
                                  << "";
        // Differs from the valid row in the last digit alone, so no other check can cause the
        // message.
        QTest::newRow("P Prüfziffer") << "P123456783"
                                      << "Fehler: Personalnummer: Prüfziffer falsch";
        // In the short numbers the letter counts too, by its place in the alphabet times 8; the
        // digits get 7 down to 2. For B that is 2*8 + 77 = 93, remainder 5.
        QTest::newRow("B gültig") << "B1234565"
                                  << "";
        QTest::newRow("E gültig") << "E1234567"
                                  << "";
        QTest::newRow("C gültig") << "C0000002"
                                  << "";
        // 1*9 + 6*2 = 21 leaves 10, which does not fit into one digit and is written as 0.
        QTest::newRow("Rest 10 wird 0 (P)") << "P100000060"
                                            << "";
        // 4*8 for the D, 1*7 and 2*2 make 43, again with remainder 10.
        QTest::newRow("Rest 10 wird 0 (D)") << "D1000020"
                                            << "";
        // The first letter is compared with its case; small letters are not converted.
        QTest::newRow("klein b") << "b1234565"
                                 << "Fehler: Personalnummer beginnt nicht mit \"B\",\"C\",\"D\",\"E\",\"P\"";
        QTest::newRow("A") << "A1234565"
                           << "Fehler: Personalnummer beginnt nicht mit \"B\",\"C\",\"D\",\"E\",\"P\"";
        // The required length depends on the letter: 10 characters for P, 8 for B. A wrong length
        // is reported as such, not as a wrong check digit.
        QTest::newRow("P zu kurz") << "P12345678"
                                   << "Fehler: Personalnummer: Länge <> 10";
        QTest::newRow("B zu lang") << "B12345650"
                                   << "Fehler: Personalnummer: Länge <> 8";
        QTest::newRow("Zeichen") << "B12a4565"
                                 << "Fehler: Personalnummer: Zeichen falsch";
        // A number of nothing but white space counts as missing.
        QTest::newRow("leer") << " \t"
                              << "Fehler: ZOF-Personalnummer fehlt";
        // Blanks are not trimmed when other characters follow, so the leading blank itself is
        // taken as the wrong first letter.
        QTest::newRow("führendes Leerzeichen") << " B1234565"
                                               << "Fehler: Personalnummer beginnt nicht mit \"B\",\"C\",\"D\",\"E\",\"P\"";
    }
    void personalnummer()
    {
        QFETCH(QString, nummer);
        QTEST(Personalnummer::PruefePersonalnummer(nummer), "meldung");
    }

    void bereichUndZeilen_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("bereich");
        QTest::addColumn<QString>("art"); // which lines are valid: A, C or L
        // The area follows from status and number together: with T, a B number gives A and a P
        // number gives C, while the same P number without a status gives A.
        QTest::newRow("B mit T: A") << "T"
                                    << "B1234565"
                                    << "A"
                                    << "A";
        QTest::newRow("P mit T: C") << "T"
                                    << "P123456782"
                                    << "C"
                                    << "C";
        QTest::newRow("P ohne Status: A") << ""
                                          << "P123456782"
                                          << "A"
                                          << "A";
        // The area is still C here, but the valid line is in Dat2D. The area alone does not tell
        // which array to read.
        QTest::newRow("TW: nur LAA") << "TW"
                                     << "P123456782"
                                     << "C"
                                     << "L";
        // The area is then a single blank, not an empty string, and none of the three lines is
        // valid.
        QTest::newRow("ohne Nummer, T: leer") << "T"
                                              << ""
                                              << " "
                                              << "";
    }
    void bereichUndZeilen()
    {
        QFETCH(QString, status);
        QFETCH(QString, nummer);
        QFETCH(QString, art);
        RegisterModell m;
        Zeile(m, status, nummer, {"2"});
        const tKolMAZOFDaten d = Formulardaten::Kollegendaten2MADaten(m, 1, Monate, "/pdf/", "05");
        QTEST(d.Bereich, "bereich");
        // Comparing each flag with a condition also proves that the arrays not meant by the row
        // stay invalid.
        QCOMPARE(d.Dat2982_83[0].Valid, art == "A");
        QCOMPARE(d.Dat6145_46[0].Valid, art == "C");
        QCOMPARE(d.Dat2D[0].Valid, art == "L");
        if (art == "L") {
            QCOMPARE(d.Dat2D[0].SchulForm, QString("05"));
            QCOMPARE(d.Dat2D[0].Stunden, QString("02"));
        }
    }

    void stundenFormen_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("stunden");
        // In area A halves are rounded to the even number: 2,5 becomes 2 and 3,5 becomes 4. The
        // result is filled with zeros to three digits.
        QTest::newRow("A 2,5") << "V"
                               << "B1234565"
                               << "2,5"
                               << "002";
        QTest::newRow("A 3,5") << "V"
                               << "B1234565"
                               << "3,5"
                               << "004";
        QTest::newRow("A 12") << "V"
                              << "B1234565"
                              << "12"
                              << "012";
        // Three digits are a minimum width; longer numbers are not cut.
        QTest::newRow("A 1000") << "V"
                                << "B1234565"
                                << "1000"
                                << "1000";
        QTest::newRow("C 7") << "T"
                             << "P123456782"
                             << "7"
                             << "007";
        // Area C keeps the half hour with its comma and adds no zeros, whereas the whole number 7
        // becomes "007".
        QTest::newRow("C 2,5") << "T"
                               << "P123456782"
                               << "2,5"
                               << "2,5";
        QTest::newRow("C 12,5") << "T"
                                << "P123456782"
                                << " 12,5 "
                                << "12,5";
        // LAA lines are filled to two digits instead of three.
        QTest::newRow("LAA 7") << "W"
                               << ""
                               << "7"
                               << "07";
        QTest::newRow("LAA 123") << "W"
                                 << ""
                                 << "123"
                                 << "123";
        // Beyond any number of hours: kept as written, never wrapped into a negative number.
        QTest::newRow("A jenseits von 64 Bit") << "V"
                                               << "B1234565"
                                               << "99999999999999999999"
                                               << "99999999999999999999";
        // Twenty digits exceed the 64-bit range in the negative direction too, and the minus sign
        // stays.
        QTest::newRow("LAA jenseits von 64 Bit") << "W"
                                                 << ""
                                                 << "-99999999999999999999"
                                                 << "-99999999999999999999";
    }
    void stundenFormen()
    {
        QFETCH(QString, status);
        QFETCH(QString, nummer);
        QFETCH(QString, eingabe);
        RegisterModell m;
        // The mark is entered as a small "v" and expected as "V" in the lines for areas A and C.
        Zeile(m, status, nummer, {eingabe}, {"v"});
        const tKolMAZOFDaten d = Formulardaten::Kollegendaten2MADaten(m, 1, Monate, "/pdf/", "05");
        // IstLAA has to be asked first, since such a row can also have the area C, as the TW row
        // above shows.
        const QString ist = d.IstLAA ? d.Dat2D[0].Stunden : d.Bereich == "C" ? d.Dat6145_46[0].Stunden : d.Dat2982_83[0].Stunden;
        QTEST(ist, "stunden");
        if (!d.IstLAA)
            QCOMPARE(d.Bereich == "C" ? d.Dat6145_46[0].Merkmal : d.Dat2982_83[0].Merkmal, QString("V"));
    }

    void dateinameUndMonate()
    {
        RegisterModell m;
        Zeile(m, "V", "B 123 4565", {"", "", "", "", "", ""});
        m.SetzeZelle(m.GMS(1), 1, "3");
        m.SetzeZelle(m.GMS(6), 1, "4");
        m.SetzeZelle(m.GMS(3), 1, "5");
        m.SetzeKaestchen(m.GMS(3), 0, false); // an unchecked month gives no line
        tKolMAZOFDaten d = Formulardaten::Kollegendaten2MADaten(m, 1, Monate, "/schule/pdf/", "");
        // The range runs from the first to the last month with a line, whatever lies between. The
        // blanks inside "B 123 4565" are gone from the name.
        QCOMPARE(d.FN, QString("/schule/pdf/ZOF_SdU_Muster_B1234565_2103-2108.pdf"));
        QCOMPARE(d.Nachname, QString("Muster"));
        QVERIFY(!d.Dat2982_83[2].Valid);
        QCOMPARE(d.Dat2982_83[5].Monat, QString("21/08"));

        Zeile(m, "V", "B1234565", {"", "", "5"}, {}, true, true);
        d = Formulardaten::Kollegendaten2MADaten(m, 1, Monate, "/p/", "");
        QCOMPARE(d.MTyp, mtAAC);
        // Hours in the third month alone make both ends of the range the same.
        QCOMPARE(d.FN, QString("/p/ZOF_AAC_Muster_B1234565_2105-2105.pdf"));

        Zeile(m, "V", "B1234565", {}, {}, false, false);
        d = Formulardaten::Kollegendaten2MADaten(m, 1, Monate, "/p/", "");
        // Without any hours both ends are empty and just the hyphen between them remains.
        QCOMPARE(d.FN, QString("/p/ZOF_###_Muster_B1234565_-.pdf"));

        // A name from a billing file cannot lead the file out of the PDF folder.
        Zeile(m, "V", "B1234565", {"1"});
        // Has to follow Zeile, which writes its own surname into this cell.
        m.SetzeZelle(m.Spalten().NN_S(), 1, "../../etc/x");
        d = Formulardaten::Kollegendaten2MADaten(m, 1, Monate, "/p/", "");
        // Each pair of dots and each slash becomes one underscore: the four parts of "../../" give
        // "____", and "etc/x" gives "etc_x".
        QCOMPARE(d.FN, QString("/p/ZOF_SdU_") + "____etc_x_B1234565_2103-2103.pdf"); // "../../etc/x" made harmless
    }

    /** The hint of an exported row names its notification; only a PDF file directly in the PDF folder is ever given. */
    void pdfDateiAusHinweis_data()
    {
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Export") << "Export nach <ZOF_SdU_Weiß_B1234565_2104-2104.pdf>"
                                << "/Schule Süd/pdf/"
                                << "/Schule Süd/pdf/ZOF_SdU_Weiß_B1234565_2104-2104.pdf";
        // The extension is compared without regard to case, but the path keeps the spelling of the
        // hint.
        QTest::newRow("Endung groß") << "Export nach <A.PDF>"
                                     << "/p/"
                                     << "/p/A.PDF";
        QTest::newRow("ohne Klammern") << "Fehler: Personalnummer fehlt"
                                       << "/p/"
                                       << "";
        QTest::newRow("nur öffnend") << "Export nach <A.pdf"
                                     << "/p/"
                                     << "";
        QTest::newRow("kein PDF") << "Export nach <A.sh>"
                                  << "/p/"
                                  << "";
        QTest::newRow("Ordner davor") << "Export nach <../../etc/A.pdf>"
                                      << "/p/"
                                      << "";
        QTest::newRow("Unterordner") << "Export nach <x/A.pdf>"
                                     << "/p/"
                                     << "";
        QTest::newRow("Windows-Trenner") << "Export nach <x\\A.pdf>"
                                         << "/p/"
                                         << "";
        // Two dots in a row are refused even without a folder separator.
        QTest::newRow("zwei Punkte im Namen") << "Export nach <A..pdf>"
                                              << "/p/"
                                              << "";
        // Without a PDF folder the result is empty, so no path relative to the working directory
        // can arise.
        QTest::newRow("kein PDF-Ordner") << "Export nach <A.pdf>"
                                         << ""
                                         << "";
    }
    void pdfDateiAusHinweis()
    {
        QFETCH(QString, hinweis);
        QFETCH(QString, ordner);
        QTEST(Formulardaten::PDFDateiAusHinweis(hinweis, ordner), "datei");
    }

    void vorlagen()
    {
        tMADat madat;
        madat.ZOFVorlage = "haupt";
        madat.ZOFLAAVorlage = "laa";
        madat.ZOFAACVorlage = "aac";
        tKolMAZOFDaten d;
        d.MTyp = mtSdU;
        QCOMPARE(Formulardaten::Vorlage(d, madat), QString("haupt"));
        // The same record is changed step by step. IstLAA stays true from here on, so the next
        // checks prove that mtAAC goes before it and that mtNone gives no template despite it.
        d.IstLAA = true;
        QCOMPARE(Formulardaten::Vorlage(d, madat), QString("laa"));
        d.MTyp = mtAAC;
        QCOMPARE(Formulardaten::Vorlage(d, madat), QString("aac"));
        d.MTyp = mtNone;
        QCOMPARE(Formulardaten::Vorlage(d, madat), QString());
    }
};

QTEST_GUILESS_MAIN(TestPersonalnummerUndFormulardaten)
#include "TestPersonalnummerUndFormulardaten.moc"
