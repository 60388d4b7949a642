/*
 * Shows one page of a laid-out print, scaled by a single zoom factor. New pages, page turns,
 * zooming and resizing change m_seite, m_zoom and the scroll bar ranges; paintEvent works out the
 * page's place from these and draws it from a cached image. After construction m_zoom is set only
 * in SetzeZoom, so fitting, the wheel and Vergroessere share its limits. m_ganzeSeite decides
 * whether a resize fits the page anew or keeps the zoom.
 */
#include "Seitenansicht.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

/** Room around the page, in screen pixels. */
constexpr int Rand = 12;
/** The largest page image kept, in pixels (about 64 MB). */
constexpr double GroesstesBild = 16e6;

} // namespace

Seitenansicht::Seitenansicht(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Seitenansicht"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Mid);
    viewport()->setAutoFillBackground(true);
    BenenneSeite();
}

Seitenansicht::~Seitenansicht() = default;

void Seitenansicht::SetzeSeiten(std::unique_ptr<UebersichtDruck::tDruckseiten> seiten)
{
    m_seiten = std::move(seiten);
    m_seite = 1;
    // Dropped because page 1 of the new pages can match the old image in number, size and pixel
    // ratio; paintEvent would then go on showing the old page.
    m_bild = QImage();
    m_ganzeSeite = true;
    SetzeZoom(GanzeSeiteZoom());
    BenenneSeite();
    emit Geaendert();
}

int Seitenansicht::Seitenzahl() const
{
    return m_seiten ? m_seiten->Seitenzahl() : 0;
}

void Seitenansicht::SetzeSeite(int n)
{
    // The upper bound is at least 1, since std::clamp needs a low bound not above the high one:
    // without pages, n becomes 1.
    n = std::clamp(n, 1, std::max(1, Seitenzahl()));
    if (n == m_seite)
        return;
    m_seite = n;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    BenenneSeite();
    emit Geaendert();
}

void Seitenansicht::Vergroessere(double faktor)
{
    // Cleared so that a later resize keeps the chosen zoom instead of fitting the page again.
    m_ganzeSeite = false;
    SetzeZoom(m_zoom * faktor);
}

void Seitenansicht::ZeigeGanzeSeite()
{
    m_ganzeSeite = true;
    SetzeZoom(GanzeSeiteZoom());
}

double Seitenansicht::GanzeSeiteZoom() const
{
    if (!m_seiten)
        return 1;
    const QSize seite = m_seiten->Seitengroesse();
    if (seite.isEmpty())
        return 1;
    const QSize platz = viewport()->size() - QSize(2 * Rand, 2 * Rand);
    // The tighter direction wins: a page of 2000 x 3000 in a view of 524 x 624 has room for 500 x
    // 600, so min(0.25, 0.2) = 0.2. The floor keeps the zoom positive when the view is smaller
    // than the margins.
    return std::max(1e-3, std::min(platz.width() / double(seite.width()), platz.height() / double(seite.height())));
}

void Seitenansicht::SetzeZoom(double zoom)
{
    if (m_seiten && !m_seiten->Seitengroesse().isEmpty()) {
        const QSize seite = m_seiten->Seitengroesse();
        const double dpr = devicePixelRatioF();
        // The image's area grows with the square of zoom and pixel ratio, hence the root: 2000 x
        // 3000 gives 1.63 at ratio 1 and 0.82 at ratio 2. Both bounds below are capped by it, so
        // the lower one cannot pass the upper.
        const double groesster = std::sqrt(GroesstesBild / (double(seite.width()) * seite.height())) / dpr;
        const double ganz = GanzeSeiteZoom();
        zoom = std::clamp(zoom, std::min(ganz / 4, groesster), std::min(ganz * 8, groesster));
    }
    if (zoom == m_zoom)
        return;
    // The point in the middle of the view stays there.
    const double faktor = m_zoom > 0 ? zoom / m_zoom : 1;
    const QPointF mitte(horizontalScrollBar()->value() + viewport()->width() / 2.0, verticalScrollBar()->value() + viewport()->height() / 2.0);
    m_zoom = zoom;
    // Before the values, because setValue cuts to the current range. With value 100 in a view 400
    // wide the middle lies at 300; doubling the zoom moves it to 600, so the new value is 400.
    PasseLeistenAn();
    horizontalScrollBar()->setValue(int(mitte.x() * faktor - viewport()->width() / 2.0));
    verticalScrollBar()->setValue(int(mitte.y() * faktor - viewport()->height() / 2.0));
    viewport()->update();
}

QSize Seitenansicht::Bildgroesse() const
{
    if (!m_seiten)
        return {};
    const QSize seite = m_seiten->Seitengroesse();
    // At least one pixel each way, so that paintEvent does not create a null image.
    return {std::max(1, int(std::lround(seite.width() * m_zoom))), std::max(1, int(std::lround(seite.height() * m_zoom)))};
}

void Seitenansicht::PasseLeistenAn()
{
    const QSize bild = Bildgroesse() + QSize(2 * Rand, 2 * Rand);
    horizontalScrollBar()->setRange(0, std::max(0, bild.width() - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, bild.height() - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void Seitenansicht::BenenneSeite()
{
    setAccessibleName(Seitenzahl() > 0 ? QStringLiteral("Seite %1 von %2").arg(m_seite).arg(Seitenzahl()) : QStringLiteral("Seitenansicht"));
}

void Seitenansicht::paintEvent(QPaintEvent*)
{
    if (!m_seiten || Seitenzahl() == 0)
        return;
    const QSize groesse = Bildgroesse();
    const double dpr = devicePixelRatioF();
    // The image counts physical pixels, Bildgroesse screen pixels, hence the factor dpr.
    if (m_bildSeite != m_seite || m_bild.size() != groesse * dpr || m_bild.devicePixelRatio() != dpr) {
        m_bild = QImage(groesse * dpr, QImage::Format_RGB32);
        m_bild.setDevicePixelRatio(dpr);
        m_bild.fill(Qt::white);
        QPainter seite(&m_bild);
        seite.setRenderHint(QPainter::Antialiasing);
        seite.setRenderHint(QPainter::SmoothPixmapTransform);
        seite.scale(m_zoom, m_zoom);
        m_seiten->ZeichneSeite(seite, m_seite);
        m_bildSeite = m_seite;
    }
    // Centred where the page is smaller than the view, else where the scroll bars put it.
    const QSize platz = viewport()->size();
    // An image 400 wide in a view 524 wide starts at 62; in a view 300 wide it starts at 12 less
    // the scrolled distance.
    const int x = groesse.width() + 2 * Rand <= platz.width() ? (platz.width() - groesse.width()) / 2 : Rand - horizontalScrollBar()->value();
    const int y = groesse.height() + 2 * Rand <= platz.height() ? (platz.height() - groesse.height()) / 2 : Rand - verticalScrollBar()->value();
    QPainter maler(viewport());
    maler.setPen(palette().color(QPalette::Shadow));
    maler.drawRect(QRect(QPoint(x - 1, y - 1), groesse + QSize(1, 1)));
    maler.drawImage(QPoint(x, y), m_bild);
}

void Seitenansicht::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    SetzeZoom(m_ganzeSeite ? GanzeSeiteZoom() : m_zoom);
    // SetzeZoom returns early when the zoom stays the same, but the new view size still changes
    // the scroll ranges.
    PasseLeistenAn();
}

void Seitenansicht::scrollContentsBy(int, int)
{
    viewport()->update();
}

void Seitenansicht::wheelEvent(QWheelEvent* event)
{
    // Ctrl with the wheel zooms, as in every viewer.
    if (event->modifiers() & Qt::ControlModifier) {
        const int schritte = event->angleDelta().y() / 120;
        // A delta of 240 makes two steps, a factor of 1.5625; -120 makes 0.8.
        if (schritte != 0)
            Vergroessere(std::pow(1.25, schritte));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void Seitenansicht::keyPressEvent(QKeyEvent* event)
{
    // A page that fits has the maximum 0, so either key turns it at once. SetzeSeite shows the new
    // page from its top, also when going back.
    const QScrollBar* leiste = verticalScrollBar();
    if (event->key() == Qt::Key_PageDown && leiste->value() == leiste->maximum() && m_seite < Seitenzahl()) {
        SetzeSeite(m_seite + 1);
        return;
    }
    if (event->key() == Qt::Key_PageUp && leiste->value() == 0 && m_seite > 1) {
        SetzeSeite(m_seite - 1);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}
