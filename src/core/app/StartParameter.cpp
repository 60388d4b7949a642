/*
 * Turns the command line into the record of start parameters and writes the log.
 * LiesStartParameter resets the record, sorts the arguments into its fields, settles the log file,
 * logs the start and finally lays the values of the encrypted argument over the plain ones.
 * Protokolliere depends on `LogFN`, so nothing can be logged before that field is settled.
 * Parameters and decrypted text pass through OhnePasswoerter on their way to the log.
 */
#include "app/StartParameter.h"

#include "app/StartArgument.h"
#include "basis/Benutzerdialoge.h"
#include "basis/DateiRoutinen.h"
#include "basis/TextRoutinen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace StartParameter {

QString AusweichLogDatei()
{
    return QDir::tempPath() + QStringLiteral("/QuendoExtMod.log");
}

// With `bisSemikolon`, "BN=x;PW=abc;SV=y" becomes "BN=x;PW=***;SV=y"; without it, everything
// behind "PW=" goes. An empty value is masked too, so the log does not show that it was empty.
QString OhnePasswoerter(const QString& text, bool bisSemikolon)
{
    const QString schluessel = QStringLiteral("PW=");
    QString ergebnis = text;
    qsizetype pos = ergebnis.indexOf(schluessel);
    while (pos >= 0) {
        const qsizetype anfang = pos + schluessel.size();
        qsizetype ende = bisSemikolon ? ergebnis.indexOf(QLatin1Char(';'), anfang) : -1;
        if (ende < 0)
            ende = ergebnis.size();
        ergebnis.replace(anfang, ende - anfang, QStringLiteral("***"));
        // The search resumes behind the three asterisks, so the loop always moves forward and
        // ends.
        pos = ergebnis.indexOf(schluessel, anfang + 3);
    }
    return ergebnis;
}

// The caller must have made sure that `schluessel` occurs. Whatever stands before it is dropped:
// "-BN=abc" gives "abc".
static QString Nach(const QString& argument, const QString& schluessel)
{
    return argument.mid(argument.indexOf(schluessel) + schluessel.size());
}

// A missing key leaves `feld` as it was, so a value from the plain command line survives; a key
// with an empty value clears it. Without a closing ";" the value runs to the end of the text.
static void LiesSchluessel(const QString& text, const QString& schluessel, QString& feld)
{
    const qsizetype pos = text.indexOf(schluessel);
    if (pos < 0)
        return;
    const qsizetype anfang = pos + schluessel.size();
    const qsizetype ende = text.indexOf(QLatin1Char(';'), anfang);
    feld = text.mid(anfang, ende < 0 ? -1 : ende - anfang);
}

void LiesStartParameter(tModulStartParameter& start, const QStringList& argumente, const QString& arbeitsverzeichnis, const QString& programmdatei,
                        const QString& passwort)
{
    start = tModulStartParameter{};
    start.ExePath = TextRoutinen::MitEnde(QStringLiteral("/"), QDir::fromNativeSeparators(arbeitsverzeichnis), false);
    start.ExeName = QFileInfo(programmdatei).completeBaseName();

    QString verschluesselt;
    bool hatVerschluesselt = false;
    // The three offline words must be the whole argument, in any case. The other markers are
    // case-sensitive and may stand anywhere in it, and the first match in the chain wins. An
    // argument without a marker counts as a register if it names an existing file, with relative
    // names taken from the start folder. When a parameter is repeated, the last one stands.
    for (const QString& a : argumente) {
        const QString gross = a.toUpper();
        if (gross == QStringLiteral("OFFLINE") || gross == QStringLiteral("OHNEQUENDO") || gross == QStringLiteral("KEINQUENDO"))
            start.OhneQuendoZugriff = true;
        else if (a.contains(QStringLiteral("NOUPDATE")))
            start.EnableOnlineUpdate = false;
        else if (a.contains(QStringLiteral("BN=")))
            start.StartBN = Nach(a, QStringLiteral("BN="));
        else if (a.contains(QStringLiteral("PW=")))
            start.StartPW = Nach(a, QStringLiteral("PW="));
        else if (a.contains(QStringLiteral("SV=")))
            start.Schulpath = Nach(a, QStringLiteral("SV="));
        else if (a.contains(QStringLiteral("QZSN=")))
            start.SN = Nach(a, QStringLiteral("QZSN="));
        else if (a.contains(QStringLiteral("P="))) {
            // Only remembered here and decrypted after the loop, so its values override plain ones
            // wherever it stands on the command line.
            verschluesselt = Nach(a, QStringLiteral("P="));
            hatVerschluesselt = true;
        } else if (a.contains(QStringLiteral("LOG=")))
            start.LogFN = Nach(a, QStringLiteral("LOG="));
        else if (const QFileInfo datei(QDir(start.ExePath).absoluteFilePath(a)); !a.isEmpty() && datei.isFile())
            start.Registerdatei = QDir::cleanPath(datei.absoluteFilePath());
    }
    // Provisional: the mode is worked out again below, since the serial field may also come from
    // the encrypted argument.
    start.QuendozentralModus = !start.SN.isEmpty();
    if (start.LogFN.isEmpty() && QFileInfo::exists(AusweichLogDatei())) {
        start.LogFN = AusweichLogDatei();
        // Makes Protokolliere take its guarded way of writing; a file named by "LOG=" is written
        // the ordinary way.
        start.LogIstAusweichdatei = true;
    }

    Protokolliere(start, QString(32, QLatin1Char('-')));
    Protokolliere(start, QStringLiteral("Programmstart ..."));
    Protokolliere(start, QStringLiteral("Modul            : ") + start.ExeName);
    Protokolliere(start, QStringLiteral("Startverzeichnis : ") + start.ExePath);
    for (int i = 0; i < argumente.size(); ++i)
        Protokolliere(start, QString::number(i + 1) + QStringLiteral(". Parameter     : ") + OhnePasswoerter(argumente.at(i), false));

    if (!hatVerschluesselt)
        return;
    QString klartext = StartArgument::EntschluesseStartParameter(verschluesselt, passwort).trimmed();
    start.StartArgumentGueltig = klartext != QStringLiteral("???");
    if (!klartext.endsWith(QLatin1Char(';')))
        klartext += QLatin1Char(';');
    LiesSchluessel(klartext, QStringLiteral("QZSN="), start.SN);
    LiesSchluessel(klartext, QStringLiteral("BN="), start.QuendoBN);
    LiesSchluessel(klartext, QStringLiteral("SID="), start.SID);
    // The same key has two meanings: "SV=" sets `QuendoPath` here but `Schulpath` on the plain
    // command line. In the encrypted text the school folder comes from "DV=".
    LiesSchluessel(klartext, QStringLiteral("SV="), start.QuendoPath);
    LiesSchluessel(klartext, QStringLiteral("DV="), start.Schulpath);
    start.QuendozentralModus = !start.SN.isEmpty();
    if (start.QuendozentralModus)
        start.QuendozentralPath = start.QuendoPath;
    Protokolliere(start, QStringLiteral("P (decrypted)    : ") + OhnePasswoerter(klartext));
    Protokolliere(start, QStringLiteral("QuendozentralPath: ") + start.QuendoPath);
}

void Protokolliere(const tModulStartParameter& start, const QString& text)
{
    if (start.LogFN.isEmpty() || !DateiRoutinen::GueltigerDateiname(start.LogFN))
        return;
    const QString zeile = TextRoutinen::Datum() + QLatin1Char(' ') + TextRoutinen::Uhrzeit(false) + QStringLiteral(": ") + text;
    if (!start.LogIstAusweichdatei) {
        DateiRoutinen::HaengeZeileAn(zeile, start.LogFN);
        return;
    }
#ifdef Q_OS_WIN
    DateiRoutinen::HaengeZeileAn(zeile, start.LogFN);
#else
    // The fallback lies in the shared temporary folder: never follow a link planted there, and write only
    // into a file of our own.
    const QByteArray name = QFile::encodeName(start.LogFN);
    // Without O_CREAT the call fails when the file is gone, so deleting it during a run ends the
    // logging.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    // Checks the opened file through its descriptor, not its name, so the file checked is the one
    // written even if the name is given to another file in between.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid()) {
        const QByteArray bytes = zeile.toUtf8() + "\r\n";
        // The result is dropped on purpose, because logging must not disturb the program.
        [[maybe_unused]] const auto geschrieben = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    ::close(fd);
#endif
}

void ProgrammStopp(const tModulStartParameter& start, Benutzerdialoge& dialoge, const QString& meldung)
{
    if (!meldung.isEmpty())
        dialoge.ZeigeMeldung(meldung, mtError, {mbOK});
    Protokolliere(start, QStringLiteral("Programm wurde gestoppt!"));
}

} // namespace StartParameter
