#include "SkriptBenutzer.h"
#include "app/Auswahl.h"

#include <QTest>

using namespace Auswahl;

namespace {

const QString T = QStringLiteral(" \u2014 ");

// Takes the list by value and moves it into the parameters, so a caller may pass a list that the
// tested call later overwrites. Without the last two arguments it asks for a single choice with
// Rueckgabe 0.
tAuswahlParameter Parameter(QStringList liste, const QString& titel, bool mehrfach = false, int rueckgabe = 0)
{
    tAuswahlParameter p;
    p.Liste = std::move(liste);
    p.Titel = "Auswahl eines Vergütungsschlüssels";
    p.SpaltenTitel = titel;
    p.MehrfachAuswahl = mehrfach;
    p.Rueckgabe = rueckgabe;
    return p;
}

// Must stay below T: both are built at start-up in order of definition, and these entries need the
// finished separator. 12 is the beginning of 123 and 3 is its end, so matching only part of a key
// would show up as an extra mark.
const QStringList Schluessel = {"5" + T + "fünf", "12" + T + "zwölf", "123" + T + "hundertdreiundzwanzig", "3" + T + "drei"};

} // namespace

class TestAuswahl : public QObject {
    Q_OBJECT

private slots:
    void einfachAuswahlRueckgaben_data()
    {
        QTest::addColumn<int>("rueckgabe");
        QTest::addColumn<QString>("ergebnis");
        // Each field is followed by the separator, the last one too, so the result ends with one.
        QTest::newRow("0: alle Felder mit Trenner") << 0 << "12" + T + "zwölf" + T;
        QTest::newRow("-1: Auswahlspalte") << -1 << "12";
        // The index counts from 0 in the list as handed in, which makes 12 number 1.
        QTest::newRow("-2: Listenindex") << -2 << "1";
        QTest::newRow("-3: Listeneintrag") << -3 << Schluessel.at(1);
    }
    void einfachAuswahlRueckgaben()
    {
        QFETCH(int, rueckgabe);
        SkriptBenutzer benutzer;
        benutzer.WaehleZeile("12");
        QTEST(ZeigeAuswahl(benutzer, Parameter(Schluessel, "Schlüssel;Hinweis", false, rueckgabe)), "ergebnis");
        QCOMPARE(benutzer.Auswahlen.at(0).Titel, QString("Auswahl eines Vergütungsschlüssels"));
    }

    void spaltentitel()
    {
        QCOMPARE(Spaltentitel("Schlüssel;Hinweis"), (QStringList{"Schlüssel", "Hinweis"}));
        // A closing semicolon does not add an empty title, yet an empty string still gives one
        // empty title.
        QCOMPARE(Spaltentitel("Schlüssel;Hinweis;"), (QStringList{"Schlüssel", "Hinweis"}));
        QCOMPARE(Spaltentitel(" Krz ; Schulform "), (QStringList{"Krz", "Schulform"}));
        QCOMPARE(Spaltentitel(""), QStringList{""});
        // Three titles make four columns because "#" comes first. The entry has only two fields,
        // so column 3 (C) reads as an empty string instead of failing. Zelle takes the column
        // before the row.
        AuswahlModell drei(Parameter({"a" + T + "b"}, "A;B;C"));
        QCOMPARE(drei.columnCount(), 4);
        QCOMPARE(drei.Zelle(3, 0), QString());
        QCOMPARE(drei.headerData(0, Qt::Horizontal).toString(), QString("#"));
        QCOMPARE(drei.headerData(3, Qt::Horizontal).toString(), QString("C"));
    }

    void leereListe()
    {
        SkriptBenutzer benutzer;
        // Two answers, because two dialogues follow.
        benutzer.WaehleZeile("").WaehleZeile("");
        // An empty list still shows one row with an empty field for each title. Two empty fields,
        // each with its separator, give T + T.
        QCOMPARE(ZeigeAuswahl(benutzer, Parameter({}, "Schlüssel;Hinweis")), T + T);
        QCOMPARE(ZeigeAuswahl(benutzer, Parameter({}, "Schlüssel;Hinweis", false, -3)), QString());
        AuswahlModell m(Parameter({}, "A"));
        QCOMPARE(m.Zeilen(), 1);
        QCOMPARE(m.Zelle(0, 0), QString("1"));
    }

    void vorauswahlEinfach()
    {
        SkriptBenutzer benutzer;
        // Starts at a value the test does not expect, so the 2 below can only come from the
        // callback.
        int start = -2;
        benutzer.Auswahl([&start](AuswahlModell&, int s) {
            start = s;
            return tAuswahlAntwort{tAuswahlAusgang::Uebernommen, s};
        });
        tAuswahlParameter p = Parameter(Schluessel, "Schlüssel;Hinweis", false, -1);
        // The blanks around the key are ignored: 123 is found at row 2, where the dialogue then
        // starts.
        p.Vorauswahl = " 123 ";
        QCOMPARE(ZeigeAuswahl(benutzer, p), QString("123"));
        QCOMPARE(start, 2);
    }

    void vorauswahlMehrfachTrifftNurGanzeSchluessel_data()
    {
        QTest::addColumn<QString>("vorauswahl");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("Semikolon") << "12;3"
                                   << "12;3;";
        QTest::newRow("Komma") << "5,123"
                               << "5;123;";
        QTest::newRow("Feldtrenner") << "3" + T + "5"
                                     << "5;3;";
        QTest::newRow("Tabulator") << "12\t3"
                                   << "";
        QTest::newRow("Tilde bei Tabulator-Mehrheit") << "12~3~\t\t5"
                                                      << "12;3;";
    }
    void vorauswahlMehrfachTrifftNurGanzeSchluessel()
    {
        QFETCH(QString, vorauswahl);
        SkriptBenutzer benutzer;
        benutzer.MarkiereZeilen({});
        tAuswahlParameter p = Parameter(Schluessel, "Schlüssel;Hinweis", true, 1);
        p.Vorauswahl = vorauswahl;
        QTEST(ZeigeAuswahl(benutzer, p), "ergebnis");
    }

    void mehrfachNachSortierungListenindizes()
    {
        SkriptBenutzer benutzer;
        benutzer.Auswahl([](AuswahlModell& m, int) {
            m.Sortiere(m.MSOS() + 2, Qt::AscendingOrder); // by the explanation: drei, fünf, hundert..., zwölf
            m.SetzeMarkiert(0, true);                     // drei (index 3)
            m.SetzeMarkiert(3, true);                     // zwölf (index 1)
            return tAuswahlAntwort{tAuswahlAusgang::Uebernommen, 0};
        });
        QCOMPARE(ZeigeAuswahl(benutzer, Parameter(Schluessel, "Schlüssel;Hinweis", true, 0)), QString("3;1;"));
    }

    void vorsortierung_data()
    {
        QTest::addColumn<int>("presort");
        QTest::addColumn<QStringList>("reihenfolge");
        QTest::newRow("0: Listenfolge") << 0 << QStringList{"5", "12", "123", "3"};
        QTest::newRow("1: Schlüssel aufsteigend (Text)") << 1 << QStringList{"12", "123", "3", "5"};
        // A negative number sorts by that column downwards: zwölf, hundertdreiundzwanzig, fünf,
        // drei.
        QTest::newRow("-2: Hinweis absteigend") << -2 << QStringList{"12", "123", "5", "3"};
        QTest::newRow("-99: Liste umgekehrt") << -99 << QStringList{"3", "123", "12", "5"};
    }
    void vorsortierung()
    {
        QFETCH(int, presort);
        tAuswahlParameter p = Parameter(Schluessel, "Schlüssel;Hinweis");
        p.PreSort = presort;
        AuswahlModell m(p);
        QStringList ist;
        for (int z = 0; z < m.Zeilen(); ++z)
            ist << m.Zelle(1, z);
        QTEST(ist, "reihenfolge");
    }

    void numerischeSpalte()
    {
        tAuswahlParameter p = Parameter(Schluessel, "Schlüssel;Hinweis");
        // Column 1 is compared as numbers, giving 3, 5, 12 and so 3512. Compared as text, the
        // first three would be 12, 123, 3.
        p.NT = {1};
        p.PreSort = 1;
        AuswahlModell m(p);
        QCOMPARE(m.Zelle(1, 0) + m.Zelle(1, 1) + m.Zelle(1, 2), QString("3512"));
    }

    /** A date column reads dates as the register does, billing months among them; texts come before dates. */
    void datumsspalte()
    {
        tAuswahlParameter p =
            Parameter({"26/02" + T + "a", "03.01.2026" + T + "b", "offen" + T + "c", "2025-12-31" + T + "d", "01/2026" + T + "e", "26/01" + T + "f"},
                      "Monat;Krz");
        p.DT = {1};
        AuswahlModell m(p);
        m.Sortiere(1, Qt::AscendingOrder);
        QStringList kuerzel;
        for (int z = 0; z < m.Zeilen(); ++z)
            kuerzel << m.Zelle(2, z);
        // "26/01" and "26/02" are months of 1926, as the register reads "yy/MM".
        QCOMPARE(kuerzel.join(QString()), QString("cfadeb"));
    }

    /** The find bar: the next (or previous) visible row one of whose cells begins with the text, round the end. */
    void suche_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("grossKlein");
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<bool>("vorwaerts");
        QTest::addColumn<QString>("ziel"); // the abbreviation of the row found, empty: none
        QTest::addColumn<int>("nummer");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("erster Treffer") << "mü" << false << -1 << true << "MÜL" << 1 << 2;
        QTest::newRow("nächster") << "mü" << false << 0 << true << "MÜN" << 2 << 2;
        QTest::newRow("wieder von vorn") << "mü" << false << 3 << true << "MÜL" << 1 << 2;
        QTest::newRow("rückwärts um das Ende") << "mü" << false << 0 << false << "MÜN" << 2 << 2;
        QTest::newRow("Groß und klein zählt") << "mü" << true << -1 << true << "" << 0 << 0;
        QTest::newRow("Anfang, nicht Mitte") << "ller" << false << -1 << true << "" << 0 << 0;
        QTest::newRow("versteckte Zeile nicht") << "Ω" << false << -1 << true << "" << 0 << 0;
        QTest::newRow("leerer Text") << "" << false << -1 << true << "" << 0 << 0;
    }
    void suche()
    {
        QFETCH(QString, text);
        QFETCH(bool, grossKlein);
        QFETCH(int, aktuell);
        QFETCH(bool, vorwaerts);
        QFETCH(QString, ziel);
        AuswahlModell m(Parameter({"MÜL" + T + "Müller", "ADL" + T + "Adler", "MÜN" + T + "Münch", "ΩΜΈ" + T + "Ωμέγα"}, "Krz;Name"));
        m.SetzeFilter(2, {"Müller", "Adler", "Münch"});
        const AuswahlModell::tTreffer t = m.Suche(text, grossKlein ? Qt::CaseSensitive : Qt::CaseInsensitive, aktuell, vorwaerts);
        QCOMPARE(t.Zeile < 0 ? QString() : m.Zelle(1, t.Zeile), ziel);
        QTEST(t.Nummer, "nummer");
        QTEST(t.Anzahl, "anzahl");
    }

    void mitListe()
    {
        SkriptBenutzer benutzer;
        QStringList liste = Schluessel;
        QString ergebnis = "unverändert";

        // Empty list or titles: nothing is shown, nothing changes.
        QVERIFY(!ZeigeAuswahlMitListe(benutzer, Parameter({}, "A", true, 1), 1, T, ergebnis, liste));
        QVERIFY(!ZeigeAuswahlMitListe(benutzer, Parameter(Schluessel, "", true, 1), 1, T, ergebnis, liste));
        QCOMPARE(ergebnis, QString("unverändert"));
        QVERIFY(benutzer.Auswahlen.empty());

        // No marks: true, both outputs empty.
        benutzer.MarkiereZeilen({});
        // The result string goes in as the preselection as well, so the old text is removed before
        // the call.
        ergebnis.clear();
        QVERIFY(ZeigeAuswahlMitListe(benutzer, Parameter(liste, "Schlüssel;Hinweis", true, 1), 1, T, ergebnis, liste));
        QCOMPARE(ergebnis, QString());
        QVERIFY(liste.isEmpty());

        // The list itself as output: afterwards it holds only the results.
        liste = Schluessel;
        ergebnis = "123";
        benutzer.MarkiereZeilen({"5"});
        // The parameters hold their own copy of the list, so the call can read the rows while it
        // refills liste. The preselected 123 and the newly marked 5 are both returned, in list
        // order.
        QVERIFY(ZeigeAuswahlMitListe(benutzer, Parameter(liste, "Schlüssel;Hinweis", true, 1), 1, T, ergebnis, liste));
        QCOMPARE(ergebnis, "5" + T + "123" + T);
        QCOMPARE(liste, (QStringList{"5", "123"}));
        QCOMPARE(benutzer.Auswahlen.back().Vorauswahl, QString("123"));
    }

    void mitListeRueckgaben_data()
    {
        QTest::addColumn<bool>("mehrfach");
        QTest::addColumn<int>("rueckgabe");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("mehrfach 0") << true << 0 << 1 << "1;3;" << QStringList{"1", "3"};
        QTest::newRow("mehrfach 2, Spalte 2") << true << 2 << 2 << "zwölf;drei;" << QStringList{"zwölf", "drei"};
        // With two titles, 3 returns whole entries; a number far beyond that, such as 9, returns
        // nothing, but the call still reports true.
        QTest::newRow("mehrfach 3") << true << 3 << 1 << "12 — zwölf;3 — drei;" << QStringList{"12 — zwölf", "3 — drei"};
        QTest::newRow("mehrfach 9: leer") << true << 9 << 1 << "" << QStringList{};
        // In a single choice, 0 returns just the field of the given column, without a separator.
        // Here 1 returns all fields, which is what 0 does in ZeigeAuswahl.
        QTest::newRow("einfach 0") << false << 0 << 2 << "zwölf" << QStringList{"zwölf"};
        QTest::newRow("einfach 1") << false << 1 << 1 << "12;zwölf;" << QStringList{"12", "zwölf"};
    }
    void mitListeRueckgaben()
    {
        QFETCH(bool, mehrfach);
        QFETCH(int, rueckgabe);
        QFETCH(int, spalte);
        SkriptBenutzer benutzer;
        if (mehrfach)
            benutzer.MarkiereZeilen({"12", "3"});
        else
            benutzer.WaehleZeile("12");
        QString ergebnis;
        QStringList items;
        QVERIFY(ZeigeAuswahlMitListe(benutzer, Parameter(Schluessel, "Schlüssel;Hinweis", mehrfach, rueckgabe), spalte, ";", ergebnis, items));
        QTEST(ergebnis, "ergebnis");
        QTEST(items, "items");
    }

    void verlassenOhneUebernahme()
    {
        SkriptBenutzer benutzer;
        QString ergebnis = "12";
        QStringList items = {"alt"};
        // The two ways out differ: cancelling empties the result string, closing leaves it as it
        // was. Neither touches the item list. The string is therefore set to 12 again before the
        // second call.
        benutzer.VerlasseAuswahl(tAuswahlAusgang::Abgebrochen).VerlasseAuswahl(tAuswahlAusgang::Geschlossen);
        QVERIFY(!ZeigeAuswahlMitListe(benutzer, Parameter(Schluessel, "A;B", false, 0), 1, T, ergebnis, items));
        QCOMPARE(ergebnis, QString());
        QCOMPARE(items, QStringList{"alt"});
        ergebnis = "12";
        QVERIFY(!ZeigeAuswahlMitListe(benutzer, Parameter(Schluessel, "A;B", false, 0), 1, T, ergebnis, items));
        QCOMPARE(ergebnis, QString("12"));

        tAuswahlParameter anzeige = Parameter(Schluessel, "A;B");
        anzeige.NurAnzeige = true;
        // Even an accepted row returns nothing when the list is for display only.
        benutzer.WaehleZeile("12");
        QCOMPARE(ZeigeAuswahl(benutzer, anzeige), QString());
    }

    void markierenNurSichtbare()
    {
        AuswahlModell m(Parameter(Schluessel, "Schlüssel;Hinweis", true));
        m.SetzeFilter(3, {"drei", "fünf"}); // grid column 3: the explanation, behind the box and "#"
        QVERIFY(m.IstVersteckt(1) && !m.IstVersteckt(0));
        // Marks just the rows the filter lets through, indices 0 and 3.
        m.Markiere(AuswahlModell::Markierung::Alle);
        QCOMPARE(m.Ergebnis(0, -1, Schluessel), QString("0;3;"));
        m.LoescheFilter();
        m.SetzeMarkiert(1, true);
        m.SetzeFilter(3, {"zwölf"});
        // Only zwölf (index 1) is visible, so only its mark is turned off; 0 and 3 keep theirs
        // behind the filter.
        m.Markiere(AuswahlModell::Markierung::Umkehren);
        // Marks hidden by a filter still count.
        QCOMPARE(m.Ergebnis(0, -1, Schluessel), QString("0;3;"));
        // Row 0 shows different hints by column: "#" in column 1 offers moving, the key in column
        // 2 offers toggling the mark.
        QCOMPARE(m.data(m.index(0, 1), Qt::ToolTipRole).toString(), QString("Verschieben"));
        QCOMPARE(m.data(m.index(0, 2), Qt::ToolTipRole).toString(), QString("Klicken: Markierung umkehren"));
        QCOMPARE(m.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Klicken: Auf Spaltentitel sortieren"));
    }
};

QTEST_GUILESS_MAIN(TestAuswahl)
#include "TestAuswahl.moc"
