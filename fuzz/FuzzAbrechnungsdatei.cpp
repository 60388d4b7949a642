// The billing-file reader on arbitrary files: no crash, no hang, no leak.
#include "Umgebung.h"
#include "app/MADat.h"
#include "app/OhneBenutzer.h"
#include "register/Abrechnungsimport.h"
#include "register/RegisterModell.h"

// Imports the fuzzer's bytes as a file into a fresh register per call, so no input depends on an
// earlier one; the result is ignored, since rejecting a file is valid.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    const QString datei = Fuzzumgebung::Schreibe(QStringLiteral("gppkta.txt"), daten, groesse);
    OhneBenutzerAuf<> dialoge;
    RegisterModell modell;
    tMADat madat;
    Abrechnungsimport::tImportOptionen optionen;
    optionen.OhneFragen = true;
    // A fixed day, so a finding replays on any date.
    optionen.Heute = [] { return QDate(2026, 12, 1); };
    Abrechnungsimport::LadeAbrechnungsDatei(datei, modell, madat, dialoge, optionen);
    return 0;
}
