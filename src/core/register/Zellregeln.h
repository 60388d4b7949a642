#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class Benutzerdialoge;
class Anwendungsdialoge;
class RegisterModell;

/**
 * The rules that act on the register while the user works in it: checking a typed key or mark,
 * correcting marks, row sums, the interplay of check boxes, cell colours, inserting and deleting rows.
 */
namespace Zellregeln {

/** The sum text: one decimal, 3 significant digits below 1000 hours, whole hours from 1000 on. */
QString SummenText(double summe);

/** What the key cell's selection button offers: the keys 1 to 4, always valid, then those of `slMAVS`. */
QStringList Schluesselauswahl(const QStringList& slMAVS);

/** Lets the user pick a key from `slMAVS`; the key of the chosen line, or nothing when cancelled. */
std::optional<QString> WaehleSchluessel(const QStringList& slMAVS, const QString& aktuell, Anwendungsdialoge& dialoge);

/**
 * Checks a finished edit of (spalte, zeile). `text` may be changed (a key chosen from the list, a mark
 * that its range does not allow emptied). False: the edit is refused and the cell keeps its text.
 */
bool asgMACellValidate(const RegisterModell& modell, int spalte, int zeile, QString& text, const QStringList& slMAVS, Anwendungsdialoge& dialoge);

/** The automatic mark correction of a row; true when the columns should be resized. */
bool MAKorrigieren(RegisterModell& modell, int zeile);
/** Whether month i (1 to 6) counts: its caption box is ticked, or it has none. */
bool MonatAktiv(const RegisterModell& modell, int i);
/** The sum of the active months of a row into "Su."; nothing while sums are locked or without register. */
void BerechneZeilenSumme(RegisterModell& modell, int zeile);
void BerechneAlleZeilenSummen(RegisterModell& modell);

/** After the user toggled the box of (spalte, zeile) to `angekreuzt`. */
void asgMACheckBoxChange(RegisterModell& modell, int spalte, int zeile, bool angekreuzt);

/** How a cell is drawn; an empty optional keeps the table's own colour. */
struct tZellfarbe {
    std::optional<QColor> Hintergrund;
    std::optional<QColor> Text;
};
/**
 * The colours of a cell of a teacher row. `fensterFarbe` is the system's window colour, `zeilenwechsel`
 * the background of odd rows, `markierungsbalken` the background of the current row.
 */
tZellfarbe asgMAGetCellColor(const RegisterModell& modell, int spalte, int zeile, int aktuelleZeile, const QColor& zeilenwechsel,
                             const QColor& fensterFarbe, const std::optional<QColor>& markierungsbalken = std::nullopt);

/**
 * "Zeile einfügen" at the current row; returns the new row, or -1 when nothing was inserted.
 * `bearbeitet`: a cell is being edited (then nothing happens).
 */
int ZeileEinfuegen(RegisterModell& modell, int aktuelleZeile, bool bearbeitet, Benutzerdialoge& dialoge);
/** "Zeile löschen" of the current row; true when it was removed. */
bool ZeileLoeschen(RegisterModell& modell, int aktuelleZeile, bool bearbeitet, Benutzerdialoge& dialoge);
/** "Hinweisspalte löschen" of one row. */
void LoescheHinweis(RegisterModell& modell, int zeile);

} // namespace Zellregeln
