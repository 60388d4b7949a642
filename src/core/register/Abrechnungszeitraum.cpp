/*
 * Works out the six month labels of a billing period and sets up a new period in the register. The
 * user picks a start month from a list ending with the current one, and the other labels are
 * counted on from it. Starting a period runs through saving, confirmation, choice of month and
 * archiving before the register is laid out anew, because that last step discards the hours.
 */
#include "register/Abrechnungszeitraum.h"
#include "app/Anwendungsdialoge.h"

#include "app/Auswahl.h"
#include "basis/Benutzerdialoge.h"
#include "basis/TextRoutinen.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "register/Zeitraumarchiv.h"

namespace Abrechnungszeitraum {

namespace {
// Counted from 0, so callers subtract 1 from the calendar month.
const char16_t* const Monatsnamen[12] = {u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
                                         u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
}

// Year 2024 and month 9 give "24/09"; only the month is padded to two digits.
QString Monatsname(int jahr, int monat)
{
    return QString::number(jahr - 2000) + QLatin1Char('/') + QString::number(monat).rightJustified(2, QLatin1Char('0'));
}

// "24/12" counts to month 13, which wraps to "25/01". Parts that are not numbers count as 0, so an
// empty label would give "0/01"; WaehleAbrechnungszeitraum therefore rejects an empty start.
QString NaechsterMonat(const QString& label)
{
    int a = label.section(QLatin1Char('/'), 0, 0).trimmed().toInt();
    int b = label.section(QLatin1Char('/'), 1, 1).trimmed().toInt();
    if (++b > 12) {
        b = 1;
        ++a;
    }
    return QString::number(a) + QLatin1Char('/') + QString::number(b).rightJustified(2, QLatin1Char('0'));
}

// Two full years and the current one up to today's month: in March 2025 that is 12 + 12 + 3 = 27
// entries, oldest first. The label stands before the field separator, where
// WaehleAbrechnungszeitraum cuts it out again.
QStringList MonatsListe(const QDate& heute)
{
    QStringList liste;
    for (int jahr = heute.year() - 2; jahr <= heute.year(); ++jahr) {
        const int bis = jahr == heute.year() ? heute.month() : 12;
        for (int monat = 1; monat <= bis; ++monat)
            liste << Monatsname(jahr, monat) + TextRoutinen::FeldTrenner + QString::fromUtf16(Monatsnamen[monat - 1]) + QLatin1Char(' ') +
                         QString::number(jahr);
    }
    return liste;
}

// "24/10" yields 24/10, 24/11, 24/12, 25/01, 25/02 and 25/03.
tMonate MonateAb(const QString& start)
{
    tMonate monate;
    monate[0] = start;
    for (size_t k = 1; k < monate.size(); ++k)
        monate[k] = NaechsterMonat(monate[k - 1]);
    return monate;
}

bool WaehleAbrechnungszeitraum(tMonate& monate, Anwendungsdialoge& dialoge, const tHeute& heute)
{
    tAuswahlParameter p;
    p.Liste = MonatsListe(heute());
    p.Titel = QStringLiteral("Startmonat wählen");
    p.SpaltenTitel = QStringLiteral("Monat;Hinweis");
    const QString ergebnis = Auswahl::ZeigeAuswahl(dialoge, p);
    if (ergebnis.isEmpty())
        return false;
    const QString start = TextRoutinen::TextVor(TextRoutinen::FeldTrenner, ergebnis, true);
    // A confirmed empty row (there is none here, but the dialog allows it) is no month.
    if (start.isEmpty())
        return false;
    // Assigned only after a valid choice, so a cancelled dialog leaves the caller's months as they
    // were.
    monate = MonateAb(start);
    return true;
}

bool NeuerAbrechnungszeitraum(RegisterModell& modell, tMADat& madat, Anwendungsdialoge& dialoge, const tHeute& heute)
{
    // Unlike before opening a file, Cancel here does not end the action: the next question follows.
    if (modell.IstGeaendert() && Mehrarbeitsdatei::FrageNachAenderung(madat, dialoge) == idYes)
        Mehrarbeitsdatei::Speichern(modell, madat, dialoge);
    if (dialoge.ZeigeMeldung(QStringLiteral("Wollen Sie einen neuen sechsmonatigen Abrechnungszeitraum einrichten?\r"
                                            "Mehrarbeitsstunden, Merkmale und Hinweise werden gelöscht!"),
                             mtConfirmation, {mbYes, mbNo}) != idYes)
        return false;
    if (!WaehleAbrechnungszeitraum(madat.Monate, dialoge, heute))
        return false;
    // The closed period is kept in the archive before its hours go.
    if (QString fehler; !Zeitraumarchiv::Bewahre(modell, madat, fehler)) {
        dialoge.ZeigeMeldung(QStringLiteral("Der abgeschlossene Zeitraum kann nicht aufbewahrt werden: ") + fehler +
                                 QStringLiteral("\rDer neue Abrechnungszeitraum wurde nicht eingerichtet."),
                             mtError, {mbOK});
        return false;
    }
    // Asked before SetUpsgMA, which lays the register out and so would change the answer.
    const bool neu = !modell.IstAngelegt();
    modell.SetUpsgMA(madat.Monate, 1);
    // The first register of a run that opened none gets its boxes as a first start gives them.
    if (neu)
        Programmablauf::VervollstaendigeKaestchen(modell, madat);
    return true;
}

} // namespace Abrechnungszeitraum
