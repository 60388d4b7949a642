/*
 * Lets a row pass only if the column filters and the row condition, where one is set, both accept
 * it, and builds the cell text to compare.
 */
#include "register/Registerfilter.h"

bool Registerfilter::Loesche()
{
    m_spalten.Loesche();
    return static_cast<bool>(std::exchange(m_zeilenbedingung, nullptr));
}

bool Registerfilter::Passt(int zeile, const Spaltenfilter::Zellleser& filterwert) const
{
    // The condition is tested before the call because an empty std::function throws.
    return m_spalten.Passt(filterwert) && (!m_zeilenbedingung || m_zeilenbedingung(zeile));
}

QString Registerfilter::Filterwert(const tRegisterzelle& zelle)
{
    if (!zelle.Kaestchen)
        return zelle.Text;
    const QString kaestchen = *zelle.Kaestchen ? QStringLiteral("angekreuzt") : QStringLiteral("nicht angekreuzt");
    return zelle.Text.isEmpty() ? kaestchen : zelle.Text + QStringLiteral(" — ") + kaestchen;
}
