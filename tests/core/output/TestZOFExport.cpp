/*
 * Runs the export of overtime change notifications against a scripted user and a fixed day, 15
 * June 2021, and compares what it leaves behind: the hint column of the register, the files in the
 * PDF folder and the recorded prompts. A test fills a register, queues the user's answers and only
 * then starts the export, because the prompts take their answers from that queue while it runs.
 * The buttons of the export question answer with 100 (PDF file), 101 (printer), 102 (check only)
 * and 103 (cancel). The settings and the folder are members that are rebuilt before every test, so
 * a test may change them freely.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "basis/ZahlRoutinen.h"
#include "output/Begleitliste.h"
#include "output/PdfFormular.h"
#include "output/ZOFExport.h"
#include "register/RegisterModell.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace ZOFExport;

namespace {

// The fixtures enter hours only through GMS(2), the second of these months. That is 21/04, which
// is why the expected file names carry the period 2104-2104.
const tMonate Monate = {"21/03", "21/04", "21/05", "21/06", "21/07", "21/08"};

using Testdaten::Vorlage;

// Reads a form field back with pypdf, a reader independent of the code that wrote the file. A
// field without a value gives an empty string, and end='' keeps a line break out of the
// comparison. Tests that call this must first make sure that pypdf is installed.
QString Feldwert(const QString& datei, const QString& feld)
{
    return Testdaten::Ausgabe("/usr/bin/python3", {"-c",
                                                   "import sys,pypdf\n"
                                                   "print(pypdf.PdfReader(sys.argv[1]).get_fields()[sys.argv[2]].get('/V',''),end='')\n",
                                                   datei, feld});
}

} // namespace

class TestZOFExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    // The settings handed to the export. They live outside the register, so a test that changes a
    // template or a path here affects the export calls that follow it, until init() resets them.
    tMADat m_madat;

    /** Three teachers: a valid civil servant, one without a number, and a valid part-time employee. */
    void Register(RegisterModell& m)
    {
        // The months are set before the columns are asked for. Four rows leave 1 to 3 for the
        // teachers; row 0 is not filled here.
        m.SetUpsgMA(Monate, 0);
        m.SetzeZeilenzahl(4);
        const tSpalten& s = m.Spalten();
        // The three lists run in parallel and start at 0, while the rows start at 1, hence z - 1
        // below: row 2 gets "Ohne", an empty number and status "V".
        const QStringList namen = {"MEIER", "Ohne", "Bäcker"};
        const QStringList nummern = {"B1234565", "", "P123456782"};
        const QStringList status = {"V", "V", "T"};
        for (int z = 1; z <= 3; ++z) {
            m.SetzeZelle(0, z, QString::number(z));
            m.SetzeZelle(s.NN_S(), z, namen.at(z - 1));
            m.SetzeZelle(s.VN_S(), z, "Anna");
            m.SetzeZelle(s.GD_S(), z, "01.02.1970");
            m.SetzeZelle(s.LN_S(), z, nummern.at(z - 1));
            m.SetzeZelle(s.ST_S(), z, status.at(z - 1));
            m.SetzeZelle(s.VS_S(), z, "1");
            m.SetzeZelle(m.GMS(2), z, "5");
            // The box in column 0 marks the row for export. Tests that want fewer rows clear it
            // again.
            m.SetzeKaestchen(0, z, true);
            // One of the two boxes UV and AC has to be ticked. With neither, the batch refuses the
            // row with 'Merkmal "SdU" bzw "AAC" nicht gesetzt'.
            m.SetzeKaestchen(s.UV_S(), z, true);
            m.SetzeKaestchen(s.AC_S(), z, false);
            // A hint left by an earlier run. It lets a test tell a row that was skipped (the old
            // text stays) from one that was handled (the text is replaced).
            m.SetzeZelle(s.HW_S(), z, "Export nach <alt.pdf>");
        }
    }

    /** The change notifications in the PDF folder (the list that goes with a batch lies beside them). */
    QStringList Pdfs() const { return QDir(m_madat.PDFPath).entryList({"ZOF_*.pdf"}, QDir::Files, QDir::Name); }

private slots:
    // Qt Test calls this before each test function and again before each data row, so files and
    // settings of one run do not reach the next.
    void init()
    {
        // This removes the temporary folder itself, not just its contents. mkpath then creates it
        // again together with "pdf", so the two steps cannot change places.
        QDir(m_ordner.path()).removeRecursively();
        QDir().mkpath(m_ordner.filePath("pdf"));
        m_madat = tMADat{};
        m_madat.Monate = Monate;
        // The closing slash belongs to the value: the tests below build file paths by appending
        // the bare file name.
        m_madat.PDFPath = m_ordner.filePath("pdf") + "/";
        m_madat.ZOFVorlage = Vorlage("ZOF-Vorlage.pdf");
        m_madat.ZOFLAAVorlage = Vorlage("ZOF-LAA-Vorlage.pdf");
        m_madat.ZOFAACVorlage = Vorlage("ZOF-AAC-Vorlage.pdf");
        m_madat.ZOFParameter.Schulnummer = "123456";
    }

    void nurPruefen()
    {
        RegisterModell m;
        Register(m);
        m.SetzeKaestchen(0, 3, false);
        SkriptBenutzer benutzer;
        PdfFormular pdf;
        // The day comes from a function instead of the system clock, so the outcome does not
        // depend on when the test runs.
        tUmgebung u{benutzer, pdf, [] { return QDate(2021, 6, 15); }, {}};
        benutzer.Antworte(102);
        // The rows it took: the marked ones.
        QCOMPARE(ExportiereAlle(m, m_madat, u), (QList<int>{1, 2}));
        const int hw = m.Spalten().HW_S();
        QCOMPARE(m.Zelle(hw, 1), QString("kein Fehler gefunden"));
        QCOMPARE(m.Zelle(hw, 2), QString("Fehler: ZOF-Personalnummer fehlt"));
        QCOMPARE(m.Zelle(hw, 3), QString("Export nach <alt.pdf>")); // not marked: untouched
        // Row 1 passed the check, yet there is no file: answer 102 stops before anything is
        // written.
        QVERIFY(Pdfs().isEmpty());
        QVERIFY(!m_madat.ZOFKorrekturModus);
        QCOMPARE(benutzer.Anfragen().at(0).Beschriftungen, QString("PDF-Datei,Drucker,Überprüfung,Abbrechen"));
        QCOMPARE(benutzer.Anfragen().at(0).Anweisung, QString("Export Mehrarbeitsdaten"));
        // The progress is opened with 3 although only two rows are marked, so its length is not
        // the number of rows taken.
        QCOMPARE(benutzer.Fortschritt.first(), QString("offen:3:Export Mehrarbeitsdaten ..."));
        QVERIFY(m.IstGeaendert());
    }

    /**
     * The forms of a batch are built on a thread of their own; what filling one tells the user (here a
     * field the template lacks: two LAA rows given the standard template) still reaches the user on the
     * window's thread, once per row, and the batch goes on.
     */
    void meldungenAusDemStapel()
    {
        // Notes the thread on which a message arrives and then hands it to the base class, which
        // still records the prompt and supplies the queued answer. Without that call the list of
        // requests checked below would lack the messages.
        struct Zeuge : SkriptBenutzer {
            QList<Qt::HANDLE> Faeden;
            int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art,
                                  TMsgDlgButtons knoepfe) override
            {
                Faeden << QThread::currentThreadId();
                return SkriptBenutzer::ZeigeTitelMeldung(titel, anweisung, inhalt, art, knoepfe);
            }
        };
        RegisterModell m;
        Register(m);
        const tSpalten& s = m.Spalten();
        // Status "W" sends rows 1 and 3 to the LAA template, which is replaced below by the
        // standard one so that a field is missing. Row 3 also takes the number of row 1; the
        // surnames still keep the two file names apart.
        for (int z : {1, 3})
            m.SetzeZelle(s.ST_S(), z, "W");
        m.SetzeZelle(s.LN_S(), 3, "B1234565");
        m_madat.ZOFLAAVorlage = Vorlage("ZOF-Vorlage.pdf");
        m_madat.ZOFParameter.Schulform = "02";
        Zeuge benutzer;
        PdfFormular pdf;
        tUmgebung u{benutzer, pdf, [] { return QDate(2021, 6, 15); }, {}};
        // One answer for the export question, then one OK for each of the two messages. Row 2 has
        // no number and is refused, so it needs no answer.
        benutzer.Antworte(100).Antworte(idOK).Antworte(idOK);
        ExportiereAlle(m, m_madat, u);
        QStringList meldungen;
        // The export question is recorded in the same list, so only entries of the kind Meldung
        // are collected.
        for (const tAnfrage& a : benutzer.Anfragen())
            if (a.Art == tAnfrage::Art::Meldung)
                meldungen << a.Anweisung;
        QCOMPARE(meldungen, (QStringList{"Formfeld nicht gefunden: FeldB_Input1_1", "Formfeld nicht gefunden: FeldB_Input1_1"}));
        QCOMPARE(benutzer.Faeden, (QList<Qt::HANDLE>{QThread::currentThreadId(), QThread::currentThreadId()}));
        // A missing field is reported but does not turn the row into an error: both rows still
        // name their file.
        QVERIFY2(m.Zelle(s.HW_S(), 1).startsWith("Export nach <"), qPrintable(m.Zelle(s.HW_S(), 1)));
        QVERIFY2(m.Zelle(s.HW_S(), 3).startsWith("Export nach <"), qPrintable(m.Zelle(s.HW_S(), 3)));
        QCOMPARE(Pdfs().size(), 2);
    }

    void pdfDateien()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf")));
        RegisterModell m;
        Register(m);
        SkriptBenutzer benutzer;
        PdfFormular pdf;
        tUmgebung u{benutzer, pdf, [] { return QDate(2021, 6, 15); }, {}};
        benutzer.Antworte(100);
        ExportiereAlle(m, m_madat, u);
        const int hw = m.Spalten().HW_S();
        // The name is made up of surname, personnel number and first and last month with hours.
        // Hours stand only in 21/04, so both ends read 2104.
        QCOMPARE(m.Zelle(hw, 1), QString("Export nach <ZOF_SdU_MEIER_B1234565_2104-2104.pdf>"));
        QCOMPARE(m.Zelle(hw, 2), QString("Fehler: ZOF-Personalnummer fehlt")); // the earlier "Export nach" is gone
        QCOMPARE(m.Zelle(hw, 3), QString("Export nach <ZOF_SdU_Bäcker_P123456782_2104-2104.pdf>"));
        // Pdfs() sorts by name, so Bäcker comes before MEIER although MEIER is the earlier row.
        QCOMPARE(Pdfs(), (QStringList{"ZOF_SdU_Bäcker_P123456782_2104-2104.pdf", "ZOF_SdU_MEIER_B1234565_2104-2104.pdf"}));
        // The list that goes with the batch, as pdftotext reads it: every notification written, the count
        // and the total, not the refused row.
        const QString liste = m_madat.PDFPath + Begleitliste::Dateiname(m_madat.Monate, QDate(2021, 6, 15));
        QVERIFY(QFileInfo::exists(liste));
        // The "-" sends the text to standard output, and -layout keeps the entries of a table line
        // side by side.
        const QString text = Testdaten::Ausgabe("pdftotext", {"-layout", liste, "-"});
        for (const char* wort : {"MEIER", "Bäcker", "P123456782", "ZOF_SdU_Bäcker_P123456782_2104-2104.pdf", "Anzahl der Änderungsmitteilungen: 2"})
            QVERIFY2(text.contains(QString::fromUtf8(wort)), qPrintable(text));
        // The expected total is worked out from the cells of the two exported rows: 5 + 5 gives
        // "10,0" in German notation with one decimal. Row 2 also holds 5 hours, so a total of
        // "15,0" would show that the refused row was counted.
        QVERIFY2(text.contains("Stunden insgesamt: " +
                               QLocale(QLocale::German)
                                   .toString(ZahlRoutinen::LiesZahl(m.Zelle(m.GMS(2), 1)) + ZahlRoutinen::LiesZahl(m.Zelle(m.GMS(2), 3)), 'f', 1)),
                 qPrintable(text));
        const QString erste = m_madat.PDFPath + "ZOF_SdU_MEIER_B1234565_2104-2104.pdf";
        // The form gets "Meier" although the register and the file name have "MEIER".
        QCOMPARE(Feldwert(erste, "ZOF_Nachname"), QString("Meier"));
        // The civil servant's hours go into FeldA and the employee's into FeldC. In both values
        // 0421 is the month 21/04 with the month number first.
        QCOMPARE(Feldwert(erste, "FeldA_Input1.1"), QString("0421 005 1"));
        const QString zweite = m_madat.PDFPath + "ZOF_SdU_Bäcker_P123456782_2104-2104.pdf";
        QCOMPARE(Feldwert(zweite, "FeldC_Input1.1"), QString("5004 0421 00500"));
        QCOMPARE(Feldwert(zweite, "FeldA_Input1.1"), QString()); // the form of the previous row left nothing behind
        // Nothing half-written beside them: the notifications and their list.
        QCOMPARE(QDir(m_madat.PDFPath).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(liste).fileName()} + Pdfs());
    }

    // Each data row is run twice, as a check and as an export. A row gives only the start of the
    // check's hint, since the rest may hold a path or a long name; the export's result is derived
    // from that hint.
    void pruefenVersprichtNurWasDerExportHaelt_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("bearbeiter");
        QTest::addColumn<bool>("ordnerDa");
        QTest::addColumn<QString>("erwartet");               // the start of the check's hint
        // In UTF-8 "ü" takes two bytes, so "Müller" has 7. Forty repeats make 280, too long even
        // without the rest. Thirty-two make 224, and with "ZOF_SdU_" (8) and
        // "_B1234565_2104-2104.pdf" (23) the name has exactly 255.
        const QString lang = QString("Müller").repeated(40); // 280 bytes in the file name
        QTest::newRow("Namen in vielen Schriften") << "Wałęsa-Dvořák"
                                                   << "Łukasz Ελένη Юлія ნინო"
                                                   << "Ayşe Yıldız" << true << "kein Fehler gefunden";
        QTest::newRow("Emoji im Vornamen") << "Meier"
                                           << "Anna 🦄"
                                           << "" << true << "Fehler: Das Zeichen \"🦄\" kann im Formularfeld ZOF_Vorname nicht dargestellt werden";
        QTest::newRow("Emoji beim Bearbeiter") << "Meier"
                                               << "Anna"
                                               << "Ayşe 🦄" << true
                                               << "Fehler: Das Zeichen \"🦄\" kann im Formularfeld Bearbeiter nicht dargestellt werden";
        QTest::newRow("Name zu lang für eine Datei") << lang << "Anna"
                                                     << "" << true << "Fehler: Der Dateiname 'ZOF_SdU_" + lang;
        // Exactly the 255 bytes a name may have: the files written beside it on the way must fit as well.
        QTest::newRow("Name so lang wie erlaubt") << QString("Müller").repeated(32) << "Anna"
                                                  << "" << true << "kein Fehler gefunden";
        QTest::newRow("PDF-Ordner fehlt") << "Meier"
                                          << "Anna"
                                          << "" << false << "Fehler: Der Ordner '";
    }

    /** "Überprüfung" finds whatever keeps the export of a row from writing its file, with the export's words. */
    void pruefenVersprichtNurWasDerExportHaelt()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, bearbeiter);
        QFETCH(bool, ordnerDa);
        QFETCH(QString, erwartet);
        m_madat.ZOFParameter.Bearbeiter = bearbeiter;
        // init() has just created the folder, so the case of the missing folder has to remove it
        // here.
        if (!ordnerDa)
            QVERIFY(QDir(m_madat.PDFPath).removeRecursively());
        QString hinweise[2];
        // The check runs first, while no exported file exists yet. Both passes build a new
        // register, so the export cannot take over a hint or any other state from the check.
        for (int i = 0; i < 2; ++i) {
            RegisterModell m;
            Register(m);
            m.SetzeZelle(m.Spalten().NN_S(), 1, nachname);
            m.SetzeZelle(m.Spalten().VN_S(), 1, vorname);
            m.SetzeKaestchen(0, 2, false);
            m.SetzeKaestchen(0, 3, false);
            SkriptBenutzer benutzer;
            PdfFormular pdf;
            tUmgebung u{benutzer, pdf, [] { return QDate(2021, 6, 15); }, {}};
            benutzer.Antworte(i == 0 ? 102 : 100); // "Überprüfung", then "PDF-Datei"
            ExportiereAlle(m, m_madat, u);
            hinweise[i] = m.Zelle(m.Spalten().HW_S(), 1);
        }
        QVERIFY2(hinweise[0].startsWith(erwartet), qPrintable(hinweise[0]));
        // The promise works both ways: a clean check must be followed by exactly one file, and a
        // refused row must give the same words in both passes and leave no notification.
        if (hinweise[0] == "kein Fehler gefunden") {
            QVERIFY2(hinweise[1].startsWith("Export nach <"), qPrintable(hinweise[1]));
            QCOMPARE(Pdfs().size(), 1);
        } else {
            QCOMPARE(hinweise[1], hinweise[0]);
            QVERIFY(Pdfs().isEmpty());
        }
    }

    /** The batch places its files at its end: one that cannot take its name is told in its row, the others are there. */
    void stapelMeldetNichtGespeicherteDatei()
    {
        RegisterModell m;
        Register(m);
        SkriptBenutzer benutzer;
        PdfFormular pdf;
        tUmgebung u{benutzer, pdf, [] { return QDate(2021, 6, 15); }, {}};
        QVERIFY(QDir().mkpath(m_madat.PDFPath + "ZOF_SdU_Bäcker_P123456782_2104-2104.pdf")); // a folder of that name
        benutzer.Antworte(100);
        ExportiereAlle(m, m_madat, u);
        const int hw = m.Spalten().HW_S();
        QCOMPARE(m.Zelle(hw, 1), QString("Export nach <ZOF_SdU_MEIER_B1234565_2104-2104.pdf>"));
        // Only the start is compared, because the reason in the brackets is not fixed here.
        QVERIFY2(m.Zelle(hw, 3).startsWith("Fehler: PDF-Datei kann nicht gespeichert werden ("), qPrintable(m.Zelle(hw, 3)));
        // The blocking folder does not show up because only files are listed. Hidden files are
        // included, so a leftover under a dotted name would be noticed.
        QCOMPARE(QDir(m_madat.PDFPath).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{Begleitliste::Dateiname(m_madat.Monate, QDate(2021, 6, 15)), "ZOF_SdU_MEIER_B1234565_2104-2104.pdf"}));
    }

    // For a single row with MerkmalSetzen on, the export settles the two boxes itself: neither
    // ticked becomes UV, and both ticked leaves UV alone. The batch reports an error instead.
    void aktuelleZeileRegeltSdUundAAC()
    {
        RegisterModell m;
        Register(m);
        const tSpalten& s = m.Spalten();
        m.SetzeKaestchen(s.UV_S(), 1, false);
        SkriptBenutzer benutzer;
        PdfFormular pdf;
        tUmgebung u{benutzer, pdf, [] { return QDate(2021, 6, 15); }, {}};
        m_madat.MerkmalSetzen = true;
        benutzer.Antworte(102);
        ExportiereAktuelleZeile(m, 1, m_madat, u);
        QVERIFY(m.IstAngekreuzt(s.UV_S(), 1));
        QCOMPARE(m.Zelle(s.HW_S(), 1), QString("kein Fehler gefunden"));

        // UV is still ticked from the first call, so the row now has both boxes, and AC is the one
        // that gives way.
        m.SetzeKaestchen(s.AC_S(), 1, true);
        benutzer.Antworte(102);
        ExportiereAktuelleZeile(m, 1, m_madat, u);
        QVERIFY(m.IstAngekreuzt(s.UV_S(), 1) && !m.IstAngekreuzt(s.AC_S(), 1));

        // The batch does not settle them.
        m.SetzeKaestchen(s.UV_S(), 1, false);
        benutzer.Antworte(102);
        ExportiereAlle(m, m_madat, u);
        // The blank at the end is part of the message and has to stay in the comparison.
        QCOMPARE(m.Zelle(s.HW_S(), 1), QString("Fehler: Merkmal \"SdU\" bzw \"AAC\" nicht gesetzt "));
    }

    void abbrechenUndFehlendeVorlage()
    {
        RegisterModell m;
        Register(m);
        SkriptBenutzer benutzer;
        PdfFormular pdf;
        tUmgebung u{benutzer, pdf, [] { return QDate(2021, 6, 15); }, {}};
        // Cleared after the register is filled, so that the check below shows whether the
        // cancelled export itself marked the register as changed.
        m.SetzeGeaendert(false);
        benutzer.Antworte(103);
        QVERIFY(ExportiereAlle(m, m_madat, u).isEmpty());
        QCOMPARE(m.Zelle(m.Spalten().HW_S(), 1), QString("Export nach <alt.pdf>"));
        QVERIFY(!m.IstGeaendert());
        benutzer.Antworte(0); // closed without a button
        QVERIFY(!ExportiereAktuelleZeile(m, 1, m_madat, u));
        QVERIFY(Pdfs().isEmpty());

        // Row 1 has status "V" and uses the standard template, so this is the path its error must
        // name.
        m_madat.ZOFVorlage = m_ordner.filePath("fehlt.pdf");
        benutzer.Antworte(100);
        ExportiereAlle(m, m_madat, u);
        QCOMPARE(m.Zelle(m.Spalten().HW_S(), 1), "Fehler: Vorlage nicht gefunden: " + m_ordner.filePath("fehlt.pdf"));
        QVERIFY(Pdfs().isEmpty());
    }

    /** A print that fails is an error in the row, with its reason; the saved file stays and is named. */
    void druckFehlerIstEinFehler()
    {
        RegisterModell m;
        Register(m);
        SkriptBenutzer benutzer;
        PdfFormular pdf;
        tUmgebung u{benutzer, pdf, [] { return QDate(2021, 6, 15); }, {}};
        // Stands in for the printer: returning false means failure, and the text put into fehler
        // appears in brackets in the row's hint.
        u.Drucker = [](const QString&, PdfFormular&, const tKolMAZOFDaten&, QString& fehler) {
            fehler = "Der Drucker Buero kann nicht angesprochen werden";
            return false;
        };
        m.SetzeKaestchen(0, 2, false);
        m.SetzeKaestchen(0, 3, false);
        benutzer.Antworte(101); // "Drucker"
        ExportiereAlle(m, m_madat, u);
        QCOMPARE(m.Zelle(m.Spalten().HW_S(), 1), QString("Fehler: Druck fehlgeschlagen (Der Drucker Buero kann nicht angesprochen werden), "
                                                         "gespeichert als <ZOF_SdU_MEIER_B1234565_2104-2104.pdf>"));
        QCOMPARE(Pdfs(), QStringList{"ZOF_SdU_MEIER_B1234565_2104-2104.pdf"});
    }

    // The three answers are queued at once and used up one per call. Direct print (101) sets mode
    // 1, cancel (102) returns false and keeps that 1, and Acrobat Reader (100) sets mode 0.
    void druckerModus()
    {
        SkriptBenutzer benutzer;
        tMADat madat;
        benutzer.Antworte(101).Antworte(102).Antworte(100);
        QVERIFY(WaehleMADruckerModus(madat, benutzer));
        QCOMPARE(madat.MAPrinterModus, 1);
        // Letzte() has to be read before the next call, which would put its own prompt in this
        // place.
        QCOMPARE(benutzer.Letzte().Titel, QString("Druckeransteuerung"));
        QCOMPARE(benutzer.Letzte().Beschriftungen, QString("Acrobat-Reader,Direkt-Druck,Abbrechen"));
        QVERIFY(!WaehleMADruckerModus(madat, benutzer));
        QCOMPARE(madat.MAPrinterModus, 1);
        QVERIFY(WaehleMADruckerModus(madat, benutzer));
        QCOMPARE(madat.MAPrinterModus, 0);
    }
};

QTEST_MAIN(TestZOFExport)
#include "TestZOFExport.moc"
