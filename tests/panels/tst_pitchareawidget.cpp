// The pitch-range selector: the correction of the marked range, the order of its
// signals, dragging an end with the left button held, the octave labels and the fatal
// preconditions of the keyboard range.
#include "panels/PitchAreaWidget.h"

#include "foundation/pitchtools.h"
#include "view/Claviature.h"

#include "support/fatalcase.h"
#include "support/textrecorder.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QtTest>

#include <climits>
#include <memory>
#include <vector>

using namespace widgettest;

namespace {

// The texts that the widget's own paint event draws (its keyboard child left out).
std::vector<DrawnText> paintedTexts(PitchAreaWidget& w)
{
    TextRecorder recorder(w.size());
    w.render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    return recorder.texts();
}

Claviature* clavOf(PitchAreaWidget& w)
{
    return w.findChild<Claviature*>();
}

// A point that the keyboard's hit test gives to the key: the middle of a black key, the
// middle of the front part of a white one.
QPoint keyPoint(PitchAreaWidget& w, int pitch)
{
    return clavOf(w)->getKeyRect(pitch, true).center().toPoint();
}

// A selector of 21..108 shown at its preferred size with the marked range given.
std::unique_ptr<PitchAreaWidget> makeSelector(int mark0, int mark1)
{
    auto w = std::make_unique<PitchAreaWidget>();
    w->resize(w->sizeHint());
    w->show();
    w->setMarkArea(mark0, mark1);
    return w;
}

QString range(const PitchAreaWidget& w)
{
    return QStringLiteral("%1..%2").arg(w.getMarkPitch0()).arg(w.getMarkPitch1());
}

void runInApp(const std::function<void(PitchAreaWidget&)>& action)
{
    static int argc = 1;
    static char name[] = "tst_pitchareawidget";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    PitchAreaWidget w;
    action(w);
}

FatalCases fatalCases()
{
    return {{"reversed", [] { runInApp([](PitchAreaWidget& w) { w.setClavArea(60, 59); }); }},
            {"blackEnd", [] { runInApp([](PitchAreaWidget& w) { w.setClavArea(61, 72); }); }}};
}

} // namespace

class TestPitchAreaWidget : public QObject
{
    Q_OBJECT

private slots:
    void markAreaIsCorrected_data();
    void markAreaIsCorrected();
    void clavAreaSignals_data();
    void clavAreaSignals();
    void sizeHints();
    void dragEndsPastAnchor();
    void noDragWithoutEnd();
    void singleKeyRange();
    void octaveLabels_data();
    void octaveLabels();
    void fatalPreconditions_data();
    void fatalPreconditions();
    void picture();
};

void TestPitchAreaWidget::markAreaIsCorrected_data()
{
    QTest::addColumn<int>("pitch0");
    QTest::addColumn<int>("pitch1");
    QTest::addColumn<QString>("expected");

    QTest::newRow("above the keyboard") << 31 << 200 << "31..108";
    QTest::newRow("below the keyboard") << -5 << 40 << "21..40";
    QTest::newRow("black ends move outwards") << 61 << 70 << "60..71";
    QTest::newRow("inverted") << 91 << 40 << "91..91";
    QTest::newRow("inverted from a black key") << 90 << 40 << "89..91";
    QTest::newRow("all above") << 120 << 130 << "108..108";
}

void TestPitchAreaWidget::markAreaIsCorrected()
{
    QFETCH(int, pitch0);
    QFETCH(int, pitch1);
    QFETCH(QString, expected);

    PitchAreaWidget w;
    w.setMarkArea(48, 72);
    QSignalSpy spy(&w, &PitchAreaWidget::si_markAreaChanged);
    w.setMarkArea(pitch0, pitch1);
    QCOMPARE(range(w), expected);
    // Only the corrected range is reported, and the keyboard marks exactly its white keys.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), w.getMarkPitch0());
    QCOMPARE(spy.at(0).at(1).toInt(), w.getMarkPitch1());
    for (int p = 21; p <= 108; p++) {
        const bool marked = p >= w.getMarkPitch0() && p <= w.getMarkPitch1() && !isBlackKey(p);
        QCOMPARE(clavOf(w)->getKeyCol(p), marked ? QColor(0, 0, 255, 90) : QColor(Qt::transparent));
    }

    // The same range again changes and reports nothing.
    w.setMarkArea(pitch0, pitch1);
    QCOMPARE(spy.count(), 1);
}

void TestPitchAreaWidget::clavAreaSignals_data()
{
    QTest::addColumn<int>("clav0");
    QTest::addColumn<int>("clav1");
    QTest::addColumn<int>("mark0");
    QTest::addColumn<int>("mark1");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("narrows the marked range")
        << 36 << 96 << 21 << 108 << QStringList{"clav 36 96", "mark 36 96"};
    QTest::newRow("marked range inside") << 36 << 96 << 48 << 72 << QStringList{"clav 36 96"};
    QTest::newRow("unchanged") << 21 << 108 << 21 << 108 << QStringList{};
}

void TestPitchAreaWidget::clavAreaSignals()
{
    QFETCH(int, clav0);
    QFETCH(int, clav1);
    QFETCH(int, mark0);
    QFETCH(int, mark1);

    PitchAreaWidget w;
    w.setMarkArea(mark0, mark1);
    QStringList log;
    connect(&w, &PitchAreaWidget::si_clavAreaChanged, &w,
            [&log](int p0, int p1) { log << QStringLiteral("clav %1 %2").arg(p0).arg(p1); });
    connect(&w, &PitchAreaWidget::si_markAreaChanged, &w,
            [&log](int p0, int p1) { log << QStringLiteral("mark %1 %2").arg(p0).arg(p1); });
    w.setClavArea(clav0, clav1);
    QTEST(log, "log");
    QCOMPARE(clavOf(w)->minPitch(), clav0);
    QCOMPARE(clavOf(w)->maxPitch(), clav1);
}

void TestPitchAreaWidget::sizeHints()
{
    PitchAreaWidget w;
    QCOMPARE(w.sizeHint(), QSize(528, 53));
    QCOMPARE(w.minimumSizeHint(), QSize(352, 35));
    w.setClavArea(60, 72);
    QCOMPARE(w.sizeHint(), QSize(78, 8));
    w.resize(200, 40);
    w.show();
    QCOMPARE(clavOf(w)->geometry(), QRect(0, 0, 200, 26));
}

void TestPitchAreaWidget::dragEndsPastAnchor()
{
    auto w = makeSelector(48, 72);
    QSignalSpy spy(w.get(), &PitchAreaWidget::si_markAreaChanged);

    // Pointing at the upper end offers to drag it.
    sendMouseMove(w.get(), keyPoint(*w, 72));
    QCOMPARE(w->cursor().shape(), Qt::SizeHorCursor);
    sendMousePress(w.get(), keyPoint(*w, 72));

    struct Step
    {
        int pitch;
        const char* range;
    };
    const Step steps[] = {
        {67, "48..67"}, {48, "48..48"}, // down to a single key
        {40, "40..48"},                 // past the anchor: the old lower end is now the upper one
        {37, "36..48"},                 // a black key widens the range to its white neighbour
        {61, "48..62"},
    };
    for (const Step& s : steps) {
        sendMouseMove(w.get(), keyPoint(*w, s.pitch), Qt::LeftButton);
        QCOMPARE(range(*w), QString::fromLatin1(s.range));
    }
    // Over the label strip there is no key: the range stays.
    sendMouseMove(w.get(), QPoint(5, w->height() - 2), Qt::LeftButton);
    QCOMPARE(range(*w), QStringLiteral("48..62"));
    QCOMPARE(spy.count(), 5);

    // After the release, moving over other keys changes nothing.
    sendMouseRelease(w.get(), keyPoint(*w, 61));
    sendMouseMove(w.get(), keyPoint(*w, 55));
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    sendMouseMove(w.get(), keyPoint(*w, 79), Qt::LeftButton);
    QCOMPARE(range(*w), QStringLiteral("48..62"));
    QCOMPARE(spy.count(), 5);
}

void TestPitchAreaWidget::noDragWithoutEnd()
{
    auto w = makeSelector(48, 72);
    QSignalSpy spy(w.get(), &PitchAreaWidget::si_markAreaChanged);

    // A left press inside the range but not on an end.
    sendMouseMove(w.get(), keyPoint(*w, 60));
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    sendMousePress(w.get(), keyPoint(*w, 60));
    sendMouseMove(w.get(), keyPoint(*w, 84), Qt::LeftButton);
    sendMouseRelease(w.get(), keyPoint(*w, 84));

    // The right button on an end.
    sendMouseMove(w.get(), keyPoint(*w, 48));
    sendMousePress(w.get(), keyPoint(*w, 48), Qt::RightButton);
    sendMouseMove(w.get(), keyPoint(*w, 36), Qt::RightButton);

    // A drag that a new keyboard range ends.
    sendMouseMove(w.get(), keyPoint(*w, 72));
    sendMousePress(w.get(), keyPoint(*w, 72));
    w->setClavArea(24, 108);
    sendMouseMove(w.get(), keyPoint(*w, 84), Qt::LeftButton);

    QCOMPARE(range(*w), QStringLiteral("48..72"));
    QCOMPARE(spy.count(), 0);
}

void TestPitchAreaWidget::singleKeyRange()
{
    // Both ends are one key: the drag moves the upper end, either way.
    auto w = makeSelector(60, 60);
    dragMouse(w.get(), keyPoint(*w, 60), keyPoint(*w, 67));
    QCOMPARE(range(*w), QStringLiteral("60..67"));
    w->setMarkArea(60, 60);
    dragMouse(w.get(), keyPoint(*w, 60), keyPoint(*w, 53));
    QCOMPARE(range(*w), QStringLiteral("53..60"));
}

void TestPitchAreaWidget::octaveLabels_data()
{
    QTest::addColumn<int>("clav0");
    QTest::addColumn<int>("clav1");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("A0..C8") << 21 << 108 << QSize(528, 53)
                            << QStringList{"C1", "C2", "C3", "C4", "C5", "C6", "C7"};
    // C1 and C3 would come closer than 5 pixels to the sides.
    QTest::newRow("narrow B0..D3") << 23 << 50 << QSize(84, 40) << QStringList{"C2"};
    // A C at either end of the keyboard gets no label.
    QTest::newRow("C3..C5") << 48 << 72 << QSize(300, 40) << QStringList{"C4"};
}

void TestPitchAreaWidget::octaveLabels()
{
    QFETCH(int, clav0);
    QFETCH(int, clav1);
    QFETCH(QSize, size);
    QFETCH(QStringList, labels);

    PitchAreaWidget w;
    w.setClavArea(clav0, clav1);
    w.resize(size);
    const Claviature* clav = clavOf(w);

    QStringList drawn;
    for (const DrawnText& t : paintedTexts(w)) {
        drawn << t.text;
        const bool middleC = t.text == QLatin1String("C4");
        QCOMPARE(t.font.italic(), middleC);
        QCOMPARE(t.colour, middleC ? QColor(255, 0, 0) : QColor(Qt::black));
        // In the strip below the keys, centred under its C key, clear of the sides.
        const QFontMetricsF metrics(t.font);
        const double width = metrics.horizontalAdvance(t.text);
        const int octave = t.text.mid(1).toInt();
        const QRectF key = clav->getKeyRect(12 * (octave + 1), false);
        QVERIFY2(qAbs(t.pos.x() + width / 2 - key.center().x()) <= 1.0, qPrintable(t.text));
        QVERIFY(t.pos.x() >= 5 - 1 && t.pos.x() + width <= w.width() - 5 + 1);
        QVERIFY(t.pos.y() - metrics.ascent() >= clav->height() - 1);
        QVERIFY(t.pos.y() <= w.height() + 1);
    }
    QCOMPARE(drawn, labels);
}

void TestPitchAreaWidget::fatalPreconditions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("reversed") << "reversed"
                              << "PitchAreaWidget::setClavArea - Invalid pitch range";
    QTest::newRow("black end")
        << "blackEnd"
        << "PitchAreaWidget::setClavArea - Invalid pitch values, must be white keys";
}

void TestPitchAreaWidget::fatalPreconditions()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY_FATAL(name, message);
}

void TestPitchAreaWidget::picture()
{
    // For a look: the whole piano with C3..G5 marked, at the preferred size and twice it.
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QVERIFY(QDir().mkpath(dir));
    auto w = makeSelector(48, 79);
    const QImage image = grabImage(w.get());
    QCOMPARE(image.size(), QSize(528, 53));
    QVERIFY(widgettest::savePicture(image, dir + QStringLiteral("/pitchareawidget.png")));
    w->resize(1056, 106);
    QVERIFY(widgettest::savePicture(grabImage(w.get()),
                                    dir + QStringLiteral("/pitchareawidget_large.png")));
}

FATAL_CASE_TEST_MAIN(TestPitchAreaWidget, QApplication, fatalCases())

#include "tst_pitchareawidget.moc"
