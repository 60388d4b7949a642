/*
 * Plays the user in tests: each dialog the program opens is written to a log and answered from a
 * queue the test filled beforehand. There is a queue for each kind of answer, so order counts
 * within a kind but not between kinds; file, save and printer dialogs share one. A dialog with an
 * empty queue fails the test and returns a harmless answer such as "cancelled", so that the
 * program can go on. The destructor fails the test when answers are left over, which means an
 * expected dialog did not appear.
 */
#include "SkriptBenutzer.h"

#include "output/Standardexport.h"

#include <QTest>

// Common end of messages and choices. The question is logged before the queue is looked at, so
// even an unexpected one can be examined.
int SkriptBenutzer::NaechsteAntwort(const tAnfrage& anfrage)
{
    m_anfragen.push_back(anfrage);
    if (m_antworten.empty()) {
        const QByteArray text = "Unerwartete Frage an den Benutzer: \"" + anfrage.Anweisung.toUtf8() + "\" / \"" + anfrage.Inhalt.toUtf8() + "\"";
        // qFail records the failure but does not leave the function, so a value must still be
        // returned. File and line point here and not into the test, which is why the text quotes
        // the question.
        QTest::qFail(text.constData(), __FILE__, __LINE__);
        return 0;
    }
    const int antwort = m_antworten.front();
    m_antworten.pop_front();
    return antwort;
}

int SkriptBenutzer::ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, TMsgDlgButtons knoepfe)
{
    return NaechsteAntwort({tAnfrage::Art::Meldung, titel, anweisung, inhalt, art, knoepfe, QString()});
}

// A choice has captions of its own instead of standard buttons, so the button set stays empty. The
// default button is recorded; the unnamed number is ignored.
int SkriptBenutzer::ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, const QString& beschriftungen,
                              int, int standardKnopf)
{
    return NaechsteAntwort({tAnfrage::Art::Wahl, titel, anweisung, inhalt, art, {}, beschriftungen, standardKnopf});
}

// Opening over a display that is still open logs its closing first, so the log keeps "offen" and
// "zu" in pairs. The step count starts anew with each display.
void SkriptBenutzer::ZeigeFortschritt(int maximum, const QString& ueberschrift, bool abbrechbar)
{
    if (FortschrittOffen)
        Fortschritt << QStringLiteral("zu");
    Fortschritt << QStringLiteral("offen:%1:%2").arg(maximum).arg(ueberschrift);
    FortschrittOffen = true;
    m_fortschrittAbbrechbar = abbrechbar;
    m_fortschrittSchritte = 0;
}

// Returns false when the user cancels. With AbbrechenNachSchritten at 2 the first step returns
// true and the second logs "abgebrochen" and returns false. A negative number means no cancelling,
// as does a display that cannot be cancelled; steps are not counted then.
bool SkriptBenutzer::FortschrittSchritt(const QString& detail)
{
    // Without an open display the step is neither logged nor counted, and the work goes on.
    if (!FortschrittOffen)
        return true;
    Fortschritt << QStringLiteral("schritt:") + detail;
    if (m_fortschrittAbbrechbar && AbbrechenNachSchritten >= 0 && ++m_fortschrittSchritte >= AbbrechenNachSchritten) {
        Fortschritt << QStringLiteral("abgebrochen");
        return false;
    }
    return true;
}

// May be called repeatedly; only the call that finds the display open logs "zu".
void SkriptBenutzer::SchliesseFortschritt()
{
    if (FortschrittOffen)
        Fortschritt << QStringLiteral("zu");
    FortschrittOffen = false;
}

// Logs a line such as "oeffnen:/tmp:Text (*.txt)" and takes the next file. An empty name in the
// queue plays a cancelled dialog and comes back as nullopt.
std::optional<QString> SkriptBenutzer::NaechsteDatei(const QString& art, const QString& ordner, const QString& typname, const QString& maske)
{
    Dateidialoge << art + QLatin1Char(':') + ordner + QLatin1Char(':') + typname + QStringLiteral(" (") + maske + QLatin1Char(')');
    if (m_dateien.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("Unerwarteter Dateidialog: ") + Dateidialoge.last()), __FILE__, __LINE__);
        return std::nullopt;
    }
    const QString datei = m_dateien.front();
    m_dateien.pop_front();
    return datei.isEmpty() ? std::nullopt : std::optional<QString>(datei);
}

std::optional<QString> SkriptBenutzer::WaehleDateiZumOeffnen(const QString& ordner, const QString& typname, const QString& maske,
                                                             const QString& titel)
{
    // Only the open dialog has a title to log, so positions in Dateititel and Dateidialoge differ
    // once a save or printer dialog has come between.
    Dateititel << titel;
    return NaechsteDatei(QStringLiteral("oeffnen"), ordner, typname, maske);
}

std::optional<QString> SkriptBenutzer::WaehleDateiZumSpeichern(const QString& ordner, const QString& typname, const QString& maske)
{
    return NaechsteDatei(QStringLiteral("speichern"), ordner, typname, maske);
}

// The test supplies a function that works on the live model and decides the outcome. It is copied
// and taken off the queue before it runs, so a selection opened from within it gets the next
// entry.
tAuswahlAntwort SkriptBenutzer::FuehreAuswahl(AuswahlModell& modell, const tAuswahlParameter& parameter, int startZeile)
{
    Auswahlen.push_back(parameter);
    if (m_auswahlen.empty()) {
        QTest::qFail(qPrintable("Unerwartete Auswahl: " + parameter.Titel), __FILE__, __LINE__);
        return {tAuswahlAusgang::Geschlossen, -1};
    }
    const tAuswahlHandlung handlung = m_auswahlen.front();
    m_auswahlen.pop_front();
    return handlung(modell, startZeile);
}

// Finds the first row whose cell in column MSOS() + 1 equals the text exactly, or -1 when there is
// none.
static int ZeileMitFeld(const AuswahlModell& modell, const QString& feld)
{
    for (int z = 0; z < modell.Zeilen(); ++z)
        if (modell.Zelle(modell.MSOS() + 1, z) == feld)
            return z;
    return -1;
}

// Queues a selection that accepts the row with this text, or row 0 for an empty text. The row is
// looked up only when the selection opens, so the text is captured by value. Without a match the
// test fails and row -1 is handed back.
SkriptBenutzer& SkriptBenutzer::WaehleZeile(const QString& feld)
{
    return Auswahl([feld](AuswahlModell& modell, int) {
        const int zeile = feld.isEmpty() ? 0 : ZeileMitFeld(modell, feld);
        if (zeile < 0)
            QTest::qFail(qPrintable("Keine Zeile mit " + feld), __FILE__, __LINE__);
        return tAuswahlAntwort{tAuswahlAusgang::Uebernommen, zeile};
    });
}

SkriptBenutzer& SkriptBenutzer::MarkiereZeilen(const QStringList& felder)
{
    // The marks are set on the model itself; the answer just accepts with the row the selection
    // started on.
    return Auswahl([felder](AuswahlModell& modell, int start) {
        for (const QString& feld : felder)
            modell.SetzeMarkiert(ZeileMitFeld(modell, feld), true);
        return tAuswahlAntwort{tAuswahlAusgang::Uebernommen, start};
    });
}

SkriptBenutzer& SkriptBenutzer::VerlasseAuswahl(tAuswahlAusgang ausgang)
{
    return Auswahl([ausgang](AuswahlModell&, int start) { return tAuswahlAntwort{ausgang, start}; });
}

// The proposed format and file name are logged as "FORMAT|NAME", with nothing before the bar when
// no format is set. '~' stands for a cancelled dialog and leaves the file name as it was.
void SkriptBenutzer::ZeigeExportformat(tExportFormat& format)
{
    Exportdialoge << (format.Format.isNull() ? QString() : QString(format.Format)) + QLatin1Char('|') + format.FileName;
    if (m_exportformate.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("Unerwarteter Exportdialog")), __FILE__, __LINE__);
        format.Format = QLatin1Char('~');
        return;
    }
    const auto [buchstabe, name] = m_exportformate.front();
    m_exportformate.pop_front();
    format.Format = buchstabe;
    if (buchstabe != QLatin1Char('~'))
        format.FileName = name;
}

void SkriptBenutzer::KopiereInZwischenablage(const QString& text, const QString& html)
{
    ZwischenablageText = text;
    ZwischenablageHtml = html;
}

// Takes its answer from the file queue and logs "drucker:NAME: ()", the type and mask being empty.
std::optional<QString> SkriptBenutzer::ZeigeDruckerwahl(const QString& aktuellerDrucker)
{
    return NaechsteDatei(QStringLiteral("drucker"), aktuellerDrucker, QString(), QString());
}

// Queues the answers for a whole first start: notices, a message, login, settings, another message
// and the access dialog. Both idOK go into the same queue, so any further message in between needs
// its answer at the right place.
SkriptBenutzer& SkriptBenutzer::Ersteinrichtung(const QString& startpasswort, const QString& schulnummer)
{
    BestaetigeHinweise().Antworte(idOK).Anmelden(startpasswort);
    Einstellungen([schulnummer](tMADat& madat) {
        // An empty school number leaves the one in the settings untouched.
        if (!schulnummer.isEmpty())
            madat.ZOFParameter.Schulnummer = schulnummer;
        return true;
    });
    // The database access is not configured yet: the message, then its dialog, left without saving.
    return Antworte(idOK).Zugriffskonfiguration([](tAdmindaten&) { return false; });
}

std::optional<tAnmeldedaten> SkriptBenutzer::ZeigeZentralLogin(const tAnmeldedaten& vorgabe)
{
    Fenster << QStringLiteral("zentrallogin:") + vorgabe.Benutzer + QLatin1Char('|') + vorgabe.Passwort;
    if (m_zentralLogins.empty()) {
        QTest::qFail("Unerwartete Quendozentral-Anmeldung", __FILE__, __LINE__);
        return std::nullopt;
    }
    const auto eingabe = m_zentralLogins.front();
    m_zentralLogins.pop_front();
    return eingabe;
}

bool SkriptBenutzer::ZeigeZugriffKonfiguration(tAdmindaten& admindaten)
{
    Fenster << QStringLiteral("zugriff");
    if (m_zugriffe.empty()) {
        QTest::qFail("Unerwarteter Dialog zum Quendo-Zugriff", __FILE__, __LINE__);
        return false;
    }
    const tZugriffsHandlung handlung = std::move(m_zugriffe.front());
    m_zugriffe.pop_front();
    // The test's function changes a copy. If it returns false, as when the dialog is cancelled,
    // `admindaten` keeps its old values even if the copy was already altered.
    tAdmindaten kopie = admindaten;
    if (!handlung(kopie))
        return false;
    admindaten = kopie;
    return true;
}

bool SkriptBenutzer::ZeigeHinweise()
{
    Fenster << QStringLiteral("hinweise");
    if (m_hinweise.empty()) {
        QTest::qFail("Unerwarteter Hinweis zu Datenschutz und Gender", __FILE__, __LINE__);
        return false;
    }
    const bool bestaetigt = m_hinweise.front();
    m_hinweise.pop_front();
    return bestaetigt;
}

// The log line shows what the window was opened with, for example "login:admin||frei" for a preset
// name, no password and an editable user.
std::optional<tAnmeldedaten> SkriptBenutzer::ZeigeLoginFenster(const tAnmeldedaten& vorgabe, bool benutzerFest)
{
    Fenster << QStringLiteral("login:") + vorgabe.Benutzer + QLatin1Char('|') + vorgabe.Passwort + QLatin1Char('|') +
                   (benutzerFest ? QStringLiteral("fest") : QStringLiteral("frei"));
    if (m_logins.empty()) {
        QTest::qFail("Unerwartete Anmeldung", __FILE__, __LINE__);
        return std::nullopt;
    }
    std::optional<tAnmeldedaten> eingabe = m_logins.front();
    m_logins.pop_front();
    // A user name left empty in the script, or one that may not be edited, is replaced by the
    // preset one: with preset "admin" and a fixed user, a scripted "gast" still logs in as
    // "admin". A cancelled login has no name to fill in.
    if (eingabe && (eingabe->Benutzer.isEmpty() || benutzerFest))
        eingabe->Benutzer = vorgabe.Benutzer;
    return eingabe;
}

bool SkriptBenutzer::ZeigeEinstellungen(tMADat& madat, const tModulStartParameter&)
{
    Fenster << QStringLiteral("einstellungen");
    if (m_einstellungen.empty()) {
        QTest::qFail("Unerwarteter Einstellungsdialog", __FILE__, __LINE__);
        return false;
    }
    const tEinstellungsHandlung handlung = std::move(m_einstellungen.front());
    m_einstellungen.pop_front();
    // As in the access dialog, the settings are changed in a copy and taken over only when the
    // function returns true.
    tMADat kopie = madat;
    if (!handlung(kopie))
        return false;
    madat = kopie;
    return true;
}

// Lists only the queues that still hold something, for example "2 Antwort(en), 1 Datei(en)". An
// empty text means that the script was used up.
QString SkriptBenutzer::Uebrig() const
{
    QStringList teile;
    auto zaehle = [&teile](size_t anzahl, const char* was) {
        if (anzahl)
            teile << QString::number(anzahl) + QLatin1Char(' ') + QString::fromUtf8(was);
    };
    zaehle(m_antworten.size(), "Antwort(en)");
    zaehle(m_dateien.size(), "Datei(en)");
    zaehle(m_auswahlen.size(), "Auswahl(en)");
    zaehle(m_exportformate.size(), "Exportformat(e)");
    zaehle(m_hinweise.size(), "Hinweis(e)");
    zaehle(m_logins.size(), "Anmeldung(en)");
    zaehle(m_einstellungen.size(), "Einstellungsdialog(e)");
    zaehle(m_zugriffe.size(), "Zugriffsdialog(e)");
    zaehle(m_zentralLogins.size(), "Quendozentral-Anmeldung(en)");
    return teile.join(QStringLiteral(", "));
}

SkriptBenutzer::~SkriptBenutzer()
{
    // Only inside a test function, and only when nothing failed before: a test that stopped early left
    // its answers for good reason.
    if (!QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    const QString uebrig = Uebrig();
    if (!uebrig.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("Nicht verbrauchte Antworten des Benutzers: ") + uebrig), __FILE__, __LINE__);
}
