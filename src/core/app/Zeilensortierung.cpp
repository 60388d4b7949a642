/*
 * Sorts table rows by the contents of one column and carries the new order into a Qt model.
 * Schluessel parses each cell once into a key, Vergleiche compares two keys, and Reihenfolge sorts
 * row numbers rather than rows. OrdneZeilen then lets the model move its data and keeps the views'
 * indexes on their records. Keys must be built and compared with the same `art`, because it
 * decides which fields are filled.
 */
#include "app/Zeilensortierung.h"

#include "basis/Gebietsschema.h"
#include "basis/ZahlRoutinen.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

namespace Zeilensortierung {

namespace {

// Needs only "<" of the type. For bool, false comes before true, so unticked boxes precede ticked
// ones.
template <typename T> int Dreiweg(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::optional<QDate> Gueltig(int jahr, int monat, int tag)
{
    const QDate d(jahr, monat, tag);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace

std::optional<QDate> AlsDatum(const QString& text)
{
    // Plain shapes of digits are read directly: a click on a column of thousands of birth dates would
    // otherwise try every format on every cell.
    const QString t = text.trimmed();
    // Number and digit count of each part: "05.11.1987" gives 5, 11, 1987 and 2, 2, 4. The counts
    // tell the formats apart below.
    int teile[3] = {0, 0, 0};
    int stellen[3] = {0, 0, 0};
    int teil = 0;
    QChar trenner;
    bool einfach = !t.isEmpty();
    for (const QChar c : t) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        if (c.isDigit() && c.unicode() < 128) {
            // A fifth digit fits none of the shapes; the limit also keeps the number from
            // overflowing.
            if (stellen[teil] == 4) {
                einfach = false;
                break;
            }
            teile[teil] = teile[teil] * 10 + (c.unicode() - '0');
            ++stellen[teil];
        } else if ((c == u'.' || c == u'-' || c == u'/') && teil < 2 && stellen[teil] > 0 && (trenner.isNull() || c == trenner)) {
            // A separator needs a digit before it and must equal the first one, so "1..2" and
            // "1.2-2000" leave the quick path.
            trenner = c;
            ++teil;
        } else {
            einfach = false;
            break;
        }
    }
    if (einfach && teil == 2) {
        if (trenner == u'.' && stellen[0] <= 2 && stellen[1] <= 2 && stellen[2] == 4)
            return Gueltig(teile[2], teile[1], teile[0]);
        // Two-digit years belong to the 1900s: "05.11.87" is 5 November 1987.
        if (trenner == u'.' && stellen[0] == 2 && stellen[1] == 2 && stellen[2] == 2)
            return Gueltig(1900 + teile[2], teile[1], teile[0]);
        if (trenner == u'-' && stellen[0] == 4 && stellen[1] == 2 && stellen[2] == 2)
            return Gueltig(teile[0], teile[1], teile[2]);
    }
    if (einfach && teil == 1 && trenner == u'/') {
        // The digit counts decide which side is the year: "03/1999" and "99/03" both give 1 March
        // 1999. The first of the month stands in for the missing day.
        if (stellen[0] == 2 && stellen[1] == 4)
            return Gueltig(teile[1], teile[0], 1);
        if (stellen[0] == 2 && stellen[1] == 2)
            return Gueltig(1900 + teile[0], teile[1], 1);
    }
    // Only digits and separators can be a date in these formats; anything else is none.
    for (const QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'/' || c == u'+' || c.isSpace()))
            return std::nullopt;
    static const QStringList formate = {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("dd.MM.yy"),
                                        QStringLiteral("yyyy-MM-dd"), QStringLiteral("MM/yyyy"),  QStringLiteral("yy/MM")};
    for (const QString& f : formate) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

std::optional<double> AlsZahl(const QString& text)
{
    QLocale locale = Gebietsschema::Locale();
    // A text with group separators then counts as no number instead of being read with them
    // dropped.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double wert = locale.toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

QCollator Sammler()
{
    // Sort keys compare meaningfully only when they come from collators with the same settings, so
    // one collator should serve a whole column. Without numeric mode, "10" sorts before "9" as
    // text.
    QCollator sammler(Gebietsschema::Locale());
    sammler.setCaseSensitivity(Qt::CaseInsensitive);
    sammler.setNumericMode(false);
    return sammler;
}

tSchluessel Schluessel(tArt art, const QString& text, std::optional<bool> kaestchen, const QCollator& sammler)
{
    tSchluessel k;
    switch (art) {
    case tArt::Numerisch:
        k.Leer = text.isEmpty();
        k.HatKaestchen = kaestchen.has_value();
        k.Kaestchen = kaestchen.value_or(false);
        k.Zahl = ZahlRoutinen::LiesZahl(text);
        break;
    case tArt::Automatisch:
        k.Leer = text.trimmed().isEmpty();
        // An empty cell gets no sort key, so Vergleiche has to test `Leer` before it touches
        // `Text`.
        if (k.Leer)
            break;
        k.Datum = AlsDatum(text);
        if (const auto zahl = AlsZahl(text)) {
            k.HatZahl = true;
            k.Zahl = *zahl;
        }
        k.Text = sammler.sortKey(text);
        break;
    case tArt::Datum:
        k.Datum = AlsDatum(text);
        k.Text = sammler.sortKey(text);
        break;
    case tArt::TextOhneGrossKlein:
        k.Text = sammler.sortKey(text);
        break;
    }
    return k;
}

// Only the sign of the result counts: negative puts `x` first, 0 leaves both level.
int Vergleiche(tArt art, const tSchluessel& x, const tSchluessel& y)
{
    switch (art) {
    case tArt::Numerisch:
        // Check-box columns carry no text: their boxes decide.
        if (x.Leer && y.Leer && (x.HatKaestchen || y.HatKaestchen))
            return Dreiweg(x.Kaestchen, y.Kaestchen);
        return Dreiweg(x.Zahl, y.Zahl);
    case tArt::Automatisch:
        // Empty cells come before filled ones when ascending and after them when descending.
        if (x.Leer || y.Leer)
            return Dreiweg(!x.Leer, !y.Leer);
        if (x.Datum && y.Datum)
            return Dreiweg(*x.Datum, *y.Datum);
        if (x.HatZahl && y.HatZahl)
            return Dreiweg(x.Zahl, y.Zahl);
        return x.Text->compare(*y.Text);
    case tArt::Datum:
        if (x.Datum && y.Datum)
            return Dreiweg(*x.Datum, *y.Datum);
        // In a date column, cells without a readable date come before all dates; among themselves
        // they are ordered by text.
        if (x.Datum || y.Datum)
            return x.Datum ? 1 : -1;
        return x.Text->compare(*y.Text);
    case tArt::TextOhneGrossKlein:
        return x.Text->compare(*y.Text);
    }
    return 0;
}

// Entry i of the result is the old row that moves to position i.
std::vector<int> Reihenfolge(tArt art, const std::vector<tSchluessel>& schluessel, Qt::SortOrder richtung)
{
    std::vector<int> reihenfolge(schluessel.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    // Descending order turns the comparison round instead of reversing the finished list, so rows
    // with equal keys keep their present order in both directions.
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
        const int v = Vergleiche(art, schluessel[static_cast<size_t>(a)], schluessel[static_cast<size_t>(b)]);
        return richtung == Qt::AscendingOrder ? v < 0 : v > 0;
    });
    return reihenfolge;
}

} // namespace Zeilensortierung

// `reihenfolge` must name each row exactly once, and `umordnen` must arrange the data in that same
// order. The return value is the inverse, from old row to new: {2, 0, 1} gives {1, 2, 0}.
std::vector<int> SortierbaresModell::OrdneZeilen(const std::vector<int>& reihenfolge, const std::function<void()>& umordnen)
{
    // Must be sent before the data move, so that views can still save their state against the old
    // rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> neuePosition(reihenfolge.size());
    for (size_t neu = 0; neu < reihenfolge.size(); ++neu)
        neuePosition[static_cast<size_t>(reihenfolge[neu])] = static_cast<int>(neu);
    umordnen();
    // Selections and current cells are held as persistent indexes. Without this mapping they would
    // keep their row numbers and point at other records after the sort.
    const QModelIndexList alte = persistentIndexList();
    QModelIndexList neue;
    neue.reserve(alte.size());
    for (const QModelIndex& i : alte)
        neue << index(neuePosition[static_cast<size_t>(i.row())], i.column());
    changePersistentIndexList(alte, neue);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return neuePosition;
}
