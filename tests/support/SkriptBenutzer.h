#pragma once

#include "app/Auswahl.h"
#include "app/MADat.h"
#include "output/Ausgabedialoge.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

/** One question or message that the program put to the user. */
struct tAnfrage {
    enum class Art { Meldung, Wahl } Art = Art::Meldung;
    QString Titel;
    QString Anweisung;
    QString Inhalt;
    TMsgDlgType Typ = mtInformation;
    TMsgDlgButtons Knoepfe;
    QString Beschriftungen;
    /** The answer that Return gives (a choice's default button; 0 for a message). */
    int Standard = 0;
};

/**
 * The scripted user of the tests: records every request and answers from a queue. A request with no
 * answer left fails the running test at once.
 */
class SkriptBenutzer : public Ausgabedialoge {
public:
    SkriptBenutzer() = default;
    SkriptBenutzer(const SkriptBenutzer&) = delete;
    SkriptBenutzer& operator=(const SkriptBenutzer&) = delete;
    /** A scripted user who goes while answers are still queued fails the running test: the program did not ask what the test expected. */
    ~SkriptBenutzer() override;
    /** What is still queued, in words ("2 Antworten, 1 Anmeldung"); empty when every answer was used. */
    QString Uebrig() const;
    /** Queues the answer (result number) to the next question. */
    SkriptBenutzer& Antworte(int ergebnis)
    {
        m_antworten.push_back(ergebnis);
        return *this;
    }
    const std::vector<tAnfrage>& Anfragen() const { return m_anfragen; }
    const tAnfrage& Letzte() const { return m_anfragen.back(); }
    /** Queues the file the next file dialog answers with; an empty name cancels the dialog. */
    SkriptBenutzer& WaehleDatei(const QString& datei)
    {
        m_dateien.push_back(datei);
        return *this;
    }
    bool AlleAntwortenVerbraucht() const { return Uebrig().isEmpty(); }

    /** How the user leaves the next privacy notice. */
    SkriptBenutzer& BestaetigeHinweise(bool bestaetigt = true)
    {
        m_hinweise.push_back(bestaetigt);
        return *this;
    }
    /** Types the password (and, when given, the user name) into the next login window and signs in. */
    SkriptBenutzer& Anmelden(const QString& passwort, const QString& benutzer = QString())
    {
        m_logins.push_back(tAnmeldedaten{benutzer, passwort});
        return *this;
    }
    /** Types user and password into the next central login window and signs in; nothing cancels it. */
    SkriptBenutzer& ZentralAnmelden(std::optional<tAnmeldedaten> eingabe)
    {
        m_zentralLogins.push_back(std::move(eingabe));
        return *this;
    }
    /** Cancels the next login window. */
    SkriptBenutzer& BrichAnmeldungAb()
    {
        m_logins.push_back(std::nullopt);
        return *this;
    }
    /** What the user does in the next settings dialog: changes the record, returns whether to save. */
    using tEinstellungsHandlung = std::function<bool(tMADat&)>;
    SkriptBenutzer& Einstellungen(tEinstellungsHandlung handlung)
    {
        m_einstellungen.push_back(std::move(handlung));
        return *this;
    }
    /** What the user does in the next database access dialog: changes the record, returns whether to save. */
    using tZugriffsHandlung = std::function<bool(tAdmindaten&)>;
    SkriptBenutzer& Zugriffskonfiguration(tZugriffsHandlung handlung)
    {
        m_zugriffe.push_back(std::move(handlung));
        return *this;
    }
    /**
     * The first start in a new school folder: the notice confirmed, the first-run message with OK, the
     * start password at the login, the settings saved with the school number `schulnummer`, the message
     * that the database access is not configured acknowledged and its dialog left without saving.
     */
    SkriptBenutzer& Ersteinrichtung(const QString& startpasswort, const QString& schulnummer = QString());
    /** A later start: the notice confirmed and the password at the login. */
    SkriptBenutzer& Start(const QString& passwort) { return BestaetigeHinweise().Anmelden(passwort); }
    /** The windows of the start shown, in order: "hinweise", "login:USER|PASSWORD|fest" or "…|frei", "einstellungen". */
    QStringList Fenster;
    /** What the user leaves in the next export-format dialog ("~" for "Schließen"). */
    SkriptBenutzer& WaehleExportformat(QChar format, const QString& dateiname)
    {
        m_exportformate.push_back({format, dateiname});
        return *this;
    }
    /** The export-format dialogs shown, as they opened: "FORMAT|NAME" (FORMAT empty for none). */
    QStringList Exportdialoge;
    /** The last clipboard contents: text and HTML. */
    QString ZwischenablageText, ZwischenablageHtml;
    /** The file dialogs asked: "oeffnen:FOLDER:TYPE (MASK)" or "speichern:...". */
    QStringList Dateidialoge;
    /** The window titles the file-open dialogs were given (empty: the system's own). */
    QStringList Dateititel;

    /** What the user does in the next selection dialog, on its grid. */
    using tAuswahlHandlung = std::function<tAuswahlAntwort(AuswahlModell&, int startZeile)>;
    SkriptBenutzer& Auswahl(tAuswahlHandlung handlung)
    {
        m_auswahlen.push_back(std::move(handlung));
        return *this;
    }
    /** Confirms the row whose first field is `feld` (the first row when empty). */
    SkriptBenutzer& WaehleZeile(const QString& feld);
    /** Marks the rows whose first field is one of `felder`, then confirms. */
    SkriptBenutzer& MarkiereZeilen(const QStringList& felder);
    /** Leaves the selection dialog with the given way out and the grid as the preselection left it. */
    SkriptBenutzer& VerlasseAuswahl(tAuswahlAusgang ausgang);
    /** The selection dialogs shown, with their parameters. */
    std::vector<tAuswahlParameter> Auswahlen;

    /** The progress window as a log: "offen:MAX:Überschrift", "schritt:Detail", "zu". */
    QStringList Fortschritt;
    bool FortschrittOffen = false;
    /** The user stops a work that can be stopped after so many steps of its progress window (-1: never). */
    int AbbrechenNachSchritten = -1;

    int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, TMsgDlgButtons knoepfe) override;
    int ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, const QString& beschriftungen,
                  int optionen = 0, int standardKnopf = 0) override;
    std::optional<QString> WaehleDateiZumOeffnen(const QString& ordner, const QString& typname, const QString& maske,
                                                 const QString& titel = QString()) override;
    std::optional<QString> WaehleDateiZumSpeichern(const QString& ordner, const QString& typname, const QString& maske) override;
    tAuswahlAntwort FuehreAuswahl(AuswahlModell& modell, const tAuswahlParameter& parameter, int startZeile) override;
    /** The printer set-up answers the next queued file answer as the printer's name (empty: cancelled). */
    std::optional<QString> ZeigeDruckerwahl(const QString& aktuellerDrucker) override;
    void ZeigeExportformat(tExportFormat& format) override;
    void KopiereInZwischenablage(const QString& text, const QString& html) override;
    bool ZeigeHinweise() override;
    std::optional<tAnmeldedaten> ZeigeLoginFenster(const tAnmeldedaten& vorgabe, bool benutzerFest) override;
    bool ZeigeEinstellungen(tMADat& madat, const tModulStartParameter& start) override;
    bool ZeigeZugriffKonfiguration(tAdmindaten& admindaten) override;
    std::optional<tAnmeldedaten> ZeigeZentralLogin(const tAnmeldedaten& vorgabe) override;
    void ZeigeFortschritt(int maximum, const QString& ueberschrift, bool abbrechbar) override;
    bool FortschrittSchritt(const QString& detail) override;
    void SchliesseFortschritt() override;

private:
    bool m_fortschrittAbbrechbar = false;
    int m_fortschrittSchritte = 0;
    int NaechsteAntwort(const tAnfrage& anfrage);
    std::optional<QString> NaechsteDatei(const QString& art, const QString& ordner, const QString& typname, const QString& maske);

    std::vector<tAnfrage> m_anfragen;
    std::deque<int> m_antworten;
    std::deque<QString> m_dateien;
    std::deque<tAuswahlHandlung> m_auswahlen;
    std::deque<std::pair<QChar, QString>> m_exportformate;
    std::deque<bool> m_hinweise;
    std::deque<std::optional<tAnmeldedaten>> m_logins;
    std::deque<tEinstellungsHandlung> m_einstellungen;
    std::deque<tZugriffsHandlung> m_zugriffe;
    std::deque<std::optional<tAnmeldedaten>> m_zentralLogins;
};
