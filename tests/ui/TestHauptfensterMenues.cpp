// Menus, context menu, tool bar, status bar, symbols and help of the main window.
#include "Hauptfenster.h"

using namespace Fensterteile;

/** What the desktop was asked to open (web pages in the browser, files in their programs). */
class Oeffner : public QObject {
    Q_OBJECT
public:
    // Grows in call order and is never emptied, so hilfeUndAnleitungen reads its size as a running
    // count: an unchanged size proves that a step opened nothing.
    QList<QUrl> Adressen;
public slots:
    // Called by QDesktopServices through its name "oeffne", given as a string to setUrlHandler. It
    // must therefore stay a slot with a single QUrl parameter; a rename here is not noticed by the
    // compiler.
    void oeffne(const QUrl& adresse) { Adressen << adresse; }
};

// Each private slot except initTestCase and cleanup is one test, started by Qt Test. QObject has
// to stay the first base class because moc requires it. Each test begins with its own Starte(), so
// changes to files, settings or rows are made inside the test that needs them.
class TestHauptfensterMenues : public QObject, Hauptfenster {
    Q_OBJECT

private slots:
    // Runs once before the first test.
    void initTestCase() { Vorbereiten(); }
    // Runs after each test, also after a failed one, so a test that returns early from a QVERIFY
    // needs no clearing up of its own for the window.
    void cleanup() { Aufraeumen(); }

    // Compares whole menus as lists of text, so a moved, added or renamed entry fails here as well
    // as a missing one.
    void hauptmenue()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible()); // the school's help folder has the manual: "Bedienungsanleitung" is shown
        QStringList titel;
        for (QAction* a : f.menuBar()->actions())
            titel << a->text();
        // Each with its letter for Alt: no two alike.
        QCOMPARE(titel, (QStringList{"&Datei", "&Bearbeiten", "&ZOF-Export", "&Hilfe"}));
        // In these lists "—" is a separator, a leading ">" marks an entry that opens a submenu,
        // and square brackets mark an entry that is hidden at the moment.
        QCOMPARE(Eintraege(Hauptmenue(f, "Datei")),
                 (QStringList{"Abrechnungsdaten einlesen", "Abrechnungsdatei festlegen", "—", "Mehrarbeitsdatei öffnen", "Mehrarbeitsdatei speichern",
                              "Mehrarbeitsdatei speichern unter", "Frühere Fassung öffnen…", "Frühere Zeiträume…", "—", "Neuer Abrechungszeitraum",
                              "—", "Quendo-Import", "—", ">Übersicht-Export", "Auswertung…", "—", "Einstellungen", "—", "Ende"}));
        // Position 13 counts separators too: in the list above, "Abrechnungsdaten einlesen" is 0,
        // the first "—" is 2 and ">Übersicht-Export" is 13. A new entry before it shifts the
        // number here and in the status tip check. The trailing blank in "Druck-Layout
        // konfigurieren " belongs to the caption.
        QCOMPARE(Eintraege(Hauptmenue(f, "Datei")->actions().at(13)->menu()),
                 (QStringList{"Übersicht-Export", "Druck-Layout konfigurieren ", "Übersicht drucken"}));
        QCOMPARE(Hauptmenue(f, "Datei")->actions().at(13)->statusTip(), QStringLiteral("Export der Mehrarbeitsübersicht"));
        QCOMPARE(Eintraege(Hauptmenue(f, "Bearbeiten")),
                 (QStringList{"Rückgängig", "Wiederholen", "—", "Suchen…", "Nur Zeilen mit Fehlern", "—", "Zeile einfügen", "Zeile löschen", "—",
                              "Hinweisspalte löschen", "alle Hinweise löschen"}));
        QCOMPARE(Eintraege(Hauptmenue(f, "ZOF-Export")),
                 (QStringList{"ZOF-Export (aktuelle Zeile)", "ZOF-Export (alle markierten Zeilen)", "—", "Druckerwahl"}));
        QCOMPARE(Eintraege(Hauptmenue(f, "Hilfe")), (QStringList{"Bedienungsanleitung", "Ausfüllanleitung", "Ausfüllanleitung 2", "[—]", "Info"}));
        QCOMPARE(Hauptmenue(f, "Hilfe")->menuAction()->statusTip(), QStringLiteral("Anleitungen und Informationen zum Programm"));
        QCOMPARE(Hauptmenue(f, "Datei")->actions().at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
        // Ctrl+M is the key of the menu entry; tastenEindeutig expects Ctrl+L for the same
        // caption. One caption can thus be reached by two keys, while one key may not reach two
        // actions.
        QCOMPARE(Hauptmenue(f, "ZOF-Export")->actions().at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
        QCOMPARE(Hauptmenue(f, "ZOF-Export")->actions().at(1)->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    }

    /** Every menu opens by keyboard: Alt with its letter; the context menu with the menu key on the register. */
    void menuesMitTastatur()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        // Alt with a letter only reaches the menu bar of the active window, so the test waits for
        // the activation before it sends keys.
        f.activateWindow();
        QTRY_VERIFY(f.isActiveWindow());
        for (const auto& [taste, titel] :
             {std::pair{Qt::Key_D, "Datei"}, {Qt::Key_B, "Bearbeiten"}, {Qt::Key_Z, "ZOF-Export"}, {Qt::Key_H, "Hilfe"}}) {
            QTest::keyClick(&f, taste, Qt::AltModifier);
            // The title is passed as the message, so a failure names the menu that did not open.
            QTRY_VERIFY2(Hauptmenue(f, titel)->isVisible(), titel);
            // The first Escape closes the menu. The second goes to the widget with the focus, or
            // to the window if there is none, so that the menu bar also leaves its keyboard mode
            // before the next letter is tried.
            QTest::keyClick(Hauptmenue(f, titel), Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Escape);
            QTRY_VERIFY(!Hauptmenue(f, titel)->isVisible());
        }
        Tabelle(f)->setFocus();
        bool gezeigt = false;
        // The signal is recorded instead of asking isVisible(), and the connection has to exist
        // before the key is sent. It then does not matter how long the menu stays open.
        connect(Teil<QMenu>(f, "pmZOF"), &QMenu::aboutToShow, this, [&] { gezeigt = true; });
        QTRY_VERIFY(Tabelle(f)->hasFocus());
        // Shift+F10 is the usual keyboard equivalent of the menu key. It is sent to the register,
        // which must have the focus by then.
        QTest::keyClick(Tabelle(f), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(gezeigt);
        Teil<QMenu>(f, "pmZOF")->close();
    }

    // Checks the context menu without opening it: VorKontextmenue brings the entries up to date
    // and the list is read afterwards.
    void kontextmenue()
    {
        TFZANTOR& f = Starte();
        VorKontextmenue(f);
        // The first entry is in brackets, that is hidden, because the freshly started window has
        // no row with an existing PDF file selected.
        QCOMPARE(Eintraege(Teil<QMenu>(f, "pmZOF")), (QStringList{"[Zeige PDF-Datei]",
                                                                  "Verlauf der Lehrkraft…",
                                                                  "—",
                                                                  "Rückgängig",
                                                                  "Wiederholen",
                                                                  "—",
                                                                  "ZOF-Export (aktuelle Zeile)",
                                                                  "ZOF-Export (alle markierten Zeilen)",
                                                                  "Druckerwahl",
                                                                  "—",
                                                                  "Abrechnungsdaten einlesen",
                                                                  "Abrechnungsdatei festlegen",
                                                                  "—",
                                                                  "Mehrarbeitsdatei öffnen",
                                                                  "Mehrarbeitsdatei speichern",
                                                                  "Mehrarbeitsdatei speichern unter",
                                                                  "—",
                                                                  "Neuer Abrechungszeitraum",
                                                                  "—",
                                                                  "Quendo-Import",
                                                                  "—",
                                                                  ">Übersicht-Export",
                                                                  "—",
                                                                  "Einstellungen",
                                                                  "—",
                                                                  "Hinweisspalte löschen",
                                                                  "alle Hinweise löschen",
                                                                  "—",
                                                                  "Zeile einfügen",
                                                                  "Zeile löschen",
                                                                  "—",
                                                                  "Ende"}));
        // Position 21 is ">Übersicht-Export", counted from 0 with the separators; "Quendo-Import"
        // is 19 and the separator after it 20.
        QMenu* untermenue = Teil<QMenu>(f, "pmZOF")->actions().at(21)->menu();
        QCOMPARE(untermenue->actions().at(0)->toolTip(),
                 QStringLiteral("Export der Mehrarbeitsübersicht im Standard-Format (MS-Word, MS-Excel, CSV, etc.)"));
    }

    // The entry depends on two things: the hint of the current row must name a file, and that file
    // must exist in the PDF folder. The test goes through name without file, name with file, file
    // gone again, and finally a row without such a name.
    void zeigePdfNurBeiVorhandenerDatei()
    {
        QTemporaryDir ordner;
        TFZANTOR& f = Starte();
        Register(f);
        // The folder is stored with its closing slash, so folder and file name together give the
        // path expected in the error message below.
        m_kontext->MADat.PDFPath = ordner.path() + QLatin1Char('/');
        RegisterModell& m = f.Modell();
        // The file name is taken from between the angle brackets: this hint in row 2 leads to
        // SdU_Adler_26-05.pdf in the temporary folder.
        m.SetzeZelle(m.Spalten().HW_S(), 2, QStringLiteral("Export nach <SdU_Adler_26-05.pdf>"));
        Tabelle(f)->setFocus();
        // The current cell is in another column than the hint, which shows that the row decides
        // and not the cell.
        Tabelle(f)->setCurrentIndex(m.index(2, m.Spalten().NN_S()));
        QTRY_VERIFY(Tabelle(f)->hasFocus());
        VorKontextmenue(f);
        QVERIFY(!Aktion(f, "PM_PDFDateiZeigen")->isVisible());
        // An empty file is enough, as only its existence decides whether the entry is shown.
        QFile datei(ordner.filePath(QStringLiteral("SdU_Adler_26-05.pdf")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        // The visibility is worked out when the menu is prepared, not when the file appears, hence
        // the second call.
        VorKontextmenue(f);
        QVERIFY(Aktion(f, "PM_PDFDateiZeigen")->isVisible());
        QVERIFY(Aktion(f, "PM_PDFDateiZeigenTrenner")->isVisible());
        // The file gone after the menu was shown: said, not silently nothing.
        QVERIFY(datei.remove());
        // The answer has to be ready before the trigger: trigger() runs the action at once, and
        // the message has already been answered when it returns.
        m_benutzer->Antworte(idOK);
        // The entry can still be triggered because the menu was not prepared again after the file
        // was removed, so the action has to look for the file itself.
        Aktion(f, "PM_PDFDateiZeigen")->trigger();
        QCOMPARE(m_benutzer->Letzte().Anweisung, "Die PDF-Datei '" + ordner.filePath("SdU_Adler_26-05.pdf") + "' ist nicht vorhanden.");
        QCOMPARE(m_benutzer->Letzte().Typ, mtError);
        Tabelle(f)->setCurrentIndex(m.index(1, m.Spalten().NN_S()));
        VorKontextmenue(f);
        QVERIFY(!Aktion(f, "PM_PDFDateiZeigen")->isVisible());
    }

    /** Each caption of the program's actions stands on exactly one action of the main window (a menu entry that runs another, or opens a submenu, is
     * not counted). */
    void jedeBeschriftungEinmal()
    {
        TFZANTOR& f = Starte();
        // Captions are compared exactly, including the ellipsis and the trailing blank of
        // "Druck-Layout konfigurieren ".
        const QStringList beschriftungen = {
            "Abrechnungsdaten einlesen",
            "Abrechnungsdatei festlegen",
            "Neuer Abrechungszeitraum",
            "Mehrarbeitsdatei öffnen",
            "Mehrarbeitsdatei speichern",
            "Mehrarbeitsdatei speichern unter",
            "Frühere Fassung öffnen…",
            "Quendo-Import",
            "Übersicht-Export",
            "Übersicht drucken",
            "Druck-Layout konfigurieren ",
            "ZOF-Export (aktuelle Zeile)",
            "ZOF-Export (alle markierten Zeilen)",
            "Druckerwahl",
            "Einstellungen",
            "Zeile einfügen",
            "Zeile löschen",
            "Ausfüllanleitung",
            "Ausfüllanleitung 2",
            "Bedienungsanleitung",
            "Ende",
            "Info",
            "Zeige PDF-Datei",
            "Hinweisspalte löschen",
            "alle Hinweise löschen",
        };
        QStringList vorhanden;
        // Entries with the property "eintragFuer" stand for another action and repeat its caption;
        // counting them would report captions twice that are in order. The same goes for entries
        // that only open a submenu.
        for (const QAction* a : f.findChildren<QAction*>())
            if (!a->isSeparator() && !a->menu<QMenu*>() && a->property("eintragFuer").toString().isEmpty())
                vorhanden << a->text();
        // A count of 0 means the action is missing, 2 or more that it exists twice. The message
        // shows which, for example "Druckerwahl": 2-mal.
        for (const QString& b : beschriftungen)
            QVERIFY2(vorhanden.count(b) == 1, qPrintable(QStringLiteral("\"%1\": %2-mal").arg(b).arg(vorhanden.count(b))));
    }

    /** The keys the manual names reach their actions, and no key belongs to two actions. */
    void tastenEindeutig()
    {
        TFZANTOR& f = Starte();
        // Key as text to the caption of the action that has it, filled from all actions below the
        // window.
        QMap<QString, QString> belegt;
        for (const QAction* a : f.findChildren<QAction*>())
            for (const QKeySequence& taste : a->shortcuts()) {
                // toString() gives the portable form such as "Ctrl+Shift+F1", independent of the
                // desktop's language, so it can be compared with the table below.
                const QString name = taste.toString();
                // Must be checked before the insert, because QMap::insert would replace the first
                // caption and the clash would be lost. The message names the key and both
                // captions.
                QVERIFY2(!belegt.contains(name), qPrintable(name + QStringLiteral(": ") + belegt.value(name) + QStringLiteral(" und ") + a->text()));
                belegt.insert(name, a->text());
            }
        const std::map<QString, QString> tasten = {
            {"Ctrl+U", "Abrechnungsdaten einlesen"}, // the menu entry of the import
            {"Ctrl+O", "Mehrarbeitsdatei öffnen"},
            {"Ctrl+S", "Mehrarbeitsdatei speichern"},
            {"Ctrl+X", "Übersicht-Export"},
            {"Ctrl+P", "Übersicht drucken"},
            {"Ctrl+L", "ZOF-Export (aktuelle Zeile)"},
            {"Ctrl+Alt+L", "ZOF-Export (alle markierten Zeilen)"},
            {"Ins", "Zeile einfügen"},
            {"Del", "Zeile löschen"},
            {"Ctrl+F1", "Ausfüllanleitung"},
            {"Ctrl+Shift+F1", "Ausfüllanleitung 2"},
            {"F1", "Bedienungsanleitung"},
        };
        // A key that no action has gives an empty text from value() and so fails the comparison.
        for (const auto& [taste, beschriftung] : tasten)
            QCOMPARE(belegt.value(taste), beschriftung);
    }

    /** Every action that names a symbol shows it: the image is found and draws. */
    void symboleLaden()
    {
        TFZANTOR& f = Starte();
        // Counted so that the test cannot pass merely because no action has the property and the
        // loop skips them all.
        int mitSymbol = 0;
        for (const QAction* a : f.findChildren<QAction*>()) {
            const QString symbol = a->property("symbol").toString();
            if (symbol.isEmpty())
                continue;
            ++mitSymbol;
            // Both checks are needed: an icon can be non-null and still deliver no picture when
            // its image cannot be drawn.
            QVERIFY2(!a->icon().isNull() && !a->icon().pixmap(32, 32).isNull(), qPrintable(a->objectName() + QStringLiteral(": ") + symbol));
        }
        // A lower limit, so new symbols need no change here; it fails if fewer than 24 actions
        // name one.
        QVERIFY(mitSymbol >= 24);
    }

    // Reads the buttons and not their actions, because the bar shows shorter texts: the button
    // says "Öffnen" where the menu says "Mehrarbeitsdatei öffnen".
    void werkzeugleiste()
    {
        TFZANTOR& f = Starte();
        QStringList texte;
        QStringList mitMenue;
        for (QAction* a : Teil<QToolBar>(f, "Werkzeugleiste")->actions()) {
            if (a->isSeparator()) {
                texte << QStringLiteral("—");
                continue;
            }
            // A separator has no tool button, so it is handled above; for other actions a widget
            // of a different kind fails the test.
            auto* knopf = qobject_cast<QToolButton*>(Teil<QToolBar>(f, "Werkzeugleiste")->widgetForAction(a));
            QVERIFY(knopf);
            texte << knopf->text();
            // Only buttons with a menu are noted, as button text, colon and the entries joined by
            // "|". "Öffnen" is absent from the expected list, so a menu added to it would be
            // noticed.
            if (knopf->menu())
                mitMenue << knopf->text() + QLatin1Char(':') + Eintraege(knopf->menu()).join(QLatin1Char('|'));
        }
        QCOMPARE(texte, (QStringList{"Abrechnung", "ZOF-Export", "Übersicht-Export", "Übersicht drucken", "Öffnen", "Speichern", "—", "Rückgängig",
                                     "Wiederholen", "—", "Einstellungen"}));
        QCOMPARE(mitMenue, (QStringList{"Abrechnung:Abrechnungsdaten einlesen|Abrechnungsdatei festlegen",
                                        "ZOF-Export:ZOF-Export (aktuelle Zeile)|ZOF-Export (alle markierten Zeilen)|—|Druckerwahl",
                                        "Speichern:Mehrarbeitsdatei speichern|Mehrarbeitsdatei speichern unter"}));
        auto* zof = f.findChild<QToolButton*>(QStringLiteral("atb_ZOFExport"));
        QVERIFY(zof->toolTip().contains(QStringLiteral("  - auf Fehler prüfen (kein Druck oder Erzeugen einer PDF-Datei)")));
    }

    // Checks the fields first as they are after the start, then after changes to the settings and
    // to the register.
    void statusleiste()
    {
        TFZANTOR& f = Starte();
        QTRY_VERIFY(Tabelle(f)->isVisible());
        QCOMPARE(Statusfeld(f, 0)->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(Statusfeld(f, 1)->text(), m_schule->path() + "/MA/abrechnung/gppkta.txt");
        QCOMPARE(Statusfeld(f, 2)->text(), m_schule->path() + "/MA/ma/mehrarbeit.maa");
        QCOMPARE(Statusfeld(f, 4)->text(), QStringLiteral("Acrobat"));
        QCOMPARE(Statusfeld(f, 5)->width(), 50);
        QVERIFY(Statusfeld(f, 1)->toolTip().contains(QStringLiteral("Abrechbugsdatei")));
        QVERIFY(Statusfeld(f, 1)->toolTip().contains(QStringLiteral("zurzeit verwendete Abrechnungsdatei")));
        QVERIFY(Statusfeld(f, 2)->toolTip().contains(QStringLiteral("zurzeit verwendete Mehrarbeitsdatei")));

        // These values are written straight into the context, which tells the window nothing; the
        // fields follow with UpdatestatusBar() below.
        m_kontext->MADat.MADatei = QStringLiteral("/schule/MA/2026.maa");
        m_kontext->MADat.MAPrinterModus = 1;
        Register(f);
        f.Modell().SetzeGeaendert(true);
        f.UpdatestatusBar();
        // The leading "* " marks unsaved changes. It belongs to the field's text only, MADatei
        // itself stays as it was set.
        QCOMPARE(Statusfeld(f, 2)->text(), QStringLiteral("* /schule/MA/2026.maa"));
        QCOMPARE(Statusfeld(f, 4)->text(), QStringLiteral("direkt"));
        f.Modell().SetzeGeaendert(false);
        // No UpdatestatusBar() this time: the register's change of state alone has to take the
        // star away.
        QCOMPARE(Statusfeld(f, 2)->text(), QStringLiteral("/schule/MA/2026.maa"));
    }

    /** The icon sets of the settings, with the variants of the icon store that the school folder gets. */
    void symboleAusDemIconstore()
    {
        // QIcon has no comparison, so both icons are drawn at 32x32 and compared pixel by pixel in
        // the same image format.
        auto bild = [](const QIcon& i) { return i.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); };
        // Reads the expected picture from the source tree, for example the look "mc" from
        // data/icons/mc. If the file cannot be opened the icon is empty, and a comparison with a
        // drawn icon fails.
        auto variante = [](const QString& look, const QString& name) {
            QFile f(QString(ZANTOR_QUELLEN "/data/icons/%1/%2.svg").arg(look, name));
            return f.open(QIODevice::ReadOnly) ? Symbole::AusSvg(QString::fromUtf8(f.readAll())) : QIcon();
        };
        TFZANTOR& f = Starte();
        // The copy in the test's school folder, which is why the test may delete it further down.
        const QString store = m_schule->filePath("MA/Vorlagen/Icons.db3");
        QVERIFY(QFileInfo::exists(store));
        QCOMPARE(m_kontext->Icons.DBFN, store);
        QAction* speichern = Aktion(f, "Action_MASpeichern");
        const QString symbol = speichern->property("symbol").toString();
        QVERIFY(!symbol.isEmpty());
        // The main window forces the replacement: the coloured set shows the store's coloured variant.
        QCOMPARE(m_kontext->Icons.ColID, 0);
        QCOMPARE(bild(speichern->icon()), bild(variante("gc", symbol)));

        // The order matters: the window starts with set 0, so beginning with 2 makes each round a
        // real change, including the return to 0 at the end.
        const struct {
            int Satz;
            const char* Look;
        } faelle[] = {{2, "mc"}, {1, "oc"}, {0, "gc"}};
        for (const auto& fall : faelle) {
            // Takes the place of the user in the settings dialog that the action below opens. It
            // must be set before the trigger, and anew in each round.
            m_benutzer->Einstellungen([&fall](tMADat& m) {
                m.IconSet = fall.Satz;
                return true;
            });
            Aktion(f, "Action_ZOFParameterIO")->trigger();
            QCOMPARE(bild(speichern->icon()), bild(variante(fall.Look, symbol)));
            // The tool bar's buttons follow their actions.
            QCOMPARE(bild(f.findChild<QToolButton*>("atb_Speichern")->icon()), bild(variante(fall.Look, symbol)));
            // Cross-check against another look: set 0 is compared with "mc", the others with "gc".
            // Without it, looks that were all drawn alike would pass.
            QVERIFY(bild(speichern->icon()) != bild(variante(fall.Satz == 0 ? "mc" : "gc", symbol)));
        }

        // Without the store nothing is replaced: "Monochrom" keeps the images as they are.
        QVERIFY(QFile::remove(store));
        // Remembered to show afterwards that the missing store caused no message to the user.
        const size_t fragen = m_benutzer->Anfragen().size();
        m_benutzer->Einstellungen([](tMADat& m) {
            m.IconSet = 2;
            return true;
        });
        Aktion(f, "Action_ZOFParameterIO")->trigger();
        // Set 0 is expected although IconSet is now 2, since the replacement pictures come from
        // the store.
        QCOMPARE(bild(speichern->icon()), bild(Symbole::Symbol(symbol, 0)));
        QCOMPARE(m_benutzer->Anfragen().size(), fragen);
    }

    /** Every command of the menus has its place in the manual (its caption is found in the pages, as the user reads it). */
    void jederMenuebefehlImHandbuch()
    {
        TFZANTOR& f = Starte();
        QString handbuch;
        // The pages are joined as raw HTML and searched as they are. A caption must therefore
        // stand in one piece in the source; a tag, an entity or a line break inside it would
        // prevent the match.
        for (const QFileInfo& seite : QDir(QStringLiteral(ZANTOR_QUELLEN "/data/hilfe/seiten")).entryInfoList({"*.htm", "*.html"})) {
            QFile datei(seite.filePath());
            QVERIFY(datei.open(QIODevice::ReadOnly));
            handbuch += QString::fromUtf8(datei.readAll());
        }
        QStringList fehlen;
        for (QAction* menue : f.menuBar()->actions()) {
            if (!menue->menu())
                continue;
            for (QAction* befehl : menue->menu()->actions()) {
                // Removes what belongs to the menu and not to the name: "Frühere Zeiträume…" is
                // looked up as "Frühere Zeiträume".
                QString text = befehl->text().remove(QLatin1Char('&')).remove(QStringLiteral("…")).remove(QStringLiteral("...")).trimmed();
                // An entry that opens a submenu is passed over together with the commands inside
                // it.
                if (befehl->isSeparator() || text.isEmpty() || befehl->menu())
                    continue;
                // Missing commands are collected so that one run names them all, each with its
                // menu, as in "Datei › Einstellungen".
                if (!handbuch.contains(text))
                    fehlen << menue->text().remove(QLatin1Char('&')) + QStringLiteral(" › ") + text;
            }
        }
        QVERIFY2(fehlen.isEmpty(), qPrintable(fehlen.join(QStringLiteral("; "))));
    }

    /** The manual in the help window, F1 in the windows, the browser mode and the fill-in guides. */
    void hilfeUndAnleitungen()
    {
        Oeffner oeffner;
        // Web pages and local files arrive in the same list, and no browser or PDF program is
        // started during the test.
        QDesktopServices::setUrlHandler("https", &oeffner, "oeffne");
        QDesktopServices::setUrlHandler("file", &oeffner, "oeffne");
        // Declared after oeffner and so run before oeffner is destroyed, also when a check returns
        // early. Otherwise Qt would keep handlers for an object that is gone.
        const auto weg = qScopeGuard([] {
            QDesktopServices::unsetUrlHandler("https");
            QDesktopServices::unsetUrlHandler("file");
        });
        TFZANTOR& f = Starte();
        // Ends with a slash; file names are appended to it directly.
        const QString hilfe = m_kontext->Start.HelpPath;
        for (const char* datei : {"zantor.qch", "ausfuellanleitung.pdf", "ausfuellanleitung_2.pdf"})
            QVERIFY2(QFileInfo::exists(hilfe + datei), datei); // the school's help folder gets them
        QVERIFY(Aktion(f, "HM_Bedienungsanleitung")->isVisible());

        // F1 in the main window: the help window with the first topic, read from the help file.
        QTest::keyClick(Tabelle(f), Qt::Key_F1);
        THilfe* fenster = f.Hilfefenster();
        QVERIFY(fenster && fenster->isVisible());
        // Whole on the screen, in its middle (the offscreen screen is smaller than the window would like).
        const QRect frei = fenster->screen()->availableGeometry();
        QVERIFY2(frei.contains(fenster->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(fenster->x()).arg(fenster->y()).arg(fenster->width()).arg(fenster->height())));
        // Two pixels of tolerance allow for rounding when the window is centred.
        QVERIFY(qAbs(fenster->geometry().center().x() - frei.center().x()) <= 2);
        QCOMPARE(fenster->Adresse().fileName(), QString("vorbemerkung.htm"));
        QVERIFY2(fenster->Browser()->toPlainText().contains("Der Arbeitsablauf in Kürze"), qPrintable(fenster->Browser()->toHtml().left(500)));
        QVERIFY(fenster->windowTitle().endsWith("Vorbemerkung"));
        // A link of the page opens the linked page inside the help file.
        fenster->Browser()->setSource(fenster->Adresse().resolved(QUrl("einstellungen.htm")));
        QVERIFY(fenster->Browser()->toPlainText().contains("Formulardaten"));

        // F1 in the settings dialog: its own topic.
        {
            // The dialog lives in a block of its own so that it is gone before the about box is
            // tested.
            TfParameter dialog(m_kontext->MADat, m_kontext->Start, *m_benutzer, &f);
            dialog.show();
            QTest::keyClick(dialog.leSchulnummer, Qt::Key_F1);
            QCOMPARE(f.Hilfefenster()->Adresse().fileName(), QString("einstellungen.htm"));
            QVERIFY(oeffner.Adressen.isEmpty());

            // "Browser": the topic's web page, all in lower case.
            m_kontext->MADat.HelpModus = 1;
            // The same dialog is still open: the mode is looked up at each F1, not once when the
            // dialog is created.
            QTest::keyClick(dialog.leSchulnummer, Qt::Key_F1);
            QCOMPARE(oeffner.Adressen.size(), 1);
            QCOMPARE(oeffner.Adressen.last().toString(), Hilfe::Webadresse(m_kontext->Start.ExeName, "Einstellungen"));
            // Webadresse also supplies the expected value above, so this second check fixes the
            // result independently: "Einstellungen" becomes "einstellungen.htm".
            QVERIFY(oeffner.Adressen.last().toString().endsWith("/hilfe/index.html?einstellungen.htm"));
        }
        // The about box shows its topic from the help file only, whatever the mode.
        {
            TAbout info(*m_kontext, *m_benutzer, &f);
            info.show();
            QTest::keyClick(&info, Qt::Key_F1);
            QCOMPARE(f.Hilfefenster()->Adresse().fileName(), QString("updates_durchfuehren.htm"));
            // Still 1 although the mode is "Browser": the web page of the settings topic remains
            // the only one opened.
            QCOMPARE(oeffner.Adressen.size(), 1);

            // Without the help file: the main window falls back to the web page, the about box does nothing.
            m_kontext->MADat.HelpModus = 0;
            QVERIFY(QFile::remove(hilfe + "zantor.qch"));
            QTest::keyClick(&info, Qt::Key_F1);
            QCOMPARE(oeffner.Adressen.size(), 1);
        }
        QTest::keyClick(Tabelle(f), Qt::Key_F1);
        QCOMPARE(oeffner.Adressen.size(), 2);
        QVERIFY(oeffner.Adressen.last().toString().endsWith("/hilfe/index.html?vorbemerkung.htm"));
        // A help file that cannot be read: the web page instead of an empty help window.
        delete f.Hilfefenster();
        {
            // The block closes the file, so that its content is written before F1 is pressed.
            QFile kaputt(hilfe + "zantor.qch");
            QVERIFY(kaputt.open(QIODevice::WriteOnly));
            // The file exists but is no help file, so finding it is not enough; opening it has to
            // fail and lead to the web page.
            kaputt.write("keine Hilfedatei");
        }
        QTest::keyClick(Tabelle(f), Qt::Key_F1);
        QCOMPARE(oeffner.Adressen.size(), 3);
        QVERIFY(oeffner.Adressen.last().toString().endsWith("/hilfe/index.html?vorbemerkung.htm"));
        // The earlier window was deleted above, so a null pointer shows both that Hilfefenster()
        // notices the deletion and that no new window was left behind.
        QVERIFY(!f.Hilfefenster());

        // The fill-in guides open in the desktop's PDF viewer (the desktop names one); a missing one does nothing.
        QTemporaryDir desktop;
        // Empty if the variable was not set. Restoring it as empty does no harm, because the XDG
        // rules treat an empty value like an unset one.
        const QByteArray datenVorher = qgetenv("XDG_DATA_HOME");
        // Restores the variable on each way out, before the temporary folder it points to is
        // removed.
        auto zurueck = qScopeGuard([&] { qputenv("XDG_DATA_HOME", datenVorher); });
        qputenv("XDG_DATA_HOME", QFile::encodeName(desktop.path()));
        QDir(desktop.path()).mkpath("applications");
        // Programs are looked up in "applications" below XDG_DATA_HOME, and only files ending in
        // ".desktop" count.
        QFile programm(desktop.filePath("applications/zantor-test-pdf.desktop"));
        QVERIFY(programm.open(QIODevice::WriteOnly));
        // The MimeType line is what makes this entry a program for PDF files. Its command is
        // "true", which does nothing should it ever be run.
        programm.write("[Desktop Entry]\nType=Application\nName=PDF\nExec=true %f\nMimeType=application/pdf;\n");
        programm.close();
        Aktion(f, "HM_Ausfuellanleitung")->trigger();
        QCOMPARE(oeffner.Adressen.size(), 4);
        // The fourth address is the first local file; the three before it were web pages.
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
        // Needed for the school folder with the help file; the window itself is not used.
        Starte();
        const QString hilfedatei = m_kontext->Start.HelpPath + "zantor.qch";
        QVERIFY(QFileInfo::exists(hilfedatei));
        // Whether the threads are still reading at the moment of deletion depends on timing, so
        // one round could miss the case. A failure shows as a crash, not as a failed comparison.
        for (int i = 0; i < 40; ++i) {
            // Created without a parent, so the test owns the window and deletes it itself.
            auto* fenster = new THilfe(hilfedatei);
            QVERIFY(fenster->ZeigeThema("Vorbemerkung"));
            // Deleted without returning to the event loop, which leaves the engine as little time
            // as possible to finish.
            delete fenster;
        }
    }
};

// Provides the QApplication that the widgets need. The .moc file has to be included after it
// because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestHauptfensterMenues)
#include "TestHauptfensterMenues.moc"
