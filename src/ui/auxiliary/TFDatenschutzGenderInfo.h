#pragma once

#include <QDialog>

class QTextBrowser;
class QToolButton;

/**
 * The notice on data protection and gendered language, shown at every start: "Bestätigen" lets the
 * program start, "Abbrechen" or closing stops it.
 */
class TFDatenschutzGenderInfo : public QDialog {
    Q_OBJECT

public:
    explicit TFDatenschutzGenderInfo(int iconSet, QWidget* parent = nullptr);

    /** The two texts, each one line of simple HTML. */
    static QString Datenschutztext();
    static QString Gendertext();

    QTextBrowser* hlbInfosDatenschutz = nullptr;
    QTextBrowser* hlbInfosGender = nullptr;
    QToolButton* tbBestaetigen = nullptr;
    QToolButton* tbAbbrechen = nullptr;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
};
