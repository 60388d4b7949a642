/*
 * Turns one register row into the data a change notification is filled from, including the path of
 * its PDF file. Kollegendaten2MADaten reads the cells, settles kind and section, and puts the
 * chosen months into the array that fits, each at its own index. The parts of the file name that
 * come from the row or the months pass through SichererNamensteil. Vorlage picks the template from
 * the finished data, and PDFDateiAusHinweis goes the other way, from a row's hint back to the
 * file.
 */
#include "output/Formulardaten.h"

#include "basis/DateiRoutinen.h"
#include "basis/ZahlRoutinen.h"
#include "register/RegisterModell.h"

#include <cmath>

namespace Formulardaten {

namespace {

/**
 * The numeric value rounded to a whole number, a half to the even neighbour, with leading zeros. A value
 * beyond any number of hours stays as it was written, so that the hour check refuses it with its text.
 */
QString GerundeteStunden(const QString& text, int stellen)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4, so "002" and "004" at three
    // places.
    const double zahl = std::nearbyint(ZahlRoutinen::LiesZahl(text));
    // The bound also keeps the conversion to qint64 defined, which it would not be for an infinite
    // or far larger value.
    if (!std::isfinite(zahl) || std::fabs(zahl) > 1e9)
        return text.trimmed();
    const auto wert = static_cast<qint64>(zahl);
    // Only the digits are padded and the sign goes in front: -5 at two places becomes "-05".
    const QString ziffern = QString::number(std::abs(wert)).rightJustified(stellen, QLatin1Char('0'));
    return wert < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

// "26/03" becomes "2603". The slash has to go first, or SichererNamensteil would put "_" in its
// place.
QString Dateiform(const QString& monat)
{
    const qsizetype schraeg = monat.indexOf(QLatin1Char('/'));
    return schraeg < 0 ? monat : monat.left(schraeg) + monat.mid(schraeg + 1);
}

} // namespace

QString PDFDateiAusHinweis(const QString& hinweis, const QString& pdfOrdner)
{
    const qsizetype auf = hinweis.indexOf(QLatin1Char('<'));
    const qsizetype zu = auf < 0 ? -1 : hinweis.indexOf(QLatin1Char('>'), auf + 1);
    if (zu < 0 || pdfOrdner.isEmpty())
        return QString();
    const QString name = hinweis.mid(auf + 1, zu - auf - 1);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")) ||
        !name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return QString();
    return pdfOrdner + name;
}

QString SichererNamensteil(const QString& text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (QChar c : text)
        ergebnis += DateiRoutinen::IstVerbotenImDateinamen(c) ? QLatin1Char('_') : c;
    // Dots are replaced in pairs: "..." ends as "_.", and a single dot stays.
    while (ergebnis.contains(QStringLiteral("..")))
        ergebnis.replace(QStringLiteral(".."), QStringLiteral("_"));
    return ergebnis;
}

tKolMAZOFDaten Kollegendaten2MADaten(const RegisterModell& modell, int zeile, const tMonate& monate, const QString& pdfPfad, const QString& schulform)
{
    tKolMAZOFDaten d;
    const tSpalten& s = modell.Spalten();
    d.Nachname = modell.Zelle(s.NN_S(), zeile).trimmed();
    d.Vorname = modell.Zelle(s.VN_S(), zeile).trimmed();
    d.Geb_Datum = modell.Zelle(s.GD_S(), zeile).trimmed();
    const tZOFNrBV nummer = modell.GibZOFNrundBV(zeile);
    d.ZOFNr = nummer.ZOFNr;
    d.BV = nummer.BV;
    const tVZTZ vztz = modell.GibVZTZ(zeile);
    d.IstVZ = vztz.IstVZ;
    d.IstTZ = vztz.IstTZ;
    d.IstLAA = modell.GibLAA(zeile);
    if (s.UV_S() >= 0 && modell.IstAngekreuzt(s.UV_S(), zeile))
        d.MTyp = mtSdU;
    // Looked at last, so AAC wins when both boxes are ticked.
    if (s.AC_S() >= 0 && modell.IstAngekreuzt(s.AC_S(), zeile))
        d.MTyp = mtAAC;
    // BV 2 with part time overrides section A if both conditions hold. A row that meets neither
    // keeps the blank and, unless it is a trainee's, gets no month line, so PruefeKollegendaten
    // finds no hours in it.
    if (d.BV == 1 || d.IstVZ)
        d.Bereich = QStringLiteral("A");
    if (d.BV == 2 && d.IstTZ)
        d.Bereich = QStringLiteral("C");

    QString erster;
    QString letzter;
    auto merke = [&](const QString& monat) {
        if (erster.isEmpty())
            erster = monat;
        else
            letzter = monat;
    };
    for (int i = 1; i <= 6; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        const int spalte = modell.GMS(i);
        // The tick box of a month sits in row 0 of its column, and a column without a box counts
        // as chosen. The mark is read from the column to the right of the hours.
        const bool gewaehlt = !modell.HatKaestchen(spalte, 0) || modell.IstAngekreuzt(spalte, 0);
        const QString stunden = modell.Zelle(spalte, zeile).trimmed();
        if (!gewaehlt || stunden.isEmpty())
            continue;
        const QString merkmal = modell.Zelle(spalte + 1, zeile).trimmed().toUpper();
        if (!d.IstLAA && d.Bereich == QStringLiteral("A")) {
            d.Dat2982_83[k] = {true, modell.Zelle(s.VS_S(), zeile), monate[k], GerundeteStunden(stunden, 3), merkmal};
            merke(monate[k]);
        }
        if (!d.IstLAA && d.Bereich == QStringLiteral("C")) {
            // Padded but not rounded, because Stundencode may need the decimals: "8" becomes
            // "008", "7,5" stays as it is.
            d.Dat6145_46[k] = {true, monate[k], stunden.rightJustified(3, QLatin1Char('0')), merkmal};
            merke(monate[k]);
        }
        if (d.IstLAA) {
            d.Dat2D[k] = {true, schulform, monate[k], GerundeteStunden(stunden, 2), modell.Zelle(s.VS_S(), zeile)};
            merke(monate[k]);
        }
    }
    // A single month stands for both ends of the range, as in "2603-2603".
    if (letzter.isEmpty())
        letzter = erster;

    const QString praefix = d.MTyp == mtSdU ? QStringLiteral("ZOF_SdU_") : d.MTyp == mtAAC ? QStringLiteral("ZOF_AAC_") : QStringLiteral("ZOF_###_");
    d.FN = pdfPfad + praefix + SichererNamensteil(d.Nachname) + QLatin1Char('_') + SichererNamensteil(d.ZOFNr) + QLatin1Char('_') +
           SichererNamensteil(Dateiform(erster)) + QLatin1Char('-') + SichererNamensteil(Dateiform(letzter)) + QStringLiteral(".pdf");
    return d;
}

QString Vorlage(const tKolMAZOFDaten& daten, const tPfade& madat)
{
    if (daten.MTyp == mtAAC)
        return madat.ZOFAACVorlage;
    if (daten.MTyp == mtSdU)
        return daten.IstLAA ? madat.ZOFLAAVorlage : madat.ZOFVorlage;
    return QString();
}

} // namespace Formulardaten
