/*
 * Exercises loading and saving of an encrypted settings file in a temporary school folder, from
 * the defaults of a first run to damaged, foreign and read-only files. A test writes a file
 * through SchreibeIni or a save, loads it into a fresh structure from Madat, and compares fields,
 * raw decrypted bytes or the messages caught by the scripted user. initTestCase must run first,
 * since it fills the key and the folder that the helpers read. init then deletes the settings file
 * before a test function or data row starts, so a test sees just what it has written itself.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "app/Einstellungen.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/IniDatei.h"
#include "basis/Zeichensatz.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Einstellungen;

class TestEinstellungen : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    // These three are filled once in initTestCase and only read afterwards. A test that needs
    // other start parameters works on a copy, so that the tests stay independent of their order.
    tSchluesselEinstellungen m_schluessel;
    tModulStartParameter m_start;
    QString m_einstellungsschluessel;

    QString Datei() const { return m_start.Schulpath + "ZANTOR.INI"; }

    // Goes from file to text in one step: read the whole file, decrypt it with the settings key,
    // unwrap the result. It gives an empty string if the file cannot be opened. The result is
    // unwrapped without a check, so call it only for a file written under
    // m_einstellungsschluessel.
    QString IniText() const
    {
        QFile f(Datei());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return *Entschluessele(f.readAll(), m_einstellungsschluessel);
    }

    /** A settings file with these lines; its [Admin] section, which every save writes, is added where they have none. */
    void SchreibeIni(const QString& text)
    {
        QFile f(Datei());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The section goes to the end, so a section given by the caller stays the first of the
        // file; the test of the central arrangement relies on that order. The text is on disk once
        // f goes out of scope, hence before the caller loads it.
        f.write(Verschluessele(text.contains(QStringLiteral("[Admin]")) ? text : text + QStringLiteral("\r\n[Admin]\r\n"), m_einstellungsschluessel));
    }

    // A fresh structure with just the two folders set. The first-run test expects the default file
    // names below them, for example ma/mehrarbeit.maa.
    tMADat Madat() const
    {
        tMADat m;
        m.MAPath = m_start.Schulpath + "ma/";
        m.AbrPath = m_start.Schulpath + "abrechnung/";
        return m;
    }

private slots:
    void initTestCase()
    {
        m_schluessel = Testdaten::Schluessel();
        m_einstellungsschluessel = Schluesseleinstellungen::EntschluesseText(m_schluessel.Einstellungstext, m_schluessel);
        // The closing slash is needed because Datei() and Madat() append names to this path
        // without a separator.
        m_start.Schulpath = m_ordner.path() + "/";
    }

    // QTest calls this before each test function and each data row. Files that were set aside
    // carry another name and are not caught here; the tests that produce them delete them
    // themselves.
    void init() { QFile::remove(Datei()); }

    // The first run in both halves: a load without a file fills in the defaults and reports neu,
    // then a save creates the file, whose outer form and section order are checked.
    void ohneDateiVorgabenUndNeueDatei()
    {
        SkriptBenutzer benutzer;
        tMADat madat = Madat();
        madat.MAuswahl = "______";
        // Starts as false, so that the true checked below must come from the load.
        bool neu = false;
        // The 2 at the end of the context is the current printer's index, and it comes back as
        // MAPrinterIndex.
        LadeEinstellungen(madat, {m_start, m_schluessel, benutzer, 2}, neu);
        QVERIFY(neu);
        QCOMPARE(madat.MAuswahl, QString("JJJJJJ"));
        QCOMPARE(madat.Admindaten.AdminPasswort, m_schluessel.Startpasswort);
        QCOMPARE(madat.MADatei, m_start.Schulpath + "ma/mehrarbeit.maa");
        QCOMPARE(madat.AbrechnungsDatei, m_start.Schulpath + "abrechnung/gppkta.txt");
        QCOMPARE(madat.MAPrinterIndex, 2); // -1 stands for the current printer
        // This default applies when there is no file. A stored 0 is replaced by another colour,
        // 0xABFEFA, as a row of korrekturenBeimLesen shows.
        QCOMPARE(madat.MarkierungsBalkenFarbe, -16777194);
        QCOMPARE(madat.ZeilenwechselFarbe, 0xFAFAFA);
        QCOMPARE(madat.Design, 6);
        QCOMPARE(madat.FormularFenster.W, 800);
        QCOMPARE(madat.Admindaten.QuendoZugriff.ZugriffTyp, ztMDB);
        QVERIFY(madat.MerkmalSetzen && madat.ZOFParameter.KeineMAWeitereSchule && !madat.AutoFilter);

        QVERIFY(SpeichereEinstellungen(madat, {m_start, m_schluessel, benutzer}));
        QFile f(Datei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> zeilen = f.readAll().split('\n');
        // Splitting at the line feed gives the Base64 text and an empty rest behind the final
        // break. A Base64 text wrapped over several lines would give more than two parts.
        QCOMPARE(zeilen.size(), 2); // one line of Base64 and its line break
        // trimmed() takes off the carriage return that the split leaves behind; in the strict mode
        // used here that character would count as a decoding error.
        QVERIFY(QByteArray::fromBase64Encoding(zeilen.at(0).trimmed(), QByteArray::AbortOnBase64DecodingErrors));
        // Compares names and order at once, so a section added to the save or moved within it must
        // be changed here too.
        QCOMPARE(IniDatei::AusText(IniText()).Abschnitte(), (QStringList{"Admin", "Quendo", "Form", "Datei", "Drucker", "MAuswahl", "KAuswahl",
                                                                         "Filter", "Merkmal", "Darstellung", "Formular"}));
        QVERIFY(IniText().contains("[Admin]\r\nAdmin-Passwort="));
        QVERIFY(IniText().contains("\r\n\r\n[Quendo]"));
        // Neither the load without a file nor the save may ask the user anything.
        QVERIFY(benutzer.Anfragen().empty());
    }

    void umlauteAlsEinByteProZeichen()
    {
        SkriptBenutzer benutzer;
        tMADat madat = Madat();
        madat.FormularFenster.H = 640;
        madat.ZOFParameter.Dienststelle = "Grundschule Süd~Weißdornweg 3~";
        QVERIFY(SpeichereEinstellungen(madat, {m_start, m_schluessel, benutzer}));
        QFile f(Datei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Decrypts to bytes rather than to a QString, because the character encoding itself is
        // under test. The line break behind the Base64 has to go first.
        const QByteArray roh = *DateiVerschluesselung::Entschluessele(QByteArray::fromBase64(f.readAll().trimmed()), m_einstellungsschluessel);
        QVERIFY(roh.contains("H\xF6he=640\r\n"));
        // The literal is cut after \xFC and \xDF because a hex escape takes in every hex digit
        // that follows: "\xFCd" would be read as one number. "H\xF6he" needs no cut, since h is no
        // hex digit.
        QVERIFY(roh.contains("ZOF_Dienststelle=Grundschule S\xFC"
                             "d~Wei\xDF"
                             "dornweg 3~\r\n"));
        tMADat gelesen = Madat();
        // Starts as true, so the load has to set it to false for a file it could read.
        bool neu = true;
        LadeEinstellungen(gelesen, {m_start, m_schluessel, benutzer}, neu);
        QVERIFY(!neu);
        QCOMPARE(gelesen.FormularFenster.H, 640);
        QCOMPARE(gelesen.ZOFParameter.Dienststelle, madat.ZOFParameter.Dienststelle);
    }

    /** A letter beyond Windows-1252 makes the file UTF-8 (behind a byte-order mark); every letter comes back. */
    void buchstabenJenseitsVonWindows1252()
    {
        SkriptBenutzer benutzer;
        tMADat madat = Madat();
        madat.FormularFenster.H = 640;
        madat.ZOFParameter.Bearbeiter = "Ayşe Yıldız";
        madat.ZOFParameter.Dienststelle = "Grundschule Süd~Wałęsa-Straße 3~";
        // A path is tested along with the two form fields, so the choice of encoding has to take
        // account of values from different sections.
        madat.AbrechnungsDatei = m_start.Schulpath + "Schule_Şehir/abrechnung/gppkta.txt";
        QVERIFY(SpeichereEinstellungen(madat, {m_start, m_schluessel, benutzer}));
        QFile f(Datei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray roh = *DateiVerschluesselung::Entschluessele(QByteArray::fromBase64(f.readAll().trimmed()), m_einstellungsschluessel);
        QVERIFY(roh.startsWith("\xEF\xBB\xBF[Admin]\r\n"));
        QVERIFY(roh.contains("ZOF_Bearbeiter=Ayşe Yıldız\r\n"));
        // A question mark is the usual substitute for a letter that an encoding lacks. None of the
        // values contains one, so finding one would mean a lost letter.
        QVERIFY(!roh.contains('?'));
        tMADat gelesen = Madat();
        bool neu = true;
        LadeEinstellungen(gelesen, {m_start, m_schluessel, benutzer}, neu);
        QCOMPARE(gelesen.FormularFenster.H, 640);
        QCOMPARE(gelesen.ZOFParameter.Bearbeiter, madat.ZOFParameter.Bearbeiter);
        QCOMPARE(gelesen.ZOFParameter.Dienststelle, madat.ZOFParameter.Dienststelle);
        QCOMPARE(gelesen.AbrechnungsDatei, madat.AbrechnungsDatei);

        // Once every letter fits again, the file is Windows-1252 again, as other installations read it.
        gelesen.ZOFParameter.Bearbeiter = "Frau Kühn";
        // All three values must give up their foreign letters. A single ł left in this field would
        // be enough to keep the file UTF-8.
        gelesen.ZOFParameter.Dienststelle.clear();
        gelesen.AbrechnungsDatei = m_start.Schulpath + "abrechnung/gppkta.txt";
        QVERIFY(SpeichereEinstellungen(gelesen, {m_start, m_schluessel, benutzer}));
        // A QFile that is still open refuses a second open(). Opening by name again also makes
        // sure that the newly saved file is read.
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray neuRoh = *DateiVerschluesselung::Entschluessele(QByteArray::fromBase64(f.readAll().trimmed()), m_einstellungsschluessel);
        QVERIFY(neuRoh.startsWith("[Admin]\r\n"));
        QVERIFY(neuRoh.contains("ZOF_Bearbeiter=Frau K\xFChn\r\n"));
        QVERIFY(benutzer.Anfragen().empty());
    }

    /**
     * Values keep their blanks and the file its shape: a database password with blanks at its ends comes
     * back as typed, a quoted value stays quoted, and a line break (which would begin a section of its own)
     * is written as a blank.
     */
    void werteBehaltenIhreFormUndDieDateiIhreGestalt()
    {
        SkriptBenutzer benutzer;
        tMADat madat = Madat();
        madat.Admindaten.QuendoZugriff.DBUser.B_PW = "  geheim mit Blanks ";
        madat.ZOFParameter.Bearbeiter = "\"Frau A\"";
        // If the breaks were written as they are, the rest of this value would form a second
        // [Admin] section with its own password entry.
        madat.ZOFParameter.Aktenzeichen = "1\r\n[Admin]\r\nAdmin-Passwort=Neu";
        QVERIFY(SpeichereEinstellungen(madat, {m_start, m_schluessel, benutzer}));
        tMADat gelesen = Madat();
        bool neu = true;
        LadeEinstellungen(gelesen, {m_start, m_schluessel, benutzer}, neu);
        QCOMPARE(gelesen.Admindaten.QuendoZugriff.DBUser.B_PW, madat.Admindaten.QuendoZugriff.DBUser.B_PW);
        QCOMPARE(gelesen.ZOFParameter.Bearbeiter, madat.ZOFParameter.Bearbeiter);
        // Each carriage return and each line feed becomes one blank, so every break leaves two.
        // The text between them is kept.
        QCOMPARE(gelesen.ZOFParameter.Aktenzeichen, QString("1  [Admin]  Admin-Passwort=Neu"));
        QFile f(Datei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray roh = *DateiVerschluesselung::Entschluessele(QByteArray::fromBase64(f.readAll().trimmed()), m_einstellungsschluessel);
        // The value still contains "[Admin]", but with blanks behind it. Only a real section
        // heading is followed directly by the line break, so exactly one match is expected.
        QCOMPARE(roh.count("[Admin]\r\n"), 1);
    }

    /** A save killed before its rename leaves a copy; the next save takes it away. A world-readable file becomes the owner's and group's. */
    void resteUndRechteDerEinstellungsdatei()
    {
        SkriptBenutzer benutzer;
        tMADat madat = Madat();
        QVERIFY(SpeichereEinstellungen(madat, {m_start, m_schluessel, benutzer}));
        const QFileInfo datei(Datei());
        // Imitates the name of a leftover copy: the full path of the settings file, then
        // ".zantor-" and six characters.
        const QString rest = datei.absoluteFilePath() + ".zantor-Xy12Ab";
        QFile(rest).open(QIODevice::WriteOnly);
        // Grants reading to everyone else, which the next save has to take back while it keeps the
        // group's right to read.
        QFile::setPermissions(Datei(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY(SpeichereEinstellungen(madat, {m_start, m_schluessel, benutzer}));
        QVERIFY(!QFile::exists(rest));
        QCOMPARE(QFileInfo(Datei()).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        QVERIFY(QFileInfo(Datei()).permissions() & QFile::ReadGroup);
        // Looks for anything whose name begins with that of the settings file, hidden files
        // included. Just the file itself may remain, so the second save must not leave a copy of
        // its own either.
        QCOMPARE(QDir(datei.absolutePath()).entryList({datei.fileName() + "*"}, QDir::Files | QDir::Hidden), QStringList{datei.fileName()});
    }

    // Each row gives the file's text, the name of one field and the value expected after the load.
    // The value is held as text, so that numbers, switches and strings share one test.
    void korrekturenBeimLesen_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        QTest::newRow("04500 wird leer") << "[Formular]\r\nZOF_AnzahlMinuten=04500\r\n"
                                         << "Minuten"
                                         << "";
        QTest::newRow("06000 bleibt") << "[Formular]\r\nZOF_AnzahlMinuten=06000\r\n"
                                      << "Minuten"
                                      << "06000";
        QTest::newRow("Markierungsfarbe 0") << "[Darstellung]\r\nMarkierungsbalkenFarbe=0\r\n"
                                            << "Markierung" << QString::number(0xABFEFA);
        QTest::newRow("Zeilenwechselfarbe 0") << "[Darstellung]\r\nZeilenwechselFarbe=0\r\n"
                                              << "Zeilenwechsel" << QString::number(0xFAFAFA);
        // A stored -1 gives way to the current printer, which the test passes as 3. The next row
        // shows that a stored 1 wins over that 3.
        QTest::newRow("Drucker -1") << "[Drucker]\r\nMAPrinterIndex=-1\r\n"
                                    << "Drucker"
                                    << "3";
        QTest::newRow("Drucker gespeichert") << "[Drucker]\r\nMAPrinterIndex=1\r\n"
                                             << "Drucker"
                                             << "1";
        // Text that is no number counts as a missing entry: the width falls back to its default of
        // 800.
        QTest::newRow("Zahl unlesbar") << "[Form]\r\nBreite=breit\r\n"
                                       << "Breite"
                                       << "800";
        QTest::newRow("Schalter als Zahl") << "[Merkmal]\r\nkorrigieren=0\r\n"
                                           << "Merkmal"
                                           << "0";
        // Any number other than 0 should switch on. The field is a truth value, so 5 comes back as
        // 1 and not as 5.
        QTest::newRow("Schalter 5 ist wahr") << "[Filter]\r\nAuto=5\r\n"
                                             << "Filter"
                                             << "1";
        // The save writes the section as "Datei"; here section and key are in small letters and
        // must still be found.
        QTest::newRow("Schlüssel ohne Groß/Klein") << "[datei]\r\nma-datei=/x.maa\r\n"
                                                   << "MADatei"
                                                   << "/x.maa";
    }
    void korrekturenBeimLesen()
    {
        QFETCH(QString, ini);
        QFETCH(QString, feld);
        SchreibeIni(ini);
        SkriptBenutzer benutzer;
        tMADat m = Madat();
        bool neu = true;
        LadeEinstellungen(m, {m_start, m_schluessel, benutzer, 3}, neu);
        // Every field is put in as text and the row picks one by name. A switch gives "0" or "1".
        // The name in feld must be a key of this table, since value() returns an empty string for
        // an unknown one, which is also what the row "04500 wird leer" expects.
        const QHash<QString, QString> felder = {{"Minuten", m.ZOFParameter.AnzahlMinuten},
                                                {"Markierung", QString::number(m.MarkierungsBalkenFarbe)},
                                                {"Zeilenwechsel", QString::number(m.ZeilenwechselFarbe)},
                                                {"Drucker", QString::number(m.MAPrinterIndex)},
                                                {"Breite", QString::number(m.FormularFenster.W)},
                                                {"Merkmal", QString::number(m.MerkmalSetzen)},
                                                {"Filter", QString::number(m.AutoFilter)},
                                                {"MADatei", m.MADatei}};
        QTEST(felder.value(feld), "wert");
    }

    // In central mode the [Quendo] section is neither read nor written: the load leaves the preset
    // access type alone, and the save keeps the section as it stood, entries unknown to the
    // program included.
    void zentraleAnordnungLaesstQuendoUnberuehrt()
    {
        SchreibeIni("[Quendo]\r\nQuendoZugriffTyp=0\r\nQuendo-Datei=C:\\schule.udl\r\nEigenes=bleibt\r\n\r\n[Fremd]\r\nx=1\r\n");
        tModulStartParameter zentral = m_start;
        zentral.QuendozentralModus = true;
        SkriptBenutzer benutzer;
        tMADat m = Madat();
        // Differs from the 0 in the file, so a load that did read the section would be noticed.
        m.Admindaten.QuendoZugriff.ZugriffTyp = ztZentral;
        bool neu = true;
        LadeEinstellungen(m, {zentral, m_schluessel, benutzer}, neu);
        QCOMPARE(m.Admindaten.QuendoZugriff.ZugriffTyp, ztZentral); // not read
        // Changed in memory only. The file must still name C:\schule.udl after the save.
        m.Admindaten.QuendoZugriff.DBDateiname = "/anders.mdb";
        QVERIFY(SpeichereEinstellungen(m, {zentral, m_schluessel, benutzer}));
        const IniDatei ini = IniDatei::AusText(IniText());
        QCOMPARE(ini.Lies("Quendo", "Quendo-Datei"), QString("C:\\schule.udl"));
        QCOMPARE(ini.Lies("Quendo", "QuendoZugriffTyp"), QString("0"));
        QCOMPARE(ini.Lies("Quendo", "Eigenes"), QString("bleibt"));
        QCOMPARE(ini.Lies("Fremd", "x"), QString("1")); // keys the program does not know stay
        // The save keeps the order it finds. [Quendo] was first in the file and stays there,
        // although a newly created file begins with [Admin].
        QCOMPARE(ini.Abschnitte().first(), QString("Quendo"));
    }

    /**
     * A settings file whose decrypted text is no settings text is unreadable as one under another key is:
     * a changed character of the cipher text (which garbles its block without any error of the cipher), an
     * empty file, a file without its [Admin] section, a pipe at its name. Told, set aside, a first run.
     */
    void beschaedigteEinstellungen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("ein Zeichen geändert") << "zeichen";
        QTest::newRow("leere Datei") << "leer";
        QTest::newRow("verschlüsselt leer") << "leertext";
        QTest::newRow("ohne [Admin]") << "ohneAdmin";
        QTest::newRow("Pipe") << "pipe";
    }
    void beschaedigteEinstellungen()
    {
        QFETCH(QString, art);
        tMADat alt = Madat();
        alt.ZOFParameter.Schulnummer = "123456";
        alt.Admindaten.AdminPasswort = "Geheim-7";
        SkriptBenutzer stumm;
        // Every row starts from a valid file with known contents, which the branches below then
        // damage or replace.
        QVERIFY(SpeichereEinstellungen(alt, {m_start, m_schluessel, stumm}));
        QFile f(Datei());
        if (art == "zeichen") {
            // The block that holds "[Admin]": its Base64 changed in one character.
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray inhalt = f.readAll().trimmed();
            f.close();
            const QString klar = *Entschluessele(inhalt, m_einstellungsschluessel);
            // Rounds the position down to the start of its 16-byte cipher block. A new file begins
            // with [Admin], so the position is 0 and the block is 0.
            const qsizetype block = (klar.indexOf(QStringLiteral("[Admin]")) / 16) * 16;
            // Four Base64 characters carry three bytes. For block 0 this gives (0 + 4) / 3 * 4 + 2
            // = 6, the third character of the second group, which holds bits of bytes 4 and 5. For
            // block 16 it gives 26, with bits of bytes 19 and 20, again inside the block.
            const qsizetype stelle = (block + 4) / 3 * 4 + 2; // a character inside that block's Base64
            // The replacement is always a different character but still valid Base64, and the
            // length stays the same. So neither the decoding nor the length gives the damage away.
            inhalt[stelle] = inhalt[stelle] == 'A' ? 'B' : 'A';
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt + "\r\n");
            f.close();
        } else if (art == "leer") {
            // Opening for writing alone cuts the existing file to zero bytes.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
        } else if (art == "leertext") {
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Decrypts without trouble, but to a mere line break, so the check has to look at the
            // text and not just at the cipher.
            f.write(Verschluessele(QStringLiteral("\r\n"), m_einstellungsschluessel));
            f.close();
        } else if (art == "ohneAdmin") {
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Written directly, because SchreibeIni would add the missing [Admin] section.
            f.write(Verschluessele(QStringLiteral("[Formular]\r\nZOF_Schulnummer=123456\r\n"), m_einstellungsschluessel));
            f.close();
        } else {
            QVERIFY(QFile::remove(Datei()));
            // mkfifo fails if the name is taken, hence the removal before it. An ordinary open for
            // reading would wait for a writer that never comes, so the load has to recognise the
            // pipe beforehand.
            QCOMPARE(::mkfifo(QFile::encodeName(Datei()).constData(), 0600), 0);
        }
        SkriptBenutzer benutzer;
        // The answer to the error message has to be lined up before the load that shows it.
        benutzer.Antworte(idOK);
        tMADat m = Madat();
        bool neu = false;
        QVERIFY(!LadeEinstellungen(m, {m_start, m_schluessel, benutzer}, neu));
        QVERIFY(neu);
        QCOMPARE(benutzer.Letzte().Anweisung, "Fehler beim Zugriff auf die Datei: " + Datei());
        // The old password must not survive a failed load: the field is either empty or holds
        // something else.
        QVERIFY(m.Admindaten.AdminPasswort.isEmpty() || m.Admindaten.AdminPasswort != alt.Admindaten.AdminPasswort);
        QVERIFY(!QFileInfo::exists(Datei()));
        // Pipes are listed only with QDir::System, so the row "Pipe" would find nothing without
        // it.
        const QStringList beiseite = QDir(m_ordner.path()).entryList({"ZANTOR.INI.unlesbar-*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(beiseite.size(), 1);
        // Removed here because the next row again expects exactly one file set aside.
        QFile::remove(m_ordner.filePath(beiseite.first()));
    }

    /** A settings file its owner made read-only is not replaced: the save is refused with a message. */
    void schreibgeschuetzteEinstellungenBleiben()
    {
        SchreibeIni("[Formular]\r\nZOF_Schulnummer=123456\r\n");
        QVERIFY(QFile::setPermissions(Datei(), QFile::ReadOwner | QFile::ReadGroup));
        QFile f(Datei());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray vorher = f.readAll();
        f.close();
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        tMADat m = Madat();
        m.ZOFParameter.Schulnummer = "654321";
        // The file's own permissions do not prevent a rename over it on Unix, since the folder's
        // rights decide that. The refusal must therefore come from the save itself.
        QVERIFY(!SpeichereEinstellungen(m, {m_start, m_schluessel, benutzer}));
        QVERIFY(benutzer.Letzte().Anweisung.endsWith(QStringLiteral(" ist schreibgeschützt; die Einstellungen werden nicht gespeichert.")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares the encrypted bytes, so even a rewrite with equal contents would be noticed if
        // it changed the cipher text.
        QCOMPARE(f.readAll(), vorher);
        f.close();
        QFile::setPermissions(Datei(), QFile::ReadOwner | QFile::WriteOwner);
    }

    void andererSchluesselWirdGemeldetUndBeiseiteGelegt()
    {
        QFile f(Datei());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The text is well formed, but encrypted under a key of 32 times k instead of the settings
        // key.
        f.write(Verschluessele("[Form]\r\nBreite=1000\r\n", QString(32, 'k')));
        f.close();
        SkriptBenutzer benutzer;
        benutzer.Antworte(idOK);
        tMADat m = Madat();
        // Neither the 1000 in the file nor the default of 800, so the unchanged 1234 shows that
        // the load applied neither of them.
        m.FormularFenster.W = 1234;
        bool neu = true;
        LadeEinstellungen(m, {m_start, m_schluessel, benutzer}, neu);
        QVERIFY(neu); // the settings are gone: this run is a first run, and says so
        QCOMPARE(benutzer.Letzte().Anweisung, "Fehler beim Zugriff auf die Datei: " + Datei());
        QCOMPARE(benutzer.Letzte().Typ, mtError);
        QCOMPARE(m.FormularFenster.W, 1234); // nothing read, nothing changed
        QVERIFY(!QFile::exists(Datei()));
        const QStringList beiseite = QDir(m_ordner.path()).entryList({"ZANTOR.INI.unlesbar-*"});
        QCOMPARE(beiseite.size(), 1);
        QFile::remove(m_ordner.filePath(beiseite.first()));

        // The next start then finds no settings file: the first run.
        LadeEinstellungen(m, {m_start, m_schluessel, benutzer}, neu);
        QVERIFY(neu);
    }

    // A start file in the temporary folder is applied once and then deleted, so it cannot act on a
    // later start.
    void startdateiWirdGelesenUndGeloescht()
    {
        QTemporaryDir temp;
        const QByteArray vorher = qgetenv("TMPDIR");
        // Points the temporary folder to a directory of this test's own, so that a real MAInit.tmp
        // is not touched. It must be set before the load looks for the file.
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const QString start = temp.filePath("MAInit.tmp");
        QFile f(start);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // This file has no [Admin] section and is still accepted, unlike the settings file itself.
        f.write(Verschluessele("[KAuswahl]\r\naktive=J_J\r\n", m_einstellungsschluessel));
        f.close();
        SkriptBenutzer benutzer;
        tMADat m = Madat();
        LadeStartEinstellungen(m, {m_start, m_schluessel, benutzer});
        QCOMPARE(m.KAuswahl, QString("J_J"));
        QVERIFY(!QFile::exists(start));
        // qgetenv returns an empty value for a variable that is not set, so that case is restored
        // by unsetting it.
        if (vorher.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", vorher);
    }
};

// The macro supplies a main() without a graphical interface. The .moc file has to be included
// below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEinstellungen)
#include "TestEinstellungen.moc"
