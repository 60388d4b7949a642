#include "Testdaten.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

/** The form fields of a template as an independent reader (pypdf) sees them: name → field type and states. */
QJsonObject Felder(const QString& vorlage)
{
    const QString skript = QStringLiteral(
        "import json,sys,pypdf\n"
        "r=pypdf.PdfReader(sys.argv[1])\n"
        "out={}\n"
        "for k,v in r.get_fields().items():\n"
        "  out[k]={'ft':str(v.get('/FT')),'states':[],'ff':int(v.get('/Ff',0))}\n"
        "for a in r.pages[0].get('/Annots',[]):\n"
        "  a=a.get_object()\n"
        "  if '/AP' in a and '/T' in a and str(a['/T']) in out:\n"
        "    out[str(a['/T'])]['states']=[str(s) for s in a['/AP']['/N'].keys()]\n"
        "print(json.dumps(out))\n");
    return Testdaten::Python(skript, {vorlage}).object();
}

QString Vorlage(const char* name) { return QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/") + QLatin1String(name); }

QStringList Zeilenfelder(const char* muster)
{
    QStringList namen;
    for (int n = 1; n <= 6; ++n)
        namen << QString::fromLatin1(muster).arg(n);
    return namen;
}

} // namespace

class TestVorlagen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf"))); }

    void feldnamen_data()
    {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("namen");
        const QStringList alle = {"ZOF_Nachname", "ZOF_Vorname", "ZOF_Geburtsdatum", "ZOF_Personalnummer", "ZOF_Schulnummer",
                                  "ZOF_Stundentaktung", "InVertretung", "Unterschrift", "ZOF_Checkbox_Nein", "ZOF_Barcode_Text",
                                  "ZOF_Barcode_9of3"};
        const QStringList buero = {"Dienststelle", "Aktenzeichen", "Datum", "E-Mail-Adresse", "Bearbeiter", "Telefon"};
        const QStringList laaBuero = {"ZOF_Dienststelle", "ZOF_Aktenzeichen", "ZOF_Ort", "ZOF_Bearbeiter", "ZOF_Telefon", "ZOF_Nebenstelle"};
        const QStringList a = Zeilenfelder("FeldA_Input%1.1") + Zeilenfelder("FeldA_Input%1.2");
        const QStringList b = Zeilenfelder("FeldB_Input%1_1");
        const QStringList c = Zeilenfelder("FeldC_Input%1.1");
        QTest::newRow("ZOF-Vorlage") << Vorlage("ZOF-Vorlage.pdf") << alle + buero + a + c;
        QTest::newRow("ZOF-LAA-Vorlage") << Vorlage("ZOF-LAA-Vorlage.pdf") << alle + laaBuero + b;
        QTest::newRow("ZOF-AAC-Vorlage") << Vorlage("ZOF-AAC-Vorlage.pdf") << alle + buero + a + b + c;
    }
    void feldnamen()
    {
        QFETCH(QString, vorlage);
        QFETCH(QStringList, namen);
        const QJsonObject felder = Felder(vorlage);
        QVERIFY2(!felder.isEmpty(), "pypdf liest keine Felder");
        for (const QString& name : namen)
            QVERIFY2(felder.contains(name), qPrintable(name));
        QCOMPARE(felder.value("ZOF_Checkbox_Nein").toObject().value("ft").toString(), QString("/Btn"));
        QVERIFY(felder.value("ZOF_Checkbox_Nein").toObject().value("states").toArray().contains(QJsonValue("/Ja")));
        const QString dienststelle = vorlage.contains("LAA") ? "ZOF_Dienststelle" : "Dienststelle";
        QVERIFY(felder.value(dienststelle).toObject().value("ff").toInt() & 4096); // multi-line
        QCOMPARE(felder.value("FeldA_Input1.1").toObject().value("ft").toString(), vorlage.contains("LAA") ? QString() : QString("/Tx"));
    }
};

QTEST_GUILESS_MAIN(TestVorlagen)
#include "TestVorlagen.moc"
