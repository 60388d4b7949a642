/*
 * Runs the update from start to end against a local HTTPS server that offers a control file, an
 * encrypted package and its signature. initTestCase starts the server, makes a key pair and writes
 * a settings file with its public key; the slots then lay out an update with Lege and run the
 * command-line program as a separate process, or call Aktualisierung::Pruefe directly where
 * options such as the time limit matter. Results are judged by exit code, message and the content
 * of the target folder, which has to stay empty after a failure. Version comparison, signature
 * checks and the recorded installation path are tested without the server.
 */
#include "HttpsServer.h"
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "Updateserver.h"
#include "auxiliary/Aktualisierung.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "platform/Registrierung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Updateserver;

class TestAktualisierung : public QObject {
    Q_OBJECT

    std::unique_ptr<HttpsServer> m_server;
    // Made anew for each run. The pair signs the updates, and its public half goes into the
    // settings file the command-line program reads; if the two did not match, every update would
    // be refused.
    tSchluesselpaar m_paar;
    QTemporaryDir m_ordner;
    QString m_schluesseldatei;
    // The decrypted key with which the packages are encrypted. The program under test takes its
    // key from the settings file, so both must be the same.
    QString m_updateschluessel;
    // The content of the offered installer, later compared byte for byte with the file that
    // arrives.
    const QByteArray m_installer = "#!/bin/sh\necho ZANTOR-Installation\n";

    /** The update on the server: control file, package and signature, each part changeable for a case. */
    void Lege(const QString& version, const QByteArray& signatur, const QString& schluessel, const QString& paketname = "ZANTOR-Setup.UPD")
    {
        // The namespace must be named: inside the class, the member Lege hides the function of the
        // same name that "using namespace" brings in.
        Updateserver::Lege(m_server->Ordner(), version, m_installer, signatur, schluessel, m_paar, paketname);
    }

    // Outcome of one program run. Status 0 means an installer was stored, 3 that there is no newer
    // version and 1 an error; Ausgabe holds the installer's path and Fehler the messages.
    struct tLauf {
        int Status;
        QString Ausgabe, Fehler;
    };
    // Runs the command-line program and waits for its end. An empty address stands for the regular
    // control file, and mitCa = false leaves out the server's certificate, so that the program
    // cannot verify the connection.
    tLauf Aktualisiere(const QString& ziel, bool mitCa = true, const QString& adresse = QString())
    {
        QProcess p;
        // Starts from the environment of the test process, since the child would otherwise lack
        // settings such as the search path, and then overrides two variables for the child alone.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("ZANTOR_SCHLUESSEL", m_schluesseldatei);
        umgebung.insert("XDG_DATA_HOME", m_ordner.filePath("daten")); // where the update's log goes
        p.setProcessEnvironment(umgebung);
        p.setWorkingDirectory(m_ordner.path());
        QStringList argumente{"aktualisierung", "--adresse", adresse.isEmpty() ? m_server->Adresse("zantor_update.inf") : adresse, "--ziel", ziel};
        if (mitCa)
            argumente << "--ca-datei" << m_server->Zertifikat();
        p.start(ZANTOR_CLI, argumente);
        // Waits up to two minutes; the exit code and the complete output are available once the
        // process has ended.
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
        ZANTOR_BRAUCHT(HttpsServer::Fehlt());
        m_server = std::make_unique<HttpsServer>();
        QVERIFY(m_server->Laeuft());
        m_paar = NeuesPaar();
        // The key settings as shipped, with the test's own public key for the signatures.
        QFile original(QStringLiteral(ZANTOR_QUELLEN "/data/zantor-schluessel.ini"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(original.readAll());
        // The pattern stops before the line break, so the line keeps its ending and the rest of
        // the settings stay as they are.
        text.replace(QRegularExpression("UpdateSignaturSchluessel=[^\\r\\n]*"), "UpdateSignaturSchluessel=" + m_paar.Oeffentlich);
        m_schluesseldatei = m_ordner.filePath("schluessel.ini");
        Schreibe(m_schluesseldatei, text.toUtf8());
        const tSchluesselEinstellungen s = Testdaten::Schluessel();
        m_updateschluessel = Schluesseleinstellungen::EntschluesseText(s.Updatetext, s);
        // A length of 32 shows that the settings were really decrypted; without this check, a
        // wrong key would surface later as failed updates in many slots.
        QCOMPARE(m_updateschluessel.size(), 32);
    }

    void versionenUndNamen()
    {
        QCOMPARE(Aktualisierung::LiesProgrammVersion(), QString(ZANTOR_VERSION));
        QVERIFY(Aktualisierung::IstNeuer("1.0.0.2", "1.0.0.1"));
        QVERIFY(Aktualisierung::IstNeuer("1.10.0.0", "1.9.9.9")); // numbers, not text
        QVERIFY(!Aktualisierung::IstNeuer("1.0.0.1", "1.0.0.1"));
        QVERIFY(!Aktualisierung::IstNeuer("0.9.9.9", "1.0.0.0"));
        // A version with two parts instead of four is not accepted as newer, although 1 is greater
        // than 0.
        QVERIFY(!Aktualisierung::IstNeuer("1.0", "0.0.0.1"));
        // When the own version is unknown, a readable version counts as newer, so an update stays
        // possible.
        QVERIFY(Aktualisierung::IstNeuer("1.0.0.0", "?"));
        // The kind follows from the file name alone, whatever its folder and case.
        QCOMPARE(Aktualisierung::Dateiart("/tmp/zantor-setup.upd"), Aktualisierung::tDatei::Paket);
        QCOMPARE(Aktualisierung::Dateiart("ZANTOR_UPDATE.INF"), Aktualisierung::tDatei::Steuerdatei);
        QCOMPARE(Aktualisierung::Dateiart("setup.exe"), Aktualisierung::tDatei::Unerwartet);
        // The signature holds for exactly these bytes and this key: the next two lines change one
        // letter of the data and then the public key, and both must fail.
        QVERIFY(Aktualisierung::SignaturGueltig("abc", Signiere(m_paar, "abc"), m_paar.Oeffentlich));
        QVERIFY(!Aktualisierung::SignaturGueltig("abd", Signiere(m_paar, "abc"), m_paar.Oeffentlich));
        QVERIFY(!Aktualisierung::SignaturGueltig("abc", Signiere(m_paar, "abc"), NeuesPaar().Oeffentlich));
    }

    // The recorded path is changed only when an entry exists, the program lies in the given folder
    // and the two paths differ. The calls below go through these conditions one after the other.
    void installationsortFolgtDerLaufendenKopie()
    {
        QTemporaryDir registrierung, hier;
        const Registrierung r(registrierung.path());
        const QString schluessel = "Software\\Microsoft\\Windows\\Currentversion\\Uninstall\\ZANTOR_is1";
        SkriptBenutzer benutzer;
        QVERIFY(!Aktualisierung::PasseInstallationsortAn(r, hier.path(), benutzer)); // nothing recorded
        r.SchreibeText(schluessel, "InstallLocation", "/opt/alt/");
        QVERIFY(!Aktualisierung::PasseInstallationsortAn(r, hier.path(), benutzer)); // no program here
        // An empty file named like the program is enough for the folder to count as an
        // installation.
        QFile(hier.filePath("zantor")).open(QIODevice::WriteOnly);
        benutzer.Antworte(idOK);
        QVERIFY(Aktualisierung::PasseInstallationsortAn(r, hier.path(), benutzer));
        QCOMPARE(benutzer.Letzte().Titel, QString("Update"));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Zielverzeichnis geändert:"));
        QCOMPARE(benutzer.Letzte().Inhalt, "Der ursprüngliche Installationspfad\r/opt/alt/\r\rwurde geändert auf\r" + hier.path() + "/");
        // Both values of the entry have to change together, each with a closing slash; value_or
        // turns a missing value into an empty string, which fails the comparison.
        QCOMPARE(r.LiesText(schluessel, "InstallLocation").value_or(QString()), hier.path() + "/");
        QCOMPARE(r.LiesText(schluessel, "Inno Setup: App Path").value_or(QString()), hier.path() + "/");
        QVERIFY(!Aktualisierung::PasseInstallationsortAn(r, hier.path(), benutzer)); // now the same
        // One answer was queued for four calls, so the user was told about the change and about
        // nothing else.
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    void neuereVersionWirdGeprueftAbgelegt()
    {
        Lege("99.0.0.0", Signiere(m_paar, m_installer), m_updateschluessel);
        QTemporaryDir ziel;
        const tLauf lauf = Aktualisiere(ziel.path());
        QVERIFY2(lauf.Status == 0, qPrintable(lauf.Fehler));
        // On success the standard output holds just the path of the installer, so a calling script
        // can use it once the line break is trimmed.
        const QString installer = lauf.Ausgabe.trimmed();
        QCOMPARE(QFileInfo(installer).absolutePath(), QFileInfo(ziel.path()).absoluteFilePath());
        QFile f(installer);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), m_installer);
        // Hidden files are listed too, so that a leftover package, signature or partial download
        // would be noticed.
        QCOMPARE(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(installer).fileName()});

        // The log tells each step with its time, but neither the server's address nor a key.
        QFile protokoll(m_ordner.filePath("daten/ZANTOR/zantorupdatelog.txt"));
        QVERIFY(protokoll.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(protokoll.readAll());
        for (const char* schritt : {"Prüfe auf neue Version", "Eine neuere Version wurde gefunden (Version auf dem Server: 99.0.0.0)",
                                    "Lade Update-Paket ZANTOR-Setup.UPD", "Paket geprüft (Größe, Hash, Entschlüsselung, Signatur)"})
            QVERIFY2(text.contains(QString::fromUtf8(schritt)), qPrintable(text));
        // With MultilineOption, ^ matches at the start of any line, so the entry may stand
        // anywhere in the log.
        QVERIFY2(text.contains(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d  Prüfe", QRegularExpression::MultilineOption)),
                 qPrintable(text));
        // The log is a plain text file in the user's data folder, so it must not give away the
        // server or the keys.
        QVERIFY(!text.contains("127.0.0.1") && !text.contains(m_updateschluessel) && !text.contains(m_paar.Oeffentlich));
    }

    void keineNeuereVersion()
    {
        // Offers exactly the version that is running: an equal version must not count as newer,
        // even with a valid package and signature.
        Lege(ZANTOR_VERSION, Signiere(m_paar, m_installer), m_updateschluessel);
        QTemporaryDir ziel;
        const tLauf lauf = Aktualisiere(ziel.path());
        QVERIFY2(lauf.Status == 3, qPrintable(lauf.Fehler));
        QVERIFY(lauf.Fehler.contains("Es ist KEINE neuere Version verfügbar"));
        QVERIFY(QDir(ziel.path()).isEmpty());
    }

    // The number selects the case in the slot below; the text must occur in the error output, so
    // that a run failing for another reason does not pass.
    void fehlerLassenNichtsZurueck_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("falsche Signatur") << 0 << "Die Signatur des Update-Pakets ist ungültig";
        QTest::newRow("anderer Schlüssel") << 1 << "Update-Paket konnte nicht entschlüsselt werden";
        QTest::newRow("unerwarteter Name") << 2 << "Unerwarteter Dateiname";
        QTest::newRow("fremdes Zertifikat") << 3 << "Die Verbindung zum Server konnte NICHT hergestellt werden";
        QTest::newRow("ohne Verschlüsselung") << 4 << "nur über eine verschlüsselte Verbindung";
        QTest::newRow("Zielordner fehlt") << 5 << "existiert nicht";
        QTest::newRow("keine Steuerdatei") << 6 << "Es ist KEIN Update auf dem Server vorhanden";
        QTest::newRow("Paket fehlt") << 7 << "Auf dem Server wurden KEINE neue Update-Dateien gefunden";
        // An old, properly signed installer offered as a new version: the control file's signature fails.
        QTest::newRow("Version ohne Signatur geändert") << 8 << "Die Signatur der Steuerdatei des Updates ist ungültig";
        QTest::newRow("Steuerdatei ohne Signatur") << 9 << "Die Steuerdatei des Updates ist nicht signiert";
        QTest::newRow("Paket ausgetauscht") << 10 << "Das Update-Paket passt nicht zur Steuerdatei";
        QTest::newRow("Steuerdatei ohne Ende") << 11 << "Die Datei vom Server ist größer als angekündigt";
        QTest::newRow("Umleitung zu anderem Host") << 12 << "Der Server leitet auf eine andere Adresse um, die nicht zugelassen ist";
    }
    void fehlerLassenNichtsZurueck()
    {
        QFETCH(int, fall);
        QFETCH(QString, meldung);
        const QByteArray gut = Signiere(m_paar, m_installer);
        // Each row lays out its update first, which undoes what the row before removed or changed.
        // Case 0 signs other bytes than the package holds, case 1 encrypts with a different key of
        // the right length and case 2 gives the package an unexpected name; the other rows begin
        // with a valid update.
        Lege("99.0.0.0", fall == 0 ? Signiere(m_paar, m_installer + "x") : gut, fall == 1 ? QString(32, 'k') : m_updateschluessel,
             fall == 2 ? QString("setup.exe") : QString("ZANTOR-Setup.UPD"));
        if (fall == 6)
            QFile::remove(m_server->Ordner() + "/zantor_update.inf");
        if (fall == 7)
            QFile::remove(m_server->Ordner() + "/ZANTOR-Setup.UPD");
        const QString steuerdatei = m_server->Ordner() + "/zantor_update.inf";
        // Rewrites the control file without signing it again, which is the point of cases 8 and 9.
        // The old text is a regular expression, and the file is closed before Schreibe opens it
        // for writing.
        auto ersetze = [&](const QString& alt, const QString& neu) {
            QFile f(steuerdatei);
            f.open(QIODevice::ReadOnly);
            const QString text = QString::fromUtf8(f.readAll()).replace(QRegularExpression(alt), neu);
            f.close();
            Schreibe(steuerdatei, text.toUtf8());
        };
        if (fall == 8) {
            Lege("1.0.0.0", gut, m_updateschluessel);
            ersetze("Version=1.0.0.0", "Version=99.0.0.0");
        }
        // Removes both lines with their line breaks. A control file without a signature must be
        // refused and not accepted unchecked.
        if (fall == 9)
            ersetze("(Hash|Steuersignatur)=[^\r]*\r\n", QString());
        if (fall == 10) { // another installer with its own valid signature, but not the package the control file names
            const QByteArray alt = m_installer + "# alt\n";
            // Encrypted with the right key and signed with the right pair, so decryption and
            // signature would both succeed; what remains to give it away is the hash in the
            // control file.
            const QByteArray paket = *DateiVerschluesselung::Verschluessele(alt, m_updateschluessel);
            Schreibe(m_server->Ordner() + "/ZANTOR-Setup.UPD", paket);
            Schreibe(m_server->Ordner() + "/ZANTOR-Setup.sig", Signiere(m_paar, alt));
        }
        QTemporaryDir ziel;
        // In case 5 the target is a folder that does not exist. The check at the end looks at its
        // parent, so it also shows that the folder was not created.
        const QString ordner = fall == 5 ? ziel.filePath("fehlt") : ziel.path();
        // The empty string in the last branch makes Aktualisiere use the regular address. Cases 11
        // and 12 use paths for which the server sends a control file without end or a redirect to
        // another host.
        const QString adresse = fall == 4    ? QString(m_server->Adresse("zantor_update.inf")).replace("https://", "http://")
                                : fall == 11 ? m_server->Adresse("endlos/zantor_update.inf")
                                : fall == 12 ? m_server->Adresse("fremd/zantor_update.inf")
                                             : QString();
        const tLauf lauf = Aktualisiere(ordner, fall != 3, adresse);
        QVERIFY2(lauf.Status == 1, qPrintable(lauf.Fehler));
        QVERIFY2(lauf.Fehler.contains(meldung), qPrintable(lauf.Fehler));
        QVERIFY(QDir(ziel.path()).isEmpty());
    }

    /** The installer's name in the target folder is a link: refused, and nothing written through it. */
    void verknuepfungAmZielWirdNichtBeschrieben()
    {
        Lege("99.0.0.0", Signiere(m_paar, m_installer), m_updateschluessel);
        QTemporaryDir ziel, anderswo;
        const QString opfer = anderswo.filePath("bashrc");
        Schreibe(opfer, "unberührt\n");
        // ZANTOR-Setup.exe is the name under which the package ZANTOR-Setup.UPD is stored once
        // decrypted, so the link lies exactly where the installer would be written.
        QVERIFY(QFile::link(opfer, ziel.filePath("ZANTOR-Setup.exe")));
        const tLauf lauf = Aktualisiere(ziel.path());
        QCOMPARE(lauf.Status, 1);
        QVERIFY2(lauf.Fehler.contains("Am Ort des Updateprogramms liegt eine Verknüpfung"), qPrintable(lauf.Fehler));
        QFile f(opfer);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("unberührt\n"));
        // Setting permissions follows a link as well, so besides the content the missing execute
        // right shows that the file behind it was left alone.
        QCOMPARE(QFileInfo(opfer).permissions() & QFile::ExeOwner, QFile::Permissions());
        // The link itself is still there and nothing was put beside it; System is included so that
        // a link would be listed even if its target were gone.
        QCOMPARE(QDir(ziel.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"ZANTOR-Setup.exe"});
    }

    /** A redirect to HTTPS on the same server is followed; a slow download that keeps flowing arrives. */
    void umleitungUndLangsameLeitung()
    {
        Lege("99.0.0.0", Signiere(m_paar, m_installer), m_updateschluessel);
        QTemporaryDir ziel;
        const tLauf lauf = Aktualisiere(ziel.path(), true, m_server->Adresse("umleitung/zantor_update.inf"));
        QVERIFY2(lauf.Status == 0, qPrintable(lauf.Fehler));

        QTemporaryDir langsam;
        // Pruefe is called directly from here on, because the time limit is set through these
        // options.
        Aktualisierung::tOptionen o;
        o.Adresse = QUrl(m_server->Adresse("langsam/zantor_update.inf"));
        o.CaDatei = m_server->Zertifikat();
        o.Zielordner = langsam.path();
        o.EigeneVersion = "1.0.0.0";
        o.Updateschluessel = m_updateschluessel;
        o.Signaturschluessel = m_paar.Oeffentlich;
        o.ZeitlimitMs = 300; // each file takes about 0.4 s, in pieces 0.05 s apart
        // A file takes longer than the 300 ms limit in total, but its pieces come 50 ms apart.
        // This succeeds only if the limit runs from the last data received and not from the start
        // of the download.
        const Aktualisierung::tErgebnis e = Aktualisierung::Pruefe(o);
        QVERIFY2(e.Ausgang == Aktualisierung::tErgebnis::Art::Installer, qPrintable(e.Meldung));
        // The owner may run the installer, while other users may neither read nor change it; the
        // mask picks out just these three rights.
        QCOMPARE(QFileInfo(e.Installer).permissions() & (QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions(QFile::ExeOwner));

        // A server that stops sending halfway is given up when the time passes without data, with a message.
        QTemporaryDir stockend;
        // A folder of its own, since the one before holds an installer and could not be checked
        // for being empty.
        o.Zielordner = stockend.path();
        o.Adresse = QUrl(m_server->Adresse("stockend/zantor_update.inf"));
        QElapsedTimer uhr;
        uhr.start();
        const Aktualisierung::tErgebnis still = Aktualisierung::Pruefe(o);
        QCOMPARE(still.Ausgang, Aktualisierung::tErgebnis::Art::Fehler);
        QVERIFY2(still.Meldung.contains("brach ab"), qPrintable(still.Meldung));
        // A generous bound for a slow machine; what matters is that the call returns by itself
        // although the server keeps the connection without sending.
        QVERIFY(uhr.elapsed() < 30000);
        QVERIFY(QDir(stockend.path()).isEmpty());

        // Plain HTTP is refused, also through a proxy.
        o.Adresse = QUrl("http://127.0.0.1:1/zantor_update.inf");
        o.Proxy = {true, "127.0.0.1", 3128, QString(), QString()};
        // The message names the missing encryption and not a failed connection, so the address was
        // turned down for its scheme.
        QVERIFY(Aktualisierung::Pruefe(o).Meldung.contains("nur über eine verschlüsselte Verbindung (https)"));
    }
};

QTEST_GUILESS_MAIN(TestAktualisierung)
#include "TestAktualisierung.moc"
