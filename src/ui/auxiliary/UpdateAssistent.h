#pragma once

#include "auxiliary/Aktualisierung.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

/**
 * The update's wizard: "Start" asks the update server for the newest version and shows it beside the
 * program's own; "Weiter" loads the package and checks it, with the progress of the download and of the
 * whole update; "Neu starten" hands the checked installer to the caller, which starts it and ends the
 * program. Every failure is said on the wizard's last page; nothing unchecked is left behind.
 */
class TUpdateAssistent : public QDialog {
    Q_OBJECT
public:
    TUpdateAssistent(const Aktualisierung::tOptionen& optionen, QWidget* parent = nullptr);
    ~TUpdateAssistent() override;

    /** The checked installer, once the user confirmed the restart; empty otherwise. */
    QString Installer() const { return m_bestaetigt ? m_installer : QString(); }
    /** The text of the page shown (the main line). */
    QString Text() const;

    QPushButton* Start = nullptr;
    QPushButton* Weiter = nullptr;
    QPushButton* NeuStarten = nullptr;
    QPushButton* Abbrechen = nullptr;
    QPushButton* Schliessen = nullptr;
    QLabel* IhreVersion = nullptr;
    QLabel* NeueVersion = nullptr;
    QProgressBar* Dateidownload = nullptr;
    QProgressBar* Gesamt = nullptr;

private:
    void Pruefen();
    void Laden();
    void ZeigeFehler(const QString& ueberschrift, const QString& meldung);
    void Knoepfe(std::initializer_list<QPushButton*> sichtbar);

    Aktualisierung::tOptionen m_optionen;
    std::optional<Aktualisierung::tSteuerdatei> m_steuer;
    QString m_installer;
    bool m_bestaetigt = false;
    QLabel* m_text = nullptr;
    QLabel* m_detail = nullptr;
    QWidget* m_versionen = nullptr;
    QWidget* m_fortschritt = nullptr;
};
