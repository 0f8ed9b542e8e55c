#include "kernel/CDisplaySettManager.h"
#include "kernel/CRecogSettManager.h"
#include "kernel/CSongDoc.h"

#include "support/fatalcase.h"

#include <QCoreApplication>
#include <QtTest>

// After every operation of a test the document must still hold its invariants.
#define CHECK_DOC(doc)                                                                             \
    do {                                                                                           \
        QString why_;                                                                              \
        QVERIFY2((doc).checkInvariants(&why_), qPrintable(why_));                                  \
    } while (0)

namespace {

// A voice playing pitch from rhythm time 0 to end with the given program.
CMidiSampleMap voiceMap(int pitch, double end, int program)
{
    CMidiSampleMap map;
    CMidiSample s;
    s.program = quint8(program);
    s.notes.emplace_back(quint8(pitch), quint8(90), 1);
    map.addSample(0.0, s);
    s.notes.clear();
    map.addSample(end, s);
    return map;
}

// Voices with the given programs; voice i ends at rhythm time i + 1, voice 1 has lyrics.
CSongTemplate makeTemplate(const std::vector<int>& programs)
{
    CSongTemplate t;
    t.fromNotationFile = true;
    t.notationSuffix = QStringLiteral("vnlx");
    t.notationBytes = {'v', 'n', 'l'};
    t.key.set(2, false);
    t.pickup = true;
    t.countInOffset = CRational(1, 1);
    t.importOptions.importTrill = false;
    t.tempoMap = CTempoMap(1.0);
    for (size_t i = 0; i < programs.size(); ++i) {
        t.voiceNames.push_back(QString("Stimme %1").arg(i + 1));
        t.voiceChannels.push_back(int(i));
        t.voiceMaps.push_back(voiceMap(60 + int(i), double(i + 1), programs[i]));
        CMidiLyricTab lyrics;
        if (i == 1) {
            lyrics.times = {0.0};
            lyrics.texts = {QStringLiteral("la")};
        }
        t.voiceLyrics.push_back(lyrics);
        t.voicePartCounts.push_back(1);
        t.voiceStaffIdA.push_back(int(i) + 10);
        t.voiceStaffIdB.push_back(int(i) + 20);
        t.voiceStaffTransp.push_back(i == 0 ? -12 : 0);
    }
    return t;
}

fatalcase::Cases fatalCases()
{
    return {
        {"getRec", [] { CSongDoc().getRec(0, 1); }},
        {"setCurrRecIndex", [] { CSongDoc().setCurrRecIndex(1, -1); }},
        {"mode", [] { CSongDoc().getDuration(2); }},
        {"setPractVoice", [] { CSongDoc().setPractVoice(1, 1); }},
        {"setSoundSett",
         [] {
             CSoundSettings s;
             s.setVoiceCount(2);
             CSongDoc().setSoundSett(s);
         }},
        {"setTemplate",
         [] {
             CSongTemplate t = makeTemplate({0, 0});
             t.voiceStaffIdB.pop_back();
             CSongDoc().setTemplate(t, 0, 1);
         }},
        {"setTemplateVoice", [] { CSongDoc().setTemplate(makeTemplate({0}), 1, 1); }},
        {"setSpTones", [] { CSongDoc().setSpTones({1.0}, {2.0}, {}); }},
        {"getTolFactor", [] { CSongDoc().getTolFactor(0); }},
        {"clav", [] { CSongDoc().setClavSett(2, CClavSettings()); }},
        {"addRec",
         [] {
             CSongDoc doc;
             doc.addRec(0, doc.createRec(QString(), 1));
         }},
    };
}

} // namespace

class TestSongDoc : public QObject
{
    Q_OBJECT

private slots:
    void newDocument();
    void resetFromProfiles();
    void durations_data();
    void durations();
    void durationKeepsTakes();
    void takes();
    void findSpTone_data();
    void findSpTone();
    void tolFactor_data();
    void tolFactor();
    void coreFrames();
    void frameMapFollowsChanges();
    void firstBarNum_data();
    void firstBarNum();
    void templateTakeOver();
    void brokenInvariantsAreReported();
    void brokenPreconditions();
};

void TestSongDoc::newDocument()
{
    CSongDoc doc;
    CHECK_DOC(doc);
    QCOMPARE(doc.getDuration(0), 60.0);
    QCOMPARE(doc.getFrameCount(0), 6000);
    QCOMPARE(doc.getSampleCount(0), 1323000);
    QCOMPARE(doc.getDuration(1), 5.0);
    QCOMPARE(doc.getFrameCount(1), 500);
    QCOMPARE(doc.getSampleCount(1), 110250);
    QCOMPARE(doc.getRecCount(0), 1);
    QCOMPARE(doc.getRecCount(1), 1);
    QCOMPARE(doc.getRec(0, 0)->name, QStringLiteral("Freies Üben"));
    QCOMPARE(doc.getRec(1, 0)->name, QStringLiteral("Meine Aufnahme"));
    QVERIFY(!doc.getRec(0, 0)->octAuto);
    QVERIFY(doc.getRec(1, 0)->octAuto);
    QCOMPARE(doc.getRec(1, 0)->samples.getSampleRate(), 22050);
    QVERIFY(!doc.hasRec(0) && !doc.hasRec(1));
    QCOMPARE(doc.getCurrRec(), doc.getRec(0, 0));

    QCOMPARE(doc.getVoiceCount(), 1);
    QCOMPARE(doc.getVoiceNames().front(), QStringLiteral("Übestimme"));
    QCOMPARE(doc.getVoicePartCounts().front(), 1);
    QCOMPARE(doc.getSpToneCount(), 0);
    QCOMPARE(doc.getFrameSpTone(0), -1);
    QCOMPARE(doc.getAreaStart(0), 0.0);
    QCOMPARE(doc.getAreaEnd(0), -1.0);
    QCOMPARE(doc.getAreaEnd(1), -1.0);
    QCOMPARE(doc.getPractMode(), 0);
    QCOMPARE(doc.getPractVoice(), 0);
    QCOMPARE(doc.getVoicePart(), 1);
    QVERIFY(!doc.hasSpec() && !doc.hasLyrics() && !doc.isExercisePassed());
    QCOMPARE(doc.getStdPitch(), 440.0);
    QCOMPARE(doc.getNotationSuffix(), QStringLiteral(""));
    QVERIFY(!doc.getNotationSuffix().isNull());
    QVERIFY(doc.getImportOptions() == CSpecImportOptions());
    QCOMPARE(doc.getRecTempo(1), 1.0);

    QVERIFY(doc.getRecogSett() == CRecogSettings());
    QCOMPARE(doc.getRatingSett().tolCent[0], 20);
    QCOMPARE(doc.getRatingSett().tolCent[1], 50);
    QVERIFY(doc.getDisplaySett(1) == CDisplaySettings());
    QCOMPARE(doc.getSoundSett().getVoiceCount(), 1);
    QCOMPARE(doc.getSoundSett().metrNum, 1);
    QCOMPARE(doc.getSoundSett().metrDenom, 4);
    QCOMPARE(int(doc.getNoteSett().quant.raster), 16);
    QCOMPARE(doc.getNoteSett().quant.chordLimitMs, short(0));
    QVERIFY(doc.getClavSett(0) == CClavSettings() && doc.getClavSett(1) == CClavSettings());
}

void TestSongDoc::resetFromProfiles()
{
    CSongDoc doc;
    // Change the document everywhere, then reset it.
    doc.setTemplate(makeTemplate({0, 40}), 1, 0);
    CHECK_DOC(doc);
    doc.setSpTones({0.5}, {1.0}, {62});
    doc.setPractMode(1);
    doc.setDuration(1, 12.0);
    doc.setArea(1, 1.0, 2.0);
    doc.setMarkedKeys({60, 64});
    doc.setExercisePassed(true);
    CNoteSettings note;
    note.time.set(6, 8);
    doc.setNoteSett(note);
    CHECK_DOC(doc);

    CRecogSettManager recog;
    CRecogSettings newProjects;
    newProjects.pitchMin = 30;
    recog.setDefSett(newProjects);
    const CDisplaySettManager display;
    doc.reset(&recog, &display);
    CHECK_DOC(doc);
    QVERIFY(doc.getRecogSett() == newProjects);
    CDisplaySettings clav, scoreColor;
    display.getProfile(0, clav);
    display.getProfile(6, scoreColor);
    QVERIFY(doc.getDisplaySett(0) == clav);
    QVERIFY(doc.getDisplaySett(1) == scoreColor);
    QCOMPARE(doc.getVoiceCount(), 1);
    QCOMPARE(doc.getSoundSett().getVoiceCount(), 1);
    QCOMPARE(doc.getSoundSett().metrDenom, 4); // from the new notation settings
    QCOMPARE(doc.getSpToneCount(), 0);
    QCOMPARE(doc.getFrameCount(1), 500);
    QCOMPARE(doc.getPractMode(), 0);
    QVERIFY(!doc.hasSpec() && !doc.hasLyrics() && !doc.isExercisePassed());
    QVERIFY(doc.getMarkedKeys().empty());
    QCOMPARE(doc.getAreaEnd(1), -1.0);
    QVERIFY(!doc.isFromNotationFile() && doc.getNotationBytes().empty());
}

void TestSongDoc::durations_data()
{
    QTest::addColumn<double>("secs");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("samples");
    QTest::newRow("zero") << 0.0 << 1 << 1;
    QTest::newRow("negative") << -2.0 << 1 << 1;
    QTest::newRow("under half a frame") << 0.004 << 1 << 88;
    QTest::newRow("rounded") << 1.2345 << 123 << 27221;
    QTest::newRow("half rounds up") << 0.005 << 1 << 110;
    QTest::newRow("ten minutes") << 600.0 << 60000 << 13230000;
}

void TestSongDoc::durations()
{
    QFETCH(double, secs);
    QFETCH(int, frames);
    QFETCH(int, samples);
    CSongDoc doc;
    for (int mode : {0, 1}) {
        doc.setDuration(mode, secs);
        // A mode without length is no document a file may hold.
        if (secs > 0.0)
            CHECK_DOC(doc);
        else
            QVERIFY(!doc.checkInvariants());
        QCOMPARE(doc.getDuration(mode), secs);
        QCOMPARE(doc.getFrameCount(mode), frames);
        QCOMPARE(doc.getSampleCount(mode), samples);
        QCOMPARE(int(doc.getRec(mode, 0)->frames.size()), frames);
        QCOMPARE(doc.getRec(mode, 0)->samples.getSize(), samples);
    }
}

void TestSongDoc::durationKeepsTakes()
{
    CSongDoc doc;
    doc.setDuration(0, 2.0);
    CRecording* take = doc.getRec(0, 0);
    take->frames[150].voiced = true;
    take->frames[199].voiced = true;
    take->samples[44099] = 0.5f;
    QVERIFY(doc.hasRec(0));

    doc.setDuration(0, 3.0); // longer: silence appended
    CHECK_DOC(doc);
    take = doc.getRec(0, 0);
    QVERIFY(take->frames[150].voiced && take->frames[199].voiced);
    QVERIFY(!take->frames[299].voiced);
    QCOMPARE(take->samples[44099], 0.5f);
    QCOMPARE(take->samples[66149], 0.0f);

    doc.setDuration(0, 1.75); // shorter: the tail goes
    CHECK_DOC(doc);
    QVERIFY(take->frames[150].voiced);
    QCOMPARE(int(take->frames.size()), 175);
    QCOMPARE(take->samples.getSize(), 38588);
}

void TestSongDoc::takes()
{
    CSongDoc doc;
    const auto fresh = doc.createRec(QString(), 1);
    QCOMPARE(fresh->name, QStringLiteral("Meine Aufnahme"));
    QCOMPARE(int(fresh->frames.size()), 500);
    QCOMPARE(fresh->samples.getSize(), 110250);
    QVERIFY(fresh->octAuto);
    QCOMPARE(doc.createRec(QStringLiteral("Erster Versuch"), 0)->name,
             QStringLiteral("Erster Versuch"));
    CHECK_DOC(doc); // createRec leaves the document alone

    doc.setPractMode(1);
    CRecording* current = doc.getCurrRec();
    QCOMPARE(current, doc.getRec(1, 0));
    current->frames[10].voiced = true;
    QVERIFY(doc.hasRec(1) && !doc.hasRec(0));

    // Replacing the takes: one new take with the given name, current again.
    CRecording* replaced = doc.resetRecs(1, QStringLiteral("Neu"));
    CHECK_DOC(doc);
    QCOMPARE(doc.getRecCount(1), 1);
    QCOMPARE(doc.getCurrRecIndex(1), 0);
    QCOMPARE(doc.getCurrRec(), replaced);
    QCOMPARE(replaced->name, QStringLiteral("Neu"));
    QVERIFY(!doc.hasRec(1));
    QCOMPARE(doc.resetRecs(0)->name, QStringLiteral("Freies Üben"));
    CHECK_DOC(doc);

    // Appending: the new take gets the next index; the current one stays.
    auto second = doc.createRec(QStringLiteral("Zweiter Versuch"), 1);
    const CRecording* appended = second.get();
    QCOMPARE(doc.addRec(1, std::move(second)), 1);
    CHECK_DOC(doc);
    QCOMPARE(doc.getRec(1, 1), appended);
    QCOMPARE(doc.getCurrRec(), replaced);

    doc.setCurrRecIndex(1, 0);
    doc.setPractMode(0);
    CHECK_DOC(doc);
    QCOMPARE(doc.getCurrRec(), doc.getRec(0, 0));
}

void TestSongDoc::findSpTone_data()
{
    QTest::addColumn<double>("secs");
    QTest::addColumn<int>("tone");
    // Tones: [1, 2), [2, 3), [3.5, 4).
    QTest::newRow("before the first") << 0.5 << -1;
    QTest::newRow("start of a tone") << 1.0 << 0;
    QTest::newRow("inside") << 1.5 << 0;
    QTest::newRow("end where the next starts") << 2.0 << 1;
    QTest::newRow("end before a gap") << 3.0 << -1;
    QTest::newRow("in the gap") << 3.25 << -1;
    QTest::newRow("last tone") << 3.99 << 2;
    QTest::newRow("end of the last") << 4.0 << -1;
    QTest::newRow("after all") << 10.0 << -1;
}

void TestSongDoc::findSpTone()
{
    QFETCH(double, secs);
    QFETCH(int, tone);
    CSongDoc doc;
    doc.setSpTones({1.0, 2.0, 3.5}, {2.0, 3.0, 4.0}, {60, 62, 64});
    CHECK_DOC(doc);
    QCOMPARE(doc.findSpTone(secs), tone);
}

void TestSongDoc::tolFactor_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("softTol");
    QTest::addColumn<double>("factor");
    QTest::newRow("0.1 s") << 0.1 << true << 2.0;
    QTest::newRow("0.2 s") << 0.2 << true << 2.0;
    QTest::newRow("0.25 s") << 0.25 << true << 1.5;
    QTest::newRow("0.28 s") << 0.28 << true << 1.2;
    QTest::newRow("0.3 s") << 0.3 << true << 1.0;
    QTest::newRow("1 s") << 1.0 << true << 1.0;
    QTest::newRow("short without soft tolerance") << 0.1 << false << 1.0;
    QTest::newRow("0.25 s without soft tolerance") << 0.25 << false << 1.0;
}

void TestSongDoc::tolFactor()
{
    QFETCH(double, length);
    QFETCH(bool, softTol);
    QFETCH(double, factor);
    CSongDoc doc;
    CRecogSettings recog;
    recog.softTol = softTol;
    doc.setRecogSett(recog);
    doc.setSpTones({1.0}, {1.0 + length}, {60});
    CHECK_DOC(doc);
    QVERIFY(qAbs(doc.getTolFactor(0) - factor) < 1e-9);
}

void TestSongDoc::coreFrames()
{
    CSongDoc doc;
    doc.setSpTones({1.0, 3.0}, {3.0, 3.4}, {60, 62});
    CHECK_DOC(doc);
    // A long tone's core leaves out 0.3 s at each end, a short tone's is its middle half.
    std::vector<int> core[2];
    for (int frame = 0; frame < doc.getFrameCount(1); ++frame) {
        bool isCore = false;
        const int tone = doc.getFrameSpTone(frame, &isCore);
        QCOMPARE(tone, frame >= 100 && frame < 340 ? (frame < 300 ? 0 : 1) : -1);
        if (isCore)
            core[tone].push_back(frame);
    }
    QCOMPARE(core[0].front(), 130); // centre 1.305 s
    QCOMPARE(core[0].back(), 269);  // centre 2.695 s
    QCOMPARE(int(core[0].size()), 140);
    QCOMPARE(core[1].front(), 310); // centre 3.105 s
    QCOMPARE(core[1].back(), 329);  // centre 3.295 s
    QCOMPARE(int(core[1].size()), 20);

    QVERIFY(doc.isSpToneCoreTime(1.3, 0) && doc.isSpToneCoreTime(2.7, 0));
    QVERIFY(!doc.isSpToneCoreTime(1.29, 0) && !doc.isSpToneCoreTime(2.71, 0));
    QVERIFY(doc.isSpToneCoreTime(3.1, 1) && doc.isSpToneCoreTime(3.3, 1));
    QVERIFY(!doc.isSpToneCoreTime(3.09, 1));

    bool core0 = true;
    QCOMPARE(doc.getFrameSpTone(-1, &core0), -1);
    QVERIFY(!core0);
    QCOMPARE(doc.getFrameSpTone(500), -1);
}

void TestSongDoc::frameMapFollowsChanges()
{
    CSongDoc doc;
    doc.setSpTones({4.0}, {6.0}, {60});
    CHECK_DOC(doc);
    QCOMPARE(doc.getFrameSpTone(450), 0);
    doc.setDuration(1, 8.0); // the map grows with the score-mode frames
    CHECK_DOC(doc);
    QCOMPARE(doc.getFrameSpTone(550), 0);
    QCOMPARE(doc.getFrameSpTone(650), -1);
    doc.setDuration(0, 1.0); // free practice does not touch the map
    CHECK_DOC(doc);
    doc.setSpTones({}, {}, {});
    CHECK_DOC(doc);
    QCOMPARE(doc.getFrameSpTone(550), -1);
}

void TestSongDoc::firstBarNum_data()
{
    QTest::addColumn<bool>("pickup");
    QTest::addColumn<CRational>("countIn");
    QTest::addColumn<int>("timeNum");
    QTest::addColumn<int>("first");
    QTest::newRow("plain") << false << CRational(0, 1) << 4 << 1;
    QTest::newRow("one count-in bar") << false << CRational(1, 1) << 4 << 0;
    QTest::newRow("pickup") << true << CRational(0, 1) << 4 << 0;
    QTest::newRow("pickup and two 3/4 bars") << true << CRational(3, 2) << 3 << -2;
}

void TestSongDoc::firstBarNum()
{
    QFETCH(bool, pickup);
    QFETCH(CRational, countIn);
    QFETCH(int, timeNum);
    QFETCH(int, first);
    CSongDoc doc;
    CSongTemplate t = makeTemplate({0});
    t.pickup = pickup;
    t.countInOffset = countIn;
    doc.setTemplate(t, 0, 1);
    CNoteSettings note;
    note.time.set(timeNum, 4);
    doc.setNoteSett(note);
    CHECK_DOC(doc);
    QCOMPARE(doc.getFirstBarNum(), first);
}

void TestSongDoc::templateTakeOver()
{
    CSongDoc doc;
    doc.setRecTempo(0.5);
    doc.setSpTones({1.0}, {2.0}, {60});
    const CSongTemplate t = makeTemplate({40, 73, 0});
    doc.setTemplate(t, 2, -1);
    CHECK_DOC(doc);
    QVERIFY(doc.hasSpec());
    QCOMPARE(doc.getVoiceCount(), 3);
    QCOMPARE(doc.getPractVoice(), 2);
    QCOMPARE(doc.getVoicePart(), -1);
    QCOMPARE(doc.getVoicePrograms(), std::vector<int>({40, 73, 0}));
    QCOMPARE(doc.getVoiceTransp(), std::vector<int>({0, 0, 0}));
    QCOMPARE(doc.getVoiceStaffIdA(), std::vector<int>({10, 11, 12}));
    QCOMPARE(doc.getVoiceStaffTransp(), std::vector<int>({-12, 0, 0}));
    QCOMPARE(doc.getVoiceNames()[1], QStringLiteral("Stimme 2"));
    QVERIFY(doc.getVoiceMaps() == t.voiceMaps);
    QVERIFY(doc.getVoiceLyrics() == t.voiceLyrics);
    QVERIFY(doc.hasLyrics());
    QCOMPARE(doc.getSoundSett().getVoiceCount(), 3);
    QCOMPARE(doc.getRecTempo(1), 1.0);
    QCOMPARE(doc.getRecTempo(0), 1.0);
    QVERIFY(doc.isFromNotationFile() && doc.hasPickup());
    QCOMPARE(doc.getNotationSuffix(), QStringLiteral("vnlx"));
    QCOMPARE(doc.getNotationBytes(), std::vector<char>({'v', 'n', 'l'}));
    QVERIFY(doc.getKey() == CMusicKey(2, false));
    QVERIFY(doc.getCountInOffset() == CRational(1, 1));
    QVERIFY(!doc.getImportOptions().importTrill);
    QVERIFY(doc.getTempoMap() == CTempoMap(1.0));
    QCOMPARE(doc.getSpToneCount(), 1); // the tones wait for their rebuild

    // Voice 2 ends last (rhythm time 3) at 1 s per whole note.
    QCOMPARE(doc.getSpecDuration(), 3.0);
    CSongTemplate silent = makeTemplate({0});
    silent.voiceMaps[0] = CMidiSampleMap();
    doc.setTemplate(silent, 0, 1);
    CHECK_DOC(doc);
    QCOMPARE(doc.getSpecDuration(), 1.0); // at least one whole note
    QVERIFY(!doc.hasLyrics());

    doc.setTemplate(t, 0, 1);
    doc.transposeVoice(1, 2);
    doc.transposeVoice(1, 3);
    CHECK_DOC(doc);
    QCOMPARE(doc.getVoiceTransp(), std::vector<int>({0, 5, 0}));
    QCOMPARE(int(doc.getVoiceMaps()[1].getSample(0).notes[0].pitch), 66);
    doc.transposeVoice(1, -5);
    QVERIFY(doc.getVoiceMaps() == t.voiceMaps);

    CSoundSettings sound = doc.getSoundSett();
    sound.voiceVol[2] = 50;
    doc.setSoundSett(sound);
    CHECK_DOC(doc);
    QCOMPARE(doc.getSoundSett().voiceVol[2], 50);
}

void TestSongDoc::brokenInvariantsAreReported()
{
    CSongDoc doc;
    QString why;

    // A take resized behind the document's back.
    doc.getRec(1, 0)->frames.pop_back();
    QVERIFY(!doc.checkInvariants(&why));
    QVERIFY2(why.contains("take 0"), qPrintable(why));
    doc.setDuration(1, doc.getDuration(1)); // the document puts it right
    CHECK_DOC(doc);

    doc.getCurrRec()->samples.resize(10);
    QVERIFY(!doc.checkInvariants(&why));
    QVERIFY2(why.contains("samples"), qPrintable(why));
    doc.resetRecs(0);
    CHECK_DOC(doc);

    // Target tones that overlap or end before they start.
    doc.setSpTones({1.0, 1.5}, {2.0, 3.0}, {60, 62});
    QVERIFY(!doc.checkInvariants(&why));
    QVERIFY2(why.contains("target tone 0"), qPrintable(why));
    doc.setSpTones({1.0}, {1.0}, {60});
    QVERIFY(!doc.checkInvariants(&why));
    doc.setSpTones({1.0}, {1.5}, {60});
    CHECK_DOC(doc);
    QVERIFY(doc.checkInvariants()); // the text is optional
}

void TestSongDoc::brokenPreconditions()
{
    QVERIFY_FATAL("getRec", "CSongDoc::getRec - Invalid take");
    QVERIFY_FATAL("setCurrRecIndex", "CSongDoc::setCurrRecIndex - Invalid take");
    QVERIFY_FATAL("mode", "CSongDoc::checkMode - Invalid practice mode 2");
    QVERIFY_FATAL("setPractVoice", "CSongDoc::setPractVoice - Invalid voice");
    QVERIFY_FATAL("setSoundSett", "CSongDoc::setSoundSett - Invalid voice count");
    QVERIFY_FATAL("setTemplate", "CSongDoc::setTemplate - Invalid voice lists");
    QVERIFY_FATAL("setTemplateVoice", "CSongDoc::setTemplate - Invalid practice voice");
    QVERIFY_FATAL("setSpTones", "CSongDoc::setSpTones - Lists of different lengths");
    QVERIFY_FATAL("getTolFactor", "CSongDoc::getTolFactor - Invalid target tone");
    QVERIFY_FATAL("clav", "CSongDoc::checkClav - Invalid keyboard 2");
    QVERIFY_FATAL("addRec", "CSongDoc::addRec - Take of another size");
}

FATAL_CASE_TEST_MAIN(TestSongDoc, QCoreApplication, fatalCases())
#include "tst_songdoc.moc"
