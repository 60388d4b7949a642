#pragma once

#include "app/MADat.h"
#include "app/StartParameter.h"

class Benutzerdialoge;
class Registrierung;
struct tIconDat;

/** The folders and template files the program works with, stand-alone or in the central environment. */
namespace Verzeichnisse {

/** The Quendo installation folder: from the start parameters in central mode, else from the registry. */
QString GibQuendoVerzeichnis(const tModulStartParameter& start, const Registrierung& registrierung);
/** Whether a folder holds the central environment's program files. */
bool IstZentralUmgebung(const QString& ordner);
/** The user's own data folder for the program ("${XDG_DATA_HOME:-~/.local/share}/ZANTOR" on Linux). */
QString Benutzerdatenordner();
/** Whether a folder is the school of a start without "SV=": it holds the program's "ini" or "ma" folder. */
bool HaeltSchule(const QString& ordner);
/**
 * A start without "SV=" (from the desktop's menu, or from any folder) whose folder holds no school works
 * in the user's data folder, as "SV=" would name it; a folder that holds a school stays the school.
 * The central environment names its folders itself.
 */
void WaehleStandardschule(tModulStartParameter& start);
/** Settles `DBFN` of the icon store unless it names an existing file; returns whether the file exists. */
bool BestimmeIconDatei(tIconDat& icons, const tModulStartParameter& start);
/**
 * Settles every folder and template location, creates the program's own folders and reports missing
 * templates and help files. Without `anlegen` the folders are only named: nothing is created or reported.
 */
void BestimmeVerzeichnisse(tModulStartParameter& start, tMADat& madat, tIconDat& icons, const Registrierung& registrierung, Benutzerdialoge& dialoge,
                           bool anlegen = true);

} // namespace Verzeichnisse
