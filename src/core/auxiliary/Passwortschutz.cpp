#include "auxiliary/Passwortschutz.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Passwortschutz {

namespace {

const QString Kennung = QStringLiteral("PBKDF2-SHA256");
constexpr int Iterationen = 150000;
constexpr int Salzlaenge = 16;
constexpr int Hashlaenge = 32;

// An empty array means that the derivation failed; otherwise the result has Hashlaenge bytes.
QByteArray Hash(const QString& passwort, const QByteArray& salz, int iterationen)
{
    const QByteArray text = passwort.toUtf8();
    QByteArray ergebnis(Hashlaenge, '\0');
    if (PKCS5_PBKDF2_HMAC(text.constData(), static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(salz.constData()),
                          static_cast<int>(salz.size()), iterationen, EVP_sha256(), Hashlaenge,
                          reinterpret_cast<unsigned char*>(ergebnis.data())) != 1)
        return QByteArray();
    return ergebnis;
}

struct tTeile {
    int Iterationen = 0;
    QByteArray Salz;
    QByteArray Hash;
    bool GrossKleinEgal = false;
};

std::optional<tTeile> Zerlege(const QString& wert)
{
    // "$" occurs neither in Base64 nor in the other fields, so a record splits into exactly five:
    // identifier, iterations, salt, hash and the letter for case.
    const QStringList teile = wert.split(QLatin1Char('$'));
    if (teile.size() != 5 || teile.at(0) != Kennung || (teile.at(4) != QStringLiteral("E") && teile.at(4) != QStringLiteral("G")))
        return std::nullopt;
    tTeile t;
    bool ok = false;
    t.Iterationen = teile.at(1).toInt(&ok);
    const auto salz = QByteArray::fromBase64Encoding(teile.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(teile.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The upper limit bounds the time a single check can take, since the count comes from the
    // record itself.
    if (!ok || t.Iterationen < 1 || t.Iterationen > 10000000 || !salz || !hash || salz.decoded.isEmpty() || hash.decoded.size() != Hashlaenge)
        return std::nullopt;
    t.Salz = *salz;
    t.Hash = *hash;
    t.GrossKleinEgal = teile.at(4) == QStringLiteral("G");
    return t;
}

} // namespace

QString Datensatz(const QString& passwort, bool grossKleinEgal)
{
    QByteArray salz(Salzlaenge, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salz.data()), Salzlaenge) != 1)
        return QString();
    // Upper case is applied here and in Passt alike, so "Geheim" and "gEHEIM" lead to the same
    // hash.
    const QByteArray hash = Hash(grossKleinEgal ? passwort.toUpper() : passwort, salz, Iterationen);
    if (hash.isEmpty())
        return QString();
    return QStringList{Kennung, QString::number(Iterationen), QString::fromLatin1(salz.toBase64()), QString::fromLatin1(hash.toBase64()),
                       grossKleinEgal ? QStringLiteral("G") : QStringLiteral("E")}
        .join(QLatin1Char('$'));
}

bool IstDatensatz(const QString& wert)
{
    return Zerlege(wert).has_value();
}

bool Passt(const QString& eingabe, const QString& datensatz)
{
    const auto t = Zerlege(datensatz);
    if (!t)
        return false;
    const QByteArray hash = Hash(t->GrossKleinEgal ? eingabe.toUpper() : eingabe, t->Salz, t->Iterationen);
    // The size check rejects the empty result of a failed derivation; CRYPTO_memcmp takes the same
    // time wherever the bytes differ.
    return hash.size() == t->Hash.size() && CRYPTO_memcmp(hash.constData(), t->Hash.constData(), static_cast<size_t>(hash.size())) == 0;
}

bool GrossKleinEgal(const QString& datensatz)
{
    const auto t = Zerlege(datensatz);
    return t && t->GrossKleinEgal;
}

} // namespace Passwortschutz
