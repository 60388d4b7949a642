#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

/** What every fuzz target needs once: an application object and a scratch folder of its own. */
namespace Fuzzumgebung {

inline QCoreApplication& Anwendung()
{
    static int argc = 1;
    static char name[] = "zantor-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication anwendung(argc, argv);
    return anwendung;
}

/** A folder for files the readers take by name; one per process. */
inline QString Ordner()
{
    static const QString ordner = [] {
        const QString pfad = QDir::tempPath() + QStringLiteral("/zantor-fuzz-") + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(pfad);
        return pfad + QLatin1Char('/');
    }();
    return ordner;
}

inline QString Schreibe(const QString& name, const uint8_t* daten, size_t groesse)
{
    const QString pfad = Ordner() + name;
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(daten), static_cast<qint64>(groesse));
    return pfad;
}

} // namespace Fuzzumgebung
