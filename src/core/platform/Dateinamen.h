#pragma once

#include <QString>

/**
 * The names of programs and libraries of the Windows installation the program works with, as they are on
 * this platform: ".exe" names lose the extension, a library "X.dll" is "libX.so". The one table of them.
 */
namespace Dateinamen {

QString Programm(const QString& windowsName);
QString Bibliothek(const QString& windowsName);

/** The program's compiled help file, which stands for the Windows help file "ZANTOR.chm". */
inline QString Hilfedatei() { return QStringLiteral("zantor.qch"); }

/** The entry of `ordner` whose name equals `name` without regard to case; empty when there is none. */
QString FindeOhneGrossKlein(const QString& ordner, const QString& name);

} // namespace Dateinamen
