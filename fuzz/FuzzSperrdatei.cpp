// The lock file beside a register on arbitrary bytes, as another program or a damaged share may leave it:
// what it says about its holder is read from at most a few kilobytes, and the message made of it stays a
// message (a bounded line without control characters), whatever the file holds.
#include "Umgebung.h"
#include "platform/Registersperre.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Fuzzumgebung::Anwendung();
    const tSperrinhaber inhaber = Registersperre::Lies(QByteArray(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse)));
    const QString text = Registersperre::Beschreibe(QStringLiteral("/schule/MA/ma/mehrarbeit.maa"), inhaber);
    if (text.size() > 1000)
        std::abort(); // the file's content became a message of its own size
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            std::abort(); // a control character from the file reaches the message
    return 0;
}
