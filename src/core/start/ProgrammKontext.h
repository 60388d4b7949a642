#pragma once

#include "app/MADat.h"
#include "app/StartParameter.h"
#include "auxiliary/IconDat.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "output/Standardexport.h"
#include "output/UebersichtDruck.h"
#include "platform/Registrierung.h"
#include "register/Abrechnungszeitraum.h"
#include "schooldb/DMMA.h"

#include <QStringList>

#include <optional>

/**
 * The state of one run of the program: the central record, the start parameters, the keys and what the
 * run remembers between two actions. The start-up fills it; the main window and the companion command
 * hold it and hand it on, so that nothing of a run lives in a global, and a test starts from a fresh one.
 */
struct tProgrammKontext {
    tMADat MADat;
    tModulStartParameter Start;
    /** The keys, once the start-up has read them. */
    std::optional<tSchluesselEinstellungen> Schluessel;
    tIconDat Icons;
    /** The compensation keys beyond 1 to 4 ("key — explanation"), read at start from the help folder. */
    QStringList slMAVS;
    /** The print layout of the overview, from the school folder when it was saved there. */
    tDrucklayout Drucklayout;
    /** The export format and file name that the overview export remembers for the rest of the run. */
    tExportFormat Exportformat;
    /** The program's current printer; empty for the system's default until a print goes to another queue. */
    QString AktuellerDrucker;
    /** The connection to the school database. */
    TDMMA DMMA;
    /** Where the Quendo installation is looked up. */
    Registrierung Registratur;
    /** Today, for the billing months offered and the dates on the forms. */
    Abrechnungszeitraum::tHeute Heute = Abrechnungszeitraum::SystemHeute;
};
