/*
 * Tests how a program start is read: hash, key derivation and decryption are compared with fixed
 * digests and JSON vectors, then whole argument lists go through LiesStartParameter into a
 * tModulStartParameter. One helper loads the vectors, another strips the time stamp from log lines
 * so that they can be compared exactly. Functions ending in _data fill a table, and Qt Test calls
 * the slot of the same name once per row. The parsing slots use records of their own and share
 * just a temporary folder, so they can run in any order. The slot that changes TMPDIR puts it back
 * at its end.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "app/StartArgument.h"
#include "app/StartParameter.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/Whirlpool0.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace StartParameter;

namespace {

// Ends the whole run when the file cannot be opened: an empty array would let the loops over it
// pass without testing anything. Content that is not a JSON array still comes back as an empty
// array.
QJsonArray Vektoren(const char* datei)
{
    QFile f(QStringLiteral(ZANTOR_TESTDATEN "/dec/") + QLatin1String(datei));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Testvektoren fehlen: %s", datei);
    return QJsonDocument::fromJson(f.readAll()).array();
}

// A log that cannot be opened gives an empty list. In a line, the text up to the first ": " is cut
// and later ones stay, so a stamp followed by ": 3. Parameter     : offline" becomes "3. Parameter
// : offline".
QStringList LogZeilen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList zeilen;
    // The split leaves an empty piece after the last line break, which the trimmed check drops;
    // trimming also removes a carriage return.
    for (const QByteArray& z : f.readAll().split('\n'))
        if (!z.trimmed().isEmpty())
            zeilen << QString::fromUtf8(z.trimmed()).section(QStringLiteral(": "), 1); // without date and time
    return zeilen;
}

} // namespace

class TestStartParameter : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

private slots:
    // The digests are those of the first Whirlpool version, which differ from the final standard,
    // so values from an ordinary Whirlpool tool would not match. The two literals of a row join
    // into 128 hex digits, that is 64 bytes.
    void whirlpool0_data()
    {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("leer") << QByteArray()
                              << QByteArray("b3e1ab6eaf640a34f784593f2074416accd3b8e62c620175fca0997b1ba2347339aa0d79e754c308209ea36811dfa40c1c32f1a2"
                                            "b9004725d987d3635165d3c8");
        QTest::newRow("abc") << QByteArray("abc")
                             << QByteArray("54ee18b0bbd4dd38a211699f2829793156e5842df502a2a25995c6c541f28cc050ff57d4af772dee7cedcc4c34c3b8ec06446c665"
                                           "7f2f36c2c06464399879b86");
        QTest::newRow("message digest") << QByteArray("message digest")
                                        << QByteArray("29e158ba336ce7f930115178a6c86019f0f413adb283d8f0798af06ca0a06d6d6f295a333b1c24bda2f429ac918a37"
                                                      "48aef90f7a2c8bfb084d5f979cf4e7b2b5");
    }
    void whirlpool0()
    {
        QFETCH(QByteArray, eingabe);
        QFETCH(QByteArray, digest);
        // toHex writes lower-case digits, so the expected digests must be lower case too.
        QCOMPARE(Whirlpool0::Hash(eingabe).toHex(), digest);
    }

    void schluesselableitung()
    {
        // The password goes in as UTF-16LE bytes, two for a character: 12 bytes here. The salt has
        // 16 bytes.
        const QByteArray pw = QByteArray::fromHex("670065006800650069006d00");
        const QByteArray salz = QByteArray::fromHex("23f5a4d7db28aaa3e0d577f1bfa97aa1");
        // 32 is the wanted key length in bytes, which gives the 64 hex digits compared here.
        QCOMPARE(StartArgument::KDFx(pw, salz, 32, 1).toHex(), QByteArray("94735cc8709b587cb77bd8fc06298ba4d852025ce4fa0d96f4695caa6c82933a"));
        for (const QJsonValue& v : Vektoren("vectors_detail.json")) {
            const QJsonObject o = v.toObject();
            // Entries without a key have nothing to compare, and those whose id begins with 'n'
            // are left out; one of them, n3, is tested in vektorenDesZentralsystems.
            if (o["key_hex"].toString().isEmpty() || o["id"].toString().startsWith('n'))
                continue;
            QCOMPARE(StartArgument::KDFx(QByteArray::fromHex(o["password_utf16le_hex"].toString().toLatin1()),
                                         QByteArray::fromHex(o["salt_hex"].toString().toLatin1()), 32, 1)
                         .toHex(),
                     o["key_hex"].toString().toLatin1());
        }
    }

    void vektorenDesZentralsystems()
    {
        const QJsonArray vektoren = Vektoren("vectors.json");
        // Without a minimum count, a shortened file would pass the loop with little or nothing
        // tested.
        QVERIFY(vektoren.size() >= 9);
        for (const QJsonValue& v : vektoren) {
            const QJsonObject o = v.toObject();
            QCOMPARE(StartArgument::EntschluesseStartParameter(o["argument_base64"].toString(), o["password"].toString()), o["expect"].toString());
        }
        // The first cipher byte flipped, the code kept: accepted, as the central environment accepts it.
        for (const QJsonValue& v : Vektoren("vectors_detail.json")) {
            const QJsonObject o = v.toObject();
            if (o["id"].toString() != "n3")
                continue;
            // Entschluessele is called directly here because its result can be tested for failure
            // and its raw text examined, instead of comparing the final text as above.
            const auto text = StartArgument::Entschluessele(o["argument_base64"].toString().toLatin1(), o["password"].toString());
            QVERIFY(text);
            QByteArray bytes;
            // Damaged cipher text need not decrypt to valid characters, so the UTF-16 units are
            // compared as bytes, low byte first: 0x0041 becomes 41 00. A conversion to UTF-8 could
            // replace invalid units and hide a difference.
            for (QChar c : *text)
                bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            QCOMPARE(bytes.toHex(), o["expect_utf16le_hex"].toString().toLatin1());
        }
    }

    void kaputteArgumente()
    {
        QCOMPARE(StartArgument::EntschluesseStartParameter("", "geheim"), QString("???"));
        QCOMPARE(StartArgument::EntschluesseStartParameter("kurz", "geheim"), QString("???"));
        // The line break and '-' are skipped and '=' ends the input, so what is decoded is QUJD,
        // which gives ABC.
        QCOMPARE(StartArgument::Base64Tolerant("QU\r\nJD-=ignored"), QByteArray("ABC"));
        // Three characters carry 18 bits: two full bytes, A and B, come out and the last 2 bits
        // are dropped, although the padding is missing.
        QCOMPARE(StartArgument::Base64Tolerant("QUI"), QByteArray("AB"));
    }

    // Opens the first vector with the password from the key settings instead of the one stored
    // beside it, so settings and vectors have to fit together.
    void eingebautesPasswort()
    {
        const tSchluesselEinstellungen s = Testdaten::Schluessel();
        const QJsonObject v1 = Vektoren("vectors.json").at(0).toObject();
        tModulStartParameter start;
        LiesStartParameter(start, {"P=" + v1["argument_base64"].toString()}, "/arbeit", "/opt/zantor/zantor", s.Startparameterpasswort);
        QCOMPARE(start.SN, QString("123456"));
        QCOMPARE(start.QuendoBN, QString("hans"));
        QCOMPARE(start.SID, QString("42"));
        QCOMPARE(start.QuendoPath, QString("C:\\Quendo\\"));
        QCOMPARE(start.Schulpath, QString("D:\\Schule\\Daten\\"));
        // No QZSN= is given here, so the central mode comes from the decrypted text.
        QVERIFY(start.QuendozentralModus);
        QCOMPARE(start.QuendozentralPath, QString("C:\\Quendo\\"));
        // ExePath comes from the working directory argument and gains a slash, while ExeName is
        // the last part of the program path: "/opt/zantor/zantor" gives "zantor".
        QCOMPARE(start.ExePath, QString("/arbeit/"));
        QCOMPARE(start.ExeName, QString("zantor"));
    }

    // A row holds the arguments, the name of one field and its expected value as text, with flags
    // written as "1" or "0".
    void kommandozeile_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        QTest::newRow("offline") << QStringList{"offline"} << "OhneQuendoZugriff"
                                 << "1";
        QTest::newRow("KeinQuendo") << QStringList{"KeinQuendo"} << "OhneQuendoZugriff"
                                    << "1";
        // The words count only in their exact form: "offline" works but "/OFFLINE" does not, and
        // "/NOUPDATE" works but "noupdate" does not.
        QTest::newRow("/OFFLINE nicht") << QStringList{"/OFFLINE"} << "OhneQuendoZugriff"
                                        << "0";
        QTest::newRow("/NOUPDATE") << QStringList{"/NOUPDATE"} << "EnableOnlineUpdate"
                                   << "0";
        QTest::newRow("noupdate klein nicht") << QStringList{"noupdate"} << "EnableOnlineUpdate"
                                              << "1";
        // This is one argument, not two. BN= takes everything up to its end, so "PW=x" becomes
        // part of the user name and, as the next row checks, StartPW stays empty.
        QTest::newRow("BN= mit PW=: Benutzer") << QStringList{"BN=anna PW=x"} << "StartBN"
                                               << "anna PW=x";
        QTest::newRow("BN= mit PW=: kein Passwort") << QStringList{"BN=anna PW=x"} << "StartPW"
                                                    << "";
        QTest::newRow("PW=") << QStringList{"-PW=geheim"} << "StartPW"
                             << "geheim";
        QTest::newRow("SV=") << QStringList{"SV=/schulen/gs"} << "Schulpath"
                             << "/schulen/gs";
        // Arguments are applied from left to right, so the last SV= stays.
        QTest::newRow("späteres gewinnt") << QStringList{"SV=/a", "SV=/b"} << "Schulpath"
                                          << "/b";
        QTest::newRow("QZSN= ohne P=") << QStringList{"QZSN=4711"} << "QuendozentralModus"
                                       << "1";
        QTest::newRow("QZSN= ohne P=, kein Pfad") << QStringList{"QZSN=4711"} << "QuendozentralPath"
                                                  << "";
        QTest::newRow("ohne alles") << QStringList{} << "QuendozentralModus"
                                    << "0";
        // AAAA is valid Base64 but too short to decrypt; the failure must not clear what SV= has
        // set before.
        QTest::newRow("P= beschädigt lässt Felder") << QStringList{"SV=/x", "P=AAAA"} << "Schulpath"
                                                    << "/x";
    }
    void kommandozeile()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, feld);
        tModulStartParameter s;
        LiesStartParameter(s, argumente, "/", "zantor", "egal");
        // Turning the fields into text lets one string column check flags and paths alike. A name
        // that is not in this table reads as an empty string, so a row for a new field needs an
        // entry here as well.
        const QHash<QString, QString> felder = {{"OhneQuendoZugriff", QString::number(s.OhneQuendoZugriff)},
                                                {"EnableOnlineUpdate", QString::number(s.EnableOnlineUpdate)},
                                                {"StartBN", s.StartBN},
                                                {"StartPW", s.StartPW},
                                                {"Schulpath", s.Schulpath},
                                                {"QuendozentralModus", QString::number(s.QuendozentralModus)},
                                                {"QuendozentralPath", s.QuendozentralPath}};
        QTEST(felder.value(feld), "wert");
    }

    void entschluesselterTextOhneSchlussSemikolon()
    {
        // v2 ends "DV=D:\" without ";": its last value is still taken.
        const QJsonObject v2 = Vektoren("vectors.json").at(1).toObject();
        tModulStartParameter s;
        // This vector brings its own password, and P= is accepted with a leading slash.
        LiesStartParameter(s, {"/P=" + v2["argument_base64"].toString()}, "/", "zantor", v2["password"].toString());
        QCOMPARE(s.Schulpath, QString("D:\\"));
        QCOMPARE(s.SN, QString("654321"));
    }

    void protokollOhnePasswoerter()
    {
        const QString log = m_ordner.filePath("start.log");
        tModulStartParameter s;
        LiesStartParameter(s, {"LOG=" + log, "PW=streng;geheim", "offline"}, "/arbeit", "/opt/zantor", "egal");
        QCOMPARE(s.LogFN, log);
        const QStringList zeilen = LogZeilen(log);
        // The log file is named by the first argument, yet the start lines and that argument
        // itself are in it. In the second one the password holds a semicolon, and nothing after it
        // may show.
        QCOMPARE(zeilen, (QStringList{QString(32, '-'), "Programmstart ...", "Modul            : zantor", "Startverzeichnis : /arbeit/",
                                      "1. Parameter     : LOG=" + log, "2. Parameter     : PW=***",
                                      "3. Parameter     : offline"})); // "PW=" takes the whole rest
        // In a semicolon list the masking stops at the next ';', so SV=b stays readable between
        // two hidden passwords.
        QCOMPARE(OhnePasswoerter("BN=a;PW=x;SV=b;PW=y"), QString("BN=a;PW=***;SV=b;PW=***"));

        SkriptBenutzer benutzer;
        // An empty reason is a normal stop: it is logged and the user sees no message. With a
        // reason, as below, an error message appears.
        ProgrammStopp(s, benutzer, QString());
        QVERIFY(benutzer.Anfragen().empty());
        QCOMPARE(LogZeilen(log).last(), QString("Programm wurde gestoppt!"));
        // The answer must be queued before the call, since the message is answered while
        // ProgrammStopp runs.
        benutzer.Antworte(idOK);
        ProgrammStopp(s, benutzer, "Abbruch");
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Abbruch"));
        QCOMPARE(benutzer.Letzte().Typ, mtError);

        // A log in a missing folder is simply not written.
        tModulStartParameter ohne;
        LiesStartParameter(ohne, {"LOG=" + m_ordner.filePath("fehlt/x.log")}, "/", "zantor", "egal");
        QVERIFY(!QFile::exists(m_ordner.filePath("fehlt/x.log")));
    }

    void ausweichprotokollImTempOrdner()
    {
        QTemporaryDir temp;
        // The old value is kept because the variable belongs to the whole process and would
        // otherwise affect slots that run later.
        const QByteArray vorher = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        tModulStartParameter ohneDatei;
        LiesStartParameter(ohneDatei, {}, "/", "zantor", "egal");
        // Without LOG= and without an existing fallback file, logging stays off and no file name
        // is set.
        QCOMPARE(ohneDatei.LogFN, QString());

        const QString log = temp.filePath("QuendoExtMod.log");
        // Creates an empty file. Its mere presence in the temporary folder turns logging on for
        // the next start.
        QFile(log).open(QIODevice::WriteOnly);
        tModulStartParameter s;
        LiesStartParameter(s, {"PW=x"}, "/", "zantor", "egal");
        QCOMPARE(s.LogFN, log);
        QCOMPARE(LogZeilen(log).last(), QString("1. Parameter     : PW=***"));

        // A link planted in the temporary folder is not followed.
        QFile::remove(log);
        const QString ziel = m_ordner.filePath("fremd.txt");
        QFile(ziel).open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(ziel, log));
        tModulStartParameter verlinkt;
        LiesStartParameter(verlinkt, {"offline"}, "/", "zantor", "egal");
        // The target was created empty, so a size of 0 shows that nothing was written through the
        // link.
        QCOMPARE(QFileInfo(ziel).size(), 0);
        // An unset variable also reads as empty, so it is removed again instead of being set to an
        // empty path.
        if (vorher.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", vorher);
    }
};

QTEST_GUILESS_MAIN(TestStartParameter)
#include "TestStartParameter.moc"
