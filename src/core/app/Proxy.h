#pragma once

#include "app/MADat.h"

class Benutzerdialoge;
struct tSchluesselEinstellungen;

/** The web proxy: "Proxy.ini" in the start folder, encrypted like the settings file, placed by an administrator. */
namespace Proxy {

inline const QString DateiName = QStringLiteral("Proxy.ini");

/**
 * Fills the record from the file in `startOrdner`: its mere presence switches the proxy on. A file that
 * cannot be read is reported and set aside beside itself; the proxy then stays off.
 */
void LadeProxy(tProxyVD& proxy, const QString& startOrdner, const tSchluesselEinstellungen& schluessel, Benutzerdialoge& dialoge);

/** The proxy as the update uses it: "http=http://HOST:PORT". */
QString Proxyangabe(const tProxyVD& proxy);

} // namespace Proxy
