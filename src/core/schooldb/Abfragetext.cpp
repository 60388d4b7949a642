#include "schooldb/Abfragetext.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace Abfragetext {

namespace {

QString MitLeerzeichen(const QString& text)
{
    return text.startsWith(QLatin1Char(' ')) ? text : QLatin1Char(' ') + text;
}

} // namespace

// The condition text has to bring its own WHERE, because the filter that follows it begins with
// AND. With "WHERE Aktiv = 1" and 12 the lines after the select text are " WHERE Aktiv = 1" and "
// AND SchulnrEigner = 12".
QStringList Zeilen(const QString& auswahl, const QString& bedingung, const QString& ordnung, std::optional<int> schulnummer)
{
    QStringList zeilen{auswahl};
    if (!bedingung.isEmpty()) {
        zeilen << MitLeerzeichen(bedingung);
        if (schulnummer)
            zeilen << QStringLiteral(" AND SchulnrEigner = ") + QString::number(*schulnummer);
    } else if (schulnummer) {
        zeilen << QStringLiteral(" WHERE SchulnrEigner = ") + QString::number(*schulnummer);
    }
    if (!ordnung.isEmpty())
        zeilen << MitLeerzeichen(ordnung);
    return zeilen;
}

bool IstName(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return muster.match(name).hasMatch();
}

std::optional<tAbfrage> Lies(const QStringList& zeilen, QString& fehler)
{
    const QString text = zeilen.join(QLatin1Char(' ')).simplified();
    static const QRegularExpression gesamt(
        QStringLiteral(
            "^SELECT \\* FROM \\[?([A-Za-z_][A-Za-z0-9_]*)\\]?(?: WHERE (.+?))?(?: ORDER BY \\[?([A-Za-z_][A-Za-z0-9_]*)\\]?(?: (ASC|DESC))?)?;?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto treffer = gesamt.match(text);
    if (!treffer.hasMatch()) {
        fehler = QStringLiteral("Abfrage wird nicht unterstützt: ") + text;
        return std::nullopt;
    }
    tAbfrage abfrage;
    abfrage.Tabelle = treffer.captured(1);
    abfrage.Sortierung = treffer.captured(3);
    abfrage.Absteigend = treffer.captured(4).compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
    if (treffer.hasCaptured(2)) {
        static const QRegularExpression und(QStringLiteral(" AND "), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression vergleich(QStringLiteral("^\\[?([A-Za-z_][A-Za-z0-9_]*)\\]? ?= ?(?:'((?:[^']|'')*)'|(-?\\d+))$"));
        for (const QString& teil : treffer.captured(2).split(und)) {
            const auto v = vergleich.match(teil.trimmed());
            if (!v.hasMatch()) {
                fehler = QStringLiteral("Bedingung wird nicht unterstützt: ") + teil.trimmed();
                return std::nullopt;
            }
            tAbfrage::tBedingung b;
            b.Spalte = v.captured(1);
            if (v.hasCaptured(3))
                b.Wert = v.captured(3).toLongLong();
            else
                b.Wert = v.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"));
            abfrage.Bedingungen.push_back(b);
        }
    }
    return abfrage;
}

namespace {

bool IstZahl(const QVariant& wert)
{
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The type of the condition's value picks the comparison: the number 12 also matches a text cell
// "12.0", whereas the text '12' needs a cell that reads "12".
bool Passt(const QVariant& zelle, const QVariant& wert)
{
    if (zelle.isNull())
        return false;
    if (IstZahl(wert)) {
        bool ok = false;
        const double z = zelle.toDouble(&ok);
        return ok && z == wert.toDouble();
    }
    return zelle.toString().compare(wert.toString(), Qt::CaseInsensitive) == 0;
}

/** Jet's order: NULL before everything, numbers by value, dates by time, texts ignoring case. */
int Vergleiche(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (IstZahl(a) && IstZahl(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Any other pair compares as text, a number against a text included, so the number 10 comes
    // before the text "9".
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

} // namespace

bool Wende(const tAbfrage& abfrage, tAbfrageErgebnis& ergebnis, QString& fehler)
{
    // All column names are resolved before a row is touched, so an unknown name returns false with
    // the rows unchanged.
    std::vector<std::pair<int, QVariant>> bedingungen;
    for (const tAbfrage::tBedingung& b : abfrage.Bedingungen) {
        const int spalte = ergebnis.Spalte(b.Spalte);
        if (spalte < 0) {
            fehler = QStringLiteral("Die Spalte \"%1\" gibt es in der Tabelle nicht.").arg(b.Spalte);
            return false;
        }
        bedingungen.emplace_back(spalte, b.Wert);
    }
    int sortierung = -1;
    if (!abfrage.Sortierung.isEmpty()) {
        sortierung = ergebnis.Spalte(abfrage.Sortierung);
        if (sortierung < 0) {
            fehler = QStringLiteral("Die Spalte \"%1\" gibt es in der Tabelle nicht.").arg(abfrage.Sortierung);
            return false;
        }
    }
    std::erase_if(ergebnis.Zeilen, [&](const QVariantList& zeile) {
        return !std::all_of(bedingungen.begin(), bedingungen.end(), [&](const auto& b) { return Passt(zeile.value(b.first), b.second); });
    });
    if (sortierung >= 0)
        std::stable_sort(ergebnis.Zeilen.begin(), ergebnis.Zeilen.end(), [&](const QVariantList& a, const QVariantList& b) {
            const int v = Vergleiche(a.value(sortierung), b.value(sortierung));
            // Descending tests v > 0 instead of reversing the sorted rows, so equal rows keep
            // their order here too; NULL then comes last.
            return abfrage.Absteigend ? v > 0 : v < 0;
        });
    return true;
}

} // namespace Abfragetext
