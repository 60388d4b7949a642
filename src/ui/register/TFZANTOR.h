#pragma once

#include "output/ZOFExport.h"
#include "platform/Dateistand.h"
#include "start/Programmstart.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class Ausgabedialoge;
class QLabel;
class QMenu;
class QSlider;
class QToolBar;
class PdfFormular;
class RegisterAnsicht;
class Registerwaechter;
class RegisterModell;
class Suchleiste;
class QToolButton;
class Zeilenpruefung;
struct tKolMAZOFDaten;
struct tUebersicht;

/**
 * The main window: the register table with its tool bar, menus, context menu, status bar and zoom
 * slider. It runs the start-up of the run it is given and ends that run with the save question.
 * Its widgets and actions are its own; they carry object names by which tests find them.
 */
class THilfe;

class TFZANTOR : public QMainWindow {
    Q_OBJECT

public:
    TFZANTOR(tProgrammKontext& kontext, Ausgabedialoge& dialoge, QWidget* parent = nullptr);
    ~TFZANTOR() override;

    /**
     * Shows the window and runs the start-up with the command line (without the program itself). A
     * stopped start-up closes the window again; the caller ends the program.
     */
    tStartErgebnis Starte(const QStringList& argumente);

    /** The register the window shows. */
    RegisterModell& Modell() const { return *m_modell; }

    /**
     * Shows a topic of the manual as the settings say: in the help window from the help file, or in the
     * browser from the help server (also when the help file is missing). `nurHilfedatei`: nothing without
     * the help file.
     */
    void ZeigeHilfe(const QString& thema, bool nurHilfedatei = false);
    /** The open help window, if any. */
    THilfe* Hilfefenster() const;

    /** Refreshes status-bar panels 1 to 4. */
    void UpdatestatusBar();
    /** When the images of the school's icon store are put in: at once, or after the next paint (at the start). */
    enum class tSymbole { Sofort, NachDemBild };
    /**
     * Applies appearance, zoom, filter setting and menu visibility; the window keeps its place and size
     * (the start places it before).
     */
    void ApplyUser(tSymbole symbole = tSymbole::Sofort);
    void atb_ZoomChanged();
    void StatusBarPanelDblClick(int panel);

    void Action_AbrechnungsdatenImportExecute();
    void Action_AbrechungsDateiFestlegenExecute();
    void Action_QuendoImportExecute();
    void HM_InfoClick();
    void Action_AbrechungszeitraumZuordnenExecute();
    void Action_MAOeffnenExecute();
    void Action_MASpeichernExecute();
    void Action_MASpeichernUnterExecute();
    void Action_FruehereFassungExecute();
    /** "Frühere Zeiträume…": a closed period from the archive, read-only. */
    void Action_FruehereZeitraeumeExecute();
    /** "Verlauf der Lehrkraft…" (context menu): the history of the current row's teacher. */
    void PM_VerlaufLehrkraftClick();
    void Action_UebersichtExportExecute();
    void Action_UebersichtPrintExecute();
    void Action_DrucklayoutKonfigurierenExecute();
    void Action_ZOFExportExecute();
    void Action_ZOFExportAlleExecute();
    void Action_PrinterSetupExecute();
    void Action_ZeileEinfuegenExecute();
    void Action_ZeileLoeschenExecute();
    /** "Einstellungen": the settings dialog; saved, the settings file is written and the window refreshed. */
    void Action_ZOFParameterIOExecute();
    /** "Auswertung…": the charts of the register as it stands, in a window of their own beside the register. */
    void Action_AuswertungExecute();
    /** The choice of the printer control (status-bar panel 4). */
    void WaehleMADruckerModus();
    void Action_RueckgaengigExecute();
    void Action_WiederholenExecute();
    void Action_SuchenExecute();
    void HM_EndeClick();
    void HM_BedienungsanleitungClick();
    void HM_AusfuellanleitungClick();
    void HM_Ausfuellanleitung2Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void ErzeugeAktionen();
    void ErzeugeMenues();
    void ErzeugeWerkzeugleiste();
    void ErzeugeStatusleiste();
    QAction* NeueAktion(const QString& name, const QString& beschriftung, const QString& hinweis, const QString& symbol,
                        const QKeySequence& taste = {});
    QAction* Menueeintrag(const QString& name, QAction* aktion, const QKeySequence& eigeneTaste, const QString& eigenerHinweis = {});
    bool FormKeyDown(QKeyEvent* taste);
    bool FormCloseQuery();
    void FormClose();
    /** The placement of the window, its zoom and whether it is maximised, into the record. */
    void MerkeFensterLage();
    /** The stored placement (checked against the screens, its size kept on the screen) and zoom applied. */
    void SetzeFensterLage();
    /** The start-up's part of the window: the help menu and the table shown. */
    void ZeigeTabelle();
    int AktuellerDruckerIndex() const;
    QString AktuellerDrucker() const;
    ZOFExport::tUmgebung ExportUmgebung();
    void ZeigeKontextmenue(const QPoint& global);
    /** Shows "Zeige PDF-Datei" only when the current row's hint names a written file that exists. */
    void pmZOFPopup();
    int AktuelleZeile() const;
    /** After the user changed a cell: mark correction, row sum, status bar. */
    void asgMACellsChanged(int spalte, int zeile);
    /** The register as an overview, with the colours the window shows. */
    tUebersicht Uebersicht() const;
    /** Where "Einstellungen speichern" of the print settings keeps them. */
    QString DrucklayoutDatei() const;

    /** Opens a file of the help folder with the program the desktop associates with it; nothing if missing. */
    void OeffneHilfedatei(const QString& name);
    QPointer<THilfe> m_hilfe;
    void HinweisspalteLoeschen();
    void AlleHinweiseLoeschen();
    /** The live check's results changed: signs, error count, the filter of rows with errors. */
    void NachPruefung();
    /** Tells a screen reader what the check changed: the current row's result, the count of faulty rows. */
    void SageNeuePruefung(qsizetype fehler);
    /** The status bar's count of rows the export would refuse. */
    void ZaehleFehlerzeilen();
    /** Whether the count is asked for after the next paint. */
    bool m_zaehlungBestellt = false;
    /** To the next row below the current one that the export would refuse (round at the end). */
    void GeheZumNaechstenFehler();
    /** Shows only the rows the export would refuse, or all again. */
    void NurZeilenMitFehlern(bool an);
    /** Goes to a teacher the find bar names: from the current row on (`neu`) or to the next match. */
    void Suche(const QString& text, bool vorwaerts, bool neu);
    /** Undoes (`zurueck`) or redoes the last step of the register. */
    void WendeVerlaufAn(bool zurueck);
    void NachVerlaufsschritt();
    void PDFDateiZeigen();
    QString PDFDateiDerZeile() const;

    tProgrammKontext& m_kontext;
    tMADat& m_madat;
    tModulStartParameter& m_start;
    Ausgabedialoge& m_dialoge;
    std::unique_ptr<PdfFormular> m_pdf; ///< the one form engine of the run
    RegisterModell* m_modell = nullptr;
    bool m_gestoppt = false;
    /** The start-up is through: from now on the title tells when no register is open. */
    bool m_gestartet = false;

    RegisterAnsicht* asgMA = nullptr;
    Suchleiste* m_suchleiste = nullptr;
    Zeilenpruefung* m_pruefung = nullptr;
    QToolButton* m_fehlerknopf = nullptr;
    /** What a screen reader last heard of the export check: the row, its result, the count of faulty rows. */
    struct {
        int Zeile = -1;
        QString Stand;
        qsizetype Fehler = -1;
    } m_gesagtePruefung;

    // The action list; menus and tool-bar buttons are bound to these.
    QAction* Action_AbrechnungsdatenImport = nullptr;
    QAction* Action_AbrechungsDateiFestlegen = nullptr;
    QAction* Action_AbrechungszeitraumZuordnen = nullptr;
    QAction* Action_MAOeffnen = nullptr;
    QAction* Action_MASpeichern = nullptr;
    QAction* Action_MASpeichernUnter = nullptr;
    QAction* Action_FruehereFassung = nullptr;
    QAction* Action_FruehereZeitraeume = nullptr;
    QAction* Action_QuendoImport = nullptr;
    QAction* Action_UebersichtExport = nullptr;
    QAction* Action_UebersichtPrint = nullptr;
    QAction* Action_DrucklayoutKonfigurieren = nullptr;
    QAction* Action_ZOFExport = nullptr;
    QAction* Action_ZOFExportAlle = nullptr;
    QAction* Action_PrinterSetup = nullptr;
    QAction* Action_ZOFParameterIO = nullptr;
    QAction* Action_ZeileEinfuegen = nullptr;
    QAction* Action_ZeileLoeschen = nullptr;
    QAction* Action_Suchen = nullptr;
    QAction* Action_Auswertung = nullptr;
    QAction* Action_NurFehler = nullptr;
    QAction* Action_Rueckgaengig = nullptr;
    QAction* Action_Wiederholen = nullptr;

    // Menu items that are not actions of the list.
    QAction* HM_HinweisspalteLoeschen = nullptr;
    QAction* HM_AlleHinweiseLoeschen = nullptr;
    QAction* HM_Ende = nullptr;
    QAction* HM_Bedienungsanleitung = nullptr;
    QAction* HM_Ausfuellanleitung = nullptr;
    QAction* HM_Ausfuellanleitung2 = nullptr;
    QAction* HM_Info = nullptr;
    QAction* PM_PDFDateiZeigen = nullptr;
    QAction* PM_VerlaufLehrkraft = nullptr;
    QAction* PM_PDFDateiZeigenTrenner = nullptr;

    QMenu* pmZOF = nullptr;    ///< context menu of the window and the table
    QMenu* pmAbrZOF = nullptr; ///< drop-down of "Abrechnung"
    QMenu* pmExpZOF = nullptr; ///< drop-down of "ZOF-Export"
    QMenu* pmMAAZOF = nullptr; ///< drop-down of "Speichern"
    QToolBar* Werkzeugleiste = nullptr;
    std::array<QLabel*, 6> Statusfelder{};
    QSlider* atb_Zoom = nullptr;
    /** Watches the register file and its folder: a save by another program shows in the status bar. */
    Registerwaechter* m_dateiwaechter = nullptr;
    tDateistand m_gepruefterStand; ///< the stand last compared with the disk
    bool m_fremdGeaendert = false;
    bool m_plattePruefen = true;

public:
    /** Writes the recovery copy of unsaved changes (every minute while the window is open). */
    void SichereUngespeichertes();
};
