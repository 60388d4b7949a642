#pragma once

#include "basis/Meldungen.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;

/**
 * The program's message dialog: caption, a main instruction in large type, the content, expandable
 * details ("mehr ..." / "weniger ..."), an icon by kind and a row of buttons. `exec()` returns the result
 * number of the pressed button; closing the window without a button answers Cancel (2).
 */
class TaskDialog : public QDialog {
    Q_OBJECT

public:
    TaskDialog(const tDialogInhalt& inhalt, QWidget* parent = nullptr);

    /** The button answering `ergebnis`, for tests and keyboard focus. */
    QPushButton* Knopf(int ergebnis) const;
    /** The button that Return presses and the keyboard starts on (the first one unless told). */
    void SetzeStandard(int ergebnis);
    bool DetailsSichtbar() const;

public slots:
    void reject() override;

private:
    /** The page of the message: its symbol, instruction, content and details. */
    QWidget* BaueNachricht(const tDialogInhalt& inhalt);
    /** The row of buttons under it ("mehr …" first when there are details). */
    QHBoxLayout* BaueKnoepfe(const tDialogInhalt& inhalt);
    void SchalteDetails();

    QLabel* m_details = nullptr;
    QPushButton* m_erweitern = nullptr;
    std::vector<std::pair<int, QPushButton*>> m_knoepfe;
};
