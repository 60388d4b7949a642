#pragma once

#include "app/MADat.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QIODevice;

namespace Abrechnungsimport {

/** The line with its separator (";", ",", "|" or tab, whichever is most frequent) replaced by commas. */
QString AnalysiereZeile(const QString& zeile);
/** A month field MMYY (or MYY) as the label "YY/MM"; empty for any other length. */
QString MonatAusFeld(const QString& feld);
/**
 * An hours field of layout 1: more than four characters count hundred-thousandths of an hour and become
 * one decimal ("0000350000" gives "3,5"); "000" becomes empty; anything else stays. Nothing when a long
 * value is not a whole number.
 */
std::optional<QString> StundenAusFeld(const QString& feld);

} // namespace Abrechnungsimport

/** One teacher of a billing file, as the register takes it (hours in the register's form, "3,5"). */
struct tAbrechnungslehrkraft {
    QString Langname;
    QString Vorname;
    QString Geburtsdatum;
    QString Personalnummer;
    QString Schluessel;
    QString Status;
    std::array<QString, 6> Stunden;
    std::array<QString, 6> Merkmale;
};

/** Asked after each teacher read: whether to go on (a progress window whose "Abbrechen" was pressed says no). */
class tLesefortschritt {
public:
    virtual bool Weiter(const QString& detail) = 0;

protected:
    ~tLesefortschritt() = default;
};

/**
 * Reads the billing file of the salary system: a separated text file, either one line per teacher
 * (layout 1) or six lines per teacher, one per month (layout 2). `Oeffne` reads the text and its header
 * (layout, months); `Lies` hands the teachers over one by one. It asks nothing and shows nothing.
 */
class Abrechnungsleser {
public:
    enum class tAusgang { Gelesen, Abgebrochen, Fehler };

    /** Reads the text from the device; false, with `Fehler()`, when it is no billing file. `name` names it in messages. */
    bool Oeffne(QIODevice& geraet, const QString& name);
    /** The same for a file. */
    bool OeffneDatei(const QString& pfad);

    /** 1 or 2. */
    int Format() const { return m_format; }
    /** The file's six months ("YY/MM"; empty where the file has none). */
    const tMonate& Monate() const { return m_monate; }
    /** How many teachers the file holds. */
    int Anzahl() const { return m_anzahl; }
    const QString& Fehler() const { return m_fehler; }

    /**
     * Hands every teacher to `nimm`, top to bottom, asking `fortschritt` after each. Stops at the first
     * bad value (`Fehler()` says which) or when told to. The file's text is given up afterwards.
     */
    tAusgang Lies(const std::function<void(tAbrechnungslehrkraft&&)>& nimm, tLesefortschritt* fortschritt = nullptr);

private:
    bool PruefeKopf();
    /** Line n's fields, split at the line's own separator: a line separated by ";" may carry decimal commas ("3,5" hours). */
    QStringList Felder(qsizetype n) const;
    QStringList NimmFelder(qsizetype n);

    QString m_name;
    /** The file's lines; a line's fields are split when it is read (all fields at once would take many times the file's size). */
    QStringList m_zeilen;
    int m_format = 0;
    tMonate m_monate;
    int m_anzahl = 0;
    QString m_fehler;
};
