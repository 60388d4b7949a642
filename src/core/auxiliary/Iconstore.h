#pragma once

#include "auxiliary/IconDat.h"

class Benutzerdialoge;

/** One row of the store's table tbl_Icons. */
struct tDBIcon {
    qint64 ID = 0;
    QString BildName;
    QString Data;
    int Collection = 0;
};

/**
 * Reads icon variants from the store. Collection 1 is the look "Office", 2 "Monochrom", 0 the coloured
 * look; the program never writes to the store.
 */
namespace Iconstore {

/**
 * Opens the store, loads the collection into slIcons unless it is there already, closes the store.
 * Every failure is reported and leaves slIcons as it was.
 */
void LadeIcons(tIconDat& icons, int collection, Benutzerdialoge& dialoge);

/** The SVG source of an image of the loaded collection (name compared without case), or an empty text. */
QString SucheIcon(const tIconDat& icons, const QString& bildname);

} // namespace Iconstore
