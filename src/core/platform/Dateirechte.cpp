#include "platform/Dateirechte.h"

#include "basis/DateiRoutinen.h"
#include "platform/Dateinamen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Dateirechte {

void SchuetzeNeueDateien()
{
#ifndef Q_OS_WIN
    const mode_t bisher = ::umask(0);
    ::umask(bisher | S_IRWXO);
#endif
}

namespace {

const QString Kennung = QStringLiteral(".zantor-");

/** The access rights a new file gets: read and write for owner and group, as the umask allows. */
QFile::Permissions NeueRechte()
{
    QFile::Permissions rechte = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
#ifndef Q_OS_WIN
    const mode_t maske = ::umask(0);
    ::umask(maske);
    if (!(maske & S_IRGRP))
        rechte |= QFile::ReadGroup;
    if (!(maske & S_IWGRP))
        rechte |= QFile::WriteGroup;
    if (!(maske & S_IROTH))
        rechte |= QFile::ReadOther;
    if (!(maske & S_IWOTH))
        rechte |= QFile::WriteOther;
#endif
    return rechte;
}

/** The start of the temporary names beside a file: as long as the longest name the file system takes. */
QString Zwischenstamm(const QFileInfo& datei)
{
    return Dateinamen::GekuerztFuer(datei.fileName(), int(Kennung.size() + 6)) + Kennung;
}

void EntferneReste(const QString& datei)
{
    const QFileInfo info(datei);
    const QString stamm = Zwischenstamm(info);
    const QRegularExpression rest(QStringLiteral("^") + QRegularExpression::escape(stamm) + QStringLiteral("[A-Za-z0-9]{6}$"));
    for (const QFileInfo& kandidat : info.absoluteDir().entryInfoList({stamm + QStringLiteral("*")}, QDir::Files | QDir::Hidden)) {
        if (!rest.match(kandidat.fileName()).hasMatch() || kandidat.isSymLink())
            continue;
#ifndef Q_OS_WIN
        if (kandidat.ownerId() != ::getuid())
            continue;
#endif
        QFile::remove(kandidat.absoluteFilePath());
    }
}

} // namespace

bool SpeichereErsetzend(const QString& datei, const QByteArray& inhalt, QString& fehler, const QString& rechteVon)
{
    const QFileInfo ziel(datei);
    const QFileInfo vorbild = ziel.exists() ? ziel : QFileInfo(rechteVon);
    // The old file's rights (or its original's), but never access for everybody: personal data do not
    // stay world-readable.
    const QFile::Permissions rechte =
        vorbild.exists() ? vorbild.permissions() & ~(QFile::ReadOther | QFile::WriteOther | QFile::ExeOther) : NeueRechte();
    QTemporaryFile zwischen(ziel.absolutePath() + QLatin1Char('/') + Zwischenstamm(ziel) + QStringLiteral("XXXXXX"));
    if (!zwischen.open() || zwischen.write(inhalt) != inhalt.size() || !zwischen.flush()) {
        fehler = DateiRoutinen::Fehlertext(zwischen.errorString());
        return false;
    }
#ifndef Q_OS_WIN
    // On disk before the rename: after a crash the register is the old one or the new one, never empty.
    if (::fsync(zwischen.handle()) != 0) {
        fehler = QStringLiteral("Die Datei konnte nicht auf den Datenträger geschrieben werden.");
        return false;
    }
#endif
    zwischen.setPermissions(rechte);
    zwischen.close();
#ifdef Q_OS_WIN
    // The replacing rename of the platform: the old file stays until the new one takes its name.
    const bool umbenannt = MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(zwischen.fileName()).utf16()),
                                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(ziel.absoluteFilePath()).utf16()),
                                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    const bool umbenannt = ::rename(QFile::encodeName(zwischen.fileName()).constData(), QFile::encodeName(ziel.absoluteFilePath()).constData()) == 0;
#endif
    if (!umbenannt) {
        fehler = QStringLiteral("Die Datei konnte nicht ersetzt werden.");
        return false;
    }
    zwischen.setAutoRemove(false);
    EntferneReste(datei);
    return true;
}

} // namespace Dateirechte
