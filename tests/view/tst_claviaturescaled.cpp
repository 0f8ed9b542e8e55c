// The keyboard on a desktop with a device pixel ratio of 2 (QT_SCALE_FACTOR=2): its key
// pictures are made at full resolution and found again by their logical key width, so a
// repaint draws from the caches instead of rebuilding them.
#include "view/Claviature.h"

#include "foundation/pitchtools.h"

#include <QApplication>
#include <QtTest>

#include <set>
#include <utility>

class TestClaviatureScaled : public QObject
{
    Q_OBJECT

private slots:
    void picturesKeyedByLogicalWidth();
};

void TestClaviatureScaled::picturesKeyedByLogicalWidth()
{
    Claviature clav;
    clav.setOrientation(Qt::Vertical);
    clav.resize(83, 1080);
    QCOMPARE(clav.devicePixelRatioF(), 2.0);

    const QPixmap first = clav.grab();
    QCOMPARE(first.devicePixelRatioF(), 2.0);
    QCOMPARE(first.size(), QSize(166, 2160));
    // One picture per key width in logical pixels, as at a ratio of 1.
    std::set<std::pair<bool, int>> widths;
    for (int p = 21; p <= 108; p++)
        widths.insert({isBlackKey(p), int(clav.getKeyRect(p, false).height())});
    const int count = clav.getCachedPictureCount();
    QCOMPARE(count, int(widths.size()));
    for (int i = 0; i < 3; i++) {
        const QPixmap again = clav.grab();
        QCOMPARE(clav.getCachedPictureCount(), count);
        QCOMPARE(again.toImage(), first.toImage());
    }

    // Full resolution: pictures made at a ratio of 1 and enlarged would draw every key
    // face in uniform 2 x 2 blocks; the face gradient of D4 differs within the blocks.
    const QImage img = first.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect face = clav.getKeyRect(62, true).toRect().adjusted(20, 2, -10, -2);
    int blocks = 0, mixed = 0;
    for (int y = 2 * face.top(); y < 2 * face.bottom(); y += 2) {
        for (int x = 2 * face.left(); x < 2 * face.right(); x += 2) {
            const QRgb c = img.pixel(x, y);
            blocks++;
            mixed +=
                img.pixel(x + 1, y) != c || img.pixel(x, y + 1) != c || img.pixel(x + 1, y + 1) != c
                    ? 1
                    : 0;
        }
    }
    QVERIFY2(mixed * 10 > blocks, qPrintable(QStringLiteral("%1 of %2").arg(mixed).arg(blocks)));
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestClaviatureScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_claviaturescaled.moc"
