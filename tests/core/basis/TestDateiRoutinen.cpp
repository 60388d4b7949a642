/*
 * Checks the file helpers: bounded reading, German error texts, decoding of text files, detection
 * of files in use, and copying, moving, appending and name checks. The temporary folder is shared
 * and not emptied between tests, so a file written by one test needs a name that no other test
 * relies on. Two of the lock tests let a second process hold the file and check that it counts as
 * free again once that process has ended.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "basis/DateiRoutinen.h"
#include "basis/TextRoutinen.h"
#include "platform/DateiSperre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DateiRoutinen;
using DateiSperre::DateiInBenutzung;

class TestDateiRoutinen : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

    // qFatal ends the whole test program if the file cannot be opened, so callers may use the path
    // unchecked. An existing file is emptied first, which lets all rows of ladeTextDatei reuse
    // text.txt.
    QString Schreibe(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = m_ordner.filePath(name);
        QFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly))
            qFatal("Testdatei nicht beschreibbar");
        datei.write(inhalt);
        return pfad;
    }

private slots:
    /** Only a regular file within its limit is read: a device behind a link, a pipe, a folder or a giant is refused at once. */
    void liesBegrenzt_data()
    {
        // art names both the file and what liesBegrenzt puts there; for "fehlt" nothing is made.
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung"); // what the German reason holds; empty: read
        QTest::newRow("gewöhnliche Datei") << "datei"
                                           << "";
        QTest::newRow("genau an der Grenze") << "grenze"
                                             << "";
        QTest::newRow("zu groß") << "gross"
                                 << "ist größer als 1 MB";
        QTest::newRow("Verweis auf /dev/zero") << "null"
                                               << "keine gewöhnliche Datei";
        QTest::newRow("Pipe") << "pipe"
                              << "keine gewöhnliche Datei";
        QTest::newRow("Ordner") << "ordner"
                                << "keine gewöhnliche Datei";
        QTest::newRow("fehlt") << "fehlt"
                               << "nicht vorhanden";
    }
    void liesBegrenzt()
    {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        const QString pfad = m_ordner.filePath("Schriften Süd/" + art + ".ttf");
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        constexpr qint64 Grenze = 1024 * 1024;
        if (art == "datei" || art == "grenze" || art == "gross") {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(art == "datei" ? 10 : art == "grenze" ? Grenze : 50 * Grenze));
        } else if (art == "null") {
            // Reading /dev/zero never comes to an end and its reported size is 0, so a size check
            // alone would not stop it.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pfad));
        } else if (art == "pipe") {
            // Opening a pipe for reading normally waits for a writer. There is none here, so the
            // pipe has to be recognised without such an open, or the test would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        } else if (art == "ordner") {
            QVERIFY(QDir().mkpath(pfad));
        }
        QString fehler;
        const auto inhalt = LiesBegrenzt(pfad, Grenze, fehler);
        QCOMPARE(inhalt.has_value(), meldung.isEmpty());
        if (inhalt)
            QCOMPARE(inhalt->size(), art == "datei" ? 10 : Grenze);
        else
            QVERIFY2(fehler.contains(meldung) && fehler.contains(TextRoutinen::InAnfuehrung(pfad)), qPrintable(fehler));
    }

    /** What a user reads of a failed file operation is German; texts it does not know stay. */
    void fehlertextAufDeutsch()
    {
        QFile fehlt(QStringLiteral("/gibt/es/nicht/datei.txt"));
        QVERIFY(!fehlt.open(QIODevice::ReadOnly));
        QVERIFY2(!DateiRoutinen::Fehlertext(fehlt.errorString()).contains(QStringLiteral("No such file")), qPrintable(fehlt.errorString()));
        QCOMPARE(DateiRoutinen::Fehlertext(QStringLiteral("No such file or directory")), QStringLiteral("Datei oder Ordner nicht vorhanden"));
        QCOMPARE(DateiRoutinen::Fehlertext(QStringLiteral("No space left on device")), QStringLiteral("Kein Platz mehr auf dem Datenträger"));
        QCOMPARE(DateiRoutinen::Fehlertext(QStringLiteral("Die Datei ist gesperrt")), QStringLiteral("Die Datei ist gesperrt"));
    }

    void ladeTextDatei_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // modus is the numeric value of a TextModus and is cast in the test, so a change to the
        // values of that enum changes what these rows test.
        QTest::addColumn<int>("modus");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList hoehe = {QStringLiteral("Höhe"), QStringLiteral("Weiß")};
        // Byte F6 cannot occur in UTF-8, so mode 3 has to fall back to Windows-1252.
        QTest::newRow("Windows-1252") << QByteArray("H\xF6he\r\nWei\xDF\r\n") << 3 << hoehe;
        QTest::newRow("UTF-8 ohne BOM, erkannt") << QByteArray("H\xC3\xB6he\nWei\xC3\x9F") << 3 << hoehe;
        // Mode 0 does not look for UTF-8: C3 and B6 become one Windows-1252 character each.
        QTest::newRow("UTF-8 ohne BOM, Standard") << QByteArray("H\xC3\xB6he") << 0 << QStringList{QStringLiteral("HÃ¶he")};
        QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBFH\xC3\xB6he\r\nWei\xC3\x9F\r\n") << 3 << hoehe;
        // The length is given because a C string would end at the first null byte: 2 bytes of mark
        // and 10 characters of 2 bytes are 22.
        QTest::newRow("UTF-16LE mit BOM") << QByteArray("\xFF\xFEH\0\xF6\0h\0e\0\r\0\n\0W\0e\0i\0\xDF\0", 22) << 3 << hoehe;
        QTest::newRow("UTF-16BE mit BOM") << QByteArray("\xFE\xFF\0H\0\xF6\0h\0e\0\n\0W\0e\0i\0\xDF", 20) << 3 << hoehe;
        QTest::newRow("UTF-16LE Modus ohne BOM") << QByteArray("H\0\xF6\0h\0e\0", 8) << 2 << QStringList{QStringLiteral("Höhe")};
        // +/v8- is the byte order mark. APY is Base64 for 00F6, ö, and AN8 for 00DF, ß.
        QTest::newRow("UTF-7 mit BOM") << QByteArray("+/v8-H+APY-he\r\nWei+AN8-") << 3 << hoehe;
        QTest::newRow("nur CR als Zeilenende") << QByteArray("a\rb\r") << 1 << QStringList{"a", "b"};
        QTest::newRow("leere Zeile bleibt") << QByteArray("a\r\n\r\nb") << 1 << QStringList{"a", "", "b"};
    }
    void ladeTextDatei()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, modus);
        QFETCH(QStringList, erwartet);
        const QString pfad = Schreibe(QStringLiteral("text.txt"), bytes);
        QCOMPARE(LadeTextDatei(pfad, static_cast<TextModus>(modus)), erwartet);
    }

    void ladeTextDateiFehlt() { QVERIFY(LadeTextDatei(m_ordner.filePath(QStringLiteral("fehlt.txt")), TextModus::Erkennen).isEmpty()); }

    void dateiInBenutzungDurchAnderesProgramm()
    {
        const QString pfad = Schreibe(QStringLiteral("gesperrt.maa"), "x");
        QVERIFY(!DateiInBenutzung(pfad));

        // Another process holds an exclusive lock on the file, as an office program does.
        QProcess halter;
        // With --no-fork, flock turns into the sleep command instead of starting it as a child, so
        // the process killed below is the one that holds the lock. A child would keep the lock
        // after the kill.
        halter.start(QStringLiteral("flock"),
                     {QStringLiteral("--exclusive"), QStringLiteral("--no-fork"), pfad, QStringLiteral("sleep"), QStringLiteral("30")});
        QVERIFY(halter.waitForStarted());
        // A started process need not have the lock yet, so the check is repeated for up to five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(DateiInBenutzung(pfad), 5000);

        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        QVERIFY(DateiInBenutzung(pfad, QString(), true, benutzer));
        QCOMPARE(benutzer.Letzte().Titel, QStringLiteral("Konflikt"));
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Fehler: Gemeinsamer Dateizugriff!"));
        QCOMPARE(benutzer.Letzte().Inhalt, QStringLiteral("Die Datei '") + pfad + QStringLiteral("' wird bereits verwendet!"));
        QCOMPARE(benutzer.Letzte().Typ, mtError);
        QCOMPARE(benutzer.Letzte().Knoepfe, TMsgDlgButtons({mbOK}));

        halter.kill();
        // The system releases the lock when the process ends, and kill() does not wait for that.
        halter.waitForFinished();
        QVERIFY(!DateiInBenutzung(pfad, QStringLiteral("Titel"), true, benutzer)); // no further message
        QCOMPARE(benutzer.Anfragen().size(), size_t(1));
    }

    void dateiInBenutzungDurchFcntlSperre()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("python3"), QStringLiteral("python3")));
        // On Linux, flock and fcntl locks on a local file do not see each other, so this kind
        // needs a test of its own. The holder must be another process, since fcntl locks never
        // conflict within one process.
        const QString pfad = Schreibe(QStringLiteral("fcntl.maa"), "x");
        QProcess halter;
        // A record lock (fcntl) from another process; the test must see it as well.
        QVERIFY(Testdaten::HalteDateisperre(halter, pfad));
        QVERIFY(DateiInBenutzung(pfad));
        halter.kill();
        halter.waitForFinished();
        QVERIFY(!DateiInBenutzung(pfad));
    }

    void dateiInBenutzungDurchSperrdateiEinesBueroprogramms()
    {
        const QString pfad = Schreibe(QStringLiteral("Liste.xls"), "x");
        QVERIFY(!DateiInBenutzung(pfad));
        // The marker lies next to the file and carries its full name with extension. No lock is
        // held on Liste.xls itself; the marker alone makes it count as in use.
        Schreibe(QStringLiteral(".~lock.Liste.xls#"), "user");
        QVERIFY(DateiInBenutzung(pfad));
        QVERIFY(!DateiInBenutzung(m_ordner.filePath(QStringLiteral("fehlt.xls"))));
    }

    void kopiereUndVerschiebe()
    {
        const QString quelle = Schreibe(QStringLiteral("q.txt"), "neu");
        const QString ziel = m_ordner.filePath(QStringLiteral("z.txt"));
        QVERIFY(!KopiereDatei(quelle, quelle, false));
        QVERIFY(!KopiereDatei(m_ordner.filePath(QStringLiteral("fehlt")), ziel, false));
        QVERIFY(KopiereDatei(quelle, ziel, true));  // a missing target counts as older
        QVERIFY(!KopiereDatei(quelle, ziel, true)); // same age: not newer
        QVERIFY(VerschiebeDatei(quelle, m_ordner.filePath(QStringLiteral("v.txt"))));
        QVERIFY(!QFile::exists(quelle));
        QCOMPARE(LadeTextDatei(m_ordner.filePath(QStringLiteral("v.txt")), TextModus::Utf8), QStringList{"neu"});
    }

    void haengeZeileAnUndGueltigerName()
    {
        const QString pfad = m_ordner.filePath(QStringLiteral("log.txt"));
        // The first call creates the file, and each call has to end its line, or the two words
        // would be read back as one.
        HaengeZeileAn(QStringLiteral("eins"), pfad);
        HaengeZeileAn(QStringLiteral("zwei"), pfad);
        QCOMPARE(LadeTextDatei(pfad, TextModus::Utf8), (QStringList{"eins", "zwei"}));
        QVERIFY(!DateiZeitText(pfad).isEmpty());
        QVERIFY(DateiZeitText(m_ordner.filePath(QStringLiteral("fehlt"))).isEmpty());
        QVERIFY(GueltigerDateiname(m_ordner.filePath(QStringLiteral("Müller, Anna.pdf"))));
        // Linux would allow a question mark in a name; it is refused all the same.
        QVERIFY(!GueltigerDateiname(m_ordner.filePath(QStringLiteral("a?b.pdf"))));
        QVERIFY(!GueltigerDateiname(m_ordner.filePath(QStringLiteral("fehlt/a.pdf"))));
        // The closing slash lets a file name be appended directly.
        QVERIFY(TempVerzeichnis().endsWith(QLatin1Char('/')));
    }
};

QTEST_GUILESS_MAIN(TestDateiRoutinen)
#include "TestDateiRoutinen.moc"
