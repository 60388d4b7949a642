#include "app/Parameterregeln.h"

#include "app/Anwendungsdialoge.h"
#include "app/Formularfelder.h"

#include "app/Auswahl.h"
#include "basis/Benutzerdialoge.h"
#include "basis/TextRoutinen.h"

#include <algorithm>

namespace Parameterregeln {

QStringList Schulformen()
{
    // The same keys are accepted by the range test in SetzeFormularfeld, so a key added or dropped
    // here needs that test changed too.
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
    // The key leads each entry and has two digits, so sorting the text sorts by key: "09" comes
    // before "10".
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

// Empty lines in the middle survive: "A~~B~" gives A, an empty line and B. An empty text splits
// into one empty piece, which is dropped, so the list is empty.
QStringList DienststellenZeilen(const QString& dienststelle)
{
    QStringList zeilen = dienststelle.split(QLatin1Char('~'));
    // "A~B~" gives the pieces A, B and an empty rest after the last "~", which is no line.
    if (!zeilen.isEmpty() && zeilen.constLast().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// The "~" after the last line lets an empty last line survive the way back: A and an empty line
// give "A~~", which DienststellenZeilen cuts into the same two lines.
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

QList<QPair<QString, QString>> Formulardaten(const tZOFParameter& p)
{
    QList<QPair<QString, QString>> daten;
    for (const Formularfelder::tFeld& f : Formularfelder::Felder)
        daten.append({QString::fromUtf16(f.Name), Formularfelder::Wert(f, p)});
    return daten;
}

QString SetzeFormularfeld(tMADat& madat, const QString& name, const QString& wert, Benutzerdialoge& dialoge)
{
    const Formularfelder::tFeld* feld = Formularfelder::Finde(name);
    if (!feld) {
        QStringList felder;
        for (const Formularfelder::tFeld& f : Formularfelder::Felder)
            felder << QString::fromUtf16(f.Name);
        return QStringLiteral("Unbekanntes Feld: ") + name + QStringLiteral(". Gültige Felder: ") + felder.join(QStringLiteral(", "));
    }
    if (QString fehler = Formularfelder::Pruefe(*feld, wert); !fehler.isEmpty())
        return fehler;
    tZOFParameter& p = madat.ZOFParameter;
    if (feld->Schalter) {
        const QString w = wert.trimmed().toLower();
        p.*(feld->Schalter) = w == QStringLiteral("1") || w == QStringLiteral("j") || w == QStringLiteral("ja");
    } else {
        p.*(feld->Text) = feld->Regel == Formularfelder::tRegel::Minuten ? AnzahlMinuten(wert, madat.MerkmalSetzen, dialoge) : wert;
    }
    return QString();
}

} // namespace Parameterregeln
