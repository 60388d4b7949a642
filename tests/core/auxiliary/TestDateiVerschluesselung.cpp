/*
 * Runs the file encryption on real files in a temporary folder: encrypting and decrypting in
 * place, agreement with the openssl command, and failures that must leave the file as it was.
 * Later tests cover the text key derived from the settings and the loading of the key file.
 * initTestCase fetches the test keys once, and init empties the folder before each test function
 * and data row, so a test may compare the files it finds. Answers for SkriptBenutzer are queued
 * before a call, and the messages shown are read back afterwards.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "auxiliary/Schluesseleinstellungen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace DateiVerschluesselung;
using Schluesseleinstellungen::EntschluesseText;
using Schluesseleinstellungen::TextSchluessel;

class TestDateiVerschluesselung : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    tSchluesselEinstellungen m_schluessel;

    QString Pfad(const QString& name) const { return m_ordner.filePath(name); }

    // Replaces the whole content; the file is closed on return, so the next call sees all bytes. A
    // failed QVERIFY leaves only this helper: the failure is recorded, but the calling test runs
    // on.
    void Schreibe(const QString& pfad, const QByteArray& inhalt)
    {
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }

    // An unreadable or missing file gives an empty array, just as an empty file does. Where the
    // expected content is empty, only the list from Dateien() proves that the file is still there.
    static QByteArray Lies(const QString& pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    // openssl takes -K as hex digits. Each key character becomes one Latin-1 byte and two digits,
    // 'a' becoming 61, so 32 characters give the 64 digits of a 256-bit key.
    static QByteArray Hex(const QString& schluessel) { return schluessel.toLatin1().toHex(); }

    /** Runs the openssl command line tool on a file; its AES-256-ECB is the reference. */
    static bool OpenSsl(bool verschluesseln, const QString& schluessel, const QString& ein, const QString& aus)
    {
        QStringList argumente = {QStringLiteral("enc"),  QStringLiteral("-aes-256-ecb"),
                                 QStringLiteral("-K"),   QString::fromLatin1(Hex(schluessel)),
                                 QStringLiteral("-in"),  ein,
                                 QStringLiteral("-out"), aus};
        if (!verschluesseln)
            argumente.insert(1, QStringLiteral("-d"));
        return QProcess::execute(QStringLiteral("openssl"), argumente) == 0;
    }

    // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
    // Subfolders are not listed, so init leaves the folder made by schreibgeschuetzterOrdner in
    // place.
    QStringList Dateien() const { return QDir(m_ordner.path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase() { m_schluessel = Testdaten::Schluessel(); }

    void init()
    {
        for (const QString& name : Dateien())
            QFile::remove(Pfad(name));
    }

    // The padding adds 1 to 16 bytes: 15 bytes fill up to 16, while 16 bytes need a whole extra
    // block and give 32. Empty content therefore still yields one block of 16.
    void laengeUndRueckweg_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("laenge");
        QTest::newRow("0 Bytes") << QByteArray() << 16;
        QTest::newRow("15 Bytes") << QByteArray(15, 'a') << 16;
        QTest::newRow("16 Bytes") << QByteArray(16, 'b') << 32;
        // The explicit length 11 is needed because a C string would end at the null byte.
        QTest::newRow("Umlaute und Nullbyte") << QByteArray("\xEF\xBB\xBFH\xC3\xB6he\0\r\n", 11) << 16;
    }
    void laengeUndRueckweg()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, laenge);
        SkriptBenutzer benutzer;
        const QString datei = Pfad(QStringLiteral("register.maa"));
        Schreibe(datei, inhalt);
        QVERIFY(VerschluesseDatei(datei, m_schluessel.Dateischluessel, benutzer));
        QCOMPARE(Lies(datei).size(), laenge);
        QVERIFY(Lies(datei) != inhalt);
        QVERIFY(EntschluesseDatei(datei, m_schluessel.Dateischluessel, benutzer));
        QCOMPARE(Lies(datei), inhalt);
        QCOMPARE(Dateien(), QStringList{QStringLiteral("register.maa")}); // no ".cry" or temporary file left
        QVERIFY(benutzer.Anfragen().empty());
    }

    void gleichMitOpenSslKommando()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("openssl"), QStringLiteral("openssl")));
        SkriptBenutzer benutzer;
        const QByteArray inhalt = QByteArray("Langname;Vorname\r\nMüller-Lüdenscheidt;Weiß\r\n").repeated(7);
        const QString schluessel = m_schluessel.Dateischluessel;

        // The program encrypts, openssl decrypts.
        const QString datei = Pfad(QStringLiteral("a.maa"));
        Schreibe(datei, inhalt);
        QVERIFY(VerschluesseDatei(datei, schluessel, benutzer));
        QVERIFY(OpenSsl(false, schluessel, datei, Pfad(QStringLiteral("a.klar"))));
        QCOMPARE(Lies(Pfad(QStringLiteral("a.klar"))), inhalt);

        // openssl encrypts, the program decrypts.
        Schreibe(Pfad(QStringLiteral("b.klar")), inhalt);
        QVERIFY(OpenSsl(true, schluessel, Pfad(QStringLiteral("b.klar")), Pfad(QStringLiteral("b.maa"))));
        // ECB uses no initialisation vector, and with -K openssl writes no salt, so equal key and
        // text must give identical bytes.
        QCOMPARE(Lies(Pfad(QStringLiteral("b.maa"))), Lies(datei));
        QVERIFY(EntschluesseDatei(Pfad(QStringLiteral("b.maa")), schluessel, benutzer));
        QCOMPARE(Lies(Pfad(QStringLiteral("b.maa"))), inhalt);
    }

    // The 30 bytes of the first row are not whole blocks. The 32 bytes of the second are, so their
    // length gives no reason to refuse and the decryption itself has to fail. An empty file is no
    // valid result of encryption either, since empty content encrypts to 16 bytes.
    void nichtVerschluesselteDateiBleibtUnveraendert_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("kein Vielfaches von 16") << QByteArray("Klartext, nicht verschlüsselt");
        QTest::newRow("32 Bytes Klartext") << QByteArray(32, 'x');
        QTest::newRow("leer") << QByteArray();
    }
    void nichtVerschluesselteDateiBleibtUnveraendert()
    {
        QFETCH(QByteArray, inhalt);
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        const QString datei = Pfad(QStringLiteral("klar.maa"));
        Schreibe(datei, inhalt);
        QVERIFY(!EntschluesseDatei(datei, m_schluessel.Dateischluessel, benutzer));
        QCOMPARE(Lies(datei), inhalt);
        QCOMPARE(Dateien(), QStringList{QStringLiteral("klar.maa")});
        const tAnfrage& a = benutzer.Letzte();
        QCOMPARE(a.Titel, QStringLiteral("Datei entschlüsseln"));
        QCOMPARE(a.Anweisung, QStringLiteral("Fehler beim entschlüsseln"));
        QVERIFY(a.Inhalt.startsWith(QStringLiteral("Datei: ") + datei + QStringLiteral("\r\rFehlermeldung:")));
        QVERIFY(a.Inhalt.size() > (QStringLiteral("Datei: ") + datei + QStringLiteral("\r\rFehlermeldung:")).size());
        QCOMPARE(a.Typ, mtError);
    }

    // The wrong key has the right length of 32 characters, so the refusal cannot come from a key
    // length check. The encrypted bytes must survive the failed attempt, or the right key could no
    // longer recover them.
    void falscherSchluessel()
    {
        SkriptBenutzer benutzer;
        const QString datei = Pfad(QStringLiteral("f.maa"));
        Schreibe(datei, "geheime Mehrarbeit");
        QVERIFY(VerschluesseDatei(datei, m_schluessel.Dateischluessel, benutzer));
        const QByteArray verschluesselt = Lies(datei);
        benutzer.Antworte(idOK);
        QVERIFY(!EntschluesseDatei(datei, QString(32, QLatin1Char('x')), benutzer));
        QCOMPARE(Lies(datei), verschluesselt);
        QVERIFY(!VerschluesseDatei(Pfad(QStringLiteral("fehlt.maa")), m_schluessel.Dateischluessel, benutzer));
        QCOMPARE(benutzer.Anfragen().size(), size_t(1)); // a missing file gives no message
    }

    void schreibgeschuetzterOrdner()
    {
        // Permission bits do not hold root back, so the expected failure would not occur.
        if (geteuid() == 0)
            QSKIP("root darf in schreibgeschützte Ordner schreiben");
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        QDir(m_ordner.path()).mkdir(QStringLiteral("zu"));
        const QString datei = Pfad(QStringLiteral("zu/r.maa"));
        Schreibe(datei, "Inhalt");
        // Without write permission the folder accepts no new or renamed entry, although r.maa
        // itself stays writable. The execute bit is kept so that the file can still be reached and
        // read.
        QFile::setPermissions(Pfad(QStringLiteral("zu")), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(!VerschluesseDatei(datei, m_schluessel.Dateischluessel, benutzer));
        QFile::setPermissions(Pfad(QStringLiteral("zu")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(Lies(datei), QByteArray("Inhalt"));
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Fehler beim verschlüsseln"));
    }

    void textSchluessel()
    {
        const QString t = TextSchluessel(m_schluessel);
        QCOMPARE(t.size(), 16);
        tSchluesselEinstellungen s;
        // 'A' is 0x41 and becomes 0x61, 'a', with the mask 0x20; the control character 0x01 is
        // left alone.
        s.Textschluessel = QStringLiteral("A\x01");
        s.Maske = 0x20;
        QCOMPARE(TextSchluessel(s), QStringLiteral("a\x01")); // below 32 stays as it is

        // The settings key is the text-decryption of the stored Base64 text; both copies give one key.
        const QString einstellung = EntschluesseText(m_schluessel.Einstellungstext, m_schluessel);
        QCOMPARE(einstellung.size(), 32);
        QCOMPARE(EntschluesseText(m_schluessel.Updatetext, m_schluessel), einstellung);
        QCOMPARE(EntschluesseText(QString(), m_schluessel), QString());
        // The text is encrypted with the derived key t, not with the stored Textschluessel,
        // because EntschluesseText works out the key from the settings itself. It expects the
        // encrypted bytes as Base64.
        const auto geheim = Verschluessele(QByteArrayLiteral("Klartext"), t);
        QVERIFY(geheim);
        QCOMPARE(EntschluesseText(QString::fromLatin1(geheim->toBase64()), m_schluessel), QStringLiteral("Klartext"));
    }

    // Each row drops the line of the setting named in entfernen and then appends ersetzen as a
    // full line. An empty meldungsteil means that loading must succeed; otherwise it is text the
    // error must contain.
    void schluesseldatei_data()
    {
        QTest::addColumn<QString>("entfernen");
        QTest::addColumn<QString>("ersetzen");
        QTest::addColumn<QString>("meldungsteil");
        QTest::newRow("vollständig") << ""
                                     << ""
                                     << "";
        QTest::newRow("Dateischlüssel fehlt") << "Dateischluessel"
                                              << ""
                                              << "Dateischluessel (32 Zeichen)";
        // Lengths count only where an algorithm needs them; a password may have any length.
        QTest::newRow("Startparameterpasswort kurz") << "Startparameterpasswort"
                                                     << "Startparameterpasswort=kurz"
                                                     << "";
        QTest::newRow("Startparameterpasswort fehlt") << "Startparameterpasswort"
                                                      << ""
                                                      << "Startparameterpasswort";
        QTest::newRow("Textschlüssel zu kurz") << "Textschluessel"
                                               << "Textschluessel=kurz"
                                               << "Textschluessel (16 Zeichen)";
        QTest::newRow("Maske keine Zahl") << "Maske"
                                          << "Maske=x"
                                          << "Maske";
        // 64 letters A are valid Base64 for 48 bytes, three whole blocks, so neither the decoding
        // nor the length is at fault and the decryption has to reject the value.
        QTest::newRow("Einstellungstext ungültig") << "Einstellungstext"
                                                   << "Einstellungstext=" + QString(64, QLatin1Char('A')) << "Einstellungstext";
    }
    void schluesseldatei()
    {
        QFETCH(QString, entfernen);
        QFETCH(QString, ersetzen);
        QFETCH(QString, meldungsteil);
        // The qualified Pfad() gives the location of the key file in use and is not this class's
        // helper. Only an altered copy in the temporary folder is loaded, so the original is not
        // touched.
        QStringList zeilen = QString::fromUtf8(Lies(Schluesseleinstellungen::Pfad())).split(QLatin1Char('\n'));
        if (!entfernen.isEmpty())
            zeilen.removeIf([&](const QString& z) { return z.startsWith(entfernen + QLatin1Char('=')); });
        if (!ersetzen.isEmpty())
            zeilen << ersetzen;
        const QString datei = Pfad(QStringLiteral("schluessel.ini"));
        Schreibe(datei, zeilen.join(QLatin1Char('\n')).toUtf8());
        QString fehler;
        const auto s = Schluesseleinstellungen::Lade(datei, fehler);
        QCOMPARE(s.has_value(), meldungsteil.isEmpty());
        if (!meldungsteil.isEmpty()) {
            QVERIFY2(fehler.startsWith(QStringLiteral("Die Schlüsseldatei '") + datei + QStringLiteral("' ist unvollständig.")), qPrintable(fehler));
            QVERIFY2(fehler.contains(meldungsteil), qPrintable(fehler));
        }
    }

    void schluesseldateiFehlt()
    {
        QString fehler;
        QVERIFY(!Schluesseleinstellungen::Lade(Pfad(QStringLiteral("gibtsnicht.ini")), fehler));
        QCOMPARE(fehler, QStringLiteral("Die Schlüsseldatei '") + Pfad(QStringLiteral("gibtsnicht.ini")) +
                             QStringLiteral("' fehlt oder kann nicht gelesen werden."));
    }
};

QTEST_GUILESS_MAIN(TestDateiVerschluesselung)
#include "TestDateiVerschluesselung.moc"
