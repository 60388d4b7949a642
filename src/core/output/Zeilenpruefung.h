#pragma once

#include "app/MADat.h"
#include "register/Pruefergebnis.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class RegisterModell;

/**
 * Whether each teacher row would pass the export check now, with the school's settings and today's date:
 * the same rules as "ZOF-Export" (the form data and the personnel number), without writing anything.
 * A row is checked when it is asked for and again only after it changed; a change to the captions, the
 * month selection or the settings checks every row again.
 */
class Zeilenpruefung : public QObject {
    Q_OBJECT

public:
    using tErgebnis = tPruefergebnis;

    Zeilenpruefung(const RegisterModell& modell, const tMADat& madat, std::function<QDate()> heute, QObject* eltern = nullptr);

    /** The result for a teacher row (1 and on); for any other row "not marked". */
    tErgebnis Ergebnis(int zeile);
    /** The teacher rows that would be refused, top to bottom (rows not marked for export are not among them). */
    QList<int> Fehlerzeilen();
    /** After a change of the settings: every row is checked again when it is next asked for. */
    void PruefeAllesNeu() { VerwirfAlles(true); }
    /**
     * While `Geaendert` is told: whether every row's result went since the last notice for a reason the
     * register's view does not repaint by itself (the settings, the captions and month boxes); rows that
     * came, went or moved the view repaints anyway.
     */
    bool AllesNeu() const { return m_allesNeu; }

signals:
    /** Results may have changed (a row was edited, rows came or went): ask again. Told a moment later, once for many changes. */
    void Geaendert();
    /** The results of these rows went, at once: what shows them is painted again with the next paint. */
    void ZeilenVerworfen(int von, int bis);

private:
    void Verwirf(int von, int bis);
    /** One result per register row (a safety net beside the row signals). */
    void PasseGroesseAn();
    void Melde();

    const RegisterModell& m_modell;
    const tMADat& m_madat;
    std::function<QDate()> m_heute;
    /** Index: register row; nothing where the row must be checked (again). */
    std::vector<std::optional<tErgebnis>> m_ergebnisse;
    bool m_allesNeu = false;
    /** Every result goes; `neuZeichnen`: the view will not repaint the rows by itself. */
    void VerwirfAlles(bool neuZeichnen);
    /** The rows' new order was taken over: the layout change that follows keeps the results. */
    bool m_umgeordnet = false;
    QTimer m_meldung;
};
