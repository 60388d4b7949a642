/*
 * Checks how a help topic becomes either a page in the local help file or a web address, how a
 * semicolon list of documents is split, and whether the help has its pages and built files. The
 * tests share no state; the first two take their cases from data rows, the last looks into the
 * source and build folders.
 */
#include "auxiliary/Hilfe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestHilfe : public QObject {
    Q_OBJECT

private slots:
    // Exactly one of seite and web is filled in a row: a page in the help file or an address.
    // Topics are given in mixed case and expected in lower case.
    void ziel_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("dateiDa");
        QTest::addColumn<QString>("thema");
        QTest::addColumn<QString>("seite");
        QTest::addColumn<QString>("web");
        const QString server = Hilfe::Server.toLower();
        QTest::newRow("Datei") << 0 << true << "Quendo-Zugriff_Benutzerdaten"
                               << "quendo-zugriff_benutzerdaten.htm"
                               << "";
        // Help mode 0 without the help file falls back to the web page.
        QTest::newRow("Datei fehlt") << 0 << false << "Vorbemerkung"
                                     << "" << server + "/zantor/hilfe/index.html?vorbemerkung.htm";
        QTest::newRow("Browser") << 1 << true << "Einstellungen"
                                 << "" << server + "/zantor/hilfe/index.html?einstellungen.htm";
    }
    void ziel()
    {
        QFETCH(int, modus);
        QFETCH(bool, dateiDa);
        QFETCH(QString, thema);
        QFETCH(QString, seite);
        QFETCH(QString, web);
        // A new folder per row keeps the help file of one row from being found in the next.
        QTemporaryDir hilfe;
        if (dateiDa)
            QFile(hilfe.filePath("ZANTOR.qch")).open(QIODevice::WriteOnly); // found whatever its case
        const Hilfe::tHilfeZiel z = Hilfe::Ziel(thema, modus, hilfe.path() + "/", "ZANTOR");
        QCOMPARE(z.Datei.isEmpty(), seite.isEmpty());
        QCOMPARE(z.Seite, seite);
        QCOMPARE(z.Webadresse, web);
    }

    void dokumente_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("dokumente");
        QTest::newRow("eine Adresse") << "https://zantor.example/zantor/hilfe/index.html?info.htm"
                                      << QStringList{"https://zantor.example/zantor/hilfe/index.html?info.htm"};
        // The blank after the last semicolon is a piece of its own; it is trimmed to nothing and
        // dropped.
        QTest::newRow("mit Semikolon") << " /a/b.pdf; " << QStringList{"/a/b.pdf"};
        QTest::newRow("mehrere") << "/a/b.pdf;/c/d e.pdf;https://x.example" << QStringList{"/a/b.pdf", "/c/d e.pdf", "https://x.example"};
        QTest::newRow("leere Stücke") << ";;/a.pdf;;" << QStringList{"/a.pdf"};
        QTest::newRow("leer") << "  " << QStringList{};
    }
    void dokumente()
    {
        QFETCH(QString, liste);
        QFETCH(QStringList, dokumente);
        QCOMPARE(Hilfe::Dokumente(liste), dokumente);
    }

    /** The compiled manual of the build has a page for every topic the program opens. */
    void handbuchHatJedesThema()
    {
        const QString seiten = QStringLiteral(ZANTOR_QUELLEN "/data/hilfe/seiten/");
        // The topics are listed by hand, so a new one is checked only after it is added here.
        for (const QString& thema :
             {Hilfe::Thema::Vorbemerkung, Hilfe::Thema::Einstellungen, Hilfe::Thema::QuendoZugriff, Hilfe::Thema::Updates, Hilfe::Thema::Auswahl,
              Hilfe::Thema::Anmeldung, Hilfe::Thema::Datenschutz, Hilfe::Thema::Druckvorschau, Hilfe::Thema::Exportformat, Hilfe::Thema::Auswertung})
            QVERIFY2(QFile::exists(seiten + Hilfe::Seite(thema)), qPrintable(thema));
        // These files come from the build folder, so the help has to be built before this test
        // runs.
        for (const char* datei : {"zantor.qch", "zantor-hilfe.qhc", "ausfuellanleitung.pdf", "ausfuellanleitung_2.pdf"})
            QVERIFY2(QFile::exists(QString(ZANTOR_DATEN_BAU "/hilfe/") + datei), datei);
    }
};

QTEST_GUILESS_MAIN(TestHilfe)
#include "TestHilfe.moc"
