#include "Statusfeld.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

Statusfeld::Statusfeld(const QString& text, QWidget* eltern)
    : QLabel(text, eltern)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize Statusfeld::minimumSizeHint() const
{
    // Room for a few letters: the rest of a long text is the "…" (a full bar at 200 % on a small screen).
    const QSize ganz = QLabel::minimumSizeHint();
    const int rand = 2 * (frameWidth() + margin()) + contentsMargins().left() + contentsMargins().right();
    return {std::min(ganz.width(), fontMetrics().averageCharWidth() * 4 + rand), ganz.height()};
}

void Statusfeld::paintEvent(QPaintEvent* ereignis)
{
    const QRect innen = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (fontMetrics().horizontalAdvance(text()) <= innen.width()) {
        QLabel::paintEvent(ereignis);
        return;
    }
    // The frame as the label draws it, the text shortened to the room inside it.
    QPainter maler(this);
    drawFrame(&maler);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&maler, innen, QStyle::visualAlignment(layoutDirection(), alignment()), option.palette, isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideMiddle, innen.width()), foregroundRole());
}
