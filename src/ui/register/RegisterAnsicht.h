#pragma once

#include <QTableView>

class KaestchenKopf;
class RegisterDelegate;
class RegisterModell;

/**
 * The register table on screen: row 0 of the model is the caption row and is shown as the header, column
 * 0 (row numbers and the include boxes) stays in place while the other columns scroll.
 */
class RegisterAnsicht : public QTableView {
    Q_OBJECT

public:
    explicit RegisterAnsicht(QWidget* parent = nullptr);
    ~RegisterAnsicht() override;

    void SetzeModell(RegisterModell* modell);
    RegisterModell* Modell() const { return m_modell; }
    RegisterDelegate* Delegate() const { return m_delegate; }
    /** The view that keeps column 0 in place. */
    QTableView* FesteSpalte() const { return m_festeSpalte; }
    KaestchenKopf* Kopf() const;

    /** Font of 9 points changed by `stufe` steps, then all columns and rows sized to their contents. */
    void SetzeZoom(int stufe, int zusatz);
    int Zoom() const { return m_zoom; }
    /** Sizes a column (-1: all) to its contents plus `zusatz` pixels. */
    void PasseSpaltenAn(int spalte, int zusatz);
    /**
     * What a screen reader hears first of the cell that Enter moved to after an edit: the value taken
     * over ("2 übernommen."); empty for every other cell and once the cursor moves on.
     */
    QString Bestaetigung(const QModelIndex& zelle) const { return zelle == m_bestaetigtBei ? m_bestaetigung : QString(); }
    /**
     * The number of a cell among the children of the register's accessible table, as the view gives it
     * in its focus and selection events: a corner, the caption cells (row -1), then each row with its
     * row header (column -1) first.
     */
    int Zugangsnummer(int zeile, int spalte) const;
    /** Whether a cell is being edited. */
    bool Bearbeitet() const { return state() == QAbstractItemView::EditingState; }
    /** Ends an edit in progress as Enter would: the text is checked and taken over (or refused). */
    void BeendeBearbeitung();
signals:
    /**
     * Insert was pressed in the register (not while a cell is edited). Taken here, not as a shortcut of the
     * window: the accessibility bridge sees the key first, and a screen reader whose own key it is (Orca's
     * Insert) keeps it.
     */
    void ZeileEinfuegenGedrueckt();

public:
    /** Makes the cell current (and selected) and scrolls it to the middle of the view. */
    void ZeigeZelle(const QModelIndex& zelle);
    /** Paints the rows again (both views), those on screen; many rows at once repaint the whole view. */
    void ZeichneZeilenNeu(int von, int bis);
    /** Widens the column (-1: every column) where a cell of the row needs more room, with `zusatz` pixels more; never narrows. */
    void PasseSpaltenAnZeile(int zeile, int spalte, int zusatz);
    /**
     * Gives the captions filter drop-downs or takes them away; the drop-down of a column lists its values
     * and hides the rows whose value is not checked. Switching off leaves the model's filter alone.
     */
    void SetzeFilterAn(bool an);
    /** Sorts by a column as a click on its caption does: the same column again turns the direction. */
    void SortiereNachKlick(int spalte);
    /**
     * Ticks or clears the box in the caption of the current cell's column, as a click on it does
     * (Ctrl+Space): column 0's box stands for all visible rows.
     */
    void SchalteUeberschriftKaestchen();

protected:
    bool event(QEvent* event) override;
    /** Enter, after an edit or on a cell, makes the next cell current (to the right, then the next row). */
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    /** The focus going to a cell's editor and back repaints that cell, not the whole register (see below). */
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /** A move of the cursor is told a screen reader only while the register has the focus (not when the find bar moves it). */
    void currentChanged(const QModelIndex& aktuell, const QModelIndex& vorher) override;

private:
    /** Whether nothing but the current cell is selected: then only that cell looks different with the focus. */
    bool NurDieZelleZeigtDenFokus() const;
    void GeheZurNaechstenZelle();
    /** Tells a screen reader that the box of a cell (row 0: of its caption) was ticked or cleared. */
    void MeldeKaestchen(const QModelIndex& zelle);
    /** Tells a screen reader which cell is current, as a move of the cursor does. */
    void MeldeAktuelleZelle();
    void AktualisiereFesteSpalte();
    void AktualisiereZeilen();
    void AktualisiereSortierAnzeige();
    void ZeigeFilter(int spalte, const QPoint& unten);

    RegisterModell* m_modell = nullptr;
    RegisterDelegate* m_delegate = nullptr;
    QTableView* m_festeSpalte = nullptr;
    /** While an editor closes: the focus it gives back to the register. */
    bool m_editorSchliesst = false;
    int m_zoom = 0;
    QPersistentModelIndex m_bestaetigtBei;
    QString m_bestaetigung;
    /** While Enter moves on after an edit: what the next cell is to say first. */
    QString m_bestaetigungFolgt;
    /**
     * Rows and columns resized since the table last laid itself out (the first of each; -1: none), and
     * whether that layout is asked for.
     */
    void GroesseGeaendert(int zeile, int spalte);
    int m_ersteGeaenderteZeile = -1;
    int m_ersteGeaenderteSpalte = -1;
    bool m_neuLayoutBestellt = false;
};
