#pragma once

#include <QString>

#include <optional>

/**
 * The current user's registry, as the program reads and writes it: one INI file per registry key under
 * the user's configuration folder ("Software\Quendo2000" becomes "Software/Quendo2000.ini" there, its
 * values in the section "Werte"). Tests point it at a folder of their own.
 */
class Registrierung {
public:
    /** The registry below `wurzel`; without one, below the user's configuration folder. */
    explicit Registrierung(QString wurzel = QString());

    std::optional<QString> LiesText(const QString& schluessel, const QString& name) const;
    bool SchreibeText(const QString& schluessel, const QString& name, const QString& wert) const;
    QString Wurzel() const { return m_wurzel; }

private:
    QString Datei(const QString& schluessel) const;
    QString m_wurzel;
};
