#include "ui/basis/Fensterlage.h"

#include "app/Darstellung.h"
#include "app/MADat.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace Fensterlage {

void AufDenBildschirm(QWidget& fenster, bool mittig)
{
    const QScreen* bildschirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    // The title bar and the borders the window manager adds around the window.
    constexpr int Rahmen = 40;
    const QRect frei = bildschirm->availableGeometry();
    const int breite = std::min(fenster.width(), std::max(fenster.minimumWidth(), frei.width() - Rahmen));
    const int hoehe = std::min(fenster.height(), std::max(fenster.minimumHeight(), frei.height() - Rahmen));
    if (breite != fenster.width() || hoehe != fenster.height())
        fenster.resize(breite, hoehe);
    QPoint ort = mittig ? frei.center() - QPoint(breite / 2, hoehe / 2) : fenster.pos();
    ort.setX(std::clamp(ort.x(), frei.left(), std::max(frei.left(), frei.right() - breite)));
    ort.setY(std::clamp(ort.y(), frei.top(), std::max(frei.top(), frei.bottom() - hoehe - Rahmen / 2)));
    fenster.move(ort);
}

void Merke(const QWidget& fenster, tFormular& lage)
{
    // A maximised window keeps the place it returns to.
    const QRect rahmen = fenster.isMaximized() ? fenster.normalGeometry() : fenster.geometry();
    lage.L = rahmen.left();
    lage.T = rahmen.top();
    lage.W = rahmen.width();
    lage.H = rahmen.height();
    lage.Maximiert = fenster.isMaximized();
}

void Setze(QWidget& fenster, tFormular& lage)
{
    const QScreen* bildschirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (bildschirm)
        Darstellung::PruefeBildschirm(lage, bildschirm->virtualGeometry());
    // Never placed (the first start) or placed with its title bar above the screen: centred on the
    // screen's free area, so that a window manager shows the title bar.
    if (bildschirm && lage.L == 0 && lage.T == 0) {
        const QRect frei = bildschirm->availableGeometry();
        lage.W = std::min(lage.W, frei.width());
        lage.H = std::min(lage.H, frei.height());
        lage.L = frei.left() + (frei.width() - lage.W) / 2;
        lage.T = frei.top() + (frei.height() - lage.H) / 2;
    }
    // The window stays on its screen: a size stored on a larger screen, or at another scale (the sizes
    // are device-independent pixels), would put the title bar or the status bar out of reach.
    if (const QScreen* ziel = QGuiApplication::screenAt(QPoint(lage.L, lage.T)) ? QGuiApplication::screenAt(QPoint(lage.L, lage.T)) : bildschirm) {
        const QRect frei = ziel->availableGeometry();
        const QRect innen = fenster.geometry();
        const QRect aussen = fenster.frameGeometry();
        const QMargins rahmen = aussen.isValid() && fenster.isVisible() ? QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(),
                                                                                   aussen.right() - innen.right(), aussen.bottom() - innen.bottom())
                                                                        : QMargins();
        lage.W = std::clamp(lage.W, std::min(fenster.minimumWidth(), frei.width()), std::max(1, frei.width() - rahmen.left() - rahmen.right()));
        lage.H = std::clamp(lage.H, std::min(fenster.minimumHeight(), frei.height()), std::max(1, frei.height() - rahmen.top() - rahmen.bottom()));
        lage.L = std::clamp(lage.L, frei.left() + rahmen.left(), std::max(frei.left() + rahmen.left(), frei.right() - rahmen.right() - lage.W + 1));
        lage.T = std::clamp(lage.T, frei.top() + rahmen.top(), std::max(frei.top() + rahmen.top(), frei.bottom() - rahmen.bottom() - lage.H + 1));
    }
    fenster.setGeometry(lage.L, lage.T, lage.W, lage.H);
    if (lage.Maximiert)
        fenster.setWindowState(fenster.windowState() | Qt::WindowMaximized);
}

} // namespace Fensterlage
