#pragma once

#include "output/Auswertung.h"

#include <QDialog>

class Benutzerdialoge;
class QLabel;

class QChartView;

/**
 * "Auswertung": the half-year at a glance — hours per month stacked by kind of mark, hours per teacher
 * (the largest first) and the sums of the overview — to print or to save as PDF or PNG. It shows the
 * register as it was when the window opened, in the colours of the chosen design.
 */
class TFAuswertung : public QDialog {
    Q_OBJECT

public:
    /** At most this many teachers have a bar (the largest); the sums count them all. */
    static constexpr int HoechstensLehrkraefte = 25;

    TFAuswertung(const Auswertung::tAuswertung& auswertung, Benutzerdialoge& dialoge, const QString& drucker, QWidget* eltern = nullptr);

    const Auswertung::tAuswertung& Werte() const { return m_werte; }
    /** Both charts and the sums on one landscape A4 page. */
    QByteArray AlsPdf() const;
    /** A teacher's name as the chart's axis shows it: shortened when long, and never equal to one before it. */
    static QString Achsenname(const QString& name, const QStringList& vorige);
    /** Both charts and the sums as one picture. */
    QImage AlsBild() const;

    void Drucke();
    void SpeichereAlsPdf();
    void SpeichereAlsBild();

protected:
    void changeEvent(QEvent* ereignis) override;

private:
    void FolgeDemDesign();
    /** The charts and the sums in the colours of a window `fenster` with text `text` (dark: the charts' dark theme). */
    void Faerbe(const QColor& fenster, const QColor& text);

    Auswertung::tAuswertung m_werte;
    Benutzerdialoge& m_dialoge;
    QString m_drucker;
    QWidget* m_bereich = nullptr;
    QChartView* m_monate = nullptr;
    QChartView* m_lehrkraefte = nullptr;
    QLabel* m_summen = nullptr;
};
