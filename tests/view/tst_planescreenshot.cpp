// The practice plane on a real X server (the test runs itself again on a virtual X server of its
// own): the small practice document in score mode with the score, lyrics, bar lines, beats and
// ratings on, grabbed into the build's test-output folder as plane-score-xvfb.png for a human
// look, and with the lyrics band at the plane's top as plane-band-top-xvfb.png.
#include "view/ActionWidget.h"

#include "kernel/CKernel.h"
#include "view/ScrollZoomWidget.h"

#include "support/kerneltest.h"
#include "support/planehost.h"
#include "support/practicedoc.h"
#include "support/virtualx.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QtTest>

namespace {

constexpr char kChildVariable[] = "QUORILO_PLANESHOT_CHILD";

} // namespace

class TestPlaneScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void scoreModePicture();
};

void TestPlaneScreenshot::scoreModePicture()
{
    planehost::Session session;
    QVERIFY(session.initOk);
    session.reset();
    QString error;
    QVERIFY2(practicedoc::build(*session.kernel, &error), qPrintable(error));
    CKernel& kernel = *session.kernel;
    practicedoc::showScoreLayers(kernel);
    CDisplaySettings s = kernel.getSongDoc()->getDisplaySett(CSongDoc::modeSpec);
    s.backgrClavOctSep = 60;
    kernel.setDisplaySett(s);

    planehost::PlaneHost host(1100, 560);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The whole piece in the width, the staff and the lyrics band in view.
    const double duration = kernel.getSongDoc()->getDuration(CSongDoc::modeSpec);
    host.timeBar->setStartZoomF(0.0, host.plane->width() / duration);
    const double staffPitch = kernel.getStaffLinePitch(0);
    host.pitchBar->setCenterZoomF(staffPitch - 4.0, 13.0);
    kernel.setMouseCursorPos(3.1);
    kernel.setPlayCursorPos(5.2);
    QTest::qWait(100);

    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/plane-score-xvfb.png");
    const QImage image = host.plane->grab().toImage();
    QVERIFY(widgettest::savePicture(image, file));
    QCOMPARE(image.size(), host.plane->size());
    // Something besides white and the keyboard's stripes was drawn: dark score pixels.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 80)
                ++dark;
    QVERIFY2(dark > 100, qPrintable(QString::number(dark)));

    // The lyrics band at the plane's top (as a singer's scroll leaves it): the bar numbers
    // stand clear of it.
    host.pitchBar->setCenterZoomF(host.plane->getLyricsTopPitch(), 30.0);
    host.pitchBar->setX1(host.plane->getLyricsTopPitch());
    QTest::qWait(100);
    QVERIFY(qAbs(host.plane->lyricsBandRect().top()) < 1.0);
    QVERIFY(widgettest::savePicture(host.plane->grab().toImage(),
                                    dir + QStringLiteral("/plane-band-top-xvfb.png")));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable))
        return virtualx::rerun(argc, argv, kChildVariable, QSize(1280, 800), false);
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestPlaneScreenshot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_planescreenshot.moc"
