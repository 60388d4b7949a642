#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

/**
 * The program's locale: decimal separator and date and time formats. The program and its files are
 * German, so these are the German conventions whatever the system is set to.
 */
namespace Gebietsschema {

inline QLocale Locale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}
inline QChar Dezimaltrenner()
{
    return QLatin1Char(',');
}
inline QChar Datumstrenner()
{
    return QLatin1Char('.');
}
/** Short date with a four-digit year, as German office programs write it. */
inline QString KurzesDatumsformat()
{
    return QStringLiteral("dd.MM.yyyy");
}
inline QString LangesZeitformat()
{
    return QStringLiteral("HH:mm:ss");
}
inline QString KurzesZeitformat()
{
    return QStringLiteral("HH:mm");
}

} // namespace Gebietsschema
