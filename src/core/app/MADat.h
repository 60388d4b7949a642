#pragma once

#include <QString>

#include <array>
#include <cstdint>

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
    bool KeineMAWeitereSchule = false;
    QString SachlichRichtig;
    QString Unterschrift;
};

/**
 * The central state of one run, shared by all parts of the program. One instance lives for the whole
 * run; the program entry owns it and hands it to whoever needs it.
 */
struct tMADat {
    QString PDFPath;
    QString MAPath;
    QString AbrPath;
    QString AbrechnungsDatei;
    tMonate Monate;
    QString MADatei;
    QString ZOFVorlage;
    QString ZOFLAAVorlage;
    QString ZOFAACVorlage;
    std::int32_t MAPrinterModus = 0;
    std::int32_t MAPrinterIndex = -1;
    QString MAuswahl = QStringLiteral("JJJJJJ");
    QString KAuswahl = QStringLiteral("alle");
    bool AutoFilter = false;
    bool MerkmalSetzen = true;
    std::int32_t HelpModus = 0;
    std::int32_t IconSet = 0;
    std::int32_t Design = 0;
    std::int32_t ZeichenGroesse = 0;
    std::uint32_t MarkierungsBalkenFarbe = 0;
    std::uint32_t SpaltenwechselFarbe = 0;
    std::uint32_t ZeilenwechselFarbe = 0xFAFAFA;
    QString BildschirmFont = QStringLiteral("Segoe UI");
    QString CryptKey;
    std::int32_t ZOFExportZiel = 0;
    std::int32_t ImportFormat = 0;
    bool PDFDrucken = false;
    bool ZOFKorrekturModus = false;
    tZOFParameter ZOFParameter;
};
