/*
 * Puts the program's questions to the user as modal Qt dialogs and hands the outcome back as plain
 * values: where a dialog can be refused, the caller gets an empty optional, false or an outcome
 * code. The run's context supplies font, icon set and remembered export format, and each use of it
 * has a fallback, since both context and owner may be null. Message dialogs go through one common
 * display routine, file dialogs through another. The progress window is the exception: it stays
 * open between calls and is driven step by step by the working loop.
 */
#include "QtBenutzerdialoge.h"

#include "app/Einstellungen.h"
#include "app/Verzeichnisse.h"
#include "start/ProgrammKontext.h"
#include "ui/auxiliary/TFDatenschutzGenderInfo.h"
#include "ui/auxiliary/TfParameter.h"
#include "ui/output/TFSaveTo.h"
#include "ui/schooldb/TfQBConfig.h"

#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/FortschrittsFenster.h"
#include "ui/basis/TFAusWahl.h"
#include "ui/basis/TaskDialog.h"
#include "ui/basis/TfLogin.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

QtBenutzerdialoge::QtBenutzerdialoge(QWidget* besitzer, tProgrammKontext* kontext)
    : m_besitzer(besitzer)
    , m_kontext(kontext)
{
}

QtBenutzerdialoge::~QtBenutzerdialoge()
{
    // The progress window belongs to the owner window or to nobody, so it would stay on the screen
    // after this object is gone.
    SchliesseFortschritt();
}

void QtBenutzerdialoge::Darstellung(QWidget& fenster) const
{
    if (m_kontext)
        Erscheinungsbild::WendeDarstellungAn(fenster, m_kontext->MADat, m_kontext->Icons, const_cast<QtBenutzerdialoge&>(*this));
}

int QtBenutzerdialoge::Zeige(TaskDialog& dialog)
{
    Darstellung(dialog);
    // The dialog is centred over the owner by hand, whichever parent it has. Its size must be
    // settled first, because rect() supplies the offset: with the owner's centre at (500, 400) and
    // a dialog of 300 x 100, rect().center() is (149, 49) and the dialog moves to (351, 351).
    if (QWidget* besitzer = m_besitzer ? m_besitzer->window() : nullptr) {
        dialog.adjustSize();
        dialog.move(besitzer->frameGeometry().center() - dialog.rect().center());
    }
    return dialog.exec();
}

int QtBenutzerdialoge::ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art,
                                         TMsgDlgButtons knoepfe)
{
    // The window that has the input focus becomes the dialog's parent.
    QWidget* fokus = QApplication::focusWidget();
    // Without a focused widget the owner's window steps in, and without an owner the dialog has no
    // parent.
    QWidget* eltern = fokus ? fokus->window() : (m_besitzer ? m_besitzer->window() : nullptr);
    TaskDialog dialog(Meldungen::BereiteTitelMeldungVor(titel, anweisung, inhalt, art, knoepfe), eltern);
    return Zeige(dialog);
}

int QtBenutzerdialoge::ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art,
                                 const QString& beschriftungen, int, int standardKnopf)
{
    // This dialog gets no parent, so the modality is set for the whole application: no other
    // window takes input until the choice is made.
    TaskDialog dialog(Meldungen::BereiteWahlVor(titel, anweisung, inhalt, art, beschriftungen), nullptr);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.SetzeStandard(standardKnopf);
    return Zeige(dialog);
}

// Runs one file dialog for opening or saving and returns the first chosen path. Cancelling and an
// empty selection both give nullopt, so a caller never receives an empty list to deal with.
static std::optional<QString> Dateidialog(QWidget* eltern, QFileDialog::AcceptMode modus, const QString& ordner, const QString& typname,
                                          const QString& maske, const QString& titel = QString())
{
    QFileDialog dialog(eltern);
    if (!titel.isEmpty())
        dialog.setWindowTitle(titel);
    dialog.setAcceptMode(modus);
    // Opening demands a file that exists, while saving also accepts a name still to be created.
    dialog.setFileMode(modus == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A file named as the start opens its folder with the file chosen.
    const QFileInfo start(ordner);
    if (start.isFile() || (!start.isDir() && QFileInfo(start.absolutePath()).isDir())) {
        // A file, or a name still to be written in an existing folder: that folder, the name chosen.
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    } else {
        // Reached by an existing folder, and by a path whose parent folder does not exist either;
        // Qt then decides where the dialog starts.
        dialog.setDirectory(ordner);
    }
    dialog.setNameFilter(typname + QStringLiteral(" (") + maske + QLatin1Char(')'));
    // The suffix comes from the mask: "*.txt" gives the filter "Text (*.txt)" for the type name
    // "Text" and the suffix "txt", so that a typed "liste" is returned as "liste.txt".
    dialog.setDefaultSuffix(QString(maske).remove(QStringLiteral("*.")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

/**
 * The window a file dialog belongs to: the one the user works in (the evaluation beside the main window,
 * say), so that the keyboard goes back there when the dialog closes; else the program's main window.
 */
static QWidget* Dialogeltern(QWidget* besitzer)
{
    if (QWidget* aktiv = QApplication::activeWindow())
        return aktiv;
    return besitzer ? besitzer->window() : nullptr;
}

std::optional<QString> QtBenutzerdialoge::WaehleDateiZumOeffnen(const QString& ordner, const QString& typname, const QString& maske,
                                                                const QString& titel)
{
    return Dateidialog(Dialogeltern(m_besitzer), QFileDialog::AcceptOpen, ordner, typname, maske, titel);
}

std::optional<QString> QtBenutzerdialoge::WaehleDateiZumSpeichern(const QString& ordner, const QString& typname, const QString& maske)
{
    return Dateidialog(Dialogeltern(m_besitzer), QFileDialog::AcceptSave, ordner, typname, maske);
}

tAuswahlAntwort QtBenutzerdialoge::FuehreAuswahl(AuswahlModell& modell, const tAuswahlParameter& parameter, int startZeile)
{
    TFAusWahl dialog(modell, parameter, startZeile, m_kontext ? m_kontext->MADat.IconSet : 0, m_besitzer ? m_besitzer->window() : nullptr);
    Darstellung(dialog);
    // The selection dialog keeps this pointer while it is open. Both possible targets, the run's
    // format and the member here, outlive the dialog, which is local to this call.
    dialog.SetzeExport(this, m_kontext ? &m_kontext->Exportformat : &m_exportformat);
    const int ergebnis = dialog.exec();
    // Any code other than the two named ones counts as closed. The current row is returned with
    // every outcome, so the caller has to look at the outcome before using the row, which is -1
    // when there is none.
    const auto ausgang = ergebnis == TFAusWahl::Uebernehmen ? tAuswahlAusgang::Uebernommen
                         : ergebnis == TFAusWahl::Abbrechen ? tAuswahlAusgang::Abgebrochen
                                                            : tAuswahlAusgang::Geschlossen;
    return {ausgang, dialog.AktuelleZeile()};
}

void QtBenutzerdialoge::ZeigeExportformat(tExportFormat& format)
{
    TFSaveTo dialog(format, *this, m_besitzer ? m_besitzer->window() : nullptr);
    Darstellung(dialog);
    dialog.exec();
    // The result of exec() is not evaluated: the format is copied back however the dialog was
    // left, and the caller learns about the outcome through the format alone.
    format = dialog.ExpFor;
    // The dialog disappears from the screen before the export starts writing.
    QCoreApplication::processEvents();
}

void QtBenutzerdialoge::KopiereInZwischenablage(const QString& text, const QString& html)
{
    // The clipboard takes ownership of the object, so it must not be deleted here. Text and HTML
    // travel together and the receiving program picks the form it understands; without HTML only
    // the plain text is offered.
    auto* daten = new QMimeData;
    daten->setText(text);
    if (!html.isEmpty())
        daten->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(daten);
}

std::optional<QString> QtBenutzerdialoge::ZeigeDruckerwahl(const QString& aktuellerDrucker)
{
    // The printer object only carries the choice: the dialog writes the chosen name into it and
    // nothing is printed. An empty name is not set, because QPrinter would then switch to PDF
    // output instead of keeping the default printer.
    QPrinter drucker;
    if (!aktuellerDrucker.isEmpty())
        drucker.setPrinterName(aktuellerDrucker);
    QPrintDialog dialog(&drucker, Dialogeltern(m_besitzer));
    dialog.setWindowTitle(QStringLiteral("Druckerwahl"));
    // A choice of the printer, not a print: the confirming button says so.
    for (QDialogButtonBox* knoepfe : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* knopf : knoepfe->buttons())
            if (knoepfe->buttonRole(knopf) == QDialogButtonBox::AcceptRole)
                knopf->setText(QStringLiteral("Übernehmen"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return drucker.printerName();
}

bool QtBenutzerdialoge::ZeigeHinweise()
{
    TFDatenschutzGenderInfo hinweise(m_kontext ? m_kontext->MADat.IconSet : 0, m_besitzer ? m_besitzer->window() : nullptr);
    // The notice comes before the settings are read: it keeps its own fonts.
    return hinweise.exec() == QDialog::Accepted;
}

/** A login window, pre-filled: what the user entered, or nothing when it was cancelled. */
static std::optional<tAnmeldedaten> Anmeldung(TfLogin& login, const tAnmeldedaten& vorgabe, bool benutzerFest)
{
    // The preset values must be in the fields before exec() shows the window. The entries are
    // returned as typed; this function checks nothing itself.
    login.Setze(vorgabe.Benutzer, vorgabe.Passwort, benutzerFest);
    if (login.exec() != QDialog::Accepted)
        return std::nullopt;
    return tAnmeldedaten{login.Benutzer(), login.Passwort()};
}

std::optional<tAnmeldedaten> QtBenutzerdialoge::ZeigeLoginFenster(const tAnmeldedaten& vorgabe, bool benutzerFest)
{
    TfLogin login(*this, m_kontext ? m_kontext->MADat.BildschirmFont : QString(), m_kontext ? m_kontext->MADat.IconSet : 0,
                  m_besitzer ? m_besitzer->window() : nullptr);
    return Anmeldung(login, vorgabe, benutzerFest);
}

std::optional<tAnmeldedaten> QtBenutzerdialoge::ZeigeZentralLogin(const tAnmeldedaten& vorgabe)
{
    TfQZLogin login(*this, m_kontext ? m_kontext->MADat.BildschirmFont : QString(), m_kontext ? m_kontext->MADat.IconSet : 0,
                    m_besitzer ? m_besitzer->window() : nullptr);
    Darstellung(login);
    return Anmeldung(login, vorgabe, false);
}

bool QtBenutzerdialoge::ZeigeEinstellungen(tMADat& madat, const tModulStartParameter& start)
{
    TfParameter dialog(madat, start, *this, m_besitzer ? m_besitzer->window() : nullptr);
    if (m_kontext)
        dialog.Icons = &m_kontext->Icons;
    Darstellung(dialog);
    // The database access dialog inside writes the settings file at once when it was saved.
    dialog.SpeichereSofort = [this, &start](const tMADat& kopie) {
        // Runs while the dialog is still open, so the captured reference to start is valid.
        // Without a run or its key nothing is written. Cancelling the settings dialog later does
        // not take back what was written here.
        if (m_kontext && m_kontext->Schluessel)
            Einstellungen::SpeichereEinstellungen(kopie, {start, *m_kontext->Schluessel, *this, -1});
    };
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's settings are replaced after acceptance only; a cancel leaves them as they were.
    madat = dialog.MADat;
    return true;
}

void QtBenutzerdialoge::Beschaeftigt(bool an)
{
    // Nothing here restores the cursor by itself, so a call with true needs a later one with
    // false.
    if (an)
        Erscheinungsbild::Sanduhr();
    else
        Erscheinungsbild::SanduhrAus();
}

bool QtBenutzerdialoge::ZeigeZugriffKonfiguration(tAdmindaten& admindaten)
{
    // Gives the reference below something to refer to when there is no run; this local record is
    // gone when the method returns.
    TDMMA eigene;
    TDMMA& dmma = m_kontext ? m_kontext->DMMA : eigene;
    const QString quendo = m_kontext ? Verzeichnisse::GibQuendoVerzeichnis(m_kontext->Start, m_kontext->Registratur) : QString();
    TfQBConfig dialog(admindaten, dmma, quendo, *this, m_kontext ? m_kontext->MADat.BildschirmFont : QString(),
                      m_kontext ? m_kontext->MADat.IconSet : 0, m_besitzer ? m_besitzer->window() : nullptr);
    Darstellung(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    admindaten = dialog.AD;
    return true;
}

void QtBenutzerdialoge::ZeigeFortschritt(int maximum, const QString& ueberschrift, bool abbrechbar)
{
    // A window still open from an earlier task is removed first, so there is at most one, and its
    // count starts afresh.
    SchliesseFortschritt();
    m_fortschritt = new TfProgress(maximum, ueberschrift, m_kontext ? m_kontext->MADat.BildschirmFont : QString(),
                                   m_besitzer ? m_besitzer->window() : nullptr, abbrechbar);
    m_fortschritt->show();
}

bool QtBenutzerdialoge::FortschrittSchritt(const QString& detail)
{
    // Without a window there is nobody to cancel, so the loop is told to go on.
    if (!m_fortschritt)
        return true;
    m_fortschritt->Schritt(detail);
    // Let the window repaint and the user interface breathe during a long loop (and "Abbrechen" be pressed).
    QCoreApplication::processEvents();
    // Handling events may have closed and destroyed the window, which resets the guarded pointer,
    // so it is tested again. A vanished window means "go on"; false is returned only for a window
    // that was cancelled.
    return !m_fortschritt || !m_fortschritt->Abgebrochen();
}

void QtBenutzerdialoge::SchliesseFortschritt()
{
    if (!m_fortschritt)
        return;
    // Deleting the window at once resets the guarded pointer, so a second call ends at the check
    // above.
    m_fortschritt->close();
    delete m_fortschritt.data();
}

TfProgress* QtBenutzerdialoge::Fortschritt() const
{
    return m_fortschritt.data();
}
