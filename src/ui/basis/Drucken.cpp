/*
 * Prints a PDF in one of two ways: as a file handed to the `lp` command, or as an image of its
 * first page painted through QPrinter. ViewerDruck settles the queue, records a switch in the
 * caller's `gewechselt` and passes the bytes to UeberCups, which writes a temporary file for
 * DruckeMitLp. Direkt is a separate path that does not consult `gewechselt`. The printing
 * functions return false on failure, with the reason in `fehler`.
 */
#include "Drucken.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <poppler-qt6.h>

namespace Drucken {

QString AktuellerDrucker(const QString& gewechselt)
{
    return gewechselt.isEmpty() ? QPrinterInfo::defaultPrinterName() : gewechselt;
}

bool ViewerDruck(const QByteArray& pdf, const QString& drucker, const QString& titel, QString& gewechselt, QString& fehler)
{
    const QString ziel = drucker.isEmpty() ? AktuellerDrucker(gewechselt) : drucker;
    // Recorded before printing, so the switch stays even when the job fails. With default queue A
    // and `gewechselt` empty, a print on B stores B, and the next print with an empty `drucker`
    // goes to B.
    if (ziel != AktuellerDrucker(gewechselt))
        gewechselt = ziel;
    return UeberCups(pdf, ziel, titel, fehler);
}

bool UeberCups(const QByteArray& pdf, const QString& drucker, const QString& titel, QString& fehler)
{
    // The file is deleted when `kopie` goes out of scope, so DruckeMitLp has to wait for lp before
    // it returns.
    QTemporaryFile kopie(QDir::tempPath() + QStringLiteral("/zantor-druck-XXXXXX.pdf"));
    // lp opens the file by its name, so the buffered bytes must be written out first.
    if (!kopie.open() || kopie.write(pdf) != pdf.size() || !kopie.flush()) {
        fehler = QStringLiteral("Druckdatei kann nicht angelegt werden");
        return false;
    }
    return DruckeMitLp(kopie.fileName(), drucker, titel, fehler);
}

bool DruckeMitLp(const QString& datei, const QString& drucker, const QString& titel, QString& fehler)
{
    QStringList argumente = {QStringLiteral("-t"), titel};
    if (!drucker.isEmpty())
        argumente << QStringLiteral("-d") << drucker;
    // "--" ends the options: a file name never turns into one.
    argumente << QStringLiteral("--") << datei;
    QProcess lp;
    lp.start(QStringLiteral("lp"), argumente);
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        fehler = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        if (fehler.isEmpty())
            fehler = QStringLiteral("lp ist nicht verfügbar");
        return false;
    }
    return true;
}

bool Direkt(const QByteArray& pdf, const QString& drucker, const QString& titel, QString& fehler)
{
    std::unique_ptr<Poppler::Document> dokument = Poppler::Document::loadFromData(pdf);
    if (!dokument || dokument->isLocked() || dokument->numPages() < 1) {
        fehler = QStringLiteral("Das Formular kann nicht gelesen werden");
        return false;
    }
    dokument->setRenderHint(Poppler::Document::Antialiasing, true);
    dokument->setRenderHint(Poppler::Document::TextAntialiasing, true);
    std::unique_ptr<Poppler::Page> seite = dokument->page(0);
    const QImage bild = seite->renderToImage(300, 300);
    if (bild.isNull()) {
        fehler = QStringLiteral("Das Formular kann nicht gezeichnet werden");
        return false;
    }
    QPrinter drucken(QPrinter::HighResolution);
    const QString ziel = drucker.isEmpty() ? QPrinterInfo::defaultPrinterName() : drucker;
    if (!ziel.isEmpty())
        drucken.setPrinterName(ziel);
    drucken.setDocName(titel);
    drucken.setFullPage(true);
    drucken.setPageSize(QPageSize(QPageSize::A4));
    QPainter maler;
    if (!drucken.isValid() || !maler.begin(&drucken)) {
        fehler = QStringLiteral("Der Drucker %1 kann nicht angesprochen werden").arg(ziel);
        return false;
    }
    const QRect flaeche = maler.viewport();
    // The smaller ratio wins: an image of 2400 x 3000 on an area of 4800 x 7200 becomes 4800 x
    // 6000, and the lowest 1200 rows stay blank.
    const QSize groesse = bild.size().scaled(flaeche.size(), Qt::KeepAspectRatio);
    maler.drawImage(QRect(flaeche.topLeft(), groesse), bild);
    maler.end();
    return true;
}

} // namespace Drucken
