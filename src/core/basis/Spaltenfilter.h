#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

/**
 * The filter conditions of a table: per column the set of values a row may show there. A row passes when
 * every filtered column holds one of its values; a column without a condition lets every row pass.
 */
class Spaltenfilter {
public:
    using Zellleser = std::function<QString(int spalte)>;

    bool IstLeer() const { return m_bedingungen.empty(); }
    bool HatBedingung(int spalte) const { return m_bedingungen.count(spalte) > 0; }
    /** The values a column lets pass; empty when the column is not filtered. */
    QSet<QString> Werte(int spalte) const;
    /** Sets a column's condition; an empty set removes it. */
    void Setze(int spalte, const QSet<QString>& werte);
    void Loesche() { m_bedingungen.clear(); }

    /** Whether a row passes, its cells read through `zelle`. */
    bool Passt(const Zellleser& zelle) const;

    /** The distinct texts, in German alphabetical order, as a filter list offers them. */
    static QStringList Werteliste(const QStringList& texte);

private:
    std::map<int, QSet<QString>> m_bedingungen;
};
