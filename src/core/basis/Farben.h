#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

/** Colours as the settings store them: Windows colour values. */
namespace Farben {

/**
 * A Windows colour value as a colour: red in the low byte, then green and blue; a value whose top byte is
 * FF names a system colour by its index, taken from the palette.
 */
QColor AusWindowsFarbe(std::int32_t wert, const QPalette& palette);
/** Black or white, whichever reads better on `hintergrund` (by its relative luminance). */
QColor SchriftAuf(const QColor& hintergrund);
/** The contrast ratio of two colours by their relative luminance (1 to 21; 4.5 is what text needs). */
double Kontrast(const QColor& a, const QColor& b);
/** A colour as a Windows colour value (red in the low byte). */
std::int32_t NachWindowsFarbe(const QColor& farbe);

} // namespace Farben
