/*
 * Checks how encrypted proxy settings in a Proxy.ini are loaded into a tProxyVD. One test method
 * takes the same struct, folder and scripted user through a fixed order of states: no file,
 * complete file, host only, file under another key. Each load therefore also has to replace what
 * the load before left in the struct.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "app/Einstellungen.h"
#include "app/Proxy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProxy : public QObject {
    Q_OBJECT

    void Schreibe(const QString& ordner, const QString& ini, const QString& schluessel)
    {
        // WriteOnly truncates, so a call replaces the file of the step before.
        QFile f(ordner + "/Proxy.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Einstellungen::Verschluessele(ini, schluessel));
    }

private slots:
    void proxyDatei()
    {
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        SkriptBenutzer benutzer;
        QTemporaryDir ordner;
        tProxyVD p;
        // Set to true first, so that the check below proves the load switches it off.
        p.UseProxy = true;
        Proxy::LadeProxy(p, ordner.path(), schluessel, benutzer);
        QVERIFY(!p.UseProxy);
        QCOMPARE(p.ProxyPort, -1);

        // The semicolon in the password must survive: a reader that took it for a comment would
        // return only "geh".
        Schreibe(ordner.path(), "[Proxy]\r\nHost=proxy.schule\r\nPort=3128\r\nUserId=ich\r\nUserPW=geh;eim\r\n",
                 Einstellungen::EinstellungsSchluessel(schluessel));
        Proxy::LadeProxy(p, ordner.path(), schluessel, benutzer);
        QVERIFY(p.UseProxy);
        QCOMPARE(p.ProxyHost, QString("proxy.schule"));
        QCOMPARE(p.ProxyPort, 3128);
        QCOMPARE(p.ProxyUserPW, QString("geh;eim"));
        QCOMPARE(Proxy::Proxyangabe(p), QString("http=http://proxy.schule:3128"));

        // Only a host: the proxy is on, on port 0.
        Schreibe(ordner.path(), "[Proxy]\r\nHost=proxy.schule\r\n", Einstellungen::EinstellungsSchluessel(schluessel));
        Proxy::LadeProxy(p, ordner.path(), schluessel, benutzer);
        // The empty user ID shows that "ich" from the previous load is gone.
        QVERIFY(p.UseProxy && p.ProxyPort == 0 && p.ProxyUserID.isEmpty());
        QVERIFY(Proxy::Proxyangabe(p).endsWith(":0"));
        QVERIFY(benutzer.Anfragen().empty());

        // Another key: told, the proxy off, the file set aside rather than deleted.
        Schreibe(ordner.path(), "[Proxy]\r\nHost=x\r\n", QString(32, 'k'));
        // Queued before the load, because the message is shown while LadeProxy runs.
        benutzer.Antworte(idOK);
        Proxy::LadeProxy(p, ordner.path(), schluessel, benutzer);
        QVERIFY(!p.UseProxy && p.ProxyPort == -1);
        QCOMPARE(benutzer.Letzte().Anweisung, "Fehler beim Zugriff auf die Datei: " + QDir(ordner.path()).filePath("Proxy.ini"));
        QVERIFY(!QFile::exists(ordner.path() + "/Proxy.ini"));
        QCOMPARE(QDir(ordner.path()).entryList({"Proxy.ini.unlesbar-*"}).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProxy)
#include "TestProxy.moc"
