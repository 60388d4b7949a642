/*
 * Shows two fixed HTML texts and returns the user's answer as the dialog's result: Accepted for
 * "Bestätigen", Rejected for "Abbrechen", Escape or closing. The dialog itself stops nothing;
 * acting on the result is the caller's part. The constructor fills the texts first, then derives
 * the description for screen readers from them. showEvent places the window and gives "Bestätigen"
 * the focus, on which the handling of Return in keyPressEvent builds.
 */
#include "TFDatenschutzGenderInfo.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Fensterlage.h"
#include "ui/basis/Hilfefenster.h"
#include "ui/basis/Symbole.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

QString TFDatenschutzGenderInfo::Datenschutztext()
{
    // The pieces join into one literal without anything between them: each piece but the last has
    // to end with a blank, or two words would run together.
    return QStringLiteral("<B>Datenschutz - Hinweis</B><br><UL><LI>Die automatische Verarbeitung von personenbezogenen Daten von Schülerinnen und "
                          "Schülern und Erziehungsberechtigten muss zur Erfüllung der den Schulen durch Rechtsvorschrift übertragenen Aufgaben "
                          "erforderlich sein bzw. die Betroffene bzw. der Betroffene hat im Einzelfall schriftlich in die Datenverarbeitung "
                          "eingewilligt. <br><LI>Dies ist bei der Wahl neuer Kategorien zu berücksichtigen. Die Art der gespeicherten Daten "
                          "(Kategorien) ist dem zuständigen Behördlichen Datenschutzbeauftragten zur Aufnahme in das Verfahrensverzeichnis "
                          "anzuzeigen.<br><LI>Personenbezogene Daten sind zu löschen, wenn ihre Kenntnis für die Aufgabenerfüllung nicht mehr "
                          "erforderlich ist.<br><B>§ 9 Abs. 2 Satz 2 VO-DV I</B></UL>");
}

QString TFDatenschutzGenderInfo::Gendertext()
{
    // The German quotation marks are ordinary characters in the literal and need no backslash,
    // unlike the straight ones.
    return QStringLiteral(
        "<B>Gender - Hinweis</B><br><UL><LI>Aus Gründen der besseren Lesbarkeit wird bei Personenbezeichnungen und "
        "personenbezogenen Hauptwörtern vorwiegend die männliche Form verwendet, z.B. „Lehrer“ oder „Schüler“. <br><LI>Entsprechende "
        "Begriffe gelten im Sinne der Gleichbehandlung grundsätzlich für alle Geschlechter. <br><LI>Die verkürzte Sprachform hat "
        "nur redaktionelle Gründe und beinhaltet keinerlei Wertung.</UL>");
}

TFDatenschutzGenderInfo::TFDatenschutzGenderInfo(int iconSet, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TFDatenschutzGenderInfo"));
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Datenschutz);
    setWindowTitle(QStringLiteral("Informationen: Datenschutz / Gender"));
    setFixedSize(624, 534);

    hlbInfosDatenschutz = new QTextBrowser(this);
    hlbInfosDatenschutz->setObjectName(QStringLiteral("hlbInfosDatenschutz"));
    hlbInfosDatenschutz->setToolTip(QStringLiteral("Hinweise zum Datenschutz"));
    QFont gross = hlbInfosDatenschutz->font();
    // The widget's own family stays in the list as the fallback where the first one is not
    // installed.
    gross.setFamilies({QStringLiteral("Segoe UI"), gross.family()});
    // A size in pixels, like the fixed window size above, so the text does not grow with the point
    // size of the desktop's font.
    gross.setPixelSize(16);
    hlbInfosDatenschutz->setFont(gross);
    hlbInfosDatenschutz->setHtml(Datenschutztext());
    hlbInfosGender = new QTextBrowser(this);
    hlbInfosGender->setObjectName(QStringLiteral("hlbInfosGender"));
    hlbInfosGender->setToolTip(QStringLiteral("Gender Disclaimer"));
    // Both texts have to be set before the description below is made: it takes their plain text,
    // and simplified() turns line breaks into single blanks.
    hlbInfosGender->setHtml(Gendertext());
    // Read when the notice opens, as a sighted user sees it at once (not only by a screen reader's review).
    setAccessibleDescription(hlbInfosDatenschutz->toPlainText().simplified() + QLatin1Char(' ') + hlbInfosGender->toPlainText().simplified());

    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbBestaetigen = Symbole::Werkzeugknopf(leiste, QStringLiteral("tbBestaetigen"), QStringLiteral("Bestätigen"),
                                           QStringLiteral("Hinweise zum Datenschutz bestätigen"), QStringLiteral("check"), iconSet);
    tbAbbrechen = Symbole::Werkzeugknopf(leiste, QStringLiteral("tbAbbrechen"), QStringLiteral("Abbrechen"),
                                         QStringLiteral("<b>NICHT bestätigen</b><br>Hinweise zum Datenschutz NICHT bestätigen.<br>"
                                                        "Programmstart wird abgebrochen."),
                                         QStringLiteral("window_close"), iconSet);
    leiste->addWidget(tbBestaetigen);
    leiste->addWidget(tbAbbrechen);

    auto* layout = new QVBoxLayout(this);
    // The data-protection text keeps the height it needs at the top; the gender text fills the rest.
    layout->addWidget(hlbInfosDatenschutz, 5);
    // Stretch 2 against the 5 above: of 490 pixels to share, about 350 go to the first text and
    // 140 to this one.
    layout->addWidget(hlbInfosGender, 2);
    layout->addWidget(leiste);

    connect(tbBestaetigen, &QToolButton::clicked, this, &QDialog::accept);
    connect(tbAbbrechen, &QToolButton::clicked, this, &QDialog::reject);
    // The keys first go to "Bestätigen": Return confirms, Tab reaches both buttons and the texts.
    setTabOrder(tbBestaetigen, tbAbbrechen);
    // Each call puts its second widget right behind its first, so the calls form a chain and have
    // to stay in this order.
    setTabOrder(tbAbbrechen, hlbInfosDatenschutz);
    setTabOrder(hlbInfosDatenschutz, hlbInfosGender);
    for (QTextBrowser* text : {hlbInfosDatenschutz, hlbInfosGender})
        text->setAccessibleName(text->toolTip());
}

void TFDatenschutzGenderInfo::showEvent(QShowEvent* ereignis)
{
    // The base class comes first, as it may place the dialog itself; the position set below then
    // wins. A spontaneous event comes from the window system, for example on restoring a minimised
    // window, and leaves the window where the user put it.
    QDialog::showEvent(ereignis);
    // The first window of every start: in the middle of the screen, whole.
    if (!ereignis->spontaneous())
        Fensterlage::AufDenBildschirm(*this, true);
    tbBestaetigen->setFocus(Qt::ActiveWindowFocusReason);
}

// Tool buttons cannot be a dialog's default button as push buttons can, so Return is handled here.
// The keypad's Enter carries the keypad modifier, which is masked out; Ctrl+Return, for example,
// goes on to the base class.
void TFDatenschutzGenderInfo::keyPressEvent(QKeyEvent* ereignis)
{
    // "Bestätigen" is the default: Return confirms unless "Abbrechen" has the focus (Space presses the focused one).
    if ((ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) && !(ereignis->modifiers() & ~Qt::KeypadModifier)) {
        if (focusWidget() == tbAbbrechen)
            reject();
        else
            accept();
        return;
    }
    // The base class turns Escape into reject().
    QDialog::keyPressEvent(ereignis);
}
