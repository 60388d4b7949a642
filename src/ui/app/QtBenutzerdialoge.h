#pragma once

#include "basis/Benutzerdialoge.h"

#include <QPointer>

#include <functional>

class QWidget;
class TfProgress;
class TaskDialog;

/** The program's dialogs on Qt Widgets. */
class QtBenutzerdialoge : public Benutzerdialoge {
public:
    /** `schrift` gives the screen font of the settings, read when a progress window opens. */
    explicit QtBenutzerdialoge(QWidget* besitzer = nullptr, std::function<QString()> schrift = {},
                               std::function<int()> iconSet = {});
    ~QtBenutzerdialoge() override;

    void SetzeBesitzer(QWidget* besitzer) { m_besitzer = besitzer; }

    int ZeigeTitelMeldung(const QString& titel, const QString& anweisung, const QString& inhalt,
                          TMsgDlgType art, TMsgDlgButtons knoepfe) override;
    int ZeigeWahl(const QString& titel, const QString& anweisung, const QString& inhalt, TMsgDlgType art,
                  const QString& beschriftungen, int optionen = 0, int standardKnopf = 0) override;
    std::optional<QString> WaehleDateiZumOeffnen(const QString& ordner, const QString& typname, const QString& maske) override;
    std::optional<QString> WaehleDateiZumSpeichern(const QString& ordner, const QString& typname, const QString& maske) override;
    tAuswahlAntwort FuehreAuswahl(AuswahlModell& modell, const tAuswahlParameter& parameter, int startZeile) override;
    std::optional<QString> ZeigeDruckerwahl(const QString& aktuellerDrucker) override;
    void ZeigeExportformat(tExportFormat& format) override;
    void KopiereInZwischenablage(const QString& text, const QString& html) override;
    void ZeigeFortschritt(int maximum, const QString& ueberschrift) override;
    void FortschrittSchritt(const QString& detail) override;
    void SchliesseFortschritt() override;

    /** The open progress window, or null. */
    TfProgress* Fortschritt() const;

private:
    int Zeige(TaskDialog& dialog);

    QPointer<QWidget> m_besitzer;
    std::function<QString()> m_schrift;
    std::function<int()> m_iconSet;
    // The window is a child of the owner window; whichever goes first, the other must not delete it again.
    QPointer<TfProgress> m_fortschritt;
};
