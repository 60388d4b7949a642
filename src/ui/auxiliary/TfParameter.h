#pragma once

#include "app/MADat.h"
#include "app/StartParameter.h"
#include "auxiliary/IconDat.h"

#include <QDialog>

#include <functional>

class Anwendungsdialoge;
class Anwendungsdialoge;
class QAction;
class QCheckBox;
class QSpinBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QToolBar;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

/**
 * The settings dialog "ZOF - Einstellungen": the school's form data, the display settings, print and help
 * mode and, for the administrator, the administrator password. It works on a copy of the record; the
 * caller takes `MADat` back when the dialog was saved.
 */
class TfParameter : public QDialog {
    Q_OBJECT

public:
    TfParameter(const tMADat& madat, const tModulStartParameter& start, Anwendungsdialoge& dialoge, QWidget* parent = nullptr);

    /** The working copy; after "Speichern" it holds every value of the dialog. */
    tMADat MADat;
    /** Writes the settings file with a record at once (after the database access dialog was saved). */
    std::function<void(const tMADat&)> SpeichereSofort;
    /** The program's icon store, for the preview of another icon set; none: the store is looked up anew. */
    tIconDat* Icons = nullptr;
    /** The design at opening, restored when the dialog is left without saving after a preview. */
    int DesignBak = 0;
    bool DesignWechsel = false;

    QToolButton* tbSpeichern = nullptr;
    QToolButton* tbAbbrechen = nullptr;
    QToolButton* agb_QuendoZugriff = nullptr;
    QPlainTextEdit* Memo_Dienststelle = nullptr;
    QLineEdit* leAktenzeichen = nullptr;
    QLineEdit* leSchulnummer = nullptr;
    QLineEdit* leAnzahlMinuten = nullptr;
    QLineEdit* leSchulform = nullptr;
    QLineEdit* leBearbeiter = nullptr;
    QLineEdit* leTelefon = nullptr;
    QLineEdit* leNebenstelle = nullptr;
    QLineEdit* leEMailAdresse = nullptr;
    QLineEdit* lePLZOrt = nullptr;
    QLineEdit* leSachlichRichtig = nullptr;
    QLineEdit* leUnterschrift = nullptr;
    QCheckBox* aocbKeineMAWeitereSchule = nullptr;
    QGroupBox* gbBenutzerdaten = nullptr;
    QLineEdit* aeAdminPW = nullptr;
    QCheckBox* aocbZeigeAdminPW = nullptr;
    QComboBox* aocbDesign = nullptr;
    QFontComboBox* afsBildschirmFont = nullptr;
    QRadioButton* aorgIcons[3] = {};
    QCheckBox* aocbMerkmalSetzen = nullptr;
    QCheckBox* aocbAutoFilter = nullptr;
    QSpinBox* aoseSicherungen = nullptr;
    QPushButton* acpddMarkierungsbalkenFarbe = nullptr;
    QPushButton* acpddZeilenwechselFarbe = nullptr;
    QRadioButton* aorgHelpModus[2] = {};
    QRadioButton* aorgPrinterModus[2] = {};

    /** Shown at the size of its contents, as far as the screen it opens on allows (the rest scrolls). */
    void setVisible(bool sichtbar) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void done(int ergebnis) override;

private:
    // The dialog is built group by group: the tool bar, the form data, the administrator's password, the
    // other settings; then laid out in a scrolling column and wired.
    QToolBar* BaueWerkzeugleiste();
    QGroupBox* BaueFormulardaten();
    void BaueBenutzerdaten();
    QGroupBox* BaueSonstiges();
    void Ordne(QToolBar* leiste, std::initializer_list<QGroupBox*> gruppen);
    void Verbinde();
    /** In the central module (by its start or its access type), where the access is the environment's. */
    bool ImZentralmodul() const;
    /** The school number field: the central school number, read-only, with the central access. */
    void ZeigeSchulnummer();
    void Fuelle();
    /** "Speichern": every control into the working copy, with the minutes rule. */
    void Uebernehmen();
    void WaehleFarbe(QPushButton* knopf);
    void SymboleGeklickt(int iconSet);

    Anwendungsdialoge& m_dialoge;
    const tModulStartParameter& m_start;
    QAction* m_quendoAktion = nullptr;
};
