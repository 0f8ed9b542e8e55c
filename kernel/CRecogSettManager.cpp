#include "kernel/CRecogSettManager.h"

CRecogSettManager::CRecogSettManager() : CProfileManager("CRecogSettManager")
{
    CRecogSettings s;
    s.recPitchMin = 36;
    s.recPitchMax = 89;
    s.discrPitchWin = 0.15;
    s.smoothWin = 0.15;
    addBuiltin(tr("Gesang"), s);

    s = CRecogSettings();
    s.discrPitchWin = 0.05;
    s.smoothWin = 0.1;
    s.softTol = false;
    addBuiltin(tr("Instrument"), s);

    resetHead();
}

void CRecogSettManager::setDefSett(const CRecogSettings& s)
{
    m_defSett = s;
    markChanged();
}

void CRecogSettManager::resetHead()
{
    getProfile(profileSinging, m_defSett);
}
