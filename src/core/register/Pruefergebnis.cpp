/*
 * Turns a check result into the hint column's text and back; reading recognises the kind by the
 * fixed wording at the text's ends.
 */
#include "register/Pruefergebnis.h"

namespace {

const QString Fehler = QStringLiteral("Fehler:");
const QString ExportNach = QStringLiteral("Export nach <");

} // namespace

QString tPruefergebnis::Hinweis() const
{
    switch (Art) {
    case tArt::Exportiert:
        return ExportNach + Text + QLatin1Char('>');
    case tArt::NichtMarkiert:
        // An unmarked row leaves no text, so AusHinweis reads it back as Besteht, not
        // NichtMarkiert.
        return QString();
    case tArt::Besteht:
    case tArt::Abgelehnt:
        break;
    }
    return Text;
}

tPruefergebnis tPruefergebnis::AusHinweis(const QString& hinweis)
{
    if (hinweis.startsWith(Fehler))
        return Abgelehnt(hinweis);
    if (hinweis.startsWith(ExportNach) && hinweis.endsWith(QLatin1Char('>')))
        return Exportiert(hinweis.mid(ExportNach.size(), hinweis.size() - ExportNach.size() - 1));
    return Besteht(hinweis);
}
