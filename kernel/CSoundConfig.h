#pragma once

#include <QByteArray>
#include <QString>

class CSerializer;

// The sound set-up of this computer (not of a project): devices, gain, buffer lengths,
// the input level threshold, volumes, the calibrated latencies, the parameters of the
// tempo-changing playback and whether the set-up was completed once. The kernel keeps it
// in the settings value "kernel/config".
struct CSoundConfig
{
    // How the last readConfigBlob went. Not stored and not compared.
    enum BlobState {
        blobNone = 0, // nothing read: the defaults
        blobLoaded,   // read from the blob
        blobNewer,    // the blob comes from a newer program: defaults, blob left alone
        blobDamaged   // the blob could not be read: defaults
    };

    // The version written in front of the record in "kernel/config".
    static constexpr int s_configVersion = 2;

    // The defaults of this machine (other ones on a machine with one processor).
    CSoundConfig();
    // The defaults for a machine with that many processors.
    explicit CSoundConfig(int processorCount);

    bool operator==(const CSoundConfig& o) const;
    bool operator!=(const CSoundConfig& o) const { return !(*this == o); }

    // int32 version 2; loading resets every field to the defaults first, so a version-1
    // record (without the gain) keeps the gain 1.0. A record of another version leaves
    // the defaults and marks the stream as damaged (a newer one also sets blobNewer).
    void ser(CSerializer& ar);

    // The settings value: int32 s_configVersion, then the record.
    QByteArray getConfigBlob() const;
    // Reads a settings value into the record and returns how that went (also kept in
    // blobState). A blob of a newer version is not read; it must not be overwritten by
    // this program either (see mayWriteConfigBlob). A damaged one leaves the defaults.
    BlobState readConfigBlob(const QByteArray& blob);
    // False after a blob of a newer version was read: writing ours back would lose it.
    bool mayWriteConfigBlob() const { return blobState != blobNewer; }

    // The input block: the sound server hands a block over about one block after its newest
    // sample came in, and a frame waits for the block that completes its window; 10 ms keeps
    // the way from the voice to the curve near 50 ms. The input latency is about one block.
    QString sWaveInDevice;           // input device; empty: the system's default
    double dWaveInGain = 1.0;        // factor on the input samples
    int nWaveInBufferMs = 10;        // input block length in ms
    double dWaveInThr = 0.2;         // input level threshold: frames not above it are unvoiced
    int nWaveInLatency = 10;         // input latency in ms
    QString sWaveOutDevice;          // wave output device; empty: the system's default
    int nWaveOutBufferMs = 200;      // output buffer length in ms
    double dSynthWindow = 0.05;      // window of the tempo-changing playback, s
    double dSynthOffset = 0.01;      // window offset of the tempo-changing playback, s
    double dSynthRate = 100.0;       // snapshots per second of the resynthesis
    int nSynthPhaseMode = 1;         // phase mode of the resynthesis
    int nSynthPhaseParam = 0;        // phase parameter of the resynthesis
    int nWaveOutVol = 100;           // wave output volume in percent
    int nWaveOutLatency = 150;       // wave output latency in ms
    QString sMidiOutDevice;          // MIDI output device
    int nMidiOutVol = 100;           // MIDI output volume in percent
    int nMidiOutLatency = 150;       // MIDI output latency in ms
    bool bMidiVelocityScale = true;  // a MIDI volume above 100 % also scales velocities
    bool bLatencyCalibrated = false; // the latency calibration was accepted
    bool bSetupDone = false;         // the sound set-up wizard was completed once

    BlobState blobState = blobNone;
};
