// The magnifier on a desktop with a device pixel ratio of 2 (QT_SCALE_FACTOR=2): its
// keyboard picture is made at a ratio of 1 and found again by its logical height, so a
// repaint draws from the cache instead of building the picture anew, and its rows still
// line up with the pitches.
#include "view/MagnifierWidget.h"

#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "sound/CSoundManager.h"

#include "support/fakesoundworkers.h"
#include "support/kerneltest.h"

#include <QApplication>
#include <QPixmap>
#include <QSlider>
#include <QtTest>

class TestMagnifierScaled : public QObject
{
    Q_OBJECT

private slots:
    void pictureKeyedByLogicalHeight();
};

void TestMagnifierScaled::pictureKeyedByLogicalHeight()
{
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    CPlainGuiServices gui;
    CKernel kernel;
    QVERIFY(kernel.init());
    kernel.setGuiServices(&gui);

    MagnifierWidget w;
    w.resize(200, 200);
    QCOMPARE(w.devicePixelRatioF(), 2.0);
    const QImage first = w.grab().toImage();
    QCOMPARE(first.size(), QSize(400, 400));
    const QPixmap* pix = w.getClavPixmap();
    QVERIFY(pix);
    QCOMPARE(pix->devicePixelRatioF(), 1.0);
    QCOMPARE(pix->size(), QSize(30, 12 * w.getPitchZoom()));
    const qint64 key = pix->cacheKey();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(w.grab().toImage(), first);
        QCOMPARE(w.getClavPixmap()->cacheKey(), key);
    }
    // Another pitch zoom makes another picture.
    w.findChild<QSlider*>(QStringLiteral("slZoomPitch"))->setValue(40);
    w.grab();
    QVERIFY(w.getClavPixmap()->cacheKey() != key);
    QCOMPARE(w.getClavPixmap()->size(), QSize(30, 12 * 40));
    kernel.setGuiServices(nullptr);
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestMagnifierScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_magnifierscaled.moc"
