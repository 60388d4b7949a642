#pragma once

#include <QFileSystemWatcher>
#include <QObject>

/**
 * Watches the register file on disk, and its folder: a save by rename (this program's, another one's)
 * replaces the file a watcher held. Says when either changed; what changed the window asks the file.
 */
class Registerwaechter : public QObject {
    Q_OBJECT

public:
    explicit Registerwaechter(QObject* eltern = nullptr);

    /** Watches `datei` (and its folder) from now on, instead of the one before; empty: none. */
    void Beobachte(const QString& datei);

signals:
    void Geaendert();

private:
    QFileSystemWatcher m_waechter;
};
