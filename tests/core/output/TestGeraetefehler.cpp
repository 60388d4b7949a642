/*
 * Runs the export writers and the register reader against a device that breaks off after a set
 * number of bytes. The writers get a large table and must return failure for each format; the
 * reader gets a register's plain text, once whole and once cut in half. The whole run shows that
 * the text itself is readable, so the failure of the second comes from the device.
 */
#include "Fehlgeraet.h"
#include "output/Standardexport.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"

#include <QTest>

namespace {

/** A register-sized overview: many rows, so that every writer passes the point where the device fails. */
tUebersicht Tabelle()
{
    // Row 0 is the heading and the only one whose cells carry the last flag. Each row has four
    // cells, matching the four widths.
    tUebersicht u;
    u.Breiten = {40, 120, 100, 60};
    for (int z = 0; z < 400; ++z) {
        const QStringList zeile =
            z == 0 ? QStringList{"#", "Langname", "Vorname", "Su."} : QStringList{QString::number(z), "Weiß-Øyelaran", "Ἀλέξανδρος", "12,5"};
        u.Zeilen.emplace_back();
        for (const QString& text : zeile)
            u.Zeilen.back().push_back(tUebersichtZelle{text, std::nullopt, std::nullopt, false, z == 0});
    }
    return u;
}

} // namespace

/** Readers and writers on a device that fails part way say so; none reports a half file as done. */
class TestGeraetefehler : public QObject {
    Q_OBJECT

private slots:
    void schreiberMeldenDenFehler_data()
    {
        QTest::addColumn<QChar>("format");
        QTest::addColumn<qint64>("platz");
        // Six formats times two limits make twelve rows: 0 fails on the first byte, 2000 after
        // part of the output has gone through.
        for (const QChar format : QStringLiteral("HWECRP"))
            for (const qint64 platz : {qint64(0), qint64(2000)})
                QTest::addRow("%c nach %lld Bytes", format.toLatin1(), static_cast<long long>(platz)) << format << platz;
    }
    void schreiberMeldenDenFehler()
    {
        QFETCH(QChar, format);
        QFETCH(qint64, platz);
        Fehlgeraet geraet({}, 0, platz);
        QVERIFY(geraet.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QString fehler;
        // The current time does no harm here, as the content written is not compared.
        const bool geschrieben = Standardexport::SchreibeInhalt(geraet, Tabelle(), format, QStringLiteral("/tmp/Übersicht Mehrarbeit"),
                                                                tDrucklayout(), QDateTime::currentDateTime(), fehler);
        QVERIFY2(!geschrieben, qPrintable(QString(format)));
        // The device must be full to the byte: this shows the writer really reached the limit and
        // did not give up earlier for another reason.
        QCOMPARE(geraet.Geschrieben().size(), platz);
    }

    void registerMitLesefehlerWirdNichtGenommen()
    {
        RegisterModell m;
        m.SetUpsgMA({"26/03", "26/04", "26/05", "26/06", "26/07", "26/08"}, 0);
        for (int z = 1; z <= 40; ++z) {
            // Row 0 is the heading, so teacher z needs z + 1 rows before the cell can be set; 40
            // teachers end at 41 rows.
            m.SetzeZeilenzahl(z + 1);
            m.SetzeZelle(m.Spalten().NN_S(), z, QStringLiteral("Lehrkraft %1").arg(z));
        }
        const QByteArray klartext = Mehrarbeitsdatei::SchreibeKlartext(m);
        {
            // Whole, it reads back with every row.
            Fehlgeraet ganz(klartext, klartext.size(), 0);
            QVERIFY(ganz.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
            RegisterModell neu;
            QString fehler;
            QVERIFY2(Mehrarbeitsdatei::LiesKlartext(ganz, "mehrarbeit.maa", neu, fehler), qPrintable(fehler));
            QCOMPARE(neu.Zeilenzahl(), 41);
        }
        // Broken off after half: an error naming the file, never a register with half its teachers.
        Fehlgeraet halb(klartext, klartext.size() / 2, 0);
        // Unbuffered keeps QIODevice from reading ahead, so the reader itself meets the break.
        QVERIFY(halb.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        RegisterModell neu;
        QString fehler;
        QVERIFY(!Mehrarbeitsdatei::LiesKlartext(halb, "mehrarbeit.maa", neu, fehler));
        QVERIFY2(fehler.contains("mehrarbeit.maa") && fehler.contains("Eingabe-/Ausgabefehler"), qPrintable(fehler));
    }
};

QTEST_MAIN(TestGeraetefehler)
#include "TestGeraetefehler.moc"
