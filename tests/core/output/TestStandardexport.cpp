/*
 * Runs the export with a scripted user in place of real dialogs and checks the files, the
 * clipboard contents, the messages and the remembered choice. Most cases queue the user's answers,
 * call Exportiere with the small sample table and then look at what the scripted user recorded.
 * The remembered format, name and folder live on between exports of one case and are reset for the
 * next. The last case goes past the user and has each format written directly.
 */
#include "SkriptBenutzer.h"
#include "output/Standardexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// One heading row and one data row. The "ß" brings out the encoding, and the comma in "12,5" shows
// that it is kept apart from the column separator.
tUebersicht Tabelle()
{
    tUebersicht u;
    for (const QStringList& zeile : {QStringList{"Langname", "Stunden"}, QStringList{"Weiß", "12,5"}}) {
        u.Zeilen.emplace_back();
        for (const QString& text : zeile)
            u.Zeilen.back().push_back(tUebersichtZelle{text, std::nullopt, std::nullopt, false, false});
    }
    // One width for each of the two columns.
    u.Breiten = {80, 60};
    return u;
}

// A file that cannot be opened gives an empty array, so checks for expected content fail in the
// normal way.
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestStandardexport : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_ordner;
    // Answers have to be queued before the export that needs them. The pointer lets init build a
    // new user and cleanup destroy it at a fixed moment, when its final check runs.
    std::unique_ptr<SkriptBenutzer> m_benutzer;
    tExportFormat m_gemerkt; ///< what the run remembers, fresh for every case

    // Without a letter the export opens the dialog; with one it goes straight to that format.
    // m_gemerkt is handed over directly because the export changes it.
    void Exportiere(QChar buchstabe = QLatin1Char(' '), const QString& name = {})
    {
        Standardexport::Standardexport(Tabelle(), buchstabe, name, m_gemerkt, *m_benutzer);
    }

private slots:
    // Qt Test calls this before each case and each data row, so neither files nor remembered
    // choices pass from one to the next.
    void init()
    {
        m_gemerkt = tExportFormat();
        m_ordner = std::make_unique<QTemporaryDir>();
        m_benutzer = std::make_unique<SkriptBenutzer>();
    }
    // The scripted user checks on leaving that every answer was used.
    void cleanup() { m_benutzer.reset(); }

    void ersteBenutzungOhneFormatExportiertNichts()
    {
        // A name without a format is not enough: the blank letter means that nothing was chosen.
        m_benutzer->WaehleExportformat(QLatin1Char(' '), m_ordner->filePath("liste"));
        Exportiere();
        QCOMPARE(m_benutzer->Exportdialoge, QStringList{"|"}); // no format, no name
        QVERIFY(m_benutzer->Anfragen().empty());
        QVERIFY(QDir(m_ordner->path()).entryList(QDir::Files).isEmpty());
    }

    /** A name alone goes into the school's export place, not into the folder the program was started from. */
    void nameOhneOrdnerLandetImExportort()
    {
        // This case uses its own folder and its own memory, so that the remembered folder is known
        // before the first export.
        QTemporaryDir schule;
        tExportFormat gemerkt;
        gemerkt.Ordner = schule.path() + "/";
        m_benutzer->Antworte(idOK).WaehleExportformat(QLatin1Char('C'), "Uebersicht Mai");
        Standardexport::Standardexport(Tabelle(), QLatin1Char(' '), QString(), gemerkt, *m_benutzer);
        QCOMPARE(m_benutzer->Letzte().Inhalt, schule.filePath("Uebersicht Mai.csv"));
        QVERIFY(QFileInfo::exists(schule.filePath("Uebersicht Mai.csv")));
        // The working directory is where a bare file name would end up if it were not joined to
        // the remembered folder.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("Uebersicht Mai.csv")));
        // The next export without folder goes where the last one went.
        QCOMPARE(gemerkt.Ordner, schule.path());
        // The remembered folder has lost the slash it was given at the start, so ImOrdner has to
        // supply the separator. A name that already has a full path is left alone.
        QCOMPARE(Standardexport::ImOrdner(gemerkt, "Juni"), schule.filePath("Juni"));
        QCOMPARE(Standardexport::ImOrdner(gemerkt, "/anderswo/Juni"), QString("/anderswo/Juni"));
    }

    void endungWirdAngehaengtUndDerDialogMerktSichDieWahl()
    {
        const QString name = m_ordner->filePath("liste");
        // The idOK is for the message that reports success; the choice of format is queued
        // separately.
        m_benutzer->Antworte(idOK).WaehleExportformat(QLatin1Char('C'), name);
        Exportiere();
        // Cells are separated by semicolons, so the decimal comma can stay as it is.
        QVERIFY(Inhalt(name + ".csv").contains("Weiß;12,5"));
        QCOMPARE(m_benutzer->Letzte().Titel, QStringLiteral("Datenexport"));
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Daten wurden gespeichert"));
        QCOMPARE(m_benutzer->Letzte().Inhalt, name + ".csv");
        QCOMPARE(m_benutzer->Letzte().Typ, mtInformation);

        // The second export of the run (also from the selection dialog) opens on the same choice.
        m_benutzer->WaehleExportformat(QLatin1Char('~'), QString());
        Exportiere();
        // The dialog is recorded as letter, bar and name. The name is remembered as chosen,
        // without the ".csv" that was added for writing.
        QCOMPARE(m_benutzer->Exportdialoge.last(), "C|" + name);
        // "Schließen" leaves the name; the next dialog has no format selected.
        m_benutzer->WaehleExportformat(QLatin1Char('~'), QString());
        Exportiere();
        QCOMPARE(m_benutzer->Exportdialoge.last(), "~|" + name);
        // One message in three runs: closing the dialog neither exports nor reports anything.
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(1));
    }

    void gesperrteDateiWirdNichtUeberschrieben()
    {
        const QString pfad = m_ordner->filePath("liste.xls");
        QFile alt(pfad);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        // Closed before the export, so that the old content is on disk and can be compared
        // afterwards.
        alt.close();
        // A spreadsheet program holds the file (its lock file beside it).
        QFile sperre(m_ordner->filePath(".~lock.liste.xls#"));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.close();
        // One answer is enough: the lock is noticed before the question about overwriting, which
        // an existing Excel file would otherwise bring up.
        m_benutzer->Antworte(idOK).WaehleExportformat(QLatin1Char('E'), pfad);
        Exportiere();
        QCOMPARE(m_benutzer->Letzte().Titel, QStringLiteral("Konflikt"));
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Fehler: Gemeinsamer Dateizugriff!"));
        QCOMPARE(Inhalt(pfad), QByteArray("alt"));
    }

    void ueberschreibenNurExcelUndRtfFragen_data()
    {
        QTest::addColumn<QChar>("format");
        QTest::addColumn<bool>("fragt");
        QTest::newRow("Excel") << QChar('E') << true;
        QTest::newRow("RTF") << QChar('R') << true;
        QTest::newRow("CSV") << QChar('C') << false;
        QTest::newRow("Html") << QChar('H') << false;
        // Word does not ask, although its files begin like those of RTF, which does. The question
        // depends on the chosen format, not on the kind of content.
        QTest::newRow("Word") << QChar('W') << false;
    }

    void ueberschreibenNurExcelUndRtfFragen()
    {
        QFETCH(QChar, format);
        QFETCH(bool, fragt);
        // The old file has to bear the extension the export will use, or the two would not meet.
        const QString pfad = Standardexport::MitEndung(m_ordner->filePath("liste"), format);
        QFile alt(pfad);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        if (fragt) {
            m_benutzer->Antworte(idNo);
            Exportiere(format, pfad);
            QCOMPARE(m_benutzer->Letzte().Anweisung, "Exportdatei '" + pfad + "' bereits vorhanden - Überschreiben?");
            QCOMPARE(m_benutzer->Anfragen().size(), size_t(1)); // "No": nothing written, no success reported
            QCOMPARE(Inhalt(pfad), QByteArray("alt"));
            // The second run needs two answers in this order: Yes to the overwriting, then OK to
            // the success message. Formats that do not ask use the OK alone.
            m_benutzer->Antworte(idYes);
        }
        m_benutzer->Antworte(idOK);
        Exportiere(format, pfad);
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Daten wurden gespeichert"));
        QVERIFY(Inhalt(pfad) != "alt");
        QVERIFY(m_benutzer->Exportdialoge.isEmpty()); // a name was passed: no dialog
    }

    void unbrauchbarerPfadSchreibtNichtsUndMeldetNichts()
    {
        // The folder "fehlt" does not exist and is not created. No answer is queued, because no
        // message is expected.
        m_benutzer->WaehleExportformat(QLatin1Char('H'), m_ordner->filePath("fehlt/liste.htm"));
        Exportiere();
        QVERIFY(m_benutzer->Anfragen().empty());
        QVERIFY(!QFile::exists(m_ordner->filePath("fehlt/liste.htm")));
    }

    void zwischenablage_data()
    {
        QTest::addColumn<QChar>("format");
        QTest::addColumn<bool>("mitDialog");
        QTest::newRow("Text aus dem Dialog") << QChar('Z') << true;
        QTest::newRow("Html aus dem Dialog") << QChar('X') << true;
        // A letter passed by the caller leads to the clipboard without a dialog, just as it does
        // for files.
        QTest::newRow("Text ohne Dialog") << QChar('Z') << false;
    }

    void zwischenablage()
    {
        QFETCH(QChar, format);
        QFETCH(bool, mitDialog);
        m_benutzer->Antworte(idOK);
        if (mitDialog) {
            m_benutzer->WaehleExportformat(format, QString());
            Exportiere();
        } else {
            Exportiere(format);
        }
        QCOMPARE(m_benutzer->Exportdialoge.size(), mitDialog ? 1 : 0);
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Daten wurden in die Zwischenablage kopiert"));
        // The plain text is set for both formats, with tabs between cells and CR LF after each
        // row, so a program that takes no Html can still paste.
        QCOMPARE(m_benutzer->ZwischenablageText, QStringLiteral("Langname\tStunden\r\nWeiß\t12,5\r\n"));
        // Comparing the two conditions also proves that the text format puts no table into the
        // Html part.
        QCOMPARE(m_benutzer->ZwischenablageHtml.contains("<td style=\""), format == QChar('X'));
        if (format == QChar('X'))
            QVERIFY(m_benutzer->ZwischenablageHtml.contains("Wei&szlig;"));
    }

    /** Every format of the dialog writes its own kind of file, under its own extension; the clipboard none. */
    void jedesFormatSchreibtSeineArt_data()
    {
        QTest::addColumn<QChar>("format");
        QTest::addColumn<QByteArray>("anfang");
        // The expected first bytes by format letter; an empty entry marks a clipboard format,
        // which has no file.
        const std::map<QChar, QByteArray> anfaenge = {{'H', "<"},       {'W', "{\\rtf1"}, {'E', "\xD0\xCF\x11\xE0"}, {'C', "\xEF\xBB\xBF"},
                                                      {'R', "{\\rtf1"}, {'P', "%PDF-"},   {'Z', QByteArray()},       {'X', QByteArray()}};
        // The rows come from the program's own list. A new format without an entry in the map
        // makes at() throw, so the map has to grow with the list.
        for (const Standardexport::tFormat& f : Standardexport::Formate())
            QTest::newRow(qPrintable(f.Name)) << f.Buchstabe << anfaenge.at(f.Buchstabe);
    }
    void jedesFormatSchreibtSeineArt()
    {
        QFETCH(QChar, format);
        QFETCH(QByteArray, anfang);
        const Standardexport::tFormat* f = Standardexport::FormatZu(format);
        QVERIFY(f);
        // A format has a file exactly when it has an extension; these two checks keep both answers
        // in step with the table.
        QCOMPARE(Standardexport::IstDateiformat(format), !anfang.isEmpty());
        QCOMPARE(f->Endung.isEmpty(), anfang.isEmpty());
        const QString pfad = Standardexport::MitEndung(m_ordner->filePath(QStringLiteral("Übersicht Süd")), format);
        QString fehler;
        // Called directly, so no user, no remembered choice and no question about overwriting is
        // involved.
        const bool geschrieben = Standardexport::SchreibeDatei(Tabelle(), format, pfad, tDrucklayout(), QDateTime::currentDateTime(), fehler);
        if (anfang.isEmpty()) {
            QVERIFY(!geschrieben);
            QCOMPARE(fehler, QStringLiteral("Unbekanntes Exportformat"));
            return;
        }
        QVERIFY2(geschrieben, qPrintable(fehler));
        // Endung begins with a dot, while suffix() gives the extension without one.
        QCOMPARE(QFileInfo(pfad).suffix(), f->Endung.mid(1));
        QVERIFY2(Inhalt(pfad).startsWith(anfang), Inhalt(pfad).left(16).toHex().constData());
    }
};

// Starts a full GUI application, unlike QTEST_GUILESS_MAIN, so code that needs QGuiApplication can
// run in these cases.
QTEST_MAIN(TestStandardexport)
#include "TestStandardexport.moc"
