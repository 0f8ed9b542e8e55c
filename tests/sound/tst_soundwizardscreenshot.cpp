// Every page of the sound set-up wizard on a real X server: the test runs itself again on a
// virtual X server of its own, shows each page of a first run and of a later run, in German and
// with the build's English catalogues, checks that no text is cut off, and writes a picture of
// each into the build's "test-output/soundwizard-x11" folder (<run>_<id>_<page>.png, the English
// ones with the prefix "en_").
#include "sound/SoundWizardDlg.h"

#include "foundation/CCatalogues.h"
#include "foundation/widgettools.h"
#include "kernel/CRecogSettManager.h"

#include "support/fakesoundwizard.h"
#include "support/virtualx.h"
#include "support/widgettest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

constexpr char kChildVariable[] = "QUORILO_WIZARD_SCREENSHOT_CHILD";
} // namespace

class TestSoundWizardScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void everyPage_data();
    void everyPage();
    void outputList();
};

void TestSoundWizardScreenshot::everyPage_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<QString>("language");
    QTest::newRow("first") << true << "de";
    QTest::newRow("later") << false << "de";
    QTest::newRow("first, English") << true << "en";
    QTest::newRow("later, English") << false << "en";
}

void TestSoundWizardScreenshot::everyPage()
{
    QFETCH(bool, firstRun);
    QFETCH(QString, language);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output/soundwizard-x11");
    QVERIFY(QDir().mkpath(dir));
    // The catalogues as the program installs them from the build: Qt's own German ones
    // (the wizard's buttons) or the program's English ones.
    const CCatalogues catalogues(language, QStringLiteral(QUORILO_BINARY_DIR "/bin/translations"));
    QVERIFY(catalogues.getLoaded().contains(
        language == QLatin1String("de") ? "qtbase_de" : "Quorilo_" + language));

    CRecogSettManager manager;
    FakeWizardCallers callers;
    callers.calibrate = true;
    const std::unique_ptr<SoundWizardDlg> owned = callers.make(manager, firstRun);
    SoundWizardDlg& dlg = *owned;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QString run = (language == QLatin1String("de") ? QString() : language + '_')
                        + (firstRun ? QStringLiteral("first") : QStringLiteral("later"));
    int shots = 0;
    for (int id : dlg.pageIds()) {
        dlg.setStartId(id);
        dlg.restart();
        QCOMPARE(dlg.currentId(), id);
        QTest::qWait(100);
        QWizardPage* page = dlg.currentPage();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                continue;
            const QString problem = widgettest::clipProblem(w);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(page->objectName() + QStringLiteral(" ") + problem));
        }
        const QImage shot = dlg.grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(widgettest::savePicture(shot, QStringLiteral("%1/%2_%3_%4.png")
                                                  .arg(dir, run)
                                                  .arg(id, 2, 10, QLatin1Char('0'))
                                                  .arg(page->objectName())));
        ++shots;
    }
    QCOMPARE(shots, firstRun ? 13 : 11);
}

// The output list as it opens over the page: the default and the devices first, the
// sound system's plug-ins after a separator ("outputList.png").
void TestSoundWizardScreenshot::outputList()
{
    CRecogSettManager manager;
    FakeWizardCallers callers;
    const std::unique_ptr<SoundWizardDlg> owned = callers.make(manager, false);
    SoundWizardDlg& dlg = *owned;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* box = dlg.findChild<QComboBox*>(QStringLiteral("cbWaveOutDev"));
    QVERIFY(box);
    dlg.setStartId(
        getWizardPageId(&dlg, dlg.findChild<QWizardPage*>(QStringLiteral("pageWaveOut"))));
    dlg.restart();
    QCOMPARE(dlg.currentPage()->objectName(), QStringLiteral("pageWaveOut"));
    QCOMPARE(box->itemText(0), QStringLiteral("[Standardgerät]"));
    // No plug-in before the separator.
    for (int i = 1; i < box->count() && !box->itemText(i).isEmpty(); ++i)
        QVERIFY2(!box->itemText(i).contains(QStringLiteral("Filter")),
                 qPrintable(box->itemText(i)));
    box->showPopup();
    QWidget* popup = box->view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTest::qWait(300);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0).copy(
        dlg.frameGeometry().united(popup->frameGeometry()));
    box->hidePopup();
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output/soundwizard-x11");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(shot.save(dir + "/outputList.png"));
}

int main(int argc, char** argv)
{
    if (!virtualx::isChild(kChildVariable))
        return virtualx::rerun(argc, argv, kChildVariable, QSize(1280, 800), false);
    QApplication app(argc, argv);
    TestSoundWizardScreenshot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundwizardscreenshot.moc"
