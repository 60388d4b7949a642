#pragma once

#include "app/MADat.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class Benutzerdialoge;
class Anwendungsdialoge;

/** The rules of the settings dialog, apart from its widgets. */
namespace Parameterregeln {

/** The school types offered for choice, "key — text", sorted by key (there is no key 15). */
QStringList Schulformen();

/** The school-type list in the selection dialog; the key chosen, or nothing. */
std::optional<QString> WaehleSchulform(Anwendungsdialoge& dialoge, const QString& aktuell);

/** The address lines of the office: the text cut at every "~" (a trailing piece without "~" is a line too). */
QStringList DienststellenZeilen(const QString& dienststelle);
/** The address lines joined so that every line is followed by "~"; empty without lines. */
QString Dienststelle(const QStringList& zeilen);

/**
 * The minutes per lesson as they are stored: with `merkmalSetzen`, two digits "60" become "06000" and
 * three digits get "00" appended; the 45-minute standard is not stored at all; a change is reported
 * ("Eingabe Standardtaktung"). Without the option the entry stays as typed.
 */
QString AnzahlMinuten(const QString& eingabe, bool merkmalSetzen, Benutzerdialoge& dialoge);

/** The school's form data by field name of the record ("Schulnummer", …), in the record's order. */
QList<QPair<QString, QString>> Formulardaten(const tZOFParameter& parameter);

/**
 * Sets one field of the form data by its name, with the limits of the settings dialog (school number
 * at most 6 characters, minutes at most 5 digits with the minutes rule, school type at most 2 digits;
 * "KeineMAWeitereSchule" takes 1/0, J/N, ja/nein). An empty text when it was set, else the German
 * message why not.
 */
QString SetzeFormularfeld(tMADat& madat, const QString& feld, const QString& wert, Benutzerdialoge& dialoge);

} // namespace Parameterregeln
