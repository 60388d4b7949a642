#include "auxiliary/Iconstore.h"

#include "basis/Benutzerdialoge.h"
#include "basis/TextRoutinen.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace Iconstore {

namespace {

QString InHochkomma(const QString& pfad)
{
    return QLatin1Char('\'') + pfad + QLatin1Char('\'');
}

void ZeigeFehler(Benutzerdialoge& dialoge, const QString& anweisung, const QString& pfad, QString fehler)
{
    if (fehler.contains(QStringLiteral("DB is not encrypted")))
        fehler = QStringLiteral("Datenbank ") + InHochkomma(pfad) + QStringLiteral(" ist NICHT verschlüsselt!");
    dialoge.ZeigeTitelMeldung(QString(), anweisung, QStringLiteral("Fehlermeldung:\r\r") + fehler, mtError, {mbOK});
}

/** A connection of its own that is removed again when the load is over, whatever happens. */
class Verbindung {
public:
    explicit Verbindung(const QString& pfad)
        : m_name(QStringLiteral("iconstore-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(pfad);
        // Read only, no shared cache, and a locked store is waited for instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    }
    ~Verbindung()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    QSqlDatabase Datenbank() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

/** The most rows a store may have, and the largest image it may give (bytes or characters of its SVG). */
constexpr qlonglong HoechsteZeilenzahl = 10000;
constexpr qlonglong HoechsteBildgroesse = 1024 * 1024;

void Lade(tIconDat& icons, int collection, const QSqlDatabase& db, Benutzerdialoge& dialoge)
{
    if (icons.slIcons && collection == icons.ColID)
        return;
    icons.slIcons = QStringList();
    // A store far beyond what the program ships (its sets hold about a hundred images each) is not read:
    // the built-in images stand in, and the start does not wait for it.
    {
        QSqlQuery zaehlung(db);
        if (zaehlung.exec(QStringLiteral("SELECT COUNT(*) FROM tbl_Icons")) && zaehlung.next() && zaehlung.value(0).toLongLong() > HoechsteZeilenzahl)
            return;
    }
    QSqlQuery abfrage(db);
    abfrage.setForwardOnly(true);
    // The collection number is a number; it is bound, never pasted into the text. An image larger than any
    // icon is left out (the built-in one stands in for it).
    const QString text = QStringLiteral("SELECT * FROM tbl_") + QStringLiteral("Icons") + QStringLiteral("\r\n") +
                         QStringLiteral(" WHERE Collection = ? AND length(Data) <= ?") + QStringLiteral("\r\n") +
                         QStringLiteral(" ORDER BY Bildname");
    if (!abfrage.prepare(text)) {
        ZeigeFehler(dialoge, QStringLiteral("Fehler bei Datenbankabfrage"), icons.DBFN, abfrage.lastError().text());
        return;
    }
    abfrage.addBindValue(collection);
    abfrage.addBindValue(HoechsteBildgroesse);
    if (!abfrage.exec()) {
        ZeigeFehler(dialoge, QStringLiteral("Fehler bei Datenbankabfrage"), icons.DBFN, abfrage.lastError().text());
        return;
    }
    const QSqlRecord satz = abfrage.record();
    const int spalteId = satz.indexOf(QStringLiteral("ID"));
    const int spalteName = satz.indexOf(QStringLiteral("Bildname"));
    const int spalteData = satz.indexOf(QStringLiteral("Data"));
    const int spalteCollection = satz.indexOf(QStringLiteral("Collection"));
    if (spalteName < 0 || spalteData < 0) {
        ZeigeFehler(dialoge, QStringLiteral("Fehler beim Lesen der Bildinformation"), icons.DBFN,
                    QStringLiteral("Die Tabelle tbl_Icons hat keine Spalten Bildname und Data."));
        return;
    }
    while (abfrage.next()) {
        tDBIcon zeile;
        zeile.ID = spalteId >= 0 ? abfrage.value(spalteId).toLongLong() : 0;
        zeile.BildName = abfrage.value(spalteName).toString();
        zeile.Data = abfrage.value(spalteData).toString();
        zeile.Collection = spalteCollection >= 0 ? abfrage.value(spalteCollection).toInt() : collection;
        icons.slIcons->append(zeile.BildName + TextRoutinen::FeldTrenner + zeile.Data);
        icons.ColID = collection;
    }
    if (abfrage.lastError().isValid())
        ZeigeFehler(dialoge, QStringLiteral("Fehler beim Lesen der Bildinformation"), icons.DBFN, abfrage.lastError().text());
}

} // namespace

void LadeIcons(tIconDat& icons, int collection, Benutzerdialoge& dialoge)
{
    if (icons.DBFN.isEmpty()) {
        dialoge.ZeigeTitelMeldung(QString(), QStringLiteral("Datenbank \"Icons.db3\" NICHT gefunden!"), QString(), mtError, {mbOK});
        return;
    }
    if (!QFileInfo(icons.DBFN).isFile()) {
        dialoge.ZeigeTitelMeldung(QString(), QStringLiteral("Datenbank ") + InHochkomma(icons.DBFN) + QStringLiteral(" NICHT gefunden!"), QString(),
                                  mtError, {mbOK});
        return;
    }
    const Verbindung verbindung(icons.DBFN);
    QSqlDatabase db = verbindung.Datenbank();
    if (!db.open()) {
        ZeigeFehler(dialoge, QStringLiteral("Die Datenbank ") + InHochkomma(icons.DBFN) + QStringLiteral(" konnte nicht geöffnet werden"), icons.DBFN,
                    db.lastError().text());
        return;
    }
    Lade(icons, collection, db, dialoge);
}

QString SucheIcon(const tIconDat& icons, const QString& bildname)
{
    if (!icons.slIcons)
        return QString();
    const QString gesucht = bildname.trimmed();
    const QString& trenner = TextRoutinen::FeldTrenner;
    for (const QString& eintrag : *icons.slIcons) {
        const qsizetype erster = eintrag.indexOf(trenner);
        if (erster < 0)
            continue;
        if (eintrag.left(erster).trimmed().compare(gesucht, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype beginn = erster + trenner.size();
        const qsizetype zweiter = eintrag.indexOf(trenner, beginn);
        return zweiter < 0 ? eintrag.mid(beginn) : eintrag.mid(beginn, zweiter - beginn);
    }
    return QString();
}

} // namespace Iconstore
