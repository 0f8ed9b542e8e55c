#pragma once

#include "kernel/CRecogSettManager.h"
#include "sound/CSoundWizard.h"
#include "sound/SoundWizardDlg.h"

#include <memory>

// The sound set-up engine without devices: every action starts at once (or fails with
// failText), sets the calibration flag its real start sets, and reports through the
// engine's own signals, so that the dialog can be walked through offscreen. Its MIDI
// ports are the list midiPorts; no system port is ever asked.
class FakeSoundWizard : public CSoundWizard
{
public:
    FakeSoundWizard() : CSoundWizard(false) {}

    bool startMidiOutTest() override { return fake(actMidiOutTest, nullptr); }
    bool startWaveOutTest(bool /*stereo*/, const CWavePool* pool0, const CWavePool*) override
    {
        testPool = pool0;
        return fake(actWaveOutTest, nullptr);
    }
    bool startMidiOutCalibr() override
    {
        return fake(actMidiOutCalibr, &CalibrState::midiOutCalibrated);
    }
    bool startWaveOutCalibr() override
    {
        return fake(actWaveOutCalibr, &CalibrState::waveOutCalibrated);
    }
    bool startWaveInCalibrRec() override
    {
        stopAction();
        if (!failText.isEmpty()) {
            setLastError(failText);
            return false;
        }
        setCalibrFlag(&CalibrState::calibrRecPresent, false);
        setAction(actWaveInCalibrRec);
        emit si_waveInCalibrRecProgr(0);
        return true;
    }
    bool startWaveInCalibrSync() override
    {
        if (!getCalibrState().calibrRecPresent) {
            stopAction();
            setLastError(
                QStringLiteral("Fehler: Es muss zunächst eine Aufnahme angefertigt werden."));
            return false;
        }
        return fake(actWaveInCalibrSync, &CalibrState::waveInCalibrated);
    }
    void stopAction() override
    {
        if (getCurrAction() >= 0)
            setActionStopped();
    }
    // The recording has received all its samples.
    void finishRecording()
    {
        stopAction();
        setCalibrFlag(&CalibrState::calibrRecPresent, true);
    }

    QStringList getMidiOutPortNames() const override { return midiPorts; }

    QString failText;
    const CWavePool* testPool = nullptr;
    QStringList midiPorts{QStringLiteral("Fake Port 1")};

private:
    bool fake(int action, bool CalibrState::*flag)
    {
        stopAction();
        if (!failText.isEmpty()) {
            setLastError(failText);
            return false;
        }
        if (flag)
            setCalibrFlag(flag, true);
        setAction(action);
        return true;
    }
};

// The stand-in engine and the caller's variables behind a sound set-up dialog.
struct FakeWizardCallers
{
    FakeSoundWizard engine;
    double threshold = 0.3;
    CRecogSettings recogSett;
    bool calibrate = false;

    std::unique_ptr<SoundWizardDlg> make(const CRecogSettManager& manager, bool firstRun,
                                         QWidget* parent = nullptr)
    {
        return std::make_unique<SoundWizardDlg>(parent, &engine, &manager, firstRun, &threshold,
                                                &recogSett, &calibrate);
    }
};
