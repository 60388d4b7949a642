#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

/** Who holds a register open, as the lock file beside it says. */
struct tSperrinhaber {
    QString Name;           ///< the program's user
    QString Systembenutzer; ///< the account it runs under
    QString Rechner;
    QDateTime Seit;
    /** The lock file is there but no program on this machine holds it: its holder runs on another machine, or ran and ended there. */
    bool VielleichtVerwaist = false;
    /**
     * Something else stands at the lock's name (a link, a pipe, a device, a folder): no office program's
     * lock, and none that this program can take; the register can only be opened read-only.
     */
    bool KeineSperrdatei = false;
};

/**
 * The lock of a register while a program has it open: the file ".~lock.NAME#" beside it, in the form
 * office suites write and read ("Name,Account,Host,dd.MM.yyyy HH:mm,;"), held with an operating-system
 * lock for as long as the object lives. A lock file that no running program holds on this machine is a
 * leftover and is taken over; one from another machine may still be in use there (network file systems
 * do not always pass locks on), so only the user can declare it a leftover.
 */
class Registersperre {
public:
    ~Registersperre();
    Registersperre(const Registersperre&) = delete;
    Registersperre& operator=(const Registersperre&) = delete;

    /** The account the program runs under, as the lock names it. */
    static QString Systembenutzer();
    /** The lock file of a register. */
    static QString Sperrdatei(const QString& registerdatei);
    /** How much of a lock file is read: its line is a name, an account, a machine and a time. */
    static constexpr qint64 HoechsteGroesse = 4096;
    /** What the lock says, for a message: "Die Datei '…' wird seit 08:14 von … an … bearbeitet." and its exceptions. */
    static QString Beschreibe(const QString& registerdatei, const tSperrinhaber& inhaber);
    /** The holder as the lock file's content names it (the office suites' form); fields free of control characters. */
    static tSperrinhaber Lies(const QByteArray& inhalt);
    /** Who holds the register; nothing when nobody does (no lock file, or a leftover of this machine). */
    static std::optional<tSperrinhaber> Inhaber(const QString& registerdatei);
    /**
     * Takes the lock for `name`; `trotzdem` also over a lock file whose holder may be gone (the user said
     * so). Nothing with `fehler` set when another program holds it or the lock file cannot be written.
     */
    static std::unique_ptr<Registersperre> Nimm(const QString& registerdatei, const QString& name, bool trotzdem, QString& fehler);

    const QString& Datei() const { return m_datei; }

private:
    Registersperre() = default;
    QString m_datei;
    QString m_sperrdatei;
    int m_fd = -1;
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#endif
};
