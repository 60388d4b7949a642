/*
 * Checks the rules a teacher's record must pass before export, the text form of a check result and
 * the test for a locked output file. The rule table starts from one valid record and parameter
 * set; each row carries a function that may change them, and the slot compares the hint text of
 * the result, where an empty text means passed. The other slots cover the marking of empty months,
 * turning a result into text and back, and a lock held by a second process.
 */
#include "output/Exportpruefung.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Exportpruefung;

namespace {

// A fixed today, handed to the check as a function, keeps the rule about future months independent
// of the clock.
QDate Heute()
{
    return QDate(2021, 6, 15);
}

tZOFParameter Parameter()
{
    tZOFParameter p;
    p.Schulnummer = "123456";
    return p;
}

/** A valid civil servant with 5 hours in March 2021. */
tKolMAZOFDaten Gueltig()
{
    tKolMAZOFDaten d;
    d.FN = "/nicht/da/ZOF_SdU_Muster_B1234565_2103-2103.pdf";
    d.Nachname = "Muster";
    d.Vorname = "Max";
    d.Geb_Datum = "01.02.1970";
    d.ZOFNr = "B1234565";
    d.BV = 1;
    d.IstVZ = true;
    d.Bereich = "A";
    d.MTyp = mtSdU;
    // In order: Valid, VSchluessel, Monat, Stunden, Merkmal.
    d.Dat2982_83[0] = {true, "1", "21/03", "005", ""};
    return d;
}

using tAenderung = std::function<void(tKolMAZOFDaten&, tZOFParameter&)>;

} // namespace

Q_DECLARE_METATYPE(tAenderung)
Q_DECLARE_METATYPE(tPruefergebnis)

class TestExportpruefung : public QObject {
    Q_OBJECT

private slots:
    void regeln_data()
    {
        QTest::addColumn<tAenderung>("aenderung");
        QTest::addColumn<QString>("meldung");
        // Taking tAenderung as parameter converts each lambda, so that the streamed value has
        // exactly the column's type.
        auto fall = [](const char* name, tAenderung a, const QString& m) { QTest::newRow(name) << a << m; };
        fall(
            "gültig", [](auto&, auto&) {}, "");
        // Both bounds are excluded: 100001 and 199999 pass in the rows below, the latter even with
        // a blank in front.
        fall(
            "Schulnummer 100000", [](auto&, auto& p) { p.Schulnummer = "100000"; }, "Fehler: Schulnummer ungültig");
        fall(
            "Schulnummer 200000", [](auto&, auto& p) { p.Schulnummer = "200000"; }, "Fehler: Schulnummer ungültig");
        fall(
            "Schulnummer 100001", [](auto&, auto& p) { p.Schulnummer = "100001"; }, "");
        fall(
            "Schulnummer 199999", [](auto&, auto& p) { p.Schulnummer = " 199999"; }, "");
        // The order of the rules shows here: with everything else emptied, the school number is
        // still what is reported.
        fall(
            "Schulnummer schlägt alles",
            [](auto& d, auto& p) {
                p.Schulnummer = "x";
                d = tKolMAZOFDaten{};
            },
            "Fehler: Schulnummer ungültig");
        // The lower bound 04500 is refused, the upper bound 12000 is accepted.
        fall(
            "Minuten 04500", [](auto&, auto& p) { p.AnzahlMinuten = "04500"; }, "Fehler: Anzahl der Minuten je Unterrichtsstunde");
        fall(
            "Minuten 04501", [](auto&, auto& p) { p.AnzahlMinuten = "04501"; }, "");
        fall(
            "Minuten 12000", [](auto&, auto& p) { p.AnzahlMinuten = "12000"; }, "");
        fall(
            "Minuten 12001", [](auto&, auto& p) { p.AnzahlMinuten = "12001"; }, "Fehler: Anzahl der Minuten je Unterrichtsstunde");
        // Kind and surname are both missing; the kind is reported because it is checked first.
        fall(
            "ohne Art, ohne Namen",
            [](auto& d, auto&) {
                d.MTyp = mtNone;
                d.Nachname.clear();
            },
            "Fehler: Merkmal \"SdU\" bzw \"AAC\" nicht gesetzt ");
        fall(
            "Nachname leer", [](auto& d, auto&) { d.Nachname = "   "; }, "Fehler: Nachname fehlt");
        fall(
            "Vorname leer", [](auto& d, auto&) { d.Vorname = ""; }, "Fehler: Vorname fehlt");
        fall(
            "Geburtsdatum falsch", [](auto& d, auto&) { d.Geb_Datum = "31.02.1970"; }, "Fehler: Geburtsdatum fehlt bzw. falsch");
        // Short day, month and year are accepted, while 31.02. above is refused as a date that
        // does not exist.
        fall(
            "Geburtsdatum kurz", [](auto& d, auto&) { d.Geb_Datum = "1.2.70"; }, "");
        fall(
            "Personalnummer", [](auto& d, auto&) { d.ZOFNr = "B1234566"; }, "Fehler: Personalnummer: Prüfziffer falsch");
        fall(
            "Schlüssel 0", [](auto& d, auto&) { d.Dat2982_83[0].VSchluessel = "0"; }, "Fehler: Vergütungsschlüssel (0)");
        fall(
            "Schlüssel 5", [](auto& d, auto&) { d.Dat2982_83[0].VSchluessel = "5"; }, "Fehler: Vergütungsschlüssel (5)");
        fall(
            "Schlüssel x", [](auto& d, auto&) { d.Dat2982_83[0].VSchluessel = "x"; }, "Fehler: Vergütungsschlüssel (x)");
        // A blank behind the key is an error, one in front is not.
        fall(
            "Schlüssel mit Leerzeichen dahinter", [](auto& d, auto&) { d.Dat2982_83[0].VSchluessel = "1 "; }, "Fehler: Vergütungsschlüssel (1 )");
        fall(
            "Schlüssel mit Leerzeichen davor", [](auto& d, auto&) { d.Dat2982_83[0].VSchluessel = " 1"; }, "");
        fall(
            "Merkmal K in A", [](auto& d, auto&) { d.Dat2982_83[0].Merkmal = "K"; }, "Fehler: Merkmal (K)");
        // Fewer than 4 hours need V or A; from 4 on the mark may be empty.
        fall(
            "A 3 ohne Merkmal", [](auto& d, auto&) { d.Dat2982_83[0].Stunden = "003"; }, "Fehler: Stunden < 4 und Merkmal <> 'V', 'A'  (003)");
        fall(
            "A 3 mit V",
            [](auto& d, auto&) {
                d.Dat2982_83[0].Stunden = "003";
                d.Dat2982_83[0].Merkmal = "V";
            },
            "");
        fall(
            "A 4 ohne Merkmal", [](auto& d, auto&) { d.Dat2982_83[0].Stunden = "004"; }, "");
        // 288 is the last value accepted; 289 is refused.
        fall(
            "A 288", [](auto& d, auto&) { d.Dat2982_83[0].Stunden = "288"; }, "");
        fall(
            "A 289", [](auto& d, auto&) { d.Dat2982_83[0].Stunden = "289"; }, "Fehler: Anzahl Stunden (289)");
        // QString's number conversions return 0 on overflow, and 0 hours would count as no entry.
        // The text must be reported as a wrong number instead. The same holds for the negative
        // case below, where the rule for fewer than 4 hours must not answer.
        fall(
            "A jenseits von 64 Bit", [](auto& d, auto&) { d.Dat2982_83[0].Stunden = "99999999999999999999"; },
            "Fehler: Anzahl Stunden (99999999999999999999)");
        fall(
            "A negativ jenseits", [](auto& d, auto&) { d.Dat2982_83[0].Stunden = "-99999999999999999999"; },
            "Fehler: Anzahl Stunden (-99999999999999999999)");
        // The entry moves to the other table, whose rows have no VSchluessel. The rule for fewer
        // than 4 hours does not apply there, though Bereich is still "A".
        fall(
            "C 2 ohne Merkmal",
            [](auto& d, auto&) {
                d.Dat2982_83[0] = {};
                d.Dat6145_46[0] = {true, "21/03", "002", ""};
            },
            "");
        fall(
            "C 300",
            [](auto& d, auto&) {
                d.Dat2982_83[0] = {};
                d.Dat6145_46[0] = {true, "21/03", "300", ""};
            },
            "Fehler: Anzahl Stunden (300)");
        fall(
            "aktueller Monat", [](auto& d, auto&) { d.Dat2982_83[0].Monat = "21/06"; }, "");
        fall(
            "nächster Monat", [](auto& d, auto&) { d.Dat2982_83[0].Monat = "21/07"; }, "Fehler: Jahr/Monat: Termin liegt in der Zukunft (21/07)");
        fall(
            "Monat falsch", [](auto& d, auto&) { d.Dat2982_83[0].Monat = "21/13"; }, "Fehler: Monat/Jahr: Falscher Wert (21/13)");
        // Zero hours and no entry at all give the same message.
        fall(
            "nur Nullen", [](auto& d, auto&) { d.Dat2982_83[0].Stunden = "000"; }, "Fehler: keine Mehrarbeit");
        fall(
            "nur leer", [](auto& d, auto&) { d.Dat2982_83[0] = {}; }, "Fehler: keine Mehrarbeit");
        // With IstLAA the hours come from Dat2D, so the other table can be empty.
        fall(
            "LAA gültig",
            [](auto& d, auto&) {
                d.IstLAA = true;
                d.Dat2982_83[0] = {};
                d.Dat2D[1] = {true, "16", "21/04", "07", "1"};
            },
            "");
        fall(
            "LAA Schulform 15",
            [](auto& d, auto&) {
                d.IstLAA = true;
                d.Dat2D[1] = {true, "15", "21/04", "07", "1"};
            },
            "Fehler: Schulform hat keinen gültigen Wert");
        fall(
            "LAA Schulform 5",
            [](auto& d, auto&) {
                d.IstLAA = true;
                d.Dat2D[1] = {true, "5", "21/04", "07", "1"};
            },
            "Fehler: Schulform hat keinen gültigen Wert");
        fall(
            "LAA 123 Stunden",
            [](auto& d, auto&) {
                d.IstLAA = true;
                d.Dat2D[1] = {true, "01", "21/04", "123", "1"};
            },
            "Fehler: Anzahl Stunden (123)");
        // This row shows two things: the zero hours are reported before the invalid 15, and the 5
        // hours still standing in Dat2982_83 do not count for an LAA.
        fall(
            "LAA nur Nullen vor Schulform",
            [](auto& d, auto&) {
                d.IstLAA = true;
                d.Dat2D[1] = {true, "15", "21/04", "00", "1"};
            },
            "Fehler: keine Mehrarbeit");
    }
    void regeln()
    {
        QFETCH(tAenderung, aenderung);
        tKolMAZOFDaten d = Gueltig();
        tZOFParameter p = Parameter();
        aenderung(d, p);
        QTEST(PruefeKollegendaten(d, p, Heute).Hinweis(), "meldung");
    }

    void nullstundenWerdenEntfernt()
    {
        tKolMAZOFDaten d = Gueltig();
        // A zero month beside a filled one is no error. The check leaves Valid alone;
        // MarkiereLeereMonate clears it in a separate step.
        d.Dat2982_83[2] = {true, "1", "21/05", "000", ""};
        QCOMPARE(PruefeKollegendaten(d, Parameter(), Heute), tPruefergebnis::Besteht());
        QVERIFY(d.Dat2982_83[2].Valid);
        MarkiereLeereMonate(d);
        QVERIFY(d.Dat2982_83[0].Valid);
        QVERIFY(!d.Dat2982_83[2].Valid);
    }

    // The hint column keeps a result as text in the register file: it reads back as what it was.
    void hinweisHinUndZurueck_data()
    {
        QTest::addColumn<tPruefergebnis>("ergebnis");
        QTest::addColumn<QString>("hinweis");
        QTest::newRow("besteht") << tPruefergebnis::Besteht() << "";
        // A passed check can carry text too and must not come back as refused.
        QTest::newRow("geprüft") << tPruefergebnis::Besteht("kein Fehler gefunden") << "kein Fehler gefunden";
        QTest::newRow("abgelehnt") << tPruefergebnis::Abgelehnt("Fehler: Nachname fehlt") << "Fehler: Nachname fehlt";
        QTest::newRow("exportiert") << tPruefergebnis::Exportiert("ZOF_SdU_Öztürk_B1234565_2103-2108.pdf")
                                    << "Export nach <ZOF_SdU_Öztürk_B1234565_2103-2108.pdf>";
        // This holds a name in angle brackets but is a refusal, so the brackets alone must not
        // make it read back as exported.
        QTest::newRow("Druck fehlgeschlagen") << tPruefergebnis::Abgelehnt("Fehler: Druck fehlgeschlagen (x), gespeichert als <a.pdf>")
                                              << "Fehler: Druck fehlgeschlagen (x), gespeichert als <a.pdf>";
    }
    void hinweisHinUndZurueck()
    {
        QFETCH(tPruefergebnis, ergebnis);
        QFETCH(QString, hinweis);
        QCOMPARE(ergebnis.Hinweis(), hinweis);
        QCOMPARE(tPruefergebnis::AusHinweis(hinweis), ergebnis);
    }

    void gesperrteAusgabedatei()
    {
        QTemporaryDir ordner;
        tKolMAZOFDaten d = Gueltig();
        d.FN = ordner.filePath("ZOF_SdU_Muster_B1234565_2103-2108.pdf");
        // The temporary QFile creates an empty file and closes it at the end of the statement. The
        // check must pass on it first, so that the later refusal can be put down to the lock.
        QFile(d.FN).open(QIODevice::WriteOnly);
        QCOMPARE(PruefeAblage(d.FN), tPruefergebnis::Besteht());
        QProcess halter;
        // With --no-fork flock replaces itself with sleep, so the process killed below is the one
        // holding the lock. Otherwise sleep would be left behind as a child and keep the lock for
        // up to 30 seconds.
        halter.start("flock", {"--exclusive", "--no-fork", d.FN, "sleep", "30"});
        QVERIFY(halter.waitForStarted());
        // Started does not mean locked yet, hence the repeated try. The message names the file
        // without its directory.
        QTRY_COMPARE(PruefeAblage(d.FN).Hinweis(), QString("Fehler: Datei ZOF_SdU_Muster_B1234565_2103-2108.pdf ist gesperrt"));
        halter.kill();
        halter.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestExportpruefung)
#include "TestExportpruefung.moc"
