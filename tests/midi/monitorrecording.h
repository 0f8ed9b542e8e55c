#pragma once

// Records the monitor of a sink while an action runs and 0.8 s after it (half a second of
// delivered recording before it), and follows the recording's pitch with our recogniser: 100 frames
// a second with time, level and pitch. The seconds are the recording's own, on the sound server's
// clock: a busy machine may deliver the recording late, never make it shorter.

#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "sound/audiodevice.h"
#include "tests/support/hangguard.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QTest>

#include <functional>
#include <vector>

namespace monitorrecording {

struct Frame
{
    double time, level, pitch;
};

inline std::vector<Frame> analyse(const CWavePool& pool)
{
    CPitchRecog recog;
    recog.init(pool.getSampleRate(), 0.0, 0.05, 0.01, 440.0, 36, 96);
    std::vector<Frame> frames;
    const int step = pool.getSampleRate() / 100;
    for (int i = 0; i + recog.getWaveSize() <= pool.getSize(); i += step) {
        double level = 0, toneLevel = 0, pitch = 0;
        recog.analyze(pool, i, level, toneLevel, pitch, 0);
        frames.push_back({double(i) / pool.getSampleRate(), level, pitch});
    }
    return frames;
}

// Runs the event loop until the recording (which a connection to its device's readyRead
// fills) holds `seconds` more than it holds now, in 16-bit samples of `channels` at `rate`.
// Waits at most kHangGuardMs; a recording that stops delivering comes back short, for the
// test to fail on.
inline void recordOn(const QByteArray& recorded, int channels, int rate, double seconds)
{
    const int target = recorded.size() + 2 * channels * int(seconds * rate);
    (void)QTest::qWaitFor([&] { return recorded.size() >= target; }, kHangGuardMs);
}

inline std::vector<Frame> record(const QAudioDeviceInfo& monitor,
                                 const std::function<void()>& action)
{
    const int rate = 22050;
    QAudioInput input(monitor, pcm16Format(1, rate));
    QByteArray recorded;
    QIODevice* in = input.start();
    if (in) {
        QObject guard;
        QObject::connect(in, &QIODevice::readyRead, &guard, [&] { recorded += in->readAll(); });
        // The action waits until the recording delivers: a monitor that is slow to start
        // would otherwise cut off the action's beginning.
        (void)QTest::qWaitFor([&] { return !recorded.isEmpty(); }, kHangGuardMs);
        recordOn(recorded, 1, rate, 0.5);
        action();
        recordOn(recorded, 1, rate, 0.8);
        recorded += in->readAll();
        input.stop();
    }
    const int n = recorded.size() / 2;
    CWavePool pool(n);
    pool.setSampleRate(rate);
    const qint16* s = reinterpret_cast<const qint16*>(recorded.constData());
    for (int i = 0; i < n; ++i)
        pool[i] = s[i] / 32768.0f * 4.0f;
    return analyse(pool);
}

} // namespace monitorrecording
