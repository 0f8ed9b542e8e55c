#include "shell/programmain.h"

#include "foundation/CCatalogues.h"
#include "foundation/clock.h"
#include "foundation/filetools.h"
#include "foundation/widgetboxes.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "shell/App.h"
#include "shell/CGui.h"
#include "shell/MainWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QSplashScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

// The splash stays at least this long after it was shown.
constexpr double kMinSplashSeconds = 1.0;
constexpr int kIconSizes[] = {16, 20, 24, 32, 48, 64, 128, 256};

// Shows the splash's picture before the slow steps of the start, which handle no events:
// else the splash stays an empty window until the main window is nearly up. Waits for
// the window system to expose it, kMaxSplashExposeMs at most.
constexpr qint64 kMaxSplashExposeMs = 500;

void paintSplashNow(QSplashScreen& splash)
{
    QElapsedTimer waited;
    waited.start();
    while (!(splash.windowHandle() && splash.windowHandle()->isExposed())
           && waited.elapsed() < kMaxSplashExposeMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    // Paints at once and hands the picture to the window system.
    splash.repaint();
}

} // namespace

int programMain(App& app)
{
    Q_INIT_RESOURCE(shell);
    installWidgetMessageBoxes();

    // Serves the kernel's start, before the GUI controller exists, and its end.
    CPlainGuiServices plainGui;
    CKernel kernel;
    kernel.setGuiServices(&plainGui);

    const QString language = kernel.getLanguage();
    const QString translationDir = getModuleDir().filePath(QStringLiteral("translations"));
    const CCatalogues catalogues(language, translationDir);

    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/gui/icons/main/Quorilo%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    // The splash picture carries a line of text: each language names its own picture.
    QSplashScreen splash(QPixmap(QStringLiteral(":/gui/images/")
                                 + QCoreApplication::translate("Global", "splashScreen.png")));
    // Named as the program: a window without a title goes by the settings' application
    // name ("quorilo/1") on the desktop.
    splash.setWindowTitle(QCoreApplication::translate("Global", "quorilo") + ' '
                          + CKernel::getVersionText(2));
    splash.show();
    const double startTime = elapsedSeconds();
    paintSplashNow(splash);

    QString soundError;
    if (!kernel.init()) {
        soundError = CGui::soundErrorText(kernel.getLastError());
    }

    int exitCode = 0;
    {
        CGui gui;
        kernel.setGuiServices(&gui);
        gui.connectAll();

        while (startTime + kMinSplashSeconds > elapsedSeconds()) {
            QThread::msleep(10);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        MainWindow* window = gui.getMainWindow();
        window->show();
        window->restoreDockState();
        splash.finish(window);

        if (!soundError.isEmpty() && kernel.getSoundConfig()->bSetupDone)
            QMessageBox::critical(window, QCoreApplication::translate("CGui", "Fehler bei Sound"),
                                  soundError, QMessageBox::Ok);

        QTimer::singleShot(1, &gui, SLOT(runAfterStart()));
        exitCode = app.exec();
        // The kernel must not reach the controller once it is gone.
        kernel.setGuiServices(&plainGui);
    }
    return exitCode;
}
