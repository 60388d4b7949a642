// libmdb's header opens extern "C" before it includes GLib, whose C++ parts must not be inside it: GLib
// comes first. Both come before Qt, whose keyword macros GLib's names would meet.
#include <glib.h>
#include <mdbtools.h>

#include "accessdatei/Accessdatei.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

// Under the address sanitizer a process reserves terabytes of address space for its bookkeeping: a limit
// of the address space would stop the helper before it starts, so the builds with it set none.
#if defined(__SANITIZE_ADDRESS__)
#define ZANTOR_OHNE_SPEICHERGRENZE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Some compilers announce the sanitizer with a macro of their own, others through __has_feature.
// The latter is asked in a nested condition, because a preprocessor that does not know it could
// not parse the call in the same line.
#define ZANTOR_OHNE_SPEICHERGRENZE 1
#endif
#endif

namespace Accessdatei {

namespace {

// QDataStream writes big-endian by default, so the four bytes appear in the answer in just this
// order. Frage rejects an answer that starts differently.
constexpr quint32 Kennung = 0x5A414331; // "ZAC1": the helper's answer begins with it
// Set on each stream at both ends: program and helper must write and read the same format, even if
// they run with different Qt versions.
constexpr auto Version = QDataStream::Qt_6_0;
/** Access allows 255 columns in a table; a table definition that claims more is damaged. */
constexpr int HoechsteSpaltenzahl = 255;

QString Unlesbar(const QString& datei, const QString& grund)
{
    return QStringLiteral("Die Datei \"%1\" ist keine lesbare Access-Datenbank (%2).").arg(QDir::toNativeSeparators(datei), grund);
}

/** The file opened with libmdb, closed with the object. Every count libmdb reads is checked before use. */
class tMdb {
public:
    // Also closes a handle whose Oeffne failed halfway, so the error returns there need no cleanup
    // of their own.
    ~tMdb()
    {
        if (m_mdb)
            mdb_close(m_mdb);
    }

    // Has to succeed before Tabellen or Tabelle is called, since both use the handle and its
    // catalog without testing them. On failure the reason is in fehler.
    bool Oeffne(const QString& datei, QString& fehler)
    {
        const QFileInfo info(datei);
        if (!info.isFile()) {
            fehler = QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(QDir::toNativeSeparators(datei));
            return false;
        }
        if (info.size() < 2 * 2048) { // smaller than the header and one page of the smallest format
            fehler = Unlesbar(datei, QStringLiteral("zu kurz"));
            return false;
        }
        // The name is converted to the encoding of the file system, because libmdb opens the file
        // with plain C functions.
        m_mdb = mdb_open(QFile::encodeName(datei).constData(), MDB_NOFLAGS);
        // The order matters: the format is looked at only if there is a handle, and the catalog
        // only after it was read. A handle alone does not yet mean that the file is a usable
        // database.
        if (!m_mdb || !m_mdb->fmt || !mdb_read_catalog(m_mdb, MDB_TABLE) || !m_mdb->catalog) {
            fehler = Unlesbar(datei, QStringLiteral("ihr Verzeichnis der Tabellen fehlt"));
            return false;
        }
        // Must match the pattern with which Wert parses dates: "2024-03-01 08:00:00" is written
        // here and read there. If just one of them changes, dates come back as text.
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        return true;
    }

    tAccesstabellen Tabellen() const
    {
        tAccesstabellen t;
        for (guint i = 0; i < m_mdb->catalog->len; ++i) {
            auto* eintrag = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (!eintrag || eintrag->object_type != MDB_TABLE)
                continue;
            // The name sits in an array of fixed size; the length is limited to it, so a name
            // without a closing zero is not read past its end.
            const QString name = QString::fromUtf8(eintrag->object_name, qstrnlen(eintrag->object_name, sizeof eintrag->object_name));
            // An entry that libmdb counts neither as a user table nor as a system table appears in
            // neither list.
            if (mdb_is_user_table(eintrag))
                t.Benutzer << name;
            else if (mdb_is_system_table(eintrag))
                t.System << name;
        }
        return t;
    }

    std::optional<tAccesstabelle> Tabelle(const QString& datei, const QString& name, QString& fehler)
    {
        // A copy that can be changed, because libmdb takes the name as a non-const pointer.
        QByteArray utf8 = name.toUtf8();
        MdbTableDef* tabelle = mdb_read_table_by_name(m_mdb, utf8.data(), MDB_TABLE);
        if (!tabelle) {
            fehler = QStringLiteral("Die Tabelle \"%1\" gibt es in der Datenbank nicht.").arg(name);
            return std::nullopt;
        }
        // The definition is freed here, after the reading, whatever its outcome, so LiesTabelle
        // can return early without freeing it.
        auto ergebnis = LiesTabelle(datei, tabelle, fehler);
        mdb_free_tabledef(tabelle);
        return ergebnis;
    }

private:
    // Binds a buffer to each column and then lets libmdb fill these buffers row by row, turning
    // each row into typed values. The definition still belongs to the caller.
    std::optional<tAccesstabelle> LiesTabelle(const QString& datei, MdbTableDef* tabelle, QString& fehler)
    {
        // The column count comes from the file: checked before anything is allocated for it.
        if (tabelle->num_cols > HoechsteSpaltenzahl) {
            fehler = Unlesbar(datei, QStringLiteral("die Tabelle nennt %1 Spalten").arg(tabelle->num_cols));
            return std::nullopt;
        }
        // Nothing when the list of columns runs past the end of the file.
        if (!mdb_read_columns(tabelle) || !tabelle->columns || tabelle->columns->len < tabelle->num_cols) {
            fehler = Unlesbar(datei, QStringLiteral("die Spalten der Tabelle sind unvollständig"));
            return std::nullopt;
        }
        mdb_rewind_table(tabelle);
        tAccesstabelle ergebnis;
        const auto spalten = static_cast<int>(tabelle->num_cols);
        const size_t groesse = m_mdb->bind_size; // the program's setting, not the file's
        // One buffer per column, with one byte more than libmdb may fill. Neither this vector nor
        // laengen may grow or move after the binding, because libmdb keeps pointers into both.
        std::vector<std::vector<char>> puffer(static_cast<size_t>(spalten), std::vector<char>(groesse + 1, 0));
        std::vector<int> laengen(static_cast<size_t>(spalten), 0);
        std::vector<int> typen;
        for (int s = 0; s < spalten; ++s) {
            auto* spalte = static_cast<MdbColumn*>(g_ptr_array_index(tabelle->columns, s));
            if (!spalte) {
                fehler = Unlesbar(datei, QStringLiteral("eine Spalte der Tabelle fehlt"));
                return std::nullopt;
            }
            ergebnis.Spalten << QString::fromUtf8(spalte->name, qstrnlen(spalte->name, sizeof spalte->name));
            typen.push_back(spalte->col_type);
            // libmdb counts columns from 1, so the column with index 0 is bound as number 1.
            mdb_bind_column(tabelle, s + 1, puffer[static_cast<size_t>(s)].data(), &laengen[static_cast<size_t>(s)]);
        }
        // Each fetch overwrites the same buffers, so the values are copied out before the next
        // one.
        while (mdb_fetch_row(tabelle)) {
            QVariantList zeile;
            zeile.reserve(spalten);
            for (int s = 0; s < spalten; ++s) {
                const auto i = static_cast<size_t>(s);
                // The length is reported from outside and limited before use: a negative one
                // becomes 0, one above the buffer size becomes that size.
                const int laenge = std::clamp(laengen[i], 0, static_cast<int>(groesse));
                zeile << Wert(typen[i], QByteArray(puffer[i].data(), laenge), laenge == 0);
            }
            ergebnis.Zeilen.push_back(std::move(zeile));
        }
        return ergebnis;
    }

    // Turns the text libmdb delivers into a value of the column's type. Text that does not fit the
    // type is kept as text, so an odd value stays visible and does not turn into 0 or an empty
    // date.
    static QVariant Wert(int typ, const QByteArray& text, bool leer)
    {
        switch (typ) {
        case MDB_BOOL:
            // Anything else, including an empty text, counts as false, so a yes/no column has no
            // empty value.
            return text == "1" || text.compare("true", Qt::CaseInsensitive) == 0;
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT: {
            if (leer)
                return QVariant(); // NULL: libmdb leaves the text empty
            bool ok = false;
            const qlonglong zahl = text.trimmed().toLongLong(&ok);
            return ok ? QVariant(zahl) : QVariant(QString::fromUtf8(text));
        }
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_MONEY:
        case MDB_NUMERIC: {
            if (leer)
                return QVariant();
            bool ok = false;
            // Accepts a decimal comma as well: "12,50" gives 12.5. With a thousands separator,
            // "1.234,5" becomes "1.234.5", which is no number, so the original text is returned.
            const double zahl = QByteArray(text).replace(',', '.').trimmed().toDouble(&ok);
            return ok ? QVariant(zahl) : QVariant(QString::fromUtf8(text));
        }
        case MDB_DATETIME: {
            if (leer)
                return QVariant();
            const QDateTime zeit = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return zeit.isValid() ? QVariant(zeit) : QVariant(QString::fromUtf8(text));
        }
        default:
            // Text: libmdb gives an empty text and NULL alike; both read as empty.
            return QString::fromUtf8(text);
        }
    }

    // Null until Oeffne has been called; owned by this object.
    MdbHandle* m_mdb = nullptr;
};

/** Runs the helper with the arguments and returns its answer after the leading "ok" (the file's message in `fehler`). */
std::optional<QByteArray> Frage(const QString& datei, const QStringList& argumente, QString& fehler, const tGrenzen& grenzen)
{
    const QString anzeige = QDir::toNativeSeparators(datei);
    // The file is read in a separate process, so a crash or endless loop over a damaged file ends
    // the helper and not the program.
    const QString programm = Hilfsprogramm();
    if (programm.isEmpty()) {
        fehler = QStringLiteral("Fehler beim Zugriff auf die Datenbank \"%1\": Das Hilfsprogramm \"zantor-accessleser\", das Access-Dateien "
                                "liest, fehlt neben dem Programm.")
                     .arg(anzeige);
        return std::nullopt;
    }
    QProcess helfer;
    helfer.setProgram(programm);
    // The file comes first and the question after it, as Hilfsprogrammlauf expects. The list is
    // passed on without a shell, so spaces or quotes in names need no escaping.
    helfer.setArguments(QStringList{datei} + argumente);
    // With the null device as input the helper cannot wait for anything to be typed, and its error
    // output is discarded, so only the answer comes back.
    helfer.setStandardInputFile(QProcess::nullDevice());
    helfer.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // Copied into the lambda by value, so the child does not depend on a reference to the limits.
    const rlim_t sekunden = static_cast<rlim_t>(grenzen.Sekunden);
    [[maybe_unused]] const rlim_t speicher = static_cast<rlim_t>(grenzen.Speicher);
    helfer.setChildProcessModifier([sekunden, speicher] {
        // In the child, before the helper starts: only calls that are safe between fork and exec.
        const rlimit zeit{sekunden, sekunden + 1};
        // At the first limit the system signals the process, at the second it kills it: with 30
        // seconds, at 30 and 31 seconds of computing time.
        setrlimit(RLIMIT_CPU, &zeit);
#ifndef ZANTOR_OHNE_SPEICHERGRENZE
        const rlimit raum{speicher, speicher};
        setrlimit(RLIMIT_AS, &raum);
#endif
        const rlimit keinAbbild{0, 0}; // a crash leaves no core file with the school's data behind
        setrlimit(RLIMIT_CORE, &keinAbbild);
    });
#endif
    helfer.start();
    if (!helfer.waitForStarted(10000)) {
        fehler = QStringLiteral("Fehler beim Zugriff auf die Datenbank \"%1\": Das Hilfsprogramm \"%2\" lässt sich nicht starten.")
                     .arg(anzeige, QDir::toNativeSeparators(programm));
        return std::nullopt;
    }
    QByteArray antwort;
    QElapsedTimer uhr;
    uhr.start();
    // Measured as elapsed time, in addition to the limit on computing time: a helper that waits
    // for a slow drive uses hardly any of the latter.
    const qint64 frist = qint64(grenzen.Sekunden) * 1000;
    while (helfer.state() != QProcess::NotRunning) {
        const qint64 rest = frist - uhr.elapsed();
        // The amount is checked on each round, so the answer can exceed the limit by at most what
        // one round has read before the helper is stopped.
        if (rest <= 0 || antwort.size() > grenzen.Ausgabe) {
            helfer.kill();
            helfer.waitForFinished(5000);
            fehler = rest <= 0 ? QStringLiteral("Fehler beim Zugriff auf die Datenbank \"%1\": Das Lesen dauerte länger als %2 Sekunden und wurde "
                                                "abgebrochen.")
                                     .arg(anzeige)
                                     .arg(grenzen.Sekunden)
                               : QStringLiteral("Fehler beim Zugriff auf die Datenbank \"%1\": Die Tabelle ist größer als %2 MB.")
                                     .arg(anzeige)
                                     .arg(grenzen.Ausgabe >> 20);
            return std::nullopt;
        }
        // Waits at most half a second, so the time limit and the end of the helper are noticed
        // even if no data arrives.
        helfer.waitForReadyRead(static_cast<int>(std::min<qint64>(rest, 500)));
        antwort += helfer.readAllStandardOutput();
    }
    // What the helper wrote just before it ended may still be waiting in the pipe.
    antwort += helfer.readAllStandardOutput();

    QDataStream ein(antwort);
    ein.setVersion(Version);
    quint32 kennung = 0;
    bool ok = false;
    ein >> kennung >> ok;
    // An answer counts only with a normal end, exit code 0, the right mark and a complete header.
    // A crash after part of the output therefore does not pass for a short table, and an empty
    // answer fails at the stream's status.
    if (helfer.exitStatus() != QProcess::NormalExit || helfer.exitCode() != 0 || kennung != Kennung || ein.status() != QDataStream::Ok) {
        fehler = QStringLiteral("Fehler beim Zugriff auf die Datenbank \"%1\": Das Lesen der Datei brach ab; sie ist beschädigt oder keine "
                                "Access-Datenbank.")
                     .arg(anzeige);
        return std::nullopt;
    }
    // The helper ran properly but could not read the file or table; its own message follows the
    // flag and is passed on.
    if (!ok) {
        ein >> fehler;
        if (ein.status() != QDataStream::Ok || fehler.isEmpty())
            fehler = Unlesbar(datei, QStringLiteral("ohne Angabe des Grundes"));
        return std::nullopt;
    }
    // Cuts off the header that was just read, four bytes of mark and one of flag, so the callers
    // start at byte 5 with their own data.
    return antwort.mid(static_cast<qsizetype>(ein.device()->pos()));
}

QString Unvollstaendig(const QString& datei)
{
    return QStringLiteral("Fehler beim Zugriff auf die Datenbank \"%1\": Die Antwort des Hilfsprogramms ist unvollständig.")
        .arg(QDir::toNativeSeparators(datei));
}

} // namespace

// Returns the path of the helper, or an empty string if there is none. A path set in the
// environment is final: if it does not name a file, the usual places are not searched.
QString Hilfsprogramm()
{
    const QString gesetzt = qEnvironmentVariable("ZANTOR_ACCESSLESER");
    if (!gesetzt.isEmpty())
        return QFileInfo(gesetzt).isFile() ? gesetzt : QString();
    // The program's own folder is known only once an application object exists.
    if (!QCoreApplication::instance())
        return QString();
    const QDir hier(QCoreApplication::applicationDirPath());
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("zantor-accessleser.exe");
#else
    const QString name = QStringLiteral("zantor-accessleser");
#endif
    // Beside the program, where an installation keeps its helpers, and above the build's test and benchmark folders.
    for (const QString& ort : {QString(), QStringLiteral(ZANTOR_HELFER_RELATIV), QStringLiteral("..")}) {
        // Resolves the "..": from "/opt/a/bin" the third place becomes
        // "/opt/a/zantor-accessleser".
        const QString pfad = QDir::cleanPath(hier.filePath(ort.isEmpty() ? name : ort + QLatin1Char('/') + name));
        if (QFileInfo(pfad).isFile())
            return pfad;
    }
    return QString();
}

// Asks the helper for the table names. The two lists are read in the order in which
// Hilfsprogrammlauf writes them, first the user tables, then the system tables.
std::optional<tAccesstabellen> Tabellen(const QString& datei, QString& fehler, const tGrenzen& grenzen)
{
    const auto antwort = Frage(datei, {QStringLiteral("--tabellen")}, fehler, grenzen);
    if (!antwort)
        return std::nullopt;
    QDataStream ein(*antwort);
    ein.setVersion(Version);
    tAccesstabellen t;
    ein >> t.Benutzer >> t.System;
    if (ein.status() != QDataStream::Ok) {
        fehler = Unvollstaendig(datei);
        return std::nullopt;
    }
    return t;
}

std::optional<tAccesstabelle> Tabelle(const QString& datei, const QString& tabelle, QString& fehler, const tGrenzen& grenzen)
{
    const auto antwort = Frage(datei, {QStringLiteral("--tabelle"), tabelle}, fehler, grenzen);
    if (!antwort)
        return std::nullopt;
    QDataStream ein(*antwort);
    ein.setVersion(Version);
    tAccesstabelle t;
    quint32 zeilen = 0;
    ein >> t.Spalten >> zeilen;
    // The number of rows comes from the answer and is not used to reserve memory; the loop ends at
    // the first read error, so a number that is too high stops where the data does.
    for (quint32 z = 0; z < zeilen && ein.status() == QDataStream::Ok; ++z) {
        QVariantList zeile;
        ein >> zeile;
        // A row with too many or too few values marks the stream as damaged, which discards the
        // whole table below. In a table that is returned, each row therefore has as many values as
        // there are columns.
        if (zeile.size() != t.Spalten.size())
            ein.setStatus(QDataStream::ReadCorruptData);
        t.Zeilen.push_back(std::move(zeile));
    }
    if (ein.status() != QDataStream::Ok) {
        fehler = Unvollstaendig(datei);
        return std::nullopt;
    }
    return t;
}

// The helper's side of Frage: argumente holds the file and the question, without the program's
// name. Code 2 means a wrong call; an unreadable file is a regular answer with the flag false and
// code 0, because Frage takes any other code for a crash and would lose the message.
int Hilfsprogrammlauf(const QStringList& argumente, QIODevice& aus)
{
    const bool tabellen = argumente.size() == 2 && argumente[1] == QStringLiteral("--tabellen");
    const bool tabelle = argumente.size() == 3 && argumente[1] == QStringLiteral("--tabelle");
    if (!tabellen && !tabelle)
        return 2;
    QDataStream raus(&aus);
    raus.setVersion(Version);
    QString fehler;
    tMdb mdb;
    if (!mdb.Oeffne(argumente[0], fehler)) {
        raus << Kennung << false << fehler;
        return 0;
    }
    if (tabellen) {
        const tAccesstabellen t = mdb.Tabellen();
        raus << Kennung << true << t.Benutzer << t.System;
        return 0;
    }
    // The whole table is read before the first byte is written, so an error in the middle can
    // still be answered with the flag false and its reason.
    const auto t = mdb.Tabelle(argumente[0], argumente[2], fehler);
    if (!t) {
        raus << Kennung << false << fehler;
        return 0;
    }
    // The number of rows goes ahead of them as a quint32, the type in which Tabelle reads it; the
    // stream has no other mark for the end of the rows.
    raus << Kennung << true << t->Spalten << static_cast<quint32>(t->Zeilen.size());
    for (const QVariantList& zeile : t->Zeilen)
        raus << zeile;
    return 0;
}

} // namespace Accessdatei
