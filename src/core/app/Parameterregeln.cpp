#include "app/Parameterregeln.h"
#include "app/Anwendungsdialoge.h"

#include "app/Auswahl.h"
#include "basis/Benutzerdialoge.h"
#include "basis/TextRoutinen.h"

#include <algorithm>

namespace Parameterregeln {

QStringList Schulformen()
{
    static const std::pair<const char16_t*, const char16_t*> formen[] = {
        {u"01", u"öffentliche Grundschulen"},
        {u"02", u"öffentliche Hauptschulen"},
        {u"03", u"öffentliche Realschulen (ohne Abendrealschulen)"},
        {u"04", u"öffentliche Gymnasien (ohne Abendgymnasien)"},
        {u"05", u"öffentliche Kollegs (Institute zur Erlangung der Hochschulreife)"},
        {u"06", u"Landesinstitut für Qualifizierung"},
        {u"07", u"öffentliche Gesamtschulen"},
        {u"08", u"öffentliche Förderschulen"},
        {u"09", u"öffentliche Berufskollegs (ohne Abendeinrichtungen)"},
        {u"10", u"Sekundarschulen"},
        {u"11", u"Abendrealschulen"},
        {u"12", u"Abendeinrichtung der öffentlichen Berufskollegs"},
        {u"13", u"Abendgymnasien"},
        {u"14", u"Fachgruppen für die Oberstufen"},
        {u"16", u"Mentorentätigkeit für Musikpädagogik"},
    };
    QStringList liste;
    for (const auto& [schluessel, text] : formen)
        liste << QString::fromUtf16(schluessel) + TextRoutinen::FeldTrenner + QString::fromUtf16(text);
    liste.sort();
    return liste;
}

std::optional<QString> WaehleSchulform(Anwendungsdialoge& dialoge, const QString& aktuell)
{
    tAuswahlParameter p;
    p.Liste = Schulformen();
    p.Titel = QStringLiteral("Schulform wählen");
    p.SpaltenTitel = QStringLiteral("Krz;Schulform");
    p.Vorauswahl = aktuell;
    const QString ergebnis = Auswahl::ZeigeAuswahl(dialoge, p);
    if (ergebnis.isEmpty())
        return std::nullopt;
    return TextRoutinen::TextVor(TextRoutinen::FeldTrenner, ergebnis, true);
}

QStringList DienststellenZeilen(const QString& dienststelle)
{
    QStringList zeilen = dienststelle.split(QLatin1Char('~'));
    // "A~B~" gives the pieces A, B and an empty rest after the last "~", which is no line.
    if (!zeilen.isEmpty() && zeilen.constLast().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

QString Dienststelle(const QStringList& zeilen)
{
    QString text;
    for (const QString& zeile : zeilen)
        text += zeile + QLatin1Char('~');
    return text;
}

QString AnzahlMinuten(const QString& eingabe, bool merkmalSetzen, Benutzerdialoge& dialoge)
{
    if (!merkmalSetzen)
        return eingabe;
    QString wert = eingabe;
    QString meldung;
    if (wert.size() == 2)
        wert = QLatin1Char('0') + wert + QStringLiteral("00");
    if (wert.size() == 3)
        wert += QStringLiteral("00");
    if (wert != eingabe)
        meldung = eingabe + QStringLiteral(" -> ") + wert;
    if (wert == QStringLiteral("04500")) {
        wert.clear();
        meldung = QStringLiteral("Die Standardtaktung (45-Minuten) wird nicht erfasst.");
    }
    // An entry that was already in the stored form ("06000") changed nothing and is not reported.
    if (!meldung.isEmpty() && meldung != wert)
        dialoge.ZeigeTitelMeldung(QStringLiteral("Eingabe Standardtaktung"), QStringLiteral("Eingabefehler: Standardtaktung wurde geändert"), meldung,
                                  mtInformation, {mbOK});
    return wert;
}

namespace {

/** A text field of the form data with its limits. */
struct tTextfeld {
    const char16_t* Name;
    QString tZOFParameter::*Feld;
    int Laenge; ///< at most this many characters; 0: no limit
    bool NurZiffern;
};

constexpr tTextfeld Textfelder[] = {
    {u"Dienststelle", &tZOFParameter::Dienststelle, 0, false}, {u"Aktenzeichen", &tZOFParameter::Aktenzeichen, 0, false},
    {u"Bearbeiter", &tZOFParameter::Bearbeiter, 0, false},     {u"Telefon", &tZOFParameter::Telefon, 0, false},
    {u"Nebenstelle", &tZOFParameter::Nebenstelle, 0, false},   {u"PLZOrt", &tZOFParameter::PLZOrt, 0, false},
    {u"EMailAdresse", &tZOFParameter::EMailAdresse, 0, false}, {u"Schulnummer", &tZOFParameter::Schulnummer, 6, false},
    {u"Schulform", &tZOFParameter::Schulform, 2, true},        {u"AnzahlMinuten", &tZOFParameter::AnzahlMinuten, 5, true},
};
constexpr const char16_t* NachMinuten[] = {u"KeineMAWeitereSchule", u"SachlichRichtig", u"Unterschrift"};

} // namespace

QList<QPair<QString, QString>> Formulardaten(const tZOFParameter& p)
{
    QList<QPair<QString, QString>> daten;
    for (const tTextfeld& f : Textfelder)
        daten.append({QString::fromUtf16(f.Name), p.*(f.Feld)});
    daten.append({QString::fromUtf16(NachMinuten[0]), p.KeineMAWeitereSchule ? QStringLiteral("1") : QStringLiteral("0")});
    daten.append({QString::fromUtf16(NachMinuten[1]), p.SachlichRichtig});
    daten.append({QString::fromUtf16(NachMinuten[2]), p.Unterschrift});
    return daten;
}

QString SetzeFormularfeld(tMADat& madat, const QString& feld, const QString& wert, Benutzerdialoge& dialoge)
{
    tZOFParameter& p = madat.ZOFParameter;
    // A line break would start a new line of the settings file (a section or key of its own).
    if (std::any_of(wert.begin(), wert.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("Der Wert für ") + feld + QStringLiteral(" enthält einen Zeilenumbruch oder ein Steuerzeichen; das ist nicht erlaubt.");
    if (feld == QStringLiteral("KeineMAWeitereSchule")) {
        const QString w = wert.trimmed().toLower();
        if (w == QStringLiteral("1") || w == QStringLiteral("j") || w == QStringLiteral("ja"))
            p.KeineMAWeitereSchule = true;
        else if (w == QStringLiteral("0") || w == QStringLiteral("n") || w == QStringLiteral("nein"))
            p.KeineMAWeitereSchule = false;
        else
            return QStringLiteral("Ungültiger Wert für KeineMAWeitereSchule: ") + TextRoutinen::InAnfuehrung(wert) + QStringLiteral(" (1 oder 0)");
        return QString();
    }
    if (feld == QStringLiteral("SachlichRichtig") || feld == QStringLiteral("Unterschrift")) {
        (feld == QStringLiteral("Unterschrift") ? p.Unterschrift : p.SachlichRichtig) = wert;
        return QString();
    }
    for (const tTextfeld& f : Textfelder) {
        if (feld != QString::fromUtf16(f.Name))
            continue;
        if (f.Laenge > 0 && wert.size() > f.Laenge)
            return QStringLiteral("Der Wert für ") + feld + QStringLiteral(" ist zu lang: höchstens ") + QString::number(f.Laenge) +
                   QStringLiteral(" Zeichen.");
        if (f.NurZiffern && !wert.isEmpty() && !std::all_of(wert.begin(), wert.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return QStringLiteral("Der Wert für ") + feld + QStringLiteral(" darf nur Ziffern enthalten.");
        // The office knows the school forms 01 to 14 and 16; any other fails every trainee's export.
        if (f.Feld == &tZOFParameter::Schulform && !wert.isEmpty() &&
            (wert.size() != 2 || wert.toInt() < 1 || wert.toInt() > 16 || wert.toInt() == 15))
            return QStringLiteral("Ungültige Schulform: ") + TextRoutinen::InAnfuehrung(wert) + QStringLiteral(" (01 bis 14 oder 16)");
        p.*(f.Feld) = f.Feld == &tZOFParameter::AnzahlMinuten ? AnzahlMinuten(wert, madat.MerkmalSetzen, dialoge) : wert;
        return QString();
    }
    QStringList felder;
    for (const auto& [name, feldwert] : Formulardaten(p))
        felder << name;
    return QStringLiteral("Unbekanntes Feld: ") + feld + QStringLiteral(". Gültige Felder: ") + felder.join(QStringLiteral(", "));
}

} // namespace Parameterregeln
