/*
 * Shows the overview as printed pages and prints it, and in a second dialog edits the layout such
 * pages follow. The preview keeps one printer for its whole life and uses it both for laying out
 * and for printing. Neu asks the callback for the overview and gives fresh pages to the page view;
 * Drucke asks again, so the paper can carry newer data than the pages on show. The settings dialog
 * copies a tDrucklayout into its widgets when it is built, and Layout reads them back into a new
 * one; storing it is left to the caller.
 */
#include "Druckvorschau.h"

#include "auxiliary/Hilfe.h"
#include "basis/TextRoutinen.h"
#include "ui/basis/Hilfefenster.h"
#include "ui/output/Seitenansicht.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// --- print preview ---------------------------------------------------------------------------------

TFDruckvorschau::TFDruckvorschau(std::function<tUebersicht()> uebersicht, const tDrucklayout& layout, const QString& drucker, QWidget* parent)
    : QDialog(parent)
    , m_uebersicht(std::move(uebersicht))
    , m_layout(layout)
    , m_drucker(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(QStringLiteral("Druckvorschau"));
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Druckvorschau);
    // An empty name stands for no explicit choice: the QPrinter then stays on the system's
    // default, and its own name is used wherever the target is needed.
    m_gewaehlt = drucker;
    if (!drucker.isEmpty())
        m_drucker->setPrinterName(drucker);
    // Has to come before Neu at the end of the constructor, which lays out the pages on this
    // printer. Neu does not call it again after a printer set-up.
    UebersichtDruck::RichteSeiteEin(*m_drucker, m_layout);
    m_drucker->setDocName(m_layout.Titel);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto knopf = [leiste](const QString& text) {
        auto* k = new QToolButton(leiste);
        k->setText(text);
        leiste->addWidget(k);
        return k;
    };
    tbVorherige = knopf(QStringLiteral("Vorherige"));
    tbNaechste = knopf(QStringLiteral("Nächste"));
    leiste->addSeparator();
    tbVergroessern = knopf(QStringLiteral("Vergrößern"));
    tbVerkleinern = knopf(QStringLiteral("Verkleinern"));
    tbGanzeSeite = knopf(QStringLiteral("Ganze Seite"));
    leiste->addSeparator();
    tbDrucken = knopf(QStringLiteral("Drucken"));
    tbDruckereinrichtung = knopf(QStringLiteral("Druckereinrichtung"));
    leiste->addSeparator();
    tbSchliessen = knopf(QStringLiteral("Schließen"));
    layoutBox->addWidget(leiste);

    Vorschau = new Seitenansicht(this);
    layoutBox->addWidget(Vorschau, 1);
    // Neu does not call KnoepfeAnpassen itself, so after new pages the buttons depend on this
    // signal; it is therefore connected before the first Neu.
    connect(Vorschau, &Seitenansicht::Geaendert, this, &TFDruckvorschau::KnoepfeAnpassen);
    connect(tbVorherige, &QToolButton::clicked, this, [this] { Blaettern(-1); });
    connect(tbNaechste, &QToolButton::clicked, this, [this] { Blaettern(1); });
    // Small print can be read closer up; "Ganze Seite" shows the page whole again.
    connect(tbVergroessern, &QToolButton::clicked, this, [this] { Vorschau->Vergroessere(1.25); });
    // The reciprocal, 0.8, undoes one step of enlarging: 1.25 * 0.8 = 1.
    connect(tbVerkleinern, &QToolButton::clicked, this, [this] { Vorschau->Vergroessere(1 / 1.25); });
    connect(tbGanzeSeite, &QToolButton::clicked, this, [this] { Vorschau->ZeigeGanzeSeite(); });
    connect(tbDrucken, &QToolButton::clicked, this, [this] {
        if (Drucke())
            return;
        // Drucke returns only false, so the cause is worked out here from the same name it used.
        const QString name = m_gewaehlt.isEmpty() ? m_drucker->printerName() : m_gewaehlt;
        const bool vorhanden = QPrinterInfo::availablePrinterNames().contains(name);
        // The order of the cases matters: an empty name is not in the list of printers either and
        // would otherwise be reported as a missing printer without a name. What is left is a known
        // printer whose job could not be printed.
        emit DruckFehlgeschlagen(
            name.isEmpty() ? QStringLiteral("Die Übersicht wurde nicht gedruckt: Es ist kein Drucker eingerichtet.")
            : !vorhanden
                ? QStringLiteral("Die Übersicht wurde nicht gedruckt: Der Drucker %1 ist nicht vorhanden.").arg(TextRoutinen::InAnfuehrung(name))
                : QStringLiteral("Die Übersicht wurde nicht gedruckt: Der Drucker %1 nimmt keinen Auftrag an.").arg(name));
    });
    connect(tbDruckereinrichtung, &QToolButton::clicked, this, [this] {
        // The dialog works on the preview's own printer, so what is accepted there holds for both
        // the next layout and the next print.
        QPrintDialog dialog(m_drucker.get(), this);
        dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
        if (dialog.exec() == QDialog::Accepted) {
            // Taken over only on acceptance; a cancelled set-up leaves the earlier choice, even
            // one whose printer is gone. The pages are laid out anew because another printer or
            // paper can change the page breaks.
            m_gewaehlt = m_drucker->printerName();
            Neu();
        }
    });
    connect(tbSchliessen, &QToolButton::clicked, this, &QDialog::accept);
    setWindowState(Qt::WindowMaximized);
    // Comes last because it needs the printer, the page view and the connections made above.
    Neu();
}

// Members are destroyed before the QObject base deletes the children, so the view has to go by
// hand. Deleting it also removes it from the dialog's children, so it is not deleted twice.
TFDruckvorschau::~TFDruckvorschau()
{
    // The laid-out pages refer to the printer, which goes before the dialog's children.
    delete Vorschau;
}

void TFDruckvorschau::Neu()
{
    // The pages keep using the printer passed here, so it must not be replaced while they are on
    // show. The time is taken once per layout; a later print takes its own.
    Vorschau->SetzeSeiten(std::make_unique<UebersichtDruck::tDruckseiten>(*m_drucker, m_uebersicht(), m_layout, QDateTime::currentDateTime()));
}

int TFDruckvorschau::AktuelleSeite() const
{
    return Vorschau->Seite();
}
int TFDruckvorschau::Seiten() const
{
    return Vorschau->Seitenzahl();
}

void TFDruckvorschau::Blaettern(int richtung)
{
    // The target is not limited here. Pages count from 1, and KnoepfeAnpassen switches off the
    // button that would lead past either end.
    Vorschau->SetzeSeite(Vorschau->Seite() + richtung);
    KnoepfeAnpassen();
}

void TFDruckvorschau::KnoepfeAnpassen()
{
    // With three pages, page 1 allows only forward, page 2 both ways and page 3 only back; with a
    // single page both buttons are off.
    tbVorherige->setEnabled(Vorschau->Seite() > 1);
    tbNaechste->setEnabled(Vorschau->Seite() < Vorschau->Seitenzahl());
}

bool TFDruckvorschau::Drucke()
{
    // A printer the system does not know would take the pages and print nothing, and one that is gone
    // would leave them on the system's default printer: only the chosen printer prints.
    const QString ziel = m_gewaehlt.isEmpty() ? m_drucker->printerName() : m_gewaehlt;
    // With an output file set on the printer, which a caller can do through Drucker(), the pages
    // go to that file and no printer has to exist. An empty target is never in the list and so
    // also ends here.
    if (m_drucker->outputFileName().isEmpty() && !QPrinterInfo::availablePrinterNames().contains(ziel))
        return false;
    return UebersichtDruck::Drucke(*m_drucker, m_uebersicht(), m_layout, QDateTime::currentDateTime());
}

// --- print settings --------------------------------------------------------------------------------

namespace {

// Gives back two things: the page, as parent for its widgets, and through `form` its layout. The
// caller reuses one pointer for both in turn, so a page's rows must be added before the next call.
QWidget* Seite(QTabWidget* reiter, const QString& titel, QFormLayout*& form)
{
    auto* seite = new QWidget(reiter);
    form = new QFormLayout(seite);
    reiter->addTab(seite, titel);
    return seite;
}

// Range and decimals are set before the value because setValue limits and rounds: 12.34 becomes
// 12.3 and 120 becomes 99, and that is what Layout returns.
QDoubleSpinBox* Millimeter(QWidget* eltern, double wert)
{
    auto* s = new QDoubleSpinBox(eltern);
    s->setRange(0, 99);
    s->setDecimals(1);
    s->setSingleStep(0.5);
    s->setSuffix(QStringLiteral(" mm"));
    s->setValue(wert);
    return s;
}

QCheckBox* Kaestchen(QWidget* eltern, const QString& text, bool an)
{
    auto* k = new QCheckBox(text, eltern);
    k->setChecked(an);
    return k;
}

} // namespace

TFDruckeinstellungen::TFDruckeinstellungen(const tDrucklayout& l, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Druckeinstellungen"));
    auto* box = new QVBoxLayout(this);
    Seiten = new QTabWidget(this);
    Seiten->setUsesScrollButtons(false); // every page's tab in sight
    box->addWidget(Seiten);
    QFormLayout* f = nullptr;

    QWidget* s = Seite(Seiten, QStringLiteral("Rahmen"), f);
    // The assignment inside the call stores the member and passes the same widget on to the row;
    // Layout later reads it through that member.
    f->addRow(cbZellrahmen = Kaestchen(s, QStringLiteral("Zellrahmen drucken"), l.Zellrahmen));
    f->addRow(cbAussenrahmen = Kaestchen(s, QStringLiteral("Rahmen um die Tabelle"), l.Aussenrahmen));

    s = Seite(Seiten, QStringLiteral("Allgemein"), f);
    f->addRow(cbKopfzeile = Kaestchen(s, QStringLiteral("Kopfzeile auf jeder Seite wiederholen"), l.KopfzeileWiederholen));
    f->addRow(cbSeitenbreite = Kaestchen(s, QStringLiteral("Tabelle an die Seitenbreite anpassen"), l.AufSeitenbreite));
    f->addRow(cbFarben = Kaestchen(s, QStringLiteral("Zellfarben drucken"), l.Farben));

    s = Seite(Seiten, QStringLiteral("Schriften"), f);
    fcSchrift = new QFontComboBox(s);
    // setCurrentFont writes a family into the edit, so the stored name has to be set after it. The
    // title font below follows the same order.
    fcSchrift->setCurrentFont(QFont(l.Schriftart));
    fcSchrift->setEditText(l.Schriftart); // kept even where the font is not installed
    sbSchriftgroesse = new QSpinBox(s);
    // 11 pixels are 8 points on paper: the smallest size the overview is printed in.
    sbSchriftgroesse->setRange(11, 72);
    // A smaller stored value is raised by the range: 9 comes back from Layout as 11 even if the
    // user changes nothing.
    sbSchriftgroesse->setValue(l.Schriftgroesse);
    sbSchriftgroesse->setToolTip(QStringLiteral("Mindestens 11 Pixel (8 pt): kleiner bleibt eine gedruckte Übersicht nicht lesbar."));
    fcTitelschrift = new QFontComboBox(s);
    fcTitelschrift->setCurrentFont(QFont(l.Titelschrift));
    fcTitelschrift->setEditText(l.Titelschrift);
    sbTitelgroesse = new QSpinBox(s);
    sbTitelgroesse->setRange(11, 96);
    sbTitelgroesse->setValue(l.Titelgroesse);
    f->addRow(QStringLiteral("Tabelle:"), fcSchrift);
    f->addRow(QStringLiteral("Größe (Pixel):"), sbSchriftgroesse);
    f->addRow(QStringLiteral("Titel:"), fcTitelschrift);
    f->addRow(QStringLiteral("Titelgröße (Pixel):"), sbTitelgroesse);
    f->addRow(cbTitelFett = Kaestchen(s, QStringLiteral("Titel fett"), l.TitelFett));

    s = Seite(Seiten, QStringLiteral("Datum/Zeit"), f);
    f->addRow(cbDatum = Kaestchen(s, QStringLiteral("Datum oben links"), l.DatumZeigen));
    f->addRow(cbZeit = Kaestchen(s, QStringLiteral("Uhrzeit oben rechts"), l.ZeitZeigen));

    s = Seite(Seiten, QStringLiteral("Titel"), f);
    f->addRow(cbTitel = Kaestchen(s, QStringLiteral("Titel oben in der Mitte"), l.TitelZeigen));
    eTitel = new QLineEdit(l.Titel, s);
    f->addRow(QStringLiteral("Titel:"), eTitel);

    s = Seite(Seiten, QStringLiteral("Seiten"), f);
    f->addRow(cbSeitenzahl = Kaestchen(s, QStringLiteral("\"Seite n von m\" unten in der Mitte"), l.SeitenzahlZeigen));
    sbErsteSeite = new QSpinBox(s);
    sbErsteSeite->setRange(1, 9999);
    sbErsteSeite->setValue(l.ErsteSeite);
    sbLetzteSeite = new QSpinBox(s);
    sbLetzteSeite->setRange(0, 9999);
    // The special text replaces the number at the minimum, so 0 reads "bis zum Ende" and Layout
    // returns it as 0; 3 is shown as 3.
    sbLetzteSeite->setSpecialValueText(QStringLiteral("bis zum Ende"));
    sbLetzteSeite->setValue(l.LetzteSeite);
    f->addRow(QStringLiteral("Von Seite:"), sbErsteSeite);
    f->addRow(QStringLiteral("Bis Seite:"), sbLetzteSeite);

    s = Seite(Seiten, QStringLiteral("Ränder"), f);
    f->addRow(QStringLiteral("Links:"), dsLinks = Millimeter(s, l.RandLinks));
    f->addRow(QStringLiteral("Rechts:"), dsRechts = Millimeter(s, l.RandRechts));
    f->addRow(QStringLiteral("Oben:"), dsOben = Millimeter(s, l.RandOben));
    f->addRow(QStringLiteral("Unten:"), dsUnten = Millimeter(s, l.RandUnten));

    s = Seite(Seiten, QStringLiteral("Abstände"), f);
    f->addRow(QStringLiteral("Kopfbereich:"), dsKopf = Millimeter(s, l.Kopfhoehe));
    f->addRow(QStringLiteral("Fußbereich:"), dsFuss = Millimeter(s, l.Fusshoehe));
    f->addRow(QStringLiteral("Zellinnenabstand:"), dsZelle = Millimeter(s, l.Zellabstand));

    s = Seite(Seiten, QStringLiteral("Ausrichtung"), f);
    // Both buttons have the same parent, which makes them exclusive: checking one clears the
    // other, so Layout needs to read only one of them.
    rbHoch = new QRadioButton(QStringLiteral("Hochformat"), s);
    rbQuer = new QRadioButton(QStringLiteral("Querformat"), s);
    (l.Querformat ? rbQuer : rbHoch)->setChecked(true);
    f->addRow(rbHoch);
    f->addRow(rbQuer);

    // Sits below the tabs because it is not part of the layout; it starts unchecked each time and
    // is asked for through Speichern.
    cbSpeichern = new QCheckBox(QStringLiteral("Einstellungen speichern"), this);
    box->addWidget(cbSpeichern);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Set by hand so that the label is German even without a Qt translation loaded.
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    box->addWidget(knoepfe);
}

// Can be called at any time, also after the dialog was closed, as the widgets live as long as it
// does.
tDrucklayout TFDruckeinstellungen::Layout() const
{
    // Starts from the defaults of tDrucklayout, not from the layout given to the constructor: a
    // new field needs a widget there and a line here, or the user's value is lost.
    tDrucklayout l;
    l.Zellrahmen = cbZellrahmen->isChecked();
    l.Aussenrahmen = cbAussenrahmen->isChecked();
    l.KopfzeileWiederholen = cbKopfzeile->isChecked();
    l.AufSeitenbreite = cbSeitenbreite->isChecked();
    l.Farben = cbFarben->isChecked();
    // The text of the edit and not currentFont(), so that the name of a font that is not installed
    // survives.
    l.Schriftart = fcSchrift->currentText();
    l.Schriftgroesse = sbSchriftgroesse->value();
    l.Titelschrift = fcTitelschrift->currentText();
    l.Titelgroesse = sbTitelgroesse->value();
    l.TitelFett = cbTitelFett->isChecked();
    l.DatumZeigen = cbDatum->isChecked();
    l.ZeitZeigen = cbZeit->isChecked();
    l.TitelZeigen = cbTitel->isChecked();
    l.Titel = eTitel->text();
    l.SeitenzahlZeigen = cbSeitenzahl->isChecked();
    l.ErsteSeite = sbErsteSeite->value();
    l.LetzteSeite = sbLetzteSeite->value();
    l.RandLinks = dsLinks->value();
    l.RandRechts = dsRechts->value();
    l.RandOben = dsOben->value();
    l.RandUnten = dsUnten->value();
    l.Kopfhoehe = dsKopf->value();
    l.Fusshoehe = dsFuss->value();
    l.Zellabstand = dsZelle->value();
    l.Querformat = rbQuer->isChecked();
    return l;
}

bool TFDruckeinstellungen::Speichern() const
{
    return cbSpeichern->isChecked();
}
