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
    suffixWithPath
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
    const double durations[2] = {1.0, fault == durationNaN ? std::nan("") : 2.0};
    for (int mode : {0, 1}) {
        double d = durations[mode];
        serDouble(ar, &d);
        serInt32O(ar, mode == 0 ? 100 : 200);
        serInt32O(ar, mode == 0 ? 22050 : 44100);
    }
    for (int mode : {0, 1}) {
        serInt32O(ar, 1);
        CRecording take;
        const int frames = mode == 0 ? 100 : 200;
        take.frames.resize(size_t(frames - (fault == takeTooShort && mode == 1 ? 1 : 0)));
        take.samples.resize(mode == 0 ? 22050 : 44100);
        take.samples.setSampleRate(22050);
        take.name = QStringLiteral("Take %1").arg(mode);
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
    CTempoMap tempo;
    tempo.ser(ar);
    double recTempo = 1.0;
    serDouble(ar, &recTempo);

    std::vector<QString> names = {QStringLiteral("A"), QStringLiteral("B")};
    serVectorString32(ar, names);
    std::vector<int> channels = {0, 1};
    serVectorInt32(ar, channels);
    std::vector<CMidiSampleMap> maps = {projectfixture::chordMap({{60, 64, 67}}, 0.5),
                                        projectfixture::chordMap({{48}}, 0.5)};
    serObjVector(ar, maps);
    std::vector<CMidiLyricTab> lyrics(2);
    serObjVector(ar, lyrics);
    if (bodyVersion > 3) {
        std::vector<int> partCounts = {2, 1};
        serVectorInt32(ar, partCounts);
    }
    std::vector<int> zeros = {0, 0};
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
    sound.setVoiceCount(fault == soundVoiceCount ? 1 : 2);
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

} // namespace

Q_DECLARE_METATYPE(Fault)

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
}

void TestProjectFile::damagedBodies()
{
    QFETCH(Fault, fault);
    const QString file = path("damaged.pemzo");
    QVERIFY(writeBytes(file, handMadeFile(5, fault)));
    doc().setStdPitch(430.0);
    QVERIFY(!m_kernel->loadDoc(file));
    QCOMPARE(m_kernel->getLastError(),
             QString("Kann Datei '%1' nicht öffnen:\nDie Datei ist beschädigt.").arg(file));
    QCOMPARE(doc().getStdPitch(), 430.0);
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
    QVERIFY2(m_kernel->getLastError().startsWith(
                 QString("Kann Datei '%1' nicht speichern:\n").arg(file)),
             qPrintable(m_kernel->getLastError()));
    QCOMPARE(fileBytes(file), previous);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);

    // Without the limit the same document saves.
    QVERIFY(m_kernel->saveDoc(file));
    QCOMPARE(fileBytes(file).size(), richSize);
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

    // Another project without a reference closes it: a later save leaves the progress.
    QVERIFY(m_kernel->loadDoc(file));
    QVERIFY(!list.isExerciseOpen());
    const CCourseExRef other{g_courseId, QStringLiteral("Berta"), QStringLiteral("ex_01_03")};
    QVERIFY(m_kernel->saveDoc(file));
    course->getExState(other.user, other.exId, state);
    QVERIFY(!state.worked);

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
