/*
 * Fills a register with five teachers and six months, evaluates it and checks the result against
 * fixed values. It then exports the same register as CSV, lets a Python script add up the file and
 * compares those numbers with the evaluation. The script does its own adding up, so a slip in the
 * evaluation or in the export shows as a difference.
 */
#include "Testdaten.h"
#include "output/Auswertung.h"
#include "output/UebersichtFormate.h"
#include "register/RegisterModell.h"
#include "register/Zellregeln.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

/**
 * Reads the CSV overview with Python's csv module, as a spreadsheet would: per month caption and mark the
 * hours (months whose caption is in `monate`), per teacher the sum column, and the sum in all.
 */
const char* CsvLeser = R"(
import csv, json, sys
def zahl(t):
    t = t.strip().replace('.', '').replace(',', '.')
    return float(t) if t else 0.0
zeilen = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig'), delimiter=';'))
kopf = zeilen[0]
monate = sys.argv[2].split('|')
su = kopf.index('Su.')
je = {}
lehrer = {}
for z in zeilen[1:]:
    for i, titel in enumerate(kopf):
        if titel in monate and zahl(z[i]):
            je.setdefault(z[i + 1].strip() or 'ohne Merkmal', {}).setdefault(titel, 0.0)
            je[z[i + 1].strip() or 'ohne Merkmal'][titel] += zahl(z[i])
    lehrer[z[1] + (', ' + z[2] if z[2] else '')] = zahl(z[su])
print(json.dumps({'je': je, 'lehrer': lehrer, 'summe': sum(lehrer.values())}))
)";

} // namespace

class TestAuswertung : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

private slots:
    void zahlenDerCsvUebersicht()
    {
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        m.SetzeZeilenzahl(6);
        const tSpalten& s = m.Spalten();
        // Both arrays run in parallel: entry i - 1 holds the hours of month i and the mark
        // belonging to them.
        struct tZeile {
            const char* Name;
            const char* Vorname;
            std::array<const char*, 6> Stunden;
            std::array<const char*, 6> Merkmale;
        };
        // Counted hours per row are 11.5, 20.25, 5, 0 and 12, together 48.75; the sixth month's 1,
        // 1 and 99 stay out.
        const tZeile zeilen[] = {
            {"Müller-Lüdenscheidt", "Jörg", {"5", "2,5", "", "4", "", "1"}, {"", "V", "", "", "", "A"}},
            {"Öztürk", "Ayşe", {"", "10", "3", "", "7,25", ""}, {"", "", "A", "", "", ""}},
            {"Ἀθηνᾶ", "", {"1", "1", "1", "1", "1", "1"}, {"V", "V", "V", "V", "V", "V"}},
            {"Zander", "Eva", {"", "", "", "", "", ""}, {"", "", "", "", "", ""}},
            {"Adler", "Ute", {"12", "", "", "", "", "99"}, {"", "", "", "", "", ""}},
        };
        // Rows start at 1 because row 0 is the heading, which carries the month checkboxes set
        // below.
        int z = 1;
        for (const tZeile& zeile : zeilen) {
            m.SetzeZelle(0, z, QString::number(z));
            m.SetzeZelle(s.NN_S(), z, zeile.Name);
            m.SetzeZelle(s.VN_S(), z, zeile.Vorname);
            for (int i = 1; i <= 6; ++i) {
                m.SetzeZelle(m.GMS(i), z, zeile.Stunden[size_t(i - 1)]);
                m.SetzeZelle(m.GMS(i) + 1, z, zeile.Merkmale[size_t(i - 1)]);
            }
            ++z;
        }
        // The sixth month is not counted: its 99 hours are in no sum.
        for (int i = 1; i <= 6; ++i)
            m.SetzeKaestchen(m.GMS(i), 0, i != 6);
        // Has to follow the cells and the checkboxes, since the row sums depend on both.
        Zellregeln::BerechneAlleZeilenSummen(m);

        const Auswertung::tAuswertung a = Auswertung::AusRegister(m);
        QCOMPARE(a.Monate, (QStringList{"26/05", "26/06", "26/07", "26/08", "26/09"}));
        // A is listed for the second row's 3 hours in 26/07; the first row's A falls in the
        // uncounted month.
        QCOMPARE(a.Merkmale, (QStringList{"ohne Merkmal", "A", "V"}));
        // The highest sum comes first (20.25), and the teacher without hours is still listed, at
        // the end.
        QCOMPARE(a.Lehrkraefte.front().Name, QStringLiteral("Öztürk, Ayşe"));
        QCOMPARE(a.Lehrkraefte.back().Name, QStringLiteral("Zander, Eva"));

        // The same numbers as the CSV overview of the same register, read by another program.
        const QString csv = m_ordner.filePath("Übersicht 2026.csv");
        QFile datei(csv);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(UebersichtFormate::AlsCsv(Uebersicht::AusRegister(m)));
        // Closing writes out the buffer before Python opens the file.
        datei.close();
        const QJsonObject gelesen =
            QJsonDocument::fromJson(Testdaten::Ausgabe("/usr/bin/python3", {"-c", CsvLeser, csv, a.Monate.join('|')}).toUtf8()).object();
        // If Python fails or prints no JSON, the object is empty and the zero entries below would
        // match by accident.
        QVERIFY(!gelesen.isEmpty());
        // A missing pair of mark and month reads as 0, so the evaluation must hold 0 there too,
        // for example for A in 26/05.
        for (qsizetype k = 0; k < a.Merkmale.size(); ++k)
            for (qsizetype i = 0; i < a.Monate.size(); ++i)
                QCOMPARE(a.Stunden[size_t(k)][size_t(i)], gelesen["je"][a.Merkmale[k]][a.Monate[i]].toDouble());
        // The script keys teachers by their joined names, so the sizes agree only while the names
        // in the table differ.
        QCOMPARE(qsizetype(a.Lehrkraefte.size()), gelesen["lehrer"].toObject().size());
        for (const Auswertung::tLehrkraft& l : a.Lehrkraefte)
            QCOMPARE(l.Stunden, gelesen["lehrer"][l.Name].toDouble());
        QCOMPARE(a.Summe, gelesen["summe"].toDouble());
        // The sum column shows each row to one decimal (20,25 hours as "20,3"); the months' bars are exact.
        QCOMPARE(a.Summe, 48.8);
        // By month this is 18 + 13.5 + 4 + 5 + 8.25 = 48.75.
        double monate = 0;
        for (qsizetype i = 0; i < a.Monate.size(); ++i)
            monate += a.MonatsSumme(int(i));
        QCOMPARE(monate, 48.75);
    }
};

QTEST_GUILESS_MAIN(TestAuswertung)
#include "TestAuswertung.moc"
