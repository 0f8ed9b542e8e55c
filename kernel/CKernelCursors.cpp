// The kernel's cursors, marked area and keyboards, the forwards to the sound manager and
// the WAV export of a take.
#include "kernel/CKernel.h"

#include "foundation/fatalerror.h"
#include "sound/CSoundManager.h"
#include "sound/CWaveFileIO.h"

#include <algorithm>

namespace {

// t limited into [0, duration]; a negative duration and NaN give 0.
double limitToDuration(double t, double dur)
{
    return dur > t ? std::max(t, 0.0) : std::max(dur, 0.0);
}

} // namespace

double CKernel::getPlayStartPos() const
{
    return m_songDoc.getPlayStart(m_songDoc.getPractMode());
}

void CKernel::getPlayArea(double& start, double& end) const
{
    if (m_soundManager) {
        m_soundManager->getPlayArea(start, end);
        return;
    }
    start = 0.0;
    end = m_songDoc.getDuration(m_songDoc.getPractMode());
}

double CKernel::getPlayPosAhead(double secs) const
{
    return m_soundManager ? m_soundManager->getPlayPosAhead(secs) : getPlayCursorPos();
}

void CKernel::setMouseCursorPos(double secs)
{
    const int mode = m_songDoc.getPractMode();
    const double t = limitToDuration(secs, m_songDoc.getDuration(mode));
    if (t == m_mouseCursorPos[mode])
        return;
    m_mouseCursorPos[mode] = t;
    if (m_soundManager)
        m_soundManager->updateMouseModePos();
    emit si_mouseCursorUpdate(t);
}

void CKernel::setArea(double start, double end)
{
    if (getSoundState() == soundRec)
        return;
    const int mode = m_songDoc.getPractMode();
    if (end > start) {
        const double dur = m_songDoc.getDuration(mode);
        start = std::min(start, dur);
        if (!(start > 0.0))
            start = 0.0;
        end = std::min(end, dur);
        if (!(end > 0.0))
            end = 0.0;
    }
    m_songDoc.setArea(mode, start, end);
    if (m_soundManager)
        m_soundManager->updateSoundSett();
    emit si_docModified();
    emit si_areaUpdate(start, end);
}

void CKernel::selectAll()
{
    setArea(0.0, m_songDoc.getDuration(m_songDoc.getPractMode()));
}

void CKernel::getAreaForClear(double& start, double& end) const
{
    const int mode = m_songDoc.getPractMode();
    if (hasArea()) {
        start = m_songDoc.getAreaStart(mode);
        end = m_songDoc.getAreaEnd(mode);
    } else {
        start = 0.0;
        end = m_songDoc.getDuration(mode);
    }
}

void CKernel::setMouseOutOfView(bool out)
{
    if (m_soundManager)
        m_soundManager->setMouseOutOfView(out);
}

bool CKernel::isMouseOutOfView() const
{
    return m_soundManager && m_soundManager->isMouseOutOfView();
}

void CKernel::setMouseSpToneInd(int spTone)
{
    if (m_soundManager)
        m_soundManager->setMouseSpToneInd(spTone);
}

void CKernel::getInstrDlgParams(CMidiSampleQueue*& player, int& channel, int& kind)
{
    if (!m_soundManager)
        fatalError(QStringLiteral("CKernel::getInstrDlgParams - No sound manager"));
    m_soundManager->getInstrDlgParams(player, channel, kind);
}

void CKernel::getMetrDlgParams(CMidiSampleQueue*& player, int& channel, int& kind)
{
    if (!m_soundManager)
        fatalError(QStringLiteral("CKernel::getMetrDlgParams - No sound manager"));
    m_soundManager->getMetrDlgParams(player, channel, kind);
}

void CKernel::clavKeyPressed(int nClavID, int nPitch)
{
    const bool othersHeld = m_soundManager && m_soundManager->isAnyClavKeyDown(nClavID);
    if (m_soundManager)
        m_soundManager->clavKeyPressed(nClavID, nPitch);
    if (m_songDoc.getPractMode() != CSongDoc::modeFree)
        return;

    const std::vector<int>& marked = m_songDoc.getMarkedKeys();
    std::vector<int> keys;
    if (othersHeld || std::find(marked.begin(), marked.end(), nPitch) == marked.end()) {
        // The keys now held on that keyboard; without a sound manager only this one.
        for (int p = 0; p < 128; ++p)
            if (m_soundManager ? m_soundManager->isClavKeyDown(nClavID, p) : p == nPitch)
                keys.push_back(p);
    }
    m_songDoc.setMarkedKeys(keys);
    emit si_docModified();
    emit si_clavMarkPitchUpdate();
}

void CKernel::clavKeyReleased(int nClavID, int nPitch)
{
    if (m_soundManager)
        m_soundManager->clavKeyReleased(nClavID, nPitch);
}

bool CKernel::exportWav(const QString& path)
{
    const CRecording& take = *m_songDoc.getCurrRec();
    return CWaveFileIO::writeWaveFile(&take.samples, nullptr, path, true, m_lastError);
}
