// Writes an HTML page as an A4 PDF (the fill-in guides of the help folder); run by the build.
//
//     zantor_pdf_aus_html QUELLE.html ZIEL.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform plugin on construction;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    // The program name counts too, so two paths make three.
    if (argumente.size() != 3) {
        std::fprintf(stderr, "Aufruf: zantor_pdf_aus_html QUELLE.html ZIEL.pdf\n");
        return 2;
    }
    QFile quelle(argumente.at(1));
    if (!quelle.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: nicht lesbar\n", qPrintable(argumente.at(1)));
        return 1;
    }
    QTextDocument dokument;
    dokument.setHtml(QString::fromUtf8(quelle.readAll()));

    // Output goes to a temporary file until commit, so a failed run leaves an existing PDF
    // untouched.
    QSaveFile ziel(argumente.at(2));
    if (!ziel.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: nicht beschreibbar\n", qPrintable(argumente.at(2)));
        return 1;
    }
    {
        // The inner block destroys the writer before commit closes its device.
        QPdfWriter pdf(&ziel);
        pdf.setTitle(dokument.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("ZANTOR"));
        // Margins leave 170 by 261 mm of the 210 by 297 mm page.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        dokument.print(&pdf);
    }
    // An earlier write error also makes commit fail, giving exit code 1.
    return ziel.commit() ? 0 : 1;
}
