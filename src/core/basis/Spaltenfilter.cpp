/*
 * Keeps the allowed values per column and tests rows against them. Setze never stores an empty
 * set, so the keys of the map are exactly the filtered columns.
 */
#include "Spaltenfilter.h"

#include "Gebietsschema.h"

#include <QCollator>

#include <algorithm>

QSet<QString> Spaltenfilter::Werte(int spalte) const
{
    const auto it = m_bedingungen.find(spalte);
    return it == m_bedingungen.end() ? QSet<QString>() : it->second;
}

void Spaltenfilter::Setze(int spalte, const QSet<QString>& werte)
{
    // A stored empty set would contain no text and so block every row.
    if (werte.isEmpty())
        m_bedingungen.erase(spalte);
    else
        m_bedingungen[spalte] = werte;
}

bool Spaltenfilter::Passt(const Zellleser& zelle) const
{
    // Without conditions all_of is true; otherwise reading stops at the first column that fails.
    return std::all_of(m_bedingungen.begin(), m_bedingungen.end(),
                       [&](const auto& bedingung) { return bedingung.second.contains(zelle(bedingung.first)); });
}

QStringList Spaltenfilter::Werteliste(const QStringList& texte)
{
    const QSet<QString> menge(texte.begin(), texte.end());
    QStringList werte(menge.begin(), menge.end());
    QCollator sammler(Gebietsschema::Locale());
    // Runs of digits compare by value: "Kurs 2" comes before "Kurs 10".
    sammler.setNumericMode(true);
    std::sort(werte.begin(), werte.end(), [&](const QString& a, const QString& b) {
        const int v = sammler.compare(a, b);
        // Texts the collator rates equal need this second comparison, since the set delivers them
        // in no fixed order.
        return v != 0 ? v < 0 : a < b;
    });
    return werte;
}
