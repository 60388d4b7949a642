#pragma once

#include "register/Pruefergebnis.h"

class Formularwerkstatt;
class Stapelablage;

#include "output/Formulardaten.h"

#include <QDate>

#include <functional>

class Benutzerdialoge;
class PdfFormular;
class RegisterModell;

/** Writing, printing or only checking the change notifications of register rows. */
namespace ZOFExport {

enum class tModus { PDFDatei, Drucker, Ueberpruefung, Abbrechen };

/** Prints a written notification (the saved file and the still open form); false with `fehler` set when it failed. */
using tDrucker = std::function<bool(const QString& datei, PdfFormular& formular, const tKolMAZOFDaten& daten, QString& fehler)>;

/** What an export needs beside the register and the central record. */
struct tUmgebung {
    Benutzerdialoge& Dialoge;
    PdfFormular& Formular;
    std::function<QDate()> Heute = [] { return QDate::currentDate(); };
    tDrucker Drucker;
    /** During a batch: where the forms are laid until the batch places them all at once. */
    Stapelablage* Stapel = nullptr;
    /** During a batch: the thread the forms are built on. */
    Formularwerkstatt* Werkstatt = nullptr;
};

/** "Druckeransteuerung": asks whether to print through the PDF viewer (0) or directly (1); false when cancelled. */
bool WaehleMADruckerModus(tMADat& madat, Benutzerdialoge& dialoge);

/** The mode choice; closing it without a button cancels. */
tModus WaehleModus(Benutzerdialoge& dialoge);

/** The export of one row: correct, assemble, check, and unless only checking fill and save; the result is the row's hint. */
tPruefergebnis ZOFExport(RegisterModell& modell, int zeile, tMADat& madat, tModus modus, tUmgebung& umgebung);

/** "ZOF-Export (aktuelle Zeile)": asks for the mode, settles SdU/AAC, exports the row; false when cancelled. */
bool ExportiereAktuelleZeile(RegisterModell& modell, int zeile, tMADat& madat, tUmgebung& umgebung);
/**
 * "ZOF-Export (alle markierten Zeilen)": asks for the mode and exports every row whose box in column 0 is
 * checked. The rows it took (their hints say how each went); none when cancelled.
 */
QList<int> ExportiereAlle(RegisterModell& modell, tMADat& madat, tUmgebung& umgebung);
/** The batch without the question, for the companion command; `zeilen` limits it (empty: all marked rows). The rows it took. */
QList<int> ExportiereZeilen(RegisterModell& modell, tMADat& madat, tModus modus, tUmgebung& umgebung, const QList<int>& zeilen = {});

} // namespace ZOFExport
