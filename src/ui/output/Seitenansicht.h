#pragma once

#include "output/UebersichtDruck.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>

/**
 * One page of an overview laid out for a printer, as large as the view ("Ganze Seite") or zoomed, with
 * scroll bars where it is larger than the view. A page is drawn when it is shown, so that the first page
 * of a register of thousands of rows is there at once; the drawn page is kept until the page or the size
 * changes.
 */
class Seitenansicht : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit Seitenansicht(QWidget* parent = nullptr);
    ~Seitenansicht() override;

    /** New pages (after a new layout or printer): page 1, the whole page in view. */
    void SetzeSeiten(std::unique_ptr<UebersichtDruck::tDruckseiten> seiten);
    int Seite() const { return m_seite; }
    int Seitenzahl() const;
    /** Turns to page `n` (kept within the pages). */
    void SetzeSeite(int n);

    /** Screen pixels per device pixel of the page. */
    double Zoom() const { return m_zoom; }
    /** Whether the page is fitted to the view (as it opens, and after "Ganze Seite"). */
    bool GanzeSeite() const { return m_ganzeSeite; }
    void Vergroessere(double faktor);
    void ZeigeGanzeSeite();

signals:
    /** The page shown or the number of pages changed. */
    void Geaendert();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    /** Page Down and Page Up turn the page where the page has nothing more to scroll to. */
    void keyPressEvent(QKeyEvent* event) override;

private:
    /** The zoom at which the whole page fits into the view. */
    double GanzeSeiteZoom() const;
    void SetzeZoom(double zoom);
    /** The page's size on screen, in screen pixels. */
    QSize Bildgroesse() const;
    void PasseLeistenAn();
    void BenenneSeite();

    std::unique_ptr<UebersichtDruck::tDruckseiten> m_seiten;
    int m_seite = 1;
    double m_zoom = 0;
    bool m_ganzeSeite = true;
    /** The page as last drawn, for repaints without drawing it again. */
    QImage m_bild;
    int m_bildSeite = 0;
};
