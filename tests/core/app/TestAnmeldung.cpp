#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "app/Anmeldung.h"
#include "app/Einstellungen.h"
#include "auxiliary/Passwortschutz.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/IniDatei.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAnmeldung : public QObject {
    Q_OBJECT

    const QString m_start = Testdaten::Schluessel().Startpasswort;

    /** The password as the settings file would hold it after a save of `gespeichert`. */
    QString Gesichert(const QString& gespeichert) { return Anmeldung::GesichertesPasswort(gespeichert, m_start); }

private slots:
    void pruefeAnmeldung_data()
    {
        QTest::addColumn<bool>("gehasht");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("ok");
        const QString s = m_start;
        const QString gross = s.toUpper(), gemischt = s.left(1).toUpper() + s.mid(1);
        for (const bool gehasht : {false, true}) {
            const char* art = gehasht ? "Hash" : "Klartext";
            QTest::addRow("%s: Startpasswort klein", art) << gehasht << s << s << true;
            QTest::addRow("%s: Startpasswort groß", art) << gehasht << s << gross << true;
            QTest::addRow("%s: Startpasswort wie in der Meldung", art) << gehasht << gemischt << gemischt.toLower() << true;
            QTest::addRow("%s: falsches Passwort", art) << gehasht << s << s + "x" << false;
            QTest::addRow("%s: eigenes Passwort genau", art) << gehasht << "Geheim-42"
                                                             << "Geheim-42" << true;
            QTest::addRow("%s: eigenes Passwort in anderer Schreibung", art) << gehasht << "Geheim-42"
                                                                             << "GEHEIM-42" << false;
            QTest::addRow("%s: Startpasswort gilt nach Wechsel nicht mehr", art) << gehasht << "Geheim-42" << s << false;
        }
    }
    void pruefeAnmeldung()
    {
        QFETCH(bool, gehasht);
        QFETCH(QString, gespeichert);
        QFETCH(QString, eingabe);
        tMADat madat;
        madat.Admindaten.AdminPasswort = gehasht ? Gesichert(gespeichert) : gespeichert;
        QCOMPARE(Passwortschutz::IstDatensatz(madat.Admindaten.AdminPasswort), gehasht);
        QTEST(Anmeldung::PruefeAnmeldung(madat, QStringLiteral("irgendwer"), eingabe, m_start), "ok");
        QFETCH(bool, ok);
        QCOMPARE(madat.Benutzerdaten.B_LoginName, ok ? QStringLiteral("MAAdmin") : QString());
    }

    void hashIstGesalzenUndBleibt()
    {
        const QString a = Gesichert("Geheim-42");
        QVERIFY(a.startsWith("PBKDF2-SHA256$150000$") && a.endsWith("$E"));
        QVERIFY(!a.contains("Geheim"));
        QVERIFY(a != Gesichert("Geheim-42")); // a fresh salt each time
        QCOMPARE(Gesichert(a), a);            // a hash is never hashed again
        // The last part of the record tells the two kinds apart: G for the start password, E for
        // one's own. The hash alone could not show whether upper and lower case matter.
        QVERIFY(Gesichert(m_start.toUpper()).endsWith("$G"));
        // A record with an iteration count of 0 is not recognised as one, although its other parts
        // have the right form.
        QVERIFY(!Passwortschutz::IstDatensatz("PBKDF2-SHA256$0$AAAA$AAAA$E"));
    }

    void einstellungsdateiHaeltKeinKlartextpasswort()
    {
        QTemporaryDir ordner;
        tModulStartParameter start;
        start.Schulpath = ordner.path() + "/";
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        SkriptBenutzer benutzer;
        tMADat madat;
        madat.Admindaten.AdminPasswort = "Geheim-42";
        QVERIFY(Einstellungen::SpeichereEinstellungen(madat, {start, schluessel, benutzer}));
        QFile f(start.Schulpath + Einstellungen::DateiName);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString ini =
            *Einstellungen::Entschluessele(f.readAll(), Schluesseleinstellungen::EntschluesseText(schluessel.Einstellungstext, schluessel));
        const QString wert = IniDatei::AusText(ini).Lies("Admin", "Admin-Passwort");
        QVERIFY2(wert.startsWith("PBKDF2-SHA256$") && !ini.contains("Geheim-42"), qPrintable(wert));

        tMADat gelesen;
        bool neu = true;
        Einstellungen::LadeEinstellungen(gelesen, {start, schluessel, benutzer}, neu);
        QVERIFY(Anmeldung::PruefeAnmeldung(gelesen, QString(), "Geheim-42", m_start));
    }

    void fuenfFehlversuche()
    {
        tMADat madat;
        madat.Admindaten.AdminPasswort = m_start;
        tModulStartParameter start;
        start.StartPW = "vorgegeben";
        SkriptBenutzer benutzer;
        for (int i = 0; i < 5; ++i)
            benutzer.Anmelden("falsch", "jemand").Antworte(idOK);
        // Each of the five attempts uses one login entry and one OK for its error message. This
        // sixth OK answers the final message that ends the program, hence the 6 questions counted
        // below.
        benutzer.Antworte(idOK);
        QVERIFY(!Anmeldung::ZeigeAnmeldung(madat, start, m_start, true, benutzer));
        // Every attempt is pre-filled with "PW=", the user name is fixed in the administrator mode.
        QCOMPARE(benutzer.Fenster, QStringList(5, "login:MAAdmin|vorgegeben|fest"));
        QCOMPARE(benutzer.Anfragen().size(), size_t(6));
        QCOMPARE(benutzer.Anfragen().at(3).Inhalt, QStringLiteral("Passwort falsch"));
        QCOMPARE(benutzer.Anfragen().at(4).Titel, QStringLiteral("Anmeldung"));
        QCOMPARE(benutzer.Anfragen().at(4).Anweisung, QStringLiteral("Fehler bei der Anmeldung"));
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("IDENTIFIKATIONSFEHLER - Programmabbruch"));
        QVERIFY(madat.Benutzerdaten.B_LoginName.isEmpty());
    }

    void vierFehlversucheDannRichtig()
    {
        tMADat madat;
        madat.Admindaten.AdminPasswort = Gesichert("Geheim-42");
        SkriptBenutzer benutzer;
        // Four failures leave the fifth and last attempt, which must still succeed. The count of
        // four questions shows that the successful login asks nothing more.
        for (int i = 0; i < 4; ++i)
            benutzer.Anmelden("falsch").Antworte(idOK);
        benutzer.Anmelden("  Geheim-42 "); // surrounding blanks are not part of the password
        QVERIFY(Anmeldung::ZeigeAnmeldung(madat, {}, m_start, true, benutzer));
        QCOMPARE(benutzer.Anfragen().size(), size_t(4));
        QCOMPARE(madat.Benutzerdaten.B_LoginName, QStringLiteral("MAAdmin"));

        SkriptBenutzer abbrecher;
        // Cancelling ends the login at once with a refusal and shows no error message.
        abbrecher.BrichAnmeldungAb();
        QVERIFY(!Anmeldung::ZeigeAnmeldung(madat, {}, m_start, true, abbrecher));
        QVERIFY(abbrecher.Anfragen().empty());
    }

    void istAdmin()
    {
        tMADat madat;
        SkriptBenutzer benutzer;
        madat.Benutzerdaten.B_LoginName = "maadmin"; // case counts
        // The second argument decides whether a refusal is shown. With false the answer comes
        // silently, with true a message appears that needs an OK.
        QVERIFY(!Anmeldung::IstAdmin(madat, false, benutzer));
        QVERIFY(benutzer.Anfragen().empty());
        benutzer.Antworte(idOK);
        QVERIFY(!Anmeldung::IstAdmin(madat, true, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Unzureichende Rechte!"));
        QCOMPARE(benutzer.Letzte().Inhalt, QStringLiteral("Nur für den ZANTOR-Administrator!"));
        madat.Benutzerdaten.B_LoginName = "MAAdmin";
        QVERIFY(Anmeldung::IstAdmin(madat, true, benutzer));
    }

    void ersteinrichtungZentral()
    {
        // The password is passed as abcdef and shown as Abcdef. Both spellings work at the login,
        // because case does not count for the start password.
        const QString text = Anmeldung::ErsteinrichtungsText(true, "abcdef");
        QCOMPARE(text, QStringLiteral("1. Melden Sie sich als Benutzer \"MAAdmin\" an\r    (Das Startkennwort für \"MAADmin\" lautet \"Abcdef\")\r\r"
                                      "2. Geben Sie die Formulardaten für Ihre Schule ein\r    und konfigurieren Sie die sonstigen Einstellungen\r\r"
                                      "3. Importieren Sie Daten aus Quendo\r    oder über die allgemeine Schnittstelle"
                                      "~Erst wenn die Ersteinrichtung abgeschlossen ist, erfolgt der eigentliche Programmstart."));
    }
};

QTEST_GUILESS_MAIN(TestAnmeldung)
#include "TestAnmeldung.moc"
