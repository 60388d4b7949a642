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
inline QString Hilfedatei()
{
    return QStringLiteral("zantor.qch");
}

/** Whether a file system takes `name` (without folder) as one name: 255 bytes at most here, 255 UTF-16 units on Windows. */
bool PasstInsDateisystem(const QString& name);

/**
 * `name` shortened from its end, a whole character at a time, until `zusatz` more bytes still give a name
 * the file system takes: for the temporary names written beside a file.
 */
QString GekuerztFuer(const QString& name, int zusatz);

/** The entry of `ordner` whose name equals `name` without regard to case; empty when there is none. */
QString FindeOhneGrossKlein(const QString& ordner, const QString& name);

} // namespace Dateinamen
