/*
 * Drives the import of billing files into the register and checks both the result and what a
 * refused or interrupted import leaves behind. Small field converters are tested through tables of
 * inputs; whole imports run on fixture files, with SkriptBenutzer giving the answers that a test
 * queued beforehand and recording questions, file dialogs and progress. A typical case builds a
 * register and a tMADat, calls LadeAbrechnungsDatei, then reads cells, months and the last
 * message. Failure cases put "bleibt" into a cell first, so that any early clearing or overwriting
 * of the register shows up. The reader is also tested alone on a device that fails midway.
 */
#include "Fehlgeraet.h"
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "basis/DateiRoutinen.h"
#include "register/Abrechnungsimport.h"
#include "register/Abrechnungsleser.h"
#include "register/RegisterModell.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Abrechnungsimport;

namespace {

// ZANTOR_TESTDATEN has to be a string literal macro: the compiler joins it with "/billing/" before
// QStringLiteral sees the text, so a variable would not work here.
QString Fixture(const char* name)
{
    return QStringLiteral(ZANTOR_TESTDATEN "/billing/") + QLatin1String(name);
}

// Copies the cells row by row, heading row 0 included, so that two registers can be compared with
// one QCOMPARE. Zelle takes the column first and the row second, hence the swapped indices. Only
// cell texts are copied; check boxes need their own checks.
QList<QStringList> Tabelle(const RegisterModell& m)
{
    QList<QStringList> t;
    for (int z = 0; z < m.Zeilenzahl(); ++z) {
        QStringList zeile;
        for (int s = 0; s < m.Spaltenzahl(); ++s)
            zeile << m.Zelle(s, z);
        t << zeile;
    }
    return t;
}

} // namespace

// QtTest runs all slots on one object, so m_ordner and the files written into it last from one
// slot to the next. Each test that creates a file therefore uses a name of its own, while
// registers, scripted users and tMADat are built anew in each slot.
class TestAbrechnungsimport : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

    // Points to a file that no test creates, so the import does not stop to ask about an existing
    // one. A test that wants that question has to set MADatei to a real file, as
    // frageBeiVorhandenerMehrarbeitsdatei does. Creating "fehlt.maa" in m_ordner would upset the
    // other tests.
    tMADat Madat() const
    {
        tMADat m;
        m.MADatei = m_ordner.filePath("fehlt.maa");
        m.CryptKey = Testdaten::Schluessel().Dateischluessel;
        return m;
    }

private slots:
    // One table feeds three converters: "art" names the one to call, and "ausgabe" is its text
    // result. "<fehler>" is not produced by the converters; felder() puts it in where
    // StundenAusFeld returns no value.
    void felder_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ausgabe");
        // The separator that occurs more often wins: two semicolons beat one comma, and the line
        // comes back joined with commas. The comma inside "c,d" is not protected, so it can no
        // longer be told from a separator.
        QTest::newRow("Zeile ;") << "zeile"
                                 << "a;b;c,d"
                                 << "a,b,c,d";
        QTest::newRow("Zeile ,") << "zeile"
                                 << "a,b,c;d"
                                 << "a,b,c;d";
        // With one of each, the semicolon is taken as separator and becomes a comma. Had the comma
        // won, the result would still be "a,b;c".
        QTest::newRow("Gleichstand: ; vor ,") << "zeile"
                                              << "a,b;c"
                                              << "a,b,c";
        QTest::newRow("Zeile Tab") << "zeile"
                                   << "a\tb\tc"
                                   << "a,b,c";
        QTest::newRow("Zeile |") << "zeile"
                                 << "a|b"
                                 << "a,b";
        // The field holds month before year, the register wants year before month: "0924" becomes
        // "24/09". With three digits the leading zero of the month is missing, so "924" means the
        // same.
        QTest::newRow("Monat 0924") << "monat"
                                    << "0924"
                                    << "24/09";
        QTest::newRow("Monat 924") << "monat"
                                   << "924"
                                   << "24/09";
        // A four-digit year is not shortened: six digits give an empty month, just as an empty
        // field does.
        QTest::newRow("Monat 092024") << "monat"
                                      << "092024"
                                      << "";
        QTest::newRow("Monat leer") << "monat"
                                    << ""
                                    << "";
        // Long fields are whole numbers in units of 1/100000 hour: 350000 / 100000 = 3.5, written
        // with a decimal comma and one decimal place.
        QTest::newRow("Stunden 3,5") << "stunden"
                                     << "0000350000"
                                     << "3,5";
        // 325000 stands for 3.25 and becomes "3,3". Rounding this half to the even digit would
        // give "3,2", so the row pins down the direction.
        QTest::newRow("Stunden 3,25") << "stunden"
                                      << "0000325000"
                                      << "3,3";
        QTest::newRow("Stunden 12,75") << "stunden"
                                       << "0001275000"
                                       << "12,8";
        QTest::newRow("Stunden 3,125: gerade Nachbarin") << "stunden"
                                                         << "0000312500"
                                                         << "3,1";
        QTest::newRow("Stunden 3,135") << "stunden"
                                       << "0000313500"
                                       << "3,1";
        // Short fields are not scaled. "000" means no hours and gives an empty cell, while "12"
        // and even "0000" pass through as they are. Only the ten-digit zero counts as a number
        // again and becomes "0,0".
        QTest::newRow("Stunden 000") << "stunden"
                                     << "000"
                                     << "";
        QTest::newRow("Stunden kurz") << "stunden"
                                      << "12"
                                      << "12";
        QTest::newRow("Stunden 0000") << "stunden"
                                      << "0000"
                                      << "0000";
        QTest::newRow("Stunden 0 lang") << "stunden"
                                        << "0000000000"
                                        << "0,0";
        // From here on the fields are long enough to be converted but must yield no value at all:
        // a comma, a number beyond the accepted range, a NUL or a space inside the digits. None of
        // them may be cut down to its readable beginning.
        QTest::newRow("Stunden keine Zahl") << "stunden"
                                            << "12,345"
                                            << "<fehler>";
        QTest::newRow("Stunden kleinste Zahl") << "stunden"
                                               << "-9223372036854775808"
                                               << "<fehler>";
        QTest::newRow("Stunden jenseits von 64 Bit") << "stunden"
                                                     << "99999999999999999999"
                                                     << "<fehler>";
        // The text is put together from pieces because a conversion from a plain C string would
        // end at the NUL and test only "12".
        QTest::newRow("Stunden mit NUL") << "stunden" << QString("12") + QChar(0) + QString("345678") << "<fehler>";
        QTest::newRow("Stunden mit Leerzeichen") << "stunden"
                                                 << "00003 5000"
                                                 << "<fehler>";
    }
    // Runs once for each row of felder_data. An empty result is a valid outcome here and differs
    // from "<fehler>", which value_or supplies when the optional is empty.
    void felder()
    {
        QFETCH(QString, art);
        QFETCH(QString, eingabe);
        QString ist;
        if (art == "zeile")
            ist = AnalysiereZeile(eingabe);
        else if (art == "monat")
            ist = MonatAusFeld(eingabe);
        else
            ist = StundenAusFeld(eingabe).value_or("<fehler>");
        QTEST(ist, "ausgabe");
    }

    // Imports the same teachers from two files that differ in separator and encoding and expects
    // equal cells. The second file holds only the first four of the eight teachers.
    void layout1SemikolonUndKommaGleich()
    {
        SkriptBenutzer benutzer;
        RegisterModell a;
        RegisterModell b;
        tMADat madat = Madat();
        QVERIFY(LadeAbrechnungsDatei(Fixture("layout1_semikolon.txt"), a, madat, benutzer));
        QCOMPARE(madat.ImportFormat, 1);
        QCOMPARE(madat.Monate, Testdaten::Monate());
        tMADat madat2 = Madat();
        QVERIFY(LadeAbrechnungsDatei(Fixture("layout1_komma_schluessel_utf8bom.txt"), b, madat2, benutzer));
        QCOMPARE(a.Zeilenzahl(), 9);
        QCOMPARE(b.Zeilenzahl(), 5);
        // Heading plus four teachers make five rows, so only the first five of the longer register
        // are compared.
        QCOMPARE(Tabelle(b), Tabelle(a).mid(0, 5));
        const tSpalten& s = a.Spalten();
        QCOMPARE(a.Zelle(s.NN_S(), 2), QString("Schröder-Weiß"));
        QCOMPARE(a.Zelle(a.GMS(1), 1), QString("2,0"));
        QCOMPARE(a.Zelle(a.GMS(2), 1), QString("3,5"));
        QCOMPARE(a.Zelle(a.GMS(3), 1), QString());
        QCOMPARE(a.Zelle(a.GMS(3), 2), QString("12,8"));
        QCOMPARE(a.Zelle(a.GMS(5), 3), QString("3,3"));
        // The column after a month's hours holds a field of its own, so GMS(1) + 1 is not GMS(2),
        // which has "3,5" in this row.
        QCOMPARE(a.Zelle(a.GMS(1) + 1, 1), QString("V"));
        QCOMPARE(a.Zelle(s.ST_S(), 2), QString("T")); // from the field "Statistik"
        QCOMPARE(a.Zelle(s.VS_S(), 2), QString("2"));
        // After the import: all rows included, nothing changed, no sums, no SdU/AAC boxes yet.
        for (int z = 1; z < a.Zeilenzahl(); ++z) {
            QVERIFY(a.IstAngekreuzt(0, z));
            QCOMPARE(a.Zelle(s.SU_S(), z), QString());
            QVERIFY(!a.HatKaestchen(s.UV_S(), z));
            QCOMPARE(a.Zelle(0, z), QString::number(z));
        }
        QVERIFY(a.IstAngekreuzt(0, 0));
        QVERIFY(!a.IstGeaendert());
        QCOMPARE(madat.KAuswahl, QString("alle"));
        // The announced total is the number of teachers, 8, one less than the 9 rows with the
        // heading. The closing "zu" shows that the progress window does not stay open.
        QCOMPARE(benutzer.Fortschritt.first(), QString("offen:8:Abrechnungsdaten einlesen"));
        QCOMPARE(benutzer.Fortschritt.last(), QString("zu"));
    }

    void layout2()
    {
        SkriptBenutzer benutzer;
        RegisterModell m;
        tMADat madat = Madat();
        // One character per month: "J" ticks the month's box in the heading row, "_" leaves it
        // empty. The checks at the end read the first two, J and _.
        madat.MAuswahl = "J_J_J_";
        QVERIFY(LadeAbrechnungsDatei(Fixture("layout2_semikolon.txt"), m, madat, benutzer));
        QCOMPARE(madat.ImportFormat, 2);
        QCOMPARE(m.Zeilenzahl(), 4);
        const tSpalten& s = m.Spalten();
        QCOMPARE(m.Zelle(s.NN_S(), 1), QString("Hoffmann"));
        // Unlike in layout 1, hours arrive as decimal text and are neither scaled nor rounded:
        // "12,75" stays, where layout 1 would make it "12,8".
        QCOMPARE(m.Zelle(m.GMS(2), 1), QString("3,5")); // taken unchanged
        QCOMPARE(m.Zelle(m.GMS(5), 2), QString("12,75"));
        QCOMPARE(m.Zelle(s.ST_S(), 3), QString("W")); // "L" is a trainee teacher
        QCOMPARE(m.Zelle(s.VS_S(), 2), QString("2"));
        QVERIFY(m.IstAngekreuzt(m.GMS(1), 0) && !m.IstAngekreuzt(m.GMS(2), 0));
    }

    void abgelehnteDateien_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("13 Zeilen") << Fixture("layout2_13zeilen.txt") << "Falsches Dateiformat";
        QTest::newRow("unbekannt") << Fixture("unbekanntes_format.txt") << "Falsches Dateiformat";
        // The "\r" in the expected texts is the line break within a message; the path follows it
        // exactly as it was passed in.
        QTest::newRow("nur Kopfzeile") << Fixture("nur_kopfzeile.txt") << "Datei enthält keine Daten:\r" + Fixture("nur_kopfzeile.txt");
        QTest::newRow("fehlt") << "/nicht/da/gppkta.txt"
                               << "Datei nicht gefunden:\r/nicht/da/gppkta.txt";
    }
    // Each refusal must show one error message, return false and leave the register and
    // ImportFormat untouched. The format may not be stored before the file has been accepted.
    void abgelehnteDateien()
    {
        QFETCH(QString, datei);
        SkriptBenutzer benutzer;
        // The error message is a dialog too, so it needs a scripted answer, although OK is the
        // only sensible one.
        benutzer.Antworte(idOK);
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        m.SetzeZelle(1, 1, "bleibt");
        tMADat madat = Madat();
        QVERIFY(!LadeAbrechnungsDatei(datei, m, madat, benutzer));
        QTEST(benutzer.Letzte().Anweisung, "meldung");
        QCOMPARE(benutzer.Letzte().Typ, mtError);
        QCOMPARE(m.Zelle(1, 1), QString("bleibt"));
        QCOMPARE(madat.ImportFormat, 0);
    }

    // Goes through the three ways of dealing with a file without months: the user declines, the
    // user picks a start month, or questions are switched off.
    void fehlendeMonate()
    {
        SkriptBenutzer benutzer;
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        m.SetzeZelle(1, 1, "bleibt");
        tMADat madat = Madat();
        benutzer.Antworte(idNo);
        QVERIFY(!LadeAbrechnungsDatei(Fixture("layout1_monate_falsch.txt"), m, madat, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Die Datei enthält keine Monatsangaben!\r\rStartmonat festlegen?"));
        QVERIFY(benutzer.Letzte().Knoepfe == (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
        QCOMPARE(m.Zelle(1, 1), QString("bleibt"));

        tImportOptionen optionen;
        // A fixed today keeps the scripted choice "26/03" valid whatever the day on which the test
        // runs.
        optionen.Heute = [] { return QDate(2026, 12, 14); };
        benutzer.Antworte(idYes).WaehleZeile("26/03");
        QVERIFY(LadeAbrechnungsDatei(Fixture("layout1_monate_falsch.txt"), m, madat, benutzer, optionen));
        QCOMPARE(m.Zelle(m.GMS(1), 0), QString("26/03"));
        // The start month counts as the first of six, so March 2026 leads to August 2026 as the
        // sixth.
        QCOMPARE(m.Zelle(m.GMS(6), 0), QString("26/08"));

        // Without questions the file is refused.
        optionen.OhneFragen = true;
        // Now only an error message appears, which is answered with OK; its text is the earlier
        // question without the part about the start month.
        benutzer.Antworte(idOK);
        QVERIFY(!LadeAbrechnungsDatei(Fixture("layout1_monate_falsch.txt"), m, madat, benutzer, optionen));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Die Datei enthält keine Monatsangaben!"));
    }

    void frageBeiVorhandenerMehrarbeitsdatei()
    {
        SkriptBenutzer benutzer;
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        m.SetzeZelle(1, 1, "bleibt");
        tMADat madat = Madat();
        madat.MADatei = m_ordner.filePath("mehrarbeit.maa");
        // The temporary QFile creates an empty file and closes it at the end of the statement. Its
        // existence alone is enough for the question; the content is not needed.
        QFile(madat.MADatei).open(QIODevice::WriteOnly);
        const QString datei = Fixture("layout1_semikolon.txt");
        // These months differ from those in the billing file, so the checks below can tell whether
        // they were kept or replaced.
        const tMonate winter = {"26/11", "26/12", "27/01", "27/02", "27/03", "27/04"};
        madat.Monate = winter;
        // The same call runs twice: Cancel must leave months and cells alone, Yes must replace
        // them. Both runs share madat, so the second also proves that the first left it usable.
        benutzer.Antworte(idCancel);
        QVERIFY(!LadeAbrechnungsDatei(datei, m, madat, benutzer));
        QCOMPARE(madat.Monate, winter); // the register stays, and so do its months
        QCOMPARE(benutzer.Letzte().Titel, QFileInfo(datei).absoluteFilePath());
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Import von Abrechnungsdaten?"));
        QCOMPARE(benutzer.Letzte().Inhalt, DateiRoutinen::DateiZeitText(datei));
        QCOMPARE(m.Zelle(1, 1), QString("bleibt"));
        benutzer.Antworte(idYes);
        QVERIFY(LadeAbrechnungsDatei(datei, m, madat, benutzer));
        QCOMPARE(madat.Monate, Testdaten::Monate());                  // replaced: now the file's
        QCOMPARE(madat.MADatei, m_ordner.filePath("mehrarbeit.maa")); // the import does not change the file name
    }

    // Damages one hours field of a working fixture and expects the whole import to be refused, not
    // just that teacher or that cell.
    void stundenOhneGanzeZahlLassenDasRegister()
    {
        QFile quelle(Fixture("layout1_semikolon.txt"));
        QVERIFY(quelle.open(QIODevice::ReadOnly));
        QByteArray inhalt = quelle.readAll();
        inhalt.replace("0000350000", "3,50000");
        const QString datei = m_ordner.filePath("kaputt.txt");
        QFile ziel(datei);
        QVERIFY(ziel.open(QIODevice::WriteOnly));
        ziel.write(inhalt);
        // Closing writes out buffered data; without it the import could read an incomplete file
        // and fail for another reason.
        ziel.close();
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        m.SetzeZelle(1, 1, "bleibt");
        tMADat madat = Madat();
        QVERIFY(!LadeAbrechnungsDatei(datei, m, madat, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, "Die Stundenangabe '3,50000' in Zeile 2 der Datei '" + datei +
                                                  "' ist keine ganze Zahl; die Abrechnungsdaten wurden nicht eingelesen.");
        QCOMPARE(m.Zelle(1, 1), QString("bleibt"));
        // The progress window has to be closed on the failure path as well, not only after a full
        // import.
        QVERIFY(!benutzer.FortschrittOffen);
    }

    // The progress window's "Abbrechen" stops the reading: the register stays as it was, and the user is told.
    void abbrechenLaesstDasRegister()
    {
        SkriptBenutzer benutzer;
        // The scripted user lets one step pass and then cancels, so at least one teacher has been
        // read when the import stops. This is the case in which a register filled during reading
        // would be left half replaced.
        benutzer.AbbrechenNachSchritten = 1;
        benutzer.Antworte(idOK);
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        m.SetzeZelle(1, 1, "bleibt");
        tMADat madat = Madat();
        const tMonate vorher = madat.Monate;
        QVERIFY(!LadeAbrechnungsDatei(Fixture("layout2_semikolon.txt"), m, madat, benutzer));
        // Only the first three entries are compared: opening with a total of 3, one teacher, then
        // the cancellation. What is recorded afterwards is left open, and the next check covers
        // the closing.
        QCOMPARE(benutzer.Fortschritt.mid(0, 3), (QStringList{"offen:3:Abrechnungsdaten einlesen", "schritt:Hoffmann", "abgebrochen"}));
        QVERIFY(!benutzer.FortschrittOffen);
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Der Import wurde abgebrochen; das Register ist unverändert."));
        QCOMPARE(m.Zelle(1, 1), QString("bleibt"));
        QCOMPARE(madat.Monate, vorher);
    }

    // A billing file whose reading breaks off is refused with the cause, never taken with its first teachers.
    void lesefehlerIstKeinKurzesRegister()
    {
        QFile quelle(Fixture("layout1_semikolon.txt"));
        QVERIFY(quelle.open(QIODevice::ReadOnly));
        const QByteArray inhalt = quelle.readAll();
        // The device knows the full content but delivers only half of it before failing. A reader
        // that took the error for the end of the file would see merely a shorter list.
        Fehlgeraet halb(inhalt, inhalt.size() / 2, 0);
        // Unbuffered stops QIODevice from keeping a read buffer of its own, so that the reader's
        // requests reach the device directly.
        QVERIFY(halb.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        Abrechnungsleser leser;
        // The error must already surface in Oeffne, before Lies could hand out a single teacher.
        QVERIFY(!leser.Oeffne(halb, "gppkta.txt"));
        QVERIFY2(leser.Fehler().contains("gppkta.txt") && leser.Fehler().contains("Eingabe-/Ausgabefehler"), qPrintable(leser.Fehler()));

        // Whole, the same bytes give every teacher, in order.
        Fehlgeraet ganz(inhalt, inhalt.size(), 0);
        QVERIFY(ganz.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        // The same reader is opened again after its failure, so Oeffne must not be hindered by the
        // earlier error.
        QVERIFY2(leser.Oeffne(ganz, "gppkta.txt"), qPrintable(leser.Fehler()));
        QStringList namen;
        // Lies passes teachers to the callback one at a time and reports how it ended. The count
        // must match Anzahl, which otherwise would give a wrong progress total.
        QCOMPARE(leser.Lies([&](tAbrechnungslehrkraft&& l) { namen << l.Langname; }), Abrechnungsleser::tAusgang::Gelesen);
        QCOMPARE(namen.size(), leser.Anzahl());
        QCOMPARE(namen.first(), QString("Müller"));
    }

    // Choosing a file only records its path and format; the months belong to the register in use
    // and change with the import itself.
    void dateiFestlegen()
    {
        SkriptBenutzer benutzer;
        tMADat madat = Madat();
        // With no billing file chosen yet, the dialog opens in this folder; the path is passed on
        // with its trailing slash.
        madat.AbrPath = m_ordner.path() + "/";
        // The register in use is of another half-year: its months stay until a file is imported.
        const tMonate winter = {"26/11", "26/12", "27/01", "27/02", "27/03", "27/04"};
        madat.Monate = winter;
        benutzer.WaehleDatei(Fixture("layout2_semikolon.txt"));
        QVERIFY(AbrechnungsdateiFestlegen(madat, benutzer));
        QCOMPARE(madat.AbrechnungsDatei, Fixture("layout2_semikolon.txt"));
        QCOMPARE(madat.Monate, winter);
        QCOMPARE(madat.ImportFormat, 2);
        QCOMPARE(benutzer.Dateidialoge.last(), "oeffnen:" + m_ordner.path() + "/:Abrechnungsdaten (*.txt)");

        // A file of unknown format is reported and refused, and the earlier choice stays in place
        // instead of being cleared.
        benutzer.WaehleDatei(Fixture("unbekanntes_format.txt")).Antworte(idOK);
        QVERIFY(!AbrechnungsdateiFestlegen(madat, benutzer));
        QCOMPARE(madat.AbrechnungsDatei, Fixture("layout2_semikolon.txt"));
        // The dialog starts at the current file.
        QCOMPARE(benutzer.Dateidialoge.last(),
                 "oeffnen:" + QFileInfo(Fixture("layout2_semikolon.txt")).absoluteFilePath() + ":Abrechnungsdaten (*.txt)");
    }
};

QTEST_GUILESS_MAIN(TestAbrechnungsimport)
#include "TestAbrechnungsimport.moc"
