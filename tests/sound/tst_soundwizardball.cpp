// The calibration ball: where the ball is drawn for a beat progress (landing on the keys
// at the beats, touching the top half-way, resting in the centre when idle or given a
// value that is not a number), and that only a changed progress repaints.
#include "sound/SoundWizardBallWidget.h"

#include "support/widgettest.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace widgettest;

namespace {

// The ball's extent in a grab: the rows and columns that hold any of its pixels, and the
// centre of its red fill.
struct BallShape
{
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
    double fillX = 0.0;
    double fillY = 0.0;
};

BallShape findBall(const QImage& image)
{
    const QColor background = pixel(image, 0, 0);
    BallShape shape;
    double sumX = 0.0;
    double sumY = 0.0;
    double weight = 0.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = pixel(image, x, y);
            if (isNearColour(c, background, 8))
                continue;
            if (shape.top < 0)
                shape.top = y;
            shape.bottom = y;
            shape.left = shape.left < 0 ? x : std::min(shape.left, x);
            shape.right = std::max(shape.right, x);
            if (c.red() > 200 && c.green() < 100 && c.blue() < 100) {
                sumX += x + 0.5;
                sumY += y + 0.5;
                weight += 1.0;
            }
        }
    }
    if (weight > 0) {
        shape.fillX = sumX / weight;
        shape.fillY = sumY / weight;
    }
    return shape;
}

class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestSoundWizardBall : public QObject
{
    Q_OBJECT

private slots:
    void ballPosition_data();
    void ballPosition();
    void onlyChangesRepaint();
};

void TestSoundWizardBall::ballPosition_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("progress");
    QTest::addColumn<double>("centreX");
    QTest::addColumn<double>("centreY"); // -1: resting on the bottom, -2: touching the top

    const double onKey = -1.0;
    const double atTop = -2.0;
    QTest::newRow("beat 0") << 60 << 0.0 << 11.0 << onKey;
    QTest::newRow("beat 1") << 60 << 1.0 << 50.0 << onKey;
    QTest::newRow("beat 2") << 60 << 2.0 << 89.0 << onKey;
    QTest::newRow("beat 3") << 60 << 3.0 << 50.0 << onKey;
    QTest::newRow("half-way to beat 1") << 60 << 0.5 << 30.5 << atTop;
    QTest::newRow("on the way back")
        << 60 << 3.75 << 20.75 << 10.5 + (49.5 - 10.5) * std::pow(0.5, 1.5);
    QTest::newRow("idle") << 60 << -1.0 << 50.0 << 30.0;
    QTest::newRow("idle, lower widget") << 50 << -1.0 << 50.0 << 25.0;
    QTest::newRow("not a number") << 60 << std::numeric_limits<double>::quiet_NaN() << 50.0 << 30.0;
    QTest::newRow("beyond the cycle") << 60 << 4.5 << 11.0 << atTop;
}

void TestSoundWizardBall::ballPosition()
{
    QFETCH(int, height);
    QFETCH(double, progress);
    QFETCH(double, centreX);
    QFETCH(double, centreY);

    SoundWizardBallWidget ball;
    ball.setAutoFillBackground(true);
    ball.resize(100, height);
    ball.setProgress(progress);
    const BallShape shape = findBall(grabImage(&ball));

    QVERIFY(shape.top >= 0);
    QVERIFY2(std::fabs(shape.fillX - centreX) < 0.3, qPrintable(QString::number(shape.fillX)));
    if (centreY == -1.0) {
        // The ball's outline reaches the last row, its fill stays above it.
        QCOMPARE(shape.bottom, height - 1);
        QVERIFY(std::fabs(shape.fillY - (height - 10.5)) < 0.3);
    } else if (centreY == -2.0) {
        QCOMPARE(shape.top, 0);
        QVERIFY(std::fabs(shape.fillY - 10.5) < 0.3);
    } else {
        QVERIFY2(std::fabs(shape.fillY - centreY) < 0.3, qPrintable(QString::number(shape.fillY)));
    }
    // A ball of 20 pixels with a one-pixel outline.
    QVERIFY(shape.right - shape.left >= 20 && shape.right - shape.left <= 22);
    QVERIFY(shape.bottom - shape.top >= 20 && shape.bottom - shape.top <= 22);
}

void TestSoundWizardBall::onlyChangesRepaint()
{
    SoundWizardBallWidget ball;
    ball.resize(100, 60);
    ball.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ball));
    QCOMPARE(ball.progress(), -1.0);
    PaintCounter counter;
    ball.installEventFilter(&counter);
    const auto paintsAfter = [&](double progress) {
        counter.count = 0;
        ball.setProgress(progress);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return counter.count;
    };

    QCOMPARE(paintsAfter(1.25), 1);
    QCOMPARE(ball.progress(), 1.25);
    QCOMPARE(paintsAfter(1.25), 0);
    QCOMPARE(paintsAfter(-1.0), 1);
    QCOMPARE(paintsAfter(-1.0), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QCOMPARE(paintsAfter(nan), 1);
    QCOMPARE(paintsAfter(nan), 1);
}

QTEST_MAIN(TestSoundWizardBall)
#include "tst_soundwizardball.moc"
