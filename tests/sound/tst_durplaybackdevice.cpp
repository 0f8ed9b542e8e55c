// The tempo-changing playback end to end: a take played at half tempo through the audio output
// into the PulseAudio null sink that the test run starts, recorded back from the sink's monitor
// and measured with the pitch recogniser. Where the system grants real time, the threads that
// feed the output run real-time and the replay has no holes, however busy the machine; where
// it refuses, the holes that the output recorded are excused. Fails when no sound server is
// reachable.
#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "foundation/clock.h"
#include "foundation/numtools.h"
#include "sound/CPoolDurSoundSynth.h"
#include "sound/CSoundOutput.h"
#include "sound/audiodevice.h"

#include "support/audiotest.h"
#include "support/realtimeprobe.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;
const QString kSink = QStringLiteral("nullsink");

void addTone(CWavePool& pool, int first, int last, double frq)
{
    for (int h = 1; h <= 5; ++h)
        for (int i = first; i <= last; ++i)
            pool[i] += float(0.3 / h * std::sin(kTwoPi * h * frq * (i - first) / kRate + h));
}

// The output's record in words.
QString describe(const CSoundOutputHoleRecord& record)
{
    QStringList holes;
    for (const CSoundOutputHole& h : record.holes)
        holes << QString("%1 frames at %2 (%3)")
                     .arg(h.frames)
                     .arg(h.pos)
                     .arg(h.deviceLate     ? "the sound server came late"
                          : h.deviceRanDry ? "the device ran dry"
                                           : "a producer was late");
    return QString("%1 holes of %2 frames in all%3; the output thread %4 real-time, %5 of %6 "
                   "writes into it from threads not real-time")
        .arg(record.holeCount)
        .arg(record.holeFrames)
        .arg(holes.isEmpty() ? QString() : ": " + holes.join(", "))
        .arg(record.outputRealtime ? "ran" : "did not run")
        .arg(record.writesOffRealtime)
        .arg(record.writes);
}

} // namespace

class TestDurPlaybackDevice : public QObject
{
    Q_OBJECT

public:
    TestDurPlaybackDevice() { audiotest::endAsTheProgram(); }

private slots:
    void halfTempoThroughTheNullSink();
};

void TestDurPlaybackDevice::halfTempoThroughTheNullSink()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no PulseAudio test server (PULSE_SERVER is not set)");
    // The device list comes from the server's events: after a test program that ended a
    // moment ago, the sink may come a while later.
    const QAudioDeviceInfo monitor =
        audiotest::waitForDevice(QAudio::AudioInput, kSink + ".monitor");
    QVERIFY2(!monitor.isNull(), "the null sink's monitor is not offered");

    const QAudioFormat format = pcm16Format(1, kRate);
    QAudioInput input(monitor, format);
    QByteArray recorded;
    QIODevice* in = input.start();
    QVERIFY2(in, "recording from the monitor does not start");
    connect(in, &QIODevice::readyRead, this, [&] { recorded += in->readAll(); });

    CSoundOutput out;
    out.init(kSink, false, kRate, 10.0, 0.2);
    QVERIFY2(out.start(), qPrintable(out.getLastError()));
    const int id = out.addProducer();

    // 0.5 s of silence, then 0.4 s at 220 Hz and 0.4 s at 330 Hz. The position runs from the
    // start clock on while the output still plays the worker's silent first buffer, so the
    // silence in front takes what the start-up skips.
    const int lead = kRate / 2;
    const int half = roundToInt(0.4 * kRate);
    CWavePool take(lead + 2 * half);
    take.setSampleRate(kRate);
    addTone(take, lead, lead + half - 1, 220.0);
    addTone(take, lead + half, lead + 2 * half - 1, 330.0);
    CPoolDurSoundSynth pool;
    QVERIFY2(pool.init(&out, id, 0.05, 0.01, 100.0, 1, 0, 0, take.getSize() - 1, false, true, false,
                       &take, nullptr, nullptr, nullptr, 0.05),
             qPrintable(pool.getLastError()));
    // The reports arrive queued in this thread.
    int finished = 0;
    std::vector<int> positions;
    double finishedAt = 0.0;
    connect(&pool, &CPoolDurSoundSynth::si_finished, this, [&] {
        ++finished;
        finishedAt = elapsedSeconds();
    });
    connect(&pool, &CPoolDurSoundSynth::si_playPos, this,
            [&](int pos) { positions.push_back(pos); });
    const double t0 = elapsedSeconds();
    pool.play(0, 0.5, 0, -1, t0, 0.0, 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 10000);
    const double playedFor = finishedAt - t0;
    waitProcessEvents(0.6); // the end leaves the output buffer and the loop
    pool.stop();
    out.stop();
    recorded += in->readAll();
    input.stop();
    QCOMPARE(finished, 1);

    // The position reports follow the play through both tones to the take's end, at most one
    // per report interval (50 ms of play). A busy machine makes the thread's passes rarer, and
    // the reports with them, but not the ratio of reports to the snapshots that the same
    // passes take at most every 10 ms: at least one report for every five snapshots. A
    // receiver slower than the reports handles only the newest of those made since its last
    // pass: fewer, never older ones.
    QStringList shown;
    for (int pos : positions)
        shown << QString::number(pos);
    const int made = pool.getReportCount();
    const QString figuresOfReports = QStringLiteral("%1 reports handled of %2 made for %3 "
                                                    "snapshots: %4")
                                         .arg(positions.size())
                                         .arg(made)
                                         .arg(pool.getSnapshotCount())
                                         .arg(shown.join(' '));
    QVERIFY2(!positions.empty() && positions.back() == take.getSize() - 1,
             qPrintable(figuresOfReports));
    for (int tone = 0; tone < 2; ++tone) {
        const int from = lead + tone * half;
        QVERIFY2(std::any_of(positions.begin(), positions.end(),
                             [&](int pos) { return pos >= from && pos < from + half; }),
                 qPrintable(figuresOfReports));
    }
    const double interval = 0.05 * 0.5 * kRate; // samples of the take between two reports
    for (size_t k = 1; k + 1 < positions.size(); ++k)
        QVERIFY2(positions[k] - positions[k - 1] >= interval - 1, qPrintable(figuresOfReports));
    QVERIFY2(int(positions.size()) <= made, qPrintable(figuresOfReports));
    QVERIFY2(5 * made >= pool.getSnapshotCount() - 5, qPrintable(figuresOfReports));
    // The end is reported when the position passes it, not before; later only by as long as
    // the machine keeps the thread from its next pass.
    QVERIFY2(playedFor > 2.6 - 0.15, qPrintable(QString::number(playedFor)));
    QVERIFY2(playedFor < 2.6 + 1.0,
             qPrintable(QString("the end reported %1 s after the start, not 2.6 s: the machine "
                                "was too slow")
                            .arg(playedFor)));

    // The replay as the output made it. Where the system grants real time, the threads that
    // feed the output run real-time, and the replay has no holes but where the sound server
    // itself came late (the test's server does not run real-time). Where the system refuses,
    // a busy machine may leave holes of any kind. The frames that excused holes cover are not
    // counted against the tones.
    const CSoundOutputHoleRecord record = out.getHoleRecord();
    const bool granted = realtimeprobe::systemGrants();
    QVERIFY2(record.writes > 0, qPrintable(describe(record)));
    const double step = kRate / 100; // samples from one analysed frame to the next
    int excused = 0;
    if (granted)
        QVERIFY2(record.outputRealtime,
                 qPrintable("the system grants real time, but not to the output thread: "
                            + describe(record)));
    for (const CSoundOutputHole& h : record.holes) {
        QVERIFY2(!granted || h.deviceLate,
                 qPrintable("the system grants real time, but the replay has holes: "
                            + describe(record)));
        // A hole also spoils the frames whose window reaches into it.
        excused += int(std::ceil(h.frames / step)) + roundToInt(0.05 * kRate / step);
    }
    QVERIFY2(!granted || record.holeCount == int(record.holes.size()),
             qPrintable(describe(record)));
    // A sound server that comes late renders the time it missed at once: the output sees the
    // hole only from its report on, and how much of the tones went by meanwhile is not known.
    const bool serverLate = std::any_of(record.holes.begin(), record.holes.end(),
                                        [](const CSoundOutputHole& h) { return h.deviceLate; });
    if (record.holeCount > int(record.holes.size()))
        excused += int(std::ceil(record.holeFrames / step));
    const QString realtimeText =
        QString("the system %1 real time, %2 frames in holes excused%3: %4")
            .arg(granted ? "grants" : "refuses")
            .arg(excused)
            .arg(serverLate ? ", the tones' shortest length not judged (the sound server came "
                              "late)"
                            : "")
            .arg(describe(record));
    if (excused > 0 || serverLate)
        qInfo("%s", qPrintable(realtimeText));

    // Both tones come back at their pitch, each for twice its length.
    const int n = recorded.size() / 2;
    CWavePool back(n);
    back.setSampleRate(kRate);
    const qint16* s = reinterpret_cast<const qint16*>(recorded.constData());
    for (int i = 0; i < n; ++i)
        back[i] = s[i] / 32768.0f;
    CPitchRecog recog;
    recog.init(kRate, 0.0, 0.05, 0.01, 440.0, 40, 84);
    const double low = 57.0, high = 57.0 + 12.0 * std::log2(1.5);
    int lowFrames = 0, highFrames = 0;
    std::vector<double> cents;
    for (int i = 0; i + recog.getWaveSize() <= n; i += kRate / 100) {
        double level = 0, toneLevel = 0, pitch = 0;
        recog.analyze(back, i, level, toneLevel, pitch, 0);
        if (level < 0.05)
            continue;
        if (std::fabs(pitch - low) < 0.5) {
            ++lowFrames;
            cents.push_back(100 * std::fabs(pitch - low));
        } else if (std::fabs(pitch - high) < 0.5) {
            ++highFrames;
            cents.push_back(100 * std::fabs(pitch - high));
        }
    }
    const QString figures =
        QString("%1 samples recorded, %2 frames at 220 Hz, %3 at 330 Hz (80 +- 10 wanted); %4")
            .arg(n)
            .arg(lowFrames)
            .arg(highFrames)
            .arg(realtimeText);
    for (int frames : {lowFrames, highFrames})
        QVERIFY2((serverLate || frames >= 80 - 10 - excused) && frames <= 80 + 10,
                 qPrintable(figures));
    QVERIFY2(!cents.empty(), qPrintable(figures));
    std::sort(cents.begin(), cents.end());
    QVERIFY2(cents[cents.size() / 2] < 5.0, qPrintable(QString::number(cents[cents.size() / 2])));
}

QTEST_GUILESS_MAIN(TestDurPlaybackDevice)

#include "tst_durplaybackdevice.moc"
