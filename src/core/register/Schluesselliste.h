#pragma once

#include <QString>
#include <QStringList>

/**
 * The compensation keys beyond 1 to 4: the file "mavs.dat" in the help folder, one key a line as
 * "key;explanation", ";" at the start of a line for a comment, read as Windows-1252.
 */
namespace Schluesselliste {

inline const QString DateiName = QStringLiteral("mavs.dat");

/** `slMAVS`: one entry "key — explanation" per line, in file order; empty when the file is missing. */
QStringList LiesMAVS(const QString& hilfeOrdner);

} // namespace Schluesselliste
