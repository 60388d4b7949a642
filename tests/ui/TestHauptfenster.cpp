/*
 * Drives the program's main window as a user would, with dialogs answered from a script instead of
 * on screen. Starte() is the hub: it queues the answers, builds a fresh context and window on a
 * temporary school folder, and keeps the start result for the test to inspect. Tests then fill the
 * register, trigger actions or send keys and clicks, and compare the window, the model, the files
 * and the script's record of questions. Answers have to be queued before the step that asks for
 * them, because the dialogs are served while that step runs. After each test cleanup() takes down
 * first the window and then the script, so the next one starts anew.
 */
#include "SkriptBenutzer.h"
#include "Fensterteile.h"
#include "Testdaten.h"
#include "app/Einstellungen.h"
#include "app/Darstellung.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/FilterKopf.h"
#include "basis/IniDatei.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "ui/register/KaestchenKopf.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Programmablauf.h"
#include "ui/register/RegisterAnsicht.h"
#include "register/RegisterModell.h"
#include "ui/basis/Symbole.h"
#include "auxiliary/Hilfe.h"
#include "ui/basis/Hilfefenster.h"
#include "ui/auxiliary/TAbout.h"
#include "ui/auxiliary/TfParameter.h"
#include "ui/register/TFZANTOR.h"
#include "ui/output/Druckvorschau.h"
#include "output/Standardexport.h"
#include "start/ProgrammKontext.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QFileInfo>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QSlider>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Initialised before main() runs, so before QTEST_MAIN has created the application object;
// Testdaten::Monate() must therefore not depend on one. Register() lays out its columns from this
// period.
const tMonate Monate = Testdaten::Monate();

/** The entries of a menu as the user reads them; "—" for a separator, "[x]" for a hidden one. */
QStringList Eintraege(const QMenu* menue)
{
    QStringList liste;
    for (const QAction* a : menue->actions()) {
        // The marks are added from the inside out: first the separator dash or the text, then ">"
        // for a submenu, then the brackets. A hidden separator reads "[—]", a visible submenu
        // ">Übersicht-Export".
        QString text = a->isSeparator() ? QStringLiteral("—") : a->text();
        if (a->menu())
            text = QStringLiteral(">") + text;
        // isVisible() is the action's own flag and does not depend on the menu being open, so the
        // lists can be compared without showing a menu.
        if (!a->isVisible())
            text = QLatin1Char('[') + text + QLatin1Char(']');
        liste << text;
    }
    return liste;
}

// Matches the whole text exactly. The result is null when no entry has that title or when the
// entry carries no menu; the callers use it at once, so a renamed menu ends the test hard rather
// than with a message.
QMenu* Hauptmenue(TFZANTOR& f, const QString& titel)
{
    for (QAction* a : f.menuBar()->actions())
        if (a->text() == titel)
            return a->menu();
    return nullptr;
}

// Looked up anew on each call instead of being kept, so it still fits after Starte() has replaced
// the window.
RegisterAnsicht* Tabelle(const TFZANTOR& f) { return Fensterteile::Teil<RegisterAnsicht>(f, QStringLiteral("asgMA")); }
QSlider* Zoom(const TFZANTOR& f) { return Fensterteile::Teil<QSlider>(f, QStringLiteral("atb_Zoom")); }

} // namespace

using namespace Fensterteile;

/** What the desktop was asked to open (web pages in the browser, files in their programs). */
class Oeffner : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival. The tests compare the running count as well as the last entry, so
    // an address opened by mistake shows up as well as a missing one.
    QList<QUrl> Adressen;
public slots:
    // Has to stay a slot that takes one QUrl: QDesktopServices finds it by the name "oeffne" at
    // run time, so a renaming here is not noticed by the compiler.
    void oeffne(const QUrl& adresse) { Adressen << adresse; }
};

// The order of the members matters. They are destroyed from last to first, so the window goes
// before the context and the scripted user, both of which it received by reference.
class TestHauptfenster : public QObject {
    Q_OBJECT

    std::unique_ptr<SkriptBenutzer> m_benutzer;
    // Stays alive after cleanup() and is replaced only by the next Starte(). Tests change its
    // settings directly to put the program into a certain state.
    std::unique_ptr<tProgrammKontext> m_kontext;
    std::unique_ptr<TFZANTOR> m_fenster;
    // Result of the latest Starte(). A stopped start still leaves a window object behind, so the
    // tests can check both this value and that the window never became visible.
    tStartErgebnis m_ergebnis;
    // The current school folder. Replacing the pointer deletes the old folder from disk, so a test
    // that starts twice on one school reads the path first and then moves the pointer into a local
    // variable that lives to its end.
    std::unique_ptr<QTemporaryDir> m_schule;
    // One folder for the whole run, unlike the school folder: what a test leaves here is still
    // there for the tests after it.
    QTemporaryDir m_registrierung;

    /** A school folder with the three templates, so that the start-up reports nothing missing. */
    QString NeueSchule()
    {
        // Removes the folder of the previous call together with its files, so paths from an
        // earlier NeueSchule() are no longer valid.
        m_schule = std::make_unique<QTemporaryDir>();
        QDir(m_schule->path()).mkpath("MA/Vorlagen");
        // Opening for writing is enough to create the file; the temporary QFile closes it at the
        // end of the statement. The templates are empty, which satisfies a look for their
        // existence but not a real export: zofExportImFenster() puts the program's own templates
        // in their place.
        for (const char* v : {"ZOF-Vorlage.pdf", "ZOF-LAA-Vorlage.pdf", "ZOF-AAC-Vorlage.pdf"})
            QFile(m_schule->filePath(QString("MA/Vorlagen/") + v)).open(QIODevice::WriteOnly);
        return m_schule->path();
    }

    /**
     * Starts the program. In a new school folder there is no register yet: the start-up asks for the
     * start month, and the scripted user cancels that choice unless the test scripted it itself.
     */
    TFZANTOR& Starte(QStringList argumente = {}, bool neueSchule = true, std::function<QDate()> heute = {})
    {
        // A test with a script of its own creates the user before calling this. On a second start
        // within one test the same user stays, so its lists of questions and windows go on growing
        // across both starts.
        if (!m_benutzer)
            m_benutzer = std::make_unique<SkriptBenutzer>();
        if (neueSchule) {
            argumente << "SV=" + NeueSchule();
            // Answers for a first start in the order they are needed: the first-run dialogs, OK
            // for the hint about the start month, and then leaving the month list without a
            // choice. With neueSchule false nothing is queued here, and the test has to supply it
            // all.
            m_benutzer->Ersteinrichtung(Startpasswort()).Antworte(idOK).VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        }
        // The old window must be gone before the context it refers to is replaced in the next
        // line.
        m_fenster.reset();
        m_kontext = std::make_unique<tProgrammKontext>();
        m_kontext->Registratur = Registrierung(m_registrierung.path());
        // An empty function counts as false, so the context keeps its own clock unless the test
        // passes a fixed date.
        if (heute)
            m_kontext->Heute = heute;
        m_fenster = std::make_unique<TFZANTOR>(*m_kontext, *m_benutzer);
        // The start-up dialogs are served in this call. Whatever the result, the window is
        // returned, and callers wait with QTRY_VERIFY for the table to appear.
        m_ergebnis = m_fenster->Starte(argumente);
        return *m_fenster;
    }

    // Read from the test key settings rather than written out, so the scripted login keeps
    // matching when those settings change.
    static QString Startpasswort() { return Testdaten::Schluessel().Startpasswort; }

    /** Lays out a register of three teachers, as loading a file will. */
    void Register(TFZANTOR& f)
    {
        // The model's own methods take the column first and the row second, while index() takes
        // the row first, as Qt does. Zelle(NN_S, 2) and index(2, NN_S) therefore mean the same
        // cell.
        RegisterModell& m = f.Modell();
        m.SetUpsgMA(Monate, 0);
        // Four rows are the caption row 0 and the teachers in rows 1 to 3.
        m.SetzeZeilenzahl(4);
        // Deliberately not in alphabetical order, so that the first sort moves rows: Zander goes
        // from row 1 to row 3. The third name carries umlauts and a hyphen through saving, loading
        // and export.
        const QStringList namen = {"Zander", "Adler", "Müller-Lüdenscheidt"};
        for (int z = 1; z <= 3; ++z) {
            m.SetzeZelle(0, z, QString::number(z));
            m.SetzeZelle(m.Spalten().NN_S, z, namen.at(z - 1));
            // Hours in the first month become 2, 4 and 6 for rows 1 to 3. The filter test expects
            // just these values in its list, and the sum test adds 3 to the 2 of row 1.
            m.SetzeZelle(m.GMS(1), z, QString::number(z * 2));
        }
        tMADat leer;
        leer.KAuswahl = QStringLiteral("alle");
        // Column 0 of the caption row holds the box for all rows; the boxes of the single rows
        // follow below.
        m.SetzeKaestchen(0, 0, true);
        // One box per month, in the caption of the month's first column. With all six ticked the
        // month selection reads "JJJJJJ", which later tests change letter by letter.
        for (int i = 1; i <= 6; ++i)
            m.SetzeKaestchen(m.GMS(i), 0, true);
        for (int z = 1; z <= 3; ++z)
            m.SetzeKaestchen(0, z, true);
        // Applies the slider's present step again now that the table has its rows.
        Tabelle(f)->SetzeZoom(Zoom(f)->value(), 4);
    }

    // Clicks a caption either on its box or beside it, since the two do different things: the box
    // changes the selection, the rest of the caption sorts.
    static void KlickeKopf(QHeaderView* kopf, int abschnitt, bool aufKaestchen)
    {
        // Without the box the click lands 6 pixels left of the section's right edge: a section at
        // 100 with width 80 is hit at 174. The position already takes scrolling into account. The
        // cast is unchecked, so with aufKaestchen the header has to be a KaestchenKopf.
        const int x = aufKaestchen ? static_cast<KaestchenKopf*>(kopf)->KaestchenRechteck(abschnitt).center().x()
                                   : kopf->sectionViewportPosition(abschnitt) + kopf->sectionSize(abschnitt) - 6;
        // Sent to the viewport because that is the widget of a scrolling view that receives the
        // mouse events.
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(x, kopf->height() / 2));
    }

private slots:
    void initTestCase()
    {
        // Windows of earlier cases close as the program's last window: that must not end the
        // event loops of the dialogs opened later.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // QtTest calls this after each test function and each data row, also when a check has failed
    // and the function returned early.
    void cleanup()
    {
        if (m_fenster) {
            // With the change mark cleared there is no reason left to ask about saving, a question
            // for which the script may hold no answer.
            m_fenster->Modell().SetzeGeaendert(false);
            // The window goes before the scripted user it refers to.
            m_fenster.reset();
        }
        m_benutzer.reset();
    }

    void startInsLeereRegister()
    {
        TFZANTOR& f = Starte();
        // The window appears through the event loop, so the check is repeated while events are
        // processed instead of being made once.
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QVERIFY(!m_ergebnis.Gestoppt);
        // A single "-" in the first cell is how the register without any months shows itself here.
        QCOMPARE(f.Modell().Zelle(0, 0), QStringLiteral("-"));
        QCOMPARE(m_kontext->MADat.CryptKey.size(), 32);
        QVERIFY(!f.Modell().HatKaestchen(0, 0)); // the start month was not chosen: no register, no boxes
        // Not only which dialogs came is compared but also their order: notice, login, settings,
        // access.
        QCOMPARE(m_benutzer->Fenster, (QStringList{"hinweise", "login:MAAdmin||fest", "einstellungen", "zugriff"}));
        // Two messages come from the first-run dialogs and one is the hint about the start month.
        // The count is cast because QCOMPARE wants the same type on both sides.
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(3));
        QCOMPARE(m_benutzer->Anfragen().at(0).Anweisung, QStringLiteral("Ersteinrichtung"));
        QCOMPARE(m_benutzer->Letzte().Anweisung,
                 QStringLiteral("Legen Sie zunächst den Start für einen sechsmonatigen Abrechnungszeitraum fest!"));
        QCOMPARE(m_benutzer->Letzte().Typ, mtInformation);
        QCOMPARE(m_benutzer->Auswahlen.at(0).Titel, QStringLiteral("Startmonat wählen"));
        QCOMPARE(m_benutzer->Auswahlen.at(0).SpaltenTitel, QStringLiteral("Monat;Hinweis"));
        // The empty register has two columns; with a period of six months laid out there are 23,
        // as startmonatBeimErstenStart() checks.
        QCOMPARE(Tabelle(f)->horizontalHeader()->count(), 2);
        // A new school folder gets the key list to fill in; it names no keys of its own.
        QVERIFY(QFile::exists(m_schule->path() + "/MA/hilfe/mavs.dat"));
        QVERIFY(m_kontext->slMAVS.isEmpty());
    }

    // A start whose key file cannot be read has to end with an error message before the first
    // dialog, without a visible window and without a key in the settings.
    void fehlendeSchluesseldateiStoppt()
    {
        // The variable belongs to the whole process, so its value is kept in order to put it back.
        const QByteArray vorher = qgetenv("ZANTOR_SCHLUESSEL");
        qputenv("ZANTOR_SCHLUESSEL", "/nicht/vorhanden/zantor-schluessel.ini");
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->Antworte(idOK);
        // Called with false so that the first-run answers are not queued: the only question
        // expected is the error message, answered with the one OK above.
        Starte({"SV=" + NeueSchule()}, false);
        // Put back before the first check. A failing check returns from the function at once and
        // would otherwise leave the wrong path for the tests that follow.
        qputenv("ZANTOR_SCHLUESSEL", vorher);
        QVERIFY(m_ergebnis.Gestoppt);
        QVERIFY(m_benutzer->Fenster.isEmpty()); // stopped before the notice
        QCOMPARE(m_benutzer->Letzte().Anweisung,
                 QStringLiteral("Die Schlüsseldatei '/nicht/vorhanden/zantor-schluessel.ini' fehlt oder kann nicht gelesen werden."));
        QCOMPARE(m_benutzer->Letzte().Typ, mtError);
        QVERIFY(!m_fenster->isVisible());
        QVERIFY(m_kontext->MADat.CryptKey.isEmpty());
    }

    // Compares the menus entry by entry, separators and hidden entries included, so any added,
    // moved or renamed entry has to be entered here too.
    void hauptmenue()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible()); // the school's help folder has the manual: "Bedienungsanleitung" is shown
        QStringList titel;
        for (QAction* a : f.menuBar()->actions())
            titel << a->text();
        QCOMPARE(titel, (QStringList{"Datei", "Bearbeiten", "ZOF-Export", "Hilfe"}));
        QCOMPARE(Eintraege(Hauptmenue(f, "Datei")),
                 (QStringList{"Abrechnungsdaten einlesen", "Abrechnungsdatei festlegen", "—", "Mehrarbeitsdatei öffnen",
                              "Mehrarbeitsdatei speichern", "Mehrarbeitsdatei speichern unter", "—",
                              "Neuer Abrechungszeitraum", "—", "Quendo-Import", "—", ">Übersicht-Export", "—",
                              "Einstellungen", "—", "Ende"}));
        // Position 11 is ">Übersicht-Export" when the separators are counted from 0. An entry
        // inserted above it in the menu shifts this number.
        QCOMPARE(Eintraege(Hauptmenue(f, "Datei")->actions().at(11)->menu()),
                 (QStringList{"Übersicht-Export", "Druck-Layout konfigurieren ", "Übersicht drucken"}));
        QCOMPARE(Hauptmenue(f, "Datei")->actions().at(11)->statusTip(), QStringLiteral("Export der Mehrarbeitsübersicht"));
        QCOMPARE(Eintraege(Hauptmenue(f, "Bearbeiten")),
                 (QStringList{"Zeile einfügen", "Zeile löschen", "—", "Hinweisspalte löschen", "alle Hinweise löschen"}));
        QCOMPARE(Eintraege(Hauptmenue(f, "ZOF-Export")),
                 (QStringList{"ZOF-Export (aktuelle Zeile)", "ZOF-Export (alle markierten Zeilen)", "—", "Druckerwahl"}));
        // The hidden separator above "Info" is part of the expected list.
        QCOMPARE(Eintraege(Hauptmenue(f, "Hilfe")),
                 (QStringList{"Bedienungsanleitung", "Ausfüllanleitung", "Ausfüllanleitung 2", "[—]", "Info"}));
        QCOMPARE(Hauptmenue(f, "Hilfe")->menuAction()->statusTip(), QStringLiteral("Anleitungen und Informationen zum Programm"));
        // Entries of the main menu are actions of their own, apart from those of the same name
        // checked in aktionen(): here the export of the current row has Ctrl+M, while
        // Action_ZOFExport has Ctrl+L.
        QCOMPARE(Hauptmenue(f, "Datei")->actions().at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
        QCOMPARE(Hauptmenue(f, "ZOF-Export")->actions().at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
        QCOMPARE(Hauptmenue(f, "ZOF-Export")->actions().at(1)->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    }

    void kontextmenue()
    {
        TFZANTOR& f = Starte();
        // Which entries are visible is settled when the menu is prepared, so this has to run
        // before the list is read.
        VorKontextmenue(f);
        QCOMPARE(Eintraege(Teil<QMenu>(f, "pmZOF")),
                 (QStringList{"[Zeige PDF-Datei]", "[—]", "ZOF-Export (aktuelle Zeile)", "ZOF-Export (alle markierten Zeilen)",
                              "Druckerwahl", "—", "Abrechnungsdaten einlesen", "Abrechnungsdatei festlegen", "—",
                              "Mehrarbeitsdatei öffnen", "Mehrarbeitsdatei speichern", "Mehrarbeitsdatei speichern unter", "—",
                              "Neuer Abrechungszeitraum", "—", "Quendo-Import", "—", ">Übersicht-Export", "—", "Einstellungen",
                              "—", "Hinweisspalte löschen", "alle Hinweise löschen", "—", "Zeile einfügen", "Zeile löschen", "—",
                              "Ende"}));
        // Position 17 counts the two hidden entries at the top and the separators as well.
        QMenu* untermenue = Teil<QMenu>(f, "pmZOF")->actions().at(17)->menu();
        QCOMPARE(untermenue->actions().at(0)->toolTip(),
                 QStringLiteral("Export der Mehrarbeitsübersicht im Standard-Format (MS-Word, MS-Excel, CSV, etc.)"));
    }

    // Follows the PDF entry through its cases: a hint without the file, a hint with the file, a
    // file that vanishes after the menu was prepared, and a row without a hint.
    void zeigePdfNurBeiVorhandenerDatei()
    {
        QTemporaryDir ordner;
        TFZANTOR& f = Starte();
        Register(f);
        // The folder is expected to end with a slash, since file names are appended to it
        // directly.
        m_kontext->MADat.PDFPath = ordner.path() + QLatin1Char('/');
        RegisterModell& m = f.Modell();
        // The name between the angle brackets in the hint column is what the menu entry refers to;
        // row 2 is the only row given one.
        m.SetzeZelle(m.Spalten().HW_S, 2, QStringLiteral("Export nach <SdU_Adler_26-05.pdf>"));
        Tabelle(f)->setFocus();
        Tabelle(f)->setCurrentIndex(m.index(2, m.Spalten().NN_S));
        // The focus is granted through the event loop, so the test waits for it before the menu is
        // prepared.
        QTRY_VERIFY(Tabelle(f)->hasFocus());
        VorKontextmenue(f);
        QVERIFY(!Aktion(f, "PM_PDFDateiZeigen")->isVisible());
        // Opening and closing creates an empty file; its mere existence is enough for the entry to
        // appear.
        QFile datei(ordner.filePath(QStringLiteral("SdU_Adler_26-05.pdf")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        // Prepared again, because the visibility found the first time is not updated when the file
        // turns up.
        VorKontextmenue(f);
        QVERIFY(Aktion(f, "PM_PDFDateiZeigen")->isVisible());
        QVERIFY(Aktion(f, "PM_PDFDateiZeigenTrenner")->isVisible());
        // The file gone after the menu was shown: said, not silently nothing.
        QVERIFY(datei.remove());
        // Queued before the trigger, since the message is asked for and answered while trigger()
        // is still running.
        m_benutzer->Antworte(idOK);
        Aktion(f, "PM_PDFDateiZeigen")->trigger();
        QCOMPARE(m_benutzer->Letzte().Anweisung, "Die PDF-Datei '" + ordner.filePath("SdU_Adler_26-05.pdf") + "' ist nicht vorhanden.");
        QCOMPARE(m_benutzer->Letzte().Typ, mtError);
        // Row 1 has no hint, so the entry must go away again just by changing the current row.
        Tabelle(f)->setCurrentIndex(m.index(1, m.Spalten().NN_S));
        VorKontextmenue(f);
        QVERIFY(!Aktion(f, "PM_PDFDateiZeigen")->isVisible());
    }

    // QtTest calls this first and then runs aktionen() once for each row. The values are streamed
    // in the order in which the columns were added.
    void aktionen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("beschriftung");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("taste");
        // Converts the literals to QString, the type declared for the columns. The object name
        // doubles as the name of the row, so a failure tells which action is wrong and a single
        // one can be run by itself.
        auto zeile = [](const char* n, const char* b, const char* h, const char* s, const char* t) {
            QTest::newRow(n) << QString::fromUtf8(n) << QString::fromUtf8(b) << QString::fromUtf8(h) << QString::fromUtf8(s)
                             << QString::fromUtf8(t);
        };
        zeile("Action_AbrechnungsdatenImport", "Abrechnungsdaten einlesen", "Datei mit Abrechnungsdaten einlesen", "folder_out", "");
        // The blank at the end of the hint is part of the expected text, as the comparison is
        // exact. The same goes for "Druck-Layout konfigurieren " further down. An empty last value
        // means that the action has no shortcut.
        zeile("Action_AbrechungsDateiFestlegen", "Abrechnungsdatei festlegen",
              "Speichert den Namen und den Verzeichnispfad der Abrechnungsdatei ", "c_clamp", "");
        zeile("Action_AbrechungszeitraumZuordnen", "Neuer Abrechungszeitraum",
              "Den Lehrkräften einen neuen sechsmonatigen Abrechnungszeitraum zuordnen", "calendar_1", "");
        zeile("Action_MAOeffnen", "Mehrarbeitsdatei öffnen", "Datei mit Mehrarbeitsdaten öffnen", "folder_out_2", "Ctrl+O");
        zeile("Action_MASpeichern", "Mehrarbeitsdatei speichern", "Mehrarbeitsdaten speichern", "folder_into_2", "Ctrl+S");
        zeile("Action_MASpeichernUnter", "Mehrarbeitsdatei speichern unter", "Mehrarbeitsdaten speichern unter", "save_as", "");
        zeile("Action_QuendoImport", "Quendo-Import", "Lehrerdaten aus der Quendo-Datenbank einlesen", "arrow_into", "");
        zeile("Action_UebersichtExport", "Übersicht-Export", "Export der Daten im Standard-Format (MS-Word, MS-Excel, CSV, etc.)",
              "export", "Ctrl+X");
        zeile("Action_UebersichtPrint", "Übersicht drucken", "Übersicht drucken", "printer", "Ctrl+P");
        zeile("Action_DrucklayoutKonfigurieren", "Druck-Layout konfigurieren ", "Konfiguation und Auswahl des Druckers",
              "window_gear", "");
        zeile("Action_ZOFExport", "ZOF-Export (aktuelle Zeile)", "Ausgabe der aktuellen Zeile als ZOF-Änderungsmitteilung", "form",
              "Ctrl+L");
        zeile("Action_ZOFExportAlle", "ZOF-Export (alle markierten Zeilen)",
              "Ausgabe aller markierten Zeilen als ZOF-Änderungsmitteilung", "sizes", "Ctrl+Alt+L");
        zeile("Action_PrinterSetup", "Druckerwahl", "Drucker konfigurieren und auswählen", "tools", "");
        zeile("Action_ZOFParameterIO", "Einstellungen", "Formulardaten und sonstige Einstellungen lesen", "tools", "");
        zeile("Action_ZeileEinfuegen", "Zeile einfügen", "Zeile einfügen", "indent_increase", "Ins");
        zeile("Action_ZeileLoeschen", "Zeile löschen", "Löschen der markierten zeile", "indent_decrease", "Del");
        zeile("HM_Ausfuellanleitung", "Ausfüllanleitung", "Ausfüllanleitung des ZOF für  Änderungsmitteilungen", "dictionary",
              "Ctrl+F1");
        zeile("HM_Ausfuellanleitung2", "Ausfüllanleitung 2", "ZOF: Fehlerquellen / Hilfen beim Ausfüllen der Änderungsmitteilung",
              "dictionary", "Ctrl+Shift+F1");
        zeile("HM_Bedienungsanleitung", "Bedienungsanleitung", "", "dictionary", "F1");
        zeile("HM_Ende", "Ende", "Programm schließen", "door_exit", "");
        zeile("HM_Info", "Info", "Über das Programm ZANTOR", "information", "");
        zeile("PM_PDFDateiZeigen", "Zeige PDF-Datei", "Anzeige der ZOF-Änderungsdatei", "pdf", "");
        zeile("HM_HinweisspalteLoeschen", "Hinweisspalte löschen", "Hinweisspalte löschen", "navigate_cross", "");
        zeile("HM_AlleHinweiseLoeschen", "alle Hinweise löschen", "alle Hinweisspalten löschen", "delete", "");
    }
    // Starts a complete program for each row of the table, so that each action is checked in the
    // state it has after a normal start.
    void aktionen()
    {
        QFETCH(QString, name);
        TFZANTOR& f = Starte();
        // Searches all descendants of the window by object name. The check behind it stops the
        // test before a missing action would be used.
        auto* a = f.findChild<QAction*>(name);
        QVERIFY2(a, qPrintable(name));
        QTEST(a->text(), "beschriftung");
        QTEST(a->statusTip(), "hinweis");
        // The name of the image is stored on the action as the property "symbol";
        // symboleAusDemIconstore() relies on it to find the matching variant.
        QTEST(a->property("symbol").toString(), "symbol");
        QTEST(a->shortcut().toString(), "taste");
        QVERIFY(!a->icon().isNull());
        // An icon can exist and still have nothing to draw. Asking for a pixmap makes it render,
        // which shows whether the image itself works.
        QVERIFY(!a->icon().pixmap(32, 32).isNull());
    }

    void werkzeugleiste()
    {
        TFZANTOR& f = Starte();
        QStringList texte;
        QStringList mitMenue;
        for (QAction* a : Teil<QToolBar>(f, "Werkzeugleiste")->actions()) {
            // Demands a tool button for each entry, so a separator in the bar would fail here too.
            auto* knopf = qobject_cast<QToolButton*>(Teil<QToolBar>(f, "Werkzeugleiste")->widgetForAction(a));
            QVERIFY(knopf);
            texte << knopf->text();
            // Buttons with a drop-down are noted in one line, such as "Speichern:Mehrarbeitsdatei
            // speichern|Mehrarbeitsdatei speichern unter"; the others leave no entry in this list.
            if (knopf->menu())
                mitMenue << knopf->text() + QLatin1Char(':') + Eintraege(knopf->menu()).join(QLatin1Char('|'));
        }
        QCOMPARE(texte, (QStringList{"Abrechnung", "ZOF-Export", "Übersicht-Export", "Übersicht drucken", "Öffnen", "Speichern",
                                     "Einstellungen"}));
        QCOMPARE(mitMenue, (QStringList{"Abrechnung:Abrechnungsdaten einlesen|Abrechnungsdatei festlegen",
                                        "ZOF-Export:ZOF-Export (aktuelle Zeile)|ZOF-Export (alle markierten Zeilen)|—|Druckerwahl",
                                        "Speichern:Mehrarbeitsdatei speichern|Mehrarbeitsdatei speichern unter"}));
        auto* zof = f.findChild<QToolButton*>(QStringLiteral("atb_ZOFExport"));
        QVERIFY(zof->toolTip().contains(QStringLiteral("  - auf Fehler prüfen (kein Druck oder Erzeugen einer PDF-Datei)")));
    }

    void statusleiste()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QCOMPARE(Statusfeld(f, 0)->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // Default paths below the school folder are shown although the test itself has put neither
        // of the two files there.
        QCOMPARE(Statusfeld(f, 1)->text(), m_schule->path() + "/MA/abrechnung/gppkta.txt");
        QCOMPARE(Statusfeld(f, 2)->text(), m_schule->path() + "/MA/ma/mehrarbeit.maa");
        QCOMPARE(Statusfeld(f, 4)->text(), QStringLiteral("Acrobat"));
        QCOMPARE(Statusfeld(f, 5)->width(), 50);
        QVERIFY(Statusfeld(f, 1)->toolTip().contains(QStringLiteral("Abrechbugsdatei")));
        QVERIFY(Statusfeld(f, 1)->toolTip().contains(QStringLiteral("zurzeit verwendete Abrechnungsdatei")));
        QVERIFY(Statusfeld(f, 2)->toolTip().contains(QStringLiteral("zurzeit verwendete Mehrarbeitsdatei")));

        // Written straight into the settings, which does not reach the status bar by itself; hence
        // the explicit update below.
        m_kontext->MADat.MADatei = QStringLiteral("/schule/MA/2026.maa");
        m_kontext->MADat.MAPrinterModus = 1;
        Register(f);
        f.Modell().SetzeGeaendert(true);
        f.UpdatestatusBar();
        // A changed register is marked by "* " in front of the file name.
        QCOMPARE(Statusfeld(f, 2)->text(), QStringLiteral("* /schule/MA/2026.maa"));
        QCOMPARE(Statusfeld(f, 4)->text(), QStringLiteral("direkt"));
        f.Modell().SetzeGeaendert(false);
        // No update is called this time: the window has to follow the change mark of the model on
        // its own.
        QCOMPARE(Statusfeld(f, 2)->text(), QStringLiteral("/schule/MA/2026.maa"));
    }

    void zoomMitSchiebereglerUndTasten()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QCOMPARE(Zoom(f)->minimum(), -5);
        QCOMPARE(Zoom(f)->maximum(), 5);
        QCOMPARE(Zoom(f)->value(), 0); // the stored zoom of a new settings file
        QCOMPARE(Tabelle(f)->font().pointSize(), 9);
        QCOMPARE(Zoom(f)->toolTip(), QStringLiteral("Tabellendaten vergrößern / verkleinern (Strg + Numpad \"+\" /  \"- \")"));
        Tabelle(f)->setFocus();
        // Six presses for the five steps from 0 to 5, so the last one proves that the zoom stops
        // at its upper end.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(Tabelle(f), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(Zoom(f)->value(), 5);
        // Each step is one point: 9 at step 0, 14 at step 5.
        QCOMPARE(Tabelle(f)->font().pointSize(), 14);
        QTest::keyClick(Tabelle(f), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(Zoom(f)->value(), 4);
        QTest::keyClick(Tabelle(f), Qt::Key_Plus, Qt::ControlModifier); // not the keypad: no zoom
        QCOMPARE(Zoom(f)->value(), 4);
    }

    // The first column is a view of its own laid beside the table. Both must give each row the
    // same height and the same position at the lowest, middle and highest zoom, or the row numbers
    // would stand beside the wrong teachers.
    void festeSpalteBleibtBeiIhrenZeilen()
    {
        TFZANTOR& f = Starte();
        Register(f);
        RegisterAnsicht* t = Tabelle(f);
        for (const int stufe : {-5, 0, 5}) {
            Zoom(f)->setValue(stufe);
            // Lets pending layout work finish before positions are read.
            QApplication::processEvents();
            for (int z = 1; z <= 3; ++z) {
                QCOMPARE(t->FesteSpalte()->rowHeight(z), t->rowHeight(z));
                // The viewports of the two views can start at different heights, so each position
                // is first mapped to the table's coordinates: a row at 30 in a viewport that
                // begins at 20 stands at 50.
                QCOMPARE(t->FesteSpalte()->rowViewportPosition(z) + t->FesteSpalte()->viewport()->mapTo(t, QPoint()).y(),
                         t->rowViewportPosition(z) + t->viewport()->mapTo(t, QPoint()).y());
            }
        }
    }

    // Walks through the clicks on one caption row in sequence; each step starts from the order
    // left by the one before.
    void sortierenUndKopfkaestchen()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        const int nn = m.Spalten().NN_S;
        Tabelle(f)->setCurrentIndex(m.index(1, nn)); // "Zander"

        KlickeKopf(Tabelle(f)->horizontalHeader(), nn, false);
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Adler"));
        // The current cell follows the teacher, not the row number: Zander was current in row 1
        // and still is after moving to row 3.
        QCOMPARE(Tabelle(f)->currentIndex().data().toString(), QStringLiteral("Zander"));
        QCOMPARE(Tabelle(f)->horizontalHeader()->sortIndicatorSection(), nn);

        KlickeKopf(Tabelle(f)->horizontalHeader(), m.GMS(2), false); // month columns are not sorted
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Adler"));
        QCOMPARE(m.SortierSpalte(), nn);

        KlickeKopf(Tabelle(f)->horizontalHeader(), nn, false);
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Zander")); // descending now

        KlickeKopf(Tabelle(f)->horizontalHeader(), m.GMS(3), true);
        QVERIFY(!m.IstAngekreuzt(m.GMS(3), 0));
        QCOMPARE(m.Zelle(nn, 1), QStringLiteral("Zander")); // a click on the box does not sort

        // Column 0 stays in place: its caption box lives in the fixed column's header.
        KlickeKopf(Tabelle(f)->FesteSpalte()->horizontalHeader(), 0, true);
        QVERIFY(!m.IstAngekreuzt(0, 0));
        // A click beside the box does sort by column 0, and ascending again, since it is a new
        // sort column: row number 1 comes first.
        KlickeKopf(Tabelle(f)->FesteSpalte()->horizontalHeader(), 0, false);
        QCOMPARE(m.SortierSpalte(), 0);
        QCOMPARE(m.Zelle(0, 1), QStringLiteral("1"));
    }

    /** The filter drop-down of a register column, opened by a click on its caption's arrow. */
    static FilterListe* OeffneFilter(RegisterAnsicht* t, int spalte)
    {
        // An empty rectangle means the caption has no drop-down. The null result lets the test
        // tell that apart from a list that opened.
        const QRect pfeil = t->Kopf()->FilterRechteck(spalte);
        if (pfeil.isEmpty())
            return nullptr;
        QTest::mouseClick(t->Kopf()->viewport(), Qt::LeftButton, {}, pfeil.center());
        // The list is a popup, so it is found through the application. Some other popup gives null
        // as well.
        return qobject_cast<FilterListe*>(QApplication::activePopupWidget());
    }

    // Appends "[x]" to ticked entries, so that one comparison covers the values, their order and
    // their state.
    static QStringList Texte(const QListWidget* liste)
    {
        QStringList texte;
        for (int i = 0; i < liste->count(); ++i)
            texte << liste->item(i)->text() + (liste->item(i)->checkState() == Qt::Checked ? "[x]" : "");
        return texte;
    }

    void autofilterImKopf()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        RegisterAnsicht* t = Tabelle(f);
        const int nn = m.Spalten().NN_S;
        // The values are listed once each, so the two rows named Adler give a single entry that
        // must show both rows.
        m.SetzeZelle(nn, 3, "Adler"); // two teachers of one name

        QVERIFY(!OeffneFilter(t, nn)); // without "Autofilter" the captions have no drop-downs
        m_kontext->MADat.AutoFilter = true;
        // The setting alone changes nothing in the window; ApplyUser() carries it over. The same
        // pair of steps switches the filter off at the end.
        f.ApplyUser();
        QVERIFY(t->Kopf()->FilterRechteck(0).isEmpty()); // row numbers and include boxes are not filtered

        FilterListe* liste = OeffneFilter(t, nn);
        QVERIFY(liste);
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "Adler", "Zander"}));
        // Entry 0 is "(alle)", so entry 1 is Adler. This tick is set directly; the later ones use
        // real clicks on the entry.
        liste->Liste()->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "Adler[x]", "Zander"}));
        liste->close();
        QVERIFY(t->isRowHidden(1) && !t->isRowHidden(2) && !t->isRowHidden(3));
        // The fixed first column has to hide the same rows as the table, or the two would no
        // longer line up.
        QVERIFY(t->FesteSpalte()->isRowHidden(1));

        // The box for all rows changes only the rows the filter shows.
        KlickeKopf(t->FesteSpalte()->horizontalHeader(), 0, true);
        // All three rows were ticked before. The click clears rows 2 and 3, while row 1 is hidden
        // by the filter and keeps its tick.
        QVERIFY(m.IstAngekreuzt(0, 1) && !m.IstAngekreuzt(0, 2) && !m.IstAngekreuzt(0, 3));

        // A second column narrows further; the open list shows what is checked.
        const int stunden = m.GMS(1);
        liste = OeffneFilter(t, stunden);
        // The "2" belongs to row 1, which the name filter hides, so the list offers the values of
        // hidden rows too.
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "2", "4", "6"}));
        QTest::mouseClick(liste->Liste()->viewport(), Qt::LeftButton, {}, liste->Liste()->visualItemRect(liste->Liste()->item(3)).center());
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "2", "4", "6[x]"}));
        liste->close();
        // Both filters apply together: Adler leaves rows 2 and 3, and 6 hours leave only row 3.
        QVERIFY(t->isRowHidden(1) && t->isRowHidden(2) && !t->isRowHidden(3));
        liste = OeffneFilter(t, nn);
        QCOMPARE(Texte(liste->Liste()), QStringList({"(alle)", "Adler[x]", "Zander"}));

        // "(alle)" removes that column's filter only.
        QTest::mouseClick(liste->Liste()->viewport(), Qt::LeftButton, {}, liste->Liste()->visualItemRect(liste->Liste()->item(0)).center());
        // A click on "(alle)" closes the list by itself, which may take a turn of the event loop.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The name filter is gone, but the hours filter still holds: rows 1 and 2 with 2 and 4
        // hours stay hidden.
        QVERIFY(t->isRowHidden(1) && t->isRowHidden(2) && !t->isRowHidden(3));

        // Switching "Autofilter" off takes the drop-downs away and shows every row.
        m_kontext->MADat.AutoFilter = false;
        f.ApplyUser();
        QVERIFY(t->Kopf()->FilterRechteck(nn).isEmpty());
        QVERIFY(!t->isRowHidden(1) && !t->isRowHidden(2) && !t->isRowHidden(3) && !m.HatFilter());
    }

    // Types into cells through the real editor and checks what follows: the value arrives, the
    // cell counts as changed by the user, the status bar shows the change mark, and the current
    // cell moves on.
    void zellenBearbeitenMarkiertAenderung()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        const QModelIndex vorname = m.index(2, m.Spalten().VN_S);
        Tabelle(f)->setCurrentIndex(vorname);
        Tabelle(f)->edit(vorname);
        // The editor is a child of the table's viewport, not of the table's model or of the
        // window, and exists only while a cell is edited.
        auto* editor = Tabelle(f)->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Typing replaces the selected text; without the selection it would be added to what the
        // cell held.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Grete"));
        QCOMPARE(editor->text(), QStringLiteral("Grete"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m.Zelle(m.Spalten().VN_S, 2), QStringLiteral("Grete")); // the delegate commits queued
        QVERIFY(m.VomBenutzerGeaendert(m.Spalten().VN_S, 2));
        QVERIFY(Statusfeld(f, 2)->text().startsWith(QStringLiteral("* ")));
        // Enter made the next cell current, as in a spreadsheet; Enter on a cell moves on as well.
        QTRY_COMPARE(Tabelle(f)->currentIndex(), m.index(2, m.Spalten().VN_S + 1));
        QVERIFY(!Tabelle(f)->Bearbeitet());
        QTest::keyClick(Tabelle(f), Qt::Key_Return);
        QCOMPARE(Tabelle(f)->currentIndex(), m.index(2, m.Spalten().VN_S + 2));
        // Tab still moves from cell to cell while editing.
        const QModelIndex stunden = m.index(2, m.GMS(1));
        // The first column of a month holds its hours, and the column right of it belongs to the
        // same month; Tab has to land there.
        Tabelle(f)->setCurrentIndex(stunden);
        Tabelle(f)->edit(stunden);
        auto* stundenEditor = Tabelle(f)->viewport()->findChild<QLineEdit*>();
        QVERIFY(stundenEditor);
        stundenEditor->selectAll();
        QTest::keyClicks(stundenEditor, QStringLiteral("3"));
        QTest::keyClick(stundenEditor, Qt::Key_Tab);
        QTRY_COMPARE(Tabelle(f)->currentIndex(), m.index(2, m.GMS(1) + 1));
        QCOMPARE(m.Zelle(m.GMS(1), 2), QStringLiteral("3"));
    }

    /**
     * A dark design chosen in the settings takes the window at once, and the register's light rows keep
     * dark text on them: every cell's text shows against its own background.
     */
    void dunklesDesignBleibtLesbar()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        // Looked up by name, so the test does not depend on the position of the design in the
        // list. The check below catches a name that is not found, which gives -1.
        const int schwarz = static_cast<int>(Darstellung::Designnamen().indexOf(QStringLiteral("Office 2016 Schwarz")));
        QVERIFY(schwarz >= 0);
        // The function stands in for the settings dialog: it changes the data as the user would,
        // and true means the dialog was accepted.
        m_benutzer->Einstellungen([schwarz](tMADat& d) {
            d.Design = schwarz;
            return true;
        });
        Aktion(f, "Action_ZOFParameterIO")->trigger();
        QCoreApplication::processEvents();
        // Lightness runs from 0 to 255, so below 100 is clearly a dark background.
        QVERIFY(f.palette().color(QPalette::Window).lightness() < 100); // dark at once, not at the next start
        RegisterModell& m = f.Modell();
        const QImage bild = Tabelle(f)->viewport()->grab().toImage();
        for (int zeile : {1, 2}) {
            // Rectangle of the name cell in viewport coordinates, which fits the picture taken of
            // the viewport.
            const QRect zelle = Tabelle(f)->visualRect(m.index(zeile, m.Spalten().NN_S));
            int hell = 255, dunkel = 0;
            for (int y = zelle.top(); y <= zelle.bottom(); ++y)
                for (int x = zelle.left(); x <= zelle.right(); ++x) {
                    // The picture holds physical pixels while the cell is measured in logical
                    // ones. At a ratio of 2 the point 10 is read at pixel 20.
                    const int l = QColor(bild.pixel(x * bild.devicePixelRatio(), y * bild.devicePixelRatio())).lightness();
                    // hell gathers the lowest lightness and dunkel the highest, starting from the
                    // opposite ends 255 and 0. Their difference below is the contrast found inside
                    // the cell: text close in lightness to its background would leave it small.
                    hell = std::min(hell, l);
                    dunkel = std::max(dunkel, l);
                }
            QVERIFY2(dunkel - hell > 120, qPrintable(QStringLiteral("Zeile %1: Helligkeit %2 bis %3").arg(zeile).arg(hell).arg(dunkel)));
        }
        // The design is set through a static call and not on this window, so it is set again here
        // rather than left dark for the next test.
        Erscheinungsbild::SetzeDesign(6);
    }

    void eingabenImFenster()
    {
        // An editor handled by two views shows as Qt's warnings; none may come.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        const tSpalten& s = m.Spalten();
        m.SetzeZelle(s.LN_S, 1, "B12345678");
        m.SetzeZelle(s.ST_S, 1, "V");
        // The entry begins with the key, followed by its description. Only the key, "12", is
        // expected in the cell afterwards.
        m_kontext->slMAVS = QStringList{"12 — zwölf"};

        // Enters a value into row 1 through the editor and closes it with Enter. The value may
        // arrive only through the event loop, so callers wait for it with QTRY_COMPARE. A failing
        // check in here leaves just this helper, and the comparison after the call then reports
        // the missing value.
        auto tippe = [&](int spalte, const QString& text) {
            const QModelIndex zelle = m.index(1, spalte);
            Tabelle(f)->setCurrentIndex(zelle);
            Tabelle(f)->edit(zelle);
            auto* editor = Tabelle(f)->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
        };

        // Hours: the mark is corrected and the row summed.
        tippe(m.GMS(2), "3");
        QTRY_COMPARE(m.Zelle(m.GMS(2), 1), QStringLiteral("3"));
        QCOMPARE(m.Zelle(m.GMS(2) + 1, 1), QStringLiteral("V"));
        // Row 1 already had 2 hours in the first month from Register(); with the 3 typed into the
        // second the sum is 5, shown with a decimal comma.
        QCOMPARE(m.Zelle(s.SU_S, 1), QStringLiteral("5,0")); // 2 were there already

        // A key beyond 1 to 4 is taken from the list.
        m_benutzer->WaehleZeile("12");
        tippe(s.VS_S, "9");
        QTRY_COMPARE(m.Zelle(s.VS_S, 1), QStringLiteral("12"));

        // Insert while a cell is being edited does nothing; Delete deletes a character, not the row.
        Tabelle(f)->setCurrentIndex(m.index(1, s.NN_S));
        Tabelle(f)->edit(m.index(1, s.NN_S));
        QVERIFY(Tabelle(f)->Bearbeitet());
        // Remembered in order to prove twice that no row was added or removed: once by the action
        // itself and once by the keys.
        const int zeilen = m.Zeilenzahl();
        Aktion(f, "Action_ZeileEinfuegen")->trigger();
        QCOMPARE(m.Zeilenzahl(), zeilen);
        auto* editor = Tabelle(f)->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // The editor receives the focus only in an active window, so the window is made active by
        // hand for this run.
        QApplication::setActiveWindow(&f);
        editor->setFocus();
        // At position 0 the Delete key takes the first letter, so "Zander" becomes "ander".
        editor->setCursorPosition(0);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Insert);
        QCOMPARE(editor->text(), QStringLiteral("ander"));
        QCOMPARE(m.Zeilenzahl(), zeilen);
        // Answers left over would mean that an expected dialog never opened.
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
    }

    // Cancel has to leave window and settings as they were. No closes without saving the register,
    // yet the selection of months and rows is still kept.
    void schliessenFragtNachSpeichern()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        m_kontext->MADat.MADatei = QStringLiteral("/schule/MA/2026.maa");
        f.Modell().SetzeGeaendert(true);
        // Month 2 and row 3 are unticked. Since both selections were complete before, they should
        // become "J_JJJJ" and "JJ_".
        f.Modell().SetzeKaestchen(f.Modell().GMS(2), 0, false);
        f.Modell().SetzeKaestchen(0, 3, false);

        m_benutzer->Antworte(idCancel);
        QVERIFY(!f.close());
        QVERIFY(f.isVisible());
        QCOMPARE(m_benutzer->Letzte().Titel, QStringLiteral("/schule/MA/2026.maa"));
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Datei mit Mehrarbeitsdaten wurde geändert."));
        QCOMPARE(m_kontext->MADat.MAuswahl, QStringLiteral("JJJJJJ")); // nothing happened

        m_benutzer->Antworte(idNo);
        QVERIFY(f.close());
        QCOMPARE(m_kontext->MADat.MAuswahl, QStringLiteral("J_JJJJ"));
        QCOMPARE(m_kontext->MADat.KAuswahl, QStringLiteral("JJ_"));
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());

        // The selections went into the settings file of the school.
        tMADat gelesen;
        // Starts as true, so the false checked afterwards can only come from the loading, which
        // found an existing settings file.
        bool neu = true;
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        Einstellungen::LadeEinstellungen(gelesen, {m_kontext->Start, schluessel, *m_benutzer}, neu);
        QVERIFY(!neu);
        QCOMPARE(gelesen.MAuswahl, QStringLiteral("J_JJJJ"));
        QCOMPARE(gelesen.KAuswahl, QStringLiteral("JJ_"));
    }

    // Runs the program twice on one school folder. The first run writes the register file and the
    // settings, the second has to bring both together again.
    void startLaedtDieMehrarbeitsdatei()
    {
        // The previous run left a register and its settings: months 1 and 3 active, rows 1 and 3 marked.
        {
            TFZANTOR& f = Starte();
            QTRY_VERIFY(Tabelle(f)->isVisible());
            Register(f);
            f.Modell().SetzeKaestchen(f.Modell().Spalten().UV_S, 0, false);
            f.Modell().SetzeKaestchen(f.Modell().Spalten().AC_S, 0, false);
            for (int z = 1; z <= 3; ++z) {
                // Only row 2 keeps its tick in this column, a pattern that loading is unlikely to
                // produce by default.
                f.Modell().SetzeKaestchen(f.Modell().Spalten().UV_S, z, z == 2);
                f.Modell().SetzeKaestchen(f.Modell().Spalten().AC_S, z, false);
            }
            // Saved while all six months are still ticked. The month selection expected after the
            // restart is made only afterwards, so it has to come from the settings written on
            // closing.
            QVERIFY(Mehrarbeitsdatei::Speichern(f.Modell(), m_kontext->MADat, *m_benutzer));
            for (int i = 1; i <= 6; ++i)
                f.Modell().SetzeKaestchen(f.Modell().GMS(i), 0, i == 1 || i == 3);
            f.Modell().SetzeKaestchen(0, 2, false);
            // Closes without an answer in the script: ticks changed after saving must not lead to
            // the save question.
            QVERIFY(f.close());
        }
        const QString schule = m_schule->path();
        // Keeps the folder on disk until the end of the test; the path had to be read before, as
        // m_schule is empty from here on.
        auto behalten = std::move(m_schule);
        m_fenster.reset();
        m_benutzer->Start(Startpasswort()); // the settings file exists now: the login of every start
        // Called with false, so the second start gets the same folder and only the login that was
        // just queued.
        TFZANTOR& f = Starte({"SV=" + schule}, false);
        QTRY_VERIFY(Tabelle(f)->isVisible());
        RegisterModell& m = f.Modell();
        QCOMPARE(m_kontext->MADat.MADatei, schule + "/MA/ma/mehrarbeit.maa");
        QCOMPARE(m.Zeilenzahl(), 4);
        QCOMPARE(m.Zelle(m.Spalten().NN_S, 3), QStringLiteral("Müller-Lüdenscheidt"));
        // Months 1 and 3 of six, as ticked before closing.
        QCOMPARE(Programmablauf::MonatsAuswahl(m), QStringLiteral("J_J___"));
        // Loading sets "alle": every row is included, whatever the last run marked.
        QCOMPARE(Programmablauf::ZeilenAuswahl(m), QStringLiteral("JJJ"));
        QVERIFY(m.IstAngekreuzt(m.Spalten().UV_S, 2) && !m.IstAngekreuzt(m.Spalten().UV_S, 1));
        QVERIFY(!m.IstGeaendert());
        QCOMPARE(Statusfeld(f, 2)->text(), m_kontext->MADat.MADatei);
        // The user object served both starts, so its count covers both: three from the first and
        // none from the second.
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(3)); // the first run's messages and start month only
    }

    void startmonatBeimErstenStart()
    {
        // Created here so that Starte() does not queue its own script, which would leave the month
        // list without a choice.
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->Ersteinrichtung(Startpasswort()).Antworte(idOK).WaehleZeile("24/09");
        // A fixed date makes the list of months predictable.
        TFZANTOR& f = Starte({"SV=" + NeueSchule()}, false, [] { return QDate(2025, 3, 15); });
        QTRY_VERIFY(Tabelle(f)->isVisible());
        const QStringList liste = m_benutzer->Auswahlen.at(0).Liste;
        // The list runs from January 2023 to the current month March 2025: 12 + 12 + 3 = 27
        // entries.
        QCOMPARE(liste.size(), 27);
        QCOMPARE(liste.first(), QStringLiteral("23/01 — Januar 2023"));
        QCOMPARE(liste.last(), QStringLiteral("25/03 — März 2025"));
        RegisterModell& m = f.Modell();
        // Six months from the chosen one, running over the turn of the year.
        QCOMPARE(m.BestimmeMonate(), (tMonate{"24/09", "24/10", "24/11", "24/12", "25/01", "25/02"}));
        QCOMPARE(m_kontext->MADat.Monate, m.BestimmeMonate());
        // The caption row and one blank row for the first teacher.
        QCOMPARE(m.Zeilenzahl(), 2);
        QCOMPARE(m.Spaltenzahl(), 23);
        // The new register gets its boxes at once: all rows in, SdU checked, all months active.
        QVERIFY(m.IstAngekreuzt(0, 0) && m.IstAngekreuzt(0, 1) && m.IstAngekreuzt(m.Spalten().UV_S, 1));
        QVERIFY(!m.IstAngekreuzt(m.Spalten().AC_S, 1));
        QCOMPARE(Programmablauf::MonatsAuswahl(m), QStringLiteral("JJJJJJ"));
    }

    // With a billing file at its default place and no register file, the start goes straight to
    // the import and does not ask for a start month.
    void startOhneMehrarbeitsdateiImportiertAbrechnung()
    {
        const QString schule = NeueSchule();
        QDir(schule).mkpath("MA/abrechnung");
        // Has to be in place before the start. QFile::copy() does not create folders, hence the
        // mkpath() above.
        QVERIFY(QFile::copy(QStringLiteral(ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt"),
                            schule + "/MA/abrechnung/gppkta.txt"));
        m_benutzer = std::make_unique<SkriptBenutzer>();
        // Only the first-run dialogs are scripted. A question about the start month would find no
        // answer.
        m_benutzer->Ersteinrichtung(Startpasswort());
        TFZANTOR& f = Starte({"SV=" + schule}, false);
        QTRY_VERIFY(Tabelle(f)->isVisible());
        RegisterModell& m = f.Modell();
        QCOMPARE(m.Lehrerzeilen(), 8);
        QCOMPARE(m.BestimmeMonate(), Testdaten::Monate());
        // The start completes the boxes of an imported register: all rows in, SdU checked, AAC not.
        for (int z = 1; z <= 8; ++z) {
            QVERIFY(m.IstAngekreuzt(0, z));
            QVERIFY(m.IstAngekreuzt(m.Spalten().UV_S, z));
            // Both conditions are needed: a cell without any box would also count as not ticked.
            QVERIFY(m.HatKaestchen(m.Spalten().AC_S, z) && !m.IstAngekreuzt(m.Spalten().AC_S, z));
        }
        // Reading the file at the start is not a change by the user, so closing right away would
        // not ask about saving.
        QVERIFY(!m.IstGeaendert());
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(2)); // the first run's messages
        QCOMPARE(m_benutzer->Fortschritt.first(), QStringLiteral("offen:8:Abrechnungsdaten einlesen"));
    }

    // One teacher's row goes through the PDF export, the menu entry for the finished file, the
    // check of all marked rows and the change of printer mode.
    void zofExportImFenster()
    {
        const QString schule = NeueSchule();
        // The templates of the program, not the empty stand-ins of NeueSchule().
        for (const char* v : {"ZOF-Vorlage.pdf", "ZOF-LAA-Vorlage.pdf", "ZOF-AAC-Vorlage.pdf"}) {
            // QFile::copy() refuses to overwrite, so the empty template has to be removed first.
            QFile::remove(schule + "/MA/Vorlagen/" + v);
            QVERIFY(QFile::copy(QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/") + v, schule + "/MA/Vorlagen/" + v));
        }
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->Ersteinrichtung(Startpasswort()).Antworte(idOK).WaehleZeile("21/03");
        // The clock is set to June 2021 so that the start month 21/03 is within the list offered.
        TFZANTOR& f = Starte({"SV=" + schule}, false, [] { return QDate(2021, 6, 15); });
        QTRY_VERIFY(Tabelle(f)->isVisible());
        RegisterModell& m = f.Modell();
        const tSpalten& s = m.Spalten();
        Testdaten::GueltigeLehrerzeile(m, 1, "Weiß", "Eva");
        m_kontext->MADat.ZOFParameter.Schulnummer = "123456";

        Tabelle(f)->setFocus();
        Tabelle(f)->setCurrentIndex(m.index(1, s.NN_S));
        // The number is the identifier of the button in the question about the kind of output; 101
        // and 102 below pick the other two.
        m_benutzer->Antworte(100); // "PDF-Datei"
        Aktion(f, "Action_ZOFExport")->trigger();
        QCOMPARE(m.Zelle(s.HW_S, 1), QStringLiteral("Export nach <ZOF_SdU_Weiß_B1234565_2104-2104.pdf>"));
        QVERIFY(QFile::exists(m_kontext->MADat.PDFPath + "ZOF_SdU_Weiß_B1234565_2104-2104.pdf"));
        // The hint written by the export is part of the register, so it counts as a change.
        QVERIFY(m.IstGeaendert());
        QTRY_VERIFY(Tabelle(f)->hasFocus());
        VorKontextmenue(f);
        QVERIFY(Aktion(f, "PM_PDFDateiZeigen")->isVisible());

        // A hint that names a file outside the PDF folder is never offered.
        m.SetzeZelle(s.HW_S, 1, "Export nach <../../etc/passwd>");
        VorKontextmenue(f);
        QVERIFY(!Aktion(f, "PM_PDFDateiZeigen")->isVisible());

        m_benutzer->Antworte(102); // "Überprüfung" over all marked rows
        Aktion(f, "Action_ZOFExportAlle")->trigger();
        // The check replaces the hint set just before, so the column shows the result of the
        // latest run only.
        QCOMPARE(m.Zelle(s.HW_S, 1), QStringLiteral("kein Fehler gefunden"));

        m_benutzer->Antworte(101); // "Direkt-Druck" as printer mode, by the status bar's fourth panel
        // The panels are counted from 0, where the date stands, so this is the same panel that
        // Statusfeld(f, 4) reads.
        f.StatusBarPanelDblClick(4);
        QCOMPARE(Statusfeld(f, 4)->text(), QStringLiteral("direkt"));
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
    }

    void uebersichtExportDruckUndLayout()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        // The file name is given without an ending; the export adds ".csv" for this format.
        m_benutzer->Antworte(idOK).WaehleExportformat('C', m_schule->filePath("register"));
        Aktion(f, "Action_UebersichtExport")->trigger();
        QCOMPARE(m_benutzer->Exportdialoge, QStringList{"|"});
        QFile csv(m_schule->filePath("register.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        // The fields are separated by semicolons. Finding the umlauts after decoding as UTF-8 also
        // proves the encoding of the file.
        QVERIFY(text.contains(";Müller-Lüdenscheidt;") && text.contains(";Langname;"));

        // The print preview opens on the register; the print settings are kept when asked to.
        bool gesehen = false;
        // The preview is modal, so the trigger below does not return until it is closed. The timer
        // keeps firing inside the preview's event loop and does the work of the user there.
        QTimer warten;
        connect(&warten, &QTimer::timeout, this, [&] {
            auto* vorschau = qobject_cast<TFDruckvorschau*>(QApplication::activeModalWidget());
            // The preview may not be open yet at the first ticks; the next one tries again.
            if (!vorschau)
                return;
            // Stopped before the click, so that no further tick meets a preview that is already
            // closing.
            warten.stop();
            // Only noted here and checked after the trigger has returned, because a failing check
            // inside the function would leave the function and not the test.
            gesehen = vorschau->parentWidget() == &f && vorschau->windowTitle() == QStringLiteral("Druckvorschau");
            vorschau->tbSchliessen->click();
        });
        warten.start(10);
        Aktion(f, "Action_UebersichtPrint")->trigger();
        QVERIFY(gesehen);
        // Fires as soon as an event loop runs, which is the one of the dialog opened by the
        // trigger below.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<TFDruckeinstellungen*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Without this tick the layout would not be expected in the file that is read back at
            // the end.
            dialog->cbSpeichern->setChecked(true);
            dialog->accept();
        });
        // Set in the context before the dialog opens, so the title has to pass through the dialog
        // into the saved layout.
        m_kontext->Drucklayout.Titel = QStringLiteral("Übersicht Süd");
        Aktion(f, "Action_DrucklayoutKonfigurieren")->trigger();
        QCOMPARE(UebersichtDruck::LadeLayout(m_kontext->Start.Schulpath + UebersichtDruck::DateiName).Titel, QStringLiteral("Übersicht Süd"));
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
    }

    void druckerwahl()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        // Any value that the cancelled dialog must leave untouched.
        m_kontext->MADat.MAPrinterIndex = 7;
        m_benutzer->WaehleDatei(QString()); // cancelled: nothing changes
        Aktion(f, "Action_PrinterSetup")->trigger();
        QCOMPARE(m_kontext->MADat.MAPrinterIndex, 7);
        const QStringList drucker = QPrinterInfo::availablePrinterNames();
        // The machine running the test may have no printer. Then an unknown name is chosen, and
        // the index has to become -1; with three printers the last one gives 2.
        m_benutzer->WaehleDatei(drucker.isEmpty() ? QStringLiteral("gibt es nicht") : drucker.last());
        Aktion(f, "Action_PrinterSetup")->trigger();
        QCOMPARE(m_kontext->MADat.MAPrinterIndex, drucker.isEmpty() ? -1 : static_cast<int>(drucker.size()) - 1);
        QCOMPARE(m_kontext->AktuellerDrucker, drucker.isEmpty() ? QStringLiteral("gibt es nicht") : drucker.last());
        QVERIFY(m_benutzer->Dateidialoge.last().startsWith("drucker:"));
    }

    void startImOrdnerDerZentralumgebungWirdAbgelehnt()
    {
        QTemporaryDir zentral;
        // Two empty files with these names are enough to make the folder look like the central
        // environment.
        for (const char* d : {"QUENDOZentral", "libQUENDOUAzentral.so"})
            QFile(zentral.filePath(d)).open(QIODevice::WriteOnly);
        const QString vorher = QDir::currentPath();
        // The current folder applies to the whole process. It is set back right after the start
        // and before the checks, so a failing check cannot leave it pointing to a folder that is
        // about to be deleted.
        QDir::setCurrent(zentral.path());
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->BestaetigeHinweise().Antworte(idOK);
        // No "SV=" argument this time: the start has only the current folder to go by.
        Starte({}, false);
        QDir::setCurrent(vorher);
        QVERIFY(m_ergebnis.Gestoppt);
        QVERIFY(!m_fenster->isVisible());
        QCOMPARE(m_benutzer->Letzte().Anweisung,
                 QStringLiteral("Das Programm kann aus einer Quendozentral-Umgebung nicht direkt gestartet werden!"));
        // Lists folders only, so the two files placed above do not count.
        QCOMPARE(QDir(zentral.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList()); // nothing created there
    }

    void fehlendeVorlagenWerdenGemeldet()
    {
        // The first-run dialogs are scripted one by one here, because this start asks more
        // questions than Ersteinrichtung() is used for: the settings are accepted, the access
        // dialog is left with false.
        m_benutzer = std::make_unique<SkriptBenutzer>();
        m_benutzer->BestaetigeHinweise().Anmelden(Startpasswort()).Einstellungen([](tMADat&) { return true; });
        m_benutzer->Zugriffskonfiguration([](tAdmindaten&) { return false; });
        // One OK for each of the eight messages checked below. A ninth would find no answer, and a
        // missing one would be noticed by the last check.
        for (int i = 0; i < 8; ++i)
            m_benutzer->Antworte(idOK);
        m_benutzer->VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        QTemporaryDir leer;
        // The folder exists but is empty, unlike the one NeueSchule() prepares.
        QDir(leer.path()).mkpath("MA/Vorlagen"); // a templates folder that lost its templates
        TFZANTOR& f = Starte({"SV=" + leer.path()}, false);
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(8));
        // The messages are addressed by position, so their order is fixed here as well: templates
        // to be copied first, then the first-run messages, and at the end the templates that the
        // settings point to.
        QCOMPARE(m_benutzer->Anfragen().at(2).Inhalt, "Kopieren Sie die Datei 'ZOF-AAC-Vorlage.pdf' nach '" + leer.path() + "/MA/Vorlagen/'");
        QCOMPARE(m_benutzer->Anfragen().at(3).Anweisung, QStringLiteral("Ersteinrichtung"));
        QCOMPARE(m_benutzer->Anfragen().at(4).Titel, QStringLiteral("Quendo - Zugriff"));
        QCOMPARE(m_benutzer->Anfragen().at(6).Titel, QStringLiteral("ZOF-Änderungsmitteilung"));
        QCOMPARE(m_benutzer->Anfragen().at(6).Anweisung, QStringLiteral("Vorlagendatei nicht gefunden!"));
        QCOMPARE(m_benutzer->Anfragen().at(7).Inhalt, QString()); // the LAA template: its field is empty
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
    }

    // Counterpart of schliessenFragtNachSpeichern(): with an unchanged register the program ends
    // at once, and a question would show in the count.
    void endeMitUnveraendertemRegisterFragtNicht()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Aktion(f, "HM_Ende")->trigger();
        QVERIFY(!f.isVisible());
        QCOMPARE(m_benutzer->Anfragen().size(), size_t(3)); // only the first run's messages and the start month
    }

    // Two runs on one school folder. The second builds a new context, so the settings, the window
    // position and the zoom can only come from what the first has stored.
    void einstellungenUndFensterlageBleiben()
    {
        TFZANTOR& f = Starte();
        m_benutzer->Einstellungen([](tMADat& m) {
            m.ZOFParameter.Schulnummer = "654321";
            m.IconSet = 2;
            return true;
        });
        Aktion(f, "Action_ZOFParameterIO")->trigger();
        QCOMPARE(m_benutzer->Fenster.last(), QStringLiteral("einstellungen"));
        // Saved at once, the password only as its hash.
        tMADat gelesen;
        bool neu = true;
        const tSchluesselEinstellungen schluessel = Testdaten::Schluessel();
        Einstellungen::LadeEinstellungen(gelesen, {m_kontext->Start, schluessel, *m_benutzer}, neu);
        QVERIFY(!neu);
        QCOMPARE(gelesen.ZOFParameter.Schulnummer, QStringLiteral("654321"));
        // The prefix names the method of the hash, which tells a hashed password from one stored
        // as typed.
        QVERIFY(gelesen.Admindaten.AdminPasswort.startsWith("PBKDF2-SHA256$"));

        // Position and zoom are changed before closing, since both are expected again at the next
        // start.
        f.setGeometry(40, 50, 700, 500);
        Zoom(f)->setValue(3);
        QVERIFY(f.close());
        const QString schule = m_schule->path();
        auto behalten = std::move(m_schule);
        m_fenster.reset();
        // The password is given in capitals and has to be accepted like that. No register was
        // created in the first run, so the hint and the month list come up again and need their
        // answers.
        m_benutzer->Start(Startpasswort().toUpper()).Antworte(idOK).VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        TFZANTOR& g = Starte({"SV=" + schule}, false);
        QVERIFY(!m_ergebnis.Gestoppt);
        QCOMPARE(g.geometry(), QRect(40, 50, 700, 500));
        QCOMPARE(Zoom(g)->value(), 3);
        QCOMPARE(m_kontext->MADat.IconSet, 2);
        // The last dialog was the login: the second start did not go through settings and access
        // again.
        QCOMPARE(m_benutzer->Fenster.last(), QStringLiteral("login:MAAdmin||fest"));
    }

    /** The marker of the current row in the colour of the settings, its text readable on light and dark colours. */
    void markierungsbalkenLesbar()
    {
        TFZANTOR& f = Starte();
        for (const int farbe : {0xABFEFA, 0x400000}) { // a pale turquoise (the default) and a dark blue, as Windows colours
            m_benutzer->Einstellungen([farbe](tMADat& m) {
                m.MarkierungsBalkenFarbe = farbe;
                return true;
            });
            Aktion(f, "Action_ZOFParameterIO")->trigger();
            const QPalette p = Tabelle(f)->palette();
            // The number holds red in its lowest byte, then green, then blue. 0xABFEFA gives red
            // 250, green 254 and blue 171; 0x400000 gives 0, 0 and 64.
            QCOMPARE(p.color(QPalette::Highlight), QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, farbe >> 16));
            // Compares the lightness of text and bar on the scale from 0 to 255, so the text
            // colour has to change sides between the pale and the dark bar.
            QVERIFY(std::abs(p.color(QPalette::Highlight).lightness() - p.color(QPalette::HighlightedText).lightness()) > 100);
        }
    }

    /** The icon sets of the settings, with the variants of the icon store that the school folder gets. */
    void symboleAusDemIconstore()
    {
        // Draws the icon at a fixed size and in one pixel format, so that two images can be
        // compared directly.
        auto bild = [](const QIcon& i) { return i.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); };
        // Builds the expected icon from the SVG in the source tree. A missing file gives an empty
        // icon, which cannot equal a drawn one.
        auto variante = [](const QString& look, const QString& name) {
            QFile f(QString(ZANTOR_QUELLEN "/data/icons/%1/%2.svg").arg(look, name));
            return f.open(QIODevice::ReadOnly) ? Symbole::AusSvg(QString::fromUtf8(f.readAll())) : QIcon();
        };
        TFZANTOR& f = Starte();
        const QString store = m_schule->filePath("MA/Vorlagen/Icons.db3");
        QVERIFY(QFileInfo::exists(store));
        QCOMPARE(m_kontext->Icons.DBFN, store);
        // The same action is kept for the whole test; only its icon is exchanged when the settings
        // are applied.
        QAction* speichern = Aktion(f, "Action_MASpeichern");
        const QString symbol = speichern->property("symbol").toString();
        QVERIFY(!symbol.isEmpty());
        // The main window forces the replacement: the coloured set shows the store's coloured variant.
        QCOMPARE(m_kontext->Icons.ColID, 0);
        QCOMPARE(bild(speichern->icon()), bild(variante("gc", symbol)));

        const struct {
            int Satz;
            const char* Look;
        } faelle[] = {{2, "mc"}, {1, "oc"}, {0, "gc"}};
        // The start showed set 0, so the cases begin with 2 and end with 0: each step has to
        // change the image.
        for (const auto& fall : faelle) {
            m_benutzer->Einstellungen([&fall](tMADat& m) {
                m.IconSet = fall.Satz;
                return true;
            });
            Aktion(f, "Action_ZOFParameterIO")->trigger();
            QCOMPARE(bild(speichern->icon()), bild(variante(fall.Look, symbol)));
            // The tool bar's buttons follow their actions.
            QCOMPARE(bild(f.findChild<QToolButton*>("atb_Speichern")->icon()), bild(variante(fall.Look, symbol)));
            // Guards against variants that look alike, with which the comparisons above would pass
            // although nothing was replaced.
            QVERIFY(bild(speichern->icon()) != bild(variante(fall.Satz == 0 ? "mc" : "gc", symbol)));
        }

        // Without the store nothing is replaced: "Monochrom" keeps the images as they are.
        QVERIFY(QFile::remove(store));
        // Counted beforehand to prove that the missing store is passed over without a message.
        const size_t fragen = m_benutzer->Anfragen().size();
        m_benutzer->Einstellungen([](tMADat& m) {
            m.IconSet = 2;
            return true;
        });
        Aktion(f, "Action_ZOFParameterIO")->trigger();
        // Set 2 is chosen, yet the plain image of the program is expected, not the variant of that
        // set.
        QCOMPARE(bild(speichern->icon()), bild(Symbole::Symbol(symbol, 0)));
        QCOMPARE(m_benutzer->Anfragen().size(), fragen);
    }

    /** The manual in the help window, F1 in the windows, the browser mode and the fill-in guides. */
    void hilfeUndAnleitungen()
    {
        Oeffner oeffner;
        QDesktopServices::setUrlHandler("https", &oeffner, "oeffne");
        QDesktopServices::setUrlHandler("file", &oeffner, "oeffne");
        // Takes the handlers away however the test ends, also after a failing check. It is
        // declared after oeffner and so runs before that object is destroyed.
        const auto weg = qScopeGuard([] {
            QDesktopServices::unsetUrlHandler("https");
            QDesktopServices::unsetUrlHandler("file");
        });
        TFZANTOR& f = Starte();
        const QString hilfe = m_kontext->Start.HelpPath;
        for (const char* datei : {"zantor.qch", "ausfuellanleitung.pdf", "ausfuellanleitung_2.pdf"})
            QVERIFY2(QFileInfo::exists(hilfe + datei), datei); // the school's help folder gets them
        QVERIFY(Aktion(f, "HM_Bedienungsanleitung")->isVisible());

        // F1 in the main window: the help window with the first topic, read from the help file.
        QTest::keyClick(Tabelle(f), Qt::Key_F1);
        THilfe* fenster = f.Hilfefenster();
        QVERIFY(fenster && fenster->isVisible());
        QCOMPARE(fenster->Adresse().fileName(), QString("vorbemerkung.htm"));
        // On failure the first 500 characters of the page are printed, which tells an empty page
        // from a wrong one.
        QVERIFY2(fenster->Browser()->toPlainText().contains("Der Arbeitsablauf in Kürze"), qPrintable(fenster->Browser()->toHtml().left(500)));
        QVERIFY(fenster->windowTitle().endsWith("Vorbemerkung"));
        // A link of the page opens the linked page inside the help file.
        fenster->Browser()->setSource(fenster->Adresse().resolved(QUrl("einstellungen.htm")));
        QVERIFY(fenster->Browser()->toPlainText().contains("Formulardaten"));

        // F1 in the settings dialog: its own topic.
        {
            TfParameter dialog(m_kontext->MADat, m_kontext->Start, *m_benutzer, &f);
            dialog.show();
            // Pressed in an input field of the dialog, so the field must pass the key on for the
            // dialog's topic to appear.
            QTest::keyClick(dialog.leSchulnummer, Qt::Key_F1);
            QCOMPARE(f.Hilfefenster()->Adresse().fileName(), QString("einstellungen.htm"));
            // Up to here the help came from the help file, so the desktop was not asked to open
            // anything.
            QVERIFY(oeffner.Adressen.isEmpty());

            // "Browser": the topic's web page, all in lower case.
            m_kontext->MADat.HelpModus = 1;
            QTest::keyClick(dialog.leSchulnummer, Qt::Key_F1);
            QCOMPARE(oeffner.Adressen.size(), 1);
            QCOMPARE(oeffner.Adressen.last().toString(), Hilfe::Webadresse(m_kontext->Start.ExeName, "Einstellungen"));
            QVERIFY(oeffner.Adressen.last().toString().endsWith("/hilfe/index.html?einstellungen.htm"));
        }
        // The about box shows its topic from the help file only, whatever the mode.
        {
            TAbout info(*m_kontext, *m_benutzer, &f);
            info.show();
            QTest::keyClick(&info, Qt::Key_F1);
            QCOMPARE(f.Hilfefenster()->Adresse().fileName(), QString("updates_durchfuehren.htm"));
            // Still 1 although the browser mode is on.
            QCOMPARE(oeffner.Adressen.size(), 1);

            // Without the help file: the main window falls back to the web page, the about box does nothing.
            m_kontext->MADat.HelpModus = 0;
            QVERIFY(QFile::remove(hilfe + "zantor.qch"));
            QTest::keyClick(&info, Qt::Key_F1);
            // Still 1: without the help file this box opens neither a window nor a page.
            QCOMPARE(oeffner.Adressen.size(), 1);
        }
        QTest::keyClick(Tabelle(f), Qt::Key_F1);
        QCOMPARE(oeffner.Adressen.size(), 2);
        QVERIFY(oeffner.Adressen.last().toString().endsWith("/hilfe/index.html?vorbemerkung.htm"));
        // A help file that cannot be read: the web page instead of an empty help window.
        delete f.Hilfefenster();
        {
            QFile kaputt(hilfe + "zantor.qch");
            // The block ends before the next F1, so the broken content has been written and the
            // file closed by then.
            QVERIFY(kaputt.open(QIODevice::WriteOnly));
            kaputt.write("keine Hilfedatei");
        }
        QTest::keyClick(Tabelle(f), Qt::Key_F1);
        QCOMPARE(oeffner.Adressen.size(), 3);
        QVERIFY(oeffner.Adressen.last().toString().endsWith("/hilfe/index.html?vorbemerkung.htm"));
        // The window deleted above must not be replaced by a new one, and the main window must not
        // hold on to the old pointer.
        QVERIFY(!f.Hilfefenster());

        // The fill-in guides open in the desktop's PDF viewer; a missing one does nothing.
        Aktion(f, "HM_Ausfuellanleitung")->trigger();
        QCOMPARE(oeffner.Adressen.size(), 4);
        // A local file reaches the same handler as the web pages, because "file" was registered
        // too.
        QCOMPARE(oeffner.Adressen.last(), QUrl::fromLocalFile(hilfe + "ausfuellanleitung.pdf"));
        QVERIFY(QFile::remove(hilfe + "ausfuellanleitung_2.pdf"));
        Aktion(f, "HM_Ausfuellanleitung2")->trigger();
        QCOMPARE(oeffner.Adressen.size(), 4);
    }

    /**
     * A help window closed at once, while its engine still reads contents and index in threads of its own
     * (as when F1 is pressed in a dialog that is then closed): nothing of the engine may go away under them.
     */
    void hilfefensterSofortGeschlossen()
    {
        // Needed only for its effect: the start puts the help file into the school's folder.
        Starte();
        const QString hilfedatei = m_kontext->Start.HelpPath + "zantor.qch";
        QVERIFY(QFileInfo::exists(hilfedatei));
        // Whether the threads are still reading when the window goes depends on timing, so the
        // case is repeated to meet it.
        for (int i = 0; i < 40; ++i) {
            auto* fenster = new THilfe(hilfedatei);
            QVERIFY(fenster->ZeigeThema("Vorbemerkung"));
            // Follows at once, with no turn of the event loop in between, so that the engine gets
            // no time to finish.
            delete fenster;
        }
    }

    // An import replaces the register, so unsaved changes come first: Cancel must keep the old
    // rows and the change mark, No lets the import go ahead.
    void abrechnungFragtVorDemVerlust()
    {
        TFZANTOR& f = Starte();
        Register(f);
        RegisterModell& m = f.Modell();
        m.SetzeGeaendert(true);
        const QString abrechnung = m_schule->filePath("gppkta.txt");
        QVERIFY(QFile::copy(QStringLiteral(ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt"), abrechnung));
        // Points the import at a file outside the default place, so the start itself did not see
        // it.
        m_kontext->MADat.AbrechnungsDatei = abrechnung;
        m_benutzer->Antworte(idCancel); // the save question: the import does not happen
        Aktion(f, "Action_AbrechnungsdatenImport")->trigger();
        QCOMPARE(m_benutzer->Letzte().Anweisung, QStringLiteral("Datei mit Mehrarbeitsdaten wurde geändert."));
        // The first teacher of the old register is still there, so nothing was read before the
        // question.
        QCOMPARE(m.Zelle(m.Spalten().NN_S, 1), QStringLiteral("Zander"));
        QVERIFY(m.IstGeaendert());
        m_benutzer->Antworte(idNo); // now without saving
        Aktion(f, "Action_AbrechnungsdatenImport")->trigger();
        // The eight teachers of the file have replaced the three from Register().
        QCOMPARE(m.Lehrerzeilen(), 8);
        QVERIFY(m_benutzer->AlleAntwortenVerbraucht());
        // Completed as at start, so that the rows can be exported: included, SdU and not AAC, summed.
        const tSpalten& s = m.Spalten();
        for (int z = 1; z <= m.Lehrerzeilen(); ++z) {
            QVERIFY(m.IstAngekreuzt(0, z));
            QVERIFY(m.HatKaestchen(s.UV_S, z) && m.IstAngekreuzt(s.UV_S, z));
            QVERIFY(m.HatKaestchen(s.AC_S, z) && !m.IstAngekreuzt(s.AC_S, z));
        }
        QCOMPARE(m.Zelle(s.NN_S, 1), QStringLiteral("Müller"));
        QCOMPARE(m.Zelle(s.SU_S, 1), QStringLiteral("10,5")); // 2 + 3,5 + 4 + 1
    }

    void schliessenMitOffenemEditor()
    {
        // The window goes while a cell is being edited: the editor commits on its way out and must not
        // reach the half-destroyed window (the sanitizer build of CI sees it).
        TFZANTOR& f = Starte();
        Register(f);
        RegisterModell& m = f.Modell();
        const QModelIndex zelle = m.index(1, m.Spalten().VN_S);
        Tabelle(f)->setCurrentIndex(zelle);
        Tabelle(f)->edit(zelle);
        auto* editor = Tabelle(f)->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QApplication::setActiveWindow(&f);
        editor->setFocus();
        // Text that has not been entered yet, so the editor still has something to commit when it
        // is closed.
        editor->setText("Grete");
        // Cleared so that only the open editor matters when the window goes, not a change made
        // earlier.
        m.SetzeGeaendert(false);
        m_fenster.reset();
        // The real test is that the line above returns; this check gives the case a result to
        // report.
        QVERIFY(!m_fenster);
    }

    void hinweiseLoeschen()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        Register(f);
        RegisterModell& m = f.Modell();
        const int hw = m.Spalten().HW_S;
        for (int z = 1; z <= 3; ++z)
            m.SetzeZelle(hw, z, QStringLiteral("Fehler: %1").arg(z));
        // The first action works on the current row alone, so row 2 is emptied and its neighbours
        // keep their hints.
        Tabelle(f)->setCurrentIndex(m.index(2, hw));
        Aktion(f, "HM_HinweisspalteLoeschen")->trigger();
        QCOMPARE((QStringList{m.Zelle(hw, 1), m.Zelle(hw, 2), m.Zelle(hw, 3)}), (QStringList{"Fehler: 1", "", "Fehler: 3"}));
        QVERIFY(m.IstGeaendert());
        Aktion(f, "HM_AlleHinweiseLoeschen")->trigger();
        QCOMPARE((QStringList{m.Zelle(hw, 1), m.Zelle(hw, 3)}), (QStringList{"", ""}));
    }
};

// Creates a QApplication, which the widgets need, and runs the private slots as tests. The include
// below brings in the code that moc generates for the Q_OBJECT classes defined in this source
// file.
QTEST_MAIN(TestHauptfenster)
#include "TestHauptfenster.moc"
