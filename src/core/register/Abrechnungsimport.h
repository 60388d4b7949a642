#pragma once

#include "app/MADat.h"
#include "register/Abrechnungszeitraum.h"

#include <QString>
#include <QStringList>

#include <optional>

class Benutzerdialoge;
class Anwendungsdialoge;
class RegisterModell;

/**
 * The billing file of the salary system: a separated text file, either one line per teacher
 * (layout 1) or six lines per teacher, one per month (layout 2). Importing it replaces the register.
 */
namespace Abrechnungsimport {

inline const QString Typname = QStringLiteral("Abrechnungsdaten");
inline const QString Maske = QStringLiteral("*.txt");

/** The line with its separator (";", ",", "|" or tab, whichever is most frequent) replaced by commas. */
QString AnalysiereZeile(const QString& zeile);
/** A month field MMYY (or MYY) as the label "YY/MM"; empty for any other length. */
QString MonatAusFeld(const QString& feld);
/**
 * An hours field of layout 1: more than four characters count hundred-thousandths of an hour and become
 * one decimal ("0000350000" gives "3,5"); "000" becomes empty; anything else stays. Nothing when a long
 * value is not a whole number.
 */
std::optional<QString> StundenAusFeld(const QString& feld);

/** Checks a billing file, reports a bad one; fills the six months and the layout (0, 1 or 2). */
bool IstAbrechnungsDatei(const QString& datei, tMonate& monate, std::int32_t& format, Benutzerdialoge& dialoge);

struct tImportOptionen {
    /** No questions: a file without months is refused, an existing overtime file is not asked about. */
    bool OhneFragen = false;
    Abrechnungszeitraum::tHeute Heute = Abrechnungszeitraum::SystemHeute;
};

/** Imports a billing file into the register; true when the register was replaced. */
bool LadeAbrechnungsDatei(const QString& datei, RegisterModell& modell, tMADat& madat, Anwendungsdialoge& dialoge,
                          const tImportOptionen& optionen = {});

/** "Abrechnungsdatei festlegen": chooses and checks another billing file. */
bool AbrechnungsdateiFestlegen(tMADat& madat, Benutzerdialoge& dialoge);

} // namespace Abrechnungsimport
