#include "register/Mehrarbeitsdatei.h"

#include "app/Anwendungsdialoge.h"
#include "app/Auswahl.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "basis/Benutzerdialoge.h"
#include "basis/DateiRoutinen.h"
#include "basis/TextRoutinen.h"
#include "platform/Dateirechte.h"
#include "platform/Dateistand.h"
#include "platform/Registersperre.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "register/Sicherungen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>

namespace Mehrarbeitsdatei {

namespace {

const QChar Tab(9);
const QChar Rueckschritt(8);
const QChar Nullzeichen(0);
const QChar Eins(1);

QString Verpacke(QString text)
{
    // A line break inside a cell would end the line of the file. The replacement applies to every text
    // that holds a carriage return or a line feed, so that no cell can split its line.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    // The escapes themselves cannot stand in such a text (a damaged or hand-made file may have put them
    // into a cell): they become blanks, so that the cell reads back as it is written.
    for (QChar& c : text)
        if (c == Tab || c == Rueckschritt || c == Eins)
            c = QLatin1Char(' ');
    text.replace(QLatin1Char('\r'), Tab);
    text.replace(QLatin1Char('\n'), Rueckschritt);
    text.replace(Nullzeichen, Eins);
    return text;
}

QString Entpacke(QString text)
{
    if (!text.contains(Rueckschritt))
        return text;
    text.replace(Tab, QLatin1Char('\r'));
    text.replace(Rueckschritt, QLatin1Char('\n'));
    text.replace(Eins, Nullzeichen);
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    return cr >= 0 ? text.left(cr) : text;
}

QString Dekodiere(const QByteArray& bytes)
{
    const DateiRoutinen::Kodierung k = DateiRoutinen::ErkenneKodierung(bytes);
    if (k != DateiRoutinen::Kodierung::Windows1252)
        return DateiRoutinen::Dekodiere(bytes, k);
    // Without a byte-order mark: UTF-8 when the bytes are valid UTF-8, else the Windows code page.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? DateiRoutinen::Dekodiere(bytes, k) : text;
}

/** Texts up to this length are shared between the cells that hold them when a register is read. */
constexpr qsizetype KurzerText = 12;

/** A file never holds more columns than a six-month register has (older versions wrote fewer). */
constexpr int HoechsteSpaltenzahl = Spaltenrollen::Halbjahresspaltenzahl;
/** The rows a register may have, its captions included: what an Excel overview can take, far beyond any school. */
constexpr int HoechsteZeilenzahl = 65536;
/**
 * The largest register file that is read: 65,536 rows of 23 cells with long hints, encrypted, fit well
 * within it; a link to a device or a planted giant does not.
 */
constexpr qint64 HoechsteDateigroesse = 256LL * 1024 * 1024;

bool AlsZahl(QStringView text, int& wert)
{
    bool ok = false;
    wert = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

QByteArray SchreibeKlartext(const RegisterModell& modell)
{
    // Written as UTF-8 bytes at once, into room reserved for a register's size: a large register is
    // not held once more as text, nor copied as it grows.
    const int spalten = modell.Spaltenzahl();
    const int zeilen = modell.Zeilenzahl();
    QByteArray datei = QByteArrayLiteral("\xEF\xBB\xBF");
    datei.reserve(qsizetype(zeilen) * spalten * 12 + 1024);
    const auto zahl = [&datei](qint64 n) {
        char puffer[24];
        const auto ende = std::to_chars(puffer, puffer + sizeof puffer, n).ptr;
        datei.append(puffer, ende - puffer);
    };
    const auto text = [&datei](const QString& t) {
        if (std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
            for (const QChar c : t)
                datei.append(char(c.unicode()));
        } else {
            datei.append(t.toUtf8());
        }
    };
    zahl(spalten);
    datei.append(',');
    zahl(zeilen);
    datei.append("\r\n");
    for (int s = 0; s < spalten; ++s) {
        datei.append("cw ");
        zahl(s);
        datei.append(',');
        zahl(modell.Spaltenbreite(s));
        datei.append("\r\n");
    }
    for (int z = 0; z < zeilen; ++z) {
        bool geschrieben = false;
        for (int s = 0; s < spalten; ++s) {
            QString inhalt = modell.Zelle(s, z);
            if (inhalt.isEmpty() && modell.HatKaestchen(s, z))
                inhalt = modell.IstAngekreuzt(s, z) ? QStringLiteral("Y") : QStringLiteral("N");
            if (inhalt.isEmpty())
                continue;
            zahl(s);
            datei.append(',');
            zahl(z);
            datei.append(',');
            text(Verpacke(std::move(inhalt)));
            datei.append("\r\n");
            geschrieben = true;
        }
        // Every row has a line of its own, so that a file never counts more rows than it has lines.
        if (!geschrieben) {
            datei.append("0,");
            zahl(z);
            datei.append(",\r\n");
        }
    }
    return datei;
}

bool LiesKlartext(QIODevice& geraet, const QString& dateiname, RegisterModell& modell, QString& fehler)
{
    // A read that breaks off (a network share gone, a bad sector) is an error: the part before it is a
    // register that lacks teachers, and must never be taken for the whole.
    auto klartext = DateiRoutinen::LiesBegrenzt(geraet, dateiname, HoechsteDateigroesse, fehler);
    if (!klartext)
        return false;
    return LiesKlartext(std::move(*klartext), dateiname, modell, fehler);
}

bool LiesKlartext(QByteArray klartext, const QString& dateiname, RegisterModell& modell, QString& fehler)
{
    // The lines are read where they stand in the text: a large register is not held once more as a list
    // of lines, nor its bytes beside its text.
    const QString text = Dekodiere(klartext);
    klartext = QByteArray();
    const QStringView ganz(text);
    // Lines end with CR LF; a file without any ends them with LF alone.
    const qsizetype crlf = ganz.count(u"\r\n");
    const QStringView trenner = crlf > 0 ? QStringView(u"\r\n") : QStringView(u"\n");
    const qsizetype zeilenImText = (crlf > 0 ? crlf : ganz.count(u'\n')) + 1;
    qsizetype position = 0;
    const auto naechsteZeile = [&]() -> QStringView {
        const qsizetype ende = ganz.indexOf(trenner, position);
        const QStringView zeile = ganz.mid(position, (ende < 0 ? ganz.size() : ende) - position);
        position = ende < 0 ? ganz.size() + 1 : ende + trenner.size();
        return zeile;
    };
    const QList<QStringView> zahlen = naechsteZeile().split(u',');
    int spalten = 0;
    int zeilenzahl = 0;
    // A count that the file's own lines cannot fill is damage, not a register: nothing is allocated for it.
    if (zahlen.size() < 2 || !AlsZahl(zahlen.at(0), spalten) || !AlsZahl(zahlen.at(1), zeilenzahl) || spalten <= 0 || zeilenzahl <= 0 ||
        spalten > HoechsteSpaltenzahl || zeilenzahl > zeilenImText) {
        fehler = QStringLiteral("File contains no data or corrupt file ") + dateiname;
        return false;
    }
    // A count that would ask for gigabytes from a small file (ten million empty lines) is refused before
    // anything is allocated for it.
    if (zeilenzahl > HoechsteZeilenzahl) {
        fehler = QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(dateiname) +
                 QStringLiteral(" nennt %1 Zeilen; eine Mehrarbeitsdatei hat höchstens %2.").arg(zeilenzahl).arg(HoechsteZeilenzahl);
        return false;
    }
    // A register read is a new one: none of its cells is a step to undo.
    RegisterModell::tNeuerStand neu(modell);
    modell.SetzeSpaltenzahl(spalten);
    modell.SetzeZeilenzahl(zeilenzahl);
    modell.LeereTexte();
    QSet<QString> kurze;
    while (position <= ganz.size()) {
        const QStringView zeile = naechsteZeile();
        int a = 0;
        int b = 0;
        if (zeile.startsWith(u"cw ")) {
            const QList<QStringView> teile = zeile.mid(3).split(u',');
            if (teile.size() == 2 && AlsZahl(teile.at(0), a) && AlsZahl(teile.at(1), b))
                modell.SetzeSpaltenbreite(a, b);
            continue;
        }
        const qsizetype erstes = zeile.indexOf(QLatin1Char(','));
        const qsizetype zweites = erstes < 0 ? -1 : zeile.indexOf(QLatin1Char(','), erstes + 1);
        if (zweites < 0 || !AlsZahl(zeile.left(erstes), a) || !AlsZahl(zeile.mid(erstes + 1, zweites - erstes - 1), b))
            continue;
        if (a >= 0 && a < spalten && b >= 0 && b < zeilenzahl) {
            QString inhalt = Entpacke(zeile.mid(zweites + 1).toString());
            // Short texts recur in every column (hours, marks, keys, dates): each is kept once and shared.
            if (inhalt.size() <= KurzerText) {
                if (const auto gleich = kurze.constFind(inhalt); gleich != kurze.cend())
                    inhalt = *gleich;
                else
                    kurze.insert(inhalt);
            }
            modell.SetzeZelle(a, b, inhalt);
        }
    }
    return true;
}

bool LadeMehrarbeitsDatei(const QString& datei, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    modell.SetzeSummenSperre(true);
    const auto ende = [&modell](bool ergebnis) {
        modell.SetzeSummenSperre(false);
        return ergebnis;
    };
    if (!QFileInfo(datei).isFile())
        return ende(false);
    // Another register (or, when it cannot be read, an empty one): what could be undone before is gone.
    RegisterModell::tNeuerStand neu(modell);

    for (int z = 0; z < modell.Zeilenzahl(); ++z)
        modell.EntferneKaestchen(0, z);
    modell.SetUpsgMA(madat.Monate, 0);

    // The file is decrypted in memory; on disk it stays encrypted throughout.
    QString fehler;
    auto gelesen = DateiRoutinen::LiesBegrenzt(datei, HoechsteDateigroesse, fehler);
    if (!gelesen) {
        DateiVerschluesselung::MeldeFehler(datei, false, fehler, dialoge);
        return ende(false);
    }
    QByteArray geheim = std::move(*gelesen);
    // What was read, so that a save can tell when another program has changed the file since.
    const tDateistand stand = tDateistand::Von(datei, geheim);
    auto klartext = DateiVerschluesselung::Entschluessele(geheim, madat.CryptKey, &fehler);
    geheim = QByteArray();
    if (!klartext) {
        DateiVerschluesselung::MeldeFehler(datei, false, fehler, dialoge);
        return ende(false);
    }
    if (!LiesKlartext(std::move(*klartext), datei, modell, fehler)) {
        dialoge.ZeigeMeldung(fehler, mtError, {mbOK});
        modell.SetUpsgMA(madat.Monate, 0);
        modell.SetzeGeaendert(false);
        return ende(false);
    }

    modell.ErgaenzeFehlendeSpalten();
    madat.Monate = modell.BestimmeMonate();
    const tSpalten& s = modell.Spalten();
    for (int z = 1; z < modell.Zeilenzahl(); ++z) {
        modell.SetzeKaestchen(0, z, true);
        for (int spalte : s.Kaestchenspalten(Spaltenrollen::tKaestchen::Art)) {
            modell.SetzeKaestchen(spalte, z, modell.Zelle(spalte, z) == QStringLiteral("Y"));
            modell.SetzeZelle(spalte, z, QString());
        }
    }
    madat.KAuswahl = QStringLiteral("alle");
    madat.MADateiStand = stand;
    emit modell.SpaltenbreiteAnpassen(-1);
    modell.SortiereErneut();
    modell.LoescheAenderungsmarken();
    modell.SetzeGeaendert(false);
    return ende(true);
}

namespace {

/** A file its owner made read-only: that decision holds, whoever may write the folder (or is root). */
bool IstSchreibgeschuetzt(const QString& datei)
{
    const QFileInfo info(datei);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

QString SchreibschutzText(const QString& datei)
{
    return QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" ist schreibgeschützt und wird nicht überschrieben.");
}

} // namespace

bool SchreibeMehrarbeitsDatei(const QString& datei, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    if (IstSchreibgeschuetzt(datei)) {
        dialoge.ZeigeTitelMeldung(QStringLiteral("Speichern"), QStringLiteral("Die Datei ist schreibgeschützt"), SchreibschutzText(datei), mtWarning,
                                  {mbOK});
        return false;
    }
    // All rows are written, whatever a filter hides.
    modell.ZeigeAlleZeilen();
    QString fehler;
    const auto geheim = DateiVerschluesselung::Verschluessele(SchreibeKlartext(modell), madat.CryptKey, &fehler);
    if (!geheim) {
        DateiVerschluesselung::MeldeFehler(datei, true, fehler, dialoge);
        return false;
    }
    // The file it replaces is kept among the earlier versions; a copy that cannot be written is told, and
    // the register is saved all the same.
    if (QString sicherung; !Sicherungen::Sichere(datei, madat.AnzahlSicherungen, sicherung))
        dialoge.ZeigeTitelMeldung(QStringLiteral("Speichern"), QStringLiteral("Die frühere Fassung wurde nicht gesichert"),
                                  QStringLiteral("Die bisherige Datei ") + TextRoutinen::InAnfuehrung(datei) +
                                      QStringLiteral(" konnte nicht in den Ordner \"Sicherungen\" kopiert werden: ") + sicherung,
                                  mtWarning, {mbOK});
    // Written beside the register and renamed over it: an interrupted save leaves the old register whole,
    // and what such a save left is removed by the next one.
    if (!Dateirechte::SpeichereErsetzend(datei, *geheim, fehler)) {
        DateiVerschluesselung::MeldeFehler(datei, true, QStringLiteral("Die Datei kann nicht geschrieben werden: ") + fehler, dialoge);
        return false;
    }
    madat.MADateiStand = tDateistand::Von(datei, *geheim);
    Sicherungen::EntferneWiederherstellung(datei);
    modell.LoescheAenderungsmarken();
    modell.SetzeGeaendert(false);
    return true;
}

/** Reads a register file into `modell` without completing it or asking anything; false when it is no register under `schluessel`. */
bool LiesOhneFragen(const QString& datei, const QString& schluessel, RegisterModell& modell)
{
    QString fehler;
    const auto geheim = DateiRoutinen::LiesBegrenzt(datei, HoechsteDateigroesse, fehler);
    if (!geheim)
        return false;
    auto klartext = DateiVerschluesselung::Entschluessele(*geheim, schluessel);
    if (!klartext)
        return false;
    return LiesKlartext(std::move(*klartext), datei, modell, fehler);
}

/** Whether this program holds the lock of the file. */
bool HaeltSperre(const tMADat& madat, const QString& pfad)
{
    return madat.Sperre && madat.Sperre->Datei() == pfad;
}

bool IstLesbar(const QString& datei, const QString& schluessel)
{
    RegisterModell probe;
    return LiesOhneFragen(datei, schluessel, probe);
}

namespace {

QString Sperrname(const tMADat& madat)
{
    const QString name = madat.Benutzerdaten.B_LoginName.trimmed();
    return name.isEmpty() ? Registersperre::Systembenutzer() : name;
}

} // namespace

bool Sperre(const QString& datei, tMADat& madat, Benutzerdialoge& dialoge)
{
    const QString pfad = QFileInfo(datei).absoluteFilePath();
    if (HaeltSperre(madat, pfad)) {
        madat.NurLesen = false;
        return true;
    }
    bool trotzdem = false;
    if (const auto inhaber = Registersperre::Inhaber(pfad)) {
        const QString knoepfe = inhaber->VielleichtVerwaist ? QStringLiteral("Schreibgeschützt öffnen,Trotzdem bearbeiten,Abbrechen")
                                                            : QStringLiteral("Schreibgeschützt öffnen,Abbrechen");
        const QString hinweis =
            inhaber->VielleichtVerwaist
                ? QStringLiteral(" Läuft ZANTOR dort nicht mehr (etwa nach einem Absturz), können Sie die Datei trotzdem bearbeiten.")
                : QStringLiteral(" Schreibgeschützt geöffnet, wird sie nur unter einem anderen Namen gespeichert.");
        const QString anweisung =
            inhaber->KeineSperrdatei ? QStringLiteral("Die Datei kann nicht gesperrt werden") : QStringLiteral("Die Datei wird gerade bearbeitet");
        const int wahl = dialoge.ZeigeWahl(QStringLiteral("Mehrarbeitsdatei öffnen"), anweisung,
                                           Registersperre::Beschreibe(datei, *inhaber) + hinweis, mtWarning, knoepfe, 0, 100);
        if (wahl == 100) {
            madat.Sperre.reset();
            madat.NurLesen = true;
            return true;
        }
        if (!(inhaber->VielleichtVerwaist && wahl == 101))
            return false;
        trotzdem = true;
    }
    QString fehler;
    auto sperre = Registersperre::Nimm(pfad, Sperrname(madat), trotzdem, fehler);
    if (!sperre) {
        // A folder the program may read but not write (a read-only share) still opens, read-only.
        dialoge.ZeigeTitelMeldung(QStringLiteral("Mehrarbeitsdatei öffnen"), QStringLiteral("Die Datei wird schreibgeschützt geöffnet"),
                                  QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) +
                                      QStringLiteral(" kann nicht für andere Programme gesperrt werden: ") + fehler,
                                  mtWarning, {mbOK});
        madat.Sperre.reset();
        madat.NurLesen = true;
        return true;
    }
    madat.Sperre = std::move(sperre);
    madat.NurLesen = false;
    return true;
}

void SchliesseRegister(tMADat& madat)
{
    if (!madat.MADatei.isEmpty())
        madat.MADateiNichtGeoeffnet = madat.MADatei;
    madat.MADatei.clear();
    madat.MADateiStand = tDateistand{};
    madat.Sperre.reset();
    madat.NurLesen = false;
}

bool Speichern(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    // No register open (it was left to another program): the register shown gets a name of its own.
    if (madat.MADatei.isEmpty())
        return SpeichernUnter(modell, madat, dialoge);
    const QString pfad = QFileInfo(madat.MADatei).absoluteFilePath();
    // Opened read-only, the register belongs to the program that edits it: this one saves under another
    // name, unless that program has closed it since; then it is this one's (the question about changes
    // made there follows below).
    if (madat.NurLesen) {
        QString fehler;
        auto sperre = Registersperre::Inhaber(pfad) ? nullptr : Registersperre::Nimm(pfad, Sperrname(madat), false, fehler);
        if (!sperre) {
            dialoge.ZeigeTitelMeldung(QStringLiteral("Speichern"), QStringLiteral("Die Datei ist schreibgeschützt geöffnet"),
                                      QStringLiteral("Ein anderes Programm bearbeitet ") + TextRoutinen::InAnfuehrung(madat.MADatei) +
                                          QStringLiteral(". Bitte speichern Sie unter einem anderen Namen."),
                                      mtInformation, {mbOK});
            return SpeichernUnter(modell, madat, dialoge);
        }
        madat.Sperre = std::move(sperre);
        madat.NurLesen = false;
    }
    if (!DateiRoutinen::GueltigerDateiname(madat.MADatei)) {
        dialoge.ZeigeTitelMeldung(QStringLiteral("Speichern"), QStringLiteral("Dateiname falsch!"), madat.MADatei, mtError, {mbOK});
        return false;
    }
    // A file that could not be read (another key, damage) still holds someone's register: it is never
    // overwritten by what the program shows instead; the register goes under another name.
    if (QFileInfo::exists(madat.MADatei) && !IstLesbar(madat.MADatei, madat.CryptKey)) {
        dialoge.ZeigeTitelMeldung(QStringLiteral("Speichern"), QStringLiteral("Die Datei wird nicht überschrieben"),
                                  QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(madat.MADatei) +
                                      QStringLiteral(" kann nicht gelesen werden. Bitte speichern Sie unter einem anderen Namen."),
                                  mtWarning, {mbOK});
        return SpeichernUnter(modell, madat, dialoge);
    }
    // A register saved for the first time (or after its lock was lost) is locked now, unless another
    // program has it open: then this one goes under another name.
    if (!HaeltSperre(madat, pfad)) {
        if (const auto inhaber = Registersperre::Inhaber(pfad)) {
            dialoge.ZeigeTitelMeldung(QStringLiteral("Speichern"), QStringLiteral("Die Datei wird nicht überschrieben"),
                                      Registersperre::Beschreibe(madat.MADatei, *inhaber) +
                                          QStringLiteral(" Bitte speichern Sie unter einem anderen Namen."),
                                      mtWarning, {mbOK});
            return SpeichernUnter(modell, madat, dialoge);
        }
        QString fehler;
        if (auto sperre = Registersperre::Nimm(pfad, Sperrname(madat), false, fehler))
            madat.Sperre = std::move(sperre);
    }
    if (IstSchreibgeschuetzt(madat.MADatei)) {
        dialoge.ZeigeTitelMeldung(QStringLiteral("Speichern"), QStringLiteral("Die Datei ist schreibgeschützt"),
                                  SchreibschutzText(madat.MADatei) + QStringLiteral(" Bitte speichern Sie unter einem anderen Namen."), mtWarning,
                                  {mbOK});
        return SpeichernUnter(modell, madat, dialoge);
    }
    // Another program (a second window on the shared school folder) saved the file since it was read
    // here: its changes are never overwritten without the user's word. The safe answer is the default.
    const tDateistand& stand = madat.MADateiStand;
    if (stand.Pfad == pfad && Dateistand::GeaendertSeit(stand)) {
        const QFileInfo jetzt(madat.MADatei);
        const QString wann = jetzt.exists() ? QStringLiteral(" wurde am ") + jetzt.lastModified().toString(QStringLiteral("dd.MM.yyyy 'um' HH:mm")) +
                                                  QStringLiteral(" von einem anderen Programm geändert")
                                            : QStringLiteral(" wurde von einem anderen Programm entfernt");
        const int wahl = dialoge.ZeigeWahl(QStringLiteral("Speichern"), QStringLiteral("Die Datei wurde seit dem Laden geändert"),
                                           QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(madat.MADatei) + wann +
                                               QStringLiteral(". Überschreiben verwirft diese Änderungen."),
                                           mtWarning, QStringLiteral("Überschreiben,Unter anderem Namen speichern,Abbrechen"), 0, 101);
        if (wahl == 101)
            return SpeichernUnter(modell, madat, dialoge);
        if (wahl != 100)
            return false;
    }
    return SchreibeMehrarbeitsDatei(madat.MADatei, modell, madat, dialoge);
}

bool SpeichernUnter(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    // The name a register another program has open is refused for: the dialog comes again for another.
    for (;;) {
        const auto datei = dialoge.WaehleDateiZumSpeichern(madat.MAPath, Typname, Maske);
        if (!datei || !DateiRoutinen::GueltigerDateiname(*datei))
            return false;
        const QString pfad = QFileInfo(*datei).absoluteFilePath();
        if (!HaeltSperre(madat, pfad))
            if (const auto inhaber = Registersperre::Inhaber(pfad)) {
                dialoge.ZeigeTitelMeldung(QStringLiteral("Speichern"), QStringLiteral("Die Datei wird nicht überschrieben"),
                                          Registersperre::Beschreibe(*datei, *inhaber) + QStringLiteral(" Bitte wählen Sie einen anderen Namen."),
                                          mtWarning, {mbOK});
                continue;
            }
        if (IstSchreibgeschuetzt(*datei)) {
            dialoge.ZeigeTitelMeldung(QStringLiteral("Speichern"), QStringLiteral("Die Datei ist schreibgeschützt"),
                                      SchreibschutzText(*datei) + QStringLiteral(" Bitte wählen Sie einen anderen Namen."), mtWarning, {mbOK});
            continue;
        }
        // The recovery copy of the register saved so far is this program's only when it edited it.
        const QString bisher = madat.NurLesen ? QString() : madat.MADatei;
        QString fehler;
        auto sperre = HaeltSperre(madat, pfad) ? nullptr : Registersperre::Nimm(pfad, Sperrname(madat), false, fehler);
        madat.MADatei = *datei;
        if (sperre) {
            madat.Sperre = std::move(sperre);
            madat.NurLesen = false;
        }
        if (!SchreibeMehrarbeitsDatei(madat.MADatei, modell, madat, dialoge))
            return false;
        // Its edits are saved under the new name: the copy of the old one would offer them again.
        if (!bisher.isEmpty() && QFileInfo(bisher).absoluteFilePath() != pfad)
            Sicherungen::EntferneWiederherstellung(bisher);
        return true;
    }
}

int FrageNachAenderung(const tMADat& madat, Benutzerdialoge& dialoge)
{
    return dialoge.ZeigeTitelMeldung(madat.MADatei.isEmpty() ? Typname : madat.MADatei, QStringLiteral("Datei mit Mehrarbeitsdaten wurde geändert."),
                                     QStringLiteral("Datei zunächst speichern?"), mtConfirmation, {mbYes, mbNo, mbCancel});
}

bool FrageSpeichern(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    if (!modell.IstGeaendert())
        return true;
    const int antwort = FrageNachAenderung(madat, dialoge);
    if (antwort == idYes)
        return Speichern(modell, madat, dialoge);
    return antwort == idNo;
}

bool Oeffnen(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    if (!FrageSpeichern(modell, madat, dialoge))
        return false;
    const auto datei = dialoge.WaehleDateiZumOeffnen(madat.MAPath, Typname, Maske);
    if (!datei || !QFileInfo(*datei).isFile() || !Sperre(*datei, madat, dialoge))
        return false;
    madat.MADatei = *datei;
    const bool ersterInDiesemLauf = !modell.IstAngelegt();
    if (!LadeMehrarbeitsDatei(madat.MADatei, modell, madat, dialoge))
        return false;
    // Over a run that had no register yet (the start opened none) the header boxes come from the
    // settings, as at a start.
    if (ersterInDiesemLauf)
        Programmablauf::VervollstaendigeKaestchen(modell, madat);
    return true;
}

bool SchreibeWiederherstellung(const RegisterModell& modell, const tMADat& madat, QString& fehler)
{
    if (madat.MADatei.isEmpty() || madat.NurLesen)
        return true;
    const auto geheim = DateiVerschluesselung::Verschluessele(SchreibeKlartext(modell), madat.CryptKey, &fehler);
    if (!geheim)
        return false;
    const QString datei = Sicherungen::Wiederherstellungsdatei(madat.MADatei);
    if (!Sicherungen::BereiteOrdner(madat.MADatei, fehler))
        return false;
    return Dateirechte::SpeichereErsetzend(datei, *geheim, fehler, madat.MADatei);
}

namespace {

/** A copy of the register (read before) in the grid as the register in use, unsaved; the file and its stand stay. */
bool LadeAlsUngespeichert(const QString& kopie, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    const QString datei = madat.MADatei;
    const tDateistand stand = madat.MADateiStand;
    const bool geladen = LadeMehrarbeitsDatei(kopie, modell, madat, dialoge);
    madat.MADatei = datei;
    madat.MADateiStand = stand;
    if (geladen)
        modell.SetzeGeaendert(true);
    return geladen;
}

} // namespace

bool BieteWiederherstellung(RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    if (madat.MADatei.isEmpty() || madat.NurLesen)
        return false;
    const QFileInfo kopie(Sicherungen::Wiederherstellungsdatei(madat.MADatei));
    // Only a copy in the real folder is this program's; one behind a link is not looked at.
    if (!Sicherungen::IstEchterOrdner(madat.MADatei) || !kopie.exists())
        return false;
    // A copy that does not read (damaged, another key, planted) is never offered: taking it back would put
    // an empty register under the register's name. It is set aside, not deleted.
    if (kopie.isSymLink() || !kopie.isFile() || !IstLesbar(kopie.absoluteFilePath(), madat.CryptKey)) {
        const QString beiseite = Sicherungen::LegeBeiseite(kopie.absoluteFilePath());
        dialoge.ZeigeTitelMeldung(
            QStringLiteral("Mehrarbeitsdatei"), QStringLiteral("Die Wiederherstellungskopie kann nicht gelesen werden"),
            QStringLiteral("Die Kopie ") + TextRoutinen::InAnfuehrung(kopie.absoluteFilePath()) +
                QStringLiteral(" ist beschädigt oder mit einem anderen Schlüssel geschrieben") +
                (beiseite.isEmpty() ? QStringLiteral(".")
                                    : QStringLiteral(" und liegt nun als ") + TextRoutinen::InAnfuehrung(beiseite) + QStringLiteral(" beiseite.")) +
                (QFileInfo(madat.MADatei).isFile() ? QStringLiteral(" Die Mehrarbeitsdatei bleibt, wie sie gespeichert wurde.") : QString()),
            mtWarning, {mbOK});
        return false;
    }
    const QFileInfo register_(madat.MADatei);
    QString fehler;
    if (register_.isFile() && kopie.lastModified() <= register_.lastModified()) {
        // The register was saved after it (by another program, say): kept among the earlier versions, not offered.
        Sicherungen::BewahreWiederherstellungAuf(madat.MADatei, fehler);
        return false;
    }
    const QDateTime zeit = kopie.lastModified();
    const int antwort =
        dialoge.ZeigeTitelMeldung(QStringLiteral("Mehrarbeitsdatei"),
                                  QStringLiteral("Nicht gespeicherte Änderungen vom ") + zeit.toString(QStringLiteral("dd.MM.yyyy 'um' HH:mm")) +
                                      QStringLiteral(" wiederherstellen?"),
                                  QStringLiteral("ZANTOR wurde beendet, ohne die Änderungen an ") + TextRoutinen::InAnfuehrung(madat.MADatei) +
                                      QStringLiteral(" zu speichern. Mit \"Nein\" bleibt diese Fassung unter \"Frühere Fassung öffnen…\" erhalten."),
                                  mtConfirmation, {mbYes, mbNo});
    if (antwort == idYes) {
        // The copy stays until the register is saved: a second crash before the next copy loses nothing.
        return LadeAlsUngespeichert(kopie.absoluteFilePath(), modell, madat, dialoge); // read above already
    }
    if (!Sicherungen::BewahreWiederherstellungAuf(madat.MADatei, fehler))
        dialoge.ZeigeMeldung(fehler, mtError, {mbOK});
    return false;
}

bool IstLeer(const RegisterModell& modell)
{
    if (!modell.IstAngelegt())
        return true;
    const tSpalten s = modell.SpaltenNachTiteln();
    for (int z = 1; z < modell.Zeilenzahl(); ++z)
        for (int spalte : {s.NN_S(), s.VN_S(), s.LN_S()})
            if (spalte >= 0 && !modell.Zelle(spalte, z).trimmed().isEmpty())
                return false;
    return true;
}

std::vector<tFassung> FruehereFassungen(const QString& registerdatei, const QString& schluessel)
{
    std::vector<tFassung> fassungen;
    for (const Sicherungen::tSicherung& s : Sicherungen::Liste(registerdatei)) {
        tFassung f{s.Pfad, s.Zeit, false, 0, {}, false};
        RegisterModell probe;
        if (LiesOhneFragen(s.Pfad, schluessel, probe)) {
            f.Lesbar = true;
            f.Lehrerzeilen = probe.Lehrerzeilen();
            f.Monate = probe.BestimmeMonate();
            f.Leer = IstLeer(probe);
        }
        fassungen.push_back(f);
    }
    return fassungen;
}

std::optional<QString> WaehleFruehereFassung(const tMADat& madat, Anwendungsdialoge& dialoge)
{
    if (madat.MADatei.isEmpty()) {
        dialoge.ZeigeTitelMeldung(QStringLiteral("Frühere Fassung öffnen"), QStringLiteral("Keine Mehrarbeitsdatei geöffnet"),
                                  QStringLiteral("Frühere Fassungen gibt es von einer geöffneten oder gespeicherten Mehrarbeitsdatei."),
                                  mtInformation, {mbOK});
        return std::nullopt;
    }
    const std::vector<tFassung> fassungen = FruehereFassungen(madat.MADatei, madat.CryptKey);
    if (fassungen.empty()) {
        dialoge.ZeigeTitelMeldung(QStringLiteral("Frühere Fassung öffnen"), QStringLiteral("Keine früheren Fassungen"),
                                  QStringLiteral("Von der Datei ") + TextRoutinen::InAnfuehrung(madat.MADatei) +
                                      QStringLiteral(" wurde noch keine frühere Fassung gesichert."),
                                  mtInformation, {mbOK});
        return std::nullopt;
    }
    tAuswahlParameter p;
    p.Titel = QStringLiteral("Frühere Fassung öffnen");
    p.SpaltenTitel = QStringLiteral("Gespeichert am;um;Lehrkräfte;Abrechnungszeitraum");
    p.Rueckgabe = -2; // the list position
    p.RA = {3};
    p.DT = {1};
    for (const tFassung& f : fassungen)
        p.Liste << QStringList{f.Zeit.toString(QStringLiteral("dd.MM.yyyy")), f.Zeit.toString(QStringLiteral("HH:mm:ss")),
                               !f.Lesbar ? QStringLiteral("–")
                               : f.Leer  ? QStringLiteral("leer")
                                         : QString::number(f.Lehrerzeilen),
                               !f.Lesbar                    ? QStringLiteral("nicht lesbar")
                               : f.Monate.front().isEmpty() ? QString()
                                                            : f.Monate.front() + QStringLiteral(" – ") + f.Monate.back()}
                       .join(TextRoutinen::FeldTrenner);
    bool ok = false;
    const int i = Auswahl::ZeigeAuswahl(dialoge, p).toInt(&ok);
    if (!ok || i < 0 || i >= static_cast<int>(fassungen.size()))
        return std::nullopt;
    return fassungen[static_cast<size_t>(i)].Pfad;
}

bool OeffneFruehereFassung(const QString& fassung, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    // Read before the register is touched: a version that does not read leaves the register as it is.
    if (!IstLesbar(fassung, madat.CryptKey)) {
        dialoge.ZeigeTitelMeldung(
            QStringLiteral("Frühere Fassung öffnen"), QStringLiteral("Die Fassung kann nicht gelesen werden"),
            QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(fassung) +
                QStringLiteral(" ist beschädigt oder mit einem anderen Schlüssel geschrieben. Die Mehrarbeitsdatei bleibt unverändert."),
            mtWarning, {mbOK});
        return false;
    }
    return LadeAlsUngespeichert(fassung, modell, madat, dialoge);
}

} // namespace Mehrarbeitsdatei
