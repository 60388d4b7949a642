#pragma once

#include "app/MADat.h"

#include <QString>

#include <array>
#include <cstdint>

class RegisterModell;

/** The kind of change notification. */
enum tMTyp : std::uint8_t { mtNone = 0, mtSdU = 1, mtAAC = 2 };

/** A month line of a trainee teacher. */
struct tZeile2D {
    bool Valid = false;
    QString SchulForm;
    QString Monat;
    QString Stunden;
    QString VSchluessel;
};

/** A month line of section A (civil servants and full-time staff). */
struct tZeile2982_83 {
    bool Valid = false;
    QString VSchluessel;
    QString Monat;
    QString Stunden;
    QString Merkmal;
};

/** A month line of section C (part-time employees). */
struct tZeile6145_46 {
    bool Valid = false;
    QString Monat;
    QString Stunden;
    QString Merkmal;
};

/** The form data of one teacher, assembled from a register row. */
struct tKolMAZOFDaten {
    QString FN;
    QString Nachname;
    QString Vorname;
    QString ZOFNr;
    QString Geb_Datum;
    std::int32_t BV = 0;
    bool IstVZ = false;
    bool IstTZ = false;
    bool IstLAA = false;
    QString Bereich = QStringLiteral(" ");
    tMTyp MTyp = mtNone;
    std::array<tZeile2D, 6> Dat2D;
    std::array<tZeile2982_83, 6> Dat2982_83;
    std::array<tZeile6145_46, 6> Dat6145_46;
};

namespace Formulardaten {

/**
 * A name part of the output file: characters that no file name may hold, path separators and ".." are
 * replaced by "_", so that a name from a billing file cannot write outside the PDF folder.
 */
QString SichererNamensteil(const QString& text);

/**
 * The change notification a row's hint names ("Export nach <NAME>"), as a path in the PDF folder
 * `pdfOrdner` (with its trailing separator): only a PDF file directly in that folder, never one that the
 * hint leads elsewhere with a separator or "..". Empty when the hint names none or the folder is unset.
 */
QString PDFDateiAusHinweis(const QString& hinweis, const QString& pdfOrdner);

/** The form data of a register row; `schulform` goes into trainee lines. */
tKolMAZOFDaten Kollegendaten2MADaten(const RegisterModell& modell, int zeile, const tMonate& monate, const QString& pdfPfad,
                                     const QString& schulform);

/** The template that serves the row (empty for a row without kind). */
QString Vorlage(const tKolMAZOFDaten& daten, const tPfade& madat);

} // namespace Formulardaten
