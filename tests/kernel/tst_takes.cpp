#include "kernel/CPitchFrame.h"
#include "kernel/CRecordRating.h"
#include "kernel/CRecording.h"

#include "support/lebytes.h"
#include "support/serbytes.h"

#include <QtTest>

namespace {

QString describe(const CPitchFrame& f)
{
    QStringList ot;
    for (float v : f.otAmps)
        ot << QString::number(v);
    return QString("level %1 tone %2 raw %3 ot [%4] flags %5%6%7 corr %8 discr %9/%10 smooth %11")
        .arg(f.level)
        .arg(f.toneLevel)
        .arg(f.rawPitch)
        .arg(ot.join(' '))
        .arg(int(f.interpolated))
        .arg(int(f.toneAboveThr))
        .arg(int(f.voiced))
        .arg(f.corrPitch)
        .arg(f.discrPitchRaw)
        .arg(f.discrPitch)
        .arg(f.smoothPitch);
}

#define COMPARE_FRAMES(actual, expected)                                                           \
    QVERIFY2((actual) == (expected),                                                               \
             qPrintable(describe(actual) + "\n   expected " + describe(expected)))

CPitchFrame frameA()
{
    CPitchFrame a;
    a.level = 0.5f;
    a.toneLevel = 0.25f;
    a.rawPitch = 60.0f;
    a.otAmps = {1.0f, 0.5f};
    a.toneAboveThr = true;
    a.voiced = true;
    a.corrPitch = 60.0f;
    a.discrPitchRaw = 60;
    a.discrPitch = 60;
    a.smoothPitch = 60.25f;
    return a;
}

CPitchFrame frameB()
{
    CPitchFrame b;
    b.level = 1.0f;
    b.toneLevel = 0.75f;
    b.rawPitch = 62.0f;
    b.otAmps = {0.5f, 0.25f, 0.125f};
    b.interpolated = true;
    b.toneAboveThr = true;
    b.voiced = true;
    b.corrPitch = 62.0f;
    b.discrPitchRaw = 61;
    b.discrPitch = 60;
    b.smoothPitch = 61.25f;
    return b;
}

// What out held before the call.
CPitchFrame previousOut()
{
    CPitchFrame p;
    p.discrPitchRaw = 50;
    p.discrPitch = 51;
    p.smoothPitch = 52.5f;
    p.otAmps = {9.0f};
    return p;
}

// Every field away from its default.
CPitchFrame changedFrame()
{
    CPitchFrame f;
    f.level = 0.125f;
    f.toneLevel = 0.0625f;
    f.rawPitch = 71.5f;
    f.otAmps = {0.75f, 0.5f, 0.0f};
    f.interpolated = true;
    f.toneAboveThr = true;
    f.voiced = true;
    f.corrPitch = 59.5f;
    f.discrPitchRaw = 58;
    f.discrPitch = 57;
    f.smoothPitch = 59.75f;
    return f;
}

} // namespace

class TestTakes : public QObject
{
    Q_OBJECT

private slots:
    void defaultFrame();
    void interpolate_data();
    void interpolate();
    void interpolateIntoAnEnd();
    void gradeValue_data();
    void gradeValue();
    void gradeText_data();
    void gradeText();
    void totalError();
    void storedForms();
    void takeRoundTrip();
};

void TestTakes::defaultFrame()
{
    const CPitchFrame f;
    QVERIFY(!f.voiced && !f.toneAboveThr && !f.interpolated);
    QCOMPARE(f.rawPitch, 60.0f);
    QCOMPARE(f.corrPitch, 60.0f);
    QCOMPARE(f.smoothPitch, 60.0f);
    QCOMPARE(int(f.discrPitchRaw), 60);
    QCOMPARE(int(f.discrPitch), 60);
    QVERIFY(f.otAmps.empty());

    CRecording take;
    QCOMPARE(take.name, QStringLiteral("XXX"));
    QCOMPARE(take.samples.getSampleRate(), 22050);
    QVERIFY(!take.octAuto);
    QCOMPARE(take.octShift, 0);
    take.frames.resize(10);
    QVERIFY(!take.hasPitch());
    take.frames[9].voiced = true;
    QVERIFY(take.hasPitch());
}

void TestTakes::interpolate_data()
{
    QTest::addColumn<CPitchFrame>("a");
    QTest::addColumn<CPitchFrame>("b");
    QTest::addColumn<double>("t");
    QTest::addColumn<bool>("withOt");
    QTest::addColumn<CPitchFrame>("expected");

    const CPitchFrame a = frameA();
    const CPitchFrame b = frameB();
    const CPitchFrame prev = previousOut();

    QTest::newRow("t 0.0005 is a") << a << b << 0.0005 << true << a;
    QTest::newRow("t 0.9995 is b") << a << b << 0.9995 << true << b;
    QTest::newRow("t below 0 is a") << a << b << -3.0 << true << a;
    QTest::newRow("t above 1 is b") << a << b << 7.0 << true << b;

    CPitchFrame mute = a;
    mute.voiced = false;
    CPitchFrame muteOut = mute;
    muteOut.discrPitchRaw = prev.discrPitchRaw;
    muteOut.discrPitch = prev.discrPitch;
    muteOut.smoothPitch = prev.smoothPitch;
    QTest::newRow("unvoiced a keeps out's semitones") << mute << b << 0.0005 << true << muteOut;

    CPitchFrame quarter;
    quarter.level = 0.625f;
    quarter.toneLevel = 0.375f;
    quarter.rawPitch = 60.5f;
    quarter.otAmps = {0.875f, 0.4375f, 0.03125f};
    quarter.interpolated = true;
    quarter.toneAboveThr = true;
    quarter.voiced = true;
    quarter.corrPitch = 60.5f;
    quarter.discrPitchRaw = 60;
    quarter.discrPitch = 60;
    quarter.smoothPitch = 60.5f; // same semitone: blended
    QTest::newRow("t 0.25 on one semitone") << a << b << 0.25 << true << quarter;

    CPitchFrame noOt = quarter;
    noOt.otAmps.clear();
    QTest::newRow("t 0.25 without overtones") << a << b << 0.25 << false << noOt;

    CPitchFrame aNoOt = a;
    aNoOt.otAmps.clear();
    QTest::newRow("t 0 without overtones") << a << b << 0.0 << false << aNoOt;

    CPitchFrame bOther = b;
    bOther.discrPitch = 61;
    CPitchFrame half = quarter;
    half.level = 0.75f;
    half.toneLevel = 0.5f;
    half.rawPitch = 61.0f;
    half.corrPitch = 61.0f;
    half.otAmps = {0.75f, 0.375f, 0.0625f};
    half.smoothPitch = a.smoothPitch; // another semitone: from the nearer frame, a at 0.5
    QTest::newRow("t 0.5 across semitones takes a") << a << bOther << 0.5 << true << half;

    CPitchFrame threeQ = quarter;
    threeQ.level = 0.875f;
    threeQ.toneLevel = 0.625f;
    threeQ.rawPitch = 61.5f;
    threeQ.corrPitch = 61.5f;
    threeQ.otAmps = {0.625f, 0.3125f, 0.09375f};
    threeQ.discrPitchRaw = 61;
    threeQ.discrPitch = 61;
    threeQ.smoothPitch = b.smoothPitch;
    QTest::newRow("t 0.75 across semitones takes b") << a << bOther << 0.75 << true << threeQ;

    CPitchFrame bMute = b;
    bMute.voiced = false;
    CPitchFrame gap = half;
    gap.voiced = false;
    gap.smoothPitch = prev.smoothPitch;
    gap.discrPitchRaw = prev.discrPitchRaw;
    gap.discrPitch = prev.discrPitch;
    QTest::newRow("voiced and unvoiced at 0.5") << a << bMute << 0.5 << true << gap;

    CPitchFrame aQuiet = a;
    aQuiet.toneAboveThr = false;
    CPitchFrame quiet = half;
    quiet.toneAboveThr = false;
    quiet.smoothPitch = 60.75f; // a and b on one semitone again
    QTest::newRow("tone flag needs both frames") << aQuiet << b << 0.5 << true << quiet;
}

void TestTakes::interpolate()
{
    QFETCH(CPitchFrame, a);
    QFETCH(CPitchFrame, b);
    QFETCH(double, t);
    QFETCH(bool, withOt);
    QFETCH(CPitchFrame, expected);
    CPitchFrame out = previousOut();
    interpolatePitchFrame(a, b, t, out, withOt);
    COMPARE_FRAMES(out, expected);
}

void TestTakes::interpolateIntoAnEnd()
{
    // out may be one of the two frames.
    CPitchFrame a = frameA();
    const CPitchFrame b = frameB();
    CPitchFrame expected;
    interpolatePitchFrame(frameA(), b, 0.25, expected, true);
    interpolatePitchFrame(a, b, 0.25, a, true);
    COMPARE_FRAMES(a, expected);
}

void TestTakes::gradeValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("error");
    QTest::addColumn<double>("value");
    QTest::newRow("stars perfect") << 0 << 0.0 << 5.0;
    QTest::newRow("stars 0.25") << 0 << 0.25 << 3.25;
    QTest::newRow("stars at tolerance") << 0 << 0.5 << 1.5;
    QTest::newRow("stars 0.75") << 0 << 0.75 << 0.75;
    QTest::newRow("stars worst") << 0 << 1.0 << 0.0;
    QTest::newRow("stars beyond 1 extrapolate") << 0 << 1.2 << -0.6;
    QTest::newRow("grade perfect") << 1 << 0.0 << 1.0;
    QTest::newRow("grade 0.25") << 1 << 0.25 << 2.75;
    QTest::newRow("grade at tolerance") << 1 << 0.5 << 4.5;
    QTest::newRow("grade 0.75") << 1 << 0.75 << 4.75;
    QTest::newRow("grade worst") << 1 << 1.0 << 5.0;
    QTest::newRow("grade beyond 1 extrapolate") << 1 << 1.2 << 5.2;
    QTest::newRow("no rating") << 0 << -1.0 << -1.0;
    QTest::newRow("unknown kind") << 2 << 0.3 << -1.0;
    QTest::newRow("NaN error") << 1 << qQNaN() << -1.0;
}

void TestTakes::gradeValue()
{
    QFETCH(int, kind);
    QFETCH(double, error);
    QFETCH(double, value);
    const double got = CRecordRating::calcGradeValue(kind, error);
    QVERIFY2(qAbs(got - value) < 1e-12, qPrintable(QString::number(got, 'g', 17)));
}

void TestTakes::gradeText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("withWord");
    QTest::addColumn<QString>("text");
    QTest::newRow("stars with word") << 0 << 3.5 << true << "3.5 von 5 Sternen";
    QTest::newRow("stars bare") << 0 << 4.04 << false << "4.0";
    QTest::newRow("no stars") << 0 << -1.0 << true << "";
    QTest::newRow("grade gut") << 1 << 2.3 << true << "gut (2.3)";
    QTest::newRow("grade below 1 sehr gut") << 1 << 0.6 << true << "sehr gut (0.6)";
    QTest::newRow("grade befriedigend") << 1 << 3.4 << true << "befriedigend (3.4)";
    QTest::newRow("grade 3.5 rounds to ausreichend") << 1 << 3.5 << true << "ausreichend (3.5)";
    QTest::newRow("grade 4.5 rounds to mangelhaft") << 1 << 4.5 << true << "mangelhaft (4.5)";
    QTest::newRow("grade beyond 5 mangelhaft") << 1 << 5.2 << true << "mangelhaft (5.2)";
    QTest::newRow("grade bare") << 1 << 2.3 << false << "2.3";
    QTest::newRow("unknown kind") << 2 << 2.3 << true << "";
}

void TestTakes::gradeText()
{
    QFETCH(int, kind);
    QFETCH(double, value);
    QFETCH(bool, withWord);
    QFETCH(QString, text);
    QCOMPARE(CRecordRating::getText(kind, value, withWord), text);
}

void TestTakes::totalError()
{
    CRecordRating r;
    QCOMPARE(r.completeness, 0.0);
    QCOMPARE(r.meanError, -1.0);
    r.calcTotalError();
    QCOMPARE(r.totalError, 1.0); // an empty rating
    r.completeness = 0.5;
    r.meanError = 0.5;
    r.calcTotalError();
    QCOMPARE(r.totalError, 0.75);
}

void TestTakes::storedForms()
{
    const QByteArray defaultFrame = le::u16(2) + le::f32(0) + le::f32(0) + le::f32(60) + le::i32(0)
                                    + le::u8(0) + le::u8(0) + le::u8(0) + le::f32(60) + le::i16(60)
                                    + le::i16(60) + le::f32(60);
    QCOMPARE(serbytes::store(CPitchFrame()), defaultFrame);

    const CPitchFrame f = changedFrame();
    const QByteArray frame = le::u16(2) + le::f32(0.125f) + le::f32(0.0625f) + le::f32(71.5f)
                             + le::i32(3) + le::f32(0.75f) + le::f32(0.5f) + le::f32(0.0f)
                             + le::u8(1) + le::u8(1) + le::u8(1) + le::f32(59.5f) + le::i16(58)
                             + le::i16(57) + le::f32(59.75f);
    QCOMPARE(serbytes::store(f), frame);
    // Loading starts from the defaults; the version word is not evaluated.
    CPitchFrame back = changedFrame();
    back.otAmps = {1, 2, 3, 4, 5};
    QVERIFY(serbytes::load(QByteArray(frame).replace(0, 2, le::u16(1)), back));
    COMPARE_FRAMES(back, f);

    CRecordRating r;
    r.completeness = 0.75;
    r.meanError = 0.25;
    r.calcTotalError();
    const QByteArray rating = le::i32(1) + le::f64(0.75) + le::f64(0.25) + le::f64(0.4375);
    QCOMPARE(serbytes::store(r), rating);
    CRecordRating rBack;
    QVERIFY(serbytes::load(QByteArray(rating).replace(0, 4, le::i32(9)), rBack));
    QVERIFY(rBack == r);

    // A fresh take: no frames, the pool's default 20000 silent samples as one run.
    const QByteArray take = le::i32(1) + le::str("XXX") + le::i32(0) + le::i32(22050)
                            + le::i32(20000) + le::i32(20000) + le::i32(1) + le::i32(20000)
                            + le::u8(1) + le::i16(0) + le::i32(0) + le::u8(0)
                            + serbytes::store(CRecordRating());
    QCOMPARE(serbytes::store(CRecording()), take);
}

void TestTakes::takeRoundTrip()
{
    CRecording take;
    take.name = QStringLiteral("Meine Aufnahme 2");
    take.frames.assign(250, CPitchFrame());
    take.frames[3] = changedFrame();
    take.frames[249] = changedFrame();
    take.frames[249].otAmps.clear();
    take.samples.resize(2205);
    for (int i = 0; i < 100; ++i)
        take.samples[1000 + i] = float((i % 7) - 3) / 8.0f; // a literal run amid silence
    take.samples[2204] = -1.0f;
    take.octShift = -2;
    take.octAuto = true;
    take.rating.completeness = 0.5;
    take.rating.meanError = 0.125;
    take.rating.calcTotalError();

    const QByteArray stored = serbytes::store(take);
    CRecording back;
    back.octShift = 5;
    QVERIFY(serbytes::load(stored, back));
    QCOMPARE(back.name, take.name);
    QVERIFY(back.frames == take.frames);
    QVERIFY(back.samples.getSamples() == take.samples.getSamples());
    QCOMPARE(back.samples.getSampleRate(), 22050);
    QCOMPARE(back.octShift, -2);
    QVERIFY(back.octAuto);
    QVERIFY(back.rating == take.rating);
    QVERIFY(back.hasPitch());
    QCOMPARE(serbytes::store(back), stored);
}

QTEST_GUILESS_MAIN(TestTakes)
#include "tst_takes.moc"
