#include "platform/Dateistand.h"

#include <openssl/evp.h>

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

// SHA-256 by OpenSSL, which uses the processor's SHA instructions: a register of 10,000 rows (2 MB) is
// hashed in about a millisecond, several times faster than a software hash, so that saving stays quick.
using tHashKontext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

tHashKontext NeuerHash()
{
    tHashKontext kontext(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (kontext && EVP_DigestInit_ex(kontext.get(), EVP_sha256(), nullptr) != 1)
        kontext.reset();
    return kontext;
}

bool Fuege(EVP_MD_CTX* kontext, const char* daten, qint64 laenge)
{
    return EVP_DigestUpdate(kontext, daten, static_cast<size_t>(laenge)) == 1;
}

QByteArray Ergebnis(EVP_MD_CTX* kontext)
{
    QByteArray hash(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int laenge = 0;
    if (EVP_DigestFinal_ex(kontext, reinterpret_cast<unsigned char*>(hash.data()), &laenge) != 1)
        return {};
    hash.truncate(static_cast<qsizetype>(laenge));
    return hash;
}

QByteArray Sha256(const QByteArray& inhalt)
{
    const tHashKontext kontext = NeuerHash();
    return kontext && Fuege(kontext.get(), inhalt.constData(), inhalt.size()) ? Ergebnis(kontext.get()) : QByteArray();
}

/** The file's SHA-256, read in pieces; empty when it cannot be read. */
QByteArray Sha256(QFile& datei)
{
    const tHashKontext kontext = NeuerHash();
    if (!kontext)
        return {};
    QByteArray stueck(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 gelesen = datei.read(stueck.data(), stueck.size());
        if (gelesen < 0)
            return {};
        if (gelesen == 0)
            break;
        if (!Fuege(kontext.get(), stueck.constData(), gelesen))
            return {};
    }
    return Ergebnis(kontext.get());
}

} // namespace

tDateistand tDateistand::Von(const QString& pfad, const QByteArray& inhalt)
{
    const QFileInfo info(pfad);
    return {true, info.absoluteFilePath(), inhalt.size(), Sha256(inhalt)};
}

namespace Dateistand {

bool GeaendertSeit(const tDateistand& stand)
{
    if (!stand.Bekannt)
        return false;
    const QFileInfo info(stand.Pfad);
    if (!info.isFile())
        return true;
    // Another size is another file; the same size needs the bytes.
    if (info.size() != stand.Groesse)
        return true;
    QFile datei(stand.Pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return true;
    const QByteArray hash = Sha256(datei);
    return hash.isEmpty() || hash != stand.Hash;
}

} // namespace Dateistand
