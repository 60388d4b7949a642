#include "schooldb/Zentralzugriff.h"

#include "basis/Benutzerdialoge.h"
#include "basis/Zeichensatz.h"
#include "platform/Dateinamen.h"
#include "schooldb/Verbindungstext.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>

namespace Zentralzugriff {

// The result need not exist: without a folder it is the bare file name, and when the search finds
// nothing it is the path where the file would be, so the caller has to test it.
QString Bibliotheksdatei(const QString& quendoVerzeichnis)
{
    // "QuendoUAzentral.dll" on Windows, "libQuendoUAzentral.so" here; found in any letter case.
    const QString name = Dateinamen::Bibliothek(QStringLiteral("QuendoUAzentral.dll"));
    if (quendoVerzeichnis.isEmpty())
        return name;
    const QString gefunden = Dateinamen::FindeOhneGrossKlein(quendoVerzeichnis, name);
    return gefunden.isEmpty() ? QDir(quendoVerzeichnis).filePath(name) : gefunden;
}

// The marker must equal both the start password and the password now in the access data, so
// another password typed later no longer counts. Marker, school and user must not be empty,
// because two empty texts would compare as equal.
bool MarkeGilt(const tQuendoZugriff& zugriff, const tModulStartParameter* start, const QString& marke)
{
    return start && !marke.isEmpty() && start->StartArgumentGueltig && start->StartPW == marke && zugriff.ZentralUser.B_PW == marke &&
           !start->SN.isEmpty() && zugriff.ZentralUser.SchulNr == start->SN && !start->QuendoBN.isEmpty() &&
           zugriff.ZentralUser.B_LoginName == start->QuendoBN;
}

namespace {

/** The library, loaded for one login; a function it lacks answers false, an empty text or -1. */
class Bibliothek {
public:
    explicit Bibliothek(const QString& datei)
        : m_bibliothek(datei)
    {
    }
    // QLibrary does not unload in its own destructor, so without this call the library would stay
    // loaded after the login.
    ~Bibliothek() { m_bibliothek.unload(); }

    bool Lade() { return m_bibliothek.load(); }

    bool Init() { return Rufe<int (*)()>("QuendoUA_Init", 0) != 0; }
    bool CheckLoginParams(const QString& schulnr, const QString& login, const QString& passwort)
    {
        using tF = int (*)(const char*, const char*, const char*);
        const auto f = reinterpret_cast<tF>(m_bibliothek.resolve("QuendoUA_CheckLoginParams"));
        if (!f)
            return false;
        // The library takes Windows-1252: a letter beyond it would reach it as "?" (another password).
        bool ok[3] = {false, false, false};
        const QByteArray s = Zeichensatz::NachWindows1252(schulnr, &ok[0]);
        const QByteArray l = Zeichensatz::NachWindows1252(login, &ok[1]);
        const QByteArray p = Zeichensatz::NachWindows1252(passwort, &ok[2]);
        if (!ok[0] || !ok[1] || !ok[2])
            return false;
        return f(s.constData(), l.constData(), p.constData()) != 0;
    }
    QString ConnectionString()
    {
        using tF = const char* (*)();
        const auto f = reinterpret_cast<tF>(m_bibliothek.resolve("QuendoUA_ConnectionString"));
        const char* text = f ? f() : nullptr;
        // The characters belong to the library, so they are copied into a QString while it is
        // still loaded.
        return text ? Zeichensatz::AusWindows1252(QByteArray(text)) : QString();
    }
    int Schulnr() { return Rufe<int (*)()>("QuendoUA_Schulnr", -1); }

private:
    template <class F> int Rufe(const char* name, int sonst)
    {
        const auto f = reinterpret_cast<F>(m_bibliothek.resolve(name));
        return f ? f() : sonst;
    }

    QLibrary m_bibliothek;
};

} // namespace

bool AnmeldungQuendozentral(tQuendoZugriff& zugriff, const QString& quendoVerzeichnis, bool markeGilt)
{
    const QString datei = Bibliotheksdatei(quendoVerzeichnis);
    if (!QFileInfo(datei).isFile())
        return false;
    if (zugriff.ZentralUser.SchulNr.isEmpty() || zugriff.ZentralUser.B_LoginName.isEmpty())
        return false;
    // Cleared before the library is loaded, so that a failed load or a rejected login leaves no
    // connection string from an earlier one.
    zugriff.CS.clear();
    Bibliothek bibliothek(QFileInfo(datei).absoluteFilePath());
    if (!bibliothek.Lade() || !bibliothek.Init())
        return false;
    bool gueltig = false;
    // With a valid marker the library checks nobody and so has no school number to give; the
    // school comes from the access data instead.
    if (markeGilt) {
        gueltig = true;
        zugriff.SchulNrEigner = zugriff.ZentralUser.SchulNr;
    } else {
        gueltig = bibliothek.CheckLoginParams(zugriff.ZentralUser.SchulNr, zugriff.ZentralUser.B_LoginName, zugriff.ZentralUser.B_PW);
    }
    if (gueltig) {
        zugriff.CS = bibliothek.ConnectionString();
        // Has to follow the check, which sets the number. It comes back as an integer, so a school
        // entered as "012345" is stored as "12345".
        if (!markeGilt)
            zugriff.SchulNrEigner = QString::number(bibliothek.Schulnr());
        zugriff.ZentralUser.SchulNr = zugriff.SchulNrEigner;
    }
    return gueltig;
}

namespace {

/** Whether a key of a connection string names a password: Password, PWD, "Jet OLEDB:Database Password", any case. */
bool IstPasswortschluessel(const QString& schluessel)
{
    return schluessel.compare(QStringLiteral("PWD"), Qt::CaseInsensitive) == 0 ||
           schluessel.contains(QStringLiteral("Password"), Qt::CaseInsensitive);
}

} // namespace

QString OhnePasswortVon(const QString& text, const QString& verbindung)
{
    QString ergebnis = text;
    // An empty password is skipped, because replacing an empty text would put "***" between all
    // characters of the message.
    for (const auto& [schluessel, wert] : Verbindungstext::Zerlege(verbindung))
        if (IstPasswortschluessel(schluessel) && !wert.isEmpty()) {
            ergebnis.replace(wert, QStringLiteral("***"), Qt::CaseInsensitive);
            // A driver may quote it again: as an ODBC value in braces, or as an OLE DB value in quotes.
            ergebnis.replace(Verbindungstext::OdbcWert(wert), QStringLiteral("***"), Qt::CaseInsensitive);
            // Quoting can double a character inside the value and so hide the plain spelling:
            // {a}}b} does not contain a}b.
            ergebnis.replace(Verbindungstext::OleDbWert(wert), QStringLiteral("***"), Qt::CaseInsensitive);
        }
    return ergebnis;
}

QString MaskiereCS(const QString& verbindung)
{
    // Rebuilt from its parts: a password is masked however it is written (any case, blanks around "=",
    // quoted with ";" inside, last without ";").
    // Wherever else the password's text stands in a value (a user name, a server's name), in any case, it
    // goes too, before the value is quoted again (inside the quotes a password with a quote in it would
    // take one of a doubled pair with it); the keys stay readable.
    QString maskiert;
    for (const auto& [schluessel, wert] : Verbindungstext::Zerlege(verbindung))
        maskiert += schluessel + QLatin1Char('=') +
                    (IstPasswortschluessel(schluessel) ? QStringLiteral("***") : Verbindungstext::OleDbWert(OhnePasswortVon(wert, verbindung))) +
                    QLatin1Char(';');
    if (!verbindung.trimmed().endsWith(QLatin1Char(';')))
        maskiert.chop(1);
    return maskiert;
}

} // namespace Zentralzugriff
