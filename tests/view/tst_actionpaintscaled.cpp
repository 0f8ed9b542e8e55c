// The practice plane on a desktop with a device pixel ratio of 2 (QT_SCALE_FACTOR=2): the
// background keyboard image is kept across paints, since its keys are logical sizes.
#include "view/ActionWidget.h"

#include "support/kerneltest.h"
#include "support/planehost.h"

#include <QApplication>
#include <QtTest>

class TestActionPaintScaled : public QObject
{
    Q_OBJECT

private slots:
    void keyboardImageKept();
};

void TestActionPaintScaled::keyboardImageKept()
{
    planehost::Session session;
    QVERIFY(session.initOk);
    session.reset();
    planehost::PlaneHost host(400, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(host.plane->devicePixelRatioF(), 2.0);
    host.plane->grab();
    const int builds = host.plane->getClavPixmapBuilds();
    QVERIFY(builds > 0);
    for (int i = 0; i < 3; ++i)
        host.plane->grab();
    QCOMPARE(host.plane->getClavPixmapBuilds(), builds);
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestActionPaintScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actionpaintscaled.moc"
