#include "foundation/pitchtools.h"

#include <QtTest>

#include <cmath>

namespace {

bool near(double a, double b, double eps = 1e-9)
{
    return std::fabs(a - b) < eps;
}

} // namespace

class TestPitchTools : public QObject
{
    Q_OBJECT

private slots:
    void fftSize_data();
    void fftSize();
    void frequencies();
    void classesAndOctaves_data();
    void classesAndOctaves();
    void wrapPitch_data();
    void wrapPitch();
    void pitchClassNames_data();
    void pitchClassNames();
    void toneNames_data();
    void toneNames();
    void texts_data();
    void texts();
};

void TestPitchTools::fftSize_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("expected");

    QTest::newRow("analysis window 0.05 s") << 0.05 << 22050 << 1024;
    QTest::newRow("0.02 s") << 0.02 << 22050 << 512;
    QTest::newRow("zero") << 0.0 << 22050 << 2;
    QTest::newRow("negative") << -1.0 << 22050 << 2;
    QTest::newRow("three samples: tie") << 3.0 << 1 << 2;
    QTest::newRow("five samples") << 5.0 << 1 << 4;
    QTest::newRow("power of two unchanged") << 1.0 << 2048 << 2048;
    QTest::newRow("tie: smaller power") << 1.0 << 1536 << 1024;
    QTest::newRow("just above the middle") << 1.0 << 1537 << 2048;
    QTest::newRow("one second") << 1.0 << 22050 << 16384;
}

void TestPitchTools::fftSize()
{
    QFETCH(double, seconds);
    QFETCH(int, rate);
    QFETCH(int, expected);
    QCOMPARE(getFFTSize(seconds, rate), expected);
}

void TestPitchTools::frequencies()
{
    QCOMPARE(pitchToFrq(440, 69), 440.0);
    QVERIFY(near(pitchToFrq(440, 60), 261.6255653005986));
    QVERIFY(near(frqToPitch(440, 880), 81.0));
    QVERIFY(near(frqToPitch(442, 442), 69.0));
    QVERIFY(near(frqToPitch(442, 440), 68.92148584959874));
    QVERIFY(near(frqToPitch(415, pitchToFrq(415, 57.3)), 57.3));
    QVERIFY(near(semitonesToFrqFactor(12), 2.0));
    QVERIFY(near(semitonesToFrqFactor(-24), 0.25));
    QVERIFY(near(frqFactorToSemitones(1.5), 7.019550008653874));
    QVERIFY(near(frqFactorToSemitones(semitonesToFrqFactor(-3.25)), -3.25));
}

void TestPitchTools::classesAndOctaves_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("pitchClass");
    QTest::addColumn<int>("octave");
    QTest::addColumn<bool>("black");

    QTest::newRow("middle C") << 60 << 0 << 4 << false;
    QTest::newRow("59") << 59 << 11 << 3 << false;
    QTest::newRow("A4") << 69 << 9 << 4 << false;
    QTest::newRow("Bb4") << 70 << 10 << 4 << true;
    QTest::newRow("F#") << 66 << 6 << 4 << true;
    QTest::newRow("0") << 0 << 0 << -1 << false;
    QTest::newRow("11") << 11 << 11 << -1 << false;
    QTest::newRow("12") << 12 << 0 << 0 << false;
    QTest::newRow("-1") << -1 << 11 << -2 << false;
    QTest::newRow("-2") << -2 << 10 << -2 << true;
    QTest::newRow("-12") << -12 << 0 << -2 << false;
    QTest::newRow("-13") << -13 << 11 << -3 << false;
}

void TestPitchTools::classesAndOctaves()
{
    QFETCH(int, pitch);
    QFETCH(int, pitchClass);
    QFETCH(int, octave);
    QFETCH(bool, black);
    QCOMPARE(getPitchClass(pitch), pitchClass);
    QCOMPARE(getOctave(pitch), octave);
    QCOMPARE(isBlackKey(pitch), black);
}

void TestPitchTools::wrapPitch_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("expected");

    QTest::newRow("up by two octaves") << 30 << 48 << 59 << 54;
    QTest::newRow("down") << 80 << 48 << 59 << 56;
    QTest::newRow("inside") << 50 << 48 << 59 << 50;
    QTest::newRow("on the bounds") << 48 << 48 << 59 << 48;
    QTest::newRow("wide range") << 100 << 40 << 90 << 88;
    // A range narrower than an octave: the lower bound is applied first and not checked again.
    QTest::newRow("narrow range") << 47 << 48 << 50 << 47;
}

void TestPitchTools::wrapPitch()
{
    QFETCH(int, pitch);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, expected);
    QCOMPARE(wrapPitchIntoRange(pitch, low, high), expected);
}

void TestPitchTools::pitchClassNames_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    const char* const german[12] = {"C",     "C#/Db", "D",     "D#/Eb", "E",     "F",
                                    "F#/Gb", "G",     "G#/Ab", "A",     "A#/Hb", "H"};
    const char* const english[12] = {"C",     "C#/Db", "D",     "D#/Eb", "E",     "F",
                                     "F#/Gb", "G",     "G#/Ab", "A",     "A#/Bb", "B"};
    for (int pc = 0; pc < 12; ++pc)
        QTest::addRow("class %d", pc)
            << pc << QString::fromLatin1(german[pc]) << QString::fromLatin1(english[pc]);
    QTest::newRow("pitch 71") << 71 << "H"
                              << "B";
    QTest::newRow("pitch -2") << -2 << "A#/Hb"
                              << "A#/Bb";
    QTest::newRow("pitch 61") << 61 << "C#/Db"
                              << "C#/Db";
}

void TestPitchTools::pitchClassNames()
{
    QFETCH(int, pitch);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(getPitchClassName(false, pitch), german);
    QCOMPARE(getPitchClassName(true, pitch), english);
}

void TestPitchTools::toneNames_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("alteration");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    QTest::newRow("C") << 0 << 0 << "C"
                       << "C";
    QTest::newRow("F#") << 3 << 1 << "F#"
                        << "F#";
    QTest::newRow("Eb") << 2 << -1 << "Eb"
                        << "Eb";
    QTest::newRow("Hb / Bb") << 6 << -1 << "Hb"
                             << "Bb";
    QTest::newRow("H / B") << 6 << 0 << "H"
                           << "B";
    QTest::newRow("double sharp") << 4 << 2 << "G##"
                                  << "G##";
    QTest::newRow("double flat") << 5 << -2 << "Abb"
                                 << "Abb";
    QTest::newRow("step beyond 6") << 7 << 1 << "#"
                                   << "#";
    QTest::newRow("negative step") << -1 << 0 << ""
                                   << "";
}

void TestPitchTools::toneNames()
{
    QFETCH(int, step);
    QFETCH(int, alteration);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(getToneName(false, step, alteration), german);
    QCOMPARE(getToneName(true, step, alteration), english);
    const bool validStep = step >= 0 && step <= 6;
    QCOMPARE(getStepLetter(false, step) != '\0', validStep);
    QCOMPARE(getStepLetter(true, step) != '\0', validStep);
    QCOMPARE(getAlterText(alteration).size(), std::abs(alteration));
}

void TestPitchTools::texts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a semitone up") << "stdPitch" << 466.16 << "440 Hz + 1.00 Halbtöne";
    QTest::newRow("a semitone down") << "stdPitch" << 415.30 << "440 Hz - 1.00 Halbtöne";
    QTest::newRow("440 Hz") << "stdPitch" << 440.0 << "440 Hz + 0.00 Halbtöne";
    QTest::newRow("quarter above") << "fraction" << 60.25 << "60 + 0.25";
    QTest::newRow("quarter below") << "fraction" << 59.75 << "60 - 0.25";
    QTest::newRow("half rounds away") << "fraction" << 60.5 << "61 - 0.50";
    QTest::newRow("negative pitch") << "fraction" << -1.5 << "-2 + 0.50";
    QTest::newRow("whole") << "fraction" << 69.0 << "69 + 0.00";
}

void TestPitchTools::texts()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(QString, expected);
    const QString text =
        kind == QLatin1String("stdPitch") ? formatStdPitchFrq(value) : getPitchFractionText(value);
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(TestPitchTools)

#include "tst_pitchtools.moc"
