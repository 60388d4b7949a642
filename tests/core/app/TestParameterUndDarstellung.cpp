/*
 * Checks the rules for entered parameters and for the display by calling them directly with fixed
 * inputs. Where a rule talks to the user, a scripted user supplies the answer in advance and
 * records the message or the list shown. The tests share no state, and the two table-driven ones
 * take their cases from the function of the same name ending in _data.
 */
#include "SkriptBenutzer.h"
#include "app/Darstellung.h"
#include "app/Parameterregeln.h"

#include <QTest>

using namespace Parameterregeln;

class TestParameterUndDarstellung : public QObject {
    Q_OBJECT

private slots:
    // With merkmal set, 60 is stored as 06000 and 450 as 45000: five digits, with two zeros behind
    // the entry and one in front if it has two digits. 45 minutes is the standard and is emptied
    // in either spelling. A message is expected just where the stored value differs from the
    // entry.
    void minuten_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("merkmal");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("meldung"); // empty: no message
        QTest::newRow("45") << "45" << true << ""
                            << "Die Standardtaktung (45-Minuten) wird nicht erfasst.";
        QTest::newRow("60") << "60" << true << "06000"
                            << "60 -> 06000";
        QTest::newRow("60 ohne Merkmale") << "60" << false << "60"
                                          << "";
        QTest::newRow("04500") << "04500" << true << ""
                               << "Die Standardtaktung (45-Minuten) wird nicht erfasst.";
        QTest::newRow("drei Ziffern") << "450" << true << "45000"
                                      << "450 -> 45000";
        QTest::newRow("schon gespeichert") << "06000" << true << "06000"
                                           << "";
        QTest::newRow("leer") << "" << true << ""
                              << "";
    }
    void minuten()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, merkmal);
        QFETCH(QString, meldung);
        SkriptBenutzer benutzer;
        if (!meldung.isEmpty())
            benutzer.Antworte(idOK);
        QTEST(AnzahlMinuten(eingabe, merkmal, benutzer), "gespeichert");
        // Also proves the silent cases: no message may appear where the row expects none.
        QCOMPARE(benutzer.Anfragen().size(), size_t(meldung.isEmpty() ? 0 : 1));
        if (!meldung.isEmpty()) {
            QCOMPARE(benutzer.Letzte().Titel, QStringLiteral("Eingabe Standardtaktung"));
            QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Eingabefehler: Standardtaktung wurde geändert"));
            QCOMPARE(benutzer.Letzte().Inhalt, meldung);
        }
    }

    // Each line is closed by a tilde. Reading accepts a missing last tilde, and an empty list and
    // an empty string stand for each other.
    void dienststelle()
    {
        QCOMPARE(Dienststelle({"A", "B"}), QStringLiteral("A~B~"));
        QCOMPARE(DienststellenZeilen("A~B~"), (QStringList{"A", "B"}));
        QCOMPARE(DienststellenZeilen("A~B"), (QStringList{"A", "B"}));
        QCOMPARE(Dienststelle({}), QString());
        QCOMPARE(DienststellenZeilen(QString()), QStringList());
    }

    void schulform()
    {
        const QStringList formen = Schulformen();
        QCOMPARE(formen.size(), 15);
        QCOMPARE(formen.first(), QStringLiteral("01 — öffentliche Grundschulen"));
        QCOMPARE(formen.last(), QStringLiteral("16 — Mentorentätigkeit für Musikpädagogik"));
        // The numbers run from 01 to 16 without 15, which makes the 15 entries counted above.
        QVERIFY(!formen.join('|').contains("15 — "));
        SkriptBenutzer benutzer;
        benutzer.WaehleZeile("09");
        QCOMPARE(WaehleSchulform(benutzer, "04"), std::optional<QString>("09"));
        QCOMPARE(benutzer.Auswahlen.at(0).Titel, QStringLiteral("Schulform wählen"));
        QCOMPARE(benutzer.Auswahlen.at(0).SpaltenTitel, QStringLiteral("Krz;Schulform"));
        benutzer.VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        // Leaving the list gives no value at all, not the previous "04", so the caller can tell it
        // from a choice.
        QCOMPARE(WaehleSchulform(benutzer, "04"), std::nullopt);
    }

    void bildschirmpruefung_data()
    {
        QTest::addColumn<QRect>("lage");
        QTest::addColumn<QRect>("erwartet");
        const QRect desktop(0, 0, 1920, 1080);
        QTest::newRow("rechts daneben") << QRect(5000, 10, 800, 600) << QRect(0, 10, 800, 600);
        // Here -500 + 800 leaves 300 pixels in view and the window stays. The next row leaves only
        // 100 and is moved to 0.
        QTest::newRow("links halb sichtbar") << QRect(-500, 10, 800, 600) << QRect(-500, 10, 800, 600);
        QTest::newRow("links fast weg") << QRect(-700, 10, 800, 600) << QRect(0, 10, 800, 600);
        // The window starts on the screen, but 900 + 600 goes beyond 1080, so its top moves to 0
        // while its left edge stays.
        QTest::newRow("unten daneben") << QRect(10, 900, 800, 600) << QRect(10, 0, 800, 600);
        QTest::newRow("oben weg") << QRect(10, -600, 800, 600) << QRect(10, 0, 800, 600);
        // Breadth 0: the left check still uses 0 (-10 + 0 <= 0), then the default size.
        QTest::newRow("ohne Größe") << QRect(-10, 10, 0, -5) << QRect(0, 10, 800, 600);
    }
    void bildschirmpruefung()
    {
        QFETCH(QRect, lage);
        tFormular f;
        // QRect only carries the four numbers. It also returns a height of -5 unchanged, which the
        // row without a size needs.
        f.L = lage.x();
        f.T = lage.y();
        f.W = lage.width();
        f.H = lage.height();
        Darstellung::PruefeBildschirm(f, QRect(0, 0, 1920, 1080));
        QTEST(QRect(f.L, f.T, f.W, f.H), "erwartet");
    }

    void designs()
    {
        const QStringList namen = Darstellung::Designnamen();
        QCOMPARE(namen.size(), 25);
        QCOMPARE(namen.at(6), QStringLiteral("Office 2003 klassisch"));
        // Styles do not follow the names one to one, so the number of a design must be looked up
        // and not derived from its name.
        QCOMPARE(Darstellung::DesignStil(9), QStringLiteral("tsOffice2010Blue"));    // "Office 2007 Luna"
        QCOMPARE(Darstellung::DesignStil(10), QStringLiteral("tsOffice2007Luna"));   // "Office 2007 Obsidian"
        QCOMPARE(Darstellung::DesignStil(12), QStringLiteral("tsOffice2007Silver")); // "Office 2010 Blau"
        QCOMPARE(Darstellung::DesignStil(24), QStringLiteral("tsTerminal"));
        // Valid numbers are 0 to 24. One beyond either end gives the same style as the last
        // design.
        QCOMPARE(Darstellung::DesignStil(25), QStringLiteral("tsTerminal"));
        QCOMPARE(Darstellung::DesignStil(-1), QStringLiteral("tsTerminal"));
    }
};

QTEST_GUILESS_MAIN(TestParameterUndDarstellung)
#include "TestParameterUndDarstellung.moc"
