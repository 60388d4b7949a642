/*
 * Stages a batch of output files and publishes them together. Each laid file goes under a random
 * hidden name in its target's own folder, and one member list remembers it until the batch is
 * closed. Closing flushes contents first, renames second and flushes folders last; that order is
 * what keeps a final name from pointing at data that has not reached the disk. Whatever is still
 * listed when the object dies is deleted.
 */
#include "platform/Stapelablage.h"

#include "basis/DateiRoutinen.h"
#include "platform/Dateinamen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <set>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#endif

namespace {

// Both the name builder and IstZwischenname use this text, so a change here alters what is written
// and what is recognised together.
const QString Kennzeichen = QStringLiteral(".zantor-stapel-");

// The temporary file must share the target's folder, because a rename replaces in one step only
// within one file system. "Liste.pdf" becomes ".Liste.pdf.zantor-stapel-" plus eight random
// characters, and 1 + 15 + 8 = 24 characters are reserved when the name is shortened.
QString Zwischenname(const QString& ziel)
{
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString zufall;
    for (int i = 0; i < 8; ++i)
        zufall += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(36)]);
    const QFileInfo info(ziel);
    // As long as the longest name the file system takes: the name's end gives way.
    const QString name = Dateinamen::GekuerztFuer(info.fileName(), int(1 + Kennzeichen.size() + zufall.size()));
    return info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + name + Kennzeichen + zufall;
}

#if defined(Q_OS_UNIX)
bool SyncePfad(const QString& pfad, bool ordner)
{
    // With O_DIRECTORY the open fails when the path is not a folder. Read access is enough for
    // fsync.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | (ordner ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool gut = ::fsync(fd) == 0;
    ::close(fd);
    return gut;
}
#endif

/** Brings the written files to the disk: one sync of each file system on Linux, otherwise file by file. */
bool SynceDateien(const std::vector<QString>& dateien, const std::set<QString>& ordner)
{
#if defined(Q_OS_LINUX)
    // The set holds each folder once, so a batch of 200 files in one folder costs a single syncfs.
    // One failure sends the whole batch to the slower loop below.
    bool gut = true;
    for (const QString& o : ordner) {
        const int fd = ::open(QFile::encodeName(o).constData(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
        if (fd < 0 || ::syncfs(fd) != 0)
            gut = false;
        if (fd >= 0)
            ::close(fd);
    }
    if (gut)
        return true;
        // A file system that cannot be synced as a whole: each file.
#else
    Q_UNUSED(ordner);
#endif
    bool alle = true;
    for (const QString& d : dateien) {
#if defined(Q_OS_UNIX)
        // The sync stands left of &&, so the remaining files are still synced after one has
        // failed.
        alle = SyncePfad(d, false) && alle;
#elif defined(Q_OS_WIN)
        QFile f(d);
        alle = f.open(QIODevice::ReadWrite) && _commit(f.handle()) == 0 && alle;
#endif
    }
    return alle;
}

bool Umbenennen(const QString& von, const QString& nach, QString& fehler)
{
#if defined(Q_OS_UNIX)
    // rename() replaces a file of the target name in one step.
    if (::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0)
        return true;
    fehler = QString::fromLocal8Bit(std::strerror(errno));
    return false;
#elif defined(Q_OS_WIN)
    // Write-through makes the call wait until the move is on disk; Abschliessen syncs folders on
    // Unix only.
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(von).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(nach).utf16()), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    fehler = QStringLiteral("Die Datei kann nicht umbenannt werden");
    return false;
#else
    // QFile::rename refuses an existing target, so the old file has to go first.
    QFile::remove(nach);
    if (QFile::rename(von, nach))
        return true;
    fehler = QStringLiteral("Die Datei kann nicht umbenannt werden");
    return false;
#endif
}

} // namespace

Stapelablage::~Stapelablage()
{
    for (const tEintrag& e : m_eintraege)
        QFile::remove(e.Zwischen);
}

bool Stapelablage::IstZwischenname(const QString& dateiname)
{
    return dateiname.contains(Kennzeichen);
}

bool Stapelablage::Lege(const QString& ziel, const QByteArray& daten, int kennung, QString& fehler)
{
    const QString zwischen = Zwischenname(ziel);
    QFile datei(zwischen);
    // NewOnly makes the open fail if the random name is already taken, so no existing file is
    // overwritten.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        fehler = QStringLiteral("Die Datei kann nicht geschrieben werden: ") + DateiRoutinen::Fehlertext(datei.errorString());
        return false;
    }
    // The flush pushes Qt's buffer to the system, so that a full disk shows up here and not
    // unnoticed at close.
    if (datei.write(daten) != daten.size() || !datei.flush()) {
        fehler = QStringLiteral("Die Datei kann nicht geschrieben werden: ") + DateiRoutinen::Fehlertext(datei.errorString());
        datei.close();
        QFile::remove(zwischen);
        return false;
    }
    datei.close();
    // Listed only once fully written; the failure paths above delete their own file, as the
    // destructor would not know of it.
    m_eintraege.push_back({ziel, zwischen, kennung});
    return true;
}

std::vector<Stapelablage::tFehlschlag> Stapelablage::Abschliessen()
{
    std::vector<tFehlschlag> fehlschlaege;
    std::vector<QString> dateien;
    std::set<QString> ordner;
    for (const tEintrag& e : m_eintraege) {
        dateien.push_back(e.Zwischen);
        ordner.insert(QFileInfo(e.Zwischen).absolutePath());
    }
    if (!SynceDateien(dateien, ordner)) {
        // Unsynced files never get their names: a power cut could otherwise leave them empty.
        for (const tEintrag& e : m_eintraege) {
            fehlschlaege.push_back({e.Kennung, e.Ziel, QStringLiteral("Die Datei kann nicht auf die Platte geschrieben werden")});
            QFile::remove(e.Zwischen);
        }
        m_eintraege.clear();
        return fehlschlaege;
    }
    // Renaming follows the order of laying, so of two entries with the same target the later one
    // remains. A failed rename is reported and the loop goes on with the others.
    for (const tEintrag& e : m_eintraege) {
        QString fehler;
        if (!Umbenennen(e.Zwischen, e.Ziel, fehler)) {
            fehlschlaege.push_back({e.Kennung, e.Ziel, fehler});
            QFile::remove(e.Zwischen);
        }
    }
    m_eintraege.clear();
#if defined(Q_OS_UNIX)
    for (const QString& o : ordner)
        SyncePfad(o, true);
#endif
    return fehlschlaege;
}
