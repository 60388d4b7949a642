#pragma once

#include "PostgresServer.h"
#include "auxiliary/Passwortschutz.h"

#include <QFile>
#include <QTemporaryDir>

/**
 * A central environment for tests: a PostgreSQL server holding the teachers of two schools and the users
 * who may sign in (school 123456: "sekretariat" / "Geheim-1"; school 654321: "andere" / "Anders-2"), and
 * a Quendo installation folder with our access library (ZANTOR_QUENDOUA) and its configuration.
 */
class Zentrale {
public:
    static constexpr const char* Dienstpasswort = "Dienst7geheim";

    Zentrale()
        : m_server("quendo", QString::fromLatin1(Dienstpasswort))
    {
        if (!m_server.Laeuft())
            return;
        m_bereit = m_server.Sql("postgres", QStringLiteral("CREATE DATABASE zentrale;"), &m_fehler) &&
                   m_server.Sql("zentrale", Tabellen(), &m_fehler) && Installiere(Verbindung(false));
    }

    bool Bereit() const { return m_bereit; }
    QString Fehler() const { return m_fehler + m_server.Protokoll(); }
    QString Quendoordner() const { return m_quendo.path(); }
    int Port() const { return m_server.Port(); }

    /** The OLE DB string the library hands out: for the PostgreSQL provider, or for the OLE DB provider for ODBC. */
    QString Verbindung(bool ueberOdbcAnbieter) const
    {
        const QString port = QString::number(m_server.Port());
        const QString pw = QString::fromLatin1(Dienstpasswort);
        if (ueberOdbcAnbieter)
            return QStringLiteral("Provider=MSDASQL;Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=") + port +
                   QStringLiteral(";Database=zentrale;UID=quendo;PWD=") + pw + QStringLiteral(";Password=") + pw + QLatin1Char(';');
        return QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:") + port +
               QStringLiteral(";Initial Catalog=zentrale;User ID=quendo;Password=") + pw + QLatin1Char(';');
    }

    /** Puts the library and a configuration naming `verbindung` into the Quendo folder. */
    bool Installiere(const QString& verbindung)
    {
        const QString bibliothek = m_quendo.filePath(QStringLiteral("libQuendoUAzentral.so"));
        QFile::remove(bibliothek);
        if (!QFile::copy(QStringLiteral(ZANTOR_QUENDOUA), bibliothek))
            return false;
        QFile ini(m_quendo.filePath(QStringLiteral("QuendoUAzentral.ini")));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        ini.write("[Zentrale]\nVerbindung=" + verbindung.toUtf8() + "\n");
        return true;
    }

private:
    static QString Tabellen()
    {
        return PostgresServer::LehrertabelleSql(QStringLiteral("text")) + QStringLiteral(R"(
INSERT INTO K_Lehrer (ID, Kuerzel, Nachname, Vorname, Sortierung, Geburtsdatum, Rechtsverhaeltnis, Beschaeftigungsart, Sichtbar, ZOFNr, VSchluessel, SchulnrEigner) VALUES
  (1, 'MÜL', 'Müller', 'Jürgen', 10, '14.03.1975', 'B', 'V', '+', 'B1234565', '1', 123456),
  (2, 'SCÄ', 'Schäfer', 'Anna', 20, '02.11.1982', 'B', 'T', '+', 'C7041794', '2', 123456),
  (3, 'FRE', 'Fremd', 'Fritz', 30, '01.01.1980', 'B', 'V', '+', 'D9388654', '1', 654321);
CREATE TABLE qz_benutzer (schulnr integer, login text, passwort text);
INSERT INTO qz_benutzer VALUES (123456, 'sekretariat', '%1'), (654321, 'andere', '%2'), (123456, 'vertretung', '%3');
)")
                                                                              .arg(Passwortschutz::Datensatz(QStringLiteral("Geheim-1"), false),
                                                                                   Passwortschutz::Datensatz(QStringLiteral("Anders-2"), false),
                                                                                   Passwortschutz::Datensatz(QStringLiteral("Vertretung-?"), false));
    }

    PostgresServer m_server;
    QTemporaryDir m_quendo;
    QString m_fehler;
    bool m_bereit = false;
};
