#pragma once

#include "Fensterteile.h"
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "app/Darstellung.h"
#include "app/Einstellungen.h"
#include "auxiliary/Hilfe.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/IniDatei.h"
#include "output/Standardexport.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "start/ProgrammKontext.h"
#include "ui/auxiliary/TAbout.h"
#include "ui/auxiliary/TfParameter.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/FilterKopf.h"
#include "ui/basis/Hilfefenster.h"
#include "ui/basis/Symbole.h"
#include "ui/output/Druckvorschau.h"
#include "ui/register/KaestchenKopf.h"
#include "ui/register/RegisterAnsicht.h"
#include "ui/register/RegisterDelegate.h"
#include "ui/register/TFZANTOR.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>

#include <QToolBar>
#include <QToolButton>
#include <map>

/** What the main window's tests look at. */
namespace Hauptfensterteile {

inline const tMonate Monate = Testdaten::Monate();

/** The entries of a menu as the user reads them; "—" for a separator, "[x]" for a hidden one. */
inline QStringList Eintraege(const QMenu* menue)
{
    QStringList liste;
    for (const QAction* a : menue->actions()) {
        QString text = a->isSeparator() ? QStringLiteral("—") : a->text();
        if (a->menu())
            text = QStringLiteral(">") + text;
        if (!a->isVisible())
            text = QLatin1Char('[') + text + QLatin1Char(']');
        liste << text;
    }
    return liste;
}

inline QMenu* Hauptmenue(TFZANTOR& f, const QString& titel)
{
    for (QAction* a : f.menuBar()->actions())
        if (QString(a->text()).remove(QLatin1Char('&')) == titel)
            return a->menu();
    return nullptr;
}

inline RegisterAnsicht* Tabelle(const TFZANTOR& f)
{
    return Fensterteile::Teil<RegisterAnsicht>(f, QStringLiteral("asgMA"));
}

/** Opens the cell's editor as a user does and selects its text, so that typing replaces it; null without one. */
inline QLineEdit* Bearbeite(const TFZANTOR& f, const QModelIndex& zelle)
{
    Tabelle(f)->setCurrentIndex(zelle);
    Tabelle(f)->edit(zelle);
    auto* editor = Tabelle(f)->viewport()->findChild<QLineEdit*>();
    if (editor)
        editor->selectAll();
    return editor;
}
inline QSlider* Zoom(const TFZANTOR& f)
{
    return Fensterteile::Teil<QSlider>(f, QStringLiteral("atb_Zoom"));
}

} // namespace Hauptfensterteile

using namespace Hauptfensterteile;

/**
 * The main window under test: a school folder of its own, a fresh run context and scripted user per
 * case, and the helpers the window areas' tests share.
 */
class Hauptfenster {
protected:
    std::unique_ptr<SkriptBenutzer> m_benutzer;
    std::unique_ptr<tProgrammKontext> m_kontext;
    std::unique_ptr<TFZANTOR> m_fenster;
    tStartErgebnis m_ergebnis;
    std::unique_ptr<QTemporaryDir> m_schule;
    QTemporaryDir m_registrierung;

    /** A school folder with the three templates, so that the start-up reports nothing missing. */
    QString NeueSchule()
    {
        m_schule = std::make_unique<QTemporaryDir>();
        QDir(m_schule->path()).mkpath("MA/Vorlagen");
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
        if (!m_benutzer)
            m_benutzer = std::make_unique<SkriptBenutzer>();
        if (neueSchule) {
            argumente << "SV=" + NeueSchule();
            m_benutzer->Ersteinrichtung(Startpasswort()).Antworte(idOK).VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        }
        m_fenster.reset();
        m_kontext = std::make_unique<tProgrammKontext>();
        m_kontext->Registratur = Registrierung(m_registrierung.path());
        if (heute)
            m_kontext->Heute = heute;
        m_fenster = std::make_unique<TFZANTOR>(*m_kontext, *m_benutzer);
        m_ergebnis = m_fenster->Starte(argumente);
        return *m_fenster;
    }

    static QString Startpasswort() { return Testdaten::Schluessel().Startpasswort; }

    /** The window with the register of three teachers, active, so that its keys reach it. */
    TFZANTOR& StarteFuerTasten()
    {
        TFZANTOR& f = Starte();
        if (!QTest::qWaitFor([&] { return Tabelle(f)->isVisible(); }))
            QTest::qFail("Die Tabelle erscheint nicht", __FILE__, __LINE__);
        Register(f);
        f.activateWindow();
        // The caller verifies that the window became active.
        (void)QTest::qWaitFor([&] { return f.isActiveWindow(); });
        return f;
    }

    /** Lays out a register of three teachers, as loading a file will. */
    void Register(TFZANTOR& f)
    {
        RegisterModell& m = f.Modell();
        RegisterModell::tNeuerStand neu(m);
        m.SetUpsgMA(Monate, 0);
        m.SetzeZeilenzahl(4);
        const QStringList namen = {"Zander", "Adler", "Müller-Lüdenscheidt"};
        for (int z = 1; z <= 3; ++z) {
            m.SetzeZelle(0, z, QString::number(z));
            m.SetzeZelle(m.Spalten().NN_S(), z, namen.at(z - 1));
            m.SetzeZelle(m.GMS(1), z, QString::number(z * 2));
        }
        tMADat leer;
        leer.KAuswahl = QStringLiteral("alle");
        m.SetzeKaestchen(0, 0, true);
        for (int i = 1; i <= 6; ++i)
            m.SetzeKaestchen(m.GMS(i), 0, true);
        for (int z = 1; z <= 3; ++z)
            m.SetzeKaestchen(0, z, true);
        Tabelle(f)->SetzeZoom(Zoom(f)->value(), 4);
    }

    static void KlickeKopf(QHeaderView* kopf, int abschnitt, bool aufKaestchen)
    {
        const int x = aufKaestchen ? static_cast<KaestchenKopf*>(kopf)->KaestchenRechteck(abschnitt).center().x()
                                   : kopf->sectionViewportPosition(abschnitt) + kopf->sectionSize(abschnitt) - 6;
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(x, kopf->height() / 2));
    }

    /** The filter drop-down of a register column, opened by a click on its caption's arrow. */
    static FilterListe* OeffneFilter(RegisterAnsicht* t, int spalte)
    {
        const QRect pfeil = t->Kopf()->FilterRechteck(spalte);
        if (pfeil.isEmpty())
            return nullptr;
        QTest::mouseClick(t->Kopf()->viewport(), Qt::LeftButton, {}, pfeil.center());
        return qobject_cast<FilterListe*>(QApplication::activePopupWidget());
    }

    static QStringList Texte(const QListWidget* liste)
    {
        QStringList texte;
        for (int i = 0; i < liste->count(); ++i)
            texte << liste->item(i)->text() + (liste->item(i)->checkState() == Qt::Checked ? "[x]" : "");
        return texte;
    }

    /** Before the first case. */
    void Vorbereiten()
    {
        // Windows of earlier cases close as the program's last window: that must not end the
        // event loops of the dialogs opened later.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    /** After each case: the window goes without asking, the scripted user checks that every answer was used. */
    void Aufraeumen()
    {
        if (m_fenster) {
            m_fenster->Modell().SetzeGeaendert(false);
            m_fenster.reset();
        }
        m_benutzer.reset();
    }
};
