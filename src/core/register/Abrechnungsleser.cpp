/*
 * Turns the text of a billing file into teacher records. Opening loads all lines, and the header
 * check decides the layout, the six months and the number of teachers; reading then walks the
 * lines by that layout and hands each record to the caller. A layout of 0 means no usable file,
 * and reading refuses it. Lines are released as they are consumed, so one successful opening
 * serves one reading.
 */
#include "register/Abrechnungsleser.h"

#include "basis/DateiRoutinen.h"
#include "basis/TextRoutinen.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// Headers are compared as prefixes with exact case, so further columns may follow these but none
// may stand between them. The field numbers used in PruefeKopf and Lies count along these lists
// from 1.
const QString KopfLayout1 =
    QStringLiteral("Langname,Vorname,Geburtsdatum,Personalnummer,Status,Statistik,Schlüssel,Monat_1,Stunden_1,Merkmal_1,Monat_2,Stunden_2,"
                   "Merkmal_2,Monat_3,Stunden_3,Merkmal_3,Monat_4,Stunden_4,Merkmal_4,Monat_5,Stunden_5,Merkmal_5,Monat_6,Stunden_6,Merkmal_6");
const QString KopfLayout2 = QStringLiteral("Nachname,Vorname,Geburtsdatum,Personalnummer,Status,Schlüssel,Monat,Stunden,Merkmal");

/** Field n (from 1) of a comma-separated line, unchanged; empty beyond the end. */
QString Feld(const QStringList& felder, int n)
{
    return felder.value(n - 1);
}

} // namespace

namespace Abrechnungsimport {

QString AnalysiereZeile(const QString& zeile)
{
    const QChar trenner = TextRoutinen::ErkenneTrenner(zeile);
    if (trenner == QLatin1Char(','))
        return zeile;
    QString ergebnis = zeile;
    return ergebnis.replace(trenner, QLatin1Char(','));
}

// "0924" gives "24/09", and "924" is first padded to "0924" with the same result. Only the length
// is checked, not whether the characters are digits.
QString MonatAusFeld(const QString& feld)
{
    QString f = feld;
    if (f.size() == 3)
        f.prepend(QLatin1Char('0'));
    if (f.size() != 4)
        return QString();
    return f.mid(2, 2) + QLatin1Char('/') + f.left(2);
}

// Rounds in two steps, and the first can tip the second: "0000344501" becomes 345 hundredths and
// then "3,5", while "0000344500" is a tie that stays at the even 344 and gives "3,4".
std::optional<QString> StundenAusFeld(const QString& feld)
{
    if (feld == QStringLiteral("000"))
        return QString();
    // Short values pass unchecked, so "3,5" and even letters come back as they are.
    if (feld.size() <= 4)
        return feld;
    // Only ASCII digits with an optional sign are a whole number: no blank, no NUL, no other digit script.
    const qsizetype anfang = feld.startsWith(QLatin1Char('-')) || feld.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (anfang >= feld.size() ||
        !std::all_of(feld.begin() + anfang, feld.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    // Digits alone do not guarantee a fit: a number beyond 64 bits leaves ok false and is refused.
    bool ok = false;
    qint64 n = feld.toLongLong(&ok);
    // The smallest value has no positive counterpart.
    if (!ok || n == std::numeric_limits<qint64>::min())
        return std::nullopt;
    const bool negativ = n < 0;
    n = std::abs(n);
    // Hundredths, a half going to the even neighbour; then tenths, a half going up.
    qint64 hundertstel = n / 1000;
    const qint64 rest = n % 1000;
    if (rest > 500 || (rest == 500 && hundertstel % 2 == 1))
        ++hundertstel;
    qint64 zehntel = hundertstel / 10;
    if (hundertstel % 10 >= 5)
        ++zehntel;
    const QString text = QString::number(zehntel / 10) + QLatin1Char(',') + QString::number(zehntel % 10);
    // The sign is dropped when rounding leaves nothing, so "-00001" gives "0,0" and not "-0,0".
    return negativ && zehntel != 0 ? QLatin1Char('-') + text : text;
}

} // namespace Abrechnungsimport

bool Abrechnungsleser::OeffneDatei(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile()) {
        m_fehler = QStringLiteral("Datei nicht gefunden:\r") + pfad;
        return false;
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        m_fehler = QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(pfad) + QStringLiteral(" kann nicht gelesen werden: ") +
                   DateiRoutinen::Fehlertext(datei.errorString());
        return false;
    }
    return Oeffne(datei, pfad);
}

bool Abrechnungsleser::Oeffne(QIODevice& geraet, const QString& name)
{
    m_name = name;
    // Cleared before reading, so that a device that fails to read leaves format 0 and Lies refuses
    // to run.
    m_format = 0;
    m_anzahl = 0;
    m_fehler.clear();
    const auto text = DateiRoutinen::LiesBegrenzt(geraet, name, DateiRoutinen::HoechsteTextgroesse, m_fehler);
    if (!text)
        return false;
    m_zeilen = DateiRoutinen::Textzeilen(*text, DateiRoutinen::TextModus::Standard);
    return PruefeKopf();
}

QStringList Abrechnungsleser::Felder(qsizetype n) const
{
    const QString& zeile = m_zeilen.at(n);
    return zeile.split(TextRoutinen::ErkenneTrenner(zeile));
}

QStringList Abrechnungsleser::NimmFelder(qsizetype n)
{
    // A line read is given up at once: the text is not held beside the rows made from it.
    QStringList felder = Felder(n);
    // The entry is emptied, not removed, so the numbers of the following lines stay valid.
    m_zeilen[n] = QString();
    return felder;
}

bool Abrechnungsleser::PruefeKopf()
{
    if (m_zeilen.size() < 2) {
        m_fehler = QStringLiteral("Datei enthält keine Daten:\r") + m_name;
        return false;
    }
    // The added commas let ",Schluessel," match in the last column too, and whole names only; the
    // mid() below takes them off again.
    QString kopf = QLatin1Char(',') + Abrechnungsimport::AnalysiereZeile(m_zeilen.first()) + QLatin1Char(',');
    kopf.replace(QStringLiteral(",Schluessel,"), QStringLiteral(",Schlüssel,"), Qt::CaseInsensitive);
    kopf = kopf.mid(1, kopf.size() - 2);
    const qsizetype daten = m_zeilen.size() - 1;
    m_monate = tMonate{};
    if (kopf.startsWith(KopfLayout1)) {
        m_format = 1;
        // Each month has three columns from field 8 on: month 3 * i + 5, hours 3 * i + 6, mark 3 *
        // i + 7. For i = 6 these are fields 23, 24 and 25. The months come from the first data
        // line alone.
        for (int i = 1; i <= 6; ++i)
            m_monate[static_cast<size_t>(i - 1)] = Abrechnungsimport::MonatAusFeld(Feld(Felder(1), 3 * i + 5));
        m_anzahl = static_cast<int>(daten);
        return true;
    }
    // Six lines per teacher, all six of the first one with the same personnel number.
    if (kopf.startsWith(KopfLayout2) && daten % 6 == 0) {
        const QString referenz = Feld(Felder(2), 4);
        bool gleich = true;
        for (int k = 1; k <= 6 && gleich; ++k) {
            const QStringList felder = Felder(k);
            gleich = Feld(felder, 4) == referenz;
            m_monate[static_cast<size_t>(k - 1)] = Abrechnungsimport::MonatAusFeld(Feld(felder, 7));
        }
        if (gleich) {
            m_format = 2;
            m_anzahl = static_cast<int>(daten / 6);
            return true;
        }
    }
    // The loop above may have filled some months before a personnel number differed.
    m_monate = tMonate{};
    m_fehler = QStringLiteral("Falsches Dateiformat");
    return false;
}

// Teachers already handed to `nimm` are not taken back on an error or a stop, so the caller must
// collect them and discard them unless the outcome is Gelesen.
Abrechnungsleser::tAusgang Abrechnungsleser::Lies(const std::function<void(tAbrechnungslehrkraft&&)>& nimm, tLesefortschritt* fortschritt)
{
    if (m_format == 0)
        return tAusgang::Fehler;
    for (int r = 1; r <= m_anzahl; ++r) {
        tAbrechnungslehrkraft l;
        if (m_format == 1) {
            const QStringList f = NimmFelder(r);
            l.Langname = Feld(f, 1);
            l.Vorname = Feld(f, 2);
            l.Geburtsdatum = Feld(f, 3);
            l.Personalnummer = Feld(f, 4);
            l.Status = Feld(f, 6);
            l.Schluessel = Feld(f, 7);
            for (int i = 1; i <= 6; ++i) {
                const auto stunden = Abrechnungsimport::StundenAusFeld(Feld(f, 3 * i + 6));
                if (!stunden) {
                    m_fehler = QStringLiteral("Die Stundenangabe '%1' in Zeile %2 der Datei %3 ist keine ganze Zahl; "
                                              "die Abrechnungsdaten wurden nicht eingelesen.")
                                   .arg(Feld(f, 3 * i + 6))
                                   .arg(r + 1)
                                   .arg(TextRoutinen::InAnfuehrung(m_name));
                    m_zeilen.clear();
                    return tAusgang::Fehler;
                }
                l.Stunden[static_cast<size_t>(i - 1)] = *stunden;
                l.Merkmale[static_cast<size_t>(i - 1)] = Feld(f, 3 * i + 7);
            }
        } else {
            for (int k = 1; k <= 6; ++k) {
                const QStringList f = NimmFelder(6 * (r - 1) + k);
                if (k == 1) {
                    l.Langname = Feld(f, 1);
                    l.Vorname = Feld(f, 2);
                    l.Geburtsdatum = Feld(f, 3);
                    l.Personalnummer = Feld(f, 4);
                    l.Schluessel = Feld(f, 6);
                    // A candidate teacher is "L" in this layout, "W" in the register.
                    l.Status = Feld(f, 5).replace(QLatin1Char('L'), QLatin1Char('W'));
                }
                // Hours of this layout are taken as they stand, without StundenAusFeld, so no
                // value here can stop the reading.
                l.Stunden[static_cast<size_t>(k - 1)] = Feld(f, 8);
                l.Merkmale[static_cast<size_t>(k - 1)] = Feld(f, 9);
            }
        }
        // Copied first, because the move below may leave the record's name empty.
        const QString name = l.Langname;
        nimm(std::move(l));
        // A stop answered after the last teacher still counts as Abgebrochen, although all have
        // been handed over.
        if (fortschritt && !fortschritt->Weiter(name)) {
            m_zeilen.clear();
            return tAusgang::Abgebrochen;
        }
    }
    // The file's lines are all with the caller now.
    m_zeilen.clear();
    return tAusgang::Gelesen;
}
