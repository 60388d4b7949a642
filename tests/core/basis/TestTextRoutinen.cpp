/*
 * Pins down the text helpers by example: making control characters visible, picking and splitting
 * fields, padding, name casing, name search and small search-and-join functions. Apart from the
 * last slot, each is driven by a _data table: the fetched inputs of a row go to one function, and
 * its result is compared with the expected column. The last slot calls many helpers directly with
 * a few cases each.
 */
#include "basis/TextRoutinen.h"

#include <QTest>

using namespace TextRoutinen;

class TestTextRoutinen : public QObject {
    Q_OBJECT

private slots:
    void sichtbar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hoechstens");
        QTest::addColumn<QString>("erwartet");
        // A limit of 0 means no cutting. Tab, carriage return and line feed stay as they are,
        // unlike the control characters below.
        QTest::newRow("gewöhnlich") << "Jürgen Müller-Lüdenscheidt\tA\r\nB" << 0 << "Jürgen Müller-Lüdenscheidt\tA\r\nB";
        QTest::newRow("Escape und Farben") << "a\x1b[2Jb" << 0 << "a<U+001B>[2Jb";
        QTest::newRow("Seitenvorschub, Tabulator senkrecht, DEL") << QString("\f\v") + QChar(0x7F) << 0 << "<U+000C><U+000B><U+007F>";
        // These are built from QChar because a lone byte 0x9B in a literal would not be valid
        // UTF-8.
        QTest::newRow("C1 und Zeilentrenner") << QString(QChar(0x9B)) + QChar(0x2028) << 0 << "<U+009B><U+2028>";
        // The limit counts the characters kept, 10 of 50 here; the marker comes on top, so the
        // result is longer than the limit.
        QTest::newRow("gekürzt") << QString(50, 'x') << 10 << "xxxxxxxxxx… (gekürzt)";
    }
    void sichtbar()
    {
        QFETCH(QString, text);
        QFETCH(int, hoechstens);
        QTEST(Sichtbar(text, hoechstens), "erwartet");
    }

    void feld_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        // Fields count from 1. A number outside the text, such as 3 of 2 or 0, gives an empty
        // string just like a field that is really empty, so the result does not tell them apart.
        QTest::newRow("zweites von zwei") << 2 << ";"
                                          << "a;b"
                                          << "b";
        QTest::newRow("drittes von zwei") << 3 << ";"
                                          << "a;b"
                                          << "";
        QTest::newRow("leeres Mittelfeld") << 2 << ";"
                                           << "a;;c"
                                           << "";
        QTest::newRow("endet mit Trenner") << 2 << ";"
                                           << "a;b;"
                                           << "b";
        QTest::newRow("Tabulator zählt") << 2 << "\t"
                                         << "a\tb"
                                         << "b";
        // A blank as separator finds nothing: even field 1 of "a b" is empty instead of "a". A
        // tab, though also whitespace, works in the row above.
        QTest::newRow("Leerzeichen zählt nicht") << 1 << " "
                                                 << "a b"
                                                 << "";
        QTest::newRow("leerer Trenner") << 1 << ""
                                        << "a;b"
                                        << "";
        QTest::newRow("n = 0") << 0 << ";"
                               << "a;b"
                               << "";
        QTest::newRow("nur Leerraum") << 1 << ";"
                                      << "   "
                                      << "";
        QTest::newRow("mehrzeichiger Trenner") << 2 << " \u2014 "
                                               << "1 \u2014 Schlüssel eins"
                                               << "Schlüssel eins";
    }
    void feld()
    {
        QFETCH(int, n);
        QFETCH(QString, trenner);
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(Feld(n, trenner, text), erwartet);
    }

    void erkenneTrenner_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("erwartet");
        // The most frequent candidate wins: two commas beat one semicolon.
        QTest::newRow("zwei Kommas, ein Semikolon") << "a,b,c;d"
                                                    << ",";
        // With no candidate in the line the semicolon is the fallback, so a line with a single
        // column still yields a separator.
        QTest::newRow("keiner") << "abc"
                                << ";";
        QTest::newRow("Gleichstand: früheres gewinnt") << "a;b,c"
                                                       << ";";
        QTest::newRow("Tabulator") << "a\tb\tc|d"
                                   << "\t";
        QTest::newRow("senkrechter Strich") << "a|b|c"
                                            << "|";
    }
    void erkenneTrenner()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, erwartet);
        QCOMPARE(QString(ErkenneTrenner(zeile)), erwartet);
    }

    void zerlegeText_data()
    {
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<QString>("anfuehrung");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("einfach") << ";"
                                 << ""
                                 << "a;b;c" << QStringList{"a", "b", "c"};
        QTest::newRow("ohne Trenner") << ";"
                                      << ""
                                      << "abc" << QStringList{"abc"};
        QTest::newRow("leere Felder") << ";"
                                      << ""
                                      << "a;;c" << QStringList{"a", "", "c"};
        // The quotes are taken off and the semicolon between them stays, so "a;b" is one field.
        QTest::newRow("Anführung schützt Trenner") << ";"
                                                   << "\""
                                                   << "\"a;b\";c" << QStringList{"a;b", "c"};
        // Empty text gives no fields at all, unlike QString::split, which would return one empty
        // string.
        QTest::newRow("leerer Text") << ";"
                                     << ""
                                     << "" << QStringList{};
    }
    void zerlegeText()
    {
        QFETCH(QString, trenner);
        QFETCH(QString, anfuehrung);
        QFETCH(QString, text);
        QFETCH(QStringList, erwartet);
        QCOMPARE(ZerlegeText(trenner, anfuehrung, text), erwartet);
    }

    void aufLaenge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("ausrichtung");
        QTest::addColumn<QString>("erwartet");
        // Too long text loses its end even with "R": 12345 becomes 123, not 345.
        QTest::newRow("fünfstellig auf 3") << "12345" << 3 << "R"
                                           << "123";
        // "R" puts the text at the right and fills in front (007), "L" fills behind (700).
        QTest::newRow("einstellig auf 3") << "7" << 3 << "R"
                                          << "007";
        QTest::newRow("links auffüllen") << "7" << 3 << "L"
                                         << "700";
        // A width of -1 neither fills nor cuts, but blanks at both ends still go.
        QTest::newRow("Breite -1 trimmt") << "  7 " << -1 << "R"
                                          << "7";
    }
    void aufLaenge()
    {
        QFETCH(QString, text);
        QFETCH(int, breite);
        QFETCH(QString, ausrichtung);
        QFETCH(QString, erwartet);
        QCOMPARE(AufLaenge(text, breite, ausrichtung, QLatin1Char('0')), erwartet);
    }

    void namensschreibung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Großbuchstaben mit Bindestrich") << "MEYER-SCHMIDT"
                                                        << "Meyer-Schmidt";
        QTest::newRow("klein") << "anna maria"
                               << "Anna Maria";
        // Mixed case is left alone; recasing word by word, as in the rows above, would turn this
        // into "Von Der Heide".
        QTest::newRow("gemischt bleibt") << "von der Heide"
                                         << "von der Heide";
        QTest::newRow("klein mit Umlaut") << "müller-lüdenscheidt"
                                          << "Müller-Lüdenscheidt";
        QTest::newRow("groß mit Umlaut") << "MÜLLER"
                                         << "Müller";
        QTest::newRow("Umlaut am Anfang") << "ÖZDEMIR"
                                          << "Özdemir";
        // The ß must not stop the text from counting as all capitals. Comparing with toUpper()
        // would fail here, since that turns ß into SS.
        QTest::newRow("ß bleibt") << "WEISS-STRAßE"
                                  << "Weiss-Straße";
        QTest::newRow("nach Punkt und Unterstrich") << "a.b_c"
                                                    << "A.B_C";
    }
    void namensschreibung()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(Namensschreibung(text), erwartet);
    }

    void findet_data()
    {
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gefunden");
        // An ü in the name is found typed as "ue" or as plain "u"; in the other direction an ü in
        // the search finds a name spelled with "ue".
        QTest::newRow("ue für ü") << "mueller"
                                  << "Müller-Lüdenscheidt" << true;
        QTest::newRow("u für ü") << "Muller"
                                 << "Müller" << true;
        QTest::newRow("ü für ue") << "MÜLLER"
                                  << "Mueller" << true;
        QTest::newRow("ss für ß") << "weiss"
                                  << "Weiß" << true;
        QTest::newRow("ß für ss") << "Strauß"
                                  << "Strauss" << true;
        QTest::newRow("Groß und klein") << "ÖZTÜRK"
                                        << "Öztürk" << true;
        QTest::newRow("Akzent") << "celik"
                                << "Çelik" << true;
        // Ł has no Unicode decomposition, nor has the ı in the next row, so stripping combining
        // marks alone would not find these names.
        QTest::newRow("polnisch") << "lodz"
                                  << "Łódź" << true;
        QTest::newRow("türkisch") << "lukasz yildiz"
                                  << "Łukasz Yıldız" << true;
        // Lowercasing İ can leave an i followed by a combining dot, which must not get in the way
        // of the comparison.
        QTest::newRow("türkisches İ") << "istanbul"
                                      << "İstanbul" << true;
        QTest::newRow("griechisch ohne Tonos") << "αθηνα"
                                               << "Ἀθηνᾶ" << true;
        QTest::newRow("kyrillisch") << "ИВАН"
                                    << "Иванова" << true;
        QTest::newRow("Teil in der Mitte") << "lüden"
                                           << "Müller-Lüdenscheidt" << true;
        QTest::newRow("Personalnummer") << "b12"
                                        << "B1234565" << true;
        QTest::newRow("anderer Name") << "Meier"
                                      << "Müller" << false;
        // One l is missing: neither "mueller" nor "muller" contains "mueler".
        QTest::newRow("ue ist kein u mit e dazwischen") << "mueler"
                                                        << "Müller" << false;
        // A blank search finds nothing, although an empty string is formally contained in every
        // name.
        QTest::newRow("leere Suche") << "  "
                                     << "Müller" << false;
    }
    void findet()
    {
        QFETCH(QString, suche);
        QFETCH(QString, name);
        QFETCH(bool, gefunden);
        QCOMPARE(tNamenssuche(suche).Findet(name), gefunden);
    }

    void suchenUndVerbinden()
    {
        // Occurrences do not overlap: "aaaa" holds "aa" twice, not three times. An empty search
        // text counts as 0.
        QCOMPARE(ZaehleVorkommen(QStringLiteral("aa"), QStringLiteral("aaaa")), 2);
        QCOMPARE(ZaehleVorkommen(QString(), QStringLiteral("aaaa")), 0);
        // Positions count from 1, and 0 means not found; with true as last argument the case has
        // to match.
        QCOMPARE(FindePosition(QStringLiteral("B"), QStringLiteral("abc"), false), 2);
        QCOMPARE(FindePosition(QStringLiteral("B"), QStringLiteral("abc"), true), 0);
        QCOMPARE(TextZwischen(QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("Export nach <a.pdf> ok"), true), QStringLiteral("a.pdf"));
        // Without the closing mark nothing is returned, not the rest of the text.
        QCOMPARE(TextZwischen(QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("kein Ende <a"), true), QString());
        QCOMPARE(TextVor(QStringLiteral(" \u2014 "), QStringLiteral("3 \u2014 drei"), true), QStringLiteral("3"));
        QCOMPARE(TextNach(QStringLiteral("X"), QStringLiteral("axb"), false), QStringLiteral("b"));
        // Removal repeats until no match is left: "aabb" becomes "ab" after the first pass and
        // then empty.
        QCOMPARE(EntferneAlle(QStringLiteral("ab"), QStringLiteral("aabb")), QString());
        QCOMPARE(ErsetzeAlle(QStringLiteral("A"), QStringLiteral("o"), QStringLiteral("Anna")), QStringLiteral("onno"));
        QVERIFY(IstInListe(QStringLiteral("B"), QStringLiteral("a,b,c"), false, QStringLiteral(" ")));
        QVERIFY(!IstInListe(QStringLiteral("B"), QStringLiteral("a,b,c"), true, QStringLiteral(",")));
        // An entry already in the list is not added again. The next call appends a new one, and
        // the one after it shows that an empty start gets no leading separator.
        QCOMPARE(VerbindeText(QStringLiteral("a;b"), QStringLiteral("b"), QStringLiteral(";"), true, false), QStringLiteral("a;b"));
        QCOMPARE(VerbindeText(QStringLiteral("a;b"), QStringLiteral("c"), QStringLiteral(";"), true, false), QStringLiteral("a;b;c"));
        QCOMPARE(VerbindeText(QString(), QStringLiteral("c"), QStringLiteral(";"), false, false), QStringLiteral("c"));
        // The outer blanks are gone before the ending is added, so the slash lands directly behind
        // tmp.
        QCOMPARE(MitEnde(QStringLiteral("/"), QStringLiteral(" /tmp "), true), QStringLiteral("/tmp/"));
        QCOMPARE(MitAnfang(QStringLiteral("0"), QStringLiteral("07"), false), QStringLiteral("07"));
        QCOMPARE(Rechtsbuendig(QStringLiteral("7"), 3), QStringLiteral("  7"));
        QCOMPARE(Zeichenkette(QLatin1Char('x'), 0), QString());
        // Quotes inside the text are doubled, so the closing quote stays unambiguous.
        QCOMPARE(InAnfuehrung(QStringLiteral("O'Brien.maa")), QStringLiteral("'O''Brien.maa'"));
    }
};

QTEST_GUILESS_MAIN(TestTextRoutinen)
#include "TestTextRoutinen.moc"
