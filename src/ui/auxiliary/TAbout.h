#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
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
    /** The link to the program's download page. */
    QLabel* agbDownload = nullptr;
    static QString Downloadadresse();

    /**
     * The update's wizard on the update server; a verified installer whose restart the user confirmed is
     * started and the program asked to end (`ProgrammEnde` true afterwards).
     */
    void Aktualisiere();
    bool ProgrammEnde = false;
    /** The update server's control file (the program's own server unless a school runs its own). */
    QUrl Updateadresse;
    /** Further certificate authorities the update trusts (PEM); empty: the system's. */
    QString CaDatei;

private:
    tProgrammKontext& m_kontext;
    Benutzerdialoge& m_dialoge;
};
