#pragma once

#include <QDialog>

class QPlainTextEdit;
class QToolButton;
struct tProgrammKontext;
class Benutzerdialoge;

/** "ZANTOR": the program's name, version, folders and parameters, and the online update. */
class TAbout : public QDialog {
    Q_OBJECT

public:
    TAbout(tProgrammKontext& kontext, Benutzerdialoge& dialoge, QWidget* parent = nullptr);

    QPlainTextEdit* amInfos = nullptr;
    QToolButton* agbSchliessen = nullptr;
    QToolButton* agbUpdate = nullptr;

    /**
     * Checks the update server; a verified installer is started and the program asked to end
     * (`ProgrammEnde` true afterwards), anything else is told and the program goes on.
     */
    void Aktualisiere();
    bool ProgrammEnde = false;

private:
    tProgrammKontext& m_kontext;
    Benutzerdialoge& m_dialoge;
};
