#pragma once

#include "output/Ausgabedialoge.h"

#include <QPointer>

#include "output/Standardexport.h"

class QWidget;
struct tProgrammKontext;
class TfProgress;
class TaskDialog;

/** The program's dialogs on Qt Widgets. */
class QtBenutzerdialoge : public Ausgabedialoge {
public:
    /**
     * The dialogs take the screen font and the icon set from the run's settings when they open, and the
     * selection dialog's export remembers its format in the run; without a run, the defaults.
     */
    explicit QtBenutzerdialoge(QWidget* besitzer = nullptr, tProgrammKontext* kontext = nullptr);
    ~QtBenutzerdialoge() override;

    void SetzeBesitzer(QWidget* besitzer) { m_besitzer = besitzer; }

    int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, TMsgDlgButtons knoepfe) override;
    int ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art, const QString& beschriftungen,
                  int optionen = 0, int standardKnopf = 0) override;
    std::optional<QString> WaehleDateiZumOeffnen(const QString& ordner, const QString& typname, const QString& maske,
                                                 const QString& titel = QString()) override;
    std::optional<QString> WaehleDateiZumSpeichern(const QString& ordner, const QString& typname, const QString& maske) override;
    tAuswahlAntwort FuehreAuswahl(AuswahlModell& modell, const tAuswahlParameter& parameter, int startZeile) override;
    std::optional<QString> ZeigeDruckerwahl(const QString& aktuellerDrucker) override;
    void ZeigeExportformat(tExportFormat& format) override;
    void KopiereInZwischenablage(const QString& text, const QString& html) override;
    bool ZeigeHinweise() override;
    std::optional<tAnmeldedaten> ZeigeLoginFenster(const tAnmeldedaten& vorgabe, bool benutzerFest) override;
    bool ZeigeEinstellungen(tMADat& madat, const tModulStartParameter& start) override;
    bool ZeigeZugriffKonfiguration(tAdmindaten& admindaten) override;
    std::optional<tAnmeldedaten> ZeigeZentralLogin(const tAnmeldedaten& vorgabe) override;
    void Beschaeftigt(bool an) override;
    void ZeigeFortschritt(int maximum, const QString& ueberschrift, bool abbrechbar = false) override;
    bool FortschrittSchritt(const QString& detail) override;
    void SchliesseFortschritt() override;

    /** The open progress window, or null. */
    TfProgress* Fortschritt() const;

private:
    int Zeige(TaskDialog& dialog);
    /** The appearance pass of a dialog when it opens: screen font, marker colour, icon set of the run. */
    void Darstellung(QWidget& fenster) const;

    QPointer<QWidget> m_besitzer;
    tProgrammKontext* m_kontext;
    tExportFormat m_exportformat; ///< remembered when there is no run to remember it
    // The window is a child of the owner window; whichever goes first, the other must not delete it again.
    QPointer<TfProgress> m_fortschritt;
};
