#pragma once

#include "app/MADat.h"

#include <QString>
#include <QStringView>

/**
 * The school's form data, one row per field: the name the settings command and the record give it, the key
 * it is stored under (section "Formular" of the settings file), its field of the record, its limits and
 * its rule. The settings file, the settings dialog and `zantor-cli einstellungen` take them from here.
 */
namespace Formularfelder {

enum class tRegel {
    Frei,
    Ziffern,   ///< digits only
    Minuten,   ///< digits, stored in the office's form ("60" → "06000"; the 45-minute standard not at all)
    Schulform, ///< the office's school forms 01 to 14 and 16
    Schalter,  ///< yes or no (1/0, J/N, ja/nein)
};

struct tFeld {
    const char16_t* Name;
    const char16_t* Schluessel;
    QString tZOFParameter::*Text = nullptr;
    bool tZOFParameter::*Schalter = nullptr;
    /** At most this many characters; 0: no limit. */
    int Laenge = 0;
    tRegel Regel = tRegel::Frei;
};

inline constexpr char16_t Abschnitt[] = u"Formular";

inline constexpr tFeld Felder[] = {
    {u"Dienststelle", u"ZOF_Dienststelle", &tZOFParameter::Dienststelle},
    {u"Aktenzeichen", u"ZOF_Aktenzeichen", &tZOFParameter::Aktenzeichen},
    {u"Bearbeiter", u"ZOF_Bearbeiter", &tZOFParameter::Bearbeiter},
    {u"Telefon", u"ZOF_Telefon", &tZOFParameter::Telefon},
    {u"Nebenstelle", u"ZOF_Nebenstelle", &tZOFParameter::Nebenstelle},
    {u"PLZOrt", u"ZOF_Ort", &tZOFParameter::PLZOrt},
    {u"EMailAdresse", u"EMailAdresse", &tZOFParameter::EMailAdresse},
    {u"Schulnummer", u"ZOF_Schulnummer", &tZOFParameter::Schulnummer, nullptr, 6},
    {u"Schulform", u"ZOF_Schulform", &tZOFParameter::Schulform, nullptr, 2, tRegel::Schulform},
    {u"AnzahlMinuten", u"ZOF_AnzahlMinuten", &tZOFParameter::AnzahlMinuten, nullptr, 5, tRegel::Minuten},
    {u"KeineMAWeitereSchule", u"KeineMAWeitereSchule", nullptr, &tZOFParameter::KeineMAWeitereSchule, 0, tRegel::Schalter},
    {u"SachlichRichtig", u"Sachlich richtig", &tZOFParameter::SachlichRichtig},
    {u"Unterschrift", u"Unterschrift", &tZOFParameter::Unterschrift},
};

/** The field of that name; nothing for an unknown one. */
const tFeld* Finde(QStringView name);
/** The field's value as the settings file and the command write it (a switch as "1" or "0"). */
QString Wert(const tFeld& feld, const tZOFParameter& parameter);
/** What an entry field accepts while it is typed into (a regular expression); empty: anything within the length. */
QString Eingabemuster(const tFeld& feld);
/** Empty when `wert` keeps the field's limits and rule, else the German message why not. */
QString Pruefe(const tFeld& feld, const QString& wert);

} // namespace Formularfelder
