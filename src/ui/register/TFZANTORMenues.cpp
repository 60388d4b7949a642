// The action list, the menus, the context menu and the tool bar of the main window.
#include "ui/register/TFZANTOR.h"

#include "auxiliary/Hilfe.h"
#include "register/RegisterModell.h"
#include "ui/register/RegisterAnsicht.h"
#include "ui/register/Suchleiste.h"

#include "ui/basis/Symbole.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

QAction* TFZANTOR::NeueAktion(const QString& name, const QString& beschriftung, const QString& hinweis, const QString& symbol,
                              const QKeySequence& taste)
{
    auto* aktion = new QAction(Symbole::Symbol(symbol, m_madat.IconSet), beschriftung, this);
    aktion->setObjectName(name);
    aktion->setToolTip(hinweis);
    aktion->setStatusTip(hinweis);
    aktion->setProperty("symbol", symbol);
    if (!taste.isEmpty())
        aktion->setShortcut(taste);
    addAction(aktion);
    return aktion;
}

QAction* TFZANTOR::Menueeintrag(const QString& name, QAction* aktion, const QKeySequence& eigeneTaste, const QString& eigenerHinweis)
{
    // A menu item bound to an action but with a key or hint of its own: both keys run the action.
    const QString hinweis = eigenerHinweis.isEmpty() ? aktion->toolTip() : eigenerHinweis;
    auto* eintrag = new QAction(aktion->icon(), aktion->text(), this);
    eintrag->setObjectName(name);
    eintrag->setToolTip(hinweis);
    eintrag->setStatusTip(hinweis);
    eintrag->setProperty("symbol", aktion->property("symbol"));
    eintrag->setProperty("eintragFuer", aktion->objectName());
    if (!eigeneTaste.isEmpty())
        eintrag->setShortcut(eigeneTaste);
    connect(eintrag, &QAction::triggered, aktion, &QAction::trigger);
    addAction(eintrag);
    return eintrag;
}

void TFZANTOR::ErzeugeAktionen()
{
    Action_AbrechnungsdatenImport = NeueAktion(QStringLiteral("Action_AbrechnungsdatenImport"), QStringLiteral("Abrechnungsdaten einlesen"),
                                               QStringLiteral("Datei mit Abrechnungsdaten einlesen"), QStringLiteral("folder_out"));
    Action_AbrechungsDateiFestlegen =
        NeueAktion(QStringLiteral("Action_AbrechungsDateiFestlegen"), QStringLiteral("Abrechnungsdatei festlegen"),
                   QStringLiteral("Speichert den Namen und den Verzeichnispfad der Abrechnungsdatei "), QStringLiteral("c_clamp"));
    Action_AbrechungszeitraumZuordnen =
        NeueAktion(QStringLiteral("Action_AbrechungszeitraumZuordnen"), QStringLiteral("Neuer Abrechungszeitraum"),
                   QStringLiteral("Den Lehrkräften einen neuen sechsmonatigen Abrechnungszeitraum zuordnen"), QStringLiteral("calendar_1"));
    Action_MAOeffnen =
        NeueAktion(QStringLiteral("Action_MAOeffnen"), QStringLiteral("Mehrarbeitsdatei öffnen"), QStringLiteral("Datei mit Mehrarbeitsdaten öffnen"),
                   QStringLiteral("folder_out_2"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Action_MASpeichern =
        NeueAktion(QStringLiteral("Action_MASpeichern"), QStringLiteral("Mehrarbeitsdatei speichern"), QStringLiteral("Mehrarbeitsdaten speichern"),
                   QStringLiteral("folder_into_2"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Action_MASpeichernUnter = NeueAktion(QStringLiteral("Action_MASpeichernUnter"), QStringLiteral("Mehrarbeitsdatei speichern unter"),
                                         QStringLiteral("Mehrarbeitsdaten speichern unter"), QStringLiteral("save_as"));
    // The same symbol as "Öffnen": it opens a register too, an earlier version of the one in use.
    Action_FruehereFassung =
        NeueAktion(QStringLiteral("Action_FruehereFassung"), QStringLiteral("Frühere Fassung öffnen…"),
                   QStringLiteral("Eine gesicherte frühere Fassung der Mehrarbeitsdatei öffnen"), QStringLiteral("folder_out_2"));
    Action_QuendoImport = NeueAktion(QStringLiteral("Action_QuendoImport"), QStringLiteral("Quendo-Import"),
                                     QStringLiteral("Lehrerdaten aus der Quendo-Datenbank einlesen"), QStringLiteral("arrow_into"));
    Action_UebersichtExport = NeueAktion(QStringLiteral("Action_UebersichtExport"), QStringLiteral("Übersicht-Export"),
                                         QStringLiteral("Export der Daten im Standard-Format (MS-Word, MS-Excel, CSV, etc.)"),
                                         QStringLiteral("export"), QKeySequence(Qt::CTRL | Qt::Key_X));
    Action_UebersichtPrint = NeueAktion(QStringLiteral("Action_UebersichtPrint"), QStringLiteral("Übersicht drucken"),
                                        QStringLiteral("Übersicht drucken"), QStringLiteral("printer"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Action_DrucklayoutKonfigurieren = NeueAktion(QStringLiteral("Action_DrucklayoutKonfigurieren"), QStringLiteral("Druck-Layout konfigurieren "),
                                                 QStringLiteral("Konfiguation und Auswahl des Druckers"), QStringLiteral("window_gear"));
    Action_ZOFExport = NeueAktion(QStringLiteral("Action_ZOFExport"), QStringLiteral("ZOF-Export (aktuelle Zeile)"),
                                  QStringLiteral("Ausgabe der aktuellen Zeile als ZOF-Änderungsmitteilung"), QStringLiteral("form"),
                                  QKeySequence(Qt::CTRL | Qt::Key_L));
    Action_ZOFExportAlle = NeueAktion(QStringLiteral("Action_ZOFExportAlle"), QStringLiteral("ZOF-Export (alle markierten Zeilen)"),
                                      QStringLiteral("Ausgabe aller markierten Zeilen als ZOF-Änderungsmitteilung"), QStringLiteral("sizes"),
                                      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L));
    Action_PrinterSetup = NeueAktion(QStringLiteral("Action_PrinterSetup"), QStringLiteral("Druckerwahl"),
                                     QStringLiteral("Drucker konfigurieren und auswählen"), QStringLiteral("tools"));
    Action_ZOFParameterIO = NeueAktion(QStringLiteral("Action_ZOFParameterIO"), QStringLiteral("Einstellungen"),
                                       QStringLiteral("Formulardaten und sonstige Einstellungen lesen"), QStringLiteral("tools"));
    Action_ZeileEinfuegen = NeueAktion(QStringLiteral("Action_ZeileEinfuegen"), QStringLiteral("Zeile einfügen"), QStringLiteral("Zeile einfügen"),
                                       QStringLiteral("indent_increase"), QKeySequence(Qt::Key_Insert));
    Action_ZeileLoeschen =
        NeueAktion(QStringLiteral("Action_ZeileLoeschen"), QStringLiteral("Zeile löschen"), QStringLiteral("Löschen der markierten zeile"),
                   QStringLiteral("indent_decrease"), QKeySequence(Qt::Key_Delete));

    Action_Auswertung =
        NeueAktion(QStringLiteral("Action_Auswertung"), QStringLiteral("Auswertung…"),
                   QStringLiteral("Die Stunden des Abrechnungszeitraums als Diagramme: je Monat, Merkmal und Lehrkraft"), QStringLiteral("chart"));
    Action_Suchen =
        NeueAktion(QStringLiteral("Action_Suchen"), QStringLiteral("Suchen…"), QStringLiteral("Eine Lehrkraft nach Name oder Personalnummer suchen"),
                   QStringLiteral("find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Action_NurFehler = NeueAktion(QStringLiteral("Action_NurFehler"), QStringLiteral("Nur Zeilen mit Fehlern"),
                                  QStringLiteral("Nur die Zeilen zeigen, die der ZOF-Export jetzt ablehnen würde"), QStringLiteral("check"));
    Action_NurFehler->setCheckable(true);
    Action_Rueckgaengig =
        NeueAktion(QStringLiteral("Action_Rueckgaengig"), QStringLiteral("Rückgängig"), QStringLiteral("Die letzte Änderung rückgängig machen"),
                   QStringLiteral("undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Action_Wiederholen = NeueAktion(QStringLiteral("Action_Wiederholen"), QStringLiteral("Wiederholen"),
                                    QStringLiteral("Die zuletzt rückgängig gemachte Änderung wiederholen"), QStringLiteral("redo"));
    Action_Wiederholen->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Enabled while there is something to undo or redo; the hint names the step.
    QUndoStack* verlauf = m_modell->Verlauf();
    const auto verfolge = [](QAction* aktion, bool moeglich, const QString& text, const QString& hinweis) {
        aktion->setEnabled(moeglich);
        const QString t = moeglich && !text.isEmpty() ? aktion->text() + QStringLiteral(": ") + text : hinweis;
        aktion->setToolTip(t);
        aktion->setStatusTip(t);
    };
    const QString undoHinweis = Action_Rueckgaengig->toolTip();
    const QString redoHinweis = Action_Wiederholen->toolTip();
    const auto aktualisiere = [this, verlauf, verfolge, undoHinweis, redoHinweis] {
        verfolge(Action_Rueckgaengig, verlauf->canUndo(), verlauf->undoText(), undoHinweis);
        verfolge(Action_Wiederholen, verlauf->canRedo(), verlauf->redoText(), redoHinweis);
    };
    connect(verlauf, &QUndoStack::indexChanged, this, aktualisiere);
    connect(verlauf, &QUndoStack::canUndoChanged, this, aktualisiere);
    connect(verlauf, &QUndoStack::canRedoChanged, this, aktualisiere);
    aktualisiere();

    HM_HinweisspalteLoeschen = NeueAktion(QStringLiteral("HM_HinweisspalteLoeschen"), QStringLiteral("Hinweisspalte löschen"),
                                          QStringLiteral("Hinweisspalte löschen"), QStringLiteral("navigate_cross"));
    HM_AlleHinweiseLoeschen = NeueAktion(QStringLiteral("HM_AlleHinweiseLoeschen"), QStringLiteral("alle Hinweise löschen"),
                                         QStringLiteral("alle Hinweisspalten löschen"), QStringLiteral("delete"));
    HM_Ende = NeueAktion(QStringLiteral("HM_Ende"), QStringLiteral("Ende"), QStringLiteral("Programm schließen"), QStringLiteral("door_exit"));
    HM_Bedienungsanleitung = NeueAktion(QStringLiteral("HM_Bedienungsanleitung"), QStringLiteral("Bedienungsanleitung"), QString(),
                                        QStringLiteral("dictionary"), QKeySequence(Qt::Key_F1));
    HM_Ausfuellanleitung = NeueAktion(QStringLiteral("HM_Ausfuellanleitung"), QStringLiteral("Ausfüllanleitung"),
                                      QStringLiteral("Ausfüllanleitung des ZOF für  Änderungsmitteilungen"), QStringLiteral("dictionary"),
                                      QKeySequence(Qt::CTRL | Qt::Key_F1));
    HM_Ausfuellanleitung2 = NeueAktion(QStringLiteral("HM_Ausfuellanleitung2"), QStringLiteral("Ausfüllanleitung 2"),
                                       QStringLiteral("ZOF: Fehlerquellen / Hilfen beim Ausfüllen der Änderungsmitteilung"),
                                       QStringLiteral("dictionary"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    HM_Info =
        NeueAktion(QStringLiteral("HM_Info"), QStringLiteral("Info"), QStringLiteral("Über das Programm ZANTOR"), QStringLiteral("information"));
    PM_PDFDateiZeigen = NeueAktion(QStringLiteral("PM_PDFDateiZeigen"), QStringLiteral("Zeige PDF-Datei"),
                                   QStringLiteral("Anzeige der ZOF-Änderungsdatei"), QStringLiteral("pdf"));

    connect(HM_Ende, &QAction::triggered, this, &QWidget::close);
    connect(HM_HinweisspalteLoeschen, &QAction::triggered, this, &TFZANTOR::HinweisspalteLoeschen);
    connect(HM_AlleHinweiseLoeschen, &QAction::triggered, this, &TFZANTOR::AlleHinweiseLoeschen);
    connect(PM_PDFDateiZeigen, &QAction::triggered, this, &TFZANTOR::PDFDateiZeigen);
    connect(Action_MAOeffnen, &QAction::triggered, this, &TFZANTOR::Action_MAOeffnenExecute);
    connect(Action_ZeileEinfuegen, &QAction::triggered, this, &TFZANTOR::Action_ZeileEinfuegenExecute);
    // Insert is shown beside the command but taken by the register itself (after the accessibility bridge):
    // as the window's shortcut it fired before a screen reader could claim it as its own key.
    Action_ZeileEinfuegen->setShortcutContext(Qt::WidgetShortcut);
    connect(asgMA, &RegisterAnsicht::ZeileEinfuegenGedrueckt, Action_ZeileEinfuegen, &QAction::trigger);
    connect(Action_ZOFExport, &QAction::triggered, this, &TFZANTOR::Action_ZOFExportExecute);
    connect(Action_PrinterSetup, &QAction::triggered, this, &TFZANTOR::Action_PrinterSetupExecute);
    connect(Action_UebersichtExport, &QAction::triggered, this, &TFZANTOR::Action_UebersichtExportExecute);
    connect(Action_UebersichtPrint, &QAction::triggered, this, &TFZANTOR::Action_UebersichtPrintExecute);
    connect(Action_DrucklayoutKonfigurieren, &QAction::triggered, this, &TFZANTOR::Action_DrucklayoutKonfigurierenExecute);
    connect(Action_ZOFExportAlle, &QAction::triggered, this, &TFZANTOR::Action_ZOFExportAlleExecute);
    connect(Action_AbrechnungsdatenImport, &QAction::triggered, this, &TFZANTOR::Action_AbrechnungsdatenImportExecute);
    connect(Action_AbrechungsDateiFestlegen, &QAction::triggered, this, &TFZANTOR::Action_AbrechungsDateiFestlegenExecute);
    connect(Action_QuendoImport, &QAction::triggered, this, &TFZANTOR::Action_QuendoImportExecute);
    connect(HM_Info, &QAction::triggered, this, &TFZANTOR::HM_InfoClick);
    connect(Action_ZeileLoeschen, &QAction::triggered, this, &TFZANTOR::Action_ZeileLoeschenExecute);
    connect(Action_Rueckgaengig, &QAction::triggered, this, [this] { WendeVerlaufAn(true); });
    connect(Action_Suchen, &QAction::triggered, this, [this] { m_suchleiste->Oeffne(); });
    connect(Action_Auswertung, &QAction::triggered, this, &TFZANTOR::Action_AuswertungExecute);
    connect(Action_NurFehler, &QAction::toggled, this, &TFZANTOR::NurZeilenMitFehlern);
    connect(Action_Wiederholen, &QAction::triggered, this, [this] { WendeVerlaufAn(false); });
    connect(Action_AbrechungszeitraumZuordnen, &QAction::triggered, this, &TFZANTOR::Action_AbrechungszeitraumZuordnenExecute);
    connect(Action_MASpeichern, &QAction::triggered, this, &TFZANTOR::Action_MASpeichernExecute);
    connect(Action_MASpeichernUnter, &QAction::triggered, this, &TFZANTOR::Action_MASpeichernUnterExecute);
    connect(Action_FruehereFassung, &QAction::triggered, this, &TFZANTOR::Action_FruehereFassungExecute);
    connect(Action_ZOFParameterIO, &QAction::triggered, this, &TFZANTOR::Action_ZOFParameterIOExecute);
    connect(HM_Bedienungsanleitung, &QAction::triggered, this, [this] { ZeigeHilfe(Hilfe::Thema::Vorbemerkung); });
    connect(HM_Ausfuellanleitung, &QAction::triggered, this, [this] { OeffneHilfedatei(QStringLiteral("ausfuellanleitung.pdf")); });
    connect(HM_Ausfuellanleitung2, &QAction::triggered, this, [this] { OeffneHilfedatei(QStringLiteral("ausfuellanleitung_2.pdf")); });
}

void TFZANTOR::ErzeugeMenues()
{
    auto* leiste = menuBar();

    // Alt and the underlined letter open a menu: the keyboard reaches every action without the mouse.
    auto* datei = leiste->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("HM_Datei"));
    datei->menuAction()->setStatusTip(QStringLiteral("Dateioperationen"));
    datei->addAction(Menueeintrag(QStringLiteral("HM_AbrechnungsdatenImport"), Action_AbrechnungsdatenImport, QKeySequence(Qt::CTRL | Qt::Key_U)));
    datei->addAction(Action_AbrechungsDateiFestlegen);
    datei->addSeparator();
    datei->addAction(Action_MAOeffnen);
    datei->addAction(Action_MASpeichern);
    datei->addAction(Action_MASpeichernUnter);
    datei->addAction(Action_FruehereFassung);
    datei->addSeparator();
    datei->addAction(Action_AbrechungszeitraumZuordnen);
    datei->addSeparator();
    datei->addAction(Action_QuendoImport);
    datei->addSeparator();
    auto uebersichtMenue = [this](QWidget* eltern, QAction* ersterEintrag) {
        auto* menue = new QMenu(QStringLiteral("Übersicht-Export"), eltern);
        menue->setObjectName(QStringLiteral("HM_UebersichtExportMenue"));
        menue->setIcon(Symbole::Symbol(QStringLiteral("spreadsheet_row"), m_madat.IconSet));
        menue->menuAction()->setProperty("symbol", QStringLiteral("spreadsheet_row"));
        menue->menuAction()->setToolTip(QStringLiteral("Export der Mehrarbeitsübersicht"));
        menue->menuAction()->setStatusTip(QStringLiteral("Export der Mehrarbeitsübersicht"));
        menue->setToolTipsVisible(true);
        menue->addAction(ersterEintrag);
        menue->addAction(Action_DrucklayoutKonfigurieren);
        menue->addAction(Action_UebersichtPrint);
        return menue;
    };
    datei->addMenu(uebersichtMenue(datei, Action_UebersichtExport));
    datei->addAction(Action_Auswertung);
    datei->addSeparator();
    datei->addAction(Action_ZOFParameterIO);
    datei->addSeparator();
    datei->addAction(HM_Ende);

    auto* bearbeiten = leiste->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->setObjectName(QStringLiteral("HM_Bearbeiten"));
    bearbeiten->menuAction()->setStatusTip(QStringLiteral("Datensätze bearbeiten"));
    bearbeiten->addAction(Action_Rueckgaengig);
    bearbeiten->addAction(Action_Wiederholen);
    bearbeiten->addSeparator();
    bearbeiten->addAction(Action_Suchen);
    bearbeiten->addAction(Action_NurFehler);
    bearbeiten->addSeparator();
    bearbeiten->addAction(Action_ZeileEinfuegen);
    bearbeiten->addAction(Action_ZeileLoeschen);
    bearbeiten->addSeparator();
    bearbeiten->addAction(HM_HinweisspalteLoeschen);
    bearbeiten->addAction(HM_AlleHinweiseLoeschen);

    auto* zof = leiste->addMenu(QStringLiteral("&ZOF-Export"));
    zof->setObjectName(QStringLiteral("HM_ZOFExport"));
    zof->addAction(Menueeintrag(QStringLiteral("HM_ZOFExport"), Action_ZOFExport, QKeySequence(Qt::CTRL | Qt::Key_M)));
    zof->addAction(Menueeintrag(QStringLiteral("HM_ZOFExportAlle"), Action_ZOFExportAlle, QKeySequence(Qt::CTRL | Qt::Key_A)));
    zof->addSeparator();
    zof->addAction(Action_PrinterSetup);

    auto* hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("HM_Hilfe"));
    hilfe->menuAction()->setStatusTip(QStringLiteral("Anleitungen und Informationen zum Programm"));
    hilfe->addAction(HM_Bedienungsanleitung);
    hilfe->addAction(HM_Ausfuellanleitung);
    hilfe->addAction(HM_Ausfuellanleitung2);
    hilfe->addSeparator()->setVisible(false);
    hilfe->addAction(HM_Info);

    pmZOF = new QMenu(this);
    pmZOF->setObjectName(QStringLiteral("pmZOF"));
    pmZOF->addAction(PM_PDFDateiZeigen);
    PM_PDFDateiZeigenTrenner = pmZOF->addSeparator();
    PM_PDFDateiZeigenTrenner->setObjectName(QStringLiteral("PM_PDFDateiZeigenTrenner"));
    pmZOF->addAction(Action_Rueckgaengig);
    pmZOF->addAction(Action_Wiederholen);
    pmZOF->addSeparator();
    pmZOF->addAction(Action_ZOFExport);
    pmZOF->addAction(Action_ZOFExportAlle);
    pmZOF->addAction(Action_PrinterSetup);
    pmZOF->addSeparator();
    pmZOF->addAction(Action_AbrechnungsdatenImport);
    pmZOF->addAction(Action_AbrechungsDateiFestlegen);
    pmZOF->addSeparator();
    pmZOF->addAction(Action_MAOeffnen);
    pmZOF->addAction(Action_MASpeichern);
    pmZOF->addAction(Action_MASpeichernUnter);
    pmZOF->addSeparator();
    pmZOF->addAction(Action_AbrechungszeitraumZuordnen);
    pmZOF->addSeparator();
    pmZOF->addAction(Action_QuendoImport);
    pmZOF->addSeparator();
    pmZOF->addMenu(
        uebersichtMenue(pmZOF, Menueeintrag(QStringLiteral("PM_UebersichtExport"), Action_UebersichtExport, {},
                                            QStringLiteral("Export der Mehrarbeitsübersicht im Standard-Format (MS-Word, MS-Excel, CSV, etc.)"))));
    pmZOF->addSeparator();
    pmZOF->addAction(Action_ZOFParameterIO);
    pmZOF->addSeparator();
    pmZOF->addAction(HM_HinweisspalteLoeschen);
    pmZOF->addAction(HM_AlleHinweiseLoeschen);
    pmZOF->addSeparator();
    pmZOF->addAction(Action_ZeileEinfuegen);
    pmZOF->addAction(Action_ZeileLoeschen);
    pmZOF->addSeparator();
    pmZOF->addAction(HM_Ende);

    for (QMenu* menue : findChildren<QMenu*>())
        menue->setToolTipsVisible(true);
}

void TFZANTOR::ErzeugeWerkzeugleiste()
{
    Werkzeugleiste = addToolBar(QStringLiteral("Werkzeuge"));
    Werkzeugleiste->setObjectName(QStringLiteral("Werkzeugleiste"));
    Werkzeugleiste->setMovable(false);
    Werkzeugleiste->setFloatable(false);
    Werkzeugleiste->setIconSize(QSize(32, 32));
    Werkzeugleiste->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Werkzeugleiste->toggleViewAction()->setEnabled(false);

    auto knopf = [this](const QString& name, QAction* aktion, const QString& beschriftung, QMenu* menue) {
        auto* k = new QToolButton(Werkzeugleiste);
        k->setObjectName(name);
        k->setText(beschriftung.isEmpty() ? aktion->text() : beschriftung);
        k->setIcon(aktion->icon());
        // The button names its icon like the action, so that another icon set replaces both.
        k->setProperty("symbol", aktion->property("symbol"));
        k->setToolTip(aktion->toolTip());
        k->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        k->setAutoRaise(true);
        connect(k, &QToolButton::clicked, aktion, &QAction::trigger);
        if (menue) {
            k->setMenu(menue);
            k->setPopupMode(QToolButton::MenuButtonPopup);
            connect(menue, &QMenu::aboutToShow, this, &TFZANTOR::pmZOFPopup);
        }
        Werkzeugleiste->addWidget(k);
        return k;
    };

    pmAbrZOF = new QMenu(this);
    pmAbrZOF->setObjectName(QStringLiteral("pmAbrZOF"));
    pmAbrZOF->addAction(Action_AbrechnungsdatenImport);
    pmAbrZOF->addAction(Action_AbrechungsDateiFestlegen);
    knopf(QStringLiteral("atb_Abrechnung"), Action_AbrechnungsdatenImport, QStringLiteral("Abrechnung"), pmAbrZOF);

    pmExpZOF = new QMenu(this);
    pmExpZOF->setObjectName(QStringLiteral("pmExpZOF"));
    pmExpZOF->addAction(Action_ZOFExport);
    pmExpZOF->addAction(Action_ZOFExportAlle);
    pmExpZOF->addSeparator();
    pmExpZOF->addAction(Action_PrinterSetup);
    QToolButton* zof = knopf(QStringLiteral("atb_ZOFExport"), Action_ZOFExport, QStringLiteral("ZOF-Export"), pmExpZOF);
    zof->setToolTip(QStringLiteral("<b>ZOF-Export</b><p style='white-space:pre'>Änderungsantrag\n"
                                   "  - als ausgefüllte PDF-Datei erzeugen\n"
                                   "  - direkt auf einem Drucker ausgeben\n"
                                   "  - auf Fehler prüfen (kein Druck oder Erzeugen einer PDF-Datei)</p>"));

    knopf(QStringLiteral("atb_UebersichtExport"), Action_UebersichtExport, QString(), nullptr);
    knopf(QStringLiteral("atb_UebersichtPrint"), Action_UebersichtPrint, QString(), nullptr);
    knopf(QStringLiteral("atb_Oeffnen"), Action_MAOeffnen, QStringLiteral("Öffnen"), nullptr);

    pmMAAZOF = new QMenu(this);
    pmMAAZOF->setObjectName(QStringLiteral("pmMAAZOF"));
    pmMAAZOF->addAction(Action_MASpeichern);
    pmMAAZOF->addAction(Action_MASpeichernUnter);
    knopf(QStringLiteral("atb_Speichern"), Action_MASpeichern, QStringLiteral("Speichern"), pmMAAZOF);

    Werkzeugleiste->addSeparator();
    for (QAction* aktion : {Action_Rueckgaengig, Action_Wiederholen}) {
        // The buttons follow their actions: greyed out with nothing to undo, the hint naming the step.
        QToolButton* k = knopf(QStringLiteral("atb_") + aktion->objectName().mid(7), aktion, QString(), nullptr);
        // Symbols only, as in every office program: the tool bar keeps its room for the program's own buttons.
        k->setToolButtonStyle(Qt::ToolButtonIconOnly);
        const auto folge = [k, aktion] {
            k->setEnabled(aktion->isEnabled());
            k->setToolTip(aktion->toolTip());
        };
        connect(aktion, &QAction::changed, k, folge);
        folge();
    }
    Werkzeugleiste->addSeparator();

    knopf(QStringLiteral("atb_Einstellungen"), Action_ZOFParameterIO, QString(), nullptr);
    for (QMenu* menue : {pmAbrZOF, pmExpZOF, pmMAAZOF})
        menue->setToolTipsVisible(true);
}
