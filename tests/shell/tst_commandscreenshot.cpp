// The main window's commands on a real X server: the test runs itself again on a virtual X
// server of its own with a window manager, starts the program with a score in practice, opens each
// menu in turn (closing it again from a timer) and photographs it, and photographs the tool bars,
// into the build's "test-output" folder: commands-menu-<n>-<title>.png, commands-toolbars.png and
// commands-window.png. Each picture must hold its menu or bar.

#include "kernel/CKernel.h"
#include "programdriver.h"
#include "support/kerneltest.h"
#include "support/virtualx.h"

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolBar>

using namespace programdriver;

namespace {

constexpr char kChildVariable[] = "QUORILO_COMMANDSHOT_CHILD";
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

App* s_app = nullptr;

QString outputDir()
{
    return QStringLiteral(QUORILO_BINARY_DIR "/test-output");
}

// A template of three voices, the first with chords, and a rated take in score mode.
void practiseWithScore()
{
    CSongDoc& doc = *g_pKernel->getSongDoc();
    CSongTemplate t;
    for (int i = 0; i < 3; ++i) {
        t.voiceNames.push_back(QStringLiteral("Stimme %1").arg(i + 1));
        t.voiceChannels.push_back(i);
        t.voiceMaps.emplace_back();
        t.voiceLyrics.emplace_back();
        t.voicePartCounts.push_back(i == 0 ? 2 : 1);
        t.voiceStaffIdA.push_back(0);
        t.voiceStaffIdB.push_back(0);
        t.voiceStaffTransp.push_back(0);
    }
    doc.setTemplate(t, 0, 0);
    g_pKernel->setPractMode(CSongDoc::modeSpec);
    CRecordRating& rating = doc.getCurrRec()->rating;
    rating.completeness = 0.62;
    rating.meanError = 0.23;
    rating.calcTotalError();
}

QString fileTitle(const QString& menuTitle)
{
    QString t = menuTitle;
    t.remove('&');
    return t;
}

} // namespace

class TestCommandScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void menusAndToolBars();
};

void TestCommandScreenshot::menusAndToolBars()
{
    QVERIFY(QDir().mkpath(outputDir()));
    QStringList taken;
    QStringList problems;
    QString why;

    const auto photographArea = [&](const QString& name, const QRect& area) {
        const QString file = outputDir() + '/' + name;
        QFile::remove(file);
        if (!virtualx::photograph(file, &why, area.adjusted(-4, -4, 4, 4))) {
            problems << name + ": " + why;
            return;
        }
        const QImage part(file);
        // The picture holds something drawn, not the X root's black.
        if (virtualx::coveredShare(part, part.rect().adjusted(4, 4, -4, -4)) < 0.95)
            problems << name + ": empty";
        taken << name;
    };

    markFirstStartDone();
    const RunLog log = runProgram(
        *s_app,
        [&](MainWindow* window) {
            practiseWithScore();
            window->on_update();
            auto* poll = new QTimer(window);
            poll->setInterval(50);
            int ticks = 0;
            QObject::connect(poll, &QTimer::timeout, window, [&, window, poll]() mutable {
                // Wait for the window manager to maximise the window (at most 3 s).
                if (window->frameGeometry().width() < window->screen()->availableSize().width()
                    && ++ticks < 60)
                    return;
                poll->stop();
                QTest::qWait(300);
                photographArea(QStringLiteral("commands-window.png"), window->frameGeometry());

                QRect bars;
                for (QToolBar* bar : window->findChildren<QToolBar*>())
                    if (bar->isVisible() && window->toolBarArea(bar) == Qt::TopToolBarArea)
                        bars |= QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
                photographArea(QStringLiteral("commands-toolbars.png"), bars);

                int n = 0;
                for (QAction* entry : window->menuBar()->actions()) {
                    QMenu* menu = entry->menu();
                    if (!menu)
                        continue;
                    ++n;
                    // The menu opens as a click would open it; a timer closes it again.
                    window->menuBar()->setActiveAction(entry);
                    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 5000);
                    QTest::qWait(300);
                    photographArea(QStringLiteral("commands-menu-%1-%2.png")
                                       .arg(n)
                                       .arg(fileTitle(entry->text())),
                                   menu->geometry());
                    QTimer::singleShot(0, menu, &QMenu::close);
                    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 5000);
                }
                // The score made the project modified: no save question.
                QTimer::singleShot(0, window, &MainWindow::closeWithoutAsking);
            });
            poll->start();
        },
        {}, {}, 120000);

    QCOMPARE(log.exitCode, 0);
    QVERIFY2(log.modalTexts.isEmpty(), qPrintable(log.modalTexts.join('\n')));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    QCOMPARE(taken.size(), 2 + 6);
}

int main(int argc, char** argv)
{
    return runPhotographed<TestCommandScreenshot>(argc, argv, kChildVariable,
                                                  QSize(kScreenWidth, kScreenHeight), &s_app);
}

#include "tst_commandscreenshot.moc"
