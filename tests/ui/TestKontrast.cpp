// Every design's text against its background, computed from the palettes: a new design cannot fall below.
#include "app/Darstellung.h"
#include "basis/Farben.h"
#include "basis/Meldungen.h"
#include "register/RegisterModell.h"
#include "register/Zellregeln.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/TaskDialog.h"
#include "ui/register/RegisterDelegate.h"

#include <QApplication>
#include <QLabel>
#include <QMetaEnum>
#include <QTest>

namespace {

// Goes through Qt's meta-object to get the enumerator's own name, so a failure reads
// "PlaceholderText auf Base: 3.90 : 1" and not two bare numbers.
QString Rolle(QPalette::ColorRole rolle)
{
    return QString::fromLatin1(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(rolle));
}

} // namespace

// Works per design in one data-driven test, plus a second test for colours that come from the
// register's cell rules and not from a palette.
class TestKontrast : public QObject {
    Q_OBJECT

private slots:
    void jedesDesign_data()
    {
        QTest::addColumn<int>("design");
        const QStringList namen = Darstellung::Designnamen();
        // A lower bound on the list itself: with an empty or shortened list the rows below would
        // be missing and the test would pass without having looked at those designs.
        QVERIFY(namen.size() >= 25);
        for (int i = 0; i < namen.size(); ++i)
            QTest::newRow(qPrintable(namen.at(i))) << i;
    }

    void jedesDesign()
    {
        QFETCH(int, design);
        const QPalette p = Erscheinungsbild::Designbild(design).Palette;
        struct tPaar {
            QPalette::ColorRole Schrift;
            QPalette::ColorRole Grund;
            double Mindestens;
        };
        // Text 4.5 : 1; the grey of a placeholder is text as well.
        const tPaar paare[] = {
            {QPalette::WindowText, QPalette::Window, 4.5},         {QPalette::Text, QPalette::Base, 4.5},
            {QPalette::Text, QPalette::AlternateBase, 4.5},        {QPalette::ButtonText, QPalette::Button, 4.5},
            {QPalette::HighlightedText, QPalette::Highlight, 4.5}, {QPalette::ToolTipText, QPalette::ToolTipBase, 4.5},
            {QPalette::PlaceholderText, QPalette::Base, 4.5},
        };
        // Failing pairs are gathered first and reported together, so one run names each weak pair
        // of a design instead of stopping at the first.
        QStringList zuWenig;
        for (const tPaar& paar : paare) {
            // Measured in the Active colour group; the Inactive and Disabled groups are not looked
            // at here. A ratio of exactly 4.5 passes, since the test below is "less than".
            const double k = Farben::Kontrast(p.color(QPalette::Active, paar.Schrift), p.color(QPalette::Active, paar.Grund));
            if (k < paar.Mindestens)
                zuWenig << QStringLiteral("%1 auf %2: %3 : 1").arg(Rolle(paar.Schrift), Rolle(paar.Grund)).arg(k, 0, 'f', 2);
        }
        QVERIFY2(zuWenig.isEmpty(), qPrintable(zuWenig.join(QStringLiteral("; "))));
        // ... and plainly paler than what is typed: a placeholder ("(unverändert)") never looks like content.
        const double abstand = Farben::Kontrast(p.color(QPalette::Active, QPalette::PlaceholderText), p.color(QPalette::Active, QPalette::Text));
        QVERIFY2(abstand >= 1.8, qPrintable(QStringLiteral("Platzhalter zu nah am Text: %1 : 1").arg(abstand, 0, 'f', 2)));

        // A message's blue instruction on its page, which takes the design's base colour.
        Erscheinungsbild::SetzeDesign(design);
        // Built after SetzeDesign, because the colours read from its children have to be those of
        // the design under test. The children are found by object name, so renaming one in the
        // dialog means renaming it here.
        TaskDialog meldung(Meldungen::BereiteTitelMeldungVor(QString(), QStringLiteral("Anweisung"), QStringLiteral("Inhalt"), mtError, {mbOK}));
        const QColor anweisung = meldung.findChild<QLabel*>(QStringLiteral("Anweisung"))->palette().color(QPalette::WindowText);
        const QColor seite = meldung.findChild<QWidget*>(QStringLiteral("Hauptbereich"))->palette().color(QPalette::Window);
        // Goes back to "Standard" before the check, not after it: a failing QVERIFY2 leaves the
        // method at once, and the design would stay set for the tests that follow. The two colours
        // are already copied by then.
        Erscheinungsbild::SetzeDesign(static_cast<int>(Darstellung::Designnamen().indexOf(QStringLiteral("Standard"))));
        QVERIFY2(Farben::Kontrast(anweisung, seite) >= 4.5, qPrintable(anweisung.name() + QStringLiteral(" auf ") + seite.name()));
    }

    /** The register's own colours: the text the cells get on each of them, and the signs of the live check (3 : 1, graphics). */
    void registerfarben()
    {
        // Declared outside the block so that the colours outlive the model they were worked out
        // from.
        Zellregeln::tZellfarbe fehler, export_;
        {
            RegisterModell m;
            m.SetUpsgMA({"26/05", "26/06", "26/07", "26/08", "26/09", "26/10"}, 0);
            m.SetzeZeilenzahl(3);
            // The rules go by the text in the cell: row 1 gets an error, row 2 an export note.
            // Cells are addressed column first, then row.
            m.SetzeZelle(m.Spalten().HW_S(), 1, "Fehler: Vorname fehlt");
            m.SetzeZelle(m.Spalten().HW_S(), 2, "Export nach <a.pdf>");
            fehler = Zellregeln::asgMAGetCellColor(m, m.Spalten().HW_S(), 1, 0, Qt::white, Qt::white, std::nullopt);
            export_ = Zellregeln::asgMAGetCellColor(m, m.Spalten().HW_S(), 2, 0, Qt::white, Qt::white, std::nullopt);
        }
        const QColor hinweisFehler = *fehler.Hintergrund, hinweisExport = *export_.Hintergrund;
        // The text colour of the error cell serves for both backgrounds below.
        const QColor weisseSchrift = *fehler.Text;
        QVERIFY2(Farben::Kontrast(weisseSchrift, hinweisExport) >= 4.5, "Export nach");
        QVERIFY2(Farben::Kontrast(weisseSchrift, hinweisFehler) >= 4.5, "Fehler:");
        // Here the text colour is not fixed but picked by SchriftAuf for the given background, so
        // the loop checks that choice on white, on the colour of changes and on a near-white grey.
        for (const QColor& grund : {QColor(Qt::white), RegisterDelegate::AenderungsFarbe(), QColor(0xFA, 0xFA, 0xFA)})
            QVERIFY(Farben::Kontrast(Farben::SchriftAuf(grund), grund) >= 4.5);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp and has no header for moc's output to belong to.
QTEST_MAIN(TestKontrast)
#include "TestKontrast.moc"
