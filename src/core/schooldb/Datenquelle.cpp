/*
 * Finds a result column by name; the first match wins.
 */
#include "schooldb/Datenquelle.h"

int tAbfrageErgebnis::Spalte(const QString& name) const
{
    for (int i = 0; i < Spalten.size(); ++i)
        if (Spalten.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
