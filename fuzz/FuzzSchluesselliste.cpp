// The key list "mavs.dat" on arbitrary files.
#include "Umgebung.h"
#include "register/Schluesselliste.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    Fuzzumgebung::Schreibe(QStringLiteral("mavs.dat"), daten, groesse);
    Schluesselliste::LiesMAVS(Fuzzumgebung::Ordner());
    return 0;
}
