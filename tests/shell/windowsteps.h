#pragma once

// Steps of a singer in the running program's main window on a virtual X server (see
// programdriver.h): the window resized or maximised through the window manager, the
// example with the lyrics opened, tool-bar buttons clicked. Shared by the tests that
// photograph the real window.

#include "shell/CGui.h"
#include "shell/MainWindow.h"
#include "support/hangguard.h"
#include "support/virtualx.h"
#include "support/widgettest.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QAction>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace windowsteps {

inline QString outputDir()
{
    return QStringLiteral(QUORILO_BINARY_DIR "/test-output");
}

inline QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

inline QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Clicks the tool-bar button of the command with that text (without '&'); a button that
// went into its bar's overflow menu is clicked there, after a click on the menu's arrow.
inline bool clickCommand(MainWindow* window, const QString& text)
{
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (!button || QString(action->text()).remove('&') != text || !bar->isVisible())
                continue;
            auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            if (!button->isVisible() && more && more->isVisible()) {
                QTest::mouseClick(more, Qt::LeftButton);
                (void)QTest::qWaitFor([&] { return button->isVisible(); }, 2000);
            }
            if (!button->isVisible())
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            if (more && more->isChecked())
                QTest::mouseClick(more, Qt::LeftButton);
            return true;
        }
    return false;
}

// Waits until the tool bars have taken their rows and the practice plane its height: the
// window's layout and the window manager have answered (virtualx::settle). Why it did not
// settle goes to the log.
inline bool waitPlaneSettled()
{
    QWidget* plane = g_pGui->getActionWidget();
    QString why = QStringLiteral("there is no practice plane");
    if (plane && virtualx::settle(plane->window(), &why))
        return true;
    qInfo().noquote() << "the window did not settle:" << why;
    return false;
}

// The program starts maximised: waits until the window takes the screen's width.
inline bool waitMaximized(MainWindow* window)
{
    return QTest::qWaitFor(
        [&] {
            return window->frameGeometry().width() >= window->screen()->availableSize().width();
        },
        kHangGuardMs);
}

// Resizes the window as its frame's edge would, and waits until the window has that size.
inline bool resizeWindow(MainWindow* window, QSize frame)
{
    if (window->isMaximized()) {
        window->showNormal();
        QTest::qWait(300);
    }
    const QSize margins = window->frameGeometry().size() - window->size();
    window->resize(frame - margins);
    if (!QTest::qWaitFor([&] { return window->frameGeometry().size() == frame; }, kHangGuardMs))
        return false;
    return waitPlaneSettled();
}

// The window photographed as test-output/<test>-<road>-<step, two digits>-<name>.png; a
// picture that could not be taken is a fault at where. Returns the file's name, empty then.
inline QString photographStep(MainWindow* window, const QString& test, const QString& road,
                              int step, const QString& name, const QString& where,
                              QStringList& faults)
{
    const QString file = QStringLiteral("%1-%2-%3-%4.png")
                             .arg(test, road)
                             .arg(step, 2, 10, QLatin1Char('0'))
                             .arg(name);
    QString why;
    if (virtualx::photograph(outputDir() + '/' + file, &why, window->frameGeometry()))
        return file;
    faults << where + ": " + why;
    return QString();
}

// Every fault of a road on a line of its own (a long message would be cut); the verdict's
// message names how many.
inline QString listFaults(const QStringList& faults, const QString& road)
{
    for (const QString& fault : faults)
        qInfo().noquote() << "FAULT" << fault;
    return QStringLiteral("%1 faults on the road %2, listed above").arg(faults.size()).arg(road);
}

// Opens the language's example with the lyrics, as the example command does once its file
// is chosen.
inline bool openExample(MainWindow* window)
{
    const QDir examples(QStringLiteral(QUORILO_BINARY_DIR "/bin/example/en"));
    g_pGui->addDontShow(QStringLiteral("SpecImportSuccessDlg"));
    const auto watch = widgettest::handleNextModal(
        [](QWidget* w) { QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->accept(); }); });
    return window->importSpec(examples.filePath(QStringLiteral("Are You Sleeping (Round).mid")),
                              true);
}

// The start of a road: the window maximised and the example opened; false, with the fault
// in faults, where the example did not open.
inline bool openExampleMaximised(MainWindow* window, QStringList& faults)
{
    if (!waitMaximized(window))
        faults << "the window was not maximised at the start";
    if (openExample(window))
        return true;
    faults << "the example did not open";
    return false;
}

} // namespace windowsteps
