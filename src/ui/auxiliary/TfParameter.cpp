/*
 * Edits the program's settings in a working copy, MADat, which the caller reads after the dialog
 * was accepted. The constructor builds the groups, puts them into a scroll area, fills the widgets
 * from MADat and only then connects the signals. Both ways of closing pass through done():
 * accepting writes the widgets back with Uebernehmen, cancelling restores the design if it was
 * changed. Design and icons are previewed at once without touching MADat. The Quendo access is the
 * exception: its dialog changes the working copy directly, and SpeichereSofort, if set, saves it
 * whatever happens to the rest.
 */
#include "TfParameter.h"
#include "app/Anwendungsdialoge.h"

#include "auxiliary/Hilfe.h"
#include "ui/basis/Hilfefenster.h"

#include "app/Anmeldung.h"
#include "app/Anwendungsdialoge.h"
#include "app/Darstellung.h"
#include "app/Formularfelder.h"
#include "app/Parameterregeln.h"
#include "app/Verzeichnisse.h"
#include "basis/Farben.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/Symbole.h"
#include "ui/basis/Zugaenglichkeit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

/** An entry field; for a field of the form data with its length and what may be typed. */
QLineEdit* Feld(QWidget* eltern, const char* name, const QString& hinweis = QString(), const char16_t* formularfeld = nullptr)
{
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(QLatin1String(name));
    if (!hinweis.isEmpty())
        feld->setToolTip(hinweis);
    // Without a field name, or with one Finde does not know, the entry stays unlimited.
    if (const Formularfelder::tFeld* f = formularfeld ? Formularfelder::Finde(formularfeld) : nullptr) {
        if (f->Laenge > 0)
            feld->setMaxLength(f->Laenge);
        // The validator belongs to the edit and is deleted with it. It restrains typing only: text
        // set by the code, as in Fuelle or after the choice of a school form, is not filtered.
        if (const QString muster = Formularfelder::Eingabemuster(*f); !muster.isEmpty())
            feld->setValidator(new QRegularExpressionValidator(QRegularExpression(muster), feld));
    }
    return feld;
}

// The button itself carries the value: the property "farbe" holds the stored number, the style
// sheet only shows it. WaehleFarbe and Uebernehmen read the property, so a colour the user leaves
// alone is saved with its old number and not converted back from the shown one.
void ZeigeFarbe(QPushButton* knopf, std::int32_t wert)
{
    knopf->setProperty("farbe", wert);
    const QColor farbe = Farben::AusWindowsFarbe(wert, knopf->palette());
    // The button has no text that could give it a width, hence the minimum.
    knopf->setStyleSheet(QStringLiteral("background-color: %1; min-width: 4em;").arg(farbe.name()));
}

} // namespace

TfParameter::TfParameter(const tMADat& madat, const tModulStartParameter& start, Anwendungsdialoge& dialoge, QWidget* parent)
    : QDialog(parent)
    , MADat(madat)
    , DesignBak(madat.Design)
    , m_dialoge(dialoge)
    , m_start(start)
{
    setObjectName(QStringLiteral("TfParameter"));
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Einstellungen);
    setWindowTitle(QStringLiteral("ZOF - Einstellungen"));
    QFont schrift = font();
    schrift.setFamilies({madat.BildschirmFont, schrift.family()});
    // Set before the groups are built, because BaueFormulardaten measures the height of the
    // address field with this font.
    setFont(schrift);

    QToolBar* leiste = BaueWerkzeugleiste();
    QGroupBox* formular = BaueFormulardaten();
    // Returns nothing, as the group is kept in gbBenutzerdaten: Fuelle shows or hides it, and
    // Uebernehmen asks whether it is visible.
    BaueBenutzerdaten();
    QGroupBox* sonst = BaueSonstiges();
    Ordne(leiste, {formular, gbBenutzerdaten, sonst});
    // Filled before Verbinde, so that putting in the stored values sets off none of the handlers
    // connected there.
    Fuelle();
    Verbinde();
}

QToolBar* TfParameter::BaueWerkzeugleiste()
{
    auto* leiste = new QToolBar(this);
    tbSpeichern = Symbole::Werkzeugknopf(leiste, QStringLiteral("tbSpeichern"), QStringLiteral("Speichern"),
                                         QStringLiteral("Werte übernehmen und Dialog verlassen"), QStringLiteral("folder_into_2"), MADat.IconSet);
    tbAbbrechen =
        Symbole::Werkzeugknopf(leiste, QStringLiteral("tbAbbrechen"), QStringLiteral("Abbrechen"),
                               QStringLiteral("Werte NICHT übernehmen und Dialog verlassen"), QStringLiteral("window_close"), MADat.IconSet);
    agb_QuendoZugriff = Symbole::Werkzeugknopf(leiste, QStringLiteral("agb_QuendoZugriff"), QStringLiteral("Quendo-Zugriff"),
                                               QStringLiteral("Quendo-Zugriff konfigurieren (Alt+Z)"), QStringLiteral("arrow_into"), MADat.IconSet);
    agb_QuendoZugriff->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Z));
    leiste->addWidget(tbSpeichern);
    leiste->addWidget(tbAbbrechen);
    // A widget in a tool bar is shown and hidden through its action.
    m_quendoAktion = leiste->addWidget(agb_QuendoZugriff);
    return leiste;
}

QGroupBox* TfParameter::BaueFormulardaten()
{
    // Form data
    auto* formular = new QGroupBox(QStringLiteral("Formulardaten"), this);
    Memo_Dienststelle = new QPlainTextEdit(formular);
    Memo_Dienststelle->setObjectName(QStringLiteral("Memo_Dienststelle"));
    // Otherwise Tab would be typed into the address, and the keyboard could not leave the field
    // with it.
    Memo_Dienststelle->setTabChangesFocus(true);
    // Room for about five lines and the frame: with a line spacing of 17 pixels, 97 pixels. Longer
    // addresses scroll.
    Memo_Dienststelle->setMaximumHeight(fontMetrics().lineSpacing() * 5 + 12);
    leAktenzeichen = Feld(formular, "leAktenzeichen");
    leSchulnummer = Feld(formular, "leSchulnummer", QStringLiteral("Amtliche Schulnummer"), u"Schulnummer");
    leAnzahlMinuten = Feld(formular, "leAnzahlMinuten",
                           QStringLiteral("Anzahl der Minuten je Unterrichtsstunde (frei lassen, bei einer 45-Minutentaktung)"), u"AnzahlMinuten");
    leSchulform = Feld(formular, "leSchulform", QStringLiteral("Schulform (Doppelklick, F4 oder Alt+Pfeil nach unten: Auswahlliste)"), u"Schulform");
    // Sends the field's events through eventFilter, which opens the list of school forms.
    leSchulform->installEventFilter(this);
    leBearbeiter = Feld(formular, "leBearbeiter");
    leTelefon = Feld(formular, "leTelefon");
    leNebenstelle = Feld(formular, "leNebenstelle");
    leEMailAdresse = Feld(formular, "leEMailAdresse");
    lePLZOrt = Feld(formular, "lePLZOrt", QStringLiteral("PLZ, Ort (Datum wird beim Ausdruck hinzugefügt)"));
    leSachlichRichtig = Feld(formular, "leSachlichRichtig");
    leUnterschrift = Feld(formular, "leUnterschrift");
    aocbKeineMAWeitereSchule = new QCheckBox(QStringLiteral("keine Mehrarbeit an einer weiteren Schule"), formular);
    aocbKeineMAWeitereSchule->setObjectName(QStringLiteral("aocbKeineMAWeitereSchule"));

    auto* fl = new QGridLayout(formular);
    int zeile = 0;
    // Puts a caption and its field into the current row; `zeile` is captured by reference, so the
    // ++zeile between the calls moves on. A lone field spans columns 1 to 3. In a shared row the
    // first pair takes columns 0 and 1 and the second, called with (2, 1), columns 2 and 3.
    auto reihe = [&](const QString& text, QWidget* feld, int spalte = 0, int breite = 3) {
        auto* beschriftung = new QLabel(text, formular);
        // The buddy receives the focus when Alt and the caption's marked letter are pressed. The
        // letters of the captions in this dialog differ from each other and from the Alt+Z of the
        // Quendo button; a new caption needs a free one.
        beschriftung->setBuddy(feld);
        fl->addWidget(beschriftung, zeile, spalte);
        fl->addWidget(feld, zeile, spalte + 1, 1, breite);
    };
    reihe(QStringLiteral("&Dienststelle, Anschrift"), Memo_Dienststelle);
    ++zeile;
    reihe(QStringLiteral("&Aktenzeichen"), leAktenzeichen, 0, 1);
    reihe(QStringLiteral("Schul&nummer"), leSchulnummer, 2, 1);
    ++zeile;
    reihe(QStringLiteral("Anzahl &Minuten"), leAnzahlMinuten, 0, 1);
    reihe(QStringLiteral("Schul&form"), leSchulform, 2, 1);
    ++zeile;
    reihe(QStringLiteral("&Bearbeiter"), leBearbeiter);
    ++zeile;
    reihe(QStringLiteral("&Telefon"), leTelefon, 0, 1);
    reihe(QStringLiteral("Neben&stelle"), leNebenstelle, 2, 1);
    ++zeile;
    reihe(QStringLiteral("&E-Mail-Adresse (Angabe freigestellt)"), leEMailAdresse);
    ++zeile;
    reihe(QStringLiteral("&PLZ, Ort"), lePLZOrt);
    ++zeile;
    reihe(QStringLiteral("Sachlich &richtig"), leSachlichRichtig);
    ++zeile;
    reihe(QStringLiteral("&Unterschrift"), leUnterschrift);
    ++zeile;
    fl->addWidget(aocbKeineMAWeitereSchule, zeile, 1, 1, 3);
    return formular;
}

void TfParameter::BaueBenutzerdaten()
{
    // The administrator's password
    gbBenutzerdaten = new QGroupBox(QStringLiteral("Benutzerdaten"), this);
    gbBenutzerdaten->setObjectName(QStringLiteral("gbBenutzerdaten"));
    aeAdminPW = Zugaenglichkeit::NeuesPasswortfeld(gbBenutzerdaten);
    aeAdminPW->setObjectName(QStringLiteral("aeAdminPW"));
    aeAdminPW->setToolTip(QStringLiteral("Kennwort des Programmadministrators"));
    // The stored password is not put into the field, so this text tells the user that leaving it
    // empty changes nothing; Uebernehmen keeps to that.
    aeAdminPW->setPlaceholderText(QStringLiteral("(unverändert)"));
    Erscheinungsbild::KennzeichnePlatzhalter(*aeAdminPW);
    aocbZeigeAdminPW = new QCheckBox(QStringLiteral("Zeige Passwort"), gbBenutzerdaten);
    aocbZeigeAdminPW->setObjectName(QStringLiteral("aocbZeigeAdminPW"));
    auto* bl = new QHBoxLayout(gbBenutzerdaten);
    auto* kennwort = new QLabel(QStringLiteral("Kennwort"), gbBenutzerdaten);
    kennwort->setBuddy(aeAdminPW);
    bl->addWidget(kennwort);
    bl->addWidget(aeAdminPW, 1);
    bl->addWidget(aocbZeigeAdminPW);
}

QGroupBox* TfParameter::BaueSonstiges()
{
    // Other settings
    auto* sonst = new QGroupBox(QStringLiteral("Sonst. Einstellungen"), this);
    aocbDesign = new QComboBox(sonst);
    aocbDesign->setObjectName(QStringLiteral("aocbDesign"));
    // MADat.Design is the index in this list, so the order of the names decides which design a
    // stored number selects.
    aocbDesign->addItems(Darstellung::Designnamen());
    afsBildschirmFont = new QFontComboBox(sonst);
    afsBildschirmFont->setObjectName(QStringLiteral("afsBildschirmFont"));
    afsBildschirmFont->setToolTip(QStringLiteral("In der Anwendung verwendete Schriftart"));
    auto* symbole = new QGroupBox(QStringLiteral("Symbole"), sonst);
    symbole->setObjectName(QStringLiteral("aorgIcons"));
    auto* sl = new QHBoxLayout(symbole);
    auto* symbolGruppe = new QButtonGroup(this);
    const QStringList symbolNamen = {QStringLiteral("Farbig"), QStringLiteral("Office"), QStringLiteral("Monochrom")};
    for (int i = 0; i < 3; ++i) {
        aorgIcons[i] = new QRadioButton(symbolNamen.at(i), symbole);
        sl->addWidget(aorgIcons[i]);
        // The id equals the number of the icon set, which is also the index in aorgIcons:
        // idClicked hands it straight to SymboleGeklickt.
        symbolGruppe->addButton(aorgIcons[i], i);
    }
    aocbMerkmalSetzen = new QCheckBox(QStringLiteral("Merkmale setzen"), sonst);
    aocbMerkmalSetzen->setObjectName(QStringLiteral("aocbMerkmalSetzen"));
    aocbAutoFilter = new QCheckBox(QStringLiteral("Autofilter"), sonst);
    aocbAutoFilter->setObjectName(QStringLiteral("aocbAutoFilter"));
    acpddMarkierungsbalkenFarbe = new QPushButton(sonst);
    acpddMarkierungsbalkenFarbe->setObjectName(QStringLiteral("acpddMarkierungsbalkenFarbe"));
    acpddZeilenwechselFarbe = new QPushButton(sonst);
    acpddZeilenwechselFarbe->setObjectName(QStringLiteral("acpddZeilenwechselFarbe"));
    // Writes the new buttons into the caller's array, which must have room for as many as there
    // are texts. Radio buttons exclude each other within one parent, so each box makes its own
    // choice independent of the others. The index is the stored mode: "Browser" is HelpModus 1,
    // "Direkt" is MAPrinterModus 1.
    auto gruppe = [&](const QString& titel, const char* name, QRadioButton** knoepfe, const QStringList& texte) {
        auto* box = new QGroupBox(titel, sonst);
        box->setObjectName(QLatin1String(name));
        auto* l = new QHBoxLayout(box);
        for (int i = 0; i < texte.size(); ++i) {
            knoepfe[i] = new QRadioButton(texte.at(i), box);
            l->addWidget(knoepfe[i]);
        }
        return box;
    };
    QGroupBox* hilfe =
        gruppe(QStringLiteral("Bedienungsanleitung"), "aorgHelpModus", aorgHelpModus, {QStringLiteral("Windows"), QStringLiteral("Browser")});
    QGroupBox* drucker = gruppe(QStringLiteral("Druckeransteuerung"), "aorgPrinterModus", aorgPrinterModus,
                                {QStringLiteral("Acrobat Reader"), QStringLiteral("Direkt")});

    auto* ol = new QGridLayout(sonst);
    auto* designText = new QLabel(QStringLiteral("Design"), sonst);
    designText->setBuddy(aocbDesign);
    auto* fontText = new QLabel(QStringLiteral("Font"), sonst);
    fontText->setBuddy(afsBildschirmFont);
    ol->addWidget(designText, 0, 0);
    ol->addWidget(aocbDesign, 0, 1);
    ol->addWidget(fontText, 0, 2);
    ol->addWidget(afsBildschirmFont, 0, 3);
    ol->addWidget(symbole, 1, 0, 1, 2);
    auto* schalter = new QVBoxLayout;
    schalter->addWidget(aocbMerkmalSetzen);
    schalter->addWidget(aocbAutoFilter);
    ol->addLayout(schalter, 1, 2, 1, 2);
    // The colour buttons show only their colour: their captions name them.
    for (auto [text, knopf, spalte] : {std::tuple{QStringLiteral("Markierungsbalken"), acpddMarkierungsbalkenFarbe, 0},
                                       std::tuple{QStringLiteral("Zeilenwechsel"), acpddZeilenwechselFarbe, 2}}) {
        auto* beschriftung = new QLabel(text, sonst);
        beschriftung->setBuddy(knopf);
        knopf->setAccessibleName(text);
        ol->addWidget(beschriftung, 2, spalte);
        ol->addWidget(knopf, 2, spalte + 1, Qt::AlignLeft);
    }
    ol->addWidget(hilfe, 3, 0, 1, 2);
    ol->addWidget(drucker, 3, 2, 1, 2);
    aoseSicherungen = new QSpinBox(sonst);
    aoseSicherungen->setObjectName(QStringLiteral("aoseSicherungen"));
    // The spin box clamps what Fuelle gives it: a stored 1500 shows as 999 and is saved as 999
    // when the dialog is accepted. The lowest value, 0, appears as "keine".
    aoseSicherungen->setRange(0, 999);
    aoseSicherungen->setSpecialValueText(QStringLiteral("keine"));
    aoseSicherungen->setToolTip(QStringLiteral("Wie viele frühere Fassungen der Mehrarbeitsdatei beim Speichern im Ordner \"Sicherungen\" "
                                               "aufbewahrt werden (0: keine)"));
    auto* sicherungenText = new QLabel(QStringLiteral("Frühere Fassun&gen behalten"), sonst);
    sicherungenText->setBuddy(aoseSicherungen);
    ol->addWidget(sicherungenText, 4, 0);
    ol->addWidget(aoseSicherungen, 4, 1, Qt::AlignLeft);

    // idClicked comes from a click only, not from setChecked: neither Fuelle nor the reset in
    // SymboleGeklickt starts a preview through it.
    connect(symbolGruppe, &QButtonGroup::idClicked, this, &TfParameter::SymboleGeklickt);
    return sonst;
}

// Stacks the groups from top to bottom in the order of the list. The tool bar takes the menu bar's
// place of the outer layout, so it stays in view while the groups scroll; setVisible finds its
// height there.
void TfParameter::Ordne(QToolBar* leiste, std::initializer_list<QGroupBox*> gruppen)
{
    // The groups scroll under the tool bar: on a small or scaled screen (200 %) the dialog is taller than
    // the screen, and its lower groups would be out of reach.
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("Einstellungsinhalt"));
    auto* spalte = new QVBoxLayout(inhalt);
    for (QGroupBox* gruppe : gruppen)
        spalte->addWidget(gruppe);
    // Takes up spare height, so the groups stay together at the top when the window is taller than
    // they need.
    spalte->addStretch();
    auto* rollbereich = new QScrollArea(this);
    // setVisible looks the scroll area up by this name; with another name the dialog would open
    // without its computed size.
    rollbereich->setObjectName(QStringLiteral("Rollbereich"));
    // Lets the groups follow the width of the window instead of staying at their size hint.
    rollbereich->setWidgetResizable(true);
    rollbereich->setFrameShape(QFrame::NoFrame);
    rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Hands the content widget, created without a parent, over to the scroll area. Its layout has
    // to be in place by now.
    rollbereich->setWidget(inhalt);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(leiste);
    layout->addWidget(rollbereich);
}

void TfParameter::Verbinde()
{

    connect(tbSpeichern, &QToolButton::clicked, this, &QDialog::accept);
    connect(tbAbbrechen, &QToolButton::clicked, this, &QDialog::reject);
    connect(agb_QuendoZugriff, &QToolButton::clicked, this, [this] {
        // Nothing in the central module, also in its first run, before its access record is filled.
        if (ImZentralmodul())
            return;
        // The access is saved at once, with the working copy as it stands: its other values are those at opening.
        if (m_dialoge.ZeigeZugriffKonfiguration(MADat.Admindaten) && SpeichereSofort)
            SpeichereSofort(MADat);
        // Runs after a cancelled access dialog too, which does no harm: the field is just set
        // again from the working copy. After a change to the central access it shows the central
        // number and locks; after a change away from it the field can be typed in again.
        ZeigeSchulnummer();
    });
    connect(aocbZeigeAdminPW, &QCheckBox::toggled, this,
            [this](bool zeigen) { aeAdminPW->setEchoMode(zeigen ? QLineEdit::Normal : QLineEdit::Password); });
    connect(aocbDesign, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The new design is shown at once as a preview. MADat.Design keeps its old value until
        // Uebernehmen, and DesignWechsel tells done() that a cancel has something to restore.
        Erscheinungsbild::SetzeDesign(index);
        DesignWechsel = true;
    });
    connect(acpddMarkierungsbalkenFarbe, &QPushButton::clicked, this, [this] { WaehleFarbe(acpddMarkierungsbalkenFarbe); });
    connect(acpddZeilenwechselFarbe, &QPushButton::clicked, this, [this] { WaehleFarbe(acpddZeilenwechselFarbe); });
}

// True with the central access or when the program was started in the central mode. The working
// copy is asked each time, so a change made in the access dialog counts at once.
bool TfParameter::ImZentralmodul() const
{
    return MADat.Admindaten.QuendoZugriff.ZugriffTyp == ztZentral || m_start.QuendozentralModus;
}

void TfParameter::ZeigeSchulnummer()
{
    // With the central access the school number is the central environment's, not the school's to type.
    const bool zentral = MADat.Admindaten.QuendoZugriff.ZugriffTyp == ztZentral;
    // Only the access type decides here, not the start mode as in ImZentralmodul: the number comes
    // from the access record. As the field then holds it, Uebernehmen also stores it as the form's
    // school number.
    if (zentral)
        leSchulnummer->setText(MADat.Admindaten.QuendoZugriff.ZentralUser.SchulNr);
    leSchulnummer->setReadOnly(zentral);
}

// Copies the working copy into the widgets; Uebernehmen is the way back. Numbers outside the known
// range are replaced by a valid choice, so accepting the dialog also stores that choice.
void TfParameter::Fuelle()
{
    const tZOFParameter& p = MADat.ZOFParameter;
    Memo_Dienststelle->setPlainText(Parameterregeln::DienststellenZeilen(p.Dienststelle).join(QLatin1Char('\n')));
    leAktenzeichen->setText(p.Aktenzeichen);
    leSchulnummer->setText(p.Schulnummer);
    // After the line above, because with the central access it replaces the school's own number.
    ZeigeSchulnummer();
    leAnzahlMinuten->setText(p.AnzahlMinuten);
    leSchulform->setText(p.Schulform);
    leBearbeiter->setText(p.Bearbeiter);
    leTelefon->setText(p.Telefon);
    leNebenstelle->setText(p.Nebenstelle);
    leEMailAdresse->setText(p.EMailAdresse);
    lePLZOrt->setText(p.PLZOrt);
    leSachlichRichtig->setText(p.SachlichRichtig);
    leUnterschrift->setText(p.Unterschrift);
    aocbKeineMAWeitereSchule->setChecked(p.KeineMAWeitereSchule);
    // The stored password is never shown: the field takes only a new one.
    aeAdminPW->clear();
    {
        const QSignalBlocker sperre(aocbDesign);
        // A number outside the list selects the last design: with four names, 7 gives index 3. The
        // blocker keeps this from counting as a change by the user, even if the signal were
        // already connected.
        aocbDesign->setCurrentIndex(MADat.Design >= 0 && MADat.Design < aocbDesign->count() ? MADat.Design : aocbDesign->count() - 1);
    }
    afsBildschirmFont->setCurrentFont(QFont(MADat.BildschirmFont));
    // An unknown set falls back to the first, so one of the three buttons is checked for
    // Uebernehmen to find.
    aorgIcons[MADat.IconSet >= 0 && MADat.IconSet <= 2 ? MADat.IconSet : 0]->setChecked(true);
    aocbMerkmalSetzen->setChecked(MADat.MerkmalSetzen);
    aocbAutoFilter->setChecked(MADat.AutoFilter);
    aoseSicherungen->setValue(MADat.AnzahlSicherungen);
    ZeigeFarbe(acpddMarkierungsbalkenFarbe, MADat.MarkierungsBalkenFarbe);
    ZeigeFarbe(acpddZeilenwechselFarbe, MADat.ZeilenwechselFarbe);
    aorgHelpModus[MADat.HelpModus == 1 ? 1 : 0]->setChecked(true);
    aorgPrinterModus[MADat.MAPrinterModus != 0 ? 1 : 0]->setChecked(true);

    // Through the action, as the button sits in a tool bar. Hidden in the central module and when
    // the start parameters rule the access out.
    m_quendoAktion->setVisible(!ImZentralmodul() && !m_start.OhneQuendoZugriff);
    // Only an administrator gets to see the password group; while it is hidden, Uebernehmen leaves
    // the password alone.
    gbBenutzerdaten->setVisible(Anmeldung::IstAdmin(MADat, false, m_dialoge));
}

// Writes the widgets into the working copy and saves nothing itself. Called by done() while the
// dialog is still on screen.
void TfParameter::Uebernehmen()
{
    tZOFParameter& p = MADat.ZOFParameter;
    // A line break after the last line ends that line; it adds no empty line to the address.
    QStringList zeilen = Memo_Dienststelle->toPlainText().split(QLatin1Char('\n'));
    // Only blank lines at the end go, those in between stay: an address of two lines followed by
    // two line breaks splits into four parts and keeps two.
    while (!zeilen.isEmpty() && zeilen.constLast().trimmed().isEmpty())
        zeilen.removeLast();
    // A field with nothing but blanks has no lines left and gives an empty string without calling
    // the rule.
    p.Dienststelle = zeilen.isEmpty() ? QString() : Parameterregeln::Dienststelle(zeilen);
    p.Aktenzeichen = leAktenzeichen->text();
    p.Schulnummer = leSchulnummer->text();
    p.Schulform = leSchulform->text();
    p.Bearbeiter = leBearbeiter->text();
    p.Telefon = leTelefon->text();
    p.Nebenstelle = leNebenstelle->text();
    p.EMailAdresse = leEMailAdresse->text();
    p.PLZOrt = lePLZOrt->text();
    p.SachlichRichtig = leSachlichRichtig->text();
    p.Unterschrift = leUnterschrift->text();
    p.KeineMAWeitereSchule = aocbKeineMAWeitereSchule->isChecked();
    // An empty field keeps the stored password; a typed one is secured by the caller before saving.
    if (gbBenutzerdaten->isVisible() && !aeAdminPW->text().isEmpty())
        MADat.Admindaten.AdminPasswort = aeAdminPW->text();
    MADat.Design = aocbDesign->currentIndex();
    MADat.BildschirmFont = afsBildschirmFont->currentFont().family();
    // The preview does not record the chosen set, so it is read from the buttons.
    for (int i = 0; i < 3; ++i)
        if (aorgIcons[i]->isChecked())
            MADat.IconSet = i;
    MADat.MerkmalSetzen = aocbMerkmalSetzen->isChecked();
    MADat.AutoFilter = aocbAutoFilter->isChecked();
    MADat.AnzahlSicherungen = aoseSicherungen->value();
    MADat.MarkierungsBalkenFarbe = acpddMarkierungsbalkenFarbe->property("farbe").toInt();
    MADat.ZeilenwechselFarbe = acpddZeilenwechselFarbe->property("farbe").toInt();
    MADat.HelpModus = aorgHelpModus[1]->isChecked() ? 1 : 0;
    MADat.MAPrinterModus = aorgPrinterModus[1]->isChecked() ? 1 : 0;
    // Comes last because the rule is given MerkmalSetzen, which has to hold the new choice from
    // above and not the one at opening.
    p.AnzahlMinuten = Parameterregeln::AnzahlMinuten(leAnzahlMinuten->text(), MADat.MerkmalSetzen, m_dialoge);
}

// accept() and reject() both end here, and so do Escape and the window's close button, which
// reject.
void TfParameter::done(int ergebnis)
{
    // Has to run before QDialog::done hides the window: afterwards gbBenutzerdaten->isVisible()
    // would be false, and a newly typed password would be dropped.
    if (ergebnis == QDialog::Accepted)
        Uebernehmen();
    else if (DesignWechsel)
        Erscheinungsbild::SetzeDesign(DesignBak);
    QDialog::done(ergebnis);
}

void TfParameter::setVisible(bool sichtbar)
{
    // Sized before it is placed: the dialog is centred with the size it opens with.
    if (sichtbar && !isVisible()) {
        // The parent's screen counts, as the dialog opens over its parent; without one it is the
        // dialog's own.
        const QScreen* bildschirm = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : screen();
        auto* rollbereich = findChild<QScrollArea*>(QStringLiteral("Rollbereich"));
        if (bildschirm && rollbereich && rollbereich->widget()) {
            const QRect frei = bildschirm->availableGeometry();
            // What the window manager adds around the dialog (its title bar above all).
            constexpr int Rahmen = 48;
            const QSize inhalt = rollbereich->widget()->sizeHint();
            const int leiste = layout() && layout()->menuBar() ? layout()->menuBar()->sizeHint().height() : 0;
            // At least 694 wide, otherwise the content plus a vertical scroll bar, so that the bar
            // does not force a horizontal one.
            const int breite = std::max(694, inhalt.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
            // The screen is the upper limit. With 1366 x 768 free pixels, content 620 x 900, a
            // scroll bar of 16 and a tool bar of 40, the wish is 694 x 940 and the dialog opens
            // 694 x 720; the groups then scroll.
            resize(std::min(breite, frei.width() - Rahmen / 3), std::min(inhalt.height() + leiste, frei.height() - Rahmen));
        }
    }
    QDialog::setVisible(sichtbar);
}

bool TfParameter::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The list of school forms by double click, or by the keys that open a list (F4, Alt+Down, Space: a
    // blank is no part of a key anyway).
    bool listentaste = false;
    if (objekt == leSchulform && ereignis->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        // Arrow keys may carry the keypad modifier on some platforms; it is ignored, so that
        // Alt+Down is still recognised.
        const Qt::KeyboardModifiers mod = taste->modifiers() & ~Qt::KeypadModifier;
        listentaste = (taste->key() == Qt::Key_F4 && mod == Qt::NoModifier) || (taste->key() == Qt::Key_Down && mod == Qt::AltModifier) ||
                      (taste->key() == Qt::Key_Space && mod == Qt::NoModifier);
    }
    if (objekt == leSchulform && (ereignis->type() == QEvent::MouseButtonDblClick || listentaste)) {
        if (const auto schluessel = Parameterregeln::WaehleSchulform(m_dialoge, leSchulform->text()))
            leSchulform->setText(*schluessel);
        // The event is used up even if the choice was cancelled: the blank is not typed, and the
        // double click does not select a word.
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TfParameter::WaehleFarbe(QPushButton* knopf)
{
    const QColor alt = Farben::AusWindowsFarbe(knopf->property("farbe").toInt(), palette());
    const QColor neu = QColorDialog::getColor(alt, this);
    // A cancelled colour dialog returns an invalid colour, and the button keeps its value.
    if (neu.isValid())
        ZeigeFarbe(knopf, Farben::NachWindowsFarbe(neu));
}

void TfParameter::SymboleGeklickt(int iconSet)
{
    tIconDat eigene;
    // Uses the caller's icon data if there is any, so the place found below is kept for the next
    // click. The local one lasts for this call only, and the file is looked for each time.
    tIconDat& icons = Icons ? *Icons : eigene;
    if (!icons.DBExist)
        Verzeichnisse::BestimmeIconDatei(icons, m_start);
    if (icons.DBExist) {
        // The preview shows the set as the windows will show it, with the variants of the icon store.
        Erscheinungsbild::SetzeIconSet(*this, iconSet);
        // Changes only this dialog's icons; which set is stored is decided by the checked button
        // when the dialog is accepted.
        Erscheinungsbild::ErsetzeIcons(*this, icons, iconSet, false, m_dialoge);
        return;
    }
    m_dialoge.ZeigeTitelMeldung(QStringLiteral("Darstellung ändern"),
                                QStringLiteral("Fehler: Die Darstellung der Symbole kann nicht geändert werden!"),
                                QStringLiteral("Datei ") + icons.DBFN + QStringLiteral(" fehlt!"), mtError, {mbOK});
    // Without the icon file the choice returns to the first set. setChecked emits no idClicked, so
    // the message does not come up again.
    aorgIcons[0]->setChecked(true);
}
