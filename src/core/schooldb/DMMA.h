#pragma once

#include "app/MADat.h"
#include "app/StartParameter.h"
#include "schooldb/Datenquelle.h"

#include <QStringList>

#include <memory>

class Benutzerdialoge;

/**
 * The one connection to the school database (Quendo): opened from the access settings by a data link
 * file, an Access file or (with the central server) the connection string of the central access, and
 * closed again after each import or connection test. It remembers the table names and the access record
 * of its last successful open.
 */
class TDMMA {
public:
    /** The password of Quendo's Access files, from the key settings. */
    QString JetPasswort;
    /** The central environment's marker password, from the key settings. */
    QString Markerpasswort;
    /** The Quendo installation folder, where the central access library lies. */
    QString QuendoVerzeichnis;
    /** The run's start parameters (for the log and the central environment's marker password), when there are. */
    const tModulStartParameter* Start = nullptr;

    /**
     * Opens the database of `madat`'s access settings; the caller reads the teachers from it then
     * (`Lehrertabelle::LeseLehrer` on `Offen()`). Why it could not be opened (no file set, the file
     * missing, an error of the database) is told.
     */
    bool OpenDBQuendo(tMADat& madat, Benutzerdialoge& dialoge);
    void CloseDBQuendo();
    /**
     * Builds the connection string of an access record (`CS` and `IstMDBDatei` are set in it) and opens it;
     * the central server's string comes from its access library after the login (`CS` then masked).
     */
    bool ConnectDBQuendo(tQuendoZugriff& zugriff, Benutzerdialoge& dialoge);
    bool IstVerbunden() const;
    void SchliesseWennVerbunden();

    /** The table names of the open database, sorted ignoring case. */
    const QStringList& Tabellenliste() const { return m_tabellen; }
    /** The access record of the last successful open. */
    const tQuendoZugriff& AktuellerZugriff() const { return m_aktuellerZugriff; }
    /** The open connection, or none. */
    Datenquelle* Verbindung() const { return IstVerbunden() ? m_quelle.get() : nullptr; }
    /** The open database as its readers see it, or nothing while none is open. */
    std::optional<tOffeneDatenbank> Offen() const;

    /**
     * Opens a data source for a connection string (an OLE DB string, translated); the central access
     * uses it with the string its access library hands out. False with `fehler` set when it fails.
     */
    bool OeffneVerbindung(const QString& verbindung, bool mitSystemtabellen, QString& fehler);
    /** Takes the record as the one of the last successful open. */
    void MerkeZugriff(const tQuendoZugriff& zugriff) { m_aktuellerZugriff = zugriff; }

private:
    bool ConnectDBQuendozentral(tQuendoZugriff& zugriff, Benutzerdialoge& dialoge);

    std::unique_ptr<Datenquelle> m_quelle;
    QStringList m_tabellen;
    tQuendoZugriff m_aktuellerZugriff;
};

namespace Quendozugriff {

/** Whether the text after "Data Source=" (exact case) up to the next ";" names an ".MDB" file. */
bool IstMDBVerbindung(const QString& verbindung);
/** For a data link or Access file: whether the file exists (told when not); never for the central server. */
bool IstQuendoDBKonfiguriert(const tQuendoZugriff& zugriff, Benutzerdialoge& dialoge);
/** The "UDL" and "DB" folders of the Quendo installation (with a trailing "/"), empty when missing. */
QString GibUDLVerzeichnis(const QString& quendoVerzeichnis);
QString GibDBVerzeichnis(const QString& quendoVerzeichnis);
/** The connection string of a data link file (UTF-16 by its byte-order mark): its last "Provider=" line. */
std::optional<QString> LiesUdl(const QString& datei);

} // namespace Quendozugriff
