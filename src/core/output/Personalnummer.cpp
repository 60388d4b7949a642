/*
 * Checks a personnel number rule by rule and returns the message of the first rule it breaks:
 * blank, first letter, length, digits only, check digit. The order matters, since the later steps
 * index into the text and calculate with digits that the earlier ones have assured.
 */
#include "output/Personalnummer.h"

namespace Personalnummer {

static QString Getrimmt(const QString& text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang).unicode() <= 32)
        ++anfang;
    while (ende > anfang && text.at(ende - 1).unicode() <= 32)
        --ende;
    return text.mid(anfang, ende - anfang);
}

QString PruefePersonalnummer(const QString& nummer)
{
    // Trimming serves this test alone, and passing it makes at(0) below valid. The other rules see
    // the text as given, so a leading blank fails the letter rule.
    if (Getrimmt(nummer).isEmpty())
        return QStringLiteral("Fehler: ZOF-Personalnummer fehlt");
    const QChar buchstabe = nummer.at(0);
    if (!QStringLiteral("BCDEP").contains(buchstabe))
        return QStringLiteral("Fehler: Personalnummer beginnt nicht mit \"B\",\"C\",\"D\",\"E\",\"P\"");
    const QString rest = nummer.mid(1);
    const bool tarif = buchstabe == QLatin1Char('P');
    if (tarif && rest.size() != 9)
        return QStringLiteral("Fehler: Personalnummer: Länge <> 10");
    if (!tarif && rest.size() != 7)
        return QStringLiteral("Fehler: Personalnummer: Länge <> 8");
    for (QChar c : rest)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("Fehler: Personalnummer: Zeichen falsch");

    auto ziffer = [&rest](int i) { return rest.at(i).unicode() - u'0'; };
    int summe = 0;
    if (tarif) {
        for (int i = 0; i < 8; ++i)
            summe += (9 - i) * ziffer(i);
    } else {
        // The letter counts as the digit 2 to 5 with weight 8.
        summe = 8 * (buchstabe.unicode() - u'B' + 2);
        for (int i = 0; i < 6; ++i)
            summe += (7 - i) * ziffer(i);
    }
    // B1234565 gives 8*2 + 7*1 + 6*2 + 5*3 + 4*4 + 3*5 + 2*6 = 93, and 93 % 11 = 5 matches the
    // last digit. With P the letter stays out of the sum.
    int pruefziffer = summe % 11;
    // A remainder of 10 does not fit into one digit and counts as 0.
    if (pruefziffer == 10)
        pruefziffer = 0;
    if (pruefziffer != ziffer(static_cast<int>(rest.size()) - 1))
        return QStringLiteral("Fehler: Personalnummer: Prüfziffer falsch");
    return QString();
}

} // namespace Personalnummer
