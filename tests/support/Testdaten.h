#pragma once

#include "app/MADat.h"
#include "auxiliary/Schluesseleinstellungen.h"

#include <QtGlobal>

/** Data many tests share. */
namespace Testdaten {

/** The six months of the sample register: May to October 2026. */
inline tMonate Monate()
{
    return {QStringLiteral("26/05"), QStringLiteral("26/06"), QStringLiteral("26/07"),
            QStringLiteral("26/08"), QStringLiteral("26/09"), QStringLiteral("26/10")};
}

/** The key settings the tests run with (ZANTOR_SCHLUESSEL, set by the test runner). */
inline tSchluesselEinstellungen Schluessel()
{
    QString fehler;
    const auto s = Schluesseleinstellungen::Lade(Schluesseleinstellungen::Pfad(), fehler);
    if (!s)
        qFatal("%s", qPrintable(fehler));
    return *s;
}

} // namespace Testdaten
