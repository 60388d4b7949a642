#pragma once

#include "output/UebersichtDruck.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QPrinter;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class Seitenansicht;

/** "Druckvorschau": the overview as it will be printed, page by page, with printing and printer set-up. */
class TFDruckvorschau : public QDialog {
    Q_OBJECT
public:
    /**
     * `uebersicht` is asked when the preview opens, after a printer set-up and for printing, so the preview
     * shows the register as it is. The pages are laid out at once; a page is drawn when it is shown.
     */
    TFDruckvorschau(std::function<tUebersicht()> uebersicht, const tDrucklayout& layout, const QString& drucker, QWidget* parent = nullptr);
    ~TFDruckvorschau() override;

    QToolButton* tbVorherige = nullptr;
    QToolButton* tbNaechste = nullptr;
    QToolButton* tbVergroessern = nullptr;
    QToolButton* tbVerkleinern = nullptr;
    QToolButton* tbGanzeSeite = nullptr;
    QToolButton* tbDrucken = nullptr;
    QToolButton* tbDruckereinrichtung = nullptr;
    QToolButton* tbSchliessen = nullptr;
    Seitenansicht* Vorschau = nullptr;

    QPrinter& Drucker() { return *m_drucker; }
    int AktuelleSeite() const;
    int Seiten() const;
    /** Prints all pages on the preview's printer; the preview stays open. */
    bool Drucke();

signals:
    /** "Drucken" did not print; the message says why, in the user's words. */
    void DruckFehlgeschlagen(const QString& meldung);

private:
    /** Lays the register out anew on the printer's pages. */
    void Neu();
    void Blaettern(int richtung);
    void KnoepfeAnpassen();

    std::function<tUebersicht()> m_uebersicht;
    tDrucklayout m_layout;
    std::unique_ptr<QPrinter> m_drucker;
    /**
     * The printer the user chose, by its name: Qt takes the system's default for a name it does not
     * know, so the printer's own name cannot tell that the chosen one is gone.
     */
    QString m_gewaehlt;
};

/** "Druckeinstellungen": how the overview is laid out on paper. */
class TFDruckeinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit TFDruckeinstellungen(const tDrucklayout& layout, QWidget* parent = nullptr);

    /** The settings as the dialog shows them. */
    tDrucklayout Layout() const;
    /** "Einstellungen speichern" is checked. */
    bool Speichern() const;

    QTabWidget* Seiten = nullptr;
    QCheckBox* cbSpeichern = nullptr;

private:
    QCheckBox *cbZellrahmen, *cbAussenrahmen, *cbKopfzeile, *cbSeitenbreite, *cbFarben, *cbTitelFett, *cbDatum, *cbZeit, *cbTitel, *cbSeitenzahl;
    QFontComboBox *fcSchrift, *fcTitelschrift;
    QSpinBox *sbSchriftgroesse, *sbTitelgroesse, *sbErsteSeite, *sbLetzteSeite;
    QLineEdit* eTitel;
    QDoubleSpinBox *dsLinks, *dsRechts, *dsOben, *dsUnten, *dsKopf, *dsFuss, *dsZelle;
    QRadioButton *rbHoch, *rbQuer;
};
