// Project files: the envelope, the body of every version, refusals that leave the open
// document alone, saving that never loses the previous file, and the course hook.
#include "course/CCourse.h"
#include "course/CCourseExState.h"
#include "course/CCourseList.h"
#include "foundation/CSerializer.h"
#include "foundation/appconsts.h"
#include "kernel/CDisplaySettManager.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CProjectFile.h"
#include "kernel/CRecogSettManager.h"

#include "support/kerneltest.h"
#include "support/projectfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

const QString kGoldenPath = QStringLiteral(QUORILO_SOURCE_DIR "/tests/kernel/data/rich.pemzo");

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The stored form of a document, envelope included.
QByteArray storedForm(CSongDoc& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!CProjectFile::write(buffer, doc))
        return QByteArray();
    return buffer.data();
}

// What a hand-made body of an older version should break, if anything.
enum Fault {
    noFault,
    voiceOutOfRange,
    takeOutOfRange,
    takeTooShort,
    chordLinkOutOfRange,
    toneLyricOutOfRange,
    threeKeyboards,
    soundVoiceCount,
    pitchOutOfRange,
    toneOrder,
    durationNaN,
    suffixWithPath,
    durationBelowZero,
    durationBeyondLimit,
    tempoStandsStill,
    seventeenVoices,
    voiceMapUnsorted,
    takeSamplesBeyondMode
};

// A project file written field by field: two voices (the first with a three-note chord,
// lyrics in none), one target tone, stored part counts 2 and 1 where the body holds them,
// the notation settings in 3/4 where the body holds them, the exercise passed where the
// body holds the flag.
QByteArray handMadeFile(int bodyVersion, Fault fault = noFault, int fileVersion = 3,
                        int streamVersion = 12)
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    CSerializer ar(&ds, true, true);
    serInt32O(ar, 0x23057801);
    serInt32O(ar, fileVersion);
    ds.setVersion(12);
    serInt32O(ar, streamVersion);

    serInt32O(ar, bodyVersion);
    // Score mode: 2 s, or damaged with frame and sample counts and takes that fit.
    double specSecs = 2.0;
    int specFrames = 200;
    int specSamples = 44100;
    if (fault == durationNaN) {
        specSecs = std::nan("");
    } else if (fault == durationBelowZero) {
        specSecs = -1e300;
        specFrames = specSamples = 1;
    } else if (fault == durationBeyondLimit) {
        specSecs = 3600.5;
        specFrames = 360050;
        specSamples = 79391025;
    }
    for (int mode : {0, 1}) {
        double d = mode == 0 ? 1.0 : specSecs;
        serDouble(ar, &d);
        serInt32O(ar, mode == 0 ? 100 : specFrames);
        serInt32O(ar, mode == 0 ? 22050 : specSamples);
    }
    for (int mode : {0, 1}) {
        serInt32O(ar, 1);
        CRecording take;
        const int frames = mode == 0 ? 100 : std::min(specFrames, 200);
        take.frames.resize(size_t(frames - (fault == takeTooShort && mode == 1 ? 1 : 0)));
        take.samples.resize(mode == 0 ? 22050 : std::min(specSamples, 44100));
        take.samples.setSampleRate(22050);
        take.name = QStringLiteral("Take %1").arg(mode);
        if (mode == 0 && fault == takeSamplesBeyondMode) {
            // 2^28 silent samples in one repeated block, in a mode of 22050: the rate, the
            // pool's and the run-length count, one block of 2^28 repeated zeros.
            serInt32O(ar, 1);
            serString32(ar, &take.name);
            serObjVector(ar, take.frames);
            for (int v : {22050, 1 << 28, 1 << 28, 1, 1 << 28})
                serInt32O(ar, v);
            serBool8O(ar, true);
            short zero = 0;
            serShort16(ar, &zero);
            serInt32O(ar, 0); // octave shift
            serBool8O(ar, false);
            take.rating.ser(ar);
            continue;
        }
        take.ser(ar);
    }
    double stdPitch = 442.0;
    serDouble(ar, &stdPitch);
    serBool8O(ar, false);
    serString32O(ar, fault == suffixWithPath ? QStringLiteral("/../../x") : QStringLiteral(""));
    serInt32O(ar, 0); // notation bytes
    CMusicKey key(1, false);
    key.ser(ar);
    serBool8O(ar, false);
    CRational countIn(0, 1);
    countIn.ser(ar);
    CSpecImportOptions options;
    options.ser(ar);
    if (fault == tempoStandsStill) {
        // One segment of 0 s per whole note.
        serInt32O(ar, 1);
        for (int i = 0; i < 3; ++i) {
            std::vector<double> zero = {0.0};
            serVectorDouble(ar, zero);
        }
    } else {
        CTempoMap tempo;
        tempo.ser(ar);
    }
    double recTempo = 1.0;
    serDouble(ar, &recTempo);

    const size_t voices = fault == seventeenVoices ? 17 : 2;
    std::vector<QString> names = {QStringLiteral("A"), QStringLiteral("B")};
    names.resize(voices, QStringLiteral("C"));
    serVectorString32(ar, names);
    std::vector<int> channels = {0, 1};
    channels.resize(voices, 2);
    serVectorInt32(ar, channels);
    std::vector<CMidiSampleMap> maps = {projectfixture::chordMap({{60, 64, 67}}, 0.5),
                                        projectfixture::chordMap({{48}}, 0.5)};
    maps.resize(voices);
    if (fault == voiceMapUnsorted) {
        // The second voice's states at 0, 1 and then 0.5 whole notes.
        serInt32O(ar, 2);
        maps[0].ser(ar);
        serInt32O(ar, 1);
        std::vector<double> times = {0.0, 1.0, 0.5};
        serVectorDouble(ar, times);
        std::vector<CMidiSample> states(3);
        serObjVector(ar, states);
    } else {
        serObjVector(ar, maps);
    }
    std::vector<CMidiLyricTab> lyrics(voices);
    serObjVector(ar, lyrics);
    if (bodyVersion > 3) {
        std::vector<int> partCounts = {2, 1};
        partCounts.resize(voices, 1);
        serVectorInt32(ar, partCounts);
    }
    std::vector<int> zeros(voices, 0);
    for (int i = 0; i < 5; ++i)
        serVectorInt32(ar, zeros);
    serBool8O(ar, false);

    std::vector<double> starts = {0.5};
    std::vector<double> ends = {fault == toneOrder ? 0.5 : 1.0};
    std::vector<int> pitches = {fault == pitchOutOfRange ? 128 : 60};
    std::vector<int> first = {0};
    std::vector<int> last = {fault == chordLinkOutOfRange ? 0 : -1};
    std::vector<int> toneLyrics = {fault == toneLyricOutOfRange ? 0 : -1};
    serVectorDouble(ar, starts);
    serVectorDouble(ar, ends);
    serVectorInt32(ar, pitches);
    serVectorInt32(ar, first);
    serVectorInt32(ar, last);
    serVectorInt32(ar, toneLyrics);
    std::vector<CSpToneSett> setts(1);
    serObjVector(ar, setts);
    for (int i = 0; i < 4; ++i)
        serInt32O(ar, 0); // chords, accidentals, chord tones, chord starts
    double chordsLength = 0.0;
    serDouble(ar, &chordsLength);
    for (int i = 0; i < 5; ++i)
        serInt32O(ar, 0); // the five lyric lists

    serInt32O(ar, 1);                                // score mode
    serInt32O(ar, 0);                                // current take of free practice
    serInt32O(ar, fault == takeOutOfRange ? 1 : 0);  // of score mode
    serBool8O(ar, true);                             // has a template
    serInt32O(ar, fault == voiceOutOfRange ? 2 : 1); // practice voice
    if (bodyVersion > 3)
        serInt32O(ar, -1);
    for (double d : {0.25, 0.5, 0.0, 0.0}) {
        double v = d;
        serDouble(ar, &v);
    }
    std::vector<int> marked = {60};
    serVectorInt32(ar, marked);
    for (double d : {0.0, -1.0, 0.5, 1.5}) {
        double v = d;
        serDouble(ar, &v);
    }
    CViewSettings().ser(ar);
    CRecogSettings().ser(ar);
    CRatingSettings().ser(ar);
    CDisplaySettings().ser(ar);
    CDisplaySettings().ser(ar);
    CSoundSettings sound;
    sound.setVoiceCount(fault == soundVoiceCount ? 1 : unsigned(voices));
    sound.ser(ar);
    if (bodyVersion >= 3) {
        CNoteSettings note;
        note.time.set(3, 4);
        note.ser(ar);
    }
    const int clavs = fault == threeKeyboards ? 3 : 2;
    serInt32O(ar, clavs);
    for (int c = 0; c < clavs; ++c) {
        CClavSettings clav;
        clav.vol = 50 + c;
        clav.ser(ar);
    }
    if (bodyVersion > 4)
        serBool8O(ar, true);
    return bytes;
}

// A change that damages a value of a document, and the check that the value loads repaired.
using DocChange = std::function<void(CSongDoc&)>;
using DocCheck = std::function<bool(const CSongDoc&)>;

// Frames of all takes that differ between two documents with the same takes.
int differingFrames(const CSongDoc& a, const CSongDoc& b)
{
    int n = 0;
    for (int mode : {0, 1})
        for (int k = 0; k < a.getRecCount(mode); ++k)
            for (size_t i = 0; i < a.getRec(mode, k)->frames.size(); ++i)
                n += a.getRec(mode, k)->frames[i] != b.getRec(mode, k)->frames[i];
    return n;
}

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(DocChange)
Q_DECLARE_METATYPE(DocCheck)

class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void envelope();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void olderBodies_data();
    void olderBodies();
    void damagedBodies_data();
    void damagedBodies();
    void damagedValues_data();
    void damagedValues();
    void brokenDocumentIsNotSaved();
    void truncatedFiles();
    void richRoundTrip();
    void goldenFile();
    void failedWriteKeepsPreviousFile();
    void unwritablePlace();
    void courseExercise();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    CPlainGuiServices m_gui;
    std::unique_ptr<CKernel> m_kernel;
};

void TestProjectFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_kernel = std::make_unique<CKernel>();
    m_kernel->setGuiServices(&m_gui);
    QVERIFY(m_kernel->init());
}

void TestProjectFile::init()
{
    m_kernel->newDoc();
}

void TestProjectFile::envelope()
{
    QVERIFY2(m_kernel->saveDoc(path("new.pemzo")), qPrintable(m_kernel->getLastError()));
    const QByteArray bytes = fileBytes(path("new.pemzo"));
    QCOMPARE(bytes.left(16).toHex(' '),
             QByteArray("01 78 05 23 03 00 00 00 0c 00 00 00 05 00 00 00"));

    // A file of version 2 loads.
    QVERIFY(writeBytes(path("v2.pemzo"), handMadeFile(5, noFault, 2)));
    QSignalSpy updates(m_kernel.get(), &CKernel::si_docUpdate);
    QVERIFY2(m_kernel->loadDoc(path("v2.pemzo")), qPrintable(m_kernel->getLastError()));
    QCOMPARE(updates.count(), 1);
    QCOMPARE(doc().getStdPitch(), 442.0);
}

void TestProjectFile::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString newer = "Die Datei '%1' kann nicht geladen werden, da sie mit einer neueren "
                          "Programmversion erstellt wurde.\nBesorgen Sie sich die aktuelle "
                          "Programmversion, um diese Datei zu öffnen.";
    const QString unknown = "Kann Datei '%1' nicht öffnen:\nUnbekanntes Dateiformat.";
    QByteArray otherMagic = handMadeFile(5);
    otherMagic[0] = 0x02;
    QTest::newRow("file version 4") << handMadeFile(5, noFault, 4) << newer;
    QTest::newRow("newer stream") << handMadeFile(5, noFault, 3, 99) << newer;
    QTest::newRow("other magic") << otherMagic << unknown;
    QTest::newRow("three bytes") << QByteArray("\x01\x78\x05", 3) << unknown;
    QTest::newRow("empty") << QByteArray() << unknown;
    QTest::newRow("stream version 0")
        << handMadeFile(5, noFault, 3, 0)
        << QString("Kann Datei '%1' nicht öffnen:\nDie Datei ist beschädigt.");
}

void TestProjectFile::refusedFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    projectfixture::fillRichDoc(doc());
    const QByteArray before = storedForm(doc());
    const QString file = path("refused.pemzo");
    QVERIFY(writeBytes(file, bytes));
    QSignalSpy updates(m_kernel.get(), &CKernel::si_docUpdate);
    QVERIFY(!m_kernel->loadDoc(file));
    QCOMPARE(m_kernel->getLastError(), message.arg(file));
    QCOMPARE(updates.count(), 0);
    QCOMPARE(storedForm(doc()), before);

    // A file that does not exist.
    QVERIFY(!m_kernel->loadDoc(path("missing.pemzo")));
    QVERIFY(m_kernel->getLastError().startsWith(
        QString("Kann Datei '%1' nicht öffnen:\n").arg(path("missing.pemzo"))));
    QVERIFY(m_kernel->getLastError().size() > 60);
}

void TestProjectFile::olderBodies_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("4") << 4;
    QTest::newRow("5") << 5;
}

void TestProjectFile::olderBodies()
{
    QFETCH(int, version);
    const QString file = path(QString("v%1.pemzo").arg(version));
    QVERIFY(writeBytes(file, handMadeFile(version)));
    QVERIFY2(m_kernel->loadDoc(file), qPrintable(m_kernel->getLastError()));
    QString why;
    QVERIFY2(doc().checkInvariants(&why), qPrintable(why));

    // Part counts come from the voice maps up to version 3 (the chord has three notes).
    QCOMPARE(doc().getVoicePartCounts(),
             version > 3 ? std::vector<int>({2, 1}) : std::vector<int>({3, 1}));
    QCOMPARE(doc().getVoicePart(), version > 3 ? -1 : 1);
    const CMusicTime time = doc().getNoteSett().time;
    QCOMPARE(time.numerator, version >= 3 ? 3 : 4);
    QVERIFY(version >= 3 || doc().getNoteSett() == CNoteSettings());
    QCOMPARE(doc().isExercisePassed(), version > 4);

    // Everything else as stored.
    QCOMPARE(doc().getPractMode(), int(CSongDoc::modeSpec));
    QCOMPARE(doc().getPractVoice(), 1);
    QCOMPARE(doc().getRec(1, 0)->name, QStringLiteral("Take 1"));
    QCOMPARE(doc().getFrameCount(1), 200);
    QCOMPARE(doc().getClavSett(1).vol, 51);
    QCOMPARE(doc().getMarkedKeys(), std::vector<int>({60}));
    QCOMPARE(doc().getAreaEnd(1), 1.5);
    QCOMPARE(doc().getFrameSpTone(74), 0); // 0.745 s lies in the tone
    QCOMPARE(doc().getFrameSpTone(100), -1);

    // Saved again, the body has the current version and loads the same.
    QVERIFY(m_kernel->saveDoc(file));
    const QByteArray saved = fileBytes(file);
    QCOMPARE(saved.mid(12, 4).toHex(), QByteArray("05000000"));
    QVERIFY(m_kernel->loadDoc(file));
    QCOMPARE(storedForm(doc()), saved);
}

void TestProjectFile::damagedBodies_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("practice voice out of range") << voiceOutOfRange;
    QTest::newRow("current take out of range") << takeOutOfRange;
    QTest::newRow("take shorter than the mode") << takeTooShort;
    QTest::newRow("tone linked to a missing chord") << chordLinkOutOfRange;
    QTest::newRow("tone linked to a missing syllable") << toneLyricOutOfRange;
    QTest::newRow("three keyboards") << threeKeyboards;
    QTest::newRow("sound settings for one voice") << soundVoiceCount;
    QTest::newRow("tone pitch 128") << pitchOutOfRange;
    QTest::newRow("tone ending at its start") << toneOrder;
    QTest::newRow("duration not a number") << durationNaN;
    QTest::newRow("suffix leading out of the temporary folder") << suffixWithPath;
    QTest::newRow("duration -1e300 with a take of one frame") << durationBelowZero;
    QTest::newRow("duration beyond 60 minutes") << durationBeyondLimit;
    QTest::newRow("tempo of 0 s per whole note") << tempoStandsStill;
    QTest::newRow("17 voices") << seventeenVoices;
    QTest::newRow("voice states out of time order") << voiceMapUnsorted;
    QTest::newRow("take of 2^28 samples in a mode of 22050") << takeSamplesBeyondMode;
}

void TestProjectFile::damagedBodies()
{
    QFETCH(Fault, fault);
    const QString file = path("damaged.pemzo");
    const QByteArray bytes = handMadeFile(5, fault);
    QVERIFY(bytes.size() < 100000);
    QVERIFY(writeBytes(file, bytes));
    doc().setStdPitch(430.0);
    // Refused without taking memory that the file's bytes do not back.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QVERIFY(!m_kernel->loadDoc(file));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    QVERIFY2(after.ru_maxrss - before.ru_maxrss < 100 * 1024,
             qPrintable(QString("%1 kB more").arg(after.ru_maxrss - before.ru_maxrss)));
    QCOMPARE(m_kernel->getLastError(),
             QString("Kann Datei '%1' nicht öffnen:\nDie Datei ist beschädigt.").arg(file));
    QCOMPARE(doc().getStdPitch(), 430.0);
}

void TestProjectFile::damagedValues_data()
{
    QTest::addColumn<DocChange>("damage");
    QTest::addColumn<DocCheck>("repaired");
    QTest::addColumn<int>("lostFrames"); // frames that become unvoiced default frames
    const double nan = std::nan("");
    auto view = [](std::function<void(CViewSettings&)> f) {
        return DocChange([f](CSongDoc& d) {
            CViewSettings v = d.getViewSett();
            f(v);
            d.setViewSett(v);
        });
    };
    auto recog = [](int low, int high, int recLow, int recHigh) {
        return DocChange([=](CSongDoc& d) {
            CRecogSettings r = d.getRecogSett();
            r.pitchMin = low;
            r.pitchMax = high;
            r.recPitchMin = recLow;
            r.recPitchMax = recHigh;
            d.setRecogSett(r);
        });
    };
    auto ranges = [](int low, int high, int recLow, int recHigh) {
        return DocCheck([=](const CSongDoc& d) {
            const CRecogSettings& r = d.getRecogSett();
            return r.pitchMin == low && r.pitchMax == high && r.recPitchMin == recLow
                   && r.recPitchMax == recHigh;
        });
    };
    auto tempo = [](double t) {
        return DocChange([t](CSongDoc& d) {
            CSoundSettings s = d.getSoundSett();
            s.tempo[1] = t;
            d.setSoundSett(s);
        });
    };
    const DocCheck tempoReset = [](const CSongDoc& d) { return d.getSoundSett().tempo[1] == 1.0; };
    auto time = [](int num, int den) {
        return DocChange([=](CSongDoc& d) {
            CNoteSettings n = d.getNoteSett();
            n.time.set(num, den);
            d.setNoteSett(n);
        });
    };
    const DocCheck fourFour = [](const CSongDoc& d) {
        return d.getNoteSett().time == CMusicTime(4, 4);
    };

    QTest::newRow("standard pitch NaN")
        << DocChange([=](CSongDoc& d) { d.setStdPitch(nan); })
        << DocCheck([](const CSongDoc& d) { return d.getStdPitch() == 440.0; }) << 0;
    QTest::newRow("standard pitch 0")
        << DocChange([](CSongDoc& d) { d.setStdPitch(0.0); })
        << DocCheck([](const CSongDoc& d) { return d.getStdPitch() == 440.0; }) << 0;
    QTest::newRow("recording tempo NaN")
        << DocChange([=](CSongDoc& d) { d.setRecTempo(nan); })
        << DocCheck([](const CSongDoc& d) { return d.getRecTempo(1) == 1.0; }) << 0;
    QTest::newRow("playback tempo 0") << tempo(0.0) << tempoReset << 0;
    QTest::newRow("playback tempo -1") << tempo(-1.0) << tempoReset << 0;
    QTest::newRow("playback tempo NaN") << tempo(nan) << tempoReset << 0;
    QTest::newRow("shown range ending on a black key")
        << recog(21, 106, 36, 89) << ranges(21, 108, 36, 89) << 0;
    QTest::newRow("shown range upside down")
        << recog(72, 60, 36, 89) << ranges(21, 108, 36, 89) << 0;
    QTest::newRow("recognition range beyond 127")
        << recog(48, 84, 40, 130) << ranges(48, 84, 21, 108) << 0;
    QTest::newRow("recognition range upside down")
        << recog(48, 84, 60, 59) << ranges(48, 84, 21, 108) << 0;
    QTest::newRow("time zoom NaN, pitch zoom negative") << view([=](CViewSettings& v) {
        v.timeZoom[0] = nan;
        v.pitchZoom[1] = -3.0;
    }) << DocCheck([](const CSongDoc& d) {
        const CViewSettings def;
        return d.getViewSett().timeZoom[0] == def.timeZoom[0]
               && d.getViewSett().pitchZoom[1] == def.pitchZoom[1];
    }) << 0;
    QTest::newRow("magnifier zooms beyond their sliders") << view([](CViewSettings& v) {
        v.magnTimeZoom = 2000.0;
        v.magnPitchZoom = 1;
    }) << DocCheck([](const CSongDoc& d) {
        return d.getViewSett().magnTimeZoom == 250.0 && d.getViewSett().magnPitchZoom == 50;
    }) << 0;
    QTest::newRow("time signature 3/6") << time(3, 6) << fourFour << 0;
    QTest::newRow("time signature 33/4") << time(33, 4) << fourFour << 0;
    QTest::newRow("pitch frame NaN")
        << DocChange([=](CSongDoc& d) { d.getRec(1, 1)->frames[30].smoothPitch = float(nan); })
        << DocCheck([](const CSongDoc& d) { return !d.getRec(1, 1)->frames[30].voiced; }) << 1;
    QTest::newRow("play cursor NaN, area to infinity") << DocChange([=](CSongDoc& d) {
        d.setPlayCursor(1, nan);
        d.setArea(1, 1.0, HUGE_VAL);
    }) << DocCheck([](const CSongDoc& d) {
        return d.getPlayCursor(1) == 0.0 && !(d.getAreaEnd(1) > d.getAreaStart(1));
    }) << 0;
}

void TestProjectFile::damagedValues()
{
    // A damaged setting loads as its default; the rest of the project, every take
    // included, loads as stored.
    QFETCH(DocChange, damage);
    QFETCH(DocCheck, repaired);
    QFETCH(int, lostFrames);
    projectfixture::fillRichDoc(doc());
    damage(doc());
    QVERIFY(!repaired(doc()));
    const QString file = path("values.pemzo");
    QVERIFY(writeBytes(file, storedForm(doc())));
    m_kernel->newDoc();
    QVERIFY2(m_kernel->loadDoc(file), qPrintable(m_kernel->getLastError()));
    QVERIFY(repaired(doc()));
    QString why;
    QVERIFY2(doc().checkInvariants(&why), qPrintable(why));
    CSongDoc want;
    projectfixture::fillRichDoc(want);
    QCOMPARE(differingFrames(doc(), want), lostFrames);
    for (int k = 0; k < 2; ++k)
        QCOMPARE(doc().getRec(1, k)->samples.getSize(), want.getRec(1, k)->samples.getSize());

    // Changing the standard pitch keeps every take's voiced frames.
    int voiced = 0;
    for (const CPitchFrame& f : doc().getRec(1, 0)->frames)
        voiced += f.voiced;
    m_kernel->setStdPitch(445.0);
    for (const CPitchFrame& f : doc().getRec(1, 0)->frames)
        voiced -= f.voiced;
    QCOMPARE(voiced, 0);
    QVERIFY(m_kernel->saveDoc(file));
}

void TestProjectFile::brokenDocumentIsNotSaved()
{
    // A target tone that ends where it starts would make the file unreadable: the save
    // is refused and the previous file stays.
    const QString file = path("broken.pemzo");
    QVERIFY(m_kernel->saveDoc(file));
    const QByteArray previous = fileBytes(file);
    doc().setSpTones({0.5}, {0.5}, {60});
    QVERIFY(!m_kernel->saveDoc(file));
    QCOMPARE(m_kernel->getLastError(),
             QString("Kann Datei '%1' nicht speichern:\nDas Dokument ist fehlerhaft und ließe "
                     "sich nicht wieder öffnen. Die bisherige Datei bleibt unverändert.")
                 .arg(file));
    QCOMPARE(fileBytes(file), previous);
}

void TestProjectFile::truncatedFiles()
{
    // Every cut through a rich file is refused; the open document stays.
    projectfixture::fillRichDoc(doc(), 1.0);
    const QByteArray bytes = storedForm(doc());
    QVERIFY(!bytes.isEmpty());
    m_kernel->newDoc();
    const QString file = path("cut.pemzo");
    for (int cut = 0; cut < bytes.size(); cut += std::max(1, cut / 8)) {
        QVERIFY(writeBytes(file, bytes.left(cut)));
        QVERIFY2(!m_kernel->loadDoc(file), qPrintable(QString::number(cut)));
        QCOMPARE(doc().getStdPitch(), 440.0);
    }
    QVERIFY(writeBytes(file, bytes));
    QVERIFY(m_kernel->loadDoc(file));
    QCOMPARE(doc().getStdPitch(), 443.0);
}

void TestProjectFile::richRoundTrip()
{
    CSongDoc& d = doc();
    projectfixture::fillRichDoc(d);
    QString why;
    QVERIFY2(d.checkInvariants(&why), qPrintable(why));
    QVERIFY(d.getLyricStarts().size() >= 2 && d.getPractChords().size() > 3);
    const QString file = path("rich.pemzo");
    QVERIFY(m_kernel->saveDoc(file));
    const QByteArray saved = fileBytes(file);

    // What the reloaded document must hold, taken from a second document built alike.
    CSongDoc want;
    want.reset(m_kernel->getRecogSettManager(), m_kernel->getDisplaySettManager());
    projectfixture::fillRichDoc(want);
    m_kernel->newDoc();
    QVERIFY2(m_kernel->loadDoc(file), qPrintable(m_kernel->getLastError()));
    QVERIFY2(d.checkInvariants(&why), qPrintable(why));

    for (int mode : {0, 1}) {
        QCOMPARE(d.getDuration(mode), want.getDuration(mode));
        QCOMPARE(d.getRecCount(mode), want.getRecCount(mode));
        QCOMPARE(d.getCurrRecIndex(mode), want.getCurrRecIndex(mode));
        QCOMPARE(d.getPlayCursor(mode), want.getPlayCursor(mode));
        QCOMPARE(d.getPlayStart(mode), want.getPlayStart(mode));
        QCOMPARE(d.getAreaStart(mode), want.getAreaStart(mode));
        QCOMPARE(d.getAreaEnd(mode), want.getAreaEnd(mode));
        QVERIFY(d.getDisplaySett(mode) == want.getDisplaySett(mode));
        for (int k = 0; k < d.getRecCount(mode); ++k) {
            const CRecording& a = *d.getRec(mode, k);
            const CRecording& b = *want.getRec(mode, k);
            QCOMPARE(a.name, b.name);
            QVERIFY(a.frames == b.frames);
            QCOMPARE(a.octShift, b.octShift);
            QCOMPARE(a.octAuto, b.octAuto);
            QVERIFY(a.rating == b.rating);
            QCOMPARE(a.samples.getSize(), b.samples.getSize());
            for (int i = 0; i < a.samples.getSize(); i += 97) // stored as 16-bit codes
                QVERIFY(std::abs(a.samples[i] - b.samples[i]) < 1.0f / 32768);
        }
    }
    QCOMPARE(d.getStdPitch(), 443.0);
    QCOMPARE(d.getRecTempo(1), 0.8);
    QCOMPARE(d.isFromNotationFile(), false);
    QVERIFY(d.getKey() == want.getKey());
    QCOMPARE(d.hasPickup(), true);
    QVERIFY(d.getCountInOffset() == CRational(3, 4));
    QVERIFY(d.getImportOptions() == want.getImportOptions());
    QVERIFY(d.getTempoMap() == want.getTempoMap());
    QCOMPARE(d.getVoiceNames(), want.getVoiceNames());
    QCOMPARE(d.getVoiceChannels(), want.getVoiceChannels());
    QVERIFY(d.getVoiceMaps() == want.getVoiceMaps());
    QVERIFY(d.getVoiceLyrics() == want.getVoiceLyrics());
    QCOMPARE(d.getVoicePartCounts(), want.getVoicePartCounts());
    QCOMPARE(d.getVoicePrograms(), want.getVoicePrograms());
    QCOMPARE(d.getVoiceStaffIdA(), want.getVoiceStaffIdA());
    QCOMPARE(d.getVoiceStaffIdB(), want.getVoiceStaffIdB());
    QCOMPARE(d.getVoiceStaffTransp(), want.getVoiceStaffTransp());
    QCOMPARE(d.getVoiceTransp(), std::vector<int>({0, 2}));
    QCOMPARE(d.hasLyrics(), true);
    QCOMPARE(d.getSpToneStarts(), want.getSpToneStarts());
    QCOMPARE(d.getSpToneEnds(), want.getSpToneEnds());
    QCOMPARE(d.getSpTonePitches(), want.getSpTonePitches());
    QCOMPARE(d.getSpToneFirstChords(), want.getSpToneFirstChords());
    QCOMPARE(d.getSpToneLastChords(), want.getSpToneLastChords());
    QCOMPARE(d.getSpToneLyrics(), want.getSpToneLyrics());
    QVERIFY(d.getSpToneSetts() == want.getSpToneSetts());
    // The notes' tone indexes are not stored; the chord links carry them.
    QCOMPARE(d.getPractChords().size(), want.getPractChords().size());
    for (size_t k = 0; k < d.getPractChords().size(); ++k) {
        const CMusicChord& a = d.getPractChords()[k];
        const CMusicChord& b = want.getPractChords()[k];
        QVERIFY(a.value == b.value && a.flags == b.flags && a.getDur() == b.getDur());
        QCOMPARE(a.notes.size(), b.notes.size());
        for (size_t i = 0; i < a.notes.size(); ++i)
            QVERIFY(a.notes[i].isEqual(b.notes[i], false));
    }
    QCOMPARE(d.getChordAccidentals(), want.getChordAccidentals());
    QCOMPARE(d.getChordSpTones(), want.getChordSpTones());
    QCOMPARE(d.getChordStarts(), want.getChordStarts());
    QCOMPARE(d.getChordsLength(), want.getChordsLength());
    QCOMPARE(d.getLyricStarts(), want.getLyricStarts());
    QCOMPARE(d.getLyricEnds(), want.getLyricEnds());
    QCOMPARE(d.getLyricTexts(), want.getLyricTexts());
    QCOMPARE(d.getLyricSpTones(), want.getLyricSpTones());
    QCOMPARE(d.getLyricSpTones2(), want.getLyricSpTones2());
    QCOMPARE(d.getPractMode(), 1);
    QCOMPARE(d.hasSpec(), true);
    QCOMPARE(d.getPractVoice(), 0);
    QCOMPARE(d.getVoicePart(), 2);
    QCOMPARE(d.getMarkedKeys(), want.getMarkedKeys());
    QVERIFY(d.getViewSett() == want.getViewSett());
    QVERIFY(d.getRecogSett() == want.getRecogSett());
    QVERIFY(d.getRatingSett() == want.getRatingSett());
    QVERIFY(d.getSoundSett() == want.getSoundSett());
    QVERIFY(d.getNoteSett() == want.getNoteSett());
    QVERIFY(d.getClavSett(0) == want.getClavSett(0));
    QVERIFY(d.getClavSett(1) == want.getClavSett(1));
    QCOMPARE(d.isExercisePassed(), true);
    for (int i = 0; i < d.getFrameCount(1); ++i) {
        bool coreA = false, coreB = false;
        QCOMPARE(d.getFrameSpTone(i, &coreA), want.getFrameSpTone(i, &coreB));
        QCOMPARE(coreA, coreB);
    }
    QCOMPARE(storedForm(d), saved);
}

void TestProjectFile::goldenFile()
{
    // The rich document's file, written once by this program and kept: today's program
    // must write exactly these bytes and read them back unchanged.
    projectfixture::fillRichDoc(doc());
    const QByteArray bytes = storedForm(doc());
    if (qEnvironmentVariableIsSet("QUORILO_WRITE_GOLDEN"))
        QVERIFY(writeBytes(kGoldenPath, bytes));
    const QByteArray golden = fileBytes(kGoldenPath);
    QVERIFY2(!golden.isEmpty(), qPrintable(kGoldenPath));
    QCOMPARE(bytes.size(), golden.size());
    QVERIFY(bytes == golden);
    m_kernel->newDoc();
    QVERIFY2(m_kernel->loadDoc(kGoldenPath), qPrintable(m_kernel->getLastError()));
    QVERIFY(storedForm(doc()) == golden);

    // The fuzzer's seeds: the bodies of every version and a short rich document, each
    // behind the flag byte that picks the device.
    if (qEnvironmentVariableIsSet("QUORILO_WRITE_FUZZ_SEEDS")) {
        const QString dir = QStringLiteral(QUORILO_SOURCE_DIR "/tests/fuzz/corpus/fuzz_project/");
        QVERIFY(QDir().mkpath(dir));
        for (int v = 2; v <= 5; ++v)
            QVERIFY(writeBytes(dir + QString("body_v%1").arg(v), '\0' + handMadeFile(v)));
        m_kernel->newDoc();
        projectfixture::fillRichDoc(doc(), 1.0);
        const QByteArray rich = storedForm(doc());
        QVERIFY(writeBytes(dir + "rich", '\0' + rich));
        QVERIFY(writeBytes(dir + "rich_sequential", '\1' + rich));
    }
}

void TestProjectFile::failedWriteKeepsPreviousFile()
{
    // A file-size limit makes the writes fail part-way, as a full disk does.
    const QString file = path("kept.pemzo");
    QVERIFY(m_kernel->saveDoc(file));
    const QByteArray previous = fileBytes(file);
    projectfixture::fillRichDoc(doc(), 120.0);
    const qint64 richSize = storedForm(doc()).size();
    QVERIFY(richSize > previous.size() + 100000);

    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    rlimit kept{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &kept), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = kept;
    small.rlim_cur = rlim_t((previous.size() + richSize) / 2);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = m_kernel->saveDoc(file);
    setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    // The reason is the system's: Qt's own text of a write cut short is "Unknown error".
    QCOMPARE(m_kernel->getLastError(),
             QString("Kann Datei '%1' nicht speichern:\nDie Datei ist zu groß").arg(file));
    QCOMPARE(fileBytes(file), previous);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);

    // Without the limit the same document saves.
    QVERIFY(m_kernel->saveDoc(file));
    QCOMPARE(fileBytes(file).size(), richSize);

    // The end of a file stays in the write buffer until the save ends: losing only the
    // last byte fails the save too, and the previous file stays.
    const QByteArray rich = fileBytes(file);
    small.rlim_cur = rlim_t(richSize - 1);
    std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool savedShort = m_kernel->saveDoc(file);
    setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!savedShort);
    QCOMPARE(fileBytes(file), rich);
}

void TestProjectFile::unwritablePlace()
{
    const QString file = path("no-such-folder/x.pemzo");
    QVERIFY(!m_kernel->saveDoc(file));
    QVERIFY(m_kernel->getLastError().startsWith(
        QString("Kann Datei '%1' nicht speichern:\n").arg(file)));
    QVERIFY(!QDir(path("no-such-folder")).exists());
}

void TestProjectFile::courseExercise()
{
    CCourseList& list = *m_kernel->getCourseList();
    const CCourseExRef ref{g_courseId, QStringLiteral("Berta"), QStringLiteral("ex_01_02")};
    const QString file = path("exercise.pemzo");
    QVERIFY(m_kernel->saveDoc(file));
    CCourse* course = m_kernel->findCourse(g_courseId);
    QVERIFY(course);
    QString error;
    QVERIFY2(course->addUser(ref.user, error), qPrintable(error));

    // Loading with a reference opens that exercise; saving records it as worked with the
    // score-mode take's rating, also without any rated tone.
    QVERIFY(m_kernel->loadDoc(file, &ref));
    QVERIFY(list.getCurrExercise() == ref);
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
    QVERIFY(m_kernel->saveDoc(file));
    CCourseExState state;
    course->getExState(ref.user, ref.exId, state);
    QVERIFY(state.worked);
    QVERIFY(state.date >= start && state.date.timeSpec() == Qt::UTC);
    QCOMPARE(state.rating.completeness, 0.0);
    QCOMPARE(state.rating.meanError, -1.0);
    QCOMPARE(state.rating.totalError, 1.0);

    // Another project without a reference closes it: a later save of a take rated
    // otherwise leaves the exercise's stored progress as it was.
    QVERIFY(m_kernel->loadDoc(file));
    QVERIFY(!list.isExerciseOpen());
    doc()
        .getRec(CSongDoc::modeSpec, doc().getCurrRecIndex(CSongDoc::modeSpec))
        ->rating.completeness = 0.5;
    QVERIFY(m_kernel->saveDoc(file));
    CCourseExState kept;
    course->getExState(ref.user, ref.exId, kept);
    QVERIFY(kept.worked);
    QCOMPARE(kept.date, state.date);
    QCOMPARE(kept.rating.completeness, 0.0);
    const CCourseExRef other{g_courseId, QStringLiteral("Berta"), QStringLiteral("ex_01_03")};

    // A failed load keeps the open exercise.
    QVERIFY(m_kernel->loadDoc(file, &ref));
    QVERIFY(!m_kernel->loadDoc(path("missing.pemzo"), &other));
    QVERIFY(list.getCurrExercise() == ref);
    QSignalSpy updates(m_kernel.get(), &CKernel::si_docUpdate);
    m_kernel->newDoc();
    QVERIFY(!list.isExerciseOpen());
    QCOMPARE(updates.count(), 1);
}

KERNEL_TEST_MAIN(TestProjectFile, FatalCases())
#include "tst_projectfile.moc"
