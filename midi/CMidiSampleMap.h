#pragma once

#include "midi/CMidiSample.h"

#include <vector>

class CSerializer;

// The channel states of one voice over rhythm time (whole notes). It always holds at
// least one state, the first at time 0.0, so every lookup finds one.
class CMidiSampleMap
{
public:
    CMidiSampleMap();

    // One default state at 0.0.
    void reset();
    // Appends a state at time t. Calls for a time before the last one and states equal
    // to the last one are ignored; a state at the last time replaces it, and when that
    // undoes the change before it the entry goes away.
    void addSample(double t, const CMidiSample& sample);

    // The state valid at max(t, 0).
    CMidiSample getSampleAt(double t) const;
    CMidiSample getSample(int i) const { return m_samples.at(size_t(i)); }
    double getTime(int i) const { return m_times.at(size_t(i)); }
    int getSize() const { return int(m_samples.size()); }
    double getEndTime() const { return m_times.back(); }
    const std::vector<double>& getTimes() const { return m_times; }
    const std::vector<CMidiSample>& getSamples() const { return m_samples; }

    void transpose(int semitones);
    // The program that sounds longest (lowest number on a tie, 0 when nothing sounds
    // before a following state).
    int getMainProgram() const;
    int getMaxNoteCount() const;

    bool operator==(const CMidiSampleMap& o) const
    {
        return m_times == o.m_times && m_samples == o.m_samples;
    }
    bool operator!=(const CMidiSampleMap& o) const { return !(*this == o); }

    // int32 version 1, the times as a double vector, the states as a record vector.
    void ser(CSerializer& ar);

private:
    std::vector<double> m_times;
    std::vector<CMidiSample> m_samples;
};
