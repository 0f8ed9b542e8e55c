// The completeness bar: its texts, its preferred width after a new item count, where the
// fill ends, a damaged value, and a text that shrinks rather than being clipped.
#include "panels/CompletenessWidget.h"

#include "support/widgettest.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace widgettest;

namespace {

constexpr int kTopRow = 2; // above the text

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

bool isWhite(const QColor& c)
{
    return isNearColour(c, Qt::white, 2);
}

// A fill pixel: the blue gradient (alpha 40 to 80) over white.
bool isFill(const QColor& c)
{
    return c.blue() >= c.red() + 10 && c.red() == c.green() && c.red() < 230;
}

bool isDark(const QColor& c)
{
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

} // namespace

class TestCompletenessWidget : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void countChangesPreferredWidth();
    void fillEndsAtTheFraction_data();
    void fillEndsAtTheFraction();
    void damagedValuesAreLimited();
    void narrowWidgetShrinksTheText();
};

void TestCompletenessWidget::texts_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0.0 << 0 << "Komplett: 0 %";
    QTest::newRow("rounds up to 100") << 0.995 << 0 << "Komplett: 100 %";
    QTest::newRow("just below") << 0.994 << 0 << "Komplett: 99 %";
    QTest::newRow("count") << 3.0 / 7.0 << 7 << "Komplett: 3 / 7";
    QTest::newRow("count, all") << 1.0 << 100 << "Komplett: 100 / 100";
}

void TestCompletenessWidget::texts()
{
    QFETCH(double, fraction);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(CompletenessWidget::getText(fraction, count), text);
}

void TestCompletenessWidget::countChangesPreferredWidth()
{
    QWidget parent;
    auto* layout = new QHBoxLayout(&parent);
    auto* bar = new CompletenessWidget;
    layout->addWidget(bar);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCoreApplication::processEvents();

    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Bold);
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    QCOMPARE(bar->sizeHint(),
             QSize(metrics.horizontalAdvance(QStringLiteral("Komplett: 100 %")) + 16, 26));
    QCOMPARE(bar->minimumSizeHint(), QSize(66, 26));

    LayoutRequests requests;
    parent.installEventFilter(&requests);
    bar->setCount(100);
    QCOMPARE(bar->sizeHint().width(),
             metrics.horizontalAdvance(QStringLiteral("Komplett: 100 / 100")) + 16);
    QTRY_VERIFY_WITH_TIMEOUT(requests.count > 0, 5000);

    // The same count again changes nothing.
    QCoreApplication::processEvents();
    requests.count = 0;
    bar->setCount(100);
    QCoreApplication::processEvents();
    QCOMPARE(requests.count, 0);
}

void TestCompletenessWidget::fillEndsAtTheFraction_data()
{
    QTest::addColumn<double>("completeness");
    QTest::newRow("none") << 0.0;
    QTest::newRow("a third") << 1.0 / 3.0;
    QTest::newRow("half") << 0.5;
    QTest::newRow("all") << 1.0;
}

void TestCompletenessWidget::fillEndsAtTheFraction()
{
    QFETCH(double, completeness);
    CompletenessWidget bar;
    bar.resize(201, 26);
    bar.setCompleteness(completeness);
    const QImage image = grabImage(&bar);
    // The fill is (0.5, 0.5, m, h - 1) with m the fraction's index in 0 .. w - 1.
    const int m = int(std::lround(completeness * 200));
    QCOMPARE(pixel(image, 0, 13), QColor(128, 128, 128));
    for (int x = 2; x < 199; ++x) {
        const QColor c = pixel(image, x, kTopRow);
        if (x < m - 1)
            QVERIFY2(isFill(c), qPrintable(QStringLiteral("x %1: %2").arg(x).arg(c.name())));
        else if (x > m + 1)
            QVERIFY2(isWhite(c), qPrintable(QStringLiteral("x %1: %2").arg(x).arg(c.name())));
    }
}

void TestCompletenessWidget::damagedValuesAreLimited()
{
    CompletenessWidget bar;
    bar.resize(101, 26);
    bar.setCompleteness(0.5);
    bar.setCompleteness(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(bar.getCompleteness(), 0.0);
    QVERIFY(isWhite(pixel(grabImage(&bar), 50, kTopRow)));
    bar.setCompleteness(7.0);
    QCOMPARE(bar.getCompleteness(), 1.0);
    bar.setCompleteness(-std::numeric_limits<double>::infinity());
    QCOMPARE(bar.getCompleteness(), 0.0);
}

void TestCompletenessWidget::narrowWidgetShrinksTheText()
{
    CompletenessWidget bar;
    bar.setCount(100);
    bar.setCompleteness(0.42);
    const int width = 70; // far below the text's width at 13 pixels
    QVERIFY(bar.sizeHint().width() > width + 40);
    bar.resize(width, 26);
    const QImage image = grabImage(&bar);
    int dark = 0;
    for (int y = 1; y < 25; ++y)
        for (int x = 1; x < width - 1; ++x) {
            if (!isDark(pixel(image, x, y)))
                continue;
            ++dark;
            // The text fits between the margins.
            QVERIFY2(x >= 7 && x <= width - 8, qPrintable(QStringLiteral("text at x %1").arg(x)));
        }
    QVERIFY(dark > 10);
}

QTEST_MAIN(TestCompletenessWidget)

#include "tst_completenesswidget.moc"
