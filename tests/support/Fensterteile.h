#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QtGlobal>

/** The parts of a window as a test finds them: by their object names, as the user's tools would. */
namespace Fensterteile {

/** The child of `fenster` with this object name; the test ends at once when the window has none. */
template <class T> T* Teil(const QObject& fenster, const QString& name)
{
    T* teil = fenster.findChild<T*>(name);
    if (!teil)
        qFatal("Fensterteil fehlt: %s", qPrintable(name));
    return teil;
}

inline QAction* Aktion(const QObject& fenster, const QString& name)
{
    return Teil<QAction>(fenster, name);
}

/** Status-bar panel `i` of the main window. */
inline QLabel* Statusfeld(const QObject& fenster, int i)
{
    return Teil<QLabel>(fenster, QStringLiteral("Statusfeld%1").arg(i));
}

/** What happens just before the context menu opens. */
inline void VorKontextmenue(const QObject& fenster)
{
    emit Teil<QMenu>(fenster, QStringLiteral("pmZOF"))->aboutToShow();
}

} // namespace Fensterteile
