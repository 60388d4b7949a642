#include "start/Programmstart.h"
#include "app/Anwendungsdialoge.h"

#include "app/Anmeldung.h"
#include "app/Einstellungen.h"
#include "app/Programmdaten.h"
#include "app/Proxy.h"
#include "app/StartParameter.h"
#include "app/Verzeichnisse.h"
#include "basis/Benutzerdialoge.h"
#include "basis/TextRoutinen.h"
#include "register/Abrechnungsimport.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "register/Schluesselliste.h"
#include "register/Sicherungen.h"
#include "schooldb/DMMA.h"

#include <QFileInfo>

#include <array>

namespace Programmstart {

namespace {

/** One start-up under way. */
struct tLauf {
    tProgrammKontext& K;
    RegisterModell& Modell;
    Anwendungsdialoge& Dialoge;
    const tStartOptionen& Optionen;
    bool IstNeu = false;
    /** The register came from the billing file: it is completed as every import is. */
    bool Importiert = false;
    /** The user left the register to the program that edits it: no register is open. */
    bool OhneRegister = false;
    tStartErgebnis Ergebnis;

    int DruckerIndex() const { return Optionen.Fenster.DruckerIndex ? Optionen.Fenster.DruckerIndex() : -1; }
    Einstellungen::tUmgebung Umgebung() const
    {
        return {K.Start, *K.Schluessel, Dialoge, [this] { return DruckerIndex(); }};
    }

    /** Stops the run: the message (if any) is shown and the stop logged. */
    bool Stopp(const QString& meldung)
    {
        // Returns false in every case, so that a step can end with "return l.Stopp(...)". An empty
        // message is still a stop; the flag in the result tells, not the text.
        StartParameter::ProgrammStopp(K.Start, Dialoge, meldung);
        Ergebnis = {true, meldung};
        return false;
    }
};

void Rufe(const std::function<void()>& haken)
{
    // Calling an empty std::function would throw, and without a window the hooks are empty.
    if (haken)
        haken();
}

// The steps, in their order. Each returns false when it stopped the run.

bool LadeSchluessel(tLauf& l)
{
    // Without the keys no file of the program can be read.
    QString fehler;
    l.K.Schluessel = Schluesseleinstellungen::Lade(Schluesseleinstellungen::Pfad(), fehler);
    if (!l.K.Schluessel)
        return l.Stopp(fehler);
    l.K.DMMA.JetPasswort = l.K.Schluessel->JetPasswort;
    l.K.DMMA.Markerpasswort = l.K.Schluessel->Markerpasswort;
    return true;
}

bool BestimmeParameterUndOrdner(tLauf& l)
{
    if (l.Optionen.OhneSchule)
        return true;
    StartParameter::LiesStartParameter(l.K.Start, l.Optionen.Argumente, l.Optionen.Arbeitsverzeichnis, l.Optionen.Programmdatei,
                                       l.K.Schluessel->Startparameterpasswort);
    Verzeichnisse::WaehleStandardschule(l.K.Start);
    return true;
}

/** After the notice: nothing of a school is made on a disk before the user has confirmed it. */
bool LegeOrdnerFest(tLauf& l)
{
    if (l.Optionen.OhneSchule)
        return true;
    Verzeichnisse::BestimmeVerzeichnisse(l.K.Start, l.K.MADat, l.K.Icons, l.K.Registratur, l.Dialoge, !l.Optionen.NurLesen);
    l.K.DMMA.QuendoVerzeichnis = Verzeichnisse::GibQuendoVerzeichnis(l.K.Start, l.K.Registratur);
    l.K.DMMA.Start = &l.K.Start;
    return true;
}

bool ZeigeHinweise(tLauf& l)
{
    // The notice is for a person at the screen; the companion command has none.
    if (l.Optionen.Begleitbefehl)
        return true;
    return l.Dialoge.ZeigeHinweise() ? true : l.Stopp(QString());
}

bool LehneZentralumgebungAb(tLauf& l)
{
    if (l.Optionen.OhneSchule)
        return true;
    if (!Verzeichnisse::IstZentralUmgebung(l.K.Start.ExePath) || l.K.Start.QuendozentralModus)
        return true;
    l.Dialoge.ZeigeMeldung(QStringLiteral("Das Programm kann aus einer Quendozentral-Umgebung nicht direkt gestartet werden!"), mtError, {mbOK});
    return l.Stopp(QString());
}

bool LegeSchuldateienAn(tLauf& l)
{
    if (l.Optionen.OhneSchule || l.Optionen.NurLesen)
        return true;
    if (!l.K.Start.QuendozentralModus)
        Programmdaten::LegeSchuldateienAn(l.K.Start.HelpPath);
    return true;
}

bool SetzeDateischluessel(tLauf& l)
{
    // Set without a school folder too, because a register file named by the caller may still be
    // loaded. It has to stand before the steps that load settings and register into this record.
    l.K.MADat.CryptKey = l.K.Schluessel->Dateischluessel;
    return true;
}

bool LadeEinstellungen(tLauf& l)
{
    if (l.Optionen.OhneSchule)
        return true;
    if (!l.Optionen.Begleitbefehl)
        Einstellungen::LadeStartEinstellungen(l.K.MADat, l.Umgebung());
    // The program sets an unreadable file aside and goes on; a reading command leaves it and stops.
    if (!Einstellungen::LadeEinstellungen(l.K.MADat, l.Umgebung(), l.IstNeu, QString(), !l.Optionen.NurLesen) && l.Optionen.NurLesen)
        return l.Stopp(QString());
    // Comes after the settings, so that a stored renunciation of the school database does not hold
    // in central mode.
    if (l.K.Start.QuendozentralModus)
        l.K.Start.OhneQuendoZugriff = false;
    return true;
}

/** In the central environment the school database is the central server, for the user the start names. */
void FuelleZentralzugriff(tLauf& l)
{
    if (!l.K.Start.QuendozentralModus)
        return;
    // Replaces whatever access data settings and login have left, which is why MeldeAn calls it
    // last on both of its ways.
    tQuendoZugriff& z = l.K.MADat.Admindaten.QuendoZugriff;
    z.ZentralUser.B_LoginName = l.K.Start.StartBN;
    z.ZentralUser.B_PW = l.K.Start.StartPW;
    z.ZentralUser.SchulNr = l.K.Start.SN;
    z.SchulNrEigner = l.K.Start.SN;
    z.ZugriffTyp = ztZentral;
}

bool MeldeAn(tLauf& l)
{
    // The companion command never asks for a password: it serves an administrator's scripts.
    if (l.Optionen.OhneSchule || l.Optionen.Begleitbefehl)
        return true;
    tMADat& madat = l.K.MADat;
    const tModulStartParameter& start = l.K.Start;
    const QString& startpasswort = l.K.Schluessel->Startpasswort;
    if (!l.IstNeu) {
        if (!Anmeldung::ZeigeAnmeldung(madat, start, startpasswort, true, l.Dialoge))
            return l.Stopp(QString());
        FuelleZentralzugriff(l);
        return true;
    }

    // The first run leads through login and settings before the real start.
    const bool zentral = start.QuendozentralModus;
    if (l.Dialoge.ZeigeTitelMeldung(zentral ? QStringLiteral("ZANTOR für Quendozentral") : QStringLiteral("ZANTOR für Quendo"),
                                    QStringLiteral("Ersteinrichtung"), Anmeldung::ErsteinrichtungsText(zentral, startpasswort), mtCustom,
                                    {mbOK, mbAbort}) != idOK)
        return l.Stopp(QString());
    if (zentral) {
        madat.Benutzerdaten.B_LoginName = Anmeldung::Administrator;
        madat.Benutzerdaten.B_PW = startpasswort;
    }
    if (!zentral && !start.QuendoBN.isEmpty())
        madat.Benutzerdaten.B_LoginName = start.QuendoBN;
    else if (!Anmeldung::ZeigeAnmeldung(madat, start, startpasswort, true, l.Dialoge))
        return l.Stopp(QString());
    if (!l.Dialoge.ZeigeEinstellungen(madat, start))
        return l.Stopp(QString());
    madat.Admindaten.AdminPasswort = Anmeldung::GesichertesPasswort(madat.Admindaten.AdminPasswort, startpasswort);
    if (zentral) {
        Einstellungen::SpeichereEinstellungen(madat, l.Umgebung());
        FuelleZentralzugriff(l);
    } else if (!start.OhneQuendoZugriff && !Quendozugriff::IstQuendoDBKonfiguriert(madat.Admindaten.QuendoZugriff, l.Dialoge)) {
        // The school database is set up next, and the set-up so far is written whatever the dialog's end.
        l.Dialoge.ZeigeZugriffKonfiguration(madat.Admindaten);
        Einstellungen::SpeichereEinstellungen(madat, l.Umgebung());
    }
    return true;
}

bool LadeProxy(tLauf& l)
{
    if (!l.Optionen.OhneSchule && !l.Optionen.NurLesen)
        Proxy::LadeProxy(l.K.MADat.ProxyVD, l.K.Start.ExePath, *l.K.Schluessel, l.Dialoge);
    return true;
}

bool WendeEinstellungenAn(tLauf& l)
{
    // Waits until the settings are loaded, because the window takes its appearance from them.
    Rufe(l.Optionen.Fenster.ApplyUser);
    return true;
}

bool LadeRegister(tLauf& l)
{
    if (l.Optionen.Register == tRegisterQuelle::Keine)
        return true;
    Rufe(l.Optionen.Fenster.ZeigeTabelle);
    l.Modell.SetzeLeer();
    l.K.MADat.Monate = tMonate{};
    tMADat& madat = l.K.MADat;

    if (l.Optionen.Register == tRegisterQuelle::Datei) {
        const QString fehler = LadeRegisterdatei(l.Optionen.Registerdatei, l.Modell, madat, l.Dialoge);
        return fehler.isEmpty() ? true : l.Stopp(fehler);
    }

    // A register named on the command line is opened as "Mehrarbeitsdatei öffnen" opens one: it becomes the current.
    if (!l.K.Start.Registerdatei.isEmpty())
        madat.MADatei = l.K.Start.Registerdatei;
    Abrechnungsimport::tImportOptionen import;
    import.Heute = l.K.Heute;
    const bool registerDa = QFileInfo(madat.MADatei).isFile();
    if (registerDa && l.Optionen.Begleitbefehl) {
        Mehrarbeitsdatei::LadeMehrarbeitsDatei(madat.MADatei, l.Modell, madat, l.Dialoge);
        return true;
    }
    // The register, or what a crash of the last run left of one never saved, is locked before it opens.
    if (registerDa || (!l.Optionen.Begleitbefehl && QFileInfo(Sicherungen::Wiederherstellungsdatei(madat.MADatei)).isFile())) {
        if (!Mehrarbeitsdatei::Sperre(madat.MADatei, madat, l.Dialoge)) {
            // Left to the program that edits it: nothing of that register is read, written or removed
            // by this run, which has no register until the user opens or saves one.
            Mehrarbeitsdatei::SchliesseRegister(madat);
            l.OhneRegister = true;
            return true;
        }
        if (registerDa) {
            Mehrarbeitsdatei::LadeMehrarbeitsDatei(madat.MADatei, l.Modell, madat, l.Dialoge);
            Mehrarbeitsdatei::BieteWiederherstellung(l.Modell, madat, l.Dialoge);
            return true;
        }
        if (Mehrarbeitsdatei::BieteWiederherstellung(l.Modell, madat, l.Dialoge))
            return true;
    }
    if (QFileInfo(madat.AbrechnungsDatei).isFile()) {
        l.Importiert = Abrechnungsimport::LadeAbrechnungsDatei(madat.AbrechnungsDatei, l.Modell, madat, l.Dialoge, import);
    } else if (QFileInfo(madat.MAPath + QStringLiteral("gppkta.txt")).isFile()) {
        madat.AbrechnungsDatei = madat.MAPath + QStringLiteral("gppkta.txt");
        l.Importiert = Abrechnungsimport::LadeAbrechnungsDatei(madat.AbrechnungsDatei, l.Modell, madat, l.Dialoge, import);
    }
    return true;
}

bool LiesSchulvorgaben(tLauf& l)
{
    if (l.Optionen.OhneSchule)
        return true;
    l.K.slMAVS = Schluesselliste::LiesMAVS(l.K.Start.HelpPath);
    l.K.Drucklayout = UebersichtDruck::LadeLayout(l.K.Start.Schulpath + UebersichtDruck::DateiName);
    return true;
}

bool VervollstaendigeRegister(tLauf& l)
{
    if (l.Optionen.Register == tRegisterQuelle::Keine)
        return true;
    if (l.Importiert) {
        Programmablauf::VervollstaendigeImport(l.Modell, l.K.MADat);
        return true;
    }
    l.Modell.SetzeSummenSperre(true);
    // A register left to another program is no new billing period.
    if (!l.Modell.IstAngelegt() && !l.Optionen.Begleitbefehl && !l.OhneRegister) {
        l.Dialoge.ZeigeMeldung(QStringLiteral("Legen Sie zunächst den Start für einen sechsmonatigen Abrechnungszeitraum fest!"), mtInformation,
                               {mbOK});
        if (Abrechnungszeitraum::WaehleAbrechnungszeitraum(l.K.MADat.Monate, l.Dialoge, l.K.Heute))
            l.Modell.SetUpsgMA(l.K.MADat.Monate, 0);
    }
    Programmablauf::VervollstaendigeKaestchen(l.Modell, l.K.MADat);
    return true;
}

bool PruefeVorlagen(tLauf& l)
{
    if (l.Optionen.OhneSchule || l.Optionen.NurLesen)
        return true;
    // The AAC template is not checked here: the folder settling reported it already.
    for (const QString& vorlage : {l.K.MADat.ZOFVorlage, l.K.MADat.ZOFLAAVorlage})
        if (!QFileInfo(vorlage).isFile())
            l.Dialoge.ZeigeTitelMeldung(QStringLiteral("ZOF-Änderungsmitteilung"), QStringLiteral("Vorlagendatei nicht gefunden!"), vorlage, mtError,
                                        {mbOK});
    return true;
}

bool SchliesseAb(tLauf& l)
{
    l.Modell.SetzeSummenSperre(false);
    Rufe(l.Optionen.Fenster.Fertig);
    return true;
}

using tSchritt = bool (*)(tLauf&);

constexpr std::array<tSchritt, 16> Schritte = {
    LadeSchluessel,
    BestimmeParameterUndOrdner,
    ZeigeHinweise,
    LehneZentralumgebungAb,
    LegeOrdnerFest,
    LegeSchuldateienAn,
    SetzeDateischluessel,
    LadeEinstellungen,
    MeldeAn,
    LadeProxy,
    WendeEinstellungenAn,
    LadeRegister,
    LiesSchulvorgaben,
    VervollstaendigeRegister,
    PruefeVorlagen,
    SchliesseAb,
};

} // namespace

QString LadeRegisterdatei(const QString& datei, RegisterModell& modell, tMADat& madat, Benutzerdialoge& dialoge)
{
    // Tested separately, so that the user learns whether the file is missing or unreadable.
    if (!QFileInfo(datei).isFile())
        return QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" wurde nicht gefunden.");
    if (!Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, modell, madat, dialoge))
        return QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" kann nicht gelesen werden.");
    return QString();
}

tStartErgebnis Starte(tProgrammKontext& kontext, RegisterModell& modell, Anwendungsdialoge& dialoge, const tStartOptionen& optionen)
{
    tLauf lauf{kontext, modell, dialoge, optionen, false, false, false, {}};
    // What the start lays out, loads or imports is where the history begins.
    RegisterModell::tNeuerStand neu(modell);
    for (const tSchritt schritt : Schritte)
        if (!schritt(lauf))
            break;
    return lauf.Ergebnis;
}

bool DarfBeenden(tProgrammKontext& kontext, RegisterModell& modell, Benutzerdialoge& dialoge)
{
    return Mehrarbeitsdatei::FrageSpeichern(modell, kontext.MADat, dialoge);
}

void Beende(tProgrammKontext& kontext, const RegisterModell& modell, Benutzerdialoge& dialoge, int druckerIndex)
{
    // Must come before the save, so that the selections are among the settings written.
    Programmablauf::MerkeAuswahl(modell, kontext.MADat);
    // A run that stopped before it had its keys writes nothing: it could not have read the settings either.
    if (kontext.Schluessel)
        Einstellungen::SpeichereEinstellungen(kontext.MADat, {kontext.Start, *kontext.Schluessel, dialoge, druckerIndex});
}

} // namespace Programmstart
