#include "analysis/CFilterWindow.h"
#include "analysis/COTStruct.h"
#include "foundation/CSerializer.h"

#include "support/fatalcase.h"

#include <QDataStream>

#include <cmath>
#include <limits>

namespace {

FatalCases fatalCases()
{
    return {
        {"directStep", [] { COTProfileFormat().initDirect(60, 0.0, 1, 1, 440); }},
        {"directBase", [] { COTProfileFormat().initDirect(60, 1.0, 0, 1, 440); }},
        {"directExt", [] { COTProfileFormat().initDirect(60, 1.0, 70, 69, 440); }},
        {"directStd", [] { COTProfileFormat().initDirect(60, 1.0, 1, 1, 0.0); }},
        {"extArea", [] { COTProfileFormat().initExtToneScala(10, 20, 19, 3, 440); }},
        {"extArea2", [] { COTProfileFormat().initExtToneScala(10, 9, 30, 3, 440); }},
        {"extPos", [] { COTProfileFormat().initExtToneScala(10, 20, 30, 0, 440); }},
        {"extStd", [] { COTProfileFormat().initExtToneScala(10, 20, 30, 3, -1); }},
        {"extHuge",
         [] { COTProfileFormat().initExtToneScala(-2000000000, 0, 2000000000, 3, 440); }},
        {"toneArea", [] { COTProfileFormat().initToneScala(10, 9, 3, 440); }},
        {"tonePos", [] { COTProfileFormat().initToneScala(10, 20, -2, 440); }},
        {"toneStd", [] { COTProfileFormat().initToneScala(10, 20, 3, 0); }},
    };
}

COTStruct makeOT(std::initializer_list<double> values)
{
    COTStruct ot;
    ot.setZero();
    int k = 0;
    for (double v : values)
        ot[k++] = v;
    return ot;
}

bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-12;
}

} // namespace

class TestOTStruct : public QObject
{
    Q_OBJECT

private slots:
    void defaultIsPureFundamental()
    {
        COTStruct ot;
        QCOMPARE(ot[0], 1.0);
        for (int k = 1; k < 16; ++k)
            QCOMPARE(ot[k], 0.0);
        COTProfileFormat f;
        QCOMPARE(f.getBasePitch(), 60.0);
        QCOMPARE(f.getPitchStep(), 1.0);
        QCOMPARE(f.getBaseCount(), 1);
        QCOMPARE(f.getExtCount(), 1);
        QCOMPARE(f.getStdPitch(), 440.0);
        QCOMPARE(f.getPartialOffset(1), 12);
    }

    void arithmetic()
    {
        COTStruct a = makeOT({1, 2, 3});
        COTStruct b = makeOT({4, 5});
        QCOMPARE((a + b)[1], 7.0);
        QCOMPARE((a - b)[0], -3.0);
        QCOMPARE((a * 2.0)[2], 6.0);
        QCOMPARE((a / 2.0)[2], 1.5);
        a += b;
        QCOMPARE(a[0], 5.0);
        a -= b;
        QCOMPARE(a[0], 1.0);
        a /= 4.0;
        QCOMPARE(a[2], 0.75);
        a.scale(4.0);
        QCOMPARE(a[2], 3.0);
        QCOMPARE(a.getWeightedSum(b), 1 * 4 + 2 * 5 + 0.0);
        QCOMPARE(a.getSum(), 6.0);
        QCOMPARE(a.getMean(), 6.0 / 16);
        QCOMPARE(a.getNorm(), std::sqrt(14.0));
        COTStruct h;
        h.setHarmonicDecay();
        QCOMPARE(h[3], 0.25);
        h.setAll(2.5);
        QCOMPARE(h[15], 2.5);
    }

    void extremes()
    {
        COTStruct neg;
        neg.setAll(-2.0);
        QCOMPARE(neg.getMax(), 0.0); // the search starts from 0
        QCOMPARE(neg.getMin(), -2.0);
        COTStruct zero;
        zero.setZero();
        QCOMPARE(zero.getMin(), 0.0);
    }

    void normalisationFallsBackToFundamental()
    {
        COTStruct zero;
        zero.setZero();
        const COTStruct bySum = zero.getNormalizedBySum();
        const COTStruct byNorm = zero.getNormalizedByNorm();
        QCOMPARE(bySum[0], 1.0);
        QCOMPARE(byNorm[0], 1.0);
        QCOMPARE(bySum.getSum(), 1.0);
        QCOMPARE(byNorm.getSum(), 1.0);

        const COTStruct a = makeOT({3, 4});
        QVERIFY(near(a.getNormalizedByNorm()[1], 0.8));
        QVERIFY(near(a.getNormalizedBySum()[0], 3.0 / 7));
    }

    void spreadAndSmoothness()
    {
        COTStruct flat;
        flat.setAll(0.3);
        QVERIFY(near(flat.getSpread(), 1.0));
        QVERIFY(near(flat.getSmoothness(), 1.0));
        COTStruct single;
        QVERIFY(near(single.getSpread(), 0.0625));
        // a single partial falls by 1 at the first step
        QVERIFY(near(single.getSmoothness(), 0.5));
    }

    void strength_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("expected");
        // values 2, 30, 10: sum 42, norm sqrt(1004)
        QTest::newRow("sum") << 0 << 42.0;
        QTest::newRow("norm") << 1 << std::sqrt(1004.0);
        QTest::newRow("fundamental-weighted") << 2 << 3.0 * 42;
        QTest::newRow("decay") << 3 << 2 + 15 + 10.0 / 3;
        QTest::newRow("decay times spread")
            << 4 << (2 + 15 + 10.0 / 3) * (1.0625 - (4.0 + 900 + 100) / (42.0 * 42));
        QTest::newRow("unknown") << 7 << 0.0;
        QTest::newRow("negative type") << -1 << 0.0;
    }
    void strength()
    {
        QFETCH(int, type);
        QFETCH(double, expected);
        QVERIFY(near(makeOT({2, 30, 10}).getStrength(type), expected));
    }

    void smoothing()
    {
        COTStruct ot = makeOT({0, 3});
        COTStruct r = ot;
        r.smooth(1, CFilterWindow::Rectangle, 0.0, false);
        QCOMPARE(r[0], 1.5); // (0 + 3) / 2: only indices inside count
        QCOMPARE(r[1], 1.0);
        QCOMPARE(r[2], 1.0);
        QCOMPARE(r[3], 0.0);

        COTStruct m = ot;
        m.smoothMin(1, CFilterWindow::Rectangle, 0.0, false);
        QCOMPARE(m[0], 0.0);
        QCOMPARE(m[1], 1.0);
        QCOMPARE(m[2], 0.0);

        COTStruct e = ot;
        e.smooth(1, CFilterWindow::Rectangle, 0.0, true); // neighbours only
        QCOMPARE(e[0], 3.0);
        QCOMPARE(e[1], 0.0);
        QCOMPARE(e[2], 1.5);

        COTStruct z = makeOT({5, 6, 7});
        z.smooth(0, CFilterWindow::Gauss, 2.0, true);
        for (int k = 0; k < 16; ++k)
            QCOMPARE(z[k], 0.0);
    }

    void serializeRoundTrip()
    {
        COTStruct src;
        src.setHarmonicDecay();
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            CSerializer ar;
            ar.init(&out, true, true);
            src.serialize(ar);
        }
        QCOMPARE(bytes.size(), 16 * 8);
        COTStruct dst;
        QDataStream in(bytes);
        CSerializer ar;
        ar.init(&in, false, true);
        dst.serialize(ar);
        for (int k = 0; k < 16; ++k)
            QCOMPARE(dst[k], src[k]);
    }

    void toneScala()
    {
        COTProfileFormat f;
        f.initExtToneScala(9, 96, 146, 3, 440.0);
        QCOMPARE(f.getBasePitch(), 8.5);
        QCOMPARE(f.getPitchStep(), 1.0 / 3);
        QCOMPARE(f.getBaseCount(), 264);
        QCOMPARE(f.getExtCount(), 414);
        QVERIFY(near(f.getPitch(0), 8.5 + 1.0 / 6));
        // three positions per semitone, centred on the semitone
        QVERIFY(near(f.getPitch(3), 10.0 - 1.0 / 3));
        QVERIFY(near(f.getPitch(4), 10.0));
        QVERIFY(near(f.getPitch(5), 10.0 + 1.0 / 3));

        COTProfileFormat t;
        t.initToneScala(40, 50, 2, 442.0);
        QCOMPARE(t.getBaseCount(), 22);
        QCOMPARE(t.getExtCount(), 22);
        QCOMPARE(t.getStdPitch(), 442.0);
    }

    void indexMaps_data()
    {
        QTest::addColumn<double>("pitch");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("extIndex");
        QTest::addColumn<int>("rawIndex");
        QTest::newRow("lower edge") << 8.5 << -1 << -1 << -1;
        QTest::newRow("just inside") << 8.6 << 0 << 0 << 0;
        QTest::newRow("base top") << 96.49 << 263 << 263 << 263;
        QTest::newRow("extended only") << 100.0 << -1 << 274 << 274;
        QTest::newRow("beyond") << 147.0 << -1 << -1 << 415;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << -1 << -1 << -1000000;
    }
    void indexMaps()
    {
        QFETCH(double, pitch);
        QFETCH(int, index);
        QFETCH(int, extIndex);
        QFETCH(int, rawIndex);
        COTProfileFormat f;
        f.initExtToneScala(9, 96, 146, 3, 440.0);
        QCOMPARE(f.getIndex(pitch, true), index);
        QCOMPARE(f.getExtIndex(pitch, true), extIndex);
        QCOMPARE(f.getExtIndex(pitch, false), rawIndex);
    }

    void fineIndexCentresOnPositions()
    {
        COTProfileFormat f;
        f.initDirect(60.0, 0.02, 70, 70, 440.0);
        for (int i : {0, 1, 35, 69})
            QCOMPARE(f.getFineIndex(f.getPitch(i)), 1001 * i + 500);
        // the exact lower edge rounds away from zero, like getIndex
        QCOMPARE(f.getFineIndex(60.0), -1);
        QCOMPARE(f.getFineIndex(60.0 + 0.01), 500);
        QCOMPARE(f.getFineIndex(60.0 - 0.01), -501);
    }

    void offsetTables_data()
    {
        QTest::addColumn<int>("perSemitone");
        QTest::addColumn<QVector<int>>("partial");
        QTest::addColumn<QVector<int>>("fine");
        QTest::newRow("3") << 3 << QVector<int>{0,   36,  57,  72,  84,  93,  101, 108,
                                                114, 120, 125, 129, 133, 137, 141, 144}
                           << QVector<int>{0,      36036,  57116,  72072,  83673,  93152,
                                           101166, 108108, 114231, 119709, 124664, 129188,
                                           133349, 137202, 140789, 144144};
        QTest::newRow("50") << 50 << QVector<int>{0,    600,  951,  1200, 1393, 1551, 1684, 1800,
                                                  1902, 1993, 2076, 2151, 2220, 2284, 2344, 2400}
                            << QVector<int>{0,       600600,  951928,  1201200, 1394550, 1552528,
                                            1686097, 1801800, 1903857, 1995150, 2077735, 2153128,
                                            2222484, 2286697, 2346478, 2402400};
    }
    void offsetTables()
    {
        QFETCH(int, perSemitone);
        QFETCH(QVector<int>, partial);
        QFETCH(QVector<int>, fine);
        COTProfileFormat ext;
        ext.initExtToneScala(40, 80, 90, perSemitone, 440.0);
        COTProfileFormat direct; // step set through initDirect: tables rebuilt on change
        direct.initDirect(50.0, 1.0 / perSemitone, 10, 20, 440.0);
        for (const COTProfileFormat* f : {&ext, &direct})
            for (int k = 0; k < 16; ++k) {
                QCOMPARE(f->getPartialOffset(k), partial[k]);
                QCOMPARE(f->getFinePartialOffset(k), fine[k]);
                for (int m = 0; m <= k; ++m)
                    QCOMPARE(f->getIntervalOffset(k, m), 0);
                QCOMPARE(f->getIntervalOffset(0, k), partial[k]);
            }
        // partial 5 over partial 2 is a major tenth
        QCOMPARE(ext.getIntervalOffset(1, 4), perSemitone == 3 ? 48 : 793);
        // octave from partial 2 to partial 4
        QCOMPARE(ext.getIntervalOffset(1, 3), 12 * perSemitone);
    }

    void otStructFromProfile()
    {
        COTProfileFormat f;
        f.initExtToneScala(40, 50, 90, 3, 440.0);
        std::vector<double> profile(size_t(f.getExtCount()));
        for (size_t i = 0; i < profile.size(); ++i)
            profile[i] = double(i);
        COTStruct ot;
        f.getOTStruct(profile, 2, ot);
        QCOMPARE(ot[0], 2.0);
        QCOMPARE(ot[1], 38.0);
        QCOMPARE(ot[2], 59.0);
        QCOMPARE(f.getOTValue(profile, 2, 15), 146.0);
        const int last = f.getExtCount() - 1;
        f.getOTStruct(profile, last - 40, ot);
        QCOMPARE(ot[1], double(last - 4));
        QCOMPARE(ot[2], 0.0); // beyond the profile
        QCOMPARE(f.getOTValue(profile, last - 40, 15), 0.0);
        QCOMPARE(f.getOTValue(profile, -1, 0), 0.0);
    }

    void brokenPreconditionsAreFatal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("direct step") << "directStep"
                                     << "COTProfileFormat::initDirect - Invalid pitch step";
        QTest::newRow("direct base")
            << "directBase"
            << "COTProfileFormat::initDirect - Invalid number base pitches";
        QTest::newRow("direct ext") << "directExt"
                                    << "COTProfileFormat::initDirect - Invalid number ext pitches";
        QTest::newRow("direct std") << "directStd"
                                    << "COTProfileFormat::initDirect - Invalid std-pitch-frequency";
        QTest::newRow("ext area") << "extArea"
                                  << "COTProfileFormat::initExtToneScala - Invalid pitch area";
        QTest::newRow("ext area 2") << "extArea2"
                                    << "COTProfileFormat::initExtToneScala - Invalid pitch area";
        QTest::newRow("ext positions")
            << "extPos"
            << "COTProfileFormat::initExtToneScala - Invalid pitches-per-tone-value";
        QTest::newRow("ext std")
            << "extStd"
            << "COTProfileFormat::initExtToneScala - Invalid std-pitch-frequency";
        QTest::newRow("ext counts beyond int")
            << "extHuge"
            << "COTProfileFormat::initExtToneScala - Invalid pitch area";
        QTest::newRow("tone area") << "toneArea"
                                   << "COTProfileFormat::initToneScala - Invalid pitch area";
        QTest::newRow("tone positions")
            << "tonePos"
            << "COTProfileFormat::initToneScala - Invalid pitches-per-tone-value";
        QTest::newRow("tone std")
            << "toneStd"
            << "COTProfileFormat::initToneScala - Invalid std-pitch-frequency";
    }
    void brokenPreconditionsAreFatal()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY_FATAL(qPrintable(name), message);
    }
};

FATAL_CASE_TEST_MAIN(TestOTStruct, QCoreApplication, fatalCases())

#include "tst_otstruct.moc"
