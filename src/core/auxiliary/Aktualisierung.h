#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class Benutzerdialoge;
class Registrierung;
#include <optional>

/**
 * The online update: a control file on the update server names the newest version, its package (the
 * installer encrypted with the update key) and the package's detached signature. Everything is fetched
 * over HTTPS with the certificate checked; only the installer whose Ed25519 signature verifies with the
 * public key of the key settings is handed on.
 */
namespace Aktualisierung {

inline const QString Steuerdateiname = QStringLiteral("zantor_update.inf");
inline const QString Paketname = QStringLiteral("ZANTOR-Setup.UPD");

/**
 * The control file: an INI text with the section [ZANTOR]. Its content is signed with the update signing
 * key (`Steuersignatur`), so that a server cannot offer an old installer under a new version; the package
 * is bound to it by its size and SHA-256 hash.
 */
struct tSteuerdatei {
    QString Version;  ///< four numbers joined by "."
    QString Paket;    ///< the package's file name beside the control file
    QString Signatur; ///< the signature's file name beside it: 64 raw bytes
    qint64 Groesse = 0;
    QString Hash;              ///< SHA-256 of the package, 64 hex digits
    QByteArray Steuersignatur; ///< Ed25519 over SignierterText (Base64 in the file)
};

/** What the control file's signature covers: its values in a fixed order, one "Key=value" per line. */
QByteArray SignierterText(const tSteuerdatei& steuer);
/** Whether the control file's signature verifies with the public key of the key settings. */
bool SteuerdateiGueltig(const tSteuerdatei& steuer, const QString& oeffentlicherSchluessel);

/** Where the update's log lies: "zantorupdatelog.txt" in the user's data folder (the folder is made). */
QString Protokollpfad();

/** The running program's version: four numbers joined by ".", or "?" when the build gave none. */
QString LiesProgrammVersion();

std::optional<tSteuerdatei> LiesSteuerdatei(const QByteArray& inhalt, QString& fehler);
/** Whether `server` is newer than `eigene`: the numbers compared from the left. A version that is no version is never newer. */
bool IstNeuer(const QString& server, const QString& eigene);

/** What a downloaded file is, by its name alone (case does not count). */
enum class tDatei { Steuerdatei, Paket, Unerwartet };
tDatei Dateiart(const QString& name);

/** Whether `signatur` (64 bytes) is an Ed25519 signature over `daten` for `oeffentlicherSchluessel` (Base64 of 32 bytes). */
bool SignaturGueltig(const QByteArray& daten, const QByteArray& signatur, const QString& oeffentlicherSchluessel);

struct tProxy {
    bool An = false;
    QString Host;
    int Port = 0;
    QString Benutzer;
    QString Passwort;
};

struct tOptionen {
    QUrl Adresse;       ///< the control file
    QString CaDatei;    ///< further certificate authorities to trust (PEM), for a school's own server
    QString Zielordner; ///< where the verified installer is left
    QString EigeneVersion;
    QString Updateschluessel;   ///< the key the package is encrypted with
    QString Signaturschluessel; ///< the public key of the key settings
    tProxy Proxy;
    /** A download is given up when no data arrive for this long (the time starts again with every piece). */
    int ZeitlimitMs = 60000;
    /** The update's log ("zantorupdatelog.txt"): each step with its time, the server's address hidden; none when empty. */
    QString Protokoll;
};

struct tErgebnis {
    enum class Art { Installer, KeineNeuere, NeuereVorhanden, Fehler };
    Art Ausgang = Art::Fehler;
    QString Installer;                  ///< the verified installer (`Installer`)
    QString Meldung;                    ///< German, for the user
    QString Version;                    ///< the server's version, when read
    std::optional<tSteuerdatei> Steuer; ///< the control file (`NeuereVorhanden`)
};

/** What `schritt` hears: a line saying what is being done. */
using tSchritt = std::function<void(const QString&)>;
/** Bytes of one download: received and expected (0 while unknown). */
using tFortschritt = std::function<void(qint64 empfangen, qint64 gesamt)>;

/**
 * First step: checks the options and fetches the control file. `NeuereVorhanden` (with the control file)
 * when it names a newer version, `KeineNeuere` or `Fehler`.
 */
tErgebnis PruefeVersion(const tOptionen& optionen, const tSchritt& schritt = {});

/**
 * Second step, for a newer version: fetches the package and its signature (the package's bytes go to
 * `fortschritt`), decrypts the package and checks the signature. On success the installer lies in the
 * target folder; on any failure nothing of it is left there.
 */
tErgebnis LadeUpdate(const tOptionen& optionen, const tSteuerdatei& steuer, const tSchritt& schritt = {}, const tFortschritt& fortschritt = {});

/** Both steps at once: `Installer`, `KeineNeuere` or `Fehler`. */
tErgebnis Pruefe(const tOptionen& optionen, const tSchritt& schritt = {});

/**
 * Before an installer starts: when the installation record names another folder than the one the program
 * runs from (and that folder holds the program), the record is pointed at the running copy, so that the
 * installer updates it, and the user is told. Returns whether the record was changed.
 */
bool PasseInstallationsortAn(const Registrierung& registratur, const QString& arbeitsverzeichnis, Benutzerdialoge& dialoge);

} // namespace Aktualisierung
