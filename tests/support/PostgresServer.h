/*
 * Sets up a throwaway PostgreSQL cluster and removes it with the object. The constructor runs
 * initdb and then pg_ctl, trying other ports when a start fails; the destructor stops the server
 * before the folder is deleted. A test asks Fehlt(), constructs the object, checks Laeuft() and
 * fills a database through Sql(), while the code under test connects over TCP to Port(). Programs
 * are looked up by Programm() and started by Starte(), which also handles the change of account
 * under root.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

/**
 * A PostgreSQL server of the test's own, in a temporary folder, listening on loopback only, with one
 * superuser whose password connections over TCP must give. Debian's server programs run it; as root it
 * runs under the account "nobody", since the server refuses to run as root.
 */
class PostgresServer {
public:
    /** Why the server cannot run here (empty when it can). */
    static QString Fehlt()
    {
        /* Only initdb is looked for; it stands for the server's whole program folder. */
        if (Programm(QStringLiteral("initdb")).isEmpty())
            return QStringLiteral("PostgreSQL fehlt (Debian-Paket postgresql)");
        return QString();
    }

    /* Failure is not reported here; m_laeuft stays false, and the reason is in the warnings of
       Lauf() or in Protokoll(). */
    PostgresServer(const QString& benutzer, const QString& passwort)
        : m_benutzer(benutzer)
    {
        if (!m_ordner.isValid())
            return;
        const QString daten = m_ordner.filePath(QStringLiteral("daten"));
        /* initdb reads the superuser's password from the first line of this file, which keeps it
           off the command line. */
        QFile pw(m_ordner.filePath(QStringLiteral("pw")));
        pw.open(QIODevice::WriteOnly);
        pw.write(passwort.toUtf8() + '\n');
        pw.close();
        /* Under root the server programs run as "nobody", who must own the folder. This comes
           after writing the password file so that it changes hands too. */
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody:nogroup"), m_ordner.path()});
        /* Local socket connections need no password, which Sql() relies on, while TCP connections
           must give it. The C locale makes sorting independent of the machine. */
        if (!Lauf(QStringLiteral("initdb"), {QStringLiteral("-D"), daten, QStringLiteral("-U"), benutzer, QStringLiteral("--pwfile=") + pw.fileName(),
                                             QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"),
                                             QStringLiteral("UTF8"), QStringLiteral("--locale=C")}))
            return;
        /* A port may be taken, which makes the start fail, so up to 20 ports are tried. With -w
           pg_ctl returns only when the server accepts connections or 60 seconds have passed. */
        for (int versuch = 0; versuch < 20 && !m_laeuft; ++versuch) {
            /* Ports lie between 20000 and 49999. Process 1000 starts with 20000 + 7000 = 27000 and
               goes on to 27131; test programs running side by side thus tend to begin at different
               ports. */
            m_port = 20000 + static_cast<int>((getpid() * 7 + versuch * 131) % 30000);
            m_laeuft = Lauf(QStringLiteral("pg_ctl"),
                            {QStringLiteral("-D"), daten, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-l"),
                             m_ordner.filePath(QStringLiteral("log")), QStringLiteral("-o"),
                             QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1").arg(m_port).arg(m_ordner.path()), QStringLiteral("start")});
        }
    }

    /* "fast" ends open connections instead of waiting for clients to leave, and -w waits for the
       shutdown, so the server is gone before its files are. */
    ~PostgresServer()
    {
        if (m_laeuft)
            Lauf(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_ordner.filePath(QStringLiteral("daten")), QStringLiteral("-m"),
                                            QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    }

    /** The table "K_Lehrer" with every column the program reads and "SchulnrEigner"; the birth date as `geburtsdatum` (date or text). */
    static QString LehrertabelleSql(const QString& geburtsdatum)
    {
        /* Gives only the statement; the caller runs it with Sql(). The names are unquoted, so
           PostgreSQL stores them in lower case, "K_Lehrer" as "k_lehrer". */
        return QStringLiteral("CREATE TABLE K_Lehrer (\n"
                              "  ID integer, Kuerzel text, LIDKrz text, Nachname text, Vorname text, Anrede text, Titel text, Sortierung integer,\n"
                              "  Geburtsdatum %1, Geschlecht text, Rechtsverhaeltnis text, Beschaeftigungsart text, Einsatzstatus text,\n"
                              "  PflichtstdSoll double precision, UnterrichtsStd double precision, Strasse text, PLZ text, Tel text, Handy text,\n"
                              "  EMail text, EMailDienstlich text, Statistik text, SchulFunktion text, MehrleistungStd double precision,\n"
                              "  EntlastungStd double precision, AnrechnungStd double precision, RestStd double precision, Amtsbezeichnung text,\n"
                              "  GU_ID text, Faecher text, PersonTyp text, XNMPassword text, ALTPassword text, LKPassword text, PGPPassphrase text,\n"
                              "  SYMPassphrase text, Sichtbar text, ZOFNr text, VSchluessel text, PANr text, SchulnrEigner integer);\n")
            .arg(geburtsdatum);
    }

    bool Laeuft() const { return m_laeuft; }
    int Port() const { return m_port; }
    QString Protokoll() const
    {
        QFile f(m_ordner.filePath(QStringLiteral("log")));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    /** Runs SQL in a database through the server's local socket; false (with psql's error) when it fails. */
    bool Sql(const QString& datenbank, const QString& sql, QString* fehler = nullptr)
    {
        /* Given a folder as host, psql uses the socket in it. ON_ERROR_STOP makes a failed
           statement end psql with an error status; otherwise it would go on and could still report
           success. -X leaves the user's psqlrc out. */
        QProcess p;
        Starte(p, QStringLiteral("/usr/bin/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
                m_ordner.path(), QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"), m_benutzer, QStringLiteral("-d"), datenbank});
        p.write(sql.toUtf8());
        /* psql reads statements until the end of its input, so without closing the channel it
           would wait until the timeout. */
        p.closeWriteChannel();
        const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok && fehler)
            *fehler = QString::fromUtf8(p.readAllStandardError());
        return ok;
    }

private:
    /* Debian keeps each version in its own folder. Their names are sorted as text in reverse, so
       17 is tried before 16, and a version without the wanted program is passed over. The result
       is empty when none has it. */
    static QString Programm(const QString& name)
    {
        const QStringList versionen =
            QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
        for (const QString& v : versionen) {
            const QString pfad = QStringLiteral("/usr/lib/postgresql/") + v + QStringLiteral("/bin/") + name;
            if (QFile::exists(pfad))
                return pfad;
        }
        return QString();
    }

    /* Only starts the program; the caller waits. The working folder is changed because "nobody"
       may not be allowed into the current one. */
    static void Starte(QProcess& p, const QString& programm, const QStringList& argumente)
    {
        p.setWorkingDirectory(QDir::tempPath());
        if (geteuid() == 0)
            p.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), programm} + argumente);
        else
            p.start(programm, argumente);
    }

    bool Lauf(const QString& name, const QStringList& argumente)
    {
        QProcess p;
        Starte(p, Programm(name), argumente);
        /* The two minutes here exceed the 60 seconds pg_ctl may wait itself, so pg_ctl can report
           its own failure first. */
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok)
            qWarning("%s: %s%s", qPrintable(name), p.readAllStandardError().constData(), p.readAllStandardOutput().constData());
        return ok;
    }

    /* Members are destroyed after the destructor's body has run, so the folder is deleted only
       once the server has been stopped. */
    QTemporaryDir m_ordner;
    QString m_benutzer;
    int m_port = 0;
    bool m_laeuft = false;
};
