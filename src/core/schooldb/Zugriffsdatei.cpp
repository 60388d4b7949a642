// libmdb's header opens extern "C" before it includes GLib, whose C++ parts must not be inside it: GLib
// comes first. Both come before Qt, whose keyword macros GLib's names would meet.
#include <glib.h>
#include <mdbtools.h>

#include "schooldb/Abfragetext.h"
#include "schooldb/Datenquelle.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>

namespace {

/** An Access/Jet file read with libmdb. libmdb has no sorting and compares NULL numbers wrongly, so the
 *  rows are read whole and conditions and order are applied here, with the meaning Jet gives them. */
class ZugriffsdateiQuelle : public Datenquelle {
public:
    explicit ZugriffsdateiQuelle(QString pfad)
        : m_pfad(std::move(pfad))
    {
    }
    ~ZugriffsdateiQuelle() override { Schliesse(); }

    bool Oeffne(QString& fehler) override
    {
        Schliesse();
        if (!QFile::exists(m_pfad)) {
            fehler = QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(m_pfad);
            return false;
        }
        m_mdb = mdb_open(QFile::encodeName(m_pfad).constData(), MDB_NOFLAGS);
        if (!m_mdb || !mdb_read_catalog(m_mdb, MDB_TABLE)) {
            Schliesse();
            fehler = QStringLiteral("Die Datei \"%1\" ist keine lesbare Access-Datenbank.").arg(m_pfad);
            return false;
        }
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        return true;
    }

    void Schliesse() override
    {
        if (m_mdb)
            mdb_close(m_mdb);
        m_mdb = nullptr;
    }

    bool IstOffen() const override { return m_mdb != nullptr; }

    QStringList Tabellen(bool mitSystemtabellen) const override
    {
        QStringList namen;
        if (!m_mdb || !m_mdb->catalog)
            return namen;
        for (guint i = 0; i < m_mdb->catalog->len; ++i) {
            auto* eintrag = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (eintrag->object_type != MDB_TABLE)
                continue;
            if (!mdb_is_user_table(eintrag) && !(mitSystemtabellen && mdb_is_system_table(eintrag)))
                continue;
            namen << QString::fromUtf8(eintrag->object_name);
        }
        return namen;
    }

    std::optional<tAbfrageErgebnis> Lies(const tAbfrage& abfrage, QString& fehler) override
    {
        if (!m_mdb) {
            fehler = QStringLiteral("Die Datenbank ist nicht geöffnet.");
            return std::nullopt;
        }
        QByteArray name = abfrage.Tabelle.toUtf8();
        MdbTableDef* tabelle = mdb_read_table_by_name(m_mdb, name.data(), MDB_TABLE);
        if (!tabelle) {
            fehler = QStringLiteral("Die Tabelle \"%1\" gibt es in der Datenbank nicht.").arg(abfrage.Tabelle);
            return std::nullopt;
        }
        auto ergebnis = LiesTabelle(tabelle);
        mdb_free_tabledef(tabelle);
        if (!Abfragetext::Wende(abfrage, ergebnis, fehler))
            return std::nullopt;
        return ergebnis;
    }

    std::optional<int> Fuehre(const QString&, QString& fehler) override
    {
        fehler = QStringLiteral("Die Access-Datei wird nur gelesen.");
        return std::nullopt;
    }

private:
    tAbfrageErgebnis LiesTabelle(MdbTableDef* tabelle)
    {
        tAbfrageErgebnis ergebnis;
        mdb_read_columns(tabelle);
        mdb_rewind_table(tabelle);
        const auto spalten = static_cast<int>(tabelle->num_cols);
        const size_t groesse = m_mdb->bind_size;
        std::vector<std::vector<char>> puffer(static_cast<size_t>(spalten), std::vector<char>(groesse + 1, 0));
        std::vector<int> laengen(static_cast<size_t>(spalten), 0);
        std::vector<int> typen;
        for (int s = 0; s < spalten; ++s) {
            auto* spalte = static_cast<MdbColumn*>(g_ptr_array_index(tabelle->columns, s));
            ergebnis.Spalten << QString::fromUtf8(spalte->name);
            typen.push_back(spalte->col_type);
            mdb_bind_column(tabelle, s + 1, puffer[static_cast<size_t>(s)].data(), &laengen[static_cast<size_t>(s)]);
        }
        while (mdb_fetch_row(tabelle)) {
            QVariantList zeile;
            zeile.reserve(spalten);
            for (int s = 0; s < spalten; ++s) {
                const auto i = static_cast<size_t>(s);
                const int laenge = std::clamp(laengen[i], 0, static_cast<int>(groesse));
                zeile << Wert(typen[i], QByteArray(puffer[i].data(), laenge), laenge == 0);
            }
            ergebnis.Zeilen.push_back(std::move(zeile));
        }
        return ergebnis;
    }

    static QVariant Wert(int typ, const QByteArray& text, bool leer)
    {
        switch (typ) {
        case MDB_BOOL:
            return text == "1" || text.compare("true", Qt::CaseInsensitive) == 0;
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT: {
            if (leer)
                return QVariant(); // NULL: libmdb leaves the text empty
            bool ok = false;
            const qlonglong zahl = text.trimmed().toLongLong(&ok);
            return ok ? QVariant(zahl) : QVariant(QString::fromUtf8(text));
        }
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_MONEY:
        case MDB_NUMERIC: {
            if (leer)
                return QVariant();
            bool ok = false;
            const double zahl = QByteArray(text).replace(',', '.').trimmed().toDouble(&ok);
            return ok ? QVariant(zahl) : QVariant(QString::fromUtf8(text));
        }
        case MDB_DATETIME: {
            if (leer)
                return QVariant();
            const QDateTime zeit = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return zeit.isValid() ? QVariant(zeit) : QVariant(QString::fromUtf8(text));
        }
        default:
            // Text: libmdb gives an empty text and NULL alike; both read as empty.
            return QString::fromUtf8(text);
        }
    }

    QString m_pfad;
    MdbHandle* m_mdb = nullptr;
};

} // namespace

std::unique_ptr<Datenquelle> Datenquelle::Zugriffsdatei(const QString& pfad) { return std::make_unique<ZugriffsdateiQuelle>(pfad); }
