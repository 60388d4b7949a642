#pragma once

#include <QString>
#include <QStringList>

/**
 * The manual's topics and where they are shown: the compiled help of the help folder or the web pages of
 * the program's help server.
 */
namespace Hilfe {

/** Topics the program opens itself; every window has one (the page is the topic in lower case + ".htm"). */
namespace Thema {
inline const QString Vorbemerkung = QStringLiteral("Vorbemerkung");
inline const QString Einstellungen = QStringLiteral("Einstellungen");
inline const QString QuendoZugriff = QStringLiteral("Quendo-Zugriff_Benutzerdaten");
inline const QString Updates = QStringLiteral("Updates_durchfuehren");
inline const QString Auswahl = QStringLiteral("Auswahl");
inline const QString Anmeldung = QStringLiteral("Anmeldung");
inline const QString Datenschutz = QStringLiteral("Datenschutz");
inline const QString Druckvorschau = QStringLiteral("Druckvorschau");
inline const QString Exportformat = QStringLiteral("Exportformat");
inline const QString Auswertung = QStringLiteral("Auswertung");
inline const QString Abrechnung = QStringLiteral("Abrechnung");
} // namespace Thema

/** The help server; the manual lies under "/" + program name + "/hilfe/". */
inline const QString Server = QStringLiteral("https://zantor.example");

/** The page of a topic inside the manual: "Quendo-Zugriff_Benutzerdaten" → "quendo-zugriff_benutzerdaten.htm". */
QString Seite(const QString& thema);

/** The web address of a topic, all in lower case: server + "/zantor/hilfe/index.html?einstellungen.htm". */
QString Webadresse(const QString& programmname, const QString& thema);

/** The compiled help in the help folder (name compared without case), or an empty text when it is missing. */
QString Hilfedatei(const QString& hilfeOrdner);

/** Where a topic is shown. */
struct tHilfeZiel {
    /** The compiled help file; empty: the web address is opened in the browser. */
    QString Datei;
    QString Seite;
    QString Webadresse;
};
/** Help mode 0 shows the help file when it exists, otherwise (and in mode 1) the web page. */
tHilfeZiel Ziel(const QString& thema, int helpModus, const QString& hilfeOrdner, const QString& programmname);

/**
 * The documents of a ";"-separated list in order: trimmed, a trailing ";" added when missing, every
 * ";"-terminated piece one document (an empty piece is skipped).
 */
QStringList Dokumente(const QString& liste);

} // namespace Hilfe
