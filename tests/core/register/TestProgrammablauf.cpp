/*
 * Checks how a register's check boxes are filled in from a stored selection and read back into it.
 * Register() supplies a laid-out model with numbered rows but sets no boxes.
 * VervollstaendigeKaestchen then completes the boxes from the two strings in tMADat, and
 * MerkeAuswahl writes the current ticks back there. In both strings J stands for ticked and _ for
 * not, one character per month or per teacher row.
 */
#include "Testdaten.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"

#include <QTest>

using namespace Programmablauf;

namespace {

const tMonate Monate = Testdaten::Monate();

void Register(RegisterModell& m, int lehrer)
{
    // The layout comes first: mode 0 starts over with a single teacher row, which would undo a row
    // count set earlier.
    m.SetUpsgMA(Monate, 0);
    m.SetzeZeilenzahl(lehrer + 1);
    for (int z = 1; z <= lehrer; ++z)
        m.SetzeZelle(0, z, QString::number(z));
}

} // namespace

class TestProgrammablauf : public QObject {
    Q_OBJECT

private slots:
    void kaestchenNachImport()
    {
        // A register without any boxes, as a billing import leaves it: all rows included, SdU checked.
        RegisterModell m;
        Register(m, 3);
        tMADat madat;
        madat.MAuswahl = QStringLiteral("J_J_J_");
        madat.KAuswahl = QStringLiteral("alle");
        VervollstaendigeKaestchen(m, madat);
        QCOMPARE(MonatsAuswahl(m), QStringLiteral("J_J_J_"));
        for (int i = 1; i <= 6; ++i)
            QVERIFY(m.HatKaestchen(m.GMS(i), 0));
        QVERIFY(m.IstAngekreuzt(0, 0));
        const tSpalten& s = m.Spalten();
        for (int z = 1; z <= 3; ++z) {
            QVERIFY(m.IstAngekreuzt(0, z));
            QVERIFY(m.IstAngekreuzt(s.UV_S(), z));
            QVERIFY(m.HatKaestchen(s.AC_S(), z) && !m.IstAngekreuzt(s.AC_S(), z));
        }
        QVERIFY(m.HatKaestchen(s.UV_S(), 0) && !m.IstAngekreuzt(s.UV_S(), 0));
    }

    void kaestchenNachLadenBehaltenSdU()
    {
        RegisterModell m;
        Register(m, 4);
        const tSpalten& s = m.Spalten();
        m.SetzeKaestchen(s.UV_S(), 0, false);
        m.SetzeKaestchen(s.AC_S(), 0, false);
        // Rows 3 and 4 have SdU boxes that exist but are off; only a missing box may be given the
        // default tick.
        for (int z = 1; z <= 4; ++z) {
            m.SetzeKaestchen(s.UV_S(), z, z == 1);
            m.SetzeKaestchen(s.AC_S(), z, z == 2);
        }
        m.SetzeKaestchen(0, 0, true);
        tMADat madat;
        madat.MAuswahl = QStringLiteral("JJ"); // a short selection: missing months are inactive
        madat.KAuswahl = QStringLiteral("J_"); // padded on the left to the number of rows
        VervollstaendigeKaestchen(m, madat);
        QCOMPARE(MonatsAuswahl(m), QStringLiteral("JJ____"));
        QCOMPARE(madat.KAuswahl, QStringLiteral("  J_"));
        // Four rows: J_ is padded to two blanks, J and _, so only row 3 is included; the blanks
        // read back as _.
        QCOMPARE(ZeilenAuswahl(m), QStringLiteral("__J_"));
        QCOMPARE((QList<bool>{m.IstAngekreuzt(s.UV_S(), 1), m.IstAngekreuzt(s.AC_S(), 2), m.IstAngekreuzt(s.UV_S(), 3)}),
                 (QList<bool>{true, true, false}));
    }

    void ohneRegisterKeineKaestchen()
    {
        RegisterModell m;
        tMADat madat;
        VervollstaendigeKaestchen(m, madat);
        QVERIFY(!m.HatKaestchen(0, 0));
        MerkeAuswahl(m, madat);
        QCOMPARE(madat.MAuswahl, QStringLiteral("JJJJJJ")); // nothing to read: the stored selection stays
        QCOMPARE(madat.KAuswahl, QStringLiteral("alle"));
    }

    void merkeAuswahl()
    {
        RegisterModell m;
        Register(m, 3);
        tMADat madat;
        VervollstaendigeKaestchen(m, madat);
        // Month 4 and row 2 go off, so the fourth character of one string and the second of the
        // other turn into _.
        m.SetzeKaestchen(m.GMS(4), 0, false);
        m.SetzeKaestchen(0, 2, false);
        MerkeAuswahl(m, madat);
        QCOMPARE(madat.MAuswahl, QStringLiteral("JJJ_JJ"));
        QCOMPARE(madat.KAuswahl, QStringLiteral("J_J"));
    }
};

QTEST_GUILESS_MAIN(TestProgrammablauf)
#include "TestProgrammablauf.moc"
