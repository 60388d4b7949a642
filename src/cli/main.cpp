// zantor-cli: the program's companion command for administrators and scripts, built from the same core.
#include "platform/Speicher.h"
#include "KonsolenDialoge.h"
#include "app/MADat.h"
#include "basis/TextRoutinen.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/DateiRoutinen.h"
#include "platform/DateiSperre.h"
#include "app/Einstellungen.h"
#include "app/Verzeichnisse.h"
#include "auxiliary/IconDat.h"
#include "output/PdfFormular.h"
#include "output/Standardexport.h"
#include "output/ZOFExport.h"
#include "platform/Registrierung.h"
#include "register/Abrechnungsimport.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "register/Zellregeln.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

const char* const Hilfe =
    "Aufruf: zantor-cli BEFEHL [OPTIONEN]\n"
    "\n"
    "Befehle:\n"
    "  zeige DATEI.maa   gibt das Register der Mehrarbeitsdatei als CSV (UTF-8, \";\") aus\n"
    "  importiere ABRECHNUNGSDATEI --ziel DATEI.maa\n"
    "                    liest die Abrechnungsdaten ein und speichert sie als Mehrarbeitsdatei\n"
    "  pruefe DATEI.maa  prüft alle markierten Zeilen wie \"Überprüfung\" und gibt je Zeile Nummer und Hinweis aus\n"
    "  exportiere DATEI.maa [--pdf-ordner ORDNER] [--zeilen 2,5]\n"
    "                    schreibt die Änderungsmitteilungen der markierten (oder genannten) Zeilen als PDF\n"
    "  uebersicht DATEI.maa --format H|W|E|C|R|P --ziel DATEI\n"
    "                    schreibt die Mehrarbeitsübersicht als Html, MS-Word, MS-Excel, CSV, RTF oder PDF\n"
    "                    (eine vorhandene Zieldatei wird ersetzt)\n"
    "\n"
    "Optionen:\n"
    "  --schule ORDNER   Schulordner (wie \"SV=\" beim Programm)\n"
    "  --ziel DATEI      die Datei, die geschrieben wird\n"
    "  --format X        das Format der Übersicht (Buchstabe)\n"
    "  --hilfe           diese Hilfe\n"
    "\n"
    "Die Umgebungsvariable ZANTOR_SCHLUESSEL kann eine andere Schlüsseldatei nennen.\n";

struct tAufruf {
    QString Befehl;
    QStringList Argumente;
    QString Schule;
    QString Ziel;
    QString PdfOrdner;
    QString Zeilen;
    QString Format;
};

std::optional<tAufruf> LiesAufruf(const QStringList& argumente, KonsolenDialoge& dialoge)
{
    tAufruf aufruf;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QString& a = argumente.at(i);
        if (a == QStringLiteral("--schule")) {
            if (++i >= argumente.size()) {
                dialoge.Melde(QStringLiteral("Die Option --schule braucht einen Ordner."));
                return std::nullopt;
            }
            aufruf.Schule = argumente.at(i);
        } else if (a.startsWith(QStringLiteral("--schule="))) {
            aufruf.Schule = a.mid(9);
        } else if (a == QStringLiteral("--pdf-ordner") || a == QStringLiteral("--zeilen") || a == QStringLiteral("--format")) {
            if (++i >= argumente.size()) {
                dialoge.Melde(QStringLiteral("Die Option ") + a + QStringLiteral(" braucht einen Wert."));
                return std::nullopt;
            }
            (a == QStringLiteral("--zeilen") ? aufruf.Zeilen : a == QStringLiteral("--format") ? aufruf.Format : aufruf.PdfOrdner) =
                argumente.at(i);
        } else if (a == QStringLiteral("--ziel")) {
            if (++i >= argumente.size()) {
                dialoge.Melde(QStringLiteral("Die Option --ziel braucht einen Dateinamen."));
                return std::nullopt;
            }
            aufruf.Ziel = argumente.at(i);
        } else if (a.startsWith(QStringLiteral("--ziel="))) {
            aufruf.Ziel = a.mid(7);
        } else if (a.startsWith(QStringLiteral("--")) && a != QStringLiteral("--")) {
            dialoge.Melde(QStringLiteral("Unbekannte Option: ") + a);
            return std::nullopt;
        } else if (aufruf.Befehl.isEmpty()) {
            aufruf.Befehl = a;
        } else {
            aufruf.Argumente << a;
        }
    }
    return aufruf;
}

/** A CSV field: quoted (inner quotes doubled) only where it holds ";", a quote or a line break. */
QString CsvFeld(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

int Zeige(const tAufruf& aufruf, tMADat& madat, KonsolenDialoge& dialoge)
{
    if (aufruf.Argumente.size() != 1) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli zeige DATEI.maa"));
        return 2;
    }
    const QString datei = aufruf.Argumente.constFirst();
    if (!QFileInfo(datei).isFile()) {
        dialoge.Melde(QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" wurde nicht gefunden."));
        return 1;
    }
    RegisterModell modell;
    if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, modell, madat, dialoge)) {
        dialoge.Melde(QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" kann nicht gelesen werden."));
        return 1;
    }
    QString text;
    for (int z = 0; z < modell.Zeilenzahl(); ++z) {
        QStringList felder;
        for (int s = 0; s < modell.Spaltenzahl(); ++s) {
            QString inhalt = modell.Zelle(s, z);
            if (inhalt.isEmpty() && modell.HatKaestchen(s, z))
                inhalt = modell.IstAngekreuzt(s, z) ? QStringLiteral("Y") : QStringLiteral("N");
            felder << CsvFeld(inhalt);
        }
        text += felder.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Importiere(const tAufruf& aufruf, tMADat& madat, KonsolenDialoge& dialoge)
{
    if (aufruf.Argumente.size() != 1 || aufruf.Ziel.isEmpty()) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli importiere ABRECHNUNGSDATEI --ziel DATEI.maa"));
        return 2;
    }
    if (!DateiRoutinen::GueltigerDateiname(aufruf.Ziel)) {
        dialoge.Melde(QStringLiteral("Dateiname falsch: ") + TextRoutinen::InAnfuehrung(aufruf.Ziel));
        return 1;
    }
    RegisterModell modell;
    Abrechnungsimport::tImportOptionen optionen;
    optionen.OhneFragen = true;
    if (!Abrechnungsimport::LadeAbrechnungsDatei(aufruf.Argumente.constFirst(), modell, madat, dialoge, optionen))
        return 1;
    // As the program completes an imported register at start: every row included, SdU checked.
    Programmablauf::VervollstaendigeKaestchen(modell, madat);
    return Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(aufruf.Ziel, modell, madat, dialoge) ? 0 : 1;
}

/** The register of an overtime file with the school's settings, as the program starts into it. */
bool LadeMitSchule(const tAufruf& aufruf, tMADat& madat, const tSchluesselEinstellungen& schluessel, RegisterModell& modell,
                   KonsolenDialoge& dialoge)
{
    tModulStartParameter start;
    start.ExePath = QDir::currentPath() + QLatin1Char('/');
    start.Schulpath = aufruf.Schule;
    tIconDat icons;
    Verzeichnisse::BestimmeVerzeichnisse(start, madat, icons, Registrierung(), dialoge);
    bool neu = false;
    Einstellungen::LadeEinstellungen(madat, {start, schluessel, dialoge}, neu);
    if (!aufruf.PdfOrdner.isEmpty())
        madat.PDFPath = TextRoutinen::MitEnde(QStringLiteral("/"), aufruf.PdfOrdner, false);
    const QString datei = aufruf.Argumente.constFirst();
    if (!QFileInfo(datei).isFile()) {
        dialoge.Melde(QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" wurde nicht gefunden."));
        return false;
    }
    if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, modell, madat, dialoge)) {
        dialoge.Melde(QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" kann nicht gelesen werden."));
        return false;
    }
    Programmablauf::VervollstaendigeKaestchen(modell, madat);
    return true;
}

int Ausgabe(const tAufruf& aufruf, tMADat& madat, const tSchluesselEinstellungen& schluessel, KonsolenDialoge& dialoge, bool pruefen)
{
    if (aufruf.Argumente.size() != 1) {
        dialoge.Melde(pruefen ? QStringLiteral("Aufruf: zantor-cli pruefe DATEI.maa")
                              : QStringLiteral("Aufruf: zantor-cli exportiere DATEI.maa [--pdf-ordner ORDNER] [--zeilen 2,5]"));
        return 2;
    }
    QList<int> zeilen;
    for (const QString& teil : aufruf.Zeilen.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        zeilen << teil.trimmed().toInt(&ok);
        if (!ok) {
            dialoge.Melde(QStringLiteral("Ungültige Zeilennummer: ") + teil);
            return 2;
        }
    }
    RegisterModell modell;
    if (!LadeMitSchule(aufruf, madat, schluessel, modell, dialoge))
        return 1;
    PdfFormular pdf;
    ZOFExport::tUmgebung umgebung{dialoge, pdf, [] { return QDate::currentDate(); }, {}};
    ZOFExport::ExportiereZeilen(modell, madat, pruefen ? ZOFExport::tModus::Ueberpruefung : ZOFExport::tModus::PDFDatei, umgebung, zeilen);
    bool fehler = false;
    QString text;
    for (int z = 1; z < modell.Zeilenzahl(); ++z) {
        if (zeilen.isEmpty() ? !modell.IstAngekreuzt(0, z) : !zeilen.contains(z))
            continue;
        const QString hinweis = modell.Zelle(modell.Spalten().HW_S, z);
        fehler |= hinweis.startsWith(QStringLiteral("Fehler:"));
        text += modell.Zelle(0, z) + QLatin1Char('\t') + hinweis + QLatin1Char('\n');
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
    return fehler ? 2 : 0;
}

int SchreibeUebersicht(const tAufruf& aufruf, tMADat& madat, KonsolenDialoge& dialoge)
{
    const QChar format = aufruf.Format.size() == 1 ? aufruf.Format.at(0).toUpper() : QChar();
    if (aufruf.Argumente.size() != 1 || aufruf.Ziel.isEmpty() || !Standardexport::IstDateiformat(format)) {
        dialoge.Melde(QStringLiteral("Aufruf: zantor-cli uebersicht DATEI.maa --format H|W|E|C|R|P --ziel DATEI"));
        return 2;
    }
    const QString ziel = Standardexport::MitEndung(aufruf.Ziel, format);
    if (!Standardexport::PfadBrauchbar(ziel)) {
        dialoge.Melde(QStringLiteral("Dateiname falsch: ") + TextRoutinen::InAnfuehrung(ziel));
        return 1;
    }
    if (DateiSperre::DateiInBenutzung(ziel)) {
        dialoge.Melde(QStringLiteral("Fehler: Gemeinsamer Dateizugriff! ") + TextRoutinen::InAnfuehrung(ziel) +
                      QStringLiteral(" ist in einem anderen Programm geöffnet."));
        return 1;
    }
    const QString datei = aufruf.Argumente.constFirst();
    RegisterModell modell;
    if (!QFileInfo(datei).isFile() || !Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, modell, madat, dialoge)) {
        dialoge.Melde(QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" kann nicht gelesen werden."));
        return 1;
    }
    Zellregeln::BerechneAlleZeilenSummen(modell); // the sums as the register shows them
    const tDrucklayout layout =
        aufruf.Schule.isEmpty() ? tDrucklayout() : UebersichtDruck::LadeLayout(TextRoutinen::MitEnde(QStringLiteral("/"), aufruf.Schule, false) + UebersichtDruck::DateiName);
    QString fehler;
    if (!Standardexport::SchreibeDatei(Uebersicht::AusRegister(modell), format, ziel, layout, QDateTime::currentDateTime(), fehler)) {
        dialoge.Melde(QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(ziel) + QStringLiteral(" wurde nicht geschrieben: ") + fehler);
        return 1;
    }
    return 0;
}

/** The overview draws text (PDF), which needs the graphical side of Qt, also without a screen. */
bool BrauchtSchriften(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "uebersicht")
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    std::unique_ptr<QCoreApplication> anwendung;
    if (BrauchtSchriften(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        anwendung = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        anwendung = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("zantor-cli"));
    Speicher::BehalteFreienSpeicher();
    KonsolenDialoge dialoge;

    const auto aufruf = LiesAufruf(QCoreApplication::arguments(), dialoge);
    if (!aufruf)
        return 2;
    if (aufruf->Befehl.isEmpty() || aufruf->Befehl == QStringLiteral("hilfe") || QCoreApplication::arguments().contains(QStringLiteral("--hilfe"))) {
        std::fputs(Hilfe, aufruf->Befehl.isEmpty() ? stderr : stdout);
        return aufruf->Befehl.isEmpty() ? 2 : 0;
    }

    QString fehler;
    const auto schluessel = Schluesseleinstellungen::Lade(Schluesseleinstellungen::Pfad(), fehler);
    if (!schluessel) {
        dialoge.Melde(fehler);
        return 1;
    }
    tMADat madat;
    madat.CryptKey = schluessel->Dateischluessel;

    if (aufruf->Befehl == QStringLiteral("zeige"))
        return Zeige(*aufruf, madat, dialoge);
    if (aufruf->Befehl == QStringLiteral("importiere"))
        return Importiere(*aufruf, madat, dialoge);
    if (aufruf->Befehl == QStringLiteral("pruefe") || aufruf->Befehl == QStringLiteral("exportiere"))
        return Ausgabe(*aufruf, madat, *schluessel, dialoge, aufruf->Befehl == QStringLiteral("pruefe"));
    if (aufruf->Befehl == QStringLiteral("uebersicht"))
        return SchreibeUebersicht(*aufruf, madat, dialoge);
    dialoge.Melde(QStringLiteral("Unbekannter Befehl: ") + aufruf->Befehl + QStringLiteral(" (zantor-cli --hilfe zeigt die Befehle)"));
    return 2;
}
