// The course dialog and its exercise cells on a seeded data folder: the table's shape with
// its header span and blank fillers, the completeness and the average of a user's progress,
// the stored user, size and scroll position, the cells' tool tips, reset action, presses
// and colours in both rating modes, the press on the book picture, the wider cells of the
// Dutch course, and pictures of the dialog.
#include "course/CourseZeltaDlg.h"

#include "course/CCourse.h"
#include "course/CCourseList.h"
#include "course/CourseZeltaCellWidget.h"
#include "course/GradeWidget.h"
#include "foundation/SizeHintWidget.h"
#include "foundation/appconsts.h"
#include "kernel/CKernel.h"
#include "panels/CompletenessWidget.h"
#include "shell/CGui.h"
#include "sound/CSoundManager.h"

#include "support/coursefixture.h"
#include "support/fakesoundworkers.h"
#include "support/kerneltest.h"
#include "support/namedchild.h"
#include "support/widgettest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace widgettest;

namespace {

const QString kUser = QStringLiteral("Standard");

// A take's rating whose error is totalError (the built-in course shows total errors).
CCourseExState worked(double totalError,
                      const QDateTime& date = QDateTime(QDate(2024, 1, 5), QTime(12, 0), Qt::UTC))
{
    CCourseExState s;
    s.worked = true;
    s.date = date;
    s.rating.completeness = 1.0;
    s.rating.meanError = totalError;
    s.rating.totalError = totalError;
    return s;
}

// Receives the web addresses that the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class TestCourseZeltaDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tableShape();
    void summary_data();
    void summary();
    void summaryCountsOnlyRatedExercisesOfTheCourse();
    void storedSettings();
    void scrollGlidesToStoredPosition_data();
    void scrollGlidesToStoredPosition();
    void cellStates_data();
    void cellStates();
    void cellPresses_data();
    void cellPresses();
    void choosingAnExercise();
    void bookPicture();
    void dialogPictures();
    void dutchCellsAreWider();

private:
    CCourse* course() const { return m_kernel->findCourse(g_courseId); }
    void setMode(int mode);
    void seed(const QString& user, const QString& exId, const CCourseExState& state);
    QString exId(int index) const { return course()->getExercises()[size_t(index)].id; }
    CourseZeltaCellWidget* cellOf(const CourseZeltaDlg& dlg, const QString& id) const;

    std::unique_ptr<CKernel> m_kernel;
    std::unique_ptr<CGui> m_gui;
};

void TestCourseZeltaDlg::initTestCase()
{
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_gui = std::make_unique<CGui>();
    m_kernel->setGuiServices(m_gui.get());
}

void TestCourseZeltaDlg::init()
{
    setMode(gradeModeStars);
    m_kernel->getCourseList()->clearCurrExercise();
    QSettings().remove(QStringLiteral("gui"));
    for (const QString& user : course()->getUsers()) {
        QString error;
        QVERIFY2(course()->removeUser(user, error), qPrintable(error));
    }
}

void TestCourseZeltaDlg::cleanupTestCase()
{
    m_kernel->setGuiServices(nullptr);
    m_gui.reset();
    m_kernel.reset();
}

void TestCourseZeltaDlg::setMode(int mode)
{
    CGuiConfig config;
    config.ratingMode = mode;
    m_gui->setGuiConfig(config);
}

void TestCourseZeltaDlg::seed(const QString& user, const QString& id, const CCourseExState& state)
{
    QString error;
    if (!course()->setExState(user, id, state, error))
        qFatal("cannot seed: %s", qPrintable(error));
}

CourseZeltaCellWidget* TestCourseZeltaDlg::cellOf(const CourseZeltaDlg& dlg,
                                                  const QString& id) const
{
    for (CourseZeltaCellWidget* cell : dlg.getCells())
        if (cell->getExId() == id)
            return cell;
    qFatal("no cell %s", qPrintable(id));
}

void TestCourseZeltaDlg::tableShape()
{
    CourseZeltaDlg dlg(nullptr);
    const QTableWidget* table = namedChild<QTableWidget>(dlg, "tabCourse");
    const std::vector<CCourseChapter> chapters = course()->getChapters();
    const std::vector<CCourseExercise> exercises = course()->getExercises();
    const int chapterCount = int(chapters.size());
    int maxEx = 0;
    for (int i = 0; i < chapterCount; ++i)
        maxEx = std::max(maxEx, course()->getChapterExCount(i));
    QCOMPARE(chapterCount, 21);
    QCOMPARE(maxEx, 6);

    QCOMPARE(table->rowCount(), chapterCount + 1);
    QCOMPARE(table->columnCount(), maxEx + 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Übungsinhalt"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral(" Buchseite "));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Übungen"));
    QCOMPARE(table->columnSpan(0, 2), maxEx);
    QCOMPARE(table->item(0, 2)->background().color(), QColor(200, 200, 200));
    QCOMPARE(table->item(0, 2)->font().pixelSize(), 15);
    // The header row is 27 pixels high unless the desktop font asks more of every row; it
    // always holds its text.
    const QFontMetrics headerMetrics(table->item(0, 2)->font());
    QCOMPARE(table->rowHeight(0), std::max(27, table->verticalHeader()->minimumSectionSize()));
    QVERIFY(table->rowHeight(0) >= headerMetrics.height());

    // Every exercise in its chapter's row, in order, numbered from 1; the rest blank
    // fillers of the cell size.
    QCOMPARE(int(dlg.getCells().size()), int(exercises.size()));
    const QSize cellSize = CourseZeltaCellWidget::getCellSize();
    QCOMPARE(cellSize, QSize(70, 40));
    int fillers = 0;
    for (int i = 0; i < chapterCount; ++i) {
        QCOMPARE(table->item(i + 1, 0)->text(), chapters[size_t(i)].desc);
        QCOMPARE(table->item(i + 1, 1)->text(), chapters[size_t(i)].info);
        int first = 0, last = 0;
        course()->getChapterRange(i, first, last);
        for (int c = 2; c < maxEx + 2; ++c) {
            QWidget* w = table->cellWidget(i + 1, c);
            QVERIFY(w);
            const int e = first + c - 2;
            if (e <= last) {
                auto* cell = qobject_cast<CourseZeltaCellWidget*>(w);
                QVERIFY(cell);
                QCOMPARE(cell->getExId(), exercises[size_t(e)].id);
            } else {
                QVERIFY(qobject_cast<SizeHintWidget*>(w));
                QCOMPARE(w->sizeHint(), cellSize);
                ++fillers;
            }
        }
    }
    QCOMPARE(fillers, chapterCount * maxEx - int(exercises.size()));
    QCOMPARE(table->minimumWidth(), cellSize.width() * maxEx + 230);
}

void TestCourseZeltaDlg::summary_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<double>>("errors"); // total errors of the first exercises
    QTest::addColumn<bool>("foreign");         // plus an entry of an id the course lacks
    QTest::addColumn<double>("completeness");
    QTest::addColumn<double>("average");

    // Stars fall from 5 at error 0 to 1.5 at 0.5; grades rise from 1.0 to 4.5.
    QTest::newRow("nothing worked")
        << int(gradeModeStars) << QList<double>{} << false << 0.0 << -1.0;
    QTest::newRow("two, stars") << int(gradeModeStars) << QList<double>{0.0, 0.5} << false << 0.02
                                << 3.25;
    QTest::newRow("two, grades") << int(gradeModeMark) << QList<double>{0.0, 0.5} << false << 0.02
                                 << 2.75;
    QTest::newRow("foreign id left out")
        << int(gradeModeStars) << QList<double>{0.0} << true << 0.01 << 5.0;
    QTest::newRow("only a foreign id")
        << int(gradeModeStars) << QList<double>{} << true << 0.0 << -1.0;
}

void TestCourseZeltaDlg::summary()
{
    QFETCH(int, mode);
    QFETCH(QList<double>, errors);
    QFETCH(bool, foreign);
    setMode(mode);
    course()->getUsers();
    for (int i = 0; i < errors.size(); ++i)
        seed(kUser, exId(i), worked(errors[i]));
    if (foreign)
        seed(kUser, QStringLiteral("ex_99_99"), worked(0.0));

    CourseZeltaDlg dlg(nullptr);
    const auto* bar = namedChild<CompletenessWidget>(dlg, "wiCompleteness");
    const auto* grade = namedChild<GradeWidget>(dlg, "wiGrade");
    QCOMPARE(bar->getCount(), 100);
    QTEST(bar->getCompleteness(), "completeness");
    QTEST(grade->getValue(), "average");
    QCOMPARE(grade->getMode(), mode);
}

void TestCourseZeltaDlg::summaryCountsOnlyRatedExercisesOfTheCourse()
{
    // A course that shows mean errors, where a take without a rated tone has no grade.
    // (The application name holds a "/": the default template names no existing folder.)
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/course-XXXXXX"));
    QVERIFY(dir.isValid());
    const std::unique_ptr<CCourse> small = coursefixture::courseFrom(dir);
    CCourseProgress progress;
    const auto add = [&progress](const QString& id, double meanError) {
        progress.exIds.push_back(id);
        progress.states.push_back(coursefixture::workedState(meanError, 1));
    };
    double completeness = 0.0, average = 0.0;

    add(QStringLiteral("ex_01_01"), -1.0);
    CourseZeltaDlg::calcSummary(*small, progress, gradeModeStars, completeness, average);
    QCOMPARE(completeness, 0.25);
    QCOMPARE(average, -1.0);

    add(QStringLiteral("ex_01_02"), 0.5);
    add(QStringLiteral("ex_07_01"), 0.0); // not in this course
    CourseZeltaDlg::calcSummary(*small, progress, gradeModeMark, completeness, average);
    QCOMPARE(completeness, 0.5);
    QCOMPARE(average, 4.5);
}

void TestCourseZeltaDlg::storedSettings()
{
    // The stored user's folder is gone: the first user is current and is stored on close,
    // with the size and the scroll position.
    QString error;
    QVERIFY(course()->addUser(QStringLiteral("Anna"), error));
    QVERIFY(course()->addUser(QStringLiteral("Bert"), error));
    QSettings().setValue(g_keyGuiCourseZeltaUser, QStringLiteral("Gone"));
    const QString prefix = QStringLiteral("gui/dialogs/CourseZeltaDlg/");
    {
        CourseZeltaDlg dlg(nullptr);
        QCOMPARE(dlg.getCurrUser(), QStringLiteral("Anna"));
        const auto* combo = namedChild<QComboBox>(dlg, "cbUser");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("Anna"));
        QVERIFY(combo->font().italic());
        // No stored size: 1150 wide unless the screen is narrower.
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(dlg.width(), std::min(avail.width(), 1150));
        QVERIFY(dlg.height() <= avail.height());
        dlg.resize(700, 500);
    }
    QSettings settings;
    QCOMPARE(settings.value(g_keyGuiCourseZeltaUser).toString(), QStringLiteral("Anna"));
    QVERIFY(settings.value(prefix + "geometry").toByteArray().size() > 0);
    QCOMPARE(settings.value(prefix + "tableScroll").type(), QVariant::Int);

    // An existing stored user is taken; choosing another one in the combo is stored.
    settings.setValue(g_keyGuiCourseZeltaUser, QStringLiteral("Bert"));
    {
        CourseZeltaDlg dlg(nullptr);
        QCOMPARE(dlg.size(), QSize(700, 500));
        QCOMPARE(dlg.getCurrUser(), QStringLiteral("Bert"));
        namedChild<QComboBox>(dlg, "cbUser")->setCurrentIndex(0);
        QCOMPARE(dlg.getCurrUser(), QStringLiteral("Anna"));
    }
    QCOMPARE(QSettings().value(g_keyGuiCourseZeltaUser).toString(), QStringLiteral("Anna"));
}

void TestCourseZeltaDlg::scrollGlidesToStoredPosition_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("inside the range") << 5;
    QTest::newRow("beyond the range") << 100000;
}

void TestCourseZeltaDlg::scrollGlidesToStoredPosition()
{
    QFETCH(int, stored);
    QSettings().setValue(QStringLiteral("gui/dialogs/CourseZeltaDlg/tableScroll"), stored);
    CourseZeltaDlg dlg(nullptr);
    dlg.resize(900, 500);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QScrollBar* bar = namedChild<QTableWidget>(dlg, "tabCourse")->verticalScrollBar();
    QVERIFY(bar->maximum() > 5);
    QCOMPARE(bar->value(), 0); // opens at the top
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), std::min(stored, bar->maximum()), 10000);
}

void TestCourseZeltaDlg::cellStates_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("isWorked");
    QTest::addColumn<bool>("isOpen");
    QTest::addColumn<QString>("tip"); // after the bold name
    QTest::addColumn<QColor>("box");  // inside the box, below the stars and texts

    const QString open = QStringLiteral("<br>(Übung ist gerade geöffnet)");
    QTest::newRow("unworked, stars") << int(gradeModeStars) << false << false
                                     << QStringLiteral("unbearbeitet") << QColor(217, 217, 255);
    QTest::newRow("unworked, grades") << int(gradeModeMark) << false << false
                                      << QStringLiteral("unbearbeitet") << QColor(200, 200, 255);
    QTest::newRow("unworked, open")
        << int(gradeModeMark) << false << true << QStringLiteral("unbearbeitet") + open
        << QColor(200, 200, 255);
    QTest::newRow("worked, stars") << int(gradeModeStars) << true << false
                                   << QStringLiteral("5.0 von 5 Sternen") << QColor(239, 247, 255);
    // Grade 1.0: 70 % white and 30 % green.
    QTest::newRow("worked, grades") << int(gradeModeMark) << true << false
                                    << QStringLiteral("sehr gut (1.0)") << QColor(178, 255, 178);
    QTest::newRow("worked, open") << int(gradeModeMark) << true << true
                                  << QStringLiteral("sehr gut (1.0)") + open
                                  << QColor(178, 255, 178);
}

void TestCourseZeltaDlg::cellStates()
{
    QFETCH(int, mode);
    QFETCH(bool, isWorked);
    QFETCH(bool, isOpen);
    QFETCH(QString, tip);
    QFETCH(QColor, box);
    setMode(mode);
    course()->getUsers();
    const QString id = exId(1);
    if (isWorked)
        seed(kUser, id, worked(0.0));
    if (isOpen)
        m_kernel->getCourseList()->setCurrExercise(CCourseExRef{g_courseId, kUser, id});

    CourseZeltaDlg dlg(nullptr);
    CourseZeltaCellWidget* cell = cellOf(dlg, id);
    const QString name = course()->getExercises()[1].name;
    QCOMPARE(cell->toolTip(), QStringLiteral("<p style='white-space:pre'><font size=4><b>") + name
                                  + QStringLiteral("</b></font><br>") + tip
                                  + QStringLiteral("</p>"));
    QCOMPARE(cell->getResetAction()->isEnabled(), isWorked);
    QCOMPARE(cell->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(cell->contextMenuPolicy(), Qt::ActionsContextMenu);

    cell->resize(CourseZeltaCellWidget::getCellSize());
    const QImage image = grabImage(cell);
    QString why;
    // The 3-pixel margin is orange exactly for the open exercise.
    const QColor corner = pixel(image, 1, 1);
    QVERIFY2(isNearColour(corner, QColor(255, 200, 0), 2) == isOpen, qPrintable(corner.name()));
    QVERIFY2(isAreaColour(image, QRect(6, 34, 3, 2), box, 8, &why), qPrintable(why));

    // The same user with another exercise open: not this cell's.
    m_kernel->getCourseList()->setCurrExercise(
        CCourseExRef{g_courseId, QStringLiteral("Anna"), id});
    cell->updateState();
    QVERIFY(!cell->toolTip().contains(QStringLiteral("geöffnet")));
}

void TestCourseZeltaDlg::cellPresses_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("isOpen");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("left") << int(Qt::LeftButton) << false << true;
    QTest::newRow("left on the open one") << int(Qt::LeftButton) << true << true;
    QTest::newRow("right") << int(Qt::RightButton) << false << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << true << false;
}

void TestCourseZeltaDlg::cellPresses()
{
    QFETCH(int, button);
    QFETCH(bool, isOpen);
    QFETCH(bool, emitted);
    course()->getUsers();
    const QString id = exId(4);
    seed(kUser, id, worked(0.2));
    if (isOpen)
        m_kernel->getCourseList()->setCurrExercise(CCourseExRef{g_courseId, kUser, id});
    CourseZeltaDlg dlg(nullptr);
    CourseZeltaCellWidget* cell = cellOf(dlg, id);
    QSignalSpy clicked(cell, &CourseZeltaCellWidget::si_exClicked);
    QSignalSpy reset(cell, &CourseZeltaCellWidget::si_exReset);

    sendMousePress(cell, QPoint(20, 20), Qt::MouseButton(button));
    QCOMPARE(clicked.count(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(clicked.first(), QVariantList({id, isOpen}));

    // The context menu's action reports the exercise with the same open flag.
    disconnect(cell, &CourseZeltaCellWidget::si_exReset, &dlg, nullptr);
    cell->getResetAction()->trigger();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(reset.first(), QVariantList({id, isOpen}));
}

void TestCourseZeltaDlg::choosingAnExercise()
{
    QString error;
    QVERIFY(course()->addUser(QStringLiteral("Anna"), error));
    QSettings().setValue(g_keyGuiCourseZeltaUser, QStringLiteral("Anna"));
    const QString id = exId(7);
    {
        CourseZeltaDlg dlg(nullptr);
        sendMousePress(cellOf(dlg, id), QPoint(10, 10));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CCourseExRef ref;
        dlg.getResult(ref);
        QCOMPARE(ref, (CCourseExRef{g_courseId, QStringLiteral("Anna"), id}));
    }
    // The exercise open already: the dialog closes without a choice.
    m_kernel->getCourseList()->setCurrExercise(
        CCourseExRef{g_courseId, QStringLiteral("Anna"), id});
    CourseZeltaDlg dlg(nullptr);
    dlg.setResult(QDialog::Accepted);
    sendMousePress(cellOf(dlg, id), QPoint(10, 10));
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    CCourseExRef ref;
    dlg.getResult(ref);
    QVERIFY(ref.courseId.isEmpty());
}

void TestCourseZeltaDlg::bookPicture()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    CourseZeltaDlg dlg(nullptr);
    QLabel* picture = namedChild<QLabel>(dlg, "lbBookImg");
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
    sendMousePress(picture, QPoint(5, 5), Qt::RightButton);
    sendMousePress(namedChild<QLabel>(dlg, "label"), QPoint(5, 5));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(g_courseBookUrl)});
}

void TestCourseZeltaDlg::dialogPictures()
{
    QString error;
    QVERIFY(course()->addUser(QStringLiteral("Anna"), error));
    QSettings().setValue(g_keyGuiCourseZeltaUser, QStringLiteral("Anna"));
    const double errors[] = {0.0, 0.1, 0.35, 0.6, 0.9, 0.05, 0.2};
    for (int i = 0; i < 7; ++i)
        seed(QStringLiteral("Anna"), exId(i),
             worked(errors[i], QDateTime(QDate(2024, 3, 1 + i), QTime(9, 0), Qt::UTC)));
    m_kernel->getCourseList()->setCurrExercise(
        CCourseExRef{g_courseId, QStringLiteral("Anna"), exId(5)});
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    for (int mode : {int(gradeModeStars), int(gradeModeMark)}) {
        setMode(mode);
        CourseZeltaDlg dlg(nullptr);
        dlg.resize(1150, 670);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QString file = mode == gradeModeStars ? QStringLiteral("coursezeltadlg_stars.png")
                                                    : QStringLiteral("coursezeltadlg_grades.png");
        QVERIFY(widgettest::savePicture(grabImage(&dlg), QDir(dir).filePath(file)));
    }
}

void TestCourseZeltaDlg::dutchCellsAreWider()
{
    // Dutch words are longer; the fillers and the table's width follow the cells.
    QCOMPARE(CourseZeltaCellWidget::getCellSize(QStringLiteral("nl")), QSize(80, 40));
    QCOMPARE(CourseZeltaCellWidget::getCellSize(QStringLiteral("de")), QSize(70, 40));
    QCOMPARE(CourseZeltaCellWidget::getCellSize(QStringLiteral("en")), QSize(70, 40));
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestCourseZeltaDlg test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_coursezeltadlg.moc"
