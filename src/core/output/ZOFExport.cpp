/*
 * Turns register rows into filled PDF notifications, or only tests whether that would succeed, and
 * leaves the outcome as a hint text in the row. Single-row and batch exports both run through
 * ZOFExport, which corrects and reads the row, checks it, and hands it to Schreibe once nothing
 * refuses it. The mode picked in the dialog is also kept in tMADat. A batch lends tUmgebung a
 * Stapelablage and a Formularwerkstatt for its duration; their presence switches Schreibe from
 * saving directly to handing over bytes. Files of a batch are therefore settled only after its row
 * loop, when failures replace the hints written earlier.
 */
#include "output/ZOFExport.h"

#include "basis/Benutzerdialoge.h"
#include "output/Begleitliste.h"
#include "output/Exportpruefung.h"
#include "output/Formularfuellung.h"
#include "output/Formularwerkstatt.h"
#include "output/PdfFormular.h"
#include "platform/Stapelablage.h"
#include "register/RegisterModell.h"
#include "register/Zellregeln.h"

#include <QFileInfo>

namespace ZOFExport {

namespace {

// Shared by the direct save and the late failures of a batch, so both leave the same wording in
// the hint column.
tPruefergebnis NichtGespeichert(const QString& fehler)
{
    return tPruefergebnis::Abgelehnt(QStringLiteral("Fehler: PDF-Datei kann nicht gespeichert werden (") + fehler + QLatin1Char(')'));
}

} // namespace

tModus WaehleModus(Benutzerdialoge& dialoge)
{
    // The answer is 100 plus the button's position in the caption list: "Drucker" is second and
    // gives 101. "Abbrechen" would be 103 and lands in the default branch, like a closed dialog.
    switch (dialoge.ZeigeWahl(QStringLiteral("ZANTOR"), QStringLiteral("Export Mehrarbeitsdaten"), QStringLiteral("Bitte wählen"), mtConfirmation,
                              QStringLiteral("PDF-Datei,Drucker,Überprüfung,Abbrechen"))) {
    case 100:
        return tModus::PDFDatei;
    case 101:
        return tModus::Drucker;
    case 102:
        return tModus::Ueberpruefung;
    default:
        // Closing the choice without a button is no order to write files.
        return tModus::Abbrechen;
    }
}

bool WaehleMADruckerModus(tMADat& madat, Benutzerdialoge& dialoge)
{
    const int wahl = dialoge.ZeigeWahl(QStringLiteral("Druckeransteuerung"),
                                       QStringLiteral("Soll der Druck der Mehrarbeitsanträge über den Acrobat Reader (o.ä.) erfolgen oder "
                                                      "soll der Drucker direkt angesteuert werden?"),
                                       QStringLiteral("Bitte wählen"), mtConfirmation, QStringLiteral("Acrobat-Reader,Direkt-Druck,Abbrechen"));
    // Leaving here keeps the previous MAPrinterModus untouched.
    if (wahl != 100 && wahl != 101)
        return false;
    madat.MAPrinterModus = wahl == 100 ? 0 : 1;
    return true;
}

namespace {

/** Fills, saves and (to the printer) prints the row's change notification; every failure is the result, naming it. */
tPruefergebnis Schreibe(int zeile, const tKolMAZOFDaten& daten, const tMADat& madat, tModus modus, tUmgebung& u)
{
    const QString vorlage = Formulardaten::Vorlage(daten, madat);
    const QDate heute = u.Heute();
    QString meldung;
    QString fehler;
    std::optional<QByteArray> bytes;
    // An empty meldung means success so far, so the first failing step skips the rest. The bytes
    // are taken inside the same step, while the form still holds this row's content.
    const auto baue = [&](Benutzerdialoge& dialoge) {
        meldung = Formularfuellung::LadeVorlage(u.Formular, vorlage);
        if (meldung.isEmpty())
            meldung = Formularfuellung::FuelleFormular(u.Formular, daten, madat.ZOFParameter, heute, dialoge);
        if (meldung.isEmpty() && u.Stapel)
            bytes = u.Formular.AlsBytes(fehler);
    };
    if (u.Werkstatt) {
        // The lambda works on locals by reference, and meldung and bytes are read right
        // afterwards, so Tue must not return before the work is done.
        u.Werkstatt->Tue([&] { baue(u.Werkstatt->Meldungen()); });
        u.Werkstatt->SageMeldungen(u.Dialoge);
    } else {
        baue(u.Dialoge);
    }
    if (!meldung.isEmpty())
        return tPruefergebnis::Abgelehnt(meldung);
    // In a batch, bytes stays empty when AlsBytes fails; Lege is then skipped and fehler carries
    // the reason. The row number goes along as the identifier by which a later failure finds its
    // row again.
    const bool gespeichert = u.Stapel ? bytes && u.Stapel->Lege(daten.FN, *bytes, zeile, fehler) : u.Formular.Speichere(daten.FN, fehler);
    if (!gespeichert)
        return NichtGespeichert(fehler);
    // The file is there, but the paper the office needs is not: an error, with its reason.
    QString druckfehler;
    if (modus == tModus::Drucker && u.Drucker && !u.Drucker(daten.FN, u.Formular, daten, druckfehler))
        return tPruefergebnis::Abgelehnt(QStringLiteral("Fehler: Druck fehlgeschlagen (") +
                                         (druckfehler.isEmpty() ? QStringLiteral("ohne Angabe eines Grundes") : druckfehler) +
                                         QStringLiteral("), gespeichert als <") + QFileInfo(daten.FN).fileName() + QLatin1Char('>'));
    return tPruefergebnis::Exportiert(QFileInfo(daten.FN).fileName());
}

} // namespace

static void MerkeModus(tMADat& madat, tModus modus)
{
    // Both flags are rewritten each time, so choosing "Abbrechen" clears both.
    madat.PDFDrucken = modus == tModus::Drucker;
    madat.ZOFKorrekturModus = modus == tModus::Ueberpruefung;
}

// Abbrechen is not handled here: any mode but Ueberpruefung reaches Schreibe, so callers must turn
// a cancel away first.
tPruefergebnis ZOFExport(RegisterModell& modell, int zeile, tMADat& madat, tModus modus, tUmgebung& u)
{
    // Must precede the reading of the row, since the form data are taken from the corrected cells.
    if (madat.MerkmalSetzen)
        Zellregeln::MAKorrigieren(modell, zeile);
    tKolMAZOFDaten daten = Formulardaten::Kollegendaten2MADaten(modell, zeile, madat.Monate, madat.PDFPath, madat.ZOFParameter.Schulform);
    tPruefergebnis ergebnis = Exportpruefung::PruefeKollegendaten(daten, madat.ZOFParameter, u.Heute);
    // Runs after the data check, which thus sees the months unmarked, and before the display
    // check, which gets the same data that Schreibe will fill in.
    Exportpruefung::MarkiereLeereMonate(daten);
    // What would keep the file from being written is found in every mode, so that a check promises no
    // more than the export keeps.
    if (!ergebnis.IstAbgelehnt())
        ergebnis = tPruefergebnis::AusMeldung(Formularfuellung::PruefeDarstellung(u.Formular, daten, madat.ZOFParameter, u.Heute()));
    if (!ergebnis.IstAbgelehnt())
        ergebnis = Exportpruefung::PruefeAblage(daten.FN);
    if (!ergebnis.IstAbgelehnt() && modus == tModus::Ueberpruefung)
        ergebnis = tPruefergebnis::Besteht(QStringLiteral("kein Fehler gefunden"));
    else if (!ergebnis.IstAbgelehnt())
        ergebnis = Schreibe(zeile, daten, madat, modus, u);
    // Refusals are written too, replacing the hint of an earlier run.
    modell.SetzeZelle(modell.Spalten().HW_S(), zeile, ergebnis.Hinweis());
    return ergebnis;
}

bool ExportiereAktuelleZeile(RegisterModell& modell, int zeile, tMADat& madat, tUmgebung& u)
{
    const tModus modus = WaehleModus(u.Dialoge);
    MerkeModus(madat, modus);
    // Row 0 holds the captions; with 5 rows, 1 to 4 are accepted.
    if (modus == tModus::Abbrechen || zeile < 1 || zeile >= modell.Zeilenzahl())
        return false;
    const tSpalten& s = modell.Spalten();
    // Leaves exactly one of the two boxes checked: with neither, UV_S is set; with both, AC_S is
    // cleared and UV_S stays. Skipped when either column index is negative.
    if (madat.MerkmalSetzen && s.UV_S() >= 0 && s.AC_S() >= 0) {
        const bool sdu = modell.IstAngekreuzt(s.UV_S(), zeile);
        const bool aac = modell.IstAngekreuzt(s.AC_S(), zeile);
        if (!sdu && !aac)
            modell.SetzeKaestchen(s.UV_S(), zeile, true);
        if (sdu && aac)
            modell.SetzeKaestchen(s.AC_S(), zeile, false);
    }
    // The result is dropped because the hint cell holds it; true is returned even for a refused
    // row.
    ZOFExport(modell, zeile, madat, modus, u);
    emit modell.SpaltenbreiteAnpassen(-1);
    modell.SetzeGeaendert(true);
    return true;
}

QList<int> ExportiereZeilen(RegisterModell& modell, tMADat& madat, tModus modus, tUmgebung& u, const QList<int>& zeilen)
{
    QList<int> genommen;
    // The forms of the batch are synced to the disk once, at its end, and only then take their names.
    Stapelablage stapel;
    // The pointers set below refer to locals of this function, so the previous values must be back
    // in place before it returns.
    Stapelablage* vorher = u.Stapel;
    u.Stapel = &stapel;
    Formularwerkstatt werkstatt;
    Formularwerkstatt* vorherigeWerkstatt = u.Werkstatt;
    u.Werkstatt = &werkstatt;
    u.Dialoge.ZeigeFortschritt(modell.Zeilenzahl() - 1, QStringLiteral("Export Mehrarbeitsdaten ..."));
    for (int z = 1; z < modell.Zeilenzahl(); ++z) {
        u.Dialoge.FortschrittSchritt(QString());
        // A row named in zeilen is taken whatever its box says.
        const bool gewaehlt = zeilen.isEmpty() ? modell.IstAngekreuzt(0, z) : zeilen.contains(z);
        if (gewaehlt) {
            ZOFExport(modell, z, madat, modus, u);
            // Refused rows are included as well.
            genommen << z;
        }
    }
    u.Stapel = vorher;
    u.Werkstatt = vorherigeWerkstatt;
    // A row that already shows a successful export gets the failure text here, before the list
    // entries are read from the model.
    for (const Stapelablage::tFehlschlag& f : stapel.Abschliessen())
        modell.SetzeZelle(modell.Spalten().HW_S(), f.Kennung, NichtGespeichert(f.Fehler).Hinweis());
    u.Dialoge.SchliesseFortschritt();
    // The list that goes with the batch, beside its notifications.
    if (modus != tModus::Ueberpruefung)
        if (Begleitliste::tListe liste{madat.ZOFParameter, madat.Monate, u.Heute(), Begleitliste::Eintraege(modell, genommen, madat.Monate)};
            !liste.Eintraege.empty()) {
            const QString pfad = madat.PDFPath + Begleitliste::Dateiname(madat.Monate, liste.Datum);
            // A failed list is only reported in a dialog; the row hints and the returned rows stay
            // as they are.
            if (QString fehler; !Begleitliste::Schreibe(liste, pfad, fehler))
                u.Dialoge.ZeigeMeldung(QStringLiteral("Die Begleitliste ") + QFileInfo(pfad).fileName() +
                                           QStringLiteral(" kann nicht geschrieben werden: ") + fehler,
                                       mtError, {mbOK});
        }
    modell.SetzeGeaendert(true);
    emit modell.SpaltenbreiteAnpassen(-1);
    return genommen;
}

QList<int> ExportiereAlle(RegisterModell& modell, tMADat& madat, tUmgebung& u)
{
    const tModus modus = WaehleModus(u.Dialoge);
    MerkeModus(madat, modus);
    QList<int> genommen;
    if (modus != tModus::Abbrechen)
        genommen = ExportiereZeilen(modell, madat, modus, u);
    // The check mode ends with the batch, while PDFDrucken keeps the choice made.
    madat.ZOFKorrekturModus = false;
    return genommen;
}

} // namespace ZOFExport
