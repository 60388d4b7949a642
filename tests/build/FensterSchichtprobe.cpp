// Must not build: the shared window pieces see no header of the main window above them.
#include "ui/register/TFZANTOR.h"

int FensterSchichtprobe()
{
    return sizeof(TFZANTOR);
}
