#include "schooldb/DMMA.h"
#include "basis/DateiRoutinen.h"

#include "basis/Benutzerdialoge.h"
#include "schooldb/Verbindungstext.h"
#include "schooldb/Zentralzugriff.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace Quendozugriff {

// The value must be ended by a ";", otherwise the answer is false even for an .mdb file;
// ConnectDBQuendo therefore appends one before asking. Data Source="C:\a;b.mdb"; gives the file
// C:\a;b.mdb and true, as the ";" inside the quotes does not end it.
bool IstMDBVerbindung(const QString& verbindung)
{
    const QString marke = QStringLiteral("Data Source=");
    const qsizetype anfang = verbindung.indexOf(marke);
    if (anfang < 0)
        return false;
    qsizetype i = anfang + marke.size();
    QString datei;
    if (i < verbindung.size() && (verbindung.at(i) == QLatin1Char('"') || verbindung.at(i) == QLatin1Char('\''))) {
        // A quoted value (the program quotes a path with ";" or quotes in it): up to its closing quote.
        const QChar zeichen = verbindung.at(i++);
        // A doubled quote stands for one quote in the path: at(i++) adds the first and the loop
        // step skips the second. A single one ends the value and leaves i on it.
        for (; i < verbindung.size(); ++i) {
            if (verbindung.at(i) != zeichen)
                datei += verbindung.at(i);
            else if (i + 1 < verbindung.size() && verbindung.at(i + 1) == zeichen)
                datei += verbindung.at(i++);
            else
                break;
        }
        // Without a closing quote the loop runs to the end of the text, so i + 1 is past it and
        // this test refuses the string as well.
        if (i + 1 >= verbindung.size() || verbindung.at(i + 1) != QLatin1Char(';'))
            return false;
    } else {
        const qsizetype ende = verbindung.indexOf(QLatin1Char(';'), i);
        if (ende < 0)
            return false;
        datei = verbindung.mid(i, ende - i);
    }
    return QFileInfo(datei).suffix().compare(QStringLiteral("MDB"), Qt::CaseInsensitive) == 0;
}

bool IstQuendoDBKonfiguriert(const tQuendoZugriff& zugriff, Benutzerdialoge& dialoge)
{
    if (zugriff.ZugriffTyp == ztZentral)
        return false;
    if (!zugriff.DBDateiname.isEmpty() && QFileInfo(zugriff.DBDateiname).isFile())
        return true;
    dialoge.ZeigeTitelMeldung(QStringLiteral("Quendo - Zugriff"),
                              QStringLiteral("Verbindung zur Quendo-Datenbank nicht / oder nicht vollständig konfiguriert!"),
                              QStringLiteral("Legen Sie die Verbindungsdaten zur Quendo-Datenbank fest ..."), mtInformation, {mbOK});
    return false;
}

namespace {

QString Unterordner(const QString& quendoVerzeichnis, const QString& name)
{
    // Without an installation folder the name is tried against the current folder, as a relative path.
    const QString pfad = quendoVerzeichnis.isEmpty() ? name : QDir(quendoVerzeichnis).filePath(name);
    return QFileInfo(pfad).isDir() ? QDir::cleanPath(pfad) + QLatin1Char('/') : QString();
}

} // namespace

QString GibUDLVerzeichnis(const QString& quendoVerzeichnis)
{
    return Unterordner(quendoVerzeichnis, QStringLiteral("UDL"));
}
QString GibDBVerzeichnis(const QString& quendoVerzeichnis)
{
    return Unterordner(quendoVerzeichnis, QStringLiteral("DB"));
}

std::optional<QString> LiesUdl(const QString& datei)
{
    // A data link file holds one connection string.
    QString fehler;
    const auto gelesen = DateiRoutinen::LiesBegrenzt(datei, 1024 * 1024, fehler);
    if (!gelesen)
        return std::nullopt;
    const QByteArray& inhalt = *gelesen;
    // Data link files are UTF-16 little-endian with a byte-order mark; the mark decides.
    auto kodierung = QStringConverter::encodingForData(inhalt);
    QStringDecoder decoder(kodierung.value_or(QStringConverter::Utf8));
    const QString text = decoder(inhalt);
    std::optional<QString> verbindung;
    for (QString zeile : text.split(QLatin1Char('\n'))) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        if (zeile.startsWith(QChar(0xFEFF)))
            zeile.remove(0, 1);
        if (zeile.toUpper().startsWith(QStringLiteral("PROVIDER=")))
            verbindung = zeile;
    }
    return verbindung;
}

} // namespace Quendozugriff

using namespace Quendozugriff;

bool TDMMA::IstVerbunden() const
{
    return m_quelle && m_quelle->IstOffen();
}

std::optional<tOffeneDatenbank> TDMMA::Offen() const
{
    if (!IstVerbunden())
        return std::nullopt;
    return tOffeneDatenbank{*m_quelle, m_tabellen, m_aktuellerZugriff};
}

void TDMMA::SchliesseWennVerbunden()
{
    if (IstVerbunden())
        m_quelle->Schliesse();
}

// Unlike SchliesseWennVerbunden this closes whatever source exists without asking whether it is
// open. The object stays in m_quelle, so IstVerbunden has to ask the source itself and not just
// test the pointer.
void TDMMA::CloseDBQuendo()
{
    if (m_quelle)
        m_quelle->Schliesse();
}

// The previous connection is given up first, so a failed open leaves no connection at all rather
// than the old one.
bool TDMMA::OeffneVerbindung(const QString& verbindung, bool mitSystemtabellen, QString& fehler)
{
    CloseDBQuendo();
    m_quelle.reset();
    const Verbindungstext::tZiel ziel = Verbindungstext::Uebersetze(verbindung);
    switch (ziel.Typ) {
    case Verbindungstext::tZiel::Art::Zugriffsdatei:
        m_quelle = Datenquelle::Zugriffsdatei(ziel.Datei);
        break;
    case Verbindungstext::tZiel::Art::Odbc:
        m_quelle = Datenquelle::Odbc(ziel.Odbc);
        break;
    case Verbindungstext::tZiel::Art::Unbekannt:
        fehler = ziel.Fehler;
        return false;
    }
    // A source that did not open is dropped at once; m_quelle is then null, and IstVerbunden and
    // Verbindung report no connection.
    if (!m_quelle->Oeffne(fehler)) {
        m_quelle.reset();
        return false;
    }
    m_tabellen = m_quelle->Tabellen(mitSystemtabellen);
    QCollator sammler;
    sammler.setCaseSensitivity(Qt::CaseInsensitive);
    // The collator orders names by the rules of the locale rather than by character codes, so
    // names with umlauts sort among the other letters.
    std::sort(m_tabellen.begin(), m_tabellen.end(), [&](const QString& a, const QString& b) { return sammler.compare(a, b) < 0; });
    return true;
}

bool TDMMA::ConnectDBQuendo(tQuendoZugriff& zugriff, Benutzerdialoge& dialoge)
{
    if (zugriff.ZugriffTyp == ztZentral) {
        if (!ConnectDBQuendozentral(zugriff, dialoge))
            return false;
        m_aktuellerZugriff = zugriff;
        return true;
    }
    CloseDBQuendo();
    QString verbindung;
    if (zugriff.ZugriffTyp == ztUDL) {
        if (!QFileInfo(zugriff.DBDateiname).isFile()) {
            dialoge.ZeigeTitelMeldung(QStringLiteral("Quendo-Datenbank öffnen"),
                                      QStringLiteral("MS-Verknüpfungsdatei für Quendo-Datenbank nicht gefunden!"), zugriff.DBDateiname, mtError,
                                      {mbOK});
            return false;
        }
        const auto gelesen = LiesUdl(zugriff.DBDateiname);
        if (!gelesen) {
            dialoge.ZeigeTitelMeldung(QStringLiteral("Quendo-Datenbank öffnen"),
                                      QStringLiteral("MS-Verknüpfungsdatei: Keine Provider-Information gefunden!"), zugriff.DBDateiname, mtError,
                                      {mbOK});
            return false;
        }
        verbindung = *gelesen;
    } else if (zugriff.ZugriffTyp == ztMDB) {
        if (!QFileInfo(zugriff.DBDateiname).isFile()) {
            dialoge.ZeigeTitelMeldung(QStringLiteral("Quendo-Datenbank öffnen"), QStringLiteral("Quendo-Datenbank nicht gefunden!"),
                                      zugriff.DBDateiname, mtError, {mbOK});
            return false;
        }
        // The path is a value: quoted where it holds ";" or quotes, it cannot add keys of its own.
        verbindung = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + Verbindungstext::OleDbWert(zugriff.DBDateiname) +
                     QStringLiteral(";Mode=ReadWrite;Persist Security Info=False");
    } else {
        return false;
    }
    if (!verbindung.endsWith(QLatin1Char(';')))
        verbindung += QLatin1Char(';');
    if (IstMDBVerbindung(verbindung)) {
        verbindung += QStringLiteral("Jet OLEDB:Database Password=") + Verbindungstext::OleDbWert(JetPasswort);
        zugriff.IstMDBDatei = true;
    } else {
        // Quoted where needed, so that a ";" in the name or password cannot add keys of its own.
        verbindung += QStringLiteral("User ID=") + Verbindungstext::OleDbWert(zugriff.DBUser.B_LoginName) + QStringLiteral(";Password=") +
                      Verbindungstext::OleDbWert(zugriff.DBUser.B_PW) + QLatin1Char(';');
        zugriff.IstMDBDatei = false;
    }
    zugriff.CS = verbindung;
    QString fehler;
    dialoge.Beschaeftigt(true);
    const bool offen = OeffneVerbindung(verbindung, false, fehler);
    dialoge.Beschaeftigt(false);
    if (!offen) {
        dialoge.ZeigeTitelMeldung(QString(), QStringLiteral("Quendo-Datenbank konnte nicht geöffnet werden"),
                                  QStringLiteral("Fehlermeldung:\r\r") + fehler, mtError, {mbOK});
        return false;
    }
    m_aktuellerZugriff = zugriff;
    return true;
}

// Does not remember the record itself; ConnectDBQuendo does that once this returns true.
bool TDMMA::ConnectDBQuendozentral(tQuendoZugriff& zugriff, Benutzerdialoge& dialoge)
{
    CloseDBQuendo();
    if (!Zentralzugriff::AnmeldungQuendozentral(zugriff, QuendoVerzeichnis, Zentralzugriff::MarkeGilt(zugriff, Start, Markerpasswort)))
        return false;
    // The full string has to be copied before CS is masked, because the open below needs the real
    // password while the record and the log get the masked text.
    const QString verbindung = zugriff.CS;
    // The password of the connection string never stays in the record or reaches the log.
    zugriff.CS = Zentralzugriff::MaskiereCS(verbindung);
    if (Start)
        StartParameter::Protokolliere(*Start, QStringLiteral("Connectionstring : ") + zugriff.CS);
    zugriff.IstMDBDatei = IstMDBVerbindung(zugriff.CS);
    QString fehler;
    dialoge.Beschaeftigt(true);
    const bool offen = OeffneVerbindung(verbindung, true, fehler);
    dialoge.Beschaeftigt(false);
    if (!offen) {
        // The database's own error text may quote the connection string, so the password is taken
        // out before it is shown.
        dialoge.ZeigeTitelMeldung(QString(), QStringLiteral("Quendo-Datenbank konnte nicht geöffnet werden"),
                                  QStringLiteral("Fehlermeldung:\r\r") + Zentralzugriff::OhnePasswortVon(fehler, verbindung), mtError, {mbOK});
        return false;
    }
    return true;
}

bool TDMMA::OpenDBQuendo(tMADat& madat, Benutzerdialoge& dialoge)
{
    tQuendoZugriff& zugriff = madat.Admindaten.QuendoZugriff;
    if (zugriff.ZugriffTyp == ztUDL || zugriff.ZugriffTyp == ztMDB) {
        if (zugriff.DBDateiname.isEmpty()) {
            dialoge.ZeigeMeldung(QStringLiteral("Quendo-Datenbank nicht festgelegt!"), mtError, {mbOK});
            return false;
        }
        if (!QFileInfo::exists(zugriff.DBDateiname)) {
            dialoge.ZeigeMeldung(QStringLiteral("Quendo-Datenbank\r\r") + zugriff.DBDateiname + QStringLiteral("\r\rnicht gefunden!"), mtError,
                                 {mbOK});
            return false;
        }
    }
    return ConnectDBQuendo(zugriff, dialoge);
}
