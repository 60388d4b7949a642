#include "ui/basis/Fensterlage.h"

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

} // namespace Fensterlage
