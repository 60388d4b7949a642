#pragma once

#include "app/MADat.h"
#include "app/Zeilensortierung.h"
#include "register/Registerfilter.h"
#include "register/Registertabelle.h"
#include "register/Registerverlauf.h"
#include "register/Spaltenrollen.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

/**
 * The overtime register: a table of text cells, row 0 the captions and column 0 the row numbers, each
 * cell optionally carrying a check box. Loading, import, editing rules, checks, export and saving all
 * read and write this one model; views only draw it.
 *
 * Cells are addressed as (Spalte, Zeile), column first, the way the register's rules speak of them;
 * Qt's own interface keeps its (row, column) order.
 */
class RegisterModell : public SortierbaresModell, private Verlaufsziel {
    Q_OBJECT

public:
    enum Rolle { VomBenutzerGeaendertRolle = Qt::UserRole + 1 };
    using EditorArt = Spaltenrollen::tEditor;
    using SortierArt = Zeilensortierung::tArt;

    explicit RegisterModell(QObject* parent = nullptr);
    ~RegisterModell() override;

    // --- the grid ---------------------------------------------------------------------------------
    int Spaltenzahl() const { return m_spaltenzahl; }
    int Zeilenzahl() const { return static_cast<int>(m_zeilen.size()); }
    /** Teacher rows: every row below the captions. */
    int Lehrerzeilen() const { return std::max(0, Zeilenzahl() - 1); }
    void SetzeSpaltenzahl(int anzahl);
    void SetzeZeilenzahl(int anzahl);
    QString Zelle(int spalte, int zeile) const;
    void SetzeZelle(int spalte, int zeile, const QString& text);
    bool HatKaestchen(int spalte, int zeile) const;
    /** The state of the cell's check box; false without one. */
    bool IstAngekreuzt(int spalte, int zeile) const;
    /** Gives the cell a check box (if it has none) in the given state. */
    void SetzeKaestchen(int spalte, int zeile, bool angekreuzt);
    void EntferneKaestchen(int spalte, int zeile);
    void FuegeSpalteEin(int position);
    void FuegeZeileEin(int position);
    void EntferneZeile(int zeile);
    /** The empty table of the start: two rows, two columns, "-" in (0,0) and "1" in (0,1). */
    void SetzeLeer();

    /** Column widths in pixels, as the register file stores them; the view keeps them current. */
    int Spaltenbreite(int spalte) const;
    void SetzeSpaltenbreite(int spalte, int breite);
    static constexpr int StandardBreite = 64;
    /** The widest a column can be stored (pixels). */
    static constexpr int HoechsteBreite = 4000;

    /** While set, the row sums are not recomputed (bulk changes: loading, import, row insertion). */
    bool SummenSperre() const { return m_summenSperre; }
    void SetzeSummenSperre(bool gesperrt) { m_summenSperre = gesperrt; }

    /**
     * Replaces all teacher rows at once (a bulk change, cheap for thousands of rows): row r + 1 gets the
     * texts of `zeilen[r]`, column by column; no check boxes. The caption row stays.
     */
    void ErsetzeLehrerzeilen(std::vector<QStringList> zeilen);
    /**
     * A text as it may enter a cell by typing, pasting or an import: tab, backspace, 0x01 and NUL become
     * blanks, since the overtime file uses them for line breaks and NUL; every cell reads back as saved.
     */
    static QString Zellentext(QString text);

    /** Empties every cell text; check boxes stay. */
    void LeereTexte();

    // --- changed flag and changed cells ----------------------------------------------------------
    bool IstGeaendert() const { return m_geaendert; }
    void SetzeGeaendert(bool geaendert);
    bool VomBenutzerGeaendert(int spalte, int zeile) const;
    void LoescheAenderungsmarken();

    // --- rows hidden by a filter -----------------------------------------------------------------
    bool IstZeileVersteckt(int zeile) const;
    void SetzeZeileVersteckt(int zeile, bool versteckt);
    /** Removes every filter condition: all rows visible. */
    void ZeigeAlleZeilen();
    /**
     * What a column's filter compares for a teacher row: the cell's text, for a cell with a check box
     * "angekreuzt" or "nicht angekreuzt" after it.
     */
    QString Filterwert(int spalte, int zeile) const;
    /** The distinct filter values of a column over every teacher row, in German alphabetical order. */
    QStringList FilterWerteliste(int spalte) const;
    /** The values the column's filter lets pass; empty when the column is not filtered. */
    QSet<QString> FilterWerte(int spalte) const { return m_filter.Werte(spalte); }
    bool HatFilter() const { return m_filter.HatBedingung(); }
    /** Shows only the teacher rows for which `bedingung` holds, besides the column filters; none: no such condition. */
    void SetzeZeilenbedingung(std::function<bool(int zeile)> bedingung);
    bool HatZeilenbedingung() const { return m_filter.HatZeilenbedingung(); }
    /**
     * What a screen reader hears of a teacher row's first cell besides its text (the row's export check,
     * which the window shows as a sign); none: nothing more.
     */
    void SetzeZeilenbeschreibung(std::function<QString(int zeile)> beschreibung) { m_zeilenbeschreibung = std::move(beschreibung); }
    /** Applies the filters again, for a row condition whose answers have changed. */
    void FiltereErneut() { FiltereNeu(); }
    /** Shows only the teacher rows whose filter value in the column is one of `werte`; empty: no condition. */
    void SetzeFilter(int spalte, const QSet<QString>& werte);

    // --- the register layout ---------------------------------------------------------------------
    const tSpalten& Spalten() const { return m_spalten; }
    /** Whether a register has been laid out: cell (0,0) is no longer "-". */
    bool IstAngelegt() const { return Zelle(0, 0) != QStringLiteral("-"); }
    /** Lays the table out for six months; mode 0 starts an empty register, mode 1 a new period on the present rows. */
    void SetUpsgMA(const tMonate& monate, int modus);
    void BestimmeSpalten();
    /** The columns as the captions say now (a register just read has not looked at them yet). */
    tSpalten SpaltenNachTiteln() const;
    void ErgaenzeFehlendeSpalten();
    /** The boxes a new row starts with (SdU checked, AAC not). */
    void SetzeKaestchenVorgaben(int zeile);
    tMonate BestimmeMonate() const;
    /** The hours column of month i (1 to 6); its mark column is the next one. */
    int GMS(int i) const { return Spaltenrollen::GMS(m_spalten, i); }
    tVZTZ GibVZTZ(int zeile) const;
    bool GibLAA(int zeile) const;
    tZOFNrBV GibZOFNrundBV(int zeile) const;
    /** The mark range of a row: "A", "C" or empty. */
    QString Bereich(int zeile) const;
    /** Empties the hint column of every teacher row and sets the changed flag. */
    void LoescheAlleHinweise();
    /** Writes "1", "2", ... into the column, from row 1 to the last. */
    void NummeriereSpalte(int spalte);

    // --- presentation rules of the columns -------------------------------------------------------
    EditorArt Editor(int spalte, int zeile) const;
    bool IstEditierbar(int spalte, int zeile) const;
    Qt::Alignment Ausrichtung(int spalte, int zeile) const;
    SortierArt Sortierung(int spalte) const;
    bool IstSortierbar(int spalte) const;
    /** What a screen reader says of a month's hours or mark cell: "Stunden im Monat 26/05, Weiß, Jürgen"; empty for other cells. */
    /** The teacher of a row as a screen reader is told it: "Nachname, Vorname" (what of it there is). */
    QString Lehrkraft(int zeile) const;
    QString Monatsbeschreibung(int spalte, int zeile) const;
    QString Hinweis(int spalte, int zeile) const;

    // --- sorting ---------------------------------------------------------------------------------
    /** Sorts the teacher rows by a column; false (and nothing moves) for the twelve month columns. */
    bool Sortiere(int spalte, Qt::SortOrder richtung);
    /** Sorts again by the column and direction last chosen. */
    void SortiereErneut();
    int SortierSpalte() const { return m_sortierSpalte; }
    Qt::SortOrder SortierRichtung() const { return m_sortierRichtung; }

    // --- undo and redo ---------------------------------------------------------------------------
    /**
     * Every change to the register, step by step, for Undo and Redo. A step is what a named `tSchritt`
     * spans; changes outside one are a step of their own until the event loop turns. Loading a register
     * (`tNeuerStand`) starts the history afresh. The stack is clean where the register is as saved.
     */
    QUndoStack* Verlauf() { return m_verlauf.Stapel(); }
    /** Ends the step of changes made outside a named one, so that it can be undone now. */
    void SchliesseSchritt();
    /** Undoes the last step (after ending the open one); false when there is none or a step is still running. */
    bool Rueckgaengig();
    /** Does the last undone step again; false when there is none or a step is still running. */
    bool Wiederholen();

    /** While one lives, every change to the register is one step of the history, named `text`; inner ones join the outer. */
    class tSchritt {
    public:
        tSchritt(RegisterModell& modell, const QString& text);
        ~tSchritt();
        tSchritt(const tSchritt&) = delete;
        tSchritt& operator=(const tSchritt&) = delete;

    private:
        RegisterModell& m_modell;
    };
    /** While one lives, the register is replaced by another one (loading): nothing is recorded, and the history starts again after it. */
    class tNeuerStand {
    public:
        explicit tNeuerStand(RegisterModell& modell);
        ~tNeuerStand();
        tNeuerStand(const tNeuerStand&) = delete;
        tNeuerStand& operator=(const tNeuerStand&) = delete;

    private:
        RegisterModell& m_modell;
    };

    // --- QAbstractTableModel ---------------------------------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void GeaendertGewechselt(bool geaendert);
    void ZeilenSichtbarkeitGeaendert();
    /** The user finished editing a cell's text. */
    void ZelleBearbeitet(int spalte, int zeile);
    /** The user toggled a check box (Spalte, Zeile, new state). */
    void KaestchenUmgeschaltet(int spalte, int zeile, bool angekreuzt);
    /** The column's contents changed so that it may need another width (-1: all columns); the view fits it. */
    void SpaltenbreiteAnpassen(int spalte);
    /** An undo or redo has changed the register. */
    void VerlaufAngewendet();
    /**
     * An undo or redo brought texts back into a row (`spalte` -1: every cell of it): the columns widen
     * where its cells need more room (the other rows have theirs).
     */
    void ZeileBrauchtPlatz(int zeile, int spalte);
    /**
     * The rows were put into a new order (`reihenfolge[neu]` is a row's old position), told in the middle
     * of the layout change, before `layoutChanged`: what is kept per row can move along with its row.
     */
    void ZeilenUmgeordnet(const std::vector<int>& reihenfolge);

private:
    using tZelle = tRegisterzelle;
    using tZeile = tRegisterzeile;
    using tTabelle = tRegistertabelle;

    // What the history changes when it undoes or redoes a step.
    void TauscheZelle(int spalte, int zeile, tRegisterzelle& zelle) override;
    void FuegeZeilenEin(int position, std::vector<tRegisterzeile>& zeilen) override;
    std::vector<tRegisterzeile> NimmZeilen(int position, int anzahl) override;
    void OrdneZeilenUm(const std::vector<int>& reihenfolge) override { OrdneUm(reihenfolge); }
    /** Puts `tabelle` in place of the present table, which `tabelle` holds afterwards. */
    void TauscheTabelle(tRegistertabelle& tabelle) override;
    tVerlaufsstand Verlaufsstand() const override { return {m_spalten, m_sortierSpalte, m_sortierRichtung}; }
    void StelleWiederHer(const tVerlaufsstand& stand) override;

    void NotiereZelle(int spalte, int zeile, const tZelle& vorher) { m_verlauf.NotiereZelle(spalte, zeile, vorher); }
    /** The table before a change of the whole table, when it is recorded (else the history cannot undo over it). */
    std::optional<tTabelle> TabelleVorDemWechsel();
    void NotiereTabellenwechsel(std::optional<tTabelle> vorher);
    void BeginneOhneVerlauf() { m_verlauf.BeginneOhneVerlauf(); }
    void BeendeOhneVerlauf();
    /** After an undo or redo: changed unless back where it was saved. */
    void NachDemVerlauf(bool geaendert, bool sauber);
    tTabelle Tabelle() const;
    /** Hides the teacher rows the present filter does not let pass. */
    void FiltereNeu();

    bool Gueltig(int spalte, int zeile) const;
    const tZelle* ZelleAn(int spalte, int zeile) const;
    tZelle* ZelleAn(int spalte, int zeile);
    void MeldeZelle(int spalte, int zeile, const QList<int>& rollen = {});
    /** Puts the rows into a new order: new row i is old row `reihenfolge[i]`. */
    void OrdneUm(const std::vector<int>& reihenfolge);
    tZeile NeueZeile() const;

    std::vector<tZeile> m_zeilen;
    std::vector<int> m_breiten;
    int m_spaltenzahl = 0;
    bool m_summenSperre = false;
    bool m_geaendert = false;
    tSpalten m_spalten;
    int m_sortierSpalte = 0;
    Qt::SortOrder m_sortierRichtung = Qt::AscendingOrder;
    Registerfilter m_filter;
    std::function<QString(int)> m_zeilenbeschreibung;

    Registerverlauf m_verlauf;
};
