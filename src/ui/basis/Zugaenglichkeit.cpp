#include "Zugaenglichkeit.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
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

/**
 * A password field as a screen reader may know it: a password text with its name, but no text to read.
 * Qt's own interface of a line edit sends every typed character in its text events, masked or not; without
 * a text interface the bridge passes none of them on, and the field's value is empty while it is masked.
 */
class Passwortzugang : public QAccessibleWidget {
public:
    explicit Passwortzugang(QLineEdit* feld)
        : QAccessibleWidget(feld, QAccessible::EditableText)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        const QLineEdit* feld = static_cast<const QLineEdit*>(widget());
        zustand.passwordEdit = feld->echoMode() != QLineEdit::Normal;
        zustand.editable = !feld->isReadOnly();
        zustand.readOnly = feld->isReadOnly();
        return zustand;
    }

    QString text(QAccessible::Text art) const override
    {
        const QLineEdit* feld = static_cast<const QLineEdit*>(widget());
        if (art == QAccessible::Value)
            return feld->echoMode() == QLineEdit::Normal ? feld->text() : QString(); // shown on purpose: then it may be read
        return QAccessibleWidget::text(art);
    }
};

QAccessibleInterface* Griff(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("QSizeGrip") && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Grip, QStringLiteral("Größe ändern"));
    // The program's messages and questions are alerts: read whole when they open, not only their buttons.
    if (klasse == QLatin1String("TaskDialog") && objekt && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::AlertMessage);
    // A field made for a password (shown in clear only when the user asks) never gets Qt's text interface.
    if (klasse == QLatin1String("QLineEdit"))
        if (auto* feld = qobject_cast<QLineEdit*>(objekt); feld && feld->echoMode() != QLineEdit::Normal)
            return new Passwortzugang(feld);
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

QLineEdit* NeuesPasswortfeld(QWidget* eltern)
{
    auto* feld = new QLineEdit;
    feld->setEchoMode(QLineEdit::Password);
    feld->setParent(eltern);
    return feld;
}

} // namespace Zugaenglichkeit
