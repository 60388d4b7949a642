#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

/**
 * Text encodings the program meets in files of other programs: the Windows-1252 code page (the salary
 * system and old files write it, whatever the locale here) and UTF-7.
 */
namespace Zeichensatz {

QString AusWindows1252(const QByteArray& bytes);
/** Characters without a Windows-1252 byte become "?"; `ok` tells whether all had one. */
QByteArray NachWindows1252(const QString& text, bool* ok = nullptr);
QString AusUtf7(const QByteArray& bytes);
/** Every printable character of Windows-1252 (blank to "ÿ", the letters of 0x80 to 0x9F among them). */
const std::vector<char32_t>& Windows1252Zeichen();

} // namespace Zeichensatz
