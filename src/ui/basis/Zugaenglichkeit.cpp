#include "Zugaenglichkeit.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QLineEdit>
#include <QSizeGrip>
#include <QTextDocumentFragment>
#include <QTimer>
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

/** Where a window's results are said: an empty widget that a screen reader knows as a notification. */
const char* const Ansagename = "zantorAnsage";

class Ansage : public QWidget {
public:
    explicit Ansage(QWidget* fenster)
        : QWidget(fenster)
    {
        setObjectName(QLatin1String(Ansagename));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

QAccessibleInterface* Griff(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("QWidget") && objekt && objekt->objectName() == QLatin1String(Ansagename))
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Notification);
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

namespace {

void SageIn(QWidget* wer, const QString& text, bool dazu)
{
    if (!wer || text.isEmpty() || !QAccessible::isActive())
        return;
    QWidget* fenster = wer->window();
    auto* ansage = fenster->findChild<QWidget*>(QLatin1String(Ansagename), Qt::FindDirectChildrenOnly);
    if (!ansage)
        ansage = new Ansage(fenster);
    // What one step of the user sets off is said at once, in one notification: a later text would
    // otherwise cut the earlier one short.
    QStringList offen = ansage->property("zantorOffen").toStringList();
    offen << text;
    ansage->setProperty("zantorOffen", offen);
    if (dazu)
        ansage->setProperty("zantorDazu", true);
    if (offen.size() > 1)
        return;
    QTimer::singleShot(0, ansage, [ansage] {
        const QStringList texte = ansage->property("zantorOffen").toStringList();
        const bool anhaengen = ansage->property("zantorDazu").toBool();
        ansage->setProperty("zantorOffen", QStringList());
        ansage->setProperty("zantorDazu", false);
        const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
        QStringList gesagt = texte;
        if (anhaengen && jetzt - ansage->property("zantorGesagtUm").toLongLong() < 1000)
            gesagt = ansage->property("zantorGesagt").toStringList() + texte;
        ansage->setProperty("zantorGesagt", texte);
        ansage->setProperty("zantorGesagtUm", jetzt);
        // A notification is read when it appears: hidden first, the same text is said again.
        ansage->hide();
        ansage->setAccessibleName(gesagt.join(QLatin1Char(' ')));
        ansage->show();
        ansage->lower();
    });
}

} // namespace

void Sage(QWidget* wer, const QString& text)
{
    SageIn(wer, text, false);
}

void SageDazu(QWidget* wer, const QString& text)
{
    SageIn(wer, text, true);
}

} // namespace Zugaenglichkeit
