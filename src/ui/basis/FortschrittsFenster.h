#pragma once

#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;
class QProgressBar;

/** The small window that long batch operations open, step and close (`TfProgress`). */
class TfProgress : public QWidget {
    Q_OBJECT

public:
    /** `abbrechbar`: an "Abbrechen" button (and Escape) asks the work to stop at its next step. */
    TfProgress(int maximum, const QString& ueberschrift, const QString& schrift, QWidget* besitzer, bool abbrechbar = false);

    void Schritt(const QString& detail);
    QString Ueberschrift() const;
    QString Detail() const;
    int Position() const;
    int Maximum() const;
    /** The user asked to stop. */
    bool Abgebrochen() const { return m_abgebrochen; }

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    QLabel* LHinweis = nullptr;
    QLabel* LDetail = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* BAbbrechen = nullptr;
    bool m_abgebrochen = false;
};
