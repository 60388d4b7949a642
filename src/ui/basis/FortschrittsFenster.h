#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

/** The small window that long batch operations open, step and close (`TfProgress`). */
class TfProgress : public QWidget {
    Q_OBJECT

public:
    TfProgress(int maximum, const QString& ueberschrift, const QString& schrift, QWidget* besitzer);

    void Schritt(const QString& detail);
    QString Ueberschrift() const;
    QString Detail() const;
    int Position() const;
    int Maximum() const;

private:
    QLabel* LHinweis = nullptr;
    QLabel* LDetail = nullptr;
    QProgressBar* ProgressBar = nullptr;
};
