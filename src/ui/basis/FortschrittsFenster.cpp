/*
 * Builds the progress window and moves it forward as the work calls Schritt once per step. The
 * constructor sets range, texts and the optional button; Schritt then changes the detail line and
 * the bar. Cancelling only sets m_abgebrochen: the running work has to ask Abgebrochen() between
 * steps and stop by itself. Nothing here runs the event loop, so a click arrives only when the
 * caller lets events be processed.
 */
#include "FortschrittsFenster.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfProgress::TfProgress(int maximum, const QString& ueberschrift, const QString& schrift, QWidget* besitzer, bool abbrechbar)
    : QWidget(besitzer, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TfProgress"));
    // Closing only hides the window, so the object can still be asked for its state afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(524, abbrechbar ? 140 : 104);
    if (!schrift.isEmpty()) {
        QFont f = font();
        f.setFamily(schrift);
        setFont(f);
    }

    LHinweis = new QLabel(ueberschrift);
    LHinweis->setObjectName(QStringLiteral("LHinweis"));
    QFont gross = LHinweis->font();
    gross.setPixelSize(16);
    LHinweis->setFont(gross);
    QPalette blau = LHinweis->palette();
    blau.setColor(QPalette::WindowText, Qt::blue);
    LHinweis->setPalette(blau);

    LDetail = new QLabel;
    LDetail->setObjectName(QStringLiteral("LDetail"));
    LDetail->setTextFormat(Qt::PlainText);

    ProgressBar = new QProgressBar;
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // A negative maximum becomes 0. Qt draws the range 0 to 0 as a busy indicator, and Schritt
    // then stays at 0.
    ProgressBar->setRange(0, std::max(maximum, 0));
    // A new QProgressBar holds -1, one below its minimum; without this line the first Schritt
    // would only reach 0.
    ProgressBar->setValue(ProgressBar->minimum());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->addWidget(LHinweis);
    layout->addWidget(LDetail);
    layout->addWidget(ProgressBar);
    if (abbrechbar) {
        BAbbrechen = new QPushButton(QStringLiteral("Abbrechen"));
        BAbbrechen->setObjectName(QStringLiteral("BAbbrechen"));
        BAbbrechen->setToolTip(QStringLiteral("Die Arbeit beenden; was sie ändern sollte, bleibt wie vorher"));
        connect(BAbbrechen, &QPushButton::clicked, this, [this] {
            m_abgebrochen = true;
            BAbbrechen->setEnabled(false);
            LDetail->setText(QStringLiteral("Wird abgebrochen …"));
        });
        auto* knoepfe = new QHBoxLayout;
        knoepfe->addStretch();
        knoepfe->addWidget(BAbbrechen);
        layout->addLayout(knoepfe);
    }

    if (besitzer) {
        const QRect mitte = besitzer->window()->frameGeometry();
        // Needs the size fixed above. With the owner's centre at (800, 500) and a size of 524 x
        // 104, rect().center() is (261, 51), so the window goes to (539, 449).
        move(mitte.center() - rect().center());
    }
}

void TfProgress::keyPressEvent(QKeyEvent* ereignis)
{
    // Once the button is disabled, Escape no longer cancels and takes the normal path.
    if (BAbbrechen && BAbbrechen->isEnabled() && ereignis->key() == Qt::Key_Escape) {
        BAbbrechen->click();
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

void TfProgress::Schritt(const QString& detail)
{
    // Keeps the cancel notice in the detail line while the work finishes its current step.
    if (m_abgebrochen)
        return;
    LDetail->setText(detail);
    // Extra steps beyond the maximum leave the bar full.
    ProgressBar->setValue(std::min(ProgressBar->value() + 1, ProgressBar->maximum()));
}

QString TfProgress::Ueberschrift() const
{
    return LHinweis->text();
}
QString TfProgress::Detail() const
{
    return LDetail->text();
}
int TfProgress::Position() const
{
    return ProgressBar->value();
}
int TfProgress::Maximum() const
{
    return ProgressBar->maximum();
}
