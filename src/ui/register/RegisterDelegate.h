#pragma once

#include "output/Zeilenpruefung.h"
#include "register/Zellregeln.h"

#include <QHash>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

/** A line editor with a small button beside it (date picker, key selection). */
class KnopfEditor : public QWidget {
    Q_OBJECT

public:
    explicit KnopfEditor(QWidget* parent = nullptr);
    QLineEdit* Zeile() const { return m_zeile; }
    QToolButton* Knopf() const { return m_knopf; }

signals:
    void KnopfGeklickt();

private:
    QLineEdit* m_zeile;
    QToolButton* m_knopf;
};

/**
 * Draws and edits the register's cells: the editor kind of each column, and the highlight of the cells
 * that the user has changed.
 */
class RegisterDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit RegisterDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QColor AenderungsFarbe() { return QColor(0xFF, 0xF1, 0xB8); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /**
     * While the columns and then the rows are fitted to their contents, every cell's size is measured
     * once and remembered for the second pass; off again (and forgotten) with false.
     */
    void MerkeGroessen(bool an);

    /** Checks a finished edit; may change the text; false keeps the cell's previous text. */
    std::function<bool(const QModelIndex&, QString&)> Pruefer;
    /** The colours of a cell. */
    std::function<Zellregeln::tZellfarbe(const QModelIndex&)> Farbe;
    /** What the export check says of a teacher row now; its sign is drawn at the right of the row's first cell. */
    std::function<Zeilenpruefung::tErgebnis(int zeile)> Pruefstand;
    /** What the sign says, in words: its tooltip and what a screen reader hears. */
    static QString Pruefhinweis(const Zeilenpruefung::tErgebnis& ergebnis);
    /** Width of that sign's place. */
    static constexpr int Zeichenbreite = 16;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index) override;

signals:
    /** The selection button of a key cell was pressed; the editor's text may be replaced by the handler. */
    void SchluesselAuswahl(QLineEdit* editor, const QModelIndex& index) const;

private:
    void Uebernimm(QAbstractItemModel* model, const QModelIndex& index, QString text) const;
    /** The style's size of a cell, measured without its colours. */
    QSize Miss(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    mutable bool m_prueftGerade = false;
    mutable bool m_misstGerade = false;
    bool m_groessenMerken = false;
    mutable QHash<const QWidget*, QHash<quint64, QSize>> m_groessen;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
