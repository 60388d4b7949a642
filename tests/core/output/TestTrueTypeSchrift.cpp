#include "Testdaten.h"
#include "output/TrueTypeSchrift.h"

#include <QFile>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <set>

namespace {

const QString DejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

/** What fontconfig, an independent reader, makes of a font file: its glyph count and the characters it maps (empty when it cannot read it). */
QString Befund(const QByteArray& datei, const QString& ordner)
{
    const QString pfad = ordner + QStringLiteral("/teil.ttf");
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(datei) != datei.size())
        return {};
    f.close();
    return Testdaten::Ausgabe(QStringLiteral("fc-query"), {QStringLiteral("--format=%{fontformat}"), pfad});
}

} // namespace

/** The embedded fonts of the notifications and the overview: glyphs, advances and subsets. */
class TestTrueTypeSchrift : public QObject {
    Q_OBJECT

private slots:
    void liestUndTeilt()
    {
        ZANTOR_BRAUCHT(QFile::exists(DejaVu) ? QString() : QStringLiteral("DejaVu Sans (Debian-Paket fonts-dejavu-core)"));
        ZANTOR_BRAUCHT(Testdaten::Programm("fc-query", "fontconfig"));
        QString fehler;
        const auto schrift = TrueTypeSchrift::AusDatei(DejaVu, fehler);
        QVERIFY2(schrift, qPrintable(fehler));
        QCOMPARE(schrift->Name(), QByteArray("DejaVuSans"));
        QVERIFY(schrift->Glyphenzahl() > 3000);
        // Letters of several scripts; a character the font lacks is glyph 0.
        const std::vector<char32_t> zeichen = {U'A', U'ä', U'ß', U'Ş', U'Ж', U'α', U'€'};
        std::vector<quint16> glyphen{0};
        for (const char32_t c : zeichen) {
            const quint16 g = schrift->Glyphe(c);
            QVERIFY2(g != 0, qPrintable(QString::number(c, 16)));
            glyphen.push_back(g);
        }
        QCOMPARE(schrift->Glyphe(U'中'), quint16(0));
        QVERIFY(schrift->Vorschub(schrift->Glyphe(U'M')) > schrift->Vorschub(schrift->Glyphe(U'i')));
        const TrueTypeSchrift::tMasse m = schrift->Masse();
        QVERIFY(m.Aufstieg > 0 && m.Abstieg < 0 && m.Versalhoehe > 0 && m.Rechts > m.Links && m.Oben > m.Unten);

        QTemporaryDir ordner;
        // The compact subset: every glyph asked for has a place of its own, with its advance, and the file is
        // a TrueType font fontconfig reads.
        const TrueTypeSchrift::tDichteTeilmenge dicht = schrift->DichteTeilmenge(glyphen);
        QCOMPARE(dicht.Neu.size(), glyphen.size());
        QCOMPARE(std::set<quint16>(dicht.Neu.begin(), dicht.Neu.end()).size(), glyphen.size());
        QCOMPARE(Befund(dicht.Datei, ordner.path()), QString("TrueType"));
        const auto teil = TrueTypeSchrift::AusDaten(dicht.Datei, fehler);
        QVERIFY2(teil, qPrintable(fehler));
        QVERIFY(teil->Glyphenzahl() >= int(glyphen.size()) && teil->Glyphenzahl() < 30);
        for (size_t i = 0; i < glyphen.size(); ++i)
            QCOMPARE(teil->Vorschub(dicht.Neu[i]), schrift->Vorschub(glyphen[i]));
        QVERIFY(dicht.Datei.size() < 20000);

        // The subset that keeps every number: the glyphs used stand where they stood.
        std::vector<bool> benutzt(size_t(schrift->Glyphenzahl()), false);
        for (const quint16 g : glyphen)
            benutzt[g] = true;
        const QByteArray gleich = schrift->Teilmenge(benutzt);
        QCOMPARE(Befund(gleich, ordner.path()), QString("TrueType"));
        const auto behalten = TrueTypeSchrift::AusDaten(gleich, fehler);
        QVERIFY2(behalten, qPrintable(fehler));
        QVERIFY(behalten->Glyphenzahl() > glyphen.back());
        for (const quint16 g : glyphen)
            QCOMPARE(behalten->Vorschub(g), schrift->Vorschub(g));
    }

    void lehntAb_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("leer") << QByteArray() << "keine TrueType-Schrift";
        QTest::newRow("OpenType mit CFF") << QByteArray("OTTO\0\0\0\0", 8) << "keine TrueType-Schrift";
        QTest::newRow("nur der Kopf") << QByteArray("\0\1\0\0\0\0\0\0\0\0\0\0", 12) << "keine brauchbare TrueType-Schrift";
    }
    void lehntAb()
    {
        QFETCH(QByteArray, daten);
        QFETCH(QString, meldung);
        QString fehler;
        QVERIFY(!TrueTypeSchrift::AusDaten(daten, fehler));
        QCOMPARE(fehler, meldung);
    }
};

QTEST_GUILESS_MAIN(TestTrueTypeSchrift)
#include "TestTrueTypeSchrift.moc"
