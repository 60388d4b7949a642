#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

/** One teacher as read from the school database's table "K_Lehrer". */
struct tLehrer {
    std::int32_t ID = 0;
    QString Kuerzel;
    QString LIDKrz;
    QString Nachname;
    QString Vorname;
    QString Name;
    QString Anrede;
    QString Titel;
    std::int32_t Sortierung = 0;
    QString Geburtsdatum;
    QString Geschlecht;
    QString Rechtsverhaeltnis;
    QString Beschaeftigungsart;
    QString Einsatzstatus;
    double PflichtstdSoll = 0;
    double UnterrichtsStd = 0;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Tel;
    QString Handy;
    QString Email;
    QString Statistik;
    QString SchulFunktion;
    double MehrleistungStd = 0;
    double EntlastungStd = 0;
    double AnrechnungStd = 0;
    double RestStd = 0;
    QString Amtsbezeichnung;
    QString GU_ID;
    QString Faecher;
    QString PersonTyp;
    QString XNMPassword;
    QString ALTPassword;
    QString LKPassword;
    QString PGPPassphrase;
    QString SYMPassphrase;
    QString EMailDienstlich;
    QString ZOFNummer;
    QString VSchluessel;
    QString PANr;
    bool Sichtbar = false;
};

/** The teachers read last, by their ID (a NULL ID is -1); a later row with the same ID replaces the earlier. */
using tDicLehrer = QHash<std::int32_t, tLehrer>;
