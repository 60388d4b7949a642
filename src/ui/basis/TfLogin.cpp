/*
 * Asks for user name and password in a small tool window and reports the outcome through the
 * dialog result. Callers fill the edits with Setze, run the dialog and then read Benutzer and
 * Passwort; the credentials themselves are not checked here. Key presses in both edits pass
 * through eventFilter, which gives Enter its meaning, and both the button and Escape end in
 * Abbrechen, which asks first. The second login window is the same dialog with another set of
 * texts.
 */
#include "TfLogin.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Hilfefenster.h"

#include "basis/Benutzerdialoge.h"
#include "ui/basis/Symbole.h"
#include "ui/basis/Zugaenglichkeit.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfLogin::TfLogin(Benutzerdialoge& dialoge, const QString& schrift, int iconSet, QWidget* parent)
    : TfLogin(dialoge, schrift, iconSet, tTexte(), parent)
{
}

// The window hints leave a title bar without a close button. `dialoge` is kept as a reference and
// must outlive the dialog.
TfLogin::TfLogin(Benutzerdialoge& dialoge, const QString& schrift, int iconSet, const tTexte& texte, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_dialoge(dialoge)
{
    setObjectName(texte.Objekt);
    setWindowTitle(texte.Titel);
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Anmeldung);
    if (!schrift.isEmpty()) {
        QFont f = font();
        f.setFamilies({schrift, f.family()});
        setFont(f);
    }

    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    agbAnmelden =
        Symbole::Werkzeugknopf(leiste, texte.AnmeldenName, QStringLiteral("Anmelden"), texte.AnmeldenHinweis, QStringLiteral("log_in"), iconSet);
    agbAbbrechen = Symbole::Werkzeugknopf(leiste, texte.AbbrechenName, QStringLiteral("Abbrechen"), texte.AbbrechenHinweis,
                                          QStringLiteral("door_exit"), iconSet);
    leiste->addWidget(agbAnmelden);
    leiste->addWidget(agbAbbrechen);

    aeBN = new QLineEdit(this);
    aeBN->setObjectName(QStringLiteral("aeBN"));
    aeBN->setToolTip(texte.BenutzerHinweis);
    aeBN->setMaxLength(20);
    aePW = Zugaenglichkeit::NeuesPasswortfeld(this);
    aePW->setObjectName(QStringLiteral("aePW"));
    aePW->setToolTip(texte.PasswortHinweis);
    aePW->setMaxLength(20);
    // Enter would do nothing without the filter: QDialog hands it to a default QPushButton, and
    // this window has only tool buttons.
    aeBN->installEventFilter(this);
    aePW->installEventFilter(this);

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("Benutzerkennung"), aeBN);
    felder->addRow(QStringLiteral("Passwort"), aePW);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(leiste);
    layout->addLayout(felder);
    setMinimumWidth(320);

    connect(agbAnmelden, &QToolButton::clicked, this, &QDialog::accept);
    connect(agbAbbrechen, &QToolButton::clicked, this, &TfLogin::Abbrechen);
}

void TfLogin::Setze(const QString& benutzer, const QString& passwort, bool benutzerFest)
{
    // setText also works on a read-only edit, but the limit of 20 characters applies: a name of 25
    // comes back from Benutzer with its first 20.
    aeBN->setText(benutzer);
    aeBN->setReadOnly(benutzerFest);
    aePW->setText(passwort);
}

QString TfLogin::Benutzer() const
{
    return aeBN->text();
}
QString TfLogin::Passwort() const
{
    return aePW->text();
}

void TfLogin::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    raise();
    activateWindow();
    (aeBN->isReadOnly() ? aePW : aeBN)->setFocus();
}

bool TfLogin::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::KeyPress && (objekt == aeBN || objekt == aePW)) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            QLineEdit* andere = objekt == aeBN ? aePW : aeBN;
            // Only the other edit is looked at: with a name entered and no password, Enter in the
            // name moves to the password, and a second Enter there accepts.
            if (!andere->text().isEmpty())
                accept();
            else
                andere->setFocus();
            // The key is used up, so neither the edit nor the dialog handles it again.
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TfLogin::Abbrechen()
{
    // The base class is named on purpose: a plain reject() would call the override, which leads
    // back here and would ask again.
    if (m_dialoge.ZeigeMeldung(QStringLiteral("Wollen Sie diesen Dialog wirklich abbrechen?"), mtConfirmation, {mbYes, mbNo}) == idYes)
        QDialog::reject();
}

// Escape asks like the button does.
void TfLogin::reject()
{
    Abbrechen();
}

namespace {

TfLogin::tTexte ZentraleTexte()
{
    TfLogin::tTexte t;
    t.Objekt = QStringLiteral("TfQZLogin");
    t.Titel = QStringLiteral("Quendozentral -  Zugangskontrolle");
    t.AnmeldenName = QStringLiteral("agb_Speichern");
    t.AnmeldenHinweis = QStringLiteral("Quendozentral: Zugangsversuch mit den zuvor angegebenen Daten");
    t.AbbrechenName = QStringLiteral("agb_Abbrechen");
    // Cancelling ends the import only; the program goes on.
    t.AbbrechenHinweis = QStringLiteral("Verlassen der Zugangskontrolle");
    t.BenutzerHinweis = QStringLiteral("Quendozentral: Eingabe der Benutzerkennung (Login-Name)");
    t.PasswortHinweis = QStringLiteral("Quendozentral: Eingabe des Passwortes");
    return t;
}

} // namespace

TfQZLogin::TfQZLogin(Benutzerdialoge& dialoge, const QString& schrift, int iconSet, QWidget* parent)
    : TfLogin(dialoge, schrift, iconSet, ZentraleTexte(), parent)
{
}
