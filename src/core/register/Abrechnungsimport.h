#pragma once

#include "app/MADat.h"
#include "register/Abrechnungsleser.h"
#include "register/Abrechnungszeitraum.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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

/** Checks a billing file, reports a bad one; fills the six months and the layout (0, 1 or 2). */
bool IstAbrechnungsDatei(const QString& datei, tMonate& monate, std::int32_t& format, Benutzerdialoge& dialoge);

struct tImportOptionen {
    /** No questions: a file without months is refused, an existing overtime file is not asked about. */
    bool OhneFragen = false;
    Abrechnungszeitraum::tHeute Heute = Abrechnungszeitraum::SystemHeute;
};

/**
 * The teachers read from a billing file become the register: laid out for `monate`, every row marked for
 * export, unchanged since "saved" (the file is the register's origin).
 */
void Uebernimm(RegisterModell& modell, tMADat& madat, const tMonate& monate, std::vector<QStringList> zeilen);

/**
 * Imports a billing file into the register, asking what the file leaves open (the months, whether to
 * replace a register); the progress window can stop it. True when the register was replaced.
 */
bool LadeAbrechnungsDatei(const QString& datei, RegisterModell& modell, tMADat& madat, Anwendungsdialoge& dialoge,
                          const tImportOptionen& optionen = {});

/** "Abrechnungsdatei festlegen": chooses and checks another billing file. */
bool AbrechnungsdateiFestlegen(tMADat& madat, Benutzerdialoge& dialoge);

} // namespace Abrechnungsimport
