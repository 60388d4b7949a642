// Our access library for the central environment: users are checked against the table "qz_benutzer" of
// the central server (school number, login, salted password hash), and the connection string handed out
// is the one the library's configuration names for the central database.
#include "QuendoUAzentral.h"

#include "auxiliary/Passwortschutz.h"
#include "basis/IniDatei.h"
#include "basis/Zeichensatz.h"
#include "schooldb/Verbindungstext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace {

struct tZustand {
    bool Bereit = false;
    QString Verbindung; ///< the OLE DB string of the central database
    QByteArray Ausgabe; ///< what QuendoUA_ConnectionString handed out last
    int Schulnr = -1;
};

tZustand& Zustand()
{
    static tZustand zustand;
    return zustand;
}

/** The configuration beside the library itself: "QuendoUAzentral.ini", section [Zentrale], key Verbindung. */
QString Konfigurationsdatei()
{
#ifndef _WIN32
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&QuendoUA_Init), &info) && info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/QuendoUAzentral.ini");
#endif
    return QStringLiteral("QuendoUAzentral.ini");
}

/** A connection of our own to the central server, closed and removed when it goes out of scope. */
class Sitzung {
public:
    explicit Sitzung(const QString& oledb)
    {
        const Verbindungstext::tZiel ziel = Verbindungstext::Uebersetze(oledb);
        if (ziel.Typ != Verbindungstext::tZiel::Art::Odbc)
            return;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), Name());
        db.setDatabaseName(ziel.Odbc);
        m_offen = db.open();
    }
    ~Sitzung()
    {
        QSqlDatabase::database(Name(), false).close();
        QSqlDatabase::removeDatabase(Name());
    }
    bool Offen() const { return m_offen; }
    static QString Name() { return QStringLiteral("QuendoUAzentral"); }

private:
    bool m_offen = false;
};

} // namespace

extern "C" {

int QuendoUA_Init(void)
{
    tZustand& z = Zustand();
    z = tZustand{};
    QFile datei(Konfigurationsdatei());
    if (!datei.open(QIODevice::ReadOnly))
        return 0;
    const IniDatei ini = IniDatei::AusText(QString::fromUtf8(datei.readAll()));
    z.Verbindung = ini.Wert(QStringLiteral("Zentrale"), QStringLiteral("Verbindung")).value_or(QString());
    z.Bereit = !z.Verbindung.isEmpty() && QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"));
    return z.Bereit ? 1 : 0;
}

int QuendoUA_CheckLoginParams(const char* schulnr, const char* login, const char* passwort)
{
    tZustand& z = Zustand();
    z.Schulnr = -1;
    if (!z.Bereit || !schulnr || !login || !passwort)
        return 0;
    bool ok = false;
    const int schule = Zeichensatz::AusWindows1252(QByteArray(schulnr)).trimmed().toInt(&ok);
    if (!ok)
        return 0;
    const Sitzung sitzung(z.Verbindung);
    if (!sitzung.Offen())
        return 0;
    QSqlQuery abfrage(QSqlDatabase::database(Sitzung::Name(), false));
    abfrage.prepare(QStringLiteral("SELECT passwort FROM qz_benutzer WHERE schulnr = ? AND login = ?"));
    abfrage.addBindValue(schule);
    abfrage.addBindValue(Zeichensatz::AusWindows1252(QByteArray(login)));
    if (!abfrage.exec() || !abfrage.next())
        return 0;
    if (!Passwortschutz::Passt(Zeichensatz::AusWindows1252(QByteArray(passwort)), abfrage.value(0).toString()))
        return 0;
    z.Schulnr = schule;
    return 1;
}

const char* QuendoUA_ConnectionString(void)
{
    tZustand& z = Zustand();
    z.Ausgabe = z.Bereit ? Zeichensatz::NachWindows1252(z.Verbindung) : QByteArray();
    return z.Ausgabe.constData();
}

int QuendoUA_Schulnr(void)
{
    return Zustand().Schulnr;
}

} // extern "C"
