#pragma once

#include "schooldb/Datenquelle.h"

#include <QStringList>

#include <optional>

/**
 * The text of a query as the program writes it (one line for the SELECT, one for the condition, the
 * school filter and the order) and what it means, so that every kind of database answers it alike:
 * an ODBC source with bound values, an Access file by applying it to the rows read.
 */
namespace Abfragetext {

/**
 * The lines of a query: the select text; the condition (a blank put in front) followed by the school
 * filter " AND SchulnrEigner = N", or the filter alone as " WHERE SchulnrEigner = N"; the order text (a
 * blank in front). `schulnummer` is the validated number of the school filter, or nothing.
 */
QStringList Zeilen(const QString& auswahl, const QString& bedingung, const QString& ordnung, std::optional<int> schulnummer);

/**
 * Reads the lines back as a query: "SELECT * FROM table", conditions "column = 'text'" or "column =
 * number" joined by AND after WHERE, and "ORDER BY column [ASC|DESC]", keywords in any case. Nothing,
 * with `fehler` set, for anything else.
 */
std::optional<tAbfrage> Lies(const QStringList& zeilen, QString& fehler);

/** Whether a name may stand as a table or column name in a query: letters, digits and "_". */
bool IstName(const QString& name);

/**
 * Applies the conditions and the order of a query to rows read whole: a text compares ignoring case, a
 * number numerically, NULL matches nothing; ascending order puts NULL first and keeps the order of equal
 * rows. False, with `fehler` set, when the query names a column the rows lack.
 */
bool Wende(const tAbfrage& abfrage, tAbfrageErgebnis& ergebnis, QString& fehler);

} // namespace Abfragetext
