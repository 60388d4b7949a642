/*
 * Turns typed text into numbers and numbers into text, with the decimal character that
 * Gebietsschema supplies. Reading goes in two steps: NormiereZahl reduces the text to a sign,
 * digits and decimal character, and LiesZahl converts what is left. FormatiereZahl rounds on a
 * string of decimal digits, first to the significant digits and then to the decimals. ZahlText
 * writes integers and leaves the padding to TextRoutinen::AufLaenge.
 */
#include "basis/ZahlRoutinen.h"

#include "basis/Gebietsschema.h"
#include "basis/TextRoutinen.h"

#include <algorithm>
#include <cmath>

namespace ZahlRoutinen {

static bool IstZiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Works from the left and keeps the number at the start of the text: ",5" becomes "0,5" and "12-5"
// becomes "12" where the decimal character is a comma.
QString NormiereZahl(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const QChar s = Gebietsschema::Dezimaltrenner();
    QString r = text;
    r.remove(QLatin1Char('$'));

    auto entferneFuehrende = [&r](const QString& zeichen) {
        qsizetype i = 0;
        while (i < r.size() && zeichen.contains(r.at(i)))
            ++i;
        r.remove(0, i);
    };
    entferneFuehrende(QStringLiteral(" +"));
    if (r.startsWith(QLatin1Char('-'))) {
        // The minus is taken off together with any blanks and signs behind it and put back once,
        // so "- 5" and "--5" both become "-5". A sign with nothing behind it gives an empty text.
        entferneFuehrende(QStringLiteral(" +-"));
        if (r.isEmpty())
            return QString();
        if (r.startsWith(s))
            r.prepend(QLatin1Char('0'));
        r.prepend(QLatin1Char('-'));
    }
    // Point and comma both count as the decimal character, whichever the locale uses.
    if (s == QLatin1Char('.'))
        r.replace(QLatin1Char(','), QLatin1Char('.'));
    else
        r.replace(QLatin1Char('.'), s);
    if (r.isEmpty())
        return QString();
    if (r.startsWith(s))
        r.prepend(QLatin1Char('0'));
    const qsizetype leer = r.indexOf(QLatin1Char(' '));
    if (leer >= 0)
        r.truncate(leer);
    qsizetype ende = 0;
    while (ende < r.size()) {
        const QChar c = r.at(ende);
        // A minus is allowed only in first place; any later one ends the number as a letter does.
        if (c == QLatin1Char('-') ? ende > 0 : !(IstZiffer(c) || c == s))
            break;
        ++ende;
    }
    r.truncate(ende);
    if (r.endsWith(s))
        r.chop(1);
    return r;
}

double LiesZahl(const QString& text)
{
    QLocale locale = Gebietsschema::Locale();
    // Without this option the conversion would skip group separators instead of failing on them.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double wert = locale.toDouble(NormiereZahl(text), &ok);
    return ok ? wert : 0.0;
}

// For 1234.5 with 3 digits and 2 decimals, the digits round to "123" with exponent 3. That is 4
// integer digits for 3 allowed ones, so the exponent form "1,23E03" comes out.
QString FormatiereZahl(int stellen, int nachkomma, double wert)
{
    // Tiny remains of a calculation count as exactly zero and show neither digits nor a sign.
    if (std::fabs(wert) < 1e-13)
        wert = 0.0;
    stellen = std::clamp(stellen, 1, 18);
    nachkomma = std::clamp(nachkomma, 0, 18);
    const QChar s = Gebietsschema::Dezimaltrenner();
    if (!std::isfinite(wert))
        return std::isnan(wert) ? QStringLiteral("NAN") : (wert > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));

    const bool negativ = std::signbit(wert) && wert != 0.0;
    // The decimal digits of the value as the double holds it (15 significant digits), then rounded half
    // away from zero to the requested number of significant digits.
    const QString e = QString::number(std::fabs(wert), 'e', 14);
    // Format 'e' writes 1234.5 as "1.23450000000000e+03": the digit before the point and the 14
    // behind it are joined, and the exponent is read separately.
    QString ziffern = e.left(1) + e.mid(2, 14);
    int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    if (wert == 0.0) {
        ziffern = QString(stellen, QLatin1Char('0'));
        exponent = 0;
    } else {
        QString gerundet = ziffern.left(stellen);
        if (ziffern.at(stellen) >= QLatin1Char('5')) {
            int i = stellen - 1;
            while (i >= 0 && gerundet.at(i) == QLatin1Char('9')) {
                gerundet[i] = QLatin1Char('0');
                --i;
            }
            if (i < 0) {
                // All digits were nines: 9.996 to 3 digits turns "999" into "000", then "1000",
                // cut to "100", and the exponent rises from 0 to 1.
                gerundet.prepend(QLatin1Char('1'));
                gerundet.chop(1);
                ++exponent;
            } else {
                gerundet[i] = QChar(gerundet.at(i).unicode() + 1);
            }
        }
        ziffern = gerundet;
    }
    // The number of digits before the decimal point; zero or negative for values below 1, for
    // example -1 for 0.05.
    const int ganzStellen = exponent + 1;
    QString text;
    if (ganzStellen > stellen) {
        QString mantisse = ziffern;
        while (mantisse.size() > 1 && mantisse.endsWith(QLatin1Char('0')))
            mantisse.chop(1);
        text = mantisse.left(1);
        if (mantisse.size() > 1)
            text += s + mantisse.mid(1);
        // In this form `nachkomma` sets the least number of digits of the exponent, filled with
        // zeros.
        const QString exp = QString::number(std::abs(exponent)).rightJustified(nachkomma, QLatin1Char('0'));
        text += QLatin1Char('E') + (exponent < 0 ? QStringLiteral("-") : QString()) + exp;
    } else {
        // Significant digits placed around the decimal point; places past them are zeros.
        QString ganz;
        QString bruch;
        // At least one integer place is written, so a value below 1 gets its "0" before the
        // decimal character.
        for (int pos = std::max(ganzStellen, 1) - 1; pos >= 0; --pos) {
            const int index = ganzStellen - 1 - pos;
            ganz += (index >= 0 && index < ziffern.size()) ? ziffern.at(index) : QLatin1Char('0');
        }
        for (int k = 1; k <= nachkomma; ++k) {
            const int index = ganzStellen - 1 + k;
            bruch += (index >= 0 && index < ziffern.size()) ? ziffern.at(index) : QLatin1Char('0');
        }
        // Digits beyond the decimals are dropped after rounding half away from zero on them.
        const int naechster = ganzStellen + nachkomma;
        if (naechster >= 0 && naechster < ziffern.size() && ziffern.at(naechster) >= QLatin1Char('5')) {
            // Both parts are rounded as one string so that a carry crosses the decimal point. For
            // 9.96 with one decimal, "99" becomes "00" and then "100"; the last digit goes back to
            // the decimals and the rest is "10", giving "10,0".
            QString alles = ganz + bruch;
            int i = static_cast<int>(alles.size()) - 1;
            while (i >= 0 && alles.at(i) == QLatin1Char('9')) {
                alles[i] = QLatin1Char('0');
                --i;
            }
            if (i < 0)
                alles.prepend(QLatin1Char('1'));
            else
                alles[i] = QChar(alles.at(i).unicode() + 1);
            ganz = alles.left(alles.size() - bruch.size());
            bruch = alles.right(bruch.size());
        }
        text = ganz;
        if (nachkomma > 0)
            text += s + bruch;
        // A value whose digits all round away gets no minus: -0.04 with one decimal is "0,0", not
        // "-0,0".
        bool nurNullen = true;
        for (QChar c : text)
            if (IstZiffer(c) && c != QLatin1Char('0'))
                nurNullen = false;
        if (nurNullen)
            return text;
    }
    return negativ ? QLatin1Char('-') + text : text;
}

// 7 with width 3 gives "007"; width -1 writes the number unpadded. The padding also applies to the
// empty text, so only a width of 0 or less leaves it empty.
QString ZahlText(qint64 wert, qint64 leerWert, int breite)
{
    const QString text = wert == leerWert ? QString() : QString::number(wert);
    return TextRoutinen::AufLaenge(text, breite, QStringLiteral("R"), QLatin1Char('0'));
}

} // namespace ZahlRoutinen
