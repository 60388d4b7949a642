// The update's control file on arbitrary bytes: read, and its signature checked with a key of the test's own.
#include "Umgebung.h"
#include "auxiliary/Aktualisierung.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    QString fehler;
    const auto steuer = Aktualisierung::LiesSteuerdatei(bytes, fehler);
    if (!steuer) {
        if (fehler.isEmpty())
            std::abort(); // refused without saying why
        return 0;
    }
    // Names only, never a way out of the server's folder or ours.
    for (const QString& name : {steuer->Paket, steuer->Signatur})
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.')))
            std::abort();
    // No key of ours signed anything the fuzzer makes.
    if (Aktualisierung::SteuerdateiGueltig(*steuer, QStringLiteral("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=")))
        std::abort();
    return 0;
}
