#pragma once

#include "app/Zeilensortierung.h"
#include "basis/Spaltenfilter.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>

#include <set>
#include <vector>

class Anwendungsdialoge;

/** What a caller hands to the selection dialog. Column numbers in the sets count 0 = "#", k = field k. */
struct tAuswahlParameter {
    QStringList Liste;    ///< rows, fields joined by " — "
    QString Titel;        ///< window caption
    QString Vorauswahl;   ///< preselection
    QString SpaltenTitel; ///< titles separated by ";"
    bool MehrfachAuswahl = false;
    int Rueckgabe = 0;
    std::set<int> CA; ///< centred columns
    std::set<int> RA; ///< right-aligned columns
    std::set<int> NT; ///< numerically sorted columns
    std::set<int> DT; ///< columns sorted as dates
    int PreSort = 0;
    bool NurAnzeige = false;
};

/**
 * The grid of the selection dialog: a header of titles, one row per list entry with its 1-based position
 * ("#") and its fields, and in multiple selection a check-box column in front. Sorting, marking, the
 * preselection and the filters work here, so that the dialog only draws and forwards.
 */
class AuswahlModell : public SortierbaresModell {
    Q_OBJECT

public:
    explicit AuswahlModell(const tAuswahlParameter& parameter, QObject* parent = nullptr);

    bool MehrfachAuswahl() const { return m_mehrfach; }
    /** 1 in multiple selection: the grid column of column number k is k + MSOS. */
    int MSOS() const { return m_mehrfach ? 1 : 0; }
    int AuswahlSpalte() const { return m_auswahlSpalte; }
    void SetzeAuswahlSpalte(int spalte) { m_auswahlSpalte = spalte; }
    /** Number of data columns (fields). */
    int Felder() const { return m_felder; }
    int Zeilen() const { return static_cast<int>(m_zeilen.size()); }

    /** The text of a grid cell of a data row (row from 0); the "#" column holds the 1-based list position. */
    QString Zelle(int gridSpalte, int zeile) const;
    /** The 0-based index in the list as handed over. */
    int ListenIndex(int zeile) const { return m_zeilen[static_cast<size_t>(zeile)].ListenIndex; }
    bool IstMarkiert(int zeile) const { return m_zeilen[static_cast<size_t>(zeile)].Markiert; }
    void SetzeMarkiert(int zeile, bool markiert);
    void SchalteMarkierung(int zeile) { SetzeMarkiert(zeile, !IstMarkiert(zeile)); }
    enum class Markierung { Alle = 1, Keine = 2, Umkehren = 3 };
    /** Marks, unmarks or inverts every row a filter does not hide. */
    void Markiere(Markierung art);
    /** Applies a preselection: single selection gives the row to make current (-1: none); multiple marks rows. */
    int MarkiereAuswahl(const QString& auswahl);

    /** Moves a data row to the position of another (the user dragging it by its "#" cell); the result keeps the new order. */
    void VerschiebeZeile(int von, int nach);
    /** Sorts the rows by a grid column; returns the new position of `verfolgteZeile`. */
    int Sortiere(int gridSpalte, Qt::SortOrder richtung, int verfolgteZeile = -1);

    bool IstVersteckt(int zeile) const { return m_zeilen[static_cast<size_t>(zeile)].Versteckt; }

    /** Where the search of the dialog's find bar lands: the row, and which of how many matches it is (from 1). */
    struct tTreffer {
        int Zeile = -1;
        int Nummer = 0;
        int Anzahl = 0;
    };
    /**
     * The next row (or with `vorwaerts` false the one before) after `aktuelleZeile` that a filter does not
     * hide and one of whose data cells begins with `text`; after the last match the search starts over at
     * the first. Nothing for an empty text or when no row matches (Anzahl 0).
     */
    tTreffer Suche(const QString& text, Qt::CaseSensitivity fall, int aktuelleZeile, bool vorwaerts) const;

    /** The distinct values of a grid column, sorted, for a filter drop-down. */
    QStringList Werte(int gridSpalte) const;
    /** Shows only rows whose cell in the column is one of `werte`; an empty set removes the column's filter. */
    void SetzeFilter(int gridSpalte, const QSet<QString>& werte);
    /** The values a column's filter lets pass; empty when the column is not filtered. */
    QSet<QString> FilterWerte(int gridSpalte) const { return m_filter.Werte(gridSpalte); }
    void LoescheFilter();
    bool HatFilter() const { return !m_filter.IstLeer(); }

    /** The result of ZeigeAuswahl for the current row (single selection) or the marks (multiple). */
    QString Ergebnis(int rueckgabe, int aktuelleZeile, const QStringList& liste) const;
    /** The items of ZeigeAuswahlMitListe. */
    QStringList ErgebnisListe(int rueckgabe, int aktuelleZeile) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void FilterGeaendert();
    /** A row's mark was set or cleared. */
    void MarkierungGeaendert(int zeile, bool markiert);

private:
    struct tZeile {
        int ListenIndex = 0;
        QStringList Felder;
        bool Markiert = false;
        bool Versteckt = false;
    };
    int Logisch(int gridSpalte) const { return gridSpalte - MSOS(); }
    void WendeFilterAn();

    bool m_mehrfach;
    int m_felder = 0;
    int m_auswahlSpalte;
    QStringList m_titel;
    std::vector<tZeile> m_zeilen;
    std::set<int> m_ca, m_ra, m_nt, m_dt;
    Spaltenfilter m_filter;
};

/** How the user left the selection dialog. */
enum class tAuswahlAusgang {
    Uebernommen, ///< take-over button, Enter or F11 on the grid, double click
    Abgebrochen, ///< cancel button or Escape
    Geschlossen  ///< the window's close box
};

struct tAuswahlAntwort {
    tAuswahlAusgang Ausgang = tAuswahlAusgang::Geschlossen;
    int AktuelleZeile = -1; ///< the current data row of the grid
};

/** The selection dialog in the program's terms, on top of the interaction seam. */
namespace Auswahl {

/** Column titles as the dialog shows them: split at ";", trimmed; an empty string counts as ";". */
QStringList Spaltentitel(const QString& spaltenTitel);

/**
 * Offers the list for choice and returns the result in the form `Rueckgabe` asks for; empty when the
 * dialog was not confirmed or shows only.
 */
QString ZeigeAuswahl(Anwendungsdialoge& dialoge, const tAuswahlParameter& parameter);

/**
 * Offers the list with `ergebnis` as preselection; on confirmation fills `ergebnis` (each item followed by
 * `trenner`) and `slErgebnis`. False without showing anything for an empty list or empty titles; false
 * with `ergebnis` cleared on cancel; false with both untouched when the window was closed.
 */
bool ZeigeAuswahlMitListe(Anwendungsdialoge& dialoge, tAuswahlParameter parameter, int spalte, const QString& trenner, QString& ergebnis,
                          QStringList& slErgebnis);

} // namespace Auswahl
