/*
 * Shows a table from which the user takes one row or marks several. Data, marks, filter and order
 * live in the model; the dialog keeps the current row, the search and the sort arrow, and hides
 * the rows that the model reports as filtered out. Keys pressed in the table reach the common key
 * handler through the event filter, before the table can use them, and other keys through the
 * dialog's own key event. Buttons, double-click, keys and the close box all end in done() with one
 * of three codes, after which the caller reads the current row.
 */
#include "TFAusWahl.h"

#include "output/Standardexport.h"

#include "register/Symbole.h"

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
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/** Marked rows are drawn in the selection colours. */
class MarkierungsDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the model, which therefore has to outlive the table.
    MarkierungsDelegate(const AuswahlModell& modell, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_modell(modell)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the model first; called later, it could overwrite
        // the colours set below.
        QStyledItemDelegate::initStyleOption(option, index);
        // The marks come from the model and are independent of Qt's own selection, so a marked row
        // stays coloured when the user clicks elsewhere.
        if (m_modell.MehrfachAuswahl() && m_modell.IstMarkiert(index.row())) {
            option->backgroundBrush = option->palette.highlight();
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::HighlightedText));
        }
    }

private:
    const AuswahlModell& m_modell;
};

} // namespace

TFAusWahl::TFAusWahl(AuswahlModell& modell, const tAuswahlParameter& p, int startZeile, int iconSet, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_modell(modell)
{
    setObjectName(QStringLiteral("TFAusWahl"));
    setWindowTitle(p.Titel);
    setSizeGripEnabled(true);
    resize(726, 338);

    auto* leiste = new QToolBar(this);
    leiste->setIconSize(QSize(24, 24));
    // Creates a button, stores it in the given member and returns the toolbar's action for it,
    // which is needed to hide the button later.
    auto knopf = [&](QToolButton*& ziel, const char* name, const QString& symbol, const QString& hinweis) {
        ziel = new QToolButton(leiste);
        ziel->setObjectName(QLatin1String(name));
        ziel->setIcon(Symbole::Symbol(symbol, iconSet));
        ziel->setToolTip(hinweis);
        ziel->setAutoRaise(true);
        return leiste->addWidget(ziel);
    };
    QAction* waehlen = knopf(agbWaehlen, "agbWaehlen", QStringLiteral("check"), QStringLiteral("Dialog beenden - Auswahl  übernehmen"));
    knopf(agbCancel, "agbCancel", QStringLiteral("window_close"), QStringLiteral("Dialog beenden - Auswahl NICHT übernehmen"));
    knopf(agbExport, "agbExport", QStringLiteral("export"), QStringLiteral("Exportieren der Daten in verschiedene Formate"));
    knopf(agbFilterPlus, "agbFilterPlus", QStringLiteral("spreadsheet_row"), QStringLiteral("Daten filtern"));
    knopf(agbFilterClear, "agbFilterClear", QStringLiteral("delete"), QStringLiteral("Datenfilter löschen"));
    knopf(agbSearch, "agbSearch", QStringLiteral("dictionary"), QStringLiteral("Suchdialog anzeigen / schließen"));
    agbExport->setEnabled(false); // until the dialogs to ask through are known
    // A widget in a QToolBar is shown and hidden through its action; hiding the button itself
    // would not work reliably.
    waehlen->setVisible(!p.NurAnzeige);

    apAuswahl = new QWidget(this);
    auto* auswahlZeile = new QHBoxLayout(apAuswahl);
    auswahlZeile->setContentsMargins(6, 2, 6, 2);
    aeAuswahl = new QLineEdit(apAuswahl);
    aeAuswahl->setObjectName(QStringLiteral("aeAuswahl"));
    // Set before textChanged is connected further down, so the preset text does not move the
    // current row; the start row decides that.
    aeAuswahl->setText(p.Vorauswahl.trimmed());
    auswahlZeile->addWidget(new QLabel(QStringLiteral("Auswahl"), apAuswahl));
    auswahlZeile->addWidget(aeAuswahl, 1);
    apAuswahl->setVisible(!modell.MehrfachAuswahl());

    sgAuswahl = new QTableView(this);
    sgAuswahl->setObjectName(QStringLiteral("sgAuswahl"));
    sgAuswahl->setModel(&modell);
    sgAuswahl->setItemDelegate(new MarkierungsDelegate(modell, sgAuswahl));
    sgAuswahl->verticalHeader()->hide();
    sgAuswahl->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected in the marking mode so that one click can toggle a whole range.
    sgAuswahl->setSelectionMode(modell.MehrfachAuswahl() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    sgAuswahl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgAuswahl->setWordWrap(false);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    schrift.setBold(true);
    sgAuswahl->setFont(schrift);
    sgAuswahl->verticalHeader()->setDefaultSectionSize(21);
    sgAuswahl->horizontalHeader()->setFixedHeight(22);
    sgAuswahl->horizontalHeader()->setSortIndicatorShown(true);
    // Sets the arrow only; no rows are sorted here. The sign of PreSort gives the direction and
    // its amount the column, shifted by MSOS(). With MSOS() at 1, PreSort 2 puts an ascending
    // arrow on section 3 and -2 a descending one. Zero means "no arrow", so the column at MSOS()
    // itself needs the special value -99, which gives a descending arrow.
    if (p.PreSort != 0)
        sgAuswahl->horizontalHeader()->setSortIndicator(p.PreSort == -99 ? modell.MSOS() : std::abs(p.PreSort) + modell.MSOS(),
                                                        p.PreSort > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    else
        sgAuswahl->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    sgAuswahl->horizontalHeader()->setSectionsClickable(true);
    // The header's viewport is watched for mouse presses on the first column, the table for keys
    // it would otherwise handle itself.
    sgAuswahl->horizontalHeader()->viewport()->installEventFilter(this);
    sgAuswahl->installEventFilter(this);
    sgAuswahl->viewport()->installEventFilter(this);

    Suchleiste = new QWidget(this);
    auto* suche = new QHBoxLayout(Suchleiste);
    suche->setContentsMargins(6, 2, 6, 2);
    Suchtext = new QLineEdit(Suchleiste);
    auto* naechster = new QPushButton(QStringLiteral("Nächster"), Suchleiste);
    auto* vorheriger = new QPushButton(QStringLiteral("Vorheriger"), Suchleiste);
    auto* markieren = new QPushButton(QStringLiteral("Markieren"), Suchleiste);
    m_grossKlein = new QCheckBox(QStringLiteral("Groß-/Klein"), Suchleiste);
    m_suchErgebnis = new QLabel(Suchleiste);
    for (QWidget* w : {static_cast<QWidget*>(Suchtext), static_cast<QWidget*>(naechster), static_cast<QWidget*>(vorheriger),
                       static_cast<QWidget*>(markieren), static_cast<QWidget*>(m_grossKlein), static_cast<QWidget*>(m_suchErgebnis)})
        suche->addWidget(w);
    markieren->setVisible(modell.MehrfachAuswahl());
    Suchleiste->hide();
    connect(naechster, &QPushButton::clicked, this, [this] { Suche(true); });
    connect(vorheriger, &QPushButton::clicked, this, [this] { Suche(false); });
    connect(Suchtext, &QLineEdit::returnPressed, this, [this] { Suche(true); });
    connect(markieren, &QPushButton::clicked, this, [this] {
        const int zeile = AktuelleZeile();
        if (zeile >= 0)
            m_modell.SchalteMarkierung(zeile);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leiste);
    layout->addWidget(apAuswahl);
    layout->addWidget(sgAuswahl, 1);
    layout->addWidget(Suchleiste);

    pmMarkieren = new QMenu(this);
    const std::pair<const char*, AuswahlModell::Markierung> eintraege[] = {
        {"Alle markieren", AuswahlModell::Markierung::Alle},
        {"Keinen markieren", AuswahlModell::Markierung::Keine},
        {"Markierungen umkehren", AuswahlModell::Markierung::Umkehren}};
    for (const auto& [text, art] : eintraege) {
        // A structured binding cannot be captured by a lambda before C++20, hence the copy.
        const AuswahlModell::Markierung a = art;
        pmMarkieren->addAction(QString::fromUtf8(text), this, [this, a] { m_modell.Markiere(a); });
    }

    connect(agbWaehlen, &QToolButton::clicked, this, [this] { done(Uebernehmen); });
    connect(agbExport, &QToolButton::clicked, this, &TFAusWahl::agbExportClick);
    connect(agbCancel, &QToolButton::clicked, this, [this] { done(Abbrechen); });
    // isHidden() reports the bar's own state, so the button toggles between showing and hiding it.
    connect(agbSearch, &QToolButton::clicked, this, [this] { ZeigeSuchleiste(Suchleiste->isHidden()); });
    // Filters nothing yet: from now on a click on a column header opens the filter menu instead of
    // sorting.
    connect(agbFilterPlus, &QToolButton::clicked, this, [this] { m_filterAn = true; });
    connect(agbFilterClear, &QToolButton::clicked, this, [this] {
        m_filterAn = false;
        m_modell.LoescheFilter();
    });
    // Filtered rows stay in the model and are merely hidden in the view, so row numbers mean the
    // same in both. Every row is set anew, which also brings back rows that the previous filter
    // had hidden.
    connect(&modell, &AuswahlModell::FilterGeaendert, this, [this] {
        for (int z = 0; z < m_modell.Zeilen(); ++z)
            sgAuswahl->setRowHidden(z, m_modell.IstVersteckt(z));
    });
    connect(aeAuswahl, &QLineEdit::textChanged, this, &TFAusWahl::EAuswahlChange);
    connect(sgAuswahl, &QTableView::clicked, this, &TFAusWahl::sgAuswahlClick);
    connect(sgAuswahl, &QTableView::doubleClicked, this, [this] { done(Uebernehmen); });
    connect(sgAuswahl->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFAusWahl::KopfGeklickt);

    sgAuswahl->resizeColumnsToContents();
    for (int s = 0; s < modell.columnCount(); ++s)
        sgAuswahl->setColumnWidth(s, sgAuswahl->columnWidth(s) + 10);
    PasseBreiteAn();
    // A negative start row means the first row.
    sgAuswahl->setCurrentIndex(modell.index(std::max(startZeile, 0), modell.MSOS() + 1));
    sgAuswahl->setFocus();
}

int TFAusWahl::AktuelleZeile() const
{
    // In an empty table there is no valid current index, and callers have to expect -1.
    const QModelIndex i = sgAuswahl->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFAusWahl::PasseBreiteAn()
{
    int summe = 0;
    for (int s = 0; s < m_modell.columnCount(); ++s)
        summe += sgAuswahl->columnWidth(s);
    // The width follows the columns plus 25 pixels, with 225 as the minimum: columns of 480 in
    // total give 505, columns of 150 give 225. The height is left alone.
    resize(std::max(std::max(summe, 200) + 25, 225), height());
}

void TFAusWahl::EAuswahlChange(const QString& text)
{
    // The text was put there by a click on a row, which is already the current one; searching for
    // it could jump to another row with the same beginning.
    if (m_kopiert)
        return;
    // A negative result means that no row was found, and the current row stays where it is.
    const int zeile = m_modell.MarkiereAuswahl(text);
    if (zeile >= 0)
        sgAuswahl->setCurrentIndex(m_modell.index(zeile, m_modell.MSOS() + 1));
}

void TFAusWahl::sgAuswahlClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // With single selection a click only copies the field into the edit. The flag has to enclose
    // setText(), because textChanged is delivered during that call.
    if (!m_modell.MehrfachAuswahl()) {
        // The edit shows the clicked row's first field, without jumping around by it.
        m_kopiert = true;
        QString feld = m_modell.Zelle(1, index.row()).trimmed();
        if (aeAuswahl->maxLength() > 0)
            feld.truncate(aeAuswahl->maxLength());
        aeAuswahl->setText(feld);
        m_kopiert = false;
        return;
    }
    if (index.column() == 0)
        return; // the box itself toggles through the model
    const QModelIndexList gewaehlt = sgAuswahl->selectionModel()->selectedRows();
    // Each selected row is toggled by itself, not set to a common state: if row 3 is marked and
    // row 4 is not, a click that selects both leaves row 4 marked and row 3 unmarked.
    if (gewaehlt.size() >= 2) {
        for (const QModelIndex& zeile : gewaehlt)
            m_modell.SchalteMarkierung(zeile.row());
    } else {
        m_modell.SchalteMarkierung(index.row());
    }
}

void TFAusWahl::KopfGeklickt(int spalte)
{
    if (m_modell.MehrfachAuswahl() && spalte == 0)
        return; // the popup opens from the event filter
    // While filtering is switched on, a header click does not sort; sorting is then offered in the
    // menu.
    if (m_filterAn) {
        ZeigeFilterMenue(spalte, QCursor::pos());
        return;
    }
    // A column starts ascending and changes direction with each further click on it; a click on
    // another column starts ascending again.
    SortiereNach(spalte, spalte == m_sortSpalte && m_sortRichtung == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TFAusWahl::SortiereNach(int spalte, Qt::SortOrder richtung)
{
    m_sortSpalte = spalte;
    m_sortRichtung = richtung;
    // The current row stays the current row, wherever the sort puts it.
    const int neu = m_modell.Sortiere(spalte, richtung, AktuelleZeile());
    sgAuswahl->horizontalHeader()->setSortIndicator(spalte, richtung);
    // The cell's column is kept. Without a current cell it would be -1, which becomes 0; a
    // negative row from the model leaves the current index untouched.
    if (neu >= 0)
        sgAuswahl->setCurrentIndex(m_modell.index(neu, std::max(sgAuswahl->currentIndex().column(), 0)));
}

void TFAusWahl::ZeigeFilterMenue(int spalte, const QPoint& global)
{
    QMenu menue(this);
    // This entry and the two sort entries act through their own lambdas while exec() runs. The
    // values have no action of their own and are handled after it.
    menue.addAction(QStringLiteral("(alle)"), this, [this, spalte] { m_modell.SetzeFilter(spalte, {}); });
    menue.addSeparator();
    QList<QAction*> werte;
    for (const QString& wert : m_modell.Werte(spalte)) {
        QAction* a = menue.addAction(wert.isEmpty() ? QStringLiteral("(leer)") : wert);
        a->setCheckable(true);
        // The raw value is kept beside the caption, because an empty value is shown as "(leer)"
        // and must still be filtered as empty.
        a->setData(wert);
        werte << a;
    }
    menue.addSeparator();
    menue.addAction(QStringLiteral("Aufsteigend sortieren"), this, [this, spalte] { SortiereNach(spalte, Qt::AscendingOrder); });
    menue.addAction(QStringLiteral("Absteigend sortieren"), this, [this, spalte] { SortiereNach(spalte, Qt::DescendingOrder); });
    QAction* gewaehlt = menue.exec(global);
    // Leaves when the menu was dismissed, and also when one of the entries with its own lambda was
    // chosen, as its work is already done.
    if (!gewaehlt || !werte.contains(gewaehlt))
        return;
    m_modell.SetzeFilter(spalte, {gewaehlt->data().toString()});
}

void TFAusWahl::ZeigeSuchleiste(bool zeigen)
{
    Suchleiste->setVisible(zeigen);
    if (zeigen) {
        Suchtext->setFocus();
        Suchtext->selectAll();
    }
}

// Collects the visible rows in which some cell begins with the text, then moves to the nearest one
// beyond the current row, wrapping round at the end. With hits in rows 2, 5 and 9 and row 5
// current, forwards goes to 9 and shows "(3 of 3)"; forwards again finds nothing larger and
// returns to 2.
void TFAusWahl::Suche(bool vorwaerts)
{
    const QString text = Suchtext->text();
    if (text.isEmpty())
        return;
    const Qt::CaseSensitivity fall = m_grossKlein->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QList<int> treffer;
    for (int z = 0; z < m_modell.Zeilen(); ++z) {
        if (m_modell.IstVersteckt(z))
            continue;
        // The columns before MSOS() are left out of the search.
        for (int s = m_modell.MSOS(); s < m_modell.columnCount(); ++s)
            if (m_modell.Zelle(s, z).startsWith(text, fall)) {
                treffer << z;
                // One match is enough: a row enters the list once, or the count shown would be too
                // high.
                break;
            }
    }
    if (treffer.isEmpty()) {
        m_suchErgebnis->setText(QStringLiteral("(0 of 0)"));
        return;
    }
    const int aktuell = AktuelleZeile();
    // This is the wrap-around target, kept when the loop finds no hit beyond the current row.
    // Without a current row (-1), forwards reaches the first hit and backwards the last.
    int ziel = vorwaerts ? treffer.first() : treffer.last();
    for (int i = 0; i < treffer.size(); ++i) {
        const int z = vorwaerts ? treffer.at(i) : treffer.at(treffer.size() - 1 - i);
        if (vorwaerts ? z > aktuell : z < aktuell) {
            ziel = z;
            break;
        }
    }
    sgAuswahl->setCurrentIndex(m_modell.index(ziel, m_modell.MSOS() + 1));
    m_suchErgebnis->setText(QStringLiteral("(%1 of %2)").arg(treffer.indexOf(ziel) + 1).arg(treffer.size()));
}

// Returns true when the key has been dealt with, and both callers then pass it no further.
bool TFAusWahl::FormKeyDown(QKeyEvent* taste)
{
    // The Enter key of the number pad carries the keypad modifier, which must not count as a
    // modifier here.
    const bool ohne = (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Return accepts only while the table has the focus, so that in the search field it starts the
    // search instead of closing the dialog. Escape below has no such condition.
    if (ohne && (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter || taste->key() == Qt::Key_F11) &&
        sgAuswahl->hasFocus()) {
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
    if (ohne && taste->key() == Qt::Key_Space && m_modell.MehrfachAuswahl() && sgAuswahl->hasFocus()) {
        const int zeile = AktuelleZeile();
        if (zeile >= 0)
            m_modell.SchalteMarkierung(zeile);
        // Space is consumed even without a current row, so that the table does not react to it
        // with its own selection handling.
        return true;
    }
    return false;
}

bool TFAusWahl::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(ereignis)))
        return true;
    if (objekt == sgAuswahl->horizontalHeader()->viewport() && m_modell.MehrfachAuswahl() &&
        ereignis->type() == QEvent::MouseButtonPress) {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        // Pressing on the box column opens the marking menu, and the press is swallowed so that
        // the header does not treat it as a click. The header needs the position in its own
        // coordinates, the menu the one on the screen.
        if (sgAuswahl->horizontalHeader()->logicalIndexAt(maus->position().toPoint()) == 0) {
            pmMarkieren->popup(maus->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TFAusWahl::keyPressEvent(QKeyEvent* ereignis)
{
    // Asked before the base class, which would answer Escape with its own result code instead of
    // Abbrechen.
    if (!FormKeyDown(ereignis))
        QDialog::keyPressEvent(ereignis);
}

void TFAusWahl::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    // Gives the close box a code of its own, so the caller can tell closing from cancelling.
    done(Geschlossen);
}

void TFAusWahl::SetzeExport(Benutzerdialoge* dialoge, tExportFormat* gemerkt)
{
    // Both pointers are borrowed and must stay valid while the dialog is open. The export button
    // is enabled only if both are given.
    m_dialoge = dialoge;
    m_gemerkt = gemerkt;
    agbExport->setEnabled(dialoge && gemerkt);
}

void TFAusWahl::agbExportClick()
{
    if (!m_dialoge || !m_gemerkt)
        return;
    // The list is built from the model itself; the function passed along tells which rows the
    // filter hides at present.
    const tUebersicht liste = Uebersicht::AusTabellenmodell(m_modell, [this](int zeile) { return m_modell.IstVersteckt(zeile); });
    Standardexport::Standardexport(liste, QLatin1Char(' '), QString(), *m_gemerkt, *m_dialoge);
}
