#pragma once

#include <QIcon>
#include <QStringList>

class QToolButton;
class QWidget;

/**
 * The program's three icon looks, under the same names: 0 the coloured set, 1 the office (outline) set,
 * 2 the coloured set in grey (monochrome).
 */
namespace Symbole {

/** The 27 icon names, in the order of both sets. */
const QStringList& Namen();
QIcon Symbol(const QString& name, int iconSet);
/** Whether the icons of a look are there (they ship inside the program). */
bool SatzVorhanden(int iconSet);
/**
 * A tool button of a dialog's tool bar with caption, hint and icon; the icon's name stays with it
 * ("symbol") so that another icon set can replace it later.
 */
QToolButton* Werkzeugknopf(QWidget* eltern, const QString& name, const QString& text, const QString& hinweis, const QString& symbol,
                           int iconSet);

} // namespace Symbole
