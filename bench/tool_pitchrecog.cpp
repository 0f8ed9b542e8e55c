// Runs the pitch recogniser over a 16-bit mono WAV file the way the live analysis does:
// one analysis every 10 ms on the newest getWaveSize() samples. Prints one line per frame:
//   time(s) pitch(MIDI) frequency(Hz) level toneLevel
// The time is the block's start plus the recogniser's analysis offset.
//
//   tool_pitchrecog [--std HZ] [--min MIDI] [--max MIDI] [--step S] [--overtones N]
//                   [--limit HZ] [--take] [--correct LEVEL] [--voicing LEVEL] file.wav
// --overtones N appends the amplitudes of N harmonics to every line.
// --limit HZ has the harmonics up to HZ measured, as the live analysis of a take does with
// half the sample rate, without printing them.
// --take centres the windows on the frames of a take that starts with the file, at
// (k + 0.5) * S, as a recording does, instead of starting them at k * S.
// --correct LEVEL appends the pitch after the kernel's outlier correction: frames whose tone
// level exceeds the RMS equivalent of the level threshold LEVEL (0..1) count as voiced, and
// each voiced frame is corrected from the voiced frames within 10 frames on either side.
// --voicing LEVEL appends 1 for a frame that a take draws as voiced at the level threshold
// LEVEL (0..1), else 0: a tone starts above the threshold and may continue below it down to
// a floor (CToneVoicing), decided as the take's final curve decides.
// The CPU seconds of the set-up and of the analyses go to stderr as a comment line.

#include "analysis/CPitchCorrector.h"
#include "analysis/CPitchRecog.h"
#include "analysis/CSpecSample.h"
#include "analysis/CToneVoicing.h"
#include "analysis/CWavePool.h"
#include "foundation/pitchtools.h"
#include "tests/support/wavereader.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Reads a WAV file into the pool; more than one channel is mixed to mono.
bool readWave(const QString& path, CWavePool& pool, QString& error)
{
    CWaveSamples wave;
    if (!readWaveSamples(path, wave, error))
        return false;
    pool.setSampleRate(wave.rate);
    pool.resize(int(wave.samples.size()), true);
    std::copy(wave.samples.begin(), wave.samples.end(), pool.getSamples().begin());
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: tool_pitchrecog [--std HZ] [--min MIDI] [--max MIDI] "
                         "[--step S] [--overtones N] [--limit HZ] [--take] [--correct LEVEL] "
                         "[--voicing LEVEL] file.wav\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    CPitchAnalyseSett sett;
    double step = 0.01;
    int overtones = 0;
    int limit = 0;
    bool take = false;
    double correctLevel = -1;
    double voicingLevel = -1;
    QString file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--std" && hasValue)
            sett.stdPitchFrq = std::atof(argv[++i]);
        else if (a == "--min" && hasValue)
            sett.pitchMin = std::atoi(argv[++i]);
        else if (a == "--max" && hasValue)
            sett.pitchMax = std::atoi(argv[++i]);
        else if (a == "--step" && hasValue)
            step = std::atof(argv[++i]);
        else if (a == "--correct" && hasValue)
            correctLevel = std::atof(argv[++i]);
        else if (a == "--voicing" && hasValue)
            voicingLevel = std::atof(argv[++i]);
        else if (a == "--overtones" && hasValue)
            overtones = std::atoi(argv[++i]);
        else if (a == "--limit" && hasValue)
            limit = std::atoi(argv[++i]);
        else if (a == "--take")
            take = true;
        else if (!a.empty() && a[0] != '-' && file.isEmpty())
            file = QString::fromLocal8Bit(argv[i]);
        else
            return usage();
    }
    if (file.isEmpty() || step <= 0 || sett.stdPitchFrq <= 0 || sett.pitchMax < sett.pitchMin
        || overtones < 0 || limit < 0 || (limit > 0 && overtones > 0))
        return usage();

    CWavePool pool(0);
    QString error;
    if (!readWave(file, pool, error)) {
        std::fprintf(stderr, "tool_pitchrecog: %s\n", qPrintable(error));
        return 1;
    }
    const int rate = pool.getSampleRate();

    const std::clock_t c0 = std::clock();
    CPitchRecog recog;
    recog.init(rate, sett);
    const int size = recog.getWaveSize();
    const double offset = recog.getAnalyzeOffset();
    const std::clock_t c1 = std::clock();
    struct Frame
    {
        double time, pitch, level, toneLevel;
        std::vector<float> ampl;
    };
    std::vector<Frame> frames;
    for (int k = 0;; ++k) {
        const double first = take ? (k + 0.5) * step * rate - size * 0.5 : k * step * rate;
        if (first < 0.0)
            continue;
        const int start = int(first + 0.5);
        if (start + size > pool.getSize())
            break;
        Frame f;
        f.time = double(start) / rate + offset;
        std::vector<float> measured;
        if (limit > 0)
            recog.analyze(pool, start, f.level, f.toneLevel, f.pitch, limit, &measured);
        else
            recog.analyze(pool, start, f.level, f.toneLevel, f.pitch, -overtones,
                          overtones > 0 ? &f.ampl : nullptr);
        frames.push_back(std::move(f));
    }
    const std::clock_t c2 = std::clock();

    // The kernel's outlier correction over the voiced frames.
    std::vector<double> corrected;
    if (correctLevel >= 0) {
        const double thr = getRMSFromLevel(correctLevel);
        const int n = int(frames.size());
        CPitchCorrector corrector;
        corrected.resize(size_t(n));
        std::vector<double> list;
        for (int i = 0; i < n; ++i) {
            corrected[size_t(i)] = frames[size_t(i)].pitch;
            if (frames[size_t(i)].toneLevel <= thr)
                continue;
            list.clear();
            int pos = 0;
            for (int j = std::max(0, i - 10); j <= std::min(n - 1, i + 10); ++j) {
                if (frames[size_t(j)].toneLevel <= thr)
                    continue;
                if (j == i)
                    pos = int(list.size());
                list.push_back(frames[size_t(j)].pitch);
            }
            corrector.correct(list, pos, 20.5, 108.5, 1, corrected[size_t(i)]);
        }
    }

    // The take's voicing over all frames.
    std::vector<char> voiced;
    if (voicingLevel >= 0) {
        const double thr = getRMSFromLevel(voicingLevel);
        const int n = int(frames.size());
        const CToneVoicing voicing(CToneVoicing::floorOf(thr));
        const CToneVoicing::FrameAt frameAt = [&](int j) {
            const Frame& f = frames[size_t(j)];
            return CToneVoicing::Frame{f.toneLevel > thr, f.toneLevel, f.pitch};
        };
        voiced.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            voiced[size_t(i)] = voicing.isVoiced(frameAt, i, 0) ? 1 : 0;
    }

    std::string out;
    char line[96];
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        std::snprintf(line, sizeof line, "%.4f %.4f %.3f %.6f %.6f", f.time, f.pitch,
                      pitchToFrq(sett.stdPitchFrq, f.pitch), f.level, f.toneLevel);
        out += line;
        if (!corrected.empty()) {
            std::snprintf(line, sizeof line, " %.4f", corrected[i]);
            out += line;
        }
        if (!voiced.empty())
            out += voiced[i] ? " 1" : " 0";
        for (float v : f.ampl) {
            std::snprintf(line, sizeof line, " %.5f", double(v));
            out += line;
        }
        out += '\n';
    }
    std::fputs(out.c_str(), stdout);
    std::fprintf(stderr, "# cpu seconds: init %.4f analysis %.4f for %.3f s of audio\n",
                 double(c1 - c0) / CLOCKS_PER_SEC, double(c2 - c1) / CLOCKS_PER_SEC,
                 double(pool.getSize()) / rate);
    return 0;
}
