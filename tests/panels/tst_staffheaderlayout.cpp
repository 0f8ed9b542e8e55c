// Where the staff header's control strip goes and how large its clef is drawn, case by case:
// the strip at the bottom while it leaves clef, octave mark, staff and note free; shorter,
// then at the top, then beside the column where there is room for it there, then with a
// smaller clef where the rows are few; where the staff reaches past an edge, the full-size
// clef cut by it and the strip on the other side; where nothing leaves everything free, the
// shorter form where it covers the note and not the clef.

#include "panels/CStaffHeaderLayout.h"

#include "kernel/musicsymbols.h"
#include "support/notationfont.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

constexpr double kSpace = 16.0;
constexpr double kHeight = 400.0;

CStaffHeaderLayout::Input input(double middle, std::vector<double> strips, double inkBelow)
{
    CStaffHeaderLayout::Input in;
    in.width = 120.0;
    in.height = kHeight;
    in.header.clefX = 1.5 * kSpace;
    in.header.space = kSpace;
    in.header.middleY = middle;
    in.inkTop = middle - 2.0 * kSpace + std::min(inkBelow, 0.0) * kSpace;
    in.inkBottom = middle + 2.0 * kSpace + std::max(inkBelow, 0.0) * kSpace;
    in.stripHeights = std::move(strips);
    return in;
}

// How far the clef and its mark reach below the staff's middle at full size, in pixels.
double clefReachBelow(const CMusicClef& clef)
{
    const double middle = 1000.0;
    CStaffHeaderLayout::Input roomy = input(middle, {0.0}, 0.0);
    roomy.height = 2.0 * middle;
    const CStaffHeaderLayout::Layout l =
        CStaffHeaderLayout::place(clef, getMusicFont(kSpace), roomy);
    return (l.clef.markShown ? l.clef.markBox.bottom() : l.clef.clefBox.bottom()) - middle;
}

} // namespace

class TestStaffHeaderLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void place_data();
    void place();
};

void TestStaffHeaderLayout::initTestCase()
{
    QVERIFY(notationfont::load());
}

void TestStaffHeaderLayout::place_data()
{
    QTest::addColumn<int>("octave");
    QTest::addColumn<double>("gapBelow");   // free pixels between the clef's reach and the strip
    QTest::addColumn<double>("inkBelow");   // the note's reach below the staff (< 0: above), spaces
    QTest::addColumn<double>("tall");       // the taller form's height (the other 100 px)
    QTest::addColumn<double>("besideRoom"); // free width right of the 120 px column
    QTest::addColumn<double>("middleAt");   // the staff's middle line there instead, if > 0
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("atTop");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("fullSize");
    QTest::addColumn<bool>("clear");
    // The staff's middle is set so that the clef's reach ends gapBelow above the top of a
    // 160 px strip at the bottom.
    QTest::newRow("room below: the tall form, full size")
        << -1 << 4.0 << 0.0 << 160.0 << 0.0 << 0.0 << 0 << false << false << true << true;
    QTest::newRow("room below and beside: in the column")
        << -1 << 4.0 << 0.0 << 160.0 << 500.0 << 0.0 << 0 << false << false << true << true;
    QTest::newRow("a clef without mark")
        << 0 << 4.0 << 0.0 << 160.0 << 0.0 << 0.0 << 0 << false << false << true << true;
    QTest::newRow("8 under the tall form: the short form")
        << -1 << -40.0 << 0.0 << 160.0 << 0.0 << 0.0 << 1 << false << false << true << true;
    QTest::newRow("a low note under the tall form: the short form")
        << 0 << 4.0 << 3.5 << 160.0 << 0.0 << 0.0 << 1 << false << false << true << true;
    QTest::newRow("nothing below fits: the top")
        << -1 << -120.0 << 0.0 << 160.0 << 0.0 << 0.0 << 0 << true << false << true << true;
    QTest::newRow("the note fills the column, room beside: the tall form beside")
        << -1 << 100.0 << 20.0 << 160.0 << 500.0 << 0.0 << 0 << false << true << true << true;
    QTest::newRow("beside, the tall form higher than the column: the short form")
        << -1 << 100.0 << 20.0 << 450.0 << 500.0 << 0.0 << 1 << false << true << true << true;
    QTest::newRow("the note fills the column, too little room beside: the short form")
        << -1 << 100.0 << 20.0 << 160.0 << 119.0 << 0.0 << 1 << false << false << false << false;
    QTest::newRow("the note fills the column: the short form at the bottom")
        << -1 << 100.0 << 20.0 << 160.0 << 0.0 << 0.0 << 1 << false << false << false << false;
    // The staff reaches past an edge: clef and 8 at full size, cut by the edge, and the strip
    // on the other side.
    QTest::newRow("the 8 past the bottom edge: the top, full size")
        << -1 << -180.0 << 0.0 << 160.0 << 0.0 << 0.0 << 0 << true << false << true << true;
    QTest::newRow("the clef's head past the top edge: the bottom, full size")
        << -1 << 0.0 << 0.0 << 160.0 << 0.0 << 12.0 << 0 << false << false << true << true;
    QTest::newRow("the 8 past the top edge: the bottom, full size")
        << 1 << 0.0 << 0.0 << 160.0 << 0.0 << 30.0 << 0 << false << false << true << true;
    QTest::newRow("the staff past the bottom edge, expanded, room beside: the top")
        << -1 << -200.0 << 0.0 << 160.0 << 500.0 << 0.0 << 0 << true << false << true << true;
    // Nothing leaves everything free: the strip covers the note, never the clef.
    QTest::newRow("the note fills the column, the staff high: the bottom, clef free")
        << -1 << 0.0 << 30.0 << 160.0 << 0.0 << 60.0 << 1 << false << false << true << false;
    QTest::newRow("the note fills the column upwards, the staff low: the top, clef free")
        << 1 << 0.0 << -30.0 << 160.0 << 0.0 << 330.0 << 1 << true << false << true << false;
}

// Each case: the chosen form and side; the strip never crosses the clef, the mark or the
// ink band when the layout says it leaves them free; the mark is shown whenever free; beside
// the column, the strip lies right of it, level with its bottom, the clef at full size.
void TestStaffHeaderLayout::place()
{
    QFETCH(int, octave);
    QFETCH(double, gapBelow);
    QFETCH(double, inkBelow);
    QFETCH(double, tall);
    QFETCH(double, besideRoom);
    QFETCH(double, middleAt);
    QFETCH(int, form);
    QFETCH(bool, atTop);
    QFETCH(bool, beside);
    QFETCH(bool, fullSize);
    QFETCH(bool, clear);
    const CMusicClef clef(CMusicClef::treble, octave);
    const double reach = clefReachBelow(clef);
    const double middle = middleAt > 0.0 ? middleAt : kHeight - 160.0 - gapBelow - reach;
    CStaffHeaderLayout::Input in = input(middle, {tall, 100.0}, inkBelow);
    in.besideRoom = besideRoom;
    const CStaffHeaderLayout::Layout l = CStaffHeaderLayout::place(clef, getMusicFont(kSpace), in);
    QCOMPARE(l.form, form);
    QCOMPARE(l.atTop, atTop);
    QCOMPARE(l.beside, beside);
    QCOMPARE(l.clear, clear);
    if (clear)
        QCOMPARE(l.clef.scale == 1.0, fullSize);
    QCOMPARE(l.strip.height(), in.stripHeights[size_t(form)]);
    QCOMPARE(l.strip.top(), atTop ? 0.0 : kHeight - l.strip.height());
    QCOMPARE(l.strip.width(), in.width);
    QCOMPARE(l.strip.left(), beside ? in.width : 0.0);
    // Never over the clef, where another place leaves it free.
    QVERIFY(!l.strip.intersects(l.clef.clefBox));
    if (!clear)
        return;
    QVERIFY(!l.strip.intersects(l.clef.clefBox));
    if (octave != 0) {
        QVERIFY(l.clef.markShown);
        QVERIFY(!l.strip.intersects(l.clef.markBox));
    }
    if (beside)
        QVERIFY(l.strip.left() >= in.width);
    else
        QVERIFY(l.strip.bottom() <= in.inkTop || l.strip.top() >= in.inkBottom);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestStaffHeaderLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_staffheaderlayout.moc"
