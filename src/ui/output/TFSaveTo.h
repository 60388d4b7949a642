#pragma once

#include "output/Standardexport.h"

#include <QDialog>

class Benutzerdialoge;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QToolButton;

/** "Export-Format wählen": the format of an overview export and the file to write. */
class TFSaveTo : public QDialog {
    Q_OBJECT
public:
    /** `dialoge` supplies the file-save dialog. */
    TFSaveTo(const tExportFormat& format, Benutzerdialoge& dialoge, QWidget* parent = nullptr);

    /** The user's choice: the format letter (blank: none, "~": closed without export) and file name. */
    tExportFormat ExpFor;

    QToolButton* tbExport = nullptr;
    QToolButton* tbDatei = nullptr;
    QToolButton* tbSchliessen = nullptr;
    QButtonGroup* rgFormat = nullptr;
    QLabel* lDateiname = nullptr;
    QLineEdit* eDateiname = nullptr;

    /** The letter of the selected list item; blank when none is selected. */
    QChar GewaehlterBuchstabe() const;
    void WaehleFormat(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    /** The file-name controls, hidden for the clipboard formats. */
    void ZeigeDateifelder();
    void FormatGeklickt();
    void DateiWaehlen();
    void Exportieren();
    void Schliessen();
    std::optional<QString> Speicherdialog(const QString& name);

    Benutzerdialoge& m_dialoge;
    bool m_aktiviert = false;
};
