#include "platform/Stapelablage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray Lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

QStringList Zwischendateien(const QString& ordner)
{
    QStringList liste;
    for (const QString& name : QDir(ordner).entryList(QDir::Files | QDir::Hidden))
        if (Stapelablage::IstZwischenname(name))
            liste << name;
    return liste;
}

} // namespace

/** The files of a batch: none has its name before all are on the disk, and nothing half is left behind. */
class TestStapelablage : public QObject {
    Q_OBJECT

private slots:
    void alleOderKeinerMitNamen()
    {
        QTemporaryDir ordner;
        const QString alt = ordner.filePath("ZOF_SdU_Adler.pdf");
        QFile f(alt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("alte Fassung");
        f.close();
        QDir().mkdir(ordner.filePath("ZOF_SdU_Ordner.pdf")); // a folder where a file should go

        Stapelablage stapel;
        QString fehler;
        QVERIFY(stapel.Lege(alt, "neue Fassung", 1, fehler));
        QVERIFY(stapel.Lege(ordner.filePath("ZOF_SdU_Zander.pdf"), "Zander", 2, fehler));
        QVERIFY(stapel.Lege(ordner.filePath("ZOF_SdU_Ordner.pdf"), "geht nicht", 3, fehler));
        // Until the batch ends, the old file is whole and the new ones have no name yet.
        QCOMPARE(Lies(alt), QByteArray("alte Fassung"));
        QVERIFY(!QFile::exists(ordner.filePath("ZOF_SdU_Zander.pdf")));
        QCOMPARE(Zwischendateien(ordner.path()).size(), 3);

        const auto fehlschlaege = stapel.Abschliessen();
        QCOMPARE(fehlschlaege.size(), size_t(1));
        QCOMPARE(fehlschlaege.front().Kennung, 3);
        QVERIFY(!fehlschlaege.front().Fehler.isEmpty());
        QCOMPARE(Lies(alt), QByteArray("neue Fassung"));
        QCOMPARE(Lies(ordner.filePath("ZOF_SdU_Zander.pdf")), QByteArray("Zander"));
        QVERIFY(Zwischendateien(ordner.path()).isEmpty());
    }

    void abgebrochenerStapelHinterlaesstNichts()
    {
        QTemporaryDir ordner;
        {
            Stapelablage stapel;
            QString fehler;
            QVERIFY(stapel.Lege(ordner.filePath("a.pdf"), "a", 1, fehler));
            QVERIFY(stapel.Lege(ordner.filePath("b.pdf"), "b", 2, fehler));
        } // ended without Abschliessen, as when an export is interrupted
        QVERIFY(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

        Stapelablage stapel;
        QString fehler;
        QVERIFY(!stapel.Lege(ordner.filePath("fehlt/c.pdf"), "c", 3, fehler));
        QVERIFY(fehler.startsWith("Die Datei kann nicht geschrieben werden"));
        QVERIFY(stapel.Abschliessen().empty());
    }
};

QTEST_GUILESS_MAIN(TestStapelablage)
#include "TestStapelablage.moc"
