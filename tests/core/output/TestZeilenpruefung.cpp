#include "Testdaten.h"
#include "output/Zeilenpruefung.h"
#include "register/RegisterModell.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using tZustand = tPruefergebnis::tArt;

/** A valid civil servant: 5 hours in the second month (May 2026 is past on the test's day). */
void Gueltig(RegisterModell& m, int z)
{
    const tSpalten& s = m.Spalten();
    m.SetzeZelle(0, z, QString::number(z));
    m.SetzeZelle(s.NN_S(), z, "Müller-Lüdenscheidt");
    m.SetzeZelle(s.VN_S(), z, "Anna");
    m.SetzeZelle(s.GD_S(), z, "01.02.1970");
    m.SetzeZelle(s.LN_S(), z, "B1234565");
    m.SetzeZelle(s.ST_S(), z, "V");
    m.SetzeZelle(s.VS_S(), z, "1");
    m.SetzeZelle(m.GMS(2), z, "5");
    m.SetzeKaestchen(0, z, true);
    m.SetzeKaestchen(s.UV_S(), z, true);
    m.SetzeKaestchen(s.AC_S(), z, false);
}

} // namespace

class TestZeilenpruefung : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    tMADat m_madat;
    const std::function<QDate()> m_heute = [] { return QDate(2026, 12, 31); };

private slots:
    void init()
    {
        m_madat = tMADat{};
        m_madat.Monate = Testdaten::Monate();
        m_madat.PDFPath = m_ordner.path() + "/";
        m_madat.ZOFParameter.Schulnummer = "123456";
    }

    void jedeArtZuScheitern_data()
    {
        QTest::addColumn<int>("spalte"); // -1: the personnel number, -2: the hours, -3: the row's box
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("gültig") << -2 << "5" << int(tZustand::Besteht) << "";
        QTest::newRow("Nachname fehlt") << 1 << " " << int(tZustand::Abgelehnt) << "Fehler: Nachname fehlt";
        QTest::newRow("Vorname fehlt") << 2 << "" << int(tZustand::Abgelehnt) << "Fehler: Vorname fehlt";
        QTest::newRow("Geburtsdatum falsch") << 3 << "31.02.1970" << int(tZustand::Abgelehnt) << "Fehler: Geburtsdatum fehlt bzw. falsch";
        QTest::newRow("Prüfziffer") << -1 << "B1234566" << int(tZustand::Abgelehnt) << "Fehler: Personalnummer: Prüfziffer falsch";
        QTest::newRow("Personalnummer fehlt") << -1 << "" << int(tZustand::Abgelehnt) << "Fehler: ZOF-Personalnummer fehlt";
        QTest::newRow("keine Stunden") << -2 << "" << int(tZustand::Abgelehnt) << "Fehler: keine Mehrarbeit";
        QTest::newRow("Stunden unter 4 ohne Merkmal")
            << -2 << "3" << int(tZustand::Abgelehnt) << "Fehler: Stunden < 4 und Merkmal <> 'V', 'A'  (003)";
        QTest::newRow("nicht zum Export markiert") << -3 << "" << int(tZustand::NichtMarkiert) << "";
    }

    void jedeArtZuScheitern()
    {
        QFETCH(int, spalte);
        QFETCH(QString, text);
        QFETCH(int, zustand);
        QFETCH(QString, meldung);
        RegisterModell m;
        m.SetUpsgMA(m_madat.Monate, 0);
        m.SetzeZeilenzahl(3);
        Gueltig(m, 1);
        Gueltig(m, 2);
        Zeilenpruefung pruefung(m, m_madat, m_heute);
        QCOMPARE(pruefung.Ergebnis(2).Art, tZustand::Besteht);
        const tSpalten& s = m.Spalten();
        if (spalte == -3)
            m.SetzeKaestchen(0, 2, false);
        else
            m.SetzeZelle(spalte == -1 ? s.LN_S() : spalte == -2 ? m.GMS(2) : spalte, 2, text);
        const Zeilenpruefung::tErgebnis e = pruefung.Ergebnis(2);
        QCOMPARE(int(e.Art), zustand);
        QCOMPARE(e.Text, meldung);
        QCOMPARE(pruefung.Fehlerzeilen(), zustand == int(tZustand::Abgelehnt) ? QList<int>{2} : QList<int>{});
        // The other row is left as it was, and nothing went into the hint column.
        QCOMPARE(pruefung.Ergebnis(1).Art, tZustand::Besteht);
        QCOMPARE(m.Zelle(s.HW_S(), 2), QString());
    }

    void nurGeaenderteZeilenNeu()
    {
        RegisterModell m;
        m.SetUpsgMA(m_madat.Monate, 0);
        m.SetzeZeilenzahl(4);
        for (int z = 1; z <= 3; ++z)
            Gueltig(m, z);
        m.SetzeZelle(m.Spalten().VN_S(), 3, QString());
        Zeilenpruefung pruefung(m, m_madat, m_heute);
        QCOMPARE(pruefung.Fehlerzeilen(), QList<int>{3});
        // Typing the fix turns the row; a row inserted above moves the results along.
        QSignalSpy geaendert(&pruefung, &Zeilenpruefung::Geaendert);
        m.setData(m.index(3, m.Spalten().VN_S()), "Eva");
        QTRY_COMPARE(geaendert.count(), 1);
        QCOMPARE(pruefung.Fehlerzeilen(), QList<int>{});
        m.SetzeZelle(m.Spalten().NN_S(), 1, QString());
        m.FuegeZeileEin(1);
        QCOMPARE(pruefung.Fehlerzeilen(), (QList<int>{1, 2})); // the new empty row and the one without a name
        // The school's settings count for every row.
        m_madat.ZOFParameter.Schulnummer = "99";
        pruefung.PruefeAllesNeu();
        QCOMPARE(pruefung.Fehlerzeilen().size(), 4);
        QCOMPARE(pruefung.Ergebnis(3).Text, QStringLiteral("Fehler: Schulnummer ungültig"));
    }

    /** A sort (and its undo) moves each row's result with the row; a wrong order would give another row's result. */
    void sortierenNimmtDieErgebnisseMit()
    {
        RegisterModell m;
        m.SetUpsgMA(m_madat.Monate, 0);
        m.SetzeZeilenzahl(5);
        const QStringList namen = {"Zander", "Adler", "Öztürk", "Müller"};
        for (int z = 1; z <= 4; ++z) {
            Gueltig(m, z);
            m.SetzeZelle(m.Spalten().NN_S(), z, namen.at(z - 1));
        }
        m.SetzeZelle(m.Spalten().VN_S(), 2, QString()); // Adler without a first name
        m.SetzeZelle(m.GMS(2), 4, QString());           // Müller without hours
        Zeilenpruefung pruefung(m, m_madat, m_heute);
        QCOMPARE(pruefung.Fehlerzeilen(), (QList<int>{2, 4}));
        m.Sortiere(m.Spalten().NN_S(), Qt::AscendingOrder); // Adler, Müller, Öztürk, Zander
        QCOMPARE(pruefung.Fehlerzeilen(), (QList<int>{1, 2}));
        QCOMPARE(pruefung.Ergebnis(2).Text, QStringLiteral("Fehler: keine Mehrarbeit"));
        m.Sortiere(m.Spalten().NN_S(), Qt::DescendingOrder);
        QCOMPARE(pruefung.Fehlerzeilen(), (QList<int>{3, 4}));
        QCOMPARE(pruefung.Ergebnis(4).Text, QStringLiteral("Fehler: Vorname fehlt"));
        // Typed after the sort, the edited row is checked again where it now stands.
        m.setData(m.index(3, m.GMS(2)), "6");
        QCOMPARE(pruefung.Fehlerzeilen(), QList<int>{4});
    }
};

QTEST_GUILESS_MAIN(TestZeilenpruefung)
#include "TestZeilenpruefung.moc"
