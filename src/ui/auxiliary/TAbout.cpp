/*
 * Shows the program's data in a read-only text and offers two ways to a newer version: a link that
 * opens the download page and the update button. The constructor builds the window and fills the
 * text once. Aktualisiere gathers its options from the key settings, the proxy data and the public
 * fields Updateadresse and CaDatei, runs the wizard with them and starts the installer whose path
 * it returns. The caller has to look at ProgrammEnde after the dialog has closed, because
 * "Schließen" ends it with Accepted as well.
 */
#include "TAbout.h"

#include "ui/auxiliary/Dokumente.h"
#include "ui/auxiliary/UpdateAssistent.h"
#include "ui/basis/Erscheinungsbild.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Hilfefenster.h"

#include "app/Programminfo.h"
#include "auxiliary/Aktualisierung.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/Benutzerdialoge.h"
#include "start/ProgrammKontext.h"
#include "ui/basis/Symbole.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

QString TAbout::Downloadadresse()
{
    return Programminfo::Webadresse + QStringLiteral("/download/zantor");
}

TAbout::TAbout(tProgrammKontext& kontext, Benutzerdialoge& dialoge, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_kontext(kontext)
    , m_dialoge(dialoge)
{
    // Only the default: the field is public and read when Aktualisiere runs, so a caller may set
    // another address after construction.
    Updateadresse = QUrl(Programminfo::Updateadresse);
    setObjectName(QStringLiteral("TAbout"));
    // The about box shows its topic only from the help file.
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Updates, true);
    setWindowTitle(QStringLiteral("ZANTOR"));
    const int iconSet = kontext.MADat.IconSet;
    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    agbSchliessen = Symbole::Werkzeugknopf(leiste, QStringLiteral("agbSchliessen"), QStringLiteral("&Schließen"), QStringLiteral("Dialog schließen"),
                                           QStringLiteral("window_close"), iconSet);
    agbUpdate = Symbole::Werkzeugknopf(leiste, QStringLiteral("agbUpdate"), QStringLiteral("Update?"),
                                       QStringLiteral("Prüfen ob eine neue Version verfügbar ist ..."), QStringLiteral("arrow_into"), iconSet);
    agbUpdate->setToolTip(QStringLiteral("<b>Online - Update</b><p>Prüfen ob eine neue Version verfügbar ist ...</p>"));
    leiste->addWidget(agbSchliessen);
    leiste->addWidget(agbUpdate);
    agbUpdate->setVisible(Programminfo::UpdateAngeboten(kontext.Start));

    auto* logo = new QLabel(this);
    logo->setPixmap(Symbole::Symbol(QStringLiteral("information"), iconSet).pixmap(64, 64));
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    logo->setFixedWidth(90);
    amInfos = new QPlainTextEdit(this);
    amInfos->setObjectName(QStringLiteral("amInfos"));
    amInfos->setReadOnly(true);
    amInfos->setAccessibleName(QStringLiteral("Programminformationen"));
    amInfos->setLineWrapMode(QPlainTextEdit::NoWrap);
    amInfos->setPlainText(Programminfo::Zeilen(kontext.Start, kontext.MADat).join(QLatin1Char('\n')));
    QFont schrift(QStringLiteral("Monospace"));
    schrift.setStyleHint(QFont::TypeWriter);
    amInfos->setFont(schrift);

    // The link to the download page, in the browser.
    agbDownload = new QLabel(this);
    agbDownload->setObjectName(QStringLiteral("agbDownload"));
    // Escaped because the address stands inside an attribute, where a quotation mark in it would
    // end the link early.
    agbDownload->setText(QStringLiteral("<a href=\"%1\">Download</a>").arg(Downloadadresse().toHtmlEscaped()));
    agbDownload->setToolTip(Downloadadresse());
    agbDownload->setAlignment(Qt::AlignHCenter);
    // The label only reports the click, since it is not told to open links itself. OeffneDokumente
    // takes a ";"-separated list, so the address must hold no ";".
    connect(agbDownload, &QLabel::linkActivated, this, [](const QString& adresse) { Dokumente::OeffneDokumente(adresse); });
    auto* links = new QVBoxLayout;
    links->addWidget(logo);
    links->addStretch(1);
    links->addWidget(agbDownload);

    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addWidget(amInfos, 1);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setMenuBar(leiste);
    aufbau->addLayout(mitte);
    // The tool bar takes the menu bar's place above the layout, so its height is added: with a
    // hint of 40 pixels the window opens 277 high.
    resize(532, 237 + leiste->sizeHint().height());

    connect(agbSchliessen, &QToolButton::clicked, this, &QDialog::accept);
    connect(agbUpdate, &QToolButton::clicked, this, &TAbout::Aktualisiere);
}

void TAbout::Aktualisiere()
{
    // Without key settings there is neither an update key nor a signature key to pass on; the
    // method then ends without a message.
    const tSchluesselEinstellungen* s = m_kontext.Schluessel ? &*m_kontext.Schluessel : nullptr;
    if (!s)
        return;
    Aktualisierung::tOptionen o;
    o.Adresse = Updateadresse;
    o.CaDatei = CaDatei;
    o.Zielordner = QDir::currentPath();
    o.EigeneVersion = Aktualisierung::LiesProgrammVersion();
    o.Updateschluessel = Schluesseleinstellungen::EntschluesseText(s->Updatetext, *s);
    o.Signaturschluessel = s->UpdateSignaturSchluessel;
    o.Protokoll = Aktualisierung::Protokollpfad();
    const tProxyVD& p = m_kontext.MADat.ProxyVD;
    o.Proxy = {p.UseProxy, p.ProxyHost, p.ProxyPort, p.ProxyUserID, p.ProxyUserPW};
    TUpdateAssistent assistent(o, this);
    Erscheinungsbild::WendeDarstellungAn(assistent, m_kontext.MADat, m_kontext.Icons, m_dialoge);
    // A cancelled wizard ends here, and so does an accepted one that names no installer.
    if (assistent.exec() != QDialog::Accepted || assistent.Installer().isEmpty())
        return;
    const QString installer = assistent.Installer();
    m_dialoge.ZeigeMeldung(QStringLiteral("Updatepaket erfolgreich überprüft - Updateprogramm wird jetzt gestartet ..."), mtInformation, {mbOK});
    Aktualisierung::PasseInstallationsortAn(m_kontext.Registratur, QDir::currentPath(), m_dialoge);
    // Detached, because the installer has to go on running after this program has ended. If the
    // start fails, ProgrammEnde stays false and the dialog stays open.
    if (!QProcess::startDetached(installer, {})) {
        m_dialoge.ZeigeMeldung(QStringLiteral("Fehler beim Starten von ") + installer, mtError, {mbOK});
        return;
    }
    // Set before accept(), so the flag already holds when the caller's exec() returns.
    ProgrammEnde = true;
    accept();
}
