#include "platform/Speicher.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Speicher {

void BehalteFreienSpeicher()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
}

} // namespace Speicher
