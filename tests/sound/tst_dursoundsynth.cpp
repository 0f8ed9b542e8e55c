#include "analysis/CFilterWindow.h"
#include "analysis/CFourierTransform.h"
#include "analysis/CPitchRecog.h"
#include "analysis/CWavePool.h"
#include "analysis/CWaveSpectrum.h"
#include "foundation/numtools.h"
#include "sound/CDurSoundSynth.h"
#include "support/fakesoundoutput.h"
#include "support/fatalcase.h"
#include "support/hangguard.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kFFT = 1024;
constexpr int kHop = 221;
constexpr double kTwoPi = 6.283185307179586;

// The layout of the playback's snapshots at 22050 Hz: 1024-point frames under a Gauss
// window, two windows one hop apart.
void setupSnapshotSpectrum(CWaveSpectrum& spec, int rate = kRate)
{
    spec.init(2, kFFT / 2 + 1);
    spec.setFFTFrqs(rate, kFFT);
    spec.setSampleRate(double(rate) / kHop);
    spec.setWaveRate(rate);
    spec.setFFT(true);
    spec.setFilterWindow(CFilterWindow::Gauss, 2.0);
    spec.setTimeOffset(0.5 * kFFT / rate);
}

// Spectrum sample 0 of spec becomes the snapshot of a sine of frq Hz, its true frequencies
// measured from the second window one hop later.
void takeSineSnapshot(CWaveSpectrum& spec, double frq, double ampl)
{
    CFilterWindow window;
    window.init(kFFT, CFilterWindow::Gauss, 2.0);
    CFourierTransform fft(kFFT);
    for (int w = 0; w < 2; ++w) {
        std::vector<std::complex<double>> data(kFFT);
        for (int k = 0; k < kFFT; ++k)
            data[size_t(k)] =
                window.getValue(k) * ampl * std::sin(kTwoPi * frq * (k + w * kHop) / double(kRate));
        fft.fft(data);
        spec.fillFromFFT(spec.getSample(w), data);
    }
    spec.calcRealFrqs(0);
}

CSpecSample sineSnapshot(double frq, double ampl = 0.5)
{
    CWaveSpectrum spec;
    setupSnapshotSpectrum(spec);
    takeSineSnapshot(spec, frq, ampl);
    return spec.getSample(0);
}

double rms(const std::vector<float>& x, size_t first, size_t count)
{
    double s = 0.0;
    for (size_t i = first; i < first + count; ++i)
        s += double(x[i]) * x[i];
    return std::sqrt(s / double(count));
}

// Pitches (fractional MIDI numbers) of the signal every 10 ms from first to last sample.
std::vector<double> pitchCurve(const std::vector<float>& x, int first, int last)
{
    static CPitchRecog recog;
    if (!recog.isInit())
        recog.init(kRate, 0.0, 0.05, 0.01, 440.0, 21, 108);
    CWavePool pool(int(x.size()));
    pool.setSampleRate(kRate);
    std::copy(x.begin(), x.end(), pool.getSamples().begin());
    std::vector<double> out;
    for (int s = first; s + recog.getWaveSize() <= last; s += kRate / 100) {
        double level = 0, toneLevel = 0, pitch = 0;
        recog.analyze(pool, s, level, toneLevel, pitch, 0);
        out.push_back(pitch);
    }
    return out;
}

// Runs a manually driven worker on a fake output: `seconds` of output in 10 ms periods;
// `between` runs before each period with the number of samples played so far.
template<class Between>
void drive(CFakeSoundOutput& out, CDurSoundSynth& synth, double seconds, Between&& between)
{
    const int period = kRate / 100;
    for (int i = 0; i < roundToInt(seconds * 100); ++i) {
        between(out.getPlayPos());
        out.consume(period);
        synth.fillOutput();
    }
}

struct Rig
{
    CFakeSoundOutput out;
    CDurSoundSynth synth;
    int id;
    CWaveSpectrum spec;

    explicit Rig(bool stereo = false) : out(kRate, 0.2, stereo), id(out.addProducer())
    {
        setupSnapshotSpectrum(spec);
        synth.setManualDrive(true);
    }
};

} // namespace

class TestDurSoundSynth : public QObject
{
    Q_OBJECT

private slots:
    void refusesInconsistentSetUps_data();
    void refusesInconsistentSetUps();
    void frameSizesFollowTheRates();
    void heldSnapshotSoundsAsSteadyTone();
    void newSnapshotChangesPitchAtTheNextFrameWithoutGap();
    void stereoWithOnlySecondChannelLeavesFirstSilent();
    void changeBeforeSetUpIsIgnored();
    void changeWithMismatchingSnapshotsIsFatal();
    void threadFillsOutputAndStops();
};

void TestDurSoundSynth::refusesInconsistentSetUps_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("no output") << 0 << "Fehler: Kein Sound-Gerät angegeben.";
    QTest::newRow("no spectrum") << 1 << "Fehler: Kein Wave-Spektrum angegeben.";
    QTest::newRow("not fft") << 2 << "Fehler: Spektrum ist kein FFT-Spektrum.";
    QTest::newRow("other rate") << 3 << "Fehler: Spektrum hat andere Sample-Rate als Sound-Gerät.";
    QTest::newRow("no snapshot") << 4 << "Fehler: Kein Wave-Sample angegeben.";
    QTest::newRow("bin count") << 5 << "Fehler: Angegebenes Sample passt nicht zum Spektrum.";
    QTest::newRow("rate zero") << 6 << "Fehler: Ungültige Syntheserate.";
    QTest::newRow("hop below one") << 7 << "Fehler: Ungültige Syntheserate.";
    QTest::newRow("window shorter than hop")
        << 8 << "Fehler: Wave-Blöcke werden durch iFFT nicht vollständig überdeckt.";
}

void TestDurSoundSynth::refusesInconsistentSetUps()
{
    QFETCH(int, fault);
    QFETCH(QString, text);
    Rig rig;
    CSpecSample snap = sineSnapshot(440.0);
    CSpecSample small;
    small.setSize(10);
    CSoundProducerPort* out = fault == 0 ? nullptr : &rig.out;
    const CWaveSpectrum* spec = fault == 1 ? nullptr : &rig.spec;
    if (fault == 2)
        rig.spec.setFFT(false);
    if (fault == 3)
        rig.spec.setWaveRate(44100);
    double rate = 100.0;
    if (fault == 6)
        rate = 0.0;
    if (fault == 7)
        rate = 3.0 * kRate;
    if (fault == 8)
        rate = 20.0; // hop 1103 > 1024
    const CSpecSample* s0 = fault == 4 ? nullptr : (fault == 5 ? &small : &snap);
    QVERIFY(!rig.synth.init(out, rig.id, false, spec, rate, 1, 0, s0, nullptr));
    QCOMPARE(rig.synth.getLastError(), text);
    QVERIFY(!rig.synth.isSynthRunning());
    QCOMPARE(rig.out.getWriteCalls(), 0);
}

void TestDurSoundSynth::frameSizesFollowTheRates()
{
    Rig rig;
    CSpecSample snap = sineSnapshot(440.0);
    QVERIFY(rig.synth.init(&rig.out, rig.id, false, &rig.spec, 100.0, 1, 0, &snap, nullptr));
    QCOMPARE(rig.synth.getHop(), 221);
    QCOMPARE(rig.synth.getFFTSize(), 1024);
    QCOMPARE(rig.synth.getFrameRate(), 22050.0 / 221.0);
    // Frames for the output buffer plus two seconds, and ten more.
    QCOMPARE(rig.synth.getFrameCount(), 230);
}

void TestDurSoundSynth::heldSnapshotSoundsAsSteadyTone()
{
    Rig rig;
    CSpecSample snap = sineSnapshot(440.0);
    QVERIFY(rig.synth.init(&rig.out, rig.id, false, &rig.spec, 100.0, 1, 0, &snap, nullptr));
    // The pre-fill is silence up to the write-ahead limit of one output buffer.
    const qint64 prefill = rig.out.getProducerWritePos(rig.id);
    QVERIFY(prefill >= qint64(0.2 * kRate));
    QVERIFY(prefill < qint64(0.2 * kRate) + kHop);
    drive(rig.out, rig.synth, 3.0, [](qint64) {});
    const std::vector<float> x = rig.out.samples(0, 0, 3 * kRate);
    QCOMPARE(rms(x, 0, size_t(prefill)), 0.0);

    // Two seconds after the pre-fill (more than a ring of synthesis frames): steady in level
    // and in pitch.
    const size_t from = size_t(prefill) + kFFT;
    double lo = 1e9, hi = 0.0;
    for (size_t b = from; b + kHop <= from + 2 * kRate; b += kHop) {
        const double r = rms(x, b, kHop);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    QVERIFY2(lo > 0.1, qPrintable(QString::number(lo)));
    QVERIFY2(lo / hi > 0.9, qPrintable(QString("%1 .. %2").arg(lo).arg(hi)));
    const std::vector<double> pitches = pitchCurve(x, int(from), int(from) + 2 * kRate);
    QVERIFY(pitches.size() > 150);
    for (double p : pitches)
        QVERIFY2(std::fabs(p - 69.0) < 0.05, qPrintable(QString::number(p)));
}

void TestDurSoundSynth::newSnapshotChangesPitchAtTheNextFrameWithoutGap()
{
    CSpecSample a = sineSnapshot(440.0);
    CSpecSample b = sineSnapshot(330.0);
    Rig held, changed;
    QVERIFY(held.synth.init(&held.out, held.id, false, &held.spec, 100.0, 1, 0, &a, nullptr));
    QVERIFY(changed.synth.init(&changed.out, changed.id, false, &changed.spec, 100.0, 1, 0, &a,
                               nullptr));
    qint64 changeAt = -1;
    drive(held.out, held.synth, 2.0, [](qint64) {});
    drive(changed.out, changed.synth, 2.0, [&](qint64 played) {
        if (changeAt < 0 && played >= kRate) {
            changed.synth.changeSamples(&b, nullptr);
            changeAt = changed.out.getProducerWritePos(changed.id);
        }
    });
    QVERIFY(changeAt > kRate);
    const std::vector<float> x = held.out.samples(0, 0, 2 * kRate);
    const std::vector<float> y = changed.out.samples(0, 0, 2 * kRate);
    // What was written before the change stays; the very next frame already differs.
    QCOMPARE(std::vector<float>(y.begin(), y.begin() + changeAt),
             std::vector<float>(x.begin(), x.begin() + changeAt));
    const std::vector<float> nextHeld(x.begin() + changeAt, x.begin() + changeAt + kHop);
    const std::vector<float> nextChanged(y.begin() + changeAt, y.begin() + changeAt + kHop);
    QVERIFY(nextHeld != nextChanged);

    // No gap: every hop around the change keeps most of the steady level.
    const double steady = rms(y, size_t(changeAt) - 10 * kHop, 10 * kHop);
    for (qint64 s = changeAt - 2 * kHop; s < changeAt + 8 * kHop; s += kHop)
        QVERIFY2(rms(y, size_t(s), kHop) > 0.5 * steady, qPrintable(QString::number(s)));
    // Once the last frame of the old snapshot has left the window, the new pitch sounds.
    const std::vector<double> pitches =
        pitchCurve(y, int(changeAt) + kFFT, int(changeAt) + kFFT + kRate / 2);
    QVERIFY(!pitches.empty());
    const double newPitch = 69.0 + 12.0 * std::log2(330.0 / 440.0);
    for (double p : pitches)
        QVERIFY2(std::fabs(p - newPitch) < 0.05, qPrintable(QString::number(p)));
}

void TestDurSoundSynth::stereoWithOnlySecondChannelLeavesFirstSilent()
{
    Rig rig(true);
    CSpecSample snap = sineSnapshot(440.0);
    QVERIFY(rig.synth.init(&rig.out, rig.id, true, &rig.spec, 100.0, 1, 0, nullptr, &snap));
    drive(rig.out, rig.synth, 1.0, [](qint64) {});
    const std::vector<float> left = rig.out.samples(0, 0, kRate);
    const std::vector<float> right = rig.out.samples(1, 0, kRate);
    QCOMPARE(rms(left, 0, left.size()), 0.0);
    QVERIFY(rms(right, size_t(kRate / 2), kRate / 4) > 0.1);
}

void TestDurSoundSynth::changeBeforeSetUpIsIgnored()
{
    CDurSoundSynth synth;
    CSpecSample snap = sineSnapshot(440.0);
    CSpecSample small;
    small.setSize(3);
    synth.changeSamples(&snap, nullptr);
    synth.changeSamples(nullptr, &small);
    QVERIFY(!synth.isSynthRunning());
}

namespace {

void changeWith(bool secondChannel, bool wrongSize)
{
    Rig rig;
    CSpecSample snap = sineSnapshot(440.0);
    if (!rig.synth.init(&rig.out, rig.id, false, &rig.spec, 100.0, 1, 0, &snap, nullptr))
        return;
    CSpecSample small;
    small.setSize(7);
    const CSpecSample* given = wrongSize ? &small : &snap;
    if (secondChannel)
        rig.synth.changeSamples(nullptr, given);
    else
        rig.synth.changeSamples(given, nullptr);
}

FatalCases fatalCases()
{
    return {{"otherChannel", [] { changeWith(true, false); }},
            {"wrongSize", [] { changeWith(false, true); }}};
}

} // namespace

void TestDurSoundSynth::changeWithMismatchingSnapshotsIsFatal()
{
    QVERIFY_FATAL("otherChannel", "CDurSoundSynth::changeSamples - Inconsistency error with init");
    QVERIFY_FATAL("wrongSize", "CDurSoundSynth::changeSamples - Invalid sample size");
}

void TestDurSoundSynth::threadFillsOutputAndStops()
{
    CFakeSoundOutput out;
    const int id = out.addProducer();
    CWaveSpectrum spec;
    setupSnapshotSpectrum(spec);
    CSpecSample snap = sineSnapshot(440.0);
    CDurSoundSynth synth;
    QVERIFY(synth.init(&out, id, false, &spec, 100.0, 1, 0, &snap, nullptr));
    QVERIFY(synth.isRunning());
    const qint64 prefill = out.getProducerWritePos(id);
    out.consume(kRate / 10);
    // The worker's own thread tops the output up to its write-ahead limit again.
    QTRY_VERIFY_WITH_TIMEOUT(out.getProducerWritePos(id) >= prefill + kRate / 10 - kHop,
                             kHangGuardMs);
    synth.stop();
    QVERIFY(!synth.isRunning());
    QVERIFY(!synth.isSynthRunning());
    const qint64 stoppedAt = out.getProducerWritePos(id);
    out.consume(kRate / 10);
    QTest::qWait(20);
    QCOMPARE(out.getProducerWritePos(id), qMax(stoppedAt, out.getPlayPos()));
}

FATAL_CASE_TEST_MAIN(TestDurSoundSynth, QCoreApplication, fatalCases())

#include "tst_dursoundsynth.moc"
