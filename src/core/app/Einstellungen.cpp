#include "app/Einstellungen.h"

#include "app/Anmeldung.h"
#include "app/Formularfelder.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/Benutzerdialoge.h"
#include "basis/DateiRoutinen.h"
#include "basis/IniDatei.h"
#include "basis/TextRoutinen.h"
#include "basis/Zeichensatz.h"
#include "platform/Dateirechte.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <vector>

namespace Einstellungen {

namespace {

// Text is taken over as stored; the other two must parse as an integer when read, otherwise the
// default replaces them.
enum class Art { Text, Zahl, Schalter };

/** One setting: where it is stored, how, its default and its field in the record. */
struct tEintrag {
    const char16_t* Abschnitt;
    const char16_t* Schluessel;
    Art Typ;
    /** The default when it depends on the run; none: the field's initial value in the record. */
    std::function<QString(const tMADat&, const tUmgebung&)> Vorgabe;
    // Lies and Setze are counterparts: what Lies turns into text, Setze must be able to turn back
    // into the field.
    std::function<QString(const tMADat&)> Lies;
    std::function<void(tMADat&, const QString&)> Setze;
};

QString Zahl(qint64 wert)
{
    return QString::number(wert);
}
QString Schalter(bool wert)
{
    return wert ? QStringLiteral("1") : QStringLiteral("0");
}
int AlsZahl(const QString& text)
{
    return text.toInt();
}
bool AlsSchalter(const QString& text)
{
    return text.toInt() != 0;
}

/** The record as it starts: its fields' initial values are the settings' defaults. */
const tMADat& Anfangswerte()
{
    static const tMADat anfang;
    return anfang;
}

#define TEXT(feld) [](const tMADat& m) { return m.feld; }, [](tMADat& m, const QString& w) { m.feld = w; }
#define ZAHL(feld) [](const tMADat& m) { return Zahl(m.feld); }, [](tMADat& m, const QString& w) { m.feld = AlsZahl(w); }
#define SCHALTER(feld) [](const tMADat& m) { return Schalter(m.feld); }, [](tMADat& m, const QString& w) { m.feld = AlsSchalter(w); }

const std::vector<tEintrag>& Eintraege()
{
    static const std::vector<tEintrag> eintraege = [] {
        std::vector<tEintrag> e;
        e.push_back({u"Admin", u"Admin-Passwort", Art::Text, [](const tMADat&, const tUmgebung& u) { return u.Schluessel.Startpasswort; },
                     TEXT(Admindaten.AdminPasswort)});
        e.push_back({u"Quendo",
                     u"QuendoZugriffTyp",
                     Art::Zahl,
                     {},
                     [](const tMADat& m) { return Zahl(m.Admindaten.QuendoZugriff.ZugriffTyp); },
                     [](tMADat& m, const QString& w) { m.Admindaten.QuendoZugriff.ZugriffTyp = static_cast<tZugriffTyp>(AlsZahl(w) & 0xFF); }});
        e.push_back({u"Quendo", u"Quendo-Datei", Art::Text, {}, TEXT(Admindaten.QuendoZugriff.DBDateiname)});
        e.push_back({u"Quendo", u"DB-Benutzer", Art::Text, {}, TEXT(Admindaten.QuendoZugriff.DBUser.B_LoginName)});
        e.push_back({u"Quendo", u"DB-Passwort", Art::Text, {}, TEXT(Admindaten.QuendoZugriff.DBUser.B_PW)});
        e.push_back({u"Form", u"links", Art::Zahl, {}, ZAHL(FormularFenster.L)});
        e.push_back({u"Form", u"oben", Art::Zahl, {}, ZAHL(FormularFenster.T)});
        e.push_back({u"Form", u"Breite", Art::Zahl, {}, ZAHL(FormularFenster.W)});
        e.push_back({u"Form", u"Höhe", Art::Zahl, {}, ZAHL(FormularFenster.H)});
        e.push_back({u"Form", u"Zoomfaktor", Art::Zahl, {}, ZAHL(FormularFenster.ZoomFaktor)});
        e.push_back({u"Form", u"Maximiert", Art::Schalter, {}, SCHALTER(FormularFenster.Maximiert)});
        e.push_back({u"Form", u"MenueAnzeige", Art::Schalter, {}, SCHALTER(FormularFenster.MenueAnzeige)});
        e.push_back({u"Form", u"MenueSeite", Art::Zahl, {}, ZAHL(FormularFenster.MenueSeite)});
        e.push_back({u"Form", u"SB1", Art::Zahl, {}, ZAHL(FormularFenster.SB1)});
        static const char16_t* const aufteilung[] = {u"Aufteilung_1", u"Aufteilung_2", u"Aufteilung_3", u"Aufteilung_4", u"Aufteilung_5"};
        for (int i = 0; i < 5; ++i)
            e.push_back({u"Form",
                         aufteilung[i],
                         Art::Zahl,
                         {},
                         [i](const tMADat& m) { return Zahl(m.FormularFenster.Aufteilung[static_cast<size_t>(i)]); },
                         [i](tMADat& m, const QString& w) { m.FormularFenster.Aufteilung[static_cast<size_t>(i)] = AlsZahl(w); }});
        static const char16_t* const spalten[] = {u"Spalten_1", u"Spalten_2", u"Spalten_3"};
        static const char16_t* const sortierung[] = {u"Sortierung_1", u"Sortierung_2", u"Sortierung_3"};
        for (int i = 0; i < 3; ++i)
            e.push_back({u"Form",
                         spalten[i],
                         Art::Text,
                         {},
                         [i](const tMADat& m) { return m.FormularFenster.asgSettings[static_cast<size_t>(i)]; },
                         [i](tMADat& m, const QString& w) { m.FormularFenster.asgSettings[static_cast<size_t>(i)] = w; }});
        for (int i = 0; i < 3; ++i)
            e.push_back({u"Form",
                         sortierung[i],
                         Art::Text,
                         {},
                         [i](const tMADat& m) { return m.FormularFenster.asgSortSettings[static_cast<size_t>(i)]; },
                         [i](tMADat& m, const QString& w) { m.FormularFenster.asgSortSettings[static_cast<size_t>(i)] = w; }});
        e.push_back({u"Datei", u"AbrechnungsDatei", Art::Text,
                     [](const tMADat& m, const tUmgebung&) { return m.AbrPath + QStringLiteral("gppkta.txt"); }, TEXT(AbrechnungsDatei)});
        e.push_back({u"Datei", u"MA-Datei", Art::Text, [](const tMADat& m, const tUmgebung&) { return m.MAPath + QStringLiteral("mehrarbeit.maa"); },
                     [](const tMADat& m) { return m.MADatei.isEmpty() ? m.MADateiNichtGeoeffnet : m.MADatei; },
                     [](tMADat& m, const QString& w) { m.MADatei = w; }});
        e.push_back({u"Datei", u"Sicherungen", Art::Zahl, {}, ZAHL(AnzahlSicherungen)});
        e.push_back({u"Drucker", u"MAPrinterIndex", Art::Zahl, {}, ZAHL(MAPrinterIndex)});
        e.push_back({u"Drucker", u"MAPrinterName", Art::Text, {}, TEXT(MAPrinterName)});
        e.push_back({u"Drucker", u"MAPrinterModus", Art::Zahl, {}, ZAHL(MAPrinterModus)});
        e.push_back({u"MAuswahl", u"aktive", Art::Text, {}, TEXT(MAuswahl)});
        e.push_back({u"KAuswahl", u"aktive", Art::Text, {}, TEXT(KAuswahl)});
        e.push_back({u"Filter", u"Auto", Art::Schalter, {}, SCHALTER(AutoFilter)});
        e.push_back({u"Merkmal", u"korrigieren", Art::Schalter, {}, SCHALTER(MerkmalSetzen)});
        e.push_back({u"Darstellung", u"ZeilenwechselFarbe", Art::Zahl, {}, ZAHL(ZeilenwechselFarbe)});
        e.push_back({u"Darstellung", u"MarkierungsbalkenFarbe", Art::Zahl, {}, ZAHL(MarkierungsBalkenFarbe)});
        e.push_back({u"Darstellung", u"Design", Art::Zahl, {}, ZAHL(Design)});
        e.push_back({u"Darstellung", u"Iconset", Art::Zahl, {}, ZAHL(IconSet)});
        e.push_back({u"Darstellung", u"HelpModus", Art::Zahl, {}, ZAHL(HelpModus)});
        e.push_back({u"Darstellung", u"BildschirmFont", Art::Text, {}, TEXT(BildschirmFont)});
        e.push_back({u"Darstellung", u"ZeichenGroesse", Art::Zahl, {}, ZAHL(ZeichenGroesse)});
        for (const Formularfelder::tFeld& f : Formularfelder::Felder) {
            if (f.Schalter)
                e.push_back({Formularfelder::Abschnitt,
                             f.Schluessel,
                             Art::Schalter,
                             {},
                             [&f](const tMADat& m) { return Formularfelder::Wert(f, m.ZOFParameter); },
                             [&f](tMADat& m, const QString& w) { m.ZOFParameter.*(f.Schalter) = AlsSchalter(w); }});
            else
                e.push_back({Formularfelder::Abschnitt,
                             f.Schluessel,
                             Art::Text,
                             {},
                             [&f](const tMADat& m) { return m.ZOFParameter.*(f.Text); },
                             [&f](tMADat& m, const QString& w) { m.ZOFParameter.*(f.Text) = w; }});
        }
        return e;
    }();
    return eintraege;
}

#undef TEXT
#undef ZAHL
#undef SCHALTER

bool IstQuendo(const tEintrag& e)
{
    return QString::fromUtf16(e.Abschnitt) == QStringLiteral("Quendo");
}

void MeldeZugriffsfehler(const QString& pfad, Benutzerdialoge& dialoge)
{
    dialoge.ZeigeMeldung(QStringLiteral("Fehler beim Zugriff auf die Datei: ") + pfad, mtError, {mbOK});
}

QString StandardPfad(const tModulStartParameter& start)
{
    return start.Schulpath + DateiName;
}

/** A settings file holds a few kilobytes; what is larger is none, and not read beyond this. */
constexpr qint64 HoechsteGroesse = 4 * 1024 * 1024;

/**
 * Whether a decrypted text is a settings text: a damaged block of the cipher text decrypts to garbage
 * without any error, and an empty file decrypts to nothing. Every line is a section, a "Name=Wert" line, a
 * comment or empty, no control character stands in it (the writer never writes one), and the school's own
 * settings file is not empty and holds its [Admin] section (every save writes it).
 */
bool IstEinstellungstext(const QString& text, bool mitAdmin)
{
    // An empty hand-over file hands nothing over; an empty settings file has lost everything.
    if (text.trimmed().isEmpty())
        return !mitAdmin;
    for (const QChar c : text)
        if ((c.category() == QChar::Other_Control && c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char('\t')) ||
            c == QChar::ReplacementCharacter)
            return false;
    bool admin = false;
    for (QStringView zeile : QStringView(text).split(u'\n')) {
        zeile = zeile.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(u';') || zeile.startsWith(u'#'))
            continue;
        if (zeile.startsWith(u'[') && zeile.endsWith(u']')) {
            admin |= zeile.mid(1, zeile.size() - 2).trimmed().compare(u"Admin", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (zeile.indexOf(u'=') <= 0)
            return false;
    }
    return admin || !mitAdmin;
}

} // namespace

// The key settings serve twice: they supply the enciphered text and what is needed to decipher it.
// Nothing is cached, the key is derived anew on each call.
QString EinstellungsSchluessel(const tSchluesselEinstellungen& s)
{
    return Schluesseleinstellungen::EntschluesseText(s.Einstellungstext, s);
}

void LegeBeiseite(const QString& pfad)
{
    // The time down to the second keeps earlier copies apart. QFile::rename does not overwrite, so
    // if the target name already exists, the file stays where it is.
    const QString ziel = pfad + QStringLiteral(".unlesbar-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QFile::rename(pfad, ziel);
}

namespace {

/** Marks a settings text in UTF-8; a Windows-1252 text never begins with these bytes ("ï»¿" is no section). */
const QByteArray Utf8Kennung("\xEF\xBB\xBF");

} // namespace

QByteArray Verschluessele(const QString& iniText, const QString& schluessel)
{
    // Windows-1252 while every letter fits, as other installations read it; otherwise UTF-8, so that no
    // letter of a name or a folder turns into "?".
    bool passt = false;
    QByteArray klar = Zeichensatz::NachWindows1252(iniText, &passt);
    if (!passt)
        klar = Utf8Kennung + iniText.toUtf8();
    // A failed encryption is passed on as an empty array, which SpeichereEinstellungen checks
    // before it touches the file. On success toBase64 adds no line breaks, so the content stays
    // one line, as Entschluessele expects.
    const auto geheim = DateiVerschluesselung::Verschluessele(klar, schluessel);
    return geheim ? geheim->toBase64() + QByteArrayLiteral("\r\n") : QByteArray();
}

// There are three outcomes: an empty text for an empty first line, no value when decoding or
// decryption fails, otherwise the INI text. Callers treat only the missing value as an unreadable
// file.
std::optional<QString> Entschluessele(const QByteArray& inhalt, const QString& schluessel)
{
    // split returns at least one element even for empty content, so constFirst is valid here.
    // trimmed removes the "\r" left over from the "\r\n" line end; later lines are ignored.
    const QByteArray zeile = inhalt.split('\n').constFirst().trimmed();
    // An empty file is thus not an error: it yields an INI without entries, and the settings take
    // their defaults.
    if (zeile.isEmpty())
        return QString();
    // The strict option makes a single foreign character fail the decoding; the default mode would
    // skip it and pass altered bytes to the decryption.
    const auto roh = QByteArray::fromBase64Encoding(zeile, QByteArray::AbortOnBase64DecodingErrors);
    if (!roh)
        return std::nullopt;
    const auto klar = DateiVerschluesselung::Entschluessele(*roh, schluessel);
    if (!klar)
        return std::nullopt;
    // The mark decides the character set and is cut off, so that it does not end up in front of
    // the first section name.
    if (klar->startsWith(Utf8Kennung))
        return QString::fromUtf8(klar->mid(Utf8Kennung.size()));
    return Zeichensatz::AusWindows1252(*klar);
}

namespace {

const QString Ortsabschnitt = QStringLiteral("Datei");
const QString Ortsschluessel = QStringLiteral("Schulordner");

/**
 * The school folder a data folder belongs to: the folder named with "SV=" for its "MA/", else the data
 * folder itself (the folder of the start). Paths inside it move with it.
 */
QString Schulwurzel(const QString& datenordner)
{
    const QString ordner = QDir::cleanPath(datenordner);
    return ordner.endsWith(QStringLiteral("/MA")) ? ordner.chopped(3) : ordner;
}

Qt::CaseSensitivity Gross()
{
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

/** A path inside the school folder `alt` as the same path inside `neu`; any other path stays. */
QString NeuerOrt(const QString& pfad, const QString& alt, const QString& neu)
{
    if (pfad.isEmpty() || alt.isEmpty() || neu.isEmpty() || QDir::isRelativePath(pfad))
        return pfad;
    const QString sauber = QDir::cleanPath(pfad);
    const QString vorn = alt + QLatin1Char('/');
    if (!sauber.startsWith(vorn, Gross()))
        return pfad;
    return neu + QLatin1Char('/') + sauber.mid(vorn.size());
}

/** The school folder the settings were written for, as they record it; empty in a file that records none. */
QString FruehererOrt(const IniDatei& ini)
{
    const auto gespeichert = ini.Wert(Ortsabschnitt, Ortsschluessel);
    return gespeichert && !gespeichert->trimmed().isEmpty() ? Schulwurzel(*gespeichert) : QString();
}

} // namespace

void SchreibeInIni(const tMADat& madat, const tModulStartParameter& start, IniDatei& ini)
{
    for (const tEintrag& e : Eintraege()) {
        if (IstQuendo(e) && start.QuendozentralModus)
            continue;
        ini.Schreibe(QString::fromUtf16(e.Abschnitt), QString::fromUtf16(e.Schluessel), e.Lies(madat));
    }
    // The folder these paths belong to: a copy or move of the school folder finds its own files again.
    if (!start.Schulpath.isEmpty())
        ini.Schreibe(Ortsabschnitt, Ortsschluessel, start.Schulpath);
}

void LiesAusIni(const IniDatei& ini, tMADat& madat, const tUmgebung& umgebung)
{
    for (const tEintrag& e : Eintraege()) {
        if (IstQuendo(e) && umgebung.Start.QuendozentralModus)
            continue;
        const QString vorgabe = e.Vorgabe ? e.Vorgabe(madat, umgebung) : e.Lies(Anfangswerte());
        QString wert = ini.Lies(QString::fromUtf16(e.Abschnitt), QString::fromUtf16(e.Schluessel), vorgabe);
        if (e.Typ != Art::Text) {
            bool ok = false;
            wert.trimmed().toInt(&ok);
            if (!ok)
                wert = vorgabe;
        }
        e.Setze(madat, wert);
    }
    if (madat.MAPrinterIndex == -1)
        madat.MAPrinterIndex = umgebung.AktuellerDrucker();
    if (madat.ZeilenwechselFarbe == 0)
        madat.ZeilenwechselFarbe = Anfangswerte().ZeilenwechselFarbe;
    if (madat.MarkierungsBalkenFarbe == 0)
        madat.MarkierungsBalkenFarbe = 0xABFEFA;
    // The 45-minute standard is never kept: it is what an empty entry means.
    if (madat.ZOFParameter.AnzahlMinuten == QStringLiteral("04500"))
        madat.ZOFParameter.AnzahlMinuten.clear();
    // Written for another place (the school folder was copied or moved): what lay inside it is taken
    // from the folder of this start, never from the old place, even when that is still there.
    madat.FruehererSchulordner.clear();
    if (umgebung.Start.Schulpath.isEmpty())
        return;
    const QString jetzt = Schulwurzel(umgebung.Start.Schulpath);
    const QString alt = FruehererOrt(ini);
    if (alt.isEmpty() || alt.compare(jetzt, Gross()) == 0)
        return;
    bool verlegt = false;
    for (QString* pfad : {&madat.MADatei, &madat.AbrechnungsDatei, &madat.Admindaten.QuendoZugriff.DBDateiname}) {
        const QString neu = NeuerOrt(*pfad, alt, jetzt);
        verlegt |= neu != *pfad;
        *pfad = neu;
    }
    if (verlegt)
        madat.FruehererSchulordner = alt;
}

bool LadeEinstellungen(tMADat& madat, const tUmgebung& umgebung, bool& istNeu, const QString& pfad, bool beiseiteLegen)
{
    const QString datei = pfad.isEmpty() ? StandardPfad(umgebung.Start) : pfad;
    if (!DateiRoutinen::GueltigerDateiname(datei))
        return true;
    istNeu = !QFileInfo::exists(datei);
    IniDatei ini;
    if (!istNeu) {
        QFile f(datei);
        // A pipe or device at the name is never opened (it would wait, or never end).
        const std::optional<QString> text = QFileInfo(datei).isFile() && f.open(QIODevice::ReadOnly)
                                                ? Entschluessele(f.read(HoechsteGroesse + 1), EinstellungsSchluessel(umgebung.Schluessel))
                                                : std::nullopt;
        f.close();
        if (!text || !IstEinstellungstext(*text, pfad.isEmpty())) {
            MeldeZugriffsfehler(datei, umgebung.Dialoge);
            // Set aside, the settings are gone for this run too: it is a first run, which says so and
            // leads through the login with the start password and the settings, never a silent default.
            if (beiseiteLegen) {
                LegeBeiseite(datei);
                istNeu = true;
            }
            return false;
        }
        ini = IniDatei::AusText(*text);
    }
    LiesAusIni(ini, madat, umgebung);
    if (!madat.FruehererSchulordner.isEmpty() && pfad.isEmpty())
        umgebung.Dialoge.ZeigeTitelMeldung(
            QStringLiteral("Einstellungen"), QStringLiteral("Der Schulordner wurde verschoben oder kopiert"),
            QStringLiteral("Die Einstellungen wurden für den Schulordner ") + TextRoutinen::InAnfuehrung(madat.FruehererSchulordner) +
                QStringLiteral(" geschrieben. ZANTOR verwendet die Dateien darin nun unter ") +
                TextRoutinen::InAnfuehrung(Schulwurzel(umgebung.Start.Schulpath)) + QStringLiteral(", die Mehrarbeitsdatei ") +
                TextRoutinen::InAnfuehrung(madat.MADatei) + QStringLiteral("; der frühere Ort bleibt unberührt."),
            mtInformation, {mbOK});
    return true;
}

bool SpeichereEinstellungen(const tMADat& madat, const tUmgebung& umgebung)
{
    const QString datei = StandardPfad(umgebung.Start);
    if (!DateiRoutinen::GueltigerDateiname(datei))
        return false;
    // A settings file its owner made read-only stays as it is.
    if (QFileInfo::exists(datei) && !(QFileInfo(datei).permissions() & QFileDevice::WriteOwner)) {
        umgebung.Dialoge.ZeigeMeldung(QStringLiteral("Die Einstellungsdatei ") + TextRoutinen::InAnfuehrung(datei) +
                                          QStringLiteral(" ist schreibgeschützt; die Einstellungen werden nicht gespeichert."),
                                      mtWarning, {mbOK});
        return false;
    }
    const QString schluessel = EinstellungsSchluessel(umgebung.Schluessel);
    IniDatei ini;
    if (QFileInfo::exists(datei)) {
        QString fehler;
        const auto inhalt = DateiRoutinen::LiesBegrenzt(datei, HoechsteGroesse, fehler);
        const std::optional<QString> text = inhalt ? Entschluessele(*inhalt, schluessel) : std::nullopt;
        if (text) {
            ini = IniDatei::AusText(*text);
        } else {
            // The old file cannot be read: it is kept aside, and the present settings go into a new one.
            MeldeZugriffsfehler(datei, umgebung.Dialoge);
            LegeBeiseite(datei);
        }
    }
    // The administrator password never reaches the file in plain text.
    tMADat gesichert = madat;
    gesichert.Admindaten.AdminPasswort = Anmeldung::GesichertesPasswort(madat.Admindaten.AdminPasswort, umgebung.Schluessel.Startpasswort);
    SchreibeInIni(gesichert, umgebung.Start, ini);
    const QByteArray inhalt = Verschluessele(ini.AlsText(), schluessel);
    // Whole or not at all, as the register is saved; a copy a killed save left beside it goes with this one.
    QString fehler;
    if (inhalt.isEmpty() || !Dateirechte::SpeichereErsetzend(datei, inhalt, fehler)) {
        MeldeZugriffsfehler(datei, umgebung.Dialoge);
        return false;
    }
    return true;
}

// Uses the same format and key as the settings file. If the hand-over file does not exist, the
// record is still filled, namely with defaults; if it is unreadable, the user gets the message and
// the record stays as it is.
void LadeStartEinstellungen(tMADat& madat, const tUmgebung& umgebung)
{
    const QString datei = DateiRoutinen::TempVerzeichnis() + StartDateiName;
    // Only there because LadeEinstellungen requires it; the value is not evaluated.
    bool istNeu = false;
    // The hand-over file is deleted whether it was readable or not: setting aside is for the settings file.
    LadeEinstellungen(madat, umgebung, istNeu, datei, false);
    QFile::remove(datei);
}

} // namespace Einstellungen
