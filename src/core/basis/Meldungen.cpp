#include "basis/Meldungen.h"

#include "basis/TextRoutinen.h"

namespace Meldungen {

std::vector<tDialogKnopf> StandardKnoepfe(TMsgDlgButtons knoepfe)
{
    // Ja, Nein and Abbrechen with the Alt letters every German dialog gives them.
    std::vector<tDialogKnopf> ergebnis;
    if (knoepfe.enthaelt(mbOK))
        ergebnis.push_back({QStringLiteral("OK"), idOK});
    if (knoepfe.enthaelt(mbYes))
        ergebnis.push_back({QStringLiteral("&Ja"), idYes});
    if (knoepfe.enthaelt(mbNo))
        ergebnis.push_back({QStringLiteral("&Nein"), idNo});
    if (knoepfe.enthaelt(mbRetry))
        ergebnis.push_back({QStringLiteral("Wiederholen"), idRetry});
    // Abort has no button of its own: it shows as Cancel.
    if (knoepfe.enthaelt(mbCancel) || knoepfe.enthaelt(mbAbort))
        ergebnis.push_back({QStringLiteral("&Abbrechen"), idCancel});
    if (knoepfe.enthaelt(mbClose))
        ergebnis.push_back({QStringLiteral("Schließen"), idClose});
    return ergebnis;
}

void TeileDetails(const QString& text, QString& inhalt, QString& details, bool& hatDetails)
{
    // Only the first tilde splits, so "a~b~c" gives the content "a" and the details "b~c". A tilde
    // at the very end still sets hatDetails, with empty details.
    const qsizetype tilde = text.indexOf(QLatin1Char('~'));
    hatDetails = tilde >= 0;
    if (!hatDetails) {
        inhalt = text;
        details.clear();
        return;
    }
    // inhalt is written before details is cut from text, so a caller must not pass the same string
    // for both.
    inhalt = text.left(tilde);
    details = text.mid(tilde + 1);
}

QString Zeilenumbrueche(const QString& text)
{
    QString t = text;
    // Pairs go first: replacing single carriage returns first would turn each "\r\n" into two line
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

static tDialogInhalt Grundinhalt(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art)
{
    // Title and instruction are shown literally: a backslash followed by n stays a backslash and an n
    // (a folder name may begin with n), so the dialog must never interpret escapes in them.
    // What a file or a helper program put into a message stays readable text of a readable length.
    constexpr qsizetype Laengste = 4000;
    tDialogInhalt d;
    d.Titel = TextRoutinen::Sichtbar(titel, 300);
    d.Anweisung = TextRoutinen::Sichtbar(anweisung, Laengste);
    d.Art = art;
    TeileDetails(TextRoutinen::Sichtbar(inhalt, Laengste), d.Inhalt, d.Details, d.HatDetails);
    return d;
}

tDialogInhalt BereiteTitelMeldungVor(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, TMsgDlgButtons knoepfe)
{
    tDialogInhalt d = Grundinhalt(titel, anweisung, inhalt, art);
    d.Knoepfe = StandardKnoepfe(knoepfe);
    d.AnInhaltAnpassen = true;
    return d;
}

tDialogInhalt BereiteWahlVor(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, const QString& beschriftungen)
{
    tDialogInhalt d = Grundinhalt(titel, anweisung, inhalt, art);
    const QStringList teile = beschriftungen.split(QLatin1Char(','));
    for (int i = 0; i < teile.size(); ++i)
        d.Knoepfe.push_back({teile.at(i), WahlErgebnis(i)});
    return d;
}

} // namespace Meldungen
