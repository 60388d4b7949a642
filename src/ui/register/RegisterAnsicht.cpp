#include "RegisterAnsicht.h"

#include "register/RegisterModell.h"
#include "ui/basis/Zugaenglichkeit.h"
#include "ui/register/KaestchenKopf.h"
#include "ui/register/RegisterDelegate.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

/**
 * The fixed first column: drawn over the register, but no table of its own for a screen reader. The
 * register speaks for it (its row header); a table view would report every move of the shared cursor
 * as a focus of its own, and a screen reader would read the row from this one-column table.
 */
class Spaltenansicht : public QTableView {
public:
    using QTableView::executeDelayedItemsLayout;
    using QTableView::QTableView;

protected:
    void currentChanged(const QModelIndex& aktuell, const QModelIndex& vorher) override { QAbstractItemView::currentChanged(aktuell, vorher); }
    void selectionChanged(const QItemSelection& neu, const QItemSelection& alt) override { QAbstractItemView::selectionChanged(neu, alt); }
};

} // namespace

RegisterAnsicht::RegisterAnsicht(QWidget* parent)
    : QTableView(parent)
    , m_delegate(new RegisterDelegate(this))
    , m_festeSpalte(new Spaltenansicht(this))
{
    setHorizontalHeader(new KaestchenKopf(this));
    verticalHeader()->hide();
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    setToolTip(QStringLiteral("Mehrarbeitsdaten"));
    setAccessibleName(QStringLiteral("Mehrarbeitsdaten"));

    m_festeSpalte->setObjectName(QStringLiteral("FesteSpalte"));
    m_festeSpalte->setHorizontalHeader(new KaestchenKopf(m_festeSpalte));
    m_festeSpalte->setFocusPolicy(Qt::NoFocus);
    m_festeSpalte->verticalHeader()->hide();
    m_festeSpalte->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_festeSpalte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_festeSpalte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_festeSpalte->setVerticalScrollMode(ScrollPerPixel);
    m_festeSpalte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_festeSpalte->setItemDelegate(m_delegate);
    // The fixed column draws with the delegate but never edits: an editor of the table is not its own,
    // and the delegate's editor signals would reach it as well ("closeEditor called with an editor that
    // does not belong to this view").
    disconnect(m_delegate, &QAbstractItemDelegate::commitData, m_festeSpalte, nullptr);
    disconnect(m_delegate, &QAbstractItemDelegate::closeEditor, m_festeSpalte, nullptr);
    m_festeSpalte->setWordWrap(false);
    m_festeSpalte->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // Above the table's cells and its caption row: scrolled sideways, the first column keeps its own
    // caption ("#" with the box for all rows), not the scrolled caption of another column under it.
    m_festeSpalte->raise();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int abschnitt, int, int neu) {
        // The register file stores the widths; the model keeps them for it.
        if (m_modell)
            m_modell->SetzeSpaltenbreite(abschnitt, neu);
        if (abschnitt == 0) {
            m_festeSpalte->setColumnWidth(0, neu);
            AktualisiereFesteSpalte();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int abschnitt, int, int neu) { m_festeSpalte->setRowHeight(abschnitt, neu); });
    // A resized row or column: Qt's table lays itself out again on a timer of its own, after the paint it
    // has already asked for, and then paints a second time (after a sort, which shows the hidden caption
    // row anew, or a widened column). Here the layout comes before that one paint.
    disconnect(verticalHeader(), SIGNAL(sectionResized(int, int, int)), this, SLOT(rowResized(int, int, int)));
    disconnect(horizontalHeader(), SIGNAL(sectionResized(int, int, int)), this, SLOT(columnResized(int, int, int)));
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int zeile, int, int) { GroesseGeaendert(zeile, -1); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int spalte, int, int) { GroesseGeaendert(-1, spalte); });
    connect(m_festeSpalte->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_festeSpalte->verticalScrollBar(), &QAbstractSlider::setValue);
    for (auto* kopf : {static_cast<KaestchenKopf*>(horizontalHeader()), static_cast<KaestchenKopf*>(m_festeSpalte->horizontalHeader())})
        connect(kopf, &KaestchenKopf::SortierenAngefordert, this, &RegisterAnsicht::SortiereNachKlick);
    // Column 0 holds the row numbers and the include boxes: nothing to filter there.
    Kopf()->SetzeFilterbar([](int spalte) { return spalte > 0; });
    Kopf()->SetzeGefiltert([this](int spalte) { return m_modell && !m_modell->FilterWerte(spalte).isEmpty(); });
    connect(Kopf(), &FilterKopf::FilterAngefordert, this, &RegisterAnsicht::ZeigeFilter);
}

namespace {
const QEvent::Type NeuLayoutEreignis = static_cast<QEvent::Type>(QEvent::registerEventType());
}

void RegisterAnsicht::GroesseGeaendert(int zeile, int spalte)
{
    if (zeile >= 0)
        m_ersteGeaenderteZeile = m_ersteGeaenderteZeile < 0 ? zeile : std::min(m_ersteGeaenderteZeile, zeile);
    if (spalte >= 0)
        m_ersteGeaenderteSpalte = m_ersteGeaenderteSpalte < 0 ? spalte : std::min(m_ersteGeaenderteSpalte, spalte);
    // Many at once (every row fitted) are laid out once. An event of normal priority is delivered before
    // the paint requests, which are of low priority.
    if (!std::exchange(m_neuLayoutBestellt, true))
        QCoreApplication::postEvent(this, new QEvent(NeuLayoutEreignis));
}

bool RegisterAnsicht::event(QEvent* event)
{
    if (event->type() != NeuLayoutEreignis)
        return QTableView::event(event);
    m_neuLayoutBestellt = false;
    const int zeile = std::exchange(m_ersteGeaenderteZeile, -1);
    const int spalte = std::exchange(m_ersteGeaenderteSpalte, -1);
    updateGeometries();
    // What lies after the first changed row (below it) and column (beside it) moved.
    const QRect alles = viewport()->rect();
    QRect neu;
    if (zeile >= 0) {
        const int oben = isRowHidden(zeile) || rowViewportPosition(zeile) < 0 ? 0 : rowViewportPosition(zeile);
        neu |= QRect(0, oben, alles.width(), alles.height() - oben);
    }
    if (spalte >= 0) {
        const int links = isRightToLeft() || columnViewportPosition(spalte) < 0 ? 0 : columnViewportPosition(spalte);
        neu |= QRect(links, 0, alles.width() - links, alles.height());
    }
    if (!neu.isEmpty())
        viewport()->update(neu);
    return true;
}

void RegisterAnsicht::SetzeFilterAn(bool an)
{
    Kopf()->SetzeFilterAn(an);
}

void RegisterAnsicht::ZeigeFilter(int spalte, const QPoint& unten)
{
    if (!m_modell)
        return;
    FilterListe::Zeige(this, unten, m_modell->FilterWerteliste(spalte), m_modell->FilterWerte(spalte), [this, spalte](const QSet<QString>& werte) {
        m_modell->SetzeFilter(spalte, werte);
        Kopf()->viewport()->update();
    });
}

RegisterAnsicht::~RegisterAnsicht() = default;

KaestchenKopf* RegisterAnsicht::Kopf() const
{
    return static_cast<KaestchenKopf*>(horizontalHeader());
}

void RegisterAnsicht::SetzeModell(RegisterModell* modell)
{
    m_modell = modell;
    setModel(modell);
    m_festeSpalte->setModel(modell);
    m_festeSpalte->setSelectionModel(selectionModel());

    auto neuOrdnen = [this] {
        AktualisiereFesteSpalte();
        AktualisiereZeilen();
        // The item view lays out new or removed rows when its event loop comes round, after the paint it
        // has asked for, and paints everything again then: laid out now, one paint shows the change.
        executeDelayedItemsLayout();
        static_cast<Spaltenansicht*>(m_festeSpalte)->executeDelayedItemsLayout();
    };
    connect(modell, &QAbstractItemModel::columnsInserted, this, neuOrdnen);
    connect(modell, &QAbstractItemModel::columnsRemoved, this, neuOrdnen);
    connect(modell, &QAbstractItemModel::rowsInserted, this, neuOrdnen);
    connect(modell, &QAbstractItemModel::rowsRemoved, this, neuOrdnen);
    connect(modell, &QAbstractItemModel::modelReset, this, neuOrdnen);
    connect(modell, &QAbstractItemModel::layoutChanged, this, neuOrdnen);
    connect(modell, &RegisterModell::ZeilenSichtbarkeitGeaendert, this, &RegisterAnsicht::AktualisiereZeilen);
    // A fitted column has this much room beside its widest text.
    constexpr int Rand = 10;
    connect(modell, &RegisterModell::SpaltenbreiteAnpassen, this, [this](int spalte) { PasseSpaltenAn(spalte, Rand); });
    connect(modell, &RegisterModell::ZeileBrauchtPlatz, this, [this](int zeile, int spalte) { PasseSpaltenAnZeile(zeile, spalte, Rand); });
    // An undone sort brings its column's arrow back with the order.
    connect(modell, &RegisterModell::VerlaufAngewendet, this, &RegisterAnsicht::AktualisiereSortierAnzeige);
    // A box ticked or cleared is told a screen reader at the current cell (the one the user toggled).
    connect(modell, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& oben, const QModelIndex& unten, const QList<int>& rollen) {
        const QModelIndex aktuell = currentIndex();
        if (rollen.contains(Qt::CheckStateRole) && aktuell.isValid() && QItemSelectionRange(oben, unten).contains(aktuell))
            MeldeKaestchen(aktuell);
    });
    connect(modell, &QAbstractItemModel::headerDataChanged, this, [this] {
        horizontalHeader()->viewport()->update();
        m_festeSpalte->horizontalHeader()->viewport()->update();
    });
    neuOrdnen();
    AktualisiereSortierAnzeige();
}

void RegisterAnsicht::AktualisiereZeilen()
{
    if (!m_modell)
        return;
    // Row 0 holds the captions, which the header shows; filtered rows are hidden in both views.
    for (int zeile = 0; zeile < m_modell->Zeilenzahl(); ++zeile) {
        const bool verborgen = zeile == 0 || m_modell->IstZeileVersteckt(zeile);
        setRowHidden(zeile, verborgen);
        m_festeSpalte->setRowHidden(zeile, verborgen);
        // Copied after the visibility is set, because rowHeight returns 0 for a hidden row and the
        // real height is back only once the row is shown.
        m_festeSpalte->setRowHeight(zeile, rowHeight(zeile));
    }
}

void RegisterAnsicht::AktualisiereFesteSpalte()
{
    if (!m_modell)
        return;
    for (int spalte = 1; spalte < m_modell->Spaltenzahl(); ++spalte)
        m_festeSpalte->setColumnHidden(spalte, true);
    m_festeSpalte->setColumnHidden(0, false);
    m_festeSpalte->setColumnWidth(0, columnWidth(0));
    m_festeSpalte->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_festeSpalte->setGeometry(frameWidth(), frameWidth(), columnWidth(0), viewport()->height() + horizontalHeader()->height());
}

void RegisterAnsicht::AktualisiereSortierAnzeige()
{
    if (!m_modell)
        return;
    const int spalte = m_modell->SortierSpalte();
    const Qt::SortOrder richtung = m_modell->SortierRichtung();
    horizontalHeader()->setSortIndicator(spalte, richtung);
    // -1 removes the arrow. The fixed header shows it for its own column 0 and stays bare when
    // another column is sorted.
    m_festeSpalte->horizontalHeader()->setSortIndicator(spalte == 0 ? 0 : -1, richtung);
}

void RegisterAnsicht::SortiereNachKlick(int spalte)
{
    if (!m_modell)
        return;
    // A new column starts ascending. Clicking column 3 twice gives ascending, then descending;
    // column 5 after that starts ascending again.
    Qt::SortOrder richtung = Qt::AscendingOrder;
    if (spalte == m_modell->SortierSpalte())
        richtung = m_modell->SortierRichtung() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The arrow moves only when the model reports that it has sorted, so it keeps matching the
    // order of the rows.
    if (m_modell->Sortiere(spalte, richtung))
        AktualisiereSortierAnzeige();
}

void RegisterAnsicht::SetzeZoom(int stufe, int zusatz)
{
    m_zoom = stufe;
    QFont schrift = font();
    schrift.setPointSize(std::max(4, 9 + stufe));
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(horizontalHeader()), static_cast<QWidget*>(m_festeSpalte),
                       static_cast<QWidget*>(m_festeSpalte->horizontalHeader())})
        w->setFont(schrift);
    // Rows added later (an import, an inserted row) get the height of the zoomed font as well.
    const int hoehe = QFontMetrics(schrift).height() + 6;
    // Both views get the same rows, also below their usual minimum at the smallest steps: the fixed
    // column's include boxes must stay beside their teachers.
    for (QHeaderView* kopf : {verticalHeader(), m_festeSpalte->verticalHeader()}) {
        kopf->setMinimumSectionSize(std::min(kopf->minimumSectionSize(), hoehe));
        kopf->setDefaultSectionSize(hoehe);
    }
    // Columns, then rows, fitted to the same cells: each cell is measured once for both.
    m_delegate->MerkeGroessen(true);
    PasseSpaltenAn(-1, zusatz);
    resizeRowsToContents();
    m_delegate->MerkeGroessen(false);
    AktualisiereZeilen();
}

void RegisterAnsicht::PasseSpaltenAn(int spalte, int zusatz)
{
    if (!m_modell)
        return;
    // A negative column stands for all of them. A column past the end fails the loop condition, so
    // nothing is resized.
    const int von = spalte < 0 ? 0 : spalte;
    const int bis = spalte < 0 ? m_modell->Spaltenzahl() - 1 : spalte;
    for (int s = von; s <= bis && s < m_modell->Spaltenzahl(); ++s) {
        resizeColumnToContents(s);
        // Both width changes fire sectionResized, so the width the model keeps includes the
        // addition.
        setColumnWidth(s, columnWidth(s) + zusatz);
    }
    AktualisiereFesteSpalte();
}

void RegisterAnsicht::ZeigeZelle(const QModelIndex& zelle)
{
    setCurrentIndex(zelle);
    scrollTo(zelle, PositionAtCenter);
}

void RegisterAnsicht::ZeichneZeilenNeu(int von, int bis)
{
    const int oben = std::max(rowAt(0), 0);
    const int unten = rowAt(viewport()->height() - 1) < 0 ? bis : rowAt(viewport()->height() - 1);
    von = std::max(von, oben);
    bis = std::min(bis, unten);
    if (von > bis)
        return;
    for (QTableView* ansicht : {static_cast<QTableView*>(this), m_festeSpalte}) {
        if (bis - von > 50) {
            ansicht->viewport()->update();
            continue;
        }
        for (int z = von; z <= bis; ++z)
            if (!ansicht->isRowHidden(z))
                ansicht->viewport()->update(QRect(0, ansicht->rowViewportPosition(z), ansicht->viewport()->width(), ansicht->rowHeight(z)));
    }
}

void RegisterAnsicht::PasseSpaltenAnZeile(int zeile, int spalte, int zusatz)
{
    if (!m_modell || zeile < 0 || zeile >= m_modell->Zeilenzahl())
        return;
    // One row's cells are measured, not the whole column: typing stays quick in a register of thousands of rows.
    const int von = spalte < 0 ? 0 : spalte;
    const int bis = spalte < 0 ? m_modell->Spaltenzahl() - 1 : spalte;
    bool breiter = false;
    for (int s = von; s <= bis && s < m_modell->Spaltenzahl(); ++s) {
        // As a fit of the whole column measures it: the cell, the grid line, and never below the caption.
        const int noetig =
            std::max(sizeHintForIndex(m_modell->index(zeile, s)).width() + (showGrid() ? 1 : 0), horizontalHeader()->sectionSizeHint(s)) + zusatz;
        if (columnWidth(s) < noetig) {
            setColumnWidth(s, noetig);
            breiter = true;
        }
    }
    if (breiter)
        AktualisiereFesteSpalte();
}

void RegisterAnsicht::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    AktualisiereFesteSpalte();
}

void RegisterAnsicht::updateGeometries()
{
    // Header height and viewport can change here without a resize of the table, so the overlay is
    // placed again.
    QTableView::updateGeometries();
    if (m_festeSpalte)
        AktualisiereFesteSpalte();
}

void RegisterAnsicht::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    m_editorSchliesst = true;
    QTableView::closeEditor(editor, hint);
    m_editorSchliesst = false;
    // The editor's Enter ends an edit with this hint (Tab with EditNextItem, Escape with RevertModelCache).
    if (hint != QAbstractItemDelegate::SubmitModelCache)
        return;
    const QModelIndex bearbeitet = currentIndex();
    const QString wert = bearbeitet.data(Qt::DisplayRole).toString();
    const QString bestaetigung = (wert.isEmpty() ? QStringLiteral("Leer") : wert) + QStringLiteral(" übernommen.");
    // Said with the next cell (its move reads it), so that neither cuts the other short.
    m_bestaetigungFolgt = bestaetigung;
    GeheZurNaechstenZelle();
    m_bestaetigungFolgt.clear();
    // At the register's last cell there is no next one.
    if (currentIndex() == bearbeitet)
        Zugaenglichkeit::Sage(this, bestaetigung);
}

void RegisterAnsicht::currentChanged(const QModelIndex& aktuell, const QModelIndex& vorher)
{
    m_bestaetigtBei = m_bestaetigungFolgt.isEmpty() ? QPersistentModelIndex() : QPersistentModelIndex(aktuell);
    m_bestaetigung = m_bestaetigungFolgt;
    if (hasFocus())
        QTableView::currentChanged(aktuell, vorher);
    else
        QAbstractItemView::currentChanged(aktuell, vorher);
}

bool RegisterAnsicht::NurDieZelleZeigtDenFokus() const
{
    if (!selectionModel())
        return true;
    const QItemSelection auswahl = selectionModel()->selection();
    const QModelIndex aktuell = currentIndex();
    return auswahl.isEmpty() || (auswahl.size() == 1 && auswahl.first().topLeft() == aktuell && auswahl.first().bottomRight() == aktuell);
}

// A selection is drawn in other colours while the register has not the focus, so the item view repaints
// all of it whenever the focus comes or goes: with every cell typed into, twice, which at thousands of rows
// costs more than the typing. Between the register and its own cell editor, with only the current cell
// selected, that cell is all that changes.
void RegisterAnsicht::focusInEvent(QFocusEvent* event)
{
    // Arriving in the register (the window opened, a message closed) a screen reader hears the current
    // cell, after the register itself: Qt reports the register's focus once this event is handled.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            MeldeAktuelleZelle();
    });
    if (!m_editorSchliesst || !NurDieZelleZeigtDenFokus()) {
        QTableView::focusInEvent(event);
        return;
    }
    const QModelIndex aktuell = currentIndex();
    setAttribute(Qt::WA_InputMethodEnabled, aktuell.isValid() && (aktuell.flags() & Qt::ItemIsEditable));
    viewport()->update(visualRect(aktuell));
    event->accept();
}

void RegisterAnsicht::focusOutEvent(QFocusEvent* event)
{
    // The widget that takes the focus has it already.
    QWidget* neu = QApplication::focusWidget();
    if (!neu || !viewport()->isAncestorOf(neu) || !NurDieZelleZeigtDenFokus()) {
        QTableView::focusOutEvent(event);
        return;
    }
    viewport()->update(visualRect(currentIndex()));
    event->accept();
}

void RegisterAnsicht::BeendeBearbeitung()
{
    if (!Bearbeitet())
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void RegisterAnsicht::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert && !(event->modifiers() & ~Qt::KeypadModifier) && state() != EditingState) {
        event->accept();
        if (!event->isAutoRepeat())
            emit ZeileEinfuegenGedrueckt();
        return;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier && state() != EditingState) {
        event->accept();
        SchalteUeberschriftKaestchen();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState && !(event->modifiers() & ~Qt::KeypadModifier)) {
        GeheZurNaechstenZelle();
        event->accept();
        return;
    }
    // Tab moves from cell to cell; Ctrl+Tab (with Shift backwards) leaves the register for the next
    // control of the window, as it leaves a text field that takes Tab itself.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (event->modifiers() & Qt::ControlModifier)) {
        const bool vor = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        QAbstractScrollArea::focusNextPrevChild(vor);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RegisterAnsicht::SchalteUeberschriftKaestchen()
{
    const QModelIndex aktuell = currentIndex();
    if (!m_modell || !aktuell.isValid())
        return;
    const int spalte = aktuell.column();
    const QVariant zustand = m_modell->headerData(spalte, Qt::Horizontal, Qt::CheckStateRole);
    const QString ueberschrift = m_modell->headerData(spalte, Qt::Horizontal).toString();
    if (!zustand.isValid()) {
        Zugaenglichkeit::Sage(this, QStringLiteral("Die Überschrift „%1“ hat kein Kästchen.").arg(ueberschrift));
        return;
    }
    const bool an = zustand.toInt() != Qt::Checked;
    m_modell->setHeaderData(spalte, Qt::Horizontal, an ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    Kopf()->viewport()->update();
    m_festeSpalte->horizontalHeader()->viewport()->update();
    const QString was = spalte == 0 ? QStringLiteral("Alle sichtbaren Zeilen") : QStringLiteral("Überschrift „%1“").arg(ueberschrift);
    Zugaenglichkeit::Sage(this, was + (an ? QStringLiteral(" angekreuzt.") : QStringLiteral(" nicht angekreuzt.")));
}

int RegisterAnsicht::Zugangsnummer(int zeile, int spalte) const
{
    const int breite = model() ? model()->columnCount() + 1 : 0;
    return (zeile + 1) * breite + spalte + 1;
}

void RegisterAnsicht::MeldeKaestchen(const QModelIndex& zelle)
{
    if (!QAccessible::isActive() || !model() || !zelle.isValid())
        return;
    // Row 0 is the caption row, shown as the header: its boxes are the caption cells'.
    QAccessible::State geaendert;
    geaendert.checked = true;
    QAccessibleStateChangeEvent ereignis(this, geaendert);
    ereignis.setChild(Zugangsnummer(zelle.row() == 0 ? -1 : zelle.row(), zelle.column()));
    QAccessible::updateAccessibility(&ereignis);
}

void RegisterAnsicht::MeldeAktuelleZelle()
{
    const QModelIndex aktuell = currentIndex();
    if (!QAccessible::isActive() || !aktuell.isValid())
        return;
    QAccessibleEvent ereignis(this, QAccessible::Focus);
    ereignis.setChild(Zugangsnummer(aktuell.row(), aktuell.column()));
    QAccessible::updateAccessibility(&ereignis);
}

void RegisterAnsicht::GeheZurNaechstenZelle()
{
    const QModelIndex aktuell = currentIndex();
    if (!aktuell.isValid())
        return;
    // From the last column MoveNext goes to column 0 of the next row, which becomes column 1
    // below. From the last cell it wraps to the top, which the row comparison recognises by the
    // smaller row number.
    QModelIndex naechste = moveCursor(MoveNext, Qt::NoModifier);
    // Column 0 (row number and include box) stays under the fixed column: the row starts after it.
    if (naechste.isValid() && naechste.column() == 0 && model()->columnCount() > 1)
        naechste = naechste.siblingAtColumn(1);
    // At the last cell the register ends: no jump back to its top.
    if (naechste.isValid() && naechste != aktuell && naechste.row() >= aktuell.row())
        setCurrentIndex(naechste);
}

QModelIndex RegisterAnsicht::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex aktuell = QTableView::moveCursor(cursorAction, modifiers);
    // Keep a cell that moves under the fixed column scrolled into sight.
    if (cursorAction == MoveLeft && aktuell.column() > 0 && visualRect(aktuell).topLeft().x() < m_festeSpalte->columnWidth(0)) {
        const int neu = horizontalScrollBar()->value() + visualRect(aktuell).topLeft().x() - m_festeSpalte->columnWidth(0);
        horizontalScrollBar()->setValue(neu);
    }
    return aktuell;
}

void RegisterAnsicht::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Column 0 is on screen through the fixed view, so scrolling the table sideways to it would
    // only lose the user's place. An invalid index has column -1 and is skipped too.
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}
