/*
 * Checks how typed numbers are read and how numbers are written with a decimal comma. Each row of
 * the first table goes through two functions, NormiereZahl for the cleaned text and LiesZahl for
 * the value, both given the raw input. The other checks cover rounding, the switch to exponent
 * form and output of fixed width.
 */
#include "basis/ZahlRoutinen.h"

#include <QTest>

using namespace ZahlRoutinen;

class TestZahlRoutinen : public QObject {
    Q_OBJECT

private slots:
    void normiereZahl_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<double>("wert");
        QTest::newRow("12,5") << "12,5"
                              << "12,5" << 12.5;
        QTest::newRow("12.5 Std") << "12.5 Std"
                                  << "12,5" << 12.5;
        QTest::newRow("+ 3") << "+ 3"
                             << "3" << 3.0;
        QTest::newRow("-,5") << "-,5"
                             << "-0,5" << -0.5;
        QTest::newRow(",75") << ",75"
                             << "0,75" << 0.75;
        QTest::newRow("7,5h") << "7,5h"
                              << "7,5" << 7.5;
        // Reading stops at the minus, as it does at the unit in "12.5 Std".
        QTest::newRow("1-2") << "1-2"
                             << "1" << 1.0;
        QTest::newRow("12,") << "12,"
                             << "12" << 12.0;
        QTest::newRow("abc") << "abc"
                             << "" << 0.0;
        QTest::newRow("h7,5") << "h7,5"
                              << "" << 0.0;
        // A leading $ is skipped, whereas the leading letter in the row above makes the whole
        // input unreadable.
        QTest::newRow("Dollar") << "$12"
                                << "12" << 12.0;
        QTest::newRow("nur Minus") << " - "
                                   << "" << 0.0;
        QTest::newRow("leer") << ""
                              << "" << 0.0;
        // With two commas the text comes back unchanged, but the value is 0.
        QTest::newRow("zwei Trenner") << "1,2,3"
                                      << "1,2,3" << 0.0;
    }
    void normiereZahl()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, erwartet);
        QFETCH(double, wert);
        QCOMPARE(NormiereZahl(eingabe), erwartet);
        QCOMPARE(LiesZahl(eingabe), wert);
    }

    void formatiereZahl_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("12,5") << 12.5 << "12,5";
        QTest::newRow("7") << 7.0 << "7,0";
        // Rounding goes to three significant digits first, giving 106, and then one decimal is
        // shown.
        QTest::newRow("105,5") << 105.5 << "106,0";
        QTest::newRow("99,95") << 99.95 << "100,0";
        QTest::newRow("0") << 0.0 << "0,0";
        QTest::newRow("winzig") << 1e-14 << "0,0";
        // 12.25 is exact in binary, so printf-style rounding to even would give 12,2; halves have
        // to go up.
        QTest::newRow("halb aufrunden") << 12.25 << "12,3";
        QTest::newRow("negativ") << -3.5 << "-3,5";
        // This rounds to zero, and the minus sign must not survive.
        QTest::newRow("fast null negativ") << -0.04 << "0,0";
        QTest::newRow("vierstellig") << 1234.0 << "1,23E3";
        // The form is chosen after rounding: 999.96 becomes 1000 at three digits and so needs the
        // exponent.
        QTest::newRow("auf tausend gerundet") << 999.96 << "1E3";
    }
    void formatiereZahl()
    {
        QFETCH(double, wert);
        QFETCH(QString, erwartet);
        QCOMPARE(FormatiereZahl(3, 1, wert), erwartet);
    }

    void zahlText()
    {
        // Fills with zeros to five places, but also cuts: 123456 loses its last digit. A width of
        // -1 does neither.
        QCOMPARE(ZahlText(0, 0, 5), QString("00000"));
        QCOMPARE(ZahlText(350, 0, 5), QString("00350"));
        QCOMPARE(ZahlText(123456, 0, 5), QString("12345"));
        QCOMPARE(ZahlText(7, -1, -1), QString("7"));
    }
};

QTEST_GUILESS_MAIN(TestZahlRoutinen)
#include "TestZahlRoutinen.moc"
