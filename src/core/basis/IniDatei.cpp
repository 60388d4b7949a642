/*
 * Holds INI text as a list of sections, each with its list of entries, and converts it from and to
 * text. AusText builds the object, Wert and Schreibe look up or change entries through Finde, and
 * AlsText writes everything out again. Comments, blank lines and lines that are neither section
 * nor entry are not stored, so a round trip loses them, while the order of sections and keys
 * stays.
 */
#include "basis/IniDatei.h"

#include <algorithm>

IniDatei IniDatei::AusText(const QString& text)
{
    IniDatei ini;
    // Points into m_abschnitte, whose growth may move the elements, so it is set anew after each
    // push_back. While it is null, before the first section, entries are skipped.
    Abschnitt* aktuell = nullptr;
    QString normiert = text;
    normiert.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normiert.startsWith(QChar(0xFEFF)))
        normiert.remove(0, 1);
    const QStringList zeilen = normiert.split(QLatin1Char('\n'));
    for (const QString& roh : zeilen) {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char(';')) || zeile.startsWith(QLatin1Char('#')))
            continue;
        if (zeile.startsWith(QLatin1Char('[')) && zeile.endsWith(QLatin1Char(']'))) {
            const QString name = zeile.mid(1, zeile.size() - 2).trimmed();
            // A section name seen before continues that section, under the spelling it had first.
            aktuell = ini.Finde(name);
            if (!aktuell) {
                ini.m_abschnitte.push_back({name, {}});
                aktuell = &ini.m_abschnitte.back();
            }
            continue;
        }
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        // Rejects a line without "=" (-1) and one with nothing before it (0). Only the first "="
        // divides: "a=b=c" is the key a with the value b=c.
        if (gleich <= 0 || !aktuell)
            continue;
        const QString name = zeile.left(gleich).trimmed();
        QString wert = zeile.mid(gleich + 1).trimmed();
        // A value in double quotes is what lies between them (blanks at its ends kept), as Windows reads it.
        if (wert.size() >= 2 && wert.startsWith(QLatin1Char('"')) && wert.endsWith(QLatin1Char('"')))
            wert = wert.mid(1, wert.size() - 2);
        // The first occurrence of a key counts, as Windows reads INI files.
        const bool vorhanden = std::any_of(aktuell->Eintraege.begin(), aktuell->Eintraege.end(),
                                           [&](const Eintrag& e) { return e.Name.compare(name, Qt::CaseInsensitive) == 0; });
        if (!vorhanden)
            aktuell->Eintraege.push_back({name, wert});
    }
    return ini;
}

namespace {

/**
 * A value as it stands after "=": a control character (a line break would begin a line of its own) as a
 * blank; in double quotes when blanks at its ends would be lost or it is quoted itself.
 */
QString Geschrieben(const QString& wert)
{
    QString w = wert;
    for (QChar& c : w)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    const bool inAnfuehrung = w.size() >= 2 && w.startsWith(QLatin1Char('"')) && w.endsWith(QLatin1Char('"'));
    // A value "x" that has its own quotes goes out as ""x""; AusText takes off one pair and has
    // the original again.
    if (w != w.trimmed() || inAnfuehrung)
        return QLatin1Char('"') + w + QLatin1Char('"');
    return w;
}

} // namespace

QString IniDatei::AlsText() const
{
    QString text;
    for (const Abschnitt& a : m_abschnitte) {
        text += QLatin1Char('[') + a.Name + QStringLiteral("]\r\n");
        for (const Eintrag& e : a.Eintraege)
            text += e.Name + QLatin1Char('=') + Geschrieben(e.Wert) + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    return text;
}

QStringList IniDatei::Abschnitte() const
{
    QStringList namen;
    for (const Abschnitt& a : m_abschnitte)
        namen << a.Name;
    return namen;
}

QStringList IniDatei::Schluessel(const QString& abschnitt) const
{
    QStringList namen;
    if (const Abschnitt* a = Finde(abschnitt))
        for (const Eintrag& e : a->Eintraege)
            namen << e.Name;
    return namen;
}

bool IniDatei::HatWert(const QString& abschnitt, const QString& schluessel) const
{
    return Wert(abschnitt, schluessel).has_value();
}

std::optional<QString> IniDatei::Wert(const QString& abschnitt, const QString& schluessel) const
{
    if (const Abschnitt* a = Finde(abschnitt))
        for (const Eintrag& e : a->Eintraege)
            if (e.Name.compare(schluessel, Qt::CaseInsensitive) == 0)
                return e.Wert;
    return std::nullopt;
}

// The default replaces only a missing section or key; an entry such as "a=" yields its empty
// value.
QString IniDatei::Lies(const QString& abschnitt, const QString& schluessel, const QString& vorgabe) const
{
    return Wert(abschnitt, schluessel).value_or(vorgabe);
}

// The value is stored as given; Geschrieben replaces control characters only when the text is
// made. An existing key keeps its spelling and place.
void IniDatei::Schreibe(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    Abschnitt* a = Finde(abschnitt);
    if (!a) {
        m_abschnitte.push_back({abschnitt, {}});
        a = &m_abschnitte.back();
    }
    for (Eintrag& e : a->Eintraege)
        if (e.Name.compare(schluessel, Qt::CaseInsensitive) == 0) {
            e.Wert = wert;
            return;
        }
    a->Eintraege.push_back({schluessel, wert});
}

// The result points into m_abschnitte and holds only until a section is added; null when there is
// none of that name.
IniDatei::Abschnitt* IniDatei::Finde(const QString& abschnitt)
{
    for (Abschnitt& a : m_abschnitte)
        if (a.Name.compare(abschnitt, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

const IniDatei::Abschnitt* IniDatei::Finde(const QString& abschnitt) const
{
    // The cast lets both forms share one search, which changes nothing itself.
    return const_cast<IniDatei*>(this)->Finde(abschnitt);
}
