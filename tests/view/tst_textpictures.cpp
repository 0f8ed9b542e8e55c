// The kept pictures of short texts: drawn where and as QPainter draws the text itself
// (squeezed, aligned, at a device pixel ratio of 2, at an opacity), made once per scale,
// colour and position within a pixel, dropped with the font; a turned painter draws
// directly.
#include "view/CTextPictures.h"

#include "kernel/musicsymbols.h"
#include "support/notationfont.h"
#include "support/peakmemory.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

constexpr int kSize = 160;

QImage blank(qreal dpr)
{
    QImage image(int(kSize * dpr), int(kSize * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

QImage paint(qreal dpr, const std::function<void(QPainter&)>& draw)
{
    QImage image = blank(dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p);
    return image;
}

// How much ink (darkness summed over all pixels) and how many pixels differ clearly.
struct Difference
{
    double ink = 0.0;
    double inkDelta = 0.0;
    int clearPixels = 0;
};

Difference compare(const QImage& a, const QImage& b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            d.ink += 255 - qGray(pa);
            d.inkDelta += std::abs(qGray(pa) - qGray(pb));
            const int delta =
                std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                          std::abs(qBlue(pa) - qBlue(pb))});
            d.clearPixels += delta > 64;
        }
    return d;
}

} // namespace

class TestTextPictures : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsQPainter_data();
    void drawsAsQPainter();
    void picturesKeptAndDropped();
    void hugeTextsDrawDirectly();
    void turnedPainterDrawsDirectly();
};

void TestTextPictures::drawsAsQPainter_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("squeeze");
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QPointF>("pos");

    const int top = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    const int centre = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    const QColor black(Qt::black);
    QTest::newRow("baseline") << 20 << "lu" << 1.0 << int(CTextPictures::kBaseline) << 1.0 << 1.0
                              << black << QPointF(20.3, 60.7);
    QTest::newRow("squeezed") << 20 << "Lied" << 0.37 << int(CTextPictures::kBaseline) << 1.0 << 1.0
                              << black << QPointF(30.6, 60.2);
    QTest::newRow("top-left") << 20 << "klar" << 0.8 << top << 1.0 << 1.0 << black
                              << QPointF(15.25, 40.5);
    QTest::newRow("centred") << 30 << "-" << 0.5 << centre << 1.0 << 1.0 << black
                             << QPointF(80.45, 40.1);
    QTest::newRow("device pixel ratio 2")
        << 20 << "mit" << 0.6 << top << 2.0 << 1.0 << black << QPointF(10.3, 50.8);
    QTest::newRow("coloured at an opacity")
        << 20 << "Tag" << 1.0 << top << 1.0 << 0.4 << QColor(255, 0, 255) << QPointF(12.0, 30.0);
    // Large glyphs are filled as outlines, small squeezes keep a sliver.
    QTest::newRow("large") << 90 << "o" << 0.3 << int(CTextPictures::kBaseline) << 1.0 << 1.0
                           << black << QPointF(40.5, 120.5);
    QTest::newRow("sliver") << 90 << "W" << 0.02 << int(CTextPictures::kBaseline) << 1.0 << 1.0
                            << black << QPointF(40.7, 120.5);
}

void TestTextPictures::drawsAsQPainter()
{
    QFETCH(int, pixelSize);
    QFETCH(QString, text);
    QFETCH(double, squeeze);
    QFETCH(int, flags);
    QFETCH(double, dpr);
    QFETCH(double, opacity);
    QFETCH(QColor, colour);
    QFETCH(QPointF, pos);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);

    const QImage direct = paint(dpr, [&](QPainter& p) {
        p.setOpacity(opacity);
        p.setFont(font);
        p.setPen(colour);
        p.translate(pos.x(), 0.0);
        p.scale(squeeze, 1.0);
        if (flags == CTextPictures::kBaseline)
            p.drawText(QPointF(0.0, pos.y()), text);
        else
            p.drawText(QRectF(0.0, pos.y(), 0.0, 0.0), flags, text);
    });
    CTextPictures pictures;
    pictures.setFont(font);
    const QImage kept = paint(dpr, [&](QPainter& p) {
        p.setOpacity(opacity);
        pictures.draw(p, pos, squeeze, text, colour, flags);
    });
    QCOMPARE(pictures.pictureCount(), 1);

    const Difference d = compare(direct, kept);
    QVERIFY2(d.ink > 20.0, "the text shows");
    // The same ink, give or take an eighth of a pixel's shift at the edges.
    QVERIFY2(d.inkDelta <= 0.25 * d.ink,
             qPrintable(QStringLiteral("ink %1, differing %2").arg(d.ink).arg(d.inkDelta)));
    QVERIFY2(d.clearPixels <= 3, qPrintable(QString::number(d.clearPixels)));
}

void TestTextPictures::picturesKeptAndDropped()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    CTextPictures pictures;
    pictures.setFont(font);
    QImage image = blank(1.0);
    QPainter p(&image);
    pictures.draw(p, QPointF(10.25, 40.5), 1.0, QStringLiteral("la"), Qt::black);
    // Whole pixels further on: the same picture.
    pictures.draw(p, QPointF(57.25, 90.5), 1.0, QStringLiteral("la"), Qt::black);
    QCOMPARE(pictures.pictureCount(), 1);
    // Another position within the pixel, squeeze, colour or text: one more each.
    pictures.draw(p, QPointF(10.75, 40.5), 1.0, QStringLiteral("la"), Qt::black);
    pictures.draw(p, QPointF(10.25, 40.5), 0.5, QStringLiteral("la"), Qt::black);
    pictures.draw(p, QPointF(10.25, 40.5), 1.0, QStringLiteral("la"), Qt::red);
    pictures.draw(p, QPointF(10.25, 40.5), 1.0, QStringLiteral("le"), Qt::black);
    QCOMPARE(pictures.pictureCount(), 5);
    // Nothing to see: no picture drawn, none kept.
    pictures.draw(p, QPointF(10.25, 40.5), 0.0, QStringLiteral("la"), Qt::black);
    pictures.draw(p, QPointF(10.25, 40.5), 1.0, QString(), Qt::black);
    QCOMPARE(pictures.pictureCount(), 5);

    const double advance = pictures.advance(QStringLiteral("la "));
    QCOMPARE(advance, QFontMetricsF(font).horizontalAdvance(QStringLiteral("la ")));
    pictures.setFont(font);
    QCOMPARE(pictures.pictureCount(), 5);
    QFont larger = font;
    larger.setPixelSize(40);
    pictures.setFont(larger);
    QCOMPARE(pictures.pictureCount(), 0);
    QCOMPARE(pictures.advance(QStringLiteral("la ")),
             QFontMetricsF(larger).horizontalAdvance(QStringLiteral("la ")));
}

// A note head of the practice plane zoomed in as far as it goes (a staff space of 350 px,
// the font 1400 px high) in a small plane: a picture of it would take hundreds of
// megabytes and seconds to make, again at every position within a pixel; it is drawn
// directly, as QPainter draws it, without a picture and without that memory.
void TestTextPictures::hugeTextsDrawDirectly()
{
    QVERIFY(notationfont::load());
    const QFont font = getMusicFont(350.0);
    const QString head(QChar(getNoteGlyph(4, 0)));
    CTextPictures pictures;
    pictures.setFont(font);
    QImage image;
    {
        const CPeakMemory peak;
        QVERIFY(peak.isOk());
        image = paint(1.0, [&](QPainter& p) {
            pictures.draw(p, QPointF(10.5, 150.25), 1.0, head, Qt::black);
        });
        QVERIFY2(peak.getGrowth() < (32 << 20),
                 qPrintable(QStringLiteral("%1 MB").arg(peak.getGrowth() >> 20)));
    }
    QCOMPARE(pictures.pictureCount(), 0);
    const QImage direct = paint(1.0, [&](QPainter& p) {
        p.setFont(font);
        p.drawText(QPointF(10.5, 150.25), head);
    });
    QCOMPARE(image, direct);
}

void TestTextPictures::turnedPainterDrawsDirectly()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    CTextPictures pictures;
    pictures.setFont(font);
    const QImage image = paint(1.0, [&](QPainter& p) {
        p.translate(80.0, 80.0);
        p.rotate(30.0);
        pictures.draw(p, QPointF(0.0, 0.0), 0.8, QStringLiteral("Sing"), Qt::black);
    });
    QCOMPARE(pictures.pictureCount(), 0);
    const QImage direct = paint(1.0, [&](QPainter& p) {
        p.translate(80.0, 80.0);
        p.rotate(30.0);
        p.setFont(font);
        p.scale(0.8, 1.0);
        p.drawText(QPointF(0.0, 0.0), QStringLiteral("Sing"));
    });
    QCOMPARE(image, direct);
}

QTEST_MAIN(TestTextPictures)
#include "tst_textpictures.moc"
