#include "Schluesseleinstellungen.h"

#include "../app/IniDatei.h"
#include "../app/Programmdaten.h"
#include "../app/TextRoutinen.h"
#include "DateiVerschluesselung.h"

#include <QFile>
#include <QStringList>

namespace Schluesseleinstellungen {

QString Pfad()
{
    const QString umgebung = qEnvironmentVariable("ZANTOR_SCHLUESSEL");
    if (!umgebung.isEmpty())
        return umgebung;
    return Programmdaten::Datenverzeichnis() + DateiName;
}

std::optional<tSchluesselEinstellungen> Lade(const QString& pfad, QString& fehler)
{
    const QString kopf = QStringLiteral("Die Schlüsseldatei ") + TextRoutinen::InAnfuehrung(pfad);
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = kopf + QStringLiteral(" fehlt oder kann nicht gelesen werden.");
        return std::nullopt;
    }
    const IniDatei ini = IniDatei::AusText(QString::fromUtf8(datei.readAll()));
    const QString abschnitt = QStringLiteral("Schluessel");

    QStringList fehlend;
    auto lies = [&](const QString& name, int laenge) {
        const QString wert = ini.Lies(abschnitt, name);
        if (wert.isEmpty() || (laenge > 0 && wert.size() != laenge))
            fehlend << (laenge > 0 ? name + QStringLiteral(" (") + QString::number(laenge) + QStringLiteral(" Zeichen)") : name);
        return wert;
    };

    tSchluesselEinstellungen s;
    s.Dateischluessel = lies(QStringLiteral("Dateischluessel"), 32);
    s.Einstellungstext = lies(QStringLiteral("Einstellungstext"), 64);
    s.Updatetext = lies(QStringLiteral("Updatetext"), 64);
    s.Textschluessel = lies(QStringLiteral("Textschluessel"), 16);
    bool maskeOk = false;
    s.Maske = ini.Lies(abschnitt, QStringLiteral("Maske")).toInt(&maskeOk);
    if (!maskeOk || s.Maske < 0 || s.Maske > 255)
        fehlend << QStringLiteral("Maske (Zahl von 0 bis 255)");
    s.Startpasswort = lies(QStringLiteral("Startpasswort"), 0);
    s.Startparameterpasswort = lies(QStringLiteral("Startparameterpasswort"), 27);
    s.JetPasswort = lies(QStringLiteral("JetPasswort"), 0);
    s.Markerpasswort = lies(QStringLiteral("Markerpasswort"), 0);
    s.IconDBPasswort = lies(QStringLiteral("IconDBPasswort"), 0);
    s.UpdatePasswort = lies(QStringLiteral("UpdatePasswort"), 0);

    if (fehlend.isEmpty()) {
        // The settings and update keys are built from the stored texts; a text that does not give a
        // key of 32 characters makes the file as unusable as a missing entry.
        if (DateiVerschluesselung::EntschluesseText(s.Einstellungstext, s).size() != 32)
            fehlend << QStringLiteral("Einstellungstext (ergibt keinen gültigen Schlüssel)");
        if (DateiVerschluesselung::EntschluesseText(s.Updatetext, s).size() != 32)
            fehlend << QStringLiteral("Updatetext (ergibt keinen gültigen Schlüssel)");
    }
    if (!fehlend.isEmpty()) {
        fehler = kopf + QStringLiteral(" ist unvollständig. Es fehlen oder sind ungültig: ") +
                 fehlend.join(QStringLiteral(", ")) + QLatin1Char('.');
        return std::nullopt;
    }
    return s;
}

} // namespace Schluesseleinstellungen
