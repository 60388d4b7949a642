#include "TFZANTOR.h"

#include "output/Zeilenpruefung.h"
#include "ui/basis/Zugaenglichkeit.h"
#include "ui/output/TFAuswertung.h"
#include "ui/register/Suchleiste.h"

#include "app/Anmeldung.h"
#include "app/Darstellung.h"
#include "app/Einstellungen.h"
#include "auxiliary/Hilfe.h"
#include "basis/Farben.h"
#include "basis/Gebietsschema.h"
#include "basis/TextRoutinen.h"
#include "output/Ausgabedialoge.h"
#include "output/Formulardaten.h"
#include "output/Formularfuellung.h"
#include "output/PdfFormular.h"
#include "output/Standardexport.h"
#include "output/ZOFExport.h"
#include "platform/Dateinamen.h"
#include "platform/Dateistand.h"
#include "register/Abrechnungsimport.h"
#include "register/Abrechnungszeitraum.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "register/Registersuche.h"
#include "register/Sicherungen.h"
#include "register/Zeitraumarchiv.h"
#include "register/Zellregeln.h"
#include "schooldb/Lehrerimport.h"
#include "schooldb/Zentralanmeldung.h"
#include "ui/auxiliary/Dokumente.h"
#include "ui/auxiliary/TAbout.h"
#include "ui/basis/Drucken.h"
#include "ui/basis/Erscheinungsbild.h"
#include "ui/basis/Fensterlage.h"
#include "ui/basis/Fenstertitel.h"
#include "ui/basis/Hilfefenster.h"
#include "ui/basis/Signalende.h"
#include "ui/basis/Statusfeld.h"
#include "ui/output/Druckvorschau.h"
#include "ui/output/Formulardruck.h"
#include "ui/register/RegisterAnsicht.h"
#include "ui/register/RegisterDelegate.h"
#include "ui/register/RegisterZugang.h"
#include "ui/register/Registerwaechter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

/**
 * Runs work after the paints already asked for: an event of low priority, as Qt posts its own paint
 * requests, delivered after them.
 */
class NachDemBildEreignis : public QEvent {
public:
    explicit NachDemBildEreignis(std::function<void()> tun)
        : QEvent(Typ())
        , Tun(std::move(tun))
    {
    }
    static QEvent::Type Typ()
    {
        static const auto typ = static_cast<QEvent::Type>(QEvent::registerEventType());
        return typ;
    }
    std::function<void()> Tun;
};

/** The status bar's count of the rows the export would refuse. */
QString Fehlerzeilentext(qsizetype fehler)
{
    return fehler == 1 ? QStringLiteral("1 Zeile mit Fehlern") : QStringLiteral("%1 Zeilen mit Fehlern").arg(fehler);
}

void NachDemBild(QObject* empfaenger, std::function<void()> tun)
{
    QCoreApplication::postEvent(empfaenger, new NachDemBildEreignis(std::move(tun)), Qt::LowEventPriority);
}

QString ErweiterterHinweis(const QString& titel, const QString& notiz)
{
    // Both parts are escaped because the tool tip is read as HTML; a character such as < would
    // otherwise be taken for markup.
    return QStringLiteral("<b>") + titel.toHtmlEscaped() + QStringLiteral("</b><br>") + notiz.toHtmlEscaped();
}

/**
 * Which of the rows (top to bottom) comes next from `aktuell`: the first below it (with `einschliesslich`
 * it may be the current row itself) or, backwards, the last above it; round at the ends.
 */
qsizetype NaechsteStelle(const QList<int>& zeilen, int aktuell, bool vorwaerts, bool einschliesslich)
{
    if (vorwaerts) {
        const auto weiter =
            einschliesslich ? std::lower_bound(zeilen.begin(), zeilen.end(), aktuell) : std::upper_bound(zeilen.begin(), zeilen.end(), aktuell);
        return weiter == zeilen.end() ? 0 : weiter - zeilen.begin();
    }
    const auto davor = std::lower_bound(zeilen.begin(), zeilen.end(), aktuell);
    return davor == zeilen.begin() ? zeilen.size() - 1 : (davor - zeilen.begin()) - 1;
}

} // namespace

namespace {
/** Where the program keeps, per user, what it shows before a school's settings are read. */
const QString Designschluessel = QStringLiteral("Software\\ZANTOR\\Darstellung");
} // namespace

TFZANTOR::TFZANTOR(tProgrammKontext& kontext, Ausgabedialoge& dialoge, QWidget* parent)
    : QMainWindow(parent)
    , m_kontext(kontext)
    , m_madat(kontext.MADat)
    , m_start(kontext.Start)
    , m_dialoge(dialoge)
    , m_pdf(std::make_unique<PdfFormular>())
    , m_modell(new RegisterModell(this))
{
    Zugaenglichkeit::Richte();
    RegisterZugang::Richte();
    setObjectName(QStringLiteral("TFZANTOR"));
    setWindowTitle(QStringLiteral("ZANTOR"));
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Vorbemerkung);
    // The design the school chose last on this computer from the first window on (the notice, the login),
    // before the school's settings are read.
    if (const auto design = kontext.Registratur.LiesText(Designschluessel, QStringLiteral("Design"))) {
        bool ok = false;
        if (const int index = design->toInt(&ok); ok && index >= 0)
            Erscheinungsbild::SetzeDesign(index);
    }
    // Every window as wide as its title.
    qApp->installEventFilter(new Fenstertitel(this));
    // Ended by a signal, the help's copy of its collection in the temporary folder goes with the program.
    Signalende::RichteEin(*this, [this] { delete m_hilfe.data(); });
    // F1 in every window of the program opens that window's topic of the manual.
    qApp->installEventFilter(new F1Hilfe([this](const QString& thema, bool nurDatei) { ZeigeHilfe(thema, nurDatei); }, this));
    QFont schrift = font();
    schrift.setFamilies({QStringLiteral("Segoe UI"), schrift.family()});
    setFont(schrift);
    resize(919, 614);

    asgMA = new RegisterAnsicht(this);
    asgMA->setObjectName(QStringLiteral("asgMA"));
    asgMA->SetzeModell(m_modell);
    asgMA->hide();
    // The find bar sits over the register, hidden until Ctrl+F.
    auto* bereich = new QWidget(this);
    bereich->setObjectName(QStringLiteral("Registerbereich"));
    auto* stapel = new QVBoxLayout(bereich);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);
    m_suchleiste = new Suchleiste(bereich);
    stapel->addWidget(m_suchleiste);
    stapel->addWidget(asgMA, 1);
    setCentralWidget(bereich);
    connect(m_suchleiste, &Suchleiste::Suchen, this, &TFZANTOR::Suche);
    connect(m_suchleiste, &Suchleiste::Geschlossen, this, [this] { asgMA->setFocus(); });

    ErzeugeAktionen();
    ErzeugeMenues();
    ErzeugeWerkzeugleiste();
    ErzeugeStatusleiste();

    for (QWidget* w : {static_cast<QWidget*>(asgMA), static_cast<QWidget*>(asgMA->FesteSpalte())}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) { ZeigeKontextmenue(w->mapToGlobal(p)); });
    }
    // The context menu by keyboard too (Shift+F10, the menu key), at the current cell.
    auto* kontextTaste = new QAction(QStringLiteral("Kontextmenü"), asgMA);
    kontextTaste->setObjectName(QStringLiteral("Kontextmenue"));
    kontextTaste->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    kontextTaste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    asgMA->addAction(kontextTaste);
    connect(kontextTaste, &QAction::triggered, this, [this] {
        const QRect zelle = asgMA->visualRect(asgMA->currentIndex());
        ZeigeKontextmenue(asgMA->viewport()->mapToGlobal(zelle.isValid() ? zelle.bottomLeft() : QPoint(0, 0)));
    });
    connect(pmZOF, &QMenu::aboutToShow, this, &TFZANTOR::pmZOFPopup);
    connect(m_modell, &RegisterModell::GeaendertGewechselt, this, &TFZANTOR::UpdatestatusBar);
    connect(m_modell, &RegisterModell::ZelleBearbeitet, this, &TFZANTOR::asgMACellsChanged);
    connect(m_modell, &RegisterModell::VerlaufAngewendet, this, &TFZANTOR::NachVerlaufsschritt);
    connect(m_modell, &RegisterModell::KaestchenUmgeschaltet, this, [this](int spalte, int zeile, bool angekreuzt) {
        Zellregeln::asgMACheckBoxChange(*m_modell, spalte, zeile, angekreuzt);
        asgMA->viewport()->update();
        UpdatestatusBar();
    });
    RegisterDelegate* delegate = asgMA->Delegate();
    delegate->Pruefer = [this](const QModelIndex& index, QString& text) {
        return Zellregeln::asgMACellValidate(*m_modell, index.column(), index.row(), text, m_kontext.slMAVS, m_dialoge);
    };
    delegate->Farbe = [this](const QModelIndex& index) {
        const QPalette& palette = asgMA->palette();
        return Zellregeln::asgMAGetCellColor(*m_modell, index.column(), index.row(), AktuelleZeile(),
                                             Farben::AusWindowsFarbe(m_madat.ZeilenwechselFarbe, palette), palette.color(QPalette::Window),
                                             Farben::AusWindowsFarbe(m_madat.MarkierungsBalkenFarbe, palette));
    };
    // Each row's export check, shown as the user types; only changed rows are checked again.
    m_pruefung = new Zeilenpruefung(
        *m_modell, m_madat, [this] { return m_kontext.Heute ? m_kontext.Heute() : QDate::currentDate(); }, this);
    delegate->Pruefstand = [this](int zeile) { return m_pruefung->Ergebnis(zeile); };
    m_modell->SetzeZeilenbeschreibung([this](int zeile) { return RegisterDelegate::Pruefhinweis(m_pruefung->Ergebnis(zeile)); });
    connect(m_pruefung, &Zeilenpruefung::Geaendert, this, &TFZANTOR::NachPruefung);
    // An edited row shows its new check mark with the same paint as its new text.
    connect(m_pruefung, &Zeilenpruefung::ZeilenVerworfen, asgMA, &RegisterAnsicht::ZeichneZeilenNeu);
    connect(m_modell, &RegisterModell::ZeilenSichtbarkeitGeaendert, this, [this] {
        const QSignalBlocker still(Action_NurFehler);
        Action_NurFehler->setChecked(m_modell->HatZeilenbedingung());
    });
    connect(delegate, &RegisterDelegate::SchluesselAuswahl, this, [this](QLineEdit* editor, const QModelIndex&) {
        if (const auto schluessel = Zellregeln::WaehleSchluessel(Zellregeln::Schluesselauswahl(m_kontext.slMAVS), editor->text(), m_dialoge))
            editor->setText(*schluessel);
    });
    qApp->installEventFilter(this);
}

TFZANTOR::~TFZANTOR()
{
    qApp->removeEventFilter(this);
    // The table, its open editor and the register go only after this window's own part is gone: an
    // editor that commits on its way out must not reach back into the window.
    disconnect(m_modell, nullptr, this, nullptr);
    disconnect(m_modell->Verlauf(), nullptr, this, nullptr);
    if (RegisterDelegate* delegate = asgMA->Delegate()) {
        delegate->Pruefer = nullptr;
        delegate->Farbe = nullptr;
        delegate->Pruefstand = nullptr;
        m_modell->SetzeZeilenbeschreibung(nullptr);
        disconnect(delegate, nullptr, this, nullptr);
    }
}

void TFZANTOR::ErzeugeStatusleiste()
{
    QStatusBar* leiste = statusBar();
    leiste->setObjectName(QStringLiteral("StatusBar"));
    leiste->setSizeGripEnabled(false);
    leiste->setToolTip(QStringLiteral("Einstellungen: Abrechnungsdatei, Mehrarbeitsdatei, Druckerauswahl (Druckersteuerung)"));
    const QStringList anfang = {QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).replace(QLatin1Char('/'), Gebietsschema::Datumstrenner()),
                                QStringLiteral("Abrechnungsdatei"),
                                QStringLiteral("Mehrarbeitsdatei"),
                                QStringLiteral("Drucker"),
                                QStringLiteral("Druckeransteuerung"),
                                QString()};
    for (int i = 0; i < 6; ++i) {
        // The panels of texts give way in a narrow bar; the date and the last panel keep their size.
        auto* feld = i >= 1 && i <= 4 ? new Statusfeld(anfang.at(i), leiste) : new QLabel(anfang.at(i), leiste);
        feld->setObjectName(QStringLiteral("Statusfeld%1").arg(i));
        feld->setFrameShape(QFrame::StyledPanel);
        feld->setFrameShadow(QFrame::Sunken);
        feld->setTextFormat(Qt::PlainText);
        feld->setMargin(2);
        feld->installEventFilter(this);
        Statusfelder[static_cast<size_t>(i)] = feld;
    }
    Statusfelder[1]->setToolTip(ErweiterterHinweis(QStringLiteral("Abrechbugsdatei"), QStringLiteral("zurzeit verwendete Abrechnungsdatei")));
    Statusfelder[2]->setToolTip(ErweiterterHinweis(QStringLiteral("Mehrarbeitsdatei"), QStringLiteral("zurzeit verwendete Mehrarbeitsdatei")));
    Statusfelder[5]->setFixedWidth(50);
    // A crash or power cut loses at most a minute: the unsaved changes go into a recovery copy.
    auto* takt = new QTimer(this);
    takt->setObjectName(QStringLiteral("Wiederherstellungstakt"));
    takt->setInterval(60 * 1000);
    connect(takt, &QTimer::timeout, this, &TFZANTOR::SichereUngespeichertes);
    takt->start();
    m_dateiwaechter = new Registerwaechter(this);
    connect(m_dateiwaechter, &Registerwaechter::Geaendert, this, [this] {
        m_plattePruefen = true;
        UpdatestatusBar();
    });
    leiste->addWidget(Statusfelder[0]);
    leiste->addWidget(Statusfelder[1], 3);
    leiste->addWidget(Statusfelder[2], 3);
    leiste->addWidget(Statusfelder[3], 2);
    leiste->addWidget(Statusfelder[4], 1);
    leiste->addWidget(Statusfelder[5]);

    atb_Zoom = new QSlider(Qt::Horizontal, leiste);
    atb_Zoom->setObjectName(QStringLiteral("atb_Zoom"));
    atb_Zoom->setRange(-5, 5);
    atb_Zoom->setValue(1);
    atb_Zoom->setPageStep(1);
    atb_Zoom->setTickPosition(QSlider::TicksBelow);
    atb_Zoom->setFixedWidth(148);
    atb_Zoom->setToolTip(QStringLiteral("Tabellendaten vergrößern / verkleinern (Strg + Numpad \"+\" /  \"- \")"));
    // A screen reader names the slider and says what it does.
    atb_Zoom->setAccessibleName(QStringLiteral("Zoom der Tabelle"));
    atb_Zoom->setAccessibleDescription(atb_Zoom->toolTip());
    // Rows the export would refuse: counted, and a click goes to the next one.
    m_fehlerknopf = new QToolButton(leiste);
    m_fehlerknopf->setObjectName(QStringLiteral("Fehlerzeilen"));
    m_fehlerknopf->setAutoRaise(true);
    m_fehlerknopf->setToolTip(QStringLiteral("Zur nächsten Zeile, die der ZOF-Export ablehnen würde"));
    m_fehlerknopf->setAccessibleDescription(m_fehlerknopf->toolTip());
    m_fehlerknopf->hide();
    connect(m_fehlerknopf, &QToolButton::clicked, this, &TFZANTOR::GeheZumNaechstenFehler);
    // The count is never cut: the panels beside it give way first.
    m_fehlerknopf->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    leiste->addPermanentWidget(m_fehlerknopf);
    leiste->addPermanentWidget(atb_Zoom);
    connect(atb_Zoom, &QSlider::valueChanged, this, &TFZANTOR::atb_ZoomChanged);
}

// --- start-up and end of the run ------------------------------------------------------------------

tStartErgebnis TFZANTOR::Starte(const QStringList& argumente)
{
    asgMA->hide();
    show();
    tStartOptionen optionen;
    optionen.Argumente = argumente;
    optionen.Arbeitsverzeichnis = QDir::currentPath();
    optionen.Programmdatei = QCoreApplication::applicationFilePath();
    optionen.Fenster.DruckerIndex = [this] { return AktuellerDruckerIndex(); };
    optionen.Fenster.ApplyUser = [this] {
        SetzeFensterLage();
        ApplyUser(tSymbole::NachDemBild);
    };
    optionen.Fenster.ZeigeTabelle = [this] { ZeigeTabelle(); };
    optionen.Fenster.Fertig = [this] {
        m_gestartet = true;
        asgMA->setFocus();
        UpdatestatusBar();
    };
    const tStartErgebnis ergebnis = Programmstart::Starte(m_kontext, *m_modell, m_dialoge, optionen);
    if (ergebnis.Gestoppt) {
        m_gestoppt = true;
        close();
    }
    return ergebnis;
}

void TFZANTOR::ZeigeTabelle()
{
    // The entry for the manual is offered only when the help file is found in the help folder.
    HM_Bedienungsanleitung->setVisible(!Dateinamen::FindeOhneGrossKlein(m_start.HelpPath, Dateinamen::Hilfedatei()).isEmpty());
    asgMA->show();
}

int TFZANTOR::AktuellerDruckerIndex() const
{
    // -1 when the current printer is not among the available ones. The index is a position in the
    // list of the moment, not a lasting identity.
    return static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(AktuellerDrucker()));
}

QString TFZANTOR::AktuellerDrucker() const
{
    return Drucken::AktuellerDrucker(m_kontext.AktuellerDrucker);
}

bool TFZANTOR::FormCloseQuery()
{
    return Programmstart::DarfBeenden(m_kontext, *m_modell, m_dialoge);
}

void TFZANTOR::FormClose()
{
    // The position goes into the settings before Beende runs, since afterwards it would be too
    // late to pass it on.
    MerkeFensterLage();
    Programmstart::Beende(m_kontext, *m_modell, m_dialoge, AktuellerDruckerIndex());
    m_kontext.slMAVS.clear();
    // ExportUmgebung dereferences this form, so no export may start after this point.
    m_pdf.reset();
}

void TFZANTOR::closeEvent(QCloseEvent* event)
{
    if (m_gestoppt) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    // Saved, unchanged or discarded on the user's word: the recovery copy has done its work.
    if (!m_madat.MADatei.isEmpty() && !m_madat.NurLesen)
        Sicherungen::EntferneWiederherstellung(m_madat.MADatei);
    event->accept();
}

void TFZANTOR::SichereUngespeichertes()
{
    if (m_gestoppt || !m_modell->IstGeaendert())
        return;
    QString fehler;
    if (!Mehrarbeitsdatei::SchreibeWiederherstellung(*m_modell, m_madat, fehler))
        StartParameter::Protokolliere(m_start, QStringLiteral("Wiederherstellungskopie nicht geschrieben: ") + fehler);
}

// --- status bar, zoom, user settings --------------------------------------------------------------

void TFZANTOR::UpdatestatusBar()
{
    Statusfelder[1]->setText(m_madat.AbrechnungsDatei.isEmpty() ? QStringLiteral("Abrechnungsdatei") : m_madat.AbrechnungsDatei);
    // A closed period is shown until a register file is open again.
    if (!m_madat.MADatei.isEmpty())
        m_madat.Archiv.clear();
    const bool archiv = !m_madat.Archiv.isEmpty();
    const QString datei = archiv                      ? QStringLiteral("Abgeschlossener Zeitraum (schreibgeschützt): ") + m_madat.Archiv
                          : m_madat.MADatei.isEmpty() ? QStringLiteral("Keine Mehrarbeitsdatei geöffnet")
                                                      : m_madat.MADatei;
    // Without a register file (it was left to another program) the title says so too: a save asks for a name.
    const tMonate monate = m_modell->BestimmeMonate();
    setWindowTitle(archiv ? QStringLiteral("ZANTOR - Abgeschlossener Zeitraum ") + monate.front() + QStringLiteral(" – ") + monate.back()
                   : m_gestartet && m_madat.MADatei.isEmpty() ? QStringLiteral("ZANTOR - Keine Mehrarbeitsdatei geöffnet")
                                                              : QStringLiteral("ZANTOR"));
    if (m_dateiwaechter)
        m_dateiwaechter->Beobachte(m_madat.MADatei);
    // Another program saved the register since it was read here: told where the file is named, and
    // saving will ask before it overwrites.
    // The file is read only when the watcher saw it change or the program read or wrote another stand of
    // it, not on every change of the changed flag (the first keystroke).
    const tDateistand& stand = m_madat.MADateiStand;
    if (m_plattePruefen || stand.Pfad != m_gepruefterStand.Pfad || stand.Hash != m_gepruefterStand.Hash) {
        m_fremdGeaendert =
            !m_madat.MADatei.isEmpty() && stand.Pfad == QFileInfo(m_madat.MADatei).absoluteFilePath() && Dateistand::GeaendertSeit(stand);
        m_gepruefterStand = stand;
        m_plattePruefen = false;
    }
    const bool fremdGeaendert = m_fremdGeaendert;
    // The notice comes first: a long path is cut off at the panel's end.
    const QString text = (m_modell->IstGeaendert() ? QStringLiteral("* ") : QString()) +
                         (m_madat.NurLesen ? QStringLiteral("Schreibgeschützt: ") : QString()) +
                         (fremdGeaendert ? QStringLiteral("Von einem anderen Programm geändert: ") : QString()) + datei;
    Statusfelder[2]->setText(text);
    Statusfelder[2]->setToolTip(fremdGeaendert
                                    ? ErweiterterHinweis(QStringLiteral("Mehrarbeitsdatei"),
                                                         QStringLiteral("Die Datei wurde seit dem Laden von einem anderen Programm geändert. "
                                                                        "Speichern fragt, bevor es diese Änderungen überschreibt."))
                                    : ErweiterterHinweis(QStringLiteral("Mehrarbeitsdatei"), QStringLiteral("zurzeit verwendete Mehrarbeitsdatei")));
    QString name = Formulardruck::GewaehlterDrucker(m_madat);
    if (name.isEmpty())
        name = AktuellerDrucker();
    Statusfelder[3]->setText(name.isEmpty()                                   ? QStringLiteral("kein Drucker")
                             : Formulardruck::GewaehlterDruckerFehlt(m_madat) ? name + QStringLiteral(" (nicht vorhanden)")
                                                                              : name);
    Statusfelder[4]->setText(m_madat.MAPrinterModus == 0 ? QStringLiteral("Acrobat") : QStringLiteral("direkt"));
}

void TFZANTOR::MerkeFensterLage()
{
    Fensterlage::Merke(*this, m_madat.FormularFenster);
    m_madat.FormularFenster.ZoomFaktor = atb_Zoom->value();
}

void TFZANTOR::SetzeFensterLage()
{
    Fensterlage::Setze(*this, m_madat.FormularFenster);
    const QSignalBlocker sperre(atb_Zoom);
    atb_Zoom->setValue(std::clamp(m_madat.FormularFenster.ZoomFaktor, atb_Zoom->minimum(), atb_Zoom->maximum()));
}

void TFZANTOR::ApplyUser(tSymbole symbole)
{
    // A printer chosen by name that now stands elsewhere in the list: its position follows it.
    if (!m_madat.MAPrinterName.isEmpty())
        if (const qsizetype platz = QPrinterInfo::availablePrinterNames().indexOf(m_madat.MAPrinterName); platz >= 0)
            m_madat.MAPrinterIndex = static_cast<int>(platz);
    // The design the school chose is shown from the start on, not only after the settings dialog; the
    // next start shows it from its first window.
    Erscheinungsbild::SetzeDesign(m_madat.Design);
    if (const QString design = QString::number(m_madat.Design); m_kontext.Registratur.LiesText(Designschluessel, QStringLiteral("Design")) != design)
        m_kontext.Registratur.SchreibeText(Designschluessel, QStringLiteral("Design"), design);
    if (symbole == tSymbole::Sofort) {
        Erscheinungsbild::WendeDarstellungAn(*this, m_madat, m_kontext.Icons, m_dialoge, true);
    } else {
        // At the start the register is painted first; the school's own images (its icon store, a
        // database to open) replace the built-in ones a moment later.
        Erscheinungsbild::WendeDarstellungAn(*this, m_madat, m_kontext.Icons, m_dialoge, false, Erscheinungsbild::tSymbolquelle::NurEingebaute);
        NachDemBild(this, [this] { Erscheinungsbild::ErsetzeIcons(*this, m_kontext.Icons, m_madat.IconSet, true, m_dialoge); });
    }
    atb_ZoomChanged();
    asgMA->SetzeFilterAn(m_madat.AutoFilter);
    if (!m_madat.AutoFilter)
        m_modell->ZeigeAlleZeilen();
    Action_QuendoImport->setVisible(!m_start.OhneQuendoZugriff);
}

void TFZANTOR::atb_ZoomChanged()
{
    asgMA->SetzeZoom(atb_Zoom->value(), 4);
}

void TFZANTOR::StatusBarPanelDblClick(int panel)
{
    // Files and printer setup go through their actions, so a double click does the same as the
    // menu. Fields 0 and 5 have no command.
    switch (panel) {
    case 1:
        Action_AbrechnungsdatenImport->trigger();
        break;
    case 2:
        Action_MAOeffnen->trigger();
        break;
    case 3:
        Action_PrinterSetup->trigger();
        break;
    case 4:
        WaehleMADruckerModus();
        break;
    default:
        break;
    }
}

// --- keys and the context menu --------------------------------------------------------------------

bool TFZANTOR::event(QEvent* ereignis)
{
    if (ereignis->type() == NachDemBildEreignis::Typ()) {
        static_cast<NachDemBildEreignis*>(ereignis)->Tun();
        return true;
    }
    return QMainWindow::event(ereignis);
}

bool TFZANTOR::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Compared by address with the six fields, so double clicks anywhere else pass through
    // untouched.
    if (ereignis->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 6; ++i)
            if (objekt == Statusfelder[static_cast<size_t>(i)]) {
                StatusBarPanelDblClick(i);
                return true;
            }
    }
    // The window sees keys before the focused control does.
    if (ereignis->type() == QEvent::KeyPress) {
        // A key press also passes through the native window object, which is no QWidget and drops
        // out here, so it is not handled twice. Comparing window() leaves the keys of dialogs to
        // the dialogs.
        auto* w = qobject_cast<QWidget*>(objekt);
        if (w && w->window() == this && FormKeyDown(static_cast<QKeyEvent*>(ereignis)))
            return true;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

bool TFZANTOR::FormKeyDown(QKeyEvent* taste)
{
    // Keys on the number pad set KeypadModifier. It is removed for the comparison with Ctrl and
    // kept separately, because zooming is tied to plus and minus of the number pad.
    const Qt::KeyboardModifiers mod = taste->modifiers() & ~Qt::KeypadModifier;
    const bool ziffernblock = taste->modifiers() & Qt::KeypadModifier;
    if (mod == Qt::ControlModifier && ziffernblock && (taste->key() == Qt::Key_Plus || taste->key() == Qt::Key_Minus)) {
        const int schritt = taste->key() == Qt::Key_Plus ? 1 : -1;
        const int neu = atb_Zoom->value() + schritt;
        // At either end of the range the step is dropped, yet the key still counts as handled and
        // does not reach the table.
        if (neu >= atb_Zoom->minimum() && neu <= atb_Zoom->maximum())
            atb_Zoom->setValue(neu);
        return true;
    }
    // Ctrl+Alt+F, with or without Shift. The key is consumed even when the program is missing or
    // cannot be run.
    if (taste->key() == Qt::Key_F && (mod & Qt::ControlModifier) && (mod & Qt::AltModifier) && !(mod & Qt::MetaModifier)) {
        const QString programm = m_start.ExePath + Dateinamen::Programm(QStringLiteral("FW.exe"));
        if (QFileInfo(programm).isExecutable())
            QProcess::startDetached(programm, {});
        return true;
    }
    return false;
}

void TFZANTOR::contextMenuEvent(QContextMenuEvent* event)
{
    ZeigeKontextmenue(event->globalPos());
}

void TFZANTOR::ZeigeKontextmenue(const QPoint& global)
{
    pmZOF->popup(global);
}

int TFZANTOR::AktuelleZeile() const
{
    const QModelIndex aktuell = asgMA->currentIndex();
    // -1 without a current cell, while row 0 holds the captions; a caller that needs a data row
    // therefore has to test for less than 1.
    return aktuell.isValid() ? aktuell.row() : -1;
}

QString TFZANTOR::PDFDateiDerZeile() const
{
    const int zeile = AktuelleZeile();
    const int hw = m_modell->Spalten().HW_S();
    if (zeile < 1 || hw < 0)
        return QString();
    // Only a PDF file directly in the PDF folder is ever opened, whatever the hint cell says.
    return Formulardaten::PDFDateiAusHinweis(m_modell->Zelle(hw, zeile), m_madat.PDFPath);
}

void TFZANTOR::pmZOFPopup()
{
    bool zeigen = false;
    if (asgMA->hasFocus() || asgMA->FesteSpalte()->hasFocus()) {
        const int zeile = AktuelleZeile();
        const int hw = m_modell->Spalten().HW_S();
        if (zeile >= 1 && hw >= 0 && tPruefergebnis::AusHinweis(m_modell->Zelle(hw, zeile)).IstExportiert())
            zeigen = QFileInfo(PDFDateiDerZeile()).isFile();
    }
    PM_PDFDateiZeigen->setVisible(zeigen);
    // The separator stays: "Verlauf der Lehrkraft…" is always above it.
}

void TFZANTOR::PDFDateiZeigen()
{
    const QString datei = PDFDateiDerZeile();
    // Tested again, since the file may have been moved or deleted after the menu was opened. An
    // empty name from PDFDateiDerZeile ends here too.
    if (!QFileInfo(datei).isFile())
        m_dialoge.ZeigeMeldung(QStringLiteral("Die PDF-Datei ") + TextRoutinen::InAnfuehrung(datei) + QStringLiteral(" ist nicht vorhanden."),
                               mtError, {mbOK});
    else if (!Dokumente::OeffneDatei(datei))
        m_dialoge.ZeigeMeldung(QStringLiteral("Die PDF-Datei ") + TextRoutinen::InAnfuehrung(datei) +
                                   QStringLiteral(" kann nicht angezeigt werden: Es ist kein Programm zum Anzeigen von PDF-Dateien eingerichtet."),
                               mtError, {mbOK});
}

void TFZANTOR::OeffneHilfedatei(const QString& name)
{
    if (m_start.HelpPath.isEmpty())
        return;
    const QString datei = Dateinamen::FindeOhneGrossKlein(m_start.HelpPath, name);
    if (!datei.isEmpty() && !Dokumente::OeffneDatei(datei))
        m_dialoge.ZeigeMeldung(QStringLiteral("Die Datei ") + TextRoutinen::InAnfuehrung(datei) +
                                   QStringLiteral(" kann nicht angezeigt werden: Es ist kein Programm zum Anzeigen von PDF-Dateien eingerichtet."),
                               mtError, {mbOK});
}

void TFZANTOR::ZeigeHilfe(const QString& thema, bool nurHilfedatei)
{
    const QString programm = m_start.ExeName.isEmpty() ? QStringLiteral("zantor") : m_start.ExeName;
    const Hilfe::tHilfeZiel ziel = Hilfe::Ziel(thema, nurHilfedatei ? 0 : m_madat.HelpModus, m_start.HelpPath, programm);
    if (ziel.Datei.isEmpty()) {
        if (!nurHilfedatei)
            Dokumente::OeffneDokumente(ziel.Webadresse);
        return;
    }
    // Over an open dialog the help window belongs to the dialog, so that it takes input while the dialog waits.
    QWidget* besitzer = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    if (m_hilfe && (m_hilfe->parentWidget() != besitzer || m_hilfe->Hilfedatei() != ziel.Datei))
        delete m_hilfe.data();
    if (!m_hilfe) {
        m_hilfe = new THilfe(ziel.Datei, besitzer);
        Erscheinungsbild::WendeDarstellungAn(*m_hilfe, m_madat, m_kontext.Icons, m_dialoge);
    }
    if (!m_hilfe->ZeigeThema(thema)) {
        // A help file the help engine cannot read: the same topic from the help server instead of an empty window.
        delete m_hilfe.data();
        if (!nurHilfedatei)
            Dokumente::OeffneDokumente(Hilfe::Webadresse(programm, thema));
        return;
    }
    const bool neu = !m_hilfe->isVisible();
    m_hilfe->show();
    if (neu)
        Fensterlage::AufDenBildschirm(*m_hilfe, true);
    m_hilfe->raise();
    m_hilfe->activateWindow();
}

THilfe* TFZANTOR::Hilfefenster() const
{
    return m_hilfe;
}

// --- hints ----------------------------------------------------------------------------------------

void TFZANTOR::HinweisspalteLoeschen()
{
    RegisterModell::tSchritt schritt(*m_modell, HM_HinweisspalteLoeschen->text());
    Zellregeln::LoescheHinweis(*m_modell, AktuelleZeile());
}

void TFZANTOR::AlleHinweiseLoeschen()
{
    RegisterModell::tSchritt schritt(*m_modell, QStringLiteral("Alle Hinweise löschen"));
    if (m_modell->IstAngelegt())
        m_modell->LoescheAlleHinweise();
}

// --- the live check -------------------------------------------------------------------------------

void TFZANTOR::NachPruefung()
{
    // Rows checked again one by one were painted at once; only a check of everything repaints the register.
    if (m_pruefung->AllesNeu()) {
        asgMA->viewport()->update();
        asgMA->FesteSpalte()->viewport()->update();
    }
    if (m_modell->HatZeilenbedingung())
        m_modell->FiltereErneut();
    // The count needs every row's result: it follows once the register is painted (a paint already
    // asked for comes first), so that a new register or an inserted row is on the screen at once.
    if (!m_zaehlungBestellt) {
        m_zaehlungBestellt = true;
        NachDemBild(this, [this] {
            m_zaehlungBestellt = false;
            ZaehleFehlerzeilen();
        });
    }
}

void TFZANTOR::ZaehleFehlerzeilen()
{
    const qsizetype fehler = m_modell->IstAngelegt() ? m_pruefung->Fehlerzeilen().size() : 0;
    m_fehlerknopf->setText(Fehlerzeilentext(fehler));
    m_fehlerknopf->setVisible(fehler > 0);
    SageNeuePruefung(fehler);
}

void TFZANTOR::SageNeuePruefung(qsizetype fehler)
{
    // What the eye sees change as the user types: the current row's sign and the status bar's count.
    const int zeile = AktuelleZeile();
    const QString stand = zeile >= 1 && m_modell->IstAngelegt() ? RegisterDelegate::Pruefhinweis(m_pruefung->Ergebnis(zeile)) : QString();
    QStringList neu;
    if (zeile == m_gesagtePruefung.Zeile && stand != m_gesagtePruefung.Stand && !stand.isEmpty())
        neu << stand;
    if (m_gesagtePruefung.Fehler >= 0 && fehler != m_gesagtePruefung.Fehler)
        neu << (fehler == 0 ? QStringLiteral("Keine Zeile mit Fehlern") : Fehlerzeilentext(fehler));
    m_gesagtePruefung = {zeile, stand, fehler};
    if (!neu.isEmpty())
        Zugaenglichkeit::SageDazu(asgMA, neu.join(QStringLiteral(" ")));
}

void TFZANTOR::GeheZumNaechstenFehler()
{
    QList<int> fehler = m_pruefung->Fehlerzeilen();
    fehler.removeIf([this](int zeile) { return m_modell->IstZeileVersteckt(zeile); });
    if (fehler.isEmpty())
        return;
    const int ziel = fehler.at(NaechsteStelle(fehler, AktuelleZeile(), true, false));
    asgMA->ZeigeZelle(m_modell->index(ziel, std::max(asgMA->currentIndex().column(), 1)));
}

void TFZANTOR::NurZeilenMitFehlern(bool an)
{
    if (an)
        m_modell->SetzeZeilenbedingung([this](int zeile) { return m_pruefung->Ergebnis(zeile).IstAbgelehnt(); });
    else
        m_modell->SetzeZeilenbedingung(nullptr);
}

// --- finding a teacher ----------------------------------------------------------------------------

void TFZANTOR::Suche(const QString& text, bool vorwaerts, bool neu)
{
    const QList<int> treffer = Registersuche::Treffer(*m_modell, text);
    if (treffer.isEmpty()) {
        m_suchleiste->ZeigeStand(0, 0);
        Zugaenglichkeit::Sage(m_suchleiste, QStringLiteral("Keine Lehrkraft gefunden"));
        return;
    }
    // Typing searches from the current row on; Enter and F3 go on from it, round at the end.
    const qsizetype i = NaechsteStelle(treffer, AktuelleZeile(), vorwaerts, neu);
    const int spalte = m_modell->Spalten().NN_S() >= 0 ? m_modell->Spalten().NN_S() : 1;
    asgMA->ZeigeZelle(m_modell->index(treffer.at(i), spalte));
    m_suchleiste->ZeigeStand(static_cast<int>(i) + 1, static_cast<int>(treffer.size()));
    // The find bar keeps the keyboard: a screen reader hears the match, not a move in the register.
    Zugaenglichkeit::Sage(m_suchleiste, QStringLiteral("%1 von %2: %3").arg(i + 1).arg(treffer.size()).arg(m_modell->Lehrkraft(treffer.at(i))));
}

// --- undo and redo --------------------------------------------------------------------------------

void TFZANTOR::WendeVerlaufAn(bool zurueck)
{
    // A cell still being typed into is finished first: its text is the last step.
    asgMA->BeendeBearbeitung();
    if (zurueck)
        m_modell->Rueckgaengig();
    else
        m_modell->Wiederholen();
}

void TFZANTOR::NachVerlaufsschritt()
{
    // The months follow the captions a step brought back.
    if (m_modell->IstAngelegt())
        m_madat.Monate = m_modell->BestimmeMonate();
    // No column is squeezed below the texts a step brought back: the model widened their columns as
    // it put them back (a whole register brought back is fitted as after a load), and repainted them.
    UpdatestatusBar();
}

// --- the overtime file ----------------------------------------------------------------------------

void TFZANTOR::Action_MAOeffnenExecute()
{
    // The status bar is rewritten whatever the outcome, because it reads file name and change mark
    // from the settings and the model and not from a result. Saving works the same way.
    Mehrarbeitsdatei::Oeffnen(*m_modell, m_madat, m_dialoge);
    UpdatestatusBar();
}

void TFZANTOR::Action_MASpeichernExecute()
{
    Mehrarbeitsdatei::Speichern(*m_modell, m_madat, m_dialoge);
    UpdatestatusBar();
}

void TFZANTOR::Action_MASpeichernUnterExecute()
{
    Mehrarbeitsdatei::SpeichernUnter(*m_modell, m_madat, m_dialoge);
    UpdatestatusBar();
}

void TFZANTOR::Action_FruehereFassungExecute()
{
    if (!Mehrarbeitsdatei::FrageSpeichern(*m_modell, m_madat, m_dialoge))
        return;
    if (const auto fassung = Mehrarbeitsdatei::WaehleFruehereFassung(m_madat, m_dialoge))
        Mehrarbeitsdatei::OeffneFruehereFassung(*fassung, *m_modell, m_madat, m_dialoge);
    UpdatestatusBar();
}

void TFZANTOR::Action_FruehereZeitraeumeExecute()
{
    if (!Mehrarbeitsdatei::FrageSpeichern(*m_modell, m_madat, m_dialoge))
        return;
    if (const auto archiv = Zeitraumarchiv::Waehle(m_madat, m_dialoge))
        Zeitraumarchiv::Oeffne(*archiv, *m_modell, m_madat, m_dialoge);
    UpdatestatusBar();
}

void TFZANTOR::Action_ZOFParameterIOExecute()
{
    if (!m_dialoge.ZeigeEinstellungen(m_madat, m_start))
        return;
    if (m_kontext.Schluessel) {
        m_madat.Admindaten.AdminPasswort = Anmeldung::GesichertesPasswort(m_madat.Admindaten.AdminPasswort, m_kontext.Schluessel->Startpasswort);
        // The file gets the window as it is now, not as the start placed it.
        MerkeFensterLage();
        Einstellungen::SpeichereEinstellungen(m_madat, {m_start, *m_kontext.Schluessel, m_dialoge, AktuellerDruckerIndex()});
    }
    // The new look on the window as it is: a maximised window stays maximised, a moved one where it is.
    ApplyUser();
    // The school's settings are part of every row's check.
    m_pruefung->PruefeAllesNeu();
    asgMA->viewport()->update();
    UpdatestatusBar();
}

void TFZANTOR::Action_AbrechungszeitraumZuordnenExecute()
{
    RegisterModell::tSchritt schritt(*m_modell, Action_AbrechungszeitraumZuordnen->text());
    if (Abrechnungszeitraum::NeuerAbrechnungszeitraum(*m_modell, m_madat, m_dialoge, m_kontext.Heute))
        asgMA->PasseSpaltenAn(-1, 10);
    UpdatestatusBar();
}

// --- cell rules -----------------------------------------------------------------------------------

void TFZANTOR::asgMACellsChanged(int, int zeile)
{
    // Only what this row brings is fitted: the other rows' cells have their room already.
    if (m_madat.MerkmalSetzen && Zellregeln::MAKorrigieren(*m_modell, zeile))
        asgMA->PasseSpaltenAnZeile(zeile, -1, 10);
    Zellregeln::BerechneZeilenSumme(*m_modell, zeile);
    asgMA->PasseSpaltenAnZeile(zeile, m_modell->Spalten().SU_S(), 10);
    UpdatestatusBar();
}

void TFZANTOR::Action_ZeileEinfuegenExecute()
{
    RegisterModell::tSchritt schritt(*m_modell, Action_ZeileEinfuegen->text());
    const int neu = Zellregeln::ZeileEinfuegen(*m_modell, AktuelleZeile(), asgMA->Bearbeitet(), m_dialoge);
    if (neu >= 0)
        asgMA->setCurrentIndex(m_modell->index(neu, std::max(asgMA->currentIndex().column(), 1)));
    UpdatestatusBar();
}

void TFZANTOR::Action_ZeileLoeschenExecute()
{
    RegisterModell::tSchritt schritt(*m_modell, Action_ZeileLoeschen->text());
    Zellregeln::ZeileLoeschen(*m_modell, AktuelleZeile(), asgMA->Bearbeitet(), m_dialoge);
    UpdatestatusBar();
}

// --- billing file ---------------------------------------------------------------------------------

void TFZANTOR::Action_AbrechnungsdatenImportExecute()
{
    // The import replaces the register: unsaved edits are offered for saving first.
    if (!Mehrarbeitsdatei::FrageSpeichern(*m_modell, m_madat, m_dialoge)) {
        UpdatestatusBar();
        return;
    }
    Abrechnungsimport::tImportOptionen optionen;
    optionen.Heute = m_kontext.Heute;
    RegisterModell::tSchritt schritt(*m_modell, Action_AbrechnungsdatenImport->text());
    if (Abrechnungsimport::LadeAbrechnungsDatei(m_madat.AbrechnungsDatei, *m_modell, m_madat, m_dialoge, optionen))
        Programmablauf::VervollstaendigeImport(*m_modell, m_madat);
    UpdatestatusBar();
}

void TFZANTOR::Action_AbrechungsDateiFestlegenExecute()
{
    Abrechnungsimport::AbrechnungsdateiFestlegen(m_madat, m_dialoge);
    UpdatestatusBar();
}

void TFZANTOR::HM_InfoClick()
{
    TAbout info(m_kontext, m_dialoge, this);
    Erscheinungsbild::WendeDarstellungAn(info, m_madat, m_kontext.Icons, m_dialoge);
    // Waits until the dialog is closed; the object lives on to the end of the method, so its
    // ProgrammEnde can still be read.
    info.exec();
    // A started installer replaces the program: it ends (asking about unsaved edits as every end does).
    if (info.ProgrammEnde)
        close();
}

void TFZANTOR::Action_QuendoImportExecute()
{
    RegisterModell::tSchritt schritt(*m_modell, Action_QuendoImport->text());
    Lehrerimport::QuendoImport(*m_modell, m_madat, m_kontext.DMMA, m_dialoge,
                               [this](tMADat& madat) { return Zentralzugriff::ZentralAnmeldung(madat, m_start, m_kontext.DMMA, m_dialoge); });
    UpdatestatusBar();
}
