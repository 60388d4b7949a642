#include "Dokumente.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Drucken.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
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

bool HatProgrammFuer(const QString& pfad)
{
    // The desktop's opener starts in the background and fails there ("no method available"), which
    // nobody would see: the desktop is asked first whether it has a program for the file's type.
    const QString frage = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (frage.isEmpty())
        return true; // nothing to ask: the opener's own answer counts
    // The type as the desktop names it; the program's own documents by their extension where the
    // desktop's type database is missing.
    QString typ = QMimeDatabase().mimeTypeForFile(pfad).name();
    if (typ.isEmpty() || typ == QStringLiteral("application/octet-stream") || typ == QStringLiteral("text/plain")) {
        const QString endung = QFileInfo(pfad).suffix().toLower();
        typ = endung == QStringLiteral("pdf")                                       ? QStringLiteral("application/pdf")
              : endung == QStringLiteral("htm") || endung == QStringLiteral("html") ? QStringLiteral("text/html")
                                                                                    : typ;
    }
    if (typ.isEmpty())
        return true;
    QProcess p;
    p.start(frage, {QStringLiteral("query"), QStringLiteral("default"), typ});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
        return true;
    }
    return p.exitStatus() == QProcess::NormalExit && !p.readAllStandardOutput().trimmed().isEmpty();
}

bool OeffneDatei(const QString& pfad, const QString& parameter)
{
    Q_UNUSED(parameter);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile() || !HatProgrammFuer(pfad))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
}

bool DruckeDatei(const QString& pfad, int druckerIndex, QString& aktuellerDrucker)
{
    const QStringList drucker = QPrinterInfo::availablePrinterNames();
    const QString aktuell = Drucken::AktuellerDrucker(aktuellerDrucker);
    QString ziel = aktuell;
    // If the index already names the current printer, aktuellerDrucker stays as passed, even when
    // empty.
    if (druckerIndex != static_cast<int>(drucker.indexOf(aktuell))) {
        // "printto": another printer, which from now on is the current one.
        if (druckerIndex < 0 || druckerIndex >= drucker.size())
            return false;
        // With three printers only the indexes 0 to 2 get here. Storing the name makes later calls
        // start from this printer.
        ziel = drucker.at(druckerIndex);
        aktuellerDrucker = ziel;
    }
    if (!QFileInfo(pfad).isFile())
        return false;
    QString fehler;
    return Drucken::DruckeMitLp(pfad, ziel, QFileInfo(pfad).fileName(), fehler);
}

} // namespace Dokumente
