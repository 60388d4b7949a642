#pragma once

#include "app/MADat.h"

class RegisterModell;

/** The register's part of starting and ending a run, independent of any window. */
namespace Programmablauf {

/** The month header boxes from a month selection ("J" checked; a missing character counts as not "J"). */
void SetzeMonatsKaestchen(RegisterModell& modell, const QString& mAuswahl);

/**
 * Completes the check boxes of a loaded register from the stored selections: month header boxes from
 * `MAuswahl`, the include boxes from `KAuswahl`, SdU and AAC boxes where the register had none.
 */
void VervollstaendigeKaestchen(RegisterModell& modell, tMADat& madat);

/**
 * A register just imported from a billing file, completed as a start completes it: every row included,
 * SdU checked and AAC not, the row sums computed. The same for the menu's import and the command's.
 */
void VervollstaendigeImport(RegisterModell& modell, tMADat& madat);

/** The month and row selections as they are stored at the end of a run ("J" checked, "_" not). */
QString MonatsAuswahl(const RegisterModell& modell);
QString ZeilenAuswahl(const RegisterModell& modell);

/** Takes the selections of the register into the central record at the end of a run. */
void MerkeAuswahl(const RegisterModell& modell, tMADat& madat);

} // namespace Programmablauf
