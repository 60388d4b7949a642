#include "auxiliary/Aktualisierung.h"

#include "auxiliary/DateiVerschluesselung.h"
#include "basis/Benutzerdialoge.h"
#include "basis/IniDatei.h"
#include "basis/TextRoutinen.h"
#include "basis/Zeichensatz.h"
#include "platform/Dateinamen.h"
#include "platform/Registrierung.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <openssl/evp.h>

#include <memory>

namespace Aktualisierung {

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

std::optional<tSteuerdatei> LiesSteuerdatei(const QByteArray& inhalt, QString& fehler)
{
    const IniDatei ini = IniDatei::AusText(QString::fromUtf8(inhalt));
    const QString abschnitt = QStringLiteral("ZANTOR");
    tSteuerdatei s;
    s.Version = ini.Lies(abschnitt, QStringLiteral("Version")).trimmed();
    s.Paket = ini.Lies(abschnitt, QStringLiteral("Paket")).trimmed();
    s.Signatur = ini.Lies(abschnitt, QStringLiteral("Signatur")).trimmed();
    bool ok = false;
    s.Groesse = ini.Lies(abschnitt, QStringLiteral("Groesse")).trimmed().toLongLong(&ok);
    if (s.Version.isEmpty() || s.Paket.isEmpty() || s.Signatur.isEmpty() || !ok || s.Groesse <= 0) {
        fehler = QStringLiteral("Die Steuerdatei des Updates ist unvollständig.");
        return std::nullopt;
    }
    // Names only: nothing of the server may lead out of its folder or ours.
    for (const QString& name : {s.Paket, s.Signatur})
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral("..") || name.startsWith(QLatin1Char('.'))) {
            fehler = QStringLiteral("Unerwarteter Dateiname in der Steuerdatei: ") + name;
            return std::nullopt;
        }
    return s;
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
    if (schluessel.size() != 32 || signatur.size() != 64)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(schluessel.constData()), 32), EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signatur.constData()), 64,
                            reinterpret_cast<const unsigned char*>(daten.constData()), static_cast<size_t>(daten.size())) == 1;
}

namespace {

/** One download, waited for; certificate errors are failures, never ignored. */
class Laden {
public:
    explicit Laden(const tOptionen& o)
    {
        if (o.Proxy.An) {
            QNetworkProxy proxy(QNetworkProxy::HttpProxy, o.Proxy.Host, static_cast<quint16>(o.Proxy.Port), o.Proxy.Benutzer, o.Proxy.Passwort);
            m_netz.setProxy(proxy);
        } else {
            m_netz.setProxy(QNetworkProxy::NoProxy);
        }
        m_ssl = QSslConfiguration::defaultConfiguration();
        if (!o.CaDatei.isEmpty())
            m_ssl.addCaCertificates(QSslCertificate::fromPath(o.CaDatei, QSsl::Pem));
        m_zeitlimit = o.ZeitlimitMs;
        m_synchron = o.Synchron;
    }

    /** Why the last download failed: the server does not have the file. */
    bool NichtGefunden() const { return m_nichtGefunden; }

    Laden(const Laden&) = delete;
    Laden& operator=(const Laden&) = delete;

    std::optional<QByteArray> Hole(const QUrl& adresse, qint64 hoechstens, QString& fehler, const tFortschritt& fortschritt = {})
    {
        m_nichtGefunden = false;
        QNetworkRequest anfrage(adresse);
        anfrage.setSslConfiguration(m_ssl);
        anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        anfrage.setTransferTimeout(m_zeitlimit);
        // Without an event loop of the caller's (the companion command) the request runs in the calling
        // thread: Qt's network thread would otherwise still hold TLS state of OpenSSL when the process ends.
        if (m_synchron)
            anfrage.setAttribute(QNetworkRequest::SynchronousRequestAttribute, true);
        std::unique_ptr<QNetworkReply> antwort(m_netz.get(anfrage));
        QEventLoop schleife;
        QTimer uhr;
        uhr.setSingleShot(true);
        QObject::connect(antwort.get(), &QNetworkReply::finished, &schleife, &QEventLoop::quit);
        QObject::connect(&uhr, &QTimer::timeout, &schleife, &QEventLoop::quit);
        QObject::connect(antwort.get(), &QNetworkReply::downloadProgress, &schleife, [&](qint64 empfangen, qint64 gesamt) {
            if (empfangen > hoechstens)
                antwort->abort();
            else if (fortschritt)
                fortschritt(empfangen, gesamt > 0 ? gesamt : hoechstens);
        });
        uhr.start(m_zeitlimit);
        if (!antwort->isFinished())
            schleife.exec();
        if (!antwort->isFinished()) {
            antwort->abort();
            fehler = QStringLiteral("Die Verbindung zum Server konnte NICHT hergestellt werden.");
            return std::nullopt;
        }
        if (antwort->error() == QNetworkReply::ContentNotFoundError) {
            m_nichtGefunden = true;
            fehler = antwort->errorString();
            return std::nullopt;
        }
        if (antwort->error() != QNetworkReply::NoError) {
            fehler = QStringLiteral("Die Verbindung zum Server konnte NICHT hergestellt werden.\n") + antwort->errorString();
            return std::nullopt;
        }
        QByteArray daten = antwort->readAll();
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
    bool m_synchron = false;
    bool m_nichtGefunden = false;
};

tErgebnis Fehler(const QString& meldung) { return {tErgebnis::Art::Fehler, QString(), meldung, QString(), std::nullopt}; }

/** The checks every step makes before it goes to the network. */
std::optional<tErgebnis> PruefeOptionen(const tOptionen& o)
{
    // Encrypted connections only; plain HTTP goes through the school's proxy, which cannot see into HTTPS.
    if (o.Adresse.scheme() != QStringLiteral("https") && !(o.Adresse.scheme() == QStringLiteral("http") && o.Proxy.An))
        return Fehler(QStringLiteral("Updates werden nur über eine verschlüsselte Verbindung (https) geladen: ") + o.Adresse.toString());
    if (!QFileInfo(o.Zielordner).isDir())
        return Fehler(QStringLiteral("Der Ordner ") + o.Zielordner + QStringLiteral(" existiert nicht."));
    if (QByteArray::fromBase64(o.Signaturschluessel.toLatin1()).size() != 32)
        return Fehler(QStringLiteral("Die Schlüsseldatei enthält keinen Schlüssel zur Prüfung der Updates (UpdateSignaturSchluessel)."));
    if (!o.CaDatei.isEmpty() && QSslCertificate::fromPath(o.CaDatei, QSsl::Pem).isEmpty())
        return Fehler(QStringLiteral("Die Zertifikatsdatei enthält kein Zertifikat: ") + o.CaDatei);
    return std::nullopt;
}

} // namespace

tErgebnis PruefeVersion(const tOptionen& o, const tSchritt& schritt)
{
    if (auto fehler = PruefeOptionen(o))
        return *fehler;
    Laden laden(o);
    if (schritt)
        schritt(QStringLiteral("Prüfe auf neue Version ..."));
    QString fehler;
    const auto steuerinhalt = laden.Hole(o.Adresse, 64 * 1024, fehler);
    if (!steuerinhalt)
        return Fehler(laden.NichtGefunden() ? QStringLiteral("Es ist KEIN Update auf dem Server vorhanden") : fehler);
    const auto steuer = LiesSteuerdatei(*steuerinhalt, fehler);
    if (!steuer)
        return Fehler(fehler);
    if (!IstNeuer(steuer->Version, o.EigeneVersion))
        return {tErgebnis::Art::KeineNeuere, QString(), QStringLiteral("Es ist KEINE neuere Version verfügbar"), steuer->Version, steuer};
    if (Dateiart(steuer->Paket) != tDatei::Paket)
        return Fehler(QStringLiteral("Unerwarteter Dateiname:\n") + steuer->Paket + QStringLiteral("\n\nDatei wird gelöscht - Update wird nicht durchgeführt!"));
    return {tErgebnis::Art::NeuereVorhanden, QString(), QStringLiteral("Eine neuere Version wurde gefunden"), steuer->Version, steuer};
}

tErgebnis LadeUpdate(const tOptionen& o, const tSteuerdatei& steuer, const tSchritt& schritt, const tFortschritt& fortschritt)
{
    if (auto fehler = PruefeOptionen(o))
        return *fehler;
    if (Dateiart(steuer.Paket) != tDatei::Paket)
        return Fehler(QStringLiteral("Unerwarteter Dateiname:\n") + steuer.Paket + QStringLiteral("\n\nDatei wird gelöscht - Update wird nicht durchgeführt!"));
    Laden laden(o);
    if (schritt)
        schritt(QStringLiteral("Lade Dateien ..."));
    QString fehler;
    const QString keineDateien = QStringLiteral("Auf dem Server wurden KEINE neue Update-Dateien gefunden - Update-Dialog wird geschlossen");
    const auto paket = laden.Hole(o.Adresse.resolved(QUrl(steuer.Paket)), steuer.Groesse, fehler, fortschritt);
    if (!paket)
        return Fehler(laden.NichtGefunden() ? keineDateien : fehler);
    const auto signatur = laden.Hole(o.Adresse.resolved(QUrl(steuer.Signatur)), 64, fehler);
    if (!signatur)
        return Fehler(laden.NichtGefunden() ? keineDateien : fehler);
    const auto installer = DateiVerschluesselung::Entschluessele(*paket, o.Updateschluessel);
    if (!installer)
        return Fehler(QStringLiteral("Update-Fehler!\n\nUpdate-Paket konnte nicht entschlüsselt werden.\n\nUpdate-Paket wurde gelöscht."));
    if (!SignaturGueltig(*installer, *signatur, o.Signaturschluessel))
        return Fehler(QStringLiteral("Update-Fehler!\n\nDie Signatur des Update-Pakets ist ungültig.\n\nUpdate-Paket wurde gelöscht."));

    // Only the checked installer reaches the target folder, written whole or not at all.
    const QString ziel = QDir(o.Zielordner).filePath(QFileInfo(Paketname).completeBaseName() + QStringLiteral(".exe"));
    QSaveFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(*installer) != installer->size() || !datei.commit())
        return Fehler(QStringLiteral("Das Updateprogramm kann nicht gespeichert werden: ") + ziel);
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    if (schritt)
        schritt(QStringLiteral("Updatepaket erfolgreich überprüft"));
    return {tErgebnis::Art::Installer, ziel, QStringLiteral("Updatepaket erfolgreich überprüft"), steuer.Version, steuer};
}

tErgebnis Pruefe(const tOptionen& o, const tSchritt& schritt)
{
    const tErgebnis version = PruefeVersion(o, schritt);
    if (version.Ausgang != tErgebnis::Art::NeuereVorhanden)
        return version;
    return LadeUpdate(o, *version.Steuer, schritt);
}

bool PasseInstallationsortAn(const Registrierung& registratur, const QString& arbeitsverzeichnis, Benutzerdialoge& dialoge)
{
    const QString schluessel = QStringLiteral("Software\\Microsoft\\Windows\\Currentversion\\Uninstall\\ZANTOR_is1");
    const QString bisher = registratur.LiesText(schluessel, QStringLiteral("InstallLocation")).value_or(QString());
    if (bisher.isEmpty() || Dateinamen::FindeOhneGrossKlein(arbeitsverzeichnis, Dateinamen::Programm(QStringLiteral("zantor.exe"))).isEmpty())
        return false;
    const QString hier = TextRoutinen::MitEnde(QDir::separator(), QDir::toNativeSeparators(arbeitsverzeichnis), false);
    if (hier.toUpper() == bisher.toUpper())
        return false;
    dialoge.ZeigeTitelMeldung(QStringLiteral("Update"), QStringLiteral("Zielverzeichnis geändert:"),
                              QStringLiteral("Der ursprüngliche Installationspfad\r") + bisher + QStringLiteral("\r\rwurde geändert auf\r") + hier,
                              mtInformation, {mbOK});
    registratur.SchreibeText(schluessel, QStringLiteral("InstallLocation"), hier);
    registratur.SchreibeText(schluessel, QStringLiteral("Inno Setup: App Path"), hier);
    return true;
}

} // namespace Aktualisierung
