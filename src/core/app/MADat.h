#pragma once

#include "app/Lehrer.h"
#include "platform/Dateistand.h"
#include "platform/Registersperre.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

/** The six month captions "YY/MM" of a billing period, month 1 first. */
using tMonate = std::array<QString, 6>;

/** The form parameters of the school. */
struct tZOFParameter {
    QString Dienststelle;
    QString Aktenzeichen;
    QString Bearbeiter;
    QString Telefon;
    QString Nebenstelle;
    QString PLZOrt;
    QString EMailAdresse;
    QString Schulnummer;
    QString Schulform;
    QString AnzahlMinuten;
    bool KeineMAWeitereSchule = true;
    QString SachlichRichtig;
    QString Unterschrift;
};

/** How the school database is reached. */
enum tZugriffTyp : std::uint8_t { ztUDL = 0, ztMDB = 1, ztZentral = 2 };

struct tDBUser {
    QString B_LoginName;
    QString B_PW;
};

/** A user of the central server. */
struct tQuendozentralUser {
    QString SchulNr;
    QString B_LoginName;
    QString B_Name;
    QString B_PW;
    QString B_Privileges;
};

/** The access to the school database. */
struct tQuendoZugriff {
    tZugriffTyp ZugriffTyp = ztMDB;
    bool IstMDBDatei = false; ///< set on every open: the data source is an Access file
    bool MobilModus = false;
    QString DBDateiname;        ///< the data link file or the Access file
    QString Intern_DBDateiname; ///< the school-internal key tables
    tDBUser DBUser;             ///< user and password for a database server
    tQuendozentralUser ZentralUser;
    QString SchulNrEigner; ///< the school whose rows the central server gives
    QString QuendoDir;
    QString CS; ///< the connection string of the last open
    QString Intern_CS;
    QString GroupDir;
    QString PrivateDir;
    QString KeytabsDir;
    QString Fehler;
};

struct tIntBenutzer {
    QString BN;
    QString PW;
    bool UV = false;
};

struct tAdmindaten {
    QString AdminPasswort;
    QString SchulNummerChecked;
    std::array<tIntBenutzer, 3> IntBenutzer;
    tQuendoZugriff QuendoZugriff;
    QString B_SchulNummer;
    QString B_Dienststelle;
};

/** The web proxy of the school's network ("Proxy.ini" in the start folder). */
struct tProxyVD {
    bool UseProxy = false;
    QString ProxyHost;
    int ProxyPort = -1;
    QString ProxyUserID;
    QString ProxyUserPW;
    int ProxyType = -1;
};

/** The signed-in user. */
struct tBenutzerdaten {
    QString B_LoginName;
    QString B_Name;
    QString B_PW;
    QString B_UserPrivileges;
    QString B_AbtKlassen;
    bool B_InternUser = false;
    bool B_InternAdmin = false;
    bool B_QuendoAdmin = false;
    bool B_AppRechte = false;
    bool B_AppRechte2 = false;
};

/** Window placement and table layout of the main window. */
struct tFormular {
    int L = 0;
    int T = 0;
    int W = 800;
    int H = 600;
    int ZoomFaktor = 0;
    /** The window was maximised; L, T, W, H are then the place it returns to. */
    bool Maximiert = false;
    bool MenueAnzeige = true;
    int MenueSeite = 0;
    int SB1 = -1;
    std::array<int, 5> Aufteilung{-1, -1, -1, -1, -1};
    std::array<QString, 3> asgSettings;
    std::array<QString, 3> asgSortSettings;
};

/** Where the program's files go and come from. */
struct tPfade {
    QString PDFPath;
    QString MAPath;
    QString AbrPath;
    QString AbrechnungsDatei;
    QString ZOFVorlage;
    QString ZOFLAAVorlage;
    QString ZOFAACVorlage;
};

/** How the windows look. */
struct tDarstellung {
    std::int32_t HelpModus = 0;
    std::int32_t IconSet = 0;
    std::int32_t Design = 6;
    std::int32_t ZeichenGroesse = 9;
    // Colours as Windows stores them: red in the low byte, then green and blue; a top byte FF names a
    // system colour.
    std::int32_t MarkierungsBalkenFarbe = -16777194;
    std::int32_t SpaltenwechselFarbe = 0;
    std::int32_t ZeilenwechselFarbe = 0xFAFAFA;
    QString BildschirmFont = QStringLiteral("Segoe UI");
};

/** The register file open in this run, and what is kept of its state between runs. */
struct tRegisterstand {
    tMonate Monate;
    QString MADatei;
    /**
     * The register the user left to the program that edits it, while `MADatei` names none: the settings
     * keep naming it for the next start.
     */
    QString MADateiNichtGeoeffnet;
    /**
     * The school folder the settings were written for, when it is not the one of this start (the folder
     * was copied or moved) and paths inside it were taken from this start's folder; empty otherwise.
     */
    QString FruehererSchulordner;
    /** The register file as the program last read or wrote it (not saved with the settings). */
    tDateistand MADateiStand;
    /** The lock of the register while this program has it open for editing; none while it is open read-only. */
    std::shared_ptr<Registersperre> Sperre;
    /** The register was opened read-only (another program edits it): a save goes under another name. */
    bool NurLesen = false;
    /** A closed period shown from the archive (read-only; `MADatei` names none meanwhile): its file. */
    QString Archiv;
    /** How many earlier versions of the register each save keeps (0: none). */
    std::int32_t AnzahlSicherungen = 20;
    QString MAuswahl = QStringLiteral("JJJJJJ");
    QString KAuswahl = QStringLiteral("alle");
    bool AutoFilter = false;
    bool MerkmalSetzen = true;
    std::int32_t ImportFormat = 0;
};

/** How change notifications leave the program. */
struct tDruck {
    std::int32_t MAPrinterModus = 0;
    std::int32_t MAPrinterIndex = -1;
    /**
     * The printer `MAPrinterIndex` named when it was chosen: the list of printers may change between runs
     * (a queue added or removed), and then the position names another printer. Empty: none chosen by name.
     */
    QString MAPrinterName;
    std::int32_t ZOFExportZiel = 0;
    bool PDFDrucken = false;
    bool ZOFKorrekturModus = false;
};

/**
 * The central state of one run, shared by all parts of the program. One instance lives for the whole
 * run; the program entry owns it and hands it to whoever needs it. Its parts are handed on alone to code
 * that reads no more than one of them.
 */
struct tMADat : tPfade, tDarstellung, tRegisterstand, tDruck {
    tBenutzerdaten Benutzerdaten;
    tFormular FormularFenster;
    QString CryptKey;
    tZOFParameter ZOFParameter;
    tAdmindaten Admindaten;
    tDicLehrer dicLehrer;
    tProxyVD ProxyVD;
};
