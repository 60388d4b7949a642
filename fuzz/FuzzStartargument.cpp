// The decryption of the encrypted start argument "P=" on arbitrary text, with the program's password, so
// that inputs can get past the authentication code into the plain text.
#include "Umgebung.h"
#include "app/StartArgument.h"
#include "auxiliary/Schluesseleinstellungen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    static const QString passwort = [] {
        QString fehler;
        const auto s = Schluesseleinstellungen::Lade(Schluesseleinstellungen::Pfad(), fehler);
        return s ? s->Startparameterpasswort : QStringLiteral("ohne Schlüsseldatei");
    }();
    const QString argument = QString::fromLatin1(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    StartArgument::EntschluesseStartParameter(argument, passwort);
    return 0;
}
