/*
 * Builds a modal message window from a `tDialogInhalt` and answers with the result number of the
 * pressed button. The constructor has the message page made first, then the button row, and stacks
 * them with a painted line between. Both halves share `HatDetails`: one creates the hidden detail
 * text, the other the button that toggles it. Each answer button ends the dialog through `done()`
 * with its own number, and `reject()` takes the same route with `idCancel`. The list of number and
 * button pairs also serves lookup and the choice of the default button.
 */
#include "TaskDialog.h"

#include "basis/Farben.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A kind without a case falls through to a null icon, and `BaueNachricht` then leaves out the
// symbol label altogether. `mtCustom` ends the same way when the application has no window icon.
QIcon SymbolFuer(TMsgDlgType art, const QStyle* stil)
{
    switch (art) {
    case mtWarning:
        return stil->standardIcon(QStyle::SP_MessageBoxWarning);
    case mtError:
        return stil->standardIcon(QStyle::SP_MessageBoxCritical);
    case mtInformation:
        return stil->standardIcon(QStyle::SP_MessageBoxInformation);
    case mtConfirmation:
        return stil->standardIcon(QStyle::SP_MessageBoxQuestion);
    case mtCustom:
        return QApplication::windowIcon();
    }
    return {};
}

/** What the symbol says, for a screen reader. */
QString SymbolName(TMsgDlgType art)
{
    switch (art) {
    case mtWarning:
        return QStringLiteral("Warnung");
    case mtError:
        return QStringLiteral("Fehler");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Frage");
    case mtCustom:
        break;
    }
    return QString();
}

QLabel* TextFeld(const QString& text, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    // Plain text: a backslash followed by n, or anything that looks like markup, is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

/**
 * The line between the message and its buttons, painted: a line frame would reach a screen reader as a
 * "frame", the role of a window, without a name.
 */
class Trennlinie : public QWidget {
public:
    // Two pixels high because `paintEvent` draws exactly two lines, at y = 0 and y = 1.
    Trennlinie() { setFixedHeight(2); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        maler.setPen(palette().color(QPalette::Mid));
        maler.drawLine(0, 0, width(), 0);
        maler.setPen(palette().color(QPalette::Light));
        maler.drawLine(0, 1, width(), 1);
    }
};

} // namespace

TaskDialog::TaskDialog(const tDialogInhalt& inhalt, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(inhalt.Titel.isEmpty() ? QStringLiteral("ZANTOR") : inhalt.Titel);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    // Neither half has a parent yet; adding them to the layout below hands them to the dialog. The
    // button row must exist before the focus is set further down, since `BaueKnoepfe` fills
    // `m_knoepfe`.
    QWidget* oben = BaueNachricht(inhalt);
    QHBoxLayout* unten = BaueKnoepfe(inhalt);
    auto* linie = new Trennlinie;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(oben, 1);
    layout->addWidget(linie);
    layout->addLayout(unten);
    // The keyboard starts on the first button (Return, Space), not on "mehr ..." before it.
    if (!m_knoepfe.empty())
        m_knoepfe.front().second->setFocus();
    // Wide enough that a path fits on a line or two; a sized-to-content message grows with long texts.
    setMinimumWidth(440);
    // Six pixels per character of the longer text, kept within 440 to 720: 50 characters give 300
    // and so 440, 100 give 600, 200 give 1200 and so 720. The details don't count towards the
    // width.
    if (inhalt.AnInhaltAnpassen) {
        const int laengste = std::max(inhalt.Anweisung.size(), inhalt.Inhalt.size());
        setMinimumWidth(std::clamp(static_cast<int>(laengste) * 6, 440, 720));
    }
}

QWidget* TaskDialog::BaueNachricht(const tDialogInhalt& inhalt)
{
    auto* oben = new QWidget;
    oben->setObjectName(QStringLiteral("Hauptbereich"));
    oben->setAutoFillBackground(true);
    QPalette hell = oben->palette();
    // The page takes the background of input fields (`Base`); the contrast test for the
    // instruction's colour below reads this same value.
    hell.setColor(QPalette::Window, hell.color(QPalette::Base));
    oben->setPalette(hell);

    auto* obenLayout = new QHBoxLayout(oben);
    obenLayout->setContentsMargins(16, 16, 16, 16);
    obenLayout->setSpacing(14);
    const QIcon symbol = SymbolFuer(inhalt.Art, style());
    if (!symbol.isNull()) {
        auto* bild = new QLabel;
        bild->setObjectName(QStringLiteral("Symbol"));
        bild->setPixmap(symbol.pixmap(40, 40));
        bild->setAccessibleName(SymbolName(inhalt.Art));
        bild->setAlignment(Qt::AlignTop);
        obenLayout->addWidget(bild, 0, Qt::AlignTop);
    }
    auto* texte = new QVBoxLayout;
    texte->setSpacing(10);
    const QString anweisungText = Meldungen::Zeilenumbrueche(inhalt.Anweisung);
    const QString inhaltText = Meldungen::Zeilenumbrueche(inhalt.Inhalt);
    if (!anweisungText.isEmpty()) {
        QLabel* anweisung = TextFeld(anweisungText, QStringLiteral("Anweisung"));
        QFont gross = anweisung->font();
        gross.setPointSizeF(gross.pointSizeF() * 1.35);
        anweisung->setFont(gross);
        QPalette blau = anweisung->palette();
        // Dark blue on a light page; on the dark page of a dark design a light blue reads instead.
        QColor farbe(0x00, 0x33, 0x99);
        if (Farben::Kontrast(farbe, hell.color(QPalette::Window)) < 4.5)
            farbe = QColor(0x8A, 0xB4, 0xF8);
        blau.setColor(QPalette::WindowText, farbe);
        anweisung->setPalette(blau);
        texte->addWidget(anweisung);
    }
    if (!inhaltText.isEmpty())
        texte->addWidget(TextFeld(inhaltText, QStringLiteral("Inhalt")));
    if (inhalt.HatDetails) {
        m_details = TextFeld(Meldungen::Zeilenumbrueche(inhalt.Details), QStringLiteral("Details"));
        // Hidden explicitly, so that showing the dialog doesn't reveal it and `isHidden()` gives
        // the right state from the start.
        m_details->setVisible(false);
        texte->addWidget(m_details);
    }
    texte->addStretch(1);
    obenLayout->addLayout(texte, 1);
    // A screen reader reads the whole message when it opens: the dialog is an alert (see Zugaenglichkeit)
    // whose description is its instruction and content, however short ("Zeile einfügen?").
    QStringList gesagt;
    // Empty parts are skipped and line breaks become spaces: "Datei\nfehlt" with "Weiter?" is read
    // as "Datei fehlt Weiter?".
    for (const QString& teil : {anweisungText, inhaltText})
        if (!teil.isEmpty())
            gesagt << QString(teil).replace(QLatin1Char('\n'), QLatin1Char(' '));
    setAccessibleDescription(gesagt.join(QLatin1Char(' ')));
    return oben;
}

QHBoxLayout* TaskDialog::BaueKnoepfe(const tDialogInhalt& inhalt)
{
    auto* unten = new QHBoxLayout;
    unten->setContentsMargins(12, 8, 12, 10);
    if (inhalt.HatDetails) {
        m_erweitern = new QPushButton(Meldungen::MehrText);
        m_erweitern->setObjectName(QStringLiteral("Erweitern"));
        m_erweitern->setFlat(true);
        // Push buttons in a dialog are auto-default and would take over Return once focused; this
        // one leaves Return to the default answer button.
        m_erweitern->setAutoDefault(false);
        connect(m_erweitern, &QPushButton::clicked, this, &TaskDialog::SchalteDetails);
        unten->addWidget(m_erweitern);
    }
    unten->addStretch(1);
    for (const tDialogKnopf& k : inhalt.Knoepfe) {
        auto* knopf = new QPushButton(k.Beschriftung);
        knopf->setMinimumWidth(88);
        // Copied by value for the lambda, which runs long after the loop's reference `k` is gone.
        const int ergebnis = k.Ergebnis;
        connect(knopf, &QPushButton::clicked, this, [this, ergebnis] { done(ergebnis); });
        unten->addWidget(knopf);
        m_knoepfe.emplace_back(ergebnis, knopf);
    }
    if (!m_knoepfe.empty())
        m_knoepfe.front().second->setDefault(true);
    return unten;
}

// Returns the first match if two buttons share a result number, and null if none has it.
QPushButton* TaskDialog::Knopf(int ergebnis) const
{
    for (const auto& [wert, knopf] : m_knoepfe)
        if (wert == ergebnis)
            return knopf;
    return nullptr;
}

// A number that no button answers leaves default and focus as they were.
void TaskDialog::SetzeStandard(int ergebnis)
{
    if (QPushButton* knopf = Knopf(ergebnis)) {
        for (const auto& [wert, k] : m_knoepfe)
            k->setDefault(k == knopf);
        knopf->setFocus();
    }
}

bool TaskDialog::DetailsSichtbar() const
{
    // `isHidden()` reports the explicit setting, so the answer also holds before the dialog is
    // shown, when `isVisible()` would still be false.
    return m_details && !m_details->isHidden();
}

void TaskDialog::reject()
{
    // Escape and closing the window both arrive here. `QDialog::reject()` would end with 0 instead
    // of `idCancel`, and this works even when no Cancel button is offered.
    done(idCancel);
}

// Connected only when there are details, so `m_details` and `m_erweitern` are both set here.
void TaskDialog::SchalteDetails()
{
    const bool zeigen = m_details->isHidden();
    m_details->setVisible(zeigen);
    m_erweitern->setText(zeigen ? Meldungen::WenigerText : Meldungen::MehrText);
    // Fits the window to the text just shown or hidden; the minimum width from the constructor
    // still holds.
    adjustSize();
}
