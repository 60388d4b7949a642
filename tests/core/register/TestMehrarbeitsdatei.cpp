#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/DateiRoutinen.h"
#include "basis/TextRoutinen.h"
#include "platform/Registersperre.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "register/Sicherungen.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Mehrarbeitsdatei;

namespace {

const tMonate Monate = Testdaten::Monate();

// A file that cannot be opened gives the same empty result as an empty file, so compare it only
// with content that is not empty.
QByteArray Lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ends the whole program on failure, because a QVERIFY in a helper would leave just the helper and
// the test would go on without its file. The QFile closes on return, so the content is written out
// by then.
void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("nicht beschreibbar");
    f.write(inhalt);
}

} // namespace

class TestMehrarbeitsdatei : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    // Key, months and folder for all tests, filled in initTestCase. Tests that load or save under
    // a changing name work on a copy, since those calls write to it.
    tMADat m_madat;

    QString Pfad(const QString& name) const { return m_ordner.filePath(name); }

    /** Two teachers with SdU, AAC, a hint with commas, active months 1 to 5. */
    void Register(RegisterModell& m)
    {
        m.SetUpsgMA(Monate, 0);
        m.SetzeZeilenzahl(3);
        const tSpalten& s = m.Spalten();
        m.SetzeZelle(0, 2, "2");
        m.SetzeZelle(s.NN_S(), 1, "Müller-Lüdenscheidt");
        m.SetzeZelle(s.VN_S(), 1, "Jörg");
        m.SetzeZelle(s.NN_S(), 2, "Weiß");
        m.SetzeZelle(m.GMS(1), 1, "3,5");
        m.SetzeZelle(m.GMS(1) + 1, 1, "V");
        m.SetzeZelle(s.HW_S(), 2, "Export nach <SdU_Weiß, Eva_26-05.pdf>");
        m.SetzeKaestchen(s.UV_S(), 1, true);
        m.SetzeKaestchen(s.AC_S(), 1, false);
        m.SetzeKaestchen(s.AC_S(), 2, true); // row 2 has no SdU box at all
        for (int i = 1; i <= 6; ++i)
            m.SetzeKaestchen(m.GMS(i), 0, i != 6);
        m.SetzeKaestchen(0, 1, false);
    }

    /** The sample register saved as "mehrarbeit.maa" in `schule`: its path, empty when it could not be written. */
    QString GespeichertesRegister(const QTemporaryDir& schule)
    {
        const QString datei = schule.filePath("mehrarbeit.maa");
        RegisterModell m;
        Register(m);
        tMADat d = m_madat;
        SkriptBenutzer b;
        return SchreibeMehrarbeitsDatei(datei, m, d, b) ? datei : QString();
    }

    QByteArray Verschluesselt(const QByteArray& klartext) { return *DateiVerschluesselung::Verschluessele(klartext, m_madat.CryptKey); }

private slots:
    // Qt Test calls this slot once, by its name, before the first test.
    void initTestCase()
    {
        m_madat.CryptKey = Testdaten::Schluessel().Dateischluessel;
        m_madat.Monate = Monate;
        m_madat.MAPath = m_ordner.path() + "/";
    }

    void klartextGenau()
    {
        RegisterModell m;
        m.SetUpsgMA(Monate, 0);
        for (int s = 0; s < 23; ++s)
            m.SetzeSpaltenbreite(s, 10 + s);
        m.SetzeZelle(1, 1, "A,b");
        m.SetzeKaestchen(20, 1, true);
        m.SetzeKaestchen(21, 1, false);
        m.SetzeKaestchen(0, 1, true); // has text "1": written as text
        QByteArray erwartet = "\xEF\xBB\xBF"
                              "23,2\r\n";
        for (int s = 0; s < 23; ++s)
            erwartet += "cw " + QByteArray::number(s) + "," + QByteArray::number(10 + s) + "\r\n";
        const QStringList titel = {"#",     "Langname", "Vorname", "Geb.-Dat.", "ZOF.-Nr.", "V.-Schl.", "26/05",     "M.",
                                   "26/06", "M.",       "26/07",   "M.",        "26/08",    "M.",       "26/09",     "M.",
                                   "26/10", "M.",       "Su.",     "Status",    "SdU",      "AAC",      "Hinweis(e)"};
        for (int s = 0; s < 23; ++s)
            erwartet += QByteArray::number(s) + ",0," + titel.at(s).toUtf8() + "\r\n";
        erwartet += "0,1,1\r\n1,1,A,b\r\n20,1,Y\r\n21,1,N\r\n";
        QCOMPARE(SchreibeKlartext(m), erwartet);
    }

    void zeilenumbruchImText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<QString>("gelesen");
        QTest::newRow("CR LF") << QString("a\r\nb") + QChar(0) + "c"
                               << QByteArray("1,1,a\t\bb\x01"
                                             "c")
                               << "a";
        QTest::newRow("nur LF") << "a\nb" << QByteArray("1,1,a\bb") << "a\nb";
        QTest::newRow("Nullzeichen ohne Umbruch") << QString("a") + QChar(0) << QByteArray("1,1,a\0", 6) << QString("a") + QChar(0);
    }
    void zeilenumbruchImText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, zeile);
        RegisterModell m;
        m.SetUpsgMA(Monate, 0);
        m.SetzeZelle(1, 1, text);
        const QByteArray klar = SchreibeKlartext(m);
        QVERIFY2(klar.contains("\r\n" + zeile + "\r\n"), klar.constData());
        QBuffer puffer;
        puffer.setData(klar);
        puffer.open(QIODevice::ReadOnly);
        RegisterModell neu;
        QString fehler;
        QVERIFY(LiesKlartext(puffer, "x.maa", neu, fehler));
        QTEST(neu.Zelle(1, 1), "gelesen");
    }

    void gespeichertesLiestSichWieder_data()
    {
        // Found by the fuzzer: registers that a damaged file leaves and that once did not read back.
        QTest::addColumn<QByteArray>("klartext");
        // Three rows are announced but one cell is given, so the saved text has to keep rows that
        // have no content of their own.
        QTest::newRow("leere Zeilen") << QByteArray("1,3\r\n0,0,#\r\n");
        QTest::newRow("Tabulator und Zeilenumbruch") << QByteArray("23,2\r\n0,0,#8\n1,0,Lang\t\t\x06me\r\n0,1,1\r\n");
    }
    void gespeichertesLiestSichWieder()
    {
        QFETCH(QByteArray, klartext);
        // Reads a text into a new register and writes it out again. An empty result stands for a
        // text that could not be read, as a written one at least starts with its header.
        auto liesUndSchreibe = [](const QByteArray& text) {
            QBuffer puffer;
            puffer.setData(text);
            puffer.open(QIODevice::ReadOnly);
            RegisterModell m;
            QString fehler;
            return LiesKlartext(puffer, "x.maa", m, fehler) ? SchreibeKlartext(m) : QByteArray();
        };
        const QByteArray erste = liesUndSchreibe(klartext);
        QVERIFY(!erste.isEmpty());
        // The damaged input itself need not come back, as the first pass brings it into regular
        // form. From then on another pass must not change a single byte.
        QCOMPARE(liesUndSchreibe(erste), erste);
    }

    /** CR LF or LF alone, with or without a last line break: the same register; cells read with one text stay cells of their own. */
    void zeilenendenUndGleicheTexte()
    {
        const QByteArray crlf = "23,3\r\ncw 1,40\r\n0,0,#\r\n1,1,Özdemir\r\n7,1,1,5\r\n7,2,1,5\r\n";
        for (const QByteArray& klartext :
             {crlf, QByteArray(crlf).replace("\r\n", "\n"), crlf.chopped(2), QByteArray(crlf).replace("\r\n", "\n").chopped(1)}) {
            RegisterModell m;
            QString fehler;
            QVERIFY2(LiesKlartext(klartext, "x.maa", m, fehler), qPrintable(fehler));
            QCOMPARE(m.Zeilenzahl(), 3);
            QCOMPARE(m.Spaltenbreite(1), 40);
            QCOMPARE(m.Zelle(1, 1), QStringLiteral("Özdemir"));
            QCOMPARE(m.Zelle(7, 1), QStringLiteral("1,5"));
            QCOMPARE(m.Zelle(7, 2), QStringLiteral("1,5"));
            m.SetzeZelle(7, 1, QStringLiteral("2"));
            QCOMPARE(m.Zelle(7, 2), QStringLiteral("1,5"));
        }
    }

    void steuerzeichenKommenNichtInDieZelle()
    {
        // What the file uses for line breaks and NUL never enters a cell, so every cell reads back as saved.
        RegisterModell m;
        m.SetUpsgMA(Monate, 0);
        m.SetzeZeilenzahl(2);
        const QString getippt = QString("Meier\tvon Berg\b") + QChar(1) + QChar(0) + "x";
        QVERIFY(m.setData(m.index(1, m.Spalten().NN_S()), getippt, Qt::EditRole));
        m.ErsetzeLehrerzeilen({QStringList{"1", QString("Weiß\tEva")}});
        m.setData(m.index(1, m.Spalten().VN_S()), getippt, Qt::EditRole);
        QCOMPARE(m.Zelle(m.Spalten().VN_S(), 1), QStringLiteral("Meier von Berg   x"));
        QCOMPARE(m.Zelle(1, 1), QStringLiteral("Weiß Eva"));
        QBuffer puffer;
        puffer.setData(SchreibeKlartext(m));
        puffer.open(QIODevice::ReadOnly);
        RegisterModell neu;
        QString fehler;
        QVERIFY(LiesKlartext(puffer, "x.maa", neu, fehler));
        QCOMPARE(neu.Zelle(m.Spalten().VN_S(), 1), QStringLiteral("Meier von Berg   x"));
        QCOMPARE(neu.Zelle(1, 1), QStringLiteral("Weiß Eva"));
    }

    void resteUnterbrochenerSpeicherungVerschwinden()
    {
        RegisterModell m;
        Register(m);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath("reste.maa");
        for (const char* name : {"reste.maa.zantor-AbC123", "reste.maa.backup", "reste.maa.zantor-AbC12", "andere.maa.zantor-AbC123"})
            Schreibe(ordner.filePath(name), "alt");
        SkriptBenutzer benutzer;
        QVERIFY(SchreibeMehrarbeitsDatei(datei, m, m_madat, benutzer));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files),
                 (QStringList{"andere.maa.zantor-AbC123", "reste.maa", "reste.maa.backup", "reste.maa.zantor-AbC12"}));

        // A register everybody could read (copied there by hand) is saved back for its owner and group only.
        QFile::setPermissions(datei,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
        QVERIFY(SchreibeMehrarbeitsDatei(datei, m, m_madat, benutzer));
        QCOMPARE(QFileInfo(datei).permissions() &
                     (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }

    void speichernUndLaden()
    {
        RegisterModell m;
        Register(m);
        m.SetzeGeaendert(true);
        SkriptBenutzer benutzer;
        const QString datei = Pfad("mehrarbeit.maa");
        QVERIFY(SchreibeMehrarbeitsDatei(datei, m, m_madat, benutzer));
        QVERIFY(!m.IstGeaendert());
        QCOMPARE(QDir(m_ordner.path()).entryList(QDir::Files), QStringList{"mehrarbeit.maa"});

        // On disk the file is what openssl decrypts with the file key.
        QProcess openssl;
        openssl.start("openssl", {"enc", "-d", "-aes-256-ecb", "-K", QString::fromLatin1(m_madat.CryptKey.toLatin1().toHex()), "-in", datei});
        QVERIFY(openssl.waitForFinished());
        QCOMPARE(openssl.readAllStandardOutput(), SchreibeKlartext(m));

        RegisterModell neu;
        neu.SetUpsgMA(Monate, 0);
        for (int i = 1; i <= 6; ++i)
            neu.SetzeKaestchen(neu.GMS(i), 0, i != 2); // header boxes of the table stay as they are
        tMADat madat = m_madat;
        madat.Monate = {};
        madat.KAuswahl = "J_";
        QVERIFY(LadeMehrarbeitsDatei(datei, neu, madat, benutzer));
        QVERIFY(benutzer.Anfragen().empty());
        QCOMPARE(madat.Monate, Monate);
        QCOMPARE(madat.KAuswahl, QString("alle"));
        QVERIFY(!neu.IstGeaendert());
        QCOMPARE(neu.Spaltenzahl(), 23);
        QCOMPARE(neu.Zeilenzahl(), 3);
        for (int z = 0; z < 3; ++z)
            for (int s = 0; s < 23; ++s)
                if (s != 20 && s != 21)
                    QCOMPARE(neu.Zelle(s, z), m.Zelle(s, z));
        const tSpalten& s = neu.Spalten();
        QCOMPARE(neu.Zelle(s.UV_S(), 1), QString());
        QVERIFY(neu.IstAngekreuzt(s.UV_S(), 1) && !neu.IstAngekreuzt(s.AC_S(), 1));
        QVERIFY(!neu.IstAngekreuzt(s.UV_S(), 2) && neu.HatKaestchen(s.UV_S(), 2) && neu.IstAngekreuzt(s.AC_S(), 2));
        QVERIFY(neu.IstAngekreuzt(0, 1) && neu.IstAngekreuzt(0, 2)); // every row included after loading
        QCOMPARE(Programmablauf::MonatsAuswahl(neu), QString("J_JJJJ"));
        QCOMPARE(neu.Zelle(s.HW_S(), 2), QString("Export nach <SdU_Weiß, Eva_26-05.pdf>"));
    }

    void einundzwanzigSpalten()
    {
        QByteArray klar = "\xEF\xBB\xBF"
                          "21,2\r\n";
        const QStringList titel = {"#",  "Langname", "Vorname", "Geb.-Dat.", "ZOF.-Nr.", "V.-Schl.", "25/08", "M.",  "25/09",  "M.",        "25/10",
                                   "M.", "25/11",    "M.",      "25/12",     "M.",       "26/01",    "M.",    "Su.", "Status", "Hinweis(e)"};
        for (int s = 0; s < 21; ++s)
            klar += QByteArray::number(s) + ",0," + titel.at(s).toUtf8() + "\r\n";
        klar += "0,1,1\r\n1,1,Adler\r\n20,1,kein Fehler gefunden\r\n";
        const QString datei = Pfad("alt.maa");
        Schreibe(datei, Verschluesselt(klar));
        RegisterModell m;
        SkriptBenutzer benutzer;
        tMADat madat = m_madat;
        QVERIFY(LadeMehrarbeitsDatei(datei, m, madat, benutzer));
        QCOMPARE(m.Spaltenzahl(), 23);
        QCOMPARE(m.Zelle(20, 0), QString("SdU"));
        QCOMPARE(m.Zelle(21, 0), QString("AAC"));
        QCOMPARE(m.Zelle(22, 1), QString("kein Fehler gefunden"));
        QVERIFY(m.HatKaestchen(20, 1) && !m.IstAngekreuzt(20, 1));
        QVERIFY(m.HatKaestchen(21, 1) && !m.IstAngekreuzt(21, 1));
        QCOMPARE(madat.Monate.at(5), QString("26/01"));
    }

    void unverschluesselteDatei()
    {
        const QString datei = Pfad("klar.maa");
        const QByteArray inhalt = "\xEF\xBB\xBF"
                                  "23,2\r\n0,0,#\r\n";
        Schreibe(datei, inhalt);
        RegisterModell m;
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        tMADat madat = m_madat;
        QVERIFY(!LadeMehrarbeitsDatei(datei, m, madat, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Fehler beim entschlüsseln"));
        QCOMPARE(Lies(datei), inhalt);
        QCOMPARE(m.Spaltenzahl(), 23);
        QCOMPARE(m.Zeilenzahl(), 2);
        QCOMPARE(m.Zelle(1, 0), QString("Langname"));
        QVERIFY(!LadeMehrarbeitsDatei(Pfad("fehlt.maa"), m, madat, benutzer));
    }

    void beschaedigterInhalt_data()
    {
        QTest::addColumn<QByteArray>("klartext");
        QTest::addColumn<QString>("meldung"); // after the file's name; empty: the format's own message
        QTest::newRow("keine Zeilen") << QByteArray("0,0\r\n") << QString();
        // Counts that the file cannot fill: refused before anything is allocated for them.
        QTest::newRow("riesige Zeilenzahl") << QByteArray("23,2147483647\r\n0,0,#\r\n") << QString();
        QTest::newRow("mehr Zeilen als die Datei") << QByteArray("23,10000000\r\n0,0,#\r\n1,0,Langname\r\n") << QString();
        QTest::newRow("mehr Spalten als das Format") << QByteArray("24,2\r\n0,0,#\r\n0,1,1\r\n") << QString();
        QTest::newRow("Zahl jenseits von int") << QByteArray("23,99999999999\r\n0,0,#\r\n") << QString();
        // Ten million empty lines are bytes enough for the count, but no register: refused before the table grows.
        QTest::newRow("zehn Millionen leere Zeilen") << QByteArray("23,10000000\r\n") + QByteArray(10000000 * 2, '\n').replace("\n\n", "\r\n")
                                                     << QStringLiteral("' nennt 10000000 Zeilen; eine Mehrarbeitsdatei hat höchstens 65536.");
    }
    void beschaedigterInhalt()
    {
        QFETCH(QByteArray, klartext);
        QFETCH(QString, meldung);
        const QString datei = Pfad("kaputt.maa");
        Schreibe(datei, Verschluesselt("\xEF\xBB\xBF" + klartext));
        RegisterModell m;
        Register(m);
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        tMADat madat = m_madat;
        madat.MADatei = datei;
        QVERIFY(!LadeMehrarbeitsDatei(datei, m, madat, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, meldung.isEmpty() ? "File contains no data or corrupt file " + datei : "Die Datei '" + datei + meldung);
        QCOMPARE(m.Zeilenzahl(), 2);
        QCOMPARE(m.Zelle(m.Spalten().NN_S(), 1), QString());
        QCOMPARE(madat.MADatei, datei);
        QVERIFY(!m.IstGeaendert());
    }

    void unlesbareDateiWirdNichtUeberschrieben()
    {
        // A register under another key (or damaged) loads as nothing; saving must not destroy it.
        const QString fremd = Pfad("fremd.maa");
        Schreibe(fremd, *DateiVerschluesselung::Verschluessele("\xEF\xBB\xBF"
                                                               "23,2\r\n0,0,#\r\n",
                                                               QString(32, 'x')));
        const QByteArray vorher = [&] {
            QFile f(fremd);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        RegisterModell m;
        Register(m);
        tMADat madat = m_madat;
        madat.MADatei = fremd;
        madat.MAPath = m_ordner.path() + "/";
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK).WaehleDatei(Pfad("neu.maa"));
        QVERIFY(Speichern(m, madat, benutzer));
        QCOMPARE(benutzer.Anfragen().at(0).Anweisung, QStringLiteral("Die Datei wird nicht überschrieben"));
        QCOMPARE(madat.MADatei, Pfad("neu.maa"));
        QFile f(fremd);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), vorher);
        QVERIFY(IstLesbar(Pfad("neu.maa"), madat.CryptKey));
    }

    /**
     * Two programs on one register (a second window on the shared school folder): the one that saves
     * second is asked before it overwrites what the first saved; an untouched or only touched file is
     * saved without a question.
     */
    void fremdeAenderungWirdNichtStillUeberschrieben_data()
    {
        QTest::addColumn<QString>("fremd"); // what the other program did: "speichert", "beruehrt", "entfernt", "nichts"
        QTest::addColumn<int>("antwort");   // 100 overwrite, 101 another name, 102 cancel; 0: no question
        QTest::addColumn<bool>("gespeichert");
        QTest::addColumn<QString>("aufDerPlatte"); // whose surname the register file holds afterwards ("" : none)
        QTest::newRow("unverändert") << "nichts" << 0 << true << "Eigener";
        QTest::newRow("nur berührt") << "beruehrt" << 0 << true << "Eigener";
        QTest::newRow("überschreiben") << "speichert" << 100 << true << "Eigener";
        QTest::newRow("anderer Name") << "speichert" << 101 << true << "Fremder";
        QTest::newRow("abbrechen") << "speichert" << 102 << false << "Fremder";
        QTest::newRow("entfernt, abbrechen") << "entfernt" << 102 << false << "";
    }
    void fremdeAenderungWirdNichtStillUeberschrieben()
    {
        QFETCH(QString, fremd);
        QFETCH(int, antwort);
        QFETCH(bool, gespeichert);
        QFETCH(QString, aufDerPlatte);
        QTemporaryDir schule(m_ordner.filePath("Schule Süd XXXXXX"));
        const QString datei = schule.filePath("mehrarbeit.maa");
        auto nachname = [this](const QString& pfad) {
            RegisterModell gelesen;
            tMADat d = m_madat;
            SkriptBenutzer still;
            return LadeMehrarbeitsDatei(pfad, gelesen, d, still) ? gelesen.Zelle(gelesen.Spalten().NN_S(), 1) : QString();
        };
        {
            RegisterModell m;
            Register(m);
            tMADat d = m_madat;
            SkriptBenutzer b;
            QVERIFY(SchreibeMehrarbeitsDatei(datei, m, d, b));
        }
        // This program opens the register ...
        RegisterModell eigen;
        tMADat madat = m_madat;
        madat.MADatei = datei;
        madat.MAPath = schule.path() + "/";
        SkriptBenutzer benutzer;
        QVERIFY(LadeMehrarbeitsDatei(datei, eigen, madat, benutzer));
        // ... the other one saves its own edits in between (or only touches the file, or removes it) ...
        if (fremd == "speichert") {
            RegisterModell anderes;
            tMADat d = m_madat;
            SkriptBenutzer b;
            QVERIFY(LadeMehrarbeitsDatei(datei, anderes, d, b));
            anderes.SetzeZelle(anderes.Spalten().NN_S(), 1, "Fremder");
            QVERIFY(SchreibeMehrarbeitsDatei(datei, anderes, d, b));
        } else if (fremd == "beruehrt") {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        } else if (fremd == "entfernt") {
            QVERIFY(QFile::remove(datei));
        }
        // ... and this one saves its own.
        eigen.SetzeZelle(eigen.Spalten().NN_S(), 1, "Eigener");
        eigen.SetzeGeaendert(true);
        if (antwort)
            benutzer.Antworte(antwort);
        if (antwort == 101)
            benutzer.WaehleDatei(schule.filePath("meine Fassung.maa"));
        QCOMPARE(Speichern(eigen, madat, benutzer), gespeichert);
        QCOMPARE(benutzer.Anfragen().size(), size_t(antwort ? 1 : 0));
        if (antwort) {
            const tAnfrage& frage = benutzer.Letzte();
            QCOMPARE(frage.Art, tAnfrage::Art::Wahl);
            QCOMPARE(frage.Anweisung, QStringLiteral("Die Datei wurde seit dem Laden geändert"));
            QCOMPARE(frage.Beschriftungen, QStringLiteral("Überschreiben,Unter anderem Namen speichern,Abbrechen"));
            QCOMPARE(frage.Standard, 101); // Return never overwrites
            QVERIFY2(frage.Inhalt.contains(fremd == "entfernt" ? "entfernt" : "geändert"), qPrintable(frage.Inhalt));
        }
        QCOMPARE(nachname(datei), aufDerPlatte);
        QCOMPARE(eigen.IstGeaendert(), !gespeichert);
        if (antwort == 101) {
            QCOMPARE(madat.MADatei, schule.filePath("meine Fassung.maa"));
            QCOMPARE(nachname(madat.MADatei), QStringLiteral("Eigener"));
        }
        // Saved once, the register is this program's own again: the next save asks nothing.
        if (gespeichert) {
            eigen.SetzeZelle(eigen.Spalten().VN_S(), 1, "Eva");
            QVERIFY(Speichern(eigen, madat, benutzer));
            QCOMPARE(benutzer.Anfragen().size(), size_t(antwort ? 1 : 0));
        }
    }

    /** Each save keeps the file it replaces; twenty-one saves leave the twenty newest, and each opens. */
    void fruehereFassungen()
    {
        QTemporaryDir schule(m_ordner.filePath("Schule Süd XXXXXX"));
        const QString datei = schule.filePath("ma/mehrarbeit.maa");
        QVERIFY(QDir().mkpath(schule.filePath("ma")));
        RegisterModell m;
        Register(m);
        tMADat madat = m_madat;
        madat.MADatei = datei;
        SkriptBenutzer benutzer;
        // The first save replaces nothing; every later one keeps what was there: rows 2, 3, … 22.
        for (int i = 0; i <= 21; ++i) {
            m.SetzeZeilenzahl(2 + i);
            m.SetzeZelle(m.Spalten().NN_S(), 1 + i, QStringLiteral("Lehrkraft %1").arg(i));
            QVERIFY(Speichern(m, madat, benutzer));
        }
        const QDir sicherungen(schule.filePath("ma/Sicherungen"));
        QCOMPARE(sicherungen.entryList(QDir::Files).size(), 20);
        const std::vector<tFassung> fassungen = FruehereFassungen(datei, madat.CryptKey);
        QCOMPARE(fassungen.size(), size_t(20));
        for (size_t i = 0; i < fassungen.size(); ++i) {
            QVERIFY2(fassungen[i].Lesbar, qPrintable(fassungen[i].Pfad));
            QCOMPARE(fassungen[i].Lehrerzeilen, int(21 - i)); // the newest first
            QCOMPARE(fassungen[i].Monate, Monate);
            QVERIFY(QFileInfo(fassungen[i].Pfad).fileName().startsWith("mehrarbeit 2"));
            // Encrypted as the register is: nothing of it readable in the copy.
            QVERIFY(!Lies(fassungen[i].Pfad).contains("Lehrkraft"));
            QVERIFY(!(QFileInfo(fassungen[i].Pfad).permissions() & QFileDevice::ReadOther));
        }

        // An earlier version opens as the register, unsaved; "Speichern" puts it back.
        RegisterModell offen;
        QVERIFY(LadeMehrarbeitsDatei(datei, offen, madat, benutzer));
        QCOMPARE(offen.Lehrerzeilen(), 22);
        QVERIFY(OeffneFruehereFassung(fassungen.back().Pfad, offen, madat, benutzer));
        QCOMPARE(offen.Lehrerzeilen(), 2);
        QVERIFY(offen.IstGeaendert());
        QCOMPARE(madat.MADatei, datei);
        QVERIFY(Speichern(offen, madat, benutzer));
        QVERIFY(benutzer.Anfragen().empty()); // the register was not changed by anyone else
        RegisterModell wieder;
        QVERIFY(LadeMehrarbeitsDatei(datei, wieder, madat, benutzer));
        QCOMPARE(wieder.Lehrerzeilen(), 2);
        QCOMPARE(FruehereFassungen(datei, madat.CryptKey).front().Lehrerzeilen, 22); // and the version it replaced is kept

        // 0 keeps none.
        madat.AnzahlSicherungen = 0;
        QVERIFY(Speichern(wieder, madat, benutzer));
        QCOMPARE(sicherungen.entryList(QDir::Files).size(), 20);
    }

    /**
     * An earlier version is listed with the time its content was saved, not the time of the save that
     * replaced it; an empty register as "leer".
     */
    void fruehereFassungSagtWannSieGespeichertWurde()
    {
        QTemporaryDir schule(m_ordner.filePath("Schule Süd XXXXXX"));
        const QString datei = schule.filePath("mehrarbeit.maa");
        RegisterModell leer;
        tMADat madat = m_madat;
        madat.MADatei = datei;
        SkriptBenutzer benutzer;
        QVERIFY(Speichern(leer, madat, benutzer)); // the register of a run that opened none
        const QDateTime leerGespeichert(QDate(2026, 12, 30), QTime(17, 5, 1));
        const auto setzeZeit = [&](const QDateTime& zeit) {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(zeit, QFileDevice::FileModificationTime));
        };
        setzeZeit(leerGespeichert);
        RegisterModell m;
        Register(m);
        QVERIFY(Speichern(m, madat, benutzer));
        const QDateTime gespeichert(QDate(2026, 12, 30), QTime(17, 7, 0));
        setzeZeit(gespeichert);
        m.SetzeZelle(m.Spalten().NN_S(), 1, "Später");
        QVERIFY(Speichern(m, madat, benutzer));

        const std::vector<tFassung> fassungen = FruehereFassungen(datei, madat.CryptKey);
        QCOMPARE(fassungen.size(), size_t(2));
        QCOMPARE(fassungen[0].Zeit, gespeichert);
        QCOMPARE(fassungen[1].Zeit, leerGespeichert);
        QVERIFY(!fassungen[0].Leer && fassungen[1].Leer);
        benutzer.WaehleZeile(QString());
        QVERIFY(WaehleFruehereFassung(madat, benutzer));
        const QString t = TextRoutinen::FeldTrenner;
        QCOMPARE(benutzer.Auswahlen.back().Liste, (QStringList{"30.12.2026" + t + "17:07:00" + t + "2" + t + Monate.front() + " – " + Monate.back(),
                                                               "30.12.2026" + t + "17:05:01" + t + "leer" + t}));
    }

    /**
     * A register another program has open (its lock held by another process, in the office suites' form):
     * the user hears who and since when, and opens it read-only — a save then goes under another name,
     * which this program locks — or cancels.
     */
    void gesperrteDateiSchreibgeschuetztOderAbbrechen_data()
    {
        QTest::addColumn<int>("antwort"); // 100 read-only, 101 cancel
        QTest::newRow("schreibgeschützt") << 100;
        QTest::newRow("abbrechen") << 101;
    }
    void gesperrteDateiSchreibgeschuetztOderAbbrechen()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("python3"), QStringLiteral("python3")));
        QFETCH(int, antwort);
        QTemporaryDir schule(m_ordner.filePath("Schule Süd XXXXXX"));
        const QString datei = GespeichertesRegister(schule);
        QVERIFY(!datei.isEmpty());
        const QString sperrdatei = Registersperre::Sperrdatei(datei);
        Schreibe(sperrdatei, "Eva Weiß,eva,rechner-2,02.03.2021 08:14,;"); // not today: with the date
        QProcess halter;
        QVERIFY(Testdaten::HalteDateisperre(halter, sperrdatei));
        auto ende = qScopeGuard([&] {
            halter.kill();
            halter.waitForFinished();
        });

        RegisterModell m;
        tMADat madat = m_madat;
        madat.MAPath = schule.path() + "/";
        SkriptBenutzer benutzer;
        benutzer.WaehleDatei(datei).Antworte(antwort);
        QCOMPARE(Oeffnen(m, madat, benutzer), antwort == 100);
        const tAnfrage& frage = benutzer.Letzte();
        QCOMPARE(frage.Anweisung, QStringLiteral("Die Datei wird gerade bearbeitet"));
        QCOMPARE(frage.Beschriftungen, QStringLiteral("Schreibgeschützt öffnen,Abbrechen"));
        // Every desk of a school signs in as the same user: the account tells them apart.
        QVERIFY2(
            frage.Inhalt.startsWith("Die Datei '" + datei + "' wird seit 02.03.2021 08:14 von Eva Weiß (Benutzerkonto eva) an rechner-2 bearbeitet."),
            qPrintable(frage.Inhalt));
        if (antwort == 101) {
            QCOMPARE(m.Lehrerzeilen(), 1); // nothing loaded
            return;
        }
        QVERIFY(madat.NurLesen);
        QVERIFY(!madat.Sperre);
        QCOMPARE(m.Zelle(m.Spalten().NN_S(), 1), QStringLiteral("Müller-Lüdenscheidt"));
        // Saving goes under another name, and that file is this program's now.
        const QByteArray vorher = Lies(datei);
        m.SetzeGeaendert(true);
        benutzer.Antworte(idOK).WaehleDatei(schule.filePath("meine Fassung.maa"));
        QVERIFY(Speichern(m, madat, benutzer));
        QCOMPARE(benutzer.Anfragen().at(1).Anweisung, QStringLiteral("Die Datei ist schreibgeschützt geöffnet"));
        QCOMPARE(Lies(datei), vorher);
        QCOMPARE(madat.MADatei, schule.filePath("meine Fassung.maa"));
        QVERIFY(!madat.NurLesen);
        QVERIFY(madat.Sperre);
        QVERIFY(QFile::exists(Registersperre::Sperrdatei(madat.MADatei)));
        // "Speichern unter" onto the register the other program holds is refused, and the dialog comes
        // again for another name.
        benutzer.Antworte(idOK).WaehleDatei(datei).WaehleDatei(schule.filePath("dritte Fassung.maa"));
        QVERIFY(SpeichernUnter(m, madat, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Die Datei wird nicht überschrieben"));
        QCOMPARE(Lies(datei), vorher);
        QCOMPARE(madat.MADatei, schule.filePath("dritte Fassung.maa"));
        QVERIFY(QFile::exists(madat.MADatei));
        // The lock moved with the register: the name saved before is free again.
        QVERIFY(!QFile::exists(Registersperre::Sperrdatei(schule.filePath("meine Fassung.maa"))));
    }

    /**
     * Opened read-only while another program edited the register, saved after that program closed it:
     * the save looks again, takes the lock and writes the register, asking first when that program had
     * saved changes of its own.
     */
    void schreibgeschuetztNachDemSchliessenDesAnderen_data()
    {
        QTest::addColumn<bool>("andererSpeicherte");
        QTest::newRow("nur geschlossen") << false;
        QTest::newRow("gespeichert und geschlossen") << true;
    }
    void schreibgeschuetztNachDemSchliessenDesAnderen()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("python3"), QStringLiteral("python3")));
        QFETCH(bool, andererSpeicherte);
        QTemporaryDir schule(m_ordner.filePath("Schule Süd XXXXXX"));
        const QString datei = GespeichertesRegister(schule);
        QVERIFY(!datei.isEmpty());
        const QString sperrdatei = Registersperre::Sperrdatei(datei);
        Schreibe(sperrdatei, (QStringLiteral("MAAdmin,eva,") + QSysInfo::machineHostName() + ",02.01.2027 08:14,;").toUtf8());
        QProcess halter;
        QVERIFY(Testdaten::HalteDateisperre(halter, sperrdatei));
        RegisterModell m;
        tMADat madat = m_madat;
        madat.MAPath = schule.path() + "/";
        SkriptBenutzer benutzer;
        benutzer.WaehleDatei(datei).Antworte(100);
        QVERIFY(Oeffnen(m, madat, benutzer));
        QVERIFY(madat.NurLesen);

        // The other program ends (its lock with it), having saved or not.
        halter.kill();
        QVERIFY(halter.waitForFinished());
        QFile::remove(sperrdatei);
        if (andererSpeicherte) {
            RegisterModell anderes;
            tMADat d = m_madat;
            SkriptBenutzer b;
            QVERIFY(LadeMehrarbeitsDatei(datei, anderes, d, b));
            anderes.SetzeZelle(anderes.Spalten().VN_S(), 1, "Fremd");
            QVERIFY(SchreibeMehrarbeitsDatei(datei, anderes, d, b));
            benutzer.Antworte(100); // overwrite
        }
        m.SetzeZelle(m.Spalten().NN_S(), 1, "Eigener");
        m.SetzeGeaendert(true);
        QVERIFY(Speichern(m, madat, benutzer));
        QCOMPARE(benutzer.Anfragen().size(), size_t(andererSpeicherte ? 2 : 1));
        if (andererSpeicherte)
            QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Die Datei wurde seit dem Laden geändert"));
        QCOMPARE(madat.MADatei, datei);
        QVERIFY(!madat.NurLesen);
        QVERIFY(madat.Sperre);
        // The lock is this program's, taken now.
        const auto inhaber = Registersperre::Inhaber(datei);
        QVERIFY(inhaber);
        QCOMPARE(inhaber->Systembenutzer, Registersperre::Systembenutzer());
        QCOMPARE(inhaber->Seit.date(), QDate::currentDate());
        RegisterModell gelesen;
        tMADat d = m_madat;
        SkriptBenutzer still;
        QVERIFY(LadeMehrarbeitsDatei(datei, gelesen, d, still));
        QCOMPARE(gelesen.Zelle(gelesen.Spalten().NN_S(), 1), QStringLiteral("Eigener"));
    }

    /** A lock a crashed program of this machine left is taken over without a question. */
    void verwaisteSperreWirdUebernommen()
    {
        QTemporaryDir schule(m_ordner.filePath("Schule XXXXXX"));
        const QString datei = schule.filePath("mehrarbeit.maa");
        RegisterModell m;
        Register(m);
        tMADat madat = m_madat;
        SkriptBenutzer benutzer;
        QVERIFY(SchreibeMehrarbeitsDatei(datei, m, madat, benutzer));
        Schreibe(Registersperre::Sperrdatei(datei),
                 (QStringLiteral("Abgestürzt,ich,") + QSysInfo::machineHostName() + ",30.12.2026 17:00,;").toUtf8());
        benutzer.WaehleDatei(datei);
        QVERIFY(Oeffnen(m, madat, benutzer));
        QVERIFY(benutzer.Anfragen().empty());
        QVERIFY(madat.Sperre && !madat.NurLesen);
        madat.Sperre.reset(); // closed: the lock file goes
        QVERIFY(!QFile::exists(Registersperre::Sperrdatei(datei)));
    }

    /**
     * A crash loses at most a minute: the recovery copy of unsaved changes is offered at the next start;
     * taken back it is the register, unsaved; declined it stays among the earlier versions; a save removes it.
     */
    void wiederherstellungNachAbsturz()
    {
        QTemporaryDir schule(m_ordner.filePath("Schule Süd XXXXXX"));
        const QString datei = schule.filePath("mehrarbeit.maa");
        const QString kopie = schule.filePath("Sicherungen/mehrarbeit (nicht gespeichert).maa");
        RegisterModell m;
        Register(m);
        tMADat madat = m_madat;
        madat.MADatei = datei;
        SkriptBenutzer benutzer;
        QVERIFY(Speichern(m, madat, benutzer));
        auto registerAelter = [&] {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
        };
        auto absturzNachAenderung = [&](const QString& name) {
            m.SetzeZelle(m.Spalten().NN_S(), 1, name);
            m.SetzeGeaendert(true);
            QString fehler;
            QVERIFY2(SchreibeWiederherstellung(m, madat, fehler), qPrintable(fehler));
            registerAelter();
            madat.Sperre.reset(); // the program is gone
        };
        absturzNachAenderung("Ungespeichert");
        QVERIFY(QFile::exists(kopie));
        QVERIFY(!Lies(kopie).contains("Ungespeichert")); // encrypted, never plain text
        QVERIFY(!(QFileInfo(kopie).permissions() & QFileDevice::ReadOther));

        // The next start: taken back.
        RegisterModell neu;
        tMADat start = m_madat;
        start.MADatei = datei;
        QVERIFY(Sperre(datei, start, benutzer));
        QVERIFY(LadeMehrarbeitsDatei(datei, neu, start, benutzer));
        benutzer.Antworte(idYes);
        BieteWiederherstellung(neu, start, benutzer);
        QVERIFY(benutzer.Letzte().Anweisung.startsWith("Nicht gespeicherte Änderungen vom "));
        QCOMPARE(benutzer.Letzte().Knoepfe, (TMsgDlgButtons{mbYes, mbNo}));
        QCOMPARE(neu.Zelle(neu.Spalten().NN_S(), 1), QStringLiteral("Ungespeichert"));
        QVERIFY(neu.IstGeaendert());
        QCOMPARE(start.MADatei, datei);
        QVERIFY(QFile::exists(kopie)); // until the register is saved
        QVERIFY(Speichern(neu, start, benutzer));
        QVERIFY(!QFile::exists(kopie));

        // Declined: nothing changes in the register, and the copy is one of the earlier versions.
        absturzNachAenderung("Abgelehnt");
        RegisterModell drittes;
        QVERIFY(LadeMehrarbeitsDatei(datei, drittes, start, benutzer));
        benutzer.Antworte(idNo);
        BieteWiederherstellung(drittes, start, benutzer);
        QCOMPARE(drittes.Zelle(drittes.Spalten().NN_S(), 1), QStringLiteral("Ungespeichert"));
        QVERIFY(!drittes.IstGeaendert());
        QVERIFY(!QFile::exists(kopie));
        bool gefunden = false;
        for (const tFassung& f : FruehereFassungen(datei, start.CryptKey)) {
            RegisterModell alt;
            tMADat d = m_madat;
            gefunden |= LadeMehrarbeitsDatei(f.Pfad, alt, d, benutzer) && alt.Zelle(alt.Spalten().NN_S(), 1) == QStringLiteral("Abgelehnt");
        }
        QVERIFY(gefunden);

        // Saved under another name, the edits are saved: the copy under the old name goes, and the new
        // name has none.
        drittes.SetzeZelle(drittes.Spalten().NN_S(), 1, "Umbenannt");
        drittes.SetzeGeaendert(true);
        QString fehler;
        QVERIFY2(SchreibeWiederherstellung(drittes, start, fehler), qPrintable(fehler));
        QVERIFY(QFile::exists(kopie));
        benutzer.WaehleDatei(schule.filePath("neuer Name.maa"));
        QVERIFY(SpeichernUnter(drittes, start, benutzer));
        QVERIFY(!QFile::exists(kopie));
        QVERIFY(!QFile::exists(Sicherungen::Wiederherstellungsdatei(start.MADatei)));

        // Opened read-only, the register is another program's: no copy of it, and its own copy stays
        // when this program saves under another name.
        madat.NurLesen = true;
        QVERIFY(SchreibeWiederherstellung(m, madat, fehler));
        QVERIFY(!QFile::exists(kopie));
        Schreibe(kopie, "die Kopie des anderen Programms");
        benutzer.WaehleDatei(schule.filePath("meine Fassung.maa"));
        QVERIFY(SpeichernUnter(m, madat, benutzer));
        QCOMPARE(Lies(kopie), QByteArray("die Kopie des anderen Programms"));
    }

    /**
     * A recovery copy or an earlier version that does not read (damaged, planted) never takes the
     * register's place: the copy is told with its name and set aside, never offered again; the version
     * is refused; the register stays loaded as it was, and a save writes it, not an empty one.
     */
    void beschaedigteKopieNimmtNichtDenPlatzDesRegisters()
    {
        QTemporaryDir schule(m_ordner.filePath("Schule Süd XXXXXX"));
        const QString datei = GespeichertesRegister(schule);
        QVERIFY(!datei.isEmpty());
        const QString kopie = Sicherungen::Wiederherstellungsdatei(datei);
        QVERIFY(QDir().mkpath(QFileInfo(kopie).absolutePath()));
        QByteArray zufall(1552, Qt::Uninitialized);
        for (qsizetype i = 0; i < zufall.size(); ++i)
            zufall[i] = static_cast<char>((i * 7919 + 13) % 251);
        Schreibe(kopie, zufall);
        QFile f(kopie);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime)); // newer than the register
        f.close();

        RegisterModell m;
        tMADat madat = m_madat;
        madat.MADatei = datei;
        madat.AnzahlSicherungen = 0;
        SkriptBenutzer benutzer;
        QVERIFY(LadeMehrarbeitsDatei(datei, m, madat, benutzer));
        benutzer.Antworte(idOK);
        QVERIFY(!BieteWiederherstellung(m, madat, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Die Wiederherstellungskopie kann nicht gelesen werden"));
        QVERIFY2(benutzer.Letzte().Inhalt.contains(TextRoutinen::InAnfuehrung(kopie)), qPrintable(benutzer.Letzte().Inhalt));
        QVERIFY(!QFile::exists(kopie));
        const QStringList beiseite = QDir(QFileInfo(kopie).absolutePath()).entryList({"*.unlesbar-*"}, QDir::Files);
        QCOMPARE(beiseite.size(), 1);
        QCOMPARE(Lies(QFileInfo(kopie).absolutePath() + "/" + beiseite.first()), zufall);
        QCOMPARE(m.Zelle(m.Spalten().NN_S(), 1), QStringLiteral("Müller-Lüdenscheidt"));
        QVERIFY(!m.IstGeaendert());
        QVERIFY(!BieteWiederherstellung(m, madat, benutzer)); // not offered again
        QCOMPARE(benutzer.Anfragen().size(), size_t(1));

        // A version that does not read is refused before the register is touched.
        const QString fassung = QDir(Sicherungen::Ordner(datei)).filePath("mehrarbeit 2026-12-30_17-07-00.maa");
        Schreibe(fassung, zufall);
        benutzer.Antworte(idOK);
        QVERIFY(!OeffneFruehereFassung(fassung, m, madat, benutzer));
        QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Die Fassung kann nicht gelesen werden"));
        QCOMPARE(m.Zelle(m.Spalten().NN_S(), 1), QStringLiteral("Müller-Lüdenscheidt"));
        QVERIFY(!m.IstGeaendert());
        const QByteArray vorher = Lies(datei);
        QVERIFY(Speichern(m, madat, benutzer));
        RegisterModell wieder;
        QVERIFY(LadeMehrarbeitsDatei(datei, wieder, madat, benutzer));
        QCOMPARE(wieder.Lehrerzeilen(), 2);
        QVERIFY(!vorher.isEmpty());
    }

    /**
     * What may be planted beside the register in a shared folder: a link for the folder of earlier
     * versions, a device behind a version's or the register's name, a pipe for the recovery copy. Each is
     * told or passed over at once; nothing lands outside the school folder, the register's save works.
     */
    void fremdeObjekteNebenDemRegister_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("Sicherungen als Verweis nach draußen") << "ordner";
        QTest::newRow("Fassung als Verweis auf /dev/zero") << "fassung";
        QTest::newRow("Register als Verweis auf /dev/zero") << "register";
        QTest::newRow("Wiederherstellungskopie als Pipe") << "pipe";
    }
    void fremdeObjekteNebenDemRegister()
    {
        QFETCH(QString, art);
        QTemporaryDir schule(m_ordner.filePath("Schule Süd XXXXXX"));
        QTemporaryDir draussen;
        const QString datei = GespeichertesRegister(schule);
        QVERIFY(!datei.isEmpty());
        const QString ordner = Sicherungen::Ordner(datei);
        tMADat madat = m_madat;
        madat.MADatei = datei;
        SkriptBenutzer benutzer;
        RegisterModell m;
        QElapsedTimer uhr;
        uhr.start();
        if (art == "ordner") {
            QVERIFY(QFile::link(draussen.path(), ordner));
            QVERIFY(LadeMehrarbeitsDatei(datei, m, madat, benutzer));
            m.SetzeGeaendert(true);
            QString fehler;
            QVERIFY(!SchreibeWiederherstellung(m, madat, fehler));
            QVERIFY2(fehler.contains(QStringLiteral("Verweis")), qPrintable(fehler));
            benutzer.Antworte(idOK);
            QVERIFY(Speichern(m, madat, benutzer)); // saved, with the warning that no version was kept
            QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Die frühere Fassung wurde nicht gesichert"));
            QVERIFY(!m.IstGeaendert());
            QVERIFY(FruehereFassungen(datei, madat.CryptKey).empty());
            QCOMPARE(QDir(draussen.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        } else if (art == "fassung") {
            QVERIFY(QDir().mkpath(ordner));
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QDir(ordner).filePath("mehrarbeit 2026-12-30_17-07-00.maa")));
            QVERIFY(FruehereFassungen(datei, madat.CryptKey).empty());
        } else if (art == "register") {
            const QString verweis = schule.filePath("verweis.maa");
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), verweis));
            QVERIFY(!LadeMehrarbeitsDatei(verweis, m, madat, benutzer)); // no register file there
            QVERIFY(!IstLesbar(verweis, madat.CryptKey));
            QString fehler;
            QVERIFY(!DateiRoutinen::LiesBegrenzt(verweis, 1024, fehler));
            QVERIFY2(fehler.contains(QStringLiteral("keine gewöhnliche Datei")), qPrintable(fehler));
        } else {
            QVERIFY(QDir().mkpath(ordner));
            const QString kopie = Sicherungen::Wiederherstellungsdatei(datei);
            QCOMPARE(::mkfifo(QFile::encodeName(kopie).constData(), 0600), 0);
            QVERIFY(LadeMehrarbeitsDatei(datei, m, madat, benutzer));
            benutzer.Antworte(idOK);
            QVERIFY(!BieteWiederherstellung(m, madat, benutzer));
            QCOMPARE(benutzer.Letzte().Anweisung, QStringLiteral("Die Wiederherstellungskopie kann nicht gelesen werden"));
            QCOMPARE(m.Zelle(m.Spalten().NN_S(), 1), QStringLiteral("Müller-Lüdenscheidt"));
        }
        QVERIFY(uhr.elapsed() < 10000);
        RegisterModell gelesen;
        SkriptBenutzer still;
        QVERIFY(LadeMehrarbeitsDatei(datei, gelesen, madat, still));
        QCOMPARE(gelesen.Lehrerzeilen(), 2);
    }

    /** A register its owner made read-only is not replaced by a save (whoever may write the folder): it goes under another name. */
    void schreibgeschuetzteDateiBleibt()
    {
        QTemporaryDir schule(m_ordner.filePath("Schule Süd XXXXXX"));
        const QString datei = GespeichertesRegister(schule);
        QVERIFY(!datei.isEmpty());
        QVERIFY(QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup));
        const QByteArray vorher = Lies(datei);
        RegisterModell m;
        tMADat madat = m_madat;
        madat.MADatei = datei;
        SkriptBenutzer benutzer;
        QVERIFY(LadeMehrarbeitsDatei(datei, m, madat, benutzer));
        m.SetzeZelle(m.Spalten().NN_S(), 1, "Neu");
        m.SetzeGeaendert(true);
        benutzer.Antworte(idOK).WaehleDatei(schule.filePath("Kopie.maa"));
        QVERIFY(Speichern(m, madat, benutzer));
        QCOMPARE(benutzer.Anfragen().front().Anweisung, QStringLiteral("Die Datei ist schreibgeschützt"));
        QCOMPARE(Lies(datei), vorher);
        QCOMPARE(madat.MADatei, schule.filePath("Kopie.maa"));
        // Chosen in "Speichern unter", the dialog comes again; written directly, it is refused.
        benutzer.Antworte(idOK).WaehleDatei(datei).WaehleDatei(QString());
        QVERIFY(!SpeichernUnter(m, madat, benutzer));
        benutzer.Antworte(idOK);
        QVERIFY(!SchreibeMehrarbeitsDatei(datei, m, madat, benutzer));
        QCOMPARE(Lies(datei), vorher);
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    }

    void speichernMitFalschemNamen()
    {
        RegisterModell m;
        Register(m);
        m.SetzeGeaendert(true);
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        tMADat madat = m_madat;
        // The folder "fehlt" does not exist, so the file cannot be created under this name.
        madat.MADatei = Pfad("fehlt/mehrarbeit.maa");
        QVERIFY(!Speichern(m, madat, benutzer));
        QCOMPARE(benutzer.Letzte().Titel, QString("Speichern"));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Dateiname falsch!"));
        QCOMPARE(benutzer.Letzte().Inhalt, madat.MADatei);
        // The mark has to stay after a failed attempt, otherwise the changes could later be lost
        // without a question.
        QVERIFY(m.IstGeaendert());
    }

    void schreibfehlerWirdGemeldet()
    {
        RegisterModell m;
        Register(m);
        m.SetzeGeaendert(true);
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        // A folder stands where the file should go: nothing can be written there, not even by root.
        const QString datei = Pfad("ordner.maa");
        QVERIFY(QDir(m_ordner.path()).mkdir("ordner.maa"));
        QVERIFY(!SchreibeMehrarbeitsDatei(datei, m, m_madat, benutzer));
        QVERIFY(m.IstGeaendert());
        QCOMPARE(benutzer.Letzte().Titel, QString("Datei verschlüsseln"));
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Fehler beim verschlüsseln"));
        // Just the beginning is compared, since the error text after it may differ between
        // systems.
        QVERIFY(benutzer.Letzte().Inhalt.startsWith("Datei: " + datei + "\r\rFehlermeldung:"));
        QVERIFY(QFileInfo(datei).isDir());
    }

    void oeffnenUndSpeichernUnter()
    {
        RegisterModell m;
        Register(m);
        SkriptBenutzer benutzer;
        tMADat madat = m_madat;
        benutzer.WaehleDatei(Pfad("neu.maa"));
        QVERIFY(SpeichernUnter(m, madat, benutzer));
        QCOMPARE(madat.MADatei, Pfad("neu.maa"));
        // The dialog starts in MAPath, as the log entry shows.
        QCOMPARE(benutzer.Dateidialoge.last(), "speichern:" + m_madat.MAPath + ":Mehrarbeitsdaten (*.maa)");

        // Changed register, Cancel: nothing happens, not even the file dialog.
        m.SetzeZelle(1, 1, "ungespeichert");
        m.SetzeGeaendert(true);
        benutzer.Antworte(idCancel);
        QVERIFY(!Oeffnen(m, madat, benutzer));
        QCOMPARE(m.Zelle(1, 1), QString("ungespeichert"));
        QCOMPARE(madat.MADatei, Pfad("neu.maa"));
        // Still the one dialog from SpeichernUnter: the Cancel came before a second one could
        // open.
        QCOMPARE(benutzer.Dateidialoge.size(), 1);

        // No: the chosen file is loaded.
        benutzer.Antworte(idNo).WaehleDatei(Pfad("neu.maa"));
        QVERIFY(Oeffnen(m, madat, benutzer));
        QCOMPARE(m.Zelle(1, 1), QString("Müller-Lüdenscheidt"));
        QCOMPARE(benutzer.Dateidialoge.last(), "oeffnen:" + m_madat.MAPath + ":Mehrarbeitsdaten (*.maa)");

        // Yes saves first, then opens; a cancelled dialog changes nothing more.
        m.SetzeZelle(1, 1, "gesichert");
        m.SetzeGeaendert(true);
        // An empty file name stands for a cancelled dialog.
        benutzer.Antworte(idYes).WaehleDatei(QString());
        // False means that no file was opened. The saving before it has taken place all the same
        // and is not undone.
        QVERIFY(!Oeffnen(m, madat, benutzer));
        QVERIFY(!m.IstGeaendert());
        // Read into a second register, because the first one holds "gesichert" anyway and would
        // prove nothing about the file.
        RegisterModell geladen;
        QVERIFY(LadeMehrarbeitsDatei(madat.MADatei, geladen, madat, benutzer));
        QCOMPARE(geladen.Zelle(1, 1), QString("gesichert"));
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    void frageVorDemVerlust_data()
    {
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("weiter");
        QTest::addColumn<bool>("gespeichert");
        // The reply is not used in this row, as no question may come up.
        QTest::newRow("unverändert: keine Frage") << false << 0 << true << false;
        QTest::newRow("Abbrechen") << true << int(idCancel) << false << false;
        QTest::newRow("Nein") << true << int(idNo) << true << false;
        QTest::newRow("Ja") << true << int(idYes) << true << true;
        // Closing the box without a button gives 0, which counts like Cancel: not saved and not to
        // go on. Taken as No, it would throw the changes away.
        QTest::newRow("ohne Knopf geschlossen") << true << 0 << false << false;
    }
    void frageVorDemVerlust()
    {
        QFETCH(bool, geaendert);
        QFETCH(int, antwort);
        RegisterModell m;
        Register(m);
        m.SetzeGeaendert(geaendert);
        tMADat madat = m_madat;
        madat.MADatei = Pfad("frage.maa");
        // The data rows share one file name. Without the removal, the file saved by "Ja" would
        // still be there for the row after it, which expects none.
        QFile::remove(madat.MADatei);
        SkriptBenutzer benutzer;
        // Queued just when a question is expected, so no reply is left over in the unchanged case.
        if (geaendert)
            benutzer.Antworte(antwort);
        QTEST(FrageSpeichern(m, madat, benutzer), "weiter");
        QTEST(QFile::exists(madat.MADatei), "gespeichert");
        // Exactly one question for a changed register and none for an unchanged one, whatever the
        // reply.
        QCOMPARE(benutzer.Anfragen().size(), size_t(geaendert ? 1 : 0));
        if (geaendert) {
            const tAnfrage& a = benutzer.Letzte();
            QCOMPARE(a.Titel, madat.MADatei);
            QCOMPARE(a.Anweisung, QString("Datei mit Mehrarbeitsdaten wurde geändert."));
            QCOMPARE(a.Inhalt, QString("Datei zunächst speichern?"));
            QCOMPARE(a.Typ, mtConfirmation);
            QVERIFY(a.Knoepfe == (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
        }
    }
};

QTEST_GUILESS_MAIN(TestMehrarbeitsdatei)
#include "TestMehrarbeitsdatei.moc"
