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

/**
 * Where a window's results are said: an empty widget that a screen reader knows as a notification, read
 * when it appears.
 */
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

    /** The window's notification, made when it is first needed. */
    static Ansage& Von(QWidget& wer)
    {
        QWidget* fenster = wer.window();
        if (auto* da = fenster->findChild<QWidget*>(QLatin1String(Ansagename), Qt::FindDirectChildrenOnly))
            return *static_cast<Ansage*>(da);
        return *new Ansage(fenster);
    }

    /**
     * What one step of the user sets off is said at once, in one notification: a later text would
     * otherwise cut the earlier one short. `dazu`: what a step set off a moment later joins what was said
     * within the last second.
     */
    void Sage(const QString& text, bool dazu)
    {
        m_offen << text;
        m_dazu = m_dazu || dazu;
        if (m_offen.size() == 1)
            QTimer::singleShot(0, this, [this] { SageOffenes(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    void SageOffenes()
    {
        const QStringList texte = std::exchange(m_offen, {});
        const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
        const QStringList gesagt = std::exchange(m_dazu, false) && jetzt - m_gesagtUm < 1000 ? m_gesagt + texte : texte;
        m_gesagt = texte;
        m_gesagtUm = jetzt;
        // Hidden first, so that the same text is said again.
        hide();
        setAccessibleName(gesagt.join(QLatin1Char(' ')));
        show();
        lower();
    }

    QStringList m_offen;
    bool m_dazu = false;
    QStringList m_gesagt;
    qint64 m_gesagtUm = 0;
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

void Sage(QWidget* wer, const QString& text)
{
    if (wer && !text.isEmpty() && QAccessible::isActive())
        Ansage::Von(*wer).Sage(text, false);
}

void SageDazu(QWidget* wer, const QString& text)
{
    if (wer && !text.isEmpty() && QAccessible::isActive())
        Ansage::Von(*wer).Sage(text, true);
}

} // namespace Zugaenglichkeit
