// The piano keyboard: key geometry as tables, painted pixels, the mouse state machine with
// the hold pedal, the hover texts, the fatal preconditions and a demo pair for a look.
#include "view/Claviature.h"

#include "foundation/appconsts.h"
#include "foundation/pitchtools.h"
#include "foundation/texttools.h"

#include "support/fatalcase.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <climits>
#include <cmath>
#include <memory>
#include <set>

using namespace widgettest;

// For the spy on the click signal.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// The held modifiers as the keyboard's pedal poll sees them.
Qt::KeyboardModifiers s_modifiers = Qt::NoModifier;
Qt::KeyboardModifiers heldModifiers()
{
    return s_modifiers;
}

// A keyboard whose pedal poll the test runs at once instead of waiting for the timer.
class PedalClav : public Claviature
{
public:
    using Claviature::Claviature;
    using Claviature::on_updatePedal;
};

std::unique_ptr<PedalClav> makeClav(int low, int high, int width, int height,
                                    Qt::Orientation orientation = Qt::Horizontal)
{
    auto clav = std::make_unique<PedalClav>();
    clav->setPitches(low, high);
    clav->setOrientation(orientation);
    clav->resize(width, height);
    return clav;
}

QVector<int> intList(const QString& text)
{
    QVector<int> list;
    for (const QString& s : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list << s.toInt();
    return list;
}

// Mean brightness of an area of an image.
double meanGrey(const QImage& img, const QRect& area)
{
    double sum = 0.0;
    for (int y = area.top(); y <= area.bottom(); y++)
        for (int x = area.left(); x <= area.right(); x++)
            sum += qGray(img.pixel(x, y));
    return sum / (area.width() * area.height());
}

// A point on a key that the hit test finds: on a black key's middle, on a white key's
// front part.
QPoint keyPoint(const Claviature& clav, int pitch)
{
    const QRectF r = clav.getKeyRect(pitch, true);
    if (isBlackKey(pitch))
        return r.center().toPoint();
    if (clav.orientation() == Qt::Vertical)
        return QPoint(int(r.right()) - 5, int(r.center().y()));
    return QPoint(int(r.center().x()), int(r.bottom()) - 5);
}

// Any pixel of the area near the colour.
bool hasColourIn(const QImage& img, const QRect& area, const QColor& colour, int tolerance)
{
    for (int y = area.top(); y <= area.bottom(); y++)
        for (int x = area.left(); x <= area.right(); x++)
            if (isNearColour(pixel(img, x, y), colour, tolerance))
                return true;
    return false;
}

bool isReddish(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110;
}

int countPixels(const QImage& img, const QRect& area, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); y++)
        for (int x = area.left(); x <= area.right(); x++)
            n += test(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// How many pixels of the area differ between two images.
int countChanged(const QImage& a, const QImage& b, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); y++)
        for (int x = area.left(); x <= area.right(); x++)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

void runInApp(const std::function<void(Claviature&)>& action)
{
    static int argc = 1;
    static char name[] = "tst_claviature";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Claviature clav;
    action(clav);
}

FatalCases fatalCases()
{
    return {{"reversedRange", [] { runInApp([](Claviature& c) { c.setPitches(62, 60); }); }},
            {"blackEnd", [] { runInApp([](Claviature& c) { c.setPitches(60, 61); }); }},
            {"blackStart", [] { runInApp([](Claviature& c) { c.setPitches(58, 72); }); }},
            {"keyRectOutside", [] { runInApp([](Claviature& c) { c.getKeyRect(109, false); }); }},
            {"markerStyleSizes",
             [] { runInApp([](Claviature& c) {
                      c.setCMarkerCustom({4, 5}, {CMarkerStyle()});
                  }); }},
            {"toneNameCount", [] {
                 runInApp([](Claviature& c) {
                     c.setToneNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                     QStringLiteral("d"), QStringLiteral("e")});
                 });
             }}};
}

} // namespace

class TestClaviature : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void keyEdges_data();
    void keyEdges();
    void verticalRects();
    void visibleParts_data();
    void visibleParts();
    void hitTest_data();
    void hitTest();
    void clavArea_data();
    void clavArea();
    void octSepLines_data();
    void octSepLines();
    void linearFrqWidths();
    void keyStates_data();
    void keyStates();
    void setters();

    void markPixels_data();
    void markPixels();
    void pressedDarker();
    void tinyKeys();
    void separatorPixels();
    void verticalIsTurnedHorizontal();
    void cMarkers();
    void paintCallback();
    void cacheReuse();

    void mouseTable_data();
    void mouseTable();
    void pedalTimer();
    void pedalFollowsKeyEvents();
    void hoverTexts_data();
    void hoverTexts();
    void hoverTextsOff();
    void keyCursors();

    void fatalPreconditions_data();
    void fatalPreconditions();
    void demoPair();
};

void TestClaviature::initTestCase()
{
    qRegisterMetaType<Qt::MouseButton>();
    setKeyboardModifiersSource(&heldModifiers);
}

void TestClaviature::cleanupTestCase()
{
    setKeyboardModifiersSource(nullptr);
}

void TestClaviature::init()
{
    s_modifiers = Qt::NoModifier;
}

// --- Geometry ------------------------------------------------------------------------------

void TestClaviature::keyEdges_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // One octave at 100 pixels per semitone: C, D and E share C..E, F to B share F..B.
    const int starts[13] = {0, 100, 167, 300, 334, 500, 600, 675, 800, 850, 1000, 1025, 1200};
    const int ends[13] = {167, 200, 334, 400, 500, 675, 700, 850, 900, 1025, 1100, 1200, 1300};
    for (int i = 0; i < 13; i++)
        QTest::addRow("octave %d", 60 + i) << 60 << 72 << 1300 << 60 + i << starts[i] << ends[i];
    // The full piano at 8 pixels per semitone: A0 takes 1.25 semitones, C8 one.
    QTest::newRow("A0") << 21 << 108 << 704 << 21 << 0 << 10;
    QTest::newRow("A#0") << 21 << 108 << 704 << 22 << 8 << 16;
    QTest::newRow("B0") << 21 << 108 << 704 << 23 << 10 << 24;
    QTest::newRow("C8") << 21 << 108 << 704 << 108 << 696 << 704;
    // A single key fills the keyboard.
    QTest::newRow("one key") << 64 << 64 << 50 << 64 << 0 << 50;
}

void TestClaviature::keyEdges()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, length);
    QFETCH(int, pitch);
    QFETCH(int, start);
    QFETCH(int, end);
    auto clav = makeClav(low, high, length, 100);
    QCOMPARE(clav->keyCount(), high - low + 1);
    const QRectF r = clav->getKeyRect(pitch, false);
    QCOMPARE(r.left(), double(start));
    QCOMPARE(r.right(), double(end));
    QCOMPARE(r.top(), 0.0);
    // White keys span the whole length, black keys 0.6 of it.
    QCOMPARE(r.height(), isBlackKey(pitch) ? 60.0 : 100.0);
}

void TestClaviature::verticalRects()
{
    auto clav = makeClav(21, 108, 60, 704, Qt::Vertical);
    // Low pitches at the bottom, key backs at the left.
    QCOMPARE(clav->getKeyRect(21, false), QRectF(0, 694, 60, 10));
    QCOMPARE(clav->getKeyRect(22, false), QRectF(0, 688, 36, 8));
    QCOMPARE(clav->getKeyRect(108, false), QRectF(0, 0, 60, 8));
    // Flat keys: black keys as long as white ones.
    clav->setFlatKeys(true);
    QCOMPARE(clav->getKeyRect(22, false), QRectF(0, 688, 60, 8));
    // A hidden keyboard follows its size before any resize event reaches it.
    clav->resize(60, 352);
    QCOMPARE(clav->getKeyRect(21, false), QRectF(0, 347, 60, 5));
    // A widget of size 0 is laid out as one pixel in each direction.
    clav->resize(0, 0);
    QCOMPARE(clav->getKeyRect(21, false), QRectF(0, 1, 1, 0));
}

void TestClaviature::visibleParts_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<QRectF>("rect");

    // 60..72 on 1300 x 100 pixels (vertical: 100 x 1300).
    QTest::newRow("C below C#") << int(Qt::Horizontal) << 60 << QRectF(0, 0, 100, 100);
    QTest::newRow("D between") << int(Qt::Horizontal) << 62 << QRectF(200, 0, 100, 100);
    QTest::newRow("E above D#") << int(Qt::Horizontal) << 64 << QRectF(400, 0, 100, 100);
    QTest::newRow("F below F#") << int(Qt::Horizontal) << 65 << QRectF(500, 0, 100, 100);
    QTest::newRow("B above A#") << int(Qt::Horizontal) << 71 << QRectF(1100, 0, 100, 100);
    QTest::newRow("C5 after B") << int(Qt::Horizontal) << 72 << QRectF(1200, 0, 100, 100);
    QTest::newRow("black unchanged") << int(Qt::Horizontal) << 61 << QRectF(100, 0, 100, 60);
    QTest::newRow("vertical D") << int(Qt::Vertical) << 62 << QRectF(0, 1000, 100, 100);
    QTest::newRow("vertical C5") << int(Qt::Vertical) << 72 << QRectF(0, 0, 100, 100);
}

void TestClaviature::visibleParts()
{
    QFETCH(int, orientation);
    QFETCH(int, pitch);
    QFETCH(QRectF, rect);
    const bool vertical = orientation == Qt::Vertical;
    auto clav = makeClav(60, 72, vertical ? 100 : 1300, vertical ? 1300 : 100,
                         Qt::Orientation(orientation));
    QCOMPARE(clav->getKeyRect(pitch, true), rect);
}

void TestClaviature::hitTest_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("pitch");

    // 60..72 on 260 x 100 (20 pixels per semitone); black keys 60 long.
    QTest::newRow("C front") << int(Qt::Horizontal) << QPoint(5, 90) << 60;
    QTest::newRow("C back") << int(Qt::Horizontal) << QPoint(5, 10) << 60;
    QTest::newRow("C# over C's back") << int(Qt::Horizontal) << QPoint(25, 10) << 61;
    QTest::newRow("C's slot in front of C#") << int(Qt::Horizontal) << QPoint(25, 80) << 60;
    QTest::newRow("last pixel of C#") << int(Qt::Horizontal) << QPoint(39, 59) << 61;
    QTest::newRow("D behind C#") << int(Qt::Horizontal) << QPoint(39, 60) << 62;
    QTest::newRow("last pixel") << int(Qt::Horizontal) << QPoint(259, 99) << 72;
    QTest::newRow("beyond the end") << int(Qt::Horizontal) << QPoint(260, 50) << INT_MIN;
    QTest::newRow("above") << int(Qt::Horizontal) << QPoint(50, -1) << INT_MIN;
    // Vertical: 100 x 260, C at the bottom.
    QTest::newRow("vertical bottom row") << int(Qt::Vertical) << QPoint(90, 259) << 60;
    QTest::newRow("vertical C#") << int(Qt::Vertical) << QPoint(10, 230) << 61;
    QTest::newRow("vertical top row") << int(Qt::Vertical) << QPoint(90, 0) << 72;
    QTest::newRow("vertical right of keys") << int(Qt::Vertical) << QPoint(100, 100) << INT_MIN;
}

void TestClaviature::hitTest()
{
    QFETCH(int, orientation);
    QFETCH(QPoint, point);
    QFETCH(int, pitch);
    const bool vertical = orientation == Qt::Vertical;
    auto clav =
        makeClav(60, 72, vertical ? 100 : 260, vertical ? 260 : 100, Qt::Orientation(orientation));
    QCOMPARE(clav->getPitchAt(point.x(), point.y()), pitch);
}

void TestClaviature::clavArea_data()
{
    QTest::addColumn<double>("pitchLow");
    QTest::addColumn<double>("pitchHigh");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("linearFrq");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("offset");

    // 40 pixels per semitone; the keyboard starts 0.2 semitones before the window.
    QTest::newRow("white ends") << 59.7 << 72.2 << 500 << false << 60 << 72 << 520 << 8;
    // 61 and 70 are black: the range grows to the white keys beside them.
    QTest::newRow("black ends") << 61.2 << 69.8 << 430 << false << 60 << 71 << 600 << 85;
    // 220 to 440 Hz at one pixel per Hz: A3 starts at 220 * 2^(-1/24) Hz, 6.26 pixels
    // before the window, A4 ends at 440 * 2^(1/24) Hz, at pixel 232.9.
    QTest::newRow("linear in frequency") << 57.0 << 69.0 << 220 << true << 57 << 69 << 239 << 6;
    // No pixels count as one.
    QTest::newRow("no pixels") << 60.0 << 62.0 << 0 << false << 60 << 62 << 1 << 0;
}

void TestClaviature::clavArea()
{
    QFETCH(double, pitchLow);
    QFETCH(double, pitchHigh);
    QFETCH(int, pixels);
    QFETCH(bool, linearFrq);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, length);
    QFETCH(int, offset);
    int lo = 0, hi = 0, len = 0, off = 0;
    Claviature::calcClavArea(pitchLow, pitchHigh, pixels, linearFrq, lo, hi, len, off);
    QCOMPARE(lo, low);
    QCOMPARE(hi, high);
    QCOMPARE(len, length);
    QCOMPARE(off, offset);

    // The keys line up with the window: a keyboard of that range and length, placed the
    // offset before the window, has each key edge where the window shows the pitch.
    if (!linearFrq && pixels > 0) {
        auto clav = makeClav(lo, hi, len, 50);
        const double perSemitone = pixels / (pitchHigh - pitchLow);
        for (int p = lo + 1; p < hi; p++) {
            if (!isBlackKey(p))
                continue;
            const double expected = (p - 0.5 - pitchLow) * perSemitone;
            QVERIFY(std::abs(clav->getKeyRect(p, false).left() - off - expected) <= 1.0);
        }
    }
}

void TestClaviature::octSepLines_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("length");
    QTest::addColumn<QVector<double>>("positions");
    QTest::addColumn<QVector<double>>("widths");

    // 10 pixels per semitone: the borders B/C at the C keys' rounded starts, pens 3 wide.
    QTest::newRow("piano, wide") << 21 << 108 << 880
                                 << QVector<double>{30, 150, 270, 390, 510, 630, 750, 870}
                                 << QVector<double>(8, 3.0);
    // 5 pixels per semitone: 0.3 of it.
    QTest::newRow("piano, 1.5 wide")
        << 21 << 108 << 440 << QVector<double>{15, 75, 135, 195, 255, 315, 375, 435}
        << QVector<double>(8, 1.5);
    // 1.5 pixels per semitone: unrounded positions, pens at least 0.5 wide.
    QTest::newRow("piano, narrow")
        << 21 << 108 << 132 << QVector<double>{4.5, 22.5, 40.5, 58.5, 76.5, 94.5, 112.5, 130.5}
        << QVector<double>(8, 0.5);
    QTest::newRow("B at both ends")
        << 59 << 71 << 130 << QVector<double>{10} << QVector<double>{3.0};
    QTest::newRow("no B") << 60 << 67 << 80 << QVector<double>{} << QVector<double>{};
    QTest::newRow("one key") << 71 << 71 << 10 << QVector<double>{} << QVector<double>{};
}

void TestClaviature::octSepLines()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, length);
    QFETCH(QVector<double>, positions);
    QFETCH(QVector<double>, widths);
    auto clav = makeClav(low, high, length, 40);
    std::vector<double> pos, wid;
    clav->getOctSepLines(pos, wid);
    QCOMPARE(QVector<double>(pos.begin(), pos.end()), positions);
    QCOMPARE(QVector<double>(wid.begin(), wid.end()), widths);
}

void TestClaviature::linearFrqWidths()
{
    const int length = 88000;
    auto clav = makeClav(21, 108, length, 40);
    clav->setLinearFrq(true);
    QVERIFY(clav->isLinearFrq());
    QCOMPARE(clav->getKeyRect(21, false).left(), 0.0);
    QCOMPARE(clav->getKeyRect(108, false).right(), double(length));
    // Every black key as wide as its frequency band.
    const double f0 = pitchToFrq(440.0, 20.5), f1 = pitchToFrq(440.0, 108.5);
    for (int p = 22; p < 108; p++) {
        if (!isBlackKey(p))
            continue;
        const double band = pitchToFrq(440.0, p + 0.5) - pitchToFrq(440.0, p - 0.5);
        QVERIFY2(std::abs(clav->getKeyRect(p, false).width() - length * band / (f1 - f0)) <= 1.0,
                 qPrintable(QString::number(p)));
    }
    // One octave up, every key twice as wide.
    for (int p = 36; p <= 47; p++) {
        const double ratio =
            clav->getKeyRect(p + 12, false).width() / clav->getKeyRect(p, false).width();
        QVERIFY2(std::abs(ratio - 2.0) < 0.05, qPrintable(QString::number(p)));
    }
    // The octave separators widen with the keys.
    clav->resize(1200, 40);
    std::vector<double> pos, wid;
    clav->getOctSepLines(pos, wid);
    QCOMPARE(int(pos.size()), 8);
    QCOMPARE(wid.front(), 0.5);
    QCOMPARE(wid.back(), 3.0);
}

void TestClaviature::keyStates_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("states"); // one digit per key of 60..72

    QTest::newRow("none") << ""
                          << "0000000000000";
    QTest::newRow("lowest key") << "60"
                                << "3000000000000";
    QTest::newRow("D: shadow of C, long shadow of C#") << "62"
                                                       << "0430000000000";
    QTest::newRow("C and D") << "60 62"
                             << "3410000000000";
    QTest::newRow("C#") << "61"
                        << "0300000000000";
    QTest::newRow("C# and D") << "61 62"
                              << "0130000000000";
    QTest::newRow("E and F, long shadow of D#") << "64 65"
                                                << "0004310000000";
    QTest::newRow("A# and B") << "70 71"
                              << "0000000000130";
    QTest::newRow("B and C5") << "71 72"
                              << "0000000000431";
}

void TestClaviature::keyStates()
{
    QFETCH(QString, pressed);
    QFETCH(QString, states);
    auto clav = makeClav(60, 72, 260, 100);
    clav->setMouseMode(2);
    s_modifiers = Qt::ShiftModifier;
    clav->on_updatePedal();
    for (int p : intList(pressed)) {
        const QPoint pt = keyPoint(*clav, p);
        sendMouseMove(clav.get(), pt);
        sendMousePress(clav.get(), pt);
        sendMouseRelease(clav.get(), pt);
        QVERIFY(clav->isKeyDown(p));
    }
    QString got;
    for (int p = 60; p <= 72; p++)
        got += QString::number(clav->getKeyState(p));
    QCOMPARE(got, states);
}

void TestClaviature::setters()
{
    auto clav = makeClav(21, 108, 880, 60);
    // Marks: outside the range ignored, wrong counts ignored.
    const QColor red(255, 0, 0), green(0, 255, 0);
    clav->setKeyCol(60, red);
    clav->setKeyCol(20, red);
    QCOMPARE(clav->getKeyCol(60), red);
    QCOMPARE(clav->getKeyCol(20), QColor(Qt::transparent));
    clav->setKeyCols(std::vector<QColor>(87, green));
    QCOMPARE(clav->getKeyCol(60), red);
    clav->setKeyCols(std::vector<QColor>(88, green));
    QCOMPARE(clav->getKeyCol(21), green);
    clav->setSingleKeyCol(64, red);
    QCOMPARE(clav->getKeyCol(64), red);
    QCOMPARE(clav->getKeyCol(60), QColor(Qt::transparent));
    clav->setSingleKeyCol(INT_MIN, red);
    QCOMPARE(clav->getKeyCol(64), QColor(Qt::transparent));
    clav->setKeyCursor(60, Qt::PointingHandCursor);
    QCOMPARE(clav->getKeyCursor(60).shape(), Qt::PointingHandCursor);
    QCOMPARE(clav->getKeyCursor(200).shape(), Qt::ArrowCursor);

    // The same range changes nothing; a new one clears marks, cursors and keys, silently.
    clav->setKeyCol(60, red);
    clav->setPitches(21, 108);
    QCOMPARE(clav->getKeyCol(60), red);
    clav->setMouseMode(1);
    QSignalSpy released(clav.get(), &Claviature::si_keyReleased);
    const QPoint pt = keyPoint(*clav, 60);
    sendMouseMove(clav.get(), pt);
    sendMousePress(clav.get(), pt);
    QVERIFY(clav->isKeyDown(60));
    clav->setPitches(48, 84);
    QCOMPARE(clav->keyCount(), 37);
    QVERIFY(clav->hasPitch(48) && clav->hasPitch(84) && !clav->hasPitch(85));
    QCOMPARE(clav->getKeyCol(60), QColor(Qt::transparent));
    QCOMPARE(clav->getKeyCursor(60).shape(), Qt::ArrowCursor);
    QVERIFY(!clav->isKeyDown(60));
    sendMouseRelease(clav.get(), pt);
    QCOMPARE(released.count(), 0);

    // A mode change and resetKeys let keys up without signals, too.
    for (int step = 0; step < 2; step++) {
        sendMouseMove(clav.get(), pt);
        sendMousePress(clav.get(), pt);
        QVERIFY(clav->isKeyDown(clav->getPitchAt(pt.x(), pt.y())));
        if (step == 0)
            clav->setMouseMode(2);
        else
            clav->resetKeys();
        QVERIFY(!clav->isKeyDown(clav->getPitchAt(pt.x(), pt.y())));
        sendMouseRelease(clav.get(), pt);
    }
    QCOMPARE(released.count(), 0);
}

// --- Pixels ------------------------------------------------------------------------------

void TestClaviature::markPixels_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<QColor>("mark");

    QTest::newRow("white, opaque") << int(Qt::Horizontal) << 64 << QColor(0, 160, 0);
    QTest::newRow("black, opaque") << int(Qt::Horizontal) << 61 << QColor(0, 160, 0);
    QTest::newRow("white, palette 4") << int(Qt::Horizontal) << 60 << g_colRedA150;
    QTest::newRow("vertical white, palette 20")
        << int(Qt::Vertical) << 67 << QColor(255, 255, 0, 128);
    QTest::newRow("vertical black, opaque") << int(Qt::Vertical) << 70 << QColor(0, 0, 200);
}

void TestClaviature::markPixels()
{
    QFETCH(int, orientation);
    QFETCH(int, pitch);
    QFETCH(QColor, mark);
    const bool vertical = orientation == Qt::Vertical;
    auto clav =
        makeClav(60, 72, vertical ? 100 : 260, vertical ? 260 : 100, Qt::Orientation(orientation));
    const QPoint pt = keyPoint(*clav, pitch);
    const QColor before = pixel(grabImage(clav.get()), pt.x(), pt.y());
    clav->setKeyCol(pitch, mark);
    const QImage img = grabImage(clav.get());

    // The mark over the key's own picture.
    QImage expected(1, 1, QImage::Format_ARGB32);
    expected.fill(before);
    {
        QPainter p(&expected);
        p.fillRect(expected.rect(), mark);
    }
    QString why;
    QVERIFY2(isAreaColour(img, QRect(pt, QSize(1, 1)), pixel(expected, 0, 0), 2, &why),
             qPrintable(why));
    if (mark.alpha() == 255) {
        const QRect face = clav->getKeyRect(pitch, true).toRect().adjusted(2, 2, -2, -2);
        QVERIFY2(
            isAreaColour(img, isBlackKey(pitch) ? face : QRect(pt, QSize(3, 3)), mark, 0, &why),
            qPrintable(why));
    }
    // The neighbours carry no mark.
    QVERIFY(!hasColourIn(img, clav->getKeyRect(pitch + 1, true).toRect(), mark, 0));
}

void TestClaviature::pressedDarker()
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const bool vertical = orientation == Qt::Vertical;
        auto clav = makeClav(60, 72, vertical ? 100 : 260, vertical ? 260 : 100, orientation);
        clav->setMouseMode(2);
        s_modifiers = Qt::ControlModifier;
        clav->on_updatePedal();
        const QImage up = grabImage(clav.get());
        for (int p : {62, 66}) {
            const QPoint pt = keyPoint(*clav, p);
            sendMouseMove(clav.get(), pt);
            sendMousePress(clav.get(), pt);
            sendMouseRelease(clav.get(), pt);
        }
        const QImage down = grabImage(clav.get());
        for (int p : {62, 66}) {
            const QRect face = clav->getKeyRect(p, true).toRect();
            QVERIFY2(meanGrey(down, face) < meanGrey(up, face) - 3.0,
                     qPrintable(QStringLiteral("%1 %2 -> %3")
                                    .arg(p)
                                    .arg(meanGrey(up, face))
                                    .arg(meanGrey(down, face))));
        }
        // A key that stays up keeps its pixels.
        const QRect other = clav->getKeyRect(69, true).toRect();
        QCOMPARE(down.copy(other), up.copy(other));
    }
}

void TestClaviature::tinyKeys()
{
    // One pixel per semitone: black keys and D, the only white key of one rounded pixel,
    // are plain fills (one colour along the key, where a picture has its gradient and
    // front); the other white keys still come from pictures. Row 0 is the keys' back edge.
    auto clav = makeClav(60, 72, 13, 60);
    const QImage img = grabImage(clav.get());
    QString why;
    for (const int x : {1, 10}) { // C# and A#
        const QColor fill = pixel(img, x, 1);
        QVERIFY(qGray(fill.rgb()) < 64);
        QVERIFY2(isAreaColour(img, QRect(x, 1, 1, 35), fill, 0, &why), qPrintable(why));
    }
    const QColor white = pixel(img, 2, 37); // D, in front of the black keys
    QVERIFY(qGray(white.rgb()) > 180);
    QVERIFY2(isAreaColour(img, QRect(2, 37, 1, 19), white, 0, &why), qPrintable(why));
    // Marks fill the unrounded rectangle of a tiny key too.
    clav->setKeyCol(61, QColor(0, 0, 255));
    QVERIFY2(isAreaColour(grabImage(clav.get()), QRect(1, 1, 1, 35), QColor(0, 0, 255), 0, &why),
             qPrintable(why));
}

void TestClaviature::separatorPixels()
{
    // 59..72, 20 pixels per semitone: the borders B3/C4 at 20 and B4/C5 at 260, pens 3
    // pixels wide; none above the top key.
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const bool vertical = orientation == Qt::Vertical;
        auto clav = makeClav(59, 72, vertical ? 100 : 280, vertical ? 280 : 100, orientation);
        const QImage before = grabImage(clav.get());
        clav->setOctSepCol(g_colBlue);
        QCOMPARE(clav->getOctSepCol(), g_colBlue);
        const QImage img = grabImage(clav.get());
        QString why;
        for (const int pos : {20, 260}) {
            // Below the keys' back edge.
            const QRect line = vertical ? QRect(1, 280 - pos - 1, 99, 2) : QRect(pos - 1, 1, 2, 99);
            QVERIFY2(isAreaColour(img, line, g_colBlue, 1, &why), qPrintable(why));
        }
        const QRect rest = vertical ? QRect(0, 30, 100, 220) : QRect(30, 0, 220, 100);
        QCOMPARE(img.copy(rest), before.copy(rest));
    }
}

void TestClaviature::verticalIsTurnedHorizontal()
{
    // The vertical keyboard is the horizontal one turned by 90 degrees: low pitches at the
    // bottom, key backs at the left; pictures, marks, pressed keys and separators alike.
    QImage images[2];
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const bool vertical = orientation == Qt::Vertical;
        auto clav = makeClav(59, 72, vertical ? 100 : 280, vertical ? 280 : 100, orientation);
        clav->setOctSepCol(g_colBlueA200);
        clav->setKeyCol(64, g_colRedA150);
        clav->setKeyCol(66, QColor(0, 0, 200));
        clav->setMouseMode(2);
        s_modifiers = Qt::ShiftModifier;
        clav->on_updatePedal();
        for (int p : {60, 62, 68, 69}) {
            const QPoint pt = keyPoint(*clav, p);
            sendMouseMove(clav.get(), pt);
            sendMousePress(clav.get(), pt);
            sendMouseRelease(clav.get(), pt);
        }
        images[vertical ? 1 : 0] = grabImage(clav.get());
    }
    const QImage turned = images[0].transformed(QTransform().rotate(-90));
    QCOMPARE(turned.size(), images[1].size());
    int worst = 0;
    for (int y = 0; y < turned.height(); y++) {
        for (int x = 0; x < turned.width(); x++) {
            const QColor a = pixel(turned, x, y), b = pixel(images[1], x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
}

void TestClaviature::cMarkers()
{
    // The piano over 1,232 pixels (14 per semitone): C1 to C7 carry labels, C4 red and
    // italic, the others black; C8, the highest key, none.
    auto clav = makeClav(21, 108, 1232, 100);
    const QImage plain = grabImage(clav.get());
    clav->setCMarker(true);
    QVERIFY(clav->isCMarker());
    const QImage img = grabImage(clav.get());
    const auto front = [&](int pitch) {
        const QRect r = clav->getKeyRect(pitch, true).toRect();
        return QRect(r.left(), 60, r.width(), 38);
    };
    QVERIFY(countPixels(img, front(60), isReddish) > 5);
    for (int c = 24; c <= 96; c += 12) {
        if (c == 60)
            continue;
        QVERIFY2(countPixels(img, front(c), isReddish) == 0, qPrintable(QString::number(c)));
        QVERIFY2(countChanged(img, plain, front(c)) > 5, qPrintable(QString::number(c)));
    }
    QCOMPARE(countChanged(img, plain, front(108)), 0);
    QCOMPARE(countChanged(img, plain, front(62)), 0);

    // Styles of one's own: C5 green and a text of its own.
    clav->setCMarkerText(QStringLiteral("c"));
    clav->setCMarkerCustom({5}, {CMarkerStyle{QColor(0, 180, 0), false}});
    const QImage custom = grabImage(clav.get());
    QVERIFY(countPixels(custom, front(60), isReddish) == 0);
    QVERIFY(hasColourIn(custom, front(72), QColor(0, 180, 0), 60));

    // Flat keys carry no labels.
    clav->setFlatKeys(true);
    const QImage flatLabels = grabImage(clav.get());
    clav->setCMarker(false);
    QCOMPARE(flatLabels, grabImage(clav.get()));

    // Keys too short for a label of eight pixels carry none.
    auto small = makeClav(21, 108, 1232, 20);
    const QImage smallPlain = grabImage(small.get());
    small->setCMarker(true);
    QCOMPARE(grabImage(small.get()), smallPlain);
}

void TestClaviature::paintCallback()
{
    struct Seen
    {
        int calls = 0;
        Claviature* clav = nullptr;
        QRect rect;
    } seen;
    auto clav = makeClav(60, 72, 260, 100);
    clav->setCMarker(true);
    clav->setPaintCallback(&seen, [](void* data, Claviature* c, QPainter* p, const QRect& r) {
        auto* s = static_cast<Seen*>(data);
        s->calls++;
        s->clav = c;
        s->rect = r;
        // Widget coordinates, painted over everything else.
        p->fillRect(QRect(0, 80, 10, 10), QColor(0, 200, 0));
    });
    const QImage img = grabImage(clav.get());
    QCOMPARE(seen.calls, 1);
    QCOMPARE(seen.clav, clav.get());
    QCOMPARE(seen.rect, QRect(0, 0, 260, 100));
    QString why;
    QVERIFY2(isAreaColour(img, QRect(0, 80, 10, 10), QColor(0, 200, 0), 0, &why), qPrintable(why));
    clav->grab(QRect(100, 0, 50, 50));
    QCOMPARE(seen.rect, QRect(100, 0, 50, 50));
}

void TestClaviature::cacheReuse()
{
    // One picture per state and key width in use; a repaint adds none, a relayout starts
    // afresh.
    auto clav = makeClav(21, 108, 83, 1080, Qt::Vertical);
    QCOMPARE(clav->getCachedPictureCount(), 0);
    const QImage first = grabImage(clav.get());
    const int count = clav->getCachedPictureCount();
    std::set<std::pair<bool, int>> widths;
    for (int p = 21; p <= 108; p++)
        widths.insert({isBlackKey(p), int(clav->getKeyRect(p, false).height())});
    QCOMPARE(count, int(widths.size()));
    QCOMPARE(grabImage(clav.get()), first);
    QCOMPARE(clav->getCachedPictureCount(), count);

    // Only the keys near the paint rectangle are drawn.
    clav->resize(83, 1081);
    clav->grab(QRect(0, 500, 83, 20));
    QVERIFY(clav->getCachedPictureCount() < count);

    clav->setLinearFrq(true);
    QCOMPARE(clav->getCachedPictureCount(), 0);
    grabImage(clav.get());
    const int linearCount = clav->getCachedPictureCount();
    QVERIFY(linearCount > count);
    grabImage(clav.get());
    QCOMPARE(clav->getCachedPictureCount(), linearCount);
}

// --- Mouse, pedal and hover texts --------------------------------------------------------

void TestClaviature::mouseTable_data()
{
    // Steps: "m<p>" move to key p with the buttons held, "m-" move off the keys, "h<p>" move
    // without buttons, "p"/"r" left press/release, "P"/"R" right press/release, "l" leave,
    // "mods:C|S|CS|-" hold Ctrl, Shift, both or none and poll the pedal. Events: "k<p>L" or
    // "k<p>R" clicked, "+<p>" pressed, "-<p>" released.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("down");

    QTest::newRow("0 click") << 0 << "m60 p r"
                             << "k60L"
                             << "";
    QTest::newRow("0 right click") << 0 << "m60 P R"
                                   << "k60R"
                                   << "";
    QTest::newRow("0 drag") << 0 << "m60 p m62 r"
                            << "k60L"
                            << "";
    QTest::newRow("0 pedal") << 0 << "mods:S m60 p r"
                             << "k60L"
                             << "";
    QTest::newRow("1 click") << 1 << "m60 p r"
                             << "k60L +60 -60"
                             << "";
    QTest::newRow("1 right click") << 1 << "m60 P R"
                                   << "k60R"
                                   << "";
    QTest::newRow("1 hold") << 1 << "m60 p"
                            << "k60L +60"
                            << "60";
    QTest::newRow("1 glissando") << 1 << "m60 p m62 r"
                                 << "k60L +60 -60 +62 -62"
                                 << "";
    QTest::newRow("1 glissando over a black key") << 1 << "m60 p m61 m62 r"
                                                  << "k60L +60 -60 +61 -61 +62 -62"
                                                  << "";
    QTest::newRow("1 off the keys") << 1 << "m60 p m- r"
                                    << "k60L +60 -60"
                                    << "";
    QTest::newRow("1 onto the keys") << 1 << "m- p m64 r"
                                     << "+64 -64"
                                     << "";
    QTest::newRow("1 press without a move") << 1 << "h60 l p r"
                                            << "k60L +60 -60"
                                            << "";
    QTest::newRow("1 leave while holding") << 1 << "m60 p l r"
                                           << "k60L +60 -60"
                                           << "";
    QTest::newRow("1 leave") << 1 << "m60 l"
                             << ""
                             << "";
    QTest::newRow("1 lost release") << 1 << "m60 p h62"
                                    << "k60L +60 -60"
                                    << "";
    QTest::newRow("1 pedal ignored") << 1 << "mods:S m60 p r m62 p r"
                                     << "k60L +60 -60 k62L +62 -62"
                                     << "";
    QTest::newRow("2 no pedal") << 2 << "m60 p m62 r"
                                << "k60L +60 -60 +62 -62"
                                << "";
    QTest::newRow("2 Shift chord") << 2 << "mods:S m60 p r m64 p r m67 p r"
                                   << "k60L +60 k64L +64 k67L +67"
                                   << "60 64 67";
    QTest::newRow("2 Shift chord, E again, Shift up")
        << 2 << "mods:S m60 p r m64 p r m67 p r m64 p r mods:-"
        << "k60L +60 k64L +64 k67L +67 k64L -64 -60 -67"
        << "";
    QTest::newRow("2 pedal drag toggles entered keys") << 2 << "mods:S m60 p m62 m64 m62 r"
                                                       << "k60L +60 +62 +64 -62"
                                                       << "60 64";
    QTest::newRow("2 Ctrl up keeps the held key") << 2 << "mods:C m60 p r m64 p mods:-"
                                                  << "k60L +60 k64L +64 -60"
                                                  << "64";
    QTest::newRow("2 Ctrl up, then the button") << 2 << "mods:C m60 p r m64 p mods:- r"
                                                << "k60L +60 k64L +64 -60 -64"
                                                << "";
    QTest::newRow("2 Shift+Ctrl, Ctrl up keeps the pedal") << 2 << "mods:CS m60 p r mods:S m64 p r"
                                                           << "k60L +60 k64L +64"
                                                           << "60 64";
    QTest::newRow("2 right click with pedal") << 2 << "mods:S m60 P R"
                                              << "k60R"
                                              << "";
    QTest::newRow("2 pedal down mid-drag") << 2 << "m60 p mods:S m62 r mods:-"
                                           << "k60L +60 +62 -60 -62"
                                           << "";
    QTest::newRow("2 pedal up mid-drag") << 2 << "mods:S m60 p m62 mods:- m64 r"
                                         << "k60L +60 +62 -60 -62 +64 -64"
                                         << "";
    // A key already up sends no second release when the glissando moves on.
    QTest::newRow("2 toggled off, pedal up, glissando") << 2 << "mods:S m60 p r m60 p mods:- m62 r"
                                                        << "k60L +60 k60L -60 +62 -62"
                                                        << "";
    QTest::newRow("2 leave keeps pedal keys") << 2 << "mods:S m60 p r l"
                                              << "k60L +60"
                                              << "60";
}

void TestClaviature::mouseTable()
{
    QFETCH(int, mode);
    QFETCH(QString, steps);
    QFETCH(QString, events);
    QFETCH(QString, down);

    auto clav = makeClav(60, 72, 260, 100);
    clav->setMouseMode(mode);
    QSignalSpy clicked(clav.get(), &Claviature::si_keyClicked);
    QSignalSpy pressed(clav.get(), &Claviature::si_keyPressed);
    QSignalSpy released(clav.get(), &Claviature::si_keyReleased);
    QStringList got;
    // The three spies in the order of emission.
    connect(clav.get(), &Claviature::si_keyClicked, this, [&](int p, Qt::MouseButton b) {
        got << QStringLiteral("k%1%2").arg(p).arg(b == Qt::LeftButton ? 'L' : 'R');
    });
    connect(clav.get(), &Claviature::si_keyPressed, this,
            [&](int p) { got << QStringLiteral("+%1").arg(p); });
    connect(clav.get(), &Claviature::si_keyReleased, this,
            [&](int p) { got << QStringLiteral("-%1").arg(p); });

    QPoint pos(-10, -10);
    Qt::MouseButtons held = Qt::NoButton;
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step.startsWith(QLatin1String("mods:"))) {
            const QString m = step.mid(5);
            s_modifiers = Qt::NoModifier;
            if (m.contains(QLatin1Char('C')))
                s_modifiers |= Qt::ControlModifier;
            if (m.contains(QLatin1Char('S')))
                s_modifiers |= Qt::ShiftModifier;
            clav->on_updatePedal();
        } else if (step == QLatin1String("m-")) {
            pos = QPoint(-10, 50);
            sendMouseMove(clav.get(), pos, held);
        } else if (step.startsWith(QLatin1Char('m')) || step.startsWith(QLatin1Char('h'))) {
            pos = keyPoint(*clav, step.mid(1).toInt());
            sendMouseMove(clav.get(), pos, step.startsWith(QLatin1Char('m')) ? held : Qt::NoButton);
        } else if (step == QLatin1String("p") || step == QLatin1String("P")) {
            const Qt::MouseButton b = step == QLatin1String("p") ? Qt::LeftButton : Qt::RightButton;
            held |= b;
            sendMousePress(clav.get(), pos, b);
        } else if (step == QLatin1String("r") || step == QLatin1String("R")) {
            const Qt::MouseButton b = step == QLatin1String("r") ? Qt::LeftButton : Qt::RightButton;
            held &= ~b;
            sendMouseRelease(clav.get(), pos, b);
        } else if (step == QLatin1String("l")) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(clav.get(), &leave);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    QCOMPARE(got.join(QLatin1Char(' ')), events);
    // The spies see the same, with the arguments' types intact.
    QCOMPARE(clicked.count() + pressed.count() + released.count(), got.size());
    for (const QList<QVariant>& args : clicked)
        QVERIFY(args.at(1).value<Qt::MouseButton>() != Qt::NoButton);
    QVector<int> stillDown;
    for (int p = 60; p <= 72; p++)
        if (clav->isKeyDown(p))
            stillDown << p;
    QCOMPARE(stillDown, intList(down));
}

void TestClaviature::pedalTimer()
{
    // The pedal is polled every 100 ms; its release lets the keys up without a mouse event.
    auto clav = makeClav(60, 72, 260, 100);
    const auto timers = clav->findChildren<QTimer*>();
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers.front()->isActive());
    QCOMPARE(timers.front()->interval(), 100);

    clav->setMouseMode(2);
    s_modifiers = Qt::ShiftModifier;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // Clicks toggle once the poll has seen the pedal.
            const QPoint pt = keyPoint(*clav, 60);
            sendMouseMove(clav.get(), pt);
            sendMousePress(clav.get(), pt);
            sendMouseRelease(clav.get(), pt);
            return clav->isKeyDown(60);
        }(),
        2000);
    QSignalSpy released(clav.get(), &Claviature::si_keyReleased);
    s_modifiers = Qt::NoModifier;
    QVERIFY(released.wait(2000));
    QCOMPARE(released.front().at(0).toInt(), 60);
}

void TestClaviature::pedalFollowsKeyEvents()
{
    // Where the platform cannot be asked for the held keys, the key events that reach the
    // application move the pedal at once.
    auto clav = makeClav(60, 72, 260, 100);
    clav->setMouseMode(2);
    QWidget focus;
    QSignalSpy released(clav.get(), &Claviature::si_keyReleased);
    const auto sendKey = [&](QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent ev(type, key, mods);
        QApplication::sendEvent(&focus, &ev);
    };
    const auto click = [&](int pitch) {
        const QPoint pt = keyPoint(*clav, pitch);
        sendMouseMove(clav.get(), pt);
        sendMousePress(clav.get(), pt);
        sendMouseRelease(clav.get(), pt);
    };

    for (const int key : {int(Qt::Key_Shift), int(Qt::Key_Control)}) {
        const Qt::KeyboardModifiers mod =
            key == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier;
        sendKey(QEvent::KeyPress, key, mod);
        click(60);
        click(64);
        QVERIFY(clav->isKeyDown(60) && clav->isKeyDown(64));
        // Other keys pressed meanwhile carry the modifier; the pedal stays down.
        sendKey(QEvent::KeyPress, Qt::Key_A, mod);
        sendKey(QEvent::KeyRelease, Qt::Key_A, mod);
        QVERIFY(clav->isKeyDown(60));
        released.clear();
        sendKey(QEvent::KeyRelease, key, mod);
        QCOMPARE(released.count(), 2);
        QVERIFY(!clav->isKeyDown(60) && !clav->isKeyDown(64));
    }

    // Leaving the application forgets a held key, whose release may go elsewhere.
    sendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    click(67);
    QVERIFY(clav->isKeyDown(67));
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QApplication::sendEvent(qApp, &inactive);
    QVERIFY(!clav->isKeyDown(67));
}

void TestClaviature::hoverTexts_data()
{
    // In the expected texts {name}, {oct} and {ctrl} stand for the foundation's tone name,
    // octave and Ctrl key name of the row's pitch.
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("ownNames");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<QString>("text");

    QTest::newRow("C#4") << 7 << 1 << false << false << 21 << 61
                         << "Taste: {name} ({oct})   Midi-Nr: 61";
    QTest::newRow("A4, flags 3") << 3 << 2 << false << false << 21 << 69
                                 << "Taste: {name} ({oct})   Midi-Nr: 69";
    QTest::newRow("pedal hint in mode 2")
        << 7 << 2 << false << false << 21 << 70
        << "Taste: {name} ({oct})   Midi-Nr: 70   Halte-Pedal: {ctrl}-Taste verwenden.";
    QTest::newRow("German H") << 1 << 0 << false << false << 21 << 71 << "Taste: {name} ({oct})";
    QTest::newRow("English B") << 1 << 0 << true << false << 21 << 71 << "Taste: {name} ({oct})";
    QTest::newRow("English A#") << 1 << 0 << true << false << 21 << 70 << "Taste: {name} ({oct})";
    QTest::newRow("own names") << 1 << 0 << true << true << 21 << 66 << "Taste: {name} ({oct})";
    QTest::newRow("number only") << 2 << 2 << false << false << 21 << 108 << "Midi-Nr: 108";
    QTest::newRow("hint only") << 4 << 2 << false << false << 21 << 60
                               << "Halte-Pedal: {ctrl}-Taste verwenden.";
    QTest::newRow("hint in mode 1") << 4 << 1 << false << false << 21 << 60 << "";
    QTest::newRow("below MIDI") << 3 << 1 << false << false << -3 << -3 << "Taste: {name} ({oct})";
}

void TestClaviature::hoverTexts()
{
    QFETCH(int, flags);
    QFETCH(int, mode);
    QFETCH(bool, english);
    QFETCH(bool, ownNames);
    QFETCH(int, low);
    QFETCH(int, pitch);
    QFETCH(QString, text);

    const std::vector<QString> names = {"do", "di", "re", "ri", "mi", "fa",
                                        "fi", "so", "si", "la", "li", "ti"};
    QString name = getPitchClassName(english, pitch);
    if (ownNames)
        name = names[size_t(getPitchClass(pitch))];
    text.replace(QLatin1String("{name}"), name);
    text.replace(QLatin1String("{oct}"), QString::number(getOctave(pitch)));
    text.replace(QLatin1String("{ctrl}"), getModifierText(Qt::ControlModifier));

    QStatusBar bar;
    auto clav = makeClav(low, low + 87, 880, 60);
    clav->setStatusBar(&bar);
    QCOMPARE(clav->getStatusBar(), &bar);
    clav->setStatusFlags(flags);
    clav->setMouseMode(mode);
    clav->setEnglishToneNames(english);
    QCOMPARE(clav->isEnglishToneNames(), english);
    if (ownNames)
        clav->setToneNames(names);
    bar.showMessage(QStringLiteral("before"));
    sendMouseMove(clav.get(), keyPoint(*clav, pitch));
    QCOMPARE(bar.currentMessage(), text);

    // Leaving clears the text.
    bar.showMessage(QStringLiteral("before"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(clav.get(), &leave);
    QCOMPARE(bar.currentMessage(), QString());
}

void TestClaviature::hoverTextsOff()
{
    QStatusBar bar;
    auto clav = makeClav(21, 108, 880, 60);
    // No status bar: nothing is shown anywhere, nothing breaks.
    sendMouseMove(clav.get(), keyPoint(*clav, 60));
    // Flags 0 leave the bar alone.
    clav->setStatusBar(&bar);
    clav->setStatusFlags(0);
    bar.showMessage(QStringLiteral("other"));
    sendMouseMove(clav.get(), keyPoint(*clav, 62));
    QCOMPARE(bar.currentMessage(), QStringLiteral("other"));
    // The text changes only with the key under the pointer.
    clav->setStatusFlags(2);
    sendMouseMove(clav.get(), keyPoint(*clav, 64));
    QCOMPARE(bar.currentMessage(), QStringLiteral("Midi-Nr: 64"));
    bar.showMessage(QStringLiteral("other"));
    sendMouseMove(clav.get(), keyPoint(*clav, 64) + QPoint(1, 0));
    QCOMPARE(bar.currentMessage(), QStringLiteral("other"));
    // A status bar that goes away switches the texts off.
    auto gone = std::make_unique<QStatusBar>();
    clav->setStatusBar(gone.get());
    gone.reset();
    QCOMPARE(clav->getStatusBar(), nullptr);
    sendMouseMove(clav.get(), keyPoint(*clav, 65));

    // Built-in tone names return with an empty list.
    clav->setStatusBar(&bar);
    clav->setStatusFlags(1);
    std::vector<QString> names(12, QStringLiteral("x"));
    clav->setToneNames(names);
    sendMouseMove(clav.get(), keyPoint(*clav, 67));
    QCOMPARE(bar.currentMessage(), QStringLiteral("Taste: x (4)"));
    clav->setToneNames({});
    sendMouseMove(clav.get(), keyPoint(*clav, 69));
    QCOMPARE(bar.currentMessage(),
             QStringLiteral("Taste: %1 (4)").arg(getPitchClassName(false, 69)));
}

void TestClaviature::keyCursors()
{
    auto clav = makeClav(60, 72, 260, 100);
    clav->setKeyCursor(61, Qt::PointingHandCursor);
    sendMouseMove(clav.get(), keyPoint(*clav, 61));
    QCOMPARE(clav->cursor().shape(), Qt::PointingHandCursor);
    sendMouseMove(clav.get(), keyPoint(*clav, 62));
    QCOMPARE(clav->cursor().shape(), Qt::ArrowCursor);
    std::vector<QCursor> cursors(13, QCursor(Qt::CrossCursor));
    clav->setKeyCursors(cursors);
    clav->setKeyCursors(std::vector<QCursor>(12, QCursor(Qt::WaitCursor)));
    sendMouseMove(clav.get(), keyPoint(*clav, 64));
    QCOMPARE(clav->cursor().shape(), Qt::CrossCursor);
    sendMouseMove(clav.get(), QPoint(300, 50));
    QCOMPARE(clav->cursor().shape(), Qt::ArrowCursor);
}

// --- Fatal preconditions and the demo ----------------------------------------------------

void TestClaviature::fatalPreconditions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("reversed") << "reversedRange"
                              << "Claviature::setPitches - Invalid pitch range";
    QTest::newRow("black end")
        << "blackEnd"
        << "Claviature::setPitches - Invalid pitch values, must be white keys";
    QTest::newRow("black start")
        << "blackStart"
        << "Claviature::setPitches - Invalid pitch values, must be white keys";
    QTest::newRow("key rect") << "keyRectOutside"
                              << "Claviature::getKeyRect - Invalid pitch";
    QTest::newRow("marker styles") << "markerStyleSizes"
                                   << "Claviature::setCMarkerCustom - Invalid vector sizes";
    QTest::newRow("tone names") << "toneNameCount"
                                << "Claviature::setToneNames - vector size must be 0 or 12";
}

void TestClaviature::fatalPreconditions()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY_FATAL(name, message);
}

void TestClaviature::demoPair()
{
    // For a human look: a vertical piano 1,080 pixels long with marks, pressed keys,
    // separators and C labels, and a horizontal keyboard linear in frequency.
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR) + QStringLiteral("/test-output");
    QVERIFY(QDir().mkpath(dir));

    auto vertical =
        makeClav(21, 108, qRound(Claviature::keyLengthF() * 1080 / 88), 1080, Qt::Vertical);
    vertical->setCMarker(true);
    vertical->setOctSepCol(g_colBlueA200);
    vertical->setKeyCol(60, g_colRedA150);
    vertical->setKeyCol(64, QColor(255, 255, 0, 128));
    vertical->setKeyCol(66, QColor(255, 255, 0, 128));
    vertical->setMouseMode(2);
    s_modifiers = Qt::ShiftModifier;
    vertical->on_updatePedal();
    for (int p : {67, 71, 74, 75}) {
        const QPoint pt = keyPoint(*vertical, p);
        sendMouseMove(vertical.get(), pt);
        sendMousePress(vertical.get(), pt);
        sendMouseRelease(vertical.get(), pt);
    }
    const QImage v = grabImage(vertical.get());
    QCOMPARE(v.size(), QSize(83, 1080));
    QVERIFY(widgettest::savePicture(v, dir + QStringLiteral("/claviature_vertical.png")));
    // The octave around C4 three times enlarged.
    const QRect c4 = vertical->getKeyRect(60, false).toRect();
    QVERIFY(widgettest::savePicture(v.copy(0, c4.bottom() - 160, 83, 180).scaled(83 * 3, 180 * 3),
                                    dir + QStringLiteral("/claviature_vertical_c4_x3.png")));

    auto linear = makeClav(24, 108, 1200, 60);
    linear->setLinearFrq(true);
    linear->setCMarker(true);
    linear->setOctSepCol(g_colBlueA200);
    linear->setKeyCol(69, g_colRedA150);
    const QImage h = grabImage(linear.get());
    QVERIFY(widgettest::savePicture(h, dir + QStringLiteral("/claviature_linearfrq.png")));
    QVERIFY(widgettest::savePicture(h.copy(600, 0, 600, 60).scaled(1200, 120),
                                    dir + QStringLiteral("/claviature_linearfrq_high_x2.png")));
}

FATAL_CASE_TEST_MAIN(TestClaviature, QApplication, fatalCases())

#include "tst_claviature.moc"
