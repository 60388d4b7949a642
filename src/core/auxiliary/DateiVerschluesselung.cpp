#include "auxiliary/DateiVerschluesselung.h"

#include "basis/Benutzerdialoge.h"
#include "basis/DateiRoutinen.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace DateiVerschluesselung {

namespace {

// Gives exactly one byte per UTF-16 unit, so the size Aes checks equals the key's length in
// characters. "ä" (U+00E4) becomes the byte E4, while "€" (U+20AC) lies above FF and becomes "?".
QByteArray SchluesselBytes(const QString& schluessel)
{
    QByteArray bytes;
    bytes.reserve(schluessel.size());
    for (QChar c : schluessel)
        bytes.append(static_cast<char>(c.unicode() <= 0xFF ? c.unicode() : '?'));
    return bytes;
}

QString OpenSslFehler(const QString& vorgabe)
{
    const unsigned long code = ERR_get_error();
    // Further queued errors are dropped, otherwise a later failure could report one left over from
    // this call.
    ERR_clear_error();
    if (code == 0)
        return vorgabe;
    char puffer[256];
    ERR_error_string_n(code, puffer, sizeof puffer);
    return vorgabe + QStringLiteral(" (") + QString::fromLatin1(puffer) + QLatin1Char(')');
}

std::optional<QByteArray> Aes(const QByteArray& eingabe, const QString& schluessel, bool verschluesseln, QString* fehler)
{
    auto melde = [fehler](const QString& text) {
        if (fehler)
            *fehler = text;
        return std::optional<QByteArray>();
    };
    const QByteArray key = SchluesselBytes(schluessel);
    const EVP_CIPHER* verfahren = nullptr;
    if (key.size() == 32)
        verfahren = EVP_aes_256_ecb();
    else if (key.size() == 16)
        verfahren = EVP_aes_128_ecb();
    else
        return melde(QStringLiteral("Der Schlüssel hat %1 statt 16 oder 32 Zeichen.").arg(key.size()));
    if (!verschluesseln && (eingabe.isEmpty() || eingabe.size() % 16 != 0))
        return melde(QStringLiteral("Die Datenlänge ist kein Vielfaches der Blockgröße; die Daten sind nicht verschlüsselt."));

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), verfahren, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr,
                                  verschluesseln ? 1 : 0) != 1)
        return melde(OpenSslFehler(QStringLiteral("Die Verschlüsselung kann nicht eingerichtet werden.")));
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    QByteArray ausgabe(eingabe.size() + 16, Qt::Uninitialized);
    int laenge = 0;
    int rest = 0;
    auto* ziel = reinterpret_cast<unsigned char*>(ausgabe.data());
    if (EVP_CipherUpdate(ctx.get(), ziel, &laenge, reinterpret_cast<const unsigned char*>(eingabe.constData()), static_cast<int>(eingabe.size())) !=
        1)
        return melde(OpenSslFehler(QStringLiteral("Die Daten können nicht verarbeitet werden.")));
    if (EVP_CipherFinal_ex(ctx.get(), ziel + laenge, &rest) != 1)
        return melde(verschluesseln
                         ? OpenSslFehler(QStringLiteral("Die Daten können nicht verschlüsselt werden."))
                         : OpenSslFehler(QStringLiteral("Ungültiges Blockende: falscher Schlüssel, beschädigte oder nicht verschlüsselte Datei.")));
    ausgabe.resize(laenge + rest);
    return ausgabe;
}

bool Umwandeln(const QString& pfad, const QString& schluessel, bool verschluesseln, Benutzerdialoge& dialoge)
{
    if (!QFileInfo(pfad).isFile())
        return false;
    auto melde = [&](const QString& fehlertext) {
        MeldeFehler(pfad, verschluesseln, fehlertext, dialoge);
        return false;
    };

    // All work happens in memory: plain content never lands in a temporary file, and the file itself
    // is replaced only by a complete result.
    QString grund;
    const auto gelesen = DateiRoutinen::LiesBegrenzt(pfad, 256LL * 1024 * 1024, grund);
    if (!gelesen)
        return melde(grund);
    const QByteArray& inhalt = *gelesen;

    QString fehler;
    const auto ergebnis = verschluesseln ? Verschluessele(inhalt, schluessel, &fehler) : Entschluessele(inhalt, schluessel, &fehler);
    if (!ergebnis)
        return melde(fehler);

    QSaveFile ausgabe(pfad);
    if (!ausgabe.open(QIODevice::WriteOnly))
        return melde(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + DateiRoutinen::Fehlertext(ausgabe.errorString()));
    if (ausgabe.write(*ergebnis) != ergebnis->size() || !ausgabe.commit())
        return melde(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + DateiRoutinen::Fehlertext(ausgabe.errorString()));
    return true;
}

} // namespace

std::optional<QByteArray> Verschluessele(const QByteArray& klartext, const QString& schluessel, QString* fehler)
{
    return Aes(klartext, schluessel, true, fehler);
}

std::optional<QByteArray> Entschluessele(const QByteArray& geheimtext, const QString& schluessel, QString* fehler)
{
    return Aes(geheimtext, schluessel, false, fehler);
}

bool VerschluesseDatei(const QString& pfad, const QString& schluessel, Benutzerdialoge& dialoge)
{
    return Umwandeln(pfad, schluessel, true, dialoge);
}

bool EntschluesseDatei(const QString& pfad, const QString& schluessel, Benutzerdialoge& dialoge)
{
    return Umwandeln(pfad, schluessel, false, dialoge);
}

void MeldeFehler(const QString& pfad, bool verschluesseln, const QString& fehlertext, Benutzerdialoge& dialoge)
{
    const QString verb = verschluesseln ? QStringLiteral("verschlüsseln") : QStringLiteral("entschlüsseln");
    dialoge.ZeigeTitelMeldung(QStringLiteral("Datei ") + verb, QStringLiteral("Fehler beim ") + verb,
                              QStringLiteral("Datei: ") + pfad + QStringLiteral("\r\rFehlermeldung:") + fehlertext, mtError, {mbOK});
}

} // namespace DateiVerschluesselung
