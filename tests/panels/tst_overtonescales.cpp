// The overtone window's two scales: the kHz labels (thinned on the pitch axis, none
// sticking out, nothing while the width differs from the ticks) and the playable keyboard
// (its height, the marks of the current pitch and its harmonics, the overlay above the
// shown range, the menus through the kernel, the instrument dialog, the sound of keyboard
// 1 through the fake sound threads and the keys the sound engine does not know).
#include "panels/OvertoneClavScale.h"

#include "foundation/VolumeSlider.h"
#include "foundation/painttools.h"
#include "foundation/pitchtools.h"
#include "midi/CMidiInstr.h"
#include "panels/OvertoneFrqScale.h"
#include "panels/OvertoneWidget.h"
#include "sound/CSoundManager.h"
#include "support/fakesoundworkers.h"
#include "support/instrchoice.h"
#include "support/kerneltest.h"
#include "support/overtonefixture.h"
#include "support/widgettest.h"
#include "view/Claviature.h"
#include "view/ScrollZoomWidget.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <memory>

using namespace widgettest;
using namespace overtonefixture;

class TestOvertoneScales : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void labels_data();
    void labels();
    void labelsAtTheEdgesAndWidthMismatch();
    void clavHeight_data();
    void clavHeight();
    void keyColours();
    void overlay();
    void menusThroughTheKernel();
    void instrumentDialog();
    void hidingSilencesTheKeyboard();
    void keysBeyondMidi();

private:
    CSongDoc& doc() { return m_s.doc(); }
    OvertoneWidget* openWindow(QSize size = QSize(710, 300));
    CSoundManager& sound() { return *m_s.kernel->getSoundManager(); }
    // Presses and releases the keyboard's key of that pitch with the mouse.
    void pressKey(OvertoneWidget* w, int pitch);
    void releaseKey(OvertoneWidget* w, int pitch);

    Session m_s;
    std::unique_ptr<Wiring> m_wiring;
};

void TestOvertoneScales::initTestCase()
{
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    QVERIFY(m_s.start());
    QVERIFY(m_s.kernel->getSoundManager());
}

void TestOvertoneScales::init()
{
    m_s.kernel->clavKeysOff(-1);
    m_s.reset();
    QVERIFY(QTest::qWaitForWindowExposed(m_s.host.get()));
}

void TestOvertoneScales::cleanup()
{
    m_wiring.reset();
    m_s.host.reset();
}

void TestOvertoneScales::cleanupTestCase()
{
    m_s.kernel.reset();
}

OvertoneWidget* TestOvertoneScales::openWindow(QSize size)
{
    OvertoneWidget* w = m_s.openWindow(size);
    m_wiring = std::make_unique<Wiring>(*m_s.kernel, *w);
    return w;
}

void TestOvertoneScales::pressKey(OvertoneWidget* w, int pitch)
{
    Claviature* clav = w->clavScale()->clav();
    sendMousePress(clav, clav->getKeyRect(pitch, true).center().toPoint());
}

void TestOvertoneScales::releaseKey(OvertoneWidget* w, int pitch)
{
    Claviature* clav = w->clavScale()->clav();
    sendMouseRelease(clav, clav->getKeyRect(pitch, true).center().toPoint());
}

void TestOvertoneScales::labels_data()
{
    QTest::addColumn<bool>("pitchAxis");
    QTest::newRow("frequency axis") << false;
    QTest::newRow("pitch axis") << true;
}

// On the frequency axis every main tick that fits gets its label; on the pitch axis the
// crowded main ticks are thinned to labels at least "00.00 kHz" + 40 pixels apart. Labels
// show the value with the ticks' decimals.
void TestOvertoneScales::labels()
{
    QFETCH(bool, pitchAxis);
    editViewSett(*m_s.kernel, [&](CViewSettings& s) {
        s.ovtPitchAxis = pitchAxis;
        s.ovtXStart[0] = 30.0;
        s.ovtXZoom[0] = 0.1;
        s.ovtXStart[1] = 0.0;
        s.ovtXZoom[1] = 0.0; // the whole range
    });
    OvertoneWidget* w = openWindow(QSize(1010, 300));
    std::vector<OvertoneFrqScale::Tick> ticks;
    std::vector<OvertoneFrqScale::Label> labels;
    w->frqScale()->calcMarks(ticks, labels);
    const int width = w->frqScale()->width();
    QCOMPARE(width, 1000);
    int mains = 0;
    for (int k : w->tickKinds())
        mains += k == 0;
    QCOMPARE(int(std::count_if(ticks.begin(), ticks.end(),
                               [](const OvertoneFrqScale::Tick& t) { return t.length == 5; })),
             mains);
    QVERIFY(labels.size() >= 3);
    const int decimals = w->tickDecimals();
    const QRegularExpression format(decimals > 0
                                        ? QStringLiteral("^\\d+\\.\\d{%1} kHz$").arg(decimals)
                                        : QStringLiteral("^\\d+ kHz$"));
    const QFontMetrics metrics(w->labelFont());
    const int lw = metrics.horizontalAdvance(QStringLiteral("00.00 kHz")) + 40;
    for (size_t i = 0; i < labels.size(); ++i) {
        const OvertoneFrqScale::Label& l = labels[i];
        QVERIFY2(format.match(l.text).hasMatch(), qPrintable(l.text));
        QCOMPARE(w->tickKinds()[size_t(l.column)], 0);
        QCOMPARE(l.text, QStringLiteral("%1 kHz").arg(w->tickValues()[size_t(l.column)], 0, 'f',
                                                      w->tickDecimals()));
        const int half = metrics.horizontalAdvance(l.text) / 2;
        QVERIFY(l.column - half >= 0 && l.column + half < width);
        if (pitchAxis && i > 0)
            QVERIFY(w->tickPos()[size_t(l.column)] - w->tickPos()[size_t(labels[i - 1].column)]
                    >= lw);
    }
    if (pitchAxis)
        QVERIFY2(int(labels.size()) < mains - 5, qPrintable(QString::number(labels.size())));
    else
        QVERIFY(int(labels.size()) >= mains - 2); // all but those at the edges
}

// A main tick too near an edge keeps its tick but loses its label; a scale whose width
// differs from the ticks draws nothing at all.
void TestOvertoneScales::labelsAtTheEdgesAndWidthMismatch()
{
    // 1 kHz 3.5 pixels from the left edge.
    editViewSett(*m_s.kernel, [](CViewSettings& s) {
        s.ovtXStart[0] = 965.0;
        s.ovtXZoom[0] = 0.1;
    });
    OvertoneWidget* w = openWindow(QSize(1010, 300));
    std::vector<OvertoneFrqScale::Tick> ticks;
    std::vector<OvertoneFrqScale::Label> labels;
    w->frqScale()->calcMarks(ticks, labels);
    QCOMPARE(w->tickKinds()[3], 0);
    QCOMPARE(ticks.front().length, 5);
    QVERIFY(std::abs(ticks.front().x - 3.5) < 1e-9);
    QVERIFY(!labels.empty());
    QVERIFY(labels.front().column > 3);

    const QImage drawn = grabImage(w->frqScale());
    w->frqScale()->resize(w->frqScale()->width() - 7, w->frqScale()->height());
    w->frqScale()->calcMarks(ticks, labels);
    QVERIFY(ticks.empty() && labels.empty());
    const QImage none = grabImage(w->frqScale());
    const QColor background = pixel(none, 0, 0);
    QString why;
    QVERIFY2(isAreaColour(none, none.rect(), background, 0, &why), qPrintable(why));
    QVERIFY(!isAreaColour(drawn, drawn.rect(), pixel(drawn, 0, 0)));
}

void TestOvertoneScales::clavHeight_data()
{
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("clavHeight");
    QTest::newRow("200") << 200 << 26;
    QTest::newRow("400") << 400 << 40;
    QTest::newRow("560: at most 40") << 560 << 40;
}

// 13 % of the window's height, at most 40, at least the button strip's height.
void TestOvertoneScales::clavHeight()
{
    QFETCH(int, windowHeight);
    QFETCH(int, clavHeight);
    OvertoneWidget* w = openWindow(QSize(710, windowHeight));
    const int expected = std::max(clavHeight, w->clavScale()->buttonStrip()->sizeHint().height());
    QCOMPARE(w->clavScale()->clavHeight(), expected);
    QCOMPARE(w->clavScale()->sizeHint().height(), expected);
    QCOMPARE(w->clavScale()->clav()->height(), expected);
    QTRY_COMPARE(w->clavScale()->height(), expected);
}

// The current pitch and its harmonics 2 to 8: octaves pink, the others blue, black keys in
// the colour blended towards white with alpha 200; only keys the keyboard has; none for
// INT_MIN.
void TestOvertoneScales::keyColours()
{
    OvertoneWidget* w = openWindow();
    Claviature* clav = w->clavScale()->clav();
    const QColor blue(0, 0, 255, 130), pink(255, 0, 128, 130);
    const QColor blueBlack = blendCol(0.3, QColor(0, 0, 255), Qt::white, 200);
    w->on_currDiscretePitchUpdate(60, 0, CMusicNote());
    for (int p = clav->minPitch(); p <= clav->maxPitch(); ++p) {
        QColor expected(Qt::transparent);
        if (p == 60 || p == 79 || p == 88 || p == 91)
            expected = blue;
        else if (p == 94)
            expected = blueBlack;
        else if (p == 72 || p == 84 || p == 96)
            expected = pink;
        QVERIFY2(clav->getKeyCol(p) == expected, qPrintable(QStringLiteral("%1: %2").arg(p).arg(
                                                     clav->getKeyCol(p).name(QColor::HexArgb))));
    }
    QVERIFY(isBlackKey(94));
    QCOMPARE(blueBlack.alpha(), 200);
    QVERIFY(blueBlack.red() > 60 && blueBlack.blue() == 255);

    // Near the top only the keys the keyboard has.
    const int top = clav->maxPitch();
    w->on_currDiscretePitchUpdate(top - 5, 0, CMusicNote());
    QCOMPARE(clav->getKeyCol(top - 5), isBlackKey(top - 5) ? blueBlack : blue);
    int marked = 0;
    for (int p = clav->minPitch(); p <= top; ++p)
        marked += clav->getKeyCol(p).alpha() > 0;
    QCOMPARE(marked, 1);

    w->on_currDiscretePitchUpdate(INT_MIN, -1, CMusicNote());
    for (int p = clav->minPitch(); p <= top; ++p)
        QCOMPARE(clav->getKeyCol(p).alpha(), 0);
}

// The keys above the shown pitch range are paled behind a border line; a range reaching
// the keyboard's top draws no overlay.
void TestOvertoneScales::overlay()
{
    CRecogSettings recog = doc().getRecogSett();
    recog.pitchMax = 72;
    m_s.kernel->setRecogSett(recog);
    editViewSett(*m_s.kernel, [](CViewSettings& s) { s.ovtPitchAxis = true; });
    OvertoneWidget* w = openWindow(QSize(1010, 300));
    w->xBar()->setStartZoomF(60.0, 10.0);
    Claviature* clav = w->clavScale()->clav();
    auto blackKeyLightness = [&](int pitch) {
        const QImage img = grabImage(clav);
        const QRectF r = clav->getKeyRect(pitch, true);
        return pixel(img, int(r.center().x()), int(r.top() + r.height() * 0.3)).lightness();
    };
    const int below = blackKeyLightness(70);
    const int above = blackKeyLightness(75);
    QVERIFY2(above > below + 60, qPrintable(QStringLiteral("%1 / %2").arg(below).arg(above)));

    recog.pitchMax = 127;
    m_s.kernel->setRecogSett(recog);
    QVERIFY(127 >= w->clavScale()->clav()->maxPitch());
    QVERIFY(std::abs(blackKeyLightness(75) - below) < 10);
}

// Every menu change goes through the kernel as a copy of the document's settings of
// keyboard 1 and comes back into the menus and the keyboard.
void TestOvertoneScales::menusThroughTheKernel()
{
    OvertoneWidget* w = openWindow();
    OvertoneClavScale* s = w->clavScale();
    QSignalSpy updates(m_s.kernel.get(), &CKernel::si_docClavSettUpdate);
    const CClavSettings main = doc().getClavSett(0);

    s->volSlider()->setValue(150);
    QCOMPARE(doc().getClavSett(1).vol, 150);
    s->cMarkerAction()->trigger();
    QCOMPARE(doc().getClavSett(1).cMarker, false);
    QCOMPARE(s->clav()->isCMarker(), false);
    s->octSepAction()->trigger();
    QCOMPARE(doc().getClavSett(1).octSep, false);
    QCOMPARE(s->clav()->getOctSepCol().alpha(), 0);
    s->instrAction(1)->trigger();
    QCOMPARE(doc().getClavSett(1).instr, 73);
    QVERIFY(s->instrAction(1)->isChecked());
    QVERIFY(!s->instrAction(0)->isChecked());
    QVERIFY(!s->instrAltAction()->isVisible());
    QCOMPARE(updates.count(), 4);
    for (const QList<QVariant>& args : updates)
        QCOMPARE(args.at(0).toInt(), 1);
    QVERIFY(doc().getClavSett(0) == main);

    // A document update brings another record into the menus.
    CClavSettings other;
    other.vol = 40;
    other.instr = 40;
    other.instrAlt = 40;
    doc().setClavSett(1, other);
    w->on_update();
    QCOMPARE(s->volSlider()->value(), 40);
    QVERIFY(s->instrAltAction()->isVisible());
    QVERIFY(s->instrAltAction()->isChecked());
    QVERIFY(s->cMarkerAction()->isChecked());
    QCOMPARE(s->clav()->getOctSepCol(), QColor(0, 0, 255, 200));
}

// Program 73 from the dialog keeps the alternative program; program 40 becomes both and
// shows in the menu as the alternative instrument, checked; a cancelled dialog changes
// nothing.
void TestOvertoneScales::instrumentDialog()
{
    OvertoneWidget* w = openWindow();
    OvertoneClavScale* s = w->clavScale();
    const auto choose = [s](int program, bool accept) {
        return instrchoice::choose(s->instrMoreAction(), program, accept);
    };
    QVERIFY(choose(73, true));
    QCOMPARE(doc().getClavSett(1).instr, 73);
    QCOMPARE(doc().getClavSett(1).instrAlt, 0);

    QVERIFY(choose(40, true));
    QCOMPARE(doc().getClavSett(1).instr, 40);
    QCOMPARE(doc().getClavSett(1).instrAlt, 40);
    QVERIFY(s->instrAltAction()->isVisible());
    QVERIFY(s->instrAltAction()->isChecked());
    QCOMPARE(s->instrAltAction()->text(), CMidiInstr::getInstrName(40));

    s->instrAction(0)->trigger();
    QCOMPARE(doc().getClavSett(1).instr, 0);
    QVERIFY(!s->instrAltAction()->isChecked());
    s->instrAltAction()->trigger();
    QCOMPARE(doc().getClavSett(1).instr, 40);

    const CClavSettings before = doc().getClavSett(1);
    QVERIFY(choose(12, false));
    QVERIFY(doc().getClavSett(1) == before);
}

// Keys sound as keyboard 1 while held; hiding the window lets every key of it go.
void TestOvertoneScales::hidingSilencesTheKeyboard()
{
    OvertoneWidget* w = openWindow();
    pressKey(w, 69);
    QVERIFY(sound().isClavKeyDown(1, 69));
    QVERIFY(!sound().isClavKeyDown(0, 69));
    releaseKey(w, 69);
    QVERIFY(!sound().isClavKeyDown(1, 69));

    pressKey(w, 64);
    QVERIFY(sound().isClavKeyDown(1, 64));
    w->hide();
    QVERIFY(!sound().isClavKeyDown(1, 64));
    QVERIFY(!w->clavScale()->clav()->isKeyDown(64));
}

// Below a standard pitch of about 376 Hz the keyboard reaches past MIDI 127: such keys
// reach neither the sound engine nor the marked pitches of free practice.
void TestOvertoneScales::keysBeyondMidi()
{
    m_s.kernel->setStdPitch(220.0);
    doc().setPractMode(CSongDoc::modeFree);
    OvertoneWidget* w = openWindow();
    QVERIFY(w->clavScale()->clav()->maxPitch() > 130);
    doc().setMarkedKeys({60});
    QSignalSpy marks(m_s.kernel.get(), &CKernel::si_clavMarkPitchUpdate);
    pressKey(w, 130);
    releaseKey(w, 130);
    QCOMPARE(doc().getMarkedKeys(), std::vector<int>{60});
    QCOMPARE(marks.count(), 0);

    pressKey(w, 100);
    QVERIFY(sound().isClavKeyDown(1, 100));
    QCOMPARE(doc().getMarkedKeys(), std::vector<int>{100});
    releaseKey(w, 100);
}

int main(int argc, char** argv)
{
    kerneltest::Environment env(argc, argv);
    QApplication app(env.appArgc(), env.appArgv());
    TestOvertoneScales test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_overtonescales.moc"
