// zantor-cli: the program's companion command for administrators and scripts, built from the same core.
#include "KonsolenDialoge.h"
#include "app/Einstellungen.h"
#include "app/Parameterregeln.h"
#include "app/Proxy.h"
#include "app/Verzeichnisse.h"
#include "auxiliary/Aktualisierung.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/DateiRoutinen.h"
#include "basis/TextRoutinen.h"
#include "output/Lehrkraftverlauf.h"
#include "output/PdfFormular.h"
#include "output/Standardexport.h"
#include "output/ZOFExport.h"
#include "platform/DateiSperre.h"
#include "platform/Dateirechte.h"
#include "platform/Registersperre.h"
#include "platform/Speicher.h"
#include "register/Abrechnungsimport.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "register/Zeitraumarchiv.h"
#include "register/Zellregeln.h"
#include "schooldb/Lehrerimport.h"
#include "schooldb/Lehrertabelle.h"
#include "start/Programmstart.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

// Runs one command per process. main parses the arguments into a tAufruf, picks a function by the
// command's name and hands it the program context and the dialogs. The function checks its own
// arguments, starts the core through StarteLauf, which prepares the context, and then does its
// work on a register model of its own. Results go to standard output, messages to standard error,
// so a script can pipe one without the other. The exit code is 0 for success, 1 for a failure, 2
// for a wrong call or rejected rows and 3 when there is no newer version.
const char* const Hilfe = "Aufruf: zantor-cli BEFEHL [OPTIONEN]\n"
                          "\n"
                          "Befehle:\n"
                          "  zeige DATEI.maa   gibt das Register der Mehrarbeitsdatei als CSV (UTF-8, \";\") aus\n"
                          "  importiere ABRECHNUNGSDATEI --ziel DATEI.maa [--ersetze]\n"
                          "                    liest die Abrechnungsdaten ein und speichert sie als Mehrarbeitsdatei; eine Zieldatei,\n"
                          "                    die keine lesbare Mehrarbeitsdatei ist, wird nur mit --ersetze überschrieben\n"
                          "  pruefe DATEI.maa  prüft alle markierten Zeilen wie \"Überprüfung\" und gibt je Zeile Nummer und Hinweis aus\n"
                          "  exportiere DATEI.maa [--pdf-ordner ORDNER] [--zeilen 2,5]\n"
                          "                    schreibt die Änderungsmitteilungen der markierten (oder genannten) Zeilen als PDF\n"
                          "  uebersicht DATEI.maa --format H|W|E|C|R|P --ziel DATEI\n"
                          "                    schreibt die Mehrarbeitsübersicht als Html, MS-Word, MS-Excel, CSV, RTF oder PDF\n"
                          "                    (eine vorhandene Zieldatei wird ersetzt)\n"
                          "  lehrer [--schule ORDNER | --mdb DATEI.mdb]\n"
                          "                    gibt die Lehrkräfte der Quendo-Datenbank als CSV aus, wie der Quendo-Import sie\n"
                          "                    ins Register schreiben würde (Zugriff aus den Einstellungen der Schule oder die Access-Datei)\n"
                          "  lehrer --zentral --schulnummer N --benutzer NAME [--quendo-ordner ORDNER]\n"
                          "                    meldet sich bei Quendozentral an (Passwort von der Standardeingabe) und gibt die\n"
                          "                    Lehrkräfte der Schule aus\n"
                          "  aktualisierung --adresse URL [--ca-datei PEM] --ziel ORDNER\n"
                          "                    prüft auf eine neuere Version, lädt, entschlüsselt und prüft das Updateprogramm\n"
                          "                    und legt es in ORDNER ab, ohne es zu starten (3: keine neuere Version)\n"
                          "  verlauf [DATEI.maa] --personalnummer NR\n"
                          "                    gibt den Verlauf einer Lehrkraft aus: jeden Zeitraum der Mehrarbeitsdatei (ohne\n"
                          "                    DATEI die der Schule) und ihres Archivs mit Stunden, Merkmalen, Export und den\n"
                          "                    Summen je Schuljahr\n"
                          "  einstellungen [--setze FELD=WERT ...]\n"
                          "                    gibt die Formulardaten der Schule aus (je Feld eine Zeile FELD=WERT) oder setzt\n"
                          "                    Felder und sagt, in welche Datei sie gespeichert wurden. Felder: Dienststelle (mit ~\n"
                          "                    nach jeder Zeile), Aktenzeichen, Bearbeiter, Telefon, Nebenstelle, PLZOrt, EMailAdresse,\n"
                          "                    Schulnummer (6 Zeichen), Schulform (2 Ziffern), AnzahlMinuten (bis 5 Ziffern),\n"
                          "                    KeineMAWeitereSchule (1 oder 0), SachlichRichtig, Unterschrift\n"
                          "\n"
                          "Optionen:\n"
                          "  --schule ORDNER   Schulordner (wie \"SV=\" beim Programm); ohne sie der Ordner des Aufrufs, wenn er\n"
                          "                    eine Schule enthält, sonst der Benutzerordner (~/.local/share/ZANTOR)\n"
                          "  --ziel DATEI      die Datei, die geschrieben wird\n"
                          "  --ersetze         überschreibt beim Import auch eine Zieldatei, die nicht gelesen werden kann\n"
                          "  --pdf-ordner ORDNER  der Ordner der Änderungsmitteilungen (sonst der PDF-Ordner der Schule)\n"
                          "  --zeilen LISTE    die Zeilen, die exportiert werden (z. B. 2,5), statt der markierten\n"
                          "  --format X        das Format der Übersicht (Buchstabe)\n"
                          "  --setze F=W       setzt das Feld F der Formulardaten auf W (mehrfach möglich)\n"
                          "  --mdb DATEI       eine Quendo-Datenbank (Access-Datei) ohne Schulordner lesen\n"
                          "  --personalnummer NR  die Lehrkraft des Verlaufs\n"
                          "  --zentral         die Lehrkräfte von Quendozentral lesen\n"
                          "  --schulnummer N   die Schulnummer der Anmeldung bei Quendozentral\n"
                          "  --benutzer NAME   der Benutzername der Anmeldung bei Quendozentral\n"
                          "  --quendo-ordner ORDNER  der Quendo-Installationsordner (sonst der aus der Registrierung)\n"
                          "  --adresse URL     die Adresse der Aktualisierung\n"
                          "  --ca-datei PEM    weitere Zertifikate, denen die Aktualisierung neben denen des Systems vertraut\n"
                          "  --hilfe, --help   diese Hilfe\n"
                          "  --version         die Version des Programms\n"
                          "\n"
                          "Die Umgebungsvariable ZANTOR_SCHLUESSEL kann eine andere Schlüsseldatei nennen.\n";

// A value option that was not given is an empty string, the same as "--ziel=" with nothing behind
// it, so the commands test with isEmpty. Setze keeps every occurrence of its option; for the
// others the last one given counts.
struct tAufruf {
    QString Befehl;
    QStringList Argumente;
    QString Schule;
    QString Ziel;
    QString PdfOrdner;
    QString Zeilen;
    QString Format;
    QStringList Setze;
    QString Mdb;
    QString Schulnummer;
    QString Benutzer;
    QString QuendoOrdner;
    QString Adresse;
    QString CaDatei;
    QString Personalnummer;
    bool Zentral = false;
    bool Hilfe = false;
    bool Version = false;
    bool Ersetze = false;
};

/** An option that takes a value: its name, the placeholder of the help text and what the value is, for the message when it is missing. */
struct tWertOption {
    QString Name;
    QString Platzhalter;
    QString Wert;
};

// The parser's set-up and the message about a missing value both read this table. A new option
// needs an entry here, a larger array size, and a line in LiesAufruf that stores its value. A size
// larger than the list would leave an entry with an empty name, and Aufruffehler would match that
// against a last argument that is no option.
const std::array<tWertOption, 13>& WertOptionen()
{
    static const std::array<tWertOption, 13> optionen = {{
        {QStringLiteral("schule"), QStringLiteral("ORDNER"), QStringLiteral("einen Ordner")},
        {QStringLiteral("ziel"), QStringLiteral("DATEI"), QStringLiteral("einen Dateinamen")},
        {QStringLiteral("pdf-ordner"), QStringLiteral("ORDNER"), QStringLiteral("einen Wert")},
        {QStringLiteral("zeilen"), QStringLiteral("LISTE"), QStringLiteral("einen Wert")},
        {QStringLiteral("format"), QStringLiteral("X"), QStringLiteral("einen Wert")},
        {QStringLiteral("setze"), QStringLiteral("FELD=WERT"), QStringLiteral("ein Feld und einen Wert")},
        {QStringLiteral("mdb"), QStringLiteral("DATEI"), QStringLiteral("einen Dateinamen")},
        {QStringLiteral("schulnummer"), QStringLiteral("N"), QStringLiteral("eine Schulnummer")},
        {QStringLiteral("benutzer"), QStringLiteral("NAME"), QStringLiteral("einen Benutzernamen")},
        {QStringLiteral("quendo-ordner"), QStringLiteral("ORDNER"), QStringLiteral("einen Ordner")},
        {QStringLiteral("adresse"), QStringLiteral("URL"), QStringLiteral("eine Adresse")},
        {QStringLiteral("ca-datei"), QStringLiteral("PEM"), QStringLiteral("einen Dateinamen")},
        {QStringLiteral("personalnummer"), QStringLiteral("NR"), QStringLiteral("eine Personalnummer")},
    }};
    return optionen;
}

// LiesAufruf registers these names without a value, and Aufruffehler uses the same list to
// recognise a call such as "--ersetze=1". A new switch needs its own isSet line in LiesAufruf as
// well.
const QStringList Schalter = {QStringLiteral("hilfe"), QStringLiteral("help"), QStringLiteral("version"), QStringLiteral("ersetze"),
                              QStringLiteral("zentral")};

/** The option an argument names ("--ziel", "-ziel", "--ziel=…"), without its dashes and value; empty for no option. */
QString OptionsName(const QString& argument)
{
    // A lone "--" only ends the options for the parser and names none itself.
    if (!argument.startsWith(QLatin1Char('-')) || argument == QStringLiteral("--"))
        return QString();
    // "--ziel=a.maa" loses two characters, the "=" is then at position 4, and left(4) gives
    // "ziel". Without a "=" the position is -1, for which left returns the whole text.
    const QString ohneStriche = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    return ohneStriche.left(ohneStriche.indexOf(QLatin1Char('=')));
}

/**
 * Why the parser refused the arguments, in German and from the arguments themselves (never from the
 * parser's English text): an unknown option, a value missing after the last option, or a value given to
 * a switch.
 */
QString Aufruffehler(const QCommandLineParser& parser, const QStringList& argumente)
{
    // Unknown names are looked at first, because the checks below know only the registered options
    // and would end in the general message.
    if (const QStringList unbekannt = parser.unknownOptionNames(); !unbekannt.isEmpty()) {
        const QString& name = unbekannt.constFirst();
        // The parser reads an argument with one dash as a row of one-letter options. "-ziel" is
        // therefore reported as "-z", the first unknown letter, while "--zeil" is reported under
        // its full name.
        return QStringLiteral("Unbekannte Option: ") + (name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-")) + name;
    }
    // A value is missing only after the last argument: the parser takes any next one as the value.
    const QString letzte = argumente.size() > 1 ? OptionsName(argumente.constLast()) : QString();
    // In "importiere a.txt --ziel" the last argument names an option of the table and has no "=",
    // so the message asks for a file name. In "--ziel --ersetze" nothing is missing for the
    // parser: "--ersetze" becomes the value of the target.
    for (const tWertOption& o : WertOptionen())
        if (o.Name == letzte && !argumente.constLast().contains(QLatin1Char('=')))
            return QStringLiteral("Die Option --") + o.Name + QStringLiteral(" braucht ") + o.Wert + QLatin1Char('.');
    for (const QString& argument : argumente.mid(1))
        if (Schalter.contains(OptionsName(argument)) && argument.contains(QLatin1Char('=')))
            return QStringLiteral("Die Option --") + OptionsName(argument) + QStringLiteral(" nimmt keinen Wert.");
    return QStringLiteral("Die Befehlszeile kann nicht gelesen werden.");
}

// On a refusal the message has already been written, so the caller only has to turn the empty
// result into exit code 2. Whether an option suits the command is not checked here: the commands
// test what they need, and an option they do not look at has no effect.
std::optional<tAufruf> LiesAufruf(const QStringList& argumente, KonsolenDialoge& dialoge)
{
    // The German help text is ours: the parser's own help and version options are not offered.
    QCommandLineParser parser;
    for (const tWertOption& o : WertOptionen())
        parser.addOption(QCommandLineOption(o.Name, QString(), o.Platzhalter));
    for (const QString& name : Schalter)
        parser.addOption(QCommandLineOption(name));
    // parse leaves errors to the caller, whereas process would print the parser's English text and
    // end the program itself.
    if (!parser.parse(argumente)) {
        dialoge.Melde(Aufruffehler(parser, argumente));
        return std::nullopt;
    }
    tAufruf aufruf;
    const QStringList positionen = parser.positionalArguments();
    // The first argument that is neither an option nor an option's value is the command, wherever
    // it stands: "--ziel b.maa importiere a.txt" gives the command "importiere" with the one
    // argument "a.txt".
    if (!positionen.isEmpty()) {
        aufruf.Befehl = positionen.constFirst();
        aufruf.Argumente = positionen.mid(1);
    }
    // The name must be one of the table in WertOptionen. For any other the parser returns an empty
    // text with a warning, and main's message handler drops warnings, so a misspelt name here
    // would go unnoticed.
    const auto wert = [&parser](const char* name) { return parser.value(QLatin1String(name)); };
    aufruf.Schule = wert("schule");
    aufruf.Ziel = wert("ziel");
    aufruf.PdfOrdner = wert("pdf-ordner");
    aufruf.Zeilen = wert("zeilen");
    aufruf.Format = wert("format");
    aufruf.Setze = parser.values(QStringLiteral("setze"));
    aufruf.Mdb = wert("mdb");
    aufruf.Schulnummer = wert("schulnummer");
    aufruf.Benutzer = wert("benutzer");
    aufruf.QuendoOrdner = wert("quendo-ordner");
    aufruf.Adresse = wert("adresse");
    aufruf.CaDatei = wert("ca-datei");
    aufruf.Personalnummer = wert("personalnummer");
    aufruf.Zentral = parser.isSet(QStringLiteral("zentral"));
    aufruf.Hilfe = parser.isSet(QStringLiteral("hilfe")) || parser.isSet(QStringLiteral("help"));
    aufruf.Version = parser.isSet(QStringLiteral("version"));
    aufruf.Ersetze = parser.isSet(QStringLiteral("ersetze"));
    return aufruf;
}

/** Writes a command's whole output to standard output in one piece; false when it could not be written. */
bool SchreibeAusgabe(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // Standard output is buffered, so a full disk may show only at the flush. The flush therefore
    // runs whether or not the write succeeded, and both results count. An empty text writes 0 of 0
    // bytes and is a success, which Zeige relies on for its last piece.
    const bool geschrieben = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) == static_cast<size_t>(bytes.size());
    return std::fflush(stdout) == 0 && geschrieben;
}

/** Why a file cannot be written where it is named: the folder missing, or a name no file may have. */
QString ZielFehler(const QString& ziel)
{
    // Called once a name has been refused, to find the words for it. A relative name is resolved
    // against the current folder, so the message names the full folder that is missing.
    const QFileInfo info(ziel);
    if (!QFileInfo(info.absolutePath()).isDir())
        return QStringLiteral("Der Ordner ") + TextRoutinen::InAnfuehrung(info.absolutePath()) + QStringLiteral(" existiert nicht.");
    return QStringLiteral("Dateiname falsch: ") + TextRoutinen::InAnfuehrung(ziel);
}

/**
 * The start-up of the program for a command: with a school folder (or when the command needs one, the
 * current folder) every step that applies to the companion command, else only the keys.
 */
bool StarteLauf(const tAufruf& aufruf, tProgrammKontext& kontext, RegisterModell& modell, KonsolenDialoge& dialoge, tRegisterQuelle register_,
                bool brauchtSchule, bool nurLesen)
{
    // A folder that is not there would be read as an empty school: said in one line instead.
    if (!aufruf.Schule.isEmpty() && !QFileInfo(aufruf.Schule).isDir()) {
        dialoge.Melde(QStringLiteral("Der Schulordner ") + TextRoutinen::InAnfuehrung(aufruf.Schule) + QStringLiteral(" existiert nicht."));
        return false;
    }
    tStartOptionen optionen;
    if (!aufruf.Schule.isEmpty())
        optionen.Argumente << QStringLiteral("SV=") + aufruf.Schule;
    optionen.Arbeitsverzeichnis = QDir::currentPath();
    optionen.Programmdatei = QCoreApplication::applicationFilePath();
    optionen.Register = register_;
    // The first argument is taken unchecked, so a caller that asks for the Datei source must have
    // made sure that there is one. Ausgabe does so by requiring exactly one argument.
    if (register_ == tRegisterQuelle::Datei)
        optionen.Registerdatei = aufruf.Argumente.constFirst();
    optionen.Begleitbefehl = true;
    // A folder given with --schule counts even for a command that could do without one. Without
    // it, "zeige" starts with no school at all, while "pruefe" and "exportiere" look for one.
    optionen.OhneSchule = aufruf.Schule.isEmpty() && !brauchtSchule;
    // Importiere passes false here, and so does Einstellungsbefehl when there are fields to set;
    // the other commands start for reading.
    optionen.NurLesen = nurLesen;
    // The callers add no message of their own when this is false: they end at once with exit code
    // 1.
    return !Programmstart::Starte(kontext, modell, dialoge, optionen).Gestoppt;
}

/** The overtime file as it is stored, without the boxes a start would add. */
bool LadeWieGespeichert(const tAufruf& aufruf, tProgrammKontext& kontext, RegisterModell& modell, KonsolenDialoge& dialoge)
{
    if (!StarteLauf(aufruf, kontext, modell, dialoge, tRegisterQuelle::Keine, false, true))
        return false;
    // The file is loaded in a step of its own, after a start with no register. The order cannot be
    // turned round, since the loading works with the settings in kontext.MADat, which the start
    // prepares.
    const QString fehler = Programmstart::LadeRegisterdatei(aufruf.Argumente.constFirst(), modell, kontext.MADat, dialoge);
    if (!fehler.isEmpty())
        dialoge.Melde(fehler);
    return fehler.isEmpty();
}

// Needs a school only when no file is named, because then the school's settings have to say which
// register is meant. With a file, the start can do without one. The register is loaded first, and
// the history is then put together from it and from the archive that belongs to the same file
// name.
int Verlauf(const tAufruf& aufruf, tProgrammKontext& kontext, KonsolenDialoge& dialoge)
{
    // A personnel number of blanks counts as missing. One file at most is accepted, and none is a
    // valid call.
    if (aufruf.Argumente.size() > 1 || aufruf.Personalnummer.trimmed().isEmpty()) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli verlauf [DATEI.maa] --personalnummer NR"));
        return 2;
    }
    RegisterModell modell;
    if (!StarteLauf(aufruf, kontext, modell, dialoge, tRegisterQuelle::Keine, aufruf.Argumente.isEmpty(), true))
        return 1;
    // Without a file, the register the school's settings name.
    const QString datei = aufruf.Argumente.isEmpty() ? kontext.MADat.MADatei : aufruf.Argumente.constFirst();
    // This can be tested only after the start, which reads the school's settings. A file given as
    // an argument also passes through here.
    if (datei.isEmpty()) {
        dialoge.Melde(QStringLiteral("Die Einstellungen der Schule nennen keine Mehrarbeitsdatei."));
        return 1;
    }
    if (const QString fehler = Programmstart::LadeRegisterdatei(datei, modell, kontext.MADat, dialoge); !fehler.isEmpty()) {
        dialoge.Melde(fehler);
        return 1;
    }
    const Lehrkraftverlauf::tVerlauf verlauf =
        Lehrkraftverlauf::Verlauf(modell, datei, kontext.MADat.CryptKey, kontext.MADat.PDFPath, aufruf.Personalnummer);
    // A number found nowhere is a failure with exit code 1, so that a script can tell it from a
    // teacher whose history was printed.
    if (verlauf.Perioden.empty()) {
        dialoge.Melde(QStringLiteral("Keine Lehrkraft mit der Personalnummer ") + TextRoutinen::InAnfuehrung(aufruf.Personalnummer.trimmed()) +
                      QStringLiteral(" in ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" und ihrem Archiv."));
        return 1;
    }
    return SchreibeAusgabe(TextRoutinen::Sichtbar(Lehrkraftverlauf::AlsText(verlauf))) ? 0 : 1;
}

// Prints the stored register with every row and column, row 0 included, which the row numbers of
// "pruefe" and "exportiere" leave out. It loads through LadeWieGespeichert, so that the output
// shows the file's own state and not what a normal start makes of it.
int Zeige(const tAufruf& aufruf, tProgrammKontext& kontext, KonsolenDialoge& dialoge)
{
    if (aufruf.Argumente.size() != 1) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli zeige DATEI.maa"));
        return 2;
    }
    RegisterModell modell;
    if (!LadeWieGespeichert(aufruf, kontext, modell, dialoge))
        return 1;
    // Row by row, in pieces: a large register is not held a second time as its CSV.
    QString stueck;
    // Gathers the results of all pieces. A failed write does not end the loop; it makes the exit
    // code 1.
    bool geschrieben = true;
    for (int z = 0; z < modell.Zeilenzahl(); ++z) {
        for (int s = 0; s < modell.Spaltenzahl(); ++s) {
            // A cell's own text takes precedence. The state of its box is written as Y or N only
            // where the text is empty, and an empty cell without a box stays an empty field.
            QString inhalt = modell.Zelle(s, z);
            if (inhalt.isEmpty() && modell.HatKaestchen(s, z))
                inhalt = modell.IstAngekreuzt(s, z) ? QStringLiteral("Y") : QStringLiteral("N");
            if (s > 0)
                stueck += QLatin1Char(';');
            // A cell's escape or form feed would act on the terminal: it is named instead.
            stueck += TextRoutinen::CsvFeld(TextRoutinen::Sichtbar(inhalt), false);
        }
        stueck += QLatin1Char('\n');
        // Tested after a complete row, so a piece may exceed the limit by part of a row, and no
        // row or character is divided between two pieces. The size counts UTF-16 units, not the
        // bytes written.
        if (stueck.size() > 32768) {
            // The write stands before the && on purpose: in the other order one failed piece would
            // keep all later ones from being tried.
            geschrieben = SchreibeAusgabe(stueck) && geschrieben;
            stueck.clear();
        }
    }
    // Writes what remains since the last full piece. This may be nothing, which counts as written.
    return SchreibeAusgabe(stueck) && geschrieben ? 0 : 1;
}

/** The teachers read, as CSV on standard output. */
int GibLehrerAus(const tDicLehrer& lehrer)
{
    QString text = QStringLiteral("Kürzel;Langname;Vorname;Geb.-Dat.;ZOF.-Nr.;V.-Schl.;Status\n");
    for (const tLehrer& l : Lehrerimport::InAuswahlreihenfolge(lehrer)) {
        // The values take the same conversion as an import into the register, so the list shows
        // what the import would enter. Only the short name comes straight from the record. The
        // seven fields below have to keep the order of the heading line.
        const Lehrerimport::tRegisterwerte w = Lehrerimport::Registerwerte(l);
        QStringList felder;
        for (const QString& feld : {l.Kuerzel, w.Langname, w.Vorname, w.Geburtsdatum, w.ZOFNr, w.VSchluessel, w.Status})
            felder << TextRoutinen::CsvFeld(RegisterModell::Zellentext(feld), false);
        text += felder.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return SchreibeAusgabe(text) ? 0 : 1;
}

/** The password from standard input: its first line, never an argument or the environment. */
QString LiesPasswort()
{
    // Bytes are collected and decoded together at the end, because a character such as "ü" takes
    // two bytes in UTF-8 and cannot be decoded one byte at a time. The end of the input closes the
    // line as a line feed does; with no input at all the result is empty, and the caller reports
    // the missing password.
    QByteArray zeile;
    for (int c = std::fgetc(stdin); c != EOF && c != '\n'; c = std::fgetc(stdin))
        zeile += static_cast<char>(c);
    // With a Windows line end "abc\r\n" the loop stops at the line feed and leaves "abc\r"; the
    // carriage return is no part of the password.
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return QString::fromUtf8(zeile);
}

// Builds the access to the central database from the options and the password alone, which is why
// --schule and --mdb are refused here and not ignored. A missing school number is a wrong call
// with exit code 2. A missing user name or password is reported later, as a failed login with exit
// code 1.
int LehrerZentral(const tAufruf& aufruf, tProgrammKontext& kontext, KonsolenDialoge& dialoge)
{
    if (!aufruf.Argumente.isEmpty() || !aufruf.Mdb.isEmpty() || !aufruf.Schule.isEmpty() || aufruf.Schulnummer.isEmpty()) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli lehrer --zentral --schulnummer N --benutzer NAME [--quendo-ordner ORDNER]"));
        return 2;
    }
    RegisterModell modell;
    if (!StarteLauf(aufruf, kontext, modell, dialoge, tRegisterQuelle::Keine, false, true))
        return 1;
    const QString benutzer = aufruf.Benutzer.trimmed();
    const QString passwort = LiesPasswort().trimmed();
    // Returns the exit code along with showing the message, so that each failed login is a single
    // return statement.
    auto fehler = [&](const QString& detail) {
        dialoge.ZeigeTitelMeldung(QStringLiteral("Anmeldung"), QStringLiteral("Fehler bei der Quendozentral - Anmeldung"), detail, mtError, {mbOK});
        return 1;
    };
    if (benutzer.isEmpty())
        return fehler(QStringLiteral("Benutzername fehlt!"));
    if (passwort.isEmpty())
        return fehler(QStringLiteral("Passwort fehlt!"));
    tMADat& madat = kontext.MADat;
    tQuendoZugriff& z = madat.Admindaten.QuendoZugriff;
    // z refers into the context's settings, so what is set here is what OpenDBQuendo receives with
    // madat. The record is emptied first, so that no value of another kind of access remains
    // beside the new ones.
    z = tQuendoZugriff();
    z.ZugriffTyp = ztZentral;
    z.ZentralUser.SchulNr = aufruf.Schulnummer.trimmed();
    // Both fields take the same trimmed number.
    z.SchulNrEigner = z.ZentralUser.SchulNr;
    z.ZentralUser.B_LoginName = benutzer;
    z.ZentralUser.B_PW = passwort;
    // The command has no encrypted start argument: the marker password is an ordinary password here.
    kontext.DMMA.Start = nullptr;
    // A folder given with the option is used as it stands; the lookup runs only without one.
    kontext.DMMA.QuendoVerzeichnis =
        aufruf.QuendoOrdner.isEmpty() ? Verzeichnisse::GibQuendoVerzeichnis(kontext.Start, kontext.Registratur) : aufruf.QuendoOrdner;
    if (!kontext.DMMA.OpenDBQuendo(madat, dialoge))
        return fehler(QStringLiteral("Benutzername oder Passwort falsch!"));
    const bool gelesen = Lehrertabelle::LeseLehrer(*kontext.DMMA.Offen(), madat.dicLehrer, true, dialoge);
    // The teachers are in madat.dicLehrer by now and no longer need the connection. It is closed
    // before the output and also when reading failed, which is why the result is kept in a
    // variable first.
    kontext.DMMA.CloseDBQuendo();
    return gelesen ? GibLehrerAus(madat.dicLehrer) : 1;
}

// Chooses between three sources: the central database with --zentral, an Access file named with
// --mdb, or the access settings of the school. The last two exclude each other, since a named file
// replaces the school's settings. Both then take the same path of opening, reading, closing and
// printing.
int Lehrer(const tAufruf& aufruf, tProgrammKontext& kontext, KonsolenDialoge& dialoge)
{
    if (aufruf.Zentral)
        return LehrerZentral(aufruf, kontext, dialoge);
    if (!aufruf.Argumente.isEmpty() || (!aufruf.Mdb.isEmpty() && !aufruf.Schule.isEmpty())) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli lehrer [--schule ORDNER | --mdb DATEI.mdb]"));
        return 2;
    }
    RegisterModell modell;
    // An Access file named directly needs no school folder; otherwise the school's access settings count.
    if (!StarteLauf(aufruf, kontext, modell, dialoge, tRegisterQuelle::Keine, aufruf.Mdb.isEmpty(), true))
        return 1;
    tMADat& madat = kontext.MADat;
    if (!aufruf.Mdb.isEmpty()) {
        // The whole access record is replaced, not just its type, so that no login or file name
        // from elsewhere stays in it.
        madat.Admindaten.QuendoZugriff = tQuendoZugriff();
        madat.Admindaten.QuendoZugriff.ZugriffTyp = ztMDB;
        // The name is made absolute, so that it means the file as seen from the folder of the call
        // whatever the current folder is later.
        madat.Admindaten.QuendoZugriff.DBDateiname = QFileInfo(aufruf.Mdb).absoluteFilePath();
    } else if (madat.Admindaten.QuendoZugriff.ZugriffTyp == ztZentral) {
        // This path asks for no user name and reads no password from standard input, so it cannot
        // log in and points to the call that can.
        dialoge.Melde(QStringLiteral("Die Schule liest ihre Lehrkräfte über Quendozentral: zantor-cli lehrer --zentral meldet sich dort an."));
        return 1;
    }
    if (!kontext.DMMA.OpenDBQuendo(madat, dialoge))
        return 1;
    const bool gelesen = Lehrertabelle::LeseLehrer(*kontext.DMMA.Offen(), madat.dicLehrer, true, dialoge);
    kontext.DMMA.CloseDBQuendo();
    return gelesen ? GibLehrerAus(madat.dicLehrer) : 1;
}

// Collects what the update check needs and turns its result into output and exit code. The
// installer's path is the one thing written to standard output; progress and errors go to standard
// error, so a script can take the path from the output as it is.
int Aktualisiere(const tAufruf& aufruf, tProgrammKontext& kontext, KonsolenDialoge& dialoge)
{
    if (!aufruf.Argumente.isEmpty() || aufruf.Adresse.isEmpty() || aufruf.Ziel.isEmpty()) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli aktualisierung --adresse URL [--ca-datei PEM] --ziel ORDNER"));
        return 2;
    }
    RegisterModell modell;
    if (!StarteLauf(aufruf, kontext, modell, dialoge, tRegisterQuelle::Keine, false, true))
        return 1;
    // May be dereferenced only after a successful StarteLauf. The keys are loaded even by a start
    // without a school.
    const tSchluesselEinstellungen& schluessel = *kontext.Schluessel;
    // The school's proxy lies in the start folder, as for the program.
    Proxy::LadeProxy(kontext.MADat.ProxyVD, QDir::currentPath(), schluessel, dialoge);
    Aktualisierung::tOptionen o;
    o.Adresse = QUrl(aufruf.Adresse);
    o.CaDatei = aufruf.CaDatei;
    o.Zielordner = aufruf.Ziel;
    o.EigeneVersion = Aktualisierung::LiesProgrammVersion();
    // The update key is stored in encrypted form and has to be decrypted before it is passed on;
    // the signature key is passed as it is stored.
    o.Updateschluessel = Schluesseleinstellungen::EntschluesseText(schluessel.Updatetext, schluessel);
    o.Signaturschluessel = schluessel.UpdateSignaturSchluessel;
    o.Protokoll = Aktualisierung::Protokollpfad();
    const tProxyVD& p = kontext.MADat.ProxyVD;
    // The values are assigned by position, so their order must follow the fields of the target
    // type: switch, host, port, user, password.
    o.Proxy = {p.UseProxy, p.ProxyHost, p.ProxyPort, p.ProxyUserID, p.ProxyUserPW};
    const Aktualisierung::tErgebnis e = Aktualisierung::Pruefe(o, [&](const QString& text) { dialoge.Melde(text); });
    // Every answer other than an installer or "no newer version" leaves the switch and ends in the
    // message and exit code 1 below. There is no default branch, so a compiler can point out an
    // answer added later and not handled here.
    switch (e.Ausgang) {
    case Aktualisierung::tErgebnis::Art::Installer: {
        return SchreibeAusgabe(QDir::toNativeSeparators(e.Installer) + QLatin1Char('\n')) ? 0 : 1;
    }
    case Aktualisierung::tErgebnis::Art::KeineNeuere:
        dialoge.Melde(e.Meldung);
        return 3;
    case Aktualisierung::tErgebnis::Art::NeuereVorhanden: // only the first step's answer; Pruefe goes on
    case Aktualisierung::tErgebnis::Art::Fehler:
        break;
    }
    dialoge.Melde(e.Meldung);
    return 1;
}

// Works towards a single write at the very end: the target's name, its readability, its lock, the
// import itself and the archiving of the old period all come first. If one of them fails, the
// command ends with exit code 1 before the new register is saved.
int Importiere(const tAufruf& aufruf, tProgrammKontext& kontext, KonsolenDialoge& dialoge)
{
    if (aufruf.Argumente.size() != 1 || aufruf.Ziel.isEmpty()) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli importiere ABRECHNUNGSDATEI --ziel DATEI.maa"));
        return 2;
    }
    // Needs no settings and is therefore tested before the start, so a wrong name ends the command
    // before anything is loaded.
    if (!DateiRoutinen::GueltigerDateiname(aufruf.Ziel)) {
        dialoge.Melde(ZielFehler(aufruf.Ziel));
        return 1;
    }
    RegisterModell modell;
    if (!StarteLauf(aufruf, kontext, modell, dialoge, tRegisterQuelle::Keine, false, false))
        return 1;
    // What cannot be read as a register may still be someone's register (another key, damage): the
    // program never saves over it, and the command does so only when told.
    if (!aufruf.Ersetze && QFileInfo::exists(aufruf.Ziel) && !Mehrarbeitsdatei::IstLesbar(aufruf.Ziel, kontext.MADat.CryptKey)) {
        // Reached for an existing target only: a new file needs no --ersetze. The test for
        // readability needs the CryptKey and so has to follow the start.
        dialoge.Melde(QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(aufruf.Ziel) +
                      QStringLiteral(" kann nicht als Mehrarbeitsdatei gelesen werden und wird nicht überschrieben "
                                     "(--ersetze überschreibt sie)."));
        return 1;
    }
    // A register another program has open is not replaced under its hands.
    if (const auto inhaber = Registersperre::Inhaber(aufruf.Ziel); inhaber && QFileInfo::exists(aufruf.Ziel)) {
        // --ersetze does not lift this refusal, since it speaks for unreadable files and not for
        // open ones. A lock whose register does not exist does not stop the import.
        dialoge.Melde(Registersperre::Beschreibe(aufruf.Ziel, *inhaber) + QStringLiteral(" Sie wird nicht überschrieben."));
        return 1;
    }
    Abrechnungsimport::tImportOptionen optionen;
    // Nobody can answer a question here, so the import is told to ask none. Heute comes from the
    // context, so that the whole run works with one date.
    optionen.OhneFragen = true;
    optionen.Heute = kontext.Heute;
    {
        // A command undoes nothing: the register is made without a history of its steps.
        RegisterModell::tNeuerStand neu(modell);
        // Loading and completing both happen while neu exists, and the block ends it before the
        // months are compared and the file is written. A failed import returns from here with the
        // target unchanged.
        if (!Abrechnungsimport::LadeAbrechnungsDatei(aufruf.Argumente.constFirst(), modell, kontext.MADat, dialoge, optionen))
            return 1;
        // As the program completes an imported register: every row included, SdU checked, sums computed.
        Programmablauf::VervollstaendigeImport(modell, kontext.MADat);
    }
    // Over a register of other months the import begins a new period: the old one goes to the archive first.
    if (RegisterModell alt; QFileInfo::exists(aufruf.Ziel) && Mehrarbeitsdatei::LiesOhneFragen(aufruf.Ziel, kontext.MADat.CryptKey, alt) &&
                            alt.BestimmeMonate() != modell.BestimmeMonate()) {
        // The archive step is given a copy of the settings that names the target as the overtime
        // file, because the school's settings may name another register. The context keeps its own
        // value. A target with the same months is not archived but simply replaced, and so is one
        // that cannot be read and was released with --ersetze.
        tMADat ziel = kontext.MADat;
        ziel.MADatei = aufruf.Ziel;
        // If the old period cannot be kept, the import stops: writing now would destroy the only
        // copy this command knows of.
        if (QString fehler; !Zeitraumarchiv::Bewahre(alt, ziel, fehler)) {
            dialoge.Melde(QStringLiteral("Der abgeschlossene Zeitraum kann nicht aufbewahrt werden: ") + fehler +
                          QStringLiteral(" Die Datei wird nicht überschrieben."));
            return 1;
        }
    }
    if (!Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(aufruf.Ziel, modell, kontext.MADat, dialoge))
        return 1;
    const QString bericht = QString::number(modell.Lehrerzeilen()) + QStringLiteral(" Lehrkräfte aus ") +
                            TextRoutinen::InAnfuehrung(aufruf.Argumente.constFirst()) + QStringLiteral(" in ") +
                            TextRoutinen::InAnfuehrung(aufruf.Ziel) + QStringLiteral(" gespeichert.\n");
    return SchreibeAusgabe(bericht) ? 0 : 1;
}

// Serves both "pruefe" and "exportiere", which differ in the mode handed to ExportiereZeilen and
// in the help line. Afterwards each row concerned is printed with its number, a tab and its hint.
// Exit code 2 stands for a wrong call and also for at least one rejected row, 1 for a failure, 0
// for no rejection.
int Ausgabe(const tAufruf& aufruf, tProgrammKontext& kontext, KonsolenDialoge& dialoge, bool pruefen)
{
    if (aufruf.Argumente.size() != 1) {
        dialoge.Melde(pruefen ? QStringLiteral("Aufruf: zantor-cli pruefe DATEI.maa")
                              : QStringLiteral("Aufruf: zantor-cli exportiere DATEI.maa [--pdf-ordner ORDNER] [--zeilen 2,5]"));
        return 2;
    }
    QList<int> zeilen;
    // "2, 5" gives rows 2 and 5, and "2,,5" gives the same because empty parts are skipped. "2,x"
    // ends the command before anything is started. Without --zeilen the list stays empty, which
    // further down means the ticked rows.
    for (const QString& teil : aufruf.Zeilen.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        zeilen << teil.trimmed().toInt(&ok);
        if (!ok) {
            dialoge.Melde(QStringLiteral("Ungültige Zeilennummer: ") + teil);
            return 2;
        }
    }
    // The register with the school's settings, as the program starts into it.
    RegisterModell modell;
    if (!StarteLauf(aufruf, kontext, modell, dialoge, tRegisterQuelle::Datei, true, true))
        return 1;
    tMADat& madat = kontext.MADat;
    // All numbers are checked before the export begins, so that one wrong number does not leave
    // half a batch behind. Rows count from 1: with 12 teachers 1 to 12 are valid, while 0 and 13
    // are refused.
    for (const int zeile : zeilen)
        if (zeile < 1 || zeile > modell.Lehrerzeilen()) {
            dialoge.Melde(QStringLiteral("Die Zeile ") + QString::number(zeile) + QStringLiteral(" gibt es nicht: das Register hat ") +
                          QString::number(modell.Lehrerzeilen()) + QStringLiteral(" Lehrkräfte."));
            return 1;
        }
    // Set after the start, which may have brought the school's own PDF folder, so that the option
    // has the last word. The path is given a closing slash.
    if (!aufruf.PdfOrdner.isEmpty())
        madat.PDFPath = TextRoutinen::MitEnde(QStringLiteral("/"), aufruf.PdfOrdner, false);
    PdfFormular pdf;
    ZOFExport::tUmgebung umgebung{dialoge, pdf, kontext.Heute, {}};
    // This has to run before the loop below, which reads the outcome of each row from the hint
    // column of the register and not from a return value.
    ZOFExport::ExportiereZeilen(modell, madat, pruefen ? ZOFExport::tModus::Ueberpruefung : ZOFExport::tModus::PDFDatei, umgebung, zeilen);
    bool fehler = false;
    QString text;
    for (int z = 1; z < modell.Zeilenzahl(); ++z) {
        // Repeats the choice made for the export: the named rows if there are any, otherwise those
        // ticked in column 0. With rows named, a tick plays no part, and a row named twice is
        // printed once.
        if (zeilen.isEmpty() ? !modell.IstAngekreuzt(0, z) : !zeilen.contains(z))
            continue;
        const QString hinweis = modell.Zelle(modell.Spalten().HW_S(), z);
        // One rejected row is enough for exit code 2, but the loop goes on, so that the hints of
        // all chosen rows are printed.
        fehler |= tPruefergebnis::AusHinweis(hinweis).IstAbgelehnt();
        text += modell.Zelle(0, z) + QLatin1Char('\t') + hinweis + QLatin1Char('\n');
    }
    if (!SchreibeAusgabe(text))
        return 1;
    return fehler ? 2 : 0;
}

// Settles everything about the target before the register is loaded, so that a wrong format,
// folder or an open file is reported at once. The register is then summed up, turned into an
// overview and released, and the overview is written in the chosen format.
int SchreibeUebersicht(const tAufruf& aufruf, tProgrammKontext& kontext, KonsolenDialoge& dialoge)
{
    // Exactly one character is accepted, in either case: "p" becomes "P". An empty text or "PDF"
    // leaves the null character, which is none of the format letters, and so ends in the help
    // line.
    const QChar format = aufruf.Format.size() == 1 ? aufruf.Format.at(0).toUpper() : QChar();
    if (aufruf.Argumente.size() != 1 || aufruf.Ziel.isEmpty() || !Standardexport::IstDateiformat(format)) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli uebersicht DATEI.maa --format H|W|E|C|R|P --ziel DATEI"));
        return 2;
    }
    // The ending is added first, so that the checks, the messages and the write all mean the same
    // file.
    const QString ziel = Standardexport::MitEndung(aufruf.Ziel, format);
    if (!Standardexport::PfadBrauchbar(ziel)) {
        dialoge.Melde(ZielFehler(ziel));
        return 1;
    }
    if (DateiSperre::DateiInBenutzung(ziel)) {
        dialoge.Melde(QStringLiteral("Fehler: Gemeinsamer Dateizugriff! ") + TextRoutinen::InAnfuehrung(ziel) +
                      QStringLiteral(" ist in einem anderen Programm geöffnet."));
        return 1;
    }
    // Held by a pointer so that reset can free it in the middle of the function, before the output
    // file is built.
    auto modell = std::make_unique<RegisterModell>();
    if (!LadeWieGespeichert(aufruf, kontext, *modell, dialoge))
        return 1;
    Zellregeln::BerechneAlleZeilenSummen(*modell); // the sums as the register shows them
    // The overview holds what it writes; the register goes before the file is made (its texts stay, shared).
    const tUebersicht uebersicht = Uebersicht::AusRegister(*modell);
    modell.reset();
    QString fehler;
    // With a school folder the start-up read the school's print settings.
    if (!Standardexport::SchreibeDatei(uebersicht, format, ziel, kontext.Drucklayout, QDateTime::currentDateTime(), fehler)) {
        dialoge.Melde(QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(ziel) + QStringLiteral(" wurde nicht geschrieben: ") + fehler);
        return 1;
    }
    return 0;
}

/** The school's form data: printed, or set field by field and saved into the school's settings. */
int Einstellungsbefehl(const tAufruf& aufrufGegeben, tProgrammKontext& kontext, KonsolenDialoge& dialoge)
{
    // "--setze A=1 B=2": the assignments after the first are taken as the option's too.
    tAufruf aufruf = aufrufGegeben;
    // The parser gives --setze one value, so "B=2" arrives as an argument of the command.
    // Arguments are moved over from the front while they have a name before a "=". In "--setze A=1
    // B=2 x" the "x" remains and makes the call wrong. Moved ones go to the end: "--setze A=1 B=2
    // --setze C=3" is worked off as A, C, B.
    if (!aufruf.Setze.isEmpty())
        while (!aufruf.Argumente.isEmpty() && aufruf.Argumente.constFirst().indexOf(QLatin1Char('=')) > 0)
            aufruf.Setze << aufruf.Argumente.takeFirst();
    if (!aufruf.Argumente.isEmpty()) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli einstellungen [--setze FELD=WERT ...] [--schule ORDNER]"));
        return 2;
    }
    RegisterModell modell;
    // A school is needed in either case. The start is for reading only as long as there is nothing
    // to set.
    if (!StarteLauf(aufruf, kontext, modell, dialoge, tRegisterQuelle::Keine, true, aufruf.Setze.isEmpty()))
        return 1;
    tMADat& madat = kontext.MADat;
    if (aufruf.Setze.isEmpty()) {
        // The administrator password is not form data and is never printed.
        QString text;
        for (const auto& [feld, wert] : Parameterregeln::Formulardaten(madat.ZOFParameter))
            text += feld + QLatin1Char('=') + wert + QLatin1Char('\n');
        return SchreibeAusgabe(text) ? 0 : 1;
    }
    for (const QString& zuweisung : aufruf.Setze) {
        // The first "=" divides name and value, so "Bearbeiter=a=b" sets the value "a=b", and
        // "Bearbeiter=" passes on an empty one. A text with no "=", or with nothing before it, is
        // refused.
        const qsizetype gleich = zuweisung.indexOf(QLatin1Char('='));
        const QString fehler = gleich <= 0 ? QStringLiteral("Erwartet FELD=WERT: ") + zuweisung
                                           : Parameterregeln::SetzeFormularfeld(madat, zuweisung.left(gleich), zuweisung.mid(gleich + 1), dialoge);
        // The first error ends the command before SpeichereEinstellungen is reached. Fields
        // already set exist in memory only, so either all assignments are saved or none.
        if (!fehler.isEmpty()) {
            dialoge.Melde(fehler);
            return 1;
        }
    }
    if (!Einstellungen::SpeichereEinstellungen(madat, {kontext.Start, *kontext.Schluessel, dialoge}))
        return 1;
    // Without --schule the school is the folder of the start, or the user's data folder: said, never silent.
    return SchreibeAusgabe(QStringLiteral("Gespeichert in ") + TextRoutinen::InAnfuehrung(kontext.Start.Schulpath + Einstellungen::DateiName) +
                           QStringLiteral("\n"))
               ? 0
               : 1;
}

/** The overview draws text (PDF), which needs the graphical side of Qt, also without a screen. */
bool BrauchtSchriften(int argc, char* argv[])
{
    // Reads the raw arguments, because the answer decides which application object is created, and
    // the parser runs only after that. Each argument is compared, whatever its place, so "--ziel
    // uebersicht" leads to the graphical application too, although that call would not need it.
    for (int i = 1; i < argc; ++i)
        // The overview draws text; so does the list that goes with a batch of notifications.
        if (QByteArray(argv[i]) == "uebersicht" || QByteArray(argv[i]) == "exportiere")
            return true;
    return false;
}

} // namespace

/** Qt's own notes (in English, about the environment) are not for the user of the command. */
static void NurFehlerVonQt(QtMsgType art, const QMessageLogContext&, const QString& text)
{
    // Debug, info and warning texts are dropped. After a fatal one Qt still ends the program
    // itself once this handler returns.
    if (art == QtCriticalMsg || art == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Prepares the process, answers --version and --hilfe, and then hands over to the one function
// that belongs to the command, whose result becomes the exit code.
int main(int argc, char* argv[])
{
    // Installed before the application object, whose construction may already produce notes about
    // the platform.
    qInstallMessageHandler(NurFehlerVonQt);
    std::unique_ptr<QCoreApplication> anwendung;
    if (BrauchtSchriften(argc, argv)) {
        // The offscreen platform lets the graphical application start without a display, as on a
        // server or in a scheduled job. A platform the user has set is left alone.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        anwendung = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        anwendung = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("zantor-cli"));
    Speicher::BehalteFreienSpeicher();
    // Comes before any command runs, and so before a command creates its first file.
    Dateirechte::SchuetzeNeueDateien();
    KonsolenDialoge dialoge;

    // The application object has to exist by now, as Qt takes the arguments from it.
    const auto aufruf = LiesAufruf(QCoreApplication::arguments(), dialoge);
    if (!aufruf)
        return 2;
    // Version and help need no command and take precedence over one: "zeige a.maa --hilfe" prints
    // the help and leaves the file unread.
    if (aufruf->Version) {
        return SchreibeAusgabe(QStringLiteral("zantor-cli ") + Aktualisierung::LiesProgrammVersion() + QLatin1Char('\n')) ? 0 : 1;
    }
    if (aufruf->Hilfe || aufruf->Befehl == QStringLiteral("hilfe")) {
        std::fputs(Hilfe, stdout);
        return 0;
    }
    if (aufruf->Befehl.isEmpty()) {
        // The same text as the requested help, but without a command it is an error: it goes to
        // standard error with exit code 2, so that a script does not take it for a result.
        std::fputs(Hilfe, stderr);
        return 2;
    }

    // One context serves the whole run. It is declared after the application object and so
    // destroyed before it.
    tProgrammKontext kontext;
    if (aufruf->Befehl == QStringLiteral("verlauf"))
        return Verlauf(*aufruf, kontext, dialoge);
    if (aufruf->Befehl == QStringLiteral("zeige"))
        return Zeige(*aufruf, kontext, dialoge);
    if (aufruf->Befehl == QStringLiteral("importiere"))
        return Importiere(*aufruf, kontext, dialoge);
    if (aufruf->Befehl == QStringLiteral("pruefe") || aufruf->Befehl == QStringLiteral("exportiere"))
        return Ausgabe(*aufruf, kontext, dialoge, aufruf->Befehl == QStringLiteral("pruefe"));
    if (aufruf->Befehl == QStringLiteral("uebersicht"))
        return SchreibeUebersicht(*aufruf, kontext, dialoge);
    if (aufruf->Befehl == QStringLiteral("aktualisierung"))
        return Aktualisiere(*aufruf, kontext, dialoge);
    if (aufruf->Befehl == QStringLiteral("lehrer"))
        return Lehrer(*aufruf, kontext, dialoge);
    if (aufruf->Befehl == QStringLiteral("einstellungen"))
        return Einstellungsbefehl(*aufruf, kontext, dialoge);
    dialoge.Melde(QStringLiteral("Unbekannter Befehl: ") + aufruf->Befehl + QStringLiteral(" (zantor-cli --hilfe zeigt die Befehle)"));
    return 2;
}
