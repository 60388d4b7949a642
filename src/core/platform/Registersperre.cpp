#include "platform/Registersperre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>
#endif

namespace {

const QString Zeitformat = QStringLiteral("dd.MM.yyyy HH:mm");

/** The office suites' escaping of a field: "," ";" and "\" behind a "\". */
QString Feld(const QString& text)
{
    QString feld;
    for (const QChar c : text) {
        if (c == u',' || c == u';' || c == u'\\')
            feld += QLatin1Char('\\');
        feld += c;
    }
    return feld;
}

QStringList Felder(const QString& zeile)
{
    QStringList felder(1);
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (c == u'\\' && i + 1 < zeile.size())
            felder.last() += zeile.at(++i);
        else if (c == u',')
            felder << QString();
        else if (c == u';')
            break;
        else
            felder.last() += c;
    }
    return felder;
}

tSperrinhaber Lies(const QByteArray& inhalt)
{
    const QStringList f = Felder(QString::fromUtf8(inhalt).trimmed());
    return {f.value(0), f.value(1), f.value(2), QDateTime::fromString(f.value(3), Zeitformat), false};
}

#ifndef Q_OS_WIN
/**
 * Tries the write lock on an open file; true when it is held through `fd` now. The lock belongs to the
 * open file, not to the process (an open-file-description lock): reading the lock file again elsewhere in
 * the program, and closing that, must not drop it, as it would drop a classic record lock. Classic record
 * locks of other programs (lockf) and these exclude each other.
 */
bool Sperre(int fd)
{
#ifdef F_OFD_SETLK
    struct flock satz {};
    satz.l_type = F_WRLCK;
    satz.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &satz) == 0;
#else
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#endif
}
#endif

} // namespace

QString Registersperre::Systembenutzer()
{
    QString name = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
#ifndef Q_OS_WIN
    // A program started without a login shell (a service, a desktop file, sudo -i) may have no USER:
    // the account it runs under is asked of the system.
    if (name.isEmpty()) {
        std::vector<char> puffer(16384);
        struct passwd eintrag {};
        struct passwd* gefunden = nullptr;
        if (::getpwuid_r(::geteuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) == 0 && gefunden && gefunden->pw_name)
            name = QString::fromLocal8Bit(gefunden->pw_name);
        else
            name = QString::number(::geteuid());
    }
#endif
    return name.isEmpty() ? QStringLiteral("?") : name;
}

QString Registersperre::Sperrdatei(const QString& registerdatei)
{
    const QFileInfo info(registerdatei);
    return info.absoluteDir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'));
}

std::optional<tSperrinhaber> Registersperre::Inhaber(const QString& registerdatei)
{
    const QString pfad = Sperrdatei(registerdatei);
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    tSperrinhaber inhaber = Lies(datei.readAll());
    datei.close();
#ifdef Q_OS_WIN
    // The holder keeps the file open without sharing: a file that opens for writing is held by nobody.
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(pfad.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool frei = h != INVALID_HANDLE_VALUE;
    if (frei)
        CloseHandle(h);
#else
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDWR | O_CLOEXEC);
    const bool frei = fd >= 0 && Sperre(fd);
    if (fd >= 0)
        ::close(fd);
#endif
    if (!frei)
        return inhaber;
    // Nobody holds it: a leftover when it was written on this machine; from another, its holder may
    // still run there.
    if (inhaber.Rechner.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    inhaber.VielleichtVerwaist = true;
    return inhaber;
}

std::unique_ptr<Registersperre> Registersperre::Nimm(const QString& registerdatei, const QString& name, bool trotzdem, QString& fehler)
{
    if (const auto inhaber = Inhaber(registerdatei); inhaber && !(trotzdem && inhaber->VielleichtVerwaist)) {
        fehler = QStringLiteral("Die Datei wird von ") + inhaber->Name + QStringLiteral(" an ") + inhaber->Rechner + QStringLiteral(" bearbeitet.");
        return nullptr;
    }
    std::unique_ptr<Registersperre> sperre(new Registersperre);
    sperre->m_datei = QFileInfo(registerdatei).absoluteFilePath();
    sperre->m_sperrdatei = Sperrdatei(registerdatei);
    const QByteArray inhalt = (Feld(name) + QLatin1Char(',') + Feld(Systembenutzer()) + QLatin1Char(',') + Feld(QSysInfo::machineHostName()) +
                               QLatin1Char(',') + QDateTime::currentDateTime().toString(Zeitformat) + QStringLiteral(",;"))
                                  .toUtf8();
#ifdef Q_OS_WIN
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(sperre->m_sperrdatei.utf16()), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    DWORD geschrieben = 0;
    if (h == INVALID_HANDLE_VALUE || !WriteFile(h, inhalt.constData(), static_cast<DWORD>(inhalt.size()), &geschrieben, nullptr)) {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        fehler = QStringLiteral("Die Sperrdatei kann nicht geschrieben werden.");
        return nullptr;
    }
    sperre->m_handle = h;
#else
    const int fd = ::open(QFile::encodeName(sperre->m_sperrdatei).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
    if (fd < 0) {
        fehler = QStringLiteral("Die Sperrdatei kann nicht angelegt werden: ") + QString::fromLocal8Bit(strerror(errno));
        return nullptr;
    }
    // Another program may have taken it between the look and now: the lock decides.
    if (!Sperre(fd)) {
        ::close(fd);
        fehler = QStringLiteral("Die Datei wird gerade von einem anderen Programm geöffnet.");
        return nullptr;
    }
    if (::ftruncate(fd, 0) != 0 || ::write(fd, inhalt.constData(), static_cast<size_t>(inhalt.size())) != inhalt.size()) {
        ::close(fd);
        fehler = QStringLiteral("Die Sperrdatei kann nicht geschrieben werden.");
        return nullptr;
    }
    ::fsync(fd);
    sperre->m_fd = fd;
#endif
    return sperre;
}

Registersperre::~Registersperre()
{
    // The file goes first, while the lock is still held: nobody takes over a file that is about to vanish.
    QFile::remove(m_sperrdatei);
#ifdef Q_OS_WIN
    if (m_handle)
        CloseHandle(static_cast<HANDLE>(m_handle));
#else
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}
