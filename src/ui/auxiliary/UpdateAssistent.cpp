#include "UpdateAssistent.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Hilfefenster.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TUpdateAssistent::TUpdateAssistent(const Aktualisierung::tOptionen& optionen, QWidget* parent)
    : QDialog(parent)
    , m_optionen(optionen)
{
    setObjectName(QStringLiteral("TUpdateAssistent"));
    setWindowTitle(QStringLiteral("Update für ZANTOR"));
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Updates, true);

    m_text = new QLabel(QStringLiteral("Klicken Sie auf \"Start\", um die Prüfung zu starten"), this);
    m_text->setObjectName(QStringLiteral("Text"));
    m_text->setWordWrap(true);
    QFont fett = m_text->font();
    fett.setBold(true);
    m_text->setFont(fett);
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("Detail"));
    m_detail->setWordWrap(true);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_detail->hide();

    m_versionen = new QWidget(this);
    auto* versionen = new QFormLayout(m_versionen);
    versionen->setContentsMargins(0, 0, 0, 0);
    IhreVersion = new QLabel(optionen.EigeneVersion, m_versionen);
    NeueVersion = new QLabel(m_versionen);
    versionen->addRow(QStringLiteral("Ihre Version:"), IhreVersion);
    versionen->addRow(QStringLiteral("Neue Version:"), NeueVersion);
    // The program's own version from the start, the server's once it is known.
    versionen->setRowVisible(NeueVersion, false);

    m_fortschritt = new QWidget(this);
    auto* fortschritt = new QFormLayout(m_fortschritt);
    fortschritt->setContentsMargins(0, 0, 0, 0);
    Dateidownload = new QProgressBar(m_fortschritt);
    Gesamt = new QProgressBar(m_fortschritt);
    for (QProgressBar* balken : {Dateidownload, Gesamt}) {
        balken->setRange(0, 100);
        balken->setValue(0);
    }
    fortschritt->addRow(QStringLiteral("Dateidownload:"), Dateidownload);
    fortschritt->addRow(QStringLiteral("Gesamter Updateverlauf:"), Gesamt);
    m_fortschritt->hide();

    auto* knoepfe = new QDialogButtonBox(this);
    Start = knoepfe->addButton(QStringLiteral("Start"), QDialogButtonBox::ActionRole);
    Weiter = knoepfe->addButton(QStringLiteral("Weiter"), QDialogButtonBox::ActionRole);
    NeuStarten = knoepfe->addButton(QStringLiteral("Neu starten"), QDialogButtonBox::AcceptRole);
    Abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    Schliessen = knoepfe->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    // Otherwise Enter would press whichever button has the focus or comes first; Knoepfe names the
    // default button for each step instead.
    for (QPushButton* k : {Start, Weiter, NeuStarten, Abbrechen, Schliessen})
        k->setAutoDefault(false);
    connect(Start, &QPushButton::clicked, this, &TUpdateAssistent::Pruefen);
    connect(Weiter, &QPushButton::clicked, this, &TUpdateAssistent::Laden);
    // The flag is what lets the installer survive the destructor. The two reject buttons leave it
    // false.
    connect(NeuStarten, &QPushButton::clicked, this, [this] {
        m_bestaetigt = true;
        accept();
    });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::reject);
    Knoepfe({Start, Abbrechen});

    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(m_text);
    aufbau->addWidget(m_versionen);
    aufbau->addWidget(m_fortschritt);
    aufbau->addWidget(m_detail);
    aufbau->addStretch(1);
    aufbau->addWidget(knoepfe);
    resize(460, 220);
}

// The path is set only after a successful download, so there is nothing to delete if the wizard
// ended earlier. A confirmed installer stays on disk for the caller.
TUpdateAssistent::~TUpdateAssistent()
{
    // A checked installer the user did not start is not left lying in the folder.
    if (!m_installer.isEmpty() && !m_bestaetigt)
        QFile::remove(m_installer);
}

QString TUpdateAssistent::Text() const
{
    return m_text->text();
}

// Shows exactly the buttons listed and makes the first one the default, so with {Weiter,
// Abbrechen} Enter continues. An empty list hides them all, which keeps a step from being started
// twice while it runs.
void TUpdateAssistent::Knoepfe(std::initializer_list<QPushButton*> sichtbar)
{
    for (QPushButton* k : {Start, Weiter, NeuStarten, Abbrechen, Schliessen})
        k->setVisible(std::find(sichtbar.begin(), sichtbar.end(), k) != sichtbar.end());
    if (sichtbar.size() > 0)
        (*sichtbar.begin())->setDefault(true);
}

void TUpdateAssistent::ZeigeFehler(const QString& ueberschrift, const QString& meldung)
{
    m_text->setText(ueberschrift);
    m_detail->setText(meldung);
    // The detail line appears only if it says more than the heading, so a message of one line is
    // not shown twice.
    m_detail->setVisible(!meldung.isEmpty() && meldung != ueberschrift);
    Knoepfe({Schliessen});
}

void TUpdateAssistent::Pruefen()
{
    Knoepfe({});
    m_text->setText(QStringLiteral("Prüfe auf neue Version ..."));
    setCursor(Qt::WaitCursor);
    const Aktualisierung::tErgebnis e = Aktualisierung::PruefeVersion(m_optionen);
    unsetCursor();
    NeueVersion->setText(e.Version);
    // The cast relies on the constructor having given m_versionen a form layout. The row stays
    // hidden if the result names no version, as can be the case after an error.
    static_cast<QFormLayout*>(m_versionen->layout())->setRowVisible(NeueVersion, !e.Version.isEmpty());
    switch (e.Ausgang) {
    case Aktualisierung::tErgebnis::Art::NeuereVorhanden:
        m_steuer = e.Steuer;
        m_text->setText(QStringLiteral("Eine neuere Version wurde gefunden"));
        Knoepfe({Weiter, Abbrechen});
        return;
    case Aktualisierung::tErgebnis::Art::KeineNeuere:
        m_text->setText(QStringLiteral("Es ist KEINE neuere Version verfügbar"));
        Knoepfe({Schliessen});
        return;
    // Neither result offers a next step here, so both leave the switch for the error display
    // below.
    case Aktualisierung::tErgebnis::Art::Installer:
    case Aktualisierung::tErgebnis::Art::Fehler:
        break;
    }
    const QString verbindung = QStringLiteral("Die Verbindung zum Server konnte NICHT hergestellt werden.");
    // The heading is the connection sentence if the message begins with it, otherwise the
    // message's first line: "A\nB" gives the heading "A" and the whole text as detail.
    ZeigeFehler(e.Meldung.startsWith(verbindung) ? verbindung : e.Meldung.section(QLatin1Char('\n'), 0, 0), e.Meldung);
}

void TUpdateAssistent::Laden()
{
    // Only Pruefen fills these data, and only when it found a newer version.
    if (!m_steuer)
        return;
    Knoepfe({});
    m_versionen->hide();
    m_fortschritt->show();
    m_text->setText(QStringLiteral("Es ist ist ein Update-Paket verfügbar - Prüfung auf neue Dateien ..."));
    // At least 1, because the progress function below divides by it.
    const qint64 groesse = std::max<qint64>(m_steuer->Groesse, 1);
    const Aktualisierung::tErgebnis e = Aktualisierung::LadeUpdate(
        m_optionen, *m_steuer, [this](const QString&) { m_text->setText(QStringLiteral("Lade Dateien ...")); },
        [this, groesse](qint64 empfangen, qint64 gesamt) {
            // The divisor is held at 1 or more in case the total is reported as 0 or negative. The
            // lower bar stops at 90 until the installer is ready: with 30 of 40 MB the bars show
            // 75 and 67, as the fraction is cut off.
            Dateidownload->setValue(static_cast<int>(100 * empfangen / std::max<qint64>(gesamt, 1)));
            // The whole update: the package, then the check.
            Gesamt->setValue(static_cast<int>(90 * std::min(empfangen, groesse) / groesse));
        });
    if (e.Ausgang != Aktualisierung::tErgebnis::Art::Installer) {
        m_fortschritt->hide();
        ZeigeFehler(QStringLiteral("Das Herunterladen der Updates ist fehlgeschlagen"), e.Meldung);
        return;
    }
    // From here on the destructor removes the file unless the restart is confirmed, so cancelling
    // at this last step also cleans up.
    m_installer = e.Installer;
    Dateidownload->setValue(100);
    Gesamt->setValue(100);
    m_text->setText(QStringLiteral("Das Herunterladen der Updates ist abgeschlossen"));
    m_detail->setText(QStringLiteral("Bestätigen Sie den Neustart des Programms"));
    m_detail->show();
    Knoepfe({NeuStarten, Abbrechen});
}
