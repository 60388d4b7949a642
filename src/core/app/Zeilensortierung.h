#pragma once

#include <QAbstractTableModel>
#include <QCollator>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

/**
 * Sorting the rows of a table as the register and the selection dialog do: what a cell is compared by
 * (its key, made once per sort), how two keys compare, the stable order, and the move of the model's rows
 * with their persistent indexes (a view's current row among them).
 */
namespace Zeilensortierung {

enum class tArt {
    Numerisch,          ///< the number the text reads as (blank: 0); cells without text by their check box
    TextOhneGrossKlein, ///< German collation, ignoring case
    Automatisch,        ///< blank cells first; two dates as dates, two numbers as numbers, anything else as text
    Datum,              ///< two dates as dates, a date after a text, two texts as texts
};

/** What a cell is compared by when its column is sorted. */
struct tSchluessel {
    bool Leer = false;
    bool HatKaestchen = false;
    bool Kaestchen = false;
    bool HatZahl = false;
    double Zahl = 0;
    std::optional<QDate> Datum;
    std::optional<QCollatorSortKey> Text;
};

/**
 * A date as the tables show one: "dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy" (19yy), "yyyy-MM-dd", and the
 * months of a billing period "MM/yyyy" and "yy/MM" (the first of the month). Anything else is none.
 */
std::optional<QDate> AlsDatum(const QString& text);
/** A number as a cell shows it in the program's language ("12", "12,5", "-3"; no group separators). */
std::optional<double> AlsZahl(const QString& text);

/** The collation every sort compares texts with: the program's language, ignoring case. */
QCollator Sammler();
/** The key of a cell's text and its check box (none: the cell has no box). */
tSchluessel Schluessel(tArt art, const QString& text, std::optional<bool> kaestchen, const QCollator& sammler);
/** Below zero when `x` comes first in ascending order, zero when both are alike. */
int Vergleiche(tArt art, const tSchluessel& x, const tSchluessel& y);
/** The positions 0 … n-1 of the keys in sorted order; alike keys keep their order (stable). */
std::vector<int> Reihenfolge(tArt art, const std::vector<tSchluessel>& schluessel, Qt::SortOrder richtung);

} // namespace Zeilensortierung

/** A table model whose rows a sort reorders. */
class SortierbaresModell : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

protected:
    /**
     * Puts the rows into a new order (`reihenfolge[neu]` is the old position of a row): `umordnen` moves
     * the model's own rows, the views hear of the new layout and the persistent indexes follow their
     * rows. Returns each old row's new position.
     */
    std::vector<int> OrdneZeilen(const std::vector<int>& reihenfolge, const std::function<void()>& umordnen);
};
