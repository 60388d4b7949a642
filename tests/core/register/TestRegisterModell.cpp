/*
 * Pins down the behaviour of RegisterModell, the table model of the register: its column layout,
 * what it derives from a teacher's row, and its sorting, filtering and change tracking. Row 0
 * carries the captions and header boxes, the teachers follow from row 1. Many tests fill a new
 * model through FuelleLehrer, which lays it out with SetUpsgMA and then writes cells and boxes
 * directly; the tests rely on such direct writes leaving the modified flag clear. Edits by a user
 * are imitated through setData, which can refuse them and records what was changed.
 */
#include "Testdaten.h"
#include "register/RegisterModell.h"

#include "basis/Gebietsschema.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QSignalSpy>
#include <QTest>

namespace {

// The captions expected further down name these months as 26/05 to 26/10, so the fixture has to
// supply exactly these six in this order.
const tMonate Monate = Testdaten::Monate();

/** A register of several teachers: Langname, Vorname, Geb.-Dat., ZOF.-Nr., status, hours of month 1. */
void FuelleLehrer(RegisterModell& m, const QList<QStringList>& lehrer)
{
    // Mode 0 drops the rows there were and leaves one teacher row, so the layout has to come
    // before the row count and the cells.
    m.SetUpsgMA(Monate, 0);
    m.SetzeZeilenzahl(static_cast<int>(lehrer.size()) + 1);
    const tSpalten& s = m.Spalten();
    for (int i = 0; i < lehrer.size(); ++i) {
        const int z = i + 1;
        // value() gives an empty string past the end of the list, so a test may name just the
        // leading fields: {"Alt"} fills the surname and leaves the rest blank.
        const QStringList& l = lehrer.at(i);
        m.SetzeZelle(0, z, QString::number(z));
        m.SetzeZelle(s.NN_S(), z, l.value(0));
        m.SetzeZelle(s.VN_S(), z, l.value(1));
        m.SetzeZelle(s.GD_S(), z, l.value(2));
        m.SetzeZelle(s.LN_S(), z, l.value(3));
        m.SetzeZelle(s.ST_S(), z, l.value(4));
        m.SetzeZelle(m.GMS(1), z, l.value(5));
        m.SetzeKaestchen(0, z, true);
        // SdU and AAC alternate, so no row has both: rows 1 and 3 get SdU, rows 2 and 4 get AAC.
        // The sorting and filter tests count on this pattern.
        m.SetzeKaestchen(s.UV_S(), z, i % 2 == 0);
        m.SetzeKaestchen(s.AC_S(), z, i % 2 == 1);
    }
}

} // namespace

class TestRegisterModell : public QObject {
    Q_OBJECT

private slots:
    void leererStart()
    {
        RegisterModell m;
        // The tester listens to the model's signals and rechecks its consistency when something
        // changes. It is declared after the model, so it is destroyed before it.
        QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Until it is laid out, the model is a placeholder of 2 by 2 cells with a dash in the
        // corner.
        QCOMPARE(m.Zeilenzahl(), 2);
        QCOMPARE(m.Spaltenzahl(), 2);
        QCOMPARE(m.Zelle(0, 0), QStringLiteral("-"));
        QCOMPARE(m.Zelle(0, 1), QStringLiteral("1"));
        QVERIFY(!m.IstAngelegt());
        QVERIFY(!(m.flags(m.index(1, 1)) & Qt::ItemIsEditable));
    }

    void anlegenModusNull()
    {
        RegisterModell m;
        QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        FuelleLehrer(m, {{"Alt"}});
        // A second layout in mode 0 must leave nothing of the teacher Alt: the surname cell comes
        // back empty and the row has only its number.
        m.SetUpsgMA(Monate, 0);
        // 23 columns: 6 for the number and personal data, 6 months times 2 for hours and mark, and
        // 5 for sum, status, SdU, AAC and hint.
        QCOMPARE(m.Spaltenzahl(), 23);
        QCOMPARE(m.Zeilenzahl(), 2);
        QCOMPARE(m.Zelle(0, 1), QStringLiteral("1"));
        QCOMPARE(m.Zelle(1, 1), QString());
        const QStringList titel = {"#",     "Langname", "Vorname", "Geb.-Dat.", "ZOF.-Nr.", "V.-Schl.", "26/05",     "M.",
                                   "26/06", "M.",       "26/07",   "M.",        "26/08",    "M.",       "26/09",     "M.",
                                   "26/10", "M.",       "Su.",     "Status",    "SdU",      "AAC",      "Hinweis(e)"};
        QStringList ist;
        for (int s = 0; s < 23; ++s)
            ist << m.headerData(s, Qt::Horizontal).toString();
        QCOMPARE(ist, titel);
        const tSpalten& s = m.Spalten();
        QCOMPARE((QList<int>{s.NN_S(), s.VN_S(), s.GD_S(), s.LN_S(), s.VS_S(), s.SU_S(), s.ST_S(), s.UV_S(), s.AC_S(), s.HW_S()}),
                 (QList<int>{1, 2, 3, 4, 5, 18, 19, 20, 21, 22}));
        // The hours of month i stand in column 6 + 2 * (i - 1), with the mark one to the right:
        // month 6 has columns 16 and 17.
        QCOMPARE(m.GMS(1), 6);
        QCOMPARE(m.GMS(6), 16);
        QVERIFY(s.IstStunden(16) && !s.IstStunden(17) && s.IstMerkmal(17));
        QCOMPARE(m.BestimmeMonate(), Monate);
    }

    /** What a screen reader hears of a cell: a month's hours and mark name the month and the teacher; other cells their column's hint. */
    void beschreibungFuerBildschirmleser()
    {
        RegisterModell m;
        m.SetUpsgMA(Monate, 0);
        m.SetzeZeilenzahl(3);
        const tSpalten& s = m.Spalten();
        m.SetzeZelle(s.NN_S(), 1, QStringLiteral("Schröder-Weiß"));
        m.SetzeZelle(s.VN_S(), 1, QStringLiteral("Αικατερίνη"));
        // Takes the row before the column, as index() does; Zelle, SetzeZelle and SetzeKaestchen
        // take the column first.
        auto beschreibung = [&m](int zeile, int spalte) { return m.index(zeile, spalte).data(Qt::AccessibleDescriptionRole).toString(); };
        QCOMPARE(beschreibung(1, m.GMS(1)), QStringLiteral("Stunden im Monat 26/05, Schröder-Weiß, Αικατερίνη"));
        QCOMPARE(beschreibung(1, m.GMS(6) + 1), QStringLiteral("Merkmal im Monat 26/10, Schröder-Weiß, Αικατερίνη"));
        QCOMPARE(beschreibung(2, m.GMS(2)), QStringLiteral("Stunden im Monat 26/06")); // a row without a name yet
        QCOMPARE(beschreibung(1, s.NN_S()), QStringLiteral("Nachname der Lehrkraft"));
        QCOMPARE(beschreibung(0, m.GMS(1)), QStringLiteral("Mehrarbeitsdaten")); // the caption row keeps its hint
    }

    void neuerZeitraumModusEins()
    {
        RegisterModell m;
        FuelleLehrer(m, {{"Adler", "Anna", "01.02.1970", "B12345678", "V", "3,5"}, {"Bär", "Berta", "", "P1", "T", "2"}});
        const tSpalten& s = m.Spalten();
        m.SetzeZelle(m.GMS(1) + 1, 1, QStringLiteral("V"));
        m.SetzeZelle(s.HW_S(), 2, QStringLiteral("Fehler: x"));
        m.SetzeZelle(s.SU_S(), 1, QStringLiteral("3,5"));
        // Cleared so that the modified flag expected at the end can only come from the change of
        // period.
        m.SetzeGeaendert(false);
        QSignalSpy breite(&m, &RegisterModell::SpaltenbreiteAnpassen);

        const tMonate neu = {"26/11", "26/12", "27/01", "27/02", "27/03", "27/04"};
        // Mode 1 keeps the teachers with their personal data and boxes, but empties the hours,
        // marks and hints, which belong to the old months.
        m.SetUpsgMA(neu, 1);
        QCOMPARE(m.Zeilenzahl(), 3);
        QCOMPARE(m.BestimmeMonate(), neu);
        for (int z = 1; z <= 2; ++z) {
            for (int i = 1; i <= 6; ++i) {
                QCOMPARE(m.Zelle(m.GMS(i), z), QString());
                QCOMPARE(m.Zelle(m.GMS(i) + 1, z), QString());
            }
            QCOMPARE(m.Zelle(s.HW_S(), z), QString());
        }
        QCOMPARE(m.Zelle(s.NN_S(), 2), QStringLiteral("Bär"));
        QCOMPARE(m.Zelle(s.SU_S(), 1), QStringLiteral("3,5")); // sums are not recomputed here
        // FuelleLehrer gave row 1 SdU and row 2 AAC; the ticks stay with their teachers across the
        // change of period.
        QVERIFY(m.IstAngekreuzt(s.UV_S(), 1) && m.IstAngekreuzt(s.AC_S(), 2) && m.IstAngekreuzt(0, 2));
        QVERIFY(m.IstGeaendert());
        QVERIFY(!breite.isEmpty());
    }

    void einundzwanzigSpaltenWerdenErgaenzt()
    {
        RegisterModell m;
        QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A register written before the SdU and AAC columns existed: the hint column is column 20.
        m.SetzeSpaltenzahl(21);
        m.SetzeZeilenzahl(2);
        const QStringList alt = {"#",  "Langname", "Vorname", "Geb.-Dat.", "ZOF.-Nr.", "V.-Schl.", "26/05", "M.",  "26/06",  "M.",        "26/07",
                                 "M.", "26/08",    "M.",      "26/09",     "M.",       "26/10",    "M.",    "Su.", "Status", "Hinweis(e)"};
        for (int s = 0; s < alt.size(); ++s)
            m.SetzeZelle(s, 0, alt.at(s));
        m.SetzeZelle(20, 1, QStringLiteral("Export nach <a.pdf>"));
        // The two new columns go in before the hint and take places 20 and 21, so the hint moves
        // to 22 together with its contents.
        m.ErgaenzeFehlendeSpalten();
        QCOMPARE(m.Spaltenzahl(), 23);
        QCOMPARE(m.Zelle(20, 0), QStringLiteral("SdU"));
        QCOMPARE(m.Zelle(21, 0), QStringLiteral("AAC"));
        QCOMPARE(m.Zelle(22, 0), QStringLiteral("Hinweis(e)"));
        QCOMPARE(m.Zelle(22, 1), QStringLiteral("Export nach <a.pdf>"));
        QCOMPARE((QList<int>{m.Spalten().UV_S(), m.Spalten().AC_S(), m.Spalten().HW_S()}), (QList<int>{20, 21, 22}));
        // Only the header boxes are added, both unticked; the teacher row gets none at this point.
        QVERIFY(m.HatKaestchen(20, 0) && !m.IstAngekreuzt(20, 0));
        QVERIFY(m.HatKaestchen(21, 0) && !m.IstAngekreuzt(21, 0));
        QVERIFY(!m.HatKaestchen(20, 1));

        // Doubled captions: the last column wins.
        m.SetzeZelle(2, 0, QStringLiteral("Langname"));
        // Positions are found by caption and have to be determined again after a caption changes.
        // The second Langname replaced Vorname in column 2, so NN_S moves from 1 to 2 and VN_S
        // becomes -1, the value for a column that was not found.
        m.BestimmeSpalten();
        QCOMPARE(m.Spalten().NN_S(), 2);
        QCOMPARE(m.Spalten().VN_S(), -1);
    }

    void zeilenabfragen_data()
    {
        // The rows below follow these rules: a capital T in the status means part time and its
        // absence full time, and a W sets laa. The first letter of the number decides bv: 1 for B
        // or J, 2 for K or Z, and 0 for the other cases listed. The column names and types here
        // must match those used in zeilenabfragen().
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<bool>("vz");
        QTest::addColumn<bool>("laa");
        QTest::addColumn<QString>("zofnr");
        QTest::addColumn<int>("bv");
        // Full time gives A whatever the number is; part time gives A for bv 1, C for bv 2 and an
        // empty string for bv 0.
        QTest::addColumn<QString>("bereich");
        QTest::newRow("TW teilzeit und LAA") << "TW"
                                             << "K1" << false << true << "K1" << 2 << "C";
        QTest::newRow("t klein ist Vollzeit") << "t"
                                              << "K1" << true << false << "K1" << 2 << "A";
        QTest::newRow("leer ist Vollzeit") << ""
                                           << "" << true << false << "" << 0 << "A";
        // A W without a T leaves the teacher full time, so laa and the working time are decided
        // independently of each other.
        QTest::newRow("W ist Vollzeit") << "W"
                                        << "" << true << true << "" << 0 << "A";
        // Blanks inside the number are removed before it is returned, and its class is still
        // recognised from the B.
        QTest::newRow("Leerzeichen in Nummer") << "V"
                                               << "B 123 45678" << true << false << "B12345678" << 1 << "A";
        // A number without a known class is returned as it stands and only its bv is 0; together
        // with part time this leaves the area empty.
        QTest::newRow("I ist keine Klasse") << "T"
                                            << "I123" << false << false << "I123" << 0 << "";
        QTest::newRow("k klein ist keine Klasse") << "T"
                                                  << "k123" << false << false << "k123" << 0 << "";
        QTest::newRow("Ziffer am Anfang, Teilzeit") << "T"
                                                    << "1234" << false << false << "1234" << 0 << "";
        QTest::newRow("Teilzeit ohne Nummer") << "T"
                                              << "" << false << false << "" << 0 << "";
        QTest::newRow("Teilzeit beamtet") << "T"
                                          << "J1" << false << false << "J1" << 1 << "A";
        QTest::newRow("Vollzeit tarif") << "V"
                                        << "Z1" << true << false << "Z1" << 2 << "A";
    }
    void zeilenabfragen()
    {
        QFETCH(QString, status);
        QFETCH(QString, nummer);
        RegisterModell m;
        // FuelleLehrer expects the number as fourth and the status as fifth field, hence the three
        // fillers in front.
        FuelleLehrer(m, {{"N", "V", "", nummer, status}});
        // QTEST compares with the column of that name in the current data row; a misspelt name
        // shows up only when the test runs.
        QTEST(m.GibVZTZ(1).IstVZ, "vz");
        QCOMPARE(m.GibVZTZ(1).IstTZ, !m.GibVZTZ(1).IstVZ);
        QTEST(m.GibLAA(1), "laa");
        QTEST(m.GibZOFNrundBV(1).ZOFNr, "zofnr");
        QTEST(m.GibZOFNrundBV(1).BV, "bv");
        QTEST(m.Bereich(1), "bereich");
    }

    void spalteneigenschaften()
    {
        RegisterModell m;
        FuelleLehrer(m, {{"A"}});
        using E = RegisterModell::EditorArt;
        const tSpalten& s = m.Spalten();
        QCOMPARE(m.Editor(s.GD_S(), 1), E::Datum);
        QCOMPARE(m.Editor(s.VS_S(), 1), E::Schluessel);
        QCOMPARE(m.Editor(m.GMS(3), 1), E::Zahl);
        QCOMPARE(m.Editor(m.GMS(3) + 1, 1), E::Text);
        QCOMPARE(m.Editor(s.UV_S(), 1), E::Kaestchen);
        // None of these columns takes typed text. A box column is still changed by the user, but
        // through its check state, which is why it has the checkable flag tested below.
        for (int spalte : {0, s.SU_S(), s.HW_S(), s.UV_S()})
            QVERIFY2(!(m.flags(m.index(1, spalte)) & Qt::ItemIsEditable), qPrintable(QString::number(spalte)));
        QVERIFY(!(m.flags(m.index(0, s.NN_S())) & Qt::ItemIsEditable));
        QVERIFY(m.flags(m.index(1, s.NN_S())) & Qt::ItemIsEditable);
        QVERIFY(m.flags(m.index(1, s.UV_S())) & Qt::ItemIsUserCheckable);

        QCOMPARE(m.Ausrichtung(m.GMS(1), 1), Qt::AlignRight);
        QCOMPARE(m.Ausrichtung(m.GMS(1) + 1, 1), Qt::AlignHCenter);
        QCOMPARE(m.Ausrichtung(s.ST_S(), 1), Qt::AlignHCenter);
        QCOMPARE(m.Ausrichtung(s.SU_S(), 0), Qt::AlignLeft);

        QCOMPARE(m.data(m.index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("Rechtsklick: Datensätze markieren"));
        QCOMPARE(m.data(m.index(1, 0), Qt::ToolTipRole).toString(), QStringLiteral("Mehrarbeitsdaten"));
        QCOMPARE(m.data(m.index(1, m.GMS(2)), Qt::ToolTipRole).toString(), QStringLiteral("Mehrarbeitsdaten"));
        // The blank at the end is part of the expected text, as the comparison is exact.
        QCOMPARE(m.data(m.index(1, s.SU_S()), Qt::ToolTipRole).toString(), QStringLiteral("Summe der Mehrarbeitsstunden im Abrechnungszeitraum "));
        QCOMPARE(m.headerData(s.AC_S(), Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("AAC = Mehrarbeit im Rahmen des Landesprogramms \"Ankommen und Aufholen nach Corona\""));
    }

    void sortierenBewegtGanzeZeilen()
    {
        RegisterModell m;
        QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        FuelleLehrer(m, {{"Zander", "Zoe", "03.03.1990", "", "V", "10"},
                         {"ärger", "Ali", "01.12.1985", "", "T", "2"},
                         {"Adler", "Anna", "15.01.1985", "", "V", "9,5"},
                         {"Özdemir", "Oya", "", "", "V", ""}});
        const tSpalten& s = m.Spalten();
        m.SetzeKaestchen(0, 2, false);
        // A persistent index has to follow its cell through a sort; if the model did not move it
        // along, a view would end up with another teacher as its current cell.
        QPersistentModelIndex aktuell = m.index(2, s.VN_S()); // "Ali", as the current cell of a view

        // German order ignores case and files umlauts with their base letters, so ärger stands
        // between Adler and Özdemir. By character code both umlaut names would come after Zander.
        QVERIFY(m.Sortiere(s.NN_S(), Qt::AscendingOrder));
        QCOMPARE(Testdaten::Registerspalte(m, s.NN_S()), (QStringList{"Adler", "ärger", "Özdemir", "Zander"}));
        QCOMPARE(Testdaten::Registerspalte(m, 0), (QStringList{"3", "2", "4", "1"}));
        QCOMPARE(aktuell.row(), 2);
        QCOMPARE(aktuell.data().toString(), QStringLiteral("Ali"));
        // The row of ärger is second both before and after the sort, so its cleared selection box
        // is expected in row 2 again, while Adler brings its tick from row 3 to row 1.
        QVERIFY(!m.IstAngekreuzt(0, 2) && m.IstAngekreuzt(0, 1));
        QVERIFY(m.IstAngekreuzt(s.AC_S(), 2)); // row 2 of the input had AAC; its boxes moved with it

        // Compared as dates, 01.12.1985 is later than 15.01.1985; as text, 15.01.1985 would lead
        // the descending order. A blank date ranks lowest and therefore goes last here.
        QVERIFY(m.Sortiere(s.GD_S(), Qt::DescendingOrder));
        QCOMPARE(Testdaten::Registerspalte(m, s.VN_S()), (QStringList{"Zoe", "Ali", "Anna", "Oya"}));

        // The numbers in column 0 travel with their rows, so sorting by them restores the input
        // order.
        QVERIFY(m.Sortiere(0, Qt::AscendingOrder));
        QCOMPARE(Testdaten::Registerspalte(m, 0), (QStringList{"1", "2", "3", "4"}));

        // Columns 6 to 17, the hours and marks of the six months. A refused sort returns false and
        // leaves both the row order and the remembered sort column as they were.
        for (int spalte = s.VS_S() + 1; spalte < s.SU_S(); ++spalte) {
            QVERIFY(!m.IstSortierbar(spalte));
            QVERIFY(!m.Sortiere(spalte, Qt::DescendingOrder));
        }
        QCOMPARE(Testdaten::Registerspalte(m, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(m.SortierSpalte(), 0);

        // A ticked box ranks above an unticked one, so in descending order the two SdU teachers,
        // rows 1 and 3 of the input, come first.
        QVERIFY(m.Sortiere(s.UV_S(), Qt::DescendingOrder));
        QVERIFY(m.IstAngekreuzt(s.UV_S(), 1) && m.IstAngekreuzt(s.UV_S(), 2) && !m.IstAngekreuzt(s.UV_S(), 3));
        QVERIFY(!m.IstGeaendert()); // sorting is no change of the data
    }

    /**
     * The birth-date column sorts as it always did: dates in each of the four formats as dates, numbers as
     * numbers, everything else as text in German order, blanks first; the order is checked against the rule
     * applied directly (with Qt's date and number reading) on cells that are dates, almost dates and none.
     */
    void datumsspalteSortiertWieDieRegel()
    {
        // Near misses stand beside real dates: 31.02.1990 and 29.02.1900 name days that do not
        // exist and have to sort as text, while 29.02.2000 is valid. 1.2.1990 occurs twice and is
        // the same day as 1990-02-01, so the order of equal cells is tested too.
        const QStringList werte = {"03.03.1990", "1.2.1990", "01.12.85", "1985-01-15", "31.02.1990", "29.02.1900", "29.02.2000", "1.2.90",
                                   "001.2.1990", "1990-2-1", "1..1990", "+1.2.1990", " 7.7.1977 ", "12", "3,5", "1.000", "", "  ", "Adler", "ärger",
                                   "00.01.1990", "1.13.1990", "10.10.10", "0001-01-01", "9999-12-31", "1.1.19900", "٣.٣.١٩٩٠", "1990-02-01",
                                   "1.2.1990", "20.2.1990",
                                   // the months of a billing period, as the selection dialog shows them too
                                   "12/2024", "01/1990", "13/2024", "1/2024", "90/02", "26/13", "2024/12", "12/24/1"};
        QList<QStringList> lehrer;
        for (const QString& w : werte)
            lehrer << QStringList{"Lehrer", "", w};
        RegisterModell m;
        FuelleLehrer(m, lehrer);
        const tSpalten& s = m.Spalten();

        // The rule, cell by cell.
        QCollator sammler(Gebietsschema::Locale());
        sammler.setCaseSensitivity(Qt::CaseInsensitive);
        auto datum = [](const QString& t) -> std::optional<QDate> {
            // The first format that yields a valid date wins. Two-digit years fall in the 1900s,
            // so 01.12.85 is in 1985, and a format without a day gives the first of the month:
            // 12/2024 is 1 December 2024. 90/02 fails as MM/yyyy, having no month 90, and is read
            // as February 1990.
            for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "yyyy-MM-dd", "MM/yyyy", "yy/MM"})
                if (const QDate d = QDate::fromString(t.trimmed(), QString::fromLatin1(f)); d.isValid())
                    return d;
            return std::nullopt;
        };
        auto zahl = [](const QString& t) -> std::optional<double> {
            QLocale l = Gebietsschema::Locale();
            // Without this option a German locale would read 1.000 as one thousand; with it the
            // cell counts as text, while 3,5 remains a number.
            l.setNumberOptions(QLocale::RejectGroupSeparator);
            bool ok = false;
            const double z = l.toDouble(t.trimmed(), &ok);
            return ok ? std::optional<double>(z) : std::nullopt;
        };
        auto regel = [&](const QString& x, const QString& y) {
            const bool lx = x.trimmed().isEmpty(), ly = y.trimmed().isEmpty();
            // A blank counts 0 and a filled cell 1: blank against filled gives 0 - 1 = -1, which
            // puts the blank first, and two blanks tie.
            if (lx || ly)
                return int(!lx) - int(!ly);
            // Both cells have to be dates for this step. A date against a number or a word falls
            // through to the text comparison at the end.
            if (const auto dx = datum(x), dy = datum(y); dx && dy)
                return *dx < *dy ? -1 : (*dy < *dx ? 1 : 0);
            // As numbers 3,5 comes before 12; as text it would be the other way round.
            if (const auto zx = zahl(x), zy = zahl(y); zx && zy)
                return *zx < *zy ? -1 : (*zy < *zx ? 1 : 0);
            return sammler.compare(x, y);
        };
        for (const Qt::SortOrder richtung : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QStringList erwartet = werte;
            std::stable_sort(erwartet.begin(), erwartet.end(), [&](const QString& x, const QString& y) {
                const int v = regel(x, y);
                // Descending order asks for v > 0 instead of reversing the ascending list, so
                // equal cells keep their input order in both directions, as a stable sort
                // requires.
                return richtung == Qt::AscendingOrder ? v < 0 : v > 0;
            });
            QVERIFY(m.Sortiere(0, Qt::AscendingOrder)); // back to the input order, so that stability compares alike
            QVERIFY(m.Sortiere(s.GD_S(), richtung));
            QCOMPARE(Testdaten::Registerspalte(m, s.GD_S()), erwartet);
        }
    }

    void benutzeraenderungen()
    {
        RegisterModell m;
        FuelleLehrer(m, {{"Adler"}});
        const tSpalten& s = m.Spalten();
        QSignalSpy geaendert(&m, &RegisterModell::GeaendertGewechselt);
        QVERIFY(!m.IstGeaendert());
        // The sum column refuses edits, and a refused edit must not mark the register as modified.
        QVERIFY(!m.setData(m.index(1, s.SU_S()), QStringLiteral("9")));
        QVERIFY(!m.IstGeaendert());
        QVERIFY(m.setData(m.index(1, s.NN_S()), QStringLiteral("Adler-Busch")));
        QVERIFY(m.IstGeaendert());
        QCOMPARE(geaendert.size(), 1);
        // This mark belongs to the single cell and is separate from the modified flag of the whole
        // register; LoescheAenderungsmarken clears the cell marks.
        QVERIFY(m.VomBenutzerGeaendert(s.NN_S(), 1));
        QVERIFY(!m.VomBenutzerGeaendert(s.VN_S(), 1));
        m.LoescheAenderungsmarken();
        QVERIFY(!m.VomBenutzerGeaendert(s.NN_S(), 1));

        // Starting from a clear flag shows the difference between the boxes: the one in column 0
        // leaves it clear, the AAC box sets it.
        m.SetzeGeaendert(false);
        QSignalSpy umgeschaltet(&m, &RegisterModell::KaestchenUmgeschaltet);
        QVERIFY(m.setData(m.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!m.IstGeaendert()); // the row selection is a setting, not register data
        QVERIFY(m.setData(m.index(1, s.AC_S()), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(m.IstGeaendert());
        // Both toggles are reported, although only one of them counted as a change of the register
        // data.
        QCOMPARE(umgeschaltet.size(), 2);
        // A surname cell has no box, so a check state is rejected there.
        QVERIFY(!m.setData(m.index(1, s.NN_S()), Qt::Checked, Qt::CheckStateRole));

        // A header box is toggled through the header, as a click on it does.
        m.SetzeKaestchen(m.GMS(2), 0, true);
        QVERIFY(m.setHeaderData(m.GMS(2), Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!m.IstAngekreuzt(m.GMS(2), 0));
    }

    void filterUndAlleHinweise()
    {
        RegisterModell m;
        FuelleLehrer(m, {{"A"}, {"B"}});
        QSignalSpy sichtbar(&m, &RegisterModell::ZeilenSichtbarkeitGeaendert);
        m.SetzeZeileVersteckt(2, true);
        // The caption row cannot be hidden; the request is ignored.
        m.SetzeZeileVersteckt(0, true);
        QVERIFY(m.IstZeileVersteckt(2) && !m.IstZeileVersteckt(0));
        m.SetUpsgMA(Monate, 1); // lays out anew and removes the filter
        QVERIFY(!m.IstZeileVersteckt(2));
        // Hiding row 2 and removing the filter make two signals; the ignored request for row 0
        // adds none.
        QCOMPARE(sichtbar.size(), 2);
        m.SetzeZelle(m.Spalten().HW_S(), 1, QStringLiteral("kein Fehler gefunden"));
        // Laying out in mode 1 sets the modified flag, so it is cleared here to show that deleting
        // the hints sets it again.
        m.SetzeGeaendert(false);
        m.LoescheAlleHinweise();
        QCOMPARE(m.Zelle(m.Spalten().HW_S(), 1), QString());
        QVERIFY(m.IstGeaendert());
        m.NummeriereSpalte(0);
        QCOMPARE(Testdaten::Registerspalte(m, 0), (QStringList{"1", "2"}));
    }

    void spaltenfilterMitKaestchenUndSortierung()
    {
        RegisterModell m;
        FuelleLehrer(m, {{"Zander", "", "", "", "", "2"}, {"Adler", "", "", "", "", "4"}, {"Meier", "", "", "", "", "2"}});
        const tSpalten& s = m.Spalten();
        // Box cells are compared by their state; the list holds each value once.
        QCOMPARE(m.FilterWerteliste(s.UV_S()), (QStringList{"angekreuzt", "nicht angekreuzt"}));
        QCOMPARE(m.FilterWerteliste(m.GMS(1)), (QStringList{"2", "4"}));
        m.SetzeFilter(s.UV_S(), {"angekreuzt"}); // rows 1 and 3
        // A row has to pass the filters of all columns. The hours filter lets all three teachers
        // through, so row 2 is hidden by its missing SdU tick alone.
        m.SetzeFilter(m.GMS(1), {"2", "4"});
        QVERIFY(!m.IstZeileVersteckt(1) && m.IstZeileVersteckt(2) && !m.IstZeileVersteckt(3));
        // Hidden rows stay hidden wherever a sort moves them.
        m.Sortiere(s.NN_S(), Qt::AscendingOrder);
        QCOMPARE(Testdaten::Registerspalte(m, s.NN_S()), (QStringList{"Adler", "Meier", "Zander"}));
        // Adler has moved from row 2 to row 1 and is still the hidden one: hiding goes with the
        // teacher, not with the row number.
        QVERIFY(m.IstZeileVersteckt(1) && !m.IstZeileVersteckt(2) && !m.IstZeileVersteckt(3));
        // An empty list removes the filter of this column only. The one on the hours stays; it
        // hides nothing, but HatFilter() remains true until ZeigeAlleZeilen() clears it.
        m.SetzeFilter(s.UV_S(), {});
        QVERIFY(!m.IstZeileVersteckt(1) && m.HatFilter());
        m.ZeigeAlleZeilen();
        QVERIFY(!m.HatFilter() && m.FilterWerte(m.GMS(1)).isEmpty());
    }
};

// The test class is defined in a source file, so its moc output has to be included after it. The
// guiless main needs no display, as the model is tested without a view.
QTEST_GUILESS_MAIN(TestRegisterModell)
#include "TestRegisterModell.moc"
