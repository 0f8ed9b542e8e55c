#include "kernel/CClavSettings.h"
#include "kernel/CDisplaySettings.h"
#include "kernel/CNoteSettings.h"
#include "kernel/CPitchFrame.h"
#include "kernel/CRatingSettings.h"
#include "kernel/CRecogSettings.h"
#include "kernel/CSoundSettings.h"
#include "kernel/CViewSettings.h"

#include "support/displayfixture.h"
#include "support/lebytes.h"
#include "support/serbytes.h"

#include <QtTest>

#include <climits>
#include <functional>
#include <map>

using namespace le;

namespace {

// Loads bytes into a fresh record of the named type and stores it again: the stored form
// of what was loaded, at the current version.
using Reload = std::function<QByteArray(const QByteArray&, bool*)>;

template<class T>
Reload reload()
{
    return [](const QByteArray& bytes, bool* ok) {
        T t;
        *ok = serbytes::load(bytes, t);
        return serbytes::store(t);
    };
}

const std::map<QString, Reload>& reloaders()
{
    static const std::map<QString, Reload> map = {
        {"recog", reload<CRecogSettings>()},     {"rating", reload<CRatingSettings>()},
        {"display", reload<CDisplaySettings>()}, {"view", reload<CViewSettings>()},
        {"sound", reload<CSoundSettings>()},     {"note", reload<CNoteSettings>()},
        {"clav", reload<CClavSettings>()},
    };
    return map;
}

// --- Records with every field away from its default -----------------------------------

CRecogSettings changedRecog()
{
    CRecogSettings s;
    s.pitchMin = 40;
    s.pitchMax = 80;
    s.recPitchMin = 36;
    s.recPitchMax = 89;
    s.pitchCorr = false;
    s.discrPitchWin = 0.2;
    s.smoothWin = 0.3;
    s.softTol = false;
    return s;
}

CRatingSettings changedRating()
{
    CRatingSettings s;
    s.tolCent[0] = 30;
    s.tolCent[1] = 80;
    return s;
}

using displayfixture::changedDisplay;

CViewSettings changedView()
{
    CViewSettings v;
    v.timeX1[0] = 3.0;
    v.timeZoom[0] = 50.0;
    v.pitchCenter[0] = 67.5;
    v.pitchZoom[0] = 20.0;
    v.timeX1[1] = 5.0;
    v.timeZoom[1] = 60.0;
    v.pitchCenter[1] = 45.0;
    v.pitchZoom[1] = 10.0;
    v.magnTimeZoom = 300.0;
    v.magnPitchZoom = 40;
    bool display[] = {true, false, true, false, true, true};
    std::copy(std::begin(display), std::end(display), v.displayPanelExpanded);
    v.soundPanelExpanded[0] = v.soundPanelExpanded[1] = true;
    v.ovtMoreShown = true;
    v.ovtPitchAxis = true;
    v.ovtScales = -1;
    v.ovtBackgrVisibility = 33;
    v.ovtAntiFlicker = false;
    v.ovtXStart[0] = 2.0;
    v.ovtXZoom[0] = 0.5;
    v.ovtXStart[1] = 40.0;
    v.ovtXZoom[1] = 12.0;
    v.ovtAmplZoom = 7.0;
    return v;
}

CSoundSettings changedSound()
{
    CSoundSettings s;
    s.recOn[0] = false;
    s.recVol = 90;
    s.specOn = false;
    s.specVol = 110;
    s.specInstrOwn = true;
    s.specInstr = 40;
    s.specOffRec = true;
    s.accOn = false;
    s.accVol = 60;
    s.voiceOn = {false, true};
    s.voiceVol = {80, 90};
    s.voiceInstrOwn = {true, false};
    s.voiceInstr = {5, 6};
    s.metrOn = false;
    s.metrVol = 70;
    s.metrCountInOnly = false;
    s.metrNum = 3;
    s.metrDenom = 8;
    s.metrConfig.percKey[0][0] = 42;
    s.metrConfig.percKey[1][0] = 44;
    s.metrConfig.percVel[1][1] = 100;
    s.tempo[0] = 0.5;
    s.tempo[1] = 1.5;
    s.loop = false;
    s.punch = false;
    s.punchPreS = 3.0;
    s.punchPreBeats = 2;
    return s;
}

CNoteSettings changedNote()
{
    CNoteSettings n;
    n.time.set(3, 4);
    n.barShiftNum = 1;
    n.barShiftDen = 8;
    n.key.set(-2, true);
    n.alt.setAllFlat();
    n.clef.set(3, -1);
    n.transp = -12;
    n.quant.raster = 8;
    n.quant.minRest = 4;
    n.quant.triplets = false;
    n.quant.chordLimitMs = 30;
    n.realTime = false;
    return n;
}

CClavSettings changedClav()
{
    CClavSettings c;
    c.vol = 80;
    c.instr = 40;
    c.instrAlt = 40;
    c.cMarker = false;
    c.octSep = false;
    return c;
}

// Bits of the stored forms of nested records, spelled once.
const QByteArray kTime34 = i32(1) + i32(3) + i32(4);
const QByteArray kKeyBbMinor = i32(1) + i32(-2) + u8(1);
const QByteArray kAltFlat = i32(1) + u8(0) + u8(0) + u8(0) + u8(0) + u8(0);
const QByteArray kClefBass8vb = i32(1) + i32(3) + i32(-1);
const QByteArray kQuant8 = i32(2) + u8(8) + u8(4) + u8(0) + i16(30);

} // namespace

class TestDocSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultStoredForms();
    void roundTrips();
    void olderVersions_data();
    void olderVersions();
    void frameError_data();
    void frameError();
    void spToneFrameError_data();
    void spToneFrameError();
    void tolerances();
    void firstBarPos_data();
    void firstBarPos();
    void voiceCount();
};

void TestDocSettings::defaultStoredForms()
{
    using serbytes::store;
    QCOMPARE(store(CRecogSettings()), i32(3) + i32(21) + i32(108) + i32(21) + i32(108) + u8(1)
                                          + f64(0.15) + f64(0.25) + u8(1));
    QCOMPARE(store(CRatingSettings()), i32(1) + i32(20) + i32(50));
    QCOMPARE(store(CDisplaySettings()),
             i32(6) + u8(1) + i32(25) + i32(0) + u8(1) + i32(100) + i32(0) + u8(1) + i32(60)
                 + i32(2) + u8(1) + i32(60) + i32(60) + u8(1) + i32(0) + u8(1) + i32(0) + u8(1)
                 + u8(1) + u8(1) + i32(60) + u8(0) + i32(1) + i32(-1) + u8(1));
    QCOMPARE(store(CViewSettings()), i32(6) + f64(0) + f64(100) + f64(69.8) + f64(20) + f64(0)
                                         + f64(180) + f64(69.8) + f64(15) + f64(250) + i32(50)
                                         + QByteArray(6, 0) + QByteArray(3, 0) + u8(0) + u8(0)
                                         + i32(0) + i32(60) + u8(1) + f64(1) + f64(0.1) + f64(48)
                                         + f64(10) + f64(5));
    QCOMPARE(store(CSoundSettings()),
             i32(4) + u8(1) + u8(1) + i32(100) + u8(1) + i32(120) + u8(0) + i32(0) + u8(0) + u8(1)
                 + i32(70) + i32(1) + u8(1) + i32(1) + i32(100) + i32(1) + u8(0) + i32(1) + i32(0)
                 + u8(1) + i32(100) + u8(1) + i32(1) + i32(4) + i32(1) + i32(37) + i32(80) + i32(81)
                 + i32(80) + i32(37) + i32(80) + i32(-1) + i32(80) + f64(1) + f64(1) + u8(1) + u8(1)
                 + f64(2) + i32(4));
    QCOMPARE(store(CNoteSettings()), i32(4) + i32(1) + i32(4) + i32(4) + i32(0) + i32(4) + i32(1)
                                         + i32(0) + u8(0) + store(CAlteration()) + i32(1) + i32(0)
                                         + i32(0) + i32(0) + i32(2) + u8(16) + u8(8) + u8(1)
                                         + i16(0) + u8(1));
    QCOMPARE(store(CClavSettings()), i32(1) + i32(100) + i32(0) + i32(0) + u8(1) + u8(1));
}

void TestDocSettings::roundTrips()
{
    auto check = [](const auto& changed, const char* name) {
        using T = std::decay_t<decltype(changed)>;
        QVERIFY2(changed != T(), name);
        T back;
        QVERIFY2(serbytes::load(serbytes::store(changed), back), name);
        QVERIFY2(back == changed, name);
    };
    check(changedRecog(), "recognition");
    check(changedRating(), "rating");
    check(changedDisplay(), "display");
    check(changedView(), "view");
    check(changedSound(), "sound");
    check(changedNote(), "notation");
    check(changedClav(), "keyboard");

    // Every display field takes part in the comparison the profiles rely on.
    const CDisplaySettings changed = changedDisplay();
    const QByteArray changedBytes = serbytes::store(changed);
    const QByteArray defaultBytes = serbytes::store(CDisplaySettings());
    for (int pos = 4; pos < defaultBytes.size(); ++pos) {
        if (changedBytes[pos] == defaultBytes[pos])
            continue;
        QByteArray mixed = defaultBytes;
        mixed[pos] = changedBytes[pos];
        CDisplaySettings one;
        QVERIFY(serbytes::load(mixed, one));
        QVERIFY2(one != CDisplaySettings(), qPrintable(QString("byte %1").arg(pos)));
    }
}

void TestDocSettings::olderVersions_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("expected");
    using serbytes::store;

    // Recognition: versions 1 and 2 have no recognition range, version 1 an extra byte.
    CRecogSettings recog = changedRecog();
    recog.recPitchMin = 40;
    recog.recPitchMax = 80;
    QTest::newRow("recognition 1")
        << "recog" << i32(1) + i32(40) + i32(80) + u8(0x5a) + u8(0) + f64(0.2) + f64(0.3) + u8(0)
        << store(recog);
    QTest::newRow("recognition 2")
        << "recog" << i32(2) + i32(40) + i32(80) + u8(0) + f64(0.2) + f64(0.3) + u8(0)
        << store(recog);
    QTest::newRow("rating version not evaluated")
        << "rating" << i32(7) + i32(30) + i32(80) << store(changedRating());

    // Display: the pieces every version has, then what each gate adds.
    const QByteArray head = u8(0) + i32(11);
    const QByteArray curve = u8(0) + i32(13) + i32(2) + u8(0) + i32(14) + i32(1);
    const QByteArray score = u8(0) + i32(15) + i32(16) + u8(0);
    const QByteArray metr = u8(0) + i32(17) + u8(0) + u8(0);
    const QByteArray lyrics = u8(0) + i32(18);
    const QByteArray lyricsTail = i32(-2) + i32(3);
    const CDisplaySettings all = changedDisplay();
    CDisplaySettings d1 = all;
    d1.backgrClavOctSep = 0;
    d1.scoreRating = 0;
    d1.lyrics = true;
    d1.lyricsIntens = 60;
    d1.lyricsColAccent = false;
    d1.lyricsSize = 1;
    d1.lyricsVoice = -1;
    d1.lyricsFillGaps = true;
    QTest::newRow("display 1") << "display" << i32(1) + head + curve + score + metr << store(d1);
    CDisplaySettings d2 = d1;
    d2.scoreRating = 2;
    QTest::newRow("display 2") << "display" << i32(2) + head + curve + score + i32(2) + metr
                               << store(d2);
    CDisplaySettings d3 = all;
    d3.backgrClavOctSep = 0;
    d3.lyricsColAccent = false;
    d3.lyricsFillGaps = true;
    QTest::newRow("display 3") << "display"
                               << i32(3) + head + curve + score + i32(2) + metr + lyrics
                                      + lyricsTail
                               << store(d3);
    CDisplaySettings d4 = d3;
    d4.backgrClavOctSep = 12;
    QTest::newRow("display 4") << "display"
                               << i32(4) + head + i32(12) + curve + score + i32(2) + metr + lyrics
                                      + lyricsTail
                               << store(d4);
    CDisplaySettings d5 = d4;
    d5.lyricsFillGaps = false;
    QTest::newRow("display 5") << "display"
                               << i32(5) + head + i32(12) + curve + score + i32(2) + metr + lyrics
                                      + lyricsTail + u8(0)
                               << store(d5);

    // View: up to version 5 the pitch centre was a window top (80 - 250 / 20 = 67.5).
    const QByteArray modes =
        f64(3) + f64(50) + f64(80) + f64(20) + f64(5) + f64(60) + f64(70) + f64(10);
    const QByteArray magn = f64(300) + i32(40);
    const QByteArray displayFlags = u8(1) + u8(0) + u8(1) + u8(0) + u8(1) + u8(1);
    const QByteArray soundFlags = u8(1) + u8(1) + u8(0);
    const QByteArray ovt =
        u8(1) + i32(-1) + i32(33) + u8(0) + f64(2) + f64(0.5) + f64(40) + f64(12) + f64(7);
    const CViewSettings view = changedView();
    CViewSettings v1 = CViewSettings();
    std::copy(std::begin(view.timeX1), std::end(view.timeX1), v1.timeX1);
    std::copy(std::begin(view.timeZoom), std::end(view.timeZoom), v1.timeZoom);
    std::copy(std::begin(view.pitchCenter), std::end(view.pitchCenter), v1.pitchCenter);
    std::copy(std::begin(view.pitchZoom), std::end(view.pitchZoom), v1.pitchZoom);
    v1.magnTimeZoom = 300;
    v1.magnPitchZoom = 40;
    QTest::newRow("view 1") << "view" << i32(1) + modes + magn << store(v1);
    CViewSettings v2 = v1;
    std::copy(std::begin(view.displayPanelExpanded), std::end(view.displayPanelExpanded),
              v2.displayPanelExpanded);
    QTest::newRow("view 2") << "view" << i32(2) + modes + magn + displayFlags << store(v2);
    CViewSettings v3 = view;
    v3.soundPanelExpanded[0] = v3.soundPanelExpanded[1] = false;
    v3.ovtMoreShown = false;
    QTest::newRow("view 3") << "view" << i32(3) + modes + magn + displayFlags + ovt << store(v3);
    CViewSettings v4 = v3;
    v4.ovtMoreShown = true;
    QTest::newRow("view 4") << "view" << i32(4) + modes + magn + displayFlags + u8(1) + ovt
                            << store(v4);
    QTest::newRow("view 5") << "view"
                            << i32(5) + modes + magn + displayFlags + soundFlags + u8(1) + ovt
                            << store(view);
    QTest::newRow("view 6 keeps the centre")
        << "view"
        << i32(6) + f64(3) + f64(50) + f64(67.5) + f64(20) + f64(5) + f64(60) + f64(45) + f64(10)
               + magn + displayFlags + soundFlags + u8(1) + ovt
        << store(view);

    // Sound: version 3 keeps the metronome as one key per beat kind, version 2 also lacks
    // loop and punch-in.
    const QByteArray mix = u8(0) + u8(1) + i32(90) + u8(0) + i32(110) + u8(1) + i32(40) + u8(1)
                           + u8(0) + i32(60) + i32(2) + u8(0x02) + i32(2) + i32(80) + i32(90)
                           + i32(2) + u8(0x01) + i32(2) + i32(5) + i32(6) + u8(0) + i32(70) + u8(0)
                           + i32(3) + i32(8);
    const QByteArray twoKeys = i32(42) + i32(44);
    const QByteArray tempo = f64(0.5) + f64(1.5);
    CSoundSettings s3 = changedSound();
    s3.metrConfig = CMidiMetrConfig();
    s3.metrConfig.percKey[0][0] = 42;
    s3.metrConfig.percKey[0][1] = -1;
    s3.metrConfig.percKey[1][0] = 44;
    s3.metrConfig.percKey[1][1] = -1;
    QTest::newRow("sound 3") << "sound"
                             << i32(3) + mix + twoKeys + tempo + u8(0) + u8(0) + f64(3) + i32(2)
                             << store(s3);
    CSoundSettings s2 = s3;
    s2.loop = s2.punch = true;
    s2.punchPreS = 2.0;
    s2.punchPreBeats = 4;
    QTest::newRow("sound 2") << "sound" << i32(2) + mix + twoKeys + tempo << store(s2);
    CSoundSettings noInterval = s2;
    noInterval.metrNum = 1;
    noInterval.metrDenom = 4;
    QTest::newRow("sound metronome interval without length")
        << "sound" << i32(2) + mix.left(mix.size() - 4) + i32(0) + twoKeys + tempo
        << store(noInterval);

    // Notation: version 3 lacks the bar shift, version 2 also the quantisation, version 1
    // also the real-time flag.
    const QByteArray notes = kTime34 + kKeyBbMinor + kAltFlat + kClefBass8vb + i32(-12);
    CNoteSettings n1 = changedNote();
    n1.resetBarShift();
    n1.resetQuant();
    n1.realTime = true;
    QTest::newRow("notation 1") << "note" << i32(1) + notes << store(n1);
    CNoteSettings n2 = n1;
    n2.realTime = false;
    QTest::newRow("notation 2") << "note" << i32(2) + notes + u8(0) << store(n2);
    CNoteSettings n3 = changedNote();
    n3.resetBarShift();
    QTest::newRow("notation 3") << "note" << i32(3) + notes + kQuant8 + u8(0) << store(n3);
    QTest::newRow("notation bar shift without denominator")
        << "note"
        << i32(4) + kTime34 + i32(1) + i32(0) + kKeyBbMinor + kAltFlat + kClefBass8vb + i32(-12)
               + kQuant8 + u8(0)
        << store(n3);

    // Keyboards: a program besides the two standard ones becomes the alternative program.
    CClavSettings c = changedClav();
    QTest::newRow("keyboard program 40")
        << "clav" << i32(1) + i32(80) + i32(40) + i32(7) + u8(0) + u8(0) << store(c);
    c.instr = 73;
    c.instrAlt = 7;
    QTest::newRow("keyboard program 73")
        << "clav" << i32(1) + i32(80) + i32(73) + i32(7) + u8(0) + u8(0) << store(c);
    c.instr = 0;
    QTest::newRow("keyboard program 0")
        << "clav" << i32(1) + i32(80) + i32(0) + i32(7) + u8(0) + u8(0) << store(c);
}

void TestDocSettings::olderVersions()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, expected);
    bool ok = false;
    const QByteArray got = reloaders().at(type)(stored, &ok);
    QVERIFY2(ok, "not read to its end");
    QCOMPARE(got.toHex(' '), expected.toHex(' '));
}

void TestDocSettings::frameError_data()
{
    QTest::addColumn<float>("smoothPitch");
    QTest::addColumn<double>("error");
    QTest::newRow("hit") << 60.0f << 0.0;
    QTest::newRow("0.1 semitone") << 60.1f << 0.25;
    QTest::newRow("0.1 below") << 59.9f << 0.25;
    QTest::newRow("at the tolerance") << 60.2f << 0.5;
    QTest::newRow("0.25 semitone") << 60.25f << 0.75;
    QTest::newRow("1.5 tolerances") << 60.3f << 1.0;
    QTest::newRow("far off") << 61.0f << 1.0;
}

void TestDocSettings::frameError()
{
    QFETCH(float, smoothPitch);
    QFETCH(double, error);
    CRatingSettings r; // 20 cent in free practice
    CPitchFrame f;
    f.voiced = true;
    f.discrPitch = 60;
    f.smoothPitch = smoothPitch;
    QVERIFY2(qAbs(r.calcFrameError(f) - error) < 1e-4,
             qPrintable(QString::number(r.calcFrameError(f))));
}

void TestDocSettings::spToneFrameError_data()
{
    QTest::addColumn<bool>("voiced");
    QTest::addColumn<int>("discrPitch");
    QTest::addColumn<float>("smoothPitch");
    QTest::addColumn<int>("target");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("tolCent");
    QTest::addColumn<double>("error");
    QTest::addColumn<double>("dev");
    QTest::newRow("factor 2, half a semitone")
        << true << 60 << 60.5f << 60 << 2.0 << 50 << 0.25 << 0.5;
    QTest::newRow("another semitone") << true << 61 << 60.5f << 60 << 2.0 << 50 << -1.0 << 0.0;
    QTest::newRow("unvoiced") << false << 60 << 60.5f << 60 << 1.0 << 50 << -1.0 << 0.0;
    QTest::newRow("no target") << true << 60 << 60.5f << INT_MIN << 1.0 << 50 << -1.0 << 0.0;
    QTest::newRow("between 1 and 1.5 tolerances")
        << true << 60 << 60.625f << 60 << 1.0 << 50 << 0.75 << 0.625;
    QTest::newRow("1.5 tolerances below")
        << true << 60 << 59.25f << 60 << 1.0 << 50 << 1.0 << -0.75;
    QTest::newRow("tolerance 0, exact hit") << true << 60 << 60.0f << 60 << 1.0 << 0 << 0.0 << 0.0;
    QTest::newRow("tolerance 0, off") << true << 60 << 60.125f << 60 << 1.0 << 0 << 1.0 << 0.125;
    QTest::newRow("negative tolerance")
        << true << 60 << 60.125f << 60 << 1.0 << -20 << 1.0 << 0.125;
}

void TestDocSettings::spToneFrameError()
{
    QFETCH(bool, voiced);
    QFETCH(int, discrPitch);
    QFETCH(float, smoothPitch);
    QFETCH(int, target);
    QFETCH(double, factor);
    QFETCH(int, tolCent);
    QFETCH(double, error);
    QFETCH(double, dev);
    CRatingSettings r;
    r.tolCent[1] = tolCent;
    CPitchFrame f;
    f.voiced = voiced;
    f.discrPitch = short(discrPitch);
    f.smoothPitch = smoothPitch;
    double gotDev = 99.0;
    QCOMPARE(r.calcSpToneFrameError(f, target, factor, &gotDev), error);
    QCOMPARE(gotDev, dev);
    QCOMPARE(r.calcSpToneFrameError(f, target, factor), error);
}

void TestDocSettings::tolerances()
{
    QCOMPARE(CRatingSettings::getMaxTolCent(0), 50);
    QCOMPARE(CRatingSettings::getMaxTolCent(1), 200);
    std::vector<int> values{1, 2};
    CRatingSettings::getTolCentValues(values, 0);
    QCOMPARE(values, std::vector<int>({50, 30, 20}));
    CRatingSettings::getTolCentValues(values, 1);
    QCOMPARE(values, std::vector<int>({80, 50, 30, 20}));

    QCOMPARE(CRatingSettings::getTolName(20), QStringLiteral("Ton sehr sauber treffen"));
    QCOMPARE(CRatingSettings::getTolName(30), QStringLiteral("Ton sauber treffen"));
    QCOMPARE(CRatingSettings::getTolName(50), QStringLiteral("Ton treffen"));
    QCOMPARE(CRatingSettings::getTolName(80), QStringLiteral("Ton ungefähr treffen"));
    QVERIFY(CRatingSettings::getTolName(40).isEmpty());
}

void TestDocSettings::firstBarPos_data()
{
    QTest::addColumn<int>("timeNum");
    QTest::addColumn<int>("timeDen");
    QTest::addColumn<int>("shiftNum");
    QTest::addColumn<int>("shiftDen");
    QTest::addColumn<CRational>("pos");
    QTest::newRow("1/4 in 3/4") << 3 << 4 << 1 << 4 << CRational(1, 2);
    QTest::newRow("no shift") << 4 << 4 << 0 << 4 << CRational(0, 1);
    QTest::newRow("-1/8 in 4/4") << 4 << 4 << -1 << 8 << CRational(1, 8);
    QTest::newRow("more than a bar") << 4 << 4 << 5 << 4 << CRational(3, 4);
    QTest::newRow("a whole bar") << 6 << 8 << 3 << 4 << CRational(0, 1);
}

void TestDocSettings::firstBarPos()
{
    QFETCH(int, timeNum);
    QFETCH(int, timeDen);
    QFETCH(int, shiftNum);
    QFETCH(int, shiftDen);
    QFETCH(CRational, pos);
    CNoteSettings n;
    n.time.set(timeNum, timeDen);
    n.barShiftNum = shiftNum;
    n.barShiftDen = shiftDen;
    QVERIFY(n.getBarShift() == CRational(shiftNum, shiftDen));
    QVERIFY(n.getFirstBarPos() == pos);
    n.resetBarShift();
    QVERIFY(n.getFirstBarPos() == CRational(0, 1));
}

void TestDocSettings::voiceCount()
{
    CSoundSettings s = changedSound();
    QCOMPARE(s.getVoiceCount(), 2);
    s.setVoiceCount(3); // existing entries are reset too
    QCOMPARE(s.voiceOn, QVector<bool>({true, true, true}));
    QCOMPARE(s.voiceVol, std::vector<int>({100, 100, 100}));
    QCOMPARE(s.voiceInstrOwn, QVector<bool>({false, false, false}));
    QCOMPARE(s.voiceInstr, std::vector<int>({0, 0, 0}));
    s.voiceVol.push_back(1);
    QCOMPARE(s.getVoiceCount(), -1);
    QCOMPARE(CSoundSettings().getVoiceCount(), 1);
}

QTEST_GUILESS_MAIN(TestDocSettings)
#include "tst_docsettings.moc"
