#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

/**
 * The files of one batch (the change notifications of "alle markierten Zeilen"), written so that after a
 * crash or power cut at any moment each of them is complete or absent, with one sync for the whole batch
 * instead of one per file:
 *
 * - `Lege` writes a file's bytes into a temporary file beside its name; nothing has its real name yet;
 * - `Abschliessen` syncs all of them at once, then gives each its name (replacing a file of that name in
 *   one step) and syncs the folders, so that the names last too.
 *
 * Temporary files that never got their name are removed (also when the batch ends without `Abschliessen`).
 */
class Stapelablage {
public:
    Stapelablage() = default;
    ~Stapelablage();
    Stapelablage(const Stapelablage&) = delete;
    Stapelablage& operator=(const Stapelablage&) = delete;

    /** Writes `daten` for the file `ziel`; `kennung` names the file in what `Abschliessen` reports. */
    bool Lege(const QString& ziel, const QByteArray& daten, int kennung, QString& fehler);

    struct tFehlschlag {
        int Kennung = 0;
        QString Ziel;
        QString Fehler;
    };
    /** Syncs and names every file laid; the files that could not be placed, with the reason. */
    std::vector<tFehlschlag> Abschliessen();

    /** The temporary name a file gets beside its real one (for tests: such names are never left behind). */
    static bool IstZwischenname(const QString& dateiname);

private:
    struct tEintrag {
        QString Ziel;
        QString Zwischen;
        int Kennung = 0;
    };
    std::vector<tEintrag> m_eintraege;
};
