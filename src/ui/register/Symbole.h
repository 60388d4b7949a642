#pragma once

#include <QIcon>
#include <QStringList>

/** The program's two icon sets, under the same names: 0 the coloured set, 1 the outline set. */
namespace Symbole {

/** The 27 icon names, in the order of both sets. */
const QStringList& Namen();
QIcon Symbol(const QString& name, int iconSet);

} // namespace Symbole
