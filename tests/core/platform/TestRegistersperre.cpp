/*
 * Checks the lock file beside a register from inside the program and from outside it. Python
 * processes play the other program, since a process does not conflict with its own record locks
 * and could not test them alone. A test puts a lock file or some other object in place, starts a
 * holder where one is needed and waits until it has its lock, and only then asks who holds the
 * register and tries to take it. The object returned by a successful attempt is the lock, so its
 * lifetime decides how long the register stays locked.
 */
#include "Testdaten.h"
#include "platform/Registersperre.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

/** Whether another program can take the lock file's record lock now. */
bool AndererKannSperren(const QString& sperrdatei)
{
    // The probe must be a process of its own: inside the test's process the same request would
    // succeed even while the lock is held.
    QProcess probe;
    // The file is opened for writing as well, which an exclusive record lock requires. LOCK_NB
    // makes the attempt fail at once instead of waiting, and a lock the probe does get ends with
    // its process.
    probe.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                            QStringLiteral("import fcntl,sys\nf=open(sys.argv[1],'r+')\n"
                                                           "try:\n    fcntl.lockf(f,fcntl.LOCK_EX|fcntl.LOCK_NB)\n    print('frei')\n"
                                                           "except OSError:\n    print('gesperrt')"),
                                            sperrdatei});
    probe.waitForFinished(10000);
    // Only the word "frei" counts as free, so a probe that prints nothing is taken as locked.
    return probe.readAllStandardOutput().trimmed() == "frei";
}

// Replaces the whole content. A failed or short write ends the test program, because the checks
// after it would run on the wrong file.
void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("nicht beschreibbar");
}

} // namespace

class TestRegistersperre : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner{QDir::tempPath() + QStringLiteral("/Schule Süd XXXXXX")};

    // Gives only a path and creates nothing: the tests that use it lock registers that do not
    // exist on disk. Separate names keep their lock files apart in the shared folder.
    QString Register(const QString& name = QStringLiteral("mehrarbeit.maa")) const { return m_ordner.filePath(name); }

private slots:
    void initTestCase() { ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("python3"), QStringLiteral("python3"))); }

    /** The lock is a file in the office suites' form, held against other programs, and gone with the lock. */
    void sperreInDerFormDerBueroprogramme()
    {
        const QString sperrdatei = Registersperre::Sperrdatei(Register());
        QCOMPARE(QFileInfo(sperrdatei).fileName(), QStringLiteral(".~lock.mehrarbeit.maa#"));
        QString fehler;
        {
            // The inner block sets the lifetime of the lock. It is released at the closing brace,
            // and the checks after that expect the file to be gone.
            auto sperre = Registersperre::Nimm(Register(), QStringLiteral("Müller, Eva; Sekretariat"), false, fehler);
            QVERIFY2(sperre, qPrintable(fehler));
            // This stays open until the end of the block, past both probes. Under POSIX, closing
            // any descriptor of a file drops the record locks the process has on it.
            QFile f(sperrdatei);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString inhalt = QString::fromUtf8(f.readAll());
            // Commas separate the fields and a semicolon ends the entry, so both get a backslash
            // when they occur in a name.
            QVERIFY2(inhalt.startsWith(QStringLiteral("Müller\\, Eva\\; Sekretariat,")), qPrintable(inhalt));
            QVERIFY2(inhalt.contains(QLatin1Char(',') + QSysInfo::machineHostName() + QLatin1Char(',')), qPrintable(inhalt));
            QVERIFY(inhalt.endsWith(QStringLiteral(",;")));
            QVERIFY(!AndererKannSperren(sperrdatei));
            // Looking at the lock from inside the program does not let it go.
            QVERIFY(Registersperre::Inhaber(Register()));
            QVERIFY(!AndererKannSperren(sperrdatei));
            // The user's word (true) does not help against a lock this same program already holds.
            QVERIFY(!Registersperre::Nimm(Register(), QStringLiteral("Zweites Fenster"), true, fehler));
        }
        QVERIFY(!QFile::exists(sperrdatei));
        QVERIFY(!Registersperre::Inhaber(Register()));
    }

    /** Started without USER (a desktop file, a service), the lock still names the account, as the system knows it. */
    void kontoOhneUmgebungsvariable()
    {
        // id takes the name from the user database and not from the environment, so it can serve
        // as the expected value here.
        const QString erwartet = Testdaten::Ausgabe(QStringLiteral("id"), {QStringLiteral("-un")}).trimmed();
        const QByteArray user = qgetenv("USER");
        const QByteArray username = qgetenv("USERNAME");
        // A failed check leaves the function early; the guard puts the variables back in that case
        // too, so later tests find them.
        auto zurueck = qScopeGuard([&] {
            qputenv("USER", user);
            qputenv("USERNAME", username);
        });
        qunsetenv("USER");
        qunsetenv("USERNAME");
        QCOMPARE(Registersperre::Systembenutzer(), erwartet);
        QString fehler;
        auto sperre = Registersperre::Nimm(Register(QStringLiteral("ohne USER.maa")), QStringLiteral("MAAdmin"), false, fehler);
        QVERIFY2(sperre, qPrintable(fehler));
        QFile f(Registersperre::Sperrdatei(sperre->Datei()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The first field is the name passed in, the second the account of the system.
        QVERIFY(f.readAll().startsWith("MAAdmin," + erwartet.toUtf8() + ','));
    }

    /** A lock another program holds: its holder and time are read, and the lock is not taken, not even on the user's word. */
    void gehaltenVonEinemAnderenProgramm()
    {
        const QString sperrdatei = Registersperre::Sperrdatei(Register(QStringLiteral("fremd.maa")));
        Schreibe(sperrdatei, "Eva Weiß,eva,rechner-2,31.12.2026 08:14,file:///home/eva/.config/office;");
        QProcess halter;
        // The holder must have its lock before the question below. Unheld, this entry from another
        // computer would count as possibly orphaned.
        QVERIFY(Testdaten::HalteDateisperre(halter, sperrdatei));
        const auto inhaber = Registersperre::Inhaber(Register(QStringLiteral("fremd.maa")));
        QVERIFY(inhaber);
        QCOMPARE(inhaber->Name, QStringLiteral("Eva Weiß"));
        QCOMPARE(inhaber->Systembenutzer, QStringLiteral("eva"));
        QCOMPARE(inhaber->Rechner, QStringLiteral("rechner-2"));
        QCOMPARE(inhaber->Seit, QDateTime(QDate(2026, 12, 31), QTime(8, 14)));
        // The entry names another computer, but a lock that is held is in use, whatever its text
        // says.
        QVERIFY(!inhaber->VielleichtVerwaist);
        QString fehler;
        QVERIFY(!Registersperre::Nimm(Register(QStringLiteral("fremd.maa")), QStringLiteral("Ich"), true, fehler));
        QCOMPARE(fehler, "Die Datei '" + Register(QStringLiteral("fremd.maa")) +
                             "' wird seit 31.12.2026 08:14 von Eva Weiß (Benutzerkonto eva) an rechner-2 bearbeitet.");
        halter.kill();
        halter.waitForFinished();
    }

    /**
     * What else may stand at the lock's name in a shared folder: it is never followed, written, waited on
     * or read beyond a few kilobytes, and the register behind a link stays byte for byte.
     */
    void fremdeObjekteAnDerStelleDerSperre_data()
    {
        // "art" chooses the object the test creates. The flag is true for links, the pipe and the
        // folder, which are not regular files, and false for the last three, which are lock files
        // with unusual content or an unusual holder.
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("keineSperrdatei");
        QTest::newRow("Verweis auf das Register") << "register" << true;
        QTest::newRow("Verweis ins Leere") << "leer" << true;
        QTest::newRow("Verweis auf eine fremde Datei") << "fremd" << true;
        QTest::newRow("Verweis auf /dev/zero") << "null" << true;
        QTest::newRow("Pipe") << "pipe" << true;
        QTest::newRow("Ordner") << "ordner" << true;
        QTest::newRow("riesige Sperrdatei") << "gross" << false;
        QTest::newRow("leere Sperrdatei") << "ohneInhaber" << false;
        QTest::newRow("mit flock gehalten") << "flock" << false;
    }
    void fremdeObjekteAnDerStelleDerSperre()
    {
        QFETCH(QString, art);
        QFETCH(bool, keineSperrdatei);
        // Every data row gets new folders. The targets of links lie in a second one, so a write
        // through a link would show up outside the register's folder.
        QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/Schule Süd XXXXXX"));
        QTemporaryDir draussen;
        const QString datei = ordner.filePath("mehrarbeit.maa");
        Schreibe(datei, QByteArray(1536, 'R'));
        const QString fremd = draussen.filePath("fremd.txt");
        Schreibe(fremd, "fremder Inhalt");
        const QString sperrdatei = Registersperre::Sperrdatei(datei);
        const QByteArray s = QFile::encodeName(sperrdatei);
        QProcess halter;
        // Ends the holder even when a check fails halfway; otherwise it would sleep on for up to a
        // minute.
        auto ende = qScopeGuard([&] {
            halter.kill();
            halter.waitForFinished();
        });
        // "leer" points to a file that does not exist. Opening the lock's name for creation
        // through that link would create neu.txt, which is looked for at the end.
        if (art == "register")
            QVERIFY(QFile::link(datei, sperrdatei));
        else if (art == "leer")
            QVERIFY(QFile::link(draussen.filePath("neu.txt"), sperrdatei));
        else if (art == "fremd")
            QVERIFY(QFile::link(fremd, sperrdatei));
        else if (art == "null")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), sperrdatei));
        else if (art == "pipe")
            QCOMPARE(::mkfifo(s.constData(), 0600), 0);
        else if (art == "ordner")
            QVERIFY(QDir().mkdir(sperrdatei));
        else if (art == "gross")
            Schreibe(sperrdatei, "Eva," + QByteArray(50 * 1024 * 1024, 'x') + ",rechner-2,31.12.2026 08:14,;");
        else if (art == "ohneInhaber")
            Schreibe(sperrdatei, QByteArray());
        // Both rows get a live holder using flock, which on Linux is separate from record locks:
        // testing for a record lock alone would not notice it.
        if (art == "flock" || art == "ohneInhaber") {
            if (art == "flock")
                Schreibe(sperrdatei, "Eva,eva,rechner-2,31.12.2026 08:14,;");
            halter.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                                     QStringLiteral("import fcntl,sys,time\nf=open(sys.argv[1],'r+')\n"
                                                                    "fcntl.flock(f,fcntl.LOCK_EX)\nprint('ok',flush=True)\ntime.sleep(60)"),
                                                     sperrdatei});
            // The holder prints "ok" only after it has the lock, so waiting for this output rules
            // out asking too early.
            QVERIFY(halter.waitForReadyRead(10000));
        }

        const auto inhaber = Registersperre::Inhaber(datei);
        QVERIFY(inhaber);
        QCOMPARE(inhaber->KeineSperrdatei, keineSperrdatei);
        // Nobody holds the huge file, and it names another computer, so it alone may be reported
        // as possibly orphaned.
        QVERIFY(!inhaber->VielleichtVerwaist || art == "gross");
        const QString text = Registersperre::Beschreibe(datei, *inhaber);
        // The huge file has an account field of 50 MB. The limit shows that such a field does not
        // reach the message in full.
        QVERIFY2(text.size() < 600, qPrintable(text.left(600)));
        if (keineSperrdatei)
            QVERIFY2(text.contains(QStringLiteral("keine Sperrdatei eines Büroprogramms")), qPrintable(text));
        if (art == "ohneInhaber")
            QCOMPARE(text, "Die Datei '" + datei + "' ist gesperrt, ihre Sperrdatei nennt aber niemanden, der sie bearbeitet.");
        // Not taken, not even on the user's word; nothing written anywhere.
        QString fehler;
        // The huge file is exempt because an unheld lock may be taken on the user's word. A lock
        // gained here is a temporary and ends with the statement.
        QVERIFY(!Registersperre::Nimm(datei, QStringLiteral("Ich"), true, fehler) || art == "gross");
        QCOMPARE(QFile(datei).size(), qint64(1536));
        QVERIFY(!QFileInfo(datei).isSymLink());
        QVERIFY(!QFile::exists(draussen.filePath("neu.txt")));
        QFile f(fremd);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("fremder Inhalt"));
    }

    /** A lock file nobody holds: a leftover of this machine is taken over, one of another machine only on the user's word. */
    void verwaisteSperren()
    {
        const QString hier = Register(QStringLiteral("hier.maa"));
        Schreibe(Registersperre::Sperrdatei(hier),
                 (QStringLiteral("Abgestürzt,ich,") + QSysInfo::machineHostName() + QStringLiteral(",30.12.2026 17:00,;")).toUtf8());
        // A leftover of this computer that nobody holds counts as no holder at all, so the next
        // call needs no word from the user.
        QVERIFY(!Registersperre::Inhaber(hier));
        QString fehler;
        QVERIFY2(Registersperre::Nimm(hier, QStringLiteral("Ich"), false, fehler), qPrintable(fehler));

        const QString dort = Register(QStringLiteral("dort.maa"));
        Schreibe(Registersperre::Sperrdatei(dort), "Eva,eva,rechner-2,30.12.2026 17:00,;");
        const auto inhaber = Registersperre::Inhaber(dort);
        QVERIFY(inhaber && inhaber->VielleichtVerwaist);
        // The same call with false fails and with true succeeds: for an entry from another
        // computer the third argument decides.
        QVERIFY(!Registersperre::Nimm(dort, QStringLiteral("Ich"), false, fehler));
        auto sperre = Registersperre::Nimm(dort, QStringLiteral("Ich"), true, fehler);
        QVERIFY2(sperre, qPrintable(fehler));
        // The lock is kept in a variable, so it is still held while its holder is read, and the
        // new entry has replaced Eva's.
        QCOMPARE(Registersperre::Inhaber(dort)->Name, QStringLiteral("Ich")); // now this program's, held
    }
};

// Supplies main() with an application object and runs the private slots in the order they are
// declared, with initTestCase() before the first of them.
QTEST_MAIN(TestRegistersperre)
#include "TestRegistersperre.moc"
