#pragma once

#include <QPalette>
#include <QString>

class QWidget;
struct tMADat;

/** The look of every window: the designs as Qt styles and palettes, the appearance pass, the icons. */
namespace Erscheinungsbild {

/** The Qt style ("Fusion", "Windows") and the palette that a design shows. */
struct tDesignbild {
    QString Stil;
    QPalette Palette;
    bool Dunkel = false;
};
tDesignbild Designbild(int index);

/** Sets the application-wide look to the design (any index outside the list gives "Standard"). */
void SetzeDesign(int index);

/**
 * The appearance pass of a window when it opens: the screen font, the active-row colour of its grids,
 * and the icons of its tool buttons and actions in the icon set of the settings.
 */
void WendeDarstellungAn(QWidget& fenster, const tMADat& madat);

/** Gives the actions and tool buttons of a window the icons of an icon set (by their "symbol" property). */
void SetzeIconSet(QWidget& fenster, int iconSet);

/**
 * Qt's own texts in German (file, print and colour dialogs, context menus of edits, key names), from
 * the translations of the Qt installation; false when they are not installed (the texts stay English).
 */
bool LadeDeutscheTexte();

/** The hourglass while something slow runs (opening a database); `SanduhrAus` restores the cursor. */
void Sanduhr();
void SanduhrAus();

} // namespace Erscheinungsbild
