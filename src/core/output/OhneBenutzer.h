#pragma once

#include "app/OhneBenutzer.h"
#include "output/Ausgabedialoge.h"

/** Nobody at the screen, for the whole seam: the export format stays as given. */
class OhneBenutzer : public OhneBenutzerAuf<Ausgabedialoge> {
public:
    void ZeigeExportformat(tExportFormat&) override {}
};
