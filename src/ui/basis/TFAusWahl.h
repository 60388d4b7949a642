#pragma once

#include "app/Auswahl.h"

#include <QDialog>

class QToolBar;
class Ausgabedialoge;
class FilterKopf;
struct tExportFormat;
class QCheckBox;
class QItemSelection;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class QWidget;

/**
 * The selection dialog: a sortable, filterable grid of the rows handed over, for picking one row or
 * marking several. It works on an `AuswahlModell`, which keeps marks, order and filters.
 */
class TFAusWahl : public QDialog {
    Q_OBJECT

public:
    enum Ergebnis { Geschlossen = 0, Uebernehmen = 1, Abbrechen = 2 };

    TFAusWahl(AuswahlModell& modell, const tAuswahlParameter& parameter, int startZeile, int iconSet, QWidget* parent = nullptr);

    /** The dialogs the export button asks through; without them the button rests. */
    /** Enables the export button: it exports through `dialoge` and remembers its format in `gemerkt`. */
    void SetzeExport(Ausgabedialoge* dialoge, tExportFormat* gemerkt);
    /** The export button: the list as it shows (filtered rows left out) in a format the user chooses. */
    void agbExportClick();

    /** The current data row, -1 when there is none. */
    int AktuelleZeile() const;
    QTableView* sgAuswahl = nullptr;
    QLineEdit* aeAuswahl = nullptr;
    QWidget* apAuswahl = nullptr;
    QWidget* Suchleiste = nullptr;
    QLineEdit* Suchtext = nullptr;
    QToolButton* agbWaehlen = nullptr;
    QToolButton* agbCancel = nullptr;
    QToolButton* agbExport = nullptr;
    QToolButton* agbFilterPlus = nullptr;
    QToolButton* agbFilterClear = nullptr;
    QToolButton* agbSearch = nullptr;
    QMenu* pmMarkieren = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    // The dialog is built part by part: tool bar, selection line, table, search bar, the popup menu of the
    // marks; then wired.
    QToolBar* BaueWerkzeugleiste(const tAuswahlParameter& p, int iconSet);
    void BaueAuswahlzeile(const tAuswahlParameter& p);
    void BaueTabelle(const tAuswahlParameter& p);
    void BaueSuchleiste();
    void BaueMarkiermenue();
    void Verbinde();
    bool FormKeyDown(QKeyEvent* taste);
    void EAuswahlChange(const QString& text);
    void sgAuswahlClick(const QModelIndex& index);
    void KopfGeklickt(int spalte);
    void SortiereNach(int spalte, Qt::SortOrder richtung);
    void ZeigeFilter(int spalte, const QPoint& unten);
    void ZeigeMarkierungenAlsAuswahl();
    void AuswahlGeaendert(const QItemSelection& neu, const QItemSelection& weg);
    void ZeigeSuchleiste(bool zeigen);
    void Suche(bool vorwaerts);
    void PasseBreiteAn();

    AuswahlModell& m_modell;
    Ausgabedialoge* m_dialoge = nullptr;
    tExportFormat* m_gemerkt = nullptr;
    FilterKopf* m_kopf = nullptr;
    bool m_gleicheAb = false;
    bool m_kopiert = false;
    int m_sortSpalte = -1;
    Qt::SortOrder m_sortRichtung = Qt::AscendingOrder;
    QLabel* m_suchErgebnis = nullptr;
    QCheckBox* m_grossKlein = nullptr;
};
