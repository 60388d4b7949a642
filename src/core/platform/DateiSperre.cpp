/*
 * Tests whether another program is using a file, at the moment of the call only: no lock outlives
 * it. IstGesperrt looks for an office lock file first, then tries the file itself. Both
 * DateiInBenutzung overloads end there, the longer through the shorter, adding a message on
 * request.
 */
#include "platform/DateiSperre.h"

#include "basis/Benutzerdialoge.h"
#include "basis/TextRoutinen.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace DateiSperre {

static bool BueroSperrdateiVorhanden(const QFileInfo& info)
{
    const QString sperre = info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
    return QFileInfo::exists(sperre);
}

bool IstGesperrt(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (BueroSperrdateiVorhanden(info))
        return true;
#ifdef Q_OS_WIN
    // Share mode 0 lets the open fail while another program has the file open for reading or
    // writing.
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(pfad.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return true;
    CloseHandle(h);
    return false;
#else
    const QByteArray name = QFile::encodeName(pfad);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    // Any failed open counts as locked, also for a missing file or denied write access.
    if (fd < 0)
        return true;
    bool gesperrt = false;
    // Programs lock with either flock or fcntl record locks; the two do not see each other on Linux.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        gesperrt = true;
    } else {
        // F_GETLK only asks: l_type becomes F_UNLCK when no lock conflicts. Zero start and length
        // cover the whole file.
        struct flock satz {};
        satz.l_type = F_WRLCK;
        satz.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &satz) == 0 && satz.l_type != F_UNLCK)
            gesperrt = true;
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return gesperrt;
#endif
}

bool DateiInBenutzung(const QString& pfad)
{
    // Must come first, since IstGesperrt answers true for a missing file.
    if (!QFileInfo(pfad).isFile())
        return false;
    return DateiSperre::IstGesperrt(pfad);
}

bool DateiInBenutzung(const QString& pfad, const QString& titel, bool meldung, Benutzerdialoge& dialoge)
{
    const bool inBenutzung = DateiInBenutzung(pfad);
    if (inBenutzung && meldung)
        dialoge.ZeigeTitelMeldung(titel.isEmpty() ? QStringLiteral("Konflikt") : titel, QStringLiteral("Fehler: Gemeinsamer Dateizugriff!"),
                                  QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(pfad) + QStringLiteral(" wird bereits verwendet!"),
                                  mtError, {mbOK});
    return inBenutzung;
}

} // namespace DateiSperre
