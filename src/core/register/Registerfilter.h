#pragma once

#include "basis/Spaltenfilter.h"
#include "register/Registertabelle.h"

#include <functional>

/**
 * Which teacher rows the register shows: the column filters (per column the values a row may hold there)
 * and a condition on whole rows (only the rows the export would refuse, say). The register keeps which
 * rows are hidden; this says which should be.
 */
class Registerfilter {
public:
    using tZeilenbedingung = std::function<bool(int zeile)>;

    bool HatBedingung() const { return !m_spalten.IstLeer() || HatZeilenbedingung(); }
    bool HatZeilenbedingung() const { return static_cast<bool>(m_zeilenbedingung); }
    /** The values the column's filter lets pass; empty when the column is not filtered. */
    QSet<QString> Werte(int spalte) const { return m_spalten.Werte(spalte); }
    /** The column lets only rows pass whose value is one of `werte`; empty: no condition. */
    void Setze(int spalte, const QSet<QString>& werte) { m_spalten.Setze(spalte, werte); }
    void SetzeZeilenbedingung(tZeilenbedingung bedingung) { m_zeilenbedingung = std::move(bedingung); }
    /** Removes every condition; whether there was a row condition. */
    bool Loesche();

    /** Whether a teacher row passes, its cells' filter values read through `filterwert`. */
    bool Passt(int zeile, const Spaltenfilter::Zellleser& filterwert) const;

    /**
     * What a column's filter compares for a cell: its text, for a cell with a check box "angekreuzt" or
     * "nicht angekreuzt" after it.
     */
    static QString Filterwert(const tRegisterzelle& zelle);

private:
    Spaltenfilter m_spalten;
    tZeilenbedingung m_zeilenbedingung;
};
