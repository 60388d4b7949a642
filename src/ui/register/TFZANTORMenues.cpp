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

// Creates the main window's commands as QAction objects and places them in the menu bar, the
// context menu and the tool bar. ErzeugeAktionen has to run first, because the two other builders
// use the action fields it fills; it in turn needs the register view and the model. Most menus
// share the action itself and so show its state directly, while separate menu entries and tool
// buttons copy its looks and pass a click on through trigger(). Changes of the undo stack travel
// from the stack to the two actions and from there to their buttons.
QAction* TFZANTOR::NeueAktion(const QString& name, const QString& beschriftung, const QString& hinweis, const QString& symbol,
                              const QKeySequence& taste)
{
    auto* aktion = new QAction(Symbole::Symbol(symbol, m_madat.IconSet), beschriftung, this);
    aktion->setObjectName(name);
    aktion->setToolTip(hinweis);
    aktion->setStatusTip(hinweis);
    // A QIcon does not tell which symbol it was made from, so the name is kept beside it. Menu
    // entries and tool buttons copy the name from here.
    aktion->setProperty("symbol", symbol);
    if (!taste.isEmpty())
        aktion->setShortcut(taste);
    // Adding the action to the window lets its key work throughout the window, even while the
    // menus that show it are closed.
    addAction(aktion);
    return aktion;
}

QAction* TFZANTOR::Menueeintrag(const QString& name, QAction* aktion, const QKeySequence& eigeneTaste, const QString& eigenerHinweis)
{
    // A menu item bound to an action but with a key or hint of its own: both keys run the action.
    const QString hinweis = eigenerHinweis.isEmpty() ? aktion->toolTip() : eigenerHinweis;
    // Icon, caption and hint are copied once. Later changes to the action, such as being disabled
    // or given a new hint, do not show on the entry.
    auto* eintrag = new QAction(aktion->icon(), aktion->text(), this);
    eintrag->setObjectName(name);
    eintrag->setToolTip(hinweis);
    eintrag->setStatusTip(hinweis);
    eintrag->setProperty("symbol", aktion->property("symbol"));
    // Holds the object name of the action behind the entry, so that the way back from entry to
    // action can be found.
    eintrag->setProperty("eintragFuer", aktion->objectName());
    // Without a key of its own the entry gets none, rather than the action's key: two actions with
    // the same key in one window are ambiguous to Qt, and neither would run.
    if (!eigeneTaste.isEmpty())
        eintrag->setShortcut(eigeneTaste);
    // The entry runs nothing itself. Through trigger() it takes the same path as the action, and a
    // disabled action ignores it.
    connect(eintrag, &QAction::triggered, aktion, &QAction::trigger);
    addAction(eintrag);
    return eintrag;
}

namespace {

/** No key of its own. */
constexpr QKeyCombination OhneTaste = QKeyCombination(Qt::Key_unknown);

} // namespace

// Walks the table to create the actions and fill their fields, then adds what a table row cannot
// express: the switchable filter, a second key for redo, the special handling of Insert and the
// link to the undo stack. asgMA and m_modell must exist by now, since both are used for
// connections below.
void TFZANTOR::ErzeugeAktionen()
{
    // Every command of the window: its field, name, caption, hint, symbol, key and what it does. The menus,
    // the context menu and the tool bar put them in their own order (ErzeugeMenues, ErzeugeWerkzeugleiste).
    struct tAktionsart {
        // Pointer to the member that receives the new action, so one loop can fill all the fields.
        // A new command needs a field in the class, a row in the table and a place in a menu or
        // the tool bar.
        QAction* TFZANTOR::*Feld;
        // The texts are plain UTF-16 literals because the table is constexpr; the loop turns them
        // into QString.
        const char16_t* Name;
        const char16_t* Text;
        const char16_t* Hinweis;
        const char16_t* Symbol;
        QKeyCombination Taste;
        // Null for an action that is not connected to triggered, as with Action_NurFehler.
        void (TFZANTOR::*Ausfuehren)();
    };
    using T = TFZANTOR;
    static constexpr tAktionsart Aktionen[] = {
        {&T::Action_AbrechnungsdatenImport, u"Action_AbrechnungsdatenImport", u"Abrechnungsdaten einlesen", u"Datei mit Abrechnungsdaten einlesen",
         u"folder_out", OhneTaste, &T::Action_AbrechnungsdatenImportExecute},
        {&T::Action_AbrechungsDateiFestlegen, u"Action_AbrechungsDateiFestlegen", u"Abrechnungsdatei festlegen",
         u"Speichert den Namen und den Verzeichnispfad der Abrechnungsdatei ", u"c_clamp", OhneTaste, &T::Action_AbrechungsDateiFestlegenExecute},
        {&T::Action_AbrechungszeitraumZuordnen, u"Action_AbrechungszeitraumZuordnen", u"Neuer Abrechungszeitraum",
         u"Den Lehrkräften einen neuen sechsmonatigen Abrechnungszeitraum zuordnen", u"calendar_1", OhneTaste,
         &T::Action_AbrechungszeitraumZuordnenExecute},
        {&T::Action_MAOeffnen, u"Action_MAOeffnen", u"Mehrarbeitsdatei öffnen", u"Datei mit Mehrarbeitsdaten öffnen", u"folder_out_2",
         Qt::CTRL | Qt::Key_O, &T::Action_MAOeffnenExecute},
        {&T::Action_MASpeichern, u"Action_MASpeichern", u"Mehrarbeitsdatei speichern", u"Mehrarbeitsdaten speichern", u"folder_into_2",
         Qt::CTRL | Qt::Key_S, &T::Action_MASpeichernExecute},
        {&T::Action_MASpeichernUnter, u"Action_MASpeichernUnter", u"Mehrarbeitsdatei speichern unter", u"Mehrarbeitsdaten speichern unter",
         u"save_as", OhneTaste, &T::Action_MASpeichernUnterExecute},
        // The same symbol as "Öffnen": it opens a register too, an earlier version of the one in use.
        {&T::Action_FruehereFassung, u"Action_FruehereFassung", u"Frühere Fassung öffnen…",
         u"Eine gesicherte frühere Fassung der Mehrarbeitsdatei öffnen", u"folder_out_2", OhneTaste, &T::Action_FruehereFassungExecute},
        {&T::Action_FruehereZeitraeume, u"Action_FruehereZeitraeume", u"Frühere Zeiträume…",
         u"Einen abgeschlossenen Abrechnungszeitraum aus dem Archiv schreibgeschützt öffnen", u"calendar_1", OhneTaste,
         &T::Action_FruehereZeitraeumeExecute},
        {&T::Action_QuendoImport, u"Action_QuendoImport", u"Quendo-Import", u"Lehrerdaten aus der Quendo-Datenbank einlesen", u"arrow_into",
         OhneTaste, &T::Action_QuendoImportExecute},
        {&T::Action_UebersichtExport, u"Action_UebersichtExport", u"Übersicht-Export",
         u"Export der Daten im Standard-Format (MS-Word, MS-Excel, CSV, etc.)", u"export", Qt::CTRL | Qt::Key_X, &T::Action_UebersichtExportExecute},
        {&T::Action_UebersichtPrint, u"Action_UebersichtPrint", u"Übersicht drucken", u"Übersicht drucken", u"printer", Qt::CTRL | Qt::Key_P,
         &T::Action_UebersichtPrintExecute},
        {&T::Action_DrucklayoutKonfigurieren, u"Action_DrucklayoutKonfigurieren", u"Druck-Layout konfigurieren ",
         u"Konfiguation und Auswahl des Druckers", u"window_gear", OhneTaste, &T::Action_DrucklayoutKonfigurierenExecute},
        {&T::Action_ZOFExport, u"Action_ZOFExport", u"ZOF-Export (aktuelle Zeile)", u"Ausgabe der aktuellen Zeile als ZOF-Änderungsmitteilung",
         u"form", Qt::CTRL | Qt::Key_L, &T::Action_ZOFExportExecute},
        {&T::Action_ZOFExportAlle, u"Action_ZOFExportAlle", u"ZOF-Export (alle markierten Zeilen)",
         u"Ausgabe aller markierten Zeilen als ZOF-Änderungsmitteilung", u"sizes", Qt::CTRL | Qt::ALT | Qt::Key_L, &T::Action_ZOFExportAlleExecute},
        {&T::Action_PrinterSetup, u"Action_PrinterSetup", u"Druckerwahl", u"Drucker konfigurieren und auswählen", u"tools", OhneTaste,
         &T::Action_PrinterSetupExecute},
        {&T::Action_ZOFParameterIO, u"Action_ZOFParameterIO", u"Einstellungen", u"Formulardaten und sonstige Einstellungen lesen", u"tools",
         OhneTaste, &T::Action_ZOFParameterIOExecute},
        {&T::Action_ZeileEinfuegen, u"Action_ZeileEinfuegen", u"Zeile einfügen", u"Zeile einfügen", u"indent_increase", Qt::Key_Insert,
         &T::Action_ZeileEinfuegenExecute},
        {&T::Action_ZeileLoeschen, u"Action_ZeileLoeschen", u"Zeile löschen", u"Löschen der markierten zeile", u"indent_decrease", Qt::Key_Delete,
         &T::Action_ZeileLoeschenExecute},
        {&T::Action_Auswertung, u"Action_Auswertung", u"Auswertung…",
         u"Die Stunden des Abrechnungszeitraums als Diagramme: je Monat, Merkmal und Lehrkraft", u"chart", OhneTaste, &T::Action_AuswertungExecute},
        {&T::Action_Suchen, u"Action_Suchen", u"Suchen…", u"Eine Lehrkraft nach Name oder Personalnummer suchen", u"find", Qt::CTRL | Qt::Key_F,
         &T::Action_SuchenExecute},
        // Switched on and off: what it does follows its state (NurZeilenMitFehlern).
        {&T::Action_NurFehler, u"Action_NurFehler", u"Nur Zeilen mit Fehlern", u"Nur die Zeilen zeigen, die der ZOF-Export jetzt ablehnen würde",
         u"check", OhneTaste, nullptr},
        {&T::Action_Rueckgaengig, u"Action_Rueckgaengig", u"Rückgängig", u"Die letzte Änderung rückgängig machen", u"undo", Qt::CTRL | Qt::Key_Z,
         &T::Action_RueckgaengigExecute},
        {&T::Action_Wiederholen, u"Action_Wiederholen", u"Wiederholen", u"Die zuletzt rückgängig gemachte Änderung wiederholen", u"redo",
         Qt::CTRL | Qt::Key_Y, &T::Action_WiederholenExecute},
        {&T::HM_HinweisspalteLoeschen, u"HM_HinweisspalteLoeschen", u"Hinweisspalte löschen", u"Hinweisspalte löschen", u"navigate_cross", OhneTaste,
         &T::HinweisspalteLoeschen},
        {&T::HM_AlleHinweiseLoeschen, u"HM_AlleHinweiseLoeschen", u"alle Hinweise löschen", u"alle Hinweisspalten löschen", u"delete", OhneTaste,
         &T::AlleHinweiseLoeschen},
        {&T::HM_Ende, u"HM_Ende", u"Ende", u"Programm schließen", u"door_exit", OhneTaste, &T::HM_EndeClick},
        {&T::HM_Bedienungsanleitung, u"HM_Bedienungsanleitung", u"Bedienungsanleitung", u"", u"dictionary", Qt::Key_F1,
         &T::HM_BedienungsanleitungClick},
        {&T::HM_Ausfuellanleitung, u"HM_Ausfuellanleitung", u"Ausfüllanleitung", u"Ausfüllanleitung des ZOF für  Änderungsmitteilungen",
         u"dictionary", Qt::CTRL | Qt::Key_F1, &T::HM_AusfuellanleitungClick},
        {&T::HM_Ausfuellanleitung2, u"HM_Ausfuellanleitung2", u"Ausfüllanleitung 2",
         u"ZOF: Fehlerquellen / Hilfen beim Ausfüllen der Änderungsmitteilung", u"dictionary", Qt::CTRL | Qt::SHIFT | Qt::Key_F1,
         &T::HM_Ausfuellanleitung2Click},
        {&T::HM_Info, u"HM_Info", u"Info", u"Über das Programm ZANTOR", u"information", OhneTaste, &T::HM_InfoClick},
        {&T::PM_VerlaufLehrkraft, u"PM_VerlaufLehrkraft", u"Verlauf der Lehrkraft…",
         u"Alle Zeiträume der Lehrkraft dieser Zeile aus dem Archiv und der laufenden Liste", u"calendar_1", OhneTaste, &T::PM_VerlaufLehrkraftClick},
        {&T::PM_PDFDateiZeigen, u"PM_PDFDateiZeigen", u"Zeige PDF-Datei", u"Anzeige der ZOF-Änderungsdatei", u"pdf", OhneTaste, &T::PDFDateiZeigen},
    };
    for (const tAktionsart& a : Aktionen) {
        // OhneTaste is only a marker within the table. It becomes an empty key sequence here,
        // which NeueAktion takes as no shortcut; passed on unchanged, it would be set as a key.
        QAction* aktion = NeueAktion(QString::fromUtf16(a.Name), QString::fromUtf16(a.Text), QString::fromUtf16(a.Hinweis),
                                     QString::fromUtf16(a.Symbol), a.Taste.key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(a.Taste));
        this->*(a.Feld) = aktion;
        // Skips the rows without a method, since a null member pointer cannot be connected.
        if (a.Ausfuehren)
            connect(aktion, &QAction::triggered, this, a.Ausfuehren);
    }

    Action_NurFehler->setCheckable(true);
    // toggled carries the new state and is also emitted when the check mark is changed from code,
    // so filter and check mark stay together. triggered would miss such a change.
    connect(Action_NurFehler, &QAction::toggled, this, &TFZANTOR::NurZeilenMitFehlern);
    // setShortcuts replaces the key set from the table, so Ctrl+Y has to be named again. It stands
    // first because menus show the first key.
    Action_Wiederholen->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Insert is shown beside the command but taken by the register itself (after the accessibility bridge):
    // as the window's shortcut it fired before a screen reader could claim it as its own key.
    Action_ZeileEinfuegen->setShortcutContext(Qt::WidgetShortcut);
    // With the narrow shortcut context the register's signal is what brings the key to the
    // command. Going through trigger() means that Insert, too, does nothing while the action is
    // disabled.
    connect(asgMA, &RegisterAnsicht::ZeileEinfuegenGedrueckt, Action_ZeileEinfuegen, &QAction::trigger);

    // Enabled while there is something to undo or redo; the hint names the step.
    QUndoStack* verlauf = m_modell->Verlauf();
    // Sets state and hint together: a step named X turns the hint into "Rückgängig: X". With
    // nothing to undo, or a step without a name, the action's original hint comes back.
    const auto verfolge = [](QAction* aktion, bool moeglich, const QString& text, const QString& hinweis) {
        aktion->setEnabled(moeglich);
        const QString t = moeglich && !text.isEmpty() ? aktion->text() + QStringLiteral(": ") + text : hinweis;
        aktion->setToolTip(t);
        aktion->setStatusTip(t);
    };
    // The original hints must be saved before the first update, because verfolge overwrites them
    // in the actions.
    const QString undoHinweis = Action_Rueckgaengig->toolTip();
    const QString redoHinweis = Action_Wiederholen->toolTip();
    // Everything is captured by value: the connections keep this lambda long after the method has
    // returned, when references to its locals would dangle.
    const auto aktualisiere = [this, verlauf, verfolge, undoHinweis, redoHinweis] {
        verfolge(Action_Rueckgaengig, verlauf->canUndo(), verlauf->undoText(), undoHinweis);
        verfolge(Action_Wiederholen, verlauf->canRedo(), verlauf->redoText(), redoHinweis);
    };
    // No single signal is enough. A second change leaves canUndo true, so only indexChanged
    // reports that the step's name is a new one; while a macro is open, canUndo and canRedo turn
    // false without a new index.
    connect(verlauf, &QUndoStack::indexChanged, this, aktualisiere);
    connect(verlauf, &QUndoStack::canUndoChanged, this, aktualisiere);
    connect(verlauf, &QUndoStack::canRedoChanged, this, aktualisiere);
    // No signal has been sent yet, so this first call sets the starting state. Without it both
    // actions would look enabled on an empty stack.
    aktualisiere();
}

void TFZANTOR::Action_RueckgaengigExecute()
{
    // Undo and redo share one method, which takes the direction: true goes back a step, false goes
    // forward.
    WendeVerlaufAn(true);
}

void TFZANTOR::Action_WiederholenExecute()
{
    WendeVerlaufAn(false);
}

void TFZANTOR::Action_SuchenExecute()
{
    m_suchleiste->Oeffne();
}

void TFZANTOR::HM_EndeClick()
{
    // close() goes through the window's close event, like the button in the title bar, so the
    // window can still refuse to close.
    close();
}

void TFZANTOR::HM_BedienungsanleitungClick()
{
    ZeigeHilfe(Hilfe::Thema::Vorbemerkung);
}

void TFZANTOR::HM_AusfuellanleitungClick()
{
    OeffneHilfedatei(QStringLiteral("ausfuellanleitung.pdf"));
}

void TFZANTOR::HM_Ausfuellanleitung2Click()
{
    OeffneHilfedatei(QStringLiteral("ausfuellanleitung_2.pdf"));
}

// Builds the menu bar and the context menu pmZOF from the finished actions. Where both hold the
// same QAction, a changed state or hint appears in both without further code.
void TFZANTOR::ErzeugeMenues()
{
    auto* leiste = menuBar();

    // Alt and the underlined letter open a menu: the keyboard reaches every action without the mouse.
    auto* datei = leiste->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("HM_Datei"));
    datei->menuAction()->setStatusTip(QStringLiteral("Dateioperationen"));
    // The action has no key in the table; Ctrl+U belongs to this entry alone. The context menu and
    // the tool bar use the action itself and therefore show no key.
    datei->addAction(Menueeintrag(QStringLiteral("HM_AbrechnungsdatenImport"), Action_AbrechnungsdatenImport, QKeySequence(Qt::CTRL | Qt::Key_U)));
    datei->addAction(Action_AbrechungsDateiFestlegen);
    datei->addSeparator();
    datei->addAction(Action_MAOeffnen);
    datei->addAction(Action_MASpeichern);
    datei->addAction(Action_MASpeichernUnter);
    datei->addAction(Action_FruehereFassung);
    datei->addAction(Action_FruehereZeitraeume);
    datei->addSeparator();
    datei->addAction(Action_AbrechungszeitraumZuordnen);
    datei->addSeparator();
    datei->addAction(Action_QuendoImport);
    datei->addSeparator();
    // Each call builds a submenu of its own, because the first entry differs between menu bar and
    // context menu. Both submenus carry the same object name, so a search by name has to start
    // from the right parent.
    auto uebersichtMenue = [this](QWidget* eltern, QAction* ersterEintrag) {
        auto* menue = new QMenu(QStringLiteral("Übersicht-Export"), eltern);
        menue->setObjectName(QStringLiteral("HM_UebersichtExportMenue"));
        menue->setIcon(Symbole::Symbol(QStringLiteral("spreadsheet_row"), m_madat.IconSet));
        // The parent menu shows the submenu through its menuAction, so symbol name and hints are
        // set there and not on the QMenu.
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
    // The entry has the same object name as the menu around it, so a lookup must ask for the type
    // as well, QAction or QMenu. Ctrl+M works beside the action's Ctrl+L, and in the next entry
    // Ctrl+A beside Ctrl+Alt+L.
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
    pmZOF->addAction(PM_VerlaufLehrkraft);
    // Unlike the other separators, this one is kept in a field and named, so it can still be
    // reached once the menu is built.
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
    // Only the hint differs from the action here. The key is left empty because Ctrl+X already
    // belongs to Action_UebersichtExport.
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

    // QMenu hides the hints of its entries unless told otherwise. The search also finds nested
    // submenus, but not menus created after this point, which is why ErzeugeWerkzeugleiste
    // switches the hints on for its own.
    for (QMenu* menue : findChildren<QMenu*>())
        menue->setToolTipsVisible(true);
}

// Fills the tool bar with QToolButtons made by hand instead of adding the actions directly, so
// that a button can have a shorter caption and a menu beside it. The price is that a button does
// not follow its action by itself; undo and redo are connected for that separately.
void TFZANTOR::ErzeugeWerkzeugleiste()
{
    Werkzeugleiste = addToolBar(QStringLiteral("Werkzeuge"));
    Werkzeugleiste->setObjectName(QStringLiteral("Werkzeugleiste"));
    Werkzeugleiste->setMovable(false);
    Werkzeugleiste->setFloatable(false);
    Werkzeugleiste->setIconSize(QSize(32, 32));
    Werkzeugleiste->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The main window's own context menu offers this action to hide the tool bar. Disabled, it
    // keeps the bar from being switched off there.
    Werkzeugleiste->toggleViewAction()->setEnabled(false);

    // Makes one button for an action. An empty caption means the action's own text: printing shows
    // "Übersicht drucken", while saving is given "Speichern" in place of the longer
    // "Mehrarbeitsdatei speichern".
    auto knopf = [this](const QString& name, QAction* aktion, const QString& beschriftung, QMenu* menue) {
        auto* k = new QToolButton(Werkzeugleiste);
        k->setObjectName(name);
        k->setText(beschriftung.isEmpty() ? aktion->text() : beschriftung);
        k->setIcon(aktion->icon());
        // The button names its icon like the action, so that another icon set replaces both.
        k->setProperty("symbol", aktion->property("symbol"));
        k->setToolTip(aktion->toolTip());
        // A button added with addWidget does not take over the tool bar's style, so it is set on
        // the button again.
        k->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        k->setAutoRaise(true);
        // A click runs the action and not its method, so a disabled action stays without effect
        // even though the button may look enabled.
        connect(k, &QToolButton::clicked, aktion, &QAction::trigger);
        if (menue) {
            k->setMenu(menue);
            // Splits the button: the main part runs the action, the arrow beside it opens the
            // menu. In the default mode the menu would open only after holding the button down.
            k->setPopupMode(QToolButton::MenuButtonPopup);
            // aboutToShow is sent before the menu appears, so whatever pmZOFPopup changes in the
            // entries is already in place when it opens.
            connect(menue, &QMenu::aboutToShow, this, &TFZANTOR::pmZOFPopup);
        }
        Werkzeugleiste->addWidget(k);
        return k;
    };

    // The menu has to exist before knopf is called, which attaches it to the button. Its first
    // entry repeats the button's own command, so the arrow offers the full choice.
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
    // Replaces the plain hint that knopf copied from the action. white-space:pre keeps the line
    // breaks and the indentation, which rich text would otherwise fold into single blanks.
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
    // The button's name is built from the action's: mid(7) drops the seven characters of
    // "Action_", so Action_Rueckgaengig gives atb_Rueckgaengig. An action added to this list needs
    // the same prefix.
    for (QAction* aktion : {Action_Rueckgaengig, Action_Wiederholen}) {
        // The buttons follow their actions: greyed out with nothing to undo, the hint naming the step.
        QToolButton* k = knopf(QStringLiteral("atb_") + aktion->objectName().mid(7), aktion, QString(), nullptr);
        // Symbols only, as in every office program: the tool bar keeps its room for the program's own buttons.
        k->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Pointers are captured by value because the lambda outlives this pass of the loop.
        const auto folge = [k, aktion] {
            k->setEnabled(aktion->isEnabled());
            k->setToolTip(aktion->toolTip());
        };
        // changed is sent for a new state as well as a new hint. When the last step is undone, the
        // stack update disables the action, this signal follows and the button turns grey. With k
        // as context, the connection ends together with the button.
        connect(aktion, &QAction::changed, k, folge);
        // Takes over the present state at once, since changed reports only what happens from now
        // on.
        folge();
    }
    Werkzeugleiste->addSeparator();

    knopf(QStringLiteral("atb_Einstellungen"), Action_ZOFParameterIO, QString(), nullptr);
    // These menus belong to the tool bar and are created in this method, so their hints are
    // switched on here.
    for (QMenu* menue : {pmAbrZOF, pmExpZOF, pmMAAZOF})
        menue->setToolTipsVisible(true);
}
