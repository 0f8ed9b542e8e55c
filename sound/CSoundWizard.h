#pragma once

// The engine behind the sound set-up dialog. So far it holds the value ranges that the
// dialog's controls share with it.
class CSoundWizard
{
public:
    // The range of the latency sliders in ms: 0 to 700.
    static void getLatencyRange(int& min, int& max);
    // The range of the software input gain factor: 5 to 100.
    static void getAmplifRange(int& min, int& max);
};
