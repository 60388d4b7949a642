// The settings file's reader on arbitrary bytes: the encrypted line and, decrypted or not, the INI text.
#include "Umgebung.h"
#include "app/Einstellungen.h"
#include "app/OhneBenutzer.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/IniDatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    static const tSchluesselEinstellungen schluessel = [] {
        QString fehler;
        return Schluesseleinstellungen::Lade(Schluesseleinstellungen::Pfad(), fehler).value_or(tSchluesselEinstellungen{});
    }();
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    OhneBenutzerAuf<> dialoge;
    tModulStartParameter start;
    tMADat madat;
    const Einstellungen::tUmgebung umgebung{start, schluessel, dialoge};
    Einstellungen::Entschluessele(bytes, QString(32, QLatin1Char('k')));
    // The INI text as it comes out of a decrypted file.
    Einstellungen::LiesAusIni(IniDatei::AusText(QString::fromLatin1(bytes)), madat, umgebung);
    return 0;
}
