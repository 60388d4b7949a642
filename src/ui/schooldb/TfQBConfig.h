#pragma once

#include "app/MADat.h"

#include <QDialog>

class QToolBar;
class Benutzerdialoge;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDMMA;

/**
 * "Konfigurieren: Quendo-Zugriff": how the program reaches the school database, by a data link file with a
 * database user or by an Access file; with a connection test. It works on a copy of the administrator data
 * and changes only the access type, the file and the database user.
 */
class TfQBConfig : public QDialog {
    Q_OBJECT

public:
    /** The close box and Escape: asks whether changes are saved. */
    void reject() override;
    TfQBConfig(const tAdmindaten& admindaten, TDMMA& dmma, const QString& quendoVerzeichnis, Benutzerdialoge& dialoge, const QString& bildschirmFont,
               int iconSet, QWidget* parent = nullptr);

    /** The data as edited: meaningful after the dialog was saved. */
    tAdmindaten AD;

    /** Adapts the controls to an access type (0: data link file, 1: Access file). */
    void QuendoZugriffSetUp(int typ);
    /** The connection test with the values shown; the saved settings stay as they are. */
    void agb_VerbindungTestenClick();
    /** Whether anything was changed since the dialog opened. */
    bool IstGeaendert() const;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void done(int ergebnis) override;

private:
    // Built part by part: the tool bar, the access group, the database user group; then wired.
    QToolBar* BaueWerkzeugleiste(int iconSet);
    void BaueZugriff();
    void BaueBenutzer();
    void Verbinde();
    void WaehleDatei();
    tQuendoZugriff Zugriff() const;

    TDMMA& m_dmma;
    QString m_quendoVerzeichnis;
    Benutzerdialoge& m_dialoge;
    int ZTBak = 0;
    bool m_geschlossenPerKnopf = false;

    QToolButton* agb_Speichern = nullptr;
    QToolButton* agb_Abbrechen = nullptr;
    QToolButton* agb_VerbindungTesten = nullptr;
    QGroupBox* gbQuendoZugriff = nullptr;
    QComboBox* acbZugriffTyp = nullptr;
    QLabel* m_dateiBeschriftung = nullptr;
    QWidget* m_dateiZeile = nullptr;
    QLineEdit* afnDBDateiname = nullptr;
    QToolButton* m_dateiKnopf = nullptr;
    QGroupBox* gbDBUser = nullptr;
    QLineEdit* aeDBUserBN = nullptr;
    QLineEdit* aeDBUserPW = nullptr;
    QCheckBox* aocbZeigeDBUserPW = nullptr;
};
