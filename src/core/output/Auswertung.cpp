/*
 * Condenses the overview table into hours per mark and month, a ranking of the teachers and a
 * total. AusRegister builds the overview and the list of counted months, and AusUebersicht does
 * the calculation from these alone. Row 0 of the overview supplies the month captions, and every
 * later row is one teacher.
 */
#include "output/Auswertung.h"

#include "app/Zeilensortierung.h"
#include "basis/ZahlRoutinen.h"
#include "register/RegisterModell.h"
#include "register/Zellregeln.h"

#include <algorithm>
#include <map>

namespace Auswertung {

// `monat` is an index into Monate, counted from 0, unlike the month numbers 1 to 6 used below; an
// index out of range throws.
double tAuswertung::MonatsSumme(int monat) const
{
    double summe = 0;
    for (const auto& jeMonat : Stunden)
        summe += jeMonat.at(static_cast<size_t>(monat));
    return summe;
}

tAuswertung AusUebersicht(const tUebersicht& u, const tSpalten& s, const std::vector<bool>& aktiv)
{
    // The overview has every column of the register, in the register's places.
    const int summenspalte = s.SU_S();
    tAuswertung a;
    // The mark stands one column to the right of its month, hence the + 1. If a needed column is
    // missing, the result stays empty.
    if (u.Zeilenzahl() < 1 || summenspalte < 0 || s.NN_S() < 0 || Spaltenrollen::GMS(s, 6) + 1 >= u.Spaltenzahl() || summenspalte >= u.Spaltenzahl())
        return a;
    std::vector<int> monate;
    for (int i = 1; i <= 6; ++i)
        if (static_cast<size_t>(i - 1) < aktiv.size() && aktiv[static_cast<size_t>(i - 1)]) {
            // Column and caption are added together, so index m means the same month in `monate`,
            // in a.Monate and in each row of a.Stunden.
            monate.push_back(Spaltenrollen::GMS(s, i));
            a.Monate << u.Text(0, Spaltenrollen::GMS(s, i));
        }
    std::map<QString, std::vector<double>> jeMerkmal;
    for (int z = 1; z < u.Zeilenzahl(); ++z) {
        for (size_t m = 0; m < monate.size(); ++m) {
            const double stunden = ZahlRoutinen::LiesZahl(u.Text(z, monate[m]));
            // Skipped before the map is touched, so a mark without hours creates no row.
            if (stunden == 0)
                continue;
            const QString merkmal = u.Text(z, monate[m] + 1).trimmed();
            auto& reihe = jeMerkmal[merkmal.isEmpty() ? QString() : merkmal];
            // A new mark starts with zeros for all counted months; for a known one this changes
            // nothing.
            reihe.resize(monate.size());
            reihe[m] += stunden;
        }
        // The row's total comes from the overview's own sum column, not from the months added
        // above. Rows with a sum of 0 stay in the list.
        const double summe = ZahlRoutinen::LiesZahl(u.Text(z, summenspalte));
        const QString nachname = u.Text(z, s.NN_S()).trimmed();
        const QString vorname = s.VN_S() >= 0 ? u.Text(z, s.VN_S()).trimmed() : QString();
        a.Lehrkraefte.push_back({vorname.isEmpty() ? nachname : nachname + QStringLiteral(", ") + vorname, summe});
        a.Summe += summe;
    }
    // Hours without a mark first (the empty key sorts first), then the marks in order.
    for (auto& [merkmal, stunden] : jeMerkmal) {
        a.Merkmale << (merkmal.isEmpty() ? OhneMerkmal : merkmal);
        stunden.resize(monate.size());
        a.Stunden.push_back(std::move(stunden));
    }
    const QCollator sammler = Zeilensortierung::Sammler();
    // Names with equal hours follow the program's collation; rows equal in both keep the order of
    // the overview.
    std::stable_sort(a.Lehrkraefte.begin(), a.Lehrkraefte.end(), [&](const tLehrkraft& x, const tLehrkraft& y) {
        return x.Stunden != y.Stunden ? x.Stunden > y.Stunden : sammler.compare(x.Name, y.Name) < 0;
    });
    return a;
}

tAuswertung AusRegister(const RegisterModell& modell)
{
    // The months the row sums count.
    std::vector<bool> aktiv;
    for (int i = 1; i <= 6; ++i)
        aktiv.push_back(Zellregeln::MonatAktiv(modell, i));
    return AusUebersicht(Uebersicht::AusRegister(modell), modell.Spalten(), aktiv);
}

} // namespace Auswertung
