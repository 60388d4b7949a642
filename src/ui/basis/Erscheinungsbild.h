#pragma once

#include <QPalette>
#include <QString>

class Benutzerdialoge;
class QLineEdit;
class QWidget;
struct tIconDat;
struct tDarstellung;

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
/** A field's placeholder in italics (and in the palette's paler placeholder colour), so that it never looks like content. */
void KennzeichnePlatzhalter(QLineEdit& feld);

/**
 * The appearance pass of a window when it opens: the screen font, the active-row colour of its grids,
 * and the icons of its tool buttons and actions in the icon set of the settings, with the variants of
 * the icon store. The main window forces the replacement (also for the coloured set).
 */
/** Which images `WendeDarstellungAn` puts in: the built-in set and the icon store's, or the built-in set alone. */
enum class tSymbolquelle { MitIconstore, NurEingebaute };
void WendeDarstellungAn(QWidget& fenster, const tDarstellung& madat, tIconDat& icons, Benutzerdialoge& dialoge, bool erzwingen = false,
                        tSymbolquelle quelle = tSymbolquelle::MitIconstore);

/**
 * Gives the actions and tool buttons of a window (by their "symbol" property) the icons of a built-in
 * collection: 0 the coloured one, 1 the office one; any other set changes nothing.
 */
void SetzeIconSet(QWidget& fenster, int iconSet);

/**
 * The icon replacement, only when the icon store exists: loads the set's collection from the store when
 * another one is loaded (or when forced), then, for set 1 and 2 or when forced, every image whose name
 * the collection holds shows the stored variant. Store failures are reported through the dialogs.
 */
void ErsetzeIcons(QWidget& fenster, tIconDat& icons, int iconSet, bool erzwingen, Benutzerdialoge& dialoge);

/**
 * Qt's own texts in German (file, print and colour dialogs, context menus of edits, key names), from
 * the translations of the Qt installation; false when they are not installed (the texts stay English).
 */
bool LadeDeutscheTexte();

/** The hourglass while something slow runs (opening a database); `SanduhrAus` restores the cursor. */
void Sanduhr();
void SanduhrAus();

} // namespace Erscheinungsbild
