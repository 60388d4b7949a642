/*
 * Checks how teachers chosen from a school database get into the register. Register() lays out a
 * register with one teacher; QuendoImport() then reads the database named in tMADat, offers its
 * teachers through the SkriptBenutzer, and adds those chosen who are not in the register yet.
 * Whatever the outcome in these tests, the connection is closed again afterwards. The last test
 * skips database and selection and hands UebernehmeLehrer() a dictionary of its own, to look at
 * the comparison of names and dates alone. Choices and answers have to be queued before the import
 * is called.
 */
#include "SkriptBenutzer.h"
#include "Testdaten.h"
#include "register/RegisterModell.h"
#include "schooldb/DMMA.h"
#include "schooldb/Lehrerimport.h"

#include <QTest>

namespace {

// ZANTOR_TESTDATEN has to expand to a string literal, because the compiler joins it with "/mdb/"
// inside QStringLiteral.
QString Mdb(const QString& name)
{
    return QStringLiteral(ZANTOR_TESTDATEN "/mdb/") + name + QStringLiteral(".mdb");
}

/** A register laid out with one teacher from the billing file (Müller, as the database spells him). */
void Register(RegisterModell& m, bool leereLetzteZeile)
{
    m.SetUpsgMA(Testdaten::Monate(), 0);
    // With the header in row 0, three rows mean one teacher and an empty row behind him, two rows
    // only the teacher. The empty one lets a test see that it is filled before a row is added.
    m.SetzeZeilenzahl(leereLetzteZeile ? 3 : 2);
    m.SetzeZelle(0, 1, "1");
    m.SetzeZelle(m.Spalten().NN_S(), 1, "Müller");
    m.SetzeZelle(m.Spalten().VN_S(), 1, "Jürgen");
    m.SetzeZelle(m.Spalten().GD_S(), 1, "14.03.1975");
    m.SetzeZelle(m.GMS(1), 1, "3");
    // Cleared last, after the cells are written, so that a later IstGeaendert() speaks of the
    // import alone.
    m.SetzeGeaendert(false);
}

} // namespace

class TestLehrerimport : public QObject {
    Q_OBJECT

private slots:
    void auswahlUndUebernahme()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        RegisterModell m;
        Register(m, true);
        tMADat madat;
        madat.Admindaten.QuendoZugriff.ZugriffTyp = ztMDB;
        madat.Admindaten.QuendoZugriff.DBDateiname = Mdb("teachers");
        // MÜL is in the register already; KÖR and BRA are new.
        benutzer.MarkiereZeilen({"MÜL", "KÖR", "BRA"});
        // The result counts the teachers added, not those chosen: three are marked, but MÜL
        // matches the one already there, which leaves 2.
        const int neu = Lehrerimport::QuendoImport(m, madat, dmma, benutzer);
        QCOMPARE(neu, 2);
        const tAuswahlParameter& p = benutzer.Auswahlen.front();
        QCOMPARE(p.Titel, QString("Lehrkräfte wählen"));
        QCOMPARE(p.SpaltenTitel, QString("Kürzel;Name;Vorname;Sta.;ZOF-Nummer;B.-Art;VS."));
        QVERIFY(p.MehrfachAuswahl);
        QCOMPARE(p.Liste.size(), 34);
        QCOMPARE(p.Liste.first(), QString("BER — Bergmann — Achim — B — D1000 020 — V — 1")); // ordered by abbreviation
        const tSpalten& s = m.Spalten();
        // The empty last row was filled, one row added; sorted again by the current column, numbered anew.
        QCOMPARE(m.Lehrerzeilen(), 3);
        QCOMPARE(Testdaten::Registerspalte(m, 0), (QStringList{"1", "2", "3"}));
        QStringList namen = Testdaten::Registerspalte(m, s.NN_S());
        QVERIFY(namen.contains("Körner") && namen.contains("Braun") && namen.count("Müller") == 1);
        // The list holds the teachers without the header row, so position 0 in it is row 1 of the
        // register. The rows are looked up by name because the import sorts them.
        const int braun = static_cast<int>(namen.indexOf("Braun")) + 1;
        QCOMPARE(m.Zelle(s.ST_S(), braun), QString("W")); // legal relation "W" wins over the kind
        QCOMPARE(m.Zelle(s.LN_S(), braun), QString("B0434583"));
        QCOMPARE(m.Zelle(s.VS_S(), braun), QString());
        QCOMPARE(m.Zelle(s.GD_S(), braun), QString("03.03.1984"));
        const int koerner = static_cast<int>(namen.indexOf("Körner")) + 1;
        QCOMPARE(m.Zelle(s.ST_S(), koerner), QString("V"));
        QCOMPARE(m.Zelle(s.VS_S(), koerner), QString("4"));
        QVERIFY(m.IstAngekreuzt(0, koerner) && m.IstAngekreuzt(s.UV_S(), koerner) && !m.IstAngekreuzt(s.AC_S(), koerner));
        // The hours entered before the import are still with the same teacher, although his row
        // may have moved.
        QCOMPARE(m.Zelle(m.GMS(1), static_cast<int>(namen.indexOf("Müller")) + 1), QString("3")); // untouched
        QVERIFY(m.IstGeaendert());
        QVERIFY(!dmma.IstVerbunden());
    }

    void abbruchUndLeereTabelle()
    {
        SkriptBenutzer benutzer;
        TDMMA dmma;
        RegisterModell m;
        Register(m, false);
        tMADat madat;
        madat.ZOFParameter.Schulnummer = "199999";
        madat.Admindaten.QuendoZugriff.ZugriffTyp = ztMDB;
        madat.Admindaten.QuendoZugriff.DBDateiname = Mdb("teachers");
        // Leaving the selection without a choice counts as 0 added and does not even set the
        // changed flag.
        benutzer.VerlasseAuswahl(tAuswahlAusgang::Abgebrochen);
        QCOMPARE(Lehrerimport::QuendoImport(m, madat, dmma, benutzer), 0);
        QCOMPARE(m.Lehrerzeilen(), 1);
        QVERIFY(!m.IstGeaendert());
        QVERIFY(!dmma.IstVerbunden());

        madat.Admindaten.QuendoZugriff.DBDateiname = Mdb("empty_teachers");
        // An empty table brings up a message instead of an empty selection. The school number in
        // it comes from the settings, so the user sees which school was looked for.
        benutzer.Antworte(idOK);
        QCOMPARE(Lehrerimport::QuendoImport(m, madat, dmma, benutzer), 0);
        QCOMPARE(benutzer.Letzte().Anweisung, QString("Keine Lehrkraftdaten gefunden! \rSchulnummer: 199999"));
        QVERIFY(!dmma.IstVerbunden());

        // Not configured: told, nothing opened.
        madat.Admindaten.QuendoZugriff.DBDateiname.clear();
        benutzer.Antworte(idOK);
        QCOMPARE(Lehrerimport::QuendoImport(m, madat, dmma, benutzer), 0);
        QCOMPARE(benutzer.Letzte().Titel, QString("Quendo - Zugriff"));
        // The cancelled selection and both idOK are used up, so neither message was left out.
        QVERIFY(benutzer.AlleAntwortenVerbraucht());
    }

    void gleicheNamenAndersGeschriebenesDatum()
    {
        RegisterModell m;
        Register(m, false);
        // Overwrites the date set by Register(). The dates are compared as text, so "14.3.1975"
        // and "14.03.1975" do not match although they name the same day.
        m.SetzeZelle(m.Spalten().GD_S(), 1, "14.3.1975");
        tDicLehrer d;
        tLehrer l;
        l.ID = 1;
        l.Kuerzel = "MÜL";
        l.Nachname = "Müller";
        l.Vorname = "Jürgen";
        l.Geburtsdatum = "14.03.1975";
        d.insert(1, l);
        // Another spelling of the birth date is another teacher; asking twice adds him once.
        QCOMPARE(Lehrerimport::UebernehmeLehrer(m, d, {"mül", "MÜL"}), 1);
        QCOMPARE(m.Lehrerzeilen(), 2);
    }
};

QTEST_GUILESS_MAIN(TestLehrerimport)
#include "TestLehrerimport.moc"
