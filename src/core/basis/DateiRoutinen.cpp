/*
 * Copies, moves and appends files and turns raw bytes into lines of text. A text load runs in
 * stages: LiesBegrenzt refuses what is not a regular file or is too big, ErkenneKodierung looks at
 * the leading bytes if the mode asks for it, Dekodiere makes a string, Zeilen cuts it up.
 * Textzeilen enters that chain after the reading, for bytes already in memory. The functions keep
 * no changeable state between calls.
 */
#include "basis/DateiRoutinen.h"

#include "basis/Benutzerdialoge.h"
#include "basis/Gebietsschema.h"
#include "basis/TextRoutinen.h"
#include "basis/Zeichensatz.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace DateiRoutinen {

bool GueltigerDateiname(const QString& pfad)
{
    const QFileInfo info(pfad);
    const QString name = info.fileName();
    if (name.isEmpty() || !QFileInfo(info.absolutePath()).isDir())
        return false;
    return std::none_of(name.cbegin(), name.cend(), IstVerbotenImDateinamen);
}

bool IstVerbotenImDateinamen(QChar c)
{
    static const QString verboten = QStringLiteral("<>:\"/\\|?*");
    return c.unicode() < 32 || verboten.contains(c);
}

// False is not always a failure: a target that is as new as the source under nurNeuere, or a path
// equal to the source apart from letter case, also returns it with nothing written.
bool KopiereDatei(const QString& quelle, const QString& ziel, bool nurNeuere)
{
    const QFileInfo q(quelle);
    const QFileInfo z(ziel);
    if (!q.isFile())
        return false;
    if (q.absoluteFilePath().toUpper() == z.absoluteFilePath().toUpper())
        return false;
    if (nurNeuere && z.exists() && q.lastModified() <= z.lastModified())
        return false;
    QFile eingabe(quelle);
    if (!eingabe.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so each early
    // return below leaves an existing target as it was.
    QSaveFile ausgabe(ziel);
    if (!ausgabe.open(QIODevice::WriteOnly))
        return false;
    while (!eingabe.atEnd()) {
        const QByteArray block = eingabe.read(1 << 16);
        if (block.isEmpty() && eingabe.error() != QFileDevice::NoError)
            return false;
        if (ausgabe.write(block) != block.size())
            return false;
    }
    return ausgabe.commit();
}

bool VerschiebeDatei(const QString& quelle, const QString& ziel)
{
    // The source is removed only after the copy has been committed, so a failed copy leaves it in
    // place.
    if (!KopiereDatei(quelle, ziel, false))
        return false;
    QFile::remove(quelle);
    return true;
}

void HaengeZeileAn(const QString& text, const QString& pfad)
{
    // Opened without text mode, so the CR LF below reaches the file unchanged on each platform. A
    // missing file is created; if opening fails, nothing is written and the caller is not told.
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    datei.write(text.toUtf8());
    datei.write("\r\n");
}

QString DateiZeitText(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists())
        return QString();
    return info.lastModified().toString(Gebietsschema::KurzesDatumsformat() + QLatin1Char(' ') + Gebietsschema::LangesZeitformat());
}

Kodierung ErkenneKodierung(const QByteArray& anfang)
{
    // U+FEFF in UTF-7 is base64 after a plus sign: its 16 bits fill "/", "v" and four bits of a
    // third digit. The two bits left belong to what follows, so that digit is one of 60 to 63,
    // written 8, 9, + or /.
    if (anfang.size() >= 4 && anfang.startsWith("+/v")) {
        const char c = anfang.at(3);
        if (c == '8' || c == '9' || c == '+' || c == '/')
            return Kodierung::Utf7;
    }
    if (anfang.startsWith("\xEF\xBB\xBF"))
        return Kodierung::Utf8;
    if (anfang.startsWith("\xFF\xFE"))
        return Kodierung::Utf16LE;
    if (anfang.startsWith("\xFE\xFF"))
        return Kodierung::Utf16BE;
    // Without a mark nothing is guessed: UTF-8 lacking one also ends up here, and
    // RepariereUtf8Zeile mends it in the mode Erkennen.
    return Kodierung::Windows1252;
}

static QString OhneBom(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString Dekodiere(const QByteArray& bytes, Kodierung kodierung)
{
    switch (kodierung) {
    case Kodierung::Utf7: {
        // The byte-order mark of UTF-7 is the encoded U+FEFF; it decodes and is dropped with the others.
        return OhneBom(Zeichensatz::AusUtf7(bytes));
    }
    case Kodierung::Utf8:
        return OhneBom(QString::fromUtf8(bytes));
    case Kodierung::Utf16LE: {
        QStringDecoder d(QStringConverter::Utf16LE);
        return OhneBom(d.decode(bytes));
    }
    case Kodierung::Utf16BE: {
        QStringDecoder d(QStringConverter::Utf16BE);
        return OhneBom(d.decode(bytes));
    }
    case Kodierung::Windows1252:
        return Zeichensatz::AusWindows1252(bytes);
    }
    return QString();
}

// Cuts at CR, LF or CR LF. The text a, CR LF, CR LF, b, LF gives "a", "" and "b": blank lines
// inside are kept, a break at the very end starts no further line, and an empty text gives an
// empty list.
static QStringList Zeilen(const QString& text)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        zeilen << text.mid(anfang, i - anfang);
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        zeilen << text.mid(anfang);
    return zeilen;
}

/** A line whose Windows-1252 bytes form valid UTF-8 with at least one multi-byte sequence. */
static bool RepariereUtf8Zeile(QString& zeile)
{
    bool ok = false;
    // Undoes the first decoding to get the bytes back: "Ã¤" becomes C3 A4, which decodes below as
    // "ä". A line that cannot be turned back is left alone.
    const QByteArray bytes = Zeichensatz::NachWindows1252(zeile, &ok);
    if (!ok)
        return false;
    bool mehrbyte = false;
    for (char c : bytes)
        mehrbyte |= (static_cast<unsigned char>(c) & 0x80) != 0;
    if (!mehrbyte)
        return false;
    // Stateless makes a sequence cut off at the end of the line an error instead of keeping it for
    // a later call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The type must be QString: decode returns a lazy object that does its work on conversion, and
    // that has to happen before hasError is asked.
    const QString neu = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    zeile = neu;
    return true;
}

QStringList LadeTextDatei(const QString& pfad, TextModus modus)
{
    // A pipe or a device is no text file.
    QString fehler;
    const auto gelesen = LiesBegrenzt(pfad, HoechsteTextgroesse, fehler);
    if (!gelesen)
        return {};
    return Textzeilen(*gelesen, modus);
}

QStringList Textzeilen(const QByteArray& bytes, TextModus modus)
{
    switch (modus) {
    case TextModus::Utf8:
        return Zeilen(Dekodiere(bytes, Kodierung::Utf8));
    case TextModus::Utf16LE:
        return Zeilen(Dekodiere(bytes, Kodierung::Utf16LE));
    case TextModus::Erkennen: {
        // The encoding is chosen once for the whole text but the repair is decided line by line,
        // so UTF-8 and Windows-1252 lines may stand side by side.
        QStringList zeilen = Zeilen(Dekodiere(bytes, ErkenneKodierung(bytes)));
        for (QString& zeile : zeilen)
            RepariereUtf8Zeile(zeile);
        return zeilen;
    }
    case TextModus::Standard: {
        const Kodierung k = ErkenneKodierung(bytes);
        // The mark of UTF-7 is not honoured in this mode; such a text is read as Windows-1252, its
        // first characters kept.
        return Zeilen(Dekodiere(bytes, k == Kodierung::Utf7 ? Kodierung::Windows1252 : k));
    }
    }
    return {};
}

std::optional<QByteArray> LiesBegrenzt(const QString& pfad, qint64 hoechstens, QString& fehler)
{
    const QFileInfo info(pfad);
    if (!info.exists()) {
        fehler = QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(pfad) + QStringLiteral(" ist nicht vorhanden.");
        return std::nullopt;
    }
    if (!info.isFile()) {
        fehler = QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(pfad) +
                 QStringLiteral(" ist keine gewöhnliche Datei (sondern ein Ordner, eine Pipe oder eine Gerätedatei).");
        return std::nullopt;
    }
    const auto zuGross = [&] {
        // arg() belongs to the last literal alone, so a "%1" inside the path is not replaced. A
        // limit of 268435456 bytes is shown as 256.
        fehler = QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(pfad) +
                 QStringLiteral(" ist größer als %1 MB und wird nicht gelesen.").arg(hoechstens / (1024 * 1024));
        return std::nullopt;
    };
    if (info.size() > hoechstens)
        return zuGross();
    QFile datei(pfad);
    // The kind is asked again of the opened file, since the path may have come to name something
    // else after the checks above.
    if (!datei.open(QIODevice::ReadOnly) || datei.isSequential()) {
        fehler = QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(pfad) + QStringLiteral(" kann nicht gelesen werden: ") +
                 Fehlertext(datei.errorString());
        return std::nullopt;
    }
    return LiesBegrenzt(datei, pfad, hoechstens, fehler);
}

std::optional<QByteArray> LiesBegrenzt(QIODevice& geraet, const QString& name, qint64 hoechstens, QString& fehler)
{
    // As much as the file holds (a buffer of the limit would take the limit's memory first); it may have
    // grown since it was looked at, and never more than the limit is read.
    QByteArray inhalt;
    if (!geraet.isSequential())
        inhalt.reserve(static_cast<qsizetype>(std::min(geraet.size(), hoechstens) + 1));
    char puffer[64 * 1024];
    while (inhalt.size() <= hoechstens) {
        // Asks for up to one byte beyond the limit. With hoechstens 10 and 10 bytes held, a single
        // byte is requested: getting it makes 11 and the content too large, getting none means it
        // fits exactly.
        const qint64 n = geraet.read(puffer, std::min<qint64>(sizeof puffer, hoechstens + 1 - inhalt.size()));
        if (n < 0) {
            fehler = QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(name) + QStringLiteral(" kann nicht gelesen werden: ") +
                     Fehlertext(geraet.errorString());
            return std::nullopt;
        }
        if (n == 0)
            break;
        inhalt.append(puffer, static_cast<qsizetype>(n));
    }
    if (inhalt.size() > hoechstens) {
        fehler = QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(name) +
                 QStringLiteral(" ist größer als %1 MB und wird nicht gelesen.").arg(hoechstens / (1024 * 1024));
        return std::nullopt;
    }
    return inhalt;
}

QString TempVerzeichnis()
{
    const QString pfad = QDir::tempPath();
    // Checked first because canonicalFilePath gives an empty string for a missing folder, which
    // would turn the result into a bare "/".
    if (pfad.isEmpty() || !QFileInfo(pfad).isDir())
        return QString();
    return QDir::cleanPath(QFileInfo(pfad).canonicalFilePath()) + QLatin1Char('/');
}

QString Fehlertext(const QString& systemtext)
{
    static const std::pair<const char*, const char16_t*> texte[] = {
        {"No such file or directory", u"Datei oder Ordner nicht vorhanden"},
        {"Permission denied", u"Zugriff verweigert"},
        {"Operation not permitted", u"Vorgang nicht erlaubt"},
        {"No space left on device", u"Kein Platz mehr auf dem Datenträger"},
        {"Disk quota exceeded", u"Speicherkontingent überschritten"},
        {"Read-only file system", u"Der Datenträger ist schreibgeschützt"},
        {"File name too long", u"Der Dateiname ist zu lang"},
        {"Is a directory", u"Das ist ein Ordner, keine Datei"},
        {"Not a directory", u"Ein Teil des Pfads ist kein Ordner"},
        {"Device or resource busy", u"Die Datei wird gerade verwendet"},
        {"Text file busy", u"Die Datei wird gerade verwendet"},
        {"Input/output error", u"Ein- oder Ausgabefehler des Datenträgers"},
        {"File exists", u"Die Datei ist schon vorhanden"},
        {"Too many open files", u"Zu viele offene Dateien"},
        {"Unknown error", u"Unbekannter Fehler"},
    };
    const QString text = systemtext.trimmed();
    // Only a text that matches a whole entry is translated, regardless of case and outer blanks; a
    // longer message containing one passes through.
    for (const auto& [englisch, deutsch] : texte)
        if (text.compare(QLatin1String(englisch), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(deutsch);
    return systemtext;
}

} // namespace DateiRoutinen
