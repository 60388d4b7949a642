#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <vector>

/** Kind of a message; decides the icon of the dialog. */
enum TMsgDlgType : std::uint8_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

/** One flag of a button set; the value is the bit number. */
enum TMsgDlgBtn : std::uint8_t {
    mbYes = 0,
    mbNo = 1,
    mbOK = 2,
    mbCancel = 3,
    mbAbort = 4,
    mbRetry = 5,
    mbIgnore = 6,
    mbAll = 7,
    mbNoToAll = 8,
    mbYesToAll = 9,
    mbHelp = 10,
    mbClose = 11
};

/** A set of button flags, as callers pass it: `{mbYes, mbNo, mbCancel}`. */
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> knoepfe)
    {
        for (auto k : knoepfe)
            m_bits |= static_cast<std::uint16_t>(1u << k);
    }
    constexpr bool enthaelt(TMsgDlgBtn k) const { return (m_bits & (1u << k)) != 0; }
    constexpr std::uint16_t bits() const { return m_bits; }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    std::uint16_t m_bits = 0;
};

/** Result numbers of the dialogs (the identifiers of the standard dialog buttons). */
enum TDialogErgebnis : int { idOK = 1, idCancel = 2, idRetry = 4, idYes = 6, idNo = 7, idClose = 8 };

/** Result of the choice dialog for the caption at index i. */
constexpr int WahlErgebnis(int index)
{
    return 100 + index;
}

/** One button as the dialog shows it. */
struct tDialogKnopf {
    QString Beschriftung;
    int Ergebnis = 0;
    bool operator==(const tDialogKnopf&) const = default;
};

/** Everything a task dialog shows, prepared from the caller's arguments. */
struct tDialogInhalt {
    QString Titel;
    QString Anweisung;
    QString Inhalt;
    QString Details;
    bool HatDetails = false;
    TMsgDlgType Art = mtInformation;
    std::vector<tDialogKnopf> Knoepfe;
    bool AnInhaltAnpassen = false;
};

namespace Meldungen {

/** Caption of the expander while the details are hidden / shown. */
inline const QString MehrText = QStringLiteral("mehr ...");
inline const QString WenigerText = QStringLiteral("weniger ...");

/** The standard buttons a flag set shows, in the order the dialog places them. */
std::vector<tDialogKnopf> StandardKnoepfe(TMsgDlgButtons knoepfe);

/** Splits a content at its first tilde into content and expandable details. */
void TeileDetails(const QString& text, QString& inhalt, QString& details, bool& hatDetails);

/** Content texts break lines with carriage returns; this gives the text with plain line breaks. */
QString Zeilenumbrueche(const QString& text);

tDialogInhalt BereiteTitelMeldungVor(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, TMsgDlgButtons knoepfe);

/** Captions are split at every comma and only there; button i answers 100 + i. */
tDialogInhalt BereiteWahlVor(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, const QString& beschriftungen);

} // namespace Meldungen
