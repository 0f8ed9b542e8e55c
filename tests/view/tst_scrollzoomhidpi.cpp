// The scroll-and-zoom bar on a screen with a device pixel ratio of 2 (QT_SCALE_FACTOR=2,
// set before the application starts): its picture is measured in logical pixels, so a
// picture grabbed from a widget (twice as many device pixels) and one made at ratio 1
// are both accepted, and both are drawn at the bar's logical size.
#include "view/ScrollZoomWidget.h"

#include "support/widgettest.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

using namespace widgettest;

namespace {

const QColor kPictureColour(40, 160, 90);

// A plain widget of the picture's size whose grab() is the picture.
QPixmap* grabbedPicture(QSize size)
{
    QWidget source;
    source.setAutoFillBackground(true);
    QPalette pal = source.palette();
    pal.setColor(QPalette::Window, kPictureColour);
    source.setPalette(pal);
    source.resize(size);
    return new QPixmap(source.grab());
}

QPixmap* plainPicture(QSize size)
{
    auto* pix = new QPixmap(size);
    pix->fill(kPictureColour);
    return pix;
}

} // namespace

class TestScrollZoomHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
};

void TestScrollZoomHiDpi::picture_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("grabbed");
    QTest::newRow("horizontal, grabbed") << false << true;
    QTest::newRow("horizontal, made at ratio 1") << false << false;
    QTest::newRow("vertical, grabbed") << true << true;
    QTest::newRow("vertical, made at ratio 1") << true << false;
}

void TestScrollZoomHiDpi::picture()
{
    QFETCH(bool, vertical);
    QFETCH(bool, grabbed);

    ScrollZoomWidget bar;
    bar.setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    qreal ratio = 0.0;
    connect(&bar, &ScrollZoomWidget::si_getBackgrPixmap, &bar, [&](int b, QPixmap*& pix) {
        const QSize size = vertical ? QSize(20, b) : QSize(b, 20);
        pix = grabbed ? grabbedPicture(size) : plainPicture(size);
        ratio = pix->devicePixelRatioF();
    });
    bar.resize(vertical ? QSize(26, 300) : QSize(300, 26));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.devicePixelRatioF(), 2.0); // the environment took effect
    QCOMPARE(ratio, grabbed ? 2.0 : 1.0);
    QCOMPARE(bar.barLength(), 300);
    QCOMPARE(bar.thickness(), 20);
    QCOMPARE(bar.sizeHint(), vertical ? QSize(26, 0) : QSize(0, 26));

    // Drawn over the bar's whole length in the band 3 .. 22 (device pixels 6 .. 45),
    // beside the handle, which covers the first 300 units' window from the start.
    bar.setArea(0.0, 30.0, false);
    QPixmap shot = bar.grab();
    QCOMPARE(shot.devicePixelRatioF(), 2.0);
    const QImage img = shot.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(img.size(), vertical ? QSize(52, 600) : QSize(600, 52));
    const QRect band = vertical ? QRect(6, 100, 40, 498) : QRect(100, 6, 498, 40);
    QString why;
    QVERIFY2(isAreaColour(img, band, kPictureColour, 2, &why), qPrintable(why));
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScrollZoomHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scrollzoomhidpi.moc"
