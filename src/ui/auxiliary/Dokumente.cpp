#include "Dokumente.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Drucken.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QUrl>

namespace Dokumente {

void OeffneDokumente(const QString& liste)
{
    for (const QString& dokument : Hilfe::Dokumente(liste)) {
        // A path stays a path (also one with "#" or "?" in it); everything with a scheme is an address.
        const QUrl adresse = QFileInfo(dokument).isAbsolute() ? QUrl::fromLocalFile(dokument)
                                                              : QUrl::fromUserInput(dokument, QDir::currentPath(), QUrl::AssumeLocalFile);
        if (adresse.isValid())
            QDesktopServices::openUrl(adresse);
    }
}

bool OeffneDatei(const QString& pfad, const QString& parameter)
{
    Q_UNUSED(parameter);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
}

bool DruckeDatei(const QString& pfad, int druckerIndex, QString& aktuellerDrucker)
{
    const QStringList drucker = QPrinterInfo::availablePrinterNames();
    const QString aktuell = Drucken::AktuellerDrucker(aktuellerDrucker);
    QString ziel = aktuell;
    if (druckerIndex != static_cast<int>(drucker.indexOf(aktuell))) {
        // "printto": another printer, which from now on is the current one.
        if (druckerIndex < 0 || druckerIndex >= drucker.size())
            return false;
        ziel = drucker.at(druckerIndex);
        aktuellerDrucker = ziel;
    }
    if (!QFileInfo(pfad).isFile())
        return false;
    QString fehler;
    return Drucken::DruckeMitLp(pfad, ziel, QFileInfo(pfad).fileName(), fehler);
}

} // namespace Dokumente
