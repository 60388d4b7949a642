#pragma once

#include "ui/basis/FilterKopf.h"

/**
 * A horizontal header whose sections may carry a check box (the model's header check state). A click on
 * the box toggles it through `setHeaderData`, one on a filter arrow opens the filter; a click elsewhere on
 * the caption asks to sort.
 */
class KaestchenKopf : public FilterKopf {
    Q_OBJECT

public:
    explicit KaestchenKopf(QWidget* parent = nullptr);

    /** Where the box of a section is drawn, in header coordinates; empty without a box. */
    QRect KaestchenRechteck(int logicalIndex) const;

signals:
    /** A click on the caption outside a box. */
    void SortierenAngefordert(int logicalIndex);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    bool HatKaestchen(int logicalIndex) const;
    QPixmap KaestchenBild(bool angekreuzt) const;

    int m_gedrueckt = -1;
    bool m_aufKaestchen = false;
};
