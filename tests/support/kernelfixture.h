#pragma once

// Documents for the pitch-curve and rating tests: target tones in score mode and takes
// filled with recognised pitch, the way the recorder writes it.

#include "kernel/CKernel.h"

#include <QObject>
#include <QStringList>

#include <cmath>
#include <vector>

namespace kernelfixture {

struct Tone
{
    double start;
    double end;
    int pitch;
};

// Score mode of that length with the tones; the kernel's ratings sized for them.
inline void setScore(CKernel& kernel, double secs, const std::vector<Tone>& tones)
{
    CSongDoc& doc = *kernel.getSongDoc();
    doc.setDuration(CSongDoc::modeSpec, secs);
    doc.resetRecs(CSongDoc::modeSpec);
    std::vector<double> starts, ends;
    std::vector<int> pitches;
    for (const Tone& t : tones) {
        starts.push_back(t.start);
        ends.push_back(t.end);
        pitches.push_back(t.pitch);
    }
    doc.setSpTones(starts, ends, pitches);
    doc.setPractMode(CSongDoc::modeSpec);
    kernel.calcSpToneRating(-1);
}

// Frame i recognised at pitch with a tone above the threshold (or none).
inline void setRaw(CRecording& rec, int i, double pitch, bool tone = true)
{
    rec.setRawPitch(i, pitch);
    rec.frames[size_t(i)].toneAboveThr = tone;
}

// The frames whose centres lie in [start, end) recognised at pitch.
inline void sing(CRecording& rec, double start, double end, double pitch)
{
    for (size_t i = 0; i < rec.frames.size(); ++i) {
        const double t = (double(i) + 0.5) / CSongDoc::framesPerSec;
        if (t >= start && t < end)
            setRaw(rec, int(i), pitch);
    }
}

// What the recorder does with each new frame n of the current take (the kernel's own
// stage order). Returns the frame finished by the last stage (negative while there is none).
inline int recordFrame(CKernel& kernel, int n)
{
    return kernel.recordPitchFrame(n).finished;
}

// Frames equal in what is drawn and rated: the voiced flag, and for a voiced frame its
// corrected, discrete and smoothed pitch.
inline bool sameCurve(const CPitchFrame& a, const CPitchFrame& b)
{
    if (a.voiced != b.voiced)
        return false;
    return !a.voiced
           || (a.corrPitch == b.corrPitch && a.discrPitchRaw == b.discrPitchRaw
               && a.discrPitch == b.discrPitch && a.smoothPitch == b.smoothPitch);
}

// The kernel's document signals as "name" or "name(arguments)", in the order emitted.
class SignalLog
{
public:
    explicit SignalLog(CKernel& k)
    {
        auto log = [this](const char* name) { return [this, name] { names << name; }; };
        QObject::connect(&k, &CKernel::si_docModified, &m_context, log("docModified"));
        QObject::connect(&k, &CKernel::si_docUpdate, &m_context, log("docUpdate"));
        QObject::connect(&k, &CKernel::si_docRatingSettUpdate, &m_context,
                         log("docRatingSettUpdate"));
        QObject::connect(&k, &CKernel::si_docDisplaySettUpdate, &m_context,
                         log("docDisplaySettUpdate"));
        QObject::connect(&k, &CKernel::si_exPassed, &m_context, log("exPassed"));
        QObject::connect(&k, &CKernel::si_docSongSampleUpdate, &m_context, [this](int a, int b) {
            names << QStringLiteral("docSongSampleUpdate(%1,%2)").arg(a).arg(b);
        });
        QObject::connect(&k, &CKernel::si_spToneRatingUpdate, &m_context, [this](int i) {
            names << QStringLiteral("spToneRatingUpdate(%1)").arg(i);
        });
        QObject::connect(&k, &CKernel::si_recOctUpdate, &m_context,
                         [this](int oct, bool octAuto, bool fromAuto) {
                             names << QStringLiteral("recOctUpdate(%1,%2,%3)")
                                          .arg(oct)
                                          .arg(int(octAuto))
                                          .arg(int(fromAuto));
                         });
    }
    QStringList names;

private:
    QObject m_context; // ends the connections with the log
};

} // namespace kernelfixture
