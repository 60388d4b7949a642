#include "Fensterteile.h"
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "output/Formularfuellung.h"
#include "output/PdfFormular.h"
#include "platform/Registrierung.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/auxiliary/Dokumente.h"
#include "ui/basis/Drucken.h"
#include "ui/output/Druckvorschau.h"
#include "ui/output/TFAuswertung.h"
#include "ui/register/RegisterAnsicht.h"
#include "ui/register/TFZANTOR.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <unistd.h>

namespace {

const QString Queue = QStringLiteral("ZANTORPDF");
const QString ZweiteQueue = QStringLiteral("ZANTORPDF2");
const QString Instanz = QStringLiteral("ZANTOR");
const QString Instanzkonfiguration = QStringLiteral("/etc/cups/cups-pdf-ZANTOR.conf");
const QString CupsPdf = QStringLiteral("/usr/lib/cups/backend/cups-pdf");

/** The virtual printer's folder: one per test run, so that nothing another run prints is taken for ours. */
QString Ausgabeordner()
{
    return QDir::tempPath() + QStringLiteral("/zantor-cups-pdf-") + QString::number(QCoreApplication::applicationPid());
}

int Lauf(const QString& programm, const QStringList& argumente, QByteArray* ausgabe = nullptr)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000))
        return -1;
    if (ausgabe)
        *ausgabe = p.readAllStandardOutput();
    return p.exitCode();
}

/** The ids of the completed jobs of the test's queues, as CUPS lists them ("ZANTORPDF-12 root …"). */
QSet<int> FertigeAuftraege()
{
    QByteArray liste;
    Lauf("lpstat", {"-W", "completed", "-o", Queue, ZweiteQueue}, &liste);
    QSet<int> ids;
    static const QRegularExpression zeile(QStringLiteral("^(?:ZANTORPDF2?)-(\\d+)\\s"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& t : zeile.globalMatch(QString::fromUtf8(liste)))
        ids.insert(t.captured(1).toInt());
    return ids;
}

/**
 * The PDF of the job printed after `vorher` was taken: the job is waited for until CUPS reports it
 * completed (the backend has written and closed its file), and its file is found by the job id that
 * the virtual printer appends to every name ("-job_12").
 */
QString NeuesterDruck(const QSet<int>& vorher)
{
    for (int i = 0; i < 240; ++i) {
        const QSet<int> neu = FertigeAuftraege() - vorher;
        if (!neu.isEmpty()) {
            const int id = *std::max_element(neu.begin(), neu.end());
            const QStringList dateien = QDir(Ausgabeordner()).entryList({QStringLiteral("*-job_%1.pdf").arg(id)}, QDir::Files);
            return dateien.isEmpty() ? QString() : QDir(Ausgabeordner()).filePath(dateien.constFirst());
        }
        QTest::qWait(250);
    }
    return QString();
}

/** How many dark pixels the pages of a PDF show (rendered at 50 dpi). */
qsizetype Dunkel(const QString& pdf)
{
    QByteArray grau;
    Lauf("pdftoppm", {"-r", "50", "-gray", pdf}, &grau);
    return std::count_if(grau.begin(), grau.end(), [](char c) { return static_cast<unsigned char>(c) < 160; });
}

/** Where a field of the form template sits on page 1: left, top, width, height in points from the top left. */
QRectF Feldrechteck(const QString& feld)
{
    const QJsonArray r = Testdaten::Python(QStringLiteral("import json,sys,pypdf\n"
                                                          "p=pypdf.PdfReader(sys.argv[1]).pages[0]\n"
                                                          "h=float(p.mediabox.height)\n"
                                                          "for a in p.get('/Annots',[]):\n"
                                                          "  a=a.get_object()\n"
                                                          "  if a.get('/T')==sys.argv[2]:\n"
                                                          "    x0,y0,x1,y1=[float(v) for v in a['/Rect']]\n"
                                                          "    print(json.dumps([x0,h-y1,x1-x0,y1-y0]))\n"),
                                           {QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/ZOF-Vorlage.pdf"), feld})
                             .array();
    return r.size() == 4 ? QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble()) : QRectF();
}

/**
 * How much ink page 1 of a PDF shows inside a rectangle (rendered grey at 72 dpi, one pixel a point). The
 * queue's filters turn embedded fonts into glyph procedures whose text no reader gets back, so what
 * arrives in a field is measured as a picture.
 */
qint64 TinteIn(const QString& pdf, const QRectF& r)
{
    QByteArray grau;
    Lauf("pdftoppm",
         {"-r", "72", "-gray", "-f", "1", "-l", "1", "-x", QString::number(qRound(r.x())), "-y", QString::number(qRound(r.y())), "-W",
          QString::number(qRound(r.width())), "-H", QString::number(qRound(r.height())), pdf},
         &grau);
    const QImage bild = QImage::fromData(grau, "PGM").convertToFormat(QImage::Format_Grayscale8);
    qint64 summe = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            summe += 255 - bild.constScanLine(y)[x];
    return summe;
}

/** Whether the named fields show in `gedruckt` as much ink as in `quelle`, and clearly more than the empty template. */
QString VergleicheFelder(const QString& quelle, const QString& gedruckt, const QStringList& felder)
{
    for (const QString& feld : felder) {
        // A little inside the field, so that a border a point away does not count.
        const QRectF r = Feldrechteck(feld).adjusted(2, 2, -2, -2);
        if (r.isEmpty())
            return feld + QStringLiteral(": nicht in der Vorlage");
        const qint64 soll = TinteIn(quelle, r), ist = TinteIn(gedruckt, r);
        const qint64 leer = TinteIn(QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/ZOF-Vorlage.pdf"), r);
        if (soll < 4 * leer + 2000 || ist < soll * 3 / 4 || ist > soll * 4 / 3)
            return QStringLiteral("%1: %2 gedruckt, %3 im Formular, %4 leer").arg(feld).arg(ist).arg(soll).arg(leer);
    }
    return {};
}

QByteArray GefuelltesFormular()
{
    PdfFormular pdf;
    QString fehler;
    if (!pdf.Lade(QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/ZOF-Vorlage.pdf"), fehler))
        return {};
    pdf.SetzeWert("ZOF_Nachname", "Müller-Lüdenscheidt Wałęsa");
    pdf.SetzeWert("ZOF_Vorname", "Weiß Ελένη Юлія");
    pdf.SetzeWert("Dienststelle", "Grundschule Süd\r\nWeißdornweg 3\r\n12345 Musterstadt");
    pdf.SetzeWert("FeldA_Input1.1", "0321 005 1");
    QString code;
    pdf.SetzeStrichcode("ZOF_Barcode_9of3", "*ABes23/201902/B1234565*", code);
    pdf.SetzeSichtbar("ZOF_Barcode_9of3");
    pdf.SetzeNeedAppearances(false);
    return pdf.AlsBytes(fehler).value_or(QByteArray());
}

} // namespace

class TestDrucken : public QObject {
    Q_OBJECT

    bool m_gestartet = false;

    /** Removes the queues and the configuration of the tests, whatever is left of them. */
    static void RaeumeAuf()
    {
        for (const QString& q : {Queue, ZweiteQueue})
            if (Lauf("lpstat", {"-p", q}) == 0)
                Lauf("lpadmin", {"-x", q});
        QFile::remove(Instanzkonfiguration);
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("Eine echte Druckwarteschlange braucht root");
        ZANTOR_BRAUCHT(QFile::exists("/usr/sbin/cupsd") ? QString() : QStringLiteral("cupsd fehlt (Debian-Paket cups)"));
        ZANTOR_BRAUCHT(QFile::exists(CupsPdf) ? QString() : QStringLiteral("cups-pdf fehlt (Debian-Paket printer-driver-cups-pdf)"));
        ZANTOR_BRAUCHT(Testdaten::Programm("lpadmin", "cups-client"));
        for (const char* programm : {"pdftotext", "pdfinfo", "pdftoppm"})
            ZANTOR_BRAUCHT(Testdaten::Programm(programm, "poppler-utils"));
        QByteArray status;
        if (Lauf("lpstat", {"-r"}, &status) != 0 || !status.contains("is running")) {
            QDir().mkpath("/run/cups");
            QVERIFY(Lauf("/usr/sbin/cupsd", {}) == 0);
            m_gestartet = true;
            QTRY_VERIFY_WITH_TIMEOUT(Lauf("lpstat", {"-r"}, &status) == 0 && status.contains("is running"), 20000);
        }
        RaeumeAuf(); // what an aborted earlier run may have left
        // The virtual printer of the tests is an instance of its own ("cups-pdf:/ZANTOR" reads
        // cups-pdf-ZANTOR.conf): the machine's cups-pdf.conf and its default printer stay as they are.
        QDir().mkpath(Ausgabeordner());
        QFile konf(Instanzkonfiguration);
        QVERIFY(konf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        konf.write("Out " + Ausgabeordner().toUtf8() + "\nLabel 2\n"); // every file named with its job id at the end
        konf.close();
        for (const QString& q : {Queue, ZweiteQueue})
            QVERIFY(Lauf("lpadmin", {"-p", q, "-E", "-v", "cups-pdf:/" + Instanz, "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"}) == 0);
        // The default printer of this test only: the CUPS client reads it from the environment.
        qputenv("LPDEST", Queue.toUtf8());
    }

    void cleanupTestCase()
    {
        RaeumeAuf();
        QDir(Ausgabeordner()).removeRecursively();
        if (m_gestartet)
            Lauf("pkill", {"-x", "cupsd"});
    }

    void ueberCupsKommenDieWerteAn()
    {
        const QByteArray formular = GefuelltesFormular();
        QVERIFY(!formular.isEmpty());
        const QSet<int> vorher = FertigeAuftraege();
        QString fehler;
        QVERIFY2(Drucken::UeberCups(formular, Queue, "ZOF_SdU_Test.pdf", fehler), qPrintable(fehler));
        const QString gedruckt = NeuesterDruck(vorher);
        QVERIFY2(!gedruckt.isEmpty(), "Kein Druck angekommen");
        // The fields as the form itself shows them: names in several scripts, the department on its lines.
        const QString quelle = QDir(Ausgabeordner()).filePath("cups-quelle.pdf.orig");
        QFile q(quelle);
        QVERIFY(q.open(QIODevice::WriteOnly));
        q.write(formular);
        q.close();
        const QString abweichung = VergleicheFelder(quelle, gedruckt, {"ZOF_Nachname", "ZOF_Vorname", "Dienststelle"});
        QVERIFY2(abweichung.isEmpty(), qPrintable(abweichung));
        QByteArray text;
        QCOMPARE(Lauf("pdftotext", {"-layout", gedruckt, "-"}, &text), 0);
        QVERIFY(QString::fromUtf8(text).contains("Änderungsmitteilung - Mehrarbeit"));
    }

    /**
     * The change notification as the school keeps and sends it (saved by the export), printed through CUPS
     * as any other program would print it: every filled field shows its value and every empty field its
     * border, as in the file. (Saved asking viewers to draw the fields anew, it came out empty.)
     */
    void gespeichertesFormularDruckenWieEsIst_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::newRow("lateinisch") << "Müller-Lüdenscheidt Wałęsa"
                                    << "Zoë";
        QTest::newRow("kyrillisch und griechisch") << "Жуков-Ψάλτης"
                                                   << "Юлія";
        QTest::newRow("türkisch") << "Yıldız Öztürk"
                                  << "İpek";
    }
    void gespeichertesFormularDruckenWieEsIst()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        PdfFormular pdf;
        SkriptBenutzer benutzer;
        QCOMPARE(Formularfuellung::LadeVorlage(pdf, QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/ZOF-Vorlage.pdf")), QString());
        tKolMAZOFDaten d;
        d.Nachname = nachname;
        d.Vorname = vorname;
        d.Geb_Datum = "01.02.1970";
        d.ZOFNr = "B1234565";
        d.BV = 1;
        d.Bereich = "A";
        d.MTyp = mtSdU;
        d.Dat2982_83[1] = {true, "1", "21/04", "005", "V"};
        tZOFParameter p;
        p.Schulnummer = "123456";
        p.Dienststelle = "Grundschule Süd~Weißdornweg 3~";
        QCOMPARE(Formularfuellung::FuelleFormular(pdf, d, p, QDate(2021, 6, 15), benutzer), QString());
        const QString datei = QDir(Ausgabeordner()).filePath("gespeichert.pdf.orig");
        QString fehler;
        QVERIFY2(pdf.Speichere(datei, fehler), qPrintable(fehler));
        const QSet<int> vorher = FertigeAuftraege();
        QVERIFY2(Drucken::DruckeMitLp(datei, Queue, "ZOF_SdU_Gespeichert.pdf", fehler), qPrintable(fehler));
        const QString gedruckt = NeuesterDruck(vorher);
        QVERIFY2(!gedruckt.isEmpty(), "Kein Druck angekommen");
        const QString abweichung =
            VergleicheFelder(datei, gedruckt, {"ZOF_Nachname", "ZOF_Vorname", "ZOF_Geburtsdatum", "ZOF_Personalnummer", "ZOF_Schulnummer"});
        QVERIFY2(abweichung.isEmpty(), qPrintable(abweichung));
        // An empty field keeps its border on paper.
        const QRectF leer = Feldrechteck("ZOF_Stundentaktung").adjusted(-1, -1, 1, 1);
        const qint64 rahmen = TinteIn(datei, leer), papier = TinteIn(gedruckt, leer);
        QVERIFY2(rahmen > 1000 && papier > rahmen * 3 / 4 && papier < rahmen * 4 / 3,
                 qPrintable(QStringLiteral("%1 gedruckt, %2 im Formular").arg(papier).arg(rahmen)));
        // qpdf, asked to make the appearances, keeps every value visible.
        const QString erneuert = datei + ".qpdf.pdf";
        QCOMPARE(Lauf("qpdf", {"--generate-appearances", datei, erneuert}), 0);
        QByteArray text;
        QCOMPARE(Lauf("pdftotext", {erneuert, "-"}, &text), 0);
        for (const QString& wert : {nachname, QStringLiteral("B1234565"), QStringLiteral("123456")})
            QVERIFY2(QString::fromUtf8(text).contains(wert), qPrintable(wert + " fehlt in " + QString::fromUtf8(text).left(400)));
    }

    void direktKommtEineSeiteAn()
    {
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(Queue));
        const QByteArray formular = GefuelltesFormular();
        const QSet<int> vorher = FertigeAuftraege();
        QString fehler;
        QVERIFY2(Drucken::Direkt(formular, Queue, "ZOF_SdU_Direkt.pdf", fehler), qPrintable(fehler));
        const QString gedruckt = NeuesterDruck(vorher);
        QVERIFY2(!gedruckt.isEmpty(), "Kein Druck angekommen");
        QByteArray info;
        QCOMPARE(Lauf("pdfinfo", {gedruckt}, &info), 0);
        QVERIFY2(info.contains("Pages:           1"), info.constData());
        // The page is the rendered form: about as much ink as the form itself shows.
        const QString quelle = QDir(Ausgabeordner()).filePath("quelle.pdf.orig");
        QFile q(quelle);
        QVERIFY(q.open(QIODevice::WriteOnly));
        q.write(formular);
        q.close();
        const auto soll = Dunkel(quelle);
        const auto ist = Dunkel(gedruckt);
        // The picture is rasterised and comes out a little lighter than the form drawn as vectors.
        QVERIFY2(soll > 0 && ist > soll / 4 && ist < soll * 2, qPrintable(QString("%1 / %2").arg(ist).arg(soll)));
        // The bars come out of the printer as a scanner reads them.
        ZANTOR_BRAUCHT(Testdaten::Programm("zbarimg", "zbar-tools"));
        QCOMPARE(Testdaten::Strichcodes(gedruckt, 300), QStringList{"CODE-39:ABES23/201902/B1234565"});
    }

    /**
     * The overview to a printer that is gone prints nowhere and says so: Qt would take the default
     * printer instead (here the test's own queue), where the pages would land unasked.
     */
    void uebersichtAufFehlendenDruckerDrucktNirgends()
    {
        tUebersicht u;
        u.Breiten = {40, 160};
        u.Zeilen.push_back({{"#", {}, {}, true, false}, {"Langname", {}, {}, true, false}});
        u.Zeilen.push_back({{"1", {}, {}, false, true}, {QStringLiteral("Weiß"), {}, {}, false, false}});
        TFDruckvorschau vorschau([u] { return u; }, tDrucklayout(), QStringLiteral("ZANTOR-gibt-es-nicht"));
        QSignalSpy fehlschlag(&vorschau, &TFDruckvorschau::DruckFehlgeschlagen);
        const QSet<int> vorher = FertigeAuftraege();
        vorschau.tbDrucken->click();
        QCOMPARE(fehlschlag.size(), 1);
        QCOMPARE(fehlschlag.at(0).at(0).toString(),
                 QStringLiteral("Die Übersicht wurde nicht gedruckt: Der Drucker 'ZANTOR-gibt-es-nicht' ist nicht vorhanden."));
        QTest::qWait(1000);
        QCOMPARE(FertigeAuftraege(), vorher);
        QByteArray offen;
        Lauf("lpstat", {"-o", Queue, ZweiteQueue}, &offen);
        QVERIFY2(offen.trimmed().isEmpty(), offen.constData());
    }

    void uebersichtKommtAufDerWarteschlangeAn()
    {
        tUebersicht u;
        u.Breiten = {40, 160};
        u.Zeilen.push_back({{"#", {}, {}, true, false}, {"Langname", {}, {}, true, false}});
        for (int z = 1; z <= 60; ++z)
            u.Zeilen.push_back({{QString::number(z), {}, {}, false, true}, {QStringLiteral("Müller-Lüdenscheidt %1").arg(z), {}, {}, false, false}});
        TFDruckvorschau vorschau([u] { return u; }, tDrucklayout(), Queue);
        const QSet<int> vorher = FertigeAuftraege();
        QVERIFY(vorschau.Drucke());
        const QString gedruckt = NeuesterDruck(vorher);
        QVERIFY2(!gedruckt.isEmpty(), "Kein Druck angekommen");
        // The job carries the title; the queue's filters turn the fonts into glyph procedures, so the
        // pages are compared with the program's own PDF of the same overview: as many, with as much ink.
        QVERIFY2(QFileInfo(gedruckt).fileName().startsWith("Mehrarbeits"), qPrintable(gedruckt));
        QString fehler;
        const auto eigen = UebersichtDruck::AlsPdf(u, tDrucklayout(), "Vergleich", "Kestrabor", QDateTime::currentDateTime(), fehler);
        QVERIFY(eigen);
        const QString vergleich = QDir(Ausgabeordner()).filePath("vergleich.pdf.orig");
        QFile v(vergleich);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write(*eigen);
        v.close();
        auto seiten = [](const QString& pdf) {
            QByteArray info;
            Lauf("pdfinfo", {pdf}, &info);
            const qsizetype i = info.indexOf("Pages:");
            return i < 0 ? -1 : info.mid(i + 6, info.indexOf('\n', i) - i - 6).trimmed().toInt();
        };
        QCOMPARE(seiten(gedruckt), seiten(vergleich));
        QVERIFY(seiten(gedruckt) >= 2);
        const auto soll = Dunkel(vergleich), ist = Dunkel(gedruckt);
        QVERIFY2(soll > 0 && ist > soll / 2 && ist < soll * 2, qPrintable(QString("%1 / %2").arg(ist).arg(soll)));
    }

    /** The charts of "Auswertung" on the queue: one page with their titles, the names and the sums. */
    void auswertungKommtAufDerWarteschlangeAn()
    {
        Auswertung::tAuswertung a;
        a.Monate = QStringList{"26/05", "26/06"};
        a.Merkmale = QStringList{Auswertung::OhneMerkmal, "V"};
        a.Stunden = {{12, 0}, {0, 2.5}};
        a.Lehrkraefte = {{"Müller-Lüdenscheidt, Jörg", 10}, {"Öztürk, Ayşe", 4.5}};
        a.Summe = 14.5;
        SkriptBenutzer benutzer;
        TFAuswertung fenster(a, benutzer, Queue);
        fenster.show();
        // Asked for the printer like every print; one that is gone is said in German, nothing printed.
        const QSet<int> vorher = FertigeAuftraege();
        benutzer.WaehleDatei(QStringLiteral("ZANTOR-weg")).Antworte(idOK);
        fenster.Drucke();
        QCOMPARE(benutzer.Letzte().Inhalt, QStringLiteral("Der Drucker 'ZANTOR-weg' ist nicht vorhanden."));
        QCOMPARE(FertigeAuftraege(), vorher);
        benutzer.WaehleDatei(Queue);
        fenster.Drucke();
        const QString gedruckt = NeuesterDruck(vorher);
        QVERIFY2(!gedruckt.isEmpty(), "Kein Druck angekommen");
        // The queue's filters turn the text into glyph procedures: the page is compared with the window's own
        // PDF by its size and its ink; the window's PDF keeps its text.
        const QString eigen = QDir(Ausgabeordner()).filePath("auswertung.pdf.orig");
        QFile e(eigen);
        QVERIFY(e.open(QIODevice::WriteOnly));
        e.write(fenster.AlsPdf());
        e.close();
        QByteArray info;
        QCOMPARE(Lauf("pdfinfo", {gedruckt}, &info), 0);
        // One A4 page (the queue turns the landscape page onto its portrait paper).
        QVERIFY2(QRegularExpression("Pages: +1\n").match(QString::fromUtf8(info)).hasMatch() && info.contains("(A4)"), info.constData());
        const auto soll = Dunkel(eigen), ist = Dunkel(gedruckt);
        QVERIFY2(soll > 0 && ist > soll / 2 && ist < soll * 2, qPrintable(QString("%1 / %2").arg(ist).arg(soll)));
        QByteArray text;
        QCOMPARE(Lauf("pdftotext", {eigen, "-"}, &text), 0);
        QVERIFY2(QString::fromUtf8(text).contains("Summe: 14,5 Stunden"), text.constData());
        QCOMPARE(benutzer.Anfragen().size(), size_t(1)); // only the missing printer was told
    }

    /** A document printed through the print system: on the current printer, or on another one that then stays current. */
    void dokumentDrucken()
    {
        const QString anleitung = QStringLiteral(ZANTOR_DATEN_BAU "/hilfe/ausfuellanleitung.pdf");
        QVERIFY(QFileInfo::exists(anleitung));
        const QStringList drucker = QPrinterInfo::availablePrinterNames();
        const int erste = static_cast<int>(drucker.indexOf(Queue)), zweite = static_cast<int>(drucker.indexOf(ZweiteQueue));
        QVERIFY(erste >= 0 && zweite >= 0);
        QString aktuell; // the system's default: the first queue
        for (const int index : {erste, zweite}) {
            const QSet<int> vorher = FertigeAuftraege();
            QVERIFY(Dokumente::DruckeDatei(anleitung, index, aktuell));
            QCOMPARE(Drucken::AktuellerDrucker(aktuell), drucker.at(index));
            const QString gedruckt = NeuesterDruck(vorher);
            QVERIFY2(!gedruckt.isEmpty(), "Kein Druck angekommen");
            // The job is named after the file; the queue redraws the glyphs, so pages and ink are compared.
            QVERIFY2(QFileInfo(gedruckt).fileName().startsWith("ausfuellanleitung"), qPrintable(gedruckt));
            const auto soll = Dunkel(anleitung), ist = Dunkel(gedruckt);
            QVERIFY2(soll > 0 && ist > soll / 2 && ist < soll * 2, qPrintable(QString("%1 / %2").arg(ist).arg(soll)));
        }
        QCOMPARE(aktuell, ZweiteQueue);
        // A missing file prints nothing, but the printer chosen for it is the current one from now on.
        QVERIFY(!Dokumente::DruckeDatei(anleitung + ".fehlt", erste, aktuell));
        QCOMPARE(aktuell, Queue);
        QVERIFY(!Dokumente::DruckeDatei(anleitung, int(drucker.size()), aktuell)); // no such printer
        QCOMPARE(aktuell, Queue);
    }

    void druckAusDemFenster_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("erwarteterAktuellerDrucker");
        // Printing through the viewer on another queue makes that queue the program's current printer;
        // printing directly leaves it alone.
        QTest::newRow("direkt") << 1 << Queue;
        QTest::newRow("viewer") << 0 << ZweiteQueue;
    }

    void druckAusDemFenster()
    {
        QFETCH(int, modus);
        QFETCH(QString, erwarteterAktuellerDrucker);
        QTemporaryDir schule, registrierung;
        QDir(schule.path()).mkpath("MA/Vorlagen");
        for (const char* v : {"ZOF-Vorlage.pdf", "ZOF-LAA-Vorlage.pdf", "ZOF-AAC-Vorlage.pdf"})
            QVERIFY(QFile::copy(QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/") + v, schule.filePath(QString("MA/Vorlagen/") + v)));
        SkriptBenutzer benutzer;
        benutzer.Ersteinrichtung(Testdaten::Schluessel().Startpasswort).Antworte(idOK).WaehleZeile("21/03");
        tProgrammKontext kontext;
        kontext.Registratur = Registrierung(registrierung.path());
        kontext.Heute = [] { return QDate(2021, 6, 15); };
        tMADat& madat = kontext.MADat;
        TFZANTOR f(kontext, benutzer);
        QVERIFY(!f.Starte({"SV=" + schule.path()}).Gestoppt);
        auto* tabelle = Fensterteile::Teil<RegisterAnsicht>(f, "asgMA");
        QVERIFY(tabelle->isVisible());
        QCOMPARE(Drucken::AktuellerDrucker(kontext.AktuellerDrucker), Queue);

        RegisterModell& m = f.Modell();
        const tSpalten& s = m.Spalten();
        Testdaten::GueltigeLehrerzeile(m, 1, "Müller-Lüdenscheidt", "Weiß");
        madat.ZOFParameter.Schulnummer = "123456";
        madat.ZOFParameter.Dienststelle = "Grundschule Süd~Weißdornweg 3";
        madat.MAPrinterModus = modus;
        madat.MAPrinterIndex = static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(ZweiteQueue));
        QVERIFY(madat.MAPrinterIndex >= 0);

        const QSet<int> vorher = FertigeAuftraege();
        tabelle->setCurrentIndex(m.index(1, s.NN_S()));
        benutzer.Antworte(101); // "Drucker"
        Fensterteile::Aktion(f, "Action_ZOFExport")->trigger();
        QCOMPARE(m.Zelle(s.HW_S(), 1), QStringLiteral("Export nach <ZOF_SdU_Müller-Lüdenscheidt_B1234565_2104-2104.pdf>"));
        const QString gedruckt = NeuesterDruck(vorher);
        QVERIFY2(!gedruckt.isEmpty(), "Kein Druck angekommen");
        QCOMPARE(Drucken::AktuellerDrucker(kontext.AktuellerDrucker), erwarteterAktuellerDrucker);
        QCOMPARE(Fensterteile::Statusfeld(f, 3)->text(), ZweiteQueue);
        if (modus == 0) {
            // The saved notification came out of the printer as it is.
            const QString gespeichert = madat.PDFPath + "ZOF_SdU_Müller-Lüdenscheidt_B1234565_2104-2104.pdf";
            const QString abweichung = VergleicheFelder(gespeichert, gedruckt, {"ZOF_Nachname", "ZOF_Vorname"});
            QVERIFY2(abweichung.isEmpty(), qPrintable(abweichung));
        }

        // The list of printers changed since the printer was chosen (its position names another one):
        // the chosen printer by its name, never the one at its old place; one that is gone prints nowhere.
        madat.MAPrinterName = ZweiteQueue;
        madat.MAPrinterIndex = static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(Queue));
        f.ApplyUser();
        QCOMPARE(madat.MAPrinterIndex, static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(ZweiteQueue)));
        madat.MAPrinterName = QStringLiteral("ZANTOR-weg");
        f.UpdatestatusBar();
        QCOMPARE(Fensterteile::Statusfeld(f, 3)->text(), QStringLiteral("ZANTOR-weg (nicht vorhanden)"));
        const QSet<int> davor = FertigeAuftraege();
        benutzer.Antworte(101); // "Drucker"
        Fensterteile::Aktion(f, "Action_ZOFExport")->trigger();
        QCOMPARE(m.Zelle(s.HW_S(), 1),
                 QStringLiteral("Fehler: Druck fehlgeschlagen (Der gewählte Drucker 'ZANTOR-weg' ist nicht vorhanden), gespeichert "
                                "als <ZOF_SdU_Müller-Lüdenscheidt_B1234565_2104-2104.pdf>"));
        QTest::qWait(1000);
        QCOMPARE(FertigeAuftraege(), davor);
        m.SetzeGeaendert(false);
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }
};

QTEST_MAIN(TestDrucken)
#include "TestDrucken.moc"
