#pragma once

#include "auxiliary/Schluesseleinstellungen.h"
#include "register/RegisterModell.h"

#include <cstdio>
#include <optional>

/** The key of the register files, from the key file as the program finds it; what is wrong is printed. */
inline std::optional<QString> Registerschluessel()
{
    QString fehler;
    const auto schluessel = Schluesseleinstellungen::Lade(Schluesseleinstellungen::Pfad(), fehler);
    if (!schluessel) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return std::nullopt;
    }
    return schluessel->Dateischluessel;
}

/**
 * The register the benchmarks start from, as a school's looks: `zeilen` teachers in the 23 columns, names
 * in several scripts, birth date, personnel number, six months of hours and marks, the include and SdU
 * boxes and a hint of about 40 characters. Built as loading a file builds it: not a step of the history.
 */
inline void FuelleBeispielregister(RegisterModell& modell, int zeilen)
{
    RegisterModell::tNeuerStand neu(modell);
    modell.SetUpsgMA({QStringLiteral("26/05"), QStringLiteral("26/06"), QStringLiteral("26/07"), QStringLiteral("26/08"), QStringLiteral("26/09"),
                      QStringLiteral("26/10")},
                     0);
    modell.SetzeZeilenzahl(zeilen + 1);
    const tSpalten& s = modell.Spalten();
    static const char16_t* const vornamen[] = {u"Jürgen", u"Zoë", u"Łukasz", u"Ayşe", u"Αλέξανδρος", u"Мария", u"Nguyễn"};
    for (int z = 1; z <= zeilen; ++z) {
        modell.SetzeZelle(0, z, QString::number(z));
        modell.SetzeKaestchen(0, z, true);
        modell.SetzeKaestchen(s.UV_S(), z, true);
        modell.SetzeZelle(s.NN_S(), z, QStringLiteral("Müller-Lüdenscheidt %1").arg(z));
        modell.SetzeZelle(s.VN_S(), z, QString::fromUtf16(vornamen[z % 7]));
        modell.SetzeZelle(s.GD_S(), z, QStringLiteral("01.02.1970"));
        modell.SetzeZelle(s.LN_S(), z, QStringLiteral("B%1").arg(1000000 + z));
        modell.SetzeZelle(s.VS_S(), z, QStringLiteral("1"));
        for (int i = 1; i <= 6; ++i) {
            modell.SetzeZelle(modell.GMS(i), z, QStringLiteral("%1,5").arg(i));
            modell.SetzeZelle(modell.GMS(i) + 1, z, QStringLiteral("A"));
        }
        modell.SetzeZelle(s.HW_S(), z, QStringLiteral("Export nach <ZOF_SdU_Müller_%1.pdf>").arg(z, 6, 10, QLatin1Char('0')));
    }
}
