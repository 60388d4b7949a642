// The main window's output: change notifications (export, printer), the overview (export, print, layout)
// and the evaluation.
#include "ui/register/TFZANTOR.h"

#include "basis/Farben.h"
#include "output/Ausgabedialoge.h"
#include "output/Formulardaten.h"
#include "output/Lehrkraftverlauf.h"
#include "output/PdfFormular.h"
#include "output/Standardexport.h"
#include "output/ZOFExport.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Pruefergebnis.h"
#include "register/RegisterModell.h"
#include "ui/basis/Zugaenglichkeit.h"
#include "ui/output/Druckvorschau.h"
#include "ui/output/Formulardruck.h"
#include "ui/output/TFAuswertung.h"
#include "ui/output/TFVerlauf.h"
#include "ui/register/RegisterAnsicht.h"

#include <QPrinterInfo>

// --- change notifications -------------------------------------------------------------------------

ZOFExport::tUmgebung TFZANTOR::ExportUmgebung()
{
    // The callback captures only the window, so m_madat and the current printer are read when a
    // form is printed, not when the environment is built. It must therefore not be called after
    // the window is gone.
    return {m_dialoge, *m_pdf, m_kontext.Heute, [this](const QString& d, PdfFormular& f, const tKolMAZOFDaten& k, QString& fehler) {
                return Formulardruck::Drucke(d, f, k, m_madat, m_kontext.AktuellerDrucker, m_dialoge, fehler);
            }};
}

void TFZANTOR::Action_ZOFExportExecute()
{
    ZOFExport::tUmgebung umgebung = ExportUmgebung();
    // A named local, so the step lives until the method ends and spans the export. As an unnamed
    // temporary it would be destroyed on this line, before the export begins.
    RegisterModell::tSchritt schritt(*m_modell, QStringLiteral("ZOF-Export"));
    // The row is taken once, before the export, so the hint read out below belongs to the exported
    // row even if the selection has moved meanwhile.
    const int zeile = AktuelleZeile();
    const bool exportiert = ZOFExport::ExportiereAktuelleZeile(*m_modell, zeile, m_madat, umgebung);
    UpdatestatusBar();
    // The hint column says the result; a screen reader hears it at once.
    if (exportiert && m_modell->Spalten().HW_S() >= 0)
        Zugaenglichkeit::Sage(asgMA, m_modell->Zelle(m_modell->Spalten().HW_S(), zeile));
}

void TFZANTOR::Action_ZOFExportAlleExecute()
{
    ZOFExport::tUmgebung umgebung = ExportUmgebung();
    RegisterModell::tSchritt schritt(*m_modell, QStringLiteral("ZOF-Export"));
    const QList<int> zeilen = ZOFExport::ExportiereAlle(*m_modell, m_madat, umgebung);
    UpdatestatusBar();
    // Without rows or without a hint column (negative index) there is nothing to count, and Zelle
    // must not be asked for such a column.
    const int hw = m_modell->Spalten().HW_S();
    if (zeilen.isEmpty() || hw < 0)
        return;
    // The result is read back from the hint cells after the export: with 5 rows returned and 3
    // hints that parse as exported, the message says 3 exported and 2 not.
    const qsizetype exportiert = std::count_if(zeilen.begin(), zeilen.end(),
                                               [&](int zeile) { return tPruefergebnis::AusHinweis(m_modell->Zelle(hw, zeile)).IstExportiert(); });
    Zugaenglichkeit::Sage(
        asgMA, QStringLiteral("ZOF-Export: %1 exportiert, %2 nicht (siehe Hinweisspalte)").arg(exportiert).arg(zeilen.size() - exportiert));
}

void TFZANTOR::WaehleMADruckerModus()
{
    if (ZOFExport::WaehleMADruckerModus(m_madat, m_dialoge))
        UpdatestatusBar();
}

void TFZANTOR::Action_PrinterSetupExecute()
{
    // The printer chosen in the register data comes first; the program's current printer only
    // fills in when that is empty.
    const QString gewaehlterDrucker = Formulardruck::GewaehlterDrucker(m_madat);
    const QString aktuell = gewaehlterDrucker.isEmpty() ? AktuellerDrucker() : gewaehlterDrucker;
    // If the dialog returns no value, the register data, the current printer and the status bar
    // all stay as they are.
    if (const auto gewaehlt = m_dialoge.ZeigeDruckerwahl(aktuell)) {
        // Index and name are kept in step: with the printers A and B, choosing B stores 1 and "B".
        // A name that is not in the list gives -1, and the name is then stored empty.
        m_madat.MAPrinterIndex = static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(*gewaehlt));
        m_madat.MAPrinterName = m_madat.MAPrinterIndex >= 0 ? *gewaehlt : QString();
        // The chosen printer is the program's current one: the overview print and later prints use it.
        if (!gewaehlt->isEmpty())
            m_kontext.AktuellerDrucker = *gewaehlt;
        UpdatestatusBar();
    }
}

// --- overview: export, print preview, print settings ----------------------------------------------------

tUebersicht TFZANTOR::Uebersicht() const
{
    const QPalette palette = this->palette();
    Uebersicht::tRegisterFarben farben{Farben::AusWindowsFarbe(m_madat.ZeilenwechselFarbe, palette), palette.color(QPalette::Base)};
    tUebersicht u = Uebersicht::AusRegister(*m_modell, farben);
    u.Schriftart = m_kontext.Drucklayout.Schriftart;
    // The layout's size is scaled and rounded to a whole number: 12 becomes 9, and 10 gives 7.5,
    // which is rounded to 8.
    u.Schriftgroesse = qRound(m_kontext.Drucklayout.Schriftgroesse * 0.75);
    return u;
}

QString TFZANTOR::DrucklayoutDatei() const
{
    // The parts are joined without a separator, so one of them has to bring it along.
    return m_start.Schulpath + UebersichtDruck::DateiName;
}

void TFZANTOR::Action_UebersichtExportExecute()
{
    // The default folder is written into the shared context, not into a copy, so later exports
    // start from it as well.
    if (m_kontext.Exportformat.Ordner.isEmpty())
        m_kontext.Exportformat.Ordner = m_start.Schulpath;
    Standardexport::Standardexport(Uebersicht(), QLatin1Char(' '), QString(), m_kontext.Exportformat, m_dialoge, m_kontext.Drucklayout);
}

void TFZANTOR::Action_UebersichtPrintExecute()
{
    // The preview gets a function instead of a finished overview, so it can build the overview
    // again from the register whenever it calls it.
    auto* vorschau = new TFDruckvorschau([this] { return Uebersicht(); }, m_kontext.Drucklayout, AktuellerDrucker(), this);
    vorschau->setObjectName(QStringLiteral("TFDruckvorschau"));
    vorschau->setAttribute(Qt::WA_DeleteOnClose);
    connect(vorschau, &TFDruckvorschau::DruckFehlgeschlagen, this,
            [this](const QString& meldung) { m_dialoge.ZeigeMeldung(meldung, mtError, {mbOK}); });
    // With WA_DeleteOnClose the dialog is deleted as exec() ends, so vorschau must not be used
    // after this line.
    vorschau->exec();
}

void TFZANTOR::Action_AuswertungExecute()
{
    // One evaluation window at a time: opened again, it shows the register as it stands now.
    if (auto* alt = findChild<TFAuswertung*>(QStringLiteral("TFAuswertung")))
        alt->close();
    auto* fenster = new TFAuswertung(Auswertung::AusRegister(*m_modell), m_dialoge, AktuellerDrucker(), this);
    // show() returns at once, so the window has to outlive this method and delete itself on
    // closing. Otherwise closed windows would pile up as children of the main window.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
}

void TFZANTOR::PM_VerlaufLehrkraftClick()
{
    const int zeile = AktuelleZeile();
    const int nummer = m_modell->Spalten().LN_S();
    // The order of the tests matters: the cell is read only once row and column are known to be
    // valid. A number made of blanks counts as missing.
    if (zeile < 1 || nummer < 0 || m_modell->Zelle(nummer, zeile).trimmed().isEmpty()) {
        m_dialoge.ZeigeTitelMeldung(QStringLiteral("Verlauf der Lehrkraft"), QStringLiteral("Keine Personalnummer"),
                                    QStringLiteral("Der Verlauf folgt einer Lehrkraft über ihre Personalnummer (Spalte \"ZOF.-Nr.\")."),
                                    mtInformation, {mbOK});
        return;
    }
    // The archive lies beside the register in use. While an archived period is shown, the register in use
    // is the one on disk that it came from (the period shown is in the archive already).
    const QString registerdatei = !m_madat.MADatei.isEmpty() ? m_madat.MADatei : m_madat.MADateiNichtGeoeffnet;
    // Stays empty unless an archived period is shown; otherwise the history uses the register in
    // memory, including changes not yet saved.
    RegisterModell aufDerPlatte;
    const bool archiv = !m_madat.Archiv.isEmpty();
    if (archiv)
        Mehrarbeitsdatei::LiesOhneFragen(registerdatei, m_madat.CryptKey, aufDerPlatte);
    // The personnel number comes from the row on screen in both cases, even when the register
    // itself was read from disk.
    const Lehrkraftverlauf::tVerlauf verlauf = Lehrkraftverlauf::Verlauf(archiv ? aufDerPlatte : *m_modell, registerdatei, m_madat.CryptKey,
                                                                         m_madat.PDFPath, m_modell->Zelle(nummer, zeile));
    auto* fenster =
        new TFVerlauf(verlauf, m_modell->Lehrkraft(zeile) + QStringLiteral(" (") + m_modell->Zelle(nummer, zeile).trimmed() + QLatin1Char(')'), this);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
}

void TFZANTOR::Action_DrucklayoutKonfigurierenExecute()
{
    TFDruckeinstellungen dialog(m_kontext.Drucklayout, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The layout applies from here on, whether or not it is also saved. If writing the file fails,
    // the message names the path and the new layout stays in force.
    m_kontext.Drucklayout = dialog.Layout();
    if (dialog.Speichern() && !UebersichtDruck::SpeichereLayout(m_kontext.Drucklayout, DrucklayoutDatei()))
        m_dialoge.ZeigeTitelMeldung(QStringLiteral("Druckeinstellungen"), QStringLiteral("Die Druckeinstellungen wurden nicht gespeichert"),
                                    DrucklayoutDatei(), mtError, {mbOK});
}
