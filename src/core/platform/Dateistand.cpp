#include "platform/Dateistand.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

tDateistand tDateistand::Von(const QString& pfad, const QByteArray& inhalt)
{
    const QFileInfo info(pfad);
    return {true, info.absoluteFilePath(), inhalt.size(), QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256)};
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
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&datei))
        return true;
    return hash.result() != stand.Hash;
}

} // namespace Dateistand
