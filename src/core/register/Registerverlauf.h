#pragma once

#include "register/Registertabelle.h"

#include <QObject>
#include <QUndoStack>

#include <memory>

/** What the history changes in the register when it undoes or redoes a step; the register model is one. */
class Verlaufsziel {
public:
    /** Puts `zelle` into the cell and the cell's present state into `zelle`. */
    virtual void TauscheZelle(int spalte, int zeile, tRegisterzelle& zelle) = 0;
    /** Puts the rows in at `position`; `zeilen` is empty afterwards. */
    virtual void FuegeZeilenEin(int position, std::vector<tRegisterzeile>& zeilen) = 0;
    /** Takes `anzahl` rows out from `position`. */
    virtual std::vector<tRegisterzeile> NimmZeilen(int position, int anzahl) = 0;
    /** New row i is old row `reihenfolge[i]`. */
    virtual void OrdneZeilenUm(const std::vector<int>& reihenfolge) = 0;
    /** Puts `tabelle` in place of the present table, which `tabelle` holds afterwards. */
    virtual void TauscheTabelle(tRegistertabelle& tabelle) = 0;
    virtual tVerlaufsstand Verlaufsstand() const = 0;
    /** After a step was undone or redone: the columns and the sort as they were then. */
    virtual void StelleWiederHer(const tVerlaufsstand& stand) = 0;

protected:
    ~Verlaufsziel() = default;
};

/**
 * The register's history, step by step, for Undo and Redo. Each change is recorded as it happens (a cell,
 * rows in or out, a new order, the whole table); a step is what `BeginneSchritt` and `BeendeSchritt` span,
 * and changes outside one are a step of their own until the event loop turns. Each kind of change is a
 * command that swaps the register's present state with the one it holds, so undo and redo are the same
 * move and a large register is held once. The stack is clean where the register is as saved.
 */
class Registerverlauf : public QObject {
    Q_OBJECT

public:
    explicit Registerverlauf(Verlaufsziel& ziel, QObject* eltern = nullptr);
    ~Registerverlauf() override;

    QUndoStack* Stapel() { return &m_stapel; }

    /** Whether changes are recorded now (not while loading, undoing or redoing). */
    bool Zeichnet() const { return m_ohneVerlauf == 0 && !m_wendetAn; }
    /** Whether a step is being undone or redone now. */
    bool WendetAn() const { return m_wendetAn; }

    void NotiereZelle(int spalte, int zeile, const tRegisterzelle& vorher);
    void NotiereEingefuegteZeilen(int position, int anzahl);
    void NotiereEntfernteZeilen(int position, std::vector<tRegisterzeile> zeilen);
    void NotiereUmordnung(const std::vector<int>& reihenfolge);
    void NotiereTabelle(tRegistertabelle vorher);
    /** A change while nothing is recorded: the history cannot undo over it. */
    void NotiereUnwiderruflich();
    /** The register was marked changed or unchanged (saved, freshly imported): where the history is clean. */
    void NotiereGeaendert(bool geaendert);

    /** A named step begins; inner ones join the outer. */
    void BeginneSchritt(const QString& text);
    void BeendeSchritt();
    /** Changes made from here to `BeendeOhneVerlauf` are not recorded. */
    void BeginneOhneVerlauf();
    /** True when the history was started again (after `Verwirf`): nothing before it can be undone. */
    bool BeendeOhneVerlauf();
    /** The register is replaced (loading): the history starts again when the changes without it end. */
    void Verwirf() { m_verworfen = true; }
    /** Ends the step of changes made outside a named one, so that it can be undone now. */
    void SchliesseSchritt();
    /** Undo (`zurueck`) or redo the last step; false when there is none or a step is still running. */
    bool Gehe(bool zurueck);

signals:
    /**
     * An undo or redo changed the register: `geaendert` whether a change lies between it and the saved
     * state, `sauber` whether it is back at the saved state itself.
     */
    void Angewendet(bool geaendert, bool sauber);

private:
    class tSchrittbefehl;

    tSchrittbefehl& OffenerSchritt();
    void BeendeAufzeichnung();
    bool GeaendertGegenGespeichert() const;

    Verlaufsziel& m_ziel;
    QUndoStack m_stapel;
    std::unique_ptr<tSchrittbefehl> m_offen;
    /** Named steps open now; 0 while changes gather in a step of their own. */
    int m_schrittTiefe = 0;
    bool m_schliessenGeplant = false;
    int m_ohneVerlauf = 0;
    bool m_verworfen = false;
    bool m_wendetAn = false;
    bool m_angewendet = false;
};
