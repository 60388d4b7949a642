#pragma once

#include <QDialog>

class Benutzerdialoge;
class QLineEdit;
class QToolButton;

/**
 * The login window "ZANTOR -  Zugangskontrolle": user name and password, "Anmelden" and "Abbrechen".
 * Enter in one edit confirms when the other one is filled and moves there otherwise; "Abbrechen" asks.
 */
class TfLogin : public QDialog {
    Q_OBJECT

public:
    TfLogin(Benutzerdialoge& dialoge, const QString& schrift, int iconSet, QWidget* parent = nullptr);

    /** Fills the edits; `benutzerFest` makes the user edit read-only. */
    void Setze(const QString& benutzer, const QString& passwort, bool benutzerFest);
    QString Benutzer() const;
    QString Passwort() const;

    QLineEdit* aeBN = nullptr;
    QLineEdit* aePW = nullptr;
    QToolButton* agbAnmelden = nullptr;
    QToolButton* agbAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    void reject() override;

private:
    void Abbrechen();

    Benutzerdialoge& m_dialoge;
};
