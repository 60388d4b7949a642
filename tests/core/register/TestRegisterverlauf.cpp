/*
 * Checks that changes to a register model can be undone and redone without loss. Each test fills a
 * model with the same three rows, takes a text snapshot of it with Abbild, applies changes, and
 * compares later snapshots and the changed flag with the earlier ones. The table-driven test sends
 * single changes through undo, redo and a second round of both. The others follow a chain of
 * steps, and the way saving, loading and opening an earlier version affect the history. The typing
 * and check box reactions have to be connected first where a test expects their follow-up changes
 * inside the same step.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "register/Abrechnungsimport.h"
#include "register/Abrechnungszeitraum.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/RegisterModell.h"
#include "register/Zellregeln.h"
#include "schooldb/Lehrerimport.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

/** Everything a step may change, cell by cell: text, check box, typed mark; the layout and the sort. */
QStringList Abbild(const RegisterModell& m)
{
    QStringList a;
    // Row 0 is the header row. It is included because its check boxes change too, and an undo that
    // forgot them would otherwise go unnoticed.
    for (int z = 0; z < m.Zeilenzahl(); ++z) {
        QStringList zeile;
        for (int s = 0; s < m.Spaltenzahl(); ++s) {
            QString zelle = m.Zelle(s, z);
            if (m.HatKaestchen(s, z))
                zelle += m.IstAngekreuzt(s, z) ? QStringLiteral("[x]") : QStringLiteral("[ ]");
            // A cell with 7,5 typed into it reads "7,5*", so an undo that restores the text but
            // leaves the mark behind fails the comparison.
            if (m.VomBenutzerGeaendert(s, z))
                zelle += QLatin1Char('*');
            zeile << zelle;
        }
        a << zeile.join(QLatin1Char('|'));
    }
    const tSpalten& s = m.Spalten();
    // One extra line for what no cell shows: column positions, which move when the months are laid
    // out anew, and the sort column and direction.
    a << QStringLiteral("Spalten %1 %2 %3 %4 Sortierung %5 %6")
             .arg(s.NN_S())
             .arg(s.UV_S())
             .arg(s.HW_S())
             .arg(s.M1S())
             .arg(m.SortierSpalte())
             .arg(m.SortierRichtung());
    return a;
}

/** Three teachers, laid out for the test half-year, loaded as from a file: no history, unchanged. */
void Register(RegisterModell& m)
{
    // Stays alive to the end of the function, so the whole filling, including the final reset of
    // the flag, happens inside it. The tests rely on finding nothing to undo afterwards.
    RegisterModell::tNeuerStand neu(m);
    m.SetUpsgMA(Testdaten::Monate(), 0);
    // Header row 0 plus rows 1 to 3. The months are set before this because the column positions
    // used below depend on the layout.
    m.SetzeZeilenzahl(4);
    const tSpalten& s = m.Spalten();
    const QStringList namen = {"Çelik", "Ἀθηνᾶ", "Müller-Lüdenscheidt"};
    for (int z = 1; z <= 3; ++z) {
        m.SetzeZelle(0, z, QString::number(z));
        m.SetzeZelle(s.NN_S(), z, namen.at(z - 1));
        m.SetzeZelle(s.VN_S(), z, "Eva");
        m.SetzeZelle(s.ST_S(), z, "B");
        m.SetzeZelle(m.GMS(1), z, QString::number(z));
        // The text differs per row, so a row restored in the wrong place shows up in the snapshot.
        m.SetzeZelle(s.HW_S(), z, "Export nach <Hinweis " + QString::number(z) + ".pdf>");
        m.SetzeKaestchen(0, z, true);
        m.SetzeKaestchen(s.UV_S(), z, true);
        // Left unticked here and in the header, so that the cases which tick this column really
        // change something.
        m.SetzeKaestchen(s.AC_S(), z, false);
    }
    m.SetzeKaestchen(s.UV_S(), 0, false);
    m.SetzeKaestchen(s.AC_S(), 0, false);
    // Comes last, after the cells and boxes are set, so that the tests start from an unchanged
    // register.
    m.SetzeGeaendert(false);
}

/** The window's own reactions to typing and to a check box, as it wires them. */
void WieDasFenster(RegisterModell& m)
{
    // The row is corrected first and summed second, so the sum is built from the corrected cells.
    // The model is also the context object, so the connection ends with it and the captured
    // reference cannot outlive it.
    QObject::connect(&m, &RegisterModell::ZelleBearbeitet, &m, [&m](int, int zeile) {
        Zellregeln::MAKorrigieren(m, zeile);
        Zellregeln::BerechneZeilenSumme(m, zeile);
    });
    QObject::connect(&m, &RegisterModell::KaestchenUmgeschaltet, &m,
                     [&m](int spalte, int zeile, bool angekreuzt) { Zellregeln::asgMACheckBoxChange(m, spalte, zeile, angekreuzt); });
}

using tAenderung = std::function<void(RegisterModell&, tMADat&, SkriptBenutzer&)>;

} // namespace

// Lets QTest store the function in a table column and fetch it again. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(tAenderung)

class TestRegisterverlauf : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

private slots:
    void jedeAenderungGehtZurueckUndWieder_data()
    {
        QTest::addColumn<tAenderung>("aendere");
        // The changed flag after the change (and the redo), and after the undo: the billing import leaves the
        // register "unchanged", so the state before it is the unsaved one.
        QTest::addColumn<bool>("geaendertDanach");
        QTest::addColumn<bool>("geaendertZurueck");
        // Wraps a change in a named step that ends when the inner function returns. Only the
        // pointer to the text is captured, so pass string literals. Rows that don't use this
        // wrapper rely on the model to record the change by itself.
        const auto schritt = [](const char* text, tAenderung a) {
            return tAenderung([text, a](RegisterModell& m, tMADat& d, SkriptBenutzer& b) {
                RegisterModell::tSchritt s(m, text);
                a(m, d, b);
            });
        };
        // Typing one cell also sets its mark and, through the connected reactions, may correct the
        // row and update its sum. All of that has to end up in a single step.
        QTest::newRow("Eingabe mit Merkmal und Summe")
            << tAenderung([](RegisterModell& m, tMADat&, SkriptBenutzer&) { QVERIFY(m.setData(m.index(2, m.GMS(2)), "7,5")); }) << true << false;
        QTest::newRow("Eingabe überschreibt") << tAenderung([](RegisterModell& m, tMADat&, SkriptBenutzer&) {
            QVERIFY(m.setData(m.index(1, m.Spalten().NN_S()), "Đorđević"));
        }) << true << false;
        QTest::newRow("SdU einer Zeile") << tAenderung([](RegisterModell& m, tMADat&, SkriptBenutzer&) {
            QVERIFY(m.setData(m.index(3, m.Spalten().AC_S()), Qt::Checked, Qt::CheckStateRole));
        }) << true << false;
        QTest::newRow("AAC für alle im Kopf") << tAenderung([](RegisterModell& m, tMADat&, SkriptBenutzer&) {
            QVERIFY(m.setHeaderData(m.Spalten().AC_S(), Qt::Horizontal, Qt::Checked, Qt::CheckStateRole));
        }) << true << false;
        QTest::newRow("Zeile einfügen") << schritt("Zeile einfügen", [](RegisterModell& m, tMADat&, SkriptBenutzer& b) {
            // The answer is queued before the call, because the scripted user has to have it ready
            // when the question comes.
            b.Antworte(idYes);
            QCOMPARE(Zellregeln::ZeileEinfuegen(m, 2, false, b) > 0, true);
        }) << true << false;
        QTest::newRow("Zeile löschen") << schritt("Zeile löschen", [](RegisterModell& m, tMADat&, SkriptBenutzer& b) {
            b.Antworte(idYes);
            QVERIFY(Zellregeln::ZeileLoeschen(m, 2, false, b));
        }) << true << false;
        // The order is no saved data: a sort leaves the flag as it was, back and forth.
        QTest::newRow("Sortieren") << tAenderung([](RegisterModell& m, tMADat&, SkriptBenutzer&) {
            QVERIFY(m.Sortiere(m.Spalten().NN_S(), Qt::DescendingOrder));
        }) << false << false;
        // Mirrors a full import: take over one teacher, sort again, then number column 0.
        // Numbering after the sort makes the numbers follow the final row order.
        QTest::newRow("Lehrkräfte übernommen") << schritt("Quendo-Import", [](RegisterModell& m, tMADat&, SkriptBenutzer&) {
            tDicLehrer lehrer;
            tLehrer l;
            l.ID = 7;
            l.Kuerzel = "ABE";
            l.Nachname = "Abe";
            l.Vorname = "Akira";
            l.Geburtsdatum = "01.02.1980";
            lehrer.insert(l.ID, l);
            QCOMPARE(Lehrerimport::UebernehmeLehrer(m, lehrer, {"ABE"}), 1);
            m.SortiereErneut();
            m.NummeriereSpalte(0);
            m.SetzeGeaendert(true);
        }) << true << false;
        QTest::newRow("Abrechnungsdaten eingelesen") << schritt("Abrechnungsdaten einlesen", [](RegisterModell& m, tMADat& d, SkriptBenutzer& b) {
            QVERIFY(Abrechnungsimport::LadeAbrechnungsDatei(ZANTOR_TESTDATEN "/billing/layout1_semikolon.txt", m, d, b));
        }) << false << true;
        QTest::newRow("Neuer Abrechnungszeitraum") << schritt("Neuer Abrechnungszeitraum", [](RegisterModell& m, tMADat& d, SkriptBenutzer&) {
            d.Monate = Abrechnungszeitraum::MonateAb("11/2026");
            m.SetUpsgMA(d.Monate, 1);
        }) << true << false;
        QTest::newRow("Alle Hinweise gelöscht") << tAenderung([](RegisterModell& m, tMADat&, SkriptBenutzer&) { m.LoescheAlleHinweise(); }) << true
                                                << false;
    }

    void jedeAenderungGehtZurueckUndWieder()
    {
        QFETCH(tAenderung, aendere);
        QFETCH(bool, geaendertDanach);
        QFETCH(bool, geaendertZurueck);
        RegisterModell m;
        WieDasFenster(m);
        Register(m);
        tMADat madat;
        madat.Monate = Testdaten::Monate();
        madat.MADatei = m_ordner.filePath("fehlt.maa");
        const QStringList vorher = Abbild(m);
        QVERIFY(!m.Verlauf()->canUndo());

        SkriptBenutzer benutzer;
        aendere(m, madat, benutzer);
        // A failed QVERIFY inside the change only leaves that lambda, so the failure has to be
        // picked up here to stop the test.
        if (QTest::currentTestFailed())
            return;
        // What changed outside a named step is one step when the event loop turns.
        QCoreApplication::processEvents();
        const QStringList nachher = Abbild(m);
        // Guards against a change that does nothing, for which the undo comparison below would
        // prove nothing.
        QVERIFY(nachher != vorher);
        QCOMPARE(m.IstGeaendert(), geaendertDanach);
        QCOMPARE(m.Verlauf()->count(), 1);

        QVERIFY(m.Rueckgaengig());
        QCOMPARE(Abbild(m), vorher);
        QCOMPARE(m.IstGeaendert(), geaendertZurueck);
        QVERIFY(!m.Verlauf()->canUndo());

        QVERIFY(m.Wiederholen());
        QCOMPARE(Abbild(m), nachher);
        QCOMPARE(m.IstGeaendert(), geaendertDanach);
        QVERIFY(!m.Wiederholen());
        // And once more: a step keeps what it needs for any number of rounds.
        QVERIFY(m.Rueckgaengig());
        QCOMPARE(Abbild(m), vorher);
        QVERIFY(m.Wiederholen());
        QCOMPARE(Abbild(m), nachher);
    }

    void schritteInFolge()
    {
        // Several steps back and forth, a sort between edits: each undo lands on the state before it.
        RegisterModell m;
        WieDasFenster(m);
        Register(m);
        // Entry 0 is the starting state and entry i the state after i changes.
        std::vector<QStringList> staende = {Abbild(m)};
        const int stunden = m.GMS(3);
        QVERIFY(m.setData(m.index(1, stunden), "2"));
        staende.push_back(Abbild(m));
        QVERIFY(m.Sortiere(m.Spalten().NN_S(), Qt::AscendingOrder));
        staende.push_back(Abbild(m));
        // Row 1 is a position, not a person: after the sort, this edit hits whichever teacher now
        // stands first. No event loop turns between these calls, yet the count of 4 below expects
        // each to be its own step.
        QVERIFY(m.setData(m.index(1, stunden), "9"));
        staende.push_back(Abbild(m));
        {
            SkriptBenutzer b;
            b.Antworte(idYes);
            // The block ends the step before the next snapshot and the count are taken.
            RegisterModell::tSchritt s(m, "Zeile löschen");
            QVERIFY(Zellregeln::ZeileLoeschen(m, 3, false, b));
        }
        staende.push_back(Abbild(m));
        QCOMPARE(m.Verlauf()->count(), 4);
        QCOMPARE(m.Verlauf()->undoText(), QStringLiteral("Zeile löschen"));
        // The first undo, i = 3, must give the state before the deletion; the last, i = 0, the
        // starting state. The redo loop climbs from 1 to 4.
        for (int i = 3; i >= 0; --i) {
            QVERIFY(m.Rueckgaengig());
            QCOMPARE(Abbild(m), staende[static_cast<size_t>(i)]);
        }
        QVERIFY(!m.IstGeaendert());
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(m.Wiederholen());
            QCOMPARE(Abbild(m), staende[static_cast<size_t>(i)]);
        }
        // A new change after an undo drops what could have been redone.
        QVERIFY(m.Rueckgaengig());
        QVERIFY(m.setData(m.index(2, stunden), "1"));
        // Closes the typed edit by hand, since no event loop runs here to do it.
        m.SchliesseSchritt();
        QVERIFY(!m.Verlauf()->canRedo());
    }

    void speichernUndLadenSetzenDenVerlauf()
    {
        const QString datei = m_ordner.filePath("Kollegium 2026 – Zweitschrift.maa");
        tMADat madat;
        madat.CryptKey = Testdaten::Schluessel().Dateischluessel;
        madat.Monate = Testdaten::Monate();
        madat.MADatei = datei;
        madat.AnzahlSicherungen = 0;
        SkriptBenutzer benutzer;
        RegisterModell m;
        Register(m);
        QVERIFY(m.setData(m.index(1, m.GMS(1)), "4"));
        // The edit is closed before saving, so that the saved state lies after it in the history
        // and one undo leads away from it.
        m.SchliesseSchritt();
        QVERIFY(Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(datei, m, madat, benutzer));
        QVERIFY(!m.IstGeaendert());
        const QStringList gespeichert = Abbild(m);

        // Undoing what was saved is a change; redoing it is the saved state again.
        QVERIFY(m.Rueckgaengig());
        QVERIFY(m.IstGeaendert());
        QVERIFY(m.Wiederholen());
        QVERIFY(!m.IstGeaendert());
        QCOMPARE(Abbild(m), gespeichert);

        // The selections of rows and months are settings, not steps.
        QVERIFY(m.setData(m.index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
        m.SchliesseSchritt();
        QCOMPARE(m.Verlauf()->undoText(), QString("Eingabe"));

        // Another register loaded: nothing of the last one can be undone into it.
        QVERIFY(Mehrarbeitsdatei::LadeMehrarbeitsDatei(datei, m, madat, benutzer));
        QVERIFY(!m.Verlauf()->canUndo());
        QVERIFY(!m.Rueckgaengig());
        QVERIFY(!m.IstGeaendert());
    }

    void fruehereFassungBleibtUngespeichert()
    {
        // An earlier version is opened unsaved: undoing a later edit must not call it saved.
        const QString datei = m_ordner.filePath("früher.maa");
        tMADat madat;
        madat.CryptKey = Testdaten::Schluessel().Dateischluessel;
        madat.Monate = Testdaten::Monate();
        madat.MADatei = m_ordner.filePath("jetzt.maa");
        madat.AnzahlSicherungen = 0;
        SkriptBenutzer benutzer;
        RegisterModell m;
        Register(m);
        // Written under a different name than MADatei, so the version opened next is not the
        // register's own file.
        QVERIFY(Mehrarbeitsdatei::SchreibeMehrarbeitsDatei(datei, m, madat, benutzer));
        QVERIFY(Mehrarbeitsdatei::OeffneFruehereFassung(datei, m, madat, benutzer));
        QVERIFY(m.IstGeaendert());
        QVERIFY(m.setData(m.index(1, m.GMS(1)), "5"));
        // The edit is undone without being closed first; the undo has to cope with a step still
        // open.
        QVERIFY(m.Rueckgaengig());
        QVERIFY(m.IstGeaendert());
    }
};

// Starts a QCoreApplication without a window, which the processEvents call above needs.
QTEST_GUILESS_MAIN(TestRegisterverlauf)
#include "TestRegisterverlauf.moc"
