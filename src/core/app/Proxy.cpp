/*
 * Reads the encrypted proxy file into a proxy record and formats a filled record as the address
 * text for the update.
 */
#include "app/Proxy.h"

#include "app/Einstellungen.h"
#include "basis/Benutzerdialoge.h"
#include "basis/DateiRoutinen.h"
#include "basis/IniDatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Proxy {

void LadeProxy(tProxyVD& proxy, const QString& startOrdner, const tSchluesselEinstellungen& schluessel, Benutzerdialoge& dialoge)
{
    // The reset comes before the first return, so a missing or unreadable file leaves the default
    // record and nothing from an earlier load survives.
    proxy = tProxyVD();
    const QString datei = QDir(startOrdner).filePath(DateiName);
    if (!DateiRoutinen::GueltigerDateiname(datei) || !QFileInfo::exists(datei))
        return;
    QString fehler;
    const auto inhalt = DateiRoutinen::LiesBegrenzt(datei, 1024 * 1024, fehler);
    // A failed read and a failed decryption both end as an empty optional, so the one branch below
    // handles either.
    const std::optional<QString> text =
        inhalt ? Einstellungen::Entschluessele(*inhalt, Einstellungen::EinstellungsSchluessel(schluessel)) : std::nullopt;
    if (!text) {
        dialoge.ZeigeMeldung(QStringLiteral("Fehler beim Zugriff auf die Datei: ") + datei, mtError, {mbOK});
        Einstellungen::LegeBeiseite(datei);
        return;
    }
    const IniDatei ini = IniDatei::AusText(*text);
    const QString abschnitt = QStringLiteral("Proxy");
    proxy.ProxyHost = ini.Wert(abschnitt, QStringLiteral("Host")).value_or(QString());
    bool ok = false;
    const int port = ini.Wert(abschnitt, QStringLiteral("Port")).value_or(QString()).trimmed().toInt(&ok);
    // A missing or non-numeric port becomes 0; " 8080 " is trimmed and gives 8080.
    proxy.ProxyPort = ok ? port : 0;
    proxy.ProxyUserID = ini.Wert(abschnitt, QStringLiteral("UserId")).value_or(QString());
    proxy.ProxyUserPW = ini.Wert(abschnitt, QStringLiteral("UserPW")).value_or(QString());
    proxy.ProxyType = -1;
    // Reached only after a successful decryption; missing keys leave empty texts and still switch
    // the proxy on.
    proxy.UseProxy = true;
}

QString Proxyangabe(const tProxyVD& proxy)
{
    return QStringLiteral("http=http://") + proxy.ProxyHost + QLatin1Char(':') + QString::number(proxy.ProxyPort);
}

} // namespace Proxy
