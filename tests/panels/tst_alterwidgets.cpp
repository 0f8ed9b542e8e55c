// The key spelling choosers: clicks on the one-octave keyboard, the two layouts, the white
// signs on the black keys, the spelled scale on the staff as a table, the ledger lines, the
// size hints and a picture of a few keys for a look.
#include "panels/AlterClavWidget.h"
#include "panels/AlterScoreWidget.h"

#include "foundation/numtools.h"
#include "view/Claviature.h"

#include "support/notationfont.h"
#include "support/widgettest.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace widgettest;

Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

CAlteration altFromBits(const QString& bits)
{
    CAlteration alt;
    for (int i = 0; i < CAlteration::count; ++i)
        alt.raised[i] = bits[i] == QLatin1Char('1');
    return alt;
}

QString bitsOf(const CAlteration& alt)
{
    QString bits;
    for (bool b : alt.raised)
        bits += b ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

Claviature* keyboardOf(QWidget* widget)
{
    auto* clav = widget->findChild<Claviature*>();
    if (!clav)
        qFatal("no keyboard");
    return clav;
}

// A press and release on the middle of a key's visible part.
void clickKey(Claviature* clav, int pitch, Qt::MouseButton button)
{
    const QPoint pos = clav->getKeyRect(pitch, true).center().toPoint();
    sendMousePress(clav, pos, button);
    sendMouseRelease(clav, pos, button);
}

// "C#4", "Ebb5", "A2": letter, accidentals and octave of a spelled note.
QString noteName(const CMusicNote& note)
{
    static const char letters[] = "CDEFGAB";
    static const char* const signs[5] = {"bb", "b", "", "#", "x"};
    const int octave = divFloor(note.step - 60, 7) + 4;
    return QLatin1Char(letters[getStepInOct(note.step)])
           + QLatin1String(signs[qBound(-2, int(note.alteration), 2) + 2])
           + QString::number(octave);
}

// The sign written before a note: '-' none, 'B' double flat, 'b', 'n' natural, '#', 'x'.
QChar signOf(const AlterScoreWidget::ScaleNote& n)
{
    static const char signs[] = "Bbn#x";
    return n.sign ? QLatin1Char(signs[qBound(-2, int(n.note.alteration), 2) + 2])
                  : QLatin1Char('-');
}

QString outputDir()
{
    const QString dir = QStringLiteral(QUORILO_BINARY_DIR "/test-output");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class TestAlterWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clavClicks_data();
    void clavClicks();
    void equalValuesEmitNothing();
    void minorLayout();
    void signsFollowFlags();
    void scale_data();
    void scale();
    void ledgerLines_data();
    void ledgerLines();
    void sizeHints_data();
    void sizeHints();
    void keySignatureWidthReachesLayout();
    void picture();
};

void TestAlterWidgets::initTestCase()
{
    qRegisterMetaType<CAlteration>();
    QVERIFY(notationfont::load());
}

void TestAlterWidgets::clavClicks_data()
{
    QTest::addColumn<bool>("major");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("flag"); // -1: nothing changes
    QTest::newRow("C# left") << true << 1 << Qt::LeftButton << 0;
    QTest::newRow("Eb middle") << true << 3 << Qt::MiddleButton << 1;
    QTest::newRow("F# right") << true << 6 << Qt::RightButton << 2;
    QTest::newRow("G# left") << true << 8 << Qt::LeftButton << 3;
    QTest::newRow("Bb right") << true << 10 << Qt::RightButton << 4;
    QTest::newRow("white C") << true << 0 << Qt::LeftButton << -1;
    QTest::newRow("white E right") << true << 4 << Qt::RightButton << -1;
    QTest::newRow("white upper C") << true << 12 << Qt::LeftButton << -1;
    QTest::newRow("minor, Bb below C") << false << -2 << Qt::LeftButton << 4;
    QTest::newRow("minor, G#") << false << 8 << Qt::RightButton << 3;
    QTest::newRow("minor, white A") << false << -3 << Qt::LeftButton << -1;
}

void TestAlterWidgets::clavClicks()
{
    QFETCH(bool, major);
    QFETCH(int, pitch);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, flag);

    AlterClavWidget widget;
    widget.setMajor(major);
    widget.resize(widget.sizeHint());
    const CAlteration before = widget.getAlteration();
    QSignalSpy spy(&widget, &AlterClavWidget::si_altChanged);
    clickKey(keyboardOf(&widget), pitch, button);

    CAlteration expected = before;
    if (flag >= 0)
        expected.raised[flag] = !expected.raised[flag];
    QCOMPARE(bitsOf(widget.getAlteration()), bitsOf(expected));
    QCOMPARE(spy.count(), flag >= 0 ? 1 : 0);
    if (flag >= 0)
        QCOMPARE(bitsOf(spy.at(0).at(0).value<CAlteration>()), bitsOf(expected));
}

void TestAlterWidgets::equalValuesEmitNothing()
{
    AlterClavWidget clav;
    QSignalSpy clavAlt(&clav, &AlterClavWidget::si_altChanged);
    QSignalSpy clavMajor(&clav, &AlterClavWidget::si_majorChanged);
    clav.setAlteration(CAlteration());
    clav.setMajor(true);
    QCOMPARE(clavAlt.count(), 0);
    QCOMPARE(clavMajor.count(), 0);
    clav.setAlteration(altFromBits("01010"));
    QCOMPARE(clavAlt.count(), 1);

    // A change made from outside reaches the keyboard below the staff but does not come
    // back from it: one signal per change.
    AlterScoreWidget score;
    QSignalSpy scoreAlt(&score, &AlterScoreWidget::si_altChanged);
    score.setAlteration(CAlteration());
    QCOMPARE(scoreAlt.count(), 0);
    score.setAlteration(altFromBits("00000"));
    QCOMPARE(scoreAlt.count(), 1);
    auto* child = score.findChild<AlterClavWidget*>();
    QVERIFY(child);
    QCOMPARE(bitsOf(child->getAlteration()), QStringLiteral("00000"));

    // A click on the keyboard below the staff comes up once, with the new flags.
    clickKey(keyboardOf(child), 6, Qt::LeftButton);
    QCOMPARE(scoreAlt.count(), 2);
    QCOMPARE(bitsOf(score.getAlteration()), QStringLiteral("00100"));
    QCOMPARE(bitsOf(scoreAlt.at(1).at(0).value<CAlteration>()), QStringLiteral("00100"));
}

void TestAlterWidgets::minorLayout()
{
    AlterClavWidget clav;
    QSignalSpy spy(&clav, &AlterClavWidget::si_majorChanged);
    clav.setMajor(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(keyboardOf(&clav)->minPitch(), -3);
    QCOMPARE(keyboardOf(&clav)->maxPitch(), 9);
    QCOMPARE(clav.getBlackKeyPitch(4), -2);
    QCOMPARE(keyboardOf(&clav)->getKeyCursor(-2).shape(), Qt::PointingHandCursor);
    clav.setMajor(true);
    QCOMPARE(clav.getBlackKeyPitch(4), 10);
    QCOMPARE(keyboardOf(&clav)->minPitch(), 0);

    // The faded keyboard behind the staff lines up with the one below it in both
    // layouts: above every black key it is darker than above the white keys beside it.
    for (bool minor : {false, true}) {
        AlterScoreWidget score;
        score.setKey(CMusicKey(0, minor));
        score.resize(score.sizeHint());
        auto* child = score.findChild<AlterClavWidget*>();
        QCOMPARE(child->isMajor(), !minor);
        Claviature* below = keyboardOf(child);
        const QImage img = grabImage(&score);
        const int y = 6; // above the staff, within the faded black keys
        for (int i = 0; i < CAlteration::count; ++i) {
            const QRectF key = below->getKeyRect(child->getBlackKeyPitch(i), false);
            const int x = child->x() + qRound(key.center().x());
            const int xWhite = child->x() + qRound(key.right() + 3);
            QVERIFY2(qGray(img.pixel(x, y)) + 20 < qGray(img.pixel(xWhite, y)),
                     qPrintable(QStringLiteral("minor %1, black key %2").arg(minor).arg(i)));
        }
    }
}

void TestAlterWidgets::signsFollowFlags()
{
    // Flipping one flag changes the picture on that black key only, and every black key
    // carries a light sign.
    AlterClavWidget widget;
    widget.resize(widget.sizeHint());
    Claviature* clav = keyboardOf(&widget);
    const QImage before = grabImage(&widget);
    CAlteration alt = widget.getAlteration();
    alt.raised[1] = !alt.raised[1];
    widget.setAlteration(alt);
    const QImage after = grabImage(&widget);
    for (int i = 0; i < CAlteration::count; ++i) {
        const QRect key = clav->getKeyRect(widget.getBlackKeyPitch(i), false)
                              .toAlignedRect()
                              .intersected(before.rect());
        int light = 0;
        bool changed = false;
        for (int y = key.top(); y <= key.bottom(); ++y) {
            for (int x = key.left(); x <= key.right(); ++x) {
                light += qGray(after.pixel(x, y)) > 160 ? 1 : 0;
                changed = changed || before.pixel(x, y) != after.pixel(x, y);
            }
        }
        QVERIFY2(light >= 5, qPrintable(QStringLiteral("no sign on black key %1").arg(i)));
        QCOMPARE(changed, i == 1);
    }
}

void TestAlterWidgets::scale_data()
{
    QTest::addColumn<int>("clefType");
    QTest::addColumn<int>("clefOctave");
    QTest::addColumn<int>("fifths");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("signs");
    QTest::addColumn<int>("firstPos");
    QTest::newRow("C major, treble, default spelling")
        << 0 << 0 << 0 << false << "10110"
        << "C4 C#4 D4 Eb4 E4 F4 F#4 G4 G#4 A4 Bb4 B4 C5"
        << "-#-bn-#-#-bn-" << -6;
    QTest::newRow("C major, treble, all flats") << 0 << 0 << 0 << false << "00000"
                                                << "C4 Db4 D4 Eb4 E4 F4 Gb4 G4 Ab4 A4 Bb4 B4 C5"
                                                << "-bnbn-bnbnbn-" << -6;
    QTest::newRow("C major, treble an octave lower")
        << 0 << -1 << 0 << false << "10110"
        << "C3 C#3 D3 Eb3 E3 F3 F#3 G3 G#3 A3 Bb3 B3 C4"
        << "-#-bn-#-#-bn-" << -6;
    QTest::newRow("D major, treble, default spelling")
        << 0 << 0 << 2 << false << "10110"
        << "D4 D#4 E4 F4 F#4 G4 G#4 A4 A#4 B4 C5 C#5 D5"
        << "-#-n#-#-#-n#-" << -5;
    QTest::newRow("A minor, bass, default spelling")
        << 3 << 0 << 0 << true << "10110"
        << "A2 Bb2 B2 C3 C#3 D3 Eb3 E3 F3 F#3 G3 G#3 A3"
        << "-bn-#-bn-#-#-" << -3;
    QTest::newRow("G flat major, treble, all flats")
        << 0 << 0 << -6 << false << "00000"
        << "Gb4 Abb4 Ab4 Bbb4 Bb4 Cb5 Dbb5 Db5 Ebb5 Eb5 Fb5 F5 Gb5"
        << "-BbBb-BbBbbn-" << -2;
}

void TestAlterWidgets::scale()
{
    QFETCH(int, clefType);
    QFETCH(int, clefOctave);
    QFETCH(int, fifths);
    QFETCH(bool, minor);
    QFETCH(QString, alt);
    QFETCH(QString, notes);
    QFETCH(QString, signs);
    QFETCH(int, firstPos);

    const CMusicClef clef(clefType, clefOctave);
    const std::vector<AlterScoreWidget::ScaleNote> scale =
        AlterScoreWidget::calcScale(clef, CMusicKey(fifths, minor), altFromBits(alt));
    QStringList names;
    QString shown;
    for (const AlterScoreWidget::ScaleNote& n : scale) {
        names << noteName(n.note);
        shown += signOf(n);
        QCOMPARE(n.linePos, clef.getLinePos(n.note.step));
    }
    QCOMPARE(names.join(QLatin1Char(' ')), notes);
    QCOMPARE(shown, signs);
    QCOMPARE(scale.front().linePos, firstPos);
    // The scale climbs by one semitone per note.
    for (size_t h = 1; h < scale.size(); ++h)
        QCOMPARE(scale[h].note.getPitch(), scale[0].note.getPitch() + int(h));
}

void TestAlterWidgets::ledgerLines_data()
{
    QTest::addColumn<int>("linePos");
    QTest::addColumn<std::vector<int>>("lines");
    QTest::newRow("top line") << 4 << std::vector<int>{};
    QTest::newRow("space above") << 5 << std::vector<int>{};
    QTest::newRow("space below") << -5 << std::vector<int>{};
    QTest::newRow("on the first below") << -6 << std::vector<int>{-6};
    QTest::newRow("under the first below") << -7 << std::vector<int>{-6};
    QTest::newRow("on the second below") << -8 << std::vector<int>{-6, -8};
    QTest::newRow("on the first above") << 6 << std::vector<int>{6};
    QTest::newRow("above the second above") << 9 << std::vector<int>{6, 8};
}

void TestAlterWidgets::ledgerLines()
{
    QFETCH(int, linePos);
    QFETCH(std::vector<int>, lines);
    QCOMPARE(AlterScoreWidget::ledgerPositions(linePos), lines);
}

void TestAlterWidgets::sizeHints_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("keySigWidth");
    QTest::newRow("no accidentals") << 0 << 6;
    QTest::newRow("one flat") << -1 << 15;
    QTest::newRow("three sharps") << 3 << 27;
    QTest::newRow("six sharps") << 6 << 45;
    QTest::newRow("six flats") << -6 << 45;
}

void TestAlterWidgets::sizeHints()
{
    QFETCH(int, fifths);
    QFETCH(int, keySigWidth);

    AlterClavWidget clav;
    QCOMPARE(clav.sizeHint(), QSize(195, 66));
    QCOMPARE(clav.minimumSizeHint(), QSize(130, 44));

    AlterScoreWidget score;
    score.setKey(CMusicKey(fifths, false));
    QCOMPARE(score.sizeHint(), QSize(27 + keySigWidth + 351, 133));
    QCOMPARE(score.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(score.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The keyboard stands below the staff, under the notes.
    auto* child = score.findChild<AlterClavWidget*>();
    QCOMPARE(child->geometry(), QRect(27 + keySigWidth, 61, 351, 72));
}

void TestAlterWidgets::keySignatureWidthReachesLayout()
{
    // A new key signature width reaches the layout that holds the widget.
    QWidget holder;
    auto* layout = new QHBoxLayout(&holder);
    auto* score = new AlterScoreWidget;
    layout->addWidget(score);
    layout->addStretch();
    holder.resize(600, 200);
    holder.show();
    QTRY_COMPARE_WITH_TIMEOUT(score->width(), 384, 5000);
    score->setKey(CMusicKey(-6, false));
    QTRY_COMPARE_WITH_TIMEOUT(score->width(), 423, 5000);
    score->setKey(CMusicKey(2, true));
    QTRY_COMPARE_WITH_TIMEOUT(score->width(), 399, 5000);
}

void TestAlterWidgets::picture()
{
    // A few keys and clefs one below the other, at twice the size, for a look.
    struct Case
    {
        CMusicClef clef;
        CMusicKey key;
        QString alt;
    };
    const Case cases[] = {{CMusicClef(0, 0), CMusicKey(0, false), QStringLiteral("10110")},
                          {CMusicClef(0, 0), CMusicKey(2, false), QStringLiteral("10110")},
                          {CMusicClef(3, 0), CMusicKey(0, true), QStringLiteral("10110")},
                          {CMusicClef(0, -1), CMusicKey(-6, false), QStringLiteral("00000")},
                          {CMusicClef(1, 0), CMusicKey(6, true), QStringLiteral("11111")}};
    std::vector<QImage> images;
    int width = 0, height = 0;
    for (const Case& c : cases) {
        AlterScoreWidget score;
        score.setClef(c.clef);
        score.setKey(c.key);
        score.setAlteration(altFromBits(c.alt));
        score.resize(score.sizeHint());
        QImage img(score.size() * 2, QImage::Format_ARGB32);
        img.setDevicePixelRatio(2.0);
        img.fill(Qt::white);
        score.render(&img);
        images.push_back(img);
        width = std::max(width, img.width());
        height += img.height() + 20;
    }
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (const QImage& img : images) {
        QImage plain = img;
        plain.setDevicePixelRatio(1.0);
        painter.drawImage(0, y, plain);
        y += img.height() + 20;
    }
    painter.end();
    QVERIFY(widgettest::savePicture(sheet, outputDir() + QStringLiteral("/alterscorewidget.png")));
}

QTEST_MAIN(TestAlterWidgets)
#include "tst_alterwidgets.moc"
