/*
 * Checks how the key list in mavs.dat is read: each case writes raw bytes to a temporary folder
 * and compares the resulting lines. Further tests cover a missing file and the file the program
 * creates itself, which must yield no keys and must not overwrite an existing list.
 */
#include "app/Programmdaten.h"
#include "register/Schluesselliste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Schluesselliste;

class TestSchluesselliste : public QObject {
    Q_OBJECT

private slots:
    void zeilen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("liste");
        QTest::newRow("nur Kommentare und Leerzeilen") << QByteArray("; Kommentar\r\n\r\n   \r\n  ;auch\r\n") << QStringList{};
        QTest::newRow("drittes Feld fällt weg") << QByteArray("12;Text;mehr\r\n") << QStringList{"12 — Text"};
        // The line is trimmed to "7 ; Text" before the split, so the inner blanks stay: "7 " and "
        // Text" joined by " — " give two blanks on either side of the dash.
        QTest::newRow("Zeile getrimmt, Felder nicht") << QByteArray("  7 ; Text \t\r\n") << QStringList{"7  —  Text"};
        QTest::newRow("ohne Semikolon") << QByteArray("9\r\n") << QStringList{"9 — "};
        QTest::newRow("Reihenfolge und Doppelte bleiben") << QByteArray("20;b\n10;a\n20;b") << QStringList{"20 — b", "10 — a", "20 — b"};
        // The literal is split because a hex escape would otherwise swallow the following "e" as
        // another digit.
        QTest::newRow("Windows-1252") << QByteArray("11;Gr\xF6\xDF"
                                                    "e\r\n")
                                      << QStringList{"11 — Größe"};
        QTest::newRow("BOM wird nicht erkannt") << QByteArray("\xEF\xBB\xBF"
                                                              "5;x")
                                                << QStringList{"ï»¿5 — x"};
    }
    void zeilen()
    {
        QFETCH(QByteArray, inhalt);
        QTemporaryDir ordner;
        QFile f(ordner.filePath("mavs.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        // Closing flushes the bytes to disk before the list is read.
        f.close();
        QTEST(LiesMAVS(ordner.path() + "/"), "liste");
    }

    void ohneDatei()
    {
        QTemporaryDir ordner;
        QVERIFY(LiesMAVS(ordner.path() + "/").isEmpty());
        QVERIFY(LiesMAVS(QString()).isEmpty());
    }

    void mitgelieferteDateiErfindetKeineSchluessel()
    {
        QTemporaryDir ordner;
        const QString hilfe = ordner.path() + "/";
        Programmdaten::LegeSchuldateienAn(hilfe);
        QVERIFY(QFile::exists(hilfe + "mavs.dat"));
        QVERIFY(LiesMAVS(hilfe).isEmpty());

        // A school's own list is never replaced.
        QFile f(hilfe + "mavs.dat");
        // WriteOnly empties the supplied file first, so only the one line below remains.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("10;eigener Schlüssel\r\n");
        f.close();
        Programmdaten::LegeSchuldateienAn(hilfe);
        QCOMPARE(LiesMAVS(hilfe).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSchluesselliste)
#include "TestSchluesselliste.moc"
