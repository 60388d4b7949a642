/*
 * Checks how a six-month billing period is offered, worked out and set up. MonatsListe builds the
 * choices from a given day, MonateAb extends a start month to six, WaehleAbrechnungszeitraum joins
 * the two through a selection dialog, and NeuerAbrechnungszeitraum puts questions before it and
 * then empties the register. The dialogs are answered by SkriptBenutzer from a queue, so answers
 * must be scripted in the order in which the questions come.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "register/Abrechnungszeitraum.h"
#include "register/RegisterModell.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Abrechnungszeitraum;

namespace {
// Passed as a function in place of the real date, so that lists and choices do not depend on the
// day of the test run.
QDate Maerz2025()
{
    return QDate(2025, 3, 15);
}
} // namespace

class TestAbrechnungszeitraum : public QObject {
    Q_OBJECT

private slots:
    // The list runs from January two years back to the current month, so its length is 24 plus the
    // month number: 24 + 3 = 27 for March, 24 + 12 = 36 for December. Index 14 is the third month
    // of the second year.
    void monatsliste()
    {
        const QStringList liste = MonatsListe(Maerz2025());
        QCOMPARE(liste.size(), 27);
        QCOMPARE(liste.at(0), QString("23/01 — Januar 2023"));
        QCOMPARE(liste.at(14), QString("24/03 — März 2024"));
        QCOMPARE(liste.at(26), QString("25/03 — März 2025"));
        QCOMPARE(MonatsListe(QDate(2026, 12, 14)).size(), 36);
    }

    void folgemonate_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("monate");
        QTest::newRow("über den Jahreswechsel") << "24/09" << QStringList{"24/09", "24/10", "24/11", "24/12", "25/01", "25/02"};
        QTest::newRow("Januar") << "26/01" << QStringList{"26/01", "26/02", "26/03", "26/04", "26/05", "26/06"};
        // The start text is kept as it is. After month 12 the year goes up by one, and since "x"
        // counts as 0 the next is 1, written without a leading zero.
        QTest::newRow("unlesbar zählt 0") << "x/12" << QStringList{"x/12", "1/01", "1/02", "1/03", "1/04", "1/05"};
    }
    void folgemonate()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, monate);
        const tMonate m = MonateAb(start);
        QCOMPARE(QStringList(m.begin(), m.end()), monate);
    }

    void waehlen()
    {
        SkriptBenutzer benutzer;
        tMonate monate = Testdaten::Monate();
        // Leaving the dialog must return false and keep all months; they may be overwritten only
        // once a row has been chosen.
        benutzer.VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        QVERIFY(!WaehleAbrechnungszeitraum(monate, benutzer, Maerz2025));
        QCOMPARE(monate, Testdaten::Monate());
        benutzer.WaehleZeile("24/09");
        QVERIFY(WaehleAbrechnungszeitraum(monate, benutzer, Maerz2025));
        QCOMPARE(monate.at(5), QString("25/02"));
        const tAuswahlParameter& p = benutzer.Auswahlen.back();
        QCOMPARE(p.Titel, QString("Startmonat wählen"));
        QCOMPARE(p.SpaltenTitel, QString("Monat;Hinweis"));
        QVERIFY(!p.MehrfachAuswahl);
        QCOMPARE(p.Vorauswahl, QString());
    }

    // Three runs share one register and one tMADat: refused, cancelled at the month choice, and
    // carried out. The first two must leave everything in place, or the third would start from
    // wrong data.
    void neuerZeitraum()
    {
        QTemporaryDir ordner;
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        m.SetzeZelle(m.Spalten().NN_S(), 1, "Adler");
        m.SetzeZelle(m.GMS(2), 1, "4");
        m.SetzeZelle(m.Spalten().HW_S(), 1, "kein Fehler gefunden");
        m.SetzeGeaendert(true);
        tMADat madat;
        madat.Monate = Testdaten::Monate();
        madat.MADatei = ordner.filePath("m.maa");
        madat.CryptKey = Testdaten::Schluessel().Dateischluessel;

        // Cancel to the save question goes on to the second question; No to that ends.
        SkriptBenutzer benutzer;
        benutzer.Antworte(idCancel).Antworte(idNo);
        QVERIFY(!NeuerAbrechnungszeitraum(m, madat, benutzer, Maerz2025));
        QCOMPARE(benutzer.Anfragen().size(), size_t(2));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Wollen Sie einen neuen sechsmonatigen Abrechnungszeitraum einrichten?\r"
                                                      "Mehrarbeitsstunden, Merkmale und Hinweise werden gelöscht!"));
        QCOMPARE(m.Zelle(m.GMS(2), 1), QString("4"));

        // Cancelling the month choice changes nothing either.
        benutzer.Antworte(idNo).Antworte(idYes).VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        QVERIFY(!NeuerAbrechnungszeitraum(m, madat, benutzer, Maerz2025));
        QCOMPARE(m.Zelle(m.Spalten().HW_S(), 1), QString("kein Fehler gefunden"));

        // Yes saves first, then the new period empties hours, marks and hints.
        benutzer.Antworte(idYes).Antworte(idYes).WaehleZeile("25/01");
        QVERIFY(NeuerAbrechnungszeitraum(m, madat, benutzer, Maerz2025));
        QVERIFY(QFile::exists(madat.MADatei));
        QCOMPARE(madat.Monate.at(0), QString("25/01"));
        QCOMPARE(m.Zelle(m.GMS(1), 0), QString("25/01"));
        QCOMPARE(m.Zelle(m.GMS(2), 1), QString());
        QCOMPARE(m.Zelle(m.Spalten().HW_S(), 1), QString());
        QCOMPARE(m.Zelle(m.Spalten().NN_S(), 1), QString("Adler"));
        // Although the run has just saved, the register counts as changed again, because emptying
        // it comes after the saving.
        QVERIFY(m.IstGeaendert());
        // No answer may be left over from the three runs; a leftover would mean that an expected
        // question was never asked.
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }
};

QTEST_GUILESS_MAIN(TestAbrechnungszeitraum)
#include "TestAbrechnungszeitraum.moc"
