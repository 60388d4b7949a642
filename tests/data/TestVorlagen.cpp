/*
 * Checks the PDF form templates for the fields that are expected in them and for a clean layout.
 * Small Python scripts read a template with pypdf and print JSON, which the C++ side compares with
 * lists of names or with an empty list of faults. Reading goes through a separate PDF library, so
 * the templates are judged independently of any code that fills them in.
 */
#include "Testdaten.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

/** The form fields of a template as an independent reader (pypdf) sees them: name → field type and states. */
QJsonObject Felder(const QString& vorlage)
{
    // The states are the keys of the normal appearance, which for a check box are the names of its
    // states. They are collected from the first page only, and a widget whose own /T is not a full
    // field name leaves the list empty. Missing flags count as 0.
    const QString skript = QStringLiteral("import json,sys,pypdf\n"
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

/**
 * What is wrong with a template's layout, as pypdf reads it: a field that crosses the line of a frame
 * drawn on the page (a field inside a frame keeps a point from its lines), a single-line field lower
 * than its font size plus three points, a field off the page.
 */
QStringList Layoutfehler(const QString& vorlage)
{
    // Frames are found as "x y w h re S" in the page content, so only rectangles stroked at once
    // count. "50 700 200 40 re S" becomes the corners 50, 700, 250, 740, and a field inside must
    // stay within 51 to 249 and 701 to 739. A field that encloses a frame completely is accepted.
    // A 10 point font needs a height of 13; size 0, which means automatic, and multi-line fields
    // (flag 4096) are exempt. Font and flags come from the parent if the widget has no /DA of its
    // own.
    const QString skript =
        QStringLiteral("import json,re,sys,pypdf\n"
                       "r=pypdf.PdfReader(sys.argv[1])\n"
                       "p=r.pages[0]\n"
                       "inhalt=p.get_contents().get_data().decode('latin-1')\n"
                       "rahmen=[tuple(map(float,m.groups())) for m in re.finditer(r'([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) re S',inhalt)]\n"
                       "rahmen=[(x,y,x+w,y+h) for x,y,w,h in rahmen]\n"
                       "breite,hoehe=float(p.mediabox.width),float(p.mediabox.height)\n"
                       "fehler=[]\n"
                       "for a in p['/Annots']:\n"
                       "  a=a.get_object()\n"
                       "  if a.get('/Subtype')!='/Widget': continue\n"
                       "  name=str(a['/T']) if '/Parent' not in a else str(a['/Parent'].get_object()['/T'])+'.'+str(a['/T'])\n"
                       "  x1,y1,x2,y2=[float(v) for v in a['/Rect']]\n"
                       "  if x1<0 or y1<0 or x2>breite or y2>hoehe: fehler.append(name+' liegt nicht auf der Seite')\n"
                       "  for f in rahmen:\n"
                       "    schneidet=x1<f[2] and x2>f[0] and y1<f[3] and y2>f[1]\n"
                       "    innen=x1>=f[0]+1 and y1>=f[1]+1 and x2<=f[2]-1 and y2<=f[3]-1\n"
                       "    if schneidet and not innen and not (x1<=f[0] and y1<=f[1] and x2>=f[2] and y2>=f[3]):\n"
                       "      fehler.append(name+' kreuzt den Rahmen %g %g %g %g'%f)\n"
                       "  feld=a if '/Parent' not in a or '/DA' in a else a['/Parent'].get_object()\n"
                       "  da=re.search(r'([\\d.]+) Tf',str(feld.get('/DA','')))\n"
                       "  mehrzeilig=int(feld.get('/Ff',0))&4096\n"
                       "  if da and float(da.group(1))>0 and not mehrzeilig and y2-y1<float(da.group(1))+3:\n"
                       "    fehler.append(name+' ist %g hoch für Schrift %s'%(y2-y1,da.group(1)))\n"
                       "print(json.dumps(fehler))\n");
    QStringList fehler;
    for (const QJsonValue& f : Testdaten::Python(skript, {vorlage}).array())
        fehler << f.toString();
    return fehler;
}

QString Vorlage(const char* name)
{
    // ZANTOR_QUELLEN has to be a string literal, since it is joined to the path at compile time.
    // The templates are thus read from the source tree.
    return QStringLiteral(ZANTOR_QUELLEN "/data/vorlagen/") + QLatin1String(name);
}

// Puts 1 to 6 in place of %1, so "FeldA_Input%1.1" yields "FeldA_Input1.1" to "FeldA_Input6.1". A
// digit must not follow the %1 directly, as QString::arg would read both as one two-digit marker.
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
    // Both checks hand their script to Python, so the module is asked for once, before the first
    // of them runs.
    void initTestCase() { ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf"))); }

    void feldnamen_data()
    {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("namen");
        const QStringList alle = {"ZOF_Nachname", "ZOF_Vorname",  "ZOF_Geburtsdatum",  "ZOF_Personalnummer", "ZOF_Schulnummer", "ZOF_Stundentaktung",
                                  "InVertretung", "Unterschrift", "ZOF_Checkbox_Nein", "ZOF_Barcode_Text",   "ZOF_Barcode_9of3"};
        const QStringList buero = {"Dienststelle", "Aktenzeichen", "Datum", "E-Mail-Adresse", "Bearbeiter", "Telefon"};
        // The LAA template names its office fields differently and has the B rows in place of A
        // and C; the AAC template combines the usual office fields with all three groups.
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
        // Tested first, so that an unreadable template is reported as such and not as a missing
        // name. The loop below then looks in one direction only: fields beyond the list do not
        // fail the case.
        QVERIFY2(!felder.isEmpty(), "pypdf liest keine Felder");
        for (const QString& name : namen)
            QVERIFY2(felder.contains(name), qPrintable(name));
        QCOMPARE(felder.value("ZOF_Checkbox_Nein").toObject().value("ft").toString(), QString("/Btn"));
        // A check box is ticked by the exact name of its state, so a renamed state would break the
        // ticking although the field is still there.
        QVERIFY(felder.value("ZOF_Checkbox_Nein").toObject().value("states").toArray().contains(QJsonValue("/Ja")));
        const QString dienststelle = vorlage.contains("LAA") ? "ZOF_Dienststelle" : "Dienststelle";
        QVERIFY(felder.value(dienststelle).toObject().value("ff").toInt() & 4096); // multi-line
        // A missing key gives an empty string on the way through toObject() and toString(). For
        // the LAA template the line therefore demands that the field is absent, for the others
        // that it is a text field.
        QCOMPARE(felder.value("FeldA_Input1.1").toObject().value("ft").toString(), vorlage.contains("LAA") ? QString() : QString("/Tx"));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("vorlage");
        // The file name doubles as the row's tag, which names the faulty template in the test
        // output.
        for (const char* v : {"ZOF-Vorlage.pdf", "ZOF-LAA-Vorlage.pdf", "ZOF-AAC-Vorlage.pdf"})
            QTest::newRow(v) << Vorlage(v);
    }
    void layout()
    {
        QFETCH(QString, vorlage);
        // Compared with an empty list instead of tested for emptiness, so one run covers all the
        // rules for a template together.
        QCOMPARE(Layoutfehler(vorlage), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestVorlagen)
#include "TestVorlagen.moc"
