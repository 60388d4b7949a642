#include "SkriptBenutzer.h"
#include "Fensterteile.h"
#include "Testdaten.h"
#include "auxiliary/Dokumente.h"
#include "output/Drucken.h"
#include "output/Druckvorschau.h"
#include "output/PdfFormular.h"
#include "platform/Registrierung.h"
#include "register/RegisterAnsicht.h"
#include "register/RegisterModell.h"
#include "register/TFZANTOR.h"
#include "start/ProgrammKontext.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace {

const QString Queue = QStringLiteral("ZANTORPDF");
const QString ZweiteQueue = QStringLiteral("ZANTORPDF2");
const QString Instanz = QStringLiteral("ZANTOR");
const QString Instanzkonfiguration = QStringLiteral("/etc/cups/cups-pdf-ZANTOR.conf");
const QString CupsPdf = QStringLiteral("/usr/lib/cups/backend/cups-pdf");

QString Ausgabeordner() { return QDir::tempPath() + QStringLiteral("/zantor-cups-pdf"); }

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

/** The next PDF that the virtual printer writes. */
QString NeuesterDruck(const QStringList& vorher)
{
    for (int i = 0; i < 120; ++i) {
        const QStringList jetzt = QDir(Ausgabeordner()).entryList({"*.pdf"}, QDir::Files, QDir::Time);
        for (const QString& datei : jetzt)
            if (!vorher.contains(datei)) {
                QTest::qWait(500); // let the backend finish the file
                return QDir(Ausgabeordner()).filePath(datei);
            }
        QTest::qWait(500);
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

QByteArray GefuelltesFormular()
{
    PdfFormular pdf;
    QString fehler;
    if (!pdf.Lade(QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/ZOF-Vorlage.pdf"), fehler))
        return {};
    pdf.SetzeWert("ZOF_Nachname", "Müller-Lüdenscheidt");
    pdf.SetzeWert("ZOF_Vorname", "Weiß");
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
        konf.write("Out " + Ausgabeordner().toUtf8() + "\n");
        konf.close();
        for (const QString& q : {Queue, ZweiteQueue})
            QVERIFY(Lauf("lpadmin", {"-p", q, "-E", "-v", "cups-pdf:/" + Instanz, "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"}) == 0);
        // The default printer of this test only: the CUPS client reads it from the environment.
        qputenv("LPDEST", Queue.toUtf8());
    }

    void cleanupTestCase()
    {
        RaeumeAuf();
        if (m_gestartet)
            Lauf("pkill", {"-x", "cupsd"});
    }

    void ueberCupsKommenDieWerteAn()
    {
        const QByteArray formular = GefuelltesFormular();
        QVERIFY(!formular.isEmpty());
        const QStringList vorher = QDir(Ausgabeordner()).entryList({"*.pdf"});
        QString fehler;
        QVERIFY2(Drucken::UeberCups(formular, Queue, "ZOF_SdU_Test.pdf", fehler), qPrintable(fehler));
        const QString gedruckt = NeuesterDruck(vorher);
        QVERIFY2(!gedruckt.isEmpty(), "Kein Druck angekommen");
        QByteArray text;
        QCOMPARE(Lauf("pdftotext", {"-layout", gedruckt, "-"}, &text), 0);
        const QString t = QString::fromUtf8(text);
        QVERIFY2(t.contains("Müller-Lüdenscheidt"), qPrintable(t));
        QVERIFY(t.contains("0321 005 1"));
        const qsizetype sued = t.indexOf("Grundschule Süd");
        const qsizetype weg = t.indexOf("Weißdornweg 3");
        QVERIFY(sued >= 0 && weg > sued && t.mid(sued, weg - sued).contains('\n')); // still its own line
    }

    void direktKommtEineSeiteAn()
    {
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(Queue));
        const QByteArray formular = GefuelltesFormular();
        const QStringList vorher = QDir(Ausgabeordner()).entryList({"*.pdf"});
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

    void uebersichtKommtAufDerWarteschlangeAn()
    {
        tUebersicht u;
        u.Breiten = {40, 160};
        u.Zeilen.push_back({{"#", {}, {}, true, false}, {"Langname", {}, {}, true, false}});
        for (int z = 1; z <= 60; ++z)
            u.Zeilen.push_back({{QString::number(z), {}, {}, false, true}, {QStringLiteral("Müller-Lüdenscheidt %1").arg(z), {}, {}, false, false}});
        TFDruckvorschau vorschau([u] { return u; }, tDrucklayout(), Queue);
        const QStringList vorher = QDir(Ausgabeordner()).entryList({"*.pdf"});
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
            const QStringList vorher = QDir(Ausgabeordner()).entryList({"*.pdf"});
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

        const QStringList vorher = QDir(Ausgabeordner()).entryList({"*.pdf"});
        tabelle->setCurrentIndex(m.index(1, s.NN_S));
        benutzer.Antworte(101); // "Drucker"
        Fensterteile::Aktion(f, "Action_ZOFExport")->trigger();
        QCOMPARE(m.Zelle(s.HW_S, 1), QStringLiteral("Export nach <ZOF_SdU_Müller-Lüdenscheidt_B1234565_2104-2104.pdf>"));
        const QString gedruckt = NeuesterDruck(vorher);
        QVERIFY2(!gedruckt.isEmpty(), "Kein Druck angekommen");
        QCOMPARE(Drucken::AktuellerDrucker(kontext.AktuellerDrucker), erwarteterAktuellerDrucker);
        QCOMPARE(Fensterteile::Statusfeld(f, 3)->text(), ZweiteQueue);
        if (modus == 0) {
            QByteArray text;
            QCOMPARE(Lauf("pdftotext", {"-layout", gedruckt, "-"}, &text), 0);
            QVERIFY2(QString::fromUtf8(text).contains("Müller-Lüdenscheidt"), text.constData());
        }
        m.SetzeGeaendert(false);
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }
};

QTEST_MAIN(TestDrucken)
#include "TestDrucken.moc"
