#pragma once

#include "app/MADat.h"
#include "app/StartParameter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

class Benutzerdialoge;
class IniDatei;
struct tSchluesselEinstellungen;

/**
 * The settings file "ZANTOR.INI" in the school data folder: an INI text, one byte per character
 * (Windows-1252), encrypted with AES-256 under the settings key and stored as one line of Base64.
 */
namespace Einstellungen {

inline const QString DateiName = QStringLiteral("ZANTOR.INI");
inline const QString StartDateiName = QStringLiteral("MAInit.tmp");

/** The index of the current printer: a number, or asked for only when it is needed (asking the print system takes a while). */
class tDruckerIndex {
public:
    tDruckerIndex(int index = -1)
        : m_index(index)
    {
    }
    template <typename F>
    requires std::is_invocable_r_v<int, F> tDruckerIndex(F frage)
        : m_frage(std::move(frage))
    {
    }
    int operator()() const { return m_frage ? m_frage() : m_index; }

private:
    int m_index = -1;
    std::function<int()> m_frage;
};

/** What reading and writing need besides the central record. */
struct tUmgebung {
    const tModulStartParameter& Start;
    const tSchluesselEinstellungen& Schluessel;
    Benutzerdialoge& Dialoge;
    /** The index of the current printer, which a stored -1 stands for. */
    tDruckerIndex AktuellerDrucker = -1;
};

/** The key of the settings file (and of the files encrypted like it). */
QString EinstellungsSchluessel(const tSchluesselEinstellungen& s);
/** Moves an unreadable file out of the way (beside itself, with ".unlesbar-" and the time), so nothing in it is lost. */
void LegeBeiseite(const QString& pfad);

/** The settings file's line: Base64 of the encrypted INI text, in Windows-1252, or in UTF-8 behind a byte-order mark when a letter does not fit. */
QByteArray Verschluessele(const QString& iniText, const QString& schluessel);
/** The INI text of a settings file's content; nothing when it does not decrypt. */
std::optional<QString> Entschluessele(const QByteArray& inhalt, const QString& schluessel);

/** Every setting of the record into an INI, in the order a new file has them. */
void SchreibeInIni(const tMADat& madat, const tModulStartParameter& start, IniDatei& ini);
/** Every setting from an INI into the record; missing values take their defaults. */
void LiesAusIni(const IniDatei& ini, tMADat& madat, const tUmgebung& umgebung);

/**
 * Reads the settings file (or `pfad`) into the record. `istNeu` tells whether the file did not exist.
 * A file that cannot be read is reported and, with `beiseiteLegen`, set aside beside itself; the record
 * keeps its values and the result is false.
 */
bool LadeEinstellungen(tMADat& madat, const tUmgebung& umgebung, bool& istNeu, const QString& pfad = QString(), bool beiseiteLegen = true);
/** Writes the record into the settings file; keys the program does not know stay as they are. */
bool SpeichereEinstellungen(const tMADat& madat, const tUmgebung& umgebung);
/** Reads "MAInit.tmp" from the temporary folder, then deletes it. */
void LadeStartEinstellungen(tMADat& madat, const tUmgebung& umgebung);

} // namespace Einstellungen
