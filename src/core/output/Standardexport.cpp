/*
 * Takes a table out as a file or onto the clipboard, steered by one fixed list that ties a
 * format's letter to its extension and writer function. Standardexport settles format and name,
 * asking the user if needed, and builds the path with ImOrdner first and MitEndung second.
 * SchreibeDatei then opens the target and passes it through SchreibeInhalt to the writer found by
 * the letter. The clipboard formats have no writer and take a branch of their own. What lasts
 * between two exports sits in the caller's tExportFormat.
 */
#include "output/Standardexport.h"
#include "output/Ausgabedialoge.h"

#include "basis/Benutzerdialoge.h"
#include "basis/DateiRoutinen.h"
#include "output/UebersichtFormate.h"
#include "platform/DateiSperre.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace Standardexport {

namespace {

// Every format goes into the file as it is made; only CSV is small enough to be made whole first.
bool SchreibeCsv(QIODevice& ziel, const tUebersicht& u, const tSchreibumstaende&, QString&)
{
    const QByteArray csv = UebersichtFormate::AlsCsv(u);
    // A failed write returns -1 and a short one a smaller count, so the comparison catches both;
    // the reason is left to the device's error string.
    return ziel.write(csv) == csv.size();
}

bool SchreibeHtml(QIODevice& ziel, const tUebersicht& u, const tSchreibumstaende& umstaende, QString&)
{
    return UebersichtFormate::SchreibeHtml(ziel, u, QFileInfo(umstaende.Pfad).completeBaseName());
}

// Word opens an RTF document under ".doc" as its own; so does every other word processor.
bool SchreibeRtf(QIODevice& ziel, const tUebersicht& u, const tSchreibumstaende&, QString&)
{
    return UebersichtFormate::SchreibeRtf(ziel, u);
}

bool SchreibeXls(QIODevice& ziel, const tUebersicht& u, const tSchreibumstaende&, QString& fehler)
{
    // Checked before the first byte goes out: 65536 rows still pass, 65537 end here.
    if (u.Zeilenzahl() > 65536 || u.Spaltenzahl() > 256) {
        fehler = QStringLiteral("Die Tabelle ist für das Excel-Format zu groß (höchstens 65536 Zeilen und 256 Spalten).");
        return false;
    }
    return UebersichtFormate::SchreibeXls(ziel, u, QStringLiteral("Mehrarbeit"));
}

bool SchreibePdf(QIODevice& ziel, const tUebersicht& u, const tSchreibumstaende& umstaende, QString& fehler)
{
    return UebersichtDruck::SchreibePdf(ziel, u, umstaende.Layout, QStringLiteral("Standard PDF-Export: ") + umstaende.Pfad,
                                        QStringLiteral("Kestrabor"), umstaende.Jetzt, fehler);
}

} // namespace

const std::array<tFormat, 8>& Formate()
{
    // Built at the first call and kept until the program ends, so the pointers FormatZu gives out
    // stay valid.
    static const std::array<tFormat, 8> formate = {{
        {QStringLiteral("Html"), u'H', QStringLiteral(".htm"), QStringLiteral("Dateien im Html-Format"), SchreibeHtml},
        {QStringLiteral("MS-Word"), u'W', QStringLiteral(".doc"), QStringLiteral("Dateien im MS-Word-Format"), SchreibeRtf},
        {QStringLiteral("MS-Excel"), u'E', QStringLiteral(".xls"), QStringLiteral("Dateien im MS-Excel-Format"), SchreibeXls},
        {QStringLiteral("CSV"), u'C', QStringLiteral(".csv"), QStringLiteral("Dateien im CSV-Format"), SchreibeCsv},
        {QStringLiteral("RTF"), u'R', QStringLiteral(".rtf"), QStringLiteral("Dateien im RTF-Format"), SchreibeRtf},
        {QStringLiteral("PDF"), u'P', QStringLiteral(".pdf"), QStringLiteral("Dateien im PDF-Format"), SchreibePdf},
        {QStringLiteral("Zwischenablage"), u'Z', QString(), QString(), nullptr},
        {QStringLiteral("Zwischenablage (Html-Format)"), u'X', QString(), QString(), nullptr},
    }};
    return formate;
}

const tFormat* FormatZu(QChar buchstabe)
{
    for (const tFormat& f : Formate())
        if (f.Buchstabe == buchstabe)
            return &f;
    return nullptr;
}

bool IstDateiformat(QChar buchstabe)
{
    const tFormat* f = FormatZu(buchstabe);
    return f && f->Schreiber;
}

QString ImOrdner(const tExportFormat& format, const QString& name)
{
    // An absolute name keeps its own folder; a relative one, even with subfolders, goes under the
    // export folder. Dots are resolved: folder "/a/b" and name "../x.csv" give "/a/x.csv".
    if (name.trimmed().isEmpty() || format.Ordner.isEmpty() || !QDir::isRelativePath(name))
        return name;
    return QDir::cleanPath(QDir(format.Ordner).absoluteFilePath(name));
}

bool PfadBrauchbar(const QString& pfad)
{
    return !pfad.trimmed().isEmpty() && DateiRoutinen::GueltigerDateiname(pfad);
}

QString MitEndung(const QString& pfad, QChar buchstabe)
{
    const tFormat* f = FormatZu(buchstabe);
    // Any suffix counts, also a foreign one: "liste.txt" stays as it is for CSV. A bare dot at the
    // end is no suffix, so "liste." becomes "liste.csv" and not "liste..csv".
    if (!f || f->Endung.isEmpty() || !QFileInfo(pfad).suffix().isEmpty())
        return pfad;
    return pfad.endsWith(QLatin1Char('.')) ? pfad.chopped(1) + f->Endung : pfad + f->Endung;
}

QString MitNeuerEndung(const QString& pfad, QChar buchstabe)
{
    const tFormat* f = FormatZu(buchstabe);
    if (!f || f->Endung.isEmpty())
        return pfad;
    const QFileInfo info(pfad);
    // Without a suffix the subtraction below would cut a character of the name itself.
    if (info.suffix().isEmpty())
        return MitEndung(pfad, buchstabe);
    // The 1 is the dot: "liste.csv" has 9 characters, 9 - 3 - 1 leaves "liste", and ".pdf"
    // follows.
    return pfad.left(pfad.size() - info.suffix().size() - 1) + f->Endung;
}

bool SchreibeInhalt(QIODevice& ziel, const tUebersicht& u, QChar buchstabe, const QString& pfad, const tDrucklayout& layout, const QDateTime& jetzt,
                    QString& fehler)
{
    const tFormat* f = FormatZu(buchstabe);
    if (!f || !f->Schreiber) {
        fehler = QStringLiteral("Unbekanntes Exportformat");
        return false;
    }
    return f->Schreiber(ziel, u, {pfad, layout, jetzt}, fehler);
}

bool SchreibeDatei(const tUebersicht& u, QChar buchstabe, const QString& pfad, const tDrucklayout& layout, const QDateTime& jetzt, QString& fehler)
{
    // QSaveFile writes beside the target and replaces it in commit(), so a failure at an earlier
    // step leaves an existing file as it was.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || !SchreibeInhalt(datei, u, buchstabe, pfad, layout, jetzt, fehler) || !datei.commit()) {
        // A writer's own message wins over the device's. The caller has to pass an empty `fehler`,
        // as leftover text would hide the device's error.
        if (fehler.isEmpty())
            fehler = DateiRoutinen::Fehlertext(datei.errorString());
        return false;
    }
    return true;
}

void Standardexport(const tUebersicht& u, QChar buchstabe, const QString& name, tExportFormat& gemerkt, Ausgabedialoge& dialoge,
                    const tDrucklayout& layout, const QDateTime& jetzt)
{
    if (buchstabe != QLatin1Char(' '))
        gemerkt.Format = buchstabe;
    if (!name.isEmpty())
        gemerkt.FileName = name;
    // The test looks at the parameters, not at the remembered values: a file format's letter with
    // an empty name still opens the dialog, while a name with a blank letter runs without it in
    // the remembered format.
    if (name.isEmpty() && buchstabe != QLatin1Char('Z') && buchstabe != QLatin1Char('X'))
        dialoge.ZeigeExportformat(gemerkt);

    // A letter outside the eight, such as the "~" of a closed dialog, matches neither this branch
    // nor the one below, and the call ends quietly.
    if (IstDateiformat(gemerkt.Format)) {
        // A name alone goes where the school's exports go, never into the folder the program was started from.
        const QString pfad = MitEndung(ImOrdner(gemerkt, gemerkt.FileName), gemerkt.Format);
        if (DateiSperre::DateiInBenutzung(pfad, QString(), true, dialoge))
            return;
        if (!PfadBrauchbar(pfad))
            return;
        if ((gemerkt.Format == QLatin1Char('E') || gemerkt.Format == QLatin1Char('R')) && QFileInfo::exists(pfad) &&
            dialoge.ZeigeMeldung(QStringLiteral("Exportdatei '") + pfad + QStringLiteral("' bereits vorhanden - Überschreiben?"), mtConfirmation,
                                 {mbYes, mbNo}) != idYes)
            return;
        QString fehler;
        if (!SchreibeDatei(u, gemerkt.Format, pfad, layout, jetzt, fehler)) {
            dialoge.ZeigeTitelMeldung(QStringLiteral("Datenexport"), QStringLiteral("Daten wurden nicht gespeichert"),
                                      pfad + QStringLiteral("~") + fehler, mtError, {mbOK});
            return;
        }
        // Moved only after success: a failed export leaves the folder for the next bare name where
        // it was.
        gemerkt.Ordner = QFileInfo(pfad).absolutePath();
        dialoge.ZeigeTitelMeldung(QStringLiteral("Datenexport"), QStringLiteral("Daten wurden gespeichert"), pfad, mtInformation, {mbOK});
        return;
    }
    if (gemerkt.Format == QLatin1Char('Z') || gemerkt.Format == QLatin1Char('X')) {
        const QString text = UebersichtFormate::AlsText(u);
        const QString html = gemerkt.Format == QLatin1Char('X') ? QString::fromUtf8(UebersichtFormate::AlsHtml(u, QString())) : QString();
        dialoge.KopiereInZwischenablage(text, html);
        dialoge.ZeigeMeldung(QStringLiteral("Daten wurden in die Zwischenablage kopiert"), mtInformation, {mbOK});
    }
}

} // namespace Standardexport
