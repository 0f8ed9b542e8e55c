#include "kernel/CTempoMap.h"

#include "support/fatalcase.h"
#include "support/serbytes.h"

#include <QCoreApplication>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

using Vec = std::vector<double>;
Q_DECLARE_METATYPE(Vec)

namespace {

CTempoMap makeMap(const Vec& r, const Vec& t)
{
    CTempoMap map;
    map.setFromRhythmT(r, t);
    return map;
}

fatalcase::Cases fatalCases()
{
    return {
        {"ctorTempo", [] { CTempoMap m(0.0); }},
        {"sizes",
         [] {
             makeMap({0.0, 1.0}, {2.0});
         }},
        {"empty", [] { makeMap({}, {}); }},
        {"firstStart", [] { makeMap({0.5}, {2.0}); }},
        {"tempo",
         [] {
             makeMap({0.0, 1.0}, {2.0, -1.0});
         }},
    };
}

} // namespace

class TestTempoMap : public QObject
{
    Q_OBJECT

private slots:
    void defaultMap();
    void build_data();
    void build();
    void lookupAtSegmentStart();
    void conversionsAreInverse();
    void scaleTempo();
    void unitConversions();
    void storedForm();
    void damagedStoredForm();
    void brokenPreconditions_data();
    void brokenPreconditions();
};

void TestTempoMap::defaultMap()
{
    const CTempoMap map;
    QCOMPARE(map.getSegmentCount(), 1);
    QCOMPARE(map.getSecs(1.0), 2.0);
    QCOMPARE(map.getRhythmT(3.0), 1.5);
    QCOMPARE(map.getSecs(-1.0), 0.0);
    QCOMPARE(map.getRhythmT(-1.0), 0.0);
    QCOMPARE(map.getRhythmT(std::numeric_limits<double>::quiet_NaN()), 0.0);
    QCOMPARE(map.getWholeSecsAt(100.0), 2.0);
    QCOMPARE(CTempoMap(1.5).getSecs(2.0), 3.0);
}

void TestTempoMap::build_data()
{
    QTest::addColumn<Vec>("r");
    QTest::addColumn<Vec>("t");
    QTest::addColumn<Vec>("expR");
    QTest::addColumn<Vec>("expS");
    QTest::addColumn<Vec>("expT");

    // Of two tempos at the same start the later one holds: a file that sets a default
    // tempo and then its real one at tick 0 must play at the real one.
    QTest::newRow("default then real tempo at 0")
        << Vec{0, 0} << Vec{2, 1.5} << Vec{0} << Vec{0} << Vec{1.5};
    QTest::newRow("same start: later wins, equal tempo merges")
        << Vec{0, 1, 1, 2} << Vec{2, 3, 4, 3} << Vec{0, 1, 2} << Vec{0, 2, 6} << Vec{2, 4, 3};
    QTest::newRow("change undone at the same start")
        << Vec{0, 1, 1} << Vec{2, 3, 2} << Vec{0} << Vec{0} << Vec{2};
    QTest::newRow("three at the same start")
        << Vec{0, 1, 1, 1} << Vec{2, 3, 2, 4} << Vec{0, 1} << Vec{0, 2} << Vec{2, 4};
    QTest::newRow("equal tempo merges") << Vec{0, 4} << Vec{2, 2} << Vec{0} << Vec{0} << Vec{2};
    QTest::newRow("unsorted start skipped")
        << Vec{0, 2, 1, 3} << Vec{2, 3, 4, 5} << Vec{0, 2, 3} << Vec{0, 4, 7} << Vec{2, 3, 5};
    QTest::newRow("two segments") << Vec{0, 1} << Vec{2, 3} << Vec{0, 1} << Vec{0, 2} << Vec{2, 3};
}

void TestTempoMap::build()
{
    QFETCH(Vec, r);
    QFETCH(Vec, t);
    QFETCH(Vec, expR);
    QFETCH(Vec, expS);
    QFETCH(Vec, expT);
    const CTempoMap map = makeMap(r, t);
    QCOMPARE(map.getRhythmStarts(), expR);
    QCOMPARE(map.getSecsStarts(), expS);
    QCOMPARE(map.getWholeSecs(), expT);
}

void TestTempoMap::lookupAtSegmentStart()
{
    // Segments {0, 0, 2} and {1, 2, 3}: a start belongs to the segment it opens.
    const CTempoMap map = makeMap({0, 1}, {2, 3});
    QCOMPARE(map.getWholeSecsAt(2.0), 3.0);
    QCOMPARE(map.getWholeSecsAt(1.999), 2.0);
    QCOMPARE(map.getSecs(1.0), 2.0);
    QCOMPARE(map.getSecs(1.5), 3.5);
    QCOMPARE(map.getRhythmT(2.0), 1.0);
    QCOMPARE(map.getRhythmT(5.0), 2.0);
}

void TestTempoMap::conversionsAreInverse()
{
    const CTempoMap map = makeMap({0, 0.75, 2, 5.5}, {2, 1.25, 3.5, 0.8});
    for (double x = 0.0; x < 8.0; x += 0.173) {
        QVERIFY(std::fabs(map.getRhythmT(map.getSecs(x)) - x) < 1e-12);
        QVERIFY(std::fabs(map.getSecs(map.getRhythmT(x)) - x) < 1e-12);
    }
}

void TestTempoMap::scaleTempo()
{
    CTempoMap map = makeMap({0, 1}, {2, 3});
    map.scaleTempo(0.5);
    QCOMPARE(map.getRhythmStarts(), (Vec{0, 1}));
    QCOMPARE(map.getSecsStarts(), (Vec{0, 1}));
    QCOMPARE(map.getWholeSecs(), (Vec{1, 1.5}));
}

void TestTempoMap::unitConversions()
{
    QCOMPARE(ticksToRhythmT(480, 960), 0.5);
    QCOMPARE(midiTempoToWholeSecs(500000), 2.0);
    QCOMPARE(bpmToWholeSecs(60), 4.0);
}

void TestTempoMap::storedForm()
{
    const QByteArray golden = serbytes::hex("01000000"
                                            "01000000 0000000000000000"
                                            "01000000 0000000000000000"
                                            "01000000 0000000000000040");
    QCOMPARE(serbytes::store(CTempoMap()), golden);

    const CTempoMap map = makeMap({0, 1, 2.5}, {2, 3, 0.75});
    CTempoMap back;
    QVERIFY(serbytes::load(serbytes::store(map), back));
    QVERIFY(back == map);
}

void TestTempoMap::damagedStoredForm()
{
    // Three rhythm starts but one second start: no lookup could trust it.
    const QByteArray bad =
        serbytes::hex("01000000"
                      "03000000 0000000000000000 000000000000f03f 0000000000000040"
                      "01000000 0000000000000000"
                      "01000000 0000000000000040");
    CTempoMap back = makeMap({0, 1}, {2, 3});
    QVERIFY(!serbytes::load(bad, back));
    QVERIFY(back == CTempoMap());
    QCOMPARE(back.getSecs(1.0), 2.0);
}

void TestTempoMap::brokenPreconditions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("constructor") << "ctorTempo"
                                 << "CTempoMap::CTempoMap - Invalid tempo value";
    QTest::newRow("sizes") << "sizes"
                           << "CTempoMap::setFromRhythmT - Invalid vector sizes";
    QTest::newRow("empty") << "empty"
                           << "CTempoMap::setFromRhythmT - Invalid vector sizes";
    QTest::newRow("first start") << "firstStart"
                                 << "CTempoMap::setFromRhythmT - dRhythmT[0] must be 0.0";
    QTest::newRow("tempo") << "tempo"
                           << "CTempoMap::setFromRhythmT - Invalid tempo value";
}

void TestTempoMap::brokenPreconditions()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QString why;
    QVERIFY2(fatalcase::expectFatal(name, message, &why), qPrintable(why));
}

FATAL_CASE_TEST_MAIN(TestTempoMap, QCoreApplication, fatalCases())

#include "tst_tempomap.moc"
