/*
 * A table header with a filter arrow in its sections, and the drop-down list of values that goes
 * with it. The header draws the arrow, catches clicks on it and emits FilterAngefordert with the
 * column and a screen position; it does not open the list itself. The list, shown through
 * FilterListe::Zeige, passes the chosen values to its callback after each change and deletes
 * itself when closed. An empty set from the list stands for "all".
 */
#include "FilterKopf.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

FilterKopf::FilterKopf(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
}

void FilterKopf::SetzeFilterAn(bool an)
{
    // A repeated call with the same value must not add the arrow's width twice. With a width of
    // 20, a section of 100 grows to 120 and later shrinks back to 100.
    if (m_an == an)
        return;
    m_an = an;
    // The arrows need room: the sections grow or shrink by it.
    for (int s = 0; s < count(); ++s)
        if (m_filterbar ? m_filterbar(s) : true)
            resizeSection(s, std::max(minimumSectionSize(), sectionSize(s) + (an ? KnopfBreite() : -KnopfBreite())));
    viewport()->update();
}

int FilterKopf::KnopfBreite() const
{
    return style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this) + 4;
}

bool FilterKopf::HatFilterKnopf(int logicalIndex) const
{
    // The index is tested first, because logicalIndexAt gives -1 beside the sections. Without a
    // `m_filterbar` callback every visible column has an arrow.
    return m_an && logicalIndex >= 0 && !isSectionHidden(logicalIndex) && (!m_filterbar || m_filterbar(logicalIndex));
}

QRect FilterKopf::FilterRechteck(int logicalIndex) const
{
    if (!HatFilterKnopf(logicalIndex))
        return {};
    const int breite = KnopfBreite();
    const int rechts = sectionViewportPosition(logicalIndex) + sectionSize(logicalIndex);
    // In viewport coordinates, so it follows scrolling. A section at 100 with width 80 and an
    // arrow of 20 gives x = 159.
    return QRect(rechts - breite - 1, 1, breite, height() - 2);
}

void FilterKopf::paintSection(QPainter* maler, const QRect& rechteck, int logicalIndex) const
{
    // The base class may leave pen, font or clipping changed; the arrow is drawn with the painter
    // as it was.
    maler->save();
    QHeaderView::paintSection(maler, rechteck, logicalIndex);
    maler->restore();
    if (!HatFilterKnopf(logicalIndex))
        return;
    const int breite = KnopfBreite();
    QStyleOption option;
    option.initFrom(this);
    // Must match FilterRechteck, or clicks miss the drawn arrow: the same section has right() =
    // 179, and 179 - 20 is again 159.
    option.rect = QRect(rechteck.right() - breite, rechteck.top() + 1, breite, rechteck.height() - 2);
    const bool aktiv = m_gefiltert && m_gefiltert(logicalIndex);
    maler->save();
    if (aktiv) {
        // An active filter is plain to see: its arrow sits on the highlight colour.
        const QPalette farben = QApplication::palette(this);
        maler->fillRect(option.rect.adjusted(1, 2, -1, -2), farben.brush(QPalette::Active, QPalette::Highlight));
        for (const QPalette::ColorRole rolle : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            option.palette.setColor(rolle, farben.color(QPalette::Active, QPalette::HighlightedText));
    }
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, maler, this);
    maler->restore();
}

QSize FilterKopf::sectionSizeFromContents(int logicalIndex) const
{
    QSize groesse = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Keeps the arrow off the title when a section is fitted to its contents.
    if (HatFilterKnopf(logicalIndex))
        groesse.rwidth() += KnopfBreite();
    return groesse;
}

bool FilterKopf::BearbeiteFilterMaus(QMouseEvent* e)
{
    const QPoint punkt = e->position().toPoint();
    const int abschnitt = logicalIndexAt(punkt);
    // Without an arrow the rectangle is empty and contains no point, so -1 needs no test of its
    // own.
    const bool aufKnopf = e->button() == Qt::LeftButton && FilterRechteck(abschnitt).contains(punkt);
    if (e->type() == QEvent::MouseButtonPress) {
        // Remembers where the press began. Returning true keeps the base class from treating it as
        // a click on the section.
        m_gedrueckt = aufKnopf ? abschnitt : -1;
        return aufKnopf;
    }
    if (e->type() != QEvent::MouseButtonRelease || m_gedrueckt < 0)
        return false;
    // The filter opens only when press and release hit the same arrow. A release elsewhere is
    // still consumed, since the base class never saw the press.
    const bool gleich = aufKnopf && abschnitt == m_gedrueckt;
    m_gedrueckt = -1;
    if (gleich) {
        const QRect r = FilterRechteck(abschnitt);
        emit FilterAngefordert(abschnitt, mapToGlobal(QPoint(sectionViewportPosition(abschnitt), r.bottom() + 2)));
    }
    return true;
}

void FilterKopf::mousePressEvent(QMouseEvent* e)
{
    if (BearbeiteFilterMaus(e))
        e->accept();
    else
        QHeaderView::mousePressEvent(e);
}

void FilterKopf::mouseReleaseEvent(QMouseEvent* e)
{
    if (BearbeiteFilterMaus(e))
        e->accept();
    else
        QHeaderView::mouseReleaseEvent(e);
}

// --- the drop-down list -----------------------------------------------------------------------------

FilterListe::FilterListe(const QStringList& werte, const QSet<QString>& gewaehlt, Anwenden anwenden, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_anwenden(std::move(anwenden))
{
    setObjectName(QStringLiteral("FilterListe"));
    // Closing destroys the list, so the pointer that Zeige returns is valid only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(1, 1, 1, 1);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("FilterWerte"));
    aufbau->addWidget(m_liste);

    m_fuellt = true;
    // Row 0 means "all" and has no check box; the values start at row 1.
    auto* alle = new QListWidgetItem(AlleText(), m_liste);
    alle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    for (const QString& wert : werte) {
        auto* eintrag = new QListWidgetItem(wert.isEmpty() ? LeerText() : wert, m_liste);
        // The real value is kept beside the text, because an empty value is shown as LeerText().
        eintrag->setData(Qt::UserRole, wert);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        eintrag->setCheckState(gewaehlt.contains(wert) ? Qt::Checked : Qt::Unchecked);
    }
    m_fuellt = false;
    m_liste->setCurrentRow(0);

    connect(m_liste, &QListWidget::itemClicked, this, &FilterListe::Geklickt);
    connect(m_liste, &QListWidget::itemActivated, this, [this](QListWidgetItem* eintrag) {
        if (m_liste->row(eintrag) == 0) {
            m_anwenden({});
            close();
        }
    });
    connect(m_liste, &QListWidget::itemChanged, this, &FilterListe::Geaendert);
}

FilterListe* FilterListe::Zeige(QWidget* parent, const QPoint& unten, const QStringList& werte, const QSet<QString>& gewaehlt, Anwenden anwenden)
{
    auto* liste = new FilterListe(werte, gewaehlt, std::move(anwenden), parent);
    // One row more than values, at most 16: 3 values give 4 rows, 30 values give 16 and a scroll
    // bar.
    const int zeilen = std::min<int>(static_cast<int>(werte.size()) + 1, 16);
    const int hoehe = zeilen * liste->m_liste->sizeHintForRow(0) + 2 * liste->m_liste->frameWidth() + 4;
    const int breite = std::clamp(liste->m_liste->sizeHintForColumn(0) + 40, 160, 480);
    QRect lage(unten, QSize(breite, hoehe));
    if (const QScreen* bildschirm = QGuiApplication::screenAt(unten)) {
        const QRect frei = bildschirm->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow, when the list is larger than the screen.
        lage.moveLeft(std::clamp(lage.left(), frei.left(), std::max(frei.left(), frei.right() - breite)));
        lage.moveTop(std::clamp(lage.top(), frei.top(), std::max(frei.top(), frei.bottom() - hoehe)));
    }
    liste->setGeometry(lage);
    liste->show();
    liste->m_liste->setFocus();
    return liste;
}

void FilterListe::Geklickt(QListWidgetItem* eintrag)
{
    // A click on the box has already changed the item by the time itemClicked arrives; toggling
    // again would undo it.
    QListWidgetItem* geaendert = std::exchange(m_geradeGeaendert, nullptr);
    if (m_liste->row(eintrag) != 0) {
        // A click on a value's text toggles its box as a click on the box itself does.
        if (geaendert != eintrag)
            eintrag->setCheckState(eintrag->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    m_anwenden({});
    close();
}

void FilterListe::Geaendert(QListWidgetItem* eintrag)
{
    if (m_fuellt || m_liste->row(eintrag) == 0)
        return;
    m_geradeGeaendert = eintrag;
    // Forgets the item once the current event is done. Otherwise a change by keyboard would make
    // the next click on that value's text do nothing.
    QTimer::singleShot(0, this, [this] { m_geradeGeaendert = nullptr; });
    QSet<QString> werte;
    // Collects all ticked values anew; with none left the set is empty, the same as choosing row
    // 0.
    for (int i = 1; i < m_liste->count(); ++i)
        if (m_liste->item(i)->checkState() == Qt::Checked)
            werte.insert(m_liste->item(i)->data(Qt::UserRole).toString());
    m_anwenden(werte);
}
