/*
 * Turns typing, buttons and keys into one signal, Suchen, and leaves the searching to its
 * receiver, which reports the result back through ZeigeStand. Escape and the close button both run
 * through Schliesse. Icons wait for the first showEvent: the constructor only notes on the
 * buttons, as dynamic properties, which icon SetzeSymbole is to give them.
 */
#include "ui/register/Suchleiste.h"

#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/Symbole.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

Suchleiste::Suchleiste(QWidget* eltern)
    : QWidget(eltern)
    , m_feld(new QLineEdit(this))
    , m_stand(new QLabel(this))
{
    setObjectName(QStringLiteral("Suchleiste"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(6, 3, 6, 3);
    auto* beschriftung = new QLabel(QStringLiteral("&Suchen:"), this);
    beschriftung->setBuddy(m_feld);
    m_feld->setObjectName(QStringLiteral("Suchfeld"));
    m_feld->setPlaceholderText(QStringLiteral("Nachname, Vorname oder Personalnummer"));
    Erscheinungsbild::KennzeichnePlatzhalter(*m_feld);
    m_feld->setMinimumWidth(m_feld->fontMetrics().horizontalAdvance(m_feld->placeholderText()) + 40);
    m_feld->installEventFilter(this);
    auto knopf = [this](const QString& name, const QString& text, const QString& hinweis, QStyle::StandardPixmap symbol) {
        auto* k = new QToolButton(this);
        k->setObjectName(name);
        k->setText(text);
        k->setToolTip(hinweis);
        k->setProperty("standardsymbol", int(symbol));
        k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        k->setAutoRaise(true);
        return k;
    };
    QToolButton* weiter =
        knopf(QStringLiteral("Weitersuchen"), QStringLiteral("Weiter"), QStringLiteral("Nächster Treffer (Eingabe, F3)"), QStyle::SP_ArrowDown);
    QToolButton* zurueck = knopf(QStringLiteral("Rueckwaertssuchen"), QStringLiteral("Zurück"),
                                 QStringLiteral("Voriger Treffer (Umschalt+Eingabe, Umschalt+F3)"), QStyle::SP_ArrowUp);
    QToolButton* zu = knopf(QStringLiteral("SucheSchliessen"), QStringLiteral("Schließen"), QStringLiteral("Suchleiste schließen (Esc)"),
                            QStyle::SP_DialogCloseButton);
    zu->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The program's own cross, which shows in every design and follows the chosen symbols.
    zu->setProperty("symbol", QStringLiteral("navigate_cross"));
    // An invalid QVariant removes the property that knopf set, so SetzeSymbole passes over the
    // style's icon for this button and takes its "symbol" name instead.
    zu->setProperty("standardsymbol", QVariant());
    m_stand->setObjectName(QStringLiteral("Suchstand"));
    zeile->addWidget(beschriftung);
    zeile->addWidget(m_feld);
    zeile->addWidget(weiter);
    zeile->addWidget(zurueck);
    zeile->addWidget(m_stand);
    zeile->addStretch(1);
    zeile->addWidget(zu);

    // Typing may stay on the current row, the buttons move off it. With matches in rows 3 and 7
    // and row 3 current, typing finds 3 again, while forward goes to 7, and so does backward,
    // round the top.
    connect(m_feld, &QLineEdit::textEdited, this, [this](const QString& text) { emit Suchen(text, true, true); });
    connect(weiter, &QToolButton::clicked, this, [this] { emit Suchen(Text(), true, false); });
    connect(zurueck, &QToolButton::clicked, this, [this] { emit Suchen(Text(), false, false); });
    connect(zu, &QToolButton::clicked, this, &Suchleiste::Schliesse);
    hide();
}

void Suchleiste::showEvent(QShowEvent* ereignis)
{
    // Runs before the bar is painted, so its first picture has the icons already; the flag spares
    // later show events the work.
    if (!m_mitSymbolen)
        SetzeSymbole();
    QWidget::showEvent(ereignis);
}

void Suchleiste::SetzeSymbole()
{
    m_mitSymbolen = true;
    m_feld->setClearButtonEnabled(true);
    for (QToolButton* k : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        const QVariant standard = k->property("standardsymbol");
        if (standard.isValid())
            k->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(standard.toInt())));
        // A symbol set chosen since has given the cross its icon already.
        else if (k->icon().isNull() && k->property("symbol").isValid())
            k->setIcon(Symbole::Symbol(k->property("symbol").toString(), 0));
    }
}

QString Suchleiste::Text() const
{
    return m_feld->text();
}

void Suchleiste::Oeffne()
{
    // Shown first, because a hidden field cannot take the focus at once. With the bar already open
    // this just brings focus and selection back, and typing replaces the old text.
    show();
    m_feld->setFocus(Qt::ShortcutFocusReason);
    m_feld->selectAll();
}

void Suchleiste::ZeigeStand(int nummer, int anzahl)
{
    // The empty field is tested before the count: a cleared search also arrives with 0 matches and
    // must not read as a failed one.
    if (Text().trimmed().isEmpty())
        m_stand->clear();
    else if (anzahl == 0)
        m_stand->setText(QStringLiteral("Keine Lehrkraft gefunden"));
    else
        m_stand->setText(QStringLiteral("%1 von %2").arg(nummer).arg(anzahl));
}

void Suchleiste::Schliesse()
{
    // Hiding the focused field makes Qt pass the focus on. The signal follows, so that the
    // window's answer, focus to the register, has the last word.
    hide();
    emit Geschlossen();
}

bool Suchleiste::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Qt offers a possible shortcut key to the focused field as ShortcutOverride first. Accepting
    // it there makes the key arrive as an ordinary KeyPress, and only that one acts, so a stroke
    // searches once.
    if (objekt == m_feld && (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::ShortcutOverride)) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        const bool rueckwaerts = taste->modifiers() & Qt::ShiftModifier;
        const int k = taste->key();
        const bool naechster = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F3;
        if (naechster || k == Qt::Key_Escape) {
            // Taken here before the window's own keys see them.
            if (ereignis->type() == QEvent::ShortcutOverride) {
                ereignis->accept();
                return true;
            }
            if (k == Qt::Key_Escape)
                Schliesse();
            else
                emit Suchen(Text(), !rueckwaerts, false);
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}
