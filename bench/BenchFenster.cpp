// What a secretary feels in the main window: each answer to a click or keystroke, from the event to the
// painted result.
//
//     bench_fenster DATEI.maa [LEHRKRAEFTE] [TEILE]
//
// The register (from "bench_start vorbereiten") is loaded from disk into the main window with the
// program's own dialogs. Keys and mouse clicks go to the widgets as from the keyboard and the mouse
// (shortcuts included); a measurement ends when the awaited window or table has painted its answer.
// With LEHRKRAEFTE (default 2000) a PostgreSQL server of the benchmark's own holds that many teachers,
// and "Quendo-Import" reads them through a data link file and ODBC, as a school with a database server
// has it. TEILE picks the measurements (default "TKZEUDL": typing, caption, rows inserted, deleted, undone
// and redone, settings, overview export, print preview, teachers). Prints wall-clock and CPU milliseconds per figure ("= NAME_ms" and "=
// NAME_cpu_ms").
#include "Messung.h"
#include "PostgresServer.h"
#include "Testdaten.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/app/QtBenutzerdialoge.h"
#include "ui/basis/TFAusWahl.h"
#include "ui/basis/TaskDialog.h"
#include "ui/register/RegisterAnsicht.h"
#include "ui/register/TFZANTOR.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

struct tZeit {
    double Wand = 0; ///< ms from the event to the end of the answer's paint
    double Cpu = 0;  ///< CPU ms of the process in that time
};

/**
 * Watches every paint of the application. The answer is the paint of a widget `ziel` accepts; with
 * `nachlauf`, the last such paint until the window has been quiet that long (a table repainted again
 * after a deferred check counts).
 */
class Bildwache : public QObject {
public:
    std::function<bool(QWidget*)> Ziel;
    std::function<void()> Fertig;
    /** Where the part of the answer begins that is told apart (the window's first event, say). */
    std::function<bool(QObject*, QEvent*)> Anfang;
    std::optional<tZeit> AnfangZeit;
    int Nachlauf = 0;
    QElapsedTimer Uhr;
    double CpuAnfang = 0;
    tZeit Letzte;
    bool Gesehen = false;

    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (Anfang && !AnfangZeit && Ziel && Anfang(objekt, ereignis))
            AnfangZeit = tZeit{Uhr.nsecsElapsed() / 1e6, CpuMs() - CpuAnfang};
        if (ereignis->type() == QEvent::Paint && Ziel && objekt->isWidgetType() && Ziel(static_cast<QWidget*>(objekt))) {
            const bool erstes = !Gesehen;
            Gesehen = true;
            // Measured once this paint (and the rest of its window's paint) is done.
            QTimer::singleShot(0, this, [this, erstes] {
                Letzte = {Uhr.nsecsElapsed() / 1e6, CpuMs() - CpuAnfang};
                if (Nachlauf == 0 && erstes)
                    Ende();
                else if (Nachlauf > 0)
                    m_ruhe.start(Nachlauf);
            });
        }
        return QObject::eventFilter(objekt, ereignis);
    }

    void Ende()
    {
        if (!Fertig)
            return;
        auto fertig = std::move(Fertig);
        Fertig = nullptr;
        Ziel = nullptr;
        fertig();
    }

    Bildwache()
    {
        m_ruhe.setSingleShot(true);
        connect(&m_ruhe, &QTimer::timeout, this, [this] { Ende(); });
    }

private:
    QTimer m_ruhe;
};

[[noreturn]] void Abbruch(const char* was)
{
    std::fprintf(stderr, "bench_fenster: %s\n", was);
    std::fflush(stdout);
    std::_Exit(1);
}

/** Prints a measurement for the runner. */
tZeit Drucke(const char* name, const Bildwache& wache)
{
    std::printf("= %s_ms %.3f\n= %s_cpu_ms %.3f\n", name, wache.Letzte.Wand, name, wache.Letzte.Cpu);
    if (wache.AnfangZeit)
        std::printf("= %s_ab_fenster_ms %.3f\n= %s_ab_fenster_cpu_ms %.3f\n", name, wache.Letzte.Wand - wache.AnfangZeit->Wand, name,
                    wache.Letzte.Cpu - wache.AnfangZeit->Cpu);
    std::fflush(stdout);
    return wache.Letzte;
}

/**
 * Runs `ausloeser` from the event loop and waits for the answer's paint; `danach` runs inside the
 * answer's event loop (it closes a modal dialog, for instance).
 */
tZeit Miss(const char* name, const std::function<void()>& ausloeser, const std::function<bool(QWidget*)>& ziel, int nachlauf = 0,
           const std::function<void()>& danach = {}, const std::function<bool(QObject*, QEvent*)>& anfang = {})
{
    Bildwache wache;
    wache.Ziel = ziel;
    wache.Anfang = anfang;
    wache.Nachlauf = nachlauf;
    QEventLoop schleife;
    bool fertig = false;
    wache.Fertig = [&] {
        fertig = true;
        if (danach)
            danach();
        schleife.quit();
    };
    qApp->installEventFilter(&wache);
    QTimer::singleShot(0, &schleife, [&] {
        wache.Uhr.start();
        wache.CpuAnfang = CpuMs();
        ausloeser();
    });
    QTimer wecker;
    wecker.setSingleShot(true);
    QObject::connect(&wecker, &QTimer::timeout, [name] {
        std::fprintf(stderr, "%s: ", name);
        Abbruch("keine Antwort in 60 s");
    });
    wecker.start(60000);
    if (!fertig)
        schleife.exec();
    qApp->removeEventFilter(&wache);
    return Drucke(name, wache);
}

/** Answers the program's question with its first button ("Ja", by Enter) once it shows; the clock runs from then. */
class Antwort : public QObject {
public:
    explicit Antwort(Bildwache& wache)
        : m_wache(wache)
    {
    }
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Show && !m_gegeben)
            if (auto* frage = qobject_cast<TaskDialog*>(objekt)) {
                m_gegeben = true;
                QTimer::singleShot(0, frage, [this, frage] {
                    m_wache.Uhr.start();
                    m_wache.CpuAnfang = CpuMs();
                    qApp->installEventFilter(&m_wache);
                    QTest::keyClick(frage, Qt::Key_Return);
                });
            }
        return QObject::eventFilter(objekt, ereignis);
    }
    bool Gegeben() const { return m_gegeben; }

private:
    Bildwache& m_wache;
    bool m_gegeben = false;
};

/** A key that asks a question first ("Zeile einfügen?"): from the answer "Ja" to the painted register. */
tZeit MissNachFrage(const char* name, const std::function<void()>& taste, const std::function<bool(QWidget*)>& ziel, int nachlauf)
{
    Bildwache wache;
    wache.Ziel = ziel;
    wache.Nachlauf = nachlauf;
    QEventLoop schleife;
    bool fertig = false;
    wache.Fertig = [&] {
        fertig = true;
        schleife.quit();
    };
    Antwort antwort(wache);
    qApp->installEventFilter(&antwort);
    taste();
    qApp->removeEventFilter(&antwort);
    if (!antwort.Gegeben())
        Abbruch("keine Frage");
    // An event loop of its own, which sleeps between events no longer than the program does.
    QTimer wecker;
    wecker.setSingleShot(true);
    QObject::connect(&wecker, &QTimer::timeout, [] { Abbruch("keine Antwort in 60 s"); });
    wecker.start(60000);
    if (!fertig)
        schleife.exec();
    qApp->removeEventFilter(&wache);
    return Drucke(name, wache);
}

/** Lets the window finish what it still has to do (deferred checks, paints). */
void Ruhe()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

/** Whether `w` lies in the top-level window of the given object name. */
std::function<bool(QWidget*)> ImFenster(const char* name)
{
    return [name](QWidget* w) { return w->window()->objectName() == QLatin1String(name); };
}

/** A message the benchmark did not expect: its text, and the end. */
class Meldungswache : public QObject {
public:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Show)
            if (auto* meldung = qobject_cast<TaskDialog*>(objekt)) {
                std::fprintf(stderr, "Meldung: %s\n", qPrintable(meldung->windowTitle()));
                for (const QLabel* text : meldung->findChildren<QLabel*>())
                    std::fprintf(stderr, "  %s\n", qPrintable(text->text()));
                Abbruch("unerwartete Meldung");
            }
        return QObject::eventFilter(objekt, ereignis);
    }
};

void KlickeMitte(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

/** A database server with `anzahl` teachers (names in several scripts) and the data link file naming it. */
struct tSchulserver {
    std::unique_ptr<PostgresServer> Server;
    QString Udl;
    QString Passwort = QStringLiteral("Mehr;arbeit\"1");

    bool Starte(int anzahl, const QString& ordner)
    {
        if (!PostgresServer::Fehlt().isEmpty())
            return false;
        Server = std::make_unique<PostgresServer>(QStringLiteral("quendo"), Passwort);
        if (!Server->Laeuft())
            return false;
        QString fehler;
        const QString zeilen =
            QStringLiteral("INSERT INTO K_Lehrer (ID, Kuerzel, Nachname, Vorname, Sortierung, Geburtsdatum, Rechtsverhaeltnis, "
                           "Beschaeftigungsart, PflichtstdSoll, EMail, Sichtbar, ZOFNr, VSchluessel, SchulnrEigner)\n"
                           "SELECT i, 'K' || i, (ARRAY['Müller','Öztürk','Nguyễn','Παπαδόπουλος','Иванова','Wójcik','van der Berg',"
                           "'Schröder-Weiß'])[1 + i % 8] || i, (ARRAY['Jürgen','Łukasz','Thảo','Ελένη','Алексей','Zoë'])[1 + i % 6], i, "
                           "DATE '1960-01-01' + (i * 7) % 12000, 'B', 'V', 25.5, 'l' || i || '@example.net', '+', "
                           "'B' || (1000000 + i), '1', 123456 FROM generate_series(1, %1) AS i;\n")
                .arg(anzahl);
        if (!Server->Sql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE schule;"), &fehler) ||
            !Server->Sql(QStringLiteral("schule"), PostgresServer::LehrertabelleSql(QStringLiteral("date")) + zeilen, &fehler)) {
            std::fprintf(stderr, "%s\n", qPrintable(fehler));
            return false;
        }
        Udl = ordner + QStringLiteral("/Schulverwaltung ä.udl");
        Testdaten::SchreibeUdl(
            Udl, {QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:%1;Initial Catalog=schule").arg(Server->Port())});
        return true;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString datei = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QByteArray teile = argc > 3 ? QByteArray(argv[3]) : QByteArrayLiteral("TKZEUDL");
    const int lehrkraefte = teile.contains('L') ? (argc > 2 ? QByteArray(argv[2]).toInt() : 2000) : 0;

    QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/zantor fenster ä-XXXXXX"));
    tSchulserver server;
    const bool mitServer = lehrkraefte > 0 && server.Starte(lehrkraefte, ordner.path());
    if (lehrkraefte > 0 && !mitServer)
        std::fprintf(stderr, "Kein Datenbankserver: die Auswahl der Lehrkräfte wird nicht gemessen.\n");

    tProgrammKontext kontext;
    QtBenutzerdialoge dialoge(nullptr, &kontext);
    TFZANTOR fenster(kontext, dialoge);
    dialoge.SetzeBesitzer(&fenster);
    tMADat& madat = kontext.MADat;
    madat.CryptKey = QString(32, QLatin1Char('k'));
    madat.ZOFParameter.Schulnummer = QStringLiteral("123456");
    if (mitServer) {
        madat.Admindaten.QuendoZugriff.ZugriffTyp = ztUDL;
        madat.Admindaten.QuendoZugriff.DBDateiname = server.Udl;
        madat.Admindaten.QuendoZugriff.DBUser = {QStringLiteral("quendo"), server.Passwort};
    }
    fenster.ApplyUser();
    if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, fenster.Modell(), madat, dialoge))
        return 1;
    fenster.UpdatestatusBar();
    fenster.resize(1280, 900);
    fenster.show();
    Meldungswache meldungen;
    app.installEventFilter(&meldungen);
    auto* tabelle = fenster.findChild<RegisterAnsicht*>(QStringLiteral("asgMA"));
    if (!tabelle || !QTest::qWaitForWindowExposed(&fenster))
        return 1;
    // The start-up shows the register once one is loaded.
    tabelle->show();
    fenster.activateWindow();
    Ruhe();
    RegisterModell& m = fenster.Modell();
    QWidget* feld = tabelle->viewport();

    // A keystroke committed in a cell: a row in the middle, its third month; a digit typed, Enter. The
    // answer is the register repainted with the new hours, the row's sum and its check.
    if (teile.contains('T')) {
        const QModelIndex zelle = m.index(m.Lehrerzeilen() / 2, m.GMS(3));
        static_cast<QTableView*>(tabelle)->scrollTo(zelle);
        Ruhe();
        QTest::mouseClick(feld, Qt::LeftButton, {}, tabelle->visualRect(zelle).center());
        Ruhe();
        double schlechteste = 0, summe = 0;
        const int mal = 10;
        for (int i = 0; i < mal; ++i) {
            const QString wert = QString::number(i % 9 + 1);
            QTest::keyClick(tabelle, wert.at(0).toLatin1());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!editor)
                Abbruch("kein Zelleditor");
            // The digit is on the screen before Enter.
            Ruhe();
            const QString vorher = m.Zelle(zelle.column(), zelle.row());
            const tZeit z = Miss(
                "tippen", [editor] { QTest::keyClick(editor, Qt::Key_Return); },
                [&](QWidget* w) { return w == feld && m.Zelle(zelle.column(), zelle.row()) != vorher; }, 150);
            schlechteste = std::max(schlechteste, z.Wand);
            summe += z.Wand;
            // Back to the cell (Enter moved on), as the secretary corrects it.
            tabelle->setCurrentIndex(zelle);
            Ruhe();
        }
        Ergebnis("tippen_mittel_ms", summe / mal);
        Ergebnis("tippen_schlechteste_ms", schlechteste);
    }

    // A click on a caption sorts: birth date (a date key per row) and the surname (German collation),
    // each clicked twice (up, then down).
    if (teile.contains('K')) {
        QHeaderView* kopf = tabelle->horizontalHeader();
        for (const auto& [name, spalte] : {std::pair{"sortieren_gebdat", m.Spalten().GD_S()}, std::pair{"sortieren_name", m.Spalten().NN_S()}}) {
            const int x = kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 3;
            for (int mal = 0; mal < 2; ++mal) {
                Miss(
                    name, [&] { QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(x, kopf->height() / 2)); },
                    [&](QWidget* w) { return w == feld; }, 150);
                Ruhe();
            }
        }
    }

    // A row inserted and deleted (each after "Ja" to its question), then both undone and done again: each
    // to the painted register, a check that follows included.
    if (teile.contains('Z')) {
        const QModelIndex mitte = m.index(std::max(1, m.Lehrerzeilen() / 2), m.Spalten().NN_S());
        tabelle->ZeigeZelle(mitte);
        tabelle->setFocus();
        Ruhe();
        const int zeilen = m.Zeilenzahl();
        auto mitZeilen = [&](int anzahl) { return [&m, feld, anzahl](QWidget* w) { return w == feld && m.Zeilenzahl() == anzahl; }; };
        app.removeEventFilter(&meldungen);
        // A closed question gives the keyboard back to the main window, whose keys (Delete, Ctrl+Z) work then.
        auto zurueck = [&fenster] {
            fenster.activateWindow();
            if (!QTest::qWaitForWindowActive(&fenster))
                Abbruch("Hauptfenster wird nicht aktiv");
            Ruhe();
        };
        MissNachFrage(
            "zeile_einfuegen", [&] { QTest::keyClick(tabelle, Qt::Key_Insert); }, mitZeilen(zeilen + 1), 150);
        zurueck();
        MissNachFrage(
            "zeile_loeschen", [&] { QTest::keyClick(tabelle, Qt::Key_Delete); }, mitZeilen(zeilen), 150);
        zurueck();
        app.installEventFilter(&meldungen);
        Miss(
            "rueckgaengig", [&] { QTest::keyClick(tabelle, Qt::Key_Z, Qt::ControlModifier); }, mitZeilen(zeilen + 1), 150);
        Ruhe();
        Miss(
            "wiederholen", [&] { QTest::keyClick(tabelle, Qt::Key_Y, Qt::ControlModifier); }, mitZeilen(zeilen), 150);
        Ruhe();
    }

    // The settings dialog from its tool bar button; closed with Escape.
    auto schliesse = [](const char* name) {
        return [name] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(name) && w->isVisible())
                    QTest::keyClick(w, Qt::Key_Escape);
        };
    };
    auto* einstellungen = fenster.findChild<QToolButton*>(QStringLiteral("atb_Einstellungen"));
    if (!einstellungen)
        Abbruch("kein Knopf Einstellungen");
    if (teile.contains('E')) {
        Miss(
            "einstellungen", [&] { KlickeMitte(einstellungen); }, ImFenster("TfParameter"), 0, schliesse("TfParameter"));
        Ruhe();
    }

    // Back in the main window (a closed dialog gives the keyboard back to it).
    auto aktiviere = [&fenster] {
        fenster.activateWindow();
        if (!QTest::qWaitForWindowActive(&fenster))
            Abbruch("Hauptfenster wird nicht aktiv");
        Ruhe();
    };
    if (teile.contains('U')) {
        aktiviere();
        // The overview export dialog by its key, Ctrl+X.
        Miss(
            "uebersicht_export", [&] { QTest::keyClick(tabelle, Qt::Key_X, Qt::ControlModifier); }, ImFenster("FSaveTo"), 0, schliesse("FSaveTo"));
        Ruhe();
    }

    if (teile.contains('D')) {
        aktiviere();
        // The print preview by Ctrl+P, until its first page is painted.
        Miss(
            "druckvorschau", [&] { QTest::keyClick(tabelle, Qt::Key_P, Qt::ControlModifier); },
            [](QWidget* w) { return w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("Seitenansicht"); }, 0,
            schliesse("TFDruckvorschau"));
        Ruhe();
    }

    if (mitServer) {
        aktiviere();
        // "Quendo-Import" from the menu "Datei" with the mouse: the teachers are read from the server and
        // the selection of 2,000 teachers opens. Measured to its painted list; then a letter typed into
        // its search field, and the search by Enter to the painted row found.
        QAction* import = fenster.findChild<QAction*>(QStringLiteral("Action_QuendoImport"));
        QMenuBar* leiste = fenster.menuBar();
        QMenu* dateimenue = nullptr;
        for (QAction* a : leiste->actions())
            if (a->menu() && a->menu()->actions().contains(import))
                dateimenue = a->menu();
        if (!import || !dateimenue)
            Abbruch("kein Menüeintrag Quendo-Import");
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(dateimenue->menuAction()).center());
        if (!QTest::qWaitFor([dateimenue] { return dateimenue->isVisible(); }))
            Abbruch("Menü Datei geht nicht auf");
        Ruhe();
        Miss(
            "lehrkraefte_waehlen", [&] { QTest::mouseClick(dateimenue, Qt::LeftButton, {}, dateimenue->actionGeometry(import).center()); },
            [](QWidget* w) {
                return w->objectName() == QLatin1String("qt_scrollarea_viewport") && w->parentWidget()->objectName() == QLatin1String("sgAuswahl");
            },
            0,
            [&] {
                auto* auswahl = qobject_cast<TFAusWahl*>(QApplication::activeModalWidget());
                if (!auswahl)
                    Abbruch("keine Auswahl");
                QWidget* liste = auswahl->findChild<QWidget*>(QStringLiteral("sgAuswahl"));
                auto* suchen = auswahl->findChild<QToolButton*>(QStringLiteral("agbSearch"));
                KlickeMitte(suchen);
                Ruhe();
                auto* text = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                if (!text)
                    Abbruch("kein Suchfeld");
                Miss(
                    "suche_taste", [&] { QTest::keyClick(text, '1'); }, [text](QWidget* w) { return w == text; });
                QTest::keyClicks(text, QStringLiteral("999"));
                Ruhe();
                QWidget* zeilen = liste->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
                Miss(
                    "suche_enter", [&] { QTest::keyClick(text, Qt::Key_Return); }, [zeilen](QWidget* w) { return w == zeilen; }, 150);
                Ruhe();
                QTest::keyClick(auswahl, Qt::Key_Escape);
                if (auswahl->isVisible())
                    auswahl->reject();
            },
            // The selection window begins with its first child: the teachers are read by then.
            [](QObject* objekt, QEvent* ereignis) { return ereignis->type() == QEvent::ChildAdded && qobject_cast<TFAusWahl*>(objekt); });
        Ruhe();
    }
    m.SetzeGeaendert(false);
    return 0;
}
