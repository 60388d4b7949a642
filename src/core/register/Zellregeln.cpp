/*
 * Applies the rules of the grid's cells to a RegisterModell: what may be typed, which marks and
 * sums follow from the hours, what ticking a box changes, how a cell is coloured, and how rows are
 * added and removed. MonatAktiv decides which months count, for correction and summing alike. Rows
 * are inserted and deleted under the model's sum lock, which makes BerechneZeilenSumme return at
 * once.
 */
#include "register/Zellregeln.h"
#include "app/Anwendungsdialoge.h"

#include "app/Auswahl.h"
#include "basis/Benutzerdialoge.h"
#include "basis/Gebietsschema.h"
#include "basis/TextRoutinen.h"
#include "basis/ZahlRoutinen.h"
#include "register/Pruefergebnis.h"
#include "register/RegisterModell.h"

#include <cmath>

namespace Zellregeln {

bool MonatAktiv(const RegisterModell& modell, int i)
{
    // A month without header box counts as active.
    const int spalte = modell.GMS(i);
    return !modell.HatKaestchen(spalte, 0) || modell.IstAngekreuzt(spalte, 0);
}

namespace {

QChar ErstesZeichen(const QString& text)
{
    if (text.isEmpty())
        return QChar();
    const QChar c = text.at(0);
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? c.toUpper() : c;
}

} // namespace

QString SummenText(double summe)
{
    // A tiny rest from floating-point addition, or a negative zero, is shown as plain zero.
    if (std::fabs(summe) < 1e-13)
        summe = 0.0;
    if (std::fabs(summe) < 999.5)
        return ZahlRoutinen::FormatiereZahl(3, 1, summe);
    // From 1000 hours on, three significant digits would lose whole hours: the sum is kept to the hour.
    const double gerundet = std::round(summe);
    // 1234.6 rounds to 1235 and is written with one decimal, which is then 0; the thousands
    // separator is taken out again.
    return Gebietsschema::Locale().toString(gerundet, 'f', 1).remove(Gebietsschema::Locale().groupSeparator());
}

QStringList Schluesselauswahl(const QStringList& slMAVS)
{
    QStringList liste;
    for (int schluessel = 1; schluessel <= 4; ++schluessel)
        liste << QString::number(schluessel) + TextRoutinen::FeldTrenner + QStringLiteral("immer gültig");
    // The keys 1 to 4 already head the list, so an entry for one of them is dropped as a
    // duplicate: key 3 goes, key 12 stays.
    for (const QString& eintrag : slMAVS) {
        const QString schluessel = TextRoutinen::TextVor(TextRoutinen::FeldTrenner, eintrag, true).trimmed();
        if (schluessel.size() != 1 || schluessel.at(0) < QLatin1Char('1') || schluessel.at(0) > QLatin1Char('4'))
            liste << eintrag;
    }
    return liste;
}

std::optional<QString> WaehleSchluessel(const QStringList& slMAVS, const QString& aktuell, Anwendungsdialoge& dialoge)
{
    tAuswahlParameter p;
    p.Liste = slMAVS;
    p.Titel = QStringLiteral("Auswahl eines Vergütungsschlüssels");
    p.Vorauswahl = aktuell;
    p.SpaltenTitel = QStringLiteral("Schlüssel;Hinweis");
    const QString ergebnis = Auswahl::ZeigeAuswahl(dialoge, p);
    if (ergebnis.isEmpty())
        return std::nullopt;
    return TextRoutinen::TextVor(TextRoutinen::FeldTrenner, ergebnis, true);
}

// Trims text and may rewrite it. False rejects the entry; true accepts what text holds afterwards,
// which can be another key, hours with a comma, or nothing at all.
bool asgMACellValidate(const RegisterModell& modell, int spalte, int zeile, QString& text, const QStringList& slMAVS, Anwendungsdialoge& dialoge)
{
    text = text.trimmed();
    if (text.isEmpty())
        return true;
    if (spalte == modell.Spalten().VS_S()) {
        const double n = ZahlRoutinen::LiesZahl(text);
        if (n >= 1.0 && n <= 4.0)
            return true;
        if (slMAVS.isEmpty()) {
            dialoge.ZeigeTitelMeldung(QString(), QStringLiteral("Eingabe für Vergütungsschlüssel falsch"),
                                      QStringLiteral("Gültig sind die Schlüssel 1 bis 4. Weitere Schlüssel trägt die Schule in die "
                                                     "Datei \"mavs.dat\" im Ordner \"hilfe\" ein, je Zeile \"Schlüssel;Hinweis\"."),
                                      mtError, {mbOK});
            return false;
        }
        // The chooser gets the cell's present key as its preselection; leaving it without a choice
        // rejects the entry, and a choice replaces the typed text.
        const auto schluessel = WaehleSchluessel(slMAVS, modell.Zelle(spalte, zeile), dialoge);
        if (!schluessel)
            return false;
        text = *schluessel;
        return true;
    }
    // Hours are written with a decimal comma, as the form's codes, the sums and the exports read them.
    for (int i = 1; i <= 6; ++i)
        if (spalte == modell.GMS(i))
            text.replace(QLatin1Char('.'), QLatin1Char(','));
    // Mark columns are recognised by their caption in row 0. A row whose range is empty accepts
    // any mark, since neither test below applies.
    if (modell.Zelle(spalte, 0) == QStringLiteral("M.")) {
        const QString bereich = modell.Bereich(zeile);
        // Only the first character is tested, and a to z count as capitals: "v" passes in range A
        // and stays "v".
        const QChar erstes = ErstesZeichen(text);
        QString erlaubt;
        if (bereich == QStringLiteral("C") && erstes != QLatin1Char('K'))
            erlaubt = QStringLiteral("Zulässiges Merkmal:\r  - K: Lohnart 5006: Beteiligung an Klassenfahrten (nur TZ im Tarifbereich)");
        else if (bereich == QStringLiteral("A") && erstes != QLatin1Char('A') && erstes != QLatin1Char('V'))
            erlaubt = QStringLiteral("Zulässige Merkmale:\r  - V: weniger als vier vergütungsfähige Stunden anweisen\r"
                                     "  - A: anteilige Besoldung bei Teilzeitbeschäftigten\r");
        if (!erlaubt.isEmpty()) {
            dialoge.ZeigeTitelMeldung(QStringLiteral("ZANTOR"), QStringLiteral("Eingabefehler"), erlaubt, mtError, {mbOK});
            // A wrong mark does not reject the entry: the text is cleared and the result stays
            // true, so the cell is to become empty.
            text.clear();
        }
    }
    return true;
}

// Sets the marks of one row from its hours. False means that the row has no personnel number and
// was not touched; true does not say that a mark changed, because rows outside range A pass
// through as they are.
bool MAKorrigieren(RegisterModell& modell, int zeile)
{
    if (modell.GibZOFNrundBV(zeile).ZOFNr.isEmpty())
        return false;
    const tVZTZ vztz = modell.GibVZTZ(zeile);
    if (modell.Bereich(zeile) == QStringLiteral("A")) {
        for (int i = 1; i <= 6; ++i) {
            if (!MonatAktiv(modell, i))
                continue;
            const double n = ZahlRoutinen::LiesZahl(modell.Zelle(modell.GMS(i), zeile));
            const int merkmal = modell.GMS(i) + 1;
            // 2 hours give V in a full-time row and A in a part-time one; 5 hours clear the mark
            // full-time but still give A part-time; 0 hours clear it in both.
            if (n > 0 && n < 4 && vztz.IstVZ)
                modell.SetzeZelle(merkmal, zeile, QStringLiteral("V"));
            if (n > 0 && vztz.IstTZ)
                modell.SetzeZelle(merkmal, zeile, QStringLiteral("A"));
            if (n > 3 && vztz.IstVZ)
                modell.SetzeZelle(merkmal, zeile, QString());
            if (n == 0)
                modell.SetzeZelle(merkmal, zeile, QString());
        }
    }
    return true;
}

void BerechneZeilenSumme(RegisterModell& modell, int zeile)
{
    // The lock holds the sums still while ZeileEinfuegen and ZeileLoeschen rebuild rows.
    if (modell.SummenSperre() || !modell.IstAngelegt() || modell.Spalten().SU_S() < 0)
        return;
    double summe = 0.0;
    for (int i = 1; i <= 6; ++i)
        if (MonatAktiv(modell, i))
            summe += ZahlRoutinen::LiesZahl(modell.Zelle(modell.GMS(i), zeile));
    modell.SetzeZelle(modell.Spalten().SU_S(), zeile, SummenText(summe));
}

void BerechneAlleZeilenSummen(RegisterModell& modell)
{
    for (int zeile = 1; zeile < modell.Zeilenzahl(); ++zeile)
        BerechneZeilenSumme(modell, zeile);
}

namespace {

bool IstArtKaestchen(const tSpalten& s, int spalte)
{
    return Spaltenrollen::Art(s.RolleVon(spalte)).Kaestchen == Spaltenrollen::tKaestchen::Art;
}

/** A row has one kind of overtime: checking one clears the others. */
void KreuzeAndereArtenAus(RegisterModell& modell, int spalte, int zeile)
{
    for (int andere : modell.Spalten().Kaestchenspalten(Spaltenrollen::tKaestchen::Art))
        if (andere != spalte)
            modell.SetzeKaestchen(andere, zeile, false);
}

} // namespace

// Carries a changed box on to the cells that depend on it. The corner box goes to the visible
// rows, the header box of a kind of overtime to its column, and a box within a row affects that
// row alone.
void asgMACheckBoxChange(RegisterModell& modell, int spalte, int zeile, bool angekreuzt)
{
    const tSpalten& s = modell.Spalten();
    if (zeile == 0 && spalte == 0) {
        for (int z = 1; z < modell.Zeilenzahl(); ++z)
            if (!modell.IstZeileVersteckt(z))
                modell.SetzeKaestchen(0, z, angekreuzt);
        return;
    }
    if (zeile == 0) {
        if (IstArtKaestchen(s, spalte)) {
            for (int z = 1; z < modell.Zeilenzahl(); ++z) {
                if (modell.IstZeileVersteckt(z))
                    continue;
                modell.SetzeKaestchen(spalte, z, angekreuzt);
                // Unticking leaves the other kinds alone, so a row may end up with none.
                if (angekreuzt)
                    KreuzeAndereArtenAus(modell, spalte, z);
            }
            modell.SetzeGeaendert(true);
        }
        // A month's header box decides whether its hours count, so the sums of the rows have to
        // follow it.
        BerechneAlleZeilenSummen(modell);
        return;
    }
    if (angekreuzt && IstArtKaestchen(s, spalte))
        KreuzeAndereArtenAus(modell, spalte, zeile);
}

tZellfarbe asgMAGetCellColor(const RegisterModell& modell, int spalte, int zeile, int aktuelleZeile, const QColor& zeilenwechsel,
                             const QColor& fensterFarbe, const std::optional<QColor>& markierungsbalken)
{
    tZellfarbe farbe;
    if (zeile < 1)
        return farbe;
    // The bar of the current row comes before the stripes; otherwise row 2 is white and row 3
    // takes zeilenwechsel.
    if (spalte > 0)
        farbe.Hintergrund = zeile == aktuelleZeile && markierungsbalken ? *markierungsbalken : zeile % 2 == 0 ? QColor(Qt::white) : zeilenwechsel;

    const tSpalten& s = modell.Spalten();
    bool inaktiv = modell.HatKaestchen(0, zeile) && !modell.IstAngekreuzt(0, zeile);
    if (s.IstStunden(spalte))
        inaktiv |= modell.HatKaestchen(spalte, 0) && !modell.IstAngekreuzt(spalte, 0);
    // A mark follows the header box of the hours column directly to its left.
    if (s.IstMerkmal(spalte))
        inaktiv |= modell.HatKaestchen(spalte - 1, 0) && !modell.IstAngekreuzt(spalte - 1, 0);
    // The inactive look replaces bar and stripes, and the colour of a rejected or exported hint
    // below replaces it in turn, so that result stays visible in an inactive row.
    if (inaktiv) {
        farbe.Hintergrund = fensterFarbe;
        farbe.Text = QColor(0x80, 0x80, 0x80);
    }
    if (spalte == s.HW_S()) {
        const tPruefergebnis hinweis = tPruefergebnis::AusHinweis(modell.Zelle(spalte, zeile));
        const bool fehler = hinweis.IstAbgelehnt();
        if (fehler || hinweis.IstExportiert()) {
            // A red that white text reads on (4.5 : 1 and more), as green does.
            farbe.Hintergrund = fehler ? QColor(0xC6, 0x28, 0x28) : QColor(0x00, 0x80, 0x00);
            if (zeile != aktuelleZeile)
                farbe.Text = QColor(Qt::white);
        }
    }
    return farbe;
}

int ZeileEinfuegen(RegisterModell& modell, int aktuelleZeile, bool bearbeitet, Benutzerdialoge& dialoge)
{
    if (bearbeitet || !modell.IstAngelegt())
        return -1;
    if (dialoge.ZeigeMeldung(QStringLiteral("Zeile einfügen?"), mtConfirmation, {mbYes, mbNo, mbCancel}) != idYes)
        return -1;
    modell.SetzeSummenSperre(true);
    // The captions stay on top because 0 is raised to 1; the largest value allowed, Zeilenzahl,
    // puts the new row at the end.
    const int zeile = std::clamp(aktuelleZeile, 1, modell.Zeilenzahl());
    modell.FuegeZeileEin(zeile);
    modell.SetzeGeaendert(true);
    modell.SetzeKaestchen(0, zeile, true);
    modell.SetzeKaestchenVorgaben(zeile);
    const QString nummer = QString::number(modell.Lehrerzeilen());
    modell.SetzeZelle(0, zeile, nummer);
    modell.SetzeSummenSperre(false);
    // The new row moves with the sort; the caller finds it by its number.
    QPersistentModelIndex neu(modell.index(zeile, 0));
    modell.SortiereErneut();
    return neu.row();
}

bool ZeileLoeschen(RegisterModell& modell, int aktuelleZeile, bool bearbeitet, Benutzerdialoge& dialoge)
{
    if (bearbeitet || aktuelleZeile < 1 || aktuelleZeile >= modell.Zeilenzahl())
        return false;
    // The last teacher row stays, so deleting never leaves a register with captions alone.
    if (modell.Lehrerzeilen() == 1)
        return false;
    if (dialoge.ZeigeMeldung(QStringLiteral("Zeile löschen?"), mtConfirmation, {mbYes, mbNo, mbCancel}) != idYes)
        return false;
    modell.SetzeSummenSperre(true);
    modell.EntferneZeile(aktuelleZeile);
    modell.SetzeGeaendert(true);
    modell.SetzeSummenSperre(false);
    return true;
}

void LoescheHinweis(RegisterModell& modell, int zeile)
{
    const int hw = modell.Spalten().HW_S();
    // Without a hint column, or on the caption row, nothing happens and the register is not marked
    // as changed.
    if (!modell.IstAngelegt() || zeile < 1 || hw < 0)
        return;
    modell.SetzeZelle(hw, zeile, QString());
    emit modell.SpaltenbreiteAnpassen(-1);
    modell.SetzeGeaendert(true);
}

} // namespace Zellregeln
