// Where the practice plane's pitch window goes in the views the program makes: the tones
// of the visible time range with the lyrics band under them, the tones around the play
// cursor where the plane cannot hold all, never an empty plane; where the band stands; and
// where the bar numbers stand beside the band and the tones under them. Case by case, in a
// plane of 10 px per semitone.

#include "view/CPlaneSight.h"

#include <QTest>

namespace {

using Extent = CPlaneSight::Extent;

Extent extent(double top, double bottom)
{
    return {true, top, bottom, top, bottom};
}

Extent withStems(double top, double bottom, double stemTop, double stemBottom)
{
    return {true, top, bottom, stemTop, stemBottom};
}

// The piece's tones in sight cover 54.5..70.5, those around the cursor 54.5..60.5; the band
// hangs under them from pitch 53 at its lowest, 20 px high, over a page-turn icon 20 px
// high, and rises to its lowest place above the icon (46 px above the plane's bottom), 3 px
// under the tones.
constexpr double kZoom = 10.0;
constexpr double kBandTop = 53.0;
constexpr double kBandHeight = 20.0;
constexpr double kIcon = 20.0;
const Extent kTones = extent(70.5, 54.5);
const Extent kCursorTones = extent(60.5, 54.5);

// The piece's band and icon in a plane of planeRows at zoom, the window starting at start.
CPlaneSight::Scene scene(double start, double planeRows, double zoom, const Extent& tones,
                         const Extent& cursorTones, bool band)
{
    CPlaneSight::Scene s;
    s.zoom = zoom;
    s.start = start;
    s.planeRows = planeRows;
    s.tones = tones;
    s.cursorTones = cursorTones;
    s.cursorTonesInSight = cursorTones;
    s.band = band;
    s.bandTop = kBandTop;
    s.bandHeight = kBandHeight;
    s.iconHeight = kIcon;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(CPlaneSight::Extent)

class TestPlaneSight : public QObject
{
    Q_OBJECT

private slots:
    void windowStart_data();
    void windowStart();
    void bandRow_data();
    void bandRow();
    void underBarNumbers_data();
    void underBarNumbers();
    void barNumberTop_data();
    void barNumberTop();
};

void TestPlaneSight::windowStart_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("planeRows");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<Extent>("tones");
    QTest::addColumn<Extent>("cursorTones");
    QTest::addColumn<bool>("band");
    QTest::addColumn<double>("expected");

    // Both fit while the start lies in 70.5 (tones' top at the plane's top) .. 79.6 (their
    // bottom 3 px above the band raised over the icon in 300 rows).
    const Extent none;
    QTest::newRow("both in sight stay")
        << 74.0 << 300.0 << kZoom << kTones << kCursorTones << true << 74.0;
    QTest::newRow("note heads cut by the top come down")
        << 68.0 << 300.0 << kZoom << kTones << kCursorTones << true << 70.5;
    QTest::newRow("band at the top, notes above the plane")
        << kBandTop << 300.0 << kZoom << kTones << kCursorTones << true << 70.5;
    QTest::newRow("tones under the raised band come up")
        << 82.0 << 300.0 << kZoom << kTones << kCursorTones << true << 79.6;
    // With stems 48..72 the tones take 240 of the 251 rows above the band: the stems too.
    const Extent stems = withStems(70.5, 54.5, 72.0, 48.0);
    QTest::newRow("stems in sight where they fit")
        << 70.5 << 300.0 << kZoom << stems << kCursorTones << true << 72.0;
    QTest::newRow("stems above the raised band")
        << 76.0 << 300.0 << kZoom << stems << kCursorTones << true << 73.1;
    // In 260 rows (211 above the band) the stems do not fit: the heads do.
    QTest::newRow("stems give way to the heads")
        << 76.0 << 260.0 << kZoom << stems << kCursorTones << true << 75.6;
    // 200 rows hold 151 rows of tones above the band, the tones in sight ask 160: the
    // cursor's tones with the band (starts 60.5 .. 69.6), the others centred as far as
    // that lets them.
    QTest::newRow("low plane: cursor tones and band, from above")
        << 74.0 << 200.0 << kZoom << kTones << kCursorTones << true << 69.6;
    QTest::newRow("low plane: cursor tones and band, from below")
        << 55.0 << 200.0 << kZoom << kTones << kCursorTones << true << 69.6;
    QTest::newRow("low plane: cursor tones and band, from between")
        << 64.0 << 200.0 << kZoom << kTones << kCursorTones << true << 69.6;
    QTest::newRow("higher zoom: cursor tones and band")
        << 74.0 << 300.0 << 20.0 << kTones << kCursorTones << true << 67.05;
    // 90 rows hold the cursor's tones (60 px) but not with the whole band: the tones go to
    // the top, leaving the rest to the band.
    QTest::newRow("lower plane: cursor tones at the top")
        << 74.0 << 90.0 << kZoom << kTones << kCursorTones << true << 60.5;
    QTest::newRow("lower plane: cursor tones at the top, from below")
        << 40.0 << 90.0 << kZoom << kTones << kCursorTones << true << 60.5;
    // 40 rows are fewer than the cursor's tones: they fill the plane.
    QTest::newRow("tiny plane filled from above")
        << 74.0 << 40.0 << kZoom << kTones << kCursorTones << true << 60.5;
    QTest::newRow("tiny plane filled from below")
        << 40.0 << 40.0 << kZoom << kTones << kCursorTones << true << 58.5;
    QTest::newRow("tiny plane filled, inside stays")
        << 59.0 << 40.0 << kZoom << kTones << kCursorTones << true << 59.0;
    // A rest in sight: the nearest tones stand for them, in the middle of the rows above the
    // band.
    QTest::newRow("no tones in sight: the cursor's")
        << 90.0 << 300.0 << kZoom << none << kCursorTones << true << 70.05;
    QTest::newRow("without band: tones come up from below")
        << 90.0 << 300.0 << kZoom << kTones << kCursorTones << false << 84.5;
    QTest::newRow("without band: tones come down from above")
        << 60.0 << 300.0 << kZoom << kTones << kCursorTones << false << 70.5;
    QTest::newRow("without band, low plane: cursor tones")
        << 90.0 << 100.0 << kZoom << kTones << kCursorTones << false << 64.5;
    QTest::newRow("band alone comes down")
        << 40.0 << 300.0 << kZoom << none << none << true << kBandTop;
    QTest::newRow("band alone in a plane lower than it")
        << 60.0 << 30.0 << kZoom << none << none << true << kBandTop;
    QTest::newRow("nothing to show") << 40.0 << 300.0 << kZoom << none << none << false << 40.0;
}

void TestPlaneSight::windowStart()
{
    QFETCH(double, start);
    QFETCH(double, planeRows);
    QFETCH(double, zoom);
    QFETCH(Extent, tones);
    QFETCH(Extent, cursorTones);
    QFETCH(bool, band);
    QFETCH(double, expected);
    CPlaneSight::Scene scene = ::scene(start, planeRows, zoom, tones, cursorTones, band);
    const double result = CPlaneSight::windowStart(scene);
    QVERIFY2(qAbs(result - expected) < 1e-9,
             qPrintable(QStringLiteral("start %1, expected %2").arg(result).arg(expected)));
    QCOMPARE(CPlaneSight::isInSight(scene), qAbs(start - expected) < 1e-9);
    // Wherever the tones stand whole with the band, it stands under them: never on them.
    if (band && tones.valid && CPlaneSight::isInSight(scene))
        QVERIFY(CPlaneSight::bandRow(scene) >= zoom * (result - tones.bottom) - 1e-9);
    // The rule's own view is left as it is.
    scene.start = result;
    QVERIFY(CPlaneSight::isInSight(scene));
    QCOMPARE(CPlaneSight::windowStart(scene), result);
}

void TestPlaneSight::bandRow_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("planeRows");
    QTest::addColumn<Extent>("cursorTones");
    QTest::addColumn<double>("expected");

    const Extent none;
    // Its own place lies above the icon: it hangs there (10 * (70.5 - 53)).
    QTest::newRow("hangs from its pitch") << 70.5 << 300.0 << kCursorTones << 175.0;
    // Its own place lies under the icon: it stands above it (300 - 46).
    QTest::newRow("raised above the icon") << 82.0 << 300.0 << none << 254.0;
    QTest::newRow("raised, the cursor's tones above it") << 79.6 << 300.0 << kCursorTones << 254.0;
    // Too low a plane for both: under the cursor's tones (10 * (60.5 - 54.5) + 3), what is
    // left of it.
    QTest::newRow("under the cursor's tones in a low plane")
        << 60.5 << 90.0 << kCursorTones << 63.0;
    // The cursor's tones scrolled low by hand: the band stays under them, out of the plane.
    QTest::newRow("under the cursor's tones beyond the plane")
        << 70.0 << 90.0 << kCursorTones << 158.0;
}

void TestPlaneSight::bandRow()
{
    QFETCH(double, start);
    QFETCH(double, planeRows);
    QFETCH(Extent, cursorTones);
    QFETCH(double, expected);
    const CPlaneSight::Scene scene =
        ::scene(start, planeRows, kZoom, cursorTones, cursorTones, true);
    QVERIFY2(qAbs(CPlaneSight::bandRow(scene) - expected) < 1e-9,
             qPrintable(QString::number(CPlaneSight::bandRow(scene))));
}

void TestPlaneSight::underBarNumbers_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("planeRows");
    QTest::addColumn<bool>("band");
    QTest::addColumn<double>("headerRows");
    QTest::addColumn<Extent>("tones");
    QTest::addColumn<double>("expected");

    // Bar numbers take the top 25 rows. In 300 rows the tones and the band fit under them
    // while the start lies in 73.0 .. 79.6.
    QTest::newRow("tones at the top come down under the numbers")
        << 70.5 << 300.0 << true << 0.0 << kTones << 73.0;
    QTest::newRow("band at the top: tones under the numbers")
        << kBandTop << 300.0 << true << 0.0 << kTones << 73.0;
    QTest::newRow("clear of the numbers stays") << 75.0 << 300.0 << true << 0.0 << kTones << 75.0;
    QTest::newRow("without band") << 60.0 << 300.0 << false << 0.0 << kTones << 73.0;
    // 230 rows hold the tones and the band (starts 70.5 .. 72.6) but not the numbers too:
    // all tones in sight win over the numbers' rows.
    QTest::newRow("no room for the numbers: all tones still")
        << 68.0 << 230.0 << true << 0.0 << kTones << 70.5;
    QTest::newRow("no room for the numbers, from below")
        << 74.0 << 230.0 << true << 0.0 << kTones << 72.6;
    // 200 rows: the cursor's tones with the band, as without numbers.
    QTest::newRow("low plane unchanged") << 74.0 << 200.0 << true << 0.0 << kTones << 69.6;
    // The staff header's strip takes 60 rows at the top, over the staff whose top line lies
    // at 66: in 300 rows the tones and the staff stand under it (starts 76.5 .. 79.6).
    QTest::newRow("under the header's strip") << 74.0 << 300.0 << true << 60.0 << kTones << 76.5;
    QTest::newRow("under the header's strip, from below")
        << 82.0 << 300.0 << true << 60.0 << kTones << 79.6;
    // 230 rows do not hold the strip's rows with the tones and the band: the numbers' do
    // not either, all tones still.
    QTest::newRow("no room for the strip") << 74.0 << 230.0 << true << 60.0 << kTones << 72.6;
    // No tone in the visible time range (the cursor past the piece's end): the nearest tone
    // centred in the tone rows (start 70.05) would leave the staff's top line under the
    // strip; it stands under it (66 + 60 / 10).
    QTest::newRow("only the cursor's tone, under the header's strip")
        << 74.0 << 300.0 << true << 60.0 << Extent() << 72.0;
    // Tones in sight (76.5 .. 50.5) too tall for the plane with the band: centred about the
    // cursor's (start 76.05) the highest would stand under the strip; they come down as far
    // as the cursor's tones allow with the band (79.6).
    QTest::newRow("too tall for the plane: the highest come down from the strip")
        << 74.0 << 300.0 << true << 60.0 << extent(76.5, 50.5) << 79.6;
    QTest::newRow("too tall for the plane, no strip")
        << 74.0 << 300.0 << true << 0.0 << extent(76.5, 50.5) << 76.05;
    QTest::newRow("only the cursor's tone, no strip")
        << 74.0 << 300.0 << true << 0.0 << Extent() << 70.05;
}

void TestPlaneSight::underBarNumbers()
{
    QFETCH(double, start);
    QFETCH(double, planeRows);
    QFETCH(bool, band);
    QFETCH(double, headerRows);
    QFETCH(Extent, tones);
    QFETCH(double, expected);
    CPlaneSight::Scene scene = ::scene(start, planeRows, kZoom, tones, kCursorTones, band);
    if (!tones.valid)
        scene.cursorTonesInSight = Extent();
    scene.topRows = 25.0;
    scene.headerRows = headerRows;
    scene.staffTop = 66.0;
    const double result = CPlaneSight::windowStart(scene);
    QVERIFY2(qAbs(result - expected) < 1e-9,
             qPrintable(QStringLiteral("start %1, expected %2").arg(result).arg(expected)));
    scene.start = result;
    QVERIFY(CPlaneSight::isInSight(scene));
}

void TestPlaneSight::barNumberTop_data()
{
    QTest::addColumn<double>("bandTop");
    QTest::addColumn<double>("bandBottom");
    QTest::addColumn<double>("tonesTop");
    QTest::addColumn<double>("tonesBottom");
    QTest::addColumn<double>("expected");

    // Boxes 14 px high, preferably from row 10, in a plane of 200 rows.
    QTest::newRow("no band") << 0.0 << 0.0 << 0.0 << 0.0 << 10.0;
    QTest::newRow("band further down") << 40.0 << 60.0 << 0.0 << 0.0 << 10.0;
    QTest::newRow("band at the top: under it") << 0.0 << 20.0 << 0.0 << 0.0 << 22.0;
    QTest::newRow("band just under the box: above it") << 24.0 << 44.0 << 0.0 << 0.0 << 8.0;
    QTest::newRow("band cut by the top: under it") << -5.0 << 15.0 << 0.0 << 0.0 << 17.0;
    QTest::newRow("band far above") << -40.0 << -20.0 << 0.0 << 0.0 << 10.0;
    // A note head under the box's columns.
    QTest::newRow("tones further down") << 150.0 << 170.0 << 40.0 << 60.0 << 10.0;
    QTest::newRow("head at the top: above the band") << 150.0 << 170.0 << 0.0 << 30.0 << 134.0;
    QTest::newRow("head at the top, band right under it: under the band")
        << 32.0 << 52.0 << 0.0 << 30.0 << 54.0;
    QTest::newRow("no band, head at the top: under the head") << 0.0 << 0.0 << 0.0 << 30.0 << 32.0;
    QTest::newRow("band and tones fill the plane: the band stays free")
        << 100.0 << 190.0 << 0.0 << 98.0 << 10.0;
}

void TestPlaneSight::barNumberTop()
{
    QFETCH(double, bandTop);
    QFETCH(double, bandBottom);
    QFETCH(double, tonesTop);
    QFETCH(double, tonesBottom);
    QFETCH(double, expected);
    const double top = CPlaneSight::barNumberTop(10.0, 14.0, {bandTop, bandBottom},
                                                 {tonesTop, tonesBottom}, 200.0);
    QCOMPARE(top, expected);
    // Never on the band.
    if (bandBottom > bandTop)
        QVERIFY(top + 14.0 <= bandTop || top >= bandBottom);
}

QTEST_APPLESS_MAIN(TestPlaneSight)
#include "tst_planesight.moc"
