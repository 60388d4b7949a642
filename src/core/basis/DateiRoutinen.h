#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

/** File routines shared by the whole program. */
namespace DateiRoutinen {

/** How `LadeTextDatei` reads a file. */
enum class TextModus {
    Standard = 0, ///< byte-order mark if present, else Windows-1252
    Utf8 = 1,
    Utf16LE = 2,
    Erkennen = 3 ///< detect the encoding, then repair UTF-8 lines of a file without byte-order mark
};

enum class Kodierung { Utf7, Utf8, Utf16LE, Utf16BE, Windows1252 };

/** A character no file name may hold on either platform the program runs on: a control character or one of <>:"/\\|?*. */
bool IstVerbotenImDateinamen(QChar c);
/** The folder part exists and the name part holds only characters valid in a file name. */
bool GueltigerDateiname(const QString& pfad);
bool KopiereDatei(const QString& quelle, const QString& ziel, bool nurNeuere);
bool VerschiebeDatei(const QString& quelle, const QString& ziel);
void HaengeZeileAn(const QString& text, const QString& pfad);
QString DateiZeitText(const QString& pfad);
Kodierung ErkenneKodierung(const QByteArray& anfang);
QString Dekodiere(const QByteArray& bytes, Kodierung kodierung);
/** The text files the program reads (billing files, lists) are far below this. */
inline constexpr qint64 HoechsteTextgroesse = 256LL * 1024 * 1024;
/** The lines of a text file; empty when the file is missing. */
QStringList LadeTextDatei(const QString& pfad, TextModus modus);
/** The lines of a text read, decoded as `LadeTextDatei` does. */
QStringList Textzeilen(const QByteArray& bytes, TextModus modus);
/**
 * The bytes of a regular file of at most `hoechstens` bytes (a link to one is followed). Nothing, with
 * `fehler` in German, for a missing file, a pipe, a device or a folder (which are never opened: a pipe would
 * wait, a device never end) and for a larger file, which is not read at all.
 */
std::optional<QByteArray> LiesBegrenzt(const QString& pfad, qint64 hoechstens, QString& fehler);
/**
 * What an open device gives up to its end, at most `hoechstens` bytes. Nothing, with `fehler` naming
 * `name`, when a read fails part way (the part before it is never taken for the whole) or there is more.
 */
std::optional<QByteArray> LiesBegrenzt(QIODevice& geraet, const QString& name, qint64 hoechstens, QString& fehler);
/** The temporary folder with a closing separator; empty when there is none. */
QString TempVerzeichnis();
/**
 * The reason a file operation failed, in German: the system's English texts (from errorString()) that a
 * user meets are turned into German; any other text is left as it is.
 */
QString Fehlertext(const QString& systemtext);

} // namespace DateiRoutinen
