#pragma once

#include <QString>

class Benutzerdialoge;
class PdfFormular;
struct tDruck;
struct tKolMAZOFDaten;

/** Printing a filled change notification on the printer the settings chose. */
namespace Formulardruck {

/** The printer chosen (by name when it was chosen by name: the list of printers may have changed since); empty: none. */
QString GewaehlterDrucker(const tDruck& druck);
/** A printer was chosen that is not there now. */
bool GewaehlterDruckerFehlt(const tDruck& druck);

/**
 * Prints the form `datei` names through a viewer or directly, as the settings say, never on another
 * printer than the one chosen (none chosen: the program's current printer `aktuellerDrucker`, which a
 * viewer's choice may change). False with `fehler` when it was not printed.
 */
bool Drucke(const QString& datei, PdfFormular& formular, const tKolMAZOFDaten& daten, const tDruck& druck, QString& aktuellerDrucker,
            Benutzerdialoge& dialoge, QString& fehler);

} // namespace Formulardruck
