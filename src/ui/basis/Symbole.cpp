#include "Symbole.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace Symbole {

const QStringList& Namen()
{
    static const QStringList namen = {
        QStringLiteral("folder_out"),
        QStringLiteral("export"),
        QStringLiteral("printer"),
        QStringLiteral("folder_out_2"),
        QStringLiteral("folder_into_2"),
        QStringLiteral("door_exit"),
        QStringLiteral("tools"),
        QStringLiteral("indent_increase"),
        QStringLiteral("indent_decrease"),
        QStringLiteral("save_as"),
        QStringLiteral("check"),
        QStringLiteral("checks"),
        QStringLiteral("c_clamp"),
        QStringLiteral("window_gear"),
        QStringLiteral("pdf"),
        QStringLiteral("navigate_cross"),
        QStringLiteral("delete"),
        QStringLiteral("information"),
        QStringLiteral("dictionary"),
        QStringLiteral("form"),
        QStringLiteral("sizes"),
        QStringLiteral("arrow_into"),
        QStringLiteral("calendar_1"),
        QStringLiteral("window_close"),
        QStringLiteral("log_in"),
        QStringLiteral("download"),
        QStringLiteral("spreadsheet_row"),
        QStringLiteral("undo"),
        QStringLiteral("redo"),
        QStringLiteral("find"),
        QStringLiteral("chart"),
    };
    return namen;
}

QIcon Symbol(const QString& name, int iconSet)
{
    // Set 2 ("Monochrom") shows the windows as designed (the coloured collection) until the icon store
    // replaces its images.
    const QString satz = iconSet == 1 ? QStringLiteral("oc") : QStringLiteral("gc");
    return QIcon(QStringLiteral(":/symbole/") + satz + QLatin1Char('/') + name + QStringLiteral(".svg"));
}

QIcon AusSvg(const QString& svg)
{
    QSvgRenderer bild(svg.toUtf8());
    if (!bild.isValid())
        return QIcon();
    QIcon symbol;
    for (const int groesse : {16, 24, 32, 48}) {
        QPixmap pixel(groesse, groesse);
        pixel.fill(Qt::transparent);
        QPainter maler(&pixel);
        bild.render(&maler);
        maler.end();
        symbol.addPixmap(pixel);
    }
    return symbol;
}

QToolButton* Werkzeugknopf(QWidget* eltern, const QString& name, const QString& text, const QString& hinweis, const QString& symbol, int iconSet)
{
    auto* knopf = new QToolButton(eltern);
    knopf->setObjectName(name);
    knopf->setText(text);
    knopf->setToolTip(hinweis);
    // A dialog's buttons in a tool bar are in its tab chain all the same (a tool bar's buttons are not by
    // themselves), and a screen reader names them without the mnemonic's "&" and tells their hint in words.
    knopf->setFocusPolicy(Qt::StrongFocus);
    knopf->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    knopf->setAccessibleDescription(QTextDocumentFragment::fromHtml(hinweis).toPlainText());
    knopf->setProperty("symbol", symbol);
    knopf->setIcon(Symbol(symbol, iconSet));
    knopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return knopf;
}

} // namespace Symbole
