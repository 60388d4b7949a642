#include "schooldb/Lehrerimport.h"
#include "app/Anwendungsdialoge.h"

#include "app/Auswahl.h"
#include "basis/Benutzerdialoge.h"
#include "basis/Gebietsschema.h"
#include "basis/TextRoutinen.h"
#include "register/RegisterModell.h"
#include "schooldb/DMMA.h"
#include "schooldb/Lehrertabelle.h"

#include <QCollator>

#include <algorithm>

namespace Lehrerimport {

// "W" as Rechtsverhaeltnis overrides the Beschaeftigungsart: "W" with "T" gives "W", while another
// value with "T" gives "T".
QString Status(const tLehrer& lehrer)
{
    return lehrer.Rechtsverhaeltnis == QStringLiteral("W") ? QStringLiteral("W") : lehrer.Beschaeftigungsart;
}

tRegisterwerte Registerwerte(const tLehrer& l)
{
    return {l.Nachname, l.Vorname, l.Geburtsdatum, l.ZOFNummer, l.VSchluessel, Status(l)};
}

QString Auswahlzeile(const tLehrer& l)
{
    return QStringList{l.Kuerzel, l.Nachname, l.Vorname, l.Rechtsverhaeltnis, l.ZOFNummer, l.Beschaeftigungsart, l.VSchluessel}.join(
        TextRoutinen::FeldTrenner);
}

// The row text is built once per teacher and kept beside the record as its sort key, which spares
// building it again in each comparison.
std::vector<tLehrer> InAuswahlreihenfolge(const tDicLehrer& lehrer)
{
    std::vector<std::pair<QString, tLehrer>> zeilen;
    zeilen.reserve(static_cast<size_t>(lehrer.size()));
    for (const tLehrer& l : lehrer)
        zeilen.emplace_back(Auswahlzeile(l), l);
    QCollator sammler(Gebietsschema::Locale());
    sammler.setCaseSensitivity(Qt::CaseInsensitive);
    // Equal rows keep an order of their own (by ID), so the list does not depend on the dictionary's.
    std::sort(zeilen.begin(), zeilen.end(), [&](const auto& a, const auto& b) {
        const int v = sammler.compare(a.first, b.first);
        return v != 0 ? v < 0 : a.second.ID < b.second.ID;
    });
    std::vector<tLehrer> ergebnis;
    ergebnis.reserve(zeilen.size());
    for (auto& [zeile, l] : zeilen)
        ergebnis.push_back(std::move(l));
    return ergebnis;
}

int UebernehmeLehrer(RegisterModell& modell, const tDicLehrer& lehrer, const QStringList& kuerzel)
{
    const tSpalten& s = modell.Spalten();
    int neu = 0;
    for (const QString& k : kuerzel) {
        const auto gefunden = Lehrertabelle::GibLehrerZuKuerzel(k, lehrer);
        if (!gefunden)
            continue;
        const tRegisterwerte w = Registerwerte(*gefunden);
        bool vorhanden = false;
        for (int z = 1; z < modell.Zeilenzahl() && !vorhanden; ++z)
            vorhanden =
                modell.Zelle(s.NN_S(), z) == w.Langname && modell.Zelle(s.VN_S(), z) == w.Vorname && modell.Zelle(s.GD_S(), z) == w.Geburtsdatum;
        if (vorhanden)
            continue;
        // An empty last row (no last name) is filled instead of adding one.
        if (modell.Zeilenzahl() < 2 || !modell.Zelle(s.NN_S(), modell.Zeilenzahl() - 1).isEmpty())
            modell.SetzeZeilenzahl(modell.Zeilenzahl() + 1);
        const int z = modell.Zeilenzahl() - 1;
        modell.SetzeZelle(s.NN_S(), z, RegisterModell::Zellentext(w.Langname));
        modell.SetzeZelle(s.VN_S(), z, RegisterModell::Zellentext(w.Vorname));
        modell.SetzeZelle(s.GD_S(), z, RegisterModell::Zellentext(w.Geburtsdatum));
        modell.SetzeZelle(s.LN_S(), z, RegisterModell::Zellentext(w.ZOFNr));
        modell.SetzeZelle(s.VS_S(), z, RegisterModell::Zellentext(w.VSchluessel));
        modell.SetzeZelle(s.ST_S(), z, RegisterModell::Zellentext(w.Status));
        for (int i = 1; i <= Spaltenrollen::Monatszahl; ++i)
            for (int j = 0; j < Spaltenrollen::SpaltenJeMonat; ++j)
                modell.SetzeZelle(modell.GMS(i) + j, z, QString());
        modell.SetzeZelle(s.HW_S(), z, QString());
        modell.SetzeKaestchen(0, z, true);
        modell.SetzeKaestchenVorgaben(z);
        ++neu;
    }
    return neu;
}

int QuendoImport(RegisterModell& modell, tMADat& madat, TDMMA& dmma, Anwendungsdialoge& dialoge, const tZentralAnmeldung& zentralAnmeldung)
{
    const tQuendoZugriff& zugriff = madat.Admindaten.QuendoZugriff;
    if (zugriff.ZugriffTyp == ztUDL || zugriff.ZugriffTyp == ztMDB) {
        if (!Quendozugriff::IstQuendoDBKonfiguriert(zugriff, dialoge) || !dmma.OpenDBQuendo(madat, dialoge))
            return 0;
        Lehrertabelle::LeseLehrer(*dmma.Offen(), madat.dicLehrer, true, dialoge);
    } else if (zugriff.ZugriffTyp == ztZentral) {
        // The login may change the user data; after the import they are as before.
        const tBenutzerdaten benutzer = madat.Benutzerdaten;
        const bool angemeldet = zentralAnmeldung && zentralAnmeldung(madat);
        madat.Benutzerdaten = benutzer;
        if (!angemeldet)
            return 0;
    } else {
        return 0;
    }

    int neu = 0;
    if (madat.dicLehrer.isEmpty()) {
        dialoge.ZeigeMeldung(QStringLiteral("Keine Lehrkraftdaten gefunden! \rSchulnummer: ") + madat.ZOFParameter.Schulnummer, mtInformation,
                             {mbOK});
    } else {
        tAuswahlParameter p;
        for (const tLehrer& l : InAuswahlreihenfolge(madat.dicLehrer))
            p.Liste << Auswahlzeile(l);
        p.Titel = QStringLiteral("Lehrkräfte wählen");
        p.SpaltenTitel = QStringLiteral("Kürzel;Name;Vorname;Sta.;ZOF-Nummer;B.-Art;VS.");
        p.MehrfachAuswahl = true;
        p.Rueckgabe = 1;
        QString ergebnis;
        QStringList kuerzel;
        if (Auswahl::ZeigeAuswahlMitListe(dialoge, p, 1, TextRoutinen::FeldTrenner, ergebnis, kuerzel) && !kuerzel.isEmpty()) {
            neu = UebernehmeLehrer(modell, madat.dicLehrer, kuerzel);
            emit modell.SpaltenbreiteAnpassen(-1);
            modell.SortiereErneut();
            modell.NummeriereSpalte(0);
            // New rows are unsaved work: closing the program asks about them.
            if (neu > 0)
                modell.SetzeGeaendert(true);
        }
    }
    // Closed after every import that opened it, also when there was nothing to choose from.
    dmma.CloseDBQuendo();
    return neu;
}

} // namespace Lehrerimport
