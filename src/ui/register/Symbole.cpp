#include "Symbole.h"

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
    const QString satz = iconSet == 1 ? QStringLiteral("oc") : QStringLiteral("gc");
    return QIcon(QStringLiteral(":/symbole/") + satz + QLatin1Char('/') + name + QStringLiteral(".svg"));
}

} // namespace Symbole
