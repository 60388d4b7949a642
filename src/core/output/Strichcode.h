#pragma once

#include <QString>

#include <optional>
#include <vector>

/** Barcodes that a hand scanner at the salary office reads off a printed form. */
namespace Strichcode {

/** One dark bar, in modules (the width of a narrow bar) from the left end of the code. */
struct tBalken {
    double X = 0;
    double Breite = 0;
};

struct tCode {
    std::vector<tBalken> Balken;
    double Breite = 0;    ///< the whole code from the first to the last bar, in modules
    double Ruhezone = 10; ///< light modules that must stay free on either side
};

/**
 * Code 39 of a text: the start and stop characters "*" are added by the code itself, so a text that
 * carries them already is taken without them; lower-case letters are read as capitals, as Code 39 has
 * none. Nothing with `fehler` set when a character cannot be coded.
 */
std::optional<tCode> Code39(QString text, QString& fehler);

} // namespace Strichcode
