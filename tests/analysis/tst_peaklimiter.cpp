// CPeakLimiter on blocks of 10 ms as the resynthesis writes them: quiet sound passes
// unchanged, loud sound (also loud at once after silence) never exceeds the ceiling and is
// turned down evenly rather than clipped, the gain comes back after the loud part, and the
// two channels of a stereo block share one gain.
#include "analysis/CPeakLimiter.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kHop = 220;
constexpr double kTwoPi = 6.283185307179586;

// A 220 Hz tone whose amplitude follows amp(t); the limiter runs over it block by block and
// reports the gain after every block.
struct Run
{
    std::vector<float> in, out;
    std::vector<double> gains;
    int unshared = 0; // stereo samples whose channels got different gains
};

template<typename Amp>
Run limit(double seconds, Amp amp, bool stereo = false)
{
    Run r;
    const int n = int(seconds * kRate) / kHop * kHop;
    for (int i = 0; i < n; ++i)
        r.in.push_back(float(amp(double(i) / kRate) * std::sin(kTwoPi * 220.0 * i / kRate)));
    r.out = r.in;
    std::vector<float> right(r.in.size());
    for (size_t i = 0; i < right.size(); ++i)
        right[i] = 0.5f * r.in[i];
    CPeakLimiter lim;
    lim.init(kRate);
    for (int i = 0; i + kHop <= n; i += kHop) {
        lim.process(r.out.data() + i, stereo ? right.data() + i : nullptr, kHop);
        r.gains.push_back(lim.getGain());
        if (stereo)
            for (int j = i; j < i + kHop; ++j)
                if (std::fabs(r.out[size_t(j)]) > 0.1f && std::fabs(r.out[size_t(j)]) < 0.96f
                    && std::fabs(right[size_t(j)] / r.out[size_t(j)] - 0.5f) > 1e-3f)
                    ++r.unshared;
    }
    return r;
}

double peakOf(const std::vector<float>& x, size_t from, size_t to)
{
    double p = 0.0;
    for (size_t i = from; i < std::min(to, x.size()); ++i)
        p = std::max(p, double(std::fabs(x[i])));
    return p;
}

} // namespace

class TestPeakLimiter : public QObject
{
    Q_OBJECT

private slots:
    void quietPassesUnchanged()
    {
        const Run r = limit(1.0, [](double) { return 0.9; });
        QVERIFY(r.out == r.in);
    }

    // Loud parts: steady, after silence at once, and swelling; the output stays within the
    // ceiling, is turned down to about the ceiling (not far below it), and the gain holds
    // steady while the loud part lasts (no pumping).
    void loudStaysWithinTheCeiling_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("stereo");
        QTest::newRow("steady") << 0 << false;
        QTest::newRow("sudden after silence") << 1 << false;
        QTest::newRow("swelling") << 2 << false;
        QTest::newRow("sudden, stereo") << 1 << true;
    }
    void loudStaysWithinTheCeiling()
    {
        QFETCH(int, shape);
        QFETCH(bool, stereo);
        const Run r = limit(
            2.0,
            [shape](double t) {
                switch (shape) {
                case 0:
                    return 1.6;
                case 1:
                    return t < 0.5013 ? 0.0 : 1.6;
                default:
                    return 0.5 + 0.7 * t;
                }
            },
            stereo);
        QCOMPARE(r.unshared, 0);
        QVERIFY2(peakOf(r.out, 0, r.out.size()) <= 0.97 + 1e-6,
                 qPrintable(QString::number(peakOf(r.out, 0, r.out.size()))));
        // The last half second comes close to the ceiling; the gain holds steady within 1 %
        // on a steady tone and only falls while the tone swells.
        const size_t tail = r.out.size() - kRate / 2;
        QVERIFY(peakOf(r.out, tail, r.out.size()) > 0.93);
        if (shape == 2) {
            const auto falls =
                std::find_if(r.gains.begin(), r.gains.end(), [](double g) { return g < 1.0; });
            QVERIFY(std::is_sorted(falls, r.gains.end(), std::greater<double>()));
        } else {
            const auto g = std::minmax_element(r.gains.end() - 50, r.gains.end());
            QVERIFY2(*g.second / *g.first < 1.01,
                     qPrintable(QString::number(*g.second / *g.first)));
        }
    }

    void gainComesBack()
    {
        const Run r = limit(5.0, [](double t) { return t < 1.0 ? 1.5 : 0.5; });
        QVERIFY(r.gains[80] < 0.7);
        QVERIFY(r.gains[100] < 0.99); // no jump back at the end of the loud part
        QCOMPARE(r.gains.back(), 1.0);
        QVERIFY(std::equal(r.out.end() - 2000, r.out.end(), r.in.end() - 2000));
    }
};

QTEST_APPLESS_MAIN(TestPeakLimiter)

#include "tst_peaklimiter.moc"
