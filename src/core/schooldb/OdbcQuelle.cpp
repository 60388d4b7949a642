#include "schooldb/Abfragetext.h"
#include "schooldb/Datenquelle.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

/** An ODBC data source through Qt's QODBC driver; values reach the server as bound parameters. */
class OdbcQuelle : public Datenquelle {
public:
    explicit OdbcQuelle(QString verbindung)
        : m_verbindung(std::move(verbindung))
    {
        // Qt keeps connections in a process-wide list by name, so each object needs its own; the
        // atomic counter keeps the names distinct even across threads.
        static QAtomicInt zaehler;
        m_name = QStringLiteral("zantor-odbc-%1").arg(zaehler.fetchAndAddRelaxed(1));
    }
    ~OdbcQuelle() override
    {
        Schliesse();
        // Qt expects no handle to the connection to be alive at removal; the temporary one used by
        // Schliesse is already gone here.
        QSqlDatabase::removeDatabase(m_name);
    }

    bool Oeffne(QString& fehler) override
    {
        Schliesse();
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
            fehler = QStringLiteral("Der ODBC-Treiber von Qt fehlt (Debian-Paket libqt6sql6-odbc).");
            return false;
        }
        QSqlDatabase db =
            QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false) : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        db.setDatabaseName(m_verbindung);
        if (!db.open()) {
            fehler = Text(db.lastError());
            return false;
        }
        return true;
    }

    void Schliesse() override
    {
        if (QSqlDatabase::contains(m_name))
            QSqlDatabase::database(m_name, false).close();
    }

    bool IstOffen() const override { return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen(); }

    QStringList Tabellen(bool mitSystemtabellen) const override
    {
        if (!IstOffen())
            return {};
        const QSqlDatabase db = QSqlDatabase::database(m_name, false);
        QStringList namen = db.tables(QSql::Tables);
        if (mitSystemtabellen)
            namen += db.tables(QSql::SystemTables);
        return namen;
    }

    std::optional<tAbfrageErgebnis> Lies(const tAbfrage& abfrage, QString& fehler) override
    {
        if (!IstOffen()) {
            fehler = QStringLiteral("Die Datenbank ist nicht geöffnet.");
            return std::nullopt;
        }
        // Names come from the program and the database's own table list; values are bound, never spliced.
        QStringList namen{abfrage.Tabelle, abfrage.Sortierung};
        for (const auto& b : abfrage.Bedingungen)
            namen << b.Spalte;
        // Names cannot be bound as parameters, so each is checked before it enters the SQL text.
        // Empty ones are skipped because the sort column is optional.
        for (const QString& n : namen)
            if (!n.isEmpty() && !Abfragetext::IstName(n)) {
                fehler = QStringLiteral("Ungültiger Name in der Abfrage: ") + n;
                return std::nullopt;
            }
        QString sql = QStringLiteral("SELECT * FROM ") + abfrage.Tabelle;
        // Conditions on A and B give " WHERE A = ? AND B = ?".
        for (size_t i = 0; i < abfrage.Bedingungen.size(); ++i)
            sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + abfrage.Bedingungen[i].Spalte + QStringLiteral(" = ?");
        if (!abfrage.Sortierung.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + abfrage.Sortierung + (abfrage.Absteigend ? QStringLiteral(" DESC") : QString());

        QSqlQuery abfrageQt(QSqlDatabase::database(m_name, false));
        // The rows are visited once from first to last, so the driver need not keep earlier ones.
        // This has to be set before the query runs.
        abfrageQt.setForwardOnly(true);
        if (!abfrageQt.prepare(sql)) {
            fehler = Text(abfrageQt.lastError());
            return std::nullopt;
        }
        // Placeholders are filled by position, so this loop must run in the same order as the one
        // that wrote them.
        for (const auto& b : abfrage.Bedingungen)
            abfrageQt.addBindValue(b.Wert);
        if (!abfrageQt.exec()) {
            fehler = Text(abfrageQt.lastError());
            return std::nullopt;
        }
        tAbfrageErgebnis ergebnis;
        // Column names are taken before the first row is fetched, so an empty result still tells
        // its columns.
        const QSqlRecord satz = abfrageQt.record();
        for (int s = 0; s < satz.count(); ++s)
            ergebnis.Spalten << satz.fieldName(s);
        while (abfrageQt.next()) {
            QVariantList zeile;
            zeile.reserve(satz.count());
            // A null cell becomes an untyped empty QVariant, so readers can recognise it by isNull
            // whatever the column's type.
            for (int s = 0; s < satz.count(); ++s)
                zeile << (abfrageQt.isNull(s) ? QVariant() : abfrageQt.value(s));
            ergebnis.Zeilen.push_back(std::move(zeile));
        }
        // next() returns false at the end of the rows and also on an error; without this check a
        // broken-off read would pass for a complete one.
        if (abfrageQt.lastError().isValid()) {
            fehler = Text(abfrageQt.lastError());
            return std::nullopt;
        }
        return ergebnis;
    }

    std::optional<int> Fuehre(const QString& sql, QString& fehler) override
    {
        if (!IstOffen()) {
            fehler = QStringLiteral("Die Datenbank ist nicht geöffnet.");
            return std::nullopt;
        }
        QSqlQuery abfrage(QSqlDatabase::database(m_name, false));
        if (!abfrage.exec(sql)) {
            fehler = Text(abfrage.lastError());
            return std::nullopt;
        }
        // Qt gives -1 when the driver cannot tell the number, so a value here is not necessarily a
        // count.
        return abfrage.numRowsAffected();
    }

private:
    static QString Text(const QSqlError& fehler)
    {
        // Prefers the database's own wording and falls back to Qt's combined text when the
        // database gave none.
        QString text = fehler.databaseText().trimmed();
        if (text.isEmpty())
            text = fehler.text().trimmed();
        return text;
    }

    QString m_verbindung;
    QString m_name;
};

} // namespace

std::unique_ptr<Datenquelle> Datenquelle::Odbc(const QString& verbindung)
{
    return std::make_unique<OdbcQuelle>(verbindung);
}
