// Taking over an imported template, and the whole road of a MIDI file: imported, taken
// over, sung, saved and opened again byte for byte.
#include "course/CCourseList.h"
#include "foundation/appconsts.h"
#include "kernel/CDisplaySettManager.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CRecogSettManager.h"
#include "midi/CSpecImport.h"
#include "midi/CTrovex.h"

#include "midi/smfbuilder.h"
#include "support/kernelfixture.h"
#include "support/kerneltest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Format 1 at 96 ticks per quarter with time and key signatures: a melody on channel 0
// (four quarters G4 A4 B4 C5 with two syllables) and, when asked, a bass on channel 1.
QByteArray templateFile(int fifths, bool minor, int num, int denPower, bool withBass)
{
    smf::Track conductor;
    conductor.meta(0, 0x58, smf::bytes({num, denPower, 24, 8}));
    conductor.meta(0, 0x59, smf::bytes({fifths & 0xFF, minor ? 1 : 0}));
    smf::Track melody;
    melody.meta(0, 0x03, "Melodie").meta(0, 0x05, "Al");
    int pitches[] = {67, 69, 71, 72};
    for (int i = 0; i < 4; ++i) {
        if (i == 2)
            melody.meta(0, 0x05, "le");
        melody.ev(0, {0x90, pitches[i], 80}).ev(96, {0x80, pitches[i], 0});
    }
    std::vector<QByteArray> chunks = {conductor.chunk(), melody.chunk()};
    if (withBass) {
        smf::Track bass;
        bass.meta(0, 0x03, "Bass").ev(0, {0x91, 43, 80}).ev(384, {0x81, 43, 0});
        chunks.push_back(bass.chunk());
    }
    return smf::file(1, 96, chunks);
}

const QString kScores = QStringLiteral(QUORILO_SOURCE_DIR "/tests/midi/scores/");

QStringList tempEntries()
{
    return QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestTakeOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void metronome_data();
    void metronome();
    void spelling_data();
    void spelling();
    void freshScoreMode();
    void settingsKeptOrReset();
    void practisedSavedReloaded();
    void notationTemplate_data();
    void notationTemplate();
    void transposingStaves();
    void chordVoiceParts_data();
    void chordVoiceParts();
    void tiedNote();
    void damagedNotationFile();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    // Imports the bytes as a MIDI file and takes voice 0, part 1 over.
    bool takeOver(const QByteArray& bytes, int countInBars = 0,
                  const CCourseExRef* exercise = nullptr);

    QTemporaryDir m_dir;
    QTemporaryDir m_temp;
    CPlainGuiServices m_gui;
    std::unique_ptr<CKernel> m_kernel;
};

void TestTakeOver::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_temp.isValid());
    // A temporary folder of the test's own, which it checks for leftovers.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    // The conversion library lies beside the test; its ini files belong in the module
    // directory.
    for (const char* ini : {"trovexDynamics.ini", "trovexMidi.ini"})
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + '/' + ini,
                            QDir(kerneltest::moduleDir()).filePath(ini)));
    m_kernel = std::make_unique<CKernel>();
    m_kernel->setGuiServices(&m_gui);
    QVERIFY(m_kernel->init());
}

void TestTakeOver::init()
{
    m_kernel->newDoc();
}

bool TestTakeOver::takeOver(const QByteArray& bytes, int countInBars, const CCourseExRef* exercise)
{
    const QString path = m_dir.filePath("template.mid");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    CSpecImport import;
    if (!import.import(path, countInBars, CSpecImportOptions())) {
        qWarning() << import.getErrorText();
        return false;
    }
    m_kernel->setSpec(import, 0, 1, exercise);
    return true;
}

void TestTakeOver::metronome_data()
{
    QTest::addColumn<bool>("withBass");
    QTest::addColumn<int>("denPower");
    QTest::addColumn<bool>("countInOnly");
    QTest::addColumn<int>("denominator");
    QTest::newRow("one voice in 3/4") << false << 2 << false << 4;
    QTest::newRow("two voices in 3/4") << true << 2 << true << 4;
    QTest::newRow("one voice in 3/8") << false << 3 << false << 8;
}

void TestTakeOver::metronome()
{
    QFETCH(bool, withBass);
    QFETCH(int, denPower);
    QFETCH(bool, countInOnly);
    QFETCH(int, denominator);
    QVERIFY(takeOver(templateFile(0, false, 3, denPower, withBass)));
    const CSoundSettings& sound = doc().getSoundSett();
    QVERIFY(sound.metrOn);
    QCOMPARE(sound.metrCountInOnly, countInOnly);
    QCOMPARE(sound.metrNum, 1);
    QCOMPARE(sound.metrDenom, denominator);
    QCOMPARE(sound.getVoiceCount(), withBass ? 2 : 1);
    QVERIFY(doc().getNoteSett().time == CMusicTime(3, denominator));
}

void TestTakeOver::spelling_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QString>("raised"); // of the five black keys from the tonic
    QTest::newRow("a minor: all sharps") << 0 << true << "11111";
    QTest::newRow("C major: C# Eb F# G# Bb") << 0 << false << "10110";
    QTest::newRow("e minor") << 1 << true << "11111";
}

void TestTakeOver::spelling()
{
    QFETCH(int, fifths);
    QFETCH(bool, minor);
    QFETCH(QString, raised);
    QVERIFY(takeOver(templateFile(fifths, minor, 4, 2, false)));
    const CNoteSettings& note = doc().getNoteSett();
    QVERIFY(note.key == CMusicKey(fifths, minor));
    QVERIFY(doc().getKey() == CMusicKey(fifths, minor));
    QString got;
    for (bool r : note.alt.raised)
        got += r ? '1' : '0';
    QCOMPARE(got, raised);
}

void TestTakeOver::freshScoreMode()
{
    // Free practice with a marked area and a second take before the import.
    doc().setArea(CSongDoc::modeSpec, 1.0, 2.0);
    doc().addRec(CSongDoc::modeSpec, doc().createRec("alt", CSongDoc::modeSpec));
    doc().setPlayCursor(CSongDoc::modeSpec, 3.0);
    kernelfixture::SignalLog log(*m_kernel);
    QVERIFY(takeOver(templateFile(0, false, 4, 2, true), 1));
    QCOMPARE(log.names, QStringList({"docModified", "docUpdate"}));

    CSongDoc& d = doc();
    QString why;
    QVERIFY2(d.checkInvariants(&why), qPrintable(why));
    QVERIFY(d.hasSpec());
    QCOMPARE(d.getPractMode(), int(CSongDoc::modeSpec));
    QCOMPARE(d.getRecCount(CSongDoc::modeSpec), 1);
    QCOMPARE(d.getRec(CSongDoc::modeSpec, 0)->name, QStringLiteral("Meine Aufnahme"));
    QVERIFY(!d.hasRec(CSongDoc::modeSpec));
    QCOMPARE(d.getAreaEnd(CSongDoc::modeSpec), -1.0);
    QCOMPARE(d.getPlayCursor(CSongDoc::modeSpec), 0.0);
    QCOMPARE(d.getRecTempo(CSongDoc::modeSpec), 1.0);
    // One count-in bar of 4/4 at 120 per minute (2 s), then four quarters of 0.5 s; the
    // bass lasts a whole note.
    QCOMPARE(d.getDuration(CSongDoc::modeSpec), 4.0);
    QCOMPARE(d.getSpTonePitches(), std::vector<int>({67, 69, 71, 72}));
    QCOMPARE(d.getSpToneStarts(), std::vector<double>({2.0, 2.5, 3.0, 3.5}));
    QCOMPARE(d.getLyricTexts(), std::vector<QString>({"Al", "le"}));
    QCOMPARE(d.getSpToneLyrics(), std::vector<int>({0, -1, 1, -1}));
    QVERIFY(d.getPractChords().front().isRest()); // the count-in bar
    QCOMPARE(d.getChordSpTones().back(), 3);
    QVERIFY(d.getNoteSett().clef == CMusicClef(CMusicClef::treble, 0));
    QCOMPARE(d.getDisplaySett(CSongDoc::modeSpec).lyricsVoice, -1);
    QCOMPARE(d.getVoicePrograms(), std::vector<int>({0, 0}));
    QCOMPARE(d.getVoiceTransp(), std::vector<int>({0, 0}));
    QVERIFY(!d.getSoundSett().specInstrOwn);
    QCOMPARE(d.getViewSett().timeX1[CSongDoc::modeSpec], 0.0);
    for (int i = 0; i < d.getSpToneCount(); ++i) {
        CSpToneRating rating;
        m_kernel->getSpToneRating(i, rating);
        QVERIFY(!rating.rated);
    }
    QCOMPARE(d.getRec(CSongDoc::modeSpec, 0)->rating.completeness, 0.0);
    QVERIFY(!m_kernel->getCourseList()->isExerciseOpen());
}

void TestTakeOver::settingsKeptOrReset()
{
    CRatingSettings rating = doc().getRatingSett();
    rating.tolCent[1] = 33;
    doc().setRatingSett(rating);
    CRecogSettings recog = doc().getRecogSett();
    recog.softTol = !recog.softTol;
    doc().setRecogSett(recog);
    CViewSettings view = doc().getViewSett();
    view.timeZoom[CSongDoc::modeSpec] = 99.0;
    doc().setViewSett(view);

    // A second template without an exercise keeps what the template does not set.
    QVERIFY(takeOver(templateFile(0, false, 4, 2, false)));
    QVERIFY(takeOver(templateFile(2, false, 4, 2, true)));
    QCOMPARE(doc().getRatingSett().tolCent[1], 33);
    QVERIFY(doc().getRecogSett() == recog);
    QCOMPARE(doc().getViewSett().timeZoom[CSongDoc::modeSpec], 99.0);

    // An exercise starts from a new document and applies its course's settings.
    const CCourseExRef ref{g_courseId, QStringLiteral("Carla"), QStringLiteral("ex_07_01")};
    QVERIFY(takeOver(templateFile(0, false, 4, 2, false), 0, &ref));
    QVERIFY(m_kernel->getCourseList()->getCurrExercise() == ref);
    QVERIFY(doc().getRecogSett() == m_kernel->getRecogSettManager()->getDefSett());
    QCOMPARE(doc().getRatingSett().tolCent[1], CRatingSettings().tolCent[1]);
    const CCourseSett course = m_kernel->getCourseSett();
    const CViewSettings fresh;
    QCOMPARE(doc().getViewSett().timeZoom[CSongDoc::modeSpec],
             course.timeZoom > 0 ? course.timeZoom : fresh.timeZoom[CSongDoc::modeSpec]);
    QCOMPARE(doc().getViewSett().pitchZoom[CSongDoc::modeSpec],
             course.pitchZoom > 0 ? course.pitchZoom : fresh.pitchZoom[CSongDoc::modeSpec]);
    // The course's display profile replaces the score-mode display settings whole, the
    // lyrics voice included; it differs from the new document's profile.
    QVERIFY(course.displayProfile >= 0);
    CDisplaySettings profile, newDocProfile;
    m_kernel->getDisplaySettManager()->getProfile(course.displayProfile, profile);
    m_kernel->getDisplaySettManager()->getProfile(CDisplaySettManager::profileScoreColor,
                                                  newDocProfile);
    QVERIFY(profile != newDocProfile);
    QVERIFY(doc().getDisplaySett(CSongDoc::modeSpec) == profile);
    QCOMPARE(doc().getNoteSett().realTime, !course.realtimeOffAtStart);

    // Without an exercise the course is closed again.
    QVERIFY(takeOver(templateFile(0, false, 4, 2, false)));
    QVERIFY(!m_kernel->getCourseList()->isExerciseOpen());
}

void TestTakeOver::practisedSavedReloaded()
{
    QVERIFY(takeOver(templateFile(-1, false, 4, 2, true), 1));
    // Sing every tone a little sharp, rate, save, open again and save once more.
    CRecording& take = *doc().getCurrRec();
    for (int i = 0; i < doc().getSpToneCount(); ++i)
        kernelfixture::sing(take, doc().getSpToneStarts()[size_t(i)],
                            doc().getSpToneEnds()[size_t(i)],
                            doc().getSpTonePitches()[size_t(i)] + 0.1);
    m_kernel->calcRecPitchCurve();
    m_kernel->calcAllRecRatings();
    const CRecordRating rated = doc().getCurrRec()->rating;
    QVERIFY(rated.completeness > 0.9);

    const QString first = m_dir.filePath("practised.pemzo");
    const QString second = m_dir.filePath("again.pemzo");
    QVERIFY(m_kernel->saveDoc(first));
    m_kernel->newDoc();
    QVERIFY2(m_kernel->loadDoc(first), qPrintable(m_kernel->getLastError()));
    QVERIFY(doc().getCurrRec()->rating == rated);
    CSpToneRating tone;
    m_kernel->getSpToneRating(2, tone);
    QVERIFY(tone.rated && std::abs(tone.dev - 0.1) < 0.02);
    QVERIFY(m_kernel->saveDoc(second));
    QCOMPARE(fileBytes(second), fileBytes(first));
}

void TestTakeOver::notationTemplate_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "melody.vnl";
    QTest::newRow("compressed") << "melody.vnlx";
}

void TestTakeOver::notationTemplate()
{
    // A melody in F major and 3/4 with a pickup and lyrics: imported, taken over, sung,
    // saved and opened again byte for byte, its notation read again from the kept file.
    QFETCH(QString, name);
    QVERIFY2(m_kernel->getTrovex()->isLoaded(), qPrintable(m_kernel->getTrovex()->getErrorText()));
    const QStringList before = tempEntries();
    CSpecImport import;
    QVERIFY2(import.import(kScores + name, 1, CSpecImportOptions()),
             qPrintable(import.getErrorText()));
    QVERIFY(import.isVnlFile());
    QCOMPARE(import.getSuffix(), QFileInfo(name).suffix());
    QVERIFY(import.getFirstItemFlag());
    QVERIFY(import.getKey() == CMusicKey(-1, false));
    QCOMPARE(import.getVnlBytes().size(), size_t(QFileInfo(kScores + name).size()));
    QVERIFY(import.getStaffIdsA()[0] != 0 || import.getStaffIdsB()[0] != 0);
    m_kernel->setSpec(import, 0, 1);
    QCOMPARE(tempEntries(), before);

    CSongDoc& d = doc();
    QString why;
    QVERIFY2(d.checkInvariants(&why), qPrintable(why));
    QVERIFY(d.isFromNotationFile() && d.hasPickup());
    QCOMPARE(d.getSpTonePitches(), std::vector<int>({72, 65, 65, 67, 65, 70, 69, 67}));
    QVERIFY(d.getNoteSett().time == CMusicTime(3, 4));
    QVERIFY(d.getNoteSett().clef == CMusicClef());
    QCOMPARE(d.getLyricTexts().size(), size_t(7));
    QCOMPARE(d.getLyricTexts().front(), QStringLiteral("Der"));
    QCOMPARE(d.getSpToneLyrics().front(), 0);
    // The count-in bar is rests; every tone has its chord, the B flat its accidental-free
    // note in the key.
    QVERIFY(d.getPractChords().front().isRest());
    QCOMPARE(d.getSpToneCount(), 8);
    for (int j = 0; j < d.getSpToneCount(); ++j) {
        const int c = d.getSpToneFirstChords()[size_t(j)];
        QVERIFY2(d.getSpToneLastChords()[size_t(j)] >= c, qPrintable(QString::number(j)));
        QCOMPARE(d.getPractChords()[size_t(c)].notes.front().getPitch(),
                 d.getSpTonePitches()[size_t(j)]);
        QCOMPARE(d.getChordSpTones()[size_t(c)], j);
    }
    const int bFlat = d.getSpToneFirstChords()[5];
    QCOMPARE(d.getChordAccidentals()[size_t(bFlat)], CSongDoc::kNoAccidental);

    CRecording& take = *d.getCurrRec();
    for (int i = 0; i < d.getSpToneCount(); ++i)
        kernelfixture::sing(take, d.getSpToneStarts()[size_t(i)] + 0.05,
                            d.getSpToneEnds()[size_t(i)] - 0.05, d.getSpTonePitches()[size_t(i)]);
    m_kernel->calcRecPitchCurve();
    m_kernel->calcAllRecRatings();
    QVERIFY(d.getCurrRec()->rating.completeness > 0.9);
    const std::vector<CMusicChord> chords = d.getPractChords();

    const QString first = m_dir.filePath("notation.pemzo");
    const QString second = m_dir.filePath("notation2.pemzo");
    QVERIFY(m_kernel->saveDoc(first));
    m_kernel->newDoc();
    QVERIFY(m_kernel->loadDoc(first));
    QVERIFY(m_kernel->saveDoc(second));
    QCOMPARE(fileBytes(second), fileBytes(first));

    // Read again from the kept file: the same notation.
    d.updatePractVoiceScore();
    QCOMPARE(d.getPractChords().size(), chords.size());
    for (size_t k = 0; k < chords.size(); ++k)
        QVERIFY(d.getPractChords()[k].getDur() == chords[k].getDur()
                && d.getPractChords()[k].notes.size() == chords[k].notes.size());
    QCOMPARE(tempEntries(), before);
}

void TestTakeOver::transposingStaves()
{
    // A tenor with a treble clef an octave lower, and a clarinet in B flat that is written
    // a tone above its sound.
    CSpecImport import;
    QVERIFY2(import.import(kScores + "transposing.vnl", 0, CSpecImportOptions()),
             qPrintable(import.getErrorText()));
    QCOMPARE(import.getStaffTranspositions(), std::vector<int>({0, 2}));
    m_kernel->setSpec(import, 0, 1);
    QVERIFY(doc().getNoteSett().clef == CMusicClef(CMusicClef::treble, -1));
    QCOMPARE(doc().getNoteSett().transp, 0);

    m_kernel->setSpec(import, 1, 1);
    QCOMPARE(doc().getNoteSett().transp, 2);                    // shown as written
    QCOMPARE(doc().getSpTonePitches(), std::vector<int>({72})); // sounding C5
    const CMusicChord& chord = doc().getPractChords().front();
    QCOMPARE(chord.notes.size(), size_t(1));
    QCOMPARE(chord.notes.front().getPitch(), 74); // written D5
}

void TestTakeOver::chordVoiceParts_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<std::vector<int>>("pitches");
    QTest::newRow("1 highest") << 1 << std::vector<int>({62, 64, 57});
    QTest::newRow("2 middle") << 2 << std::vector<int>({59, 60, 54});
    QTest::newRow("0 lowest") << 0 << std::vector<int>({55, 55, 50});
    QTest::newRow("-5 limited to the highest") << -5 << std::vector<int>({62, 64, 57});
}

void TestTakeOver::chordVoiceParts()
{
    // The accompaniment of a two-part score plays three-note chords in the bass clef: the
    // chosen part gives the tones, and the notation keeps that note of each chord.
    QFETCH(int, part);
    QFETCH(std::vector<int>, pitches);
    CSpecImport import;
    QVERIFY2(import.import(kScores + "twoparts.vnl", 0, CSpecImportOptions()),
             qPrintable(import.getErrorText()));
    std::vector<QString> names;
    std::vector<int> levels;
    import.getVoices(names, levels);
    QCOMPARE(levels, std::vector<int>({1, 3}));
    m_kernel->setSpec(import, 1, part);
    const CSongDoc& d = doc();
    QCOMPARE(d.getSpTonePitches(), pitches);
    QVERIFY(d.getNoteSett().clef == CMusicClef(CMusicClef::bass, 0));
    for (int j = 0; j < d.getSpToneCount(); ++j) {
        const CMusicChord& chord = d.getPractChords()[size_t(d.getSpToneFirstChords()[size_t(j)])];
        QCOMPARE(chord.notes.size(), size_t(1));
        QCOMPARE(chord.notes.front().getPitch(), pitches[size_t(j)]);
    }
}

void TestTakeOver::tiedNote()
{
    // A triplet and a note tied over the bar line: the tied note is one tone on two chords.
    CSpecImport import;
    QVERIFY2(import.import(kScores + "ties.vnl", 0, CSpecImportOptions()),
             qPrintable(import.getErrorText()));
    m_kernel->setSpec(import, 0, 1);
    const CSongDoc& d = doc();
    QCOMPARE(d.getSpTonePitches(), std::vector<int>({64, 65, 67, 72}));
    const int first = d.getSpToneFirstChords()[3];
    const int last = d.getSpToneLastChords()[3];
    QCOMPARE(last, first + 1);
    QVERIFY(d.getPractChords()[size_t(first)].hasFlag(CMusicChord::fTieStart));
    QVERIFY(d.getPractChords()[size_t(last)].hasFlag(CMusicChord::fTieEnd));
    QCOMPARE(d.getChordSpTones()[size_t(first)], 3);
    QCOMPARE(d.getChordSpTones()[size_t(last)], 3);
    QVERIFY(d.getPractChords()[0].hasFlag(CMusicChord::fTriplet));
}

void TestTakeOver::damagedNotationFile()
{
    const QStringList before = tempEntries();
    CSpecImport import;
    for (const char* name : {"badxml.vnl", "damaged.vnlx", "noparts.vnl"}) {
        QVERIFY(!import.import(kScores + name, 1, CSpecImportOptions()));
        QVERIFY2(import.getErrorText().startsWith(QStringLiteral("Fehler")),
                 qPrintable(import.getErrorText()));
        QCOMPARE(tempEntries(), before);
    }
}

KERNEL_TEST_MAIN(TestTakeOver, FatalCases())
#include "tst_takeover.moc"
