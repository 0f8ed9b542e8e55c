#pragma once

// The parameters of the running playback or recording. Both outputs are heard at
// startClock + outLatency: the output with the lower latency starts later by the
// difference (waveDelay or midiDelay).
struct CPlayParams
{
    bool playWave = false;       // the take's samples sound
    bool playMidi = false;       // the template's MIDI voices sound
    bool cursorFromMidi = false; // the play cursor follows the MIDI player, else the pool
    double waveDelay = 0.0;      // extra delay of the wave output, s
    double midiDelay = 0.0;      // extra delay of the MIDI output, s
    double outLatency = 0.0;     // from a start until its first sound is heard, s
    double startPos = 0.0;       // piece time of the start, s
    double startClock = 0.0;     // elapsedSeconds at that start
    double tempo = 1.0;          // tempo factor
    double areaStart = 0.0;      // loop range; no loop while areaEnd <= areaStart
    double areaEnd = -1.0;
    bool hasPitch = false; // the current take has a voiced frame

    bool hasLoop() const { return areaEnd > areaStart; }

    // Sets the delays and outLatency for the outputs that play, from their latencies in
    // ms: neither plays gives all three 0.
    void setLatencies(int waveLatencyMs, int midiLatencyMs);
};
