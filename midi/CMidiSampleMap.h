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

    // Moves every note by semitones, folded by octaves into 0..127 (see canTranspose).
    void transpose(int semitones);
    // Every note stays within 0..127 when moved by semitones, so that moving it back
    // restores it.
    bool canTranspose(int semitones) const;
    // The program that sounds longest (lowest number on a tie, 0 when nothing sounds
    // before a following state).
    int getMainProgram() const;
    int getMaxNoteCount() const;

    bool operator==(const CMidiSampleMap& o) const
    {
        return m_times == o.m_times && m_samples == o.m_samples;
    }
    bool operator!=(const CMidiSampleMap& o) const { return !(*this == o); }

    // Well formed: as many times as states, the times finite, the first 0.0 and each
    // later than the one before, every state valid (CMidiSample::isValid). Every map that
    // addSample builds from channel messages is.
    bool isValid() const;

    // int32 version 1, the times as a double vector, the states as a record vector. A map
    // that is not valid marks the archive as damaged.
    void ser(CSerializer& ar);

private:
    std::vector<double> m_times;
    std::vector<CMidiSample> m_samples;
};
