// The kernel's document edits: the signals each emits and in which order (with the stop of
// a running sound and the storing of the view state), the free-practice duration over
// several takes, transposition there and back, the recording tempo, clearing part of a
// take, recomputing the curves for new recognition settings, and the staff lines of
// transposed notation.
#include "foundation/clock.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "sound/CSoundManager.h"

#include "support/fakesoundworkers.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#define CHECK_DOC(doc)                                                                             \
    do {                                                                                           \
        QString why_;                                                                              \
        QVERIFY2((doc).checkInvariants(&why_), qPrintable(why_));                                  \
    } while (0)

namespace {

double s_now = 1000.0;
double fakeClock()
{
    return s_now;
}

// The views' state is stored by the GUI; here each request is logged with the mode.
class LogGui : public CGuiServices
{
public:
    explicit LogGui(QStringList& log) : m_log(log) {}
    void storeViewState(CViewSettings&, int mode) override
    {
        m_log << QStringLiteral("storeView(%1)").arg(mode);
    }
    void showHelp(const QString&) override {}

private:
    QStringList& m_log;
};

// A voice's channel states: at each rhythm time the pitch that sounds (-1: none).
CMidiSampleMap melody(const std::vector<std::pair<double, int>>& steps)
{
    CMidiSampleMap map;
    int id = 0;
    for (const auto& s : steps) {
        CMidiSample sample;
        if (s.second >= 0)
            sample.notes.emplace_back(quint8(s.second), quint8(90), ++id);
        map.addSample(s.first, sample);
    }
    return map;
}

// Three voices at 2 s per whole note, in F major: the practice voice on channel 0, drums
// on channel 9 and an accompaniment on channel 1, each two whole notes long.
CSongTemplate threeVoices()
{
    CSongTemplate t;
    t.key.fifths = -1;
    const std::vector<CMidiSampleMap> maps = {
        melody({{0.0, 65}, {0.5, 67}, {1.0, 69}, {1.5, 70}, {2.0, -1}}),
        melody({{0.0, 36}, {0.25, 38}, {0.5, 36}, {2.0, -1}}),
        melody({{0.0, 53}, {1.0, 48}, {2.0, -1}})};
    const int channels[] = {0, 9, 1};
    for (size_t i = 0; i < maps.size(); ++i) {
        t.voiceNames.push_back(QStringLiteral("Stimme %1").arg(i + 1));
        t.voiceChannels.push_back(channels[i]);
        t.voiceMaps.push_back(maps[i]);
        t.voiceLyrics.emplace_back();
        t.voicePartCounts.push_back(1);
        t.voiceStaffIdA.push_back(0);
        t.voiceStaffIdB.push_back(0);
        t.voiceStaffTransp.push_back(0);
    }
    return t;
}

// Frames of a take recognised at pitch with a tone, from start to end (s).
void sing(CRecording& rec, double start, double end, double pitch)
{
    kernelfixture::sing(rec, start, end, pitch);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestDocEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void signalOrder_data();
    void signalOrder();
    void docDurationResizesEveryTake_data();
    void docDurationResizesEveryTake();
    void transposeThereAndBack_data();
    void transposeThereAndBack();
    void transposeKeepsTheMidiRange();
    void recTempoScales_data();
    void recTempoScales();
    void clearRecRange_data();
    void clearRecRange();
    void recogSettRecomputesEveryTake_data();
    void recogSettRecomputesEveryTake();
    void unusableValuesKeepTheTakes();
    void longerThanTheLimit();
    void practVoiceStartsAfresh();
    void soundSettWhileRecording();
    void staffLinesOfTransposedNotation_data();
    void staffLinesOfTransposedNotation();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    // The template in score mode, its tones, notation and ratings built; two takes, the
    // second current, both sung.
    void scoreDoc();
    // Free practice with three takes sung differently, the last current.
    void freeDoc();
    void logSignals();

    QStringList m_log;
    LogGui m_gui{m_log};
    std::unique_ptr<CKernel> m_kernel;
    QObject* m_logContext = nullptr;
};

void TestDocEdits::initTestCase()
{
    setElapsedSecondsSource(&fakeClock);
    CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
    m_kernel = std::make_unique<CKernel>();
    QVERIFY(m_kernel->init());
    m_kernel->setGuiServices(&m_gui);
}

void TestDocEdits::init()
{
    m_kernel->setSoundState(CKernel::soundOff);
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

void TestDocEdits::cleanupTestCase()
{
    delete m_logContext;
    m_kernel.reset();
    setElapsedSecondsSource(nullptr);
}

void TestDocEdits::scoreDoc()
{
    CSongDoc& d = doc();
    const CSongTemplate t = threeVoices();
    d.setTemplate(t, 0, 1);
    CNoteSettings notes = d.getNoteSett();
    notes.key = t.key;
    d.setNoteSett(notes);
    d.setDuration(CSongDoc::modeSpec, d.getSpecDuration());
    d.resetRecs(CSongDoc::modeSpec);
    d.addRec(CSongDoc::modeSpec, d.createRec(QStringLiteral("Zweite"), CSongDoc::modeSpec));
    d.setCurrRecIndex(CSongDoc::modeSpec, 1);
    d.setSpTonesFromMidiVoice(0, 1);
    d.updatePractVoiceScore();
    d.updateLyrics();
    d.setPractMode(CSongDoc::modeSpec);
    for (int take = 0; take < 2; ++take) {
        CRecording& rec = *d.getRec(CSongDoc::modeSpec, take);
        sing(rec, 0.1, 0.9, 65.2 + take);
        sing(rec, 1.1, 1.9, 67.1);
        sing(rec, 2.1, 3.5, 69.3 - take);
        m_kernel->calcRecPitchCurve(CSongDoc::modeSpec, take);
    }
    m_kernel->calcAllRecRatings();
    CHECK_DOC(d);
}

void TestDocEdits::freeDoc()
{
    CSongDoc& d = doc();
    d.setPractMode(CSongDoc::modeFree);
    for (int k = 0; k < 2; ++k)
        d.addRec(CSongDoc::modeFree, d.createRec(QString(), CSongDoc::modeFree));
    for (int take = 0; take < 3; ++take) {
        CRecording& rec = *d.getRec(CSongDoc::modeFree, take);
        sing(rec, 1.0 + take, 5.0, 60.0 + 2 * take);
        sing(rec, 50.0, 59.9, 70.0 - take);
        for (int i = 0; i < rec.samples.getSize(); ++i)
            rec.samples[i] = float((take + 1) * 0.1);
        m_kernel->calcRecPitchCurve(CSongDoc::modeFree, take);
    }
    d.setCurrRecIndex(CSongDoc::modeFree, 2);
    CHECK_DOC(d);
}

void TestDocEdits::logSignals()
{
    delete m_logContext;
    m_logContext = new QObject;
    CKernel* k = m_kernel.get();
    QObject* c = m_logContext;
    QStringList* out = &m_log;
    auto log = [out](const char* name) { return [out, name] { *out << name; }; };
    connect(k, &CKernel::si_docModified, c, log("docModified"));
    connect(k, &CKernel::si_docUpdate, c, log("docUpdate"));
    connect(k, &CKernel::si_docRecogSettUpdate, c, log("docRecogSettUpdate"));
    connect(k, &CKernel::si_docDisplaySettUpdate, c, log("docDisplaySettUpdate"));
    connect(k, &CKernel::si_docSoundSettUpdate, c, log("docSoundSettUpdate"));
    connect(k, &CKernel::si_docNoteSettUpdate, c, log("docNoteSettUpdate"));
    connect(k, &CKernel::si_docClavSettUpdate, c,
            [out](int id) { *out << QStringLiteral("docClavSettUpdate(%1)").arg(id); });
    connect(k, &CKernel::si_docSongSampleUpdate, c, [out](int a, int b) {
        *out << QStringLiteral("docSongSampleUpdate(%1,%2)").arg(a).arg(b);
    });
    connect(k, &CKernel::si_spToneRatingUpdate, c,
            [out](int i) { *out << QStringLiteral("spToneRatingUpdate(%1)").arg(i); });
    connect(k, &CKernel::si_soundStateUpdate, c, [out](CKernel::SoundState s) {
        *out << QStringLiteral("soundStateUpdate(%1)").arg(int(s));
    });
    connect(k, &CKernel::si_clavReset, c,
            [out](int id) { *out << QStringLiteral("clavReset(%1)").arg(id); });
}

// --- Signals ------------------------------------------------------------------------------------

void TestDocEdits::signalOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("expected");

    const QString stop = QStringLiteral("soundStateUpdate(0)");
    const QStringList none;
    const QString free0 = QStringLiteral("storeView(0)");
    const QString spec1 = QStringLiteral("storeView(1)");
    const QStringList update = {"docModified", "docUpdate"};

    // The sound plays when each edit starts; an edit that must not disturb it keeps it.
    QTest::newRow("display, free practice, lyrics changed")
        << 0 << "displayLyrics" << QStringList{free0, "docModified", "docDisplaySettUpdate"};
    QTest::newRow("display, score mode, other field")
        << 1 << "displayOther" << QStringList{spec1, "docModified", "docDisplaySettUpdate"};
    QTest::newRow("display, score mode, lyrics voice")
        << 1 << "displayLyrics" << QStringList{spec1} + update;
    QTest::newRow("keyboard") << 1 << "clav" << QStringList{"docModified", "docClavSettUpdate(1)"};
    QTest::newRow("target tone") << 1 << "spTone" << QStringList{stop, spec1} + update;
    QTest::newRow("practice mode, same") << 1 << "modeSpec" << none;
    QTest::newRow("practice mode, other") << 1 << "modeFree" << QStringList{stop, spec1} + update;
    QTest::newRow("notation") << 0 << "notes" << QStringList{stop, free0} + update;
    QTest::newRow("sound") << 1 << "sound" << QStringList{"docModified", "docSoundSettUpdate"};
    QTest::newRow("recognition, equal") << 1 << "recogEqual" << none;
    QTest::newRow("recognition, ranges only")
        << 1 << "recogRanges"
        << QStringList{stop, "clavReset(0)", "clavReset(1)", "docModified", "docRecogSettUpdate"};
    QTest::newRow("recognition, soft tolerance, score mode")
        << 1 << "recogSoftTol"
        << QStringList{stop,          "clavReset(0)",       "clavReset(1)",
                       "docModified", "docRecogSettUpdate", "spToneRatingUpdate(-1)"};
    QTest::newRow("recognition, smoothing, score mode") << 1 << "recogSmooth"
                                                        << QStringList{stop,
                                                                       "clavReset(0)",
                                                                       "clavReset(1)",
                                                                       "docModified",
                                                                       "docRecogSettUpdate",
                                                                       "docSongSampleUpdate(0,399)",
                                                                       "spToneRatingUpdate(-1)"};
    QTest::newRow("recognition, smoothing, free practice")
        << 0 << "recogSmooth"
        << QStringList{stop,          "clavReset(0)",       "clavReset(1)",
                       "docModified", "docRecogSettUpdate", "docSongSampleUpdate(0,5999)"};
    QTest::newRow("transpose") << 1 << "transpose" << QStringList{stop, spec1} + update;
    QTest::newRow("transpose by 0") << 1 << "transpose0" << none;
    QTest::newRow("transpose in free practice") << 0 << "transpose" << none;
    QTest::newRow("reset transposition") << 1 << "resetTransp" << QStringList{stop, spec1} + update;
    QTest::newRow("reset transposition in free practice") << 0 << "resetTransp" << none;
    QTest::newRow("clear, free practice")
        << 0 << "clear" << QStringList{stop, "docModified", "docSongSampleUpdate(0,5999)"};
    QTest::newRow("clear, score mode")
        << 1 << "clear"
        << QStringList{stop, "docModified", "docSongSampleUpdate(0,399)", "spToneRatingUpdate(-1)"};
    QTest::newRow("practice voice") << 1 << "voice" << QStringList{stop, spec1} + update;
    QTest::newRow("practice voice, same") << 1 << "voiceSame" << none;
    QTest::newRow("practice voice in free practice") << 0 << "voice" << none;
    QTest::newRow("recording tempo") << 1 << "recTempo" << QStringList{stop, spec1} + update;
    QTest::newRow("recording tempo, same") << 1 << "recTempoSame" << none;
    QTest::newRow("recording tempo in free practice") << 0 << "recTempo" << none;
    QTest::newRow("duration") << 0 << "duration" << QStringList{stop, free0} + update;
    QTest::newRow("duration, same") << 0 << "durationSame" << none;
    QTest::newRow("duration in score mode") << 1 << "duration" << none;
}

void TestDocEdits::signalOrder()
{
    QFETCH(int, mode);
    QFETCH(QString, edit);
    QFETCH(QStringList, expected);

    scoreDoc();
    freeDoc();
    doc().setPractMode(mode);
    QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
    CKernel& k = *m_kernel;
    const CRecogSettings recog = doc().getRecogSett();
    const std::map<QString, std::function<void()>> edits = {
        {"displayLyrics",
         [&] {
             CDisplaySettings d = doc().getDisplaySett(mode);
             d.lyricsVoice = 2;
             k.setDisplaySett(d);
         }},
        {"displayOther",
         [&] {
             CDisplaySettings d = doc().getDisplaySett(mode);
             d.lyricsSize = 2;
             k.setDisplaySett(d);
         }},
        {"clav",
         [&] {
             CClavSettings c = doc().getClavSett(1);
             c.vol = 50;
             k.setClavSett(1, c);
         }},
        {"spTone",
         [&] {
             CSpToneSett s;
             s.spelling = 1;
             k.setSpToneSett(1, s);
         }},
        {"modeSpec", [&] { k.setPractMode(CSongDoc::modeSpec); }},
        {"modeFree", [&] { k.setPractMode(CSongDoc::modeFree); }},
        {"notes",
         [&] {
             CNoteSettings n = doc().getNoteSett();
             n.transp = 2;
             k.setNoteSett(n);
         }},
        {"sound",
         [&] {
             CSoundSettings s = doc().getSoundSett();
             s.metrVol = 30;
             k.setSoundSett(s);
         }},
        {"recogEqual", [&] { k.setRecogSett(recog); }},
        {"recogRanges",
         [&] {
             CRecogSettings r = recog;
             r.pitchMin = 40;
             r.recPitchMax = 90;
             k.setRecogSett(r);
         }},
        {"recogSoftTol",
         [&] {
             CRecogSettings r = recog;
             r.softTol = !r.softTol;
             k.setRecogSett(r);
         }},
        {"recogSmooth",
         [&] {
             CRecogSettings r = recog;
             r.smoothWin = 0.05;
             k.setRecogSett(r);
         }},
        {"transpose", [&] { k.transpose(2, false); }},
        {"transpose0", [&] { k.transpose(0, false); }},
        {"resetTransp", [&] { k.resetTranspose(); }},
        {"clear", [&] { k.clearRec(1.0, 2.0); }},
        {"voice", [&] { k.setPractVoice(2, 1); }},
        {"voiceSame", [&] { k.setPractVoice(0, 1); }},
        {"recTempo", [&] { k.setRecTempo(0.5); }},
        {"recTempoSame", [&] { k.setRecTempo(1.0); }},
        {"duration", [&] { k.setDocDuration(30.0); }},
        {"durationSame", [&] { k.setDocDuration(60.0); }},
    };
    QVERIFY(edits.count(edit) == 1);
    logSignals();
    edits.at(edit)();
    QCOMPARE(m_log, expected);
    CHECK_DOC(doc());
    // Edits that do not stop the sound leave it playing.
    QCOMPARE(m_kernel->getSoundState() == CKernel::soundPlay,
             !expected.contains("soundStateUpdate(0)"));
}

// --- Free-practice duration ---------------------------------------------------------------------

void TestDocEdits::docDurationResizesEveryTake_data()
{
    QTest::addColumn<double>("secs");
    QTest::newRow("longer") << 90.0;
    QTest::newRow("shorter") << 30.0;
    QTest::newRow("a frame") << 0.01;
}

void TestDocEdits::docDurationResizesEveryTake()
{
    QFETCH(double, secs);
    freeDoc();
    CSongDoc& d = doc();
    const int mode = CSongDoc::modeFree;
    std::vector<std::vector<CPitchFrame>> frames;
    for (int take = 0; take < 3; ++take)
        frames.push_back(d.getRec(mode, take)->frames);
    d.setPlayCursor(mode, 20.0);
    d.setPlayStart(mode, 15.0);
    m_kernel->setMouseCursorPos(25.0);
    m_kernel->setArea(10.0, 28.0);
    CViewSettings view = d.getViewSett();
    view.timeX1[mode] = 12.0;
    d.setViewSett(view);

    m_kernel->setDocDuration(secs);

    CHECK_DOC(d);
    const int frameCount = std::max(1, int(std::lround(secs * 100)));
    const int sampleCount = std::max(1, int(std::lround(secs * 22050)));
    QCOMPARE(d.getDuration(mode), secs);
    QCOMPARE(d.getCurrRecIndex(mode), 2);
    for (int take = 0; take < 3; ++take) {
        const CRecording& rec = *d.getRec(mode, take);
        QCOMPARE(int(rec.frames.size()), frameCount);
        QCOMPARE(rec.samples.getSize(), sampleCount);
        const size_t kept = std::min(frames[size_t(take)].size(), rec.frames.size());
        for (size_t i = 0; i < rec.frames.size(); ++i)
            QVERIFY(rec.frames[i] == (i < kept ? frames[size_t(take)][i] : CPitchFrame()));
        const int keptSamples = std::min(sampleCount, 60 * 22050);
        QCOMPARE(rec.samples[keptSamples - 1], float((take + 1) * 0.1));
        if (sampleCount > keptSamples) {
            QCOMPARE(rec.samples[keptSamples], 0.0f);
            QCOMPARE(rec.samples[sampleCount - 1], 0.0f);
        }
    }
    const bool shorter = secs < 60.0;
    QCOMPARE(d.getPlayCursor(mode), shorter ? 0.0 : 20.0);
    QCOMPARE(d.getPlayStart(mode), shorter ? 0.0 : 15.0);
    QCOMPARE(m_kernel->getMouseCursorPos(), shorter ? 0.0 : 25.0);
    QCOMPARE(m_kernel->hasArea(), !shorter);
    QCOMPARE(d.getViewSett().timeX1[mode], shorter ? 0.0 : 12.0);

    // The current take, not the first, is what the edits and the export work on.
    m_kernel->clearRec(0.0, secs);
    QVERIFY(!d.getRec(mode, 2)->hasPitch());
    QVERIFY(d.getRec(mode, 0)->hasPitch() || secs < 1.0);
    CHECK_DOC(d);
}

// --- Transposition ------------------------------------------------------------------------------

void TestDocEdits::transposeThereAndBack_data()
{
    QTest::addColumn<bool>("practVoiceOnly");
    QTest::addColumn<std::vector<int>>("shifts"); // per voice after +2 twice
    QTest::newRow("all voices") << false << std::vector<int>{4, 0, 4};
    QTest::newRow("practice voice only") << true << std::vector<int>{4, 0, 0};
}

void TestDocEdits::transposeThereAndBack()
{
    QFETCH(bool, practVoiceOnly);
    QFETCH(std::vector<int>, shifts);
    scoreDoc();
    CSongDoc& d = doc();
    const std::vector<CMidiSampleMap> maps = d.getVoiceMaps();
    const std::vector<int> pitches = d.getSpTonePitches();
    const CMusicKey key = d.getNoteSett().key;
    const double rating = d.getCurrRec()->rating.totalError;

    m_kernel->transpose(2, practVoiceOnly);
    m_kernel->transpose(2, practVoiceOnly);
    QCOMPARE(d.getVoiceTransp(), shifts);
    for (int v = 0; v < 3; ++v) {
        CMidiSampleMap shifted = maps[size_t(v)];
        shifted.transpose(shifts[size_t(v)]);
        QVERIFY2(d.getVoiceMaps()[size_t(v)] == shifted, qPrintable(QString::number(v)));
    }
    std::vector<int> up = pitches;
    for (int& p : up)
        p += 4;
    QCOMPARE(d.getSpTonePitches(), up);
    QCOMPARE(d.getNoteSett().key.fifths, 3); // F major up a major third: A major
    // The takes are rated against the moved tones now.
    QVERIFY(d.getCurrRec()->rating.totalError != rating);
    CHECK_DOC(d);

    m_kernel->resetTranspose();
    QCOMPARE(d.getVoiceTransp(), std::vector<int>(3, 0));
    QVERIFY(d.getVoiceMaps() == maps);
    QCOMPARE(d.getSpTonePitches(), pitches);
    QVERIFY(d.getNoteSett().key == key);
    QVERIFY(d.getNoteSett().key == d.getKey());
    QCOMPARE(d.getCurrRec()->rating.totalError, rating);
    CHECK_DOC(d);
}

void TestDocEdits::transposeKeepsTheMidiRange()
{
    // Octaves up until a note would leave 0..127: that step is refused with a text and
    // changes nothing, so the reset gives back every pitch of the template.
    scoreDoc();
    CSongDoc& d = doc();
    const std::vector<CMidiSampleMap> maps = d.getVoiceMaps();
    const std::vector<int> pitches = d.getSpTonePitches(); // up to 70
    for (int k = 1; k <= 4; ++k)
        QVERIFY2(m_kernel->transpose(12, false), qPrintable(m_kernel->getLastError()));
    logSignals();
    m_log.clear();
    QVERIFY(!m_kernel->transpose(12, false));
    QCOMPARE(m_kernel->getLastError(),
             QString("Die Transposition um 12 Halbtöne ist nicht möglich: Töne der Vorlage "
                     "lägen außerhalb des MIDI-Tonumfangs (0 bis 127)."));
    QVERIFY(m_log.isEmpty());
    QCOMPARE(d.getVoiceTransp(), std::vector<int>({48, 0, 48}));
    QVERIFY(!m_kernel->transpose(-128, true));

    m_kernel->resetTranspose();
    QVERIFY(d.getVoiceMaps() == maps);
    QCOMPARE(d.getSpTonePitches(), pitches);
    CHECK_DOC(d);
}

// --- Recording tempo ----------------------------------------------------------------------------

void TestDocEdits::recTempoScales_data()
{
    QTest::addColumn<QList<double>>("tempos"); // set one after the other
    QTest::addColumn<double>("cursor");        // play cursor before
    QTest::addColumn<double>("factor");        // seconds scale in the end
    QTest::addColumn<double>("expectedCursor");

    // The template lasts 4 s at the recording tempo 1.0.
    QTest::newRow("half tempo") << QList<double>{0.5} << 3.0 << 2.0 << 6.0;
    QTest::newRow("double tempo") << QList<double>{2.0} << 3.0 << 0.5 << 1.5;
    QTest::newRow("half, then back") << QList<double>{0.5, 1.0} << 3.0 << 1.0 << 3.0;
    QTest::newRow("cursor past the new end") << QList<double>{0.8, 2.0} << 3.75 << 0.5 << 1.875;
}

void TestDocEdits::recTempoScales()
{
    QFETCH(QList<double>, tempos);
    QFETCH(double, cursor);
    QFETCH(double, factor);
    QFETCH(double, expectedCursor);

    scoreDoc();
    CSongDoc& d = doc();
    const int mode = CSongDoc::modeSpec;
    QCOMPARE(d.getDuration(mode), 4.0);
    const CTempoMap map = d.getTempoMap();
    const std::vector<double> starts = d.getSpToneStarts();
    CRecording& rec = *d.getCurrRec();
    rec.octShift = -1;
    rec.octAuto = false;
    d.setPlayCursor(mode, cursor);
    d.setPlayStart(mode, 1.0);
    m_kernel->setMouseCursorPos(2.0);
    m_kernel->setArea(1.0, 3.0);

    for (double t : tempos)
        m_kernel->setRecTempo(t);

    CHECK_DOC(d);
    QCOMPARE(d.getRecTempo(mode), tempos.back());
    QCOMPARE(d.getSoundSett().tempo[mode], factor);
    for (size_t i = 0; i < map.getWholeSecs().size(); ++i)
        QCOMPARE(d.getTempoMap().getWholeSecs()[i], map.getWholeSecs()[i] * factor);
    QCOMPARE(d.getDuration(mode), 4.0 * factor);
    QCOMPARE(d.getFrameCount(mode), int(std::lround(400 * factor)));
    for (size_t i = 0; i < starts.size(); ++i)
        QCOMPARE(d.getSpToneStarts()[i], starts[i] * factor);
    // One fresh take of the current one's name and octave.
    QCOMPARE(d.getRecCount(mode), 1);
    QCOMPARE(d.getCurrRecIndex(mode), 0);
    QCOMPARE(d.getCurrRec()->name, QStringLiteral("Zweite"));
    QCOMPARE(d.getCurrRec()->octShift, -1);
    QVERIFY(!d.getCurrRec()->octAuto);
    QVERIFY(!d.getCurrRec()->hasPitch());
    QCOMPARE(d.getPlayCursor(mode), expectedCursor);
    QCOMPARE(d.getPlayStart(mode), 1.0 * factor);
    QCOMPARE(m_kernel->getMouseCursorPos(), 2.0 * factor);
    QCOMPARE(d.getAreaStart(mode), 1.0 * factor);
    QCOMPARE(d.getAreaEnd(mode), 3.0 * factor);
}

// --- Clearing -----------------------------------------------------------------------------------

void TestDocEdits::clearRecRange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<int>("frame0"); // cleared frames, both included (frame1 < frame0: none)
    QTest::addColumn<int>("frame1");
    QTest::addColumn<int>("sample0");
    QTest::addColumn<int>("sample1");

    QTest::newRow("one instant") << 0 << 1.0 << 1.0 << 100 << 100 << 22050 << 22050;
    QTest::newRow("a second") << 0 << 2.0 << 3.0 << 200 << 300 << 44100 << 66150;
    QTest::newRow("from before the start") << 0 << -5.0 << 0.004 << 0 << 0 << 0 << 88;
    QTest::newRow("beyond the end") << 0 << 59.995 << 100.0 << 5999 << 5999 << 1322889 << 1322999;
    QTest::newRow("end before start") << 0 << 3.0 << 2.0 << 1 << 0 << 1 << 0;
    QTest::newRow("score mode, a whole tone") << 1 << 0.75 << 2.25 << 75 << 225 << 16537 << 49612;
}

void TestDocEdits::clearRecRange()
{
    QFETCH(int, mode);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(int, frame0);
    QFETCH(int, frame1);
    QFETCH(int, sample0);
    QFETCH(int, sample1);

    scoreDoc();
    freeDoc();
    CSongDoc& d = doc();
    d.setPractMode(mode);
    CRecording& rec = *d.getCurrRec();
    for (size_t i = 0; i < rec.frames.size(); ++i)
        kernelfixture::setRaw(rec, int(i), 64.0);
    for (int i = 0; i < rec.samples.getSize(); ++i)
        rec.samples[i] = 0.5f;
    m_kernel->calcRecPitchCurve();
    const CRecording other = *d.getRec(mode, 0);

    m_kernel->clearRec(start, end);

    for (int i = 0; i < int(rec.frames.size()); ++i) {
        const bool cleared = i >= frame0 && i <= frame1;
        QVERIFY2(rec.frames[size_t(i)].toneAboveThr != cleared, qPrintable(QString::number(i)));
        QVERIFY2(rec.frames[size_t(i)].voiced != cleared, qPrintable(QString::number(i)));
    }
    for (int i = 0; i < rec.samples.getSize(); ++i)
        if (rec.samples[i] != ((i >= sample0 && i <= sample1) ? 0.0f : 0.5f))
            QFAIL(qPrintable(QString("sample %1").arg(i)));
    // The other takes stay.
    QVERIFY(d.getRec(mode, 0)->frames == other.frames);
    QVERIFY(d.getRec(mode, 0)->samples.getSamples() == other.samples.getSamples());
    if (mode == CSongDoc::modeSpec) {
        // The ratings follow the cleared take.
        const CRecordRating cleared = rec.rating;
        m_kernel->calcSpToneRating(-1);
        m_kernel->calcRecRating();
        QCOMPARE(rec.rating.totalError, cleared.totalError);
        QVERIFY(rec.rating.completeness < 1.0);
    }
    CHECK_DOC(d);
}

// --- Recognition settings -----------------------------------------------------------------------

void TestDocEdits::recogSettRecomputesEveryTake_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("outlier correction") << "pitchCorr";
    QTest::newRow("discrete-pitch window") << "discrPitchWin";
    QTest::newRow("smoothing window") << "smoothWin";
}

void TestDocEdits::recogSettRecomputesEveryTake()
{
    QFETCH(QString, field);
    scoreDoc();
    freeDoc();
    CSongDoc& d = doc();
    // A vibrato wide enough to reach the next semitone, and octave slips, which the
    // outlier correction moves back, in every take.
    for (int mode : {0, 1})
        for (int take = 0; take < d.getRecCount(mode); ++take) {
            CRecording& rec = *d.getRec(mode, take);
            for (int i = 0; i < int(rec.frames.size()); ++i)
                if (rec.frames[size_t(i)].toneAboveThr)
                    kernelfixture::setRaw(rec, i,
                                          rec.getRawPitch(i) + 0.45 * std::sin(i * 0.7)
                                              + (i >= 120 && i < 124 ? 12.0 : 0.0));
            m_kernel->calcRecPitchCurve(mode, take);
        }
    std::vector<std::vector<CPitchFrame>> before;
    for (int mode : {0, 1})
        for (int take = 0; take < d.getRecCount(mode); ++take)
            before.push_back(d.getRec(mode, take)->frames);

    CRecogSettings sett = d.getRecogSett();
    if (field == "pitchCorr")
        sett.pitchCorr = !sett.pitchCorr;
    else if (field == "discrPitchWin")
        sett.discrPitchWin = 0.02;
    else
        sett.smoothWin = 0.02;
    m_kernel->setRecogSett(sett);

    // Every take of both modes is what a whole new pass under the new settings gives.
    size_t k = 0;
    bool changed = false;
    for (int mode : {0, 1})
        for (int take = 0; take < d.getRecCount(mode); ++take, ++k) {
            const std::vector<CPitchFrame> now = d.getRec(mode, take)->frames;
            changed = changed || now != before[k];
            m_kernel->calcRecPitchCurve(mode, take);
            const std::vector<CPitchFrame>& fresh = d.getRec(mode, take)->frames;
            for (size_t i = 0; i < now.size(); ++i)
                QVERIFY2(
                    kernelfixture::sameCurve(now[i], fresh[i]),
                    qPrintable(QString("mode %1 take %2 frame %3").arg(mode).arg(take).arg(i)));
        }
    QVERIFY(changed);
    // And the score-mode takes are rated on their new curves.
    const double total = d.getCurrRec()->rating.totalError;
    m_kernel->calcAllRecRatings();
    QCOMPARE(d.getCurrRec()->rating.totalError, total);
}

void TestDocEdits::unusableValuesKeepTheTakes()
{
    // The same tempo or duration again, or none that could be used, must not throw away
    // the takes nor leave the document without a valid length.
    scoreDoc();
    freeDoc();
    CSongDoc& d = doc();
    logSignals();
    d.setPractMode(CSongDoc::modeSpec);
    QVERIFY(m_kernel->setRecTempo(1.0));
    for (double t : {0.0, -0.5, 0.1, 8.5, double(NAN), double(INFINITY)}) {
        QVERIFY(!m_kernel->setRecTempo(t));
        QCOMPARE(m_kernel->getLastError(),
                 QString("Das Aufnahmetempo muss zwischen 12,5 % und 800 % liegen."));
    }
    QCOMPARE(d.getRecCount(CSongDoc::modeSpec), 2);
    QVERIFY(d.getRec(CSongDoc::modeSpec, 0)->hasPitch());
    QCOMPARE(d.getRecTempo(CSongDoc::modeSpec), 1.0);
    d.setPractMode(CSongDoc::modeFree);
    QVERIFY(m_kernel->setDocDuration(60.0));
    for (double secs : {0.0, -3.0, 3600.01, double(NAN), double(INFINITY)}) {
        QVERIFY(!m_kernel->setDocDuration(secs));
        QCOMPARE(m_kernel->getLastError(),
                 QString("Die Dauer muss mehr als 0 und höchstens 60 Minuten betragen."));
    }
    QCOMPARE(d.getDuration(CSongDoc::modeFree), 60.0);
    QVERIFY(d.getRec(CSongDoc::modeFree, 2)->hasPitch());
    QVERIFY(m_log.isEmpty());
    CHECK_DOC(d);
}

void TestDocEdits::longerThanTheLimit()
{
    // A template of 500 s: at an eighth of its tempo it would last more than 60 minutes,
    // which is refused before the takes are touched.
    CSongDoc& d = doc();
    CSongTemplate t = threeVoices();
    t.voiceMaps[0] = melody({{0.0, 65}, {250.0, -1}});
    d.setTemplate(t, 0, 1);
    d.setPractMode(CSongDoc::modeSpec);
    d.getCurrRec()->frames[10].voiced = true;
    QCOMPARE(d.getSpecDuration(), 500.0);
    logSignals();
    QVERIFY(!m_kernel->setRecTempo(0.125));
    QCOMPARE(m_kernel->getLastError(),
             QString("Bei diesem Aufnahmetempo wäre die Vorlage länger als 60 Minuten."));
    QVERIFY(m_log.isEmpty());
    QCOMPARE(d.getRecTempo(CSongDoc::modeSpec), 1.0);
    QCOMPARE(d.getDuration(CSongDoc::modeSpec), 5.0);
    QVERIFY(d.getCurrRec()->hasPitch());
}

// --- Practice voice and sound settings ----------------------------------------------------------

void TestDocEdits::practVoiceStartsAfresh()
{
    scoreDoc();
    CSongDoc& d = doc();
    CSoundSettings sound = d.getSoundSett();
    sound.specInstrOwn = true;
    sound.specInstr = 40;
    sound.voiceVol[2] = 30;
    d.setSoundSett(sound);
    CDisplaySettings display = d.getDisplaySett(CSongDoc::modeSpec);
    display.lyricsVoice = 2;
    d.setDisplaySett(CSongDoc::modeSpec, display);
    CViewSettings view = d.getViewSett();
    view.timeX1[CSongDoc::modeSpec] = 1.5;
    d.setViewSett(view);

    // Only the part changes: the takes go all the same.
    m_kernel->setPractVoice(0, 0);
    QCOMPARE(d.getRecCount(CSongDoc::modeSpec), 1);
    QCOMPARE(d.getCurrRecIndex(CSongDoc::modeSpec), 0);
    QVERIFY(!d.getCurrRec()->hasPitch());
    QCOMPARE(d.getCurrRec()->name, QStringLiteral("Meine Aufnahme"));
    QCOMPARE(d.getSoundSett().specInstrOwn, false);
    QCOMPARE(d.getSoundSett().specInstr, 0);
    QCOMPARE(d.getSoundSett().voiceVol, std::vector<int>(3, 100));
    QCOMPARE(d.getDisplaySett(CSongDoc::modeSpec).lyricsVoice, -1);
    QCOMPARE(d.getViewSett().timeX1[CSongDoc::modeSpec], 0.0);
    CHECK_DOC(d);

    // Another voice: its tones, and the clef that suits them.
    m_kernel->setPractVoice(2, 1);
    QCOMPARE(d.getPractVoice(), 2);
    QCOMPARE(d.getSpTonePitches(), std::vector<int>({53, 48}));
    CMusicClef clef;
    d.calcPractVoiceClef(&clef);
    QVERIFY(d.getNoteSett().clef == clef);
    QVERIFY(!(clef == CMusicClef()));
    CHECK_DOC(d);
}

void TestDocEdits::soundSettWhileRecording()
{
    freeDoc();
    CSongDoc& d = doc();
    CSoundSettings sound = d.getSoundSett();
    const CSoundSettings before = sound;
    sound.tempo[CSongDoc::modeFree] = 0.7;
    sound.loop = !sound.loop;
    sound.punch = !sound.punch;
    sound.punchPreS = 5.0;
    sound.punchPreBeats = 1;
    sound.metrVol = 20;

    QVERIFY(m_kernel->setSoundState(CKernel::soundRec));
    m_kernel->setSoundSett(sound);
    QCOMPARE(d.getSoundSett().tempo[CSongDoc::modeFree], 1.0);
    QCOMPARE(d.getSoundSett().loop, before.loop);
    QCOMPARE(d.getSoundSett().punch, before.punch);
    QCOMPARE(d.getSoundSett().punchPreS, before.punchPreS);
    QCOMPARE(d.getSoundSett().punchPreBeats, before.punchPreBeats);
    QCOMPARE(d.getSoundSett().metrVol, 20);
    QCOMPARE(m_kernel->getSoundState(), CKernel::soundRec);

    // Without a recording all of it is taken.
    m_kernel->setSoundState(CKernel::soundOff);
    m_kernel->setSoundSett(sound);
    QVERIFY(d.getSoundSett() == sound);

    // But never a tempo factor the players cannot run at; one that reached the document
    // all the same plays at the template's tempo.
    for (double tempo : {0.0, -1.0, double(NAN), 100.0}) {
        sound.tempo[CSongDoc::modeFree] = tempo;
        m_kernel->setSoundSett(sound);
        QCOMPARE(d.getSoundSett().tempo[CSongDoc::modeFree], 1.0);
        d.setSoundSett(sound);
        fakesound::state().calls.clear();
        QVERIFY(m_kernel->setSoundState(CKernel::soundPlay));
        const QStringList plays = fakesound::state().callsOf("wave.play(");
        QCOMPARE(plays.size(), 1);
        QCOMPARE(plays[0].section(',', 1, 1), fakesound::num(1.0));
        m_kernel->setSoundState(CKernel::soundOff);
    }
}

// --- Staff lines --------------------------------------------------------------------------------

void TestDocEdits::staffLinesOfTransposedNotation_data()
{
    QTest::addColumn<int>("transp");      // written = sounding + transp
    QTest::addColumn<int>("writtenStep"); // diatonic step of the written note
    QTest::addColumn<int>("sounding");    // MIDI pitch that sounds

    QTest::newRow("concert pitch, C5") << 0 << 67 << 72;
    QTest::newRow("B-flat instrument: written D5 sounds C5") << 2 << 68 << 72;
    QTest::newRow("written C5 three semitones down") << -3 << 67 << 75;
    QTest::newRow("a fifth: written G5 sounds C5") << 7 << 71 << 72;
    QTest::newRow("an octave: written C5 sounds C4") << 12 << 67 << 60;
    QTest::newRow("octave and a tone down: written C4 sounds D5") << -14 << 60 << 74;
}

void TestDocEdits::staffLinesOfTransposedNotation()
{
    QFETCH(int, transp);
    QFETCH(int, writtenStep);
    QFETCH(int, sounding);

    CNoteSettings notes = doc().getNoteSett();
    notes.transp = transp;
    doc().setNoteSett(notes);
    const int pos = notes.clef.getLinePos(short(writtenStep));
    // The line of the written note lies on the pitch that sounds (the lines are spread
    // evenly, so within half a semitone), and the transposition moves every line by
    // exactly its semitones.
    const double pitch = m_kernel->getStaffLinePitch(pos);
    QVERIFY2(std::fabs(pitch - sounding) < 0.5, qPrintable(QString::number(pitch)));
    notes.transp = 0;
    doc().setNoteSett(notes);
    for (int p = pos - 7; p <= pos + 7; ++p) {
        const double plain = m_kernel->getStaffLinePitch(p);
        notes.transp = transp;
        doc().setNoteSett(notes);
        QVERIFY(std::fabs(m_kernel->getStaffLinePitch(p) - (plain - transp)) < 1e-9);
        // An octave of steps spans twelve semitones.
        QVERIFY(std::fabs(m_kernel->getStaffLinePitch(p + 7) - m_kernel->getStaffLinePitch(p) - 12)
                < 1e-9);
        notes.transp = 0;
        doc().setNoteSett(notes);
    }
}

KERNEL_TEST_MAIN(TestDocEdits, fatalcase::Cases())
#include "tst_docedits.moc"
