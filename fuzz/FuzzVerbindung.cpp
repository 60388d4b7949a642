// Data link files and connection strings on arbitrary bytes: the link file's connection string, its
// translation, and the masking of its passwords (every password key reads "***" afterwards).
#include "Umgebung.h"
#include "schooldb/DMMA.h"
#include "schooldb/Verbindungstext.h"
#include "schooldb/Zentralzugriff.h"

#include <cstdlib>

namespace {

// Gives the same bytes to the link file reader, as a file, and to the connection string functions,
// as text. Each text goes through translation, the Access test and masking; the text and its
// masked form are then split into pairs and compared. An abort marks a broken promise, and the
// fuzzer reports it as a crash.
bool IstPasswort(const QString& schluessel)
{
    return schluessel.compare(QStringLiteral("PWD"), Qt::CaseInsensitive) == 0 ||
           schluessel.contains(QStringLiteral("Password"), Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    const QString udl = Fuzzumgebung::Schreibe(QStringLiteral("quendo.udl"), daten, groesse);
    QStringList texte{QString::fromUtf8(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse))};
    if (const auto gelesen = Quendozugriff::LiesUdl(udl))
        texte << *gelesen;
    for (const QString& text : texte) {
        Verbindungstext::Uebersetze(text);
        Quendozugriff::IstMDBVerbindung(text);
        const QString maskiert = Zentralzugriff::MaskiereCS(text);
        const Verbindungstext::tPaare vorher = Verbindungstext::Zerlege(text), nachher = Verbindungstext::Zerlege(maskiert);
        // Masking may change values only: a quote or semicolon inside a password must neither add
        // a pair nor swallow the next one.
        if (nachher.size() != vorher.size())
            std::abort();
        for (qsizetype i = 0; i < nachher.size(); ++i)
            if (IstPasswort(nachher[i].first) && nachher[i].second != QStringLiteral("***"))
                std::abort();
        Zentralzugriff::OhnePasswortVon(text, text);
    }
    return 0;
}
