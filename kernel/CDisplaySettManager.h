#pragma once

#include "kernel/CDisplaySettings.h"
#include "kernel/CProfileManager.h"

#include <QCoreApplication>

// The display profiles: ten built-ins ("Klaviatur" ... "Blatt-Sing-Kurs"), then the user's,
// stored under the key (usually "kernel/displayProfiles").
class CDisplaySettManager : public CProfileManager<CDisplaySettings>
{
    Q_DECLARE_TR_FUNCTIONS(CDisplaySettManager)

public:
    enum {
        profileClav = 0,       // "Klaviatur": new free-practice documents
        profileScoreColor = 6, // "Noten bunt": new score-mode documents
        firstUserProfile = 10
    };

    CDisplaySettManager();
};
