#include "schooldb/Zentralanmeldung.h"

#include "app/Anwendungsdialoge.h"
#include "basis/Zeichensatz.h"
#include "schooldb/DMMA.h"
#include "schooldb/Lehrertabelle.h"

namespace Zentralzugriff {

bool ZentralAnmeldung(tMADat& madat, const tModulStartParameter& start, TDMMA& dmma, Anwendungsdialoge& dialoge)
{
    tQuendoZugriff& z = madat.Admindaten.QuendoZugriff;
    z.ZentralUser.SchulNr = start.SN;
    z.SchulNrEigner = start.SN;
    z.ZugriffTyp = ztZentral;
    tAnmeldedaten eingabe;
    for (int fehlversuche = 0; fehlversuche < 5;) {
        // What the start brought is offered again before every attempt.
        if (!start.StartBN.isEmpty())
            eingabe.Benutzer = start.StartBN;
        if (!start.StartPW.isEmpty())
            eingabe.Passwort = start.StartPW;
        const auto antwort = dialoge.ZeigeZentralLogin(eingabe);
        if (!antwort)
            return false;
        eingabe = *antwort;
        const QString benutzer = eingabe.Benutzer.trimmed();
        const QString passwort = eingabe.Passwort.trimmed();
        QString detail;
        if (benutzer.isEmpty()) {
            detail = QStringLiteral("Benutzername fehlt!");
        } else if (passwort.isEmpty()) {
            detail = QStringLiteral("Passwort fehlt!");
        } else if (bool ok = true; Zeichensatz::NachWindows1252(benutzer + passwort, &ok), !ok) {
            detail = QStringLiteral("Benutzername oder Passwort enthält Zeichen, die die Anmeldung bei Quendozentral nicht übertragen kann.");
        } else {
            z.ZentralUser.B_LoginName = benutzer;
            z.ZentralUser.B_PW = passwort;
            const bool offen = dmma.OpenDBQuendo(madat, dialoge);
            if (offen)
                Lehrertabelle::LeseLehrer(*dmma.Offen(), madat.dicLehrer, true, dialoge);
            madat.Benutzerdaten.B_LoginName = benutzer;
            madat.Benutzerdaten.B_PW = passwort;
            if (offen) {
                madat.Benutzerdaten.B_LoginName = z.ZentralUser.B_LoginName;
                madat.Benutzerdaten.B_PW = z.ZentralUser.B_PW;
                z.SchulNrEigner = z.ZentralUser.SchulNr;
                return true;
            }
            detail = QStringLiteral("Benutzername oder Passwort falsch!");
        }
        dialoge.ZeigeTitelMeldung(QStringLiteral("Anmeldung"), QStringLiteral("Fehler bei der Quendozentral - Anmeldung"), detail, mtError, {mbOK});
        ++fehlversuche;
    }
    return false;
}

} // namespace Zentralzugriff
