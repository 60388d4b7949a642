/*
 * Builds the Debian package once with cpack, unpacks it into a temporary folder and checks the
 * result from several sides. initTestCase leaves the path of the .deb in m_paket and the unpacked
 * tree in m_wurzel, and the tests after it read these two without changing them. Control data,
 * file list and lintian work on the .deb itself, while the desktop entry, the double click and the
 * companion command use the unpacked tree. External programs are run through Lauf, which turns a
 * run into exit status and output, so a check compares plain values.
 */
#include "Testdaten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The result of one program run. Status stays -1 when there is no usable exit code, so a
// comparison with 0 also catches a program that did not start, crashed or ran out of time.
struct tLauf {
    int Status = -1;
    QString Ausgabe, Fehler;
};

// Runs a program to its end and collects both output streams as UTF-8. It blocks for up to 300000
// ms, five minutes, because building a package can take long.
tLauf Lauf(const QString& programm, const QStringList& argumente, const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(programm, argumente);
    // This is also false when the program could not be started. The default result then has Status
    // -1 and empty texts.
    if (!p.waitForFinished(300000))
        return {};
    // After a crash exitCode() means nothing, so the exit status is asked first.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

/**
 * The Debian package as an administrator builds it ("cpack -G DEB" in the build folder), unpacked into a
 * fresh root the way dpkg puts it on a machine, and the companion command started from there.
 */
class TestDebianpaket : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    QString m_paket;
    QString m_wurzel;

private slots:
    // QtTest calls this once before the tests. If it fails or skips, the other test functions do
    // not run, so they may rely on both paths being set.
    void initTestCase()
    {
        // The macro gets an empty reason when the program is found, otherwise the text naming the
        // Debian packages to install.
        for (const char* programm : {"cpack", "dpkg-deb"})
            ZANTOR_BRAUCHT(QStandardPaths::findExecutable(programm).isEmpty() ? QString(programm) + " fehlt (Debian-Pakete cmake, dpkg)" : QString());
        ZANTOR_BRAUCHT(QStandardPaths::findExecutable("dpkg-shlibdeps").isEmpty() ? QStringLiteral("dpkg-shlibdeps fehlt (Debian-Paket dpkg-dev)")
                                                                                  : QString());
        // The paths are joined at compile time, so ZANTOR_BAU has to be a string literal. With -B
        // the package goes into the temporary folder.
        const tLauf cpack = Lauf("cpack", {"-G", "DEB", "--config", ZANTOR_BAU "/CPackConfig.cmake", "-B", m_ordner.path()});
        QVERIFY2(cpack.Status == 0, qPrintable(cpack.Ausgabe + cpack.Fehler));
        // The full name is expected, version and architecture included. If cpack names the file
        // otherwise, the next check fails and prints what the folder holds instead.
        m_paket = m_ordner.filePath(QStringLiteral("zantor_" ZANTOR_VERSION "_amd64.deb"));
        QVERIFY2(QFile::exists(m_paket), qPrintable(QDir(m_ordner.path()).entryList().join(", ")));
        m_wurzel = m_ordner.filePath("wurzel");
        // With -x only the files are unpacked and no maintainer script runs, so this needs no root
        // rights and creates no group on the machine.
        QCOMPARE(Lauf("dpkg-deb", {"-x", m_paket, m_wurzel}).Status, 0);
    }

    void steuerdaten()
    {
        // Asked for a single field, dpkg-deb prints the value without its name. A failed run gives
        // an empty text, which the comparisons below reject.
        auto feld = [this](const QString& name) { return Lauf("dpkg-deb", {"-f", m_paket, name}).Ausgabe.trimmed(); };
        QCOMPARE(feld("Package"), QString("zantor"));
        QCOMPARE(feld("Version"), QString(ZANTOR_VERSION));
        QCOMPARE(feld("Architecture"), QString("amd64"));
        // The names are looked for as parts of the text, so version bounds and longer names pass:
        // "libssl3" is also found in "libssl3t64 (>= 3.0.0)".
        const QString abhaengig = feld("Depends");
        for (const char* paket :
             {"libqt6widgets6", "libqt6help6", "libqpdf", "libpoppler-qt6", "libssl3", "libqt6sql6-sqlite", "mdbtools", "cups-client", "adduser"})
            QVERIFY2(abhaengig.contains(paket), qPrintable(abhaengig));
        // The maintainer scripts create the group that may read the key file.
        const QString steuer = m_ordner.filePath("steuer");
        // With -e the control files, among them postinst and postrm, are unpacked into a folder of
        // their own, apart from the installed tree.
        QCOMPARE(Lauf("dpkg-deb", {"-e", m_paket, steuer}).Status, 0);
        QFile postinst(steuer + "/postinst");
        QVERIFY(postinst.open(QIODevice::ReadOnly));
        const QString skript = QString::fromUtf8(postinst.readAll());
        QVERIFY(skript.contains("addgroup --system zantor"));
        QVERIFY(skript.contains("chown root:zantor"));
        // With -n the shell only parses the script. A syntax error shows up here without anything
        // being run on the test machine.
        QCOMPARE(Lauf("sh", {"-n", steuer + "/postinst"}).Status, 0);
        QCOMPARE(Lauf("sh", {"-n", steuer + "/postrm"}).Status, 0);
    }

    void inhalt()
    {
        const QString liste = Lauf("dpkg-deb", {"-c", m_paket}).Ausgabe;
        auto zeile = [&liste](const QString& pfad) {
            // A line of the listing has mode, owner/group, size, date, time and path. From
            // "-rwxr-xr-x root/root 5120 DATE TIME ./usr/bin/zantor" the first group gives
            // "-rwxr-xr-x". The multiline option lets ^ and $ match at each line, and the $ keeps
            // "usr/bin/zantor" from matching the line of "usr/bin/zantor-cli". A path that is not
            // listed gives an empty text.
            const QRegularExpression muster("^(\\S+)\\s+\\S+\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\./" + QRegularExpression::escape(pfad) + "$",
                                            QRegularExpression::MultilineOption);
            return muster.match(liste).captured(1);
        };
        QCOMPARE(zeile("usr/bin/zantor"), QString("-rwxr-xr-x"));
        QCOMPARE(zeile("usr/bin/zantor-cli"), QString("-rwxr-xr-x"));
        QCOMPARE(zeile("usr/libexec/zantor/zantor-accessleser"), QString("-rwxr-xr-x"));  // reads Access files for both
        QCOMPARE(zeile("usr/share/zantor/zantor-schluessel.ini"), QString("-rw-r-----")); // owner and group only
        // For these only presence counts, so any mode will do.
        for (const char* datei : {"usr/share/applications/zantor.desktop", "usr/share/icons/hicolor/scalable/apps/zantor.svg",
                                  "usr/share/metainfo/de.zantor.zantor.metainfo.xml", "usr/share/man/man1/zantor-cli.1.gz",
                                  "usr/share/zantor/vorlagen/ZOF-Vorlage.pdf", "usr/share/zantor/vorlagen/Icons.db3",
                                  "usr/share/zantor/hilfe/zantor.qch", "usr/share/zantor/hilfe/ausfuellanleitung.pdf", "usr/share/zantor/mavs.dat"})
            QVERIFY2(!zeile(datei).isEmpty(), datei);
        // Nothing of the build or the tests.
        QVERIFY(!liste.contains("test_") && !liste.contains("bench_") && !liste.contains("QuendoUAzentral"));

        QFile desktop(m_wurzel + "/usr/share/applications/zantor.desktop");
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        const QString eintrag = QString::fromUtf8(desktop.readAll());
        // The leading line break ties each key to the start of a line, so a key such as "TryExec="
        // cannot match. %f stands for a single file path.
        QVERIFY(eintrag.contains("\nExec=zantor %f\n") && eintrag.contains("\nIcon=zantor\n"));
        // Office may stand anywhere in the list but must be a whole entry: "Categories=Qt;Office;"
        // matches, "Categories=XOffice;" does not.
        QVERIFY(eintrag.contains(QRegularExpression("\nCategories=([^\n]*;)?Office;")));
        QVERIFY(eintrag.contains("\nMimeType=application/x-zantor-mehrarbeitsdatei;\n"));
        // The two validators are extras: without them the test goes on and the checks above still
        // count.
        if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
            const tLauf pruefung = Lauf("desktop-file-validate", {desktop.fileName()});
            // Output alone is a failure too, so a remark that leaves the exit status at 0 does not
            // slip through.
            QVERIFY2(pruefung.Status == 0 && pruefung.Ausgabe.isEmpty() && pruefung.Fehler.isEmpty(), qPrintable(pruefung.Ausgabe + pruefung.Fehler));
        }
        if (!QStandardPaths::findExecutable("appstreamcli").isEmpty()) {
            // With --no-net the web addresses in the file are not fetched, so the result does not
            // depend on a network.
            const tLauf pruefung = Lauf("appstreamcli", {"validate", "--no-net", m_wurzel + "/usr/share/metainfo/de.zantor.zantor.metainfo.xml"});
            QVERIFY2(pruefung.Status == 0, qPrintable(pruefung.Ausgabe + pruefung.Fehler));
        }
    }

    /** Debian's own check of a package finds nothing to complain about (the key file's permissions are explained to it). */
    void lintian()
    {
        ZANTOR_BRAUCHT(QStandardPaths::findExecutable("lintian").isEmpty() ? QStringLiteral("lintian fehlt (Debian-Paket lintian)") : QString());
        const tLauf pruefung = Lauf("lintian", {"--fail-on", "error,warning", m_paket});
        QStringList befunde;
        // Only error and warning lines are kept for the message; other lines, such as notes, are
        // dropped.
        for (const QString& zeile : (pruefung.Ausgabe + pruefung.Fehler).split('\n'))
            if (zeile.startsWith("E: ") || zeile.startsWith("W: "))
                befunde << zeile;
        // The status is checked beside the list, since a lintian that could not run leaves the
        // list empty as well.
        QVERIFY2(pruefung.Status == 0 && befunde.isEmpty(), qPrintable(befunde.join('\n') + pruefung.Fehler));
    }

    /**
     * A register's file type as the desktop sees it once the package is installed: ".maa" is ZANTOR's
     * register, ZANTOR opens it, and xdg-open hands the file's path to "zantor".
     */
    void registerOeffnetPerDoppelklick()
    {
        for (const char* programm : {"update-mime-database", "update-desktop-database", "xdg-mime", "xdg-open"})
            ZANTOR_BRAUCHT(QStandardPaths::findExecutable(programm).isEmpty()
                               ? QString(programm) + " fehlt (Debian-Pakete shared-mime-info, desktop-file-utils, xdg-utils)"
                               : QString());
        // A throwaway home folder takes the place of the user's, so neither the databases nor the
        // settings of the account running the test are touched.
        QTemporaryDir heim;
        const QString daten = heim.filePath("share");
        QVERIFY(QDir().mkpath(daten + "/mime/packages") && QDir().mkpath(daten + "/applications") && QDir().mkpath(heim.filePath("bin")));
        QVERIFY(QFile::copy(m_wurzel + "/usr/share/mime/packages/zantor.xml", daten + "/mime/packages/zantor.xml"));
        QVERIFY(QFile::copy(m_wurzel + "/usr/share/applications/zantor.desktop", daten + "/applications/zantor.desktop"));
        // Both updates must follow the copying: they build the lookup files that xdg-mime reads
        // from the copied type definition and desktop entry.
        QCOMPARE(Lauf("update-mime-database", {daten + "/mime"}).Status, 0);
        QCOMPARE(Lauf("update-desktop-database", {daten + "/applications"}).Status, 0);
        // "zantor" on the path is a stand-in that notes what it was started with.
        const QString notiz = heim.filePath("gestartet.txt");
        QFile stellvertreter(heim.filePath("bin/zantor"));
        QVERIFY(stellvertreter.open(QIODevice::WriteOnly));
        // The script writes each argument on a line of its own, so the note shows how many
        // arguments arrived as well as their text.
        stellvertreter.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(notiz) + "\"\n");
        stellvertreter.close();
        QVERIFY(stellvertreter.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // The path has spaces and an umlaut, so quoting or encoding lost on the way to "zantor"
        // changes the note.
        const QString register_ = heim.filePath("Ablage Süd/Mehrarbeit 2026-2.maa");
        QVERIFY(QDir().mkpath(QFileInfo(register_).path()));
        QFile r(register_);
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write("verschlüsselt");
        r.close();

        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("HOME", heim.path());
        umgebung.insert("XDG_DATA_HOME", daten);
        // The temporary data folder comes before the system's, which still supplies the general
        // file types.
        umgebung.insert("XDG_DATA_DIRS", daten + ":/usr/share");
        umgebung.insert("XDG_CONFIG_HOME", heim.filePath("config"));
        umgebung.insert("PATH", heim.filePath("bin") + ":" + umgebung.value("PATH"));
        // Without these variables the xdg tools take their generic way instead of handing over to
        // the tools of the desktop the test happens to run under.
        for (const char* weg :
             {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "DISPLAY", "WAYLAND_DISPLAY"})
            umgebung.remove(weg);
        umgebung.insert("DISPLAY", ":99"); // xdg-open asks the desktop's file types only with a display (the stand-in needs none)
        QCOMPARE(Lauf("xdg-mime", {"query", "filetype", register_}, umgebung).Ausgabe.trimmed(), QString("application/x-zantor-mehrarbeitsdatei"));
        QCOMPARE(Lauf("xdg-mime", {"query", "default", "application/x-zantor-mehrarbeitsdatei"}, umgebung).Ausgabe.trimmed(),
                 QString("zantor.desktop"));
        const tLauf oeffnen = Lauf("xdg-open", {register_}, umgebung);
        QVERIFY2(oeffnen.Status == 0, qPrintable(oeffnen.Fehler));
        // xdg-open may return before the started program has written its note, so the file is
        // polled for, by default for up to five seconds.
        QTRY_VERIFY(QFile::exists(notiz));
        QFile n(notiz);
        QVERIFY(n.open(QIODevice::ReadOnly));
        // Exactly one line is expected. A path split at its first space would give a line ending
        // in "Ablage" and another beginning with "Süd/".
        QCOMPARE(QString::fromUtf8(n.readAll()), register_ + "\n");
    }

    /** The installed companion command finds its own data and keys beside it and works. */
    void installierterBegleitbefehl()
    {
        // Variables set on a developer's machine could point the command at other data or keys and
        // hide a gap in the package, so they are taken out.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.remove("ZANTOR_SCHLUESSEL");
        umgebung.remove("ZANTOR_DATEN");
        const QString cli = m_wurzel + "/usr/bin/zantor-cli";
        const tLauf hilfe = Lauf(cli, {"hilfe"}, umgebung);
        QCOMPARE(hilfe.Status, 0);
        QVERIFY(hilfe.Ausgabe.startsWith("Aufruf: zantor-cli BEFEHL"));

        // The import writes the register and the next command reads it back, so the key must serve
        // for both directions. The last check looks for a person from the imported text.
        const QString maa = m_ordner.filePath("register.maa");
        const tLauf import = Lauf(cli, {"importiere", ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt", "--ziel", maa}, umgebung);
        QVERIFY2(import.Status == 0, qPrintable(import.Fehler));
        const tLauf zeige = Lauf(cli, {"zeige", maa}, umgebung);
        QVERIFY2(zeige.Status == 0, qPrintable(zeige.Fehler));
        QVERIFY2(zeige.Ausgabe.contains("Müller;Jürgen;14.03.1975"), qPrintable(zeige.Ausgabe.left(400)));

        // The school database's Access file, read by the installed helper.
        umgebung.remove("ZANTOR_ACCESSLESER");
        const tLauf lehrer = Lauf(cli, {"lehrer", "--mdb", ZANTOR_TESTDATEN "/mdb/teachers.mdb"}, umgebung);
        QVERIFY2(lehrer.Status == 0, qPrintable(lehrer.Fehler));
        QVERIFY2(lehrer.Ausgabe.contains("ZIM;Zimmermann;Ralf;06.06.1974"), qPrintable(lehrer.Ausgabe.left(400)));
    }
};

// No graphical application is created, so the test runs without a display. The .moc file must be
// included because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDebianpaket)
#include "TestDebianpaket.moc"
