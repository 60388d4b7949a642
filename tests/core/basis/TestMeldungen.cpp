/*
 * Checks how message texts and buttons become plain dialog data that can be compared without
 * opening a window. A slot with a _data partner runs once per table row: the partner fills the
 * columns, the slot fetches a row, calls the preparing function and compares the returned text
 * parts or buttons. The remaining slots build one dialog each and check several of its fields.
 */
#include "basis/Meldungen.h"

#include <QTest>

using namespace Meldungen;

// Table columns store values by metatype, and QFETCH has to name exactly the type the column was
// added with.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(TMsgDlgButtons)

class TestMeldungen : public QObject {
    Q_OBJECT

    static std::vector<int> Ergebnisse(const std::vector<tDialogKnopf>& knoepfe)
    {
        std::vector<int> e;
        for (const auto& k : knoepfe)
            e.push_back(k.Ergebnis);
        return e;
    }

private slots:
    void details_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inhalt");
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("hatDetails");
        QTest::newRow("ohne Tilde") << "nur Inhalt"
                                    << "nur Inhalt"
                                    << "" << false;
        QTest::newRow("eine Tilde") << "vorne~hinten"
                                    << "vorne"
                                    << "hinten" << true;
        // The first tilde splits the text, later ones belong to the details: "a~b~c" gives "a" and
        // "b~c".
        QTest::newRow("zwei Tilden") << "a~b~c"
                                     << "a"
                                     << "b~c" << true;
        // The flag tells empty details from absent ones: here the details are "" with true, in the
        // first row "" with false.
        QTest::newRow("Tilde am Ende") << "a~"
                                       << "a"
                                       << "" << true;
    }
    void details()
    {
        QFETCH(QString, text);
        const tDialogInhalt d = BereiteTitelMeldungVor(QString(), QString(), text, mtError, {mbOK});
        QTEST(d.Inhalt, "inhalt");
        QTEST(d.Details, "details");
        QTEST(d.HatDetails, "hatDetails");
    }

    void knoepfe_data()
    {
        QTest::addColumn<TMsgDlgButtons>("knoepfe");
        QTest::addColumn<std::vector<int>>("ergebnisse");
        QTest::addColumn<QStringList>("beschriftungen");
        QTest::newRow("Ja/Nein") << TMsgDlgButtons{mbYes, mbNo} << std::vector<int>{6, 7} << QStringList{"&Ja", "&Nein"};
        QTest::newRow("Ja/Nein/Abbrechen") << TMsgDlgButtons{mbYes, mbNo, mbCancel} << std::vector<int>{6, 7, 2}
                                           << QStringList{"&Ja", "&Nein", "&Abbrechen"};
        // mbAbort gives the same code 2 and label as mbCancel in the row above.
        QTest::newRow("OK und Abort") << TMsgDlgButtons{mbOK, mbAbort} << std::vector<int>{1, 2} << QStringList{"OK", "&Abbrechen"};
        QTest::newRow("Retry und Close") << TMsgDlgButtons{mbRetry, mbClose} << std::vector<int>{4, 8} << QStringList{"Wiederholen", "Schließen"};
        // None of these five gets a button, so the list comes back empty.
        QTest::newRow("ohne eigene Knöpfe") << TMsgDlgButtons{mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp} << std::vector<int>{} << QStringList{};
    }
    void knoepfe()
    {
        QFETCH(TMsgDlgButtons, knoepfe);
        QFETCH(std::vector<int>, ergebnisse);
        QFETCH(QStringList, beschriftungen);
        const auto k = StandardKnoepfe(knoepfe);
        QCOMPARE(Ergebnisse(k), ergebnisse);
        QStringList texte;
        for (const auto& knopf : k)
            texte << knopf.Beschriftung;
        QCOMPARE(texte, beschriftungen);
    }

    void wahlTeiltNurAnKommas()
    {
        const tDialogInhalt d = BereiteWahlVor(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("I~D"), mtConfirmation,
                                               QStringLiteral("PDF-Datei,Drucker,Überprüfung, Abbrechen"));
        // Codes count up from 100 in list order. Hyphens do not split, and the blank after the
        // last comma stays part of the label.
        QCOMPARE(Ergebnisse(d.Knoepfe), (std::vector<int>{100, 101, 102, 103}));
        QCOMPARE(d.Knoepfe.at(2).Beschriftung, QStringLiteral("Überprüfung"));
        QCOMPARE(d.Knoepfe.at(3).Beschriftung, QStringLiteral(" Abbrechen"));
        QVERIFY(!d.AnInhaltAnpassen);
        QCOMPARE(d.Details, QStringLiteral("D"));
    }

    void anweisungBleibtWortlich()
    {
        // The path holds a backslash followed by n, which must not turn into a line break in title
        // or instruction.
        const QString pfad = QStringLiteral("C:\\neu\\Norden");
        const tDialogInhalt d = BereiteTitelMeldungVor(pfad, pfad, QStringLiteral("Zeile 1\rZeile 2"), mtError, {mbOK});
        QCOMPARE(d.Titel, pfad);
        QCOMPARE(d.Anweisung, pfad);
        QCOMPARE(Zeilenumbrueche(d.Inhalt), QStringLiteral("Zeile 1\nZeile 2"));
    }
};

QTEST_GUILESS_MAIN(TestMeldungen)
#include "TestMeldungen.moc"
