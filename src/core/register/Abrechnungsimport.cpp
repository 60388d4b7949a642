#include "register/Abrechnungsimport.h"
#include "app/Anwendungsdialoge.h"

#include "basis/Benutzerdialoge.h"
#include "basis/DateiRoutinen.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "register/Zeitraumarchiv.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace Abrechnungsimport {

namespace {

void Fehler(Benutzerdialoge& dialoge, const QString& text)
{
    dialoge.ZeigeMeldung(text, mtError, {mbOK});
}

/** The progress window of the import: its "Abbrechen" stops the reading. */
class tImportfortschritt final : public tLesefortschritt {
public:
    explicit tImportfortschritt(Benutzerdialoge& dialoge)
        : m_dialoge(dialoge)
    {
    }
    bool Weiter(const QString& detail) override { return m_dialoge.FortschrittSchritt(detail); }

private:
    Benutzerdialoge& m_dialoge;
};

/**
 * The teachers as register rows. Short texts recur in every row (hours, marks, keys, statuses): each is
 * kept once and shared.
 */
class tZeilenbau {
public:
    tZeilenbau()
    {
        RegisterModell muster;
        muster.SetUpsgMA({}, 0);
        m_spalten = muster.Spalten();
    }

    QStringList Zeile(int nummer, tAbrechnungslehrkraft&& l)
    {
        QStringList z(Spaltenrollen::Halbjahresspaltenzahl);
        z[0] = QString::number(nummer);
        const tSpalten& s = m_spalten;
        z[s.NN_S()] = Geteilt(std::move(l.Langname));
        z[s.VN_S()] = Geteilt(std::move(l.Vorname));
        z[s.GD_S()] = Geteilt(std::move(l.Geburtsdatum));
        z[s.LN_S()] = Geteilt(std::move(l.Personalnummer));
        z[s.VS_S()] = Geteilt(std::move(l.Schluessel));
        z[s.ST_S()] = Geteilt(std::move(l.Status));
        for (int i = 1; i <= Spaltenrollen::Monatszahl; ++i) {
            z[Spaltenrollen::GMS(s, i)] = Geteilt(std::move(l.Stunden[static_cast<size_t>(i - 1)]));
            z[Spaltenrollen::GMS(s, i) + 1] = Geteilt(std::move(l.Merkmale[static_cast<size_t>(i - 1)]));
        }
        return z;
    }

private:
    QString Geteilt(QString text)
    {
        if (text.size() > 12)
            return text;
        if (const auto gleich = m_kurze.constFind(text); gleich != m_kurze.cend())
            return *gleich;
        m_kurze.insert(text);
        return text;
    }

    tSpalten m_spalten;
    QSet<QString> m_kurze;
};

} // namespace

bool IstAbrechnungsDatei(const QString& datei, tMonate& monate, std::int32_t& format, Benutzerdialoge& dialoge)
{
    Abrechnungsleser leser;
    const bool gueltig = leser.OeffneDatei(datei);
    format = leser.Format();
    if (!gueltig) {
        Fehler(dialoge, leser.Fehler());
        return false;
    }
    monate = leser.Monate();
    return true;
}

void Uebernimm(RegisterModell& modell, tMADat& madat, const tMonate& monate, std::vector<QStringList> zeilen)
{
    madat.Monate = monate;
    modell.SetUpsgMA(madat.Monate, 0);
    modell.SetzeSummenSperre(true);
    modell.ErsetzeLehrerzeilen(std::move(zeilen));
    modell.EntferneKaestchen(0, 0);
    for (int r = 1; r < modell.Zeilenzahl(); ++r)
        modell.SetzeKaestchen(0, r, true);
    Programmablauf::SetzeMonatsKaestchen(modell, madat.MAuswahl);
    modell.SetzeKaestchen(0, 0, true);
    madat.KAuswahl = QStringLiteral("alle");
    modell.SetzeSummenSperre(false);
    emit modell.SpaltenbreiteAnpassen(-1);
    // Nothing in the rows counts as typed: they are new, and the captions were laid out afresh.
    modell.SetzeGeaendert(false);
}

bool LadeAbrechnungsDatei(const QString& datei, RegisterModell& modell, tMADat& madat, Anwendungsdialoge& dialoge, const tImportOptionen& optionen)
{
    // Read once: checked, then taken.
    Abrechnungsleser leser;
    const bool gueltig = leser.OeffneDatei(datei);
    madat.ImportFormat = leser.Format();
    if (!gueltig) {
        Fehler(dialoge, leser.Fehler());
        return false;
    }
    // The file's months are the register's only once the register is replaced: until then the months of
    // the register in use stay, so that its hours keep going to the office under their own months.
    tMonate monate = leser.Monate();
    if (std::any_of(monate.begin(), monate.end(), [](const QString& m) { return m.isEmpty(); })) {
        if (optionen.OhneFragen) {
            Fehler(dialoge, QStringLiteral("Die Datei enthält keine Monatsangaben!"));
            return false;
        }
        if (dialoge.ZeigeMeldung(QStringLiteral("Die Datei enthält keine Monatsangaben!\r\rStartmonat festlegen?"), mtError,
                                 {mbYes, mbNo, mbCancel}) != idYes)
            return false;
        if (!Abrechnungszeitraum::WaehleAbrechnungszeitraum(monate, dialoge, optionen.Heute))
            return false;
    }
    if (!optionen.OhneFragen && QFileInfo(madat.MADatei).isFile() &&
        dialoge.ZeigeTitelMeldung(QFileInfo(datei).absoluteFilePath(), QStringLiteral("Import von Abrechnungsdaten?"),
                                  DateiRoutinen::DateiZeitText(datei), mtConfirmation, {mbYes, mbNo, mbCancel}) != idYes)
        return false;

    // The whole file is read into rows first: a bad value, or "Abbrechen", stops the import before the register changes.
    std::vector<QStringList> zeilen;
    zeilen.reserve(static_cast<size_t>(leser.Anzahl()));
    tZeilenbau bau;
    tImportfortschritt fortschritt(dialoge);
    dialoge.ZeigeFortschritt(leser.Anzahl(), QStringLiteral("Abrechnungsdaten einlesen"), true);
    const Abrechnungsleser::tAusgang ausgang =
        leser.Lies([&](tAbrechnungslehrkraft&& l) { zeilen.push_back(bau.Zeile(static_cast<int>(zeilen.size()) + 1, std::move(l))); }, &fortschritt);
    dialoge.SchliesseFortschritt();
    switch (ausgang) {
    case Abrechnungsleser::tAusgang::Fehler:
        Fehler(dialoge, leser.Fehler());
        return false;
    case Abrechnungsleser::tAusgang::Abgebrochen:
        dialoge.ZeigeMeldung(QStringLiteral("Der Import wurde abgebrochen; das Register ist unverändert."), mtInformation, {mbOK});
        return false;
    case Abrechnungsleser::tAusgang::Gelesen:
        break;
    }
    // An import of other months begins a new period: the register of the old one is kept in the archive.
    if (QString fehler; modell.IstAngelegt() && modell.BestimmeMonate() != monate && !Zeitraumarchiv::Bewahre(modell, madat, fehler)) {
        Fehler(dialoge, QStringLiteral("Der abgeschlossene Zeitraum kann nicht aufbewahrt werden: ") + fehler +
                            QStringLiteral("\rDie Abrechnungsdaten wurden nicht eingelesen."));
        return false;
    }
    Uebernimm(modell, madat, monate, std::move(zeilen));
    return true;
}

// The dialog starts at the current billing file if it still exists, otherwise in AbrPath. The new
// path is stored only after the check has passed.
bool AbrechnungsdateiFestlegen(tMADat& madat, Benutzerdialoge& dialoge)
{
    const QFileInfo aktuell(madat.AbrechnungsDatei);
    const QString start = aktuell.isFile() ? aktuell.absoluteFilePath() : madat.AbrPath;
    const auto datei = dialoge.WaehleDateiZumOeffnen(start, Typname, Maske);
    if (!datei || !QFileInfo(*datei).isFile())
        return false;
    // Only checked: its months become the register's when it is imported.
    tMonate monate = madat.Monate;
    if (!IstAbrechnungsDatei(*datei, monate, madat.ImportFormat, dialoge))
        return false;
    madat.AbrechnungsDatei = *datei;
    return true;
}

} // namespace Abrechnungsimport
