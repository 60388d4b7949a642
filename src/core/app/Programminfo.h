#pragma once

#include "app/MADat.h"
#include "app/StartParameter.h"

#include <QStringList>

/** What the about box says about the program, its folders and its parameters. */
namespace Programminfo {

/** Where the update's control file lies; a school's own update server is given to zantor-cli instead. */
inline const QString Updateadresse = QStringLiteral("https://update.zantor.example/zantor/zantor_update.inf");
inline const QString Webadresse = QStringLiteral("https://zantor.example");

/** The lines of the about box's text field. */
QStringList Zeilen(const tModulStartParameter& start, const tMADat& madat);
/** Whether the about box offers "Update?": updates allowed and not inside the central environment's folder. */
bool UpdateAngeboten(const tModulStartParameter& start);

} // namespace Programminfo
