#pragma once

#include <QList>
#include <QPair>
#include <QString>

/**
 * Connection strings: the OLE DB form the school database is configured in (a data link file, the
 * Access-file string the program builds) and what it becomes here. An Access file is read directly; every
 * other data source is reached through ODBC, so its OLE DB keys are translated to the ODBC driver's.
 */
namespace Verbindungstext {

using tPaare = QList<QPair<QString, QString>>;

/**
 * The keys and values of an OLE DB connection string, in order. A value may be quoted with " or ' (the
 * quote doubled inside), so that it can hold ";"; blanks around keys and unquoted values do not count.
 */
tPaare Zerlege(const QString& text);
/** The value of a key (compared ignoring case; the last one wins), empty when it is missing. */
QString Wert(const tPaare& paare, const QString& schluessel);

/** A value as it may follow "Key=" in an OLE DB string: quoted when it holds ";", a quote or outer blanks. */
QString OleDbWert(const QString& wert);
/** A value as it may follow "KEY=" in an ODBC string: in braces (a "}" doubled) when it needs them. */
QString OdbcWert(const QString& wert);

/** Where an OLE DB connection string leads. */
struct tZiel {
    enum class Art { Zugriffsdatei, Odbc, Unbekannt };
    Art Typ = Art::Unbekannt;
    QString Datei;    ///< the Access file (`Zugriffsdatei`)
    QString Odbc;     ///< the ODBC connection string (`Odbc`)
    QString Anbieter; ///< the OLE DB provider as named
    QString Fehler;   ///< why the string leads nowhere (`Unbekannt`)
};

/**
 * Translates an OLE DB connection string. The Jet and ACE providers give the Access file of "Data
 * Source"; the OLE DB provider for ODBC ("MSDASQL") passes its keys to ODBC unchanged ("Data Source" is its
 * data source name, "User ID" and "Password" become UID and PWD); the providers of SQL Server and
 * PostgreSQL give their ODBC driver with server, database, user and password.
 */
tZiel Uebersetze(const QString& oledb);

} // namespace Verbindungstext
