/*
 * Searches, cuts, joins, pads and cleans strings without keeping any state of its own.
 * FindePosition is the base for TextVor, TextNach and TextZwischen, which turn its position
 * counted from 1 back into an index. ErkenneTrenner guesses the separator for IstInListe, and
 * VerbindeText asks IstInListe whether a part is already there. Suchform brings names into a
 * comparable form, and tNamenssuche keeps two such forms of the search text to hold against each
 * name. Unusable input, such as an empty search part, gives an empty or unchanged text, 0 or false
 * and no error.
 */
#include "basis/TextRoutinen.h"

#include <algorithm>

#include "basis/Gebietsschema.h"

#include <QDateTime>

namespace TextRoutinen {

static Qt::CaseSensitivity Fall(bool exakt)
{
    return exakt ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Case folding comes first, so the cases below need only the small letters. "Müller" gives
// "mueller", or "muller" with umlautOhneE; "Groß" gives "gross" both ways.
QString Suchform(const QString& text, bool umlautOhneE)
{
    QString form;
    // Umlauts and "ß" can become two letters, so a little more room than the input is set aside; a
    // longer result still grows by itself.
    form.reserve(text.size() + 4);
    for (const QChar c : text.toCaseFolded()) {
        // ASCII is finished after the folding and skips the costly decomposition below.
        if (c.unicode() < 0x80) {
            form += c;
            continue;
        }
        switch (c.unicode()) {
        case 0x00E4: // ä
            form += umlautOhneE ? QStringLiteral("a") : QStringLiteral("ae");
            break;
        case 0x00F6: // ö
            form += umlautOhneE ? QStringLiteral("o") : QStringLiteral("oe");
            break;
        case 0x00FC: // ü
            form += umlautOhneE ? QStringLiteral("u") : QStringLiteral("ue");
            break;
        case 0x00DF: // ß
        case 0x1E9E: // ẞ
            form += QStringLiteral("ss");
            break;
        case 0x0142: // ł has no decomposition
            form += QLatin1Char('l');
            break;
        case 0x0131: // nor has the dotless ı
            form += QLatin1Char('i');
            break;
        case 0x00F8: // ø neither
            form += QLatin1Char('o');
            break;
        default:
            // Other letters lose their accents: the marks of the canonical decomposition go (and "İ",
            // which case folding leaves alone, is "i").
            for (const QChar teil : QString(c).normalized(QString::NormalizationForm_D))
                if (teil.category() != QChar::Mark_NonSpacing)
                    form += teil.toCaseFolded();
        }
    }
    return form;
}

// Both forms are computed once here, as one search is usually held against many names. A search of
// blanks only leaves them empty, which IstLeer reports.
tNamenssuche::tNamenssuche(const QString& suche)
    : m_mitE(Suchform(suche.trimmed()))
    , m_ohneE(Suchform(suche.trimmed(), true))
{
}

// Each form of the text is held against the same form of the search: "mueller" meets "Müller" in
// the first comparison ("mueller"), "Muller" in the second ("muller"). An empty search must be
// turned away first, because every text contains the empty string.
bool tNamenssuche::Findet(const QString& text) const
{
    return !IstLeer() && (Suchform(text).contains(m_mitE) || Suchform(text, true).contains(m_ohneE));
}

// Counts exact-case occurrences that do not overlap, since the search goes on behind each hit:
// "aa" occurs twice in "aaaa".
int ZaehleVorkommen(const QString& teil, const QString& text)
{
    // An empty part would be found at every position without moving the search on, and the loop
    // would not end.
    if (teil.isEmpty() || text.isEmpty())
        return 0;
    int anzahl = 0;
    qsizetype pos = text.indexOf(teil);
    while (pos >= 0) {
        ++anzahl;
        pos = text.indexOf(teil, pos + teil.size());
    }
    return anzahl;
}

// indexOf counts from 0 and gives -1 for no hit, so adding 1 yields the position from 1 and makes
// 0 mean "not found". An empty part is 0 too, although indexOf would find it at the start.
int FindePosition(const QString& teil, const QString& text, bool exakt)
{
    if (teil.isEmpty())
        return 0;
    return static_cast<int>(text.indexOf(teil, 0, Fall(exakt)) + 1);
}

// Empty when the part is missing and also when the text begins with it; a caller that must tell
// these apart needs FindePosition.
QString TextVor(const QString& teil, const QString& text, bool exakt)
{
    const int pos = FindePosition(teil, text, exakt);
    return pos > 0 ? text.left(pos - 1) : QString();
}

QString TextNach(const QString& teil, const QString& text, bool exakt)
{
    const int pos = FindePosition(teil, text, exakt);
    // For "a=b" and "=" the position is 2, so the rest starts at index 2 - 1 + 1 = 2 and is "b".
    return pos > 0 ? text.mid(pos - 1 + teil.size()) : QString();
}

QString TextZwischen(const QString& anfang, const QString& ende, const QString& text, bool exakt)
{
    const int pos = FindePosition(anfang, text, exakt);
    if (pos == 0 || ende.isEmpty())
        return QString();
    const qsizetype start = pos - 1 + anfang.size();
    // The end mark is looked for only behind the start mark, so both may be the same text: between
    // two quotes in "'x'" lies "x". A start mark without an end mark gives an empty text, not the
    // rest.
    const qsizetype bis = text.indexOf(ende, start, Fall(exakt));
    return bis < 0 ? QString() : text.mid(start, bis - start);
}

// Field n, counted from 1. A number past the last field gives an empty text, just like a field
// that is empty.
QString Feld(int n, const QString& trenner, const QString& text)
{
    // Separators of blanks alone are refused, but a tab is accepted although trimming removes it.
    // FeldTrenner passes because its dash remains after trimming.
    if (trenner.isEmpty() || (trenner.trimmed().isEmpty() && !trenner.contains(QLatin1Char('\t'))))
        return QString();
    if (text.trimmed().isEmpty() || n <= 0)
        return QString();
    // With a separator behind the last field, the loop finds the end of every field the same way.
    // None is added when the text already ends in one, so "a;b;" has two fields and no empty
    // third.
    QString rest = text.endsWith(trenner) ? text : text + trenner;
    int nr = 0;
    qsizetype pos = 0;
    while (pos < rest.size()) {
        const qsizetype bis = rest.indexOf(trenner, pos);
        if (bis < 0)
            break;
        if (++nr == n)
            return rest.mid(pos, bis - pos);
        pos = bis + trenner.size();
    }
    return QString();
}

QString MitEnde(const QString& ende, const QString& text, bool trimmen)
{
    const QString t = trimmen ? text.trimmed() : text;
    return t.endsWith(ende) ? t : t + ende;
}

QString MitAnfang(const QString& anfang, const QString& text, bool trimmen)
{
    const QString t = trimmen ? text.trimmed() : text;
    return t.startsWith(anfang) ? t : anfang + t;
}

// One pass can join the remains into a new occurrence: "aabb" without "ab" becomes "ab" and only
// the second pass leaves "". Each pass shortens the text, so the loop ends; an empty part would be
// contained forever and is caught first.
QString EntferneAlle(const QString& teil, const QString& text)
{
    if (teil.isEmpty())
        return text;
    QString t = text;
    while (t.contains(teil))
        t.remove(teil);
    return t;
}

// Ignores letter case and makes a single pass, so the new text may itself contain the old one
// without being replaced again.
QString ErsetzeAlle(const QString& alt, const QString& neu, const QString& text)
{
    if (alt.isEmpty())
        return text;
    QString t = text;
    return t.replace(alt, neu, Qt::CaseInsensitive);
}

QChar ErkenneTrenner(const QString& zeile)
{
    static const QChar kandidaten[] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('|'), QLatin1Char('\t')};
    QChar bester = kandidaten[0];
    qsizetype hoechste = 0;
    for (QChar k : kandidaten) {
        const qsizetype anzahl = zeile.count(k);
        // Only a higher count displaces the best so far, so in a tie the earlier candidate wins:
        // "a;b,c" gives ";". A line without any candidate gives ";" as well.
        if (anzahl > hoechste) {
            hoechste = anzahl;
            bester = k;
        }
    }
    return bester;
}

bool IstInListe(const QString& eintrag, const QString& liste, bool exakt, const QString& trenner)
{
    const QString t = trenner == QStringLiteral(" ") ? QString(ErkenneTrenner(liste)) : trenner;
    if (t.isEmpty())
        return false;
    // Entries are compared whole and with their blanks: "b" is not in "a; b", whose second entry
    // is " b".
    const QStringList eintraege = liste.split(t);
    for (const QString& e : eintraege)
        if (QString::compare(e, eintrag, Fall(exakt)) == 0)
            return true;
    return false;
}

// Splits a text into fields, where a field that starts with the quote text may contain the
// separator: "a;b" in quotes followed by ;c gives the two fields a;b and c.
QStringList ZerlegeText(const QString& trenner, const QString& anfuehrung, const QString& text)
{
    QStringList liste;
    if (text.isEmpty() || trenner.isEmpty())
        return liste;
    // A text without a separator gets one and so comes out as a single field. In other texts the
    // last field is taken when no further separator is found, and a closing separator adds no
    // empty field.
    QString rest = text.contains(trenner) ? text : text + trenner;
    while (!rest.isEmpty()) {
        if (!anfuehrung.isEmpty() && rest.startsWith(anfuehrung)) {
            const qsizetype ende = rest.indexOf(anfuehrung, anfuehrung.size());
            if (ende >= 0) {
                liste << rest.mid(anfuehrung.size(), ende - anfuehrung.size());
                rest = rest.mid(ende + anfuehrung.size());
                // Whatever stands between the closing quote and the next separator is dropped.
                const qsizetype naechster = rest.indexOf(trenner);
                rest = naechster >= 0 ? rest.mid(naechster + trenner.size()) : QString();
                continue;
            }
        }
        // An opening quote that is never closed ends up here too: it stays in the field as an
        // ordinary character.
        const qsizetype naechster = rest.indexOf(trenner);
        if (naechster < 0) {
            liste << rest;
            break;
        }
        liste << rest.left(naechster);
        rest = rest.mid(naechster + trenner.size());
    }
    return liste;
}

QString VerbindeText(const QString& a, const QString& b, const QString& trenner, bool auslassen, bool trimmen)
{
    const QString x = trimmen ? a.trimmed() : a;
    const QString y = trimmen ? b.trimmed() : b;
    // With one side empty the other comes back alone, without a separator dangling at its edge.
    if (x.isEmpty() || y.isEmpty())
        return x + y;
    // The separator is detected in x and not taken from `trenner`: "di" is not added to "Mo;Di",
    // as letter case does not count here.
    if (auslassen && IstInListe(y, x, false, QStringLiteral(" ")))
        return x;
    return x + trenner + y;
}

QString Zeichenkette(QChar zeichen, int anzahl)
{
    return anzahl <= 0 ? QString() : QString(anzahl, zeichen);
}

QString Rechtsbuendig(const QString& text, int breite)
{
    if (breite <= 0 || text.size() >= breite)
        return text;
    return text.rightJustified(breite, QLatin1Char(' '));
}

// Trims first, then pads or cuts to exactly `breite`: "7" with width 3, "R" and "0" gives "007",
// while "1234" keeps its left part "123". Rechtsbuendig, in contrast, leaves longer texts whole.
QString AufLaenge(const QString& text, int breite, const QString& ausrichtung, QChar fuellzeichen)
{
    const QString t = text.trimmed();
    if (breite < 0)
        return t;
    if (t.size() >= breite)
        return t.left(breite);
    if (ausrichtung.compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0)
        return t.rightJustified(breite, fuellzeichen);
    return t.leftJustified(breite, fuellzeichen);
}

// Changes only texts written entirely in capitals or entirely in small letters; mixed ones such as
// "McAdam" are taken as deliberate. "MEYER-LUTZ" becomes "Meyer-Lutz".
QString Namensschreibung(const QString& text)
{
    bool hatGross = false;
    bool hatKlein = false;
    // "ß" has no capital of its own: it makes no text mixed.
    for (QChar c : text) {
        hatGross |= c.isUpper();
        hatKlein |= c.isLower() && c.toUpper() != c;
    }
    if (hatGross && hatKlein)
        return text;
    // Umlauts are capitalised like every other letter: "ÖZDEMIR" is "Özdemir" on a form, never "özdemir".
    QString t = text.toLower();
    static const QString nachZeichen = QStringLiteral(" ,-.;_");
    bool gross = true;
    for (QChar& c : t) {
        if (gross && c.isLetter() && c.toUpper().unicode() != c.unicode())
            c = c.toUpper();
        // Only the character directly after one of these separators may become a capital, so a
        // digit there uses up the chance: "3a" stays "3a".
        gross = nachZeichen.contains(c);
    }
    return t;
}

QString Datum()
{
    return QDate::currentDate().toString(Gebietsschema::KurzesDatumsformat());
}

QString Uhrzeit(bool kurz)
{
    return QTime::currentTime().toString(kurz ? Gebietsschema::KurzesZeitformat() : Gebietsschema::LangesZeitformat());
}

QString Sichtbar(const QString& text, qsizetype hoechstens)
{
    // The line and paragraph separators U+2028 and U+2029 are not in the control category and have
    // to be named separately.
    const auto stoert = [](QChar c) {
        return (c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) ||
               c == QChar(0x2028) || c == QChar(0x2029);
    };
    const bool lang = hoechstens > 0 && text.size() > hoechstens;
    // The limit counts characters of the input. Cutting comes before the replacement, so the names
    // and the closing note can make the result longer than `hoechstens`.
    const QStringView teil = lang ? QStringView(text).left(hoechstens) : QStringView(text);
    if (!lang && std::none_of(teil.begin(), teil.end(), stoert))
        return text;
    QString ergebnis;
    ergebnis.reserve(teil.size() + 16);
    for (const QChar c : teil) {
        if (stoert(c))
            ergebnis += QStringLiteral("<U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char('>');
        else
            ergebnis += c;
    }
    if (lang)
        ergebnis += QStringLiteral("… (gekürzt)");
    return ergebnis;
}

QString InAnfuehrung(const QString& name)
{
    QString t = name;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString CsvFeld(const QString& text, bool leerInAnfuehrung)
{
    const bool quoten = (text.isEmpty() && leerInAnfuehrung) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(';')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quoten)
        return text;
    // replace works in place, hence the copy; the inner quotes are doubled before the outer ones
    // are put around them.
    return QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace TextRoutinen
