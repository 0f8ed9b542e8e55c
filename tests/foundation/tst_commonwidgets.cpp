// The small shared widgets: level meter, volume slider, spacer and size-hint widgets,
// the combo box that knows its popup, the tree widget with a size hint and the plain
// widget with a background brush. Rendered offscreen and checked by pixel.
#include "foundation/LevelWidget.h"
#include "foundation/QComboBoxX.h"
#include "foundation/QTreeWidgetX.h"
#include "foundation/QWidgetX.h"
#include "foundation/SizeHintWidget.h"
#include "foundation/SpacerWidget.h"
#include "foundation/VolumeSlider.h"
#include "foundation/stardrawer.h"

#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>

using namespace widgettest;

namespace {

// A row of rating stars, as the grade display and the course cells draw them.
class StarRowWidget : public QWidget
{
public:
    StarRowWidget(double rating, QWidget* parent = nullptr) : QWidget(parent), m_rating(rating)
    {
        m_stars.setSize(24);
        setFixedSize(5 * 24, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_stars.drawStars(&p, 0, 0, 5, m_rating);
    }

private:
    CStarDrawer m_stars;
    double m_rating;
};

bool isLevelRed(const QColor& c)
{
    return c.red() == 255 && qAbs(c.green() - c.blue()) <= 1 && c.green() <= 161;
}

} // namespace

class TestCommonWidgets : public QObject
{
    Q_OBJECT

private slots:
    void levelGeometry_data();
    void levelGeometry();
    void levelSetup();
    void levelClamp_data();
    void levelClamp();
    void levelPaint_data();
    void levelPaint();
    void thresholdMarkPaint();
    void thresholdSignal();
    void hoverStates_data();
    void hoverStates();
    void thresholdDrag_data();
    void thresholdDrag();
    void hideDuringDrag();
    void volumeSizeHints();
    void volumePaint();
    void volumeDisabled();
    void spacerAndSizeHint();
    void comboPopupFlag();
    void treeSizeHint_data();
    void treeSizeHint();
    void widgetXBackground();
    void demoScreenshot();
};

void TestCommonWidgets::levelGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    QTest::newRow("default 120x25") << QSize(120, 25) << 5 << 19 << 4 << 114;
    QTest::newRow("11 high: 1.98 rounds to 2") << QSize(120, 11) << 2 << 8 << 1 << 117;
    QTest::newRow("minimum 40x25") << QSize(40, 25) << 5 << 19 << 4 << 34;
    QTest::newRow("tiny") << QSize(3, 2) << 0 << 1 << 0 << 2;
    QTest::newRow("tall") << QSize(60, 100) << 18 << 81 << 17 << 41;
}

void TestCommonWidgets::levelGeometry()
{
    QFETCH(QSize, size);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, left);
    QFETCH(int, right);

    LevelWidget w;
    w.resize(size);
    w.show(); // a hidden widget gets its resize event only when shown
    QCOMPARE(w.size(), size);
    QCOMPARE(w.barTop(), top);
    QCOMPARE(w.barBottom(), bottom);
    QCOMPARE(w.barLeft(), left);
    QCOMPARE(w.barRight(), right);
}

void TestCommonWidgets::levelSetup()
{
    LevelWidget w;
    QCOMPARE(w.sizeHint(), QSize(120, 25));
    QCOMPARE(w.minimumSizeHint(), QSize(40, 25));
    QCOMPARE(w.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(w.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QVERIFY(w.hasMouseTracking());
    QCOMPARE(w.level(), 0.0);
    QCOMPARE(w.threshold(), 0.0);
    QVERIFY(w.isThresholdVisible());
}

void TestCommonWidgets::levelClamp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");

    QTest::newRow("above 1") << 1.5 << 1.0;
    QTest::newRow("below 0") << -0.2 << 0.0;
    QTest::newRow("inside") << 0.3 << 0.3;
    QTest::newRow("1") << 1.0 << 1.0;
}

void TestCommonWidgets::levelClamp()
{
    QFETCH(double, value);
    QFETCH(double, stored);
    LevelWidget w;
    QSignalSpy spy(&w, &LevelWidget::si_thrChanged);
    w.setLevel(value);
    QCOMPARE(w.level(), stored);
    QCOMPARE(spy.count(), 0); // the level has no signal
    w.setThreshold(value);
    QCOMPARE(w.threshold(), stored);
}

void TestCommonWidgets::levelPaint_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("levelPix"); // last column of the red part; -1: none

    QTest::newRow("full, from 1.5") << 1.5 << 114;
    QTest::newRow("half") << 0.5 << 59;
    QTest::newRow("empty, from -0.2") << -0.2 << 4;
    QTest::newRow("zero") << 0.0 << 4;
}

void TestCommonWidgets::levelPaint()
{
    QFETCH(double, level);
    QFETCH(int, levelPix);

    LevelWidget w;
    w.resize(120, 25);
    w.setThresholdVisible(false);
    w.setLevel(level);
    w.show();
    const QImage img = grabImage(&w);
    const QColor grey(128, 128, 128), white(255, 255, 255);
    QString why;

    // Frame: grey lines through the pixel centres at rows 5 and 19, columns 4 and 114
    // (the corner pixels of the level rectangle are left out: bevelled, blended).
    for (const QRect& r :
         {QRect(5, 5, levelPix - 5, 1), QRect(levelPix + 1, 5, 113 - levelPix, 1),
          QRect(5, 19, levelPix - 5, 1), QRect(levelPix + 1, 19, 113 - levelPix, 1)}) {
        if (r.width() > 0)
            QVERIFY2(isAreaColour(img, r, grey, 1, &why), qPrintable(why));
    }
    QVERIFY2(isAreaColour(img, QRect(4, 6, 1, 13), grey, 1, &why), qPrintable(why));
    QVERIFY2(isAreaColour(img, QRect(114, 6, 1, 13), grey, 1, &why), qPrintable(why));

    // Inside: the red gradient up to the level column, white after it.
    for (int x = 5; x < levelPix; x++) {
        for (int y = 6; y <= 18; y++)
            QVERIFY2(isLevelRed(pixel(img, x, y)),
                     qPrintable(
                         QStringLiteral("(%1,%2) %3").arg(x).arg(y).arg(pixel(img, x, y).name())));
    }
    if (levelPix > 5 && levelPix < 114)
        QVERIFY2(isAreaColour(img, QRect(levelPix, 6, 1, 13), grey, 1, &why), qPrintable(why));
    if (levelPix + 1 < 114)
        QVERIFY2(isAreaColour(img, QRect(levelPix + 1, 6, 113 - levelPix, 13), white, 0, &why),
                 qPrintable(why));
    // The gradient depends on the position: paler on the left.
    if (levelPix > 100)
        QVERIFY(pixel(img, 10, 12).green() > pixel(img, 100, 12).green() + 50);
    // Nothing in the margins without a threshold mark.
    const QColor bg = pixel(img, 0, 0);
    QVERIFY2(isAreaColour(img, QRect(0, 0, 120, 5), bg, 0, &why), qPrintable(why));
    QVERIFY2(isAreaColour(img, QRect(0, 20, 120, 5), bg, 0, &why), qPrintable(why));
}

void TestCommonWidgets::thresholdMarkPaint()
{
    LevelWidget w;
    w.resize(120, 25);
    w.setThreshold(0.5);
    w.show();
    QCOMPARE(w.thresholdPix(), 59); // over columns 4..113
    const QImage img = grabImage(&w);
    const QColor light(128, 128, 128), dark(64, 64, 64);
    const QColor bg = pixel(img, 0, 0);
    QString why;

    // Through the bar: light at 59, dark shadow at 60.
    QVERIFY2(isAreaColour(img, QRect(59, 6, 1, 13), light, 1, &why), qPrintable(why));
    QVERIFY2(isAreaColour(img, QRect(60, 6, 1, 13), dark, 1, &why), qPrintable(why));
    // Triangles: row i above the bar (y = 4 - i) and below it (y = 20 + i) are light
    // from 59 - i to 59 + i and dark for the two pixels right of that.
    for (int i = 0; i < 5; i++) {
        for (int y : {4 - i, 20 + i}) {
            if (i > 0)
                QVERIFY2(isAreaColour(img, QRect(60 - i, y, 2 * i - 1, 1), light, 1, &why),
                         qPrintable(why));
            QVERIFY2(isAreaColour(img, QRect(60 + i, y, 2, 1), dark, 1, &why), qPrintable(why));
            QVERIFY2(isAreaColour(img, QRect(40, y, 55 - 40 - i, 1), bg, 0, &why), qPrintable(why));
            QVERIFY2(isAreaColour(img, QRect(64 + i, y, 10, 1), bg, 0, &why), qPrintable(why));
        }
    }
}

void TestCommonWidgets::thresholdSignal()
{
    LevelWidget w;
    QSignalSpy spy(&w, &LevelWidget::si_thrChanged);
    w.setThreshold(0.0); // unchanged
    QCOMPARE(spy.count(), 0);
    w.setThreshold(1.5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 1.0);
    w.setThreshold(2.0); // still 1.0
    QCOMPARE(spy.count(), 1);
    w.setThreshold(0.25);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toDouble(), 0.25);
    // Not a number takes the upper end, once: a second NaN changes nothing.
    w.setThreshold(std::nan(""));
    w.setThreshold(std::nan(""));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(w.threshold(), 1.0);
    w.setThreshold(0.25);
    QCOMPARE(spy.count(), 4);
    // Blocked signals (as the sound tool bar sets it) store without emitting.
    w.blockSignals(true);
    w.setThreshold(0.75);
    w.blockSignals(false);
    QCOMPARE(spy.count(), 4);
    QCOMPARE(w.threshold(), 0.75);
}

void TestCommonWidgets::hoverStates_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("state");

    // Threshold 0.5 on a 120x25 meter: mark at column 59, bar rows 5..19.
    QTest::newRow("on the mark in the bar") << QPoint(59, 12) << true << 1;
    QTest::newRow("2 px off in the bar") << QPoint(61, 12) << true << 1;
    QTest::newRow("3 px off in the bar") << QPoint(62, 12) << true << 0;
    QTest::newRow("triangle margin, 5 px off") << QPoint(64, 2) << true << 1;
    QTest::newRow("triangle margin, 6 px off") << QPoint(65, 2) << true << 0;
    QTest::newRow("below, 4 px off") << QPoint(55, 23) << true << 1;
    QTest::newRow("bar edge row counts as margin") << QPoint(64, 5) << true << 1;
    QTest::newRow("hidden mark") << QPoint(59, 12) << false << 0;
}

void TestCommonWidgets::hoverStates()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, visible);
    QFETCH(int, state);

    LevelWidget w;
    w.resize(120, 25);
    w.setThreshold(0.5);
    w.setThresholdVisible(visible);
    w.show();
    sendMouseMove(&w, pos);
    QCOMPARE(w.mouseState(), state);
    QCOMPARE(w.cursor().shape(), state == 1 ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void TestCommonWidgets::thresholdDrag_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<int>("emits");

    // Grabbing one pixel right of the mark keeps that offset: the mark follows x - 1.
    QTest::newRow("right by 22") << 60 << 82 << 1 << 77.0 / 109 << 1;
    // The value snaps to the pixel: column 59 is 55/109, not the 0.5 it showed.
    QTest::newRow("there and back") << 60 << 60 << 1 << 55.0 / 109 << 1;
    QTest::newRow("beyond the right end") << 60 << 300 << 4 << 1.0 << 1;
    QTest::newRow("beyond the left end") << 60 << -200 << 4 << 0.0 << 1;
    QTest::newRow("in steps") << 59 << 69 << 5 << 65.0 / 109 << 5;
    QTest::newRow("press away from the mark") << 90 << 100 << 2 << 0.5 << 0;
}

void TestCommonWidgets::thresholdDrag()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, steps);
    QFETCH(double, threshold);
    QFETCH(int, emits);

    LevelWidget w;
    w.resize(120, 25);
    w.setThreshold(0.5);
    w.show();
    QSignalSpy spy(&w, &LevelWidget::si_thrChanged);
    dragMouse(&w, QPoint(from, 12), QPoint(to, 12), steps);
    QVERIFY(qAbs(w.threshold() - threshold) < 1e-12);
    QCOMPARE(spy.count(), emits);
    if (emits > 0)
        QCOMPARE(spy.last().at(0).toDouble(), w.threshold());
    // After the release the pointer is over the mark again (or was never grabbing).
    QVERIFY(w.mouseState() != 2);
}

void TestCommonWidgets::hideDuringDrag()
{
    LevelWidget w;
    w.resize(120, 25);
    w.setThreshold(0.5);
    w.show();
    QSignalSpy spy(&w, &LevelWidget::si_thrChanged);
    sendMouseMove(&w, QPoint(59, 12));
    sendMousePress(&w, QPoint(59, 12));
    QCOMPARE(w.mouseState(), 2);
    w.setThresholdVisible(false);
    QCOMPARE(w.mouseState(), 0);
    sendMouseMove(&w, QPoint(80, 12), Qt::LeftButton);
    sendMouseRelease(&w, QPoint(80, 12));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.threshold(), 0.5);
    sendMouseMove(&w, QPoint(59, 12));
    QCOMPARE(w.mouseState(), 0);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
}

void TestCommonWidgets::volumeSizeHints()
{
    VolumeSlider s;
    QCOMPARE(s.orientation(), Qt::Horizontal);
    QCOMPARE(s.scaleLineCount(), 1);
    QVERIFY(!s.isNarrow());
    QCOMPARE(s.sizeHint().width(), 70);
    QCOMPARE(s.minimumSizeHint().width(), 50);
    QSlider plain(Qt::Horizontal);
    plain.setStyleSheet(s.styleSheet());
    QCOMPARE(s.sizeHint().height(), plain.sizeHint().height());
    s.setNarrow(true);
    QVERIFY(s.isNarrow());
    QCOMPARE(s.sizeHint().width(), 50);
    QCOMPARE(s.minimumSizeHint().width(), 50);
    QVERIFY(s.styleSheet().contains("background: rgba(0,0,0, 0);"));
}

void TestCommonWidgets::volumePaint()
{
    QWidget host;
    host.resize(100, 20);
    auto* s = new VolumeSlider(&host);
    s->setGeometry(0, 0, 100, 20);
    s->setRange(0, 100);
    s->setValue(100); // the handle sits at the right end
    s->setScaleLineCount(4);
    host.show();
    const QImage img = grabImage(&host);
    const QColor bg = host.palette().color(QPalette::Window);
    QString why;

    // Above the wedge the background stays visible through the transparent groove.
    QVERIFY2(isAreaColour(img, QRect(10, 0, 30, 3), bg, 0, &why), qPrintable(why));
    QVERIFY2(isAreaColour(img, QRect(0, 18, 85, 2), bg, 0, &why), qPrintable(why));
    // Inside the wedge: light blue on the left, deeper blue on the right.
    const QColor left = pixel(img, 8, 16);
    const QColor right = pixel(img, 85, 14);
    QCOMPARE(left.blue(), 255);
    QCOMPARE(right.blue(), 255);
    QVERIFY(left.red() > right.red() + 50);
    QVERIFY(qAbs(left.red() - 120) < 15 && qAbs(left.green() - 218) < 5);
    // Three separator lines in the window colour at a quarter, half and three quarters,
    // from the wedge's upper edge down to its base (row 16 is the last full row).
    struct
    {
        int x, top;
    } lines[] = {{25, 15}, {50, 11}, {75, 8}};
    for (const auto& l : lines) {
        QVERIFY2(isAreaColour(img, QRect(l.x, l.top, 1, 17 - l.top), bg, 1, &why), qPrintable(why));
        QCOMPARE(pixel(img, l.x - 1, 16).blue(), 255);
        QCOMPARE(pixel(img, l.x + 1, 16).blue(), 255);
    }
}

void TestCommonWidgets::volumeDisabled()
{
    QWidget host;
    host.resize(100, 20);
    auto* s = new VolumeSlider(&host);
    s->setGeometry(0, 0, 100, 20);
    s->setEnabled(false);
    host.show();
    const QImage img = grabImage(&host);
    // 90 % towards grey (180, 180, 180): a greyish blue.
    for (const QPoint& p : {QPoint(40, 15), QPoint(85, 14)}) {
        const QColor c = pixel(img, p.x(), p.y());
        QVERIFY2(qAbs(c.red() - 180) < 20 && qAbs(c.blue() - 188) < 4 && c.blue() > c.red(),
                 qPrintable(c.name()));
    }
}

void TestCommonWidgets::spacerAndSizeHint()
{
    SpacerWidget a(12, 7);
    QCOMPARE(a.minimumSize(), QSize(12, 7));
    QCOMPARE(a.maximumSize(), QSize(12, 7));
    SpacerWidget b(QSize(3, 30));
    QCOMPARE(b.maximumSize(), QSize(3, 30));
    QCOMPARE(b.minimumSize(), QSize(3, 30));

    SizeHintWidget c(300, 40);
    QCOMPARE(c.sizeHint(), QSize(300, 40));
    SizeHintWidget d(QSize(-1, 5));
    QCOMPARE(d.sizeHint(), QSize(-1, 5));
}

void TestCommonWidgets::comboPopupFlag()
{
    QComboBoxX combo;
    combo.addItems({"a", "b", "c"});
    combo.show();
    QVERIFY(!combo.isPopupShown());
    combo.showPopup();
    QVERIFY(combo.isPopupShown());
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    combo.hidePopup();
    QVERIFY(!combo.isPopupShown());
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

    // Closed by Qt itself (Escape in the list) without hidePopup: the flag follows.
    combo.showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(!combo.view()->isVisible());
    QVERIFY(!combo.isPopupShown());
}

void TestCommonWidgets::treeSizeHint_data()
{
    QTest::addColumn<QSize>("set");
    QTest::addColumn<bool>("base");

    QTest::newRow("given") << QSize(300, 100) << false;
    QTest::newRow("only width -1") << QSize(-1, 200) << false;
    QTest::newRow("both -1: base") << QSize(-1, -1) << true;
}

void TestCommonWidgets::treeSizeHint()
{
    QFETCH(QSize, set);
    QFETCH(bool, base);
    QTreeWidgetX tree;
    QTreeWidget plain;
    QCOMPARE(tree.sizeHint(), plain.sizeHint());
    tree.setSizeHint(set);
    QCOMPARE(tree.sizeHint(), base ? plain.sizeHint() : set);
}

void TestCommonWidgets::widgetXBackground()
{
    QWidget host;
    host.resize(60, 30);
    auto* w = new QWidgetX(&host);
    w->setGeometry(10, 5, 40, 20);
    host.show();
    const QColor bg = host.palette().color(QPalette::Window);
    QString why;
    QVERIFY2(isAreaColour(grabImage(&host), QRect(10, 5, 40, 20), bg, 0, &why), qPrintable(why));

    w->setBackgroundBrush(QBrush(QColor(10, 200, 30)));
    QImage img = grabImage(&host);
    QVERIFY2(isAreaColour(img, QRect(10, 5, 40, 20), QColor(10, 200, 30), 0, &why),
             qPrintable(why));
    QVERIFY2(isAreaColour(img, QRect(0, 0, 60, 5), bg, 0, &why), qPrintable(why));

    w->setBackgroundBrush(QBrush());
    QVERIFY2(isAreaColour(grabImage(&host), QRect(10, 5, 40, 20), bg, 0, &why), qPrintable(why));
}

void TestCommonWidgets::demoScreenshot()
{
    // A small window as the sound tool bar shows it, saved for a look by eye.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* level = new LevelWidget;
    level->setLevel(0.62);
    level->setThreshold(0.3);
    layout->addWidget(level);
    auto* row = new QHBoxLayout;
    auto* volume = new VolumeSlider;
    volume->setScaleLineCount(4);
    volume->setRange(0, 100);
    volume->setValue(70);
    row->addWidget(volume);
    auto* narrow = new VolumeSlider;
    narrow->setNarrow(true);
    narrow->setRange(0, 100);
    narrow->setValue(30);
    narrow->setEnabled(false);
    row->addWidget(narrow);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(new StarRowWidget(3.5));
    window.resize(220, 110);
    window.show();

    const QImage img = grabImage(&window);
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR) + QStringLiteral("/test-output");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(widgettest::savePicture(img, dir + QStringLiteral("/demo_widgets.png")));
    QVERIFY(widgettest::savePicture(img.scaled(img.size() * 3),
                                    dir + QStringLiteral("/demo_widgets_x3.png")));
}

QTEST_MAIN(TestCommonWidgets)
#include "tst_commonwidgets.moc"
