#pragma once

#include <QLabel>

/**
 * A panel of the status bar that gives way when the bar is narrow (a small window, a screen at 200 %):
 * it shrinks before the panels beside it and shows a long text shortened in the middle ("…"), so that a
 * path keeps its start and its file name. Its text stays whole for whoever reads it.
 */
class Statusfeld : public QLabel {
    Q_OBJECT
public:
    explicit Statusfeld(const QString& text, QWidget* eltern = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
};
