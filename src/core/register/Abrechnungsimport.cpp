#include "register/Abrechnungsimport.h"
#include "app/Anwendungsdialoge.h"

#include "basis/Benutzerdialoge.h"
#include "basis/DateiRoutinen.h"
#include "basis/TextRoutinen.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <limits>

namespace Abrechnungsimport {

namespace {

const QString KopfLayout1 =
    QStringLiteral("Langname,Vorname,Geburtsdatum,Personalnummer,Status,Statistik,Schlüssel,Monat_1,Stunden_1,Merkmal_1,Monat_2,Stunden_2,"
                   "Merkmal_2,Monat_3,Stunden_3,Merkmal_3,Monat_4,Stunden_4,Merkmal_4,Monat_5,Stunden_5,Merkmal_5,Monat_6,Stunden_6,Merkmal_6");
const QString KopfLayout2 = QStringLiteral("Nachname,Vorname,Geburtsdatum,Personalnummer,Status,Schlüssel,Monat,Stunden,Merkmal");

/** Field n (from 1) of a comma-separated line, unchanged; empty beyond the end. */
QString Feld(const QStringList& felder, int n)
{
    return felder.value(n - 1);
}

/**
 * The file's lines, as read; a line's fields are split when the line is read (thousands of teachers'
 * fields at once would take many times the file's size).
 */
struct tDatei {
    QStringList Zeilen;
    /** The header line, normalised to commas, "Schluessel" as "Schlüssel". */
    QString Kopf;

    /** Line n's fields, split at the line's own separator: a line separated by ";" may carry decimal commas ("3,5" hours). */
    QStringList Felder(qsizetype n) const
    {
        const QString& zeile = Zeilen.at(n);
        return zeile.split(TextRoutinen::ErkenneTrenner(zeile));
    }
};

tDatei LiesDatei(const QString& datei)
{
    tDatei d;
    d.Zeilen = DateiRoutinen::LadeTextDatei(datei, DateiRoutinen::TextModus::Standard);
    if (!d.Zeilen.isEmpty()) {
        QString kopf = QLatin1Char(',') + AnalysiereZeile(d.Zeilen.first()) + QLatin1Char(',');
        kopf.replace(QStringLiteral(",Schluessel,"), QStringLiteral(",Schlüssel,"), Qt::CaseInsensitive);
        d.Kopf = kopf.mid(1, kopf.size() - 2);
    }
    return d;
}

void Fehler(Benutzerdialoge& dialoge, const QString& text)
{
    dialoge.ZeigeMeldung(text, mtError, {mbOK});
}

} // namespace

QString AnalysiereZeile(const QString& zeile)
{
    const QChar trenner = TextRoutinen::ErkenneTrenner(zeile);
    if (trenner == QLatin1Char(','))
        return zeile;
    QString ergebnis = zeile;
    return ergebnis.replace(trenner, QLatin1Char(','));
}

QString MonatAusFeld(const QString& feld)
{
    QString f = feld;
    if (f.size() == 3)
        f.prepend(QLatin1Char('0'));
    if (f.size() != 4)
        return QString();
    return f.mid(2, 2) + QLatin1Char('/') + f.left(2);
}

std::optional<QString> StundenAusFeld(const QString& feld)
{
    if (feld == QStringLiteral("000"))
        return QString();
    if (feld.size() <= 4)
        return feld;
    // Only ASCII digits with an optional sign are a whole number: no blank, no NUL, no other digit script.
    const qsizetype anfang = feld.startsWith(QLatin1Char('-')) || feld.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (anfang >= feld.size() ||
        !std::all_of(feld.begin() + anfang, feld.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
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
    return negativ && zehntel != 0 ? QLatin1Char('-') + text : text;
}

namespace {

/** The file read, or nothing (with the message) when there is none. */
std::optional<tDatei> LiesVorhandeneDatei(const QString& datei, Benutzerdialoge& dialoge)
{
    if (!QFileInfo(datei).isFile()) {
        Fehler(dialoge, QStringLiteral("Datei nicht gefunden:\r") + datei);
        return std::nullopt;
    }
    return LiesDatei(datei);
}

/** The layout of the file read (1, 2; 0 with a message when neither) and its months. */
bool PruefeDatei(const QString& datei, const tDatei& d, tMonate& monate, std::int32_t& format, Benutzerdialoge& dialoge)
{
    format = 0;
    if (d.Zeilen.size() < 2) {
        Fehler(dialoge, QStringLiteral("Datei enthält keine Daten:\r") + datei);
        return false;
    }
    const QString& kopf = d.Kopf;
    if (kopf.startsWith(KopfLayout1))
        format = 1;
    else if (kopf.startsWith(KopfLayout2))
        format = 2;

    bool ergebnis = true;
    if (format == 1) {
        monate = tMonate{};
        for (int i = 1; i <= 6; ++i)
            monate[static_cast<size_t>(i - 1)] = MonatAusFeld(Feld(d.Felder(1), 3 * i + 5));
    } else if (format == 2) {
        const qsizetype daten = d.Zeilen.size() - 1;
        if (daten % 6 != 0 || daten == 0) {
            format = 0;
        } else {
            monate = tMonate{};
            const QString referenz = Feld(d.Felder(2), 4);
            for (int k = 1; k <= 6; ++k) {
                const QStringList felder = d.Felder(k);
                if (Feld(felder, 4) != referenz) {
                    format = 0;
                    ergebnis = false;
                    break;
                }
                monate[static_cast<size_t>(k - 1)] = MonatAusFeld(Feld(felder, 7));
            }
        }
    }
    if (format == 0) {
        Fehler(dialoge, QStringLiteral("Falsches Dateiformat"));
        return false;
    }
    return ergebnis;
}

} // namespace

bool IstAbrechnungsDatei(const QString& datei, tMonate& monate, std::int32_t& format, Benutzerdialoge& dialoge)
{
    format = 0;
    const std::optional<tDatei> d = LiesVorhandeneDatei(datei, dialoge);
    return d && PruefeDatei(datei, *d, monate, format, dialoge);
}

bool LadeAbrechnungsDatei(const QString& datei, RegisterModell& modell, tMADat& madat, Anwendungsdialoge& dialoge, const tImportOptionen& optionen)
{
    // The file's months are the register's only once the register is replaced: until then the months of
    // the register in use stay, so that its hours keep going to the office under their own months.
    tMonate monate = madat.Monate;
    std::int32_t format = 0;
    // Read once: checked, then taken.
    std::optional<tDatei> gelesen = LiesVorhandeneDatei(datei, dialoge);
    const bool gueltig = gelesen && PruefeDatei(datei, *gelesen, monate, format, dialoge);
    madat.ImportFormat = format;
    if (!gueltig)
        return false;

    if (std::any_of(monate.begin(), monate.end(), [](const QString& m) { return m.isEmpty(); })) {
        if (optionen.OhneFragen) {
            Fehler(dialoge, QStringLiteral("Die Datei enthält keine Monatsangaben!"));
            return false;
        }
        if (dialoge.ZeigeMeldung(QStringLiteral("Die Datei enthält keine Monatsangaben!\r\rStartmonat festlegen?"), mtError,
                                 {mbYes, mbNo, mbCancel}) != idYes)
            return false;
        if (!Abrechnungszeitraum::WaehleAbrechnungszeitraum(monate, dialoge, optionen.Heute))
            return false;
    }
    if (!optionen.OhneFragen && QFileInfo(madat.MADatei).isFile() &&
        dialoge.ZeigeTitelMeldung(QFileInfo(datei).absoluteFilePath(), QStringLiteral("Import von Abrechnungsdaten?"),
                                  DateiRoutinen::DateiZeitText(datei), mtConfirmation, {mbYes, mbNo, mbCancel}) != idYes)
        return false;

    tDatei d = std::move(*gelesen);

    // The whole file is read into rows first: a bad value stops the import before the register changes.
    const int spalten = Spaltenrollen::Halbjahresspaltenzahl;
    std::vector<QStringList> zeilen;
    RegisterModell muster;
    muster.SetUpsgMA(monate, 0);
    const tSpalten& s = muster.Spalten();
    // Both formats begin a teacher with surname, first name, date of birth and personnel number.
    const int personenspalten[] = {s.NN_S(), s.VN_S(), s.GD_S(), s.LN_S()};
    auto neueZeile = [&](int r) {
        QStringList z(spalten);
        z[0] = QString::number(r);
        return z;
    };
    // Short texts recur in every row (hours, marks, keys, statuses): each is kept once and shared.
    QSet<QString> kurze;
    const auto geteilt = [&kurze](QString text) {
        if (text.size() > 12)
            return text;
        if (const auto gleich = kurze.constFind(text); gleich != kurze.cend())
            return *gleich;
        kurze.insert(text);
        return text;
    };
    const int anzahl = madat.ImportFormat == 1 ? static_cast<int>(d.Zeilen.size()) - 1 : static_cast<int>(d.Zeilen.size() - 1) / 6;
    dialoge.ZeigeFortschritt(anzahl, QStringLiteral("Abrechnungsdaten einlesen"));
    for (int r = 1; r <= anzahl; ++r) {
        QStringList z = neueZeile(r);
        if (madat.ImportFormat == 1) {
            const QStringList f = d.Felder(r);
            for (int feld = 1; feld <= 4; ++feld)
                z[personenspalten[feld - 1]] = geteilt(Feld(f, feld));
            z[s.VS_S()] = geteilt(Feld(f, 7));
            z[s.ST_S()] = geteilt(Feld(f, 6));
            for (int i = 1; i <= 6; ++i) {
                const auto stunden = StundenAusFeld(Feld(f, 3 * i + 6));
                if (!stunden) {
                    dialoge.SchliesseFortschritt();
                    Fehler(dialoge, QStringLiteral("Die Stundenangabe '%1' in Zeile %2 der Datei %3 ist keine ganze Zahl; "
                                                   "die Abrechnungsdaten wurden nicht eingelesen.")
                                        .arg(Feld(f, 3 * i + 6))
                                        .arg(r + 1)
                                        .arg(TextRoutinen::InAnfuehrung(datei)));
                    return false;
                }
                z[muster.GMS(i)] = geteilt(*stunden);
                z[muster.GMS(i) + 1] = geteilt(Feld(f, 3 * i + 7));
            }
        } else {
            for (int k = 1; k <= 6; ++k) {
                const QStringList f = d.Felder(6 * (r - 1) + k);
                if (k == 1) {
                    for (int feld = 1; feld <= 4; ++feld)
                        z[personenspalten[feld - 1]] = geteilt(Feld(f, feld));
                    z[s.VS_S()] = geteilt(Feld(f, 6));
                    z[s.ST_S()] = geteilt(Feld(f, 5).replace(QLatin1Char('L'), QLatin1Char('W')));
                }
                z[muster.GMS(k)] = geteilt(Feld(f, 8));
                z[muster.GMS(k) + 1] = geteilt(Feld(f, 9));
            }
        }
        dialoge.FortschrittSchritt(z.value(1));
        zeilen.push_back(std::move(z));
    }
    dialoge.SchliesseFortschritt();
    // The file's lines are all in the rows now.
    d = tDatei{};

    madat.Monate = monate;
    modell.SetUpsgMA(madat.Monate, 0);
    modell.SetzeSummenSperre(true);
    modell.ErsetzeLehrerzeilen(std::move(zeilen));
    modell.EntferneKaestchen(0, 0);
    for (int r = 1; r < modell.Zeilenzahl(); ++r)
        modell.SetzeKaestchen(0, r, true);
    Programmablauf::SetzeMonatsKaestchen(modell, madat.MAuswahl);
    modell.SetzeKaestchen(0, 0, true);
    madat.KAuswahl = QStringLiteral("alle");
    modell.SetzeSummenSperre(false);
    emit modell.SpaltenbreiteAnpassen(-1, 10);
    modell.LoescheAenderungsmarken();
    modell.SetzeGeaendert(false);
    return true;
}

bool AbrechnungsdateiFestlegen(tMADat& madat, Benutzerdialoge& dialoge)
{
    const QFileInfo aktuell(madat.AbrechnungsDatei);
    const QString start = aktuell.isFile() ? aktuell.absoluteFilePath() : madat.AbrPath;
    const auto datei = dialoge.WaehleDateiZumOeffnen(start, Typname, Maske);
    if (!datei || !QFileInfo(*datei).isFile())
        return false;
    // Only checked: its months become the register's when it is imported.
    tMonate monate = madat.Monate;
    if (!IstAbrechnungsDatei(*datei, monate, madat.ImportFormat, dialoge))
        return false;
    madat.AbrechnungsDatei = *datei;
    return true;
}

} // namespace Abrechnungsimport
