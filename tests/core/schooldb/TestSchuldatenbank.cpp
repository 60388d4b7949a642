/*
 * Follows the way from a database file to the teachers in tMADat, and tests its steps one by one
 * as well. MitZugriff() says where the database is, OeffneUndLies() opens it through a TDMMA and
 * fills dicLehrer, and the result is compared with a CSV file lying beside the test database.
 * Separate tests cover the splitting and translating of connection strings, the query texts,
 * damaged files and the limits of the process that reads Access files. Errors arrive as messages
 * at a SkriptBenutzer, whose answers must be queued beforehand. ZANTOR_ACCESSLESER belongs to the
 * whole process, so each test that sets it also removes it on leaving.
 */
#include "Schuldatenbank.h"
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "accessdatei/Accessdatei.h"
#include "schooldb/Abfragetext.h"
#include "schooldb/DMMA.h"
#include "schooldb/Lehrertabelle.h"
#include "schooldb/Verbindungstext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Mdb(const QString& name)
{
    return QStringLiteral(ZANTOR_TESTDATEN "/mdb/") + name + QStringLiteral(".mdb");
}

/** One field list of the generator's CSV: quoted texts (quotes doubled), empty unquoted fields. */
QStringList CsvFelder(const QString& zeile, QList<bool>* leer = nullptr)
{
    QStringList felder;
    QString feld;
    // zitiert is true only between the quotes, while warZitiert lasts until the next comma. That
    // keeps a quoted empty text apart from a field with nothing in it: only the second is reported
    // in leer.
    bool zitiert = false, warZitiert = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (zitiert) {
            // A doubled quote inside a quoted field is one quote of the text, so "a""b" is read as
            // a"b. This has to be tested before the closing quote, or the field would end at the
            // first of the two; the second one is skipped.
            if (c == u'"' && i + 1 < zeile.size() && zeile.at(i + 1) == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"') {
                zitiert = false;
            } else {
                feld += c;
            }
        } else if (c == u'"') {
            zitiert = warZitiert = true;
        } else if (c == u',') {
            felder << feld;
            if (leer)
                *leer << (!warZitiert && feld.isEmpty());
            feld.clear();
            warZitiert = false;
        } else {
            feld += c;
        }
    }
    // No comma follows the last field, so it is added after the loop. An empty line thus gives one
    // empty field, not an empty list.
    felder << feld;
    if (leer)
        *leer << (!warZitiert && feld.isEmpty());
    return felder;
}

/** The visible teachers the generator wrote down, by ID (NULL: -1), a later row replacing an earlier. */
QMap<int, QStringList> Erwartet(const QString& name)
{
    QFile f(QStringLiteral(ZANTOR_TESTDATEN "/mdb/") + name + QStringLiteral(".expected.csv"));
    f.open(QIODevice::ReadOnly);
    QMap<int, QStringList> lehrer;
    // Empty lines fall away here, and the loop's mid(1) leaves out the first line, which holds the
    // headings.
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& zeile : zeilen.mid(1)) {
        const QStringList felder = CsvFelder(zeile);
        // value() gives an empty text for a line with too few fields, which is then passed over
        // like a hidden teacher; at() would stop the program.
        if (felder.value(9) != QStringLiteral("+"))
            continue;
        // The eight fields behind the ID have to keep the order of the list gelesen in
        // lehrerAusAccessDateien(), because the two are compared as whole lists.
        lehrer[felder.at(0).isEmpty() ? -1 : felder.at(0).toInt()] = felder.mid(1, 8);
    }
    return lehrer;
}

tMADat MitZugriff(tZugriffTyp typ, const QString& datei)
{
    tMADat m;
    m.Admindaten.QuendoZugriff.ZugriffTyp = typ;
    m.Admindaten.QuendoZugriff.DBDateiname = datei;
    return m;
}

/** A copy of a test database with bytes changed at the given offsets. */
QString Beschaedigt(const QTemporaryDir& ordner, const QString& name, const QList<std::pair<qsizetype, QByteArray>>& aenderungen,
                    qsizetype laenge = -1)
{
    // The source is the same file for each copy, because KLehrerSpaltenzahl holds for this one;
    // name is only what the copy is called.
    QFile f(Mdb(QStringLiteral("teachers_no_optional")));
    f.open(QIODevice::ReadOnly);
    QByteArray daten = f.readAll();
    // As many bytes are taken out as are put in, so the file keeps its length and the offsets of
    // further changes stay right.
    for (const auto& [wo, was] : aenderungen)
        daten.replace(wo, was.size(), was);
    // A negative length keeps the whole file. The cut comes after the changes, so their offsets
    // refer to the full file.
    if (laenge >= 0)
        daten.truncate(laenge);
    const QString pfad = ordner.filePath(name);
    QFile aus(pfad);
    // The file is closed when the function returns, so the bytes are on their way to the system
    // before a caller opens the path.
    aus.open(QIODevice::WriteOnly | QIODevice::Truncate);
    aus.write(daten);
    return pfad;
}

/** A stand-in for the Access helper: a shell script (for what a crashing, hanging or endless reader does). */
QString Skript(const QTemporaryDir& ordner, const QString& name, const QByteArray& inhalt)
{
    const QString pfad = ordner.filePath(name);
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("#!/bin/sh\n" + inhalt + '\n');
    // Has to happen before the script is started: closing writes out the buffered text, and a file
    // still open for writing may be refused as a program.
    f.close();
    // Without the right to execute, starting the script would fail and the test would see the
    // message for a missing helper instead of the script's behaviour.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

// The table definition of K_Lehrer in teachers_no_optional.mdb: page 24 of 4096 bytes; its column count at 45.
constexpr qsizetype KLehrerSpaltenzahl = 24 * 4096 + 45;

} // namespace

// m_ordner lives as long as the test object, so files made in a _data function are still there
// when the rows run; the folder goes away with the object. All tests share it, hence the different
// file names.
class TestSchuldatenbank : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

private slots:
    void lehrerAusAccessDateien_data()
    {
        QTest::addColumn<QString>("name");
        // Each name stands for a pair of files, the database and its .expected.csv, so a new entry
        // here needs both.
        for (const char* n : {"teachers", "teachers_2003", "teachers_no_optional", "teachers_datecol", "teachers_lowercase_table", "empty_teachers"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void lehrerAusAccessDateien()
    {
        QFETCH(QString, name);
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tMADat madat = MitZugriff(ztMDB, Mdb(name));
        madat.dicLehrer.insert(99, tLehrer()); // what an earlier read left is replaced
        QVERIFY(Testdaten::OeffneUndLies(dmma, madat, benutzer));
        // The text for a failure may be built even when the check holds, so Letzte() is asked only
        // if there is a message to show.
        QVERIFY2(benutzer.Anfragen().empty(),
                 qPrintable(benutzer.Anfragen().empty() ? QString() : benutzer.Letzte().Anweisung + benutzer.Letzte().Inhalt));
        QVERIFY(dmma.IstVerbunden());
        QVERIFY(madat.Admindaten.QuendoZugriff.IstMDBDatei);
        QVERIFY(madat.Admindaten.QuendoZugriff.CS.endsWith("Jet OLEDB:Database Password=+a_OVVrNyah5Djb_") ||
                madat.Admindaten.QuendoZugriff.CS.endsWith("Jet OLEDB:Database Password="));

        const QMap<int, QStringList> erwartet = Erwartet(name);
        // The sizes are compared first because the loop goes through the expected teachers only
        // and would not notice one too many.
        QCOMPARE(madat.dicLehrer.size(), erwartet.size());
        for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it) {
            QVERIFY2(madat.dicLehrer.contains(it.key()), qPrintable(QString::number(it.key())));
            const tLehrer& l = madat.dicLehrer[it.key()];
            // The order follows the CSV file's fields 1 to 8; a field added in one place must be
            // added in the other.
            const QStringList gelesen = {l.Kuerzel,           l.Nachname,           l.Vorname,   l.Geburtsdatum,
                                         l.Rechtsverhaeltnis, l.Beschaeftigungsart, l.ZOFNummer, l.VSchluessel};
            QCOMPARE(gelesen, it.value());
            QVERIFY(l.Sichtbar);
        }
        dmma.CloseDBQuendo();
        QVERIFY(!dmma.IstVerbunden());
        QCOMPARE(madat.dicLehrer.size(), erwartet.size()); // closing keeps what was read
    }

    void einzelheitenDesLesens()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tMADat madat = MitZugriff(ztMDB, Mdb("teachers"));
        QVERIFY(Testdaten::OeffneUndLies(dmma, madat, benutzer));
        const tDicLehrer& d = madat.dicLehrer;
        // Missing keys would not stop the test here: value() then gives an empty teacher, and the
        // comparison shows the empty text.
        QCOMPARE(d.value(1012).Kuerzel, QString("LEH"));                   // the later of two rows with one ID
        QCOMPARE(d.value(-1).Kuerzel, QString("HOR"));                     // a NULL ID
        QCOMPARE(d.value(1015).Vorname, QString("Łukasz"));                // beyond Windows-1252
        QCOMPARE(d.value(1005).Email, QString("klaus.boehm@example.net")); // no office address: the other
        QCOMPARE(d.value(1001).Email, QString("j.mueller@schule.example.org"));
        QCOMPARE(d.value(1011).EntlastungStd, 0.0); // NULL
        QCOMPARE(d.value(1006).RestStd, -0.25);
        QCOMPARE(d.value(1040).Sortierung, -1);
        QVERIFY(!d.contains(1018)); // hidden ("-")
        QCOMPARE(dmma.Tabellenliste(), (QStringList{"EigeneSchule", "K_Lehrer", "K_Schule"}));

        // The query's order: NULL before the numbers, as the database sorts it.
        tAbfrageErgebnis ergebnis;
        QVERIFY(Lehrertabelle::FuehreAbfrageAus(*dmma.Offen(), "SELECT * FROM K_Lehrer", "WHERE Sichtbar = '+'", "Order By Sortierung", true, 0,
                                                ergebnis, benutzer));
        // 35 rows against the 34 teachers of the dictionary: the two rows with ID 1012 are both
        // found, but share one key there.
        QCOMPARE(ergebnis.Zeilen.size(), size_t(35));
        const int krz = ergebnis.Spalte("kuerzel");
        QCOMPARE(ergebnis.Zeilen.front().at(krz).toString(), QString("MÖL"));
        QCOMPARE(ergebnis.Zeilen.at(1).at(krz).toString(), QString("MÜL"));
        // A NULL number matches no number (the database's own SQL would let HOR pass).
        QVERIFY(Lehrertabelle::FuehreAbfrageAus(*dmma.Offen(), "SELECT * FROM K_Lehrer", "WHERE ID = 1012", "", false, 0, ergebnis, benutzer));
        // This query has no condition on Sichtbar and asks for the number alone; both rows with
        // the ID come back, and the row without an ID does not.
        QCOMPARE(ergebnis.Zeilen.size(), size_t(2));

        // Abbreviations compare ignoring case, umlauts included.
        QCOMPARE(Lehrertabelle::GibLehrerZuKuerzel("müL", d).value_or(tLehrer()).Nachname, QString("Müller"));
        QVERIFY(!Lehrertabelle::GibLehrerZuKuerzel("XYZ", d));
        QVERIFY(benutzer.Anfragen().empty());

        // A query the program cannot answer is told, the dictionary stays.
        benutzer.Antworte(idOK);
        QVERIFY(!Lehrertabelle::FuehreAbfrageAus(*dmma.Offen(), "SELECT * FROM Fehlt", "", "", false, 0, ergebnis, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Fehler bei Datenbankabfrage"));
        QVERIFY(benutzer.Letzte().Inhalt.startsWith("Fehlermeldung:\r\r"));
        // The name comes back in the database's own spelling, whatever case was asked for. A name
        // not found is returned as given, so that the query made from it fails with a message that
        // still names the table.
        QCOMPARE(Lehrertabelle::GibTabellenname(*dmma.Offen(), "k_lehrer"), QString("K_Lehrer"));
        QCOMPARE(Lehrertabelle::GibTabellenname(*dmma.Offen(), "Fehlt"), QString("Fehlt"));
    }

    void fehlendePflichtspalte()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tMADat madat = MitZugriff(ztMDB, Mdb("teachers_missing_column"));
        benutzer.Antworte(idOK);
        QVERIFY(Testdaten::OeffneUndLies(dmma, madat, benutzer)); // the open succeeded; the reading did not
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Fehler beim Zugriff auf die Tabelle K_Lehrer"));
        // The message has to name the missing column, or the user could not tell what is wrong
        // with the table.
        QVERIFY2(benutzer.Letzte().Inhalt.contains("Vorname"), qPrintable(benutzer.Letzte().Inhalt));
        QVERIFY(madat.dicLehrer.isEmpty());
    }

    // The access type travels as an int and is cast back in the test, so the enum needs no
    // declaration as a meta type.
    void meldungenBeimOeffnen_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("anweisung");
        const QString fehlt = QDir::tempPath() + "/gibt-es-nicht.mdb";
        QTest::newRow("nicht festgelegt") << int(ztMDB) << QString() << QString() << QString("Quendo-Datenbank nicht festgelegt!");
        QTest::newRow("Verknüpfung nicht festgelegt") << int(ztUDL) << QString() << QString() << QString("Quendo-Datenbank nicht festgelegt!");
        QTest::newRow("nicht gefunden") << int(ztMDB) << fehlt << QString() << "Quendo-Datenbank\r\r" + fehlt + "\r\rnicht gefunden!";
        // The CSV file exists, so the search for the file succeeds and the failure comes from
        // opening it. That is why the message differs from the row before.
        QTest::newRow("keine Access-Datei") << int(ztMDB) << QString(ZANTOR_TESTDATEN "/mdb/teachers.expected.csv") << QString()
                                            << QString("Quendo-Datenbank konnte nicht geöffnet werden");
    }
    void meldungenBeimOeffnen()
    {
        QFETCH(int, typ);
        QFETCH(QString, datei);
        QFETCH(QString, titel);
        QFETCH(QString, anweisung);
        SkriptBenutzer benutzer;
        if (!anweisung.isEmpty())
            benutzer.Antworte(idOK);
        TDMMA dmma;
        tMADat madat = MitZugriff(static_cast<tZugriffTyp>(typ), datei);
        QVERIFY(!Testdaten::OeffneUndLies(dmma, madat, benutzer));
        QVERIFY(!dmma.IstVerbunden());
        // Exactly one message: a failed opening must not be followed by a second one from the
        // reading.
        QCOMPARE(benutzer.Anfragen().size(), size_t(anweisung.isEmpty() ? 0 : 1));
        if (!anweisung.isEmpty()) {
            QCOMPARE(benutzer.Letzte().Titel, titel);
            QCOMPARE(benutzer.Letzte().Anweisung, anweisung);
            QCOMPARE(benutzer.Letzte().Typ, mtError);
        }
    }

    /** A folder whose name looks like more keys of a connection string is a folder: its file is read. */
    void pfadIstEinWert()
    {
        const QString ordner = m_ordner.filePath("x.mdb;Provider=MSDASQL;Data Source=fremd;\"Schüler' Ordner");
        QVERIFY(QDir().mkpath(ordner));
        const QString datei = ordner + "/quendo.mdb";
        QVERIFY(QFile::copy(Mdb("teachers"), datei));
        SkriptBenutzer benutzer;
        TDMMA dmma;
        tMADat madat = MitZugriff(ztMDB, datei);
        QVERIFY2(Testdaten::OeffneUndLies(dmma, madat, benutzer), qPrintable(benutzer.Anfragen().empty() ? QString() : benutzer.Letzte().Inhalt));
        QVERIFY(madat.Admindaten.QuendoZugriff.IstMDBDatei);
        QCOMPARE(madat.dicLehrer.size(), Erwartet("teachers").size());
        // Checks the quoting in both directions: the path is packed into the connection string and
        // has to come out character for character, with its semicolons, both kinds of quotation
        // mark and the blank.
        QCOMPARE(Verbindungstext::Uebersetze(madat.Admindaten.QuendoZugriff.CS).Datei, datei);
    }

    /**
     * A damaged Access file gives a German message and leaves the program as it was: the helper that
     * reads it checks what libmdb reads, and whatever becomes of the helper (a crash, no end, no end of
     * output) the program goes on.
     */
    void beschaedigteAccessdateien_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("leser"); ///< a stand-in for the helper, or the real one
        QTest::addColumn<QString>("meldung");
        {
            QFile f(Mdb("teachers_no_optional"));
            f.open(QIODevice::ReadOnly);
            // Makes sure the offset still points at the column count before a copy is damaged
            // there. The bytes 25 00, low byte first, are 0x25 = 37. With another test file the
            // offset could hit something else, and the row below would test the wrong damage.
            QCOMPARE(f.readAll().mid(KLehrerSpaltenzahl, 2), QByteArray("\x25\x00", 2)); // 37 columns where the rows below expect them
        }
        // Two bytes ff give 65535, the largest count the field can hold. The message repeats the
        // number, which proves that this very field was read and refused.
        QTest::newRow("65535 Spalten") << Beschaedigt(m_ordner, "viele spalten.mdb", {{KLehrerSpaltenzahl, QByteArray("\xff\xff", 2)}}) << QString()
                                       << "ist keine lesbare Access-Datenbank (die Tabelle nennt 65535 Spalten)";
        // 2 * 4096 + 100 = 8292 bytes, two whole pages and the start of a third. The definition of
        // K_Lehrer on page 24 is gone, and the file ends in the middle of a page.
        QTest::newRow("Verzeichnis abgeschnitten") << Beschaedigt(m_ordner, "kurz.mdb", {}, 2 * 4096 + 100) << QString()
                                                   << "ist keine lesbare Access-Datenbank";
        // 8192 zero bytes wipe the first two pages; the rest of the file and its length stay as
        // they were.
        QTest::newRow("Nullen") << Beschaedigt(m_ordner, "nullen.mdb", {{0, QByteArray(8192, '\0')}}) << QString()
                                << "ist keine lesbare Access-Datenbank";
        // The shell sends the signal to itself, so the program sees its helper end by a crash and
        // not with an exit code.
        QTest::newRow("Leser stürzt ab") << Mdb("teachers") << Skript(m_ordner, "absturz", "kill -SEGV $$")
                                         << "Das Lesen der Datei brach ab; sie ist beschädigt oder keine Access-Datenbank.";
        // The script ends normally but its output is not what the helper would write. A clean exit
        // alone must not count as a successful reading.
        QTest::newRow("Leser antwortet nicht") << Mdb("teachers") << Skript(m_ordner, "unsinn", "echo Hallo") << "Das Lesen der Datei brach ab";
        QTest::newRow("Leser fehlt") << Mdb("teachers") << m_ordner.filePath("gibt-es-nicht") << "Das Hilfsprogramm \"zantor-accessleser\"";
    }
    void beschaedigteAccessdateien()
    {
        QFETCH(QString, datei);
        QFETCH(QString, leser);
        QFETCH(QString, meldung);
        if (!leser.isEmpty())
            qputenv("ZANTOR_ACCESSLESER", QFile::encodeName(leser));
        // Runs on each way out, also when a failing QVERIFY returns early; otherwise the next row
        // would read its file with this row's script.
        const auto zurueck = qScopeGuard([] { qunsetenv("ZANTOR_ACCESSLESER"); });
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        TDMMA dmma;
        tMADat madat = MitZugriff(ztMDB, datei);
        madat.dicLehrer.insert(1, tLehrer{}); // what was there before stays
        const bool offen = Testdaten::OeffneUndLies(dmma, madat, benutzer);
        QVERIFY(!benutzer.Anfragen().empty());
        QVERIFY2(benutzer.Letzte().Inhalt.contains(meldung), qPrintable(benutzer.Letzte().Inhalt));
        QCOMPARE(benutzer.Letzte().Typ, mtError);
        // Damage can show at two points: when the tables are listed, which makes the opening fail,
        // or only when the rows are read. The second leaves the connection open and has a message
        // of its own.
        if (offen) // the tables were listed, the teachers could not be read
            QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Fehler bei Datenbankabfrage"));
        else
            QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Quendo-Datenbank konnte nicht geöffnet werden"));
        // The teacher inserted above is still there, so a failed reading does not empty the
        // dictionary first.
        QCOMPARE(madat.dicLehrer.size(), 1);
    }

    /** The helper gets a time limit, a memory limit and no core file; a reader without end is stopped. */
    void grenzenDesAccesslesers()
    {
        const QString befund = m_ordner.filePath("grenzen.txt");
        // The script notes the limits it runs under, one per line in the order time, address
        // space, core file, which is the order of the checks below. They go into a file, so that
        // they can be read after the program has dealt with the script.
        const QString messer = Skript(m_ordner, "messer", QStringLiteral("{ ulimit -t; ulimit -v; ulimit -c; } > '%1'").arg(befund).toUtf8());
        qputenv("ZANTOR_ACCESSLESER", QFile::encodeName(messer));
        const auto zurueck = qScopeGuard([] { qunsetenv("ZANTOR_ACCESSLESER"); });
        QString fehler;
        Accessdatei::tGrenzen grenzen;
        grenzen.Sekunden = 7;
        grenzen.Speicher = qint64(300) << 20;
        // Fails as planned: the script writes nothing to its output, so there is no table list.
        // What counts is the file it leaves behind.
        QVERIFY(!Accessdatei::Tabellen(Mdb("teachers"), fehler, grenzen));
        QFile f(befund);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList werte = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(werte.value(0), QStringLiteral("7"));
#if !defined(__SANITIZE_ADDRESS__)
        // 300 << 20 bytes are 307200 KiB, the unit of ulimit -v. AddressSanitizer reserves far
        // more address space than such a limit allows, so the check is left out in builds that use
        // it.
        QCOMPARE(werte.value(1), QString::number(300 * 1024)); // KiB
#endif
        QCOMPARE(werte.value(2), QStringLiteral("0"));

        // No end: stopped after the time given. Endless output: stopped at the size given.
        grenzen.Sekunden = 2;
        // exec puts sleep in the place of the shell, so stopping the helper stops the sleep
        // itself. As a child of the shell it could live on and keep the output open.
        qputenv("ZANTOR_ACCESSLESER", QFile::encodeName(Skript(m_ordner, "schlaeft", "exec sleep 600")));
        QElapsedTimer uhr;
        uhr.start();
        QVERIFY(!Accessdatei::Tabellen(Mdb("teachers"), fehler, grenzen));
        QVERIFY2(fehler.contains("Das Lesen dauerte länger als 2 Sekunden"), qPrintable(fehler));
        // The bound is wide enough for a slow machine yet far below the 600 seconds of the sleep,
        // so it tells a stopped reader from one that was waited for.
        QVERIFY(uhr.elapsed() < 30000);
        // The time limit is raised again so that the size limit of 1 << 20 bytes is reached first;
        // with 2 seconds either of them could end the reading, and the message would vary.
        grenzen.Sekunden = 60;
        grenzen.Ausgabe = 1 << 20;
        qputenv("ZANTOR_ACCESSLESER", QFile::encodeName(Skript(m_ordner, "redet", "exec yes")));
        QVERIFY(!Accessdatei::Tabelle(Mdb("teachers"), "K_Lehrer", fehler, grenzen));
        QVERIFY2(fehler.contains("Die Tabelle ist größer als 1 MB"), qPrintable(fehler));
    }

    void datenverknuepfungsdateien()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        const QString udl = m_ordner.filePath("quendo.udl");
        // Several provider lines: the last one counts; it leads to an Access file, which gets the Jet password.
        Testdaten::SchreibeUdl(udl, {"Provider=SQLOLEDB.1;Data Source=alt",
                                     "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Mdb("teachers") + ";Persist Security Info=False"});
        tMADat madat = MitZugriff(ztUDL, udl);
        madat.Admindaten.QuendoZugriff.DBUser = {"lehrer", "geheim"};
        QVERIFY(Testdaten::OeffneUndLies(dmma, madat, benutzer));
        QCOMPARE(madat.dicLehrer.size(), 34);
        QVERIFY(madat.Admindaten.QuendoZugriff.IstMDBDatei);
        // User and password were set above, but an Access file does not get them; only a server
        // connection does.
        QVERIFY(!madat.Admindaten.QuendoZugriff.CS.contains("User ID"));
        // The remembered access names the link file, not the database it leads to, so a change in
        // the link file can still take effect at the next opening.
        QCOMPARE(dmma.AktuellerZugriff().DBDateiname, udl);

        // No provider line.
        Testdaten::SchreibeUdl(udl, {"Data Source=irgendwo"});
        benutzer.Antworte(idOK);
        QVERIFY(!dmma.ConnectDBQuendo(madat.Admindaten.QuendoZugriff, benutzer));
        QCOMPARE(benutzer.Letzte().Titel, QString("Quendo-Datenbank öffnen"));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("MS-Verknüpfungsdatei: Keine Provider-Information gefunden!"));
        QCOMPARE(benutzer.Letzte().Inhalt, udl);

        // A server gets user and password, even empty ones, quoted so that a ";" in them adds no key.
        Testdaten::SchreibeUdl(udl, {"Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:1;Initial Catalog=quendo"});
        madat.Admindaten.QuendoZugriff.DBUser = {"lehrer", "ge;heim;Provider=MSDASQL"};
        benutzer.Antworte(idOK);
        QVERIFY(!dmma.ConnectDBQuendo(madat.Admindaten.QuendoZugriff, benutzer)); // nothing listens on port 1
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Quendo-Datenbank konnte nicht geöffnet werden"));
        const QString cs = madat.Admindaten.QuendoZugriff.CS;
        // The password holds a semicolon and so is put in quotation marks; the user name needs
        // none and stays bare.
        QVERIFY2(cs.endsWith(";User ID=lehrer;Password=\"ge;heim;Provider=MSDASQL\";"), qPrintable(cs));
        QVERIFY(!madat.Admindaten.QuendoZugriff.IstMDBDatei);
        // Taking the string apart again shows that the quoting worked: the provider is still the
        // one from the link file, and the password is one value, including the part that looks
        // like a key.
        const auto paare = Verbindungstext::Zerlege(cs);
        QCOMPARE(Verbindungstext::Wert(paare, "Provider"), QString("PostgreSQL OLE DB Provider"));
        QCOMPARE(Verbindungstext::Wert(paare, "Password"), QString("ge;heim;Provider=MSDASQL"));

        madat.Admindaten.QuendoZugriff.DBUser = {};
        benutzer.Antworte(idOK);
        // The result is not looked at; the call is made for the connection string it leaves in the
        // access data, which has to carry both keys even without values.
        dmma.ConnectDBQuendo(madat.Admindaten.QuendoZugriff, benutzer);
        QVERIFY(madat.Admindaten.QuendoZugriff.CS.endsWith(";User ID=;Password=;"));

        QFile::remove(udl);
        benutzer.Antworte(idOK);
        QVERIFY(!dmma.ConnectDBQuendo(madat.Admindaten.QuendoZugriff, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("MS-Verknüpfungsdatei für Quendo-Datenbank nicht gefunden!"));
    }

    // The test for an Access file is a rule about text: "Data Source=" in exactly this spelling, a
    // value ending in .mdb in either case, and a semicolon behind it. "Data
    // Source=/srv/quendo.mdb" alone is not recognised, but with ";Mode=Read" behind it it is.
    // Strings passed to it therefore need the closing semicolon.
    void istMdbVerbindung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mdb");
        QTest::newRow("mdb") << "Provider=X;Data Source=C:\\Quendo\\DB\\Quendo.MDB;" << true;
        QTest::newRow("klein") << "Data Source=/srv/quendo.mdb;Mode=Read" << true;
        QTest::newRow("ohne Semikolon") << "Data Source=/srv/quendo.mdb" << false;
        QTest::newRow("kleines data source") << "data source=/srv/quendo.mdb;" << false;
        QTest::newRow("anderer Typ") << "Data Source=/srv/quendo.accdb;" << false;
        // Inside the quotation marks the semicolon belongs to the path, and a doubled mark stands
        // for a single one. The value is /srv/a;b "c".mdb and still counts.
        QTest::newRow("zitiert") << "Data Source=\"/srv/a;b \"\"c\"\".mdb\";Mode=Read" << true;
        QTest::newRow("zitiert ohne Semikolon") << "Data Source=\"/srv/a;b.mdb\"" << false;
        QTest::newRow("Server") << "Provider=SQLOLEDB;Data Source=srv;" << false;
    }
    void istMdbVerbindung()
    {
        QFETCH(QString, text);
        QFETCH(bool, mdb);
        QCOMPARE(Quendozugriff::IstMDBVerbindung(text), mdb);
    }

    void uebersetzung_data()
    {
        QTest::addColumn<QString>("oledb");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("ziel");
        using A = Verbindungstext::tZiel::Art;
        // For an Access file the target is the bare path. Mode and password are not part of it.
        QTest::newRow("Jet") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/q.mdb;Mode=ReadWrite;Jet OLEDB:Database Password=x"
                             << int(A::Zugriffsdatei) << "/srv/q.mdb";
        QTest::newRow("ACE") << "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"/srv/a b;c.mdb\"" << int(A::Zugriffsdatei) << "/srv/a b;c.mdb";
        // Once 16 seconds of a frozen window: every part looked for its "=" from the start again.
        QTest::newRow("200000 Semikolons") << "Provider=Microsoft.Jet.OLEDB.4.0;" + QString(200000, ';') + "Data Source=/srv/q.mdb;"
                                           << int(A::Zugriffsdatei) << "/srv/q.mdb";
        // Only what belongs to OLE DB is changed: Provider and Persist Security Info fall away,
        // User ID becomes UID and Password becomes PWD. The keys for the ODBC driver pass through
        // in their order.
        QTest::newRow("ODBC unverändert")
            << "Provider=MSDASQL.1;Driver={PostgreSQL Unicode};Server=db;Database=quendo;Persist Security Info=False;User ID=u;Password=p;"
            << int(A::Odbc) << "Driver={PostgreSQL Unicode};Server=db;Database=quendo;UID=u;PWD=p;";
        // With neither driver nor server given, Data Source names a configured ODBC source and
        // becomes DSN.
        QTest::newRow("ODBC mit DSN") << "Provider=MSDASQL;Data Source=Quendo" << int(A::Odbc) << "DSN=Quendo;";
        // ODBC packs a value with special characters in braces and doubles a closing brace inside
        // it, so a}b is written {a}}b}. Unescaped, the value would end after the a.
        QTest::newRow("SQL Server") << "Provider=SQLOLEDB.1;Data Source=srv\\QUENDO,1433;Initial Catalog=Quendo;User ID=sa;Password=a}b;"
                                    << int(A::Odbc)
                                    << "DRIVER=ODBC Driver 18 for SQL Server;SERVER=srv\\QUENDO,1433;DATABASE=Quendo;UID=sa;PWD={a}}b};";
        // The part of Data Source behind the colon becomes a key of its own, PORT=5433, and
        // Location supplies the database name. The quotation marks around the password are
        // replaced by braces, which keep its semicolon inside the value.
        QTest::newRow("PostgreSQL") << "Provider=PostgreSQL OLE DB Provider;Data Source=db.schule:5433;Location=quendo;User ID=u;Password=\"x;y\""
                                    << int(A::Odbc) << "DRIVER=PostgreSQL Unicode;SERVER=db.schule;PORT=5433;DATABASE=quendo;UID=u;PWD={x;y};";
        QTest::newRow("unbekannt") << "Provider=Oracle.OLEDB;Data Source=x" << int(A::Unbekannt)
                                   << "Der Datenbanktreiber \"Oracle.OLEDB\" wird nicht unterstützt";
        QTest::newRow("ohne Provider") << "Data Source=x" << int(A::Unbekannt) << "Kein Datenbanktreiber (Provider) angegeben";
    }
    void uebersetzung()
    {
        QFETCH(QString, oledb);
        QFETCH(int, art);
        QFETCH(QString, ziel);
        const Verbindungstext::tZiel z = Verbindungstext::Uebersetze(oledb);
        QCOMPARE(int(z.Typ), art);
        // The column ziel means something different for each kind: a path, an ODBC string or the
        // error text. Only the field belonging to the kind found is compared.
        const QString ist = z.Typ == Verbindungstext::tZiel::Art::Zugriffsdatei ? z.Datei
                            : z.Typ == Verbindungstext::tZiel::Art::Odbc        ? z.Odbc
                                                                                : z.Fehler;
        QCOMPARE(ist, ziel);
    }

    void abfragetexte()
    {
        // The school number is one more condition: it follows with AND when there is a WHERE
        // already and opens the WHERE itself when there is none, as in the next check. It stands
        // before the sorting in either case.
        QCOMPARE(Abfragetext::Zeilen("SELECT * FROM K_Lehrer", "WHERE Sichtbar = '+'", "Order By Sortierung", 123456),
                 (QStringList{"SELECT * FROM K_Lehrer", " WHERE Sichtbar = '+'", " AND SchulnrEigner = 123456", " Order By Sortierung"}));
        QCOMPARE(Abfragetext::Zeilen("SELECT * FROM K_Lehrer", "", "", 7), (QStringList{"SELECT * FROM K_Lehrer", " WHERE SchulnrEigner = 7"}));
        QString fehler;
        // Reads back the form that Zeilen() writes, so the two have to be changed together. Both
        // conditions are found in their order, and the number arrives as a number and not as text.
        const auto a =
            Abfragetext::Lies({"SELECT * FROM K_Lehrer", " WHERE Sichtbar = '+'", " AND SchulnrEigner = 7", " Order By Sortierung"}, fehler);
        QVERIFY(a);
        QCOMPARE(a->Tabelle, QString("K_Lehrer"));
        QCOMPARE(a->Bedingungen.size(), size_t(2));
        QCOMPARE(a->Bedingungen[1].Wert.toLongLong(), 7LL);
        QCOMPARE(a->Sortierung, QString("Sortierung"));
        // Anything beyond the program's own forms is refused, not passed on.
        QVERIFY(!Abfragetext::Lies({"SELECT * FROM K_Lehrer; DROP TABLE K_Lehrer"}, fehler));
        QVERIFY(!Abfragetext::Lies({"SELECT * FROM K_Lehrer", " WHERE Name = 'a' OR 1=1"}, fehler));
    }

    void konfiguriertUndOrdner()
    {
        SkriptBenutzer benutzer;
        tQuendoZugriff z;
        z.ZugriffTyp = ztMDB;
        z.DBDateiname = Mdb("teachers");
        QVERIFY(Quendozugriff::IstQuendoDBKonfiguriert(z, benutzer));
        // The same file name with another access type: not configured, and this case is silent,
        // while the missing link file further down gives a message.
        z.ZugriffTyp = ztZentral;
        QVERIFY(!Quendozugriff::IstQuendoDBKonfiguriert(z, benutzer));
        QVERIFY(benutzer.Anfragen().empty());
        z.ZugriffTyp = ztUDL;
        z.DBDateiname = m_ordner.filePath("fehlt.udl");
        benutzer.Antworte(idOK);
        QVERIFY(!Quendozugriff::IstQuendoDBKonfiguriert(z, benutzer));
        QCOMPARE(benutzer.Letzte().Titel, QString("Quendo - Zugriff"));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Verbindung zur Quendo-Datenbank nicht / oder nicht vollständig konfiguriert!"));
        QCOMPARE(benutzer.Letzte().Inhalt, QString("Legen Sie die Verbindungsdaten zur Quendo-Datenbank fest ..."));

        // Only the UDL folder is made, so the search for the DB folder next to it has to come back
        // empty. A folder that is found is returned with a slash at its end.
        QDir(m_ordner.path()).mkpath("Quendo/UDL");
        const QString quendo = m_ordner.filePath("Quendo");
        QCOMPARE(Quendozugriff::GibUDLVerzeichnis(quendo), quendo + "/UDL/");
        QCOMPARE(Quendozugriff::GibDBVerzeichnis(quendo), QString());
        // The current folder belongs to the whole process and stays changed from here on, so a
        // test added below this one would start in m_ordner. It contains Quendo, but no UDL
        // directly.
        QDir::setCurrent(m_ordner.path());
        QCOMPARE(Quendozugriff::GibUDLVerzeichnis(QString()), QString()); // "UDL" relative to the current folder: none here
    }
};

QTEST_GUILESS_MAIN(TestSchuldatenbank)
#include "TestSchuldatenbank.moc"
