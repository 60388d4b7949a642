/*
 * Checks the form data of one row before a change notification is made of it, and the place its
 * file is to go to. PruefeKollegendaten runs the table of row rules first, then walks the six
 * month lines, and stops at the first broken rule, whose message becomes the refusal.
 * MarkiereLeereMonate uses the same OhneStunden tests as that walk, so a line the check passes
 * over for lack of hours is also marked as one the form leaves out. PruefeAblage stands apart and
 * looks only at the path it is given. Nothing is kept between calls.
 */
#include "output/Exportpruefung.h"

#include "basis/DateiRoutinen.h"
#include "basis/TextRoutinen.h"
#include "basis/ZahlRoutinen.h"
#include "output/Personalnummer.h"
#include "platform/DateiSperre.h"
#include "platform/Dateinamen.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Exportpruefung {

namespace {

/** The text as a whole number (leading blanks allowed); 0 when it is none. */
int Ganzzahl(const QString& text)
{
    // Leading blanks only: Qt would also pass over blanks behind the digits ("1 ").
    qsizetype anfang = 0;
    while (anfang < text.size() && text.at(anfang) == QLatin1Char(' '))
        ++anfang;
    const QString rest = text.mid(anfang);
    // A sign counts as one character before the digits: "-5" reads as -5, while an empty text or a
    // lone sign has no digits left and gives 0.
    const qsizetype ziffern = rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (ziffern >= rest.size() ||
        !std::all_of(rest.begin() + ziffern, rest.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return 0;
    bool ok = false;
    const int wert = rest.toInt(&ok);
    return ok ? wert : 0;
}

// Refuses more than 288 hours, and hours above 0 but below 4 when the line has no mark. The mark
// "#" is how PruefeKollegendaten asks for the range check alone. Section A hours arrive already
// rounded by Kollegendaten2MADaten: 3.5 comes as "004" and passes without a mark, 2.5 comes as
// "002" and needs one.
QString PruefeStunden(const QString& stunden, const QString& merkmal)
{
    // At most two leading zeros go, which undoes the padding to three places: "008" is read as
    // "8", and "000" keeps its last zero. The messages quote the untouched text.
    QString t = stunden;
    for (int i = 0; i < 2 && t.startsWith(QLatin1Char('0')); ++i)
        t.remove(0, 1);
    const double wert = ZahlRoutinen::LiesZahl(t);
    // Beyond the range a number of hours can be written in (the form data keep such a text as it was)
    // is out of range as much as too many hours are.
    if (wert > 288 || wert < -1e9 || !std::isfinite(wert))
        return QStringLiteral("Fehler: Anzahl Stunden (") + stunden + QLatin1Char(')');
    if (merkmal == QStringLiteral("#"))
        return QString();
    QString ohneLeer = merkmal;
    ohneLeer.remove(QLatin1Char(' '));
    if (wert > 0 && wert < 4 && ohneLeer.isEmpty())
        return QStringLiteral("Fehler: Stunden < 4 und Merkmal <> 'V', 'A'  (") + stunden + QLatin1Char(')');
    return QString();
}

// A month line without hours is no line of the form: a trainee's by its whole hours, the others' by
// the number their hours read as.
bool OhneStunden(const tZeile2D& z)
{
    return Ganzzahl(z.Stunden) == 0;
}

bool OhneStunden(const tZeile2982_83& z)
{
    return ZahlRoutinen::LiesZahl(z.Stunden) == 0;
}

bool OhneStunden(const tZeile6145_46& z)
{
    return ZahlRoutinen::LiesZahl(z.Stunden) == 0;
}

// Builds the first day of the month from "yy/MM" and lets LiesDatum judge it: "26/03" becomes
// "01.03.2026", "26/13" gives no date and is refused. The century is written out because LiesDatum
// moves a two-digit year that lies ahead back by a hundred years, and such a month would then pass
// as a past one.
QString PruefeMonat(const QString& monat, const QDate& heute)
{
    const QString text = QStringLiteral("01.") + monat.mid(3, 2) + QStringLiteral(".20") + monat.left(2);
    const auto datum = LiesDatum(text);
    if (!datum)
        return QStringLiteral("Fehler: Monat/Jahr: Falscher Wert (") + monat + QLatin1Char(')');
    // The first of the month is compared, so the running month passes from its first day on.
    if (*datum > heute)
        return QStringLiteral("Fehler: Jahr/Monat: Termin liegt in der Zukunft (") + monat + QLatin1Char(')');
    return QString();
}

// The length counts as well as the number: "04" passes, "4" does not, and 15 is a gap in the
// range.
QString PruefeSchulform(const QString& schulform)
{
    const int wert = Ganzzahl(schulform);
    if (schulform.size() != 2 || !((wert >= 1 && wert <= 14) || wert == 16))
        return QStringLiteral("Fehler: Schulform hat keinen gültigen Wert");
    return QString();
}

using tRegel = QString (*)(const tKolMAZOFDaten&, const tZOFParameter&);

/** The rules for the row and the school, in the order they are checked: empty, or the message of the rule broken. */
constexpr tRegel Zeilenregeln[] = {
    [](const tKolMAZOFDaten&, const tZOFParameter& p) {
        // Passes 100001 to 199999. A text that is no number reads as 0 and falls to the same test.
        const int schule = Ganzzahl(p.Schulnummer);
        return schule <= 100000 || schule >= 200000 ? QStringLiteral("Fehler: Schulnummer ungültig") : QString();
    },
    [](const tKolMAZOFDaten&, const tZOFParameter& p) {
        const int minuten = Ganzzahl(p.AnzahlMinuten);
        return !p.AnzahlMinuten.isEmpty() && (minuten <= 4500 || minuten >= 12001) ? QStringLiteral("Fehler: Anzahl der Minuten je Unterrichtsstunde")
                                                                                   : QString();
    },
    [](const tKolMAZOFDaten& d, const tZOFParameter&) {
        // MTyp is still mtNone when neither of the two kinds is ticked in the register row.
        return d.MTyp != mtSdU && d.MTyp != mtAAC ? QStringLiteral("Fehler: Merkmal \"SdU\" bzw \"AAC\" nicht gesetzt ") : QString();
    },
    [](const tKolMAZOFDaten& d, const tZOFParameter&) {
        return d.Nachname.trimmed().isEmpty() ? QStringLiteral("Fehler: Nachname fehlt") : QString();
    },
    [](const tKolMAZOFDaten& d, const tZOFParameter&) { return d.Vorname.trimmed().isEmpty() ? QStringLiteral("Fehler: Vorname fehlt") : QString(); },
    [](const tKolMAZOFDaten& d, const tZOFParameter&) {
        return LiesDatum(d.Geb_Datum) ? QString() : QStringLiteral("Fehler: Geburtsdatum fehlt bzw. falsch");
    },
    [](const tKolMAZOFDaten& d, const tZOFParameter&) { return Personalnummer::PruefePersonalnummer(d.ZOFNr); },
};

} // namespace

// Needs exactly three parts between the full stops. "1.2." has them, but its empty year fails the
// conversion to a number. The length limits refuse padded parts such as "001", and QDate refuses
// days the month does not have, such as 31.2.
std::optional<QDate> LiesDatum(const QString& text)
{
    const QStringList teile = text.trimmed().split(QLatin1Char('.'));
    if (teile.size() != 3)
        return std::nullopt;
    bool okT = false, okM = false, okJ = false;
    const int tag = teile.at(0).toInt(&okT);
    const int monat = teile.at(1).toInt(&okM);
    int jahr = teile.at(2).toInt(&okJ);
    if (!okT || !okM || !okJ || teile.at(2).size() > 4 || teile.at(0).size() > 2 || teile.at(1).size() > 2)
        return std::nullopt;
    if (teile.at(2).size() <= 2) {
        // A two-digit year means the nearest century that does not lie ahead.
        const int jetzt = QDate::currentDate().year();
        // In a current year 2030, "30" stays 2030 and "31" becomes 1931.
        jahr += 2000;
        if (jahr > jetzt)
            jahr -= 100;
    }
    const QDate d(jahr, monat, tag);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

tPruefergebnis PruefeKollegendaten(const tKolMAZOFDaten& d, const tZOFParameter& p, const std::function<QDate()>& heute)
{
    const auto fehler = [](QString meldung) { return tPruefergebnis::Abgelehnt(std::move(meldung)); };
    // The order of the table decides which message a row with several faults gets. No month line
    // is looked at until all of these rules have passed.
    for (const tRegel& regel : Zeilenregeln)
        if (QString f = regel(d, p); !f.isEmpty())
            return fehler(std::move(f));

    // Asked once, so that all six lines are held against the same day even if midnight falls
    // within the check.
    const QDate tag = heute();
    double summe = 0;
    for (size_t i = 0; i < 6; ++i) {
        if (d.IstLAA) {
            const tZeile2D& z = d.Dat2D[i];
            if (OhneStunden(z))
                continue;
            if (QString f = PruefeSchulform(z.SchulForm); !f.isEmpty())
                return fehler(std::move(f));
            // Two characters are the limit for a trainee's hours: "99" passes, while "100" and
            // "-05" are refused for their length.
            const QString text = z.Stunden.size() == 1 ? QLatin1Char('0') + z.Stunden : z.Stunden;
            if (text.size() > 2)
                return fehler(QStringLiteral("Fehler: Anzahl Stunden (") + z.Stunden + QLatin1Char(')'));
            if (QString f = PruefeMonat(z.Monat, tag); !f.isEmpty())
                return fehler(std::move(f));
            summe += Ganzzahl(z.Stunden);
            continue;
        }
        const tZeile2982_83& a = d.Dat2982_83[i];
        const tZeile6145_46& c = d.Dat6145_46[i];
        if (a.Valid && !OhneStunden(a)) {
            // An empty key reads as 0 and is refused. The mark test below knows capitals only,
            // which fits because Kollegendaten2MADaten turns the mark into upper case.
            const int schluessel = Ganzzahl(a.VSchluessel);
            if (schluessel < 1 || schluessel > 4)
                return fehler(QStringLiteral("Fehler: Vergütungsschlüssel (") + a.VSchluessel + QLatin1Char(')'));
            if (!a.Merkmal.isEmpty() && !a.Merkmal.startsWith(QLatin1Char('A')) && !a.Merkmal.startsWith(QLatin1Char('V')))
                return fehler(QStringLiteral("Fehler: Merkmal (") + a.Merkmal + QLatin1Char(')'));
            if (QString f = PruefeStunden(a.Stunden, a.Merkmal); !f.isEmpty())
                return fehler(std::move(f));
            if (QString f = PruefeMonat(a.Monat, tag); !f.isEmpty())
                return fehler(std::move(f));
            summe += ZahlRoutinen::LiesZahl(a.Stunden);
        }
        if (c.Valid && !OhneStunden(c)) {
            // "#" stands in for the line's own mark, so the minimum of four hours does not apply
            // in section C. The mark itself is not tested here, which lets through the "K" that
            // Lohnart looks for.
            if (QString f = PruefeStunden(c.Stunden, QStringLiteral("#")); !f.isEmpty())
                return fehler(std::move(f));
            if (QString f = PruefeMonat(c.Monat, tag); !f.isEmpty())
                return fehler(std::move(f));
            summe += ZahlRoutinen::LiesZahl(c.Stunden);
        }
    }
    // The sum is still 0 when every line was passed over, for example when none of the row's month
    // cells held hours.
    if (summe == 0)
        return fehler(QStringLiteral("Fehler: keine Mehrarbeit"));
    return tPruefergebnis::Besteht();
}

// Valid is only ever cleared here, so a line that was not filled stays out. Feldwerte numbers the
// valid lines without gaps, so a month cleared here moves the later ones up a row. FN is not
// rebuilt: the file name keeps the months it was made with.
void MarkiereLeereMonate(tKolMAZOFDaten& d)
{
    for (size_t i = 0; i < 6; ++i) {
        if (d.IstLAA) {
            d.Dat2D[i].Valid &= !OhneStunden(d.Dat2D[i]);
            continue;
        }
        d.Dat2982_83[i].Valid &= !OhneStunden(d.Dat2982_83[i]);
        d.Dat6145_46[i].Valid &= !OhneStunden(d.Dat6145_46[i]);
    }
}

tPruefergebnis PruefeAblage(const QString& datei)
{
    const QFileInfo info(datei);
    const QFileInfo ordner(info.absolutePath());
    const auto fehler = [](QString meldung) { return tPruefergebnis::Abgelehnt(std::move(meldung)); };
    if (DateiSperre::DateiInBenutzung(datei))
        return fehler(QStringLiteral("Fehler: Datei ") + info.fileName() + QStringLiteral(" ist gesperrt"));
    // Has to come before the write test: a missing folder is not writable either and would get the
    // wrong message.
    if (!ordner.isDir())
        return fehler(QStringLiteral("Fehler: Der Ordner ") + TextRoutinen::InAnfuehrung(QDir::toNativeSeparators(ordner.absoluteFilePath())) +
                      QStringLiteral(" ist nicht vorhanden"));
    if (!ordner.isWritable())
        return fehler(QStringLiteral("Fehler: In den Ordner ") + TextRoutinen::InAnfuehrung(QDir::toNativeSeparators(ordner.absoluteFilePath())) +
                      QStringLiteral(" kann nicht geschrieben werden"));
    if (!Dateinamen::PasstInsDateisystem(info.fileName()))
        return fehler(QStringLiteral("Fehler: Der Dateiname ") + TextRoutinen::InAnfuehrung(info.fileName()) +
                      QStringLiteral(" ist zu lang für das Dateisystem"));
    return tPruefergebnis::Besteht();
}

} // namespace Exportpruefung
