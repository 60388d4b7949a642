/*
 * Builds and runs the dialog that edits how the Quendo database is reached: access type, file name
 * and, for a UDL file, a database user. The constructor creates the widgets, fills them from its
 * copy of the administrator data and connects the signals last, so that filling them triggers no
 * slot. Zugriff() reads the widgets back into a record, which serves both the connection test and
 * saving. Buttons, F11, Escape and the close box end in done(), which writes the record into AD
 * only for an accepted result.
 */
#include "TfQBConfig.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Hilfefenster.h"

#include "basis/Benutzerdialoge.h"
#include "schooldb/DMMA.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/Symbole.h"
#include "ui/basis/Zugaenglichkeit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The texts that differ between the access types. Endung has to stay upper case, because
// QuendoZugriffSetUp() searches for it in the upper-cased file name.
struct tTypAngaben {
    QString Beschriftung;
    QString Typname;
    QString Maske;
    QString Endung;
    QString Titel; ///< of the file chooser
};

// Any value but ztUDL yields the MDB texts, also the -1 of an empty selection;
// QuendoZugriffSetUp() therefore checks the type before it calls this.
tTypAngaben Angaben(int typ)
{
    if (typ == ztUDL)
        return {QStringLiteral("Quendo-KTA: UDL-Datei"), QStringLiteral("Microsoft Datenverknüpfungsdatei"), QStringLiteral("*.UDL *.udl"),
                QStringLiteral(".UDL"), QStringLiteral("Auswahl einer MS-Datenbankverknüpfungsdatei für QuendoKTA-Datenbank")};
    return {QStringLiteral("Quendo-KTA: MDB-Datei"), QStringLiteral("MDB-Quendodatenbankdatei"), QStringLiteral("*.MDB *.mdb"),
            QStringLiteral(".MDB"), QStringLiteral("Auswahl einer MDB-Quendodatenbankdatei für QuendoKTA-Datenbank")};
}

} // namespace

TfQBConfig::TfQBConfig(const tAdmindaten& admindaten, TDMMA& dmma, const QString& quendoVerzeichnis, Benutzerdialoge& dialoge,
                       const QString& bildschirmFont, int iconSet, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , AD(admindaten)
    , m_dmma(dmma)
    , m_quendoVerzeichnis(quendoVerzeichnis)
    , m_dialoge(dialoge)
{
    setObjectName(QStringLiteral("TfQBConfig"));
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::QuendoZugriff);
    setWindowTitle(QStringLiteral("Konfigurieren: ") + QStringLiteral("Quendo-Zugriff"));
    if (!bildschirmFont.isEmpty())
        setFont(QFont(bildschirmFont, font().pointSize()));

    // The three builders come before the layout and the filling, because both use the widgets
    // created there; until then the member pointers are null.
    QToolBar* leiste = BaueWerkzeugleiste(iconSet);
    BaueZugriff();
    BaueBenutzer();
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(0, 0, 0, 6);
    aufbau->addWidget(leiste);
    auto* innen = new QVBoxLayout;
    innen->setContentsMargins(8, 4, 8, 0);
    innen->addWidget(gbQuendoZugriff);
    innen->addWidget(gbDBUser);
    innen->addStretch();
    aufbau->addLayout(innen, 1);

    // What the dialog shows on opening; a name that does not fit the type is cleared without counting as a change.
    const tQuendoZugriff& z = AD.QuendoZugriff;
    // ZTBak is the combo box index at opening, which IstGeaendert() compares later: 0 for ztUDL, 1
    // for ztMDB, -1 (nothing selected) for any other stored type.
    ZTBak = z.ZugriffTyp == ztUDL ? 0 : (z.ZugriffTyp == ztMDB ? 1 : -1);
    acbZugriffTyp->setCurrentIndex(ZTBak);
    afnDBDateiname->setText(z.DBDateiname);
    aeDBUserBN->setText(z.DBUser.B_LoginName);
    aeDBUserPW->setText(z.DBUser.B_PW);
    QuendoZugriffSetUp(ZTBak);
    // Has to follow QuendoZugriffSetUp(), which marks the field as modified when it clears it; in
    // the other order an untouched dialog would ask about saving on Escape.
    afnDBDateiname->setModified(false);
    resize(std::max(sizeHint().width(), 520), 330);

    Verbinde();
}

QToolBar* TfQBConfig::BaueWerkzeugleiste(int iconSet)
{
    auto* leiste = new QToolBar(this);
    agb_Speichern = Symbole::Werkzeugknopf(leiste, QStringLiteral("agb_Speichern"), QStringLiteral("Speichern"),
                                           QStringLiteral("Dialog beenden - Einstellungen speichern"), QStringLiteral("check"), iconSet);
    agb_Abbrechen =
        Symbole::Werkzeugknopf(leiste, QStringLiteral("agb_Abbrechen"), QStringLiteral("Abbrechen"),
                               QStringLiteral("Dialog abbrechen - Einstellungen NICHT speichern"), QStringLiteral("window_close"), iconSet);
    agb_VerbindungTesten = Symbole::Werkzeugknopf(leiste, QStringLiteral("agb_VerbindungTesten"), QStringLiteral("Verbindung testen"),
                                                  QStringLiteral("Es wird versucht eine Verbindung zu der Quendo Datenbank herzustellen ..."),
                                                  QStringLiteral("arrow_into"), iconSet);
    for (QToolButton* k : {agb_Speichern, agb_Abbrechen, agb_VerbindungTesten})
        leiste->addWidget(k);
    return leiste;
}

void TfQBConfig::BaueZugriff()
{
    gbQuendoZugriff = new QGroupBox(QStringLiteral("Quendo-Zugriff"), this);
    gbQuendoZugriff->setObjectName(QStringLiteral("gbQuendoZugriff"));
    auto* zugriff = new QFormLayout(gbQuendoZugriff);
    acbZugriffTyp = new QComboBox(gbQuendoZugriff);
    acbZugriffTyp->setObjectName(QStringLiteral("acbZugriffTyp"));
    acbZugriffTyp->setToolTip(QStringLiteral("Quendo-Zugriff auswählen"));
    // The order matters: Zugriff() maps index 0 to ztUDL, and QuendoZugriffSetUp() compares the
    // index directly with ztUDL and ztMDB.
    acbZugriffTyp->addItems({QStringLiteral("QuendoKTA UDL-Datei (*.udl)"), QStringLiteral("QuendoKTA MDB-Datei (*.mdb)")});
    zugriff->addRow(QStringLiteral("Quendo-Zugriff"), acbZugriffTyp);
    // Line edit and button share one widget, so that the pair is hidden or shown with a single
    // call.
    m_dateiZeile = new QWidget(gbQuendoZugriff);
    auto* dateiAufbau = new QHBoxLayout(m_dateiZeile);
    dateiAufbau->setContentsMargins(0, 0, 0, 0);
    afnDBDateiname = new QLineEdit(m_dateiZeile);
    afnDBDateiname->setObjectName(QStringLiteral("afnDBDateiname"));
    m_dateiKnopf = new QToolButton(m_dateiZeile);
    m_dateiKnopf->setObjectName(QStringLiteral("afnDBDateinameKnopf"));
    m_dateiKnopf->setText(QStringLiteral("…"));
    m_dateiKnopf->setToolTip(QStringLiteral("Datei auswählen"));
    // The button's text is only an ellipsis, which tells a screen reader nothing.
    m_dateiKnopf->setAccessibleName(QStringLiteral("Datei auswählen"));
    dateiAufbau->addWidget(afnDBDateiname, 1);
    dateiAufbau->addWidget(m_dateiKnopf);
    m_dateiBeschriftung = new QLabel(gbQuendoZugriff);
    // The caption names the field for a screen reader too; the file button speaks for itself.
    m_dateiBeschriftung->setBuddy(afnDBDateiname);
    zugriff->addRow(m_dateiBeschriftung, m_dateiZeile);
}

void TfQBConfig::BaueBenutzer()
{
    gbDBUser = new QGroupBox(QStringLiteral("Datenbankbenutzer"), this);
    gbDBUser->setObjectName(QStringLiteral("gbDBUser"));
    auto* benutzer = new QFormLayout(gbDBUser);
    aeDBUserBN = new QLineEdit(gbDBUser);
    aeDBUserBN->setObjectName(QStringLiteral("aeDBUserBN"));
    aeDBUserBN->setToolTip(QStringLiteral("Name des Datenbankbenutzers"));
    aeDBUserPW = Zugaenglichkeit::NeuesPasswortfeld(gbDBUser);
    aeDBUserPW->setObjectName(QStringLiteral("aeDBUserPW"));
    aeDBUserPW->setToolTip(QStringLiteral("Kennwort des Datenbankbenutzers "));
    aocbZeigeDBUserPW = new QCheckBox(QStringLiteral("Zeige Passw."), gbDBUser);
    aocbZeigeDBUserPW->setObjectName(QStringLiteral("aocbZeigeDBUserPW"));
    aocbZeigeDBUserPW->setToolTip(QStringLiteral("Zeige das Passwort"));
    benutzer->addRow(QStringLiteral("Datenbankbenutzer"), aeDBUserBN);
    benutzer->addRow(QStringLiteral("Kennwort"), aeDBUserPW);
    benutzer->addRow(QString(), aocbZeigeDBUserPW);
}

void TfQBConfig::Verbinde()
{
    connect(acbZugriffTyp, &QComboBox::currentIndexChanged, this, &TfQBConfig::QuendoZugriffSetUp);
    connect(agb_Speichern, &QToolButton::clicked, this, [this] {
        m_geschlossenPerKnopf = true;
        accept();
    });
    connect(agb_Abbrechen, &QToolButton::clicked, this, [this] {
        // Set before reject(), which would otherwise ask about unsaved changes.
        m_geschlossenPerKnopf = true;
        reject();
    });
    connect(agb_VerbindungTesten, &QToolButton::clicked, this, &TfQBConfig::agb_VerbindungTestenClick);
    connect(m_dateiKnopf, &QToolButton::clicked, this, &TfQBConfig::WaehleDatei);
    connect(aocbZeigeDBUserPW, &QCheckBox::toggled, this,
            [this](bool zeigen) { aeDBUserPW->setEchoMode(zeigen ? QLineEdit::Normal : QLineEdit::Password); });
}

// Hides everything that depends on the type, then shows what the type needs. With -1 only the
// combo box remains, with ztMDB the file row appears, with ztUDL also the user group.
void TfQBConfig::QuendoZugriffSetUp(int typ)
{
    gbDBUser->hide();
    m_dateiZeile->hide();
    m_dateiBeschriftung->hide();
    if (typ != ztUDL && typ != ztMDB)
        return;
    const tTypAngaben a = Angaben(typ);
    m_dateiZeile->show();
    m_dateiBeschriftung->show();
    m_dateiBeschriftung->setText(a.Beschriftung);
    afnDBDateiname->setAccessibleName(a.Beschriftung);
    // A name that belongs to the other type is dropped: "kta.udl" becomes "KTA.UDL", contains
    // ".UDL" and stays for a UDL file, but is cleared on the switch to MDB. An empty name is
    // marked as modified too.
    if (!afnDBDateiname->text().toUpper().contains(a.Endung)) {
        afnDBDateiname->clear();
        afnDBDateiname->setModified(true);
    }
    // Hiding the group keeps its texts, so Zugriff() still returns user name and password for an
    // MDB file.
    gbDBUser->setVisible(typ == ztUDL);
}

void TfQBConfig::WaehleDatei()
{
    // The button that leads here is hidden while no type is selected, so the index is 0 or 1.
    const int typ = acbZugriffTyp->currentIndex();
    const tTypAngaben a = Angaben(typ);
    // The chooser opens on the file named so far, else in the Quendo installation's folder for the type.
    QString start = afnDBDateiname->text();
    if (!QFileInfo(start).isFile())
        start = typ == ztUDL ? Quendozugriff::GibUDLVerzeichnis(m_quendoVerzeichnis) : Quendozugriff::GibDBVerzeichnis(m_quendoVerzeichnis);
    const auto datei = m_dialoge.WaehleDateiZumOeffnen(start, a.Typname, a.Maske, a.Titel);
    if (!datei)
        return;
    afnDBDateiname->setText(*datei);
    // setText() resets the modified flag of a QLineEdit; without this line IstGeaendert() would
    // miss a chosen file.
    afnDBDateiname->setModified(true);
}

// Starts from the record in AD, so that fields without a widget keep their values. An empty
// selection counts as ztMDB here.
tQuendoZugriff TfQBConfig::Zugriff() const
{
    tQuendoZugriff z = AD.QuendoZugriff;
    z.ZugriffTyp = acbZugriffTyp->currentIndex() == 0 ? ztUDL : ztMDB;
    z.DBDateiname = afnDBDateiname->text();
    z.DBUser = {aeDBUserBN->text(), aeDBUserPW->text()};
    return z;
}

void TfQBConfig::agb_VerbindungTestenClick()
{
    // A copy, so that the test cannot alter AD. The connection is closed again after success and
    // failure alike.
    tQuendoZugriff probe = Zugriff();
    if (m_dmma.ConnectDBQuendo(probe, m_dialoge))
        m_dialoge.ZeigeMeldung(QStringLiteral("Verbindung erfolgreich!"), mtInformation, {mbOK});
    m_dmma.SchliesseWennVerbunden();
}

// Switching the type there and back restores the index, but not a file name cleared on the way:
// that field stays marked, and the dialog still counts as changed.
bool TfQBConfig::IstGeaendert() const
{
    return acbZugriffTyp->currentIndex() != ZTBak || afnDBDateiname->isModified() || aeDBUserBN->isModified() || aeDBUserPW->isModified();
}

void TfQBConfig::keyPressEvent(QKeyEvent* ereignis)
{
    // Plain F11 saves like the tool bar button; other keys go to QDialog, where Escape leads to
    // reject().
    if (ereignis->modifiers() == Qt::NoModifier && ereignis->key() == Qt::Key_F11) {
        m_geschlossenPerKnopf = true;
        accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TfQBConfig::reject()
{
    // The close box and Escape: changes are not dropped without a question ("Abbrechen" drops them).
    if (!m_geschlossenPerKnopf && IstGeaendert()) {
        m_geschlossenPerKnopf = true; // asked once
        if (m_dialoge.ZeigeMeldung(QStringLiteral("Daten wurden geändert - Daten speichern?"), mtWarning, {mbYes, mbNo}) == idYes) {
            // accept() has already ended the dialog, so the return keeps it from being rejected
            // afterwards. With "No" the code runs on to QDialog::reject().
            accept();
            return;
        }
    }
    QDialog::reject();
}

void TfQBConfig::done(int ergebnis)
{
    if (ergebnis == QDialog::Accepted) {
        // Runs before QDialog::done(), so that AD already holds the new values when the dialog's
        // closing signals reach the caller.
        const tQuendoZugriff z = Zugriff();
        AD.QuendoZugriff.ZugriffTyp = z.ZugriffTyp;
        AD.QuendoZugriff.DBDateiname = z.DBDateiname;
        AD.QuendoZugriff.DBUser = z.DBUser;
    }
    QDialog::done(ergebnis);
}
