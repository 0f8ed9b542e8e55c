#include "sound/CSoundWizard.h"

void CSoundWizard::getLatencyRange(int& min, int& max)
{
    min = 0;
    max = 700;
}

void CSoundWizard::getAmplifRange(int& min, int& max)
{
    min = 5;
    max = 100;
}
