#pragma once

#include "app/MADat.h"

#include <QStringList>

#include <functional>
#include <vector>

class Anwendungsdialoge;
class RegisterModell;
class TDMMA;

/** Taking teachers of the school database into the register ("Quendo-Import"). */
namespace Lehrerimport {

/** What a teacher's register row gets: the six columns after the row number. */
struct tRegisterwerte {
    QString Langname;
    QString Vorname;
    QString Geburtsdatum;
    QString ZOFNr;
    QString VSchluessel;
    QString Status;
};

/** "W" for a teacher whose legal relation is exactly "W", otherwise the employment kind. */
QString Status(const tLehrer& lehrer);
tRegisterwerte Registerwerte(const tLehrer& lehrer);

/** One selection row per teacher: abbreviation, names, relation, ZOF number, kind, key. */
QString Auswahlzeile(const tLehrer& lehrer);
/** The teachers in the order of the selection list: by their row text, ignoring case, German rules. */
std::vector<tLehrer> InAuswahlreihenfolge(const tDicLehrer& lehrer);

/** Logs in at the central server and reads its teachers; false when the login failed or was cancelled. */
using tZentralAnmeldung = std::function<bool(tMADat& madat)>;

/**
 * The whole import: opens the database of the access settings (the central server through
 * `zentralAnmeldung`), offers its teachers for choice, adds every chosen teacher who is not yet in the
 * register (same last name, first name and birth date) as a new row, sizes, sorts and numbers the
 * register, and closes the database. Returns how many rows were added.
 */
int QuendoImport(RegisterModell& modell, tMADat& madat, TDMMA& dmma, Anwendungsdialoge& dialoge, const tZentralAnmeldung& zentralAnmeldung = {});

/** Writes the teachers with these abbreviations into the register as the import does; how many were added. */
int UebernehmeLehrer(RegisterModell& modell, const tDicLehrer& lehrer, const QStringList& kuerzel);

} // namespace Lehrerimport
