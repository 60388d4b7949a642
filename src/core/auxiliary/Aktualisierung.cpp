/*
 * Asks an update server for a newer release and leaves its decrypted, signature-checked installer
 * in the target folder. PruefeVersion fetches and parses the control file, verifies its signature
 * and compares versions; LadeUpdate takes the resulting tSteuerdatei, verifies it again, and
 * downloads, checks, decrypts and stores the package; Pruefe chains the two. Both steps download
 * through Laden, which turns Qt's asynchronous replies into a blocking call. Failures travel as a
 * tErgebnis with a German message, and the two outer functions wrap the real work to log its start
 * and outcome. PasseInstallationsortAn stands apart and only adjusts the installation record.
 */
#include "auxiliary/Aktualisierung.h"

#include "auxiliary/DateiVerschluesselung.h"
#include "basis/Benutzerdialoge.h"
#include "basis/IniDatei.h"
#include "basis/TextRoutinen.h"
#include "basis/Zeichensatz.h"
#include "platform/Dateinamen.h"
#include "platform/Registrierung.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <openssl/evp.h>

#include <filesystem>
#include <memory>

namespace Aktualisierung {

// The path is returned even when the folder could not be made; Protokolliere then fails to open
// the file and writes nothing.
QString Protokollpfad()
{
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ZANTOR");
    QDir().mkpath(ordner);
    return ordner + QStringLiteral("/zantorupdatelog.txt");
}

namespace {

/** One line of the update's log: time and text, the server's address replaced, so that the log never names it. */
void Protokolliere(const tOptionen& o, QString text)
{
    // An empty path switches logging off.
    if (o.Protokoll.isEmpty())
        return;
    const QString adresse = o.Adresse.toString();
    if (!adresse.isEmpty())
        text.replace(adresse.left(adresse.lastIndexOf(QLatin1Char('/')) + 1), QStringLiteral("<Server>/"), Qt::CaseInsensitive);
    // Network errors may name the bare host without scheme or folder. This has to come second:
    // with the host replaced first, the longer prefix above would no longer match.
    if (!o.Adresse.host().isEmpty())
        text.replace(o.Adresse.host(), QStringLiteral("<Server>"), Qt::CaseInsensitive);
    // Messages such as those of Netzfehler contain line breaks; one entry has to stay one line.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A log that cannot be opened is passed over silently, so logging never stops an update.
    QFile datei(o.Protokoll);
    if (datei.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        datei.write((QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral("  ") + text + QLatin1Char('\n'))
                        .toUtf8());
}

} // namespace

QString LiesProgrammVersion()
{
#ifdef ZANTOR_VERSION
    const QString version = QStringLiteral(ZANTOR_VERSION);
    const QStringList teile = version.split(QLatin1Char('.'));
    bool alle = teile.size() == 4;
    for (const QString& t : teile) {
        bool ok = false;
        t.toUInt(&ok);
        alle = alle && ok;
    }
    return alle ? version : QStringLiteral("?");
#else
    return QStringLiteral("?");
#endif
}

// Checks form only: fields present, lengths, plain file names. Whether the content is genuine is
// decided afterwards by SteuerdateiGueltig, so callers must not act on the result before that.
// `fehler` is set whenever nothing is returned.
std::optional<tSteuerdatei> LiesSteuerdatei(const QByteArray& inhalt, QString& fehler)
{
    const IniDatei ini = IniDatei::AusText(QString::fromUtf8(inhalt));
    const QString abschnitt = QStringLiteral("ZANTOR");
    tSteuerdatei s;
    s.Version = ini.Lies(abschnitt, QStringLiteral("Version")).trimmed();
    s.Paket = ini.Lies(abschnitt, QStringLiteral("Paket")).trimmed();
    s.Signatur = ini.Lies(abschnitt, QStringLiteral("Signatur")).trimmed();
    bool ok = false;
    // A missing or non-numeric size leaves `ok` false, which the completeness check below turns
    // into an error.
    s.Groesse = ini.Lies(abschnitt, QStringLiteral("Groesse")).trimmed().toLongLong(&ok);
    // Lower case is needed three times: by the pattern below, by the text that SignierterText
    // rebuilds, and by the comparison with toHex(), which yields lower-case digits.
    s.Hash = ini.Lies(abschnitt, QStringLiteral("Hash")).trimmed().toLower();
    // Decoding reports no error here; a missing or damaged signature shows up as a length other
    // than 64 bytes below.
    s.Steuersignatur = QByteArray::fromBase64(ini.Lies(abschnitt, QStringLiteral("Steuersignatur")).trimmed().toLatin1());
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (s.Version.isEmpty() || s.Paket.isEmpty() || s.Signatur.isEmpty() || !ok || s.Groesse <= 0) {
        fehler = QStringLiteral("Die Steuerdatei des Updates ist unvollständig.");
        return std::nullopt;
    }
    if (!hex.match(s.Hash).hasMatch() || s.Steuersignatur.size() != 64) {
        fehler = QStringLiteral("Die Steuerdatei des Updates ist nicht signiert (Hash und Steuersignatur fehlen) - Update wird nicht durchgeführt!");
        return std::nullopt;
    }
    // Names only: nothing of the server may lead out of its folder or ours.
    for (const QString& name : {s.Paket, s.Signatur})
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral("..") ||
            name.startsWith(QLatin1Char('.'))) {
            fehler = QStringLiteral("Unerwarteter Dateiname in der Steuerdatei: ") + name;
            return std::nullopt;
        }
    return s;
}

// Rebuilds the signed bytes from the parsed fields, not from the file's raw text, so spacing,
// comments and key order in the file do not matter. The signer must produce exactly this text:
// changing the heading, the order, a line break or the UTF-8 encoding makes existing signatures
// fail. The chained calls fill the lowest marker left, the size %4 and then the hash %5.
QByteArray SignierterText(const tSteuerdatei& s)
{
    return (QStringLiteral("ZANTOR-Update\nVersion=%1\nPaket=%2\nSignatur=%3\nGroesse=%4\nHash=%5\n")
                .arg(s.Version, s.Paket, s.Signatur)
                .arg(s.Groesse)
                .arg(s.Hash))
        .toUtf8();
}

// Steuersignatur itself is not part of the signed text. The same public key also verifies the
// installer in LadeUpdateOhneProtokoll.
bool SteuerdateiGueltig(const tSteuerdatei& steuer, const QString& oeffentlicherSchluessel)
{
    return SignaturGueltig(SignierterText(steuer), steuer.Steuersignatur, oeffentlicherSchluessel);
}

namespace {

std::optional<QList<int>> Zahlen(const QString& version)
{
    const QStringList teile = version.trimmed().split(QLatin1Char('.'));
    if (teile.size() != 4)
        return std::nullopt;
    QList<int> zahlen;
    for (const QString& t : teile) {
        bool ok = false;
        const int z = t.toInt(&ok);
        if (!ok || z < 0)
            return std::nullopt;
        zahlen << z;
    }
    return zahlen;
}

} // namespace

bool IstNeuer(const QString& server, const QString& eigene)
{
    // The server's version is judged first: if it is malformed the answer is no, even when the
    // program's own version is unknown.
    const auto s = Zahlen(server);
    if (!s)
        return false;
    const auto e = Zahlen(eigene);
    if (!e)
        return true; // a program without version takes any proper one
    return *s > *e;
}

tDatei Dateiart(const QString& name)
{
    // A folder in front of the name is ignored here; names from a control file with a slash or
    // backslash are already refused by LiesSteuerdatei.
    const QString datei = QFileInfo(name).fileName();
    if (datei.compare(Steuerdateiname, Qt::CaseInsensitive) == 0)
        return tDatei::Steuerdatei;
    if (datei.compare(Paketname, Qt::CaseInsensitive) == 0)
        return tDatei::Paket;
    return tDatei::Unerwartet;
}

bool SignaturGueltig(const QByteArray& daten, const QByteArray& signatur, const QString& oeffentlicherSchluessel)
{
    const QByteArray schluessel = QByteArray::fromBase64(oeffentlicherSchluessel.toLatin1());
    // The OpenSSL calls below are given the fixed lengths 32 and 64 and read that many bytes, so
    // both sizes must be settled first.
    if (schluessel.size() != 32 || signatur.size() != 64)
        return false;
    // The smart pointers free the key and the context on each return path.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(schluessel.constData()), 32), EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // No digest is named because Ed25519 does its own hashing; OpenSSL expects a null type for it.
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // Ed25519 verifies the whole message in one call, not in pieces. Only 1 means a match; a
    // mismatch gives 0 and an error may give a negative value, so the result must not be tested as
    // a plain truth value.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signatur.constData()), 64,
                            reinterpret_cast<const unsigned char*>(daten.constData()), static_cast<size_t>(daten.size())) == 1;
}

namespace {

/** A network failure in German; the technical text of Qt follows in brackets. */
QString Netzfehler(QNetworkReply* antwort)
{
    QString was;
    switch (antwort->error()) {
    case QNetworkReply::ConnectionRefusedError:
        was = QStringLiteral("Der Server hat die Verbindung abgelehnt.");
        break;
    case QNetworkReply::HostNotFoundError:
        was = QStringLiteral("Der Server wurde nicht gefunden.");
        break;
    case QNetworkReply::SslHandshakeFailedError:
        was = QStringLiteral("Das Zertifikat des Servers ist nicht vertrauenswürdig.");
        break;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
        was = QStringLiteral("Der Proxy der Schule hat die Verbindung nicht vermittelt.");
        break;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        was = QStringLiteral("Der Server leitet auf eine andere Adresse um, die nicht zugelassen ist.");
        break;
    default:
        was = QStringLiteral("Die Übertragung ist fehlgeschlagen.");
        break;
    }
    return QStringLiteral("Die Verbindung zum Server konnte NICHT hergestellt werden.\n") + was + QStringLiteral(" (") + antwort->errorString() +
           QLatin1Char(')');
}

/**
 * One download, waited for in an event loop of its own, in the program and in the companion command alike:
 * certificate errors are failures, never ignored; the body is read in pieces and given up as soon as it
 * exceeds what may come; the time limit starts again with every piece; a redirect is followed only to
 * HTTPS on the same host.
 */
class Laden {
public:
    explicit Laden(const tOptionen& o)
    {
        if (o.Proxy.An) {
            QNetworkProxy proxy(QNetworkProxy::HttpProxy, o.Proxy.Host, static_cast<quint16>(o.Proxy.Port), o.Proxy.Benutzer, o.Proxy.Passwort);
            m_netz.setProxy(proxy);
        } else {
            // Set explicitly, so that a proxy configured for the whole application is not used
            // when the options have none.
            m_netz.setProxy(QNetworkProxy::NoProxy);
        }
        // Works on a copy: the added authorities count for this object's downloads only and join
        // the default ones instead of replacing them.
        m_ssl = QSslConfiguration::defaultConfiguration();
        if (!o.CaDatei.isEmpty())
            m_ssl.addCaCertificates(QSslCertificate::fromPath(o.CaDatei, QSsl::Pem));
        m_zeitlimit = o.ZeitlimitMs;
    }

    /** Why the last download failed: the server does not have the file. */
    bool NichtGefunden() const { return m_nichtGefunden; }

    Laden(const Laden&) = delete;
    Laden& operator=(const Laden&) = delete;

    // Returns the complete body, at most `hoechstens` bytes, or nothing with `fehler` set. The
    // call blocks its caller, but the local event loop goes on handling the program's other
    // events, so the caller's surroundings can change while it waits.
    std::optional<QByteArray> Hole(const QUrl& adresse, qint64 hoechstens, QString& fehler, const tFortschritt& fortschritt = {})
    {
        // One object may serve several downloads, so a 404 of an earlier one must not stick.
        m_nichtGefunden = false;
        QNetworkRequest anfrage(adresse);
        anfrage.setSslConfiguration(m_ssl);
        // With this policy Qt stops at each redirect until redirectAllowed is emitted or the reply
        // is aborted.
        anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        anfrage.setMaximumRedirectsAllowed(5);
        // Qt ends a download through which no data came for so long (and starts the time again with every piece).
        anfrage.setTransferTimeout(m_zeitlimit);
        std::unique_ptr<QNetworkReply> antwort(m_netz.get(anfrage));
        QByteArray daten;
        bool zuGross = false;
        QUrl abgelehnt; // a redirect that was not followed
        // Declared after the reply and the captured variables and therefore destroyed before them;
        // as it is the context of the connections, no handler can run on variables that are gone.
        QEventLoop schleife;
        QObject::connect(antwort.get(), &QNetworkReply::finished, &schleife, &QEventLoop::quit);
        QObject::connect(antwort.get(), &QNetworkReply::redirected, &schleife, [&](const QUrl& ziel) {
            if (ziel.scheme() == QStringLiteral("https") && ziel.host().compare(adresse.host(), Qt::CaseInsensitive) == 0 &&
                ziel.port(443) == adresse.port(443))
                emit antwort->redirectAllowed();
            else {
                // Remembered before the abort, because the abort ends the reply as a cancelled
                // operation, which alone looks like a timeout.
                abgelehnt = ziel;
                antwort->abort();
            }
        });
        QObject::connect(antwort.get(), &QNetworkReply::readyRead, &schleife, [&] {
            if (antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 300) {
                antwort->readAll(); // the body of an error or a redirect is not the file
                return;
            }
            // Asks for one byte more than allowed, which is enough to notice an excess without
            // storing it: with a limit of 64 and 60 bytes held, at most 5 are read, and 65 in
            // total means too large.
            daten += antwort->read(hoechstens + 1 - daten.size());
            if (daten.size() > hoechstens) {
                zuGross = true;
                antwort->abort();
                return;
            }
            if (fortschritt) {
                // Without a usable length header the limit serves as the total; a larger announced
                // length is capped to it. For the package the limit is the size in the control
                // file.
                const qint64 gesamt = antwort->header(QNetworkRequest::ContentLengthHeader).toLongLong();
                fortschritt(daten.size(), gesamt > 0 ? std::min(gesamt, hoechstens) : hoechstens);
            }
        });
        // If the reply has already finished, its signal is past and the loop would never be told
        // to quit.
        if (!antwort->isFinished())
            schleife.exec();
        // The reader's own aborts are sorted out before the reply's error is looked at, since they
        // too appear there as cancelled.
        if (zuGross) {
            fehler = QStringLiteral("Die Datei vom Server ist größer als angekündigt: ") + adresse.fileName();
            return std::nullopt;
        }
        if (!abgelehnt.isEmpty()) {
            fehler =
                QStringLiteral("Die Verbindung zum Server konnte NICHT hergestellt werden.\nDer Server leitet auf eine andere Adresse um, die nicht "
                               "zugelassen ist: ") +
                abgelehnt.toString();
            return std::nullopt;
        }
        // Only the transfer timeout ends a download this way that this reader did not end itself.
        const bool stille = antwort->error() == QNetworkReply::OperationCanceledError || antwort->error() == QNetworkReply::TimeoutError;
        if (stille) {
            // Whole seconds: the default of 60000 ms reads as 60.
            fehler = QStringLiteral("Die Verbindung zum Server brach ab: %1 Sekunden lang kamen keine Daten.").arg(m_zeitlimit / 1000);
            return std::nullopt;
        }
        // Reported by a flag as well, because the callers replace Qt's text with a message fitting
        // the file they asked for.
        if (antwort->error() == QNetworkReply::ContentNotFoundError) {
            m_nichtGefunden = true;
            fehler = antwort->errorString();
            return std::nullopt;
        }
        if (antwort->error() != QNetworkReply::NoError) {
            fehler = Netzfehler(antwort.get());
            return std::nullopt;
        }
        // Collects what is still buffered after the last readyRead. It may again bring the one
        // byte too many, hence the second size check.
        if (antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < 300)
            daten += antwort->read(hoechstens + 1 - daten.size());
        if (daten.size() > hoechstens) {
            fehler = QStringLiteral("Die Datei vom Server ist größer als angekündigt: ") + adresse.fileName();
            return std::nullopt;
        }
        return daten;
    }

private:
    QNetworkAccessManager m_netz;
    QSslConfiguration m_ssl;
    int m_zeitlimit = 60000;
    bool m_nichtGefunden = false;
};

// Leaves installer, version and control file empty, so a failure carries nothing but its message.
tErgebnis Fehler(const QString& meldung)
{
    return {tErgebnis::Art::Fehler, QString(), meldung, QString(), std::nullopt};
}

/** The checks every step makes before it goes to the network. */
std::optional<tErgebnis> PruefeOptionen(const tOptionen& o)
{
    // Encrypted connections only, also through the school's proxy (which tunnels HTTPS).
    if (o.Adresse.scheme() != QStringLiteral("https"))
        return Fehler(QStringLiteral("Updates werden nur über eine verschlüsselte Verbindung (https) geladen: ") + o.Adresse.toString());
    if (!QFileInfo(o.Zielordner).isDir())
        return Fehler(QStringLiteral("Der Ordner ") + o.Zielordner + QStringLiteral(" existiert nicht."));
    // SignaturGueltig would merely answer false for such a key; testing it here gives the user the
    // real cause before anything is downloaded.
    if (QByteArray::fromBase64(o.Signaturschluessel.toLatin1()).size() != 32)
        return Fehler(QStringLiteral("Die Schlüsseldatei enthält keinen Schlüssel zur Prüfung der Updates (UpdateSignaturSchluessel)."));
    // A missing or unreadable file also yields no certificate and ends here.
    if (!o.CaDatei.isEmpty() && QSslCertificate::fromPath(o.CaDatei, QSsl::Pem).isEmpty())
        return Fehler(QStringLiteral("Die Zertifikatsdatei enthält kein Zertifikat: ") + o.CaDatei);
    // No value means that the options passed; a value is the failure to return.
    return std::nullopt;
}

} // namespace

namespace {

tErgebnis PruefeVersionOhneProtokoll(const tOptionen& o, const tSchritt& schritt)
{
    if (auto fehler = PruefeOptionen(o))
        return *fehler;
    Laden laden(o);
    if (schritt)
        schritt(QStringLiteral("Prüfe auf neue Version ..."));
    QString fehler;
    // Nothing has announced a size yet, so a fixed limit of 65536 bytes applies.
    const auto steuerinhalt = laden.Hole(o.Adresse, 64 * 1024, fehler);
    if (!steuerinhalt)
        return Fehler(laden.NichtGefunden() ? QStringLiteral("Es ist KEIN Update auf dem Server vorhanden") : fehler);
    const auto steuer = LiesSteuerdatei(*steuerinhalt, fehler);
    if (!steuer)
        return Fehler(fehler);
    // Must stay ahead of the steps below: version and package name are used only once the
    // signature covers them.
    if (!SteuerdateiGueltig(*steuer, o.Signaturschluessel))
        return Fehler(QStringLiteral("Die Signatur der Steuerdatei des Updates ist ungültig - Update wird nicht durchgeführt!"));
    // An equal or older version ends here too, still with the server's version for display and
    // log.
    if (!IstNeuer(steuer->Version, o.EigeneVersion))
        return {tErgebnis::Art::KeineNeuere, QString(), QStringLiteral("Es ist KEINE neuere Version verfügbar"), steuer->Version, steuer};
    if (Dateiart(steuer->Paket) != tDatei::Paket)
        return Fehler(QStringLiteral("Unerwarteter Dateiname:\n") + steuer->Paket +
                      QStringLiteral("\n\nDatei wird gelöscht - Update wird nicht durchgeführt!"));
    return {tErgebnis::Art::NeuereVorhanden, QString(), QStringLiteral("Eine neuere Version wurde gefunden"), steuer->Version, steuer};
}

// Keeps the package in memory until size, hash, decryption and signature have passed; the target
// folder is written to only after that. The control file comes from the caller, so its package
// name and signature are checked here again.
tErgebnis LadeUpdateOhneProtokoll(const tOptionen& o, const tSteuerdatei& steuer, const tSchritt& schritt, const tFortschritt& fortschritt)
{
    if (auto fehler = PruefeOptionen(o))
        return *fehler;
    if (Dateiart(steuer.Paket) != tDatei::Paket)
        return Fehler(QStringLiteral("Unerwarteter Dateiname:\n") + steuer.Paket +
                      QStringLiteral("\n\nDatei wird gelöscht - Update wird nicht durchgeführt!"));
    if (!SteuerdateiGueltig(steuer, o.Signaturschluessel))
        return Fehler(QStringLiteral("Die Signatur der Steuerdatei des Updates ist ungültig - Update wird nicht durchgeführt!"));
    // The installer's place: only a regular file of ours may be replaced there, never what a link points to.
    const QString ziel = QDir(o.Zielordner).filePath(QFileInfo(Paketname).completeBaseName() + QStringLiteral(".exe"));
    const QFileInfo vorhanden(ziel);
    // A missing file is fine. The link is asked about separately because exists() follows links
    // and is false for one whose target is missing.
    if (vorhanden.isSymLink() || (vorhanden.exists() && !vorhanden.isFile()))
        return Fehler(QStringLiteral("Am Ort des Updateprogramms liegt eine Verknüpfung oder keine gewöhnliche Datei: ") + ziel +
                      QStringLiteral("\n\nUpdate wird nicht durchgeführt!"));
    Laden laden(o);
    if (schritt)
        schritt(QStringLiteral("Lade Dateien ..."));
    QString fehler;
    const QString keineDateien = QStringLiteral("Auf dem Server wurden KEINE neue Update-Dateien gefunden - Update-Dialog wird geschlossen");
    const auto paket = laden.Hole(o.Adresse.resolved(QUrl(steuer.Paket)), steuer.Groesse, fehler, fortschritt);
    if (!paket)
        return Fehler(laden.NichtGefunden() ? keineDateien : fehler);
    // 64 bytes is the length of a raw Ed25519 signature; a shorter file gets through the download
    // and is refused by SignaturGueltig.
    const auto signatur = laden.Hole(o.Adresse.resolved(QUrl(steuer.Signatur)), 64, fehler);
    if (!signatur)
        return Fehler(laden.NichtGefunden() ? keineDateien : fehler);
    // Hole limits the size only upwards, so a body that is too short has to be caught here. The
    // hash covers the package as downloaded, still encrypted.
    if (paket->size() != steuer.Groesse || QString::fromLatin1(QCryptographicHash::hash(*paket, QCryptographicHash::Sha256).toHex()) != steuer.Hash)
        return Fehler(QStringLiteral("Update-Fehler!\n\nDas Update-Paket passt nicht zur Steuerdatei.\n\nUpdate-Paket wurde gelöscht."));
    const auto installer = DateiVerschluesselung::Entschluessele(*paket, o.Updateschluessel);
    if (!installer)
        return Fehler(QStringLiteral("Update-Fehler!\n\nUpdate-Paket konnte nicht entschlüsselt werden.\n\nUpdate-Paket wurde gelöscht."));
    // This signature covers the decrypted installer, not the package, so it can only be checked
    // after decryption.
    if (!SignaturGueltig(*installer, *signatur, o.Signaturschluessel))
        return Fehler(QStringLiteral("Update-Fehler!\n\nDie Signatur des Update-Pakets ist ungültig.\n\nUpdate-Paket wurde gelöscht."));

    // Only the checked installer reaches the target folder, written whole or not at all: into a new file of
    // its own (its rights set on the open file), then renamed over the name, which replaces a link there
    // instead of writing through it.
    QTemporaryFile datei(QDir(o.Zielordner).filePath(QStringLiteral("ZANTOR-Setup-XXXXXX.tmp")));
    std::error_code umbenannt;
    // A failure at any of these steps returns while automatic removal is still on, so the
    // destructor deletes the partial file. The temporary file lies in the target folder itself,
    // which lets the rename work within one folder.
    if (!datei.open() || datei.write(*installer) != installer->size() ||
        !datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup) || !datei.flush())
        return Fehler(QStringLiteral("Das Updateprogramm kann nicht gespeichert werden: ") + ziel);
    datei.close();
    // The overload with an error code reports failure through `umbenannt` instead of throwing a
    // filesystem error.
    std::filesystem::rename(QFile::encodeName(datei.fileName()).toStdString(), QFile::encodeName(ziel).toStdString(), umbenannt);
    if (umbenannt)
        return Fehler(QStringLiteral("Das Updateprogramm kann nicht gespeichert werden: ") + ziel);
    // Switched off only after the rename has succeeded; until then each early return relies on it
    // for cleaning up.
    datei.setAutoRemove(false);
    if (schritt)
        schritt(QStringLiteral("Updatepaket erfolgreich überprüft"));
    return {tErgebnis::Art::Installer, ziel, QStringLiteral("Updatepaket erfolgreich überprüft"), steuer.Version, steuer};
}

} // namespace

tErgebnis PruefeVersion(const tOptionen& o, const tSchritt& schritt)
{
    // Only the file name of the address is logged, and before the work starts, so an attempt that
    // never returns still leaves a trace.
    Protokolliere(o, QStringLiteral("Prüfe auf neue Version (eigene Version %1): %2").arg(o.EigeneVersion, o.Adresse.fileName()));
    const tErgebnis e = PruefeVersionOhneProtokoll(o, schritt);
    Protokolliere(o, (e.Ausgang == tErgebnis::Art::Fehler ? QStringLiteral("Fehler: ") : QString()) + e.Meldung +
                         (e.Version.isEmpty() ? QString() : QStringLiteral(" (Version auf dem Server: ") + e.Version + QLatin1Char(')')));
    return e;
}

// The result goes back unchanged; the log names the installer by file name only, without its
// folder.
tErgebnis LadeUpdate(const tOptionen& o, const tSteuerdatei& steuer, const tSchritt& schritt, const tFortschritt& fortschritt)
{
    Protokolliere(o, QStringLiteral("Lade Update-Paket %1 (%2 Bytes) und Signatur %3").arg(steuer.Paket).arg(steuer.Groesse).arg(steuer.Signatur));
    const tErgebnis e = LadeUpdateOhneProtokoll(o, steuer, schritt, fortschritt);
    if (e.Ausgang == tErgebnis::Art::Installer)
        Protokolliere(o, QStringLiteral("Paket geprüft (Größe, Hash, Entschlüsselung, Signatur), Updateprogramm abgelegt: ") +
                             QFileInfo(e.Installer).fileName());
    else
        Protokolliere(o, QStringLiteral("Fehler: ") + e.Meldung);
    return e;
}

tErgebnis Pruefe(const tOptionen& o, const tSchritt& schritt)
{
    const tErgebnis version = PruefeVersion(o, schritt);
    if (version.Ausgang != tErgebnis::Art::NeuereVorhanden)
        return version;
    // Dereferencing is valid because PruefeVersion sets the control file whenever it answers
    // NeuereVorhanden. No progress callback is passed on.
    return LadeUpdate(o, *version.Steuer, schritt);
}

bool PasseInstallationsortAn(const Registrierung& registratur, const QString& arbeitsverzeichnis, Benutzerdialoge& dialoge)
{
    const QString schluessel = QStringLiteral("Software\\Microsoft\\Windows\\Currentversion\\Uninstall\\ZANTOR_is1");
    const QString bisher = registratur.LiesText(schluessel, QStringLiteral("InstallLocation")).value_or(QString());
    // Without a recorded location there is nothing to correct, and a folder that does not hold the
    // program must not become the recorded one.
    if (bisher.isEmpty() || Dateinamen::FindeOhneGrossKlein(arbeitsverzeichnis, Dateinamen::Programm(QStringLiteral("zantor.exe"))).isEmpty())
        return false;
    // Brought into native form before it is compared and stored, since differing separators would
    // otherwise look like another folder.
    const QString hier = TextRoutinen::MitEnde(QDir::separator(), QDir::toNativeSeparators(arbeitsverzeichnis), false);
    // Case is ignored: "C:\Zantor\" and "c:\ZANTOR\" are the same place, and the record stays as
    // it is.
    if (hier.toUpper() == bisher.toUpper())
        return false;
    dialoge.ZeigeTitelMeldung(QStringLiteral("Update"), QStringLiteral("Zielverzeichnis geändert:"),
                              QStringLiteral("Der ursprüngliche Installationspfad\r") + bisher + QStringLiteral("\r\rwurde geändert auf\r") + hier,
                              mtInformation, {mbOK});
    // Both values get the same path, as Inno Setup keeps the folder under its own "App Path" entry
    // besides the general InstallLocation.
    registratur.SchreibeText(schluessel, QStringLiteral("InstallLocation"), hier);
    registratur.SchreibeText(schluessel, QStringLiteral("Inno Setup: App Path"), hier);
    return true;
}

} // namespace Aktualisierung
