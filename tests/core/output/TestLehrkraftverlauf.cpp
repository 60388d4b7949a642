/*
 * Checks that a teacher's hours are gathered from several stored periods and the register in use,
 * and summed by school year. Three registers of six months each are archived under one register
 * path and key, and a fourth stays in memory as the current one. The history is then asked for by
 * personnel number and compared with the archives read directly. Hours differ in each month, so a
 * value in the wrong month or year changes a sum.
 */
#include "Testdaten.h"
#include "output/Lehrkraftverlauf.h"
#include "platform/Dateirechte.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"
#include "register/Zeitraumarchiv.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Six consecutive months from the given one as "yy/mm", carrying over the year: Ab(2025, 11) gives
// 25/11, 25/12, 26/01 up to 26/04.
tMonate Ab(int jahr, int monat)
{
    tMonate m;
    for (size_t i = 0; i < 6; ++i) {
        m[i] = QStringLiteral("%1/%2").arg(jahr % 100, 2, 10, QLatin1Char('0')).arg(monat, 2, 10, QLatin1Char('0'));
        if (++monat > 12) {
            monat = 1;
            ++jahr;
        }
    }
    return m;
}

/** A register of six months with the teacher (the personnel number with a blank, as typed) and another one. */
void Fuelle(RegisterModell& m, const tMonate& monate, int erste)
{
    m.SetUpsgMA(monate, 0);
    m.SetzeZeilenzahl(3);
    const tSpalten& s = m.Spalten();
    m.SetzeZelle(s.NN_S(), 1, "Öztürk");
    m.SetzeZelle(s.VN_S(), 1, "Ayşe");
    // The tests search for "B1234565", so the lookup has to ignore the blank.
    m.SetzeZelle(s.LN_S(), 1, "B123 4565");
    m.SetzeZelle(s.VS_S(), 1, "1");
    m.SetzeZelle(s.ST_S(), 1, "T");
    m.SetzeKaestchen(s.UV_S(), 1, true);
    for (int i = 1; i <= 6; ++i)
        m.SetzeZelle(m.GMS(i), 1, QString::number(erste + i));
    // The column right of a month's hours holds its mark, here for the second month only.
    m.SetzeZelle(m.GMS(2) + 1, 1, "A");
    m.SetzeZelle(s.NN_S(), 2, "Ἀθηνᾶ");
    m.SetzeZelle(s.LN_S(), 2, "P411871055");
    m.SetzeZelle(m.GMS(1), 2, "9");
}

} // namespace

/** A teacher's history across the archived periods and the register in use. */
class TestLehrkraftverlauf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Dateirechte::SchuetzeNeueDateien(); }

    // The year turns in August: 26/08 opens 2026/27, while 26/01 still belongs to 2025/26.
    void schuljahr_data()
    {
        QTest::addColumn<QString>("monat");
        QTest::addColumn<QString>("jahr");
        QTest::newRow("August beginnt") << "26/08"
                                        << "2026/27";
        QTest::newRow("Juli endet") << "27/07"
                                    << "2026/27";
        QTest::newRow("Januar") << "26/01"
                                << "2025/26";
        // Two-digit years count as 20xx, and the second half wraps from 99 to 00.
        QTest::newRow("Jahrhundert") << "99/09"
                                     << "2099/00";
        QTest::newRow("kein Monat") << ""
                                    << "";
    }
    void schuljahr()
    {
        QFETCH(QString, monat);
        QTEST(Lehrkraftverlauf::Schuljahr(monat), "jahr");
    }

    void dreiArchivierteZeitraeumeUndDerLaufende()
    {
        // The blank and the umlaut in the folder name take such paths through archiving and
        // reading too.
        QTemporaryDir ordner(QDir::tempPath() + "/Schule Süd XXXXXX");
        tMADat madat;
        madat.MADatei = ordner.filePath("mehrarbeit.maa");
        madat.CryptKey = Testdaten::Schluessel().Dateischluessel;
        // The periods follow each other without a gap, and the current register continues them
        // from November 2026.
        const std::vector<tMonate> zeitraeume = {Ab(2025, 5), Ab(2025, 11), Ab(2026, 5)};
        int erste = 0;
        for (const tMonate& monate : zeitraeume) {
            RegisterModell m;
            Fuelle(m, monate, erste);
            // The hours therefore run 1 to 6, 11 to 16 and 21 to 26 in the archives, and 31 to 36
            // in the current register.
            erste += 10;
            QString fehler;
            QVERIFY2(Zeitraumarchiv::Bewahre(m, madat, fehler), qPrintable(fehler));
        }
        RegisterModell laufend;
        Fuelle(laufend, Ab(2026, 11), erste);

        const Lehrkraftverlauf::tVerlauf v = Lehrkraftverlauf::Verlauf(laufend, madat.MADatei, madat.CryptKey, QString(), "B1234565");
        QCOMPARE(v.Perioden.size(), size_t(4));
        // Each archived period as the register reader reads the archive itself.
        const auto liste = Zeitraumarchiv::Liste(madat.MADatei, madat.CryptKey);
        QCOMPARE(liste.size(), size_t(3));
        // The archived periods come first, oldest at the front, in the order in which they were
        // stored.
        for (size_t i = 0; i < 3; ++i) {
            const Lehrkraftverlauf::tPeriode& p = v.Perioden[i];
            QCOMPARE(p.Monate, zeitraeume[i]);
            RegisterModell archiv;
            QVERIFY(Mehrarbeitsdatei::LiesOhneFragen(p.Archiv, madat.CryptKey, archiv));
            QCOMPARE(archiv.BestimmeMonate(), p.Monate);
            for (int k = 1; k <= 6; ++k) {
                // Months count from 1 in the register but from 0 in the arrays.
                QCOMPARE(p.Stunden[size_t(k - 1)], archiv.Zelle(archiv.GMS(k), 1));
                QCOMPARE(p.Merkmale[size_t(k - 1)], archiv.Zelle(archiv.GMS(k) + 1, 1));
            }
            QCOMPARE(p.Nachname, QString("Öztürk"));
            QCOMPARE(p.Art, QString("SdU"));
            QCOMPARE(p.Status, QString("T"));
        }
        // The current register comes last and has no archive file, so its path is empty.
        QVERIFY(v.Perioden[3].Archiv.isEmpty());
        QCOMPARE(v.Perioden[3].Summe, 31.0 + 32 + 33 + 34 + 35 + 36);
        // School years: 25/05–25/07 to 2024/25, 25/08–26/07 to 2025/26, 26/08–27/04 to 2026/27.
        QCOMPARE(v.JeSchuljahr.at("2024/25"), 1.0 + 2 + 3);
        QCOMPARE(v.JeSchuljahr.at("2025/26"), 4.0 + 5 + 6 + 11 + 12 + 13 + 14 + 15 + 16 + 21 + 22 + 23);
        // The period from May to October 2026 is split in August: 21 to 23 count for the year
        // before, 24 to 26 here. With 201 from the current register this makes 276, the figure in
        // the text below.
        QCOMPARE(v.JeSchuljahr.at("2026/27"), 24.0 + 25 + 26 + 31 + 32 + 33 + 34 + 35 + 36);
        QVERIFY(Lehrkraftverlauf::AlsText(v).contains("Schuljahr 2026/27: 276,0"));

        // Another teacher's number finds only their rows; an unknown one nothing.
        QCOMPARE(Lehrkraftverlauf::Verlauf(laufend, madat.MADatei, madat.CryptKey, QString(), "P411871055").Perioden.size(), size_t(4));
        // A number found in no register yields no periods at all, not four empty ones.
        QVERIFY(Lehrkraftverlauf::Verlauf(laufend, madat.MADatei, madat.CryptKey, QString(), "B9999999").Perioden.empty());
    }
};

QTEST_GUILESS_MAIN(TestLehrkraftverlauf)
#include "TestLehrkraftverlauf.moc"
