/*
 * Writes the form data of a row and the school's settings into a PDF form and prepares that form
 * for printing. Feldwerte is the one list of field titles and texts; PruefeDarstellung tests its
 * texts against the form without writing, and FuelleFormular writes them through Fueller. A
 * template has to be loaded before the filling, which LadeVorlage does. These three steps report
 * failure as a text, and an empty text means success.
 */
#include "output/Formularfuellung.h"

#include "app/Parameterregeln.h"
#include "basis/Benutzerdialoge.h"
#include "basis/Gebietsschema.h"
#include "basis/TextRoutinen.h"
#include "output/PdfFormular.h"

#include <QFileInfo>

namespace Formularfuellung {

// Becomes the front part of the barcode text in Druckvorbereitung. A trainee's SdU form has no
// identifier, so its barcode text begins with the slash.
QString Formularkennung(const tKolMAZOFDaten& d)
{
    if (d.MTyp == mtSdU)
        return d.IstLAA ? QString() : QStringLiteral("ABes23/201902");
    if (d.MTyp == mtAAC)
        return QStringLiteral("ABes23/202112-Corona");
    return QString();
}

// The kind decides first; the mark "K" matters only for SdU. The question marks are left for a row
// without kind, which PruefeKollegendaten refuses.
QString Lohnart(const tKolMAZOFDaten& d, const tZeile6145_46& z)
{
    if (d.MTyp == mtSdU)
        return z.Merkmal == QStringLiteral("K") ? QStringLiteral("5006") : QStringLiteral("5004");
    if (d.MTyp == mtAAC)
        return QStringLiteral("5007");
    return QStringLiteral("????");
}

// Year and month change places and the slash goes: "26/03" becomes "0326". A text without a slash
// is returned unchanged.
QString Monatscode(const QString& monat)
{
    const qsizetype schraeg = monat.indexOf(QLatin1Char('/'));
    return schraeg < 0 ? monat : monat.mid(schraeg + 1) + monat.left(schraeg);
}

// Writes the hours as three whole digits and two decimals without the comma. With "5006", "7,5"
// becomes "00750"; with "5004" it becomes "00700".
QString Stundencode(const QString& stunden, const QString& lohnart)
{
    QString s = stunden.contains(QLatin1Char(',')) ? stunden : stunden + QStringLiteral(",0");
    const qsizetype komma = s.indexOf(QLatin1Char(','));
    QString ganz = s.left(komma);
    QString bruch = s.mid(komma + 1);
    // These two wage types carry whole hours, so the decimals are dropped, not rounded.
    if (lohnart == QStringLiteral("5004") || lohnart == QStringLiteral("5007"))
        bruch = QStringLiteral("00");
    if (ganz.size() == 2)
        ganz.prepend(QLatin1Char('0'));
    else if (ganz.size() == 1)
        ganz.prepend(QStringLiteral("00"));
    // Further decimals are cut off: "7,125" with "5006" gives "00712".
    if (bruch.size() > 2)
        bruch.truncate(2);
    else if (bruch.isEmpty())
        bruch = QStringLiteral("00");
    else if (bruch.size() == 1)
        bruch += QLatin1Char('0');
    return ganz + bruch;
}

QString Dienststellenzeilen(const QString& dienststelle)
{
    return Parameterregeln::DienststellenZeilen(dienststelle).join(QStringLiteral("\r\n"));
}

// Joins school form, month, whole hours and key: "02", "26/03", "8" and "1" give "02 0326 08 1".
QString ZeileLAA(const tZeile2D& z)
{
    QString stunden = z.Stunden.section(QLatin1Char(','), 0, 0);
    if (stunden.size() == 1)
        stunden.prepend(QLatin1Char('0'));
    return QStringList{z.SchulForm, Monatscode(z.Monat), stunden, z.VSchluessel}.join(QLatin1Char(' '));
}

// The hours go in as they are, since GerundeteStunden has already brought them to three places:
// "0326 012 3".
QString ZeileA(const tZeile2982_83& z)
{
    return QStringList{Monatscode(z.Monat), z.Stunden, z.VSchluessel}.join(QLatin1Char(' '));
}

// The wage type is worked out first because it also decides whether Stundencode keeps the
// decimals. A line with the mark "K" of an SdU row reads "5006 0326 00750".
QString ZeileC(const tKolMAZOFDaten& d, const tZeile6145_46& z)
{
    const QString lohnart = Lohnart(d, z);
    return QStringList{lohnart, Monatscode(z.Monat), Stundencode(z.Stunden, lohnart)}.join(QLatin1Char(' '));
}

QString LadeVorlage(PdfFormular& pdf, const QString& vorlage)
{
    if (vorlage.isEmpty() || !QFileInfo(vorlage).isFile())
        return QStringLiteral("Fehler: Vorlage nicht gefunden: ") + (vorlage.isEmpty() ? QStringLiteral("(keine)") : vorlage);
    QString fehler;
    if (!pdf.Lade(vorlage, fehler))
        return QStringLiteral("Fehler: Vorlage ") + QFileInfo(vorlage).fileName() + QStringLiteral(" kann nicht geladen werden (") + fehler +
               QLatin1Char(')');
    // Stays on only until FuelleFormular has written the fields and switches it off again.
    pdf.SetzeNeedAppearances(true);
    if (pdf.HatFeld(QStringLiteral("ZOF_Ort")))
        pdf.ErneuereAnsicht(QStringLiteral("ZOF_Ort"));
    return QString();
}

namespace {

/** Sets fields and remembers the first value that cannot be shown. */
class Fueller {
public:
    Fueller(PdfFormular& pdf, Benutzerdialoge& dialoge, const QDate& heute)
        : m_pdf(pdf)
        , m_dialoge(dialoge)
        , m_heute(heute)
    {
    }

    // A missing field is shown in a dialog but not remembered, so Fehler stays empty for it. After
    // the first text that cannot be shown no further value is written, yet missing fields are
    // still reported, because that test comes first.
    bool SetzeFeld(const QString& titel, const QString& wert)
    {
        if (!m_pdf.HatFeld(titel)) {
            m_dialoge.ZeigeMeldung(QStringLiteral("Formfeld nicht gefunden: ") + titel, mtError, {mbOK});
            return false;
        }
        if (!m_fehler.isEmpty())
            return false;
        if (const auto grund = m_pdf.NichtDarstellbar(titel, wert)) {
            m_fehler = QStringLiteral("Fehler: ") + *grund;
            return false;
        }
        return m_pdf.SetzeWert(titel, wert);
    }

    // Unlike SetzeFeld, passes silently over a field the form does not have. An empty setting
    // falls back to the text already in the field, and if that is empty too, nothing is written.
    // The place gets today's date appended in either case.
    bool SetzeParameterFeld(const QString& titel, const QString& roh)
    {
        if (!m_pdf.HatFeld(titel))
            return false;
        QString wert = roh.trimmed();
        if (wert.isEmpty())
            wert = m_pdf.Wert(titel).trimmed();
        if (wert.isEmpty())
            return false;
        if (titel == QStringLiteral("ZOF_Ort"))
            wert += QStringLiteral(", ") + m_heute.toString(Gebietsschema::KurzesDatumsformat());
        SetzeFeld(titel, wert);
        return true;
    }

    QString Fehler() const { return m_fehler; }

private:
    PdfFormular& m_pdf;
    Benutzerdialoge& m_dialoge;
    QDate m_heute;
    QString m_fehler;
};

QString Telefon(const tZOFParameter& p)
{
    return TextRoutinen::VerbindeText(p.Telefon.trimmed(), p.Nebenstelle.trimmed(), QStringLiteral(" "), false, false);
}

} // namespace

// The flag in each entry chooses the way it is written: true goes through SetzeParameterFeld,
// where a missing field or an empty value is accepted, false through SetzeFeld, which reports a
// missing field.
QList<tFeldwert> Feldwerte(const tKolMAZOFDaten& d, const tZOFParameter& p, const QDate& heute)
{
    QList<tFeldwert> felder;
    auto parameter = [&felder](const char* titel, const QString& wert) { felder.push_back({QLatin1String(titel), wert, true}); };
    auto person = [&felder](const QString& titel, const QString& wert) { felder.push_back({titel, wert, false}); };
    parameter("ZOF_Schulnummer", p.Schulnummer);
    if (p.AnzahlMinuten != QStringLiteral("04500"))
        parameter("ZOF_Stundentaktung", p.AnzahlMinuten);
    parameter("InVertretung", p.SachlichRichtig);
    parameter("Unterschrift", p.Unterschrift);
    // The field titles differ between the two branches. For trainees the date is not an entry of
    // its own: it is appended to "ZOF_Ort" when that field is written. Their telephone number and
    // extension also go into two fields instead of one.
    if (d.IstLAA) {
        parameter("ZOF_Dienststelle", Dienststellenzeilen(p.Dienststelle));
        parameter("ZOF_Aktenzeichen", p.Aktenzeichen);
        parameter("ZOF_Ort", p.PLZOrt);
        parameter("ZOF_Bearbeiter", p.Bearbeiter);
        parameter("ZOF_Telefon", p.Telefon);
        parameter("ZOF_Nebenstelle", p.Nebenstelle);
    } else {
        parameter("Dienststelle", Dienststellenzeilen(p.Dienststelle));
        parameter("Aktenzeichen", p.Aktenzeichen);
        parameter("Datum", heute.toString(Gebietsschema::KurzesDatumsformat()));
        parameter("E-Mail-Adresse", p.EMailAdresse);
        parameter("Bearbeiter", p.Bearbeiter);
        parameter("Telefon", Telefon(p));
    }
    person(QStringLiteral("ZOF_Nachname"), TextRoutinen::Namensschreibung(d.Nachname));
    person(QStringLiteral("ZOF_Vorname"), TextRoutinen::Namensschreibung(d.Vorname));
    person(QStringLiteral("ZOF_Geburtsdatum"), d.Geb_Datum);
    person(QStringLiteral("ZOF_Personalnummer"), d.ZOFNr);

    // Counts the lines written, not the months, so the form has no gaps: valid months 1, 3 and 6
    // land in rows 1, 2 and 3. Sections A and C can share the counter because
    // Kollegendaten2MADaten fills only one of them for a row.
    int n = 0;
    for (size_t i = 0; i < 6; ++i) {
        if (d.IstLAA) {
            if (d.Dat2D[i].Valid)
                person(QStringLiteral("FeldB_Input%1_1").arg(++n), ZeileLAA(d.Dat2D[i]));
            continue;
        }
        if (d.Dat2982_83[i].Valid) {
            // Raised once before both fields, so that the line and its mark carry the same row
            // number.
            ++n;
            person(QStringLiteral("FeldA_Input%1.1").arg(n), ZeileA(d.Dat2982_83[i]));
            person(QStringLiteral("FeldA_Input%1.2").arg(n), d.Dat2982_83[i].Merkmal);
        }
        if (d.Dat6145_46[i].Valid)
            person(QStringLiteral("FeldC_Input%1.1").arg(++n), ZeileC(d, d.Dat6145_46[i]));
    }
    if (p.KeineMAWeitereSchule)
        person(QStringLiteral("ZOF_Checkbox_Nein"), QStringLiteral("Ja"));
    return felder;
}

// Repeats the trimming and the date suffix of SetzeParameterFeld, so that the text tested is the
// text later written. A change to one has to be made in the other.
QString PruefeDarstellung(const PdfFormular& pdf, const tKolMAZOFDaten& d, const tZOFParameter& p, const QDate& heute)
{
    for (const tFeldwert& f : Feldwerte(d, p, heute)) {
        QString wert = f.Parameter ? f.Wert.trimmed() : f.Wert;
        if (f.Titel == QStringLiteral("ZOF_Ort") && !wert.isEmpty())
            wert += QStringLiteral(", ") + heute.toString(Gebietsschema::KurzesDatumsformat());
        if (const auto grund = pdf.NichtDarstellbar(f.Titel, wert))
            return QStringLiteral("Fehler: ") + *grund;
    }
    return QString();
}

QString FuelleFormular(PdfFormular& pdf, const tKolMAZOFDaten& d, const tZOFParameter& p, const QDate& heute, Benutzerdialoge& dialoge)
{
    if (!pdf.IstGeladen())
        return QStringLiteral("Fehler: keine Vorlage geladen");
    // Clears what the form may still hold for another person. SetzeWert is called directly, so a
    // field this template lacks raises no dialog. The fields of the settings are not cleared,
    // because SetzeParameterFeld falls back to their content.
    for (const char* name : {"ZOF_Nachname", "ZOF_Vorname", "ZOF_Geburtsdatum", "ZOF_Personalnummer"})
        pdf.SetzeWert(QLatin1String(name), QString());
    for (int n = 1; n <= 6; ++n)
        for (const QString& muster : {QStringLiteral("FeldA_Input%1.1"), QStringLiteral("FeldA_Input%1.2"), QStringLiteral("FeldB_Input%1.1"),
                                      QStringLiteral("FeldC_Input%1.1")})
            pdf.SetzeWert(muster.arg(n), QString());
    pdf.SetzeNeedAppearances(true);

    Fueller f(pdf, dialoge, heute);
    // The loop runs on after a failure; Fueller then holds back the remaining values, and the
    // first message is returned at the end.
    for (const tFeldwert& feld : Feldwerte(d, p, heute)) {
        if (feld.Parameter)
            f.SetzeParameterFeld(feld.Titel, feld.Wert);
        else
            f.SetzeFeld(feld.Titel, feld.Wert);
    }
    // Every field carries the appearance the program drew, the empty ones their borders: the saved form
    // looks the same in every viewer and through every print filter. Told to draw the fields anew, CUPS
    // and qpdf drew them empty, and a viewer lost the letters the embedded font did not hold.
    pdf.ErneuereLeereFelder();
    pdf.SetzeNeedAppearances(false);
    return f.Fehler();
}

void Druckvorbereitung(PdfFormular& pdf, const tKolMAZOFDaten& d, Benutzerdialoge& dialoge)
{
    // The date is only used for "ZOF_Ort" in SetzeParameterFeld, which is not called here.
    Fueller f(pdf, dialoge, QDate::currentDate());
    const QString kennung = Formularkennung(d) + QLatin1Char('/') + d.ZOFNr;
    if (pdf.HatFeld(QStringLiteral("ZOF_Barcode_Text"))) {
        f.SetzeFeld(QStringLiteral("ZOF_Barcode_Text"), kennung);
        pdf.SetzeSichtbar(QStringLiteral("ZOF_Barcode_Text"));
    }
    // The asterisks put around the text are the start and stop characters of Code 39.
    if (pdf.HatFeld(QStringLiteral("ZOF_Barcode_9of3"))) {
        // Bars a scanner reads; a text Code 39 cannot carry stays readable as text at least.
        const QString code = QLatin1Char('*') + kennung + QLatin1Char('*');
        QString fehler;
        if (!pdf.SetzeStrichcode(QStringLiteral("ZOF_Barcode_9of3"), code, fehler))
            f.SetzeFeld(QStringLiteral("ZOF_Barcode_9of3"), code);
        pdf.SetzeSichtbar(QStringLiteral("ZOF_Barcode_9of3"));
    }
    QStringList ohneRahmen = {QStringLiteral("ZOF_Personalnummer"), QStringLiteral("ZOF_Schulnummer"), QStringLiteral("ZOF_Stundentaktung")};
    const QStringList muster = {QStringLiteral("FeldA_Input%1.1"), QStringLiteral("FeldA_Input%1.2"),       QStringLiteral("ZOF_Füller_FeldA_%1.2"),
                                QStringLiteral("FeldB_Input%1_1"), QStringLiteral("ZOF_Füller_FeldB_%1.1"), QStringLiteral("FeldC_Input%1.1"),
                                QStringLiteral("FeldC_Input%1.2"), QStringLiteral("ZOF_Füller_FeldC_%1.1")};
    ohneRahmen << QStringLiteral("FeldB_Input1.1") << QStringLiteral("ZOF_Füller_FeldB_1.1");
    for (const QString& m : muster)
        for (int n = 1; n <= 6; ++n)
            ohneRahmen << m.arg(n);
    // The list covers the names of all the forms together, so each one is looked up before its
    // border is removed.
    for (const QString& name : ohneRahmen)
        if (pdf.HatFeld(name))
            pdf.EntferneRahmen(name);
    pdf.LoescheNichtFeldAnnotationen();
}

} // namespace Formularfuellung
