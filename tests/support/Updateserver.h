#pragma once

// What an update server of the tests offers: a signing key pair of the test's own and the files of an update.

#include "auxiliary/DateiVerschluesselung.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <openssl/evp.h>

#include <memory>

namespace Updateserver {

/** A signing key pair of the test's own: the private key, and the public one as the key settings hold it. */
struct tSchluesselpaar {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> Privat{nullptr, EVP_PKEY_free};
    QString Oeffentlich;
};

inline tSchluesselpaar NeuesPaar()
{
    tSchluesselpaar p;
    EVP_PKEY* schluessel = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY_keygen_init(ctx.get());
    EVP_PKEY_keygen(ctx.get(), &schluessel);
    p.Privat.reset(schluessel);
    QByteArray roh(32, '\0');
    size_t laenge = 32;
    EVP_PKEY_get_raw_public_key(schluessel, reinterpret_cast<unsigned char*>(roh.data()), &laenge);
    p.Oeffentlich = QString::fromLatin1(roh.toBase64());
    return p;
}

inline QByteArray Signiere(const tSchluesselpaar& paar, const QByteArray& daten)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, paar.Privat.get());
    QByteArray signatur(64, '\0');
    size_t laenge = 64;
    EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signatur.data()), &laenge, reinterpret_cast<const unsigned char*>(daten.constData()),
                   static_cast<size_t>(daten.size()));
    return signatur;
}

inline void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(inhalt);
}

/** The update on the server folder: control file, package (the installer encrypted with `schluessel`) and signature. */
inline void Lege(const QString& ordner, const QString& version, const QByteArray& installer, const QByteArray& signatur, const QString& schluessel,
                 const QString& paketname = QStringLiteral("ZANTOR-Setup.UPD"))
{
    const QByteArray paket = *DateiVerschluesselung::Verschluessele(installer, schluessel);
    Schreibe(ordner + QStringLiteral("/") + paketname, paket);
    Schreibe(ordner + QStringLiteral("/ZANTOR-Setup.sig"), signatur);
    Schreibe(ordner + QStringLiteral("/zantor_update.inf"),
             QStringLiteral("[ZANTOR]\r\nVersion=%1\r\nPaket=%2\r\nSignatur=ZANTOR-Setup.sig\r\nGroesse=%3\r\n")
                 .arg(version, paketname)
                 .arg(paket.size())
                 .toUtf8());
}

} // namespace Updateserver
