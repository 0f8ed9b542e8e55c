#include "kernel/CSoundConfig.h"

#include "foundation/CSerializer.h"
#include "foundation/clock.h"

#include <QDataStream>

CSoundConfig::CSoundConfig() : CSoundConfig(getIdealThreadCount()) {}

CSoundConfig::CSoundConfig(int processorCount)
{
    if (processorCount <= 1) {
        // One processor: longer buffers and a slower resynthesis keep the sound whole.
        nWaveInBufferMs = 300;
        nWaveInLatency = 20;
        nWaveOutBufferMs = 250;
        dSynthRate = 60.0;
        nWaveOutLatency = 270;
    }
}

bool CSoundConfig::operator==(const CSoundConfig& o) const
{
    return sWaveInDevice == o.sWaveInDevice && dWaveInGain == o.dWaveInGain
           && nWaveInBufferMs == o.nWaveInBufferMs && dWaveInThr == o.dWaveInThr
           && nWaveInLatency == o.nWaveInLatency && sWaveOutDevice == o.sWaveOutDevice
           && nWaveOutBufferMs == o.nWaveOutBufferMs && dSynthWindow == o.dSynthWindow
           && dSynthOffset == o.dSynthOffset && dSynthRate == o.dSynthRate
           && nSynthPhaseMode == o.nSynthPhaseMode && nSynthPhaseParam == o.nSynthPhaseParam
           && nWaveOutVol == o.nWaveOutVol && nWaveOutLatency == o.nWaveOutLatency
           && sMidiOutDevice == o.sMidiOutDevice && nMidiOutVol == o.nMidiOutVol
           && nMidiOutLatency == o.nMidiOutLatency && bMidiVelocityScale == o.bMidiVelocityScale
           && bLatencyCalibrated == o.bLatencyCalibrated && bSetupDone == o.bSetupDone;
}

void CSoundConfig::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CSoundConfig();
    int version = 2;
    serInt32(ar, version);
    if (ar.isLoading() && (version < 1 || version > 2)) {
        // The fields of another version cannot be placed; the rest of the stream neither.
        if (version > 2)
            blobState = blobNewer;
        ar.setCorrupt();
        return;
    }
    // The stored order differs from the declaration order: the synthesis fields come
    // before the threshold.
    serString32(ar, sWaveInDevice);
    if (version > 1)
        serDouble(ar, dWaveInGain);
    serInt32(ar, nWaveInBufferMs);
    serDouble(ar, dSynthWindow);
    serDouble(ar, dSynthOffset);
    serDouble(ar, dSynthRate);
    serInt32(ar, nSynthPhaseMode);
    serInt32(ar, nSynthPhaseParam);
    serDouble(ar, dWaveInThr);
    serInt32(ar, nWaveInLatency);
    serString32(ar, sWaveOutDevice);
    serInt32(ar, nWaveOutBufferMs);
    serInt32(ar, nWaveOutVol);
    serInt32(ar, nWaveOutLatency);
    serString32(ar, sMidiOutDevice);
    serInt32(ar, nMidiOutVol);
    serInt32(ar, nMidiOutLatency);
    serBool8(ar, bMidiVelocityScale);
    serBool8(ar, bLatencyCalibrated);
    serBool8(ar, bSetupDone);
}

QByteArray CSoundConfig::getConfigBlob() const
{
    QByteArray blob;
    QDataStream ds(&blob, QIODevice::WriteOnly);
    CSerializer ar(&ds, true, true);
    int version = s_configVersion;
    serInt32(ar, version);
    const_cast<CSoundConfig*>(this)->ser(ar);
    return blob;
}

CSoundConfig::BlobState CSoundConfig::readConfigBlob(const QByteArray& blob)
{
    QDataStream ds(blob);
    CSerializer ar(&ds, false, true);
    int version = 0;
    serInt32(ar, version);
    if (ar.isOk() && version > s_configVersion) {
        *this = CSoundConfig();
        blobState = blobNewer;
        return blobState;
    }
    ser(ar);
    if (blobState == blobNewer)
        return blobState;
    if (!ar.isOk()) {
        // Half a record would mix stored values with zeros: keep none of it.
        *this = CSoundConfig();
        blobState = blobDamaged;
        return blobState;
    }
    blobState = blobLoaded;
    return blobState;
}
