#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "platform/Dateirechte.h"
#include "register/Abrechnungsimport.h"
#include "register/Abrechnungszeitraum.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Pruefergebnis.h"
#include "register/RegisterModell.h"
#include "register/Zeitraumarchiv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const Abrechnungszeitraum::tHeute Januar2027 = [] { return QDate(2027, 1, 3); };

/** A register of the months 26/05 to 26/10 (or others) with two teachers, hours and an exported notification. */
void Fuelle(RegisterModell& m, const tMonate& monate = Testdaten::Monate())
{
    m.SetUpsgMA(monate, 0);
    m.SetzeZeilenzahl(3);
    const tSpalten& s = m.Spalten();
    m.SetzeZelle(s.NN_S(), 1, "Öztürk");
    m.SetzeZelle(s.VN_S(), 1, "Ayşe");
    m.SetzeZelle(s.LN_S(), 1, "B1234565");
    m.SetzeZelle(m.GMS(1), 1, "4");
    m.SetzeZelle(s.SU_S(), 1, "4,0");
    m.SetzeZelle(s.HW_S(), 1, tPruefergebnis::Exportiert("ZOF_SdU_Öztürk_B1234565_2605-2605.pdf").Hinweis());
    m.SetzeZelle(s.NN_S(), 2, "Ἀθηνᾶ");
    m.SetzeZelle(m.GMS(2), 2, "2,5");
    m.SetzeZelle(s.SU_S(), 2, "2,5");
}

} // namespace

/** The registers of closed periods: kept whole when a new period begins, listed, opened read-only. */
class TestZeitraumarchiv : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_ordner;
    tMADat m_madat;

private slots:
    // As the programs do at their start.
    void initTestCase() { Dateirechte::SchuetzeNeueDateien(); }

    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/Schule Süd XXXXXX");
        QVERIFY(QDir(m_ordner->path()).mkdir("ma"));
        m_madat = tMADat{};
        m_madat.MADatei = m_ordner->filePath("ma/mehrarbeit.maa");
        m_madat.Monate = Testdaten::Monate();
        m_madat.CryptKey = Testdaten::Schluessel().Dateischluessel;
    }

    void name_data()
    {
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("letzter");
        QTest::addColumn<QString>("name");
        QTest::newRow("Halbjahr") << "26/03"
                                  << "26/08"
                                  << "2026-03_2026-08.maa";
        QTest::newRow("über den Jahreswechsel") << "26/11"
                                                << "27/04"
                                                << "2026-11_2027-04.maa";
        QTest::newRow("ohne Monate") << ""
                                     << ""
                                     << "";
    }
    void name()
    {
        QFETCH(QString, erster);
        QFETCH(QString, letzter);
        tMonate monate{erster, "", "", "", "", letzter};
        QTEST(Zeitraumarchiv::Name(monate), "name");
    }

    // A new period keeps the old register whole; a second one of the same months does not overwrite it.
    void neuerZeitraumBewahrtDenAlten()
    {
        RegisterModell m;
        Fuelle(m);
        m.SetzeGeaendert(false);
        const QByteArray vorher = Mehrarbeitsdatei::SchreibeKlartext(m);

        SkriptBenutzer benutzer;
        benutzer.Antworte(idYes).WaehleZeile("26/11");
        QVERIFY(Abrechnungszeitraum::NeuerAbrechnungszeitraum(m, m_madat, benutzer, Januar2027));
        const QString archiv = m_ordner->filePath("ma/Archiv/2026-05_2026-10.maa");
        QVERIFY(QFileInfo::exists(archiv));
        // Encrypted like the register, closed to other accounts.
        QVERIFY(!Testdaten::Lies(archiv).contains(QString("Öztürk").toUtf8()));
        QCOMPARE(QFile::permissions(archiv) & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        RegisterModell gelesen;
        QVERIFY(Mehrarbeitsdatei::LiesOhneFragen(archiv, m_madat.CryptKey, gelesen));
        QCOMPARE(Mehrarbeitsdatei::SchreibeKlartext(gelesen), vorher);
        QCOMPARE(m.Zelle(m.GMS(1), 1), QString()); // the new period has no hours yet

        // The same months once more (the register was laid out for 26/05 again): a second archive beside the first.
        RegisterModell zweiter;
        Fuelle(zweiter);
        QString fehler;
        QVERIFY2(Zeitraumarchiv::Bewahre(zweiter, m_madat, fehler), qPrintable(fehler));
        QVERIFY(QFileInfo::exists(m_ordner->filePath("ma/Archiv/2026-05_2026-10 (2).maa")));
        QCOMPARE(Mehrarbeitsdatei::SchreibeKlartext(gelesen), vorher);

        // The list: both, with their teachers, hours and exported notifications; a link among them is not read.
        QVERIFY(QFile::link(archiv, m_ordner->filePath("ma/Archiv/2027-01_2027-06.maa")));
        const auto liste = Zeitraumarchiv::Liste(m_madat.MADatei, m_madat.CryptKey);
        QCOMPARE(liste.size(), size_t(2));
        for (const Zeitraumarchiv::tZeitraum& z : liste) {
            QVERIFY(z.Lesbar);
            QCOMPARE(z.Monate, Testdaten::Monate());
            QCOMPARE(z.Lehrkraefte, 2);
            QCOMPARE(z.Stunden, 6.5);
            QCOMPARE(z.Exportiert, 1);
        }
    }

    // Nothing to keep: an empty register, or one without a file; a folder that cannot take the archive stops the new period.
    void nichtsZuBewahrenOderKeinPlatz()
    {
        RegisterModell leer;
        leer.SetUpsgMA(Testdaten::Monate(), 0);
        QString fehler;
        QVERIFY(Zeitraumarchiv::Bewahre(leer, m_madat, fehler));
        QVERIFY(!QFileInfo::exists(m_ordner->filePath("ma/Archiv")));

        QFile stoerer(m_ordner->filePath("ma/Archiv"));
        QVERIFY(stoerer.open(QIODevice::WriteOnly));
        stoerer.close();
        RegisterModell m;
        Fuelle(m);
        m.SetzeGeaendert(false);
        SkriptBenutzer benutzer;
        benutzer.Antworte(idYes).WaehleZeile("26/11").Antworte(idOK);
        QVERIFY(!Abrechnungszeitraum::NeuerAbrechnungszeitraum(m, m_madat, benutzer, Januar2027));
        QVERIFY(benutzer.Letzte().Anweisung.startsWith("Der abgeschlossene Zeitraum kann nicht aufbewahrt werden: "));
        QCOMPARE(m.Zelle(m.GMS(1), 1), QString("4")); // the old period stays
    }

    // An import of other months keeps the old period; one of the same months replaces the register without an archive.
    void importAndererMonate()
    {
        RegisterModell m;
        Fuelle(m, {"25/11", "25/12", "26/01", "26/02", "26/03", "26/04"});
        m.SetzeGeaendert(false);
        SkriptBenutzer benutzer;
        QVERIFY(Abrechnungsimport::LadeAbrechnungsDatei(QStringLiteral(ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt"), m, m_madat, benutzer));
        QCOMPARE(QDir(m_ordner->filePath("ma/Archiv")).entryList(QDir::Files), QStringList{"2025-11_2026-04.maa"});
        QVERIFY(QDir(m_ordner->filePath("ma/Archiv")).removeRecursively());
        QVERIFY(Abrechnungsimport::LadeAbrechnungsDatei(QStringLiteral(ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt"), m, m_madat, benutzer));
        QVERIFY(!QFileInfo::exists(m_ordner->filePath("ma/Archiv")));
    }

    // Opened from the archive, a period is read-only: no register file is open, and a save asks for another name.
    void oeffnenSchreibgeschuetzt()
    {
        RegisterModell m;
        Fuelle(m);
        QString fehler;
        QVERIFY(Zeitraumarchiv::Bewahre(m, m_madat, fehler));
        const QString archiv = m_ordner->filePath("ma/Archiv/2026-05_2026-10.maa");
        const QByteArray datei = Testdaten::Lies(archiv);

        RegisterModell gezeigt;
        SkriptBenutzer benutzer;
        QVERIFY(Zeitraumarchiv::Oeffne(archiv, gezeigt, m_madat, benutzer));
        QCOMPARE((QStringList{gezeigt.Zelle(gezeigt.Spalten().NN_S(), 1), gezeigt.Zelle(gezeigt.Spalten().NN_S(), 2)}.contains("Öztürk")), true);
        QCOMPARE(m_madat.Archiv, archiv);
        QVERIFY(m_madat.MADatei.isEmpty());
        QCOMPARE(m_madat.MADateiNichtGeoeffnet, m_ordner->filePath("ma/mehrarbeit.maa"));
        gezeigt.SetzeZelle(gezeigt.GMS(1), 1, "5");
        benutzer.WaehleDatei(QString());
        QVERIFY(!Mehrarbeitsdatei::Speichern(gezeigt, m_madat, benutzer));
        QCOMPARE(Testdaten::Lies(archiv), datei);
    }
};

QTEST_GUILESS_MAIN(TestZeitraumarchiv)
#include "TestZeitraumarchiv.moc"
