/*
 * Translates Windows program and library names for the platform, and fits and finds file names.
 * PasstInsDateisystem and GekuerztFuer measure through the same Laenge, so their limits agree.
 * Only FindeOhneGrossKlein looks at the disk.
 */
#include "platform/Dateinamen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Dateinamen {

static QString OhneEndung(const QString& name, const QString& endung)
{
    return name.endsWith(endung, Qt::CaseInsensitive) ? name.left(name.size() - endung.size()) : name;
}

QString Programm(const QString& windowsName)
{
#ifdef Q_OS_WIN
    return windowsName;
#else
    return OhneEndung(windowsName, QStringLiteral(".exe"));
#endif
}

QString Bibliothek(const QString& windowsName)
{
#ifdef Q_OS_WIN
    return windowsName;
#elif defined(Q_OS_MACOS)
    return QStringLiteral("lib") + OhneEndung(windowsName, QStringLiteral(".dll")) + QStringLiteral(".dylib");
#else
    // The ending is matched in any case: "Abc.DLL" gives "libAbc.so".
    return QStringLiteral("lib") + OhneEndung(windowsName, QStringLiteral(".dll")) + QStringLiteral(".so");
#endif
}

namespace {

constexpr qsizetype LaengsterName = 255;

qsizetype Laenge(const QString& name)
{
#ifdef Q_OS_WIN
    return name.size();
#else
    return QFile::encodeName(name).size();
#endif
}

} // namespace

bool PasstInsDateisystem(const QString& name)
{
    return Laenge(name) <= LaengsterName;
}

QString GekuerztFuer(const QString& name, int zusatz)
{
    QString kurz = name;
    // 250 ASCII letters with zusatz 14 make 264, so letters go until 241 remain. A zusatz above
    // 255 empties the name.
    while (!kurz.isEmpty() && Laenge(kurz) + zusatz > LaengsterName) {
        kurz.chop(1);
        // Dropping a low surrogate would leave half a character behind.
        if (!kurz.isEmpty() && kurz.back().isHighSurrogate())
            kurz.chop(1);
    }
    return kurz;
}

QString FindeOhneGrossKlein(const QString& ordner, const QString& name)
{
    // An absolute name is only checked as written, without a search for other spellings.
    if (ordner.isEmpty() && !QFileInfo(name).isRelative())
        return QFileInfo::exists(name) ? name : QString();
    const QDir dir(ordner.isEmpty() ? QStringLiteral(".") : ordner);
    // The exact spelling wins over entries differing only in case.
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList eintraege = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& eintrag : eintraege)
        if (eintrag.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(eintrag);
    return QString();
}

} // namespace Dateinamen
