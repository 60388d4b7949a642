/*
 * Draws a check box into each header section for which the model supplies a check state, and turns
 * mouse clicks into a toggle or a sort request. The box is painted into a pixmap and handed to the
 * style as the section's icon. A click is decided only on release, from the section and box hit
 * that the press stored in `m_gedrueckt` and `m_aufKaestchen`. The filter handling of the base
 * class sees both events first.
 */
#include "KaestchenKopf.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

KaestchenKopf::KaestchenKopf(QWidget* parent)
    : FilterKopf(parent)
{
    setSectionsClickable(true);
    // Left clicks on captions never reach QHeaderView's own handling, so the arrow does not flip
    // by itself; it has to be set from outside after sorting.
    setSortIndicatorShown(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool KaestchenKopf::HatKaestchen(int logicalIndex) const
{
    // An unchecked box is still a valid value; only an invalid one means that the section has no
    // box.
    return model() && model()->headerData(logicalIndex, orientation(), Qt::CheckStateRole).isValid();
}

QPixmap KaestchenKopf::KaestchenBild(bool angekreuzt) const
{
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    const qreal dpr = devicePixelRatioF();
    // Allocated in device pixels but painted in logical ones: a 13 x 13 box at ratio 2 gets 26 x
    // 26 pixels and stays sharp.
    QPixmap bild(QSize(w, h) * dpr);
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = QRect(0, 0, w, h);
    option.state = QStyle::State_Enabled | (angekreuzt ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &maler, this);
    return bild;
}

void KaestchenKopf::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!HatKaestchen(logicalIndex))
        return;
    const bool an = model()->headerData(logicalIndex, orientation(), Qt::CheckStateRole).toInt() == Qt::Checked;
    option->icon = QIcon(KaestchenBild(an));
    option->iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QSize KaestchenKopf::sectionSizeFromContents(int logicalIndex) const
{
    QSize groesse = FilterKopf::sectionSizeFromContents(logicalIndex);
    // Room for the icon, so that a fitted column does not cut off its caption.
    if (HatKaestchen(logicalIndex))
        groesse.rwidth() +=
            style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return groesse;
}

QRect KaestchenKopf::KaestchenRechteck(int logicalIndex) const
{
    if (!HatKaestchen(logicalIndex) || isSectionHidden(logicalIndex))
        return {};
    const int rand = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    // With a section at 100, margin 4, a 16 x 16 box and a height of 30, the result is x 102, y 5,
    // size 20 x 20.
    const int x = sectionViewportPosition(logicalIndex) + rand;
    // A little slack around the box, so that a click on its edge still counts.
    return QRect(x - 2, (height() - h) / 2 - 2, w + 4, h + 4);
}

void KaestchenKopf::mousePressEvent(QMouseEvent* e)
{
    if (BearbeiteFilterMaus(e)) {
        e->accept();
        return;
    }
    // A press on a section border is the header's own (resizing); anything else on a caption is ours.
    m_gedrueckt = logicalIndexAt(e->position().toPoint());
    m_aufKaestchen = m_gedrueckt >= 0 && KaestchenRechteck(m_gedrueckt).contains(e->position().toPoint());
    // The split cursor is the sign that the mouse is over a resize handle.
    const bool rand = cursor().shape() == Qt::SplitHCursor;
    if (e->button() == Qt::LeftButton && m_gedrueckt >= 0 && !rand) {
        e->accept();
        return;
    }
    // Tells the release that this press went to QHeaderView, which must then get the release too,
    // or its resizing would not end.
    m_gedrueckt = -1;
    QHeaderView::mousePressEvent(e);
}

void KaestchenKopf::mouseReleaseEvent(QMouseEvent* e)
{
    if (BearbeiteFilterMaus(e)) {
        e->accept();
        return;
    }
    const int abschnitt = logicalIndexAt(e->position().toPoint());
    if (m_gedrueckt < 0) {
        QHeaderView::mouseReleaseEvent(e);
        return;
    }
    // Releasing over another section or with another button cancels the click.
    const bool gleich = e->button() == Qt::LeftButton && abschnitt == m_gedrueckt;
    // Both press and release must hit the box; otherwise a click within the same section sorts.
    const bool aufKaestchen = m_aufKaestchen && KaestchenRechteck(abschnitt).contains(e->position().toPoint());
    m_gedrueckt = -1;
    m_aufKaestchen = false;
    e->accept();
    if (!gleich)
        return;
    if (aufKaestchen) {
        // The model exists here, since a hit on the box requires its check state. Any state other
        // than checked becomes checked.
        const bool an = model()->headerData(abschnitt, orientation(), Qt::CheckStateRole).toInt() == Qt::Checked;
        model()->setHeaderData(abschnitt, orientation(), an ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        viewport()->update();
    } else {
        emit SortierenAngefordert(abschnitt);
    }
}
