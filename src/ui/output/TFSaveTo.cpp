/*
 * Asks for an export format and, where the format needs one, a file name, and leaves the answer in
 * ExpFor. The first show fills the controls from ExpFor; Exportieren writes them back and accepts,
 * while reject marks the format with '~'. A format's position in Standardexport::Formate() serves
 * as its button's id, which ties the radio buttons to the format letters. The file name can come
 * from the field or from the save dialog, which both DateiWaehlen and Exportieren open through
 * Speicherdialog.
 */
#include "TFSaveTo.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Hilfefenster.h"

#include "basis/Benutzerdialoge.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString Hinweis(const QString& titel, const QString& text)
{
    // Both parts are escaped because the tooltip is rich text: an "&" or "<" in them would
    // otherwise be read as markup.
    return QStringLiteral("<b>") + titel.toHtmlEscaped() + QStringLiteral("</b><br>") + text.toHtmlEscaped();
}
} // namespace

TFSaveTo::TFSaveTo(const tExportFormat& format, Benutzerdialoge& dialoge, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , ExpFor(format)
    , m_dialoge(dialoge)
{
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Exportformat);
    setWindowTitle(QStringLiteral("Export-Format wählen"));
    setObjectName(QStringLiteral("FSaveTo"));
    auto* layout = new QVBoxLayout(this);
    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto knopf = [&](const QString& text, const QString& titel, const QString& hinweis) {
        auto* k = new QToolButton(leiste);
        k->setText(text);
        k->setToolTip(Hinweis(titel, hinweis));
        leiste->addWidget(k);
        return k;
    };
    tbExport = knopf(QStringLiteral("E&xport"), QStringLiteral("Export"), QStringLiteral("Exportieren und Dialog beenden"));
    tbDatei = knopf(QStringLiteral("Datei"), QStringLiteral("Datei"), QStringLiteral("Dateiauswahldialog aufrufen"));
    tbSchliessen = knopf(QStringLiteral("&Schließen"), QStringLiteral("Schließen"), QStringLiteral("Dialog schließen - NICHT Exportieren"));
    QFont fett = tbExport->font();
    fett.setBold(true); // the default button
    tbExport->setFont(fett);
    layout->addWidget(leiste);

    auto* gruppe = new QGroupBox(QStringLiteral("&Format"), this);
    gruppe->setToolTip(QStringLiteral("Liste der möglichen Exportformate"));
    auto* gruppenLayout = new QVBoxLayout(gruppe);
    rgFormat = new QButtonGroup(this);
    int i = 0;
    for (const Standardexport::tFormat& f : Standardexport::Formate()) {
        auto* r = new QRadioButton(f.Name, gruppe);
        // The id has to equal the index in Formate(): GewaehlterBuchstabe, WaehleFormat and
        // showEvent convert between the two without a check of their own.
        rgFormat->addButton(r, i++);
        gruppenLayout->addWidget(r);
    }
    layout->addWidget(gruppe);

    lDateiname = new QLabel(QStringLiteral("&Dateiname"), this);
    eDateiname = new QLineEdit(this);
    eDateiname->setToolTip(QStringLiteral("Dateiname - Doppelklick um Auswahldialog zu starten"));
    lDateiname->setBuddy(eDateiname);
    // Lets eventFilter see the field's double click, which the dialog would not receive itself.
    eDateiname->installEventFilter(this);
    layout->addWidget(lDateiname);
    layout->addWidget(eDateiname);
    layout->addStretch();
    resize(384, 341);

    // idClicked reports clicks, not setChecked, so code that selects a format has to call the
    // follow-up steps itself.
    connect(rgFormat, &QButtonGroup::idClicked, this, [this] { FormatGeklickt(); });
    connect(tbExport, &QToolButton::clicked, this, &TFSaveTo::Exportieren);
    connect(tbDatei, &QToolButton::clicked, this, &TFSaveTo::DateiWaehlen);
    connect(tbSchliessen, &QToolButton::clicked, this, &TFSaveTo::Schliessen);
    // Enter in the file-name field reaches the dialog's key handler ("E&xport" is the default button); a
    // second handler on the field's returnPressed would export twice.
}

QChar TFSaveTo::GewaehlterBuchstabe() const
{
    const int id = rgFormat->checkedId();
    // A blank stands for no selection; the id is -1 then and must not reach at().
    return id < 0 ? QLatin1Char(' ') : Standardexport::Formate().at(size_t(id)).Buchstabe;
}

void TFSaveTo::WaehleFormat(int index)
{
    // An index without a button is ignored. FormatGeklickt is called by hand because setChecked
    // does not emit idClicked.
    if (QAbstractButton* knopf = rgFormat->button(index)) {
        knopf->setChecked(true);
        FormatGeklickt();
    }
}

void TFSaveTo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show fills the controls; hiding the dialog and showing it again keeps what
    // was entered.
    if (m_aktiviert)
        return;
    m_aktiviert = true;
    const auto& formate = Standardexport::Formate();
    for (size_t i = 0; i < formate.size(); ++i)
        if (formate[i].Buchstabe == ExpFor.Format)
            rgFormat->button(static_cast<int>(i))->setChecked(true);
    eDateiname->setText(ExpFor.FileName);
    ZeigeDateifelder();
}

void TFSaveTo::ZeigeDateifelder()
{
    const QChar b = GewaehlterBuchstabe();
    // With 'Z' or 'X' label, field and "Datei" button disappear. With no selection the letter is a
    // blank, so they stay visible.
    const bool ablage = b == QLatin1Char('Z') || b == QLatin1Char('X');
    lDateiname->setVisible(!ablage);
    eDateiname->setVisible(!ablage);
    tbDatei->setVisible(!ablage);
}

void TFSaveTo::FormatGeklickt()
{
    ZeigeDateifelder();
    const QChar b = GewaehlterBuchstabe();
    // The ending is exchanged only for a file format and a usable name; otherwise the text stays
    // as typed, ready for a later change of format.
    if (Standardexport::IstDateiformat(b) && Standardexport::PfadBrauchbar(eDateiname->text()))
        eDateiname->setText(Standardexport::MitNeuerEndung(eDateiname->text(), b));
}

std::optional<QString> TFSaveTo::Speicherdialog(const QString& name)
{
    // Without a selection there may be no format to find, so `f` is tested before use; type and
    // pattern are then empty. An ending ".txt" gives the pattern "*.txt".
    const Standardexport::tFormat* f = Standardexport::FormatZu(GewaehlterBuchstabe());
    const bool datei = f && !f->Endung.isEmpty();
    // The dialog opens where the file would go: the export place for a name alone.
    const QString start = name.trimmed().isEmpty() ? ExpFor.Ordner : Standardexport::ImOrdner(ExpFor, name);
    return m_dialoge.WaehleDateiZumSpeichern(start, datei ? f->Typname : QString(), datei ? QLatin1Char('*') + f->Endung : QString());
}

void TFSaveTo::DateiWaehlen()
{
    // Cancelling the save dialog leaves the field as it was.
    if (const auto name = Speicherdialog(eDateiname->text()))
        eDateiname->setText(*name);
}

void TFSaveTo::Exportieren()
{
    ExpFor.Format = GewaehlterBuchstabe();
    ExpFor.FileName = eDateiname->text();
    // A format that is not a file format needs no name and is accepted at once, as is a file
    // format with a usable name. Otherwise the save dialog asks for one; if that is cancelled,
    // this dialog stays open, and the next attempt overwrites both fields of ExpFor.
    if (!Standardexport::IstDateiformat(ExpFor.Format) || Standardexport::PfadBrauchbar(ExpFor.FileName)) {
        accept();
        return;
    }
    if (const auto name = Speicherdialog(ExpFor.FileName)) {
        ExpFor.FileName = *name;
        accept();
    }
}

void TFSaveTo::Schliessen()
{
    reject();
}

void TFSaveTo::reject()
{
    // "Schließen", Escape and the window's close box export nothing.
    ExpFor.Format = QLatin1Char('~');
    QDialog::reject();
}

void TFSaveTo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Exportieren(); // "E&xport" is the default button
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFSaveTo::eventFilter(QObject* objekt, QEvent* event)
{
    if (objekt == eDateiname && event->type() == QEvent::MouseButtonDblClick) {
        DateiWaehlen();
        // Consumed, so the field does not also select the word under the mouse.
        return true;
    }
    return QDialog::eventFilter(objekt, event);
}
