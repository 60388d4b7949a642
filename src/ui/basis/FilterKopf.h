#pragma once

#include <QFrame>
#include <QHeaderView>
#include <QSet>

#include <functional>

class QListWidget;
class QListWidgetItem;

/**
 * A horizontal header that can give its captions filter drop-downs: a small arrow at the right end of each
 * caption opens the list of the column's values. A column whose filter is active shows a filled arrow.
 */
class FilterKopf : public QHeaderView {
    Q_OBJECT

public:
    explicit FilterKopf(QWidget* parent = nullptr);

    /** Switches the drop-downs on or off. */
    void SetzeFilterAn(bool an);
    bool FilterAn() const { return m_an; }
    /** Which columns get a drop-down (default: all) and which are filtered right now. */
    void SetzeFilterbar(std::function<bool(int)> filterbar) { m_filterbar = std::move(filterbar); }
    void SetzeGefiltert(std::function<bool(int)> gefiltert) { m_gefiltert = std::move(gefiltert); }
    /** Where a section's drop-down arrow lies, in header coordinates; empty without one. */
    QRect FilterRechteck(int logicalIndex) const;

signals:
    /** The arrow of a caption was clicked; `unten` is the global point below the caption. */
    void FilterAngefordert(int logicalIndex, const QPoint& unten);

protected:
    void paintSection(QPainter* maler, const QRect& rechteck, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    /** Handles a press or release on a drop-down arrow; true when the event was the filter's. */
    bool BearbeiteFilterMaus(QMouseEvent* e);

private:
    bool HatFilterKnopf(int logicalIndex) const;
    int KnopfBreite() const;

    bool m_an = false;
    int m_gedrueckt = -1;
    std::function<bool(int)> m_filterbar;
    std::function<bool(int)> m_gefiltert;
};

/**
 * The drop-down list of a column filter: "(alle)" on top removes the column's filter and closes the list;
 * below it every value of the column with a check box, checked when the filter lets it pass. Each change
 * is applied at once through `anwenden`, so the table shows the result while the list stays open.
 */
class FilterListe : public QFrame {
    Q_OBJECT

public:
    using Anwenden = std::function<void(const QSet<QString>& werte)>;

    FilterListe(const QStringList& werte, const QSet<QString>& gewaehlt, Anwenden anwenden, QWidget* parent);

    /** Opens the list below a caption; it closes itself when the user clicks elsewhere. */
    static FilterListe* Zeige(QWidget* parent, const QPoint& unten, const QStringList& werte, const QSet<QString>& gewaehlt, Anwenden anwenden);

    QListWidget* Liste() const { return m_liste; }
    /** The text shown for the empty value. */
    static QString LeerText() { return QStringLiteral("(leer)"); }
    static QString AlleText() { return QStringLiteral("(alle)"); }

private:
    void Geklickt(QListWidgetItem* eintrag);
    void Geaendert(QListWidgetItem* eintrag);

    QListWidget* m_liste = nullptr;
    Anwenden m_anwenden;
    QListWidgetItem* m_geradeGeaendert = nullptr;
    bool m_fuellt = false;
};
