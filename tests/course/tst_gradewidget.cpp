// The grade display: the mark background from green to red, the shaded frame of no
// rating, whole and half stars, the preferred width per mode, no repaint for the value
// already shown, and damaged values that show as no rating.
#include "course/GradeWidget.h"

#include "kernel/CRecordRating.h"
#include "shell/CGuiConfig.h"

#include "support/widgettest.h"

#include <QtTest>

#include <limits>

using namespace widgettest;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

bool isGold(const QColor& c)
{
    return c.red() > 200 && c.green() > 140 && c.green() < 225 && c.blue() < 110;
}

// The gold pixels in the left and right halves of star i (0..4) drawn at size 17 from x0.
QPair<int, int> goldInStar(const QImage& image, int x0, int i)
{
    const int size = 17;
    const int y0 = (26 - size) / 2;
    int left = 0, right = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = 0; x < size; ++x)
            if (isGold(pixel(image, x0 + i * size + x, y)))
                (x < size / 2 ? left : right)++;
    return {left, right};
}

} // namespace

class TestGradeWidget : public QObject
{
    Q_OBJECT

private slots:
    void markBackground_data();
    void markBackground();
    void unratedIsShaded();
    void starsWholeAndHalf_data();
    void starsWholeAndHalf();
    void preferredWidthPerMode();
    void equalValueDoesNotRepaint();
    void damagedValues_data();
    void damagedValues();
    void emptyWidgetPaintsNothing();
};

void TestGradeWidget::markBackground_data()
{
    QTest::addColumn<double>("mark");
    QTest::addColumn<QColor>("background"); // green to red at alpha 80, over white
    QTest::newRow("1.0 green") << 1.0 << QColor(175, 255, 175);
    QTest::newRow("3.0 halfway") << 3.0 << QColor(215, 215, 175);
    QTest::newRow("5.0 red") << 5.0 << QColor(255, 175, 175);
}

void TestGradeWidget::markBackground()
{
    QFETCH(double, mark);
    QFETCH(QColor, background);
    GradeWidget grade;
    grade.setMode(gradeModeMark);
    grade.setValue(mark);
    grade.resize(grade.sizeHint());
    const QImage image = grabImage(&grade);
    QVERIFY(isNearColour(pixel(image, 3, 3), background, 3));
    QVERIFY(isNearColour(pixel(image, grade.width() - 4, grade.height() - 4), background, 3));
    QCOMPARE(pixel(image, 0, 13), QColor(128, 128, 128));
}

void TestGradeWidget::unratedIsShaded()
{
    const QColor shaded(225, 225, 225); // black at alpha 30 over white
    for (int mode : {gradeModeStars, gradeModeMark}) {
        GradeWidget grade;
        grade.setMode(mode);
        grade.setValue(2.0);
        grade.setValue(-1.0); // back to no rating
        grade.resize(grade.sizeHint());
        QCOMPARE(grade.height(), 26);
        const QImage image = grabImage(&grade);
        QString why;
        QVERIFY2(isAreaColour(image, QRect(1, 1, grade.width() - 2, 24), shaded, 2, &why),
                 qPrintable(QStringLiteral("mode %1: %2").arg(mode).arg(why)));
    }
}

void TestGradeWidget::starsWholeAndHalf_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("stars"); // F full, H half, E empty
    QTest::newRow("2.5") << 2.5 << "FFHEE";
    QTest::newRow("2.7 rounds to half stars") << 2.7 << "FFHEE";
    QTest::newRow("2.8") << 2.8 << "FFFEE";
    QTest::newRow("0") << 0.0 << "EEEEE";
    QTest::newRow("5") << 5.0 << "FFFFF";
}

void TestGradeWidget::starsWholeAndHalf()
{
    QFETCH(double, value);
    QFETCH(QString, stars);
    GradeWidget grade;
    grade.setValue(value);
    grade.resize(grade.sizeHint());
    const QImage image = grabImage(&grade);
    // At the preferred width the stars are 17 pixels and start at the margin.
    const int x0 = 8;
    for (int i = 0; i < 5; ++i) {
        const auto [left, right] = goldInStar(image, x0, i);
        const QString seen = left > 10 && right > 10 ? "F" : (left > 10 && right < 3 ? "H" : "E");
        QVERIFY2(seen == stars.mid(i, 1) && (seen != "E" || left == 0),
                 qPrintable(QStringLiteral("star %1: gold %2 / %3").arg(i).arg(left).arg(right)));
    }
    // The number stands right of the stars.
    bool text = false;
    for (int x = x0 + 5 * 17 + 4; x < grade.width() - 8 && !text; ++x)
        for (int y = 6; y < 20 && !text; ++y)
            text = pixel(image, x, y).lightness() < 90;
    QVERIFY(text);
}

void TestGradeWidget::preferredWidthPerMode()
{
    GradeWidget grade;
    const int stars = grade.sizeHint().width();
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Bold);
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    // The widest star text is one of "0.0" ... "5.0".
    int starText = 0;
    for (int i = 0; i <= 50; ++i)
        starText = std::max(starText, metrics.horizontalAdvance(QString::number(i / 10.0, 'f', 1)));
    QCOMPARE(stars, 5 * 17 + starText + 16 + 4);

    grade.setMode(gradeModeMark);
    int markText = 0;
    for (int i = 10; i <= 50; ++i)
        markText = std::max(markText, metrics.horizontalAdvance(CRecordRating::getText(
                                          CRecordRating::gradeSchool, i / 10.0, true)));
    QCOMPARE(grade.sizeHint(), QSize(markText + 16, 26));
    QCOMPARE(grade.getPrefWidth(), markText + 16);
    QCOMPARE(grade.minimumSizeHint(), QSize(70, 26));
    grade.setMode(gradeModeStars);
    QCOMPARE(grade.sizeHint().width(), stars);
}

void TestGradeWidget::equalValueDoesNotRepaint()
{
    GradeWidget grade;
    grade.setValue(3.0);
    grade.resize(grade.sizeHint());
    grade.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grade));
    PaintCounter paints;
    grade.installEventFilter(&paints);
    QCoreApplication::processEvents();
    paints.count = 0;

    grade.setValue(3.0);
    grade.setMode(gradeModeStars);
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 0);

    grade.setValue(3.5);
    QTRY_COMPARE_WITH_TIMEOUT(paints.count, 1, 5000);
}

void TestGradeWidget::damagedValues_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << -1.0;
    QTest::newRow("negative") << -0.3 << -1.0;
    QTest::newRow("above five") << 7.5 << 5.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 5.0;
}

void TestGradeWidget::damagedValues()
{
    QFETCH(double, value);
    QFETCH(double, shown);
    for (int mode : {gradeModeStars, gradeModeMark}) {
        GradeWidget grade;
        grade.setMode(mode);
        grade.setValue(2.0);
        grade.setValue(value);
        QCOMPARE(grade.getValue(), shown);
        grade.resize(grade.sizeHint());
        grabImage(&grade); // paints without undefined conversions
    }
}

void TestGradeWidget::emptyWidgetPaintsNothing()
{
    GradeWidget grade;
    grade.setValue(4.0);
    grade.resize(0, 26);
    QVERIFY(grade.grab().isNull() || grade.grab().width() == 0);
    grade.resize(120, 0);
    grabImage(&grade);
}

QTEST_MAIN(TestGradeWidget)

#include "tst_gradewidget.moc"
