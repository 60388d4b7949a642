/*
 * Presents the register to screen readers as one accessible table whose children are the corner,
 * the captions, the row headers and the cells. Richte installs Fabrik, which makes a
 * Tabellenzugang for a register view; that one makes a Zellzugang for a child when it is first
 * asked for. A child holds its place, not its contents, and reads text, state and position from
 * the view and the model at each question. Numbers and places are turned into each other by
 * Zugangsnummer in the view and by the division in child(), and the two must agree. The ids in
 * m_kinder hold until rows or columns change.
 */
#include "RegisterZugang.h"

#include "ui/register/KaestchenKopf.h"
#include "ui/register/RegisterAnsicht.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

namespace {

/**
 * The name of a box's action on the bus. Screen readers look for "toggle" to know a cell with a box
 * (Orca then says its state); Qt's own name for it is "Toggle".
 */
const QString Umschalten = QStringLiteral("toggle");

/** Where a child sits: row -1 is the caption, column -1 the row header. */
struct tPlatz {
    // The defaults together, -1 and -1, name the corner.
    int Zeile = -1;
    int Spalte = -1;
};

// One more than the model's columns, for the row header at the front of each row. It is 0 without
// a model, so it must not be divided by before childCount() has been checked.
int Breite(const QAbstractItemView* ansicht)
{
    return ansicht->model() ? ansicht->model()->columnCount() + 1 : 0;
}

int Nummer(const RegisterAnsicht* ansicht, tPlatz platz)
{
    return ansicht->Zugangsnummer(platz.Zeile, platz.Spalte);
}

/** The view that draws a column's cells: column 0 lies under the fixed column. */
const QTableView* Zeichner(const RegisterAnsicht* ansicht, int spalte)
{
    // Row headers (column -1) are placed with column 0, hence the test for <= 0. When the fixed
    // column is missing or not visible, the register itself is asked.
    return spalte <= 0 && ansicht->FesteSpalte() && ansicht->FesteSpalte()->isVisible() ? ansicht->FesteSpalte() : ansicht;
}

QRect AufDemBildschirm(const QWidget* w, QRect r)
{
    // The size stays and just the corner is converted. An invalid rectangle comes back as an empty
    // one, which state() reads as not on screen.
    return r.isValid() ? QRect(w->mapToGlobal(r.topLeft()), r.size()) : QRect();
}

// The model must exist; callers check isValid() first. A caption has a box when the model gives a
// check state for it, while a cell also needs the flag that lets the user switch it.
bool HatKaestchen(const QAbstractItemView* ansicht, tPlatz platz)
{
    const QAbstractItemModel* m = ansicht->model();
    if (platz.Spalte < 0)
        return false;
    if (platz.Zeile < 0)
        return m->headerData(platz.Spalte, Qt::Horizontal, Qt::CheckStateRole).isValid();
    const QModelIndex i = m->index(platz.Zeile, platz.Spalte);
    return (i.flags() & Qt::ItemIsUserCheckable) && i.data(Qt::CheckStateRole).isValid();
}

bool IstAngekreuzt(const QAbstractItemView* ansicht, tPlatz platz)
{
    const QAbstractItemModel* m = ansicht->model();
    const QVariant wert = platz.Zeile < 0 ? m->headerData(platz.Spalte, Qt::Horizontal, Qt::CheckStateRole)
                                          : m->index(platz.Zeile, platz.Spalte).data(Qt::CheckStateRole);
    // A partly checked box counts as not ticked, so the toggle action ticks it fully.
    return wert.toInt() == Qt::Checked;
}

/** A cell, a caption cell, a row header or the corner of the register. */
class Zellzugang : public QAccessibleInterface, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    Zellzugang(RegisterAnsicht* ansicht, tPlatz platz)
        : m_ansicht(ansicht)
        , m_platz(platz)
    {
    }

    // A reader may hold this object after the view is gone or the table has shrunk. Only the upper
    // bounds are tested, because -1 is a proper place here: with 10 rows, -1 to 9 are valid.
    bool isValid() const override
    {
        if (!m_ansicht || !m_ansicht->model())
            return false;
        const QAbstractItemModel* m = m_ansicht->model();
        return m_platz.Zeile < m->rowCount() && m_platz.Spalte < m->columnCount();
    }
    // A cell is no QObject, so Qt can't find this interface through one; the table registers it
    // and keeps its id instead.
    QObject* object() const override { return nullptr; }
    // Qt returns the interface it already has for the view, so this is the same table object that
    // made the child. It is null once the view is gone.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_ansicht.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override
    {
        if (m_platz.Zeile < 0)
            return m_platz.Spalte < 0 ? QAccessible::Pane : QAccessible::ColumnHeader;
        return m_platz.Spalte < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QString text(QAccessible::Text art) const override
    {
        if (!isValid())
            return QString();
        const QAbstractItemModel* m = m_ansicht->model();
        if (art == QAccessible::Name) {
            if (m_platz.Zeile < 0)
                return m_platz.Spalte < 0 ? QString() : m->headerData(m_platz.Spalte, Qt::Horizontal).toString();
            if (m_platz.Spalte < 0)
                return m->headerData(m_platz.Zeile, Qt::Vertical).toString();
            return Index().data(Qt::DisplayRole).toString();
        }
        if (art == QAccessible::Description) {
            if (m_platz.Zeile < 0 && m_platz.Spalte >= 0)
                return m->headerData(m_platz.Spalte, Qt::Horizontal, Qt::ToolTipRole).toString();
            if (m_platz.Zeile >= 0 && m_platz.Spalte >= 0) {
                // The confirmation comes before the description, so "2 übernommen." is heard
                // first. It is empty for other cells, and the description then stands alone.
                const QString bestaetigung = m_ansicht->Bestaetigung(Index());
                const QString beschreibung = Index().data(Qt::AccessibleDescriptionRole).toString();
                return bestaetigung.isEmpty() ? beschreibung : bestaetigung + QLatin1Char(' ') + beschreibung;
            }
        }
        return QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        if (m_platz.Zeile < 0) {
            // The corner has no area of its own, so state() reports it as invisible.
            if (m_platz.Spalte < 0)
                return QRect();
            // The caption is placed by the header of the view that draws the column, as a column
            // under the fixed view would give the wrong place. The section position already takes
            // scrolling into account.
            const QHeaderView* kopf = Zeichner(m_ansicht, m_platz.Spalte)->horizontalHeader();
            const QRect r(kopf->sectionViewportPosition(m_platz.Spalte), 0, kopf->sectionSize(m_platz.Spalte), kopf->height());
            return AufDemBildschirm(kopf->viewport(), r);
        }
        // The row header is the fixed first column.
        const int spalte = std::max(m_platz.Spalte, 0);
        // The row header and the cell in column 0 thus report the same rectangle.
        const QTableView* zeichner = Zeichner(m_ansicht, spalte);
        return AufDemBildschirm(zeichner->viewport(), zeichner->visualRect(m_ansicht->model()->index(m_platz.Zeile, spalte)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand;
        if (!isValid()) {
            zustand.invalid = true;
            return zustand;
        }
        // Invisible covers three cases: the row or column is hidden, there is no rectangle, or the
        // rectangle lies wholly outside the view, as after scrolling. A cell that is partly in
        // view counts as visible.
        const QRect sichtbar = AufDemBildschirm(m_ansicht, m_ansicht->rect());
        const QRect r = rect();
        const bool verborgen =
            (m_platz.Zeile >= 0 && m_ansicht->isRowHidden(m_platz.Zeile)) || (m_platz.Spalte >= 0 && m_ansicht->isColumnHidden(m_platz.Spalte));
        if (verborgen || !r.isValid() || !sichtbar.intersects(r))
            zustand.invisible = true;
        if (HatKaestchen(m_ansicht, m_platz)) {
            zustand.checkable = true;
            zustand.checked = IstAngekreuzt(m_ansicht, m_platz);
        }
        if (m_platz.Zeile >= 0 && m_platz.Spalte >= 0) {
            const QModelIndex i = Index();
            zustand.selectable = zustand.focusable = (i.flags() & Qt::ItemIsSelectable) != 0;
            if (const QItemSelectionModel* auswahl = m_ansicht->selectionModel()) {
                zustand.selected = auswahl->isSelected(i);
                // This marks the current cell whether or not the register has the keyboard focus;
                // focusChild() is the one that asks for the focus too.
                zustand.focused = auswahl->currentIndex() == i;
            }
        }
        return zustand;
    }

    // The class has several bases, and each lies at its own address in the object. The cast to the
    // exact interface is needed because the caller gets a bare void pointer and takes it for that
    // type. Captions, row headers and the corner do not offer the cell interface.
    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TableCellInterface && m_platz.Zeile >= 0 && m_platz.Spalte >= 0)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (art == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // --- as a cell of the table

    bool isSelected() const override { return state().selected; }
    // The caption over a cell is in row -1 of its column, and its row header in column -1 of its
    // row.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return Kind({-1, m_platz.Spalte}); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return Kind({m_platz.Zeile, -1}); }
    int columnIndex() const override { return m_platz.Spalte; }
    int rowIndex() const override { return m_platz.Zeile; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // --- what can be done with it

    QStringList actionNames() const override
    {
        // What is offered depends on the place: cells can take the focus, captions can be pressed
        // to sort, and either gets the toggle action if it has a box. Row headers and the corner
        // offer nothing.
        if (!isValid())
            return {};
        QStringList namen;
        if (m_platz.Zeile >= 0 && m_platz.Spalte >= 0)
            namen << setFocusAction();
        else if (m_platz.Zeile < 0 && m_platz.Spalte >= 0)
            namen << pressAction();
        if (HatKaestchen(m_ansicht, m_platz))
            namen << Umschalten;
        return namen;
    }

    QString localizedActionName(const QString& name) const override
    {
        if (name == Umschalten)
            return QStringLiteral("Ankreuzen oder nicht");
        if (name == pressAction())
            return QStringLiteral("Sortieren");
        if (name == setFocusAction())
            return QStringLiteral("Zur Zelle gehen");
        return QAccessibleActionInterface::localizedActionName(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == Umschalten)
            return {m_platz.Zeile < 0 ? QStringLiteral("Ctrl+Space") : QStringLiteral("Space")};
        return {};
    }

    void doAction(const QString& name) override
    {
        // This test also guards the lines below: actionNames() is empty when the view or model is
        // gone or the place no longer exists, so both may be used from here on.
        if (!actionNames().contains(name))
            return;
        QAbstractItemModel* m = m_ansicht->model();
        if (name == Umschalten) {
            // The new state goes to the model, as header data for a caption and as cell data
            // otherwise; whether it is accepted is up to the model.
            const Qt::CheckState neu = IstAngekreuzt(m_ansicht, m_platz) ? Qt::Unchecked : Qt::Checked;
            if (m_platz.Zeile < 0)
                m->setHeaderData(m_platz.Spalte, Qt::Horizontal, neu, Qt::CheckStateRole);
            else
                m->setData(Index(), neu, Qt::CheckStateRole);
        } else if (name == pressAction()) {
            m_ansicht->SortiereNachKlick(m_platz.Spalte);
        } else if (name == setFocusAction()) {
            m_ansicht->setCurrentIndex(Index());
        }
    }

    tPlatz Platz() const { return m_platz; }

private:
    // Meant for cells with row and column from 0 up and an existing model; callers rule out the
    // other places first.
    QModelIndex Index() const { return m_ansicht->model()->index(m_platz.Zeile, m_platz.Spalte); }
    QList<QAccessibleInterface*> Kind(tPlatz platz) const
    {
        // Goes through the table's child() so that a reader gets the registered object of that
        // place, not a second one. The list is empty when the view is gone or the number is out of
        // range.
        QAccessibleInterface* tabelle = parent();
        QAccessibleInterface* kind = tabelle ? tabelle->child(Nummer(m_ansicht, platz)) : nullptr;
        return kind ? QList<QAccessibleInterface*>{kind} : QList<QAccessibleInterface*>{};
    }

    // Becomes null when the view is destroyed, which isValid() relies on.
    QPointer<RegisterAnsicht> m_ansicht;
    tPlatz m_platz;
};

/** The register itself: its children are made when asked for and kept until the rows or columns change. */
class Tabellenzugang : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit Tabellenzugang(RegisterAnsicht* ansicht)
        : QAccessibleWidget(ansicht, QAccessible::Table)
    {
    }
    // The children are owned by Qt's accessibility registry, not by this object, so they have to
    // be removed there explicitly.
    ~Tabellenzugang() override { Vergiss(); }

    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    // Caption row and row headers count as well: 10 rows and 5 columns give (10 + 1) * (5 + 1) =
    // 66 children.
    int childCount() const override { return Ansicht()->model() ? (Ansicht()->model()->rowCount() + 1) * Breite(Ansicht()) : 0; }

    QAccessibleInterface* child(int nummer) const override
    {
        // Without a model the count is 0 and every number is turned away here, before the division
        // by the width.
        if (nummer < 0 || nummer >= childCount())
            return nullptr;
        // The id may be known while its interface has already been removed from the registry. A
        // new child is then made, and its id replaces the old one under the same number.
        if (const auto bekannt = m_kinder.constFind(nummer); bekannt != m_kinder.cend())
            if (QAccessibleInterface* kind = QAccessible::accessibleInterface(*bekannt))
                return kind;
        const int breite = Breite(Ansicht());
        // The number is split into row and column, both shifted by one for the captions and row
        // headers. With 5 columns the width is 6: number 15 gives 15 / 6 - 1 = 1 and 15 % 6 - 1 =
        // 2, so row 1, column 2; number 0 is the corner.
        auto* kind = new Zellzugang(Ansicht(), {nummer / breite - 1, nummer % breite - 1});
        m_kinder.insert(nummer, QAccessible::registerAccessibleInterface(kind));
        return kind;
    }

    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        const auto* zelle = dynamic_cast<const Zellzugang*>(kind);
        // A child of another table is refused: its place would give a number here as well, but for
        // a different cell.
        if (!zelle || zelle->parent() != this)
            return -1;
        return Nummer(Ansicht(), zelle->Platz());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const RegisterAnsicht* ansicht = Ansicht();
        if (!ansicht->model())
            return nullptr;
        const QPoint global(x, y);
        // The fixed column is tried first because it lies over the register's own column 0; in the
        // other order a point on it could be answered by a cell scrolled beneath.
        for (const QTableView* v : {static_cast<const QTableView*>(ansicht->FesteSpalte()), static_cast<const QTableView*>(ansicht)}) {
            if (!v || !v->isVisible())
                continue;
            // The header is tested before the cells, in its own coordinates. Once a point lies in
            // a header or a cell area, the search ends there, even if no section or cell is found.
            const QPoint inKopf = v->horizontalHeader()->viewport()->mapFromGlobal(global);
            if (v->horizontalHeader()->viewport()->rect().contains(inKopf)) {
                const int spalte = v->horizontalHeader()->logicalIndexAt(inKopf.x());
                return spalte >= 0 ? child(Nummer(ansicht, {-1, spalte})) : nullptr;
            }
            const QPoint innen = v->viewport()->mapFromGlobal(global);
            if (v->viewport()->rect().contains(innen)) {
                const QModelIndex i = v->indexAt(innen);
                return i.isValid() ? child(Nummer(ansicht, {i.row(), i.column()})) : nullptr;
            }
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex aktuell = Ansicht()->currentIndex();
        // With the focus elsewhere, for instance in a find bar, no child is reported although a
        // current cell may exist.
        if (!Ansicht()->hasFocus() || !aktuell.isValid())
            return nullptr;
        return child(Nummer(Ansicht(), {aktuell.row(), aktuell.column()}));
    }

    // --- the table

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int zeile, int spalte) const override
    {
        const QAbstractItemModel* m = Ansicht()->model();
        // Unlike child(), this takes the model's own rows and columns, so -1 for a caption or row
        // header is refused.
        if (!m || zeile < 0 || spalte < 0 || zeile >= m->rowCount() || spalte >= m->columnCount())
            return nullptr;
        return child(Nummer(Ansicht(), {zeile, spalte}));
    }
    int selectedCellCount() const override { return Auswahl().size(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> zellen;
        for (const QModelIndex& i : Auswahl())
            zellen << cellAt(i.row(), i.column());
        return zellen;
    }
    QString columnDescription(int spalte) const override
    {
        return Ansicht()->model() ? Ansicht()->model()->headerData(spalte, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int zeile) const override
    {
        return Ansicht()->model() ? Ansicht()->model()->headerData(zeile, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Ansicht()->model() ? Ansicht()->model()->columnCount() : 0; }
    int rowCount() const override { return Ansicht()->model() ? Ansicht()->model()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The register selects single cells only.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // The stored numbers depend on the width. If 5 columns become 6, number 15 no longer means row
    // 1, column 2 but 15 / 7 - 1 = 1 and 15 % 7 - 1 = 0, so row 1, column 0. Children kept from
    // before would answer for the wrong place.
    void modelChange(QAccessibleTableModelChangeEvent* ereignis) override
    {
        // A changed value keeps every cell in its place; new or removed rows and columns move them.
        if (ereignis->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            Vergiss();
    }

private:
    RegisterAnsicht* Ansicht() const { return static_cast<RegisterAnsicht*>(widget()); }
    QModelIndexList Auswahl() const { return Ansicht()->selectionModel() ? Ansicht()->selectionModel()->selectedIndexes() : QModelIndexList(); }
    void Vergiss()
    {
        // Removing an id from the registry also deletes its interface, so pointers given out
        // earlier must not be used afterwards.
        for (QAccessible::Id id : std::as_const(m_kinder))
            QAccessible::deleteAccessibleInterface(id);
        m_kinder.clear();
    }

    mutable QHash<int, QAccessible::Id> m_kinder;
};

// Qt asks the installed factories with a class name and the object. Null means that this one does
// not know the class, and Qt goes on looking, so other widgets keep their usual interfaces.
QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("RegisterAnsicht"))
        if (auto* ansicht = qobject_cast<RegisterAnsicht*>(objekt))
            return new Tabellenzugang(ansicht);
    return nullptr;
}

} // namespace

namespace RegisterZugang {

// May be called repeatedly; the factory is installed the first time. That has to happen before a
// register's interface is first asked for, since Qt keeps the interface it has once made for an
// object.
void Richte()
{
    static bool gerichtet = false;
    if (gerichtet)
        return;
    gerichtet = true;
    QAccessible::installFactory(Fabrik);
}

} // namespace RegisterZugang
