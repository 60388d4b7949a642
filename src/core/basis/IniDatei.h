#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

/**
 * An INI text as Windows writes it: sections in file order, keys in section order, names compared
 * without regard to letter case. Kept in memory; reading and writing the bytes is the caller's.
 */
class IniDatei {
public:
    static IniDatei AusText(const QString& text);
    QString AlsText() const;

    QStringList Abschnitte() const;
    QStringList Schluessel(const QString& abschnitt) const;
    bool HatWert(const QString& abschnitt, const QString& schluessel) const;
    std::optional<QString> Wert(const QString& abschnitt, const QString& schluessel) const;
    QString Lies(const QString& abschnitt, const QString& schluessel, const QString& vorgabe = QString()) const;
    /** A new section is appended at the end, a new key at the end of its section. */
    void Schreibe(const QString& abschnitt, const QString& schluessel, const QString& wert);

private:
    struct Eintrag {
        QString Name;
        QString Wert;
    };
    struct Abschnitt {
        QString Name;
        std::vector<Eintrag> Eintraege;
    };
    Abschnitt* Finde(const QString& abschnitt);
    const Abschnitt* Finde(const QString& abschnitt) const;

    std::vector<Abschnitt> m_abschnitte;
};
