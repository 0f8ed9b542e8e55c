// The kept glyph layer: what it lays over a plane is what drawing each glyph directly shows
// (at a device pixel ratio of 1 and 2), the same glyphs reuse the kept picture, and a glyph
// moved or coloured anew, or another font, makes it again.
#include "view/CGlyphLayer.h"

#include "view/CTextPictures.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 120;

struct Glyph
{
    QPointF pos;
    double squeeze;
    ushort glyph;
    QColor col;
    double opacity;
};

QImage paint(qreal dpr, const std::function<void(QPainter&)>& draw)
{
    QImage image(int(kWidth * dpr), int(kHeight * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p);
    return image;
}

// The largest channel difference of two pictures.
int maxDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(pa) - qRed(pb)),
                             std::abs(qGreen(pa) - qGreen(pb)),
                             std::abs(qBlue(pa) - qBlue(pb))});
        }
    return most;
}

} // namespace

class TestGlyphLayer : public QObject
{
    Q_OBJECT

private slots:
    void layerShowsTheDirectPicture_data();
    void layerShowsTheDirectPicture();
};

void TestGlyphLayer::layerShowsTheDirectPicture_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

void TestGlyphLayer::layerShowsTheDirectPicture()
{
    QFETCH(qreal, dpr);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    CTextPictures pictures;
    pictures.setFont(font);
    // Overlapping glyphs of two colours and opacities, squeezed, at fractional places, one
    // cut by the left edge.
    std::vector<Glyph> glyphs;
    for (int i = 0; i < 40; ++i)
        glyphs.push_back({QPointF(-6.0 + i * 7.3, 40.0 + (i % 5) * 9.25), 0.5 + (i % 3) * 0.25,
                          ushort('A' + i % 26), i % 2 ? QColor(200, 0, 0) : QColor(0, 90, 0),
                          i % 4 ? 0.6 : 1.0});
    const auto direct = [&](QPainter& p) {
        for (const Glyph& g : glyphs) {
            p.setOpacity(g.opacity);
            pictures.draw(p, g.pos, g.squeeze, QString(QChar(g.glyph)), g.col);
        }
    };
    CGlyphLayer layer;
    const auto layered = [&](int l, int r) {
        return paint(dpr, [&](QPainter& p) {
            layer.begin(p);
            for (const Glyph& g : glyphs)
                layer.add(g.pos, g.squeeze, g.glyph, g.col, g.opacity);
            layer.end(p, pictures, l, r, QSize(kWidth, kHeight));
        });
    };

    const QImage expected = paint(dpr, direct);
    QVERIFY(maxDifference(layered(0, kWidth), expected) <= 2);
    QCOMPARE(layer.builds(), 1);
    QVERIFY(maxDifference(layered(0, kWidth), expected) <= 2);
    QCOMPARE(layer.builds(), 1);

    // A strip repaint lays only its columns, from the kept picture.
    const QImage strip = layered(100, 140);
    QCOMPARE(layer.builds(), 1);
    QVERIFY(maxDifference(strip.copy(QRect(QPoint(100, 0) * dpr, QSize(40, kHeight) * dpr)),
                          expected.copy(QRect(QPoint(100, 0) * dpr, QSize(40, kHeight) * dpr)))
            <= 2);
    QCOMPARE(strip.pixel(QPoint(20, 45) * dpr), qRgb(255, 255, 255));

    const std::vector<std::function<void()>> changes = {
        [&] { glyphs[10].col = QColor(0, 0, 200); },
        [&] { glyphs[11].pos.ry() += 0.5; },
        [&] { glyphs.push_back({QPointF(150.0, 100.0), 1.0, ushort('Q'), Qt::black, 1.0}); },
        [&] {
            font.setPixelSize(30);
            pictures.setFont(font);
        },
    };
    int builds = 1;
    for (const auto& change : changes) {
        change();
        QVERIFY(maxDifference(layered(0, kWidth), paint(dpr, direct)) <= 2);
        QCOMPARE(layer.builds(), ++builds);
    }
}

QTEST_MAIN(TestGlyphLayer)
#include "tst_glyphlayer.moc"
