// The shared practice document of the view tests and benchmarks holds what its description
// promises: the template's voices, tones, tempo change and lyrics, takes sung in the
// intended manners and rated by the kernel, and the sizes of the 10-minute document.
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"

#include "support/kerneltest.h"
#include "support/practicedoc.h"

#include <QCoreApplication>
#include <QtTest>

#include <memory>

using namespace practicedoc;

class TestPracticeDoc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void smallTemplate();
    void smallTakes();
    void longDocument();

private:
    CSongDoc& doc() { return *m_kernel->getSongDoc(); }
    // Voiced frames of the take of that mode between two times.
    int voicedFrames(int mode, double start, double end);

    CPlainGuiServices m_gui;
    std::unique_ptr<CKernel> m_kernel;
};

void TestPracticeDoc::initTestCase()
{
    m_kernel = std::make_unique<CKernel>();
    m_kernel->setGuiServices(&m_gui);
    QVERIFY(m_kernel->init());
    QString error;
    QVERIFY2(build(*m_kernel, &error), qPrintable(error));
}

void TestPracticeDoc::cleanupTestCase()
{
    m_kernel.reset();
}

int TestPracticeDoc::voicedFrames(int mode, double start, double end)
{
    const CRecording& rec = *doc().getRec(mode, doc().getCurrRecIndex(mode));
    int n = 0;
    for (size_t i = 0; i < rec.frames.size(); ++i) {
        const double t = CKernel::pitchIndToTime(int(i));
        n += t >= start && t < end && rec.frames[i].voiced;
    }
    return n;
}

void TestPracticeDoc::smallTemplate()
{
    QCOMPARE(doc().getPractMode(), int(CSongDoc::modeSpec));
    QCOMPARE(doc().getVoiceNames(), (std::vector<QString>{"Sopran", "Alt", "Begleitung"}));
    QCOMPARE(doc().getVoiceNames()[size_t(doc().getPractVoice())], QStringLiteral("Sopran"));
    QVERIFY(doc().getVoicePartCounts()[2] >= 3); // the chord voice
    QCOMPARE(doc().getSpTonePitches(),
             (std::vector<int>{67, 69, 71, 67, 74, 71, 69, 72, 71, 69, 66, 67}));
    // 120 bpm for two bars, then 90 bpm.
    const auto& starts = doc().getSpToneStarts();
    QVERIFY(std::abs(starts[1] - 0.5) < 1e-6);
    QVERIFY(std::abs(starts[7] - 4.0) < 1e-6);
    QVERIFY(std::abs(starts[8] - 4.0 - 2.0 / 3.0) < 1e-6);
    QVERIFY(std::abs(doc().getDuration(CSongDoc::modeSpec) - 9.0 - 1.0 / 3.0) < 0.01);
    QCOMPARE(doc().getLyricTexts().size(), size_t(kSmallToneCount));
    QCOMPARE(doc().getLyricTexts().front(), QStringLiteral("Sing"));
    QVERIFY(!doc().getPractChords().empty());
}

void TestPracticeDoc::smallTakes()
{
    auto rating = [&](int tone) {
        CSpToneRating r;
        m_kernel->getSpToneRating(tone, r);
        return r;
    };
    QCOMPARE(doc().getRatingSett().tolCent[CSongDoc::modeSpec], 30);
    for (int tone : {toneGood, toneGlide, toneVibrato})
        QVERIFY2(rating(tone).rated && rating(tone).error <= 0.5,
                 qPrintable(QString::number(tone)));
    QVERIFY(rating(toneSharp).rated && rating(toneSharp).error > 0.5 && rating(toneSharp).dev > 0);
    QVERIFY(rating(toneFlat).rated && rating(toneFlat).error > 0.5 && rating(toneFlat).dev < 0);
    QVERIFY(!rating(toneMissing).rated);
    // The kernel pulls the core of the wrongly sung tone onto the target semitone.
    QVERIFY(rating(toneWrong).rated && rating(toneWrong).error > 0.5
            && rating(toneWrong).dev < -0.5);
    QVERIFY(doc().getCurrRec()->rating.completeness > 0.5);

    // Sung with the singer's lateness, silent where nothing is sung, a breath in the last
    // tone.
    const auto& starts = doc().getSpToneStarts();
    const auto& ends = doc().getSpToneEnds();
    QCOMPARE(voicedFrames(CSongDoc::modeSpec, 0.0, kLate - 0.005), 0);
    QCOMPARE(voicedFrames(CSongDoc::modeSpec, starts[toneMissing] + kLate,
                          ends[toneMissing] + kLate - 0.02),
             0);
    const double mid = 0.5 * (starts[toneBreath] + ends[toneBreath]) + kLate;
    QCOMPARE(voicedFrames(CSongDoc::modeSpec, mid - 0.05, mid + 0.05), 0);
    QVERIFY(voicedFrames(CSongDoc::modeSpec, starts[toneBreath], mid - 0.1) > 30);

    // Free practice: the phrase from 1 s to about 13 s, nothing else.
    QVERIFY(voicedFrames(CSongDoc::modeFree, 1.0, 13.0) > 900);
    QCOMPARE(voicedFrames(CSongDoc::modeFree, 0.0, 1.0), 0);
    QCOMPARE(voicedFrames(CSongDoc::modeFree, 13.0, 60.0), 0);
}

void TestPracticeDoc::longDocument()
{
    QString error;
    QVERIFY2(buildLong(*m_kernel, &error), qPrintable(error));
    QCOMPARE(doc().getFrameCount(CSongDoc::modeSpec), 60000);
    QCOMPARE(doc().getFrameCount(CSongDoc::modeFree), 60000);
    QCOMPARE(doc().getSpToneCount(), 1500);
    QCOMPARE(doc().getPractChords().size(), size_t(2000));
    QCOMPARE(doc().getLyricTexts().size(), size_t(1500));
    QVERIFY(voicedFrames(CSongDoc::modeSpec, 0.0, 600.0) > 30000);
    QVERIFY(voicedFrames(CSongDoc::modeFree, 0.0, 600.0) > 30000);
    QCOMPARE(doc().getPractMode(), int(CSongDoc::modeSpec));
}

KERNEL_TEST_MAIN(TestPracticeDoc, {})

#include "tst_practicedoc.moc"
