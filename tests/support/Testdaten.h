#pragma once

#include "app/MADat.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "register/RegisterModell.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>

/**
 * A tool the test needs is missing (`was` names it and its Debian package): the test is skipped on a
 * developer's machine, and fails under CI (CI=true), where a skip would hide an install step that went.
 */
#define ZANTOR_FEHLT(was)                                                                                                                            \
    do {                                                                                                                                             \
        if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                                                     \
            QFAIL(qPrintable(QStringLiteral("Unter CI fehlt: ") + (was)));                                                                           \
        QSKIP(qPrintable(QString(was)));                                                                                                             \
    } while (false)

/**
 * Skips the test when a tool it needs is missing, with a message that names the Debian package,
 * instead of failing on an empty answer (under CI it fails). `grund` is Testdaten::Programm(…) or Testdaten::PythonModul(…).
 */
#define ZANTOR_BRAUCHT(grund)                                                                                                                        \
    do {                                                                                                                                             \
        const QString fehlt_ = (grund);                                                                                                              \
        if (!fehlt_.isEmpty())                                                                                                                       \
            ZANTOR_FEHLT(fehlt_);                                                                                                                    \
    } while (false)

/** Data many tests share. */
namespace Testdaten {

/** A file's bytes; empty when it is missing. */
inline QByteArray Lies(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

/**
 * Another program holding a file: a Python process takes a record lock (lockf, as office suites and
 * other tools do) on it and keeps it until it is ended. False when it did not say it holds the lock.
 */
inline bool HalteDateisperre(QProcess& halter, const QString& pfad)
{
    halter.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                             QStringLiteral("import fcntl,sys,time\nf=open(sys.argv[1],'r+')\n"
                                                            "fcntl.lockf(f,fcntl.LOCK_EX)\nprint('ok',flush=True)\ntime.sleep(60)"),
                                             pfad});
    return halter.waitForReadyRead(10000);
}

/** The six months of the sample register: May to October 2026. */
inline tMonate Monate()
{
    return {QStringLiteral("26/05"), QStringLiteral("26/06"), QStringLiteral("26/07"),
            QStringLiteral("26/08"), QStringLiteral("26/09"), QStringLiteral("26/10")};
}

/** The key settings the tests run with (ZANTOR_SCHLUESSEL, set by the test runner). */
inline tSchluesselEinstellungen Schluessel()
{
    QString fehler;
    const auto s = Schluesseleinstellungen::Lade(Schluesseleinstellungen::Pfad(), fehler);
    if (!s)
        qFatal("%s", qPrintable(fehler));
    return *s;
}

/** Fills row `zeile` as a teacher whose notification passes every check (hours in the second month). */
inline void GueltigeLehrerzeile(RegisterModell& m, int zeile, const QString& nachname, const QString& vorname)
{
    const tSpalten& s = m.Spalten();
    m.SetzeZelle(s.NN_S(), zeile, nachname);
    m.SetzeZelle(s.VN_S(), zeile, vorname);
    m.SetzeZelle(s.GD_S(), zeile, QStringLiteral("01.02.1970"));
    m.SetzeZelle(s.LN_S(), zeile, QStringLiteral("B1234565"));
    m.SetzeZelle(s.VS_S(), zeile, QStringLiteral("1"));
    m.SetzeZelle(m.GMS(2), zeile, QStringLiteral("5"));
}

/** A form template that ships with the program. */
inline QString Vorlage(const char* name)
{
    return QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/") + QLatin1String(name);
}

/** Empty when the program is on the path; else why a test cannot run, with the package that brings it. */
inline QString Programm(const QString& programm, const QString& paket)
{
    if (!QStandardPaths::findExecutable(programm).isEmpty())
        return QString();
    return programm + QStringLiteral(" fehlt (Debian-Paket ") + paket + QLatin1Char(')');
}

/** Empty when Debian's python3 can import the module; else why a test cannot run, with the package. */
inline QString PythonModul(const QString& modul, const QString& paket)
{
    if (const QString fehlt = Programm(QStringLiteral("python3"), QStringLiteral("python3")); !fehlt.isEmpty())
        return fehlt;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ") + modul});
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    return QStringLiteral("Python-Modul ") + modul + QStringLiteral(" fehlt (Debian-Paket ") + paket + QLatin1Char(')');
}

/** Runs a program to its end; a failure is reported with its error output, so that a test shows why. */
inline QByteArray Lauf(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning("%s endete mit %d: %s", qPrintable(programm), p.exitCode(), p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

/** The form field values of a PDF as an independent reader (pypdf of Debian's python3) sees them: name → /V. */
inline QJsonObject PdfFeldwerte(const QString& datei)
{
    return QJsonDocument::fromJson(Lauf(QStringLiteral("/usr/bin/python3"),
                                        {QStringLiteral("-c"),
                                         QStringLiteral("import json,sys,pypdf\n"
                                                        "r=pypdf.PdfReader(sys.argv[1])\n"
                                                        "print(json.dumps({k:str(v.get('/V','')) for k,v in r.get_fields().items()}))\n"),
                                         datei}))
        .object();
}

/** Runs a script of Debian's python3 (pypdf, xlrd at hand) with the arguments; its standard output as JSON. */
inline QJsonDocument Python(const QString& skript, const QStringList& argumente)
{
    return QJsonDocument::fromJson(Lauf(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), skript} + argumente));
}

/** Standard output of a program (for example pdftotext or unrtf), as UTF-8. */
inline QString Ausgabe(const QString& programm, const QStringList& argumente)
{
    return QString::fromUtf8(Lauf(programm, argumente));
}

/** The cells of a register column from the first teacher row down. */
inline QStringList Registerspalte(const RegisterModell& m, int spalte)
{
    QStringList werte;
    for (int z = 1; z < m.Zeilenzahl(); ++z)
        werte << m.Zelle(spalte, z);
    return werte;
}

/** A data link file as Windows writes it: UTF-16LE with byte-order mark, the OLE DB lines after its header. */
inline void SchreibeUdl(const QString& pfad, const QStringList& zeilen)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QString text = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n") + zeilen.join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    f.write(bytes);
}

/**
 * The barcodes a scanner reads off page 1 of a PDF, as zbarimg (Debian zbar-tools) decodes the page
 * rendered by pdftoppm at `dpi`: "CODE-39:TEXT" per code found.
 */
inline QStringList Strichcodes(const QString& pdf, int dpi)
{
    const QString bild = pdf + QStringLiteral(".strichcode");
    Lauf(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                      QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, bild});
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), bild + QStringLiteral(".png")});
    p.waitForFinished(60000);
    QFile::remove(bild + QStringLiteral(".png"));
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace Testdaten
