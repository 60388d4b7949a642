/*
 * Turns tables into CSV, HTML, RTF, XLS and PDF and lets independent readers (Python modules,
 * unrtf, the poppler tools, LibreOffice) say what arrived, so that an exporter is not checked by
 * its own logic. The usual path is: Tabelle() builds a tUebersicht, an exporter makes bytes of it,
 * Schreibe() puts them into the temporary folder the tests share, and the reader's JSON or text is
 * compared with the texts that went in. For PDFs, Woerter(), Wortboxen() and Tinte() reduce a file
 * to words, word positions and dark pixels, which makes the export comparable with the same table
 * painted by Qt. Further tests cover number and formula detection, the stored print layout and the
 * table taken from a register. Foreign programs are asked for with ZANTOR_BRAUCHT before they are
 * used.
 */
#include "Testdaten.h"
#include "basis/TextRoutinen.h"
#include "output/PdfFormular.h"
#include "output/Standardexport.h"
#include "output/Uebersicht.h"
#include "output/UebersichtDruck.h"
#include "output/UebersichtFormate.h"
#include "register/RegisterModell.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

/** A small overview with the texts that trip exporters: umlauts, ß, quotes, ";", line breaks, Ł and €. */
const QList<QStringList> Texte = {
    {"#", "Langname", "Stunden", "Hinweis(e)", "Nr."},
    {"1", "Müller-Lüdenscheidt", "12,5", "Fehler: \"falsch\"; bitte prüfen", "0321"},
    {"2", "Weiß", "7", "Zeile 1\nZeile 2", ""},
    {"3", "Łukasz €", "-3", "", "B1234565"},
};

// Builds the table the exporters get: row 0 becomes the bold header and each column is 80 wide.
// The texts need at least two rows and four columns, because cell [1][3] is coloured without a
// check; the HTML test looks for exactly these colours.
tUebersicht Tabelle(const QList<QStringList>& texte = Texte)
{
    tUebersicht u;
    for (qsizetype z = 0; z < texte.size(); ++z) {
        std::vector<tUebersichtZelle> zeile;
        for (const QString& t : texte.at(z)) {
            tUebersichtZelle zelle;
            zelle.Text = t;
            zelle.Fett = z == 0;
            zeile.push_back(zelle);
        }
        u.Zeilen.push_back(zeile);
    }
    // The column count comes from the header row alone, so a longer row further down would have
    // cells without a width.
    u.Breiten.assign(size_t(texte.first().size()), 80);
    u.Zeilen[1][3].Hintergrund = QColor(Qt::red);
    u.Zeilen[1][3].Schriftfarbe = QColor(Qt::white);
    return u;
}

// Writes the bytes under the given name in the test folder, replacing a file of that name, and
// returns the full path for the reading program. The file is closed when f goes out of scope, so
// the content is on disk before the caller starts that program.
QString Schreibe(const QTemporaryDir& ordner, const QString& name, const QByteArray& inhalt)
{
    const QString pfad = ordner.filePath(name);
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
    return pfad;
}

/** The words of a PDF as pdftotext reads them, sorted: the same text wherever a writer puts its lines. */
QStringList Woerter(const QString& pdf)
{
    // The "-" sends the text to standard output instead of a file beside the PDF. Duplicates are
    // kept, so a word printed twice by one writer and once by the other still makes two lists
    // differ.
    QStringList w = Testdaten::Ausgabe(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    w.sort();
    return w;
}

/** A word of a PDF as pdftotext places it: its left and right edge in points and its text. */
struct tWortbox {
    // Both edges count from the left side of the page, so a width limit can be tested directly
    // against Bis.
    double Von = 0, Bis = 0;
    QString Text;
};

/** The words of a PDF with their boxes (pdftotext -bbox), and the width of its first page. */
QList<tWortbox> Wortboxen(const QString& pdf, double& seitenbreite)
{
    // The output is HTML-like text with one page element per page and one word element per word,
    // which the two expressions below take apart.
    const QString boxen = Testdaten::Ausgabe(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // match() stops at the first page element, hence the width of the first page. Without a match
    // the captured text is empty and the width becomes 0, which the LibreOffice check treats as a
    // failure.
    seitenbreite = QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\"")).match(boxen).captured(1).toDouble();
    // Captures xMin, xMax and the text; yMin is matched but not kept. The text part may not
    // contain "<", which works because pdftotext writes that character as an entity.
    static const QRegularExpression wortbox(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QList<tWortbox> woerter;
    // The entities for "<" and ">" are turned back because the wide register has "<>" in a hint,
    // and that word is later searched for literally.
    for (const QRegularExpressionMatch& treffer : wortbox.globalMatch(boxen))
        woerter.append(
            {treffer.captured(1).toDouble(), treffer.captured(2).toDouble(),
             treffer.captured(3).replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))});
    return woerter;
}

/** How many pixels of each page are dark when the PDF is rendered at 50 dpi (one count per page). */
QList<qsizetype> Tinte(const QString& pdf)
{
    // One entry per page, so the list's length is also the page count. A PDF that cannot be
    // rendered gives an empty list.
    QList<qsizetype> seiten;
    QByteArray bild;
    QProcess p;
    // Without an output name pdftoppm writes the pages one after another to standard output; -gray
    // makes each pixel one byte, which the arithmetic below relies on.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"), pdf});
    p.waitForFinished(60000);
    bild = p.readAllStandardOutput();
    // One PGM per page: "P5\n<w> <h>\n255\n" and the pixels.
    qsizetype i = 0;
    // Each round reads one picture, starting at its "P5". With the header "P5\n585 414\n255\n",
    // the text between i + 3 and kopf is "585 414\n", giving the sizes 585 and 414; the pixels
    // start 4 bytes after kopf and run for 585 * 414 = 242190 bytes, and the next picture starts
    // right behind them.
    while (i < bild.size()) {
        const qsizetype kopf = bild.indexOf("255\n", i);
        // simplified() removes the line break after the height, so that the split gives just the
        // two sizes.
        const QList<QByteArray> mass = bild.mid(i + 3, kopf - i - 3).simplified().split(' ');
        if (kopf < 0 || mass.size() < 2)
            break;
        const qsizetype anfang = kopf + 4, laenge = mass[0].toLongLong() * mass[1].toLongLong();
        // The cast matters where char is signed: a white pixel, 255, would otherwise be -1 and
        // count as dark. Grey values from 160 upwards, such as the pale rims of smoothed letters,
        // are left out.
        seiten << std::count_if(bild.begin() + anfang, bild.begin() + anfang + laenge, [](char c) { return quint8(c) < 160; });
        i = anfang + laenge;
    }
    return seiten;
}

// Turns the readers' JSON, an array of rows of strings, into the shape of Texte so that QCOMPARE
// can compare both at once. A cell that is not a string would become an empty text.
QList<QStringList> AlsListe(const QJsonDocument& json)
{
    QList<QStringList> zeilen;
    for (const QJsonValue& z : json.array()) {
        QStringList zeile;
        for (const QJsonValue& zelle : z.toArray())
            zeile << zelle.toString();
        zeilen << zeile;
    }
    return zeilen;
}

} // namespace

// QtTest runs each private slot as a test; a slot with a partner ending in _data runs once per row
// that the partner adds. The tests share m_ordner, which is deleted with the object, so file names
// must differ wherever an earlier file is still needed.
class TestUebersicht : public QObject {
    Q_OBJECT
    QTemporaryDir m_ordner;

private slots:
    /** Which cell texts the workbook writes as numbers: the register's own shape, nothing a number would change. */
    void zahlenImArbeitsblatt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zahl");
        // Compared only when zahl is true; the 0.0 in the other rows is a filler.
        QTest::addColumn<double>("wert");
        QTest::newRow("ganz") << "12" << true << 12.0;
        QTest::newRow("Komma") << "12,5" << true << 12.5;
        QTest::newRow("negativ") << "-3" << true << -3.0;
        QTest::newRow("null") << "0" << true << 0.0;
        QTest::newRow("minus null") << "-0,25" << true << -0.25;
        // Fifteen significant digits is the most a double carries for every decimal number. This
        // row and the next mark that border: one digit more and the cell has to stay text.
        QTest::newRow("15 Stellen") << "123456789012345" << true << 123456789012345.0;
        QTest::newRow("16 Stellen") << "1234567890123456" << false << 0.0;
        QTest::newRow("sechs Nachkommastellen") << "1,123456" << true << 1.123456;
        QTest::newRow("sieben Nachkommastellen") << "1,1234567" << false << 0.0;
        // As a number 007 would turn into 7 and lose its zeros, which matters for personnel
        // numbers and the like. A single zero, alone or before the comma, is still a number, as
        // the rows "0" and "-0,25" show.
        QTest::newRow("führende Null") << "007" << false << 0.0;
        QTest::newRow("Komma ohne Ziffern") << "1," << false << 0.0;
        QTest::newRow("nur Komma") << ",5" << false << 0.0;
        QTest::newRow("Punkt") << "1.5" << false << 0.0;
        QTest::newRow("Plus") << "+1" << false << 0.0;
        QTest::newRow("Minus allein") << "-" << false << 0.0;
        QTest::newRow("Leerzeichen") << " 1" << false << 0.0;
        // These are Arabic-Indic digits, which Unicode also classes as digits; a test such as
        // QChar::isDigit() would accept them, but the cell has to stay text.
        QTest::newRow("andere Ziffern") << "١٢" << false << 0.0;
        QTest::newRow("Datum") << "01.02.1970" << false << 0.0;
        QTest::newRow("leer") << "" << false << 0.0;
    }
    void zahlenImArbeitsblatt()
    {
        QFETCH(QString, text);
        QFETCH(bool, zahl);
        QFETCH(double, wert);
        // The result is an optional: no value means that the cell remains text. The value is
        // dereferenced only after the first comparison has passed, since QCOMPARE leaves the
        // function on failure.
        const auto gelesen = UebersichtFormate::AlsZahl(text);
        QCOMPARE(gelesen.has_value(), zahl);
        if (zahl)
            QCOMPARE(*gelesen, wert);
    }

    void csvLiestSichZurueck()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("python3"), QStringLiteral("python3")));
        const QByteArray csv = UebersichtFormate::AlsCsv(Tabelle());
        QVERIFY(csv.startsWith("\xEF\xBB\xBF")); // spreadsheets take it as Unicode
        // The separator, two quotes and the line end in a row can only come from a last cell that
        // is empty, as in the row of "Weiß".
        QVERIFY(csv.contains(";\"\"\r\n"));      // an empty cell is quoted
        const QString pfad = Schreibe(m_ordner, "liste.csv", csv);
        // The encoding utf-8-sig swallows the byte order mark, which would otherwise stick to the
        // first cell "#". With newline='' Python leaves line ends alone, so the break inside
        // "Zeile 1\nZeile 2" reaches the csv module as it was written.
        const auto gelesen =
            AlsListe(Testdaten::Python("import csv,json,sys\n"
                                       "print(json.dumps(list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),delimiter=';'))))",
                                       {pfad}));
        QCOMPARE(gelesen, Texte);
    }

    // A cell that a spreadsheet would take for a formula gets an apostrophe in front. The deciding
    // rows are "-Bach" and "-3,5": both begin with a minus, but the second is a plain number and
    // must be written unchanged.
    void formelnBleibenText_data()
    {
        QTest::addColumn<QString>("zelle");
        QTest::addColumn<QString>("geschrieben");
        QTest::newRow("Gleichheitszeichen") << "=HYPERLINK(\"http://x\")"
                                            << "'=HYPERLINK(\"http://x\")";
        QTest::newRow("Plus") << "+1+1"
                              << "'+1+1";
        QTest::newRow("Minus als Text") << "-Bach"
                                        << "'-Bach";
        QTest::newRow("At") << "@SUMME(A1)"
                            << "'@SUMME(A1)";
        QTest::newRow("Tabulator") << "\t=1"
                                   << "'\t=1";
        QTest::newRow("negative Zahl") << "-3,5"
                                       << "-3,5";
        QTest::newRow("gewöhnlicher Name") << "Müller"
                                           << "Müller";
    }
    void formelnBleibenText()
    {
        QFETCH(QString, zelle);
        // QTEST compares with the column of that name in the current data row, here the text with
        // or without its apostrophe.
        QTEST(UebersichtFormate::OhneFormel(zelle), "geschrieben");
        tUebersicht u;
        u.Breiten = {40};
        // A table of one row and one cell, with default colours and both flags off, so that the
        // exported text begins with this cell.
        u.Zeilen.push_back({{zelle, {}, {}, false, false}});
        QFETCH(QString, geschrieben);
        // The first three bytes are the byte order mark; without cutting them off startsWith()
        // would never match.
        const QString csv = QString::fromUtf8(UebersichtFormate::AlsCsv(u).mid(3));
        // CsvFeld() does the quoting on the expected side as well, so the line checks the
        // apostrophe and the line end without repeating the quoting rules: the HYPERLINK cell, for
        // one, contains quotes itself.
        QVERIFY2(csv.startsWith(TextRoutinen::CsvFeld(geschrieben, true) + "\r\n"), qPrintable(csv));
        // In plain text a tab inside a cell is written as a blank, so the cell "\t=1" is expected
        // as an apostrophe, a blank and "=1".
        QVERIFY(UebersichtFormate::AlsText(u).startsWith(QString(geschrieben).replace('\t', ' ')));
    }

    void htmlLiestSichZurueck()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("python3"), QStringLiteral("python3")));
        const QByteArray html = UebersichtFormate::AlsHtml(Tabelle(), "Übersicht");
        // Special characters as entities: the page is plain ASCII.
        QVERIFY(std::all_of(html.begin(), html.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
        QVERIFY(html.contains("M&uuml;ller-L&uuml;denscheidt"));
        // The colours of cell [1][3] from Tabelle(), red behind white, in the notation of a style
        // attribute.
        QVERIFY(html.contains("background-color:#ff0000;color:#ffffff"));
        QVERIFY(html.contains("font-family: 'Tahoma'"));
        const QString pfad = Schreibe(m_ordner, "liste.htm", html);
        // The parser collects text only between the start and end of a cell: s.t is None
        // elsewhere, so the white space between tags is ignored. A br element counts as a line
        // break, entities are resolved by convert_charrefs, and no-break spaces are removed, so
        // that a cell holding nothing else reads as empty.
        const auto gelesen = AlsListe(Testdaten::Python("import json,sys\n"
                                                        "from html.parser import HTMLParser\n"
                                                        "class P(HTMLParser):\n"
                                                        "  def __init__(s):\n"
                                                        "    super().__init__(convert_charrefs=True); s.z=[]; s.t=None\n"
                                                        "  def handle_starttag(s,tag,a):\n"
                                                        "    if tag=='tr': s.z.append([])\n"
                                                        "    if tag in('td','th'): s.t=''\n"
                                                        "    if tag=='br' and s.t is not None: s.t+='\\n'\n"
                                                        "  def handle_endtag(s,tag):\n"
                                                        "    if tag in('td','th'): s.z[-1].append(s.t.replace('\\xa0','')); s.t=None\n"
                                                        "  def handle_data(s,d):\n"
                                                        "    if s.t is not None: s.t+=d\n"
                                                        "p=P(); p.feed(open(sys.argv[1],encoding='utf-8').read()); print(json.dumps(p.z))",
                                                        {pfad}));
        QCOMPARE(gelesen, Texte);
    }

    void rtfUndWordLesenSichZurueck()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("python3"), QStringLiteral("python3")));
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("unrtf"), QStringLiteral("unrtf")));
        const QByteArray rtf = UebersichtFormate::AlsRtf(Tabelle());
        // Characters beyond ASCII have to be written as RTF escapes; a raw byte would be read in
        // whatever code page the reader assumes.
        QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
        QVERIFY(rtf.contains("\\trhdr")); // the header row repeats on every page
        // The same RTF bytes go out under both names; the second stands for the Word export, which
        // is RTF with another ending.
        for (const char* name : {"liste.rtf", "liste.doc"}) {
            // unrtf's HTML output keeps every character (its text output only has the replacements).
            const QString text = Testdaten::Python("import html,json,re,subprocess,sys\n"
                                                   "h=subprocess.run(['unrtf','--html',sys.argv[1]],capture_output=True).stdout.decode()\n"
                                                   "h=h[h.find('<body'):]\n"
                                                   "print(json.dumps([html.unescape(re.sub('<[^>]+>','',h))]))",
                                                   {Schreibe(m_ordner, name, rtf)})
                                     .array()
                                     .first()
                                     .toString();
            // The search for each text starts where the previous one was found, so the texts must
            // appear in the table's order, not just somewhere. It starts again at 0 for each file.
            qsizetype pos = 0;
            // Cells are split at line breaks because RTF has a control word there and unrtf makes
            // a tag of it, which the script strips; "Zeile 1" and "Zeile 2" are therefore looked
            // up separately.
            for (const QStringList& zeile : Texte)
                for (const QString& zelle : zeile)
                    for (const QString& teil : zelle.split('\n', Qt::SkipEmptyParts)) {
                        const qsizetype gefunden = text.indexOf(teil, pos);
                        QVERIFY2(gefunden >= 0, qPrintable(name + QStringLiteral(": ") + teil + QStringLiteral("\n") + text));
                        pos = gefunden;
                    }
        }
    }

    void xlsLiestSichZurueck()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("xlrd"), QStringLiteral("python3-xlrd")));
        const QString pfad = Schreibe(m_ordner, "liste.xls", UebersichtFormate::AlsXls(Tabelle(), "Mehrarbeit"));
        // xlrd fills the font and format lists only with formatting_info=True; without it the
        // lookup of the header's bold flag would fail. The type is that of row 1, column 2, the
        // cell "12,5".
        const QJsonObject gelesen = Testdaten::Python("import json,sys,xlrd\n"
                                                      "b=xlrd.open_workbook(sys.argv[1],formatting_info=True); s=b.sheet_by_index(0)\n"
                                                      "werte=[[s.cell_value(z,k) for k in range(s.ncols)] for z in range(s.nrows)]\n"
                                                      "fett=[b.font_list[b.xf_list[s.cell_xf_index(0,k)].font_index].bold for k in range(s.ncols)]\n"
                                                      "print(json.dumps({'name':s.name,'werte':werte,'fett':fett,'typ':s.cell_type(1,2)}))",
                                                      {pfad})
                                        .object();
        QCOMPARE(gelesen["name"].toString(), QStringLiteral("Mehrarbeit"));
        const QJsonArray werte = gelesen["werte"].toArray();
        QCOMPARE(werte.size(), Texte.size());
        for (qsizetype z = 0; z < Texte.size(); ++z)
            for (qsizetype k = 0; k < Texte[z].size(); ++k) {
                // The value decides how it is compared. The number 12.5 is printed as "12.5" and
                // gets its comma back, and 7.0 is printed as "7", so both match the register's
                // texts.
                const QJsonValue w = werte[z].toArray()[k];
                const QString erwartet = Texte[z][k];
                // Numbers of the register arrive as numbers, everything else (leading zeros too) as text.
                if (w.isDouble())
                    QCOMPARE(QString::number(w.toDouble()).replace('.', ','), erwartet);
                else
                    QCOMPARE(w.toString(), erwartet);
            }
        QCOMPARE(werte[1].toArray()[2].toDouble(), 12.5);
        QCOMPARE(werte[1].toArray()[4].toString(), QStringLiteral("0321"));
        QCOMPARE(gelesen["typ"].toInt(), 2); // XL_CELL_NUMBER
        for (const QJsonValue f : gelesen["fett"].toArray())
            QCOMPARE(f.toInt(), 1);
    }

    void grosseXlsMitFortsetzungenUndDifat()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("xlrd"), QStringLiteral("python3-xlrd")));
        // About 13 MB: more FAT sectors than the header holds (DIFAT), shared strings over many
        // CONTINUE records, and one long text with characters outside Latin-1 across record borders.
        QList<QStringList> texte = {QStringList()};
        // 23 columns, as many as the wide register further down has.
        for (int k = 0; k < 23; ++k)
            texte[0] << QStringLiteral("Spalte %1").arg(k);
        // Row and column are part of the text, so no two of the 276000 cells below the header are
        // equal and the shared string table cannot shrink by merging them.
        for (int z = 1; z <= 12000; ++z) {
            QStringList zeile;
            for (int k = 0; k < 23; ++k)
                zeile << QStringLiteral("Zeile %1 Spalte %2 Müller-Lüdenscheidt").arg(z).arg(k);
            texte << zeile;
        }
        QString lang;
        // Eight characters per round make 7200 in all. They need two bytes each because Ł, ź and €
        // lie outside Latin-1, so the text takes 14400 bytes, more than the 8224 a single record
        // of this format can hold.
        for (int i = 0; i < 900; ++i)
            lang += QStringLiteral("Łódź €%1 ").arg(i % 10);
        // The header is row 0, so index 5000 is also the row the Python script leaves out of its
        // comparison and returns separately as "lang".
        texte[5000][7] = lang;
        const QByteArray xls = UebersichtFormate::AlsXls(Tabelle(texte), "Mehrarbeit");
        // Makes sure that the test reaches the case it is for: the file header lists 109 FAT
        // sectors, each covering 128 sectors of 512 bytes, which is enough for 7143424 bytes.
        // Beyond that the DIFAT is needed.
        QVERIFY(xls.size() > 8'000'000);
        // The export writes the same workbook straight into its file, its sheet in pieces.
        QString fehler;
        const QString datei = QDir(m_ordner.path()).filePath("export.xls");
        // The letter 'E' selects the workbook here. AlsXls() receives neither layout nor time, so
        // the byte comparison below also demands that neither leaves a trace in the exported file,
        // and that the export names its sheet "Mehrarbeit" itself.
        QVERIFY2(Standardexport::SchreibeDatei(Tabelle(texte), QLatin1Char('E'), datei, tDrucklayout(), QDateTime::currentDateTime(), fehler),
                 qPrintable(fehler));
        QFile geschrieben(datei);
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        QVERIFY(geschrieben.readAll() == xls);
        // The comparison runs inside Python and only the number of wrong cells comes back, which
        // spares sending all the cells through JSON.
        const QJsonObject gelesen =
            Testdaten::Python("import json,sys,xlrd\n"
                              "b=xlrd.open_workbook(sys.argv[1]); s=b.sheet_by_index(0)\n"
                              "falsch=[(z,k) for z in range(1,s.nrows) for k in range(s.ncols)\n"
                              "        if (z,k)!=(5000,7) and s.cell_value(z,k)!='Zeile %d Spalte %d Müller-Lüdenscheidt'%(z,k)]\n"
                              "print(json.dumps({'zeilen':s.nrows,'spalten':s.ncols,'falsch':len(falsch),'lang':s.cell_value(5000,7)}))",
                              {Schreibe(m_ordner, "gross.xls", xls)})
                .object();
        // 12000 rows and the header.
        QCOMPARE(gelesen["zeilen"].toInt(), 12001);
        QCOMPARE(gelesen["spalten"].toInt(), 23);
        QCOMPARE(gelesen["falsch"].toInt(), 0);
        QCOMPARE(gelesen["lang"].toString(), lang);
    }

    void pdfMitSeitenUndKopfzeile()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf")));
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")));
        QList<QStringList> texte = {Texte.first()};
        // Ninety rows do not fit on one page, so page numbers and the repeated header can be
        // checked on at least two.
        for (int z = 1; z <= 90; ++z)
            texte << QStringList{QString::number(z), QStringLiteral("Weiß %1").arg(z), "12,5", "", ""};
        QString fehler;
        const QString titel = QStringLiteral("Standard PDF-Export: /tmp/liste.pdf");
        // The date and time are fixed because they are printed on each page and searched for below
        // as "14.12.2026" and "09:05".
        const auto pdf =
            UebersichtDruck::AlsPdf(Tabelle(texte), tDrucklayout(), titel, "Kestrabor", QDateTime(QDate(2026, 12, 14), QTime(9, 5)), fehler);
        QVERIFY2(pdf, qPrintable(fehler));
        // In memory (the clipboard's way) and straight into a file being saved (the export's way).
        const QString imSpeicher = Schreibe(m_ordner, "liste.pdf", *pdf);
        const QString gespeichert = QDir(m_ordner.path()).filePath("datei.pdf");
        QSaveFile datei(gespeichert);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QVERIFY2(UebersichtDruck::SchreibePdf(datei, Tabelle(texte), tDrucklayout(), titel, "Kestrabor", QDateTime(QDate(2026, 12, 14), QTime(9, 5)),
                                              fehler),
                 qPrintable(fehler));
        // QSaveFile writes to a temporary file and gives it its final name only here; before the
        // commit there would be nothing to read under gespeichert.
        QVERIFY(datei.commit());
        // A device that takes nothing is a failure, with a reason.
        QBuffer nurLesen;
        nurLesen.open(QIODevice::ReadOnly);
        // Removes any earlier message, so that the text checked below must come from this failed
        // call.
        fehler.clear();
        QVERIFY(!UebersichtDruck::SchreibePdf(nurLesen, Tabelle(texte), tDrucklayout(), titel, "Kestrabor", QDateTime::currentDateTime(), fehler));
        QVERIFY(fehler.startsWith(QStringLiteral("Die PDF-Datei kann nicht geschrieben werden")));
        for (const QString& pfad : {imSpeicher, gespeichert}) {
            // With strict=True pypdf reports errors in the file's structure instead of working
            // around them, and extracting the text of each page makes it follow the references to
            // the page contents and fonts.
            const QJsonObject info =
                Testdaten::Python("import json,sys,pypdf\n"
                                  "r=pypdf.PdfReader(sys.argv[1], strict=True); m=r.metadata\n"
                                  "[p.extract_text() for p in r.pages]  # every object where the cross-reference table says\n"
                                  "print(json.dumps({'autor':m.author,'ersteller':m.creator,'titel':m.title,'seiten':len(r.pages)}))",
                                  {pfad})
                    .object();
            QCOMPARE(info["autor"].toString(), QStringLiteral("Kestrabor"));
            QCOMPARE(info["ersteller"].toString(), QStringLiteral("Kestrabor"));
            QCOMPARE(info["titel"].toString(), titel);
            const int seiten = info["seiten"].toInt();
            QVERIFY(seiten >= 2);
            for (int s = 1; s <= seiten; ++s) {
                // Equal values for -f and -l limit the output to one page, so a header found here
                // belongs to page s.
                const QString text = Testdaten::Ausgabe("pdftotext", {"-f", QString::number(s), "-l", QString::number(s), "-layout", pfad, "-"});
                QVERIFY2(text.contains("Mehrarbeitsübersicht") && text.contains("14.12.2026") && text.contains("09:05"), qPrintable(text));
                // The total has to be right on page 1 already, although it is only known once the
                // rows have been divided into pages. The expected number comes from pypdf, not
                // from the exporter.
                QVERIFY(text.contains(QStringLiteral("Seite %1 von %2").arg(s).arg(seiten)));
                QVERIFY(text.contains("Langname")); // the header row on every page
            }
            const QString alles = Testdaten::Ausgabe("pdftotext", {"-layout", pfad, "-"});
            // The blank after the number keeps rows apart: without it "Weiß 1" would also be found
            // in "Weiß 10" and a lost row 1 would go unnoticed.
            for (int z = 1; z <= 90; ++z)
                QVERIFY2(alles.contains(QStringLiteral("Weiß %1 ").arg(z)), qPrintable(QString::number(z)));
        }
    }

    /**
     * The exported PDF against the same overview drawn by Qt's painter (as the printer gets it): the same
     * pages, the same words, as much ink on every page, every font embedded; in the program's cell font,
     * in a font of another kind, with more different characters than a font of outlines takes, and with a
     * character no font has.
     */
    void pdfWieGedruckt_data()
    {
        QTest::addColumn<QString>("schrift");
        QTest::addColumn<QString>("besonders");
        QTest::addRow("Standard") << QString() << QString();
        QTest::addRow("andere Schrift") << "Arial" << QString();
        QString viele;
        // The three ranges give 64 + 127 + 64 = 255 different characters, to which the table's
        // other texts add more.
        for (char16_t c = 0xC0; c < 0x100; ++c) // Latin-1 letters
            viele += QChar(c);
        for (char16_t c = 0x100; c < 0x17F; ++c) // Latin Extended-A
            viele += QChar(c);
        for (char16_t c = 0x410; c < 0x450; ++c) // Cyrillic
            viele += QChar(c);
        QTest::addRow("viele Zeichen") << "Arial" << viele;
        // U+E000 belongs to Unicode's private use area, where no character is standardised.
        QTest::addRow("ohne Glyphe") << QString() << QStringLiteral("Privat\uE000zeichen");
    }

    void pdfWieGedruckt()
    {
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")));
        QFETCH(QString, schrift);
        QFETCH(QString, besonders);
        tDrucklayout l;
        if (!schrift.isEmpty())
            l.Schriftart = l.Titelschrift = schrift;
        QList<QStringList> texte = Texte;
        // Spreads the special text over the rows in slices of 40 characters, chosen by z % 8. Of
        // the 255 characters row 1 gets those from 40, row 6 the last 15 from 240, and row 7
        // nothing, since mid() past the end is empty. The short text with the private character
        // appears only where z % 8 is 0, for example in row 8.
        for (int z = 1; z <= 70; ++z)
            texte << QStringList{QString::number(z), QStringLiteral("Weiß %1").arg(z), QStringLiteral("%1,5").arg(z % 9),
                                 besonders.mid(z % 8 * 40, 40), QStringLiteral("B%1").arg(1234560 + z)};
        tUebersicht u = Tabelle(texte);
        u.Breiten[1] = 140; // the long name stays on one line
        // The table starts with the four rows of Texte, so index 5 is the row with z = 2.
        u.Zeilen[5][2].Hintergrund = QColor(Qt::yellow);
        u.Zeilen[5][2].Schriftfarbe = QColor(Qt::darkBlue);
        for (auto& zeile : u.Zeilen)
            zeile[0].Rechtsbuendig = zeile[2].Rechtsbuendig = true;
        for (auto& zelle : u.Zeilen[7]) // a transparent colour paints nothing
            zelle.Hintergrund = QColor(Qt::transparent);
        // The text "Weiß 5" in a transparent colour: the comparisons of words and ink below
        // require the export and the painter to treat it alike.
        u.Zeilen[8][1].Schriftfarbe = QColor(Qt::transparent);
        const QDateTime jetzt(QDate(2026, 12, 15), QTime(10, 30));
        QString fehler;
        const auto eigen = UebersichtDruck::AlsPdf(u, l, QStringLiteral("Vergleich"), QStringLiteral("Kestrabor"), jetzt, fehler);
        QVERIFY2(eigen, qPrintable(fehler));
        const QString exportiert = Schreibe(m_ordner, QStringLiteral("export-%1.pdf").arg(QTest::currentDataTag()), *eigen);
        const QString gedruckt = m_ordner.filePath(QStringLiteral("druck-%1.pdf").arg(QTest::currentDataTag()));
        {
            // The inner block ends the writer's life, and with it the writing of the file, before
            // the tools open it. The page is set up before Drucke() starts painting, because the
            // layout has to be in force for the first page.
            QPdfWriter drucker(gedruckt);
            drucker.setResolution(300);
            UebersichtDruck::RichteSeiteEin(drucker, l);
            QVERIFY(UebersichtDruck::Drucke(drucker, u, l, jetzt));
        }
        QCOMPARE(Woerter(exportiert), Woerter(gedruckt));
        QVERIFY2(Woerter(exportiert).contains(QStringLiteral("Müller-Lüdenscheidt")), qPrintable(Woerter(exportiert).join(' ')));
        // The page counts are compared before the loop, which indexes both lists with the same s.
        const QList<qsizetype> soll = Tinte(gedruckt), ist = Tinte(exportiert);
        QCOMPARE(ist.size(), soll.size());
        QVERIFY(soll.size() >= 2);
        // The ink may differ by a twentieth per page, since the two writers place and smooth
        // glyphs slightly differently: for 12000 dark pixels up to 600 more or fewer pass. The
        // check finds missing backgrounds, lines or glyph shapes that a comparison of words cannot
        // see.
        for (qsizetype s = 0; s < soll.size(); ++s)
            QVERIFY2(std::abs(ist[s] - soll[s]) <= soll[s] / 20, qPrintable(QStringLiteral("Seite %1: %2 / %3").arg(s + 1).arg(ist[s]).arg(soll[s])));
        // pdffonts prints two heading lines before the fonts; mid(2) drops them.
        const QStringList schriften = Testdaten::Ausgabe(QStringLiteral("pdffonts"), {exportiert}).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!schriften.isEmpty());
        // Read from the end of the line, because font names and types vary in length: the object
        // number and generation, then the columns uni and sub with either value, and before them
        // emb, which must be "yes".
        for (const QString& zeile : schriften)
            QVERIFY2(zeile.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))), qPrintable(zeile));
    }

    /**
     * A register as wide as a school's (23 columns, long names in many scripts, hints of several checks),
     * printed and exported on landscape A4: every text at least 8 pt, nothing beyond the page's margins,
     * every word there (long names and hints wrap inside their columns).
     */
    void breitesRegisterBleibtLesbar_data()
    {
        QTest::addColumn<QList<int>>("breiten");
        // As wide as the register shows them on a screen: far wider than the page.
        QTest::newRow("breiter als die Seite") << QList<int>{30, 220, 170, 80, 90, 60, 50, 30, 50, 30, 50, 30,
                                                             50, 30,  50,  30, 50, 30, 50, 60, 40, 40, 420};
        // Narrow on the screen (zoomed out, or squeezed by hand): the page has room, the columns do not.
        QTest::newRow("schmale Spalten") << QList<int>(23, 28);
    }
    void breitesRegisterBleibtLesbar()
    {
        ZANTOR_BRAUCHT(Testdaten::PythonModul(QStringLiteral("pypdf"), QStringLiteral("python3-pypdf")));
        ZANTOR_BRAUCHT(Testdaten::Programm(QStringLiteral("pdftotext"), QStringLiteral("poppler-utils")));
        // Six columns here, six months with two columns each and five at the end make 23, the
        // number of widths in each data row.
        QStringList kopf = {"#", "Langname", "Vorname", "Geb.-Dat.", "ZOF.-Nr.", "V.-Schl."};
        for (const char* monat : {"26/02", "26/03", "26/04", "26/05", "26/06", "26/07"})
            kopf << monat << "M.";
        kopf << "Su."
             << "Status"
             << "SdU"
             << "AAC"
             << "Hinweis(e)";
        // Latin with Vietnamese and Turkish letters, Greek and Cyrillic, so the fonts have to
        // cover several scripts within one table. Each name is used ten times in the 60 rows.
        const QList<QStringList> namen = {
            {"Müller-Lüdenscheidt-Oberhausen", "Anna-Katharina Sophie"},
            {"Παπαδοπούλου", "Αικατερίνη"},
            {"Nguyễn Thị", "Minh Khai"},
            {"Çelik Yılmaz", "Ayşe Gül"},
            {"Шевченко", "Олександра"},
            {"Weiß", "Jürgen"},
        };
        QList<QStringList> texte = {kopf};
        for (int z = 1; z <= 60; ++z) {
            const QStringList& name = namen.at(z % namen.size());
            QStringList zeile = {QString::number(z), name[0], name[1], "03.07.1971", QStringLiteral("%1").arg(1000000000 + z * 7919), "1"};
            for (int m = 0; m < 6; ++m)
                zeile << QStringLiteral("%1,5").arg((z + m) % 12) << (m % 2 ? "U" : "");
            // Every third row carries the long hint, which has to wrap inside its column; the
            // others leave it empty, so rows of different height follow each other.
            zeile << "61,0"
                  << "erfasst"
                  << "X"
                  << "" << (z % 3 ? QString() : "Personalnummer: Länge <> 10; Vergütungsschlüssel fehlt; Abrechungszeitraum prüfen");
            texte << zeile;
        }
        tUebersicht u = Tabelle(texte);
        QFETCH(QList<int>, breiten);
        // Replaces the uniform widths from Tabelle(); the list must have one entry per column.
        u.Breiten.assign(breiten.begin(), breiten.end());
        // Column 0 is the running number and column 18, after six and twelve others, the sum.
        for (auto& zeile : u.Zeilen)
            for (int s : {0, 18})
                zeile[size_t(s)].Rechtsbuendig = true;
        const tDrucklayout l;
        const QDateTime jetzt(QDate(2026, 12, 15), QTime(8, 30));
        QString fehler;
        const auto eigen = UebersichtDruck::AlsPdf(u, l, QStringLiteral("Übersicht"), QStringLiteral("Kestrabor"), jetzt, fehler);
        QVERIFY2(eigen, qPrintable(fehler));
        const QString exportiert = Schreibe(m_ordner, QStringLiteral("breit-export.pdf"), *eigen);
        const QString gedruckt = m_ordner.filePath(QStringLiteral("breit-druck.pdf"));
        {
            QPdfWriter drucker(gedruckt);
            drucker.setResolution(300);
            UebersichtDruck::RichteSeiteEin(drucker, l);
            QVERIFY(UebersichtDruck::Drucke(drucker, u, l, jetzt));
        }
        QStringList erwartet; // every word of the table, split after hyphens as a line may break there
        // The look-behind splits after a hyphen without removing it:
        // "Müller-Lüdenscheidt-Oberhausen" gives "Müller-", "Lüdenscheidt-" and "Oberhausen", each
        // of which is found whether or not the line broke there.
        for (const QStringList& zeile : texte)
            for (const QString& zelle : zeile)
                for (const QString& wort : zelle.split(QRegularExpression(QStringLiteral("\\s+|(?<=-)")), Qt::SkipEmptyParts))
                    erwartet << wort;
        erwartet.removeDuplicates();
        for (const QString& pdf : {exportiert, gedruckt}) {
            // The size of every text as it reaches the page: the font size times the scale of its matrices.
            const QJsonObject befund =
                Testdaten::Python(
                    "import json,sys,pypdf\n"
                    "r=pypdf.PdfReader(sys.argv[1])\n"
                    "def mal(a,b): return [a[0]*b[0]+a[1]*b[2],a[0]*b[1]+a[1]*b[3],a[2]*b[0]+a[3]*b[2],a[2]*b[1]+a[3]*b[3],"
                    "a[4]*b[0]+a[5]*b[2]+b[4],a[4]*b[1]+a[5]*b[3]+b[5]]\n"
                    "groessen=[]\n"
                    "def sieh(text,cm,tm,schrift,groesse):\n"
                    "    if text.strip():\n"
                    "        m=mal(tm,cm); groessen.append(groesse*abs(m[0]*m[3]-m[1]*m[2])**0.5)\n"
                    "for p in r.pages: p.extract_text(visitor_text=sieh)\n"
                    "b=r.pages[0].mediabox\n"
                    "print(json.dumps({'kleinste':min(groessen),'anzahl':len(groessen),'breite':float(b.width),'hoehe':float(b.height)}))",
                    {pdf})
                    .object();
            // Guards the minimum below: a smallest size taken from a handful of texts would say
            // little about the page.
            QVERIFY2(befund["anzahl"].toInt() > 100, qPrintable(pdf));
            // A little under 8, so that rounding in the matrices does not fail a text of exactly 8
            // pt.
            QVERIFY2(befund["kleinste"].toDouble() >= 7.99, qPrintable(QStringLiteral("%1: %2 pt").arg(pdf).arg(befund["kleinste"].toDouble())));
            QCOMPARE(qRound(befund["breite"].toDouble()), 842); // landscape A4
            QCOMPARE(qRound(befund["hoehe"].toDouble()), 595);
            // Every word inside the margins (10 mm), as pdftotext finds its box.
            double seitenbreite = 0;
            const QList<tWortbox> woerter = Wortboxen(pdf, seitenbreite);
            QString alleWoerter;
            for (const tWortbox& w : woerter) {
                // 10 mm are about 28.3 pt. With one point of tolerance a word may lie between 27.3
                // and 814.7 on the 842 pt wide page.
                QVERIFY2(w.Von >= 28.3 - 1 && w.Bis <= 842 - 28.3 + 1,
                         qPrintable(QStringLiteral("%1: %2 (%3–%4)").arg(pdf, w.Text).arg(w.Von).arg(w.Bis)));
                alleWoerter += QLatin1Char(' ') + w.Text;
            }
            QVERIFY(woerter.size() > 100);
            // The search is for a part of the joined text, so a piece such as "Müller-" is also
            // found inside an unbroken name.
            for (const QString& wort : erwartet)
                QVERIFY2(alleWoerter.contains(wort), qPrintable(QStringLiteral("%1: %2").arg(pdf, wort)));
        }

        // The files a school opens in its word processor: LibreOffice lays them out itself, in the fonts it
        // has (Debian draws Tahoma as DejaVu Sans); every word is whole and on the page, each page as wide
        // as the file asks.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            ZANTOR_FEHLT(QStringLiteral("LibreOffice (soffice, Debian-Paket libreoffice-writer-nogui)"));
        const QDir lo(m_ordner.filePath(QStringLiteral("lo")));
        // Creates the folder lo along with pdf inside it; this must come first, because Schreibe()
        // does not create folders.
        QVERIFY(lo.mkpath(QStringLiteral("pdf")));
        // The base names differ although two files have the same content: LibreOffice names each
        // PDF after the base name, and equal ones would overwrite each other.
        const QStringList dateien = {
            Schreibe(m_ordner, QStringLiteral("lo/breit-rtf.rtf"), UebersichtFormate::AlsRtf(u)),
            Schreibe(m_ordner, QStringLiteral("lo/breit-word.doc"), UebersichtFormate::AlsRtf(u)),
            Schreibe(m_ordner, QStringLiteral("lo/breit-html.htm"), UebersichtFormate::AlsHtml(u, QStringLiteral("Übersicht")))};
        QProcess office;
        office.setProcessChannelMode(QProcess::MergedChannels);
        // A profile of its own in the test folder keeps the run apart from the user's settings and
        // from an office that is already open. One call converts the three files.
        office.start(QStringLiteral("soffice"),
                     QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(lo.filePath(QStringLiteral("profil"))).toString(),
                                 QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                 lo.filePath(QStringLiteral("pdf"))} +
                         dateien);
        QVERIFY(office.waitForFinished(240000));
        // Output and error messages arrive merged, to be shown if one of the PDFs is missing.
        const QString bericht = QString::fromUtf8(office.readAll());
        for (const QString& datei : dateien) {
            const QString pdf = lo.filePath(QStringLiteral("pdf/") + QFileInfo(datei).completeBaseName() + QStringLiteral(".pdf"));
            QVERIFY2(QFileInfo::exists(pdf), qPrintable(bericht));
            double seitenbreite = 0;
            const QList<tWortbox> boxen = Wortboxen(pdf, seitenbreite);
            QVERIFY2(seitenbreite > 0, qPrintable(pdf));
            QString woerter;
            for (const tWortbox& w : boxen) {
                // Only the right edge of the page is tested here, not the margins, and against the
                // width of each file's own page, since LibreOffice does the layout.
                QVERIFY2(w.Bis <= seitenbreite, qPrintable(QStringLiteral("%1: %2 (%3–%4)").arg(pdf, w.Text).arg(w.Von).arg(w.Bis)));
                woerter += QLatin1Char(' ') + w.Text;
            }
            // Missing words are collected first, so that a failure names them together instead of
            // stopping at the first.
            QStringList fehlen;
            for (const QString& wort : erwartet)
                if (!woerter.contains(wort))
                    fehlen << wort;
            QVERIFY2(fehlen.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(pdf, fehlen.join(QStringLiteral(" · ")))));
        }
    }

    void drucklayoutWirdGespeichert()
    {
        // The values differ from the defaults where it counts: a default layout is landscape and
        // prints the date, so a field that was not stored would come back changed. The umlaut in
        // the title and the fraction in the margin test how text and numbers are written.
        tDrucklayout l;
        l.Titel = "Übersicht Süd";
        l.Querformat = false;
        l.RandLinks = 12.5;
        l.Schriftart = "DejaVu Sans";
        l.DatumZeigen = false;
        const QString datei = m_ordner.filePath("Druckeinstellungen.ini");
        QVERIFY(UebersichtDruck::SpeichereLayout(l, datei));
        QVERIFY(UebersichtDruck::LadeLayout(datei) == l);
        // A missing file is not an error but yields the default layout.
        QVERIFY(UebersichtDruck::LadeLayout(m_ordner.filePath("fehlt.ini")) == tDrucklayout());
    }

    void ausDemRegister()
    {
        RegisterModell m;
        m.SetUpsgMA(Testdaten::Monate(), 0);
        // The count includes the header, row 0, so the names fill rows 1 to 3.
        m.SetzeZeilenzahl(4);
        const tSpalten& s = m.Spalten();
        const QStringList namen = {"Zander", "Adler", "Weiß"};
        for (int z = 1; z <= 3; ++z)
            m.SetzeZelle(s.NN_S(), z, namen.at(z - 1));
        m.SetzeKaestchen(s.UV_S(), 1, true);
        m.SetzeKaestchen(s.UV_S(), 3, false);
        m.SetzeZeileVersteckt(2, true); // filtered out: not in the overview
        const tUebersicht u = Uebersicht::AusRegister(m);
        // The header, "Zander" and "Weiß" remain. Hidden rows leave no gap, so register row 3
        // becomes row 2 of the overview, and row numbers of the two must not be mixed.
        QCOMPARE(u.Zeilenzahl(), 3);
        QCOMPARE(u.Spaltenzahl(), m.Spaltenzahl());
        QCOMPARE(u.Text(0, s.NN_S()), m.Zelle(s.NN_S(), 0));
        QVERIFY(u.Zeilen[0][size_t(s.NN_S())].Fett);
        QCOMPARE(u.Text(1, s.NN_S()), QStringLiteral("Zander"));
        QCOMPARE(u.Text(2, s.NN_S()), QStringLiteral("Weiß"));
        // A ticked box becomes the text "X" and an unticked one an empty text, so the exporters
        // need no notion of boxes.
        QCOMPARE(u.Text(1, s.UV_S()), QStringLiteral("X"));
        QCOMPARE(u.Text(2, s.UV_S()), QString());
    }
};

// Unlike a main function without GUI this one creates a GUI application, which Qt needs for the
// fonts used when painting into a QPdfWriter.
QTEST_MAIN(TestUebersicht)
#include "TestUebersicht.moc"
