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
    /** What a login window says and how its parts are named. */
    struct tTexte {
        QString Objekt = QStringLiteral("TfLogin");
        QString Titel = QStringLiteral("ZANTOR -  Zugangskontrolle");
        QString AnmeldenName = QStringLiteral("agbAnmelden");
        QString AnmeldenHinweis = QStringLiteral("Zugangsversuch mit den zuvor angegebenen Daten");
        QString AbbrechenName = QStringLiteral("agbAbbrechen");
        QString AbbrechenHinweis = QStringLiteral("Verlassen der Zugangskontrolle - Programmende!");
        QString BenutzerHinweis = QStringLiteral("Eingabe der Benutzerkennung");
        QString PasswortHinweis = QStringLiteral("Eingabe des Passwortes");
    };

    TfLogin(Benutzerdialoge& dialoge, const QString& schrift, int iconSet, QWidget* parent = nullptr);
    TfLogin(Benutzerdialoge& dialoge, const QString& schrift, int iconSet, const tTexte& texte, QWidget* parent);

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

/**
 * "Quendozentral -  Zugangskontrolle": the login of the central environment before a teacher import. It
 * only ends the import when cancelled, never the program.
 */
class TfQZLogin : public TfLogin {
    Q_OBJECT

public:
    TfQZLogin(Benutzerdialoge& dialoge, const QString& schrift, int iconSet, QWidget* parent = nullptr);
};
