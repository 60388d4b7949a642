/*
 * Walks the model's rows once and collects the numbers of the visible ones where a name or the
 * personnel number matches the search.
 */
#include "register/Registersuche.h"

#include "basis/TextRoutinen.h"
#include "register/RegisterModell.h"

namespace Registersuche {

QList<int> Treffer(const RegisterModell& modell, const QString& suche)
{
    QList<int> treffer;
    const TextRoutinen::tNamenssuche namenssuche(suche);
    const tSpalten& s = modell.Spalten();
    // Without a last name column nothing is searched, not even the personnel number.
    if (namenssuche.IstLeer() || s.NN_S() < 0)
        return treffer;
    // Teacher rows start at 1, so row 0 is never a hit.
    for (int zeile = 1; zeile < modell.Zeilenzahl(); ++zeile) {
        if (modell.IstZeileVersteckt(zeile))
            continue;
        // Both orders of the names hold each name alone too.
        const QString nachname = modell.Zelle(s.NN_S(), zeile);
        const QString vorname = modell.Zelle(s.VN_S(), zeile);
        if (namenssuche.Findet(vorname + QLatin1Char(' ') + nachname) || namenssuche.Findet(nachname + QStringLiteral(", ") + vorname) ||
            namenssuche.Findet(modell.Zelle(s.LN_S(), zeile)))
            treffer << zeile;
    }
    return treffer;
}

} // namespace Registersuche
