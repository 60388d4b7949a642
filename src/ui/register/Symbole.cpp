/*
 * Turns an icon name and a look number into a QIcon from the program's resources, and builds tool
 * buttons carrying one. Two SVG folders serve the three looks; the grey one is computed anew from
 * the coloured icons at each call.
 */
#include "Symbole.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

namespace Symbole {

const QStringList& Namen()
{
    static const QStringList namen = {
        QStringLiteral("folder_out"),    QStringLiteral("export"),          QStringLiteral("printer"),
        QStringLiteral("folder_out_2"),  QStringLiteral("folder_into_2"),   QStringLiteral("door_exit"),
        QStringLiteral("tools"),         QStringLiteral("indent_increase"), QStringLiteral("indent_decrease"),
        QStringLiteral("save_as"),       QStringLiteral("check"),           QStringLiteral("checks"),
        QStringLiteral("c_clamp"),       QStringLiteral("window_gear"),     QStringLiteral("pdf"),
        QStringLiteral("navigate_cross"), QStringLiteral("delete"),         QStringLiteral("information"),
        QStringLiteral("dictionary"),    QStringLiteral("form"),            QStringLiteral("sizes"),
        QStringLiteral("arrow_into"),    QStringLiteral("calendar_1"),      QStringLiteral("window_close"),
        QStringLiteral("log_in"),        QStringLiteral("download"),        QStringLiteral("spreadsheet_row"),
    };
    return namen;
}

QIcon Symbol(const QString& name, int iconSet)
{
    // Any number but 1 falls to the coloured folder: "pdf" is :/symbole/oc/pdf.svg for 1 and
    // :/symbole/gc/pdf.svg for 0 and 2.
    const QString satz = iconSet == 1 ? QStringLiteral("oc") : QStringLiteral("gc");
    const QIcon farbig(QStringLiteral(":/symbole/") + satz + QLatin1Char('/') + name + QStringLiteral(".svg"));
    if (iconSet != 2)
        return farbig;
    // The monochrome look: the coloured icons in grey, their transparency kept.
    QIcon grau;
    for (const int groesse : {16, 24, 32, 48}) {
        // ARGB32 has the 32 bits per pixel that the cast to QRgb below relies on, and keeps colour
        // apart from alpha, so the alpha can be carried over as it is.
        QImage bild = farbig.pixmap(groesse, groesse).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < bild.height(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < bild.width(); ++x) {
                // qGray weighs the channels: pure red at alpha 128 becomes 87, 87, 87, still at
                // alpha 128.
                const int g = qGray(zeile[x]);
                zeile[x] = qRgba(g, g, g, qAlpha(zeile[x]));
            }
        }
        grau.addPixmap(QPixmap::fromImage(bild));
    }
    return grau;
}

bool SatzVorhanden(int iconSet)
{
    const QString satz = iconSet == 1 ? QStringLiteral("oc") : QStringLiteral("gc");
    // One file answers for the set: looks 0 and 2 both ask for folder_out.svg in the coloured
    // folder, as the grey look is made from it.
    return QFile::exists(QStringLiteral(":/symbole/") + satz + QStringLiteral("/") + Namen().constFirst() + QStringLiteral(".svg"));
}

QToolButton* Werkzeugknopf(QWidget* eltern, const QString& name, const QString& text, const QString& hinweis, const QString& symbol,
                           int iconSet)
{
    auto* knopf = new QToolButton(eltern);
    knopf->setObjectName(name);
    knopf->setText(text);
    knopf->setToolTip(hinweis);
    knopf->setProperty("symbol", symbol);
    knopf->setIcon(Symbol(symbol, iconSet));
    knopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return knopf;
}

} // namespace Symbole
