#pragma once

#include "kernel/CProfileManager.h"
#include "kernel/CRecogSettings.h"

#include <QCoreApplication>

// The recognition profiles: two built-ins ("Gesang", "Instrument"), then the user's, and
// the recognition settings that new projects start with, stored together under the key
// (usually "kernel/recogProfiles"), the settings for new projects in front.
class CRecogSettManager : public CProfileManager<CRecogSettings>
{
    Q_DECLARE_TR_FUNCTIONS(CRecogSettManager)

public:
    enum {
        profileSinging = 0,
        profileInstrument = 1,
        firstUserProfile = 2
    };

    // The settings for new projects start as the "Gesang" profile.
    CRecogSettManager();

    void setDefSett(const CRecogSettings& s);
    const CRecogSettings& getDefSett() const { return m_defSett; }

protected:
    void serHead(CSerializer& ar) override
    {
        m_defSett.ser(ar);
        if (ar.isLoading())
            m_defSett.sanitize();
    }
    void resetHead() override;

private:
    CRecogSettings m_defSett;
};
