/*
 * Draws evaluated hours as two bar charts under a line of sums, and prints or saves that area. The
 * constructor copies the figures and builds both charts from the copy; after that only colours and
 * layout change. Colours pass through Faerbe: FolgeDemDesign calls it with the window's palette,
 * AlsPdf for a moment with black on white. Printing and saving as PDF both take their bytes from
 * AlsPdf, while the picture is a grab of the area as it stands on screen. Dialogs and error
 * messages go through m_dialoge.
 */
#include "ui/output/TFAuswertung.h"

#include "auxiliary/Hilfe.h"
#include "basis/Benutzerdialoge.h"
#include "basis/Meldungen.h"
#include "basis/TextRoutinen.h"
#include "ui/basis/Drucken.h"
#include "ui/basis/Hilfefenster.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {

const QLocale Deutsch(QLocale::German, QLocale::Germany);

/** Hours as the register writes them: "48,8", "12", "7,25". */
QString Stunden(double wert)
{
    QString text = Deutsch.toString(wert, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

/** Hours on a bar: as the register writes them, with a decimal place always ("13,0", "7,5", "7,25"). */
QString Balkenwert(double stunden)
{
    QString text = Stunden(stunden);
    if (!text.contains(QLatin1Char(',')))
        text += QStringLiteral(",0");
    return text;
}

/** Marks the texts the program puts beside the bars itself (Faerbe finds them by it). */
constexpr int Balkenwertmarke = 0;

// Builds one bar set for each entry of Merkmale, with one value per month, so a.Stunden needs a
// row for each of them in the same order. The chart has no parent here; the QChartView it is
// handed to takes it over, and series and axes belong to the chart.
QChart* Monatsdiagramm(const Auswertung::tAuswertung& a)
{
    auto* diagramm = new QChart;
    diagramm->setTitle(QStringLiteral("Stunden je Monat nach Merkmal"));
    auto* reihe = new QStackedBarSeries(diagramm);
    for (qsizetype k = 0; k < a.Merkmale.size(); ++k) {
        auto* satz = new QBarSet(a.Merkmale.at(k), reihe);
        for (double stunden : a.Stunden.at(static_cast<size_t>(k)))
            *satz << stunden;
        reihe->append(satz);
    }
    // The series and each axis must be in the chart before attachAxis can join them.
    diagramm->addSeries(reihe);
    auto* monate = new QBarCategoryAxis(diagramm);
    monate->append(a.Monate);
    diagramm->addAxis(monate, Qt::AlignBottom);
    reihe->attachAxis(monate);
    auto* achse = new QValueAxis(diagramm);
    achse->setTitleText(QStringLiteral("Stunden"));
    achse->setLabelFormat(QStringLiteral("%.0f"));
    double hoechstens = 0;
    // The bars are stacked, so the highest one is the largest sum of a month, not the largest
    // single value.
    for (int i = 0; i < a.Monate.size(); ++i)
        hoechstens = std::max(hoechstens, a.MonatsSumme(i));
    // A tenth of headroom above the highest stack: 200 hours give 220 before the rounding to nice
    // numbers. At least 1, so that an evaluation without hours still has an axis with a real
    // range.
    achse->setRange(0, std::max(1.0, hoechstens * 1.1));
    achse->applyNiceNumbers();
    diagramm->addAxis(achse, Qt::AlignLeft);
    reihe->attachAxis(achse);
    diagramm->legend()->setAlignment(Qt::AlignBottom);
    return diagramm;
}

} // namespace

// The result depends on `vorige`, so a caller has to add each name to the list before asking for
// the next. The number comes on top of the length limit: a shortened name of 24 characters grows
// to 28 with " (2)".
QString TFAuswertung::Achsenname(const QString& name, const QStringList& vorige)
{
    // Long names would take the axis's room, and then it shows every one as "…": shortened here, whole
    // in the bar's tooltip. Each stays a category of its own (an axis merges equal ones).
    constexpr qsizetype Laengstens = 24;
    // A name of 30 characters keeps its first 23 and gets the ellipsis, 24 in all; trimming avoids
    // a space before the ellipsis.
    QString kurz = name.size() > Laengstens ? name.left(Laengstens - 1).trimmed() + QStringLiteral("…") : name;
    // Numbers are put on the stem, not on the last attempt: a third equal name becomes "X (3)",
    // not "X (2) (3)".
    const QString stamm = kurz;
    for (int n = 2; vorige.contains(kurz); ++n)
        kurz = stamm + QStringLiteral(" (%1)").arg(n);
    return kurz;
}

namespace {

// Relies on a.Lehrkraefte being sorted by hours, largest first: the cut to HoechstensLehrkraefte
// keeps the front of the list, and the axis takes its range from the first entry. The chart is
// returned without a parent, for a QChartView to take over.
QChart* Lehrkraftdiagramm(const Auswertung::tAuswertung& a)
{
    auto* diagramm = new QChart;
    const int anzahl = std::min<int>(static_cast<int>(a.Lehrkraefte.size()), TFAuswertung::HoechstensLehrkraefte);
    // The title tells of the cut only when there is one: with 40 teachers it names 25 of 40, with
    // 25 or fewer it stays plain.
    diagramm->setTitle(anzahl < static_cast<int>(a.Lehrkraefte.size())
                           ? QStringLiteral("Stunden je Lehrkraft (die %1 mit den meisten von %2)").arg(anzahl).arg(a.Lehrkraefte.size())
                           : QStringLiteral("Stunden je Lehrkraft"));
    auto* reihe = new QHorizontalBarSeries(diagramm);
    auto* satz = new QBarSet(QStringLiteral("Stunden"), reihe);
    QStringList namen;
    // The largest at the top: a horizontal chart draws its first category at the bottom.
    for (int i = anzahl - 1; i >= 0; --i) {
        *satz << a.Lehrkraefte.at(static_cast<size_t>(i)).Stunden;
        // Values and names are added in step, so bar k and category k are the same teacher. As the
        // loop runs from the smallest up, of two equal names the one with fewer hours keeps the
        // plain form and the other gets " (2)".
        namen << TFAuswertung::Achsenname(a.Lehrkraefte.at(static_cast<size_t>(i)).Name, namen);
    }
    reihe->append(satz);
    diagramm->addSeries(reihe);
    auto* lehrkraefte = new QBarCategoryAxis(diagramm);
    lehrkraefte->append(namen);
    diagramm->addAxis(lehrkraefte, Qt::AlignLeft);
    reihe->attachAxis(lehrkraefte);
    auto* achse = new QValueAxis(diagramm);
    achse->setLabelFormat(QStringLiteral("%.0f"));
    // The extra 15 percent leave room to the right of the longest bar for its value: 40 hours give
    // 46 before rounding.
    achse->setRange(0, std::max(1.0, (a.Lehrkraefte.empty() ? 0 : a.Lehrkraefte.front().Stunden) * 1.15));
    achse->applyNiceNumbers();
    diagramm->addAxis(achse, Qt::AlignBottom);
    reihe->attachAxis(achse);
    diagramm->legend()->hide();
    // The hours beside each bar's end: the chart's own labels know no fixed decimal place ("13" for 13,0).
    QList<QGraphicsSimpleTextItem*> werte;
    for (int k = 0; k < satz->count(); ++k) {
        auto* wert = new QGraphicsSimpleTextItem(Balkenwert(satz->at(k)), diagramm);
        // The mark tells these texts from the chart's other child items when Faerbe recolours
        // them.
        wert->setData(Balkenwertmarke, true);
        wert->setFont(satz->labelFont());
        wert->setZValue(10);
        werte << wert;
    }
    // The end of a bar in chart coordinates is known only once the plot area is laid out, and it
    // moves with each resize, so the texts are placed whenever that area changes. The chart is
    // also the context object, so the connection ends with it and the captured pointers are not
    // used afterwards.
    QObject::connect(diagramm, &QChart::plotAreaChanged, diagramm, [diagramm, reihe, satz, werte] {
        for (int k = 0; k < werte.size(); ++k) {
            // In a horizontal chart the value runs along x and the category's index along y. The
            // text starts 4 pixels past the bar's end and is centred on its height.
            const QPointF ende = diagramm->mapToPosition(QPointF(satz->at(k), k), reihe);
            werte.at(k)->setPos(ende.x() + 4, ende.y() - werte.at(k)->boundingRect().height() / 2);
        }
    });
    return diagramm;
}

} // namespace

// `dialoge` is kept as a reference and has to outlive the window, whereas the figures are copied.
// `drucker` is only the printer the first print dialog starts on.
TFAuswertung::TFAuswertung(const Auswertung::tAuswertung& auswertung, Benutzerdialoge& dialoge, const QString& drucker, QWidget* eltern)
    : QDialog(eltern)
    , m_werte(auswertung)
    , m_dialoge(dialoge)
    , m_drucker(drucker)
{
    setObjectName(QStringLiteral("TFAuswertung"));
    setWindowTitle(QStringLiteral("Auswertung des Abrechnungszeitraums"));
    F1Hilfe::SetzeThema(*this, Hilfe::Thema::Auswertung);
    resize(1000, 700);
    auto* spalte = new QVBoxLayout(this);
    m_bereich = new QWidget(this);
    m_bereich->setObjectName(QStringLiteral("Diagramme"));
    auto* diagramme = new QVBoxLayout(m_bereich);
    m_summen = new QLabel(m_bereich);
    m_summen->setObjectName(QStringLiteral("Summen"));
    m_summen->setText(QStringLiteral("Summe: %1 Stunden · %2 Lehrkräfte · %3 Monate")
                          .arg(Stunden(m_werte.Summe))
                          .arg(m_werte.Lehrkraefte.size())
                          .arg(m_werte.Monate.size()));
    QFont fett = m_summen->font();
    fett.setBold(true);
    m_summen->setFont(fett);
    m_monate = new QChartView(Monatsdiagramm(m_werte), m_bereich);
    m_monate->setObjectName(QStringLiteral("Monatsdiagramm"));
    m_lehrkraefte = new QChartView(Lehrkraftdiagramm(m_werte), m_bereich);
    m_lehrkraefte->setObjectName(QStringLiteral("Lehrkraftdiagramm"));
    for (QChartView* ansicht : {m_monate, m_lehrkraefte}) {
        ansicht->setRenderHint(QPainter::Antialiasing);
        ansicht->setMinimumHeight(220);
        // A picture, nothing to operate: out of the tab chain, named by its title for a screen reader
        // (the sums above say the figures in words).
        ansicht->setFocusPolicy(Qt::NoFocus);
        ansicht->setAccessibleName(ansicht->chart()->title());
    }
    // A bar's tooltip names the teacher whole, with the hours.
    for (QAbstractSeries* reihe : m_lehrkraefte->chart()->series())
        if (auto* balken = qobject_cast<QHorizontalBarSeries*>(reihe))
            connect(balken, &QHorizontalBarSeries::hovered, this, [this](bool drauf, int index, QBarSet*) {
                const int anzahl = std::min<int>(static_cast<int>(m_werte.Lehrkraefte.size()), HoechstensLehrkraefte);
                // Undoes the reversed order of the bars: with 25 teachers, index 24 is the top bar
                // and gives entry 0, index 0 gives entry 24. The limit has to be the same as in
                // Lehrkraftdiagramm, or the tooltip would name the wrong teacher.
                const int i = anzahl - 1 - index;
                if (!drauf || i < 0 || i >= anzahl) {
                    QToolTip::hideText();
                    return;
                }
                const Auswertung::tLehrkraft& l = m_werte.Lehrkraefte.at(static_cast<size_t>(i));
                QToolTip::showText(QCursor::pos(), l.Name + QStringLiteral(": ") + Stunden(l.Stunden) + QStringLiteral(" Stunden"), m_lehrkraefte);
            });
    diagramme->addWidget(m_summen);
    diagramme->addWidget(m_monate, 1);
    diagramme->addWidget(m_lehrkraefte, 1);
    spalte->addWidget(m_bereich, 1);

    auto* knoepfe = new QDialogButtonBox(this);
    // The action role leaves the window open after a click, so several outputs can follow one
    // another.
    auto knopf = [&](const QString& name, const QString& text, void (TFAuswertung::*aktion)()) {
        QPushButton* k = knoepfe->addButton(text, QDialogButtonBox::ActionRole);
        k->setObjectName(name);
        connect(k, &QPushButton::clicked, this, aktion);
    };
    knopf(QStringLiteral("Drucken"), QStringLiteral("&Drucken"), &TFAuswertung::Drucke);
    knopf(QStringLiteral("AlsPdf"), QStringLiteral("Als &PDF speichern…"), &TFAuswertung::SpeichereAlsPdf);
    knopf(QStringLiteral("AlsBild"), QStringLiteral("Als &Bild speichern…"), &TFAuswertung::SpeichereAlsBild);
    QPushButton* zu = knoepfe->addButton(QDialogButtonBox::Close);
    zu->setText(QStringLiteral("&Schließen"));
    connect(zu, &QPushButton::clicked, this, &QDialog::close);
    spalte->addWidget(knoepfe);
    // Last, because Faerbe needs the label and both chart views.
    FolgeDemDesign();
}

void TFAuswertung::changeEvent(QEvent* ereignis)
{
    QDialog::changeEvent(ereignis);
    // Faerbe sets the palette of the label, not of the window, so handling this event does not set
    // off another one here.
    if (ereignis->type() == QEvent::PaletteChange)
        FolgeDemDesign();
}

void TFAuswertung::FolgeDemDesign()
{
    // A dark design gets the charts' dark theme, on the window's own colour.
    Faerbe(palette().color(QPalette::Window), palette().color(QPalette::WindowText));
}

void TFAuswertung::Faerbe(const QColor& fenster, const QColor& text)
{
    // Lightness runs from 0 to 255, so the lower half counts as dark: black text on white gets the
    // light theme.
    const bool dunkel = fenster.lightness() < 128;
    QPalette summen = m_summen->palette();
    summen.setColor(QPalette::WindowText, text);
    m_summen->setPalette(summen);
    for (QChartView* ansicht : {m_monate, m_lehrkraefte}) {
        if (!ansicht)
            continue;
        QChart* diagramm = ansicht->chart();
        // The theme goes first: setting it overwrites brushes and colours, so the window's own
        // colours have to follow it.
        diagramm->setTheme(dunkel ? QChart::ChartThemeDark : QChart::ChartThemeLight);
        diagramm->setBackgroundBrush(fenster);
        diagramm->setTitleBrush(text);
        // Numbers as the register writes them (7,5), the bars' values in the text colour beside them.
        diagramm->setLocale(Deutsch);
        diagramm->setLocalizeNumbers(true);
        for (QAbstractSeries* reihe : diagramm->series())
            if (auto* balken = qobject_cast<QAbstractBarSeries*>(reihe))
                for (QBarSet* satz : balken->barSets())
                    satz->setLabelColor(text);
        for (QGraphicsItem* teil : diagramm->childItems())
            if (auto* wert = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(teil); wert && wert->data(Balkenwertmarke).toBool())
                wert->setBrush(text);
        ansicht->setBackgroundBrush(fenster);
    }
}

QImage TFAuswertung::AlsBild() const
{
    // Takes the area without the row of buttons, in the size and colours it has on screen; a dark
    // design gives a dark picture, unlike the PDF.
    return m_bereich->grab().toImage();
}

QByteArray TFAuswertung::AlsPdf() const
{
    QByteArray pdf;
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    schreiber.setTitle(windowTitle());
    schreiber.setCreator(QStringLiteral("ZANTOR"));
    schreiber.setPageSize(QPageSize(QPageSize::A4));
    schreiber.setPageOrientation(QPageLayout::Landscape);
    schreiber.setResolution(300);
    // Paper is white whatever the design on the screen: the page is drawn dark on light.
    auto* selbst = const_cast<TFAuswertung*>(this);
    selbst->Faerbe(Qt::white, Qt::black);
    QPainter maler(&schreiber);
    // The window's area as it is drawn, fitted to the page: the charts stay vector graphics.
    const QRect seite = maler.viewport();
    const QSize groesse = m_bereich->size();
    // The smaller ratio keeps the proportions and fits both directions: an area of 1000 x 600 on a
    // page of 3000 x 2100 is scaled by 3, not by 3.5.
    const double faktor = std::min(double(seite.width()) / groesse.width(), double(seite.height()) / groesse.height());
    maler.scale(faktor, faktor);
    // The sums as the label draws them; the charts from their scenes, whole: rendered as widgets, the items
    // the view keeps cached (the legend's markers, the bars' values) did not reach the page.
    m_summen->render(&maler, m_summen->mapTo(m_bereich, QPoint(0, 0)), QRegion(), QWidget::DrawChildren);
    for (QChartView* ansicht : {m_monate, m_lehrkraefte}) {
        // Position and size are those of the view within the area; the painter's scale carries
        // them over to the page.
        const QRect ziel(ansicht->mapTo(m_bereich, QPoint(0, 0)), ansicht->size());
        ansicht->scene()->render(&maler, ziel, ansicht->mapToScene(ansicht->viewport()->rect()).boundingRect());
    }
    // Ending the painter completes the PDF in the buffer; before that `pdf` is not a whole
    // document.
    maler.end();
    selbst->FolgeDemDesign();
    return pdf;
}

void TFAuswertung::Drucke()
{
    // Asked like every other print, starting on the program's current printer.
    const auto drucker = m_dialoge.ZeigeDruckerwahl(m_drucker);
    // No value means the dialog was cancelled, which passes without a message; an empty name is
    // the case of no printer and is reported below.
    if (!drucker)
        return;
    if (drucker->isEmpty() || !QPrinterInfo::availablePrinterNames().contains(*drucker)) {
        m_dialoge.ZeigeTitelMeldung(windowTitle(), QStringLiteral("Die Auswertung wurde nicht gedruckt"),
                                    drucker->isEmpty() ? QStringLiteral("Es ist kein Drucker eingerichtet.")
                                                       : QStringLiteral("Der Drucker ") + TextRoutinen::InAnfuehrung(*drucker) +
                                                             QStringLiteral(" ist nicht vorhanden."),
                                    mtError, {mbOK});
        return;
    }
    // Remembered only after the check, so a missing printer does not become the starting choice of
    // the next print.
    m_drucker = *drucker;
    QString fehler;
    if (!Drucken::UeberCups(AlsPdf(), m_drucker, windowTitle(), fehler))
        m_dialoge.ZeigeTitelMeldung(windowTitle(), QStringLiteral("Die Auswertung wurde nicht gedruckt"), fehler, mtError, {mbOK});
}

void TFAuswertung::SpeichereAlsPdf()
{
    const auto datei = m_dialoge.WaehleDateiZumSpeichern(QString(), QStringLiteral("PDF-Datei"), QStringLiteral("*.pdf"));
    if (!datei)
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit. If a step
    // fails, the later ones are skipped and an existing file keeps its old content.
    QSaveFile ziel(*datei);
    if (!ziel.open(QIODevice::WriteOnly) || ziel.write(AlsPdf()) < 0 || !ziel.commit())
        m_dialoge.ZeigeTitelMeldung(windowTitle(), QStringLiteral("Die PDF-Datei wurde nicht gespeichert"),
                                    *datei + QStringLiteral(": ") + ziel.errorString(), mtError, {mbOK});
}

void TFAuswertung::SpeichereAlsBild()
{
    const auto datei = m_dialoge.WaehleDateiZumSpeichern(QString(), QStringLiteral("PNG-Bild"), QStringLiteral("*.png"));
    if (!datei)
        return;
    QSaveFile ziel(*datei);
    // The image is encoded straight into the save file, and the commit comes only after that
    // succeeded, so a failed encoding does not replace an existing picture.
    if (!ziel.open(QIODevice::WriteOnly) || !AlsBild().save(&ziel, "PNG") || !ziel.commit())
        m_dialoge.ZeigeTitelMeldung(windowTitle(), QStringLiteral("Das Bild wurde nicht gespeichert"),
                                    *datei + QStringLiteral(": ") + ziel.errorString(), mtError, {mbOK});
}
