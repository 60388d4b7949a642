#include "schooldb/Verbindungstext.h"

#include <QRegularExpression>

namespace Verbindungstext {

// Scans once from left to right. "Password=a=b" gives the value "a=b", because only the first "="
// of a part separates key and value. Repeated keys are all kept, leaving the choice to Wert.
tPaare Zerlege(const QString& text)
{
    tPaare paare;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // The part's first "=" or ";", whichever comes first: every character is looked at once.
        qsizetype gleich = i;
        while (gleich < n && text.at(gleich) != QLatin1Char('=') && text.at(gleich) != QLatin1Char(';'))
            ++gleich;
        if (gleich == n)
            break; // a last part without "=" names nothing
        if (text.at(gleich) == QLatin1Char(';')) {
            i = gleich + 1; // neither does a part without "="
            continue;
        }
        const QString schluessel = text.mid(i, gleich - i).trimmed();
        i = gleich + 1;
        // Blanks are skipped first so that a quote after "Key= " is still recognised as the
        // opening one.
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        QString wert;
        if (i < n && (text.at(i) == QLatin1Char('"') || text.at(i) == QLatin1Char('\''))) {
            const QChar zeichen = text.at(i++);
            while (i < n) {
                if (text.at(i) == zeichen) {
                    // A doubled quote stands for one character of the value: "a""b" in double
                    // quotes reads as a"b. A single one ends the value, and if none follows, the
                    // value runs to the end of the text.
                    if (i + 1 < n && text.at(i + 1) == zeichen) {
                        wert += zeichen;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                wert += text.at(i++);
            }
            // Anything between the closing quote and the next ";" is dropped.
            const qsizetype ende = text.indexOf(QLatin1Char(';'), i);
            i = ende < 0 ? n : ende + 1;
        } else {
            const qsizetype ende = text.indexOf(QLatin1Char(';'), i);
            // A length of -1 takes the rest of the text, for a last part without ";".
            wert = text.mid(i, ende < 0 ? -1 : ende - i).trimmed();
            i = ende < 0 ? n : ende + 1;
        }
        // A part such as "=x" has a value but no key and is left out.
        if (!schluessel.isEmpty())
            paare.append({schluessel, wert});
    }
    return paare;
}

QString Wert(const tPaare& paare, const QString& schluessel)
{
    QString wert;
    // Runs through to the end without stopping at a match, which is what lets a later entry
    // override an earlier one.
    for (const auto& [k, v] : paare)
        if (k.compare(schluessel, Qt::CaseInsensitive) == 0)
            wert = v;
    return wert;
}

QString OleDbWert(const QString& wert)
{
    const bool noetig =
        wert.contains(QLatin1Char(';')) || wert.contains(QLatin1Char('"')) || wert.contains(QLatin1Char('\'')) || wert != wert.trimmed();
    if (!noetig)
        return wert;
    return QLatin1Char('"') + QString(wert).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString OdbcWert(const QString& wert)
{
    // A ";" would end the value and braces are ODBC's quoting signs: a;b} becomes {a;b}}}, where
    // the first two closing braces stand for one and the last ends the value.
    static const QRegularExpression besonders(QStringLiteral("[;{}]"));
    if (!wert.contains(besonders) && wert == wert.trimmed())
        return wert;
    return QLatin1Char('{') + QString(wert).replace(QLatin1Char('}'), QStringLiteral("}}")) + QLatin1Char('}');
}

namespace {

bool IstEiner(const QString& anbieter, std::initializer_list<const char*> namen)
{
    for (const char* name : namen) {
        // The dot is required, so "SQLNCLI11" does not count as a version of "SQLNCLI" and has to
        // be listed by itself.
        const QString n = QLatin1String(name);
        // "SQLOLEDB.1" is "SQLOLEDB" in a given version.
        if (anbieter.compare(n, Qt::CaseInsensitive) == 0 || anbieter.startsWith(n + QLatin1Char('.'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

/** OLE DB keys that describe the OLE DB session only and mean nothing to an ODBC driver. */
bool NurOleDb(const QString& schluessel)
{
    static const QStringList namen = {QStringLiteral("Provider"), QStringLiteral("Persist Security Info"),
                                      QStringLiteral("Mode"),     QStringLiteral("Extended Properties"),
                                      QStringLiteral("Prompt"),   QStringLiteral("OLE DB Services")};
    for (const QString& n : namen)
        if (schluessel.compare(n, Qt::CaseInsensitive) == 0)
            return true;
    return schluessel.startsWith(QStringLiteral("Jet OLEDB:"), Qt::CaseInsensitive);
}

void Haenge(QString& odbc, const QString& schluessel, const QString& wert)
{
    // An empty value writes no key at all, so callers can pass on optional settings without
    // testing them first.
    if (wert.isEmpty())
        return;
    odbc += schluessel + QLatin1Char('=') + OdbcWert(wert) + QLatin1Char(';');
}

/** Server and database: "host", "host,port" (SQL Server) or "host:port". */
QPair<QString, QString> ServerUndPort(const QString& quelle)
{
    // The separator must be followed by digits up to the end: "tcp:host,1433" gives "tcp:host" and
    // "1433", because the first colon has no number after it. A text without such an ending is
    // returned whole with an empty port.
    static const QRegularExpression muster(QStringLiteral("^(.*?)[,:](\\d+)$"));
    const auto treffer = muster.match(quelle);
    if (treffer.hasMatch())
        return {treffer.captured(1), treffer.captured(2)};
    return {quelle, QString()};
}

} // namespace

tZiel Uebersetze(const QString& oledb)
{
    const tPaare paare = Zerlege(oledb);
    tZiel ziel;
    ziel.Anbieter = Wert(paare, QStringLiteral("Provider"));
    const QString quelle = Wert(paare, QStringLiteral("Data Source"));
    const QString benutzer = Wert(paare, QStringLiteral("User ID"));
    const QString passwort = Wert(paare, QStringLiteral("Password"));
    const QString katalog = Wert(paare, QStringLiteral("Initial Catalog"));

    if (IstEiner(ziel.Anbieter, {"Microsoft.Jet.OLEDB", "Microsoft.ACE.OLEDB"})) {
        ziel.Typ = tZiel::Art::Zugriffsdatei;
        ziel.Datei = quelle;
        // A file provider without a file leads nowhere, so the type set just before is taken back
        // and the reason given.
        if (quelle.isEmpty()) {
            ziel.Typ = tZiel::Art::Unbekannt;
            ziel.Fehler = QStringLiteral("Keine Datenquelle (Data Source) angegeben");
        }
        return ziel;
    }
    if (IstEiner(ziel.Anbieter, {"MSDASQL"})) {
        ziel.Typ = tZiel::Art::Odbc;
        // Works through the pairs in their order instead of picking known keys, since the keys a
        // driver understands are its own matter; those not renamed here are passed on by name.
        for (const auto& [k, v] : paare) {
            if (NurOleDb(k))
                continue;
            if (k.compare(QStringLiteral("Data Source"), Qt::CaseInsensitive) == 0)
                Haenge(ziel.Odbc, QStringLiteral("DSN"), v);
            else if (k.compare(QStringLiteral("User ID"), Qt::CaseInsensitive) == 0)
                Haenge(ziel.Odbc, QStringLiteral("UID"), v);
            else if (k.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0)
                Haenge(ziel.Odbc, QStringLiteral("PWD"), v);
            else if (k.compare(QStringLiteral("Initial Catalog"), Qt::CaseInsensitive) == 0)
                Haenge(ziel.Odbc, QStringLiteral("DATABASE"), v);
            else if (v.startsWith(QLatin1Char('{')) && v.endsWith(QLatin1Char('}')))
                ziel.Odbc += k + QLatin1Char('=') + v + QLatin1Char(';'); // already in the driver's own braces
            else
                Haenge(ziel.Odbc, k, v);
        }
        return ziel;
    }
    // Split only after the file and MSDASQL branches have returned, because there the data source
    // is a path or a DSN and not a host.
    const auto [server, port] = ServerUndPort(quelle);
    if (IstEiner(ziel.Anbieter, {"SQLOLEDB", "SQLNCLI", "SQLNCLI10", "SQLNCLI11", "MSOLEDBSQL", "MSOLEDBSQL19"})) {
        ziel.Typ = tZiel::Art::Odbc;
        Haenge(ziel.Odbc, QStringLiteral("DRIVER"), QStringLiteral("ODBC Driver 18 for SQL Server"));
        // SQL Server's driver expects a comma before the port, so "host:1433" is written as
        // "host,1433".
        Haenge(ziel.Odbc, QStringLiteral("SERVER"), port.isEmpty() ? server : server + QLatin1Char(',') + port);
        Haenge(ziel.Odbc, QStringLiteral("DATABASE"), katalog);
        // Asks for login with the Windows or Kerberos identity. User and password are still
        // written below if the string holds them.
        if (Wert(paare, QStringLiteral("Integrated Security")).compare(QStringLiteral("SSPI"), Qt::CaseInsensitive) == 0)
            Haenge(ziel.Odbc, QStringLiteral("Trusted_Connection"), QStringLiteral("yes"));
        Haenge(ziel.Odbc, QStringLiteral("UID"), benutzer);
        Haenge(ziel.Odbc, QStringLiteral("PWD"), passwort);
        return ziel;
    }
    if (IstEiner(ziel.Anbieter, {"PostgreSQL OLE DB Provider", "PostgreSQL", "PGNP"})) {
        ziel.Typ = tZiel::Art::Odbc;
        Haenge(ziel.Odbc, QStringLiteral("DRIVER"), QStringLiteral("PostgreSQL Unicode"));
        Haenge(ziel.Odbc, QStringLiteral("SERVER"), server);
        // A port attached to the data source wins over a separate Port key; with neither, the key
        // is left out.
        Haenge(ziel.Odbc, QStringLiteral("PORT"), port.isEmpty() ? Wert(paare, QStringLiteral("Port")) : port);
        // The database name may come from either key; Location is used only when Initial Catalog
        // is empty.
        Haenge(ziel.Odbc, QStringLiteral("DATABASE"), katalog.isEmpty() ? Wert(paare, QStringLiteral("Location")) : katalog);
        Haenge(ziel.Odbc, QStringLiteral("UID"), benutzer);
        Haenge(ziel.Odbc, QStringLiteral("PWD"), passwort);
        return ziel;
    }
    // Reached with the type still at its initial Unbekannt, so only the reason has to be filled
    // in.
    ziel.Fehler = ziel.Anbieter.isEmpty() ? QStringLiteral("Kein Datenbanktreiber (Provider) angegeben")
                                          : QStringLiteral("Der Datenbanktreiber \"%1\" wird nicht unterstützt").arg(ziel.Anbieter);
    return ziel;
}

} // namespace Verbindungstext
