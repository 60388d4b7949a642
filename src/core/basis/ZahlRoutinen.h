#pragma once

#include <QString>

/** Reading numbers typed by users and writing numbers, in the program's locale. */
namespace ZahlRoutinen {

/** A number text cleaned for conversion ("12.5 Std" gives "12,5", "abc" gives ""). */
QString NormiereZahl(const QString& text);
/** The lenient reading of a decimal number; 0 when nothing readable is left. */
double LiesZahl(const QString& text);
/**
 * Fixed-point text with `stellen` significant digits and `nachkomma` decimals. A value with more
 * integer digits than `stellen` comes out in exponent form ("1,23E3").
 */
QString FormatiereZahl(int stellen, int nachkomma, double wert);
/** Empty when the value equals `leerWert`, else its decimal text, right-aligned to `breite` with zeros. */
QString ZahlText(qint64 wert, qint64 leerWert, int breite);

} // namespace ZahlRoutinen
