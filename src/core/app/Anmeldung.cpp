#include "app/Anmeldung.h"

#include "app/Anwendungsdialoge.h"
#include "auxiliary/Passwortschutz.h"

#include <QStringList>

namespace Anmeldung {

bool IstAdmin(const tMADat& madat, bool meldung, Benutzerdialoge& dialoge)
{
    const bool admin = madat.Benutzerdaten.B_LoginName == Administrator;
    if (!admin && meldung)
        dialoge.ZeigeTitelMeldung(QStringLiteral("ZANTOR"), QStringLiteral("Unzureichende Rechte!"),
                                  QStringLiteral("Nur für den ZANTOR-Administrator!"), mtInformation, {mbOK});
    return admin;
}

bool PruefeAnmeldung(tMADat& madat, const QString&, const QString& passwort, const QString& startpasswort)
{
    const QString& gespeichert = madat.Admindaten.AdminPasswort;
    bool ok = false;
    if (Passwortschutz::IstDatensatz(gespeichert))
        ok = Passwortschutz::Passt(passwort, gespeichert);
    else
        ok = passwort == gespeichert || (passwort.toUpper() == startpasswort.toUpper() && gespeichert.toUpper() == startpasswort.toUpper());
    if (ok)
        madat.Benutzerdaten.B_LoginName = Administrator;
    return ok;
}

bool ZeigeAnmeldung(tMADat& madat, const tModulStartParameter& start, const QString& startpasswort, bool adminModus, Anwendungsdialoge& dialoge)
{
    for (int fehler = 0; fehler < 5;) {
        const tAnmeldedaten vorgabe{adminModus ? Administrator : start.StartBN, start.StartPW};
        const auto eingabe = dialoge.ZeigeLoginFenster(vorgabe, adminModus);
        if (!eingabe)
            return false;
        if (PruefeAnmeldung(madat, eingabe->Benutzer.trimmed(), eingabe->Passwort.trimmed(), startpasswort))
            return true;
        dialoge.ZeigeTitelMeldung(QStringLiteral("Anmeldung"), QStringLiteral("Fehler bei der Anmeldung"), QStringLiteral("Passwort falsch"), mtError,
                                  {mbOK});
        if (++fehler == 5)
            dialoge.ZeigeMeldung(QStringLiteral("IDENTIFIKATIONSFEHLER - Programmabbruch"), mtError, {mbOK});
    }
    return false;
}

QString GesichertesPasswort(const QString& passwort, const QString& startpasswort)
{
    // Hashing a hash again would lock out the password behind it; this early return lets the
    // function run repeatedly over the same value.
    if (Passwortschutz::IstDatensatz(passwort))
        return passwort;
    const QString datensatz = Passwortschutz::Datensatz(passwort, passwort.toUpper() == startpasswort.toUpper());
    // Without a working random source no hash can be made; the password is then not stored at all
    // rather than in plain text, and the start password applies again.
    return datensatz.isEmpty() ? Passwortschutz::Datensatz(startpasswort, true) : datensatz;
}

QString StartpasswortGeschrieben(const QString& startpasswort)
{
    return startpasswort.isEmpty() ? startpasswort : startpasswort.left(1).toUpper() + startpasswort.mid(1);
}

QString ErsteinrichtungsText(bool zentral, const QString& startpasswort)
{
    QStringList zeilen = {
        QStringLiteral("1. Melden Sie sich als Benutzer \"MAAdmin\" an"),
        QStringLiteral("    (Das Startkennwort für \"MAADmin\" lautet \"") + StartpasswortGeschrieben(startpasswort) + QStringLiteral("\")"),
        QString(),
        QStringLiteral("2. Geben Sie die Formulardaten für Ihre Schule ein"),
        QStringLiteral("    und konfigurieren Sie die sonstigen Einstellungen"),
        QString(),
    };
    if (zentral) {
        zeilen << QStringLiteral("3. Importieren Sie Daten aus Quendo") << QStringLiteral("    oder über die allgemeine Schnittstelle");
    } else {
        zeilen << QStringLiteral("3. Konfigurieren Sie bei Bedarf den Quendo-Zugriff") << QStringLiteral("    und testen Sie ggf. die Verbindung")
               << QString() << QStringLiteral("4. Importieren Sie Daten aus Quendo") << QStringLiteral("    oder über die allgemeine Schnittstelle");
    }
    return zeilen.join(QLatin1Char('\r')) +
           QStringLiteral("~Erst wenn die Ersteinrichtung abgeschlossen ist, erfolgt der eigentliche Programmstart.");
}

} // namespace Anmeldung
