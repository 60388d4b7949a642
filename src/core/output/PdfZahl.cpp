/*
 * Turns a double into PDF number text by rounding it to whole hundredths and setting the digits
 * backwards from the end of a stack buffer, whose used part both overloads append.
 */
#include "output/PdfZahl.h"

namespace PdfZahl {

namespace {

/** A number with at most two decimals, no exponent, never "-0", into the end of `puffer`; returns its start. */
char* Zahltext(char* ende, double wert)
{
    const double mal100 = wert * 100;
    // The cast cuts towards zero, so a half is added away from zero first; -0.004 becomes 0 here
    // and gets no sign.
    long long hundertstel = static_cast<long long>(mal100 < 0 ? mal100 - 0.5 : mal100 + 0.5);
    char* p = ende;
    const bool negativ = hundertstel < 0;
    if (negativ)
        hundertstel = -hundertstel;
    const int rest = static_cast<int>(hundertstel % 100);
    long long ganz = hundertstel / 100;
    // Trailing zeros are dropped: 1.5 leaves 50 and gives ".5", 1.05 leaves 5 and gives ".05".
    if (rest) {
        if (rest % 10)
            *--p = char('0' + rest % 10);
        *--p = char('0' + rest / 10);
        *--p = '.';
    }
    do {
        *--p = char('0' + ganz % 10);
        ganz /= 10;
    } while (ganz);
    if (negativ && hundertstel)
        *--p = '-';
    return p;
}

} // namespace

void HaengeAn(std::string& inhalt, double wert)
{
    char puffer[32];
    char* anfang = Zahltext(puffer + sizeof puffer, wert);
    inhalt.append(anfang, size_t(puffer + sizeof puffer - anfang));
}

void HaengeAn(QByteArray& inhalt, double wert)
{
    char puffer[32];
    char* anfang = Zahltext(puffer + sizeof puffer, wert);
    inhalt.append(anfang, puffer + sizeof puffer - anfang);
}

} // namespace PdfZahl
