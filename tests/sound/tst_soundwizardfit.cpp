// The sound set-up wizard on small screens and at large text: the test runs itself again on
// virtual X servers of their own with a window manager, at 1024 x 600 with 100, 125 and 150 %
// text (QT_FONT_DPI 96, 120, 144), at 800 x 600 with 125 % and, as a roomy screen, at
// 1280 x 1024 with 100 %, with the program's English catalogue. The wizard opens over a
// maximised window, as the program opens it, once as the first start's set-up and once as a
// later one with the calibration, and is walked through all its pages by clicks on its
// buttons (the calibration pages' actions run on a stand-in engine). On every page, from the
// geometry the window manager and the layout gave it:
// - the dialog's frame lies within the screen's available area;
// - every shown button of the wizard (Go Back, Continue, Done, Cancel, Help) lies whole
//   inside the dialog and the available area, and nothing covers it;
// - every label and button of the page shows its whole text, and nothing of the page reaches
//   beyond its right edge; what is lower than the page's rows is reached by its scroll bar;
// - the page's scroll bar shows only where the page's content is higher than the page, and
//   on the roomy screen no page scrolls.
// Pictures of the screen with each page:
// test-output/soundwizardfit-<screen>-<run>-<step>-<page>.png.
#include "sound/SoundWizardDlg.h"

#include "foundation/CCatalogues.h"
#include "kernel/CRecogSettManager.h"

#include "support/fakesoundwizard.h"
#include "support/virtualx.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <iterator>
#include <memory>

namespace {

constexpr char kChildVariable[] = "QUORILO_WIZARDFIT_CHILD";
constexpr char kScreenVariable[] = "QUORILO_WIZARDFIT_SCREEN";

struct Screen
{
    const char* name;
    QSize size;
    int fontDpi;
    // Every page shows whole, without scrolling.
    bool roomy;
};

const Screen kScreens[] = {
    {"1024x600-100", {1024, 600}, 96, false},  {"1024x600-125", {1024, 600}, 120, false},
    {"1024x600-150", {1024, 600}, 144, false}, {"800x600-125", {800, 600}, 120, false},
    {"1280x1024-100", {1280, 1024}, 96, true},
};

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// A click through the window system's entry, as the X server's mouse events come in, in the
// middle of the button's text (with its mark). It is handled when it returns.
void click(QWidget* w)
{
    const QPoint at = w->mapTo(
        w->window(), QPoint(std::min(w->width(), w->sizeHint().width()) / 2, w->height() / 2));
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, at);
}

// What a singer would not see of the current page: faults said as such, with the rectangles.
QStringList checkPage(SoundWizardDlg& dlg, const Screen& screen)
{
    QStringList faults;
    QWizardPage* page = dlg.currentPage();
    const QString where = QStringLiteral("%1, page %2").arg(screen.name, page->objectName());
    const QRect available = dlg.screen()->availableGeometry();
    const QRect frame = dlg.frameGeometry();
    if (!available.contains(frame))
        faults << QStringLiteral("%1: the dialog's frame %2 is not within the screen's "
                                 "available area %3")
                      .arg(where, rectText(frame), rectText(available));

    const QRect inside = globalRect(&dlg);
    for (QWizard::WizardButton which :
         {QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton, QWizard::FinishButton,
          QWizard::CancelButton, QWizard::HelpButton}) {
        QAbstractButton* button = dlg.button(which);
        if (!button || !button->isVisible())
            continue;
        const QRect r = globalRect(button);
        const QString name = QString(button->text()).remove('&');
        if (!inside.contains(r) || !available.contains(r))
            faults << QStringLiteral("%1: the button \"%2\" at %3 is not whole inside the dialog "
                                     "%4 on the screen's available area %5")
                          .arg(where, name, rectText(r), rectText(inside), rectText(available));
        if (button->visibleRegion() != QRegion(button->rect()))
            faults << QStringLiteral("%1: the button \"%2\" is covered, only %3 of it shows")
                          .arg(where, name, rectText(button->visibleRegion().boundingRect()));
    }

    // The page's rows: the scroll area's view where the page scrolls, else the page.
    auto* scroll = page->findChild<QScrollArea*>();
    QWidget* rows = scroll ? scroll->viewport() : page;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
            continue;
        const QString problem = widgettest::clipProblem(w);
        if (!problem.isEmpty())
            faults << where + ": " + problem;
        const QRect r(w->mapTo(page, QPoint()) - rows->mapTo(page, QPoint()), w->size());
        if (r.right() > rows->width() - 1 || (!scroll && r.bottom() > rows->height() - 1))
            faults << QStringLiteral("%1: %2 at %3 reaches out of the page's rows 0,0 %4x%5")
                          .arg(where, w->objectName(), rectText(r))
                          .arg(rows->width())
                          .arg(rows->height());
    }
    if (scroll) {
        // The height the content needs at the page's whole width, without the bar.
        const QWidget* content = scroll->widget();
        const int width = scroll->width();
        const int needed =
            std::max(content->minimumSizeHint().height(),
                     content->hasHeightForWidth() ? content->heightForWidth(width) : 0);
        const bool bar = scroll->verticalScrollBar()->isVisible();
        if (bar && (screen.roomy || needed <= scroll->height()))
            faults << QStringLiteral("%1: the page scrolls, though its content needs %2 px of "
                                     "its %3 px")
                          .arg(where)
                          .arg(needed)
                          .arg(scroll->height());
        if (!bar && content->height() > scroll->viewport()->height())
            faults << QStringLiteral("%1: the content of %2 px is cut to %3 px without a scroll "
                                     "bar")
                          .arg(where)
                          .arg(content->height())
                          .arg(scroll->viewport()->height());
    }
    return faults;
}

} // namespace

class TestSoundWizardFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPageFitsTheScreen_data();
    void everyPageFitsTheScreen();
    void cleanupTestCase();

private:
    const Screen* m_screen = nullptr;
    std::unique_ptr<CCatalogues> m_catalogues;
    std::unique_ptr<QMainWindow> m_window;
};

void TestSoundWizardFit::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const int index = qEnvironmentVariableIntValue(kScreenVariable);
    QVERIFY(index >= 0 && index < int(std::size(kScreens)));
    m_screen = &kScreens[index];
    QCOMPARE(QGuiApplication::primaryScreen()->size(), m_screen->size);
    QVERIFY(QDir().mkpath(widgettest::testOutputDir()));
    QDir output(widgettest::testOutputDir());
    for (const QString& old : output.entryList(
             {QStringLiteral("soundwizardfit-%1-*.png").arg(QLatin1String(m_screen->name))},
             QDir::Files))
        output.remove(old);
    m_catalogues = std::make_unique<CCatalogues>(
        QStringLiteral("en"), QStringLiteral(QUORILO_BINARY_DIR "/bin/translations"));
    QVERIFY(m_catalogues->getLoaded().contains("Quorilo_en"));
    // The program's window, maximised, over which the wizard opens.
    m_window = std::make_unique<QMainWindow>();
    m_window->setCentralWidget(new QWidget);
    m_window->showMaximized();
    QString why;
    QVERIFY2(virtualx::settle(m_window.get(), &why), qPrintable(why));
    // The window manager has shown and framed it.
    QVERIFY(m_window->windowHandle()->isExposed());
    QVERIFY(m_window->frameGeometry().size() != m_window->size());
}

void TestSoundWizardFit::cleanupTestCase()
{
    m_window.reset();
    m_catalogues.reset();
}

void TestSoundWizardFit::everyPageFitsTheScreen_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::newRow("first") << true;
    QTest::newRow("later") << false;
}

void TestSoundWizardFit::everyPageFitsTheScreen()
{
    QFETCH(bool, firstRun);
    const Screen& screen = *m_screen;
    CRecogSettManager manager;
    FakeWizardCallers callers;
    const std::unique_ptr<SoundWizardDlg> owned = callers.make(manager, firstRun, m_window.get());
    SoundWizardDlg& dlg = *owned;
    // The sound devices do not change during the test, and every page change lists them
    // anyway: the dialog's refresh every 2 s, which lists the system's sound devices on the GUI
    // thread, is stopped. On a busy machine one listing took longer than the period, so that
    // the GUI thread did little else and a page took minutes.
    for (QTimer* refresh : dlg.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        refresh->stop();
    dlg.show();
    QString why;
    QVERIFY2(virtualx::settle(&dlg, &why), qPrintable(why));
    // The window manager has shown and framed it.
    QVERIFY(dlg.windowHandle()->isExposed());
    QVERIFY(dlg.frameGeometry().size() != dlg.size());

    QStringList faults;
    QStringList seen;
    const QString run = firstRun ? QStringLiteral("first") : QStringLiteral("later");
    const auto look = [&] {
        QWizardPage* page = dlg.currentPage();
        seen << page->objectName();
        if (!virtualx::settle(&dlg, &why))
            faults << QStringLiteral("%1, page %2: the dialog did not settle: %3")
                          .arg(screen.name, page->objectName(), why);
        qInfo().noquote() << screen.name << run << page->objectName() << "frame"
                          << rectText(dlg.frameGeometry()) << "available"
                          << rectText(dlg.screen()->availableGeometry());
        faults << checkPage(dlg, screen);
        const QString file = widgettest::testOutputDir()
                             + QStringLiteral("/soundwizardfit-%1-%2-%3-%4.png")
                                   .arg(QLatin1String(screen.name), run)
                                   .arg(seen.size(), 2, 10, QLatin1Char('0'))
                                   .arg(page->objectName());
        if (!virtualx::photograph(file, &why))
            faults << why;
    };
    const auto child = [&](const char* name) {
        auto* w = dlg.findChild<QAbstractButton*>(QLatin1String(name));
        if (!w)
            qFatal("no button %s", name);
        return w;
    };

    // Continue page by page; on the calibration pages the page's action first runs and
    // stops, and the calibration choice is Yes.
    for (int step = 0; step < 20; ++step) {
        look();
        const QString page = dlg.currentPage()->objectName();
        if (page == QLatin1String("pageCalibr")) {
            click(child("rbCalibrYes"));
        } else if (page == QLatin1String("pageMidiOutCalibr")
                   || page == QLatin1String("pageWaveOutCalibr")
                   || page == QLatin1String("pageWaveInCalibr1")) {
            QAbstractButton* action =
                child(page == QLatin1String("pageMidiOutCalibr")   ? "buMidiOutCalibr"
                      : page == QLatin1String("pageWaveOutCalibr") ? "buWaveOutCalibr"
                                                                   : "buWaveInCalibrSync");
            click(action);
            click(action);
        } else if (page == QLatin1String("pageWaveInCalibr0")) {
            click(child("buWaveInCalibrRec"));
            callers.engine.finishRecording();
        }
        QAbstractButton* next = dlg.button(QWizard::NextButton);
        if (!next->isVisible())
            break;
        QVERIFY2(next->isEnabled(), qPrintable(page));
        click(next);
        QVERIFY2(dlg.currentPage()->objectName() != page, qPrintable(page));
    }
    QAbstractButton* done = dlg.button(QWizard::FinishButton);
    QVERIFY(done->isVisible() && done->isEnabled());
    click(done);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));

    qInfo().noquote() << "pages:" << seen.join(' ');
    QCOMPARE(seen.size(), firstRun ? 8 : 11);
    for (const QString& fault : qAsConst(faults))
        qInfo().noquote() << "FAULT" << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults on %2, listed above")
                                              .arg(faults.size())
                                              .arg(QLatin1String(screen.name))));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable)) {
        int failed = 0;
        for (int i = 0; i < int(std::size(kScreens)); ++i) {
            qputenv(kScreenVariable, QByteArray::number(i));
            // The text scale of the screen, as the desktop sets it.
            qputenv("QT_FONT_DPI", QByteArray::number(kScreens[i].fontDpi));
            failed += virtualx::rerun(argc, argv, kChildVariable, kScreens[i].size, true) != 0;
        }
        return failed;
    }
    QApplication app(argc, argv);
    TestSoundWizardFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundwizardfit.moc"
