#include "foundation/painttools.h"
#include "kernel/CMusicChord.h"
#include "kernel/CMusicClef.h"
#include "kernel/CMusicKey.h"
#include "kernel/CMusicString.h"
#include "kernel/musicsymbols.h"

#include "support/fatalcase.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtTest>

#include <set>
#include <vector>

namespace {

// The font as the build puts it beside the program.
const QString kFontFile = QStringLiteral(QUORILO_BINARY_DIR "/bin/font/varnel3.ttf");
const QString kTextFamily = QStringLiteral("Liberation Sans");
const int kTextPixels = 40;

// A chord of notes at the given treble-clef staff positions (position = step - 66).
CMusicChord chordAt(std::vector<int> positions, short value = 4)
{
    CMusicChord c;
    c.value = value;
    for (int p : positions)
        c.notes.emplace_back(short(p + 66), short(0));
    return c;
}

QImage blankImage()
{
    QImage img(240, 100, QImage::Format_ARGB32);
    img.fill(Qt::white);
    return img;
}

QFont textFont()
{
    QFont f(kTextFamily);
    f.setPixelSize(kTextPixels);
    return f;
}

QImage drawMusicString(const QString& text, double x, double y, int alignment)
{
    QImage img = blankImage();
    QPainter p(&img);
    CMusicString s;
    s.setFont(textFont());
    s.draw(&p, x, y, text, alignment);
    return img;
}

struct Fragment
{
    QString text; // a plain run, or one glyph of the notation font
    bool sign;
    double x;
    double dy; // offset from the baseline
};

// The expected picture drawn fragment by fragment with QPainter alone.
QImage drawFragments(const std::vector<Fragment>& fragments, double baseline)
{
    QImage img = blankImage();
    QPainter p(&img);
    QFont signFont(QStringLiteral("varnel3"));
    signFont.setPixelSize(52); // 1.3 x the text's 40 pixels
    for (const Fragment& f : fragments) {
        p.setFont(f.sign ? signFont : textFont());
        p.drawText(QPointF(f.x, baseline + f.dy), f.text);
    }
    return img;
}

// Number of dark runs along a row of the image between x0 and x1.
int darkRuns(const QImage& img, int y, int x0, int x1)
{
    int runs = 0;
    bool dark = false;
    for (int x = x0; x < x1; ++x) {
        const bool d = qGray(img.pixel(x, y)) < 128;
        if (d && !dark)
            runs++;
        dark = d;
    }
    return runs;
}

fatalcase::Cases fatalCases()
{
    return {
        {"emptyTriplet",
         [] {
             bool below;
             double outer, inner;
             ushort glyph;
             CMusicChord::getDrawInfoTripletBracket(CMusicClef(), {}, below, outer, inner, glyph);
         }},
        {"stringNotInit",
         [] {
             CMusicString s;
             s.draw(nullptr, 0.0, 0.0, QStringLiteral("F#"), Qt::AlignLeft);
         }},
    };
}

} // namespace

class TestMusicSymbols : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void glyphTables();
    void keySignaturePositions_data();
    void keySignaturePositions();
    void clefPositions_data();
    void clefPositions();
    void tripletBracket_data();
    void tripletBracket();
    void musicFont();
    void fontHoldsEveryGlyph();
    void fontGeometry();
    void icons();
    void stringDrawsSharp();
    void stringAlignmentAndFlat();
    void stringWithoutSigns();
    void brokenPreconditions();
};

void TestMusicSymbols::initTestCase()
{
    QVERIFY2(QFile::exists(kFontFile), qPrintable(kFontFile));
    const int id = QFontDatabase::addApplicationFont(kFontFile);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"varnel3"});
}

void TestMusicSymbols::glyphTables()
{
    const int values[6] = {1, 2, 4, 8, 16, 32};
    const ushort up[6] = {0xF0E3, 0xF0A0, 0xF0A2, 0xF0A4, 0xF0A6, 0xF0A8};
    const ushort down[6] = {0xF0E3, 0xF0A1, 0xF0A3, 0xF0A5, 0xF0A7, 0xF0A9};
    const ushort heads[6] = {0xF0E3, 0xF0E4, 0xF0E5, 0xF0E5, 0xF0E5, 0xF0E5};
    const ushort rests[6] = {0xF049, 0xF04A, 0xF04B, 0xF04C, 0xF04D, 0xF04E};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(getNoteGlyph(values[i], 1), up[i]);
        QCOMPARE(getNoteGlyph(values[i], -1), down[i]);
        QCOMPARE(getNoteGlyph(values[i], 0), heads[i]);
        QCOMPARE(getRestGlyph(values[i]), rests[i]);
    }
    const ushort accidentals[5] = {0xF050, 0xF051, 0xF052, 0xF053, 0xF054};
    for (int alt = -2; alt <= 2; ++alt) {
        ushort glyph = 0;
        int width = 0;
        getAlterGlyph(alt, glyph, width);
        QCOMPARE(glyph, accidentals[alt + 2]);
        QCOMPARE(width, alt == -2 ? 3 : 2);
    }
    for (int v : values) {
        ushort glyph = 0;
        bool wholeNote = false;
        getDotGlyph(v, glyph, wholeNote);
        QCOMPARE(glyph, ushort(0xF02E));
        QCOMPARE(wholeNote, v == 1);
    }
}

void TestMusicSymbols::keySignaturePositions_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("fifths");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<std::vector<int>>("positions");
    QTest::newRow("C major") << 0 << 0 << 0 << std::vector<int>{};
    QTest::newRow("D major, bass") << 3 << 2 << 0xF053 << std::vector<int>{2, -1};
    QTest::newRow("E flat major, treble") << 0 << -3 << 0xF051 << std::vector<int>{0, 3, -1};
    QTest::newRow("6 sharps, treble") << 0 << 6 << 0xF053 << std::vector<int>{4, 1, 5, 2, -1, 3};
    QTest::newRow("6 sharps, alto") << 1 << 6 << 0xF053 << std::vector<int>{3, 0, 4, 1, -2, 2};
    QTest::newRow("6 sharps, tenor") << 2 << 6 << 0xF053 << std::vector<int>{-2, 2, -1, 3, 0, 4};
    QTest::newRow("6 sharps, bass") << 3 << 6 << 0xF053 << std::vector<int>{2, -1, 3, 0, -3, 1};
    QTest::newRow("6 flats, treble") << 0 << -6 << 0xF051 << std::vector<int>{0, 3, -1, 2, -2, 1};
    QTest::newRow("6 flats, alto") << 1 << -6 << 0xF051 << std::vector<int>{-1, 2, -2, 1, -3, 0};
    QTest::newRow("6 flats, tenor") << 2 << -6 << 0xF051 << std::vector<int>{1, 4, 0, 3, -1, 2};
    QTest::newRow("6 flats, bass") << 3 << -6 << 0xF051 << std::vector<int>{-2, 1, -3, 0, -4, -1};
    QTest::newRow("1 flat, tenor") << 2 << -1 << 0xF051 << std::vector<int>{1};
}

void TestMusicSymbols::keySignaturePositions()
{
    QFETCH(int, clef);
    QFETCH(int, fifths);
    QFETCH(int, glyph);
    QFETCH(std::vector<int>, positions);
    ushort g = 1;
    std::vector<int> pos{99};
    CMusicKey(fifths, false).getDrawInfo(CMusicClef(clef, 1), g, pos);
    QCOMPARE(int(g), glyph);
    QCOMPARE(pos, positions);
}

void TestMusicSymbols::clefPositions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("octGlyph");
    QTest::addColumn<int>("octPos");
    const int glyphs[4] = {0xF041, 0xF043, 0xF043, 0xF045};
    const int lines[4] = {-2, 0, 2, 2};
    const int above[4] = {8, 5, 7, 5};
    const int below[4] = {-11, -8, -6, -6};
    for (int t = 0; t < 4; ++t) {
        const QByteArray name = CMusicClef::getTypeName(t, false).toUtf8();
        QTest::newRow(name + " 0") << t << 0 << glyphs[t] << lines[t] << 0 << 0;
        QTest::newRow(name + " +1") << t << 1 << glyphs[t] << lines[t] << 0xF048 << above[t];
        QTest::newRow(name + " -1") << t << -1 << glyphs[t] << lines[t] << 0xF048 << below[t];
    }
}

void TestMusicSymbols::clefPositions()
{
    QFETCH(int, type);
    QFETCH(int, octave);
    ushort g = 1, og = 1;
    int pos = 99, octPos = 99;
    CMusicClef(type, octave).getDrawInfo(g, pos, og, octPos);
    QTEST(int(g), "glyph");
    QTEST(pos, "pos");
    QTEST(int(og), "octGlyph");
    QTEST(octPos, "octPos");
}

void TestMusicSymbols::tripletBracket_data()
{
    QTest::addColumn<std::vector<CMusicChord>>("group");
    QTest::addColumn<int>("force"); // -1 none, 0 above, 1 below
    QTest::addColumn<bool>("below");
    QTest::addColumn<double>("inner");
    QTest::addColumn<double>("outer");
    // Stems down: lows -3, -2, -1, highs 2, 3, 4; -lowMin (3) is not above highMax (4).
    const std::vector<CMusicChord> high{chordAt({2}), chordAt({3}), chordAt({4})};
    QTest::newRow("high quarters") << high << -1 << true << -4.5 << -6.5;
    QTest::newRow("forced above") << high << 0 << false << 5.5 << 7.5;
    // Stems up: highs 2, 1, 0, lows -3, -4, -5.
    QTest::newRow("low quarters") << std::vector<CMusicChord>{chordAt({-3}), chordAt({-4}),
                                                              chordAt({-5})}
                                  << -1 << false << 3.5 << 5.5;
    QTest::newRow("forced below") << std::vector<CMusicChord>{chordAt({-3})} << 1 << true << -4.5
                                  << -6.5;
    // Whole notes have no stem.
    QTest::newRow("whole notes") << std::vector<CMusicChord>{chordAt({-3}, 1), chordAt({1}, 1)}
                                 << -1 << false << 2.5 << 4.5;
    // Equal distances above and below: stem down, low end -8, so above the heads at 3.
    QTest::newRow("tie goes down")
        << std::vector<CMusicChord>{chordAt({-3, 3})} << -1 << false << 4.5 << 6.5;
    // The note below is farther off: stem up, high end 8, so below the heads at -4.
    QTest::newRow("farther below: stem up")
        << std::vector<CMusicChord>{chordAt({3, -4})} << -1 << true << -5.5 << -7.5;
    // A rest counts as position 0: without it the bracket would stand at 1 + 5 + 1.5.
    QTest::newRow("rest at 0") << std::vector<CMusicChord>{CMusicChord(), chordAt({-4}, 1)} << -1
                               << false << 1.5 << 3.5;
}

void TestMusicSymbols::tripletBracket()
{
    QFETCH(std::vector<CMusicChord>, group);
    QFETCH(int, force);
    QFETCH(bool, below);
    bool gotBelow = !below;
    double outer = 0, inner = 0;
    ushort glyph = 0;
    std::optional<bool> forced;
    if (force >= 0)
        forced = force == 1;
    CMusicChord::getDrawInfoTripletBracket(CMusicClef(), group, gotBelow, outer, inner, glyph,
                                           forced);
    QCOMPARE(gotBelow, below);
    QTEST(inner, "inner");
    QTEST(outer, "outer");
    QCOMPARE(glyph, ushort(0xF0F9));
}

void TestMusicSymbols::musicFont()
{
    for (const auto& [space, pixels] : std::vector<std::pair<double, int>>{
             {10.0, 40}, {2.4, 10}, {2.375, 10}, {0.1, 1}, {0.0, 1}}) {
        const QFont f = getMusicFont(space);
        QCOMPARE(f.family(), QStringLiteral("varnel3"));
        QCOMPARE(f.pixelSize(), pixels);
        QVERIFY(!f.italic());
        QCOMPARE(f.weight(), int(QFont::Normal));
    }
    // The loaded font is the one used, not a fallback.
    QCOMPARE(QFontInfo(getMusicFont(5)).family(), QStringLiteral("varnel3"));
}

void TestMusicSymbols::fontHoldsEveryGlyph()
{
    std::set<uint> codes{0xF02E, 0xF041, 0xF043, 0xF045, 0xF048, 0xF0F9};
    for (int v = 1; v <= 32; v *= 2) {
        for (int dir = -1; dir <= 1; ++dir)
            codes.insert(getNoteGlyph(v, dir));
        codes.insert(getRestGlyph(v));
    }
    for (int alt = -2; alt <= 2; ++alt) {
        ushort g;
        int w;
        getAlterGlyph(alt, g, w);
        codes.insert(g);
    }
    QCOMPARE(codes.size(), size_t(30));
    const QRawFont raw(kFontFile, 40);
    QVERIFY(raw.isValid());
    for (uint code : codes) {
        QVERIFY2(raw.supportsCharacter(code), qPrintable(QString::number(code, 16)));
        const quint32 index = raw.glyphIndexesForString(QString(QChar(code))).value(0);
        QVERIFY2(!raw.pathForGlyph(index).isEmpty(), qPrintable(QString::number(code, 16)));
    }
}

void TestMusicSymbols::fontGeometry()
{
    // The em covers four staff spaces and a glyph drawn at a position's row stands on it.
    const double space = 25.0;
    const QRawFont raw(kFontFile, 4 * space);
    auto box = [&](uint code) {
        const quint32 index = raw.glyphIndexesForString(QString(QChar(code))).value(0);
        return raw.pathForGlyph(index).boundingRect(); // y grows downwards, 0 is the baseline
    };
    auto near = [](double a, double b) { return qAbs(a - b) < 1.5; };
    const QRectF head = box(getNoteGlyph(4, 0));
    QVERIFY(near(head.top(), -space / 2) && near(head.bottom(), space / 2));
    // Stems of about three and a half spaces, up or down from the head.
    QVERIFY(near(box(getNoteGlyph(4, 1)).top(), -3.5 * space));
    QVERIFY(near(box(getNoteGlyph(4, -1)).bottom(), 3.5 * space));
    // The whole rest hangs from the line one space above, the half rest sits on its own.
    QVERIFY(near(box(getRestGlyph(1)).top(), -space));
    QVERIFY(near(box(getRestGlyph(2)).bottom(), 0.0));
    // Accidentals and the dot centred on their position, the triplet number too.
    for (uint code : {0xF053u, 0xF052u, 0xF054u, 0xF02Eu, 0xF0F9u})
        QVERIFY2(qAbs(box(code).center().y()) < 0.1 * space, qPrintable(QString::number(code, 16)));
    // The G clef's curl spans about a space on either side of its line; the F clef's dots
    // sit above and below its line, so the clef reaches about a space above it.
    QVERIFY(box(0xF041).top() < -4 * space && box(0xF041).bottom() > 2.5 * space);
    QVERIFY(near(box(0xF045).top(), -1.05 * space));
    // The octave mark stands on its position.
    QVERIFY(near(box(0xF048).bottom(), 0.0));
}

void TestMusicSymbols::icons()
{
    // Exactly these notation icons, each a picture.
    std::set<QString> expected{"musicKey0.png",
                               "musicKeyTransp0.png",
                               "musicKeyTranspM.png",
                               "musicKeyTranspP.png",
                               "musicKeyTranspOct0.png",
                               "musicKeyTranspOctM.png",
                               "musicKeyTranspOctP.png",
                               "musicClefTreble.png",
                               "musicClefAlto.png",
                               "musicClefTenor.png",
                               "musicClefBass.png",
                               "musicClefOct0.png",
                               "musicClefOctP1.png",
                               "musicClefOctM1.png",
                               "musicAlterSharp.png",
                               "musicAlterFlat.png",
                               "musicAlterSharpWhite.png",
                               "musicAlterFlatWhite.png",
                               "musicTriplet.png",
                               "musicRest0.png"};
    for (int n = 1; n <= 6; ++n) {
        expected.insert(QStringLiteral("musicKeySh%1.png").arg(n));
        expected.insert(QStringLiteral("musicKeyFl%1.png").arg(n));
    }
    for (int v = 1; v <= 32; v *= 2) {
        expected.insert(QStringLiteral("musicNote%1.png").arg(v));
        expected.insert(QStringLiteral("musicRest%1.png").arg(v));
    }
    initIncludeIcons();
    std::set<QString> found;
    QDirIterator it(QStringLiteral(":/include/icons"));
    while (it.hasNext()) {
        it.next();
        if (it.fileName().startsWith(QLatin1String("music"))) {
            found.insert(it.fileName());
            QVERIFY2(!QImage(it.filePath()).isNull(), qPrintable(it.filePath()));
        }
    }
    QCOMPARE(found, expected);

    // The functions give the pictures of their files.
    auto is = [](const QIcon& icon, const char* name) {
        const QImage want(QStringLiteral(":/include/icons/") + QLatin1String(name));
        const QImage::Format f = QImage::Format_ARGB32_Premultiplied;
        return !icon.isNull()
               && icon.pixmap(want.size()).toImage().convertToFormat(f) == want.convertToFormat(f);
    };
    QVERIFY(is(CMusicKey::getIcon(0), "musicKey0.png"));
    QVERIFY(is(CMusicKey::getIcon(-3), "musicKeyFl3.png"));
    QVERIFY(is(CMusicKey::getIcon(6), "musicKeySh6.png"));
    QVERIFY(is(CMusicKey::getTranspIcon(0, false), "musicKeyTransp0.png"));
    QVERIFY(is(CMusicKey::getTranspIcon(-2, false), "musicKeyTranspM.png"));
    QVERIFY(is(CMusicKey::getTranspIcon(5, true), "musicKeyTranspOctP.png"));
    QVERIFY(is(CMusicKey::getTranspIcon(-1, true), "musicKeyTranspOctM.png"));
    QVERIFY(is(CMusicClef::getTypeIcon(2), "musicClefTenor.png"));
    QVERIFY(is(CMusicClef::getOctIcon(-1), "musicClefOctM1.png"));
    QVERIFY(is(CMusicClef::getOctIcon(1), "musicClefOctP1.png"));
    QVERIFY(is(getAlterIcon(true, true), "musicAlterSharpWhite.png"));
    QVERIFY(is(getAlterIcon(false, false), "musicAlterFlat.png"));
    QVERIFY(is(getNoteIcon(16), "musicNote16.png"));
    QVERIFY(is(getRestIcon(0), "musicRest0.png"));
    QVERIFY(is(getTripletIcon(), "musicTriplet.png"));
    QVERIFY(CMusicClef::getTypeIcon(4).isNull());
    QVERIFY(CMusicClef::getTypeIcon(-1).isNull());
    QVERIFY(CMusicClef::getOctIcon(2).isNull());
}

void TestMusicSymbols::stringDrawsSharp()
{
    const QFontMetricsF fm(textFont());
    const double wF = fm.horizontalAdvance(QStringLiteral("F"));
    const double base = getTextBaseY(50.0, fm, Qt::AlignVCenter);
    const QImage got =
        drawMusicString(QStringLiteral("F#"), 10.0, 50.0, Qt::AlignLeft | Qt::AlignVCenter);
    const QImage want = drawFragments({{QStringLiteral("F"), false, 10.0, 0.0},
                                       {QString(QChar(0xF053)), true, 10.0 + wF + 4.0, -16.0}},
                                      base);
    QCOMPARE(got, want);

    // The sign is a sharp: two upright strokes across its middle, two bars down its middle.
    const int signLeft = int(10.0 + wF + 4.0);
    const int signRight = int(10.0 + wF + 4.0 + 0.249 * 52) + 1;
    const int signMiddleY = int(base - 16.0);
    QCOMPARE(darkRuns(got, signMiddleY, signLeft, signRight), 2);
    int columnRuns = 0;
    bool dark = false;
    for (int y = signMiddleY - 20; y <= signMiddleY + 20; ++y) {
        const bool d = qGray(got.pixel((signLeft + signRight) / 2, y)) < 128;
        columnRuns += d && !dark;
        dark = d;
    }
    QCOMPARE(columnRuns, 2);
    // Nothing of it outside its cell: "F#" is as wide as "F" plus 0.38 x 40 pixels.
    QVERIFY(darkRuns(got, signMiddleY, signRight + 1, got.width()) == 0);
}

void TestMusicSymbols::stringAlignmentAndFlat()
{
    const QFontMetricsF fm(textFont());
    const double wF = fm.horizontalAdvance(QStringLiteral("F"));
    const double wE = fm.horizontalAdvance(QStringLiteral("E"));
    // Right-aligned: the text ends at x, so "F" starts 0.38 x 40 pixels before x - wF.
    const double baseTop = getTextBaseY(20.0, fm, Qt::AlignTop);
    QCOMPARE(drawMusicString(QStringLiteral("F#"), 200.0, 20.0, Qt::AlignRight | Qt::AlignTop),
             drawFragments({{QStringLiteral("F"), false, 200.0 - wF - 15.2, 0.0},
                            {QString(QChar(0xF053)), true, 200.0 - 15.2 + 4.0, -16.0}},
                           baseTop));
    // Centred, with a flat: the whole "Eb" centred on x; the sign raised by 0.25 x 40.
    const double width = wE + 13.6;
    QCOMPARE(drawMusicString(QStringLiteral("Eb"), 120.0, 60.0, Qt::AlignHCenter),
             drawFragments({{QStringLiteral("E"), false, 120.0 - width / 2, 0.0},
                            {QString(QChar(0xF051)), true, 120.0 - width / 2 + wE + 2.0, -10.0}},
                           60.0));
    // Left wins over the other horizontal flags.
    QCOMPARE(drawMusicString(QStringLiteral("b"), 30.0, 60.0, Qt::AlignLeft | Qt::AlignRight),
             drawFragments({{QString(QChar(0xF051)), true, 32.0, -10.0}}, 60.0));
}

void TestMusicSymbols::stringWithoutSigns()
{
    // "Es" and "B" hold no "#" or lower-case "b": one plain run each.
    for (const QString& text : {QStringLiteral("Es"), QStringLiteral("B H")})
        QCOMPARE(drawMusicString(text, 10.0, 60.0, Qt::AlignLeft),
                 drawFragments({{text, false, 10.0, 0.0}}, 60.0));
    // Several signs and runs in order.
    const QFontMetricsF fm(textFont());
    const double wC = fm.horizontalAdvance(QStringLiteral("C"));
    const double wSlash = fm.horizontalAdvance(QStringLiteral("/"));
    const double wD = fm.horizontalAdvance(QStringLiteral("D"));
    QCOMPARE(
        drawMusicString(QStringLiteral("C#/Db"), 5.0, 60.0, Qt::AlignLeft),
        drawFragments({{QStringLiteral("C"), false, 5.0, 0.0},
                       {QString(QChar(0xF053)), true, 5.0 + wC + 4.0, -16.0},
                       {QStringLiteral("/"), false, 5.0 + wC + 15.2, 0.0},
                       {QStringLiteral("D"), false, 5.0 + wC + 15.2 + wSlash, 0.0},
                       {QString(QChar(0xF051)), true, 5.0 + wC + 15.2 + wSlash + wD + 2.0, -10.0}},
                      60.0));
    // An empty text draws nothing, and the painter keeps its font.
    QImage img = blankImage();
    QPainter p(&img);
    QFont before(QStringLiteral("Liberation Serif"));
    before.setPixelSize(13);
    p.setFont(before);
    before = p.font();
    CMusicString s;
    s.setFont(textFont());
    s.draw(&p, 10.0, 50.0, QString(), Qt::AlignLeft);
    QCOMPARE(p.font(), before);
    s.draw(&p, 10.0, 50.0, QStringLiteral("F#"), Qt::AlignLeft);
    QCOMPARE(p.font(), before);
    p.end();
    QImage once = blankImage();
    QPainter q(&once);
    s.draw(&q, 10.0, 50.0, QStringLiteral("F#"), Qt::AlignLeft);
    q.end();
    QCOMPARE(img, once);
}

void TestMusicSymbols::brokenPreconditions()
{
    QVERIFY_FATAL("emptyTriplet",
                  "CMusicChord::getDrawInfoTripletBracket - Chord vector length must be >= 1");
    QVERIFY_FATAL("stringNotInit", "CMusicString::draw - Not init");
}

FATAL_CASE_TEST_MAIN(TestMusicSymbols, QGuiApplication, fatalCases())

#include "tst_musicsymbols.moc"
