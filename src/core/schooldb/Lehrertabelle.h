#pragma once

#include "app/Lehrer.h"
#include "schooldb/Datenquelle.h"

#include <optional>

class Benutzerdialoge;

/** Reading the teachers of the table "K_Lehrer" from the open school database. */
namespace Lehrertabelle {

/**
 * Replaces the dictionary's content by the teachers read (only the visible ones with `nurSichtbare`, and
 * with the central server only those of the own school), ordered as the database's "Sortierung" gives
 * them. When the query fails, the dictionary stays as it was; a row that
 * cannot be read stops the reading, the rows before it stay.
 */
bool LeseLehrer(const tOffeneDatenbank& db, tDicLehrer& lehrer, bool nurSichtbare, Benutzerdialoge& dialoge);

/**
 * Builds one query from its texts (the school filter added for the central server) and runs it: mode 0
 * reads (the rows land in `ergebnis`), mode 1 executes and is true when it changed a row. An error of the
 * database is told as "Fehler bei Datenbankabfrage".
 */
bool FuehreAbfrageAus(const tOffeneDatenbank& db, const QString& auswahl, const QString& bedingung, const QString& ordnung, bool mitSchulfilter,
                      int modus, tAbfrageErgebnis& ergebnis, Benutzerdialoge& dialoge);

/** The teacher whose abbreviation equals `kuerzel` ignoring case, or nothing. */
std::optional<tLehrer> GibLehrerZuKuerzel(const QString& kuerzel, const tDicLehrer& lehrer);

/** The table name as the open database spells it, or `name` itself when the database does not list it. */
QString GibTabellenname(const tOffeneDatenbank& db, const QString& name);

} // namespace Lehrertabelle
