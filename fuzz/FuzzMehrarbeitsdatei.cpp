// The overtime file's plain text (as it is after decryption) on arbitrary bytes, then written and read
// again: what was read must survive a save unchanged.
#include "Umgebung.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    QBuffer eingabe;
    eingabe.setData(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    eingabe.open(QIODevice::ReadOnly);
    RegisterModell modell;
    QString fehler;
    if (!Mehrarbeitsdatei::LiesKlartext(eingabe, QStringLiteral("fuzz.maa"), modell, fehler))
        return 0;
    const QByteArray geschrieben = Mehrarbeitsdatei::SchreibeKlartext(modell);
    QBuffer wieder;
    wieder.setData(geschrieben);
    wieder.open(QIODevice::ReadOnly);
    RegisterModell neu;
    if (!Mehrarbeitsdatei::LiesKlartext(wieder, QStringLiteral("fuzz.maa"), neu, fehler) || Mehrarbeitsdatei::SchreibeKlartext(neu) != geschrieben)
        std::abort();
    return 0;
}
