// The overtime file's plain text (as it is after decryption) on arbitrary bytes. What was read is written
// and read again: from the first save on, a register must read back exactly as it was written. (The first
// save may still normalise a damaged file: a cell keeps only its first line, as the format reads it.)
#include "Umgebung.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"

#include <QBuffer>

#include <cstdlib>
#include <optional>

namespace {

std::optional<QByteArray> LiesUndSchreibe(const QByteArray& klartext)
{
    QBuffer eingabe;
    eingabe.setData(klartext);
    eingabe.open(QIODevice::ReadOnly);
    RegisterModell modell;
    QString fehler;
    if (!Mehrarbeitsdatei::LiesKlartext(eingabe, QStringLiteral("fuzz.maa"), modell, fehler))
        return std::nullopt;
    return Mehrarbeitsdatei::SchreibeKlartext(modell);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    const auto erste = LiesUndSchreibe(QByteArray(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse)));
    if (!erste)
        return 0;
    const auto zweite = LiesUndSchreibe(*erste);
    if (!zweite)
        std::abort(); // what the program wrote, it cannot read
    const auto dritte = LiesUndSchreibe(*zweite);
    if (!dritte || *dritte != *zweite)
        std::abort(); // a saved register does not read back as saved
    return 0;
}
