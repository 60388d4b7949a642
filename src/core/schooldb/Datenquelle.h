#pragma once

#include "app/MADat.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

/** The rows a query gave: column names and, per row, one value per column (a null QVariant for NULL). */
struct tAbfrageErgebnis {
    QStringList Spalten;
    std::vector<QVariantList> Zeilen;

    /** The index of a column (compared ignoring case), -1 when the result has none of that name. */
    int Spalte(const QString& name) const;
};

/**
 * One query in the few forms the program needs: all columns of one table, optionally rows whose column
 * equals a text or a whole number (all conditions joined by AND), optionally ordered by one column.
 */
struct tAbfrage {
    struct tBedingung {
        QString Spalte;
        QVariant Wert; ///< a text or a whole number
    };
    QString Tabelle;
    std::vector<tBedingung> Bedingungen;
    QString Sortierung;
    bool Absteigend = false;
};

/**
 * A database the teachers are read from: an Access file or an ODBC data source. Opening, closing, the
 * table names and reading rows; every failure returns false or nothing and leaves its text in `fehler`.
 */
class Datenquelle {
public:
    virtual ~Datenquelle() = default;

    virtual bool Oeffne(QString& fehler) = 0;
    virtual void Schliesse() = 0;
    virtual bool IstOffen() const = 0;
    /** The names of the tables, system tables included when asked for. */
    virtual QStringList Tabellen(bool mitSystemtabellen) const = 0;
    /** Runs a query and returns its rows. */
    virtual std::optional<tAbfrageErgebnis> Lies(const tAbfrage& abfrage, QString& fehler) = 0;
    /** Runs a statement that changes data; how many rows it changed, nothing on an error. */
    virtual std::optional<int> Fuehre(const QString& sql, QString& fehler) = 0;

    /** An Access/Jet file, read directly. */
    static std::unique_ptr<Datenquelle> Zugriffsdatei(const QString& pfad);
    /** An ODBC data source, by its connection string. */
    static std::unique_ptr<Datenquelle> Odbc(const QString& verbindung);
};

/**
 * An open school database as its readers see it: the connection, its table names (sorted ignoring case)
 * and the access record it was opened by (the central server's reading is limited to the own school).
 */
struct tOffeneDatenbank {
    Datenquelle& Quelle;
    const QStringList& Tabellen;
    const tQuendoZugriff& Zugriff;
};
