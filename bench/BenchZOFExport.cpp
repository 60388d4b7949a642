// Times the batch export of change notifications: 500 rows written as filled PDF forms, beside the
// floor of one form: what qpdf alone does for it, the template loaded, the same fields filled with the
// same values (qpdf making their appearances) and written.
#include "Messung.h"
#include "StummeDialoge.h"
#include "app/Auswahl.h"
#include "basis/Benutzerdialoge.h"
#include "output/Exportpruefung.h"
#include "output/Formularfuellung.h"
#include "output/PdfFormular.h"
#include "output/ZOFExport.h"
#include "platform/Speicher.h"
#include "register/RegisterModell.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

/** qpdf alone: the template loaded, the fields named in `werte` set (qpdf making their appearances), written to `ziel`. */
bool QpdfBoden(const QString& vorlage, const QList<Formularfuellung::tFeldwert>& werte, const QString& ziel)
{
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(vorlage).constData());
        QPDFAcroFormDocumentHelper formular(pdf);
        int gesetzt = 0;
        for (QPDFFormFieldObjectHelper feld : formular.getFormFields()) {
            const QString name = QString::fromStdString(feld.getFullyQualifiedName());
            for (const Formularfuellung::tFeldwert& w : werte)
                if (w.Titel == name && !w.Wert.isEmpty()) {
                    feld.setV(w.Wert.toStdString(), true);
                    ++gesetzt;
                }
        }
        // The floor fills what the export fills.
        if (gesetzt == 0)
            return false;
        formular.generateAppearancesIfNeeded();
        QPDFWriter schreiber(pdf, QFile::encodeName(ziel).constData());
        schreiber.write();
        return true;
    } catch (const std::exception& fehler) {
        std::fprintf(stderr, "qpdf: %s\n", fehler.what());
        return false;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Speicher::BehalteFreienSpeicher();
    const int zeilen = argc > 1 ? QByteArray(argv[1]).toInt() : 500;
    // A second argument: the folder the forms are written to and left in (for the comparison with pdftk);
    // a third, "nur": the export alone, without the floors (many thousands of forms).
    const QString behalten = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool nurExport = argc > 3 && QByteArray(argv[3]) == "nur";
    const QString vorlage = QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/ZOF-Vorlage.pdf");
    QTemporaryDir ordner;
    QTemporaryDir bodenordner;
    RegisterModell modell;
    // Built as loading a file builds it: not a step of the history.
    std::optional<RegisterModell::tNeuerStand> neu(std::in_place, modell);
    modell.SetUpsgMA({QStringLiteral("21/03"), QStringLiteral("21/04"), QStringLiteral("21/05"), QStringLiteral("21/06"), QStringLiteral("21/07"),
                      QStringLiteral("21/08")},
                     0);
    modell.SetzeZeilenzahl(zeilen + 1);
    const tSpalten& s = modell.Spalten();
    for (int z = 1; z <= zeilen; ++z) {
        modell.SetzeZelle(s.NN_S(), z, QStringLiteral("Müller-Lüdenscheidt%1").arg(z));
        modell.SetzeZelle(s.VN_S(), z, QStringLiteral("Jürgen"));
        modell.SetzeZelle(s.GD_S(), z, QStringLiteral("01.02.1970"));
        modell.SetzeZelle(s.LN_S(), z, QStringLiteral("B1234565"));
        modell.SetzeZelle(s.VS_S(), z, QStringLiteral("1"));
        for (int i = 1; i <= 6; ++i)
            modell.SetzeZelle(modell.GMS(i), z, QString::number(i + 3));
        modell.SetzeKaestchen(0, z, true);
        modell.SetzeKaestchen(s.UV_S(), z, true);
    }
    // What the benchmark does with it is recorded, as for the user.
    neu.reset();
    tMADat madat;
    madat.Monate = modell.BestimmeMonate();
    madat.PDFPath = (behalten.isEmpty() ? ordner.path() : behalten) + QLatin1Char('/');
    madat.ZOFVorlage = vorlage;
    madat.ZOFParameter.Schulnummer = QStringLiteral("123456");
    madat.ZOFParameter.Dienststelle = QStringLiteral("Grundschule Süd~Weißdornweg 3~12345 Musterstadt");
    if (nurExport) {
        StummeDialoge dialoge(idOK, 100);
        PdfFormular pdf;
        ZOFExport::tUmgebung umgebung{dialoge, pdf, [] { return QDate(2021, 12, 1); }, {}};
        const double cpu = CpuMs();
        ZOFExport::ExportiereZeilen(modell, madat, ZOFExport::tModus::PDFDatei, umgebung);
        Ergebnis("export_cpu_ms_je_formular", (CpuMs() - cpu) / zeilen);
        return static_cast<int>(QDir(madat.PDFPath).entryList({QStringLiteral("ZOF_*.pdf")}).size()) == zeilen ? 0 : 1;
    }
    // The values of the first row, as the export fills them in.
    const QList<Formularfuellung::tFeldwert> werte = Formularfuellung::Feldwerte(
        Formulardaten::Kollegendaten2MADaten(modell, 1, madat.Monate, madat.PDFPath, QString()), madat.ZOFParameter, QDate(2021, 12, 1));
    // The floor: qpdf loads the template, fills the same fields with the same values (qpdf's own
    // appearances) and writes it to a file (no sync, as the batch's files).
    QElapsedTimer uhr;
    uhr.start();
    double cpu = CpuMs();
    for (int i = 0; i < zeilen; ++i) {
        if (!QpdfBoden(vorlage, werte, bodenordner.filePath(QStringLiteral("boden-%1.pdf").arg(i))))
            return 1;
    }
    const double boden = double(uhr.elapsed()) / zeilen;
    const double bodenCpu = (CpuMs() - cpu) / zeilen;
    // Below that floor: the template loaded and written unchanged, nothing filled.
    uhr.restart();
    cpu = CpuMs();
    for (int i = 0; i < zeilen; ++i) {
        PdfFormular leer;
        QString fehler;
        if (!leer.Lade(vorlage, fehler))
            return 1;
        const auto bytes = leer.AlsBytes(fehler);
        QFile datei(bodenordner.filePath(QStringLiteral("leer-%1.pdf").arg(i)));
        if (!bytes || !datei.open(QIODevice::WriteOnly) || datei.write(*bytes) != bytes->size())
            return 1;
    }
    const double ungefuelltCpu = (CpuMs() - cpu) / zeilen;

    StummeDialoge dialoge(idOK, 100);
    PdfFormular pdf;
    ZOFExport::tUmgebung umgebung{dialoge, pdf, [] { return QDate(2021, 12, 1); }, {}};
    uhr.restart();
    cpu = CpuMs();
    ZOFExport::ExportiereZeilen(modell, madat, ZOFExport::tModus::PDFDatei, umgebung);
    const double form = double(uhr.elapsed()) / zeilen;
    const double formCpu = (CpuMs() - cpu) / zeilen;
    const int geschrieben = static_cast<int>(QDir(madat.PDFPath).entryList({QStringLiteral("ZOF_*.pdf")}).size());
    Ergebnis("export_ms_je_formular", form);
    Ergebnis("export_cpu_ms_je_formular", formCpu);
    Ergebnis("boden_ms_je_formular", boden);
    Ergebnis("boden_cpu_ms_je_formular", bodenCpu);
    Ergebnis("ungefuellt_cpu_ms_je_formular", ungefuelltCpu);
    if (!behalten.isEmpty())
        return geschrieben == zeilen ? 0 : 1;
    // The steps of the export, row by row, measured alone.
    {
        qint64 t[5] = {};
        QElapsedTimer u2;
        for (int z = 1; z <= zeilen; ++z) {
            u2.restart();
            tKolMAZOFDaten k = Formulardaten::Kollegendaten2MADaten(modell, z, madat.Monate, madat.PDFPath + QStringLiteral("x"), QString());
            t[0] += u2.nsecsElapsed();
            u2.restart();
            Exportpruefung::PruefeKollegendaten(k, madat.ZOFParameter, [] { return QDate(2021, 12, 1); });
            t[1] += u2.nsecsElapsed();
            u2.restart();
            Formularfuellung::LadeVorlage(pdf, vorlage);
            t[2] += u2.nsecsElapsed();
            u2.restart();
            Formularfuellung::FuelleFormular(pdf, k, madat.ZOFParameter, QDate(2021, 12, 1), dialoge);
            t[3] += u2.nsecsElapsed();
            u2.restart();
            QString f;
            pdf.Speichere(k.FN, f);
            t[4] += u2.nsecsElapsed();
        }
        std::printf("Schritte je Zeile: Daten %.2f, Prüfung %.2f, Laden %.2f, Füllen %.2f, Speichern %.2f ms\n", t[0] / 1e6 / zeilen,
                    t[1] / 1e6 / zeilen, t[2] / 1e6 / zeilen, t[3] / 1e6 / zeilen, t[4] / 1e6 / zeilen);
    }
    // The parts of one form, measured alone.
    tKolMAZOFDaten daten = Formulardaten::Kollegendaten2MADaten(modell, 1, madat.Monate, madat.PDFPath, QString());
    qint64 laden = 0, fuellen = 0, speichern = 0;
    for (int i = 0; i < zeilen; ++i) {
        uhr.restart();
        Formularfuellung::LadeVorlage(pdf, vorlage);
        laden += uhr.nsecsElapsed();
        uhr.restart();
        Formularfuellung::FuelleFormular(pdf, daten, madat.ZOFParameter, QDate(2021, 12, 1), dialoge);
        fuellen += uhr.nsecsElapsed();
        uhr.restart();
        QString fehler;
        pdf.Speichere(ordner.filePath(QStringLiteral("teil-%1.pdf").arg(i)), fehler);
        speichern += uhr.nsecsElapsed();
    }
    std::printf("je Formular: Laden %.2f ms, Füllen %.2f ms, Speichern %.2f ms\n", laden / 1e6 / zeilen, fuellen / 1e6 / zeilen,
                speichern / 1e6 / zeilen);
    std::printf("%d Formulare (%d geschrieben): %.2f ms je Formular, Boden (qpdf: Vorlage laden, füllen, schreiben) %.2f ms, Faktor %.2f; "
                "nur laden und schreiben %.2f ms CPU\n",
                zeilen, geschrieben, form, boden, form / boden, ungefuelltCpu);
    return geschrieben == zeilen ? 0 : 1;
}
