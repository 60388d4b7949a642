/*
 * Stores finished registers as encrypted copies in a folder beside the live one, and lists and
 * opens them again. Bewahre names the copy by its months and encrypts it with the register's key;
 * Liste reads the copies with that key to gather the figures for the choice Waehle offers. The
 * chosen path is meant for Oeffne, which tests the archive, closes the register and loads the
 * archive in its place, noting it in madat.Archiv.
 */
#include "register/Zeitraumarchiv.h"

#include "app/Anwendungsdialoge.h"
#include "app/Auswahl.h"
#include "auxiliary/DateiVerschluesselung.h"
#include "basis/Benutzerdialoge.h"
#include "basis/TextRoutinen.h"
#include "basis/ZahlRoutinen.h"
#include "platform/Dateirechte.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Pruefergebnis.h"
#include "register/RegisterModell.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Zeitraumarchiv {

namespace {

/** "26/03" as "2026-03"; empty for anything else. */
QString Monat(const QString& label)
{
    if (label.size() != 5 || label.at(2) != QLatin1Char('/'))
        return QString();
    return QStringLiteral("20") + label.left(2) + QLatin1Char('-') + label.mid(3, 2);
}

} // namespace

QString Ordner(const QString& registerdatei)
{
    return QFileInfo(registerdatei).absoluteDir().filePath(QStringLiteral("Archiv"));
}

QString Name(const tMonate& monate)
{
    // One unusable label at either end empties the whole name, and Bewahre then takes the register
    // as having no period to keep.
    const QString erster = Monat(monate.front());
    const QString letzter = Monat(monate.back());
    if (erster.isEmpty() || letzter.isEmpty())
        return QString();
    return erster + QLatin1Char('_') + letzter + QStringLiteral(".maa");
}

bool Bewahre(const RegisterModell& modell, const tMADat& madat, QString& fehler)
{
    if (madat.MADatei.isEmpty() || Mehrarbeitsdatei::IstLeer(modell))
        return true;
    const QString name = Name(modell.BestimmeMonate());
    if (name.isEmpty())
        return true;
    const QString ordner = Ordner(madat.MADatei);
    const QFileInfo info(ordner);
    // exists() follows a link and is false when the target is gone, so a link has to be asked for
    // separately.
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        fehler = QStringLiteral("An der Stelle des Ordners ") + TextRoutinen::InAnfuehrung(ordner) +
                 QStringLiteral(" liegt ein Verweis oder eine Datei; abgeschlossene Zeiträume werden dort nicht abgelegt.");
        return false;
    }
    if (!QDir().mkpath(ordner)) {
        fehler = QStringLiteral("Der Ordner ") + TextRoutinen::InAnfuehrung(ordner) + QStringLiteral(" kann nicht angelegt werden.");
        return false;
    }
    // Never over an earlier archive of the same months: the second one gets a number.
    QString pfad = QDir(ordner).filePath(name);
    // chopped(4) takes off ".maa": with "2026-03_2026-08.maa" present the next copy becomes
    // "2026-03_2026-08 (2).maa", then "(3)", until a name is free.
    for (int n = 2; QFileInfo::exists(pfad); ++n)
        pfad = QDir(ordner).filePath(name.chopped(4) + QStringLiteral(" (%1).maa").arg(n));
    // Encryption comes before the write, so a failure here puts no file into the archive.
    const auto geheim = DateiVerschluesselung::Verschluessele(Mehrarbeitsdatei::SchreibeKlartext(modell), madat.CryptKey, &fehler);
    if (!geheim)
        return false;
    // Closed to other accounts like the register.
    return Dateirechte::SpeichereErsetzend(pfad, *geheim, fehler, madat.MADatei);
}

QStringList Dateien(const QString& registerdatei)
{
    // Only regular files: a link in the archive would lead the reading elsewhere.
    QStringList dateien;
    // A missing folder yields an empty list, so a register without archives needs no special case.
    for (const QFileInfo& datei : QDir(Ordner(registerdatei)).entryInfoList({QStringLiteral("*.maa")}, QDir::Files | QDir::NoSymLinks, QDir::Name))
        dateien << datei.absoluteFilePath();
    return dateien;
}

std::vector<tZeitraum> Liste(const QString& registerdatei, const QString& schluessel)
{
    std::vector<tZeitraum> liste;
    for (const QString& pfad : Dateien(registerdatei)) {
        tZeitraum z;
        z.Pfad = pfad;
        RegisterModell probe;
        // A file that cannot be read stays in the list with Lesbar false and its figures at 0, so
        // the user still sees that it is there. Reading goes into a separate model and leaves the
        // open register alone.
        if (Mehrarbeitsdatei::LiesOhneFragen(z.Pfad, schluessel, probe)) {
            z.Lesbar = true;
            // Has to come before Spalten(): columns that older files lack are added first, so that
            // the indices used below fit the completed layout.
            probe.ErgaenzeFehlendeSpalten();
            z.Monate = probe.BestimmeMonate();
            z.Lehrkraefte = probe.Lehrerzeilen();
            const tSpalten& s = probe.Spalten();
            for (int zeile = 1; zeile < probe.Zeilenzahl(); ++zeile) {
                // A missing column has the index -1; its figure then stays 0 while the other is
                // still counted.
                if (s.SU_S() >= 0)
                    z.Stunden += ZahlRoutinen::LiesZahl(probe.Zelle(s.SU_S(), zeile));
                if (s.HW_S() >= 0 && tPruefergebnis::AusHinweis(probe.Zelle(s.HW_S(), zeile)).IstExportiert())
                    ++z.Exportiert;
            }
        }
        liste.push_back(z);
    }
    // The latest period first; the file names begin with the first month.
    std::sort(liste.begin(), liste.end(),
              [](const tZeitraum& a, const tZeitraum& b) { return QFileInfo(a.Pfad).fileName() > QFileInfo(b.Pfad).fileName(); });
    return liste;
}

std::optional<QString> Waehle(const tMADat& madat, Anwendungsdialoge& dialoge)
{
    const QString titel = QStringLiteral("Frühere Zeiträume");
    const std::vector<tZeitraum> liste = madat.MADatei.isEmpty() ? std::vector<tZeitraum>{} : Liste(madat.MADatei, madat.CryptKey);
    if (liste.empty()) {
        dialoge.ZeigeTitelMeldung(titel, QStringLiteral("Keine abgeschlossenen Zeiträume"),
                                  QStringLiteral("Wenn ein neuer Abrechnungszeitraum beginnt, wird die Mehrarbeitsdatei des alten im Ordner "
                                                 "\"Archiv\" neben ihr aufbewahrt. Dort liegt noch keiner."),
                                  mtInformation, {mbOK});
        return std::nullopt;
    }
    tAuswahlParameter p;
    p.Titel = titel;
    p.SpaltenTitel = QStringLiteral("Abrechnungszeitraum;Lehrkräfte;Stunden;Exportiert;Datei");
    p.Rueckgabe = -2; // the list position
    p.RA = {2, 3, 4};
    // The lines are added in the order of liste, so the position that comes back can index it
    // directly.
    for (const tZeitraum& z : liste)
        p.Liste << QStringList{!z.Lesbar ? QStringLiteral("nicht lesbar") : z.Monate.front() + QStringLiteral(" – ") + z.Monate.back(),
                               z.Lesbar ? QString::number(z.Lehrkraefte) : QStringLiteral("–"),
                               z.Lesbar ? QLocale(QLocale::German).toString(z.Stunden, 'f', 1) : QStringLiteral("–"),
                               z.Lesbar ? QString::number(z.Exportiert) : QStringLiteral("–"), QFileInfo(z.Pfad).fileName()}
                       .join(TextRoutinen::FeldTrenner);
    bool ok = false;
    const int i = Auswahl::ZeigeAuswahl(dialoge, p).toInt(&ok);
    // An answer that is no number, or one outside the list, counts as no choice.
    if (!ok || i < 0 || i >= static_cast<int>(liste.size()))
        return std::nullopt;
    return liste[static_cast<size_t>(i)].Pfad;
}

bool Oeffne(const QString& archiv, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    // Read before the register is touched: an archive that does not read leaves the register as it is.
    if (!Mehrarbeitsdatei::IstLesbar(archiv, madat.CryptKey)) {
        dialoge.ZeigeTitelMeldung(
            QStringLiteral("Frühere Zeiträume"), QStringLiteral("Der Zeitraum kann nicht gelesen werden"),
            QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(archiv) +
                QStringLiteral(" ist beschädigt oder mit einem anderen Schlüssel geschrieben. Die Mehrarbeitsdatei bleibt unverändert."),
            mtWarning, {mbOK});
        return false;
    }
    // An archive is read, never written: no register file is open meanwhile, so a save asks for a name
    // (and the settings keep naming the register for the next start).
    Mehrarbeitsdatei::SchliesseRegister(madat);
    // The register is already closed here: when loading fails it is not reopened by this method,
    // and madat.Archiv is not set.
    if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(archiv, modell, madat, dialoge))
        return false;
    madat.Archiv = archiv;
    return true;
}

} // namespace Zeitraumarchiv
