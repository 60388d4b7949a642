// Must not build: the platform layer sees no header of the register above it.
#include "register/RegisterModell.h"

int Schichtprobe()
{
    return sizeof(RegisterModell);
}
