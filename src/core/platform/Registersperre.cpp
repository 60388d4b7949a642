#include "platform/Registersperre.h"

#include "basis/TextRoutinen.h"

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
#include <sys/stat.h>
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

/** A field of the lock as a message may show it: no control characters, no endless name. */
QString Bereinigt(QString feld)
{
    for (QChar& c : feld)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QChar(0xFFFD);
    constexpr qsizetype Laengstes = 120;
    return feld.size() > Laengstes ? feld.left(Laengstes) + QStringLiteral("…") : feld;
}

/** What stands at the lock's name when it is no regular file: nothing there is not among them. */
bool IstFremdesObjekt(const QString& pfad)
{
#ifdef Q_OS_WIN
    const QFileInfo info(pfad);
    return info.exists() && (info.isSymLink() || !info.isFile());
#else
    struct stat angaben {};
    return ::lstat(QFile::encodeName(pfad).constData(), &angaben) == 0 && !S_ISREG(angaben.st_mode);
#endif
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

tSperrinhaber Registersperre::Lies(const QByteArray& inhalt)
{
    const QStringList f = Felder(QString::fromUtf8(inhalt.left(HoechsteGroesse)).trimmed());
    return {Bereinigt(f.value(0)), Bereinigt(f.value(1)), Bereinigt(f.value(2)), QDateTime::fromString(f.value(3), Zeitformat), false, false};
}

QString Registersperre::Beschreibe(const QString& registerdatei, const tSperrinhaber& inhaber)
{
    const QString datei = QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(registerdatei);
    if (inhaber.KeineSperrdatei)
        return datei + QStringLiteral(" kann nicht gesperrt werden: An der Stelle ihrer Sperrdatei ") +
               TextRoutinen::InAnfuehrung(QFileInfo(Sperrdatei(registerdatei)).fileName()) +
               QStringLiteral(" liegt keine Sperrdatei eines Büroprogramms (sondern ein Verweis, ein Ordner oder eine Gerätedatei).");
    if (inhaber.Name.trimmed().isEmpty() && inhaber.Rechner.trimmed().isEmpty())
        return datei + QStringLiteral(" ist gesperrt, ihre Sperrdatei nennt aber niemanden, der sie bearbeitet.");
    // Every desk of a school signs in as the same administrator: the account tells them apart.
    const QString konto = inhaber.Systembenutzer.trimmed();
    const bool mitKonto = !konto.isEmpty() && konto != QStringLiteral("?") && konto.compare(inhaber.Name.trimmed(), Qt::CaseInsensitive) != 0;
    const QString wer = mitKonto ? inhaber.Name + QStringLiteral(" (Benutzerkonto ") + konto + QLatin1Char(')') : inhaber.Name;
    const QString seit = !inhaber.Seit.isValid() ? QString()
                         : inhaber.Seit.date() == QDate::currentDate()
                             ? QStringLiteral(" seit ") + inhaber.Seit.toString(QStringLiteral("HH:mm"))
                             : QStringLiteral(" seit ") + inhaber.Seit.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return datei + QStringLiteral(" wird") + seit + QStringLiteral(" von ") + wer + QStringLiteral(" an ") + inhaber.Rechner +
           QStringLiteral(" bearbeitet.");
}

std::optional<tSperrinhaber> Registersperre::Inhaber(const QString& registerdatei)
{
    const QString pfad = Sperrdatei(registerdatei);
    // A link, a pipe, a device or a folder is never read, followed or written: it stands where the lock
    // would, and nobody can take the lock there.
    if (IstFremdesObjekt(pfad)) {
        tSperrinhaber fremd;
        fremd.KeineSperrdatei = true;
        return fremd;
    }
#ifdef Q_OS_WIN
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    tSperrinhaber inhaber = Lies(datei.read(HoechsteGroesse));
    datei.close();
    // The holder keeps the file open without sharing: a file that opens for writing is held by nobody.
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(pfad.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool frei = h != INVALID_HANDLE_VALUE;
    if (frei)
        CloseHandle(h);
#else
    // Opened without following a link put there in between, and without waiting on a pipe.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        tSperrinhaber fremd;
        fremd.KeineSperrdatei = errno == ELOOP || errno == ENXIO || errno == EISDIR;
        if (fremd.KeineSperrdatei)
            return fremd;
        // A lock file this account may not write (another's, on a share): held, as far as anyone can tell here.
        QFile lesen(pfad);
        return lesen.open(QIODevice::ReadOnly) ? Lies(lesen.read(HoechsteGroesse)) : fremd;
    }
    struct stat angaben {};
    if (::fstat(fd, &angaben) != 0 || !S_ISREG(angaben.st_mode)) {
        ::close(fd);
        tSperrinhaber fremd;
        fremd.KeineSperrdatei = true;
        return fremd;
    }
    QByteArray inhalt(static_cast<qsizetype>(HoechsteGroesse), Qt::Uninitialized);
    const ssize_t gelesen = ::pread(fd, inhalt.data(), static_cast<size_t>(inhalt.size()), 0);
    inhalt.truncate(gelesen > 0 ? static_cast<qsizetype>(gelesen) : 0);
    tSperrinhaber inhaber = Lies(inhalt);
    // Held by a record lock (this program's, lockf, fcntl) or a whole-file lock (flock): either way in use.
    const bool frei = Sperre(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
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
        fehler = Beschreibe(registerdatei, *inhaber);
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
    // Never through a link (a dangling one would create its target elsewhere), never into a pipe or device.
    const int fd = ::open(QFile::encodeName(sperre->m_sperrdatei).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0660);
    if (fd < 0) {
        fehler = QStringLiteral("Die Sperrdatei kann nicht angelegt werden: ") + QString::fromLocal8Bit(strerror(errno));
        return nullptr;
    }
    struct stat angaben {};
    if (::fstat(fd, &angaben) != 0 || !S_ISREG(angaben.st_mode)) {
        ::close(fd);
        tSperrinhaber fremd;
        fremd.KeineSperrdatei = true;
        fehler = Beschreibe(registerdatei, fremd);
        return nullptr;
    }
    // Another program may have taken it between the look and now: the lock decides. Both kinds of lock are
    // taken, so that programs asking with either see the register in use.
    if (!Sperre(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
