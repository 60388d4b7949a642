#pragma once

#include "app/MADat.h"

#include <QDate>
#include <QStringList>

#include <functional>

class Anwendungsdialoge;
class RegisterModell;

/** The six months of a billing period, chosen by their start month. */
namespace Abrechnungszeitraum {

/** Today; tests hand in a fixed day. */
using tHeute = std::function<QDate()>;
inline QDate SystemHeute()
{
    return QDate::currentDate();
}

/** The label "YY/MM" of a month. */
QString Monatsname(int jahr, int monat);
/** The month after a label "YY/MM" ("25/12" gives "26/01"); unreadable parts count as 0. */
QString NaechsterMonat(const QString& label);
/** The months offered for a start: the two years before this one and this year up to its month, oldest first. */
QStringList MonatsListe(const QDate& heute);
/** The six labels from a start label on. */
tMonate MonateAb(const QString& start);

/** Lets the user choose the start month; fills `monate` and returns true, or false when cancelled. */
bool WaehleAbrechnungszeitraum(tMonate& monate, Anwendungsdialoge& dialoge, const tHeute& heute = SystemHeute);

/**
 * "Neuer Abrechungszeitraum": offers to save a changed register, asks whether to start a new period,
 * lets the user choose it and empties hours, marks and hints. True when the period changed.
 */
bool NeuerAbrechnungszeitraum(RegisterModell& modell, tMADat& madat, Anwendungsdialoge& dialoge, const tHeute& heute = SystemHeute);

} // namespace Abrechnungszeitraum
