// The Access reader on arbitrary bytes, as the program reads a school database: the table names, then the
// teacher table, each by the helper process. Whatever the file does to the helper, the caller gets the
// content or a message, and nothing else.
#include "Umgebung.h"
#include "accessdatei/Accessdatei.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    const QString datei = Fuzzumgebung::Schreibe(QStringLiteral("quendo.mdb"), daten, groesse);
    QString fehler;
    Accessdatei::tGrenzen grenzen;
    grenzen.Sekunden = 8;
    const auto tabellen = Accessdatei::Tabellen(datei, fehler, grenzen);
    if (!tabellen && fehler.isEmpty())
        std::abort(); // a failure without its message
    if (tabellen) {
        const auto lehrer = Accessdatei::Tabelle(datei, QStringLiteral("K_Lehrer"), fehler, grenzen);
        if (!lehrer && fehler.isEmpty())
            std::abort();
        if (lehrer)
            for (const QVariantList& zeile : lehrer->Zeilen)
                if (zeile.size() != lehrer->Spalten.size())
                    std::abort();
    }
    return 0;
}
