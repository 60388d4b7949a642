#include "output/Standardexport.h"

#include "output/UebersichtFormate.h"
#include "basis/Benutzerdialoge.h"
#include "basis/DateiRoutinen.h"
#include "platform/DateiSperre.h"

#include <QFileInfo>
#include <QSaveFile>

namespace Standardexport {

const std::array<tFormat, 8>& Formate()
{
    static const std::array<tFormat, 8> formate = {{
        {QStringLiteral("Html"), u'H', QStringLiteral(".htm"), QStringLiteral("Dateien im Html-Format")},
        {QStringLiteral("MS-Word"), u'W', QStringLiteral(".doc"), QStringLiteral("Dateien im MS-Word-Format")},
        {QStringLiteral("MS-Excel"), u'E', QStringLiteral(".xls"), QStringLiteral("Dateien im MS-Excel-Format")},
        {QStringLiteral("CSV"), u'C', QStringLiteral(".csv"), QStringLiteral("Dateien im CSV-Format")},
        {QStringLiteral("RTF"), u'R', QStringLiteral(".rtf"), QStringLiteral("Dateien im RTF-Format")},
        {QStringLiteral("PDF"), u'P', QStringLiteral(".pdf"), QStringLiteral("Dateien im PDF-Format")},
        {QStringLiteral("Zwischenablage"), u'Z', QString(), QString()},
        {QStringLiteral("Zwischenablage (Html-Format)"), u'X', QString(), QString()},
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
    return f && !f->Endung.isEmpty();
}

bool PfadBrauchbar(const QString& pfad) { return !pfad.trimmed().isEmpty() && DateiRoutinen::GueltigerDateiname(pfad); }

QString MitEndung(const QString& pfad, QChar buchstabe)
{
    const tFormat* f = FormatZu(buchstabe);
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
    if (info.suffix().isEmpty())
        return MitEndung(pfad, buchstabe);
    return pfad.left(pfad.size() - info.suffix().size() - 1) + f->Endung;
}

std::optional<QByteArray> Dateiinhalt(const tUebersicht& u, QChar buchstabe, const QString& pfad, const tDrucklayout& layout,
                                      const QDateTime& jetzt, QString& fehler)
{
    switch (buchstabe.unicode()) {
    case u'C':
        return UebersichtFormate::AlsCsv(u);
    case u'H':
        return UebersichtFormate::AlsHtml(u, QFileInfo(pfad).completeBaseName());
    case u'W':
    case u'R':
        // Word opens an RTF document under ".doc" as its own; so does every other word processor.
        return UebersichtFormate::AlsRtf(u);
    case u'E': {
        QByteArray xls = UebersichtFormate::AlsXls(u, QStringLiteral("Mehrarbeit"));
        if (xls.isEmpty()) {
            fehler = QStringLiteral("Die Tabelle ist für das Excel-Format zu groß (höchstens 65536 Zeilen und 256 Spalten).");
            return std::nullopt;
        }
        return xls;
    }
    case u'P':
        return UebersichtDruck::AlsPdf(u, layout, QStringLiteral("Standard PDF-Export: ") + pfad, QStringLiteral("Kestrabor"), jetzt,
                                       fehler);
    default:
        fehler = QStringLiteral("Unbekanntes Exportformat");
        return std::nullopt;
    }
}

bool SchreibeDatei(const tUebersicht& u, QChar buchstabe, const QString& pfad, const tDrucklayout& layout, const QDateTime& jetzt,
                   QString& fehler)
{
    // The large formats go into the file as they are made, never whole into memory.
    if (buchstabe == QLatin1Char('E') && (u.Zeilenzahl() > 65536 || u.Spaltenzahl() > 256)) {
        fehler = QStringLiteral("Die Tabelle ist für das Excel-Format zu groß (höchstens 65536 Zeilen und 256 Spalten).");
        return false;
    }
    if (buchstabe == QLatin1Char('H') || buchstabe == QLatin1Char('R') || buchstabe == QLatin1Char('W') || buchstabe == QLatin1Char('P') ||
        buchstabe == QLatin1Char('E')) {
        QSaveFile datei(pfad);
        bool geschrieben = datei.open(QIODevice::WriteOnly);
        if (geschrieben && buchstabe == QLatin1Char('E'))
            geschrieben = UebersichtFormate::SchreibeXls(datei, u, QStringLiteral("Mehrarbeit"));
        else if (geschrieben && buchstabe == QLatin1Char('H'))
            geschrieben = UebersichtFormate::SchreibeHtml(datei, u, QFileInfo(pfad).completeBaseName());
        else if (geschrieben && buchstabe == QLatin1Char('P'))
            geschrieben = UebersichtDruck::SchreibePdf(datei, u, layout, QStringLiteral("Standard PDF-Export: ") + pfad, QStringLiteral("Kestrabor"),
                                                       jetzt, fehler);
        else if (geschrieben)
            geschrieben = UebersichtFormate::SchreibeRtf(datei, u);
        if (!geschrieben || !datei.commit()) {
            if (fehler.isEmpty())
                fehler = datei.errorString();
            return false;
        }
        return true;
    }
    const auto inhalt = Dateiinhalt(u, buchstabe, pfad, layout, jetzt, fehler);
    if (!inhalt)
        return false;
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(*inhalt) != inhalt->size() || !datei.commit()) {
        fehler = datei.errorString();
        return false;
    }
    return true;
}

void Standardexport(const tUebersicht& u, QChar buchstabe, const QString& name, tExportFormat& gemerkt, Benutzerdialoge& dialoge,
                    const tDrucklayout& layout, const QDateTime& jetzt)
{
    if (buchstabe != QLatin1Char(' '))
        gemerkt.Format = buchstabe;
    if (!name.isEmpty())
        gemerkt.FileName = name;
    if (name.isEmpty() && buchstabe != QLatin1Char('Z') && buchstabe != QLatin1Char('X'))
        dialoge.ZeigeExportformat(gemerkt);

    if (IstDateiformat(gemerkt.Format)) {
        const QString pfad = MitEndung(gemerkt.FileName, gemerkt.Format);
        if (DateiSperre::DateiInBenutzung(pfad, QString(), true, dialoge))
            return;
        if (!PfadBrauchbar(pfad))
            return;
        if ((gemerkt.Format == QLatin1Char('E') || gemerkt.Format == QLatin1Char('R')) && QFileInfo::exists(pfad)
            && dialoge.ZeigeMeldung(QStringLiteral("Exportdatei '") + pfad + QStringLiteral("' bereits vorhanden - Überschreiben?"),
                                    mtConfirmation, {mbYes, mbNo})
                   != idYes)
            return;
        QString fehler;
        if (!SchreibeDatei(u, gemerkt.Format, pfad, layout, jetzt, fehler)) {
            dialoge.ZeigeTitelMeldung(QStringLiteral("Datenexport"), QStringLiteral("Daten wurden nicht gespeichert"),
                                      pfad + QStringLiteral("~") + fehler, mtError, {mbOK});
            return;
        }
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
