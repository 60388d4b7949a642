#include "ui/output/Formulardruck.h"

#include "app/MADat.h"
#include "basis/TextRoutinen.h"
#include "output/Formularfuellung.h"
#include "output/PdfFormular.h"
#include "ui/basis/Drucken.h"

#include <QFileInfo>
#include <QPrinterInfo>

namespace Formulardruck {

QString GewaehlterDrucker(const tDruck& druck)
{
    const QStringList drucker = QPrinterInfo::availablePrinterNames();
    const QString amPlatz = druck.MAPrinterIndex >= 0 && druck.MAPrinterIndex < drucker.size() ? drucker.at(druck.MAPrinterIndex) : QString();
    // The list may have changed since the printer was chosen: its name decides, even when it is gone.
    return druck.MAPrinterName.isEmpty() ? amPlatz : druck.MAPrinterName;
}

bool GewaehlterDruckerFehlt(const tDruck& druck)
{
    const QString name = GewaehlterDrucker(druck);
    return !name.isEmpty() && !QPrinterInfo::availablePrinterNames().contains(name);
}

bool Drucke(const QString& datei, PdfFormular& formular, const tKolMAZOFDaten& daten, const tDruck& druck, QString& aktuellerDrucker,
            Benutzerdialoge& dialoge, QString& fehler)
{
    const QString name = GewaehlterDrucker(druck);
    // Never on another printer than the one chosen.
    if (GewaehlterDruckerFehlt(druck)) {
        fehler = QStringLiteral("Der gewählte Drucker ") + TextRoutinen::InAnfuehrung(name) + QStringLiteral(" ist nicht vorhanden");
        return false;
    }
    // Both ways print the form's own appearances (NeedAppearances off): CUPS filters and viewers would
    // otherwise draw the fields anew and put the multi-line department on one line.
    if (druck.MAPrinterModus != 0)
        Formularfuellung::Druckvorbereitung(formular, daten, dialoge);
    const bool vorher = formular.NeedAppearances();
    formular.SetzeNeedAppearances(false);
    const auto bytes = formular.AlsBytes(fehler);
    formular.SetzeNeedAppearances(vorher);
    if (!bytes)
        return false;
    const QString titel = QFileInfo(datei).fileName();
    if (druck.MAPrinterModus == 0)
        return Drucken::ViewerDruck(*bytes, name, titel, aktuellerDrucker, fehler);
    return Drucken::Direkt(*bytes, name.isEmpty() ? Drucken::AktuellerDrucker(aktuellerDrucker) : name, titel, fehler);
}

} // namespace Formulardruck
