#pragma once

#include <QString>
#include <QStringList>

/**
 * Small text routines shared by the whole program. Positions count from 1. Where a routine takes
 * `exakt`, true compares with exact case and false ignores letter case.
 */
namespace TextRoutinen {

/** Joins the fields of one row in every list handed to the selection dialog: blank, em dash, blank. */
inline const QString FeldTrenner = QStringLiteral(" \u2014 ");

int ZaehleVorkommen(const QString& teil, const QString& text);
int FindePosition(const QString& teil, const QString& text, bool exakt);
QString TextVor(const QString& teil, const QString& text, bool exakt);
QString TextNach(const QString& teil, const QString& text, bool exakt);
QString TextZwischen(const QString& anfang, const QString& ende, const QString& text, bool exakt);
QString Feld(int n, const QString& trenner, const QString& text);
QString MitEnde(const QString& ende, const QString& text, bool trimmen);
QString MitAnfang(const QString& anfang, const QString& text, bool trimmen);
QString EntferneAlle(const QString& teil, const QString& text);
QString ErsetzeAlle(const QString& alt, const QString& neu, const QString& text);
QChar ErkenneTrenner(const QString& zeile);
/** A blank as separator means: detect the separator of the list text. */
bool IstInListe(const QString& eintrag, const QString& liste, bool exakt, const QString& trenner);
QStringList ZerlegeText(const QString& trenner, const QString& anfuehrung, const QString& text);
QString VerbindeText(const QString& a, const QString& b, const QString& trenner, bool auslassen, bool trimmen);
QString Zeichenkette(QChar zeichen, int anzahl);
QString Rechtsbuendig(const QString& text, int breite);
/** `ausrichtung` is "L" (fill on the right) or "R" (fill on the left); width -1 gives the trimmed text. */
QString AufLaenge(const QString& text, int breite, const QString& ausrichtung, QChar fuellzeichen);
QString Namensschreibung(const QString& text);
/**
 * A name as a search compares it: case folded, accents dropped ("é" is "e", "Ł" is "l"), and the German
 * letters written out ("ü" is "ue", "ß" is "ss") — or, with `umlautOhneE`, as their base letter ("u").
 */
QString Suchform(const QString& text, bool umlautOhneE = false);
/** A search for part of a name as a person means it: "mueller", "Muller" and "MÜLLER" find "Müller". */
class tNamenssuche {
public:
    explicit tNamenssuche(const QString& suche);
    bool IstLeer() const { return m_mitE.isEmpty(); }
    bool Findet(const QString& text) const;

private:
    QString m_mitE;
    QString m_ohneE;
};
/** Today's date in the short date format. */
QString Datum();
/** The current time, "hh:mm" when short, else in the long time format. */
QString Uhrzeit(bool kurz);
/** A name for messages: in single quotes, inner single quotes doubled. */
QString InAnfuehrung(const QString& name);
/**
 * A text from a file or another program as a terminal or a message may show it: every control character
 * but tab and the line breaks named ("<U+001B>"), so that none moves the cursor, clears the screen or
 * changes colours; longer than `hoechstens` characters it is cut ("… (gekürzt)"). 0: no limit.
 */
QString Sichtbar(const QString& text, qsizetype hoechstens = 0);
/**
 * One field of a CSV line with ";" between fields: in double quotes (inner ones doubled) when it holds
 * ";", a double quote or a line break, which a reader would split otherwise; an empty field is quoted
 * too when `leerInAnfuehrung` is set.
 */
QString CsvFeld(const QString& text, bool leerInAnfuehrung);

} // namespace TextRoutinen
