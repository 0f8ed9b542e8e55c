// Colour blends, font helpers, painter scope guards, rounded paths and the star row.
#include "foundation/painttools.h"
#include "foundation/stardrawer.h"

#include "support/fatalcase.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {

fatalcase::Cases fatalCases()
{
    return {
        {"starsNotInit",
         [] {
             // Pixmaps need a GUI application; fatalError still writes to stderr then.
             static int argc = 1;
             static char name[] = "tst_painttools";
             static char* argv[] = {name, nullptr};
             QGuiApplication app(argc, argv);
             QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
             QPainter p(&img);
             CStarDrawer().drawStars(&p, 0, 0, 0, 1.0);
         }},
    };
}

// 'F' gold (full), 'E' light grey (empty), '.' transparent, '?' anything else.
char classify(const QColor& c)
{
    if (c.alpha() == 0)
        return '.';
    if (c.alpha() > 250 && c.red() > 200 && c.blue() < 120)
        return 'F';
    if (c.alpha() > 250 && qAbs(c.red() - c.blue()) < 20 && c.red() > 150)
        return 'E';
    return '?';
}

// Reads the star row drawn at (x0, y0) with stars of `size`: per star the left and the
// right half of its body; a half star reads 'H'.
QString readStars(const QImage& img, int x0, int y0, int size, int count)
{
    QString res;
    for (int i = 0; i < count; i++) {
        const int cx = x0 + i * size + size / 2;
        const int cy = y0 + size * 81 / 155;
        const char l = classify(widgettest::pixel(img, cx - size / 10, cy));
        const char r = classify(widgettest::pixel(img, cx + size / 10, cy));
        if (l == 'F' && r == 'E')
            res += 'H';
        else if (l == r)
            res += QLatin1Char(l);
        else
            res += '?';
    }
    return res;
}

} // namespace

class TestPaintTools : public QObject
{
    Q_OBJECT

private slots:
    void blendCol_data();
    void blendCol();
    void blendColAlpha_data();
    void blendColAlpha();
    void scaleFontSize_data();
    void scaleFontSize();
    void textBaseY();
    void fitFontPixelSize();
    void penGuardRestoresInReverse();
    void guardChangeSetRestore();
    void renderHintGuards();
    void otherGuards();
    void drawLineF();
    void roundedPath_data();
    void roundedPath();
    void roundedPathOpenShort();
    void starPictures();
    void stars_data();
    void stars();
    void starSizeClampAndReuse();
    void starsNotInit();
};

void TestPaintTools::blendCol_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<QColor>("c1");
    QTest::addColumn<QColor>("c2");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QColor>("expected");

    const QColor red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255);
    QTest::newRow("f below 0 gives c1") << -3.0 << red << blue << 77 << QColor(255, 0, 0, 77);
    QTest::newRow("f above 1 gives c2") << 7.0 << red << blue << 255 << QColor(0, 0, 255);
    QTest::newRow("f not a number gives c2") << std::nan("") << red << blue << 255
                                             << QColor(0, 0, 255);
    QTest::newRow("half") << 0.5 << QColor(0, 100, 200) << QColor(200, 100, 0) << 255
                          << QColor(100, 100, 100);
    QTest::newRow("lighten 0.7 to white")
        << 0.7 << QColor(0, 0, 100) << white << 255 << QColor(179, 179, 209);
    QTest::newRow("alphas of inputs ignored")
        << 0.0 << QColor(10, 20, 30, 0) << blue << 200 << QColor(10, 20, 30, 200);
}

void TestPaintTools::blendCol()
{
    QFETCH(double, f);
    QFETCH(QColor, c1);
    QFETCH(QColor, c2);
    QFETCH(int, alpha);
    QFETCH(QColor, expected);
    const QColor c = ::blendCol(f, c1, c2, alpha);
    QVERIFY2(widgettest::isNearColour(c, expected, 1),
             qPrintable(c.name(QColor::HexArgb) + " vs " + expected.name(QColor::HexArgb)));
}

void TestPaintTools::blendColAlpha_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<QColor>("c1");
    QTest::addColumn<QColor>("c2");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("transparent c2 adds no hue")
        << 0.5 << QColor(200, 0, 0) << QColor(0, 0, 255, 0) << QColor(200, 0, 0, 128);
    QTest::newRow("both transparent")
        << 0.25 << QColor(0, 0, 0, 0) << QColor(200, 200, 200, 0) << QColor(50, 50, 50, 0);
    QTest::newRow("both opaque = linear")
        << 0.5 << QColor(0, 0, 0) << QColor(200, 100, 50) << QColor(100, 50, 25);
    QTest::newRow("weighted by alpha")
        << 0.5 << QColor(0, 0, 0, 255) << QColor(255, 255, 255, 85) << QColor(64, 64, 64, 170);
    QTest::newRow("not a number as 1") << std::nan("") << QColor(0, 0, 0) << QColor(10, 20, 30, 40)
                                       << QColor(10, 20, 30, 40);
    QTest::newRow("clamped") << 2.0 << QColor(0, 0, 0) << QColor(10, 20, 30, 40)
                             << QColor(10, 20, 30, 40);
}

void TestPaintTools::blendColAlpha()
{
    QFETCH(double, f);
    QFETCH(QColor, c1);
    QFETCH(QColor, c2);
    QFETCH(QColor, expected);
    const QColor c = ::blendColAlpha(f, c1, c2);
    QVERIFY2(widgettest::isNearColour(c, expected, 1),
             qPrintable(c.name(QColor::HexArgb) + " vs " + expected.name(QColor::HexArgb)));
}

void TestPaintTools::scaleFontSize_data()
{
    QTest::addColumn<bool>("pixelSized");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("expected");

    QTest::newRow("points") << false << 10.0 << 1.5 << 15.0;
    QTest::newRow("pixels") << true << 12.0 << 1.5 << 18.0;
    QTest::newRow("pixels rounded half away") << true << 5.0 << 1.1 << 6.0;
    QTest::newRow("pixels never 0") << true << 12.0 << 0.01 << 1.0;
}

void TestPaintTools::scaleFontSize()
{
    QFETCH(bool, pixelSized);
    QFETCH(double, size);
    QFETCH(double, factor);
    QFETCH(double, expected);
    QFont font;
    if (pixelSized)
        font.setPixelSize(int(size));
    else
        font.setPointSizeF(size);
    ::scaleFontSize(font, factor);
    if (pixelSized) {
        QCOMPARE(font.pixelSize(), int(expected));
        QCOMPARE(font.pointSizeF(), -1.0);
    } else {
        QCOMPARE(font.pointSizeF(), expected);
    }
}

void TestPaintTools::textBaseY()
{
    QFont font;
    font.setPixelSize(20);
    const QFontMetricsF fm(font);
    const double centred = 50 + fm.height() / 2 - fm.descent() - 1;
    QCOMPARE(getTextBaseY(50, fm, Qt::AlignVCenter), centred);
    QCOMPARE(getTextBaseY(50, fm, Qt::AlignVCenter | Qt::AlignTop), centred);
    QCOMPARE(getTextBaseY(50, fm, Qt::AlignTop | Qt::AlignBottom | Qt::AlignLeft),
             50 + fm.ascent());
    QCOMPARE(getTextBaseY(50, fm, Qt::AlignBottom), 50 - fm.descent() - 1);
    QCOMPARE(getTextBaseY(50, fm, Qt::AlignLeft), 50.0);
}

void TestPaintTools::fitFontPixelSize()
{
    const QString text = QStringLiteral("00:00,000");
    QFont font;

    // Only the lower bound is tried when it is above the maximum.
    QVERIFY(::fitFontPixelSize(font, text, 100000, 5, 8));
    QCOMPARE(font.pixelSize(), 8);

    // Nothing fits: false, the font keeps the lower bound (1 for a bound <= 0).
    QVERIFY(!::fitFontPixelSize(font, text, 0, 30, 0));
    QCOMPARE(font.pixelSize(), 1);
    QVERIFY(!::fitFontPixelSize(font, text, 0, 30, 4));
    QCOMPARE(font.pixelSize(), 4);

    // The largest fitting size is chosen.
    QFont probe;
    probe.setPixelSize(20);
    const int width = QFontMetrics(probe).horizontalAdvance(text);
    QVERIFY(::fitFontPixelSize(font, text, width, 60, 1));
    const int chosen = font.pixelSize();
    QVERIFY(chosen >= 20 && chosen < 60);
    QVERIFY(QFontMetrics(font).horizontalAdvance(text) <= width);
    font.setPixelSize(chosen + 1);
    QVERIFY(QFontMetrics(font).horizontalAdvance(text) > width);
}

void TestPaintTools::penGuardRestoresInReverse()
{
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    const QPen original(Qt::green, 3.0);
    p.setPen(original);
    {
        CPainterPenGuard outer(&p, QColor(255, 0, 0), 1.0);
        QCOMPARE(p.pen().color(), QColor(255, 0, 0));
        QCOMPARE(p.pen().widthF(), 1.0);
        QCOMPARE(p.pen().capStyle(), Qt::SquareCap);
        QCOMPARE(p.pen().joinStyle(), Qt::BevelJoin);
        outer.changeCol(QColor(0, 0, 255), 2.0);
        QCOMPARE(p.pen().color(), QColor(0, 0, 255));
        {
            CPainterPenGuard inner(&p, QPen(Qt::yellow));
            QCOMPARE(p.pen().color(), QColor(Qt::yellow));
        }
        // The inner guard put back what was current when it was made.
        QCOMPARE(p.pen().color(), QColor(0, 0, 255));
    }
    QCOMPARE(p.pen(), original);
}

void TestPaintTools::guardChangeSetRestore()
{
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setBrush(Qt::red);
    {
        CPainterBrushGuard g(&p, QBrush(Qt::blue));
        g.restore();
        QCOMPARE(p.brush().color(), QColor(Qt::red));
        g.change(QBrush(Qt::green)); // after restore: stays, nothing to restore
    }
    QCOMPARE(p.brush().color(), QColor(Qt::green));

    p.setBrush(Qt::red);
    {
        CPainterBrushGuard g(&p, QBrush(Qt::blue));
        g.change(QBrush(Qt::cyan));
        g.set(QBrush(Qt::magenta)); // saves cyan; red is lost
        QCOMPARE(p.brush().color(), QColor(Qt::magenta));
    }
    QCOMPARE(p.brush().color(), QColor(Qt::cyan));
}

void TestPaintTools::renderHintGuards()
{
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    {
        CPainterAntialiasGuard aa(&p, true);
        CPainterSmoothPixmapGuard sp(&p, false);
        QVERIFY(p.testRenderHint(QPainter::Antialiasing));
        QVERIFY(!p.testRenderHint(QPainter::SmoothPixmapTransform));
    }
    QVERIFY(!p.testRenderHint(QPainter::Antialiasing));
    QVERIFY(p.testRenderHint(QPainter::SmoothPixmapTransform));
}

void TestPaintTools::otherGuards()
{
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QFont f1;
    f1.setPixelSize(11);
    QFont f2;
    f2.setPixelSize(17);
    p.setFont(f1);
    p.setOpacity(0.75);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setBackground(QBrush(Qt::white));
    {
        CPainterFontGuard fg(&p, f2);
        CPainterOpacityGuard og(&p, 0.25);
        CPainterBgModeGuard bm(&p, Qt::OpaqueMode);
        CPainterBackgroundGuard bg(&p, QBrush(Qt::black));
        QCOMPARE(p.font().pixelSize(), 17);
        QCOMPARE(p.opacity(), 0.25);
        QCOMPARE(p.backgroundMode(), Qt::OpaqueMode);
        QCOMPARE(p.background().color(), QColor(Qt::black));
    }
    QCOMPARE(p.font().pixelSize(), 11);
    QCOMPARE(p.opacity(), 0.75);
    QCOMPARE(p.backgroundMode(), Qt::TransparentMode);
    QCOMPARE(p.background().color(), QColor(Qt::white));
}

void TestPaintTools::drawLineF()
{
    QImage img(10, 10, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1.0));
        ::drawLineF(&p, 0.5, 4.5, 9.5, 4.5);
    }
    QVERIFY(widgettest::isAreaColour(img, QRect(1, 4, 8, 1), Qt::black));
    QVERIFY(widgettest::isAreaColour(img, QRect(0, 0, 10, 4), Qt::white));
}

void TestPaintTools::roundedPath_data()
{
    QTest::addColumn<double>("maxRadius");
    QTest::addColumn<double>("radius");
    QTest::addColumn<bool>("containsNearCorner"); // (2, 2) lies inside a radius-5 corner only

    QTest::newRow("radius 5") << 5.0 << 5.0 << true;
    QTest::newRow("radius limited by half the short side") << 50.0 << 10.0 << false;
}

void TestPaintTools::roundedPath()
{
    QFETCH(double, maxRadius);
    QFETCH(double, radius);
    QFETCH(bool, containsNearCorner);

    const QVector<QPointF> rect{{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    const QPainterPath path = getRoundedPath(rect, maxRadius, true);
    const QRectF box = path.boundingRect();
    QVERIFY(qAbs(box.left()) < 1e-9 && qAbs(box.top()) < 1e-9);
    QVERIFY(qAbs(box.width() - 40) < 1e-9 && qAbs(box.height() - 20) < 1e-9);
    // Four quarter circles replace the corners (Qt measures arcs as Bezier curves).
    const double expectedLength = 2 * (40 + 20) - 8 * radius + 2 * M_PI * radius;
    QVERIFY2(qAbs(path.length() - expectedLength) < 0.2,
             qPrintable(QString::number(path.length()) + " vs " + QString::number(expectedLength)));
    QVERIFY(path.contains(QPointF(20, 10)));
    QVERIFY(!path.contains(QPointF(0.8, 0.8)));
    QVERIFY(!path.contains(QPointF(39.2, 19.2)));
    QCOMPARE(path.contains(QPointF(2, 2)), containsNearCorner);
    QCOMPARE(path.contains(QPointF(38, 18)), containsNearCorner);
}

void TestPaintTools::roundedPathOpenShort()
{
    QVERIFY(getRoundedPath({}, 5, true).isEmpty());
    QVERIFY(getRoundedPath({QPointF(1, 1)}, 5, false).isEmpty());
    const QPainterPath line = getRoundedPath({QPointF(0, 0), QPointF(30, 0)}, 5, false);
    QCOMPARE(line.elementCount(), 2);
    QCOMPARE(QPointF(line.elementAt(0)), QPointF(0, 0));
    QCOMPARE(QPointF(line.elementAt(1)), QPointF(30, 0));

    // An open L: one rounded corner, straight ends.
    const QPainterPath l =
        getRoundedPath({QPointF(0, 0), QPointF(20, 0), QPointF(20, 20)}, 4, false);
    QVERIFY(qAbs(l.length() - (40 - 8 + M_PI * 2)) < 0.2);
    QCOMPARE(l.currentPosition(), QPointF(20, 20));

    // Straight on through the middle point: no arc, no detour.
    const QPainterPath straight =
        getRoundedPath({QPointF(0, 0), QPointF(10, 0), QPointF(30, 0)}, 4, false);
    QVERIFY(qAbs(straight.length() - 30) < 1e-9);
    QCOMPARE(straight.boundingRect(), QRectF(0, 0, 30, 0));

    // A negative radius leaves the sharp corners.
    const QPainterPath sharp = getRoundedPath({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, -3, true);
    QVERIFY(qAbs(sharp.length() - 120) < 1e-9);
    QVERIFY(sharp.contains(QPointF(0.5, 0.5)));
}

void TestPaintTools::starPictures()
{
    initFoundationResources();
    initFoundationResources(); // twice is harmless
    const char* names[] = {"star0.png", "star1.png", "starH.png"};
    for (const char* name : names) {
        const QImage img(QStringLiteral(":/include/images/") + QLatin1String(name));
        QVERIFY2(!img.isNull(), name);
        QCOMPARE(img.size(), QSize(155, 155));
        QVERIFY(img.hasAlphaChannel());
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    }
}

void TestPaintTools::stars_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("rating");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2.3") << 5 << 2.3 << "FFHEE";
    QTest::newRow("2.25 rounds up to a half") << 5 << 2.25 << "FFHEE";
    QTest::newRow("2.24 rounds down") << 5 << 2.24 << "FFEEE";
    QTest::newRow("0.25 is a half star") << 5 << 0.25 << "HEEEE";
    QTest::newRow("zero") << 5 << 0.0 << "EEEEE";
    QTest::newRow("negative") << 5 << -2.0 << "EEEEE";
    QTest::newRow("4.74") << 5 << 4.74 << "FFFFH";
    QTest::newRow("4.75 fills") << 5 << 4.75 << "FFFFF";
    QTest::newRow("above count fills") << 5 << 9.0 << "FFFFF";
    QTest::newRow("three of three") << 3 << 5.0 << "FFF..";
    QTest::newRow("count 0 draws nothing") << 0 << 3.0 << ".....";
    QTest::newRow("negative count draws nothing") << -2 << 3.0 << ".....";
}

void TestPaintTools::stars()
{
    QFETCH(int, count);
    QFETCH(double, rating);
    QFETCH(QString, expected);

    const int size = 40;
    QImage img(5 * size + 10, size + 6, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    CStarDrawer drawer;
    drawer.setSize(size);
    QCOMPARE(drawer.size(), size);
    {
        QPainter p(&img);
        drawer.drawStars(&p, 10, 6, count, rating);
    }
    QCOMPARE(readStars(img, 10, 6, size, 5), expected);
    // Nothing lands left of or above the row's origin.
    QVERIFY(widgettest::isAreaColour(img, QRect(0, 0, 10, img.height()), Qt::transparent));
    QVERIFY(widgettest::isAreaColour(img, QRect(0, 0, img.width(), 6), Qt::transparent));
}

void TestPaintTools::starSizeClampAndReuse()
{
    CStarDrawer d;
    QCOMPARE(d.size(), 0);
    d.setSize(0);
    QCOMPARE(d.size(), 1);
    d.setSize(-5);
    QCOMPARE(d.size(), 1);
    d.setSize(12);
    QCOMPARE(d.size(), 12);
    QImage img(60, 12, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    d.drawStars(&p, 0, 0, 5, 5.0);
    p.end();
    // Every star fits its 12 x 12 cell: the 12th column of the last star is transparent
    // at the top row, and the stars reach down into the cell.
    QCOMPARE(qAlpha(img.pixel(6, 0)) > 0, true);
    QCOMPARE(qAlpha(img.pixel(59, 0)), 0);
}

void TestPaintTools::starsNotInit()
{
    QString why;
    QVERIFY2(fatalcase::expectFatal("starsNotInit", "CStarDrawer::drawStars - Not init", &why),
             qPrintable(why));
}

FATAL_CASE_TEST_MAIN(TestPaintTools, QApplication, fatalCases())

#include "tst_painttools.moc"
