#include "ui/basis/Fenstertitel.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>

Fenstertitel::Fenstertitel(QObject* eltern)
    : QObject(eltern)
{
}

int Fenstertitel::NoetigeBreite(const QWidget& fenster)
{
    if (fenster.windowTitle().isEmpty())
        return 0;
    // Window managers draw titles in the desktop's title font, mostly bold and a little larger than the
    // widgets' font: measured so, with room for the icon and the buttons beside the title.
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    schrift.setBold(true);
    schrift.setPointSizeF(std::max(schrift.pointSizeF(), fenster.font().pointSizeF()) * 1.1);
    const bool werkzeug = (fenster.windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
    const int knoepfe = werkzeug ? 80 : 160;
    return QFontMetrics(schrift).horizontalAdvance(fenster.windowTitle()) + knoepfe;
}

void Fenstertitel::PasseAn(QWidget& fenster)
{
    int noetig = NoetigeBreite(fenster);
    if (noetig <= fenster.width() || fenster.isMaximized() || fenster.isFullScreen())
        return;
    if (const QScreen* bildschirm = fenster.screen())
        noetig = std::min(noetig, bildschirm->availableGeometry().width());
    // A window of fixed width gets the title's width as its fixed width; any other keeps the user's freedom
    // to make it narrower later.
    if (fenster.minimumWidth() == fenster.maximumWidth())
        fenster.setFixedWidth(noetig);
    else if (fenster.maximumWidth() < noetig)
        fenster.setMaximumWidth(noetig);
    fenster.resize(noetig, fenster.height());
}

bool Fenstertitel::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Shown, or given a longer title while shown (a choice names what it chooses).
    const bool gezeigt = ereignis->type() == QEvent::Show;
    const bool umbenannt = ereignis->type() == QEvent::WindowTitleChange && objekt->isWidgetType() && static_cast<QWidget*>(objekt)->isVisible();
    if ((gezeigt || umbenannt) && objekt->isWidgetType()) {
        auto* fenster = static_cast<QWidget*>(objekt);
        const Qt::WindowType art = fenster->windowType();
        if (fenster->isWindow() && art != Qt::Popup && art != Qt::ToolTip && art != Qt::SplashScreen && art != Qt::Desktop)
            PasseAn(*fenster);
    }
    return QObject::eventFilter(objekt, ereignis);
}
