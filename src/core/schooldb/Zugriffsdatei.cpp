#include "accessdatei/Accessdatei.h"
#include "schooldb/Abfragetext.h"
#include "schooldb/Datenquelle.h"

#include <QFile>

namespace {

/**
 * An Access/Jet file. It is read by a helper process (see Accessdatei): opening reads the table names,
 * each query the whole table, and conditions and order are applied here, with the meaning Jet gives them
 * (libmdb has no sorting and compares NULL numbers wrongly).
 */
class ZugriffsdateiQuelle : public Datenquelle {
public:
    explicit ZugriffsdateiQuelle(QString pfad)
        : m_pfad(std::move(pfad))
    {
    }

    bool Oeffne(QString& fehler) override
    {
        Schliesse();
        if (!QFile::exists(m_pfad)) {
            fehler = QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(m_pfad);
            return false;
        }
        m_tabellen = Accessdatei::Tabellen(m_pfad, fehler);
        return m_tabellen.has_value();
    }

    void Schliesse() override { m_tabellen.reset(); }

    bool IstOffen() const override { return m_tabellen.has_value(); }

    QStringList Tabellen(bool mitSystemtabellen) const override
    {
        if (!m_tabellen)
            return {};
        return mitSystemtabellen ? m_tabellen->Benutzer + m_tabellen->System : m_tabellen->Benutzer;
    }

    std::optional<tAbfrageErgebnis> Lies(const tAbfrage& abfrage, QString& fehler) override
    {
        if (!m_tabellen) {
            fehler = QStringLiteral("Die Datenbank ist nicht geöffnet.");
            return std::nullopt;
        }
        auto tabelle = Accessdatei::Tabelle(m_pfad, abfrage.Tabelle, fehler);
        if (!tabelle)
            return std::nullopt;
        tAbfrageErgebnis ergebnis;
        ergebnis.Spalten = std::move(tabelle->Spalten);
        ergebnis.Zeilen = std::move(tabelle->Zeilen);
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
    QString m_pfad;
    std::optional<tAccesstabellen> m_tabellen; ///< the table names while open
};

} // namespace

std::unique_ptr<Datenquelle> Datenquelle::Zugriffsdatei(const QString& pfad)
{
    return std::make_unique<ZugriffsdateiQuelle>(pfad);
}
