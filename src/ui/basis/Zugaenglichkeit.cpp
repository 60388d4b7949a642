#include "Zugaenglichkeit.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QSizeGrip>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

// Marks a description that was made from the tooltip, so that a later plain tooltip takes its place again.
const char* const AusTooltip = "zantorBeschreibungAusTooltip";

void BeschreibeNachTooltip(QWidget& w)
{
    const QString tipp = w.toolTip();
    if (Qt::mightBeRichText(tipp)) {
        w.setAccessibleDescription(QTextDocumentFragment::fromHtml(tipp).toPlainText());
        w.setProperty(AusTooltip, true);
    } else if (w.property(AusTooltip).toBool()) {
        // Qt takes a plain tooltip as the description by itself.
        w.setAccessibleDescription(QString());
        w.setProperty(AusTooltip, false);
    }
}

class Tooltipwaechter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::ToolTipChange && objekt->isWidgetType())
            BeschreibeNachTooltip(*static_cast<QWidget*>(objekt));
        return false;
    }
};

QAccessibleInterface* Griff(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("QSizeGrip") && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Grip, QStringLiteral("Größe ändern"));
    return nullptr;
}

} // namespace

namespace Zugaenglichkeit {

void Richte()
{
    static bool gerichtet = false;
    if (gerichtet || !qApp)
        return;
    gerichtet = true;
    qApp->installEventFilter(new Tooltipwaechter(qApp));
    QAccessible::installFactory(Griff);
    for (QWidget* w : QApplication::allWidgets())
        BeschreibeNachTooltip(*w);
}

} // namespace Zugaenglichkeit
