#include "TAbout.h"

#include "auxiliary/Hilfefenster.h"
#include "auxiliary/Hilfe.h"

#include "app/Programminfo.h"
#include "auxiliary/Aktualisierung.h"
#include "auxiliary/Schluesseleinstellungen.h"
#include "basis/Benutzerdialoge.h"
#include "register/Symbole.h"
#include "start/ProgrammKontext.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TAbout::TAbout(tProgrammKontext& kontext, Benutzerdialoge& dialoge, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_kontext(kontext)
    , m_dialoge(dialoge)
{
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
    amInfos->setLineWrapMode(QPlainTextEdit::NoWrap);
    amInfos->setPlainText(Programminfo::Zeilen(kontext.Start, kontext.MADat).join(QLatin1Char('\n')));
    QFont schrift(QStringLiteral("Monospace"));
    schrift.setStyleHint(QFont::TypeWriter);
    amInfos->setFont(schrift);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(logo);
    mitte->addWidget(amInfos, 1);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setMenuBar(leiste);
    aufbau->addLayout(mitte);
    resize(532, 237 + leiste->sizeHint().height());

    connect(agbSchliessen, &QToolButton::clicked, this, &QDialog::accept);
    connect(agbUpdate, &QToolButton::clicked, this, &TAbout::Aktualisiere);
}

void TAbout::Aktualisiere()
{
    const tSchluesselEinstellungen* s = m_kontext.Schluessel ? &*m_kontext.Schluessel : nullptr;
    if (!s)
        return;
    Aktualisierung::tOptionen o;
    o.Adresse = QUrl(Programminfo::Updateadresse);
    o.Zielordner = QDir::currentPath();
    o.EigeneVersion = Aktualisierung::LiesProgrammVersion();
    o.Updateschluessel = Schluesseleinstellungen::EntschluesseText(s->Updatetext, *s);
    o.Signaturschluessel = s->UpdateSignaturSchluessel;
    const tProxyVD& p = m_kontext.MADat.ProxyVD;
    o.Proxy = {p.UseProxy, p.ProxyHost, p.ProxyPort, p.ProxyUserID, p.ProxyUserPW};
    // The steps in a progress window titled as the update's wizard is.
    m_dialoge.ZeigeFortschritt(3, QStringLiteral("Update für ZANTOR"));
    const Aktualisierung::tErgebnis e = Aktualisierung::Pruefe(o, [this](const QString& schritt) { m_dialoge.FortschrittSchritt(schritt); });
    m_dialoge.SchliesseFortschritt();
    switch (e.Ausgang) {
    case Aktualisierung::tErgebnis::Art::KeineNeuere:
        m_dialoge.ZeigeMeldung(e.Meldung, mtInformation, {mbOK});
        return;
    case Aktualisierung::tErgebnis::Art::Fehler:
        m_dialoge.ZeigeMeldung(QString(e.Meldung).replace(QLatin1Char('\n'), QLatin1Char('\r')), mtError, {mbOK});
        return;
    case Aktualisierung::tErgebnis::Art::Installer:
        break;
    }
    m_dialoge.ZeigeMeldung(QStringLiteral("Updatepaket erfolgreich überprüft - Updateprogramm wird jetzt gestartet ..."), mtInformation, {mbOK});
    Aktualisierung::PasseInstallationsortAn(m_kontext.Registratur, QDir::currentPath(), m_dialoge);
    if (!QProcess::startDetached(e.Installer, {})) {
        m_dialoge.ZeigeMeldung(QStringLiteral("Fehler beim Starten von ") + e.Installer, mtError, {mbOK});
        return;
    }
    ProgrammEnde = true;
    accept();
}
