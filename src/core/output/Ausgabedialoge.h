#pragma once

#include "app/Anwendungsdialoge.h"

struct tExportFormat;

/**
 * The whole interaction seam: the dialogs of every floor and the export-format dialog of the output. The
 * Qt windows, the companion command and the tests' scripted user implement it; the start, the export and
 * the main window take it.
 */
class Ausgabedialoge : public Anwendungsdialoge {
public:
    /**
     * The export-format dialog: opens on the remembered format and file name and writes the user's
     * choice back (format "~" when the dialog was closed without export).
     */
    virtual void ZeigeExportformat(tExportFormat& format) = 0;
};
