#pragma once

#include "basis/Benutzerdialoge.h"
#include "schooldb/DMMA.h"
#include "schooldb/Lehrertabelle.h"

namespace Testdaten {

/**
 * Opens the school database of the settings and reads its visible teachers, as the import and the
 * companion command do; the open's result (a reading that fails leaves the teachers as they were).
 */
inline bool OeffneUndLies(TDMMA& dmma, tMADat& madat, Benutzerdialoge& dialoge)
{
    if (!dmma.OpenDBQuendo(madat, dialoge))
        return false;
    Lehrertabelle::LeseLehrer(*dmma.Offen(), madat.dicLehrer, true, dialoge);
    return true;
}

} // namespace Testdaten
