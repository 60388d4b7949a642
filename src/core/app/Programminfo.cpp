/*
 * Builds the text of the about box from the start parameters and the proxy settings, and decides
 * whether the box offers an online update. Both functions read the state handed to them and change
 * nothing in it, so the start parameters and the proxy must be loaded beforehand.
 */
#include "app/Programminfo.h"

#include "app/Proxy.h"
#include "app/Verzeichnisse.h"
#include "auxiliary/Aktualisierung.h"

namespace Programminfo {

QStringList Zeilen(const tModulStartParameter& start, const tMADat& madat)
{
    // With the proxy on, its line names the settings file; ExePath is joined to the file name
    // without a separator, so it has to end in one.
    return {QStringLiteral("ZANTOR - Mehrarbeitsabrechnung für Quendo-KTA"),
            QString(),
            QStringLiteral("ZANTOR-Projekt"),
            QStringLiteral("Mehrarbeitsabrechnung für Schulen"),
            QString(),
            Webadresse,
            QString(),
            QStringLiteral("Programmversion: ") + Aktualisierung::LiesProgrammVersion(),
            QString(),
            QStringLiteral("Verzeichnisse:"),
            QStringLiteral("  - ZANTOR.exe:       ") + start.ExePath,
            QStringLiteral("  - Schulverzeichnis: ") + start.Schulpath,
            QStringLiteral("  - Reports:          ") + start.ReportsPath,
            QStringLiteral("  - Vorlagen:         ") + start.VorlagenPath,
            QStringLiteral("  - Archiv:           ") + start.ArchivPath,
            QStringLiteral("  - Protokoll:        ") + start.ProtPath,
            QStringLiteral("  - Hilfe:            ") + start.HelpPath,
            QString(),
            QStringLiteral("Parameter:"),
            madat.ProxyVD.UseProxy ? QStringLiteral("  - Proxy-Einstellungen:         ") + start.ExePath + Proxy::DateiName
                                   : QStringLiteral("  - Proxy-Einstellungen:        Kein Proxy"),
            QStringLiteral("  - Quendozentral - Umgebung:    ") + (start.QuendozentralModus ? QStringLiteral("Ja") : QStringLiteral("Nein"))};
}

bool UpdateAngeboten(const tModulStartParameter& start)
{
    // The NOUPDATE start argument clears EnableOnlineUpdate, which withholds the offer in any
    // environment.
    return start.EnableOnlineUpdate && !Verzeichnisse::IstZentralUmgebung(start.ExePath);
}

} // namespace Programminfo
