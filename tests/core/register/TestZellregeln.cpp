/*
 * Exercises the rules behind the register's cells: checking typed text, correcting marks, summing
 * rows, reacting to check boxes, choosing cell colours, and inserting and deleting rows. The tests
 * that need a register build their own RegisterModell, fill it through Lehrer() and then call the
 * free functions of Zellregeln on it. Questions and messages go to a SkriptBenutzer, which gets
 * its answers before the call and afterwards shows what was asked. So answers, cells and header
 * boxes have to be in place before the rule that reads them runs. The slots ending in _data supply
 * the rows for the slot of the same name.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "basis/Farben.h"
#include "register/RegisterModell.h"
#include "register/Zellregeln.h"

#include <QTest>

using namespace Zellregeln;

namespace {

// Parts key and hint in a list entry. Only the text before it is the key: choosing the entry that
// starts with "12" gives the cell "12", without the hint.
const QString T = QStringLiteral(" \u2014 ");
// Has to stand below T: objects at namespace scope in one file are initialised in the order of
// their definition, and an empty T would run key and hint together.
const QStringList Schluessel = {"7" + T + "sieben", "12" + T + "zwölf"};

/** One teacher: status and personnel number; all months active. */
void Lehrer(RegisterModell& m, const QString& status, const QString& nummer, int zeilen = 1)
{
    m.SetUpsgMA(Testdaten::Monate(), 0);
    // Row 0 is the header, so the teachers take rows 1 to zeilen and the grid needs one row more
    // than there are teachers.
    m.SetzeZeilenzahl(zeilen + 1);
    for (int z = 1; z <= zeilen; ++z) {
        // Column 0 holds the row's number as text. The inserting test relies on it: with "1"
        // present, the new row becomes "2" and sorts behind it.
        m.SetzeZelle(0, z, QString::number(z));
        m.SetzeZelle(m.Spalten().ST_S(), z, status);
        m.SetzeZelle(m.Spalten().LN_S(), z, nummer);
        // The box in column 0 marks the whole row. farben() takes it away from row 3 to see that
        // row turn grey.
        m.SetzeKaestchen(0, z, true);
        // UV_S on and AC_S off is also the state ZeileEinfuegen() gives a new row. The two boxes
        // exclude each other, so a test that wants AC_S on has to say what becomes of UV_S.
        m.SetzeKaestchen(m.Spalten().UV_S(), z, true);
        m.SetzeKaestchen(m.Spalten().AC_S(), z, false);
    }
    m.SetzeKaestchen(0, 0, true);
    m.SetzeKaestchen(m.Spalten().UV_S(), 0, false);
    m.SetzeKaestchen(m.Spalten().AC_S(), 0, false);
    // GMS(i) is the hours column of month i and GMS(i) + 1 the column of its mark. The header box
    // over the hours column switches the month on; with it off, the month is neither corrected nor
    // summed, and its cells turn grey.
    for (int i = 1; i <= 6; ++i)
        m.SetzeKaestchen(m.GMS(i), 0, true);
}

} // namespace

// The class has no fields, so a test takes nothing over from the one before it and the slots do
// not depend on their order.
class TestZellregeln : public QObject {
    Q_OBJECT

private slots:
    // One decimal is shown, but from 100 upwards the value is first rounded to a whole number:
    // 105.5 becomes "106,0", not "105,5". A half goes up, so 1234.5 becomes "1235,0" where
    // rounding to the even neighbour would give 1234. The values just below 100 and 1000 guard the
    // change of length, where 99.95 has to come out as "100,0" and 999.6 as "1000,0".
    void summenText_data()
    {
        QTest::addColumn<double>("summe");
        QTest::addColumn<QString>("text");
        QTest::newRow("12,5") << 12.5 << "12,5";
        QTest::newRow("7") << 7.0 << "7,0";
        QTest::newRow("105,5") << 105.5 << "106,0";
        QTest::newRow("99,95") << 99.95 << "100,0";
        QTest::newRow("0") << 0.0 << "0,0";
        QTest::newRow("999,4") << 999.4 << "999,0";
        QTest::newRow("999,6 wird 1000") << 999.6 << "1000,0";
        QTest::newRow("1234,5") << 1234.5 << "1235,0";
        QTest::newRow("12345") << 12345.0 << "12345,0";
    }
    void summenText()
    {
        QFETCH(double, summe);
        QTEST(SummenText(summe), "text");
    }

    // The rows draw the line between an entry that is taken as typed and one that opens the list.
    // A number from 1 to 4 passes, fractions included, so "2,5" stays while "0,5" and "4,5" ask.
    // "3a" passes unchanged too, and outer blanks are removed: " 1 " becomes "1".
    void schluesselPruefen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("mitListe");
        QTest::addColumn<int>("auswahl"); // 0 none offered, 1 choose "12", 2 cancel
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("4") << "4" << true << 0 << true << "4"
                           << "";
        QTest::newRow("1") << " 1 " << true << 0 << true << "1"
                           << "";
        QTest::newRow("2,5 geht durch") << "2,5" << true << 0 << true << "2,5"
                                        << "";
        QTest::newRow("3a wie eingegeben") << "3a" << true << 0 << true << "3a"
                                           << "";
        // Blanks alone count as an empty key, which is allowed: the cell may be cleared without a
        // question.
        QTest::newRow("leer") << "  " << true << 0 << true << ""
                              << "";
        QTest::newRow("4,5 öffnet Liste") << "4,5" << true << 1 << true << "12"
                                          << "";
        QTest::newRow("0,5 öffnet Liste") << "0,5" << true << 1 << true << "12"
                                          << "";
        QTest::newRow("Liste abgebrochen") << "9" << true << 2 << false << "9"
                                           << "";
        // With no keys to offer there is no list, so the refusal is told in a message. The text in
        // the last column makes the test queue an idOK for it.
        QTest::newRow("ohne Liste") << "9" << false << 0 << false << "9"
                                    << "Eingabe für Vergütungsschlüssel falsch";
    }
    void schluesselPruefen()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, mitListe);
        QFETCH(int, auswahl);
        QFETCH(QString, meldung);
        RegisterModell m;
        Lehrer(m, "V", "B1");
        // The cell keeps "1" while text carries the new entry. The check of Vorauswahl below
        // depends on this difference: the list has to open at the cell's content, not at the "4,5"
        // just typed.
        m.SetzeZelle(m.Spalten().VS_S(), 1, "1");
        SkriptBenutzer benutzer;
        // An answer is queued only for a row that expects a question, because
        // AlleAntwortenVerbraucht() below fails if one is left over. That way a list which should
        // have opened but did not is noticed as well.
        if (auswahl == 1)
            benutzer.WaehleZeile("12");
        if (auswahl == 2)
            benutzer.VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        if (!meldung.isEmpty())
            benutzer.Antworte(idOK);
        QString text = eingabe;
        // text goes in as typed and comes back as the cell is to hold it. With "4,5" and the
        // choice "12" the call returns true and text is "12".
        QTEST(asgMACellValidate(m, m.Spalten().VS_S(), 1, text, mitListe ? Schluessel : QStringList(), benutzer), "gueltig");
        // The two refused entries are judged by the return value alone; what text holds after a
        // refusal is left open.
        if (QTest::currentDataTag() != QByteArray("Liste abgebrochen") && QTest::currentDataTag() != QByteArray("ohne Liste"))
            QTEST(text, "text");
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
        if (auswahl) {
            const tAuswahlParameter& p = benutzer.Auswahlen.at(0);
            QCOMPARE(p.Titel, QString("Auswahl eines Vergütungsschlüssels"));
            QCOMPARE(p.SpaltenTitel, QString("Schlüssel;Hinweis"));
            QCOMPARE(p.Vorauswahl, QString("1")); // the cell's present text
        }
        if (!meldung.isEmpty()) {
            QCOMPARE(benutzer.Letzte().Anweisung, meldung);
            QCOMPARE(benutzer.Letzte().Typ, mtError);
            // Only two parts of the hint are fixed, the range that is always valid and the name of
            // the file with the school's own keys. The wording around them may change without
            // breaking the test.
            QVERIFY2(benutzer.Letzte().Inhalt.contains("1 bis 4") && benutzer.Letzte().Inhalt.contains("mavs.dat"),
                     qPrintable(benutzer.Letzte().Inhalt));
        }
    }

    /** Hours typed with a point are kept with a decimal comma, as the sums, the form codes and Excel read them. */
    void stundenMitPunkt()
    {
        RegisterModell m;
        Lehrer(m, "V", "B1");
        SkriptBenutzer benutzer;
        QString text = "1.5";
        // The rule depends on the column: a point in an hours column becomes a comma, while the
        // same kind of text in the NN_S column is left alone. Neither case may ask the user
        // anything.
        QVERIFY(asgMACellValidate(m, m.GMS(1), 1, text, {}, benutzer));
        QCOMPARE(text, QString("1,5"));
        text = "2.5";
        QVERIFY(asgMACellValidate(m, m.Spalten().NN_S(), 1, text, {}, benutzer)); // names keep their points
        QCOMPARE(text, QString("2.5"));
        QVERIFY(benutzer.Anfragen().empty());
    }

    /** The selection button offers the keys that are always valid, also when the school lists none. */
    void schluesselauswahlBietetEinsBisVier()
    {
        const QStringList immer = {"1 — immer gültig", "2 — immer gültig", "3 — immer gültig", "4 — immer gültig"};
        QCOMPARE(Schluesselauswahl({}), immer);
        // The key before the dash decides what counts as a duplicate. "2 — doppelt" is dropped
        // although its hint differs, because 2 is already among the fixed four; "12" is new and
        // goes behind them.
        QCOMPARE(Schluesselauswahl({"12 — Sonderfall", "2 — doppelt"}), immer + QStringList{"12 — Sonderfall"});
    }

    // Which marks are allowed follows from status and personnel number together. "T" with "K123"
    // allows K; "V" or "T" with "B1" allows V and A. Without a number, "V" is still checked like
    // the second group, while "T" belongs to no group and keeps even an "X".
    void merkmalePruefen_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("inhalt");
        QTest::newRow("C: k klein") << "T"
                                    << "K123"
                                    << "k"
                                    << "k"
                                    << "";
        // With a single mark allowed the text is in the singular and ends without "\r"; the text
        // for two marks ends with one. The comparison is exact, so both endings matter.
        QTest::newRow("C: v wird gemeldet") << "T"
                                            << "K123"
                                            << "v"
                                            << ""
                                            << "Zulässiges Merkmal:\r  - K: Lohnart 5006: Beteiligung an Klassenfahrten (nur TZ im Tarifbereich)";
        // A longer word beginning with V is kept whole and loses only its outer blanks. It is not
        // shortened to the mark.
        QTest::newRow("A: Vorname bleibt") << "V"
                                           << "B1"
                                           << " Vorschlag "
                                           << "Vorschlag"
                                           << "";
        QTest::newRow("A: a klein") << "T"
                                    << "B1"
                                    << "a"
                                    << "a"
                                    << "";
        QTest::newRow("A: K gemeldet") << "V"
                                       << ""
                                       << "K"
                                       << ""
                                       << "Zulässige Merkmale:\r  - V: weniger als vier vergütungsfähige Stunden anweisen\r"
                                          "  - A: anteilige Besoldung bei Teilzeitbeschäftigten\r";
        QTest::newRow("leerer Bereich: alles") << "T"
                                               << ""
                                               << "X"
                                               << "X"
                                               << "";
        // Case does not matter for a mark, so "a" is accepted above, but an umlaut is a letter of
        // its own. A comparison that folds "ä" to "a" would let this row pass without a message.
        QTest::newRow("Umlaut zählt nicht als A") << "V"
                                                  << "B1"
                                                  << "ä"
                                                  << ""
                                                  << "Zulässige Merkmale:\r  - V: weniger als vier vergütungsfähige Stunden anweisen\r"
                                                     "  - A: anteilige Besoldung bei Teilzeitbeschäftigten\r";
    }
    void merkmalePruefen()
    {
        QFETCH(QString, status);
        QFETCH(QString, nummer);
        QFETCH(QString, eingabe);
        QFETCH(QString, inhalt);
        RegisterModell m;
        Lehrer(m, status, nummer);
        SkriptBenutzer benutzer;
        if (!inhalt.isEmpty())
            benutzer.Antworte(idOK);
        QString text = eingabe;
        // A wrong mark is not refused: the call returns true here as well, after telling the user,
        // and empties the text. "v" under "K123" therefore ends as an empty cell, not as a cell
        // that cannot be left.
        QVERIFY(asgMACellValidate(m, m.GMS(3) + 1, 1, text, {}, benutzer));
        QTEST(text, "ergebnis");
        if (!inhalt.isEmpty()) {
            QCOMPARE(benutzer.Letzte().Titel, QString("ZANTOR"));
            QCOMPARE(benutzer.Letzte().Anweisung, QString("Eingabefehler"));
            QCOMPARE(benutzer.Letzte().Inhalt, inhalt);
        } else {
            QVERIFY(benutzer.Anfragen().empty());
        }
    }

    // For "V" with the number "B1" the mark follows the hours: 2 and 3 set "V", 3,5 and 4 clear
    // it, so the limit lies between 3 and 3,5. In the rows that expect a change, vorher differs
    // from merkmal, so a correction that did nothing would fail.
    void merkmalKorrektur_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("stunden");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("merkmal");
        QTest::newRow("VZ 2 Stunden") << "V"
                                      << "B1"
                                      << "2"
                                      << ""
                                      << "V";
        QTest::newRow("VZ 3 Stunden") << "V"
                                      << "B1"
                                      << "3"
                                      << ""
                                      << "V";
        QTest::newRow("VZ 3,5 Stunden") << "V"
                                        << "B1"
                                        << "3,5"
                                        << "V"
                                        << "";
        QTest::newRow("VZ 4 Stunden") << "V"
                                      << "B1"
                                      << "4"
                                      << "V"
                                      << "";
        QTest::newRow("VZ 0 Stunden") << "V"
                                      << "B1"
                                      << "0"
                                      << "V"
                                      << "";
        // Text that is no number is treated like 0 hours, and a mark left from an earlier entry is
        // removed.
        QTest::newRow("VZ unlesbar") << "V"
                                     << "B1"
                                     << "x"
                                     << "V"
                                     << "";
        QTest::newRow("VZ negativ bleibt") << "V"
                                           << "B1"
                                           << "-1"
                                           << "V"
                                           << "V";
        // A "T" teacher with this kind of number gets "A". The 7 hours, which would clear the mark
        // of a "V" teacher, do not stand in the way.
        QTest::newRow("TZ beamtet") << "T"
                                    << "B1"
                                    << "7"
                                    << ""
                                    << "A";
        // Without a personnel number no mark is set, although 2 hours would give "V". This differs
        // from the check of typed marks, which does treat "V" without a number as a group.
        QTest::newRow("ohne Nummer") << "V"
                                     << ""
                                     << "2"
                                     << ""
                                     << "";
        // The K under a number such as "K1" is the user's entry; the correction neither removes it
        // nor puts another mark in its place.
        QTest::newRow("Bereich C") << "T"
                                   << "K1"
                                   << "2"
                                   << "K"
                                   << "K";
    }
    void merkmalKorrektur()
    {
        QFETCH(QString, status);
        QFETCH(QString, nummer);
        QFETCH(QString, stunden);
        QFETCH(QString, vorher);
        RegisterModell m;
        Lehrer(m, status, nummer);
        // Month 2 stands for the others here: its hours go into GMS(2), and the mark is read back
        // from the column to the right of it.
        m.SetzeZelle(m.GMS(2), 1, stunden);
        m.SetzeZelle(m.GMS(2) + 1, 1, vorher);
        MAKorrigieren(m, 1);
        QTEST(m.Zelle(m.GMS(2) + 1, 1), "merkmal");
    }

    void inaktiverMonatWirdNichtKorrigiertUndNichtSummiert()
    {
        RegisterModell m;
        Lehrer(m, "V", "B1");
        m.SetzeZelle(m.GMS(1), 1, "2");
        m.SetzeZelle(m.GMS(3), 1, "3,5");
        m.SetzeZelle(m.GMS(6), 1, "1,25");
        // The header box has to be off before the correction and the sum run, since both look at
        // it at that moment.
        m.SetzeKaestchen(m.GMS(3), 0, false);
        MAKorrigieren(m, 1);
        QCOMPARE(m.Zelle(m.GMS(1) + 1, 1), QString("V"));
        QCOMPARE(m.Zelle(m.GMS(3) + 1, 1), QString());
        // Months 1 and 6 count, 2 + 1,25 = 3,25; the 3,5 hours of month 3 stay in their cell but
        // are left out.
        BerechneZeilenSumme(m, 1);
        QCOMPARE(m.Zelle(m.Spalten().SU_S(), 1), QString("3,3")); // 3,25 with three digits
        // Turning month 3 on again, through its header box, recomputes every sum.
        m.SetzeKaestchen(m.GMS(3), 0, true);
        asgMACheckBoxChange(m, m.GMS(3), 0, true);
        // Now 2 + 3,5 + 1,25 = 6,75, shown as "6,8". No BerechneZeilenSumme() was called in
        // between, so the new sum comes from the change of the header box.
        QCOMPARE(m.Zelle(m.Spalten().SU_S(), 1), QString("6,8"));
        // While the lock is on, BerechneZeilenSumme() leaves the cell as it is. Without the lock,
        // the 10 hours would give 10 + 3,5 + 1,25 = 14,75 and the text would change.
        m.SetzeSummenSperre(true);
        m.SetzeZelle(m.GMS(1), 1, "10");
        BerechneZeilenSumme(m, 1);
        QCOMPARE(m.Zelle(m.Spalten().SU_S(), 1), QString("6,8"));
    }

    void kaestchen()
    {
        RegisterModell m;
        Lehrer(m, "V", "B1", 3);
        const tSpalten& s = m.Spalten();
        m.SetzeZeileVersteckt(2, true);
        // The hidden row gets the opposite of what Lehrer() sets. If a header box reached it, UV_S
        // would go on and AC_S off, and the checks below would show it.
        m.SetzeKaestchen(s.AC_S(), 2, true);
        m.SetzeKaestchen(s.UV_S(), 2, false);

        asgMACheckBoxChange(m, 0, 0, false); // the box for all rows: visible rows only
        QVERIFY(!m.IstAngekreuzt(0, 1) && m.IstAngekreuzt(0, 2) && !m.IstAngekreuzt(0, 3));

        // Gives row 1 something to clear: switching UV_S on for all visible rows has to take AC_S
        // away there, while hidden row 2 keeps its own.
        m.SetzeKaestchen(s.AC_S(), 1, true);
        asgMACheckBoxChange(m, s.UV_S(), 0, true); // SdU for every visible row, AAC off there
        QVERIFY(m.IstAngekreuzt(s.UV_S(), 1) && !m.IstAngekreuzt(s.AC_S(), 1));
        QVERIFY(!m.IstAngekreuzt(s.UV_S(), 2) && m.IstAngekreuzt(s.AC_S(), 2));
        asgMACheckBoxChange(m, s.UV_S(), 0, false); // unchecking leaves AAC alone
        QVERIFY(!m.IstAngekreuzt(s.UV_S(), 1) && !m.IstAngekreuzt(s.AC_S(), 1));

        // Both boxes are on, a state the rule does not allow to last. The box named in the call
        // wins and the other is cleared, so the same start ends with AC_S here and with UV_S
        // further down.
        m.SetzeKaestchen(s.UV_S(), 3, true);
        m.SetzeKaestchen(s.AC_S(), 3, true);
        asgMACheckBoxChange(m, s.AC_S(), 3, true); // a row: at most one of the two
        QVERIFY(!m.IstAngekreuzt(s.UV_S(), 3) && m.IstAngekreuzt(s.AC_S(), 3));
        m.SetzeKaestchen(s.UV_S(), 3, true);
        asgMACheckBoxChange(m, s.UV_S(), 3, true);
        QVERIFY(m.IstAngekreuzt(s.UV_S(), 3) && !m.IstAngekreuzt(s.AC_S(), 3));
    }

    void farben()
    {
        RegisterModell m;
        Lehrer(m, "V", "B1", 3);
        const tSpalten& s = m.Spalten();
        const QColor wechsel(0xFA, 0xFA, 0xFA);
        const QColor fenster(0xEF, 0xEF, 0xEF);
        // The number behind the cell's row is the current row, here 1, so rows 2 and 3 show the
        // plain stripes: white for row 2, the alternate colour for row 3. Both colours come back
        // as optional values; an empty one means that the cell keeps what it has.
        QCOMPARE(*asgMAGetCellColor(m, s.NN_S(), 2, 1, wechsel, fenster).Hintergrund, QColor(Qt::white));
        QCOMPARE(*asgMAGetCellColor(m, s.NN_S(), 3, 1, wechsel, fenster).Hintergrund, wechsel);
        m.SetzeKaestchen(m.GMS(2), 0, false);
        // Switching off a month by its header box greys the mark column as well as the hours
        // column, so the test asks for GMS(2) + 1.
        const auto grau = asgMAGetCellColor(m, m.GMS(2) + 1, 3, 1, wechsel, fenster);
        QCOMPARE(*grau.Hintergrund, fenster);
        QCOMPARE(*grau.Text, QColor(0x80, 0x80, 0x80));
        m.SetzeKaestchen(0, 3, false); // the last row, unmarked: grey in every column
        QCOMPARE(*asgMAGetCellColor(m, s.NN_S(), 3, 1, wechsel, fenster).Text, QColor(0x80, 0x80, 0x80));
        // Row 3 is still unmarked and would be grey. In the HW_S column a text beginning with
        // "Fehler" takes precedence and gives white on red.
        m.SetzeZelle(s.HW_S(), 3, "Fehler: Personalnummer");
        QCOMPARE(*asgMAGetCellColor(m, s.HW_S(), 3, 1, wechsel, fenster).Hintergrund, QColor(0xC6, 0x28, 0x28));
        QCOMPARE(*asgMAGetCellColor(m, s.HW_S(), 3, 1, wechsel, fenster).Text, QColor(Qt::white));
        m.SetzeZelle(s.HW_S(), 1, "Export nach <a.pdf>");
        // Row 2 is the current one in this call, so row 1 is drawn as an ordinary row; the next
        // check asks for the same cell as part of the current row.
        QCOMPARE(*asgMAGetCellColor(m, s.HW_S(), 1, 2, wechsel, fenster).Hintergrund, QColor(0, 0x80, 0));
        QVERIFY(!asgMAGetCellColor(m, s.HW_S(), 1, 1, wechsel, fenster).Text); // the current row keeps its text colour
        QVERIFY(!asgMAGetCellColor(m, 0, 2, 1, wechsel, fenster).Hintergrund); // the fixed column keeps its colour
        const QColor balken(0xAB, 0xFE, 0xFA);
        QCOMPARE(*asgMAGetCellColor(m, s.NN_S(), 2, 2, wechsel, fenster, balken).Hintergrund, balken); // the current row
        QCOMPARE(Farben::AusWindowsFarbe(0xFAFEAB, QPalette()), balken);                               // blue in the high byte
        // In 32 bits this number is 0xFF000016. It is not split into blue, green and red like the
        // one above but answered from the palette passed in, so the colour follows the user's
        // settings.
        QCOMPARE(Farben::AusWindowsFarbe(-16777194, QPalette()), QPalette().color(QPalette::Midlight));
    }

    void zeilenEinfuegenUndLoeschen()
    {
        RegisterModell m;
        Lehrer(m, "V", "B1", 1);
        SkriptBenutzer benutzer;
        // -1 stands for "nothing inserted", for the refusal during editing as well as for a
        // declined question; otherwise the new row's position is returned.
        QCOMPARE(ZeileEinfuegen(m, 1, true, benutzer), -1); // while a cell is being edited: nothing, no question
        QVERIFY(!ZeileLoeschen(m, 1, false, benutzer));     // the only row: refused silently
        QVERIFY(benutzer.Anfragen().empty());

        benutzer.Antworte(idNo);
        QCOMPARE(ZeileEinfuegen(m, 1, false, benutzer), -1);
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Zeile einfügen?"));
        QVERIFY(benutzer.Letzte().Knoepfe == (TMsgDlgButtons{mbYes, mbNo, mbCancel}));

        // Sorted by column 0 ascending (the start), the new row with the highest number goes to the end.
        m.SetzeGeaendert(false);
        benutzer.Antworte(idYes);
        // The returned position is the place after sorting. The question was asked for row 1, yet
        // the result is 2, because the new number "2" sorts behind "1".
        const int neu = ZeileEinfuegen(m, 1, false, benutzer);
        QCOMPARE(neu, 2);
        QCOMPARE(m.Zelle(0, 2), QString("2"));
        QVERIFY(m.IstAngekreuzt(0, 2) && m.IstAngekreuzt(m.Spalten().UV_S(), 2) && !m.IstAngekreuzt(m.Spalten().AC_S(), 2));
        // The flag was cleared just before the insertion, so only that call can have set it.
        QVERIFY(m.IstGeaendert());

        // The answers are used up in the order given: the first deletion gets idCancel and leaves
        // both rows, the second gets idYes.
        benutzer.Antworte(idCancel).Antworte(idYes);
        QVERIFY(!ZeileLoeschen(m, 1, false, benutzer));
        QVERIFY(ZeileLoeschen(m, 1, false, benutzer));
        QCOMPARE(m.Lehrerzeilen(), 1);
        QCOMPARE(m.Zelle(0, 1), QString("2")); // numbers are not renumbered
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Zeile löschen?"));
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included below the class it describes; without
// it the program does not link.
QTEST_GUILESS_MAIN(TestZellregeln)
#include "TestZellregeln.moc"
