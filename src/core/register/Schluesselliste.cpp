#include "register/Schluesselliste.h"
#include "basis/DateiRoutinen.h"

#include "basis/TextRoutinen.h"
#include "basis/Zeichensatz.h"
#include "platform/Dateinamen.h"

#include <QFile>

namespace Schluesselliste {

static QString Trimme(const QString& zeile)
{
    // Blanks and control characters at both ends, as the key file's lines are trimmed.
    qsizetype anfang = 0;
    qsizetype ende = zeile.size();
    // Codes up to 32 cover blanks, tabs and other control characters; a line of nothing else
    // shrinks to an empty string.
    while (anfang < ende && zeile.at(anfang).unicode() <= 32)
        ++anfang;
    while (ende > anfang && zeile.at(ende - 1).unicode() <= 32)
        --ende;
    return zeile.mid(anfang, ende - anfang);
}

QStringList LiesMAVS(const QString& hilfeOrdner)
{
    QStringList liste;
    const QString pfad = Dateinamen::FindeOhneGrossKlein(hilfeOrdner, DateiName);
    if (hilfeOrdner.isEmpty() || pfad.isEmpty())
        return liste;
    // A list of keys fills a few lines; anything but a regular file of a megabyte at most is none.
    QString fehler;
    const auto bytes = DateiRoutinen::LiesBegrenzt(pfad, 1024 * 1024, fehler);
    if (!bytes)
        return liste;
    const QString text = Zeichensatz::AusWindows1252(*bytes);
    QString rest = text;
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& roh : rest.split(QLatin1Char('\n'))) {
        const QString zeile = Trimme(roh);
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char(';')))
            continue;
        const QStringList felder = zeile.split(QLatin1Char(';'));
        liste << felder.value(0) + TextRoutinen::FeldTrenner + felder.value(1);
    }
    return liste;
}

} // namespace Schluesselliste
