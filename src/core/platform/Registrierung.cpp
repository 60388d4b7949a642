/*
 * Keeps text values in one INI file per key below a root folder. Datei turns a key into a file
 * path, and both reading and writing go through it, so they agree on where a key lives. Nothing is
 * cached: each read or write opens the key's file anew.
 */
#include "platform/Registrierung.h"

#include "basis/IniDatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString Abschnitt = QStringLiteral("Werte");
}

Registrierung::Registrierung(QString wurzel)
    : m_wurzel(std::move(wurzel))
{
    if (m_wurzel.isEmpty())
        m_wurzel = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/ZANTOR/Registrierung");
}

QString Registrierung::Datei(const QString& schluessel) const
{
    QString pfad = schluessel;
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A key name must not climb out of the registry folder.
    QStringList teile;
    // Such parts are dropped, not resolved: "Software\..\X" becomes "Software/X.ini". Doubled
    // separators leave no empty part either.
    for (const QString& teil : pfad.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (teil != QStringLiteral(".") && teil != QStringLiteral(".."))
            teile << teil;
    return m_wurzel + QLatin1Char('/') + teile.join(QLatin1Char('/')) + QStringLiteral(".ini");
}

std::optional<QString> Registrierung::LiesText(const QString& schluessel, const QString& name) const
{
    QFile datei(Datei(schluessel));
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return IniDatei::AusText(QString::fromUtf8(datei.readAll())).Wert(Abschnitt, name);
}

bool Registrierung::SchreibeText(const QString& schluessel, const QString& name, const QString& wert) const
{
    const QString pfad = Datei(schluessel);
    IniDatei ini;
    QFile alt(pfad);
    // The file is rewritten as a whole, so its other values are read in first; without this they
    // would be lost.
    if (alt.open(QIODevice::ReadOnly))
        ini = IniDatei::AusText(QString::fromUtf8(alt.readAll()));
    ini.Schreibe(Abschnitt, name, wert);
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    // QSaveFile puts the new content in place only on commit, so a failed write leaves the old
    // file as it was.
    QSaveFile neu(pfad);
    return neu.open(QIODevice::WriteOnly) && neu.write(ini.AlsText().toUtf8()) >= 0 && neu.commit();
}
