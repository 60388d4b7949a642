#pragma once

#include <QIcon>
#include <QStringList>

class QToolButton;
class QWidget;

/**
 * The program's icons. Two collections ship inside it under the same names: the coloured one (icon
 * set 0) and the office one (1); icon set 2 ("Monochrom") starts from the coloured one, and the icon
 * store of the templates folder supplies its variants (see Erscheinungsbild::ErsetzeIcons).
 */
namespace Symbole {

/** The 27 icon names, in the order of both sets. */
const QStringList& Namen();
/** An icon of the built-in collection that an icon set selects. */
QIcon Symbol(const QString& name, int iconSet);
/** An icon drawn from SVG source (a variant of the icon store); a null icon when the source is no SVG. */
QIcon AusSvg(const QString& svg);
/**
 * A tool button of a dialog's tool bar with caption, hint and icon; the icon's name stays with it
 * ("symbol") so that another icon set can replace it later.
 */
QToolButton* Werkzeugknopf(QWidget* eltern, const QString& name, const QString& text, const QString& hinweis, const QString& symbol, int iconSet);

} // namespace Symbole
