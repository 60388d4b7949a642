#include "TFZANTOR.h"

#include "RegisterAnsicht.h"
#include "basis/Benutzerdialoge.h"
#include "basis/Gebietsschema.h"
#include "app/Einstellungen.h"
#include "basis/Farben.h"
#include "app/Programmdaten.h"
#include "app/Verzeichnisse.h"
#include "platform/Dateinamen.h"
#include "output/Formularfuellung.h"
#include "output/PdfFormular.h"
#include "output/ZOFExport.h"
#include "register/Abrechnungsimport.h"
#include "register/Abrechnungszeitraum.h"
#include "register/Mehrarbeitsdatei.h"
#include "register/Programmablauf.h"
#include "register/RegisterModell.h"
#include "register/Schluesselliste.h"
#include "register/Zellregeln.h"
#include "RegisterDelegate.h"
#include "output/Drucken.h"
#include "output/Druckvorschau.h"
#include "output/Standardexport.h"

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
#include <QTemporaryFile>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace {

QString ErweiterterHinweis(const QString& titel, const QString& notiz)
{
    return QStringLiteral("<b>") + titel.toHtmlEscaped() + QStringLiteral("</b><br>") + notiz.toHtmlEscaped();
}

const QString HinweisExportNach = QStringLiteral("Export nach <");

} // namespace

TFZANTOR::TFZANTOR(tMADat& madat, tModulStartParameter& start, Benutzerdialoge& dialoge, QStringList argumente,
                   Registrierung registrierung, QWidget* parent)
    : QMainWindow(parent)
    , m_madat(madat)
    , m_start(start)
    , m_dialoge(dialoge)
    , m_argumente(std::move(argumente))
    , m_registrierung(std::move(registrierung))
    , m_pdf(std::make_unique<PdfFormular>())
    , m_modell(new RegisterModell(this))
{
    setObjectName(QStringLiteral("TFZANTOR"));
    setWindowTitle(QStringLiteral("ZANTOR"));
    QFont schrift = font();
    schrift.setFamilies({QStringLiteral("Segoe UI"), schrift.family()});
    setFont(schrift);
    resize(919, 614);

    asgMA = new RegisterAnsicht(this);
    asgMA->setObjectName(QStringLiteral("asgMA"));
    asgMA->SetzeModell(m_modell);
    asgMA->hide();
    setCentralWidget(asgMA);

    ErzeugeAktionen();
    ErzeugeMenues();
    ErzeugeWerkzeugleiste();
    ErzeugeStatusleiste();

    for (QWidget* w : {static_cast<QWidget*>(asgMA), static_cast<QWidget*>(asgMA->FesteSpalte())}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { ZeigeKontextmenue(w->mapToGlobal(p)); });
    }
    connect(pmZOF, &QMenu::aboutToShow, this, &TFZANTOR::pmZOFPopup);
    connect(m_modell, &RegisterModell::GeaendertGewechselt, this, &TFZANTOR::UpdatestatusBar);
    connect(m_modell, &RegisterModell::ZelleBearbeitet, this, &TFZANTOR::asgMACellsChanged);
    connect(m_modell, &RegisterModell::KaestchenUmgeschaltet, this, [this](int spalte, int zeile, bool angekreuzt) {
        Zellregeln::asgMACheckBoxChange(*m_modell, spalte, zeile, angekreuzt);
        asgMA->viewport()->update();
        UpdatestatusBar();
    });
    RegisterDelegate* delegate = asgMA->Delegate();
    delegate->Pruefer = [this](const QModelIndex& index, QString& text) {
        return Zellregeln::asgMACellValidate(*m_modell, index.column(), index.row(), text, slMAVS, m_dialoge);
    };
    delegate->Farbe = [this](const QModelIndex& index) {
        const QPalette& palette = asgMA->palette();
        return Zellregeln::asgMAGetCellColor(*m_modell, index.column(), index.row(), AktuelleZeile(),
                                             Farben::AusWindowsFarbe(m_madat.ZeilenwechselFarbe, palette),
                                             palette.color(QPalette::Window),
                                             Farben::AusWindowsFarbe(m_madat.MarkierungsBalkenFarbe, palette));
    };
    connect(delegate, &RegisterDelegate::SchluesselAuswahl, this, [this](QLineEdit* editor, const QModelIndex&) {
        if (const auto schluessel = Zellregeln::WaehleSchluessel(slMAVS, editor->text(), m_dialoge))
            editor->setText(*schluessel);
    });
    qApp->installEventFilter(this);

    // The start-up runs once the window exists and its event loop turns.
    QTimer::singleShot(0, this, &TFZANTOR::WmAfterCreate);
}

TFZANTOR::~TFZANTOR()
{
    qApp->removeEventFilter(this);
}

void TFZANTOR::ErzeugeStatusleiste()
{
    QStatusBar* leiste = statusBar();
    leiste->setObjectName(QStringLiteral("StatusBar"));
    leiste->setSizeGripEnabled(false);
    leiste->setToolTip(QStringLiteral("Einstellungen: Abrechnungsdatei, Mehrarbeitsdatei, Druckerauswahl (Druckersteuerung)"));
    const QStringList anfang = {QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).replace(QLatin1Char('/'), Gebietsschema::Datumstrenner()),
                                QStringLiteral("Abrechnungsdatei"), QStringLiteral("Mehrarbeitsdatei"),
                                QStringLiteral("Drucker"), QStringLiteral("Druckeransteuerung"), QString()};
    for (int i = 0; i < 6; ++i) {
        auto* feld = new QLabel(anfang.at(i), leiste);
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
    leiste->addPermanentWidget(atb_Zoom);
    connect(atb_Zoom, &QSlider::valueChanged, this, &TFZANTOR::atb_ZoomChanged);
}

// --- start-up and end of the run ------------------------------------------------------------------

void TFZANTOR::ProgrammStopp(const QString& meldung)
{
    StartParameter::ProgrammStopp(m_start, m_dialoge, meldung);
    m_gestoppt = true;
    close();
    QCoreApplication::exit(1);
}

void TFZANTOR::WmAfterCreate()
{
    if (m_gestartet)
        return;
    m_gestartet = true;
    asgMA->hide();

    // The keys come first: without them no file of the program can be read.
    QString fehler;
    m_schluessel = Schluesseleinstellungen::Lade(Schluesseleinstellungen::Pfad(), fehler);
    if (!m_schluessel) {
        ProgrammStopp(fehler);
        return;
    }

    StartParameter::LiesStartParameter(m_start, m_argumente, QDir::currentPath(), QCoreApplication::applicationFilePath(),
                                       m_schluessel->Startparameterpasswort);
    Verzeichnisse::BestimmeVerzeichnisse(m_start, m_madat, m_icons, m_registrierung, m_dialoge);
    if (!m_start.QuendozentralModus)
        Programmdaten::LegeSchuldateienAn(m_start.HelpPath);

    if (Verzeichnisse::IstZentralUmgebung(m_start.ExePath) && !m_start.QuendozentralModus) {
        m_dialoge.ZeigeMeldung(QStringLiteral("Das Programm kann aus einer Quendozentral-Umgebung nicht direkt gestartet werden!"),
                               mtError, {mbOK});
        ProgrammStopp(QString());
        return;
    }

    m_madat.CryptKey = m_schluessel->Dateischluessel;
    QCoreApplication::processEvents();

    const Einstellungen::tUmgebung umgebung{m_start, *m_schluessel, m_dialoge, AktuellerDruckerIndex()};
    bool istNeu = false;
    Einstellungen::LadeStartEinstellungen(m_madat, umgebung);
    Einstellungen::LadeEinstellungen(m_madat, umgebung, istNeu);
    if (m_start.QuendozentralModus)
        m_start.OhneQuendoZugriff = false;

    ApplyUser();

    HM_Bedienungsanleitung->setVisible(!Dateinamen::FindeOhneGrossKlein(m_start.HelpPath, Dateinamen::Hilfedatei()).isEmpty());

    asgMA->show();
    m_modell->SetzeLeer();
    m_madat.Monate = tMonate{};

    if (QFileInfo(m_madat.MADatei).isFile()) {
        Mehrarbeitsdatei::LadeMehrarbeitsDatei(m_madat.MADatei, *m_modell, m_madat, m_dialoge);
    } else if (QFileInfo(m_madat.AbrechnungsDatei).isFile()) {
        Action_AbrechnungsdatenImportExecute();
    } else if (QFileInfo(m_madat.MAPath + QStringLiteral("gppkta.txt")).isFile()) {
        m_madat.AbrechnungsDatei = m_madat.MAPath + QStringLiteral("gppkta.txt");
        Action_AbrechnungsdatenImportExecute();
    }

    slMAVS = Schluesselliste::LiesMAVS(m_start.HelpPath);
    Drucklayout = UebersichtDruck::LadeLayout(DrucklayoutDatei());

    m_modell->SetzeSummenSperre(true);
    if (!m_modell->IstAngelegt()) {
        m_dialoge.ZeigeMeldung(QStringLiteral("Legen Sie zunächst den Start für einen sechsmonatigen Abrechnungszeitraum fest!"),
                               mtInformation, {mbOK});
        if (Abrechnungszeitraum::WaehleAbrechnungszeitraum(m_madat.Monate, m_dialoge, m_heute))
            m_modell->SetUpsgMA(m_madat.Monate, 0);
    }
    Programmablauf::VervollstaendigeKaestchen(*m_modell, m_madat);

    for (const QString& vorlage : {m_madat.ZOFVorlage, m_madat.ZOFLAAVorlage})
        if (!QFileInfo(vorlage).isFile())
            m_dialoge.ZeigeTitelMeldung(QStringLiteral("ZOF-Änderungsmitteilung"), QStringLiteral("Vorlagendatei nicht gefunden!"),
                                        vorlage, mtError, {mbOK});

    asgMA->setFocus();
    m_modell->SetzeSummenSperre(false);
    UpdatestatusBar();
}

int TFZANTOR::AktuellerDruckerIndex() const
{
    return static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(Drucken::AktuellerDrucker()));
}

bool TFZANTOR::FormCloseQuery()
{
    return Mehrarbeitsdatei::FrageSpeichern(*m_modell, m_madat, m_dialoge);
}

void TFZANTOR::FormClose()
{
    Programmablauf::MerkeAuswahl(*m_modell, m_madat);
    if (m_schluessel)
        Einstellungen::SpeichereEinstellungen(m_madat, {m_start, *m_schluessel, m_dialoge, AktuellerDruckerIndex()});
    slMAVS.clear();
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
    event->accept();
}

// --- status bar, zoom, user settings --------------------------------------------------------------

void TFZANTOR::UpdatestatusBar()
{
    Statusfelder[1]->setText(m_madat.AbrechnungsDatei.isEmpty() ? QStringLiteral("Abrechnungsdatei") : m_madat.AbrechnungsDatei);
    const QString datei = m_madat.MADatei.isEmpty() ? QStringLiteral("Mehrarbeitsdatei") : m_madat.MADatei;
    Statusfelder[2]->setText(m_modell->IstGeaendert() ? QStringLiteral("* ") + datei : datei);
    QString name = GewaehlterDrucker();
    if (name.isEmpty())
        name = Drucken::AktuellerDrucker();
    Statusfelder[3]->setText(name.isEmpty() ? QStringLiteral("kein Drucker") : name);
    Statusfelder[4]->setText(m_madat.MAPrinterModus == 0 ? QStringLiteral("Acrobat") : QStringLiteral("direkt"));
}

void TFZANTOR::ApplyUser()
{
    atb_ZoomChanged();
    if (!m_madat.AutoFilter)
        m_modell->ZeigeAlleZeilen();
    Action_QuendoImport->setVisible(!m_start.OhneQuendoZugriff);
}

void TFZANTOR::atb_ZoomChanged() { asgMA->SetzeZoom(atb_Zoom->value(), 4); }

void TFZANTOR::StatusBarPanelDblClick(int panel)
{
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

bool TFZANTOR::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 6; ++i)
            if (objekt == Statusfelder[static_cast<size_t>(i)]) {
                StatusBarPanelDblClick(i);
                return true;
            }
    }
    // The window sees keys before the focused control does.
    if (ereignis->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(objekt);
        if (w && w->window() == this && FormKeyDown(static_cast<QKeyEvent*>(ereignis)))
            return true;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

bool TFZANTOR::FormKeyDown(QKeyEvent* taste)
{
    const Qt::KeyboardModifiers mod = taste->modifiers() & ~Qt::KeypadModifier;
    const bool ziffernblock = taste->modifiers() & Qt::KeypadModifier;
    if (mod == Qt::ControlModifier && ziffernblock && (taste->key() == Qt::Key_Plus || taste->key() == Qt::Key_Minus)) {
        const int schritt = taste->key() == Qt::Key_Plus ? 1 : -1;
        const int neu = atb_Zoom->value() + schritt;
        if (neu >= atb_Zoom->minimum() && neu <= atb_Zoom->maximum())
            atb_Zoom->setValue(neu);
        return true;
    }
    if (taste->key() == Qt::Key_F && (mod & Qt::ControlModifier) && (mod & Qt::AltModifier) && !(mod & Qt::MetaModifier)) {
        const QString programm = m_start.ExePath + Dateinamen::Programm(QStringLiteral("FW.exe"));
        if (QFileInfo(programm).isExecutable())
            QProcess::startDetached(programm, {});
        return true;
    }
    return false;
}

void TFZANTOR::contextMenuEvent(QContextMenuEvent* event) { ZeigeKontextmenue(event->globalPos()); }

void TFZANTOR::ZeigeKontextmenue(const QPoint& global) { pmZOF->popup(global); }

int TFZANTOR::AktuelleZeile() const
{
    const QModelIndex aktuell = asgMA->currentIndex();
    return aktuell.isValid() ? aktuell.row() : -1;
}

QString TFZANTOR::PDFDateiDerZeile() const
{
    const int zeile = AktuelleZeile();
    const int hw = m_modell->Spalten().HW_S;
    if (zeile < 1 || hw < 0)
        return QString();
    const QString hinweis = m_modell->Zelle(hw, zeile);
    const qsizetype auf = hinweis.indexOf(QLatin1Char('<'));
    const qsizetype zu = auf < 0 ? -1 : hinweis.indexOf(QLatin1Char('>'), auf + 1);
    if (zu < 0)
        return QString();
    // Only a PDF file directly in the PDF folder is ever opened, whatever the hint cell says.
    const QString name = hinweis.mid(auf + 1, zu - auf - 1);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")) ||
        !name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) || m_madat.PDFPath.isEmpty())
        return QString();
    return m_madat.PDFPath + name;
}

void TFZANTOR::pmZOFPopup()
{
    bool zeigen = false;
    if (asgMA->hasFocus() || asgMA->FesteSpalte()->hasFocus()) {
        const int zeile = AktuelleZeile();
        const int hw = m_modell->Spalten().HW_S;
        if (zeile >= 1 && hw >= 0 && m_modell->Zelle(hw, zeile).startsWith(HinweisExportNach))
            zeigen = QFileInfo(PDFDateiDerZeile()).isFile();
    }
    PM_PDFDateiZeigen->setVisible(zeigen);
    PM_PDFDateiZeigenTrenner->setVisible(zeigen);
}

void TFZANTOR::PDFDateiZeigen()
{
    const QString datei = PDFDateiDerZeile();
    if (!datei.isEmpty() && QFileInfo(datei).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
}

void TFZANTOR::OeffneHilfedatei(const QString& name)
{
    const QString datei = Dateinamen::FindeOhneGrossKlein(m_start.HelpPath, name);
    if (!m_start.HelpPath.isEmpty() && QFileInfo(datei).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
}

// --- hints ----------------------------------------------------------------------------------------

void TFZANTOR::HinweisspalteLoeschen() { Zellregeln::LoescheHinweis(*m_modell, AktuelleZeile()); }

void TFZANTOR::AlleHinweiseLoeschen()
{
    if (m_modell->IstAngelegt())
        m_modell->LoescheAlleHinweise();
}

// --- the overtime file ----------------------------------------------------------------------------

void TFZANTOR::Action_MAOeffnenExecute()
{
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

void TFZANTOR::Action_AbrechungszeitraumZuordnenExecute()
{
    if (Abrechnungszeitraum::NeuerAbrechnungszeitraum(*m_modell, m_madat, m_dialoge, m_heute))
        asgMA->PasseSpaltenAn(-1, 10);
    UpdatestatusBar();
}

// --- cell rules -----------------------------------------------------------------------------------

void TFZANTOR::asgMACellsChanged(int, int zeile)
{
    if (m_madat.MerkmalSetzen && Zellregeln::MAKorrigieren(*m_modell, zeile))
        asgMA->PasseSpaltenAn(-1, 10);
    Zellregeln::BerechneZeilenSumme(*m_modell, zeile);
    asgMA->PasseSpaltenAn(m_modell->Spalten().SU_S, 10);
    UpdatestatusBar();
}

void TFZANTOR::Action_ZeileEinfuegenExecute()
{
    const int neu = Zellregeln::ZeileEinfuegen(*m_modell, AktuelleZeile(), asgMA->Bearbeitet(), m_dialoge);
    if (neu >= 0)
        asgMA->setCurrentIndex(m_modell->index(neu, std::max(asgMA->currentIndex().column(), 1)));
    UpdatestatusBar();
}

void TFZANTOR::Action_ZeileLoeschenExecute()
{
    Zellregeln::ZeileLoeschen(*m_modell, AktuelleZeile(), asgMA->Bearbeitet(), m_dialoge);
    UpdatestatusBar();
}

// --- billing file ---------------------------------------------------------------------------------

void TFZANTOR::Action_AbrechnungsdatenImportExecute()
{
    Abrechnungsimport::tImportOptionen optionen;
    optionen.Heute = m_heute;
    Abrechnungsimport::LadeAbrechnungsDatei(m_madat.AbrechnungsDatei, *m_modell, m_madat, m_dialoge, optionen);
    UpdatestatusBar();
}

void TFZANTOR::Action_AbrechungsDateiFestlegenExecute()
{
    Abrechnungsimport::AbrechnungsdateiFestlegen(m_madat, m_dialoge);
    UpdatestatusBar();
}

// --- change notifications -------------------------------------------------------------------------

ZOFExport::tUmgebung TFZANTOR::ExportUmgebung()
{
    return {m_dialoge, *m_pdf, m_heute,
            [this](const QString& d, PdfFormular& f, const tKolMAZOFDaten& k) { return DruckeFormular(d, f, k); }};
}

void TFZANTOR::Action_ZOFExportExecute()
{
    ZOFExport::tUmgebung umgebung = ExportUmgebung();
    ZOFExport::ExportiereAktuelleZeile(*m_modell, AktuelleZeile(), m_madat, umgebung);
    UpdatestatusBar();
}

void TFZANTOR::Action_ZOFExportAlleExecute()
{
    ZOFExport::tUmgebung umgebung = ExportUmgebung();
    ZOFExport::ExportiereAlle(*m_modell, m_madat, umgebung);
    UpdatestatusBar();
}

QString TFZANTOR::GewaehlterDrucker() const
{
    const QStringList drucker = QPrinterInfo::availablePrinterNames();
    return m_madat.MAPrinterIndex >= 0 && m_madat.MAPrinterIndex < drucker.size() ? drucker.at(m_madat.MAPrinterIndex) : QString();
}

void TFZANTOR::WaehleMADruckerModus()
{
    if (ZOFExport::WaehleMADruckerModus(m_madat, m_dialoge))
        UpdatestatusBar();
}

bool TFZANTOR::DruckeFormular(const QString& datei, PdfFormular& formular, const tKolMAZOFDaten& daten)
{
    const QString name = GewaehlterDrucker();
    // Both ways print the form's own appearances (NeedAppearances off): CUPS filters and viewers would
    // otherwise draw the fields anew and put the multi-line department on one line.
    if (m_madat.MAPrinterModus != 0)
        Formularfuellung::Druckvorbereitung(formular, daten, m_dialoge);
    formular.SetzeNeedAppearances(false);
    QString fehler;
    const auto bytes = formular.AlsBytes(fehler);
    formular.SetzeNeedAppearances(true);
    if (!bytes)
        return false;
    const QString titel = QFileInfo(datei).fileName();
    return m_madat.MAPrinterModus == 0 ? Drucken::ViewerDruck(*bytes, name, titel, fehler) : Drucken::Direkt(*bytes, name, titel, fehler);
}

void TFZANTOR::Action_PrinterSetupExecute()
{
    const QString gewaehlterDrucker = GewaehlterDrucker();
    const QString aktuell = gewaehlterDrucker.isEmpty() ? Drucken::AktuellerDrucker() : gewaehlterDrucker;
    if (const auto gewaehlt = m_dialoge.ZeigeDruckerwahl(aktuell)) {
        m_madat.MAPrinterIndex = static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(*gewaehlt));
        UpdatestatusBar();
    }
}

// --- overview: export, print preview, print settings ----------------------------------------------------

tUebersicht TFZANTOR::Uebersicht() const
{
    const QPalette palette = this->palette();
    Uebersicht::tRegisterFarben farben{Farben::AusWindowsFarbe(m_madat.ZeilenwechselFarbe, palette), palette.color(QPalette::Base)};
    tUebersicht u = Uebersicht::AusRegister(*m_modell, farben);
    u.Schriftart = Drucklayout.Schriftart;
    u.Schriftgroesse = qRound(Drucklayout.Schriftgroesse * 0.75);
    return u;
}

QString TFZANTOR::DrucklayoutDatei() const { return m_start.Schulpath + UebersichtDruck::DateiName; }

void TFZANTOR::Action_UebersichtExportExecute()
{
    Standardexport::Standardexport(Uebersicht(), QLatin1Char(' '), QString(), m_dialoge, Drucklayout);
}

void TFZANTOR::Action_UebersichtPrintExecute()
{
    auto* vorschau = new TFDruckvorschau([this] { return Uebersicht(); }, Drucklayout, Drucken::AktuellerDrucker(), this);
    vorschau->setAttribute(Qt::WA_DeleteOnClose);
    OffeneVorschau = vorschau;
    vorschau->exec();
}

void TFZANTOR::Action_DrucklayoutKonfigurierenExecute()
{
    TFDruckeinstellungen dialog(Drucklayout, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Drucklayout = dialog.Layout();
    if (dialog.Speichern() && !UebersichtDruck::SpeichereLayout(Drucklayout, DrucklayoutDatei()))
        m_dialoge.ZeigeTitelMeldung(QStringLiteral("Druckeinstellungen"), QStringLiteral("Die Druckeinstellungen wurden nicht gespeichert"),
                                    DrucklayoutDatei(), mtError, {mbOK});
}
