/*
 * Lets the user pick one row or mark several in a grid, with sorting, column filters, search and
 * export. Rows, marks and filters live in AuswahlModell; the dialog passes user actions to it and
 * brings the grid in line, partly through the model's signals. In multiple selection the model's
 * marks and the grid's selected rows mirror each other, and m_gleicheAb stops a change from
 * echoing back. The constructor builds the widgets first and connects them last. The dialog ends
 * through done() with Uebernehmen, Abbrechen or Geschlossen.
 */
#include "TFAusWahl.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Hilfefenster.h"

#include "ui/basis/FilterKopf.h"

#include "output/Standardexport.h"

#include "ui/basis/Symbole.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/** Marked rows are drawn in the grid's selection colours. */
class MarkierungsDelegate : public QStyledItemDelegate {
public:
    // Only a reference is kept, so the model must outlive the delegate.
    MarkierungsDelegate(const AuswahlModell& modell, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_modell(modell)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the whole option from the model and has to run first, or it would
        // overwrite the colours set below.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_modell.MehrfachAuswahl())
            return;
        // The marks are the selection: drawn once, in the grid's yellow with black text, whatever the
        // window's focus, rather than in the style's selection colours, which fade when it loses the focus.
        option->state &= ~QStyle::State_Selected;
        if (m_modell.IstMarkiert(index.row())) {
            option->backgroundBrush = QColor(Qt::yellow);
            option->palette.setColor(QPalette::Text, Qt::black);
        }
    }

    bool editorEvent(QEvent* ereignis, QAbstractItemModel* modell, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        // A click on a box selects or deselects its row, which sets the mark; the box must not toggle twice.
        if (m_modell.MehrfachAuswahl() && index.column() == 0)
            return false;
        return QStyledItemDelegate::editorEvent(ereignis, modell, option, index);
    }

private:
    const AuswahlModell& m_modell;
};

/**
 * The grid. In multiple selection the selected rows are the marked ones: a left or right mouse press on a
 * data row outside the "#" column selects or deselects that row, and nothing else (keys, the current row
 * moving) changes it. A row is moved by dragging its "#" cell ("Verschieben").
 */
class AuswahlTabelle : public QTableView {
public:
    AuswahlTabelle(AuswahlModell& modell, QWidget* parent)
        : QTableView(parent)
        , m_modell(modell)
    {
    }

protected:
    // The event is null when code moves the current row. NoUpdate then lets setCurrentIndex move
    // it during a search or a sort without changing a mark.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* ereignis) const override
    {
        if (!m_modell.MehrfachAuswahl())
            return QTableView::selectionCommand(index, ereignis);
        if (ereignis && ereignis->type() == QEvent::MouseButtonPress && index.isValid() && index.column() != Nummernspalte()) {
            const Qt::MouseButton knopf = static_cast<const QMouseEvent*>(ereignis)->button();
            if (knopf == Qt::LeftButton || knopf == Qt::RightButton)
                return QItemSelectionModel::Toggle | QItemSelectionModel::Rows;
        }
        return QItemSelectionModel::NoUpdate;
    }

    // A left press on a "#" cell does not reach QTableView, so it neither selects the row nor
    // leads to a clicked signal. It only notes where a drag could begin.
    void mousePressEvent(QMouseEvent* ereignis) override
    {
        const QPoint punkt = ereignis->position().toPoint();
        if (ereignis->button() == Qt::LeftButton && columnAt(punkt.x()) == Nummernspalte() && rowAt(punkt.y()) >= 0) {
            m_ziehZeile = rowAt(punkt.y());
            m_ziehStart = punkt;
            m_zieht = false;
            // Makes the grabbed row current; in single selection this also selects it.
            setCurrentIndex(model()->index(m_ziehZeile, Nummernspalte()));
            ereignis->accept();
            return;
        }
        QTableView::mousePressEvent(ereignis);
    }

    void mouseMoveEvent(QMouseEvent* ereignis) override
    {
        if (m_ziehZeile >= 0 && (ereignis->buttons() & Qt::LeftButton)) {
            // Small movements of the hand still count as a click. With a drag distance of 10,
            // moving from (20, 50) to (23, 58) is 3 + 8 = 11 and starts the drag.
            if (!m_zieht && (ereignis->position().toPoint() - m_ziehStart).manhattanLength() >= QApplication::startDragDistance()) {
                m_zieht = true;
                viewport()->setCursor(Qt::ClosedHandCursor);
            }
            ereignis->accept();
            return;
        }
        QTableView::mouseMoveEvent(ereignis);
    }

    void mouseReleaseEvent(QMouseEvent* ereignis) override
    {
        if (m_ziehZeile < 0) {
            QTableView::mouseReleaseEvent(ereignis);
            return;
        }
        // The row is taken and reset in one step, so that each return below leaves no drag
        // pending.
        const int von = std::exchange(m_ziehZeile, -1);
        viewport()->unsetCursor();
        if (!m_zieht)
            return;
        // Dropped below the last row: the row goes to the end.
        const int y = ereignis->position().toPoint().y();
        // rowAt gives -1 where there is no row. With five rows, a drop above the grid (y = -4)
        // goes to row 0 and one below the last row goes to row 4.
        int nach = rowAt(y);
        if (nach < 0)
            nach = y < 0 ? 0 : m_modell.Zeilen() - 1;
        m_modell.VerschiebeZeile(von, nach);
        setCurrentIndex(model()->index(nach, Nummernspalte()));
        ereignis->accept();
    }

private:
    /** The "#" column: after the check boxes in multiple selection. */
    int Nummernspalte() const { return m_modell.MSOS(); }

    // Not const, unlike in the delegate, because a finished drag moves a row in the model.
    AuswahlModell& m_modell;
    // The row whose "#" cell was pressed, or -1. Only while it is not -1 do move and release
    // events belong to the drag instead of to QTableView.
    int m_ziehZeile = -1;
    QPoint m_ziehStart;
    // Set once the pointer has gone far enough; a release before that moves nothing.
    bool m_zieht = false;
};

} // namespace

// The order matters: Verbinde needs all widgets and the grid's selection model, and the width of
// the dialog can only be worked out after the columns have theirs. The model is kept by reference
// and must outlive the dialog.
TFAusWahl::TFAusWahl(AuswahlModell& modell, const tAuswahlParameter& p, int startZeile, int iconSet, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_modell(modell)
{
    setObjectName(QStringLiteral("TFAusWahl"));
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Auswahl);
    setWindowTitle(p.Titel);
    setSizeGripEnabled(true);
    resize(726, 338);

    QToolBar* leiste = BaueWerkzeugleiste(p, iconSet);
    BaueAuswahlzeile(p);
    BaueTabelle(p);
    BaueSuchleiste();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leiste);
    layout->addWidget(apAuswahl);
    layout->addWidget(sgAuswahl, 1);
    layout->addWidget(Suchleiste);

    BaueMarkiermenue();
    Verbinde();

    sgAuswahl->resizeColumnsToContents();
    // Gives each column 10 pixels of air beyond its contents; PasseBreiteAn then adds up these
    // final widths.
    for (int s = 0; s < modell.columnCount(); ++s)
        sgAuswahl->setColumnWidth(s, sgAuswahl->columnWidth(s) + 10);
    PasseBreiteAn();
    // A negative start row becomes the first one. MSOS() is the "#" column, so the column after it
    // holds the first data field: with MSOS() = 1 that is column 2.
    sgAuswahl->setCurrentIndex(modell.index(std::max(startZeile, 0), modell.MSOS() + 1));
    // In multiple selection setCurrentIndex selects nothing, so marks already in the model are
    // brought into the grid separately.
    if (modell.MehrfachAuswahl())
        ZeigeMarkierungenAlsAuswahl();
    sgAuswahl->setFocus();
}

QToolBar* TFAusWahl::BaueWerkzeugleiste(const tAuswahlParameter& p, int iconSet)
{
    auto* leiste = new QToolBar(this);
    leiste->setIconSize(QSize(24, 24));
    // The buttons show only their symbols; a screen reader says the name, the hint is their description.
    auto knopf = [&](QToolButton*& ziel, const char* name, const QString& symbol, const QString& text, const QString& hinweis) {
        ziel = new QToolButton(leiste);
        ziel->setObjectName(QLatin1String(name));
        ziel->setIcon(Symbole::Symbol(symbol, iconSet));
        ziel->setToolTip(hinweis);
        ziel->setAccessibleName(text);
        ziel->setAccessibleDescription(hinweis);
        ziel->setAutoRaise(true);
        return leiste->addWidget(ziel);
    };
    QAction* waehlen = knopf(agbWaehlen, "agbWaehlen", QStringLiteral("check"), QStringLiteral("Übernehmen"),
                             QStringLiteral("Dialog beenden - Auswahl  übernehmen"));
    knopf(agbCancel, "agbCancel", QStringLiteral("window_close"), QStringLiteral("Abbrechen"),
          QStringLiteral("Dialog beenden - Auswahl NICHT übernehmen"));
    knopf(agbExport, "agbExport", QStringLiteral("export"), QStringLiteral("Exportieren"),
          QStringLiteral("Exportieren der Daten in verschiedene Formate"));
    knopf(agbFilterPlus, "agbFilterPlus", QStringLiteral("spreadsheet_row"), QStringLiteral("Filtern"), QStringLiteral("Daten filtern"));
    knopf(agbFilterClear, "agbFilterClear", QStringLiteral("delete"), QStringLiteral("Filter löschen"), QStringLiteral("Datenfilter löschen"));
    knopf(agbSearch, "agbSearch", QStringLiteral("dictionary"), QStringLiteral("Suchen"), QStringLiteral("Suchdialog anzeigen / schließen"));
    agbExport->setEnabled(false); // until the dialogs to ask through are known
    // A widget in a QToolBar is hidden through its action; hiding the button itself would not
    // work, as the tool bar controls its visibility.
    waehlen->setVisible(!p.NurAnzeige);
    return leiste;
}

void TFAusWahl::BaueAuswahlzeile(const tAuswahlParameter& p)
{
    apAuswahl = new QWidget(this);
    auto* auswahlZeile = new QHBoxLayout(apAuswahl);
    auswahlZeile->setContentsMargins(6, 2, 6, 2);
    aeAuswahl = new QLineEdit(apAuswahl);
    aeAuswahl->setObjectName(QStringLiteral("aeAuswahl"));
    // Verbinde has not run yet, so this text does not start a search; the current row comes from
    // startZeile.
    aeAuswahl->setText(p.Vorauswahl.trimmed());
    auto* auswahlText = new QLabel(QStringLiteral("&Auswahl"), apAuswahl);
    auswahlText->setBuddy(aeAuswahl);
    auswahlZeile->addWidget(auswahlText);
    auswahlZeile->addWidget(aeAuswahl, 1);
    // The field is created in both modes, because Verbinde and FormKeyDown use it without asking;
    // in multiple selection it is merely hidden.
    apAuswahl->setVisible(!m_modell.MehrfachAuswahl());
}

void TFAusWahl::BaueTabelle(const tAuswahlParameter& p)
{
    sgAuswahl = new AuswahlTabelle(m_modell, this);
    sgAuswahl->setObjectName(QStringLiteral("sgAuswahl"));
    sgAuswahl->setAccessibleName(p.Titel);
    // The arrows move between the rows; Tab goes on to the next control instead of from cell to cell.
    sgAuswahl->setTabKeyNavigation(false);
    m_kopf = new FilterKopf(sgAuswahl);
    sgAuswahl->setHorizontalHeader(m_kopf);
    m_kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_kopf->setHighlightSections(false);
    // The check-box column has its popup menu on the caption, not a filter.
    m_kopf->SetzeFilterbar([this](int spalte) { return !(m_modell.MehrfachAuswahl() && spalte == 0); });
    // The header asks these functions again when it needs the answer, so it follows the model
    // without being told the filter state. An empty set of values means that the column is not
    // filtered.
    m_kopf->SetzeGefiltert([this](int spalte) { return !m_modell.FilterWerte(spalte).isEmpty(); });
    connect(m_kopf, &FilterKopf::FilterAngefordert, this, &TFAusWahl::ZeigeFilter);
    sgAuswahl->setModel(&m_modell);
    sgAuswahl->setItemDelegate(new MarkierungsDelegate(m_modell, sgAuswahl));
    sgAuswahl->verticalHeader()->hide();
    sgAuswahl->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgAuswahl->setSelectionMode(m_modell.MehrfachAuswahl() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    sgAuswahl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgAuswahl->setWordWrap(false);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    schrift.setBold(true);
    sgAuswahl->setFont(schrift);
    sgAuswahl->verticalHeader()->setDefaultSectionSize(21);
    sgAuswahl->horizontalHeader()->setFixedHeight(22);
    sgAuswahl->horizontalHeader()->setSortIndicatorShown(true);
    // The size of PreSort counts columns from "#" and its sign gives the direction: -3 with MSOS()
    // = 1 marks column 4 as descending. The value -99 stands for the "#" column itself, also
    // descending, and 0 shows no arrow. Only the arrow is set here; no row moves.
    if (p.PreSort != 0)
        sgAuswahl->horizontalHeader()->setSortIndicator(p.PreSort == -99 ? m_modell.MSOS() : std::abs(p.PreSort) + m_modell.MSOS(),
                                                        p.PreSort > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    else
        sgAuswahl->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // A header created by hand is not clickable at first, unlike the one QTableView brings along;
    // without this line sectionClicked would not come and KopfGeklickt would not run.
    sgAuswahl->horizontalHeader()->setSectionsClickable(true);
    // The filter on the header's viewport catches the press that opens the marking menu. The one
    // on the grid sees keys before QTableView does, so Enter and Space reach FormKeyDown first.
    sgAuswahl->horizontalHeader()->viewport()->installEventFilter(this);
    sgAuswahl->installEventFilter(this);
    sgAuswahl->viewport()->installEventFilter(this);
}

void TFAusWahl::BaueSuchleiste()
{
    Suchleiste = new QWidget(this);
    auto* suche = new QHBoxLayout(Suchleiste);
    suche->setContentsMargins(6, 2, 6, 2);
    Suchtext = new QLineEdit(Suchleiste);
    Suchtext->setAccessibleName(QStringLiteral("Suchen"));
    auto* naechster = new QPushButton(QStringLiteral("Nächster"), Suchleiste);
    auto* vorheriger = new QPushButton(QStringLiteral("Vorheriger"), Suchleiste);
    auto* markieren = new QPushButton(QStringLiteral("Markieren"), Suchleiste);
    m_grossKlein = new QCheckBox(QStringLiteral("Groß-/Klein"), Suchleiste);
    m_suchErgebnis = new QLabel(Suchleiste);
    for (QWidget* w : {static_cast<QWidget*>(Suchtext), static_cast<QWidget*>(naechster), static_cast<QWidget*>(vorheriger),
                       static_cast<QWidget*>(markieren), static_cast<QWidget*>(m_grossKlein), static_cast<QWidget*>(m_suchErgebnis)})
        suche->addWidget(w);
    // Marking exists only in multiple selection. The button switches the mark of the current row,
    // which is where the last hit has put it.
    markieren->setVisible(m_modell.MehrfachAuswahl());
    Suchleiste->hide();
    connect(naechster, &QPushButton::clicked, this, [this] { Suche(true); });
    connect(vorheriger, &QPushButton::clicked, this, [this] { Suche(false); });
    connect(Suchtext, &QLineEdit::returnPressed, this, [this] { Suche(true); });
    connect(markieren, &QPushButton::clicked, this, [this] {
        const int zeile = AktuelleZeile();
        if (zeile >= 0)
            m_modell.SchalteMarkierung(zeile);
    });
}

void TFAusWahl::BaueMarkiermenue()
{
    pmMarkieren = new QMenu(this);
    const std::pair<const char*, AuswahlModell::Markierung> eintraege[] = {{"Alle markieren", AuswahlModell::Markierung::Alle},
                                                                           {"Keinen markieren", AuswahlModell::Markierung::Keine},
                                                                           {"Markierungen umkehren", AuswahlModell::Markierung::Umkehren}};
    for (const auto& [text, art] : eintraege) {
        // C++17 does not allow a lambda to capture a structured binding, so it gets a plain copy.
        const AuswahlModell::Markierung a = art;
        pmMarkieren->addAction(QString::fromUtf8(text), this, [this, a] { m_modell.Markiere(a); });
    }
}

// Must run after setModel, which creates the selection model connected below. Setting another
// model later would replace that object and lose the connection.
void TFAusWahl::Verbinde()
{
    connect(agbWaehlen, &QToolButton::clicked, this, [this] { done(Uebernehmen); });
    connect(agbExport, &QToolButton::clicked, this, &TFAusWahl::agbExportClick);
    connect(agbCancel, &QToolButton::clicked, this, [this] { done(Abbrechen); });
    connect(agbSearch, &QToolButton::clicked, this, [this] { ZeigeSuchleiste(Suchleiste->isHidden()); });
    connect(agbFilterPlus, &QToolButton::clicked, this, [this] { m_kopf->SetzeFilterAn(true); });
    // Takes away the arrows as well as the filters, whereas the "(alle)" entry of a list clears
    // just its own column.
    connect(agbFilterClear, &QToolButton::clicked, this, [this] {
        m_kopf->SetzeFilterAn(false);
        m_modell.LoescheFilter();
    });
    // Filtered rows are hidden in the grid but stay in the model, so row numbers mean the same in
    // both and can be passed on unconverted. The repaint shows the filled or empty arrows.
    connect(&m_modell, &AuswahlModell::FilterGeaendert, this, [this] {
        for (int z = 0; z < m_modell.Zeilen(); ++z)
            sgAuswahl->setRowHidden(z, m_modell.IstVersteckt(z));
        m_kopf->viewport()->update();
    });
    // A marked row is a selected row and the other way round, wherever the change came from.
    connect(&m_modell, &AuswahlModell::MarkierungGeaendert, this, [this](int zeile, bool markiert) {
        // The flag is set while the grid is the source of the change or is already being brought
        // in line; answering would only repeat it.
        if (m_gleicheAb)
            return;
        // If the model reports row 3 as marked, the grid selects row 3. That raises
        // selectionChanged, and the flag makes AuswahlGeaendert return before it writes the mark
        // again.
        const QScopedValueRollback sperre(m_gleicheAb, true);
        sgAuswahl->selectionModel()->select(m_modell.index(zeile, 0),
                                            (markiert ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    });
    connect(sgAuswahl->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFAusWahl::AuswahlGeaendert);
    connect(aeAuswahl, &QLineEdit::textChanged, this, &TFAusWahl::EAuswahlChange);
    connect(sgAuswahl, &QTableView::clicked, this, &TFAusWahl::sgAuswahlClick);
    connect(sgAuswahl, &QTableView::doubleClicked, this, [this] { done(Uebernehmen); });
    connect(sgAuswahl->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFAusWahl::KopfGeklickt);
}

int TFAusWahl::AktuelleZeile() const
{
    const QModelIndex i = sgAuswahl->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Leaves 25 pixels beside the columns and goes no lower than 225: columns of 480 in total give
// 505, columns of 120 give 225. The height stays as it is.
void TFAusWahl::PasseBreiteAn()
{
    int summe = 0;
    for (int s = 0; s < m_modell.columnCount(); ++s)
        summe += sgAuswahl->columnWidth(s);
    resize(std::max(std::max(summe, 200) + 25, 225), height());
}

// Follows the typing: the model looks up a row for the text, and a negative result leaves the
// current row where it is. While sgAuswahlClick fills the field, m_kopiert keeps this from
// running.
void TFAusWahl::EAuswahlChange(const QString& text)
{
    if (m_kopiert)
        return;
    const int zeile = m_modell.MarkiereAuswahl(text);
    if (zeile >= 0)
        sgAuswahl->setCurrentIndex(m_modell.index(zeile, m_modell.MSOS() + 1));
}

void TFAusWahl::sgAuswahlClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // In multiple selection the click has already changed the row's selection, and with it its mark.
    if (m_modell.MehrfachAuswahl())
        return;
    // The edit shows the clicked row's first field, without jumping around by it.
    m_kopiert = true;
    // Zelle takes the column before the row.
    QString feld = m_modell.Zelle(1, index.row()).trimmed();
    if (aeAuswahl->maxLength() > 0)
        feld.truncate(aeAuswahl->maxLength());
    // textChanged fires inside this call while m_kopiert is still set. Without the flag the text
    // would be looked up, and another row with the same first field could become the current one.
    aeAuswahl->setText(feld);
    m_kopiert = false;
}

// Rebuilds the grid's selection from the model's marks, so the marks win over whatever was
// selected. Without marks the selection ends up empty.
void TFAusWahl::ZeigeMarkierungenAlsAuswahl()
{
    QItemSelection auswahl;
    for (int z = 0; z < m_modell.Zeilen(); ++z)
        if (m_modell.IstMarkiert(z))
            auswahl.select(m_modell.index(z, 0), m_modell.index(z, m_modell.columnCount() - 1));
    // Replacing the selection reports rows as selected and deselected; the flag keeps these
    // reports from being written back as marks.
    const QScopedValueRollback sperre(m_gleicheAb, true);
    sgAuswahl->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
}

// Gets only the differences: rows in "neu" were just selected, rows in "weg" just deselected. In
// single selection there are no marks to keep, so it returns at once.
void TFAusWahl::AuswahlGeaendert(const QItemSelection& neu, const QItemSelection& weg)
{
    if (m_gleicheAb || !m_modell.MehrfachAuswahl())
        return;
    // Selecting a row with the mouse marks it, deselecting unmarks it; rows a filter hides stay as they are.
    bool versteckte = false;
    {
        const QScopedValueRollback sperre(m_gleicheAb, true);
        for (const auto& [bereich, markiert] : {std::pair{&neu, true}, std::pair{&weg, false}})
            for (const QModelIndex& i : bereich->indexes()) {
                // A selected row appears once per column; taking column 0 alone handles it once.
                if (i.column() != 0)
                    continue;
                if (m_modell.IstVersteckt(i.row()))
                    versteckte = true;
                else
                    m_modell.SetzeMarkiert(i.row(), markiert);
            }
    }
    // The grid has changed the selection of hidden rows although their marks were left alone, so
    // it is put back to what the model says.
    if (versteckte)
        ZeigeMarkierungenAlsAuswahl();
}

void TFAusWahl::KopfGeklickt(int spalte)
{
    if (m_modell.MehrfachAuswahl() && spalte == 0)
        return; // the popup opens from the event filter
    // A first click on a column sorts it ascending, the next one descending, then ascending again.
    // Changing to another column starts with ascending.
    SortiereNach(spalte, spalte == m_sortSpalte && m_sortRichtung == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TFAusWahl::SortiereNach(int spalte, Qt::SortOrder richtung)
{
    m_sortSpalte = spalte;
    m_sortRichtung = richtung;
    // The current row stays the current row, wherever the sort puts it.
    const int neu = m_modell.Sortiere(spalte, richtung, AktuelleZeile());
    sgAuswahl->horizontalHeader()->setSortIndicator(spalte, richtung);
    // A negative result means that there is no row to follow. The column is kept, with 0 as the
    // lower limit because an invalid index reports -1.
    if (neu >= 0)
        sgAuswahl->setCurrentIndex(m_modell.index(neu, std::max(sgAuswahl->currentIndex().column(), 0)));
}

// The list offers the column's values and ticks those in the filter. The callback keeps the column
// number, since the list stays open and reports each change after this method has returned.
void TFAusWahl::ZeigeFilter(int spalte, const QPoint& unten)
{
    FilterListe::Zeige(this, unten, m_modell.Werte(spalte), m_modell.FilterWerte(spalte),
                       [this, spalte](const QSet<QString>& werte) { m_modell.SetzeFilter(spalte, werte); });
}

void TFAusWahl::ZeigeSuchleiste(bool zeigen)
{
    Suchleiste->setVisible(zeigen);
    if (zeigen) {
        // Typing replaces the previous search text at once, as all of it is selected.
        Suchtext->setFocus();
        Suchtext->selectAll();
    }
}

void TFAusWahl::Suche(bool vorwaerts)
{
    const QString text = Suchtext->text();
    if (text.isEmpty())
        return;
    const Qt::CaseSensitivity fall = m_grossKlein->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The search starts from the current row, so repeated calls step from hit to hit. A result
    // text such as "(2 of 5)" is the hit's number and the total; without hits the current row
    // stays.
    const AuswahlModell::tTreffer treffer = m_modell.Suche(text, fall, AktuelleZeile(), vorwaerts);
    if (treffer.Anzahl == 0) {
        m_suchErgebnis->setText(QStringLiteral("(0 of 0)"));
        return;
    }
    sgAuswahl->setCurrentIndex(m_modell.index(treffer.Zeile, m_modell.MSOS() + 1));
    m_suchErgebnis->setText(QStringLiteral("(%1 of %2)").arg(treffer.Nummer).arg(treffer.Anzahl));
}

// The one place for the dialog's keys, called from eventFilter and keyPressEvent. It returns true
// when the key has been used up; otherwise the caller passes it on to Qt.
bool TFAusWahl::FormKeyDown(QKeyEvent* taste)
{
    // Enter on the number pad carries the keypad flag, which must not count as a modifier.
    const bool ohne = (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Enter in the selection field takes the row that the typed text found, as it does on the grid.
    const bool aufZeile = sgAuswahl->hasFocus() || (aeAuswahl->hasFocus() && sgAuswahl->currentIndex().isValid());
    if (ohne && (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter || taste->key() == Qt::Key_F11) && aufZeile) {
        done(Uebernehmen);
        return true;
    }
    if (ohne && taste->key() == Qt::Key_Escape) {
        done(Abbrechen);
        return true;
    }
    if (taste->key() == Qt::Key_F && taste->modifiers() == Qt::ControlModifier) {
        ZeigeSuchleiste(true);
        return true;
    }
    // Space is used up even without a current row. In single selection, or outside the grid, it
    // keeps its usual meaning, such as a blank in a text field.
    if (ohne && taste->key() == Qt::Key_Space && m_modell.MehrfachAuswahl() && sgAuswahl->hasFocus()) {
        const int zeile = AktuelleZeile();
        if (zeile >= 0)
            m_modell.SchalteMarkierung(zeile);
        return true;
    }
    return false;
}

bool TFAusWahl::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Keys come first, whichever watched object they were sent to; only then is the header looked
    // at.
    if (ereignis->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(ereignis)))
        return true;
    if (objekt == sgAuswahl->horizontalHeader()->viewport() && m_modell.MehrfachAuswahl() && ereignis->type() == QEvent::MouseButtonPress) {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        // A press of any mouse button on the check-box caption opens the menu. Returning true
        // keeps it from the header, so it does not start a click on the section.
        if (sgAuswahl->horizontalHeader()->logicalIndexAt(maus->position().toPoint()) == 0) {
            pmMarkieren->popup(maus->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// Receives the keys that the focused control did not use, for example Escape in the search field.
// FormKeyDown goes first, because QDialog would answer Escape with reject() and so with a
// different result than Abbrechen.
void TFAusWahl::keyPressEvent(QKeyEvent* ereignis)
{
    if (!FormKeyDown(ereignis))
        QDialog::keyPressEvent(ereignis);
}

// Gives closing by the title bar a result of its own, so the caller can tell it from the cancel
// button.
void TFAusWahl::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    done(Geschlossen);
}

// Both pointers are only borrowed and must stay valid as long as an export is possible. If either
// is null, the button is disabled.
void TFAusWahl::SetzeExport(Ausgabedialoge* dialoge, tExportFormat* gemerkt)
{
    m_dialoge = dialoge;
    m_gemerkt = gemerkt;
    agbExport->setEnabled(dialoge && gemerkt);
}

void TFAusWahl::agbExportClick()
{
    if (!m_dialoge || !m_gemerkt)
        return;
    // The test for hidden rows goes along with the model, which itself still contains the rows a
    // filter has hidden.
    const tUebersicht liste = Uebersicht::AusTabellenmodell(m_modell, [this](int zeile) { return m_modell.IstVersteckt(zeile); });
    Standardexport::Standardexport(liste, QLatin1Char(' '), QString(), *m_gemerkt, *m_dialoge);
}
