#include "app/Formularfelder.h"

#include "basis/TextRoutinen.h"

#include <QRegularExpression>

#include <algorithm>

namespace Formularfelder {

const tFeld* Finde(QStringView name)
{
    for (const tFeld& f : Felder)
        if (name == QStringView(f.Name))
            return &f;
    return nullptr;
}

QString Wert(const tFeld& feld, const tZOFParameter& parameter)
{
    if (feld.Schalter)
        return parameter.*(feld.Schalter) ? QStringLiteral("1") : QStringLiteral("0");
    return parameter.*(feld.Text);
}

QString Eingabemuster(const tFeld& feld)
{
    switch (feld.Regel) {
    case tRegel::Ziffern:
    case tRegel::Minuten:
        return QStringLiteral("[0-9]{0,%1}").arg(feld.Laenge);
    case tRegel::Schulform:
        // "15" or "17" cannot be typed.
        return QStringLiteral("0[1-9]|1[0-4]|16");
    case tRegel::Frei:
    case tRegel::Schalter:
        break;
    }
    return QString();
}

QString Pruefe(const tFeld& feld, const QString& wert)
{
    const QString name = QString::fromUtf16(feld.Name);
    // A line break would start a new line of the settings file (a section or key of its own).
    if (std::any_of(wert.begin(), wert.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("Der Wert für ") + name + QStringLiteral(" enthält einen Zeilenumbruch oder ein Steuerzeichen; das ist nicht erlaubt.");
    if (feld.Regel == tRegel::Schalter) {
        static const QStringList gueltig = {QStringLiteral("1"), QStringLiteral("j"), QStringLiteral("ja"),
                                            QStringLiteral("0"), QStringLiteral("n"), QStringLiteral("nein")};
        return gueltig.contains(wert.trimmed().toLower()) ? QString()
                                                          : QStringLiteral("Ungültiger Wert für ") + name + QStringLiteral(": ") +
                                                                TextRoutinen::InAnfuehrung(wert) + QStringLiteral(" (1 oder 0)");
    }
    if (feld.Laenge > 0 && wert.size() > feld.Laenge)
        return QStringLiteral("Der Wert für ") + name + QStringLiteral(" ist zu lang: höchstens ") + QString::number(feld.Laenge) +
               QStringLiteral(" Zeichen.");
    if (wert.isEmpty())
        return QString();
    const bool ziffern = std::all_of(wert.begin(), wert.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if ((feld.Regel == tRegel::Ziffern || feld.Regel == tRegel::Minuten || feld.Regel == tRegel::Schulform) && !ziffern)
        return QStringLiteral("Der Wert für ") + name + QStringLiteral(" darf nur Ziffern enthalten.");
    // The office knows the school forms 01 to 14 and 16; any other fails every trainee's export.
    if (feld.Regel == tRegel::Schulform && !QRegularExpression(QRegularExpression::anchoredPattern(Eingabemuster(feld))).match(wert).hasMatch())
        return QStringLiteral("Ungültige Schulform: ") + TextRoutinen::InAnfuehrung(wert) + QStringLiteral(" (01 bis 14 oder 16)");
    return QString();
}

} // namespace Formularfelder
