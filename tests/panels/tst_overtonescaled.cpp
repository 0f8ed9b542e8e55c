// The overtone window on a desktop with a device pixel ratio of 2 (QT_SCALE_FACTOR=2, set
// before the application starts): the x bar's keyboard picture is made at a ratio of 1, so
// that its size is the bar's length whatever the screen, and the window opens and paints.
#include "panels/OvertoneView.h"
#include "panels/OvertoneWidget.h"

#include "support/kerneltest.h"
#include "support/overtonefixture.h"
#include "view/ScrollZoomWidget.h"

#include <QApplication>
#include <QPixmap>
#include <QtTest>

#include <memory>

class TestOvertoneScaled : public QObject
{
    Q_OBJECT

private slots:
    void opensOnAScaledDesktop();
};

void TestOvertoneScaled::opensOnAScaledDesktop()
{
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    QVERIFY(kernel.init());
    overtonefixture::sing(kernel, CSongDoc::modeFree, 1.0, 2.0, 45.0,
                          overtonefixture::voiceAmplitudes(40));
    kernel.setMouseCursorPos(1.5);
    {
        OvertoneWidget w;
        w.resize(700, 300);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.devicePixelRatioF(), 2.0); // the environment took effect
        QCOMPARE(w.xBar()->thickness(), 18);

        const int n = w.xBar()->barLength();
        QPixmap* picture = nullptr;
        emit w.xBar()->si_getBackgrPixmap(n, picture);
        const std::unique_ptr<QPixmap> owned(picture);
        QVERIFY(picture);
        QCOMPARE(picture->devicePixelRatioF(), 1.0);
        QCOMPARE(picture->size(), QSize(n, 18));

        const QPixmap plot = w.view()->grab();
        QCOMPARE(plot.size(), w.view()->size() * 2);
        QVERIFY(w.view()->shownFrame().voiced);
    }
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestOvertoneScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_overtonescaled.moc"
