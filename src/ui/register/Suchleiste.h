#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

/**
 * The find bar over the register: a teacher by last name, first name or personnel number. Enter and F3
 * go to the next match, Shift with them to the one before, Escape closes the bar.
 */
class Suchleiste : public QWidget {
    Q_OBJECT

public:
    explicit Suchleiste(QWidget* eltern = nullptr);

    QString Text() const;
    /** Shows the bar with its text selected, ready for typing. */
    void Oeffne();
    /** "2 von 5", or that nothing was found (`anzahl` 0); empty without a search. */
    void ZeigeStand(int nummer, int anzahl);

signals:
    /** A search: from the current row on (`neu`, the text was changed) or to the next match in the direction. */
    void Suchen(const QString& text, bool vorwaerts, bool neu);
    void Geschlossen();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void Schliesse();
    /** The symbols and the field's clear button, the first time the bar is shown (the style's symbols take a while to load). */
    void SetzeSymbole();

    QLineEdit* m_feld;
    QLabel* m_stand;
    bool m_mitSymbolen = false;
};
