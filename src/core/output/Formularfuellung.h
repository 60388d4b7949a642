#pragma once

#include "output/Formulardaten.h"

#include <QDate>

class Benutzerdialoge;
class PdfFormular;

/** Writing a teacher's form data into a change-notification template. */
namespace Formularfuellung {

/** The office's name of the form version ("ABes23/201902", "ABes23/202112-Corona" or empty). */
QString Formularkennung(const tKolMAZOFDaten& daten);
/** The wage type of a section-C line: 5006 class trips, 5004 other SdU hours, 5007 AAC. */
QString Lohnart(const tKolMAZOFDaten& daten, const tZeile6145_46& zeile);
/** "YY/MM" as "MMYY". */
QString Monatscode(const QString& monat);
/** The five-digit hours code of a section-C line: three digits of hours, two of hundredths. */
QString Stundencode(const QString& stunden, const QString& lohnart);
/** The department setting, its "~"-separated parts as lines. */
QString Dienststellenzeilen(const QString& dienststelle);
QString ZeileLAA(const tZeile2D& zeile);
QString ZeileA(const tZeile2982_83& zeile);
QString ZeileC(const tKolMAZOFDaten& daten, const tZeile6145_46& zeile);

/** Loads a template for filling; empty, or a message beginning "Fehler: " naming the cause. */
QString LadeVorlage(PdfFormular& pdf, const QString& vorlage);

/** A value of the form: the field's title, the value, and whether the template's own value stands in for an empty one. */
struct tFeldwert {
    QString Titel;
    QString Wert;
    bool Parameter = false;
};

/** The fields of the form and their values, in the order they are filled (the school's parameters first). */
QList<tFeldwert> Feldwerte(const tKolMAZOFDaten& daten, const tZOFParameter& parameter, const QDate& heute);

/**
 * The first value the form cannot show ("Fehler: Das Zeichen … kann im Formularfeld … nicht dargestellt
 * werden"), as the filling would end with it; empty when every value can be shown. Needs no template.
 */
QString PruefeDarstellung(const PdfFormular& pdf, const tKolMAZOFDaten& daten, const tZOFParameter& parameter, const QDate& heute);

/**
 * Fills the loaded template with the row's data and the school's parameters. A missing person, line or
 * check-box field is reported ("Formfeld nicht gefunden: …") and skipped. Returns empty, or a message
 * beginning "Fehler: " when a value cannot be shown in its field (then nothing should be saved).
 */
QString FuelleFormular(PdfFormular& pdf, const tKolMAZOFDaten& daten, const tZOFParameter& parameter, const QDate& heute, Benutzerdialoge& dialoge);

/** Barcode fields, borders removed and annotations deleted: for a direct print only, never saved. */
void Druckvorbereitung(PdfFormular& pdf, const tKolMAZOFDaten& daten, Benutzerdialoge& dialoge);

} // namespace Formularfuellung
