#pragma once

#include "app/MADat.h"
#include "output/ZOFExport.h"
#include "app/StartParameter.h"
#include "auxiliary/IconDat.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "platform/Registrierung.h"

#include "output/UebersichtDruck.h"

#include <QMainWindow>
#include <QPointer>

#include <QDate>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Benutzerdialoge;
class QLabel;
class QMenu;
class QSlider;
class QToolBar;
class QToolButton;
class PdfFormular;
class RegisterAnsicht;
struct tKolMAZOFDaten;
class RegisterModell;

/**
 * The main window: the register table with its tool bar, menus, context menu, status bar and zoom
 * slider. It runs the start-up when its event loop first turns, and ends the run with the save question.
 */
class TFZANTOR : public QMainWindow {
    Q_OBJECT

public:
    /**
     * `argumente` is the command line without the program itself; `registrierung` the registry the
     * start-up reads the Quendo installation from.
     */
    TFZANTOR(tMADat& madat, tModulStartParameter& start, Benutzerdialoge& dialoge, QStringList argumente,
             Registrierung registrierung = Registrierung(), QWidget* parent = nullptr);
    ~TFZANTOR() override;

    RegisterModell& Modell() const { return *m_modell; }
    RegisterAnsicht* asgMA = nullptr;

    // The action list; menus and tool-bar buttons are bound to these.
    QAction* Action_AbrechnungsdatenImport = nullptr;
    QAction* Action_AbrechungsDateiFestlegen = nullptr;
    QAction* Action_AbrechungszeitraumZuordnen = nullptr;
    QAction* Action_MAOeffnen = nullptr;
    QAction* Action_MASpeichern = nullptr;
    QAction* Action_MASpeichernUnter = nullptr;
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

    // Menu items that are not actions of the list.
    QAction* HM_HinweisspalteLoeschen = nullptr;
    QAction* HM_AlleHinweiseLoeschen = nullptr;
    QAction* HM_Ende = nullptr;
    QAction* HM_Bedienungsanleitung = nullptr;
    QAction* HM_Ausfuellanleitung = nullptr;
    QAction* HM_Ausfuellanleitung2 = nullptr;
    QAction* HM_Info = nullptr;
    QAction* PM_PDFDateiZeigen = nullptr;
    QAction* PM_PDFDateiZeigenTrenner = nullptr;

    QMenu* pmZOF = nullptr;     ///< context menu of the window and the table
    QMenu* pmAbrZOF = nullptr;  ///< drop-down of "Abrechnung"
    QMenu* pmExpZOF = nullptr;  ///< drop-down of "ZOF-Export"
    QMenu* pmMAAZOF = nullptr;  ///< drop-down of "Speichern"
    QToolBar* Werkzeugleiste = nullptr;
    std::array<QLabel*, 6> Statusfelder{};
    QSlider* atb_Zoom = nullptr;
    /** The compensation keys beyond 1 to 4, "key — explanation". */
    QStringList slMAVS;

    /** Refreshes status-bar panels 1 to 4. */
    void UpdatestatusBar();
    /** Applies placement, appearance, zoom, filter setting and menu visibility. */
    void ApplyUser();
    void atb_ZoomChanged();
    void StatusBarPanelDblClick(int panel);
    /** Shows "Zeige PDF-Datei" only when the current row's hint names a written file that exists. */
    void pmZOFPopup();
    void Action_MAOeffnenExecute();
    void Action_MASpeichernExecute();
    void Action_MASpeichernUnterExecute();
    /** The start-up, run once the window exists. */
    void WmAfterCreate();
    /** Sets where "today" comes from (the billing period offers the months up to it). */
    void SetzeHeute(std::function<QDate()> heute) { m_heute = std::move(heute); }
    void Action_AbrechungszeitraumZuordnenExecute();
    void Action_ZeileEinfuegenExecute();
    void Action_AbrechnungsdatenImportExecute();
    void Action_ZOFExportExecute();
    void Action_ZOFExportAlleExecute();
    void WaehleMADruckerModus();
    void Action_PrinterSetupExecute();
    void Action_UebersichtExportExecute();
    void Action_UebersichtPrintExecute();
    void Action_DrucklayoutKonfigurierenExecute();
    /** The register as an overview, with the colours the window shows. */
    tUebersicht Uebersicht() const;
    /** The print layout of the overview (loaded from the school folder when saved there). */
    tDrucklayout Drucklayout;
    /** Where "Einstellungen speichern" of the print settings keeps them. */
    QString DrucklayoutDatei() const;
    /** The open print preview, or null (for tests). */
    QPointer<QDialog> OffeneVorschau;
    /** Prints a written change notification as the printer mode says; false when it failed. */
    bool DruckeFormular(const QString& datei, PdfFormular& formular, const tKolMAZOFDaten& daten);
    void Action_AbrechungsDateiFestlegenExecute();
    void Action_ZeileLoeschenExecute();
    /** After the user changed a cell: mark correction, row sum, status bar. */
    void asgMACellsChanged(int spalte, int zeile);
    /** Whether the start-up stopped the run. */
    bool Gestoppt() const { return m_gestoppt; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void ErzeugeAktionen();
    void ErzeugeMenues();
    void ErzeugeWerkzeugleiste();
    void ErzeugeStatusleiste();
    QAction* NeueAktion(const QString& name, const QString& beschriftung, const QString& hinweis,
                        const QString& symbol, const QKeySequence& taste = {});
    QAction* Menueeintrag(const QString& name, QAction* aktion, const QKeySequence& eigeneTaste,
                          const QString& eigenerHinweis = {});
    bool FormKeyDown(QKeyEvent* taste);
    void ProgrammStopp(const QString& meldung);
    bool FormCloseQuery();
    int AktuellerDruckerIndex() const;
    /** The printer that MAPrinterIndex names; empty when it names none. */
    QString GewaehlterDrucker() const;
    ZOFExport::tUmgebung ExportUmgebung();
    void FormClose();
    void ZeigeKontextmenue(const QPoint& global);
    int AktuelleZeile() const;

    /** Opens a file of the help folder with the program the desktop associates with it; nothing if missing. */
    void OeffneHilfedatei(const QString& name);
    void HinweisspalteLoeschen();
    void AlleHinweiseLoeschen();
    void PDFDateiZeigen();
    QString PDFDateiDerZeile() const;

    tMADat& m_madat;
    tModulStartParameter& m_start;
    Benutzerdialoge& m_dialoge;
    QStringList m_argumente;
    Registrierung m_registrierung;
    tIconDat m_icons;
    std::unique_ptr<PdfFormular> m_pdf; ///< the one form engine of the run
    RegisterModell* m_modell = nullptr;
    std::optional<tSchluesselEinstellungen> m_schluessel;
    std::function<QDate()> m_heute = [] { return QDate::currentDate(); };
    bool m_gestoppt = false;
    bool m_gestartet = false;
};
