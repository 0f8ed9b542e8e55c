#pragma once

#include <vector>

class CSerializer;

// Piecewise-linear map between rhythm time (whole notes from the score start) and
// seconds. Each segment has a constant tempo in seconds per whole note; the last segment
// runs on without end.
class CTempoMap
{
public:
    // The default map: one segment at 2.0 s per whole note (120 quarter beats a minute).
    CTempoMap();
    explicit CTempoMap(double wholeSecs);

    void init();

    // Rebuilds the map from segment starts in rhythm time and their tempos. The first
    // start must be 0.0. A start below the previous one is dropped; of several entries
    // at the same start the last one wins; an entry that does not change the running
    // tempo merges into the running segment.
    void setFromRhythmT(const std::vector<double>& rhythmT, const std::vector<double>& wholeSecs);

    double getSecs(double rhythmT) const;
    double getRhythmT(double secs) const;
    double getWholeSecsAt(double secs) const;

    // Multiplies every tempo (seconds per whole note) by the factor; the rhythm-time
    // starts stay, the second starts follow.
    void scaleTempo(double factor);

    int getSegmentCount() const { return int(m_rhythmT.size()); }
    const std::vector<double>& getRhythmStarts() const { return m_rhythmT; }
    const std::vector<double>& getSecsStarts() const { return m_secs; }
    const std::vector<double>& getWholeSecs() const { return m_wholeSecs; }

    // Well formed: the three lists of one length n >= 1, rhythm and second starts finite,
    // starting at 0.0 and strictly increasing, every tempo within kMinWholeSecs..
    // kMaxWholeSecs (a MIDI tempo of 1 to 0x7FFFFF microseconds per quarter at any
    // recording tempo). Every map these operations build is; a loaded map that is not
    // marks its archive as damaged.
    bool isValid() const;
    static constexpr double kMinWholeSecs = 1e-7;
    static constexpr double kMaxWholeSecs = 1e4;

    bool operator==(const CTempoMap& o) const;
    bool operator!=(const CTempoMap& o) const { return !(*this == o); }

    // int32 version 1, then the rhythm starts, second starts and tempos as double vectors.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }

private:
    static int findSegment(const std::vector<double>& starts, double x);

    std::vector<double> m_rhythmT;
    std::vector<double> m_secs;
    std::vector<double> m_wholeSecs;
};

// 240 / quarter beats per minute.
double bpmToWholeSecs(double bpm);
// Microseconds per quarter / 250000.
double midiTempoToWholeSecs(double microSecsPerQuarter);
// ticks / ticksPerQuarter * 0.25.
double ticksToRhythmT(int ticksPerQuarter, int ticks);
