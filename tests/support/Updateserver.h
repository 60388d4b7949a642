#pragma once

// What an update server of the tests offers: a signing key pair of the test's own and the files of an update.

#include "auxiliary/Aktualisierung.h"
#include "auxiliary/DateiVerschluesselung.h"

#include <QByteArray>
#include <QCryptographicHash>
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

/** The control file's text, signed by `paar` (as the publisher signs it). */
inline QByteArray Steuertext(const Aktualisierung::tSteuerdatei& s, const tSchluesselpaar& paar)
{
    return QStringLiteral("[ZANTOR]\r\nVersion=%1\r\nPaket=%2\r\nSignatur=%3\r\nGroesse=%4\r\nHash=%5\r\nSteuersignatur=%6\r\n")
        .arg(s.Version, s.Paket, s.Signatur)
        .arg(s.Groesse)
        .arg(s.Hash, QString::fromLatin1(Signiere(paar, Aktualisierung::SignierterText(s)).toBase64()))
        .toUtf8();
}

/**
 * The update on the server folder: control file (signed by `paar`), package (the installer encrypted with
 * `schluessel`) and signature. Returns the control file's values.
 */
inline Aktualisierung::tSteuerdatei Lege(const QString& ordner, const QString& version, const QByteArray& installer, const QByteArray& signatur,
                                         const QString& schluessel, const tSchluesselpaar& paar,
                                         const QString& paketname = QStringLiteral("ZANTOR-Setup.UPD"))
{
    const QByteArray paket = *DateiVerschluesselung::Verschluessele(installer, schluessel);
    Schreibe(ordner + QStringLiteral("/") + paketname, paket);
    Schreibe(ordner + QStringLiteral("/ZANTOR-Setup.sig"), signatur);
    Aktualisierung::tSteuerdatei s;
    s.Version = version;
    s.Paket = paketname;
    s.Signatur = QStringLiteral("ZANTOR-Setup.sig");
    s.Groesse = paket.size();
    s.Hash = QString::fromLatin1(QCryptographicHash::hash(paket, QCryptographicHash::Sha256).toHex());
    Schreibe(ordner + QStringLiteral("/zantor_update.inf"), Steuertext(s, paar));
    return s;
}

} // namespace Updateserver
