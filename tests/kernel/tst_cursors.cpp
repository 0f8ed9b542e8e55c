// The kernel's cursors, marked area and keyboard keys, what of them reaches the sound
// manager, the WAV export of the current take, and the shared volume curves.
#include "foundation/clock.h"
#include "kernel/CClavSettings.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "sound/CSoundManager.h"

#include "support/fakesoundworkers.h"
#include "support/kerneltest.h"
#include "support/lebytes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The clock stands still unless a step per reading is set (stopping a recording waits for
// its input by the clock).
double s_now = 1000.0;
double s_step = 0.0;
double fakeClock()
{
    return s_now += s_step;
}

const int kOff = CKernel::soundOff;
const int kPlay = CKernel::soundPlay;
const int kMouse = CKernel::soundMouse;
const int kRec = CKernel::soundRec;

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestCursors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void playCursor_data();
    void playCursor();
    void mouseCursor_data();
    void mouseCursor();
    void area_data();
    void area();
    void areaWhilePlayingLoops();
    void markedKeys_data();
    void markedKeys();
    void soundForwards();
    void exportWav();
    void exportWavFailure();
    void volumeCurves_data();
    void volumeCurves();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    void logSignals();
    // The sound manager's state, reached from off (recording needs its input).
    void enterState(int state);

    QStringList m_log;
    CPlainGuiServices m_gui;
    std::unique_ptr<CKernel> m_kernel;
    QObject* m_logContext = nullptr;
    QTemporaryDir m_dir;
};

void TestCursors::initTestCase()
{
    setElapsedSecondsSource(&fakeClock);
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_kernel->setGuiServices(&m_gui);
}

void TestCursors::init()
{
    s_step = 0.05;
    m_kernel->setSoundState(CKernel::soundOff);
    s_step = 0.0;
    s_now = 1000.0;
    m_kernel->clavKeysOff(-1);
    *m_kernel->getSoundConfig() = CSoundConfig(8);
    m_kernel->newDoc();
    fakesound::State& s = fakesound::state();
    void* owner = s.midiOwner;
    auto callback = s.midiCallback;
    s = fakesound::State();
    s.midiOwner = owner;
    s.midiCallback = callback;
    s.inputRunning = true;
    delete m_logContext;
    m_logContext = nullptr;
    m_log.clear();
}

void TestCursors::cleanupTestCase()
{
    delete m_logContext;
    m_kernel.reset();
    setElapsedSecondsSource(nullptr);
}

void TestCursors::logSignals()
{
    delete m_logContext;
    m_logContext = new QObject;
    CKernel* k = m_kernel.get();
    QObject* c = m_logContext;
    QStringList* out = &m_log;
    connect(k, &CKernel::si_docModified, c, [out] { *out << "docModified"; });
    connect(k, &CKernel::si_clavMarkPitchUpdate, c, [out] { *out << "clavMarkPitchUpdate"; });
    connect(k, &CKernel::si_playCursorUpdate, c,
            [out](double p) { *out << QStringLiteral("playCursorUpdate(%1)").arg(p); });
    connect(k, &CKernel::si_mouseCursorUpdate, c,
            [out](double p) { *out << QStringLiteral("mouseCursorUpdate(%1)").arg(p); });
    connect(k, &CKernel::si_areaUpdate, c, [out](double a, double b) {
        *out << QStringLiteral("areaUpdate(%1,%2)").arg(a).arg(b);
    });
    connect(k, &CKernel::si_clavReset, c,
            [out](int id) { *out << QStringLiteral("clavReset(%1)").arg(id); });
}

void TestCursors::enterState(int state)
{
    QVERIFY2(m_kernel->setSoundState(CKernel::SoundState(state)),
             qPrintable(m_kernel->getLastError()));
    QCOMPARE(int(m_kernel->getSoundState()), state);
}

// --- Cursors ------------------------------------------------------------------------------------

void TestCursors::playCursor_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<double>("request");
    QTest::addColumn<double>("expected");

    // A 60 s document with the area [10, 20]; the cursor starts at 15.
    QTest::newRow("before the start") << kOff << true << -3.0 << 0.0;
    QTest::newRow("beyond the end") << kOff << true << 75.0 << 60.0;
    QTest::newRow("inside") << kOff << true << 33.5 << 33.5;
    QTest::newRow("NaN") << kOff << true << double(NAN) << 60.0;
    QTest::newRow("repeated: nothing") << kOff << true << 15.0 << 15.0;
    QTest::newRow("looping, after the area") << kPlay << true << 25.0 << 20.0;
    QTest::newRow("looping, before the area") << kPlay << true << 5.0 << 10.0;
    QTest::newRow("playing without loop, after") << kPlay << false << 25.0 << 25.0;
    QTest::newRow("playing without loop, before") << kPlay << false << 5.0 << 5.0;
    QTest::newRow("mouse mode ignores the loop") << kMouse << true << 25.0 << 25.0;
}

void TestCursors::playCursor()
{
    QFETCH(int, state);
    QFETCH(bool, loop);
    QFETCH(double, request);
    QFETCH(double, expected);

    CSoundSettings sound = doc().getSoundSett();
    sound.loop = loop;
    doc().setSoundSett(sound);
    m_kernel->setArea(10.0, 20.0);
    m_kernel->setPlayCursorPos(15.0);
    enterState(state);
    fakesound::state().calls.clear();
    logSignals();

    QCOMPARE(m_kernel->limitPlayCursorPos(request), expected);
    m_kernel->setPlayCursorPos(request);
    QCOMPARE(m_kernel->getPlayCursorPos(), expected);
    const bool moved = expected != 15.0;
    const QStringList update = {QStringLiteral("playCursorUpdate(%1)").arg(expected)};
    QCOMPARE(m_log, moved ? update : QStringList());
    // A playback goes on from the new cursor.
    const bool restarted = !fakesound::state().callsOf("midi.startPlayAuto").isEmpty()
                           || !fakesound::state().callsOf("wave.").isEmpty();
    QCOMPARE(restarted, moved && state == kPlay);
}

void TestCursors::mouseCursor_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("request");
    QTest::addColumn<double>("expected");

    QTest::newRow("before the start") << kOff << -1.0 << 0.0;
    QTest::newRow("beyond the end") << kOff << 61.0 << 60.0;
    QTest::newRow("inside") << kOff << 12.25 << 12.25;
    QTest::newRow("repeated: nothing") << kOff << 5.0 << 5.0;
    QTest::newRow("playing: no area rule") << kPlay << 25.0 << 25.0;
    QTest::newRow("mouse mode") << kMouse << 42.0 << 42.0;
}

void TestCursors::mouseCursor()
{
    QFETCH(int, state);
    QFETCH(double, request);
    QFETCH(double, expected);

    m_kernel->setArea(10.0, 20.0);
    m_kernel->setMouseCursorPos(5.0);
    enterState(state);
    fakesound::state().calls.clear();
    logSignals();
    const double playCursor = m_kernel->getPlayCursorPos();

    m_kernel->setMouseCursorPos(request);
    QCOMPARE(m_kernel->getMouseCursorPos(), expected);
    const bool moved = expected != 5.0;
    const QStringList update = {QStringLiteral("mouseCursorUpdate(%1)").arg(expected)};
    QCOMPARE(m_log, moved ? update : QStringList());
    // Only mouse mode sounds at the mouse cursor; the play cursor stays.
    QCOMPARE(m_kernel->getPlayCursorPos(), playCursor);
    if (state != kMouse)
        QVERIFY(fakesound::state().calls.isEmpty());
    else
        QVERIFY(!fakesound::state().calls.isEmpty());
}

// --- Marked area --------------------------------------------------------------------------------

void TestCursors::area_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("storedStart");
    QTest::addColumn<double>("storedEnd");
    QTest::addColumn<bool>("hasArea");

    // A 60 s document with the area [1, 2] before.
    QTest::newRow("limited to the end") << kOff << 50.0 << 70.0 << 50.0 << 60.0 << true;
    QTest::newRow("before the start") << kOff << -5.0 << 10.0 << 0.0 << 10.0 << true;
    QTest::newRow("reversed: stored as given") << kOff << 30.0 << 20.0 << 30.0 << 20.0 << false;
    QTest::newRow("wholly beyond the end") << kOff << 70.0 << 80.0 << 60.0 << 60.0 << false;
    QTest::newRow("while playing") << kPlay << 3.0 << 4.0 << 3.0 << 4.0 << true;
    QTest::newRow("while recording: refused") << kRec << 3.0 << 4.0 << 1.0 << 2.0 << true;
}

void TestCursors::area()
{
    QFETCH(int, state);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, storedStart);
    QFETCH(double, storedEnd);
    QFETCH(bool, hasArea);

    const int mode = CSongDoc::modeFree;
    m_kernel->setArea(1.0, 2.0);
    enterState(state);
    logSignals();
    m_kernel->setArea(start, end);
    QCOMPARE(doc().getAreaStart(mode), storedStart);
    QCOMPARE(doc().getAreaEnd(mode), storedEnd);
    QCOMPARE(m_kernel->hasArea(), hasArea);
    const QStringList expected = {
        "docModified", QStringLiteral("areaUpdate(%1,%2)").arg(storedStart).arg(storedEnd)};
    QCOMPARE(m_log, state == kRec ? QStringList() : expected);
    double a = -1.0;
    double b = -1.0;
    m_kernel->getAreaForClear(a, b);
    QCOMPARE(a, hasArea ? storedStart : 0.0);
    QCOMPARE(b, hasArea ? storedEnd : 60.0);

    if (state != kRec) {
        m_kernel->selectAll();
        QCOMPARE(doc().getAreaStart(mode), 0.0);
        QCOMPARE(doc().getAreaEnd(mode), 60.0);
    }
}

void TestCursors::areaWhilePlayingLoops()
{
    // The sound manager takes a new area over into the running loop.
    m_kernel->setPlayCursorPos(12.0);
    enterState(kPlay);
    double a = 0.0;
    double b = 0.0;
    m_kernel->getPlayArea(a, b);
    QCOMPARE(a, 0.0);
    QCOMPARE(b, 60.0);
    m_kernel->setArea(10.0, 20.0);
    m_kernel->getPlayArea(a, b);
    QCOMPARE(a, 10.0);
    QCOMPARE(b, 20.0);
    const double ahead = m_kernel->getPlayPosAhead(9.0);
    QVERIFY(ahead >= 10.0 && ahead < 20.0);
    QCOMPARE(m_kernel->getPlayStartPos(), doc().getPlayStart(CSongDoc::modeFree));
}

// --- Keyboards ----------------------------------------------------------------------------------

void TestCursors::markedKeys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keys"); // +clav:pitch presses, -clav:pitch releases
    QTest::addColumn<std::vector<int>>("marked");
    QTest::addColumn<int>("updates"); // si_clavMarkPitchUpdate count

    using V = std::vector<int>;
    QTest::newRow("two held together") << 0 << "+0:64 +0:60" << V{60, 64} << 2;
    QTest::newRow("a marked key alone clears") << 0 << "+0:60 +0:64 -0:60 -0:64 +0:64" << V{} << 3;
    QTest::newRow("another key alone marks it")
        << 0 << "+0:60 +0:64 -0:60 -0:64 +0:67" << V{67} << 3;
    QTest::newRow("a marked key with others held marks all held")
        << 0 << "+0:60 -0:60 +0:62 +0:60" << V{60, 62} << 3;
    QTest::newRow("the other keyboard marks its own keys")
        << 0 << "+0:60 +0:64 +1:72" << V{72} << 3;
    QTest::newRow("releasing keeps the marking") << 0 << "+0:60 +0:64 -0:64" << V{60, 64} << 2;
    QTest::newRow("score mode marks nothing") << 1 << "+0:60 +0:64" << V{} << 0;
}

void TestCursors::markedKeys()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(std::vector<int>, marked);
    QFETCH(int, updates);

    doc().setPractMode(mode);
    logSignals();
    for (const QString& k : keys.split(' ')) {
        const int clav = k.mid(1, 1).toInt();
        const int pitch = k.mid(3).toInt();
        if (k.startsWith('+'))
            m_kernel->clavKeyPressed(clav, pitch);
        else
            m_kernel->clavKeyReleased(clav, pitch);
    }
    QCOMPARE(doc().getMarkedKeys(), marked);
    QCOMPARE(m_log.count("clavMarkPitchUpdate"), updates);
    QCOMPARE(m_log.count("docModified"), updates);
    for (int i = 0; i + 1 < m_log.size(); i += 2)
        QCOMPARE(m_log.mid(i, 2), QStringList({"docModified", "clavMarkPitchUpdate"}));

    // The keys sound on the keyboard's channel: the last state queued holds what is held.
    const CSoundManager& mgr = *m_kernel->getSoundManager();
    const auto& queued = fakesound::state().queued;
    QVERIFY(!queued.empty());
    const auto& last = queued.back();
    QCOMPARE(last.kind, int(CSoundManager::kindClav));
    const int lastClav = last.channel == mgr.getClavChannel(1) ? 1 : 0;
    std::vector<int> held;
    for (const CMidiSampleNote& n : last.sample.notes)
        held.push_back(n.pitch);
    std::vector<int> expectHeld;
    for (int p = 0; p < 128; ++p)
        if (mgr.isClavKeyDown(lastClav, p))
            expectHeld.push_back(p);
    QCOMPARE(held, expectHeld);

    m_kernel->clavKeysOff(-1);
    QVERIFY(!mgr.isAnyClavKeyDown(0) && !mgr.isAnyClavKeyDown(1));
    QCOMPARE(m_log.mid(m_log.size() - 2), QStringList({"clavReset(0)", "clavReset(1)"}));
}

// --- Forwards -----------------------------------------------------------------------------------

void TestCursors::soundForwards()
{
    CSoundManager& mgr = *m_kernel->getSoundManager();
    QVERIFY(!m_kernel->isMouseOutOfView());
    m_kernel->setMouseOutOfView(true);
    QVERIFY(mgr.isMouseOutOfView());
    QVERIFY(m_kernel->isMouseOutOfView());
    m_kernel->setMouseOutOfView(false);
    QVERIFY(!m_kernel->isMouseOutOfView());

    CMidiSampleQueue* player = nullptr;
    int channel = -1;
    int kind = -1;
    m_kernel->getInstrDlgParams(player, channel, kind);
    QVERIFY(player == mgr.getWorkers().midi.get());
    QCOMPARE(channel, 15);
    QCOMPARE(kind, int(CSoundManager::kindInstrPreview));
    player = nullptr;
    m_kernel->getMetrDlgParams(player, channel, kind);
    QVERIFY(player == mgr.getWorkers().midi.get());
    QCOMPARE(channel, 9);
    QCOMPARE(kind, int(CSoundManager::kindMetrPreview));

    // A failed state change leaves the manager's text.
    fakesound::state().outputOpens = false;
    QVERIFY(!m_kernel->setSoundState(CKernel::soundPlay));
    QCOMPARE(m_kernel->getLastError(), fakesound::state().outputError);
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundOff);
}

// --- Export -------------------------------------------------------------------------------------

void TestCursors::exportWav()
{
    // Free practice with a second take current: that one is written, at 22050 Hz mono.
    CSongDoc& d = doc();
    d.setDuration(CSongDoc::modeFree, 2.0);
    d.addRec(CSongDoc::modeFree, d.createRec(QString(), CSongDoc::modeFree));
    d.setCurrRecIndex(CSongDoc::modeFree, 1);
    CRecording& take = *d.getCurrRec();
    QCOMPARE(take.samples.getSize(), 44100);
    for (int i = 0; i < take.samples.getSize(); ++i)
        take.samples[i] = float(0.5 * std::sin(i * 0.01));
    take.samples[7] = 1.0f;
    const QString file = m_dir.filePath(QStringLiteral("take.wav"));
    QVERIFY2(m_kernel->exportWav(file), qPrintable(m_kernel->getLastError()));

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes.size(), 44 + 88200);
    QCOMPARE(bytes.left(44), "RIFF" + le::i32(88236) + "WAVE" + "fmt " + le::i32(16) + le::u16(1)
                                 + le::u16(1) + le::i32(22050) + le::i32(44100) + le::u16(2)
                                 + le::u16(16) + "data" + le::i32(88200));
    QCOMPARE(bytes.mid(44 + 14, 2), le::i16(32767));
    QCOMPARE(bytes.mid(44 + 2 * 100, 2), le::i16(int(std::lround(0.5 * std::sin(1.0) * 32768))));

    // sox reads it as a take of two seconds.
    for (const auto& field : {std::pair<QString, QString>{"-r", "22050"},
                              {"-c", "1"},
                              {"-s", "44100"},
                              {"-b", "16"},
                              {"-D", "2.000000"}}) {
        QProcess sox;
        sox.start(QStringLiteral("sox"), {QStringLiteral("--i"), field.first, file});
        QVERIFY(sox.waitForFinished(30000));
        QCOMPARE(sox.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(sox.readAllStandardOutput()).trimmed(), field.second);
    }
}

void TestCursors::exportWavFailure()
{
    const QString file = m_dir.filePath(QStringLiteral("missing/take.wav"));
    QVERIFY(!m_kernel->exportWav(file));
    QCOMPARE(m_kernel->getLastError(),
             QString("Fehler: Die Datei '%1' konnte nicht geöffnet werden.").arg(file));
}

// --- Volume curves ------------------------------------------------------------------------------

void TestCursors::volumeCurves_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("voice");
    QTest::addColumn<double>("soft");

    QTest::newRow("0") << 0 << 0.0 << 0.0;
    QTest::newRow("50") << 50 << 0.1768 << 0.3536;
    QTest::newRow("100") << 100 << 1.0 << 1.0;
    QTest::newRow("200") << 200 << 5.6569 << 2.8284;
}

void TestCursors::volumeCurves()
{
    QFETCH(int, percent);
    QFETCH(double, voice);
    QFETCH(double, soft);
    QVERIFY(std::fabs(volPercentToFactor(percent) - voice) < 1e-4);
    QVERIFY(std::fabs(volPercentToFactorSoft(percent) - soft) < 1e-4);

    QCOMPARE(getStdInstrIndex(0), 0);
    QCOMPARE(getStdInstrIndex(73), 1);
    QCOMPARE(getStdInstrIndex(74), -1);
    QCOMPARE(getStdInstrIndex(1), -1);
}

KERNEL_TEST_MAIN(TestCursors, fatalcase::Cases())
#include "tst_cursors.moc"
