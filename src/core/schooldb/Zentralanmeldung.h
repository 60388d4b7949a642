#pragma once

#include "app/MADat.h"
#include "app/StartParameter.h"

class Anwendungsdialoge;
class TDMMA;

namespace Zentralzugriff {

/**
 * The login dialog until the login succeeds (the database is then open and the teachers of the own
 * school read), is cancelled, or fails the fifth time. The user data of `madat` hold the central user
 * afterwards; the caller restores them when it wants.
 */
bool ZentralAnmeldung(tMADat& madat, const tModulStartParameter& start, TDMMA& dmma, Anwendungsdialoge& dialoge);

} // namespace Zentralzugriff
