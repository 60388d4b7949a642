#pragma once

#include "app/MADat.h"

#include <QRect>
#include <QString>
#include <QStringList>

/** The look of the program's windows: the design list and the window placement with its screen check. */
namespace Darstellung {

/** The captions of the 25 designs, in the order of the settings dialog. */
QStringList Designnamen();

/**
 * The style that a design sets, by the name of the style family ("tsOffice2010Blue"). Entries 9 to 12
 * set the styles that other captions name (9: caption 12's, 10 to 12: those of captions 9 to 11); any
 * index outside the list sets "tsTerminal".
 */
QString DesignStil(int index);

/** Default placement of the main window. */
inline constexpr int StandardLinks = 0;
inline constexpr int StandardOben = 0;
inline constexpr int StandardBreite = 800;
inline constexpr int StandardHoehe = 600;

/**
 * The screen check of a stored placement against the virtual desktop (all monitors): a window that would
 * open mostly off-screen is moved to the desktop's edge, a size of zero or less takes the default.
 */
void PruefeBildschirm(tFormular& lage, const QRect& desktop, int standardBreite = StandardBreite, int standardHoehe = StandardHoehe);

} // namespace Darstellung
