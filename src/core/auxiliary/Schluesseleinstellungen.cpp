#include "auxiliary/Schluesseleinstellungen.h"

#include "auxiliary/DateiVerschluesselung.h"
#include "basis/IniDatei.h"
#include "basis/TextRoutinen.h"
#include "platform/Installation.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace Schluesseleinstellungen {

QString Pfad()
{
    const QString umgebung = qEnvironmentVariable("ZANTOR_SCHLUESSEL");
    if (!umgebung.isEmpty())
        return umgebung;
    // An empty variable counts as unset. The name is joined without a separator, so the directory
    // text has to end with one.
    return Installation::Datenverzeichnis() + DateiName;
}

QString TextSchluessel(const tSchluesselEinstellungen& s)
{
    QString ergebnis = s.Textschluessel;
    // Control characters stay as they are; the others are XORed with the low byte of the mask.
    // With mask 3, "A" (65) becomes "B" (66). The length never changes.
    for (QChar& c : ergebnis)
        if (c.unicode() >= 32)
            c = QChar(static_cast<char16_t>(c.unicode() ^ (s.Maske & 0xFF)));
    return ergebnis;
}

QString EntschluesseText(const QString& base64, const tSchluesselEinstellungen& s)
{
    if (base64.isEmpty())
        return QString();
    // A stray character makes the decoding fail instead of being skipped, so a damaged entry is
    // not decrypted as a shorter one.
    const auto decodiert = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodiert)
        return QString();
    const auto klartext = DateiVerschluesselung::Entschluessele(*decodiert, TextSchluessel(s));
    // Latin-1 turns each byte into one character, so the size that Lade checks is the number of
    // decrypted bytes.
    return klartext ? QString::fromLatin1(*klartext) : QString();
}

std::optional<tSchluesselEinstellungen> Lade(const QString& pfad, QString& fehler)
{
    const QString kopf = QStringLiteral("Die Schlüsseldatei ") + TextRoutinen::InAnfuehrung(pfad);
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = kopf + QStringLiteral(" fehlt oder kann nicht gelesen werden.");
#ifndef Q_OS_WIN
        // There but not readable: the user is not yet in the group the package gives the keys to.
        if (QFileInfo(pfad).isFile() && datei.error() == QFileDevice::OpenError) {
            const QString benutzer = qEnvironmentVariable("USER", QStringLiteral("BENUTZER"));
            fehler += QStringLiteral(" Lesen dürfen sie nur Mitglieder der Gruppe 'zantor': Ein Administrator nimmt Sie mit "
                                     "'sudo adduser ") +
                      benutzer + QStringLiteral(" zantor' auf. Das gilt ab Ihrer nächsten Anmeldung.");
        }
#endif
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
    // The central environment decides its own password: any length, as long as there is one.
    s.Startparameterpasswort = lies(QStringLiteral("Startparameterpasswort"), 0);
    s.JetPasswort = lies(QStringLiteral("JetPasswort"), 0);
    s.Markerpasswort = lies(QStringLiteral("Markerpasswort"), 0);
    s.IconDBPasswort = lies(QStringLiteral("IconDBPasswort"), 0);
    s.UpdatePasswort = lies(QStringLiteral("UpdatePasswort"), 0);
    // Optional: without it every update is refused, which is the safe way round.
    s.UpdateSignaturSchluessel = ini.Lies(abschnitt, QStringLiteral("UpdateSignaturSchluessel")).trimmed();

    if (fehlend.isEmpty()) {
        // The settings and update keys are built from the stored texts; a text that does not give a
        // key of 32 characters makes the file as unusable as a missing entry.
        if (EntschluesseText(s.Einstellungstext, s).size() != 32)
            fehlend << QStringLiteral("Einstellungstext (ergibt keinen gültigen Schlüssel)");
        if (EntschluesseText(s.Updatetext, s).size() != 32)
            fehlend << QStringLiteral("Updatetext (ergibt keinen gültigen Schlüssel)");
    }
    if (!fehlend.isEmpty()) {
        fehler = kopf + QStringLiteral(" ist unvollständig. Es fehlen oder sind ungültig: ") + fehlend.join(QStringLiteral(", ")) + QLatin1Char('.');
        return std::nullopt;
    }
    return s;
}

} // namespace Schluesseleinstellungen
