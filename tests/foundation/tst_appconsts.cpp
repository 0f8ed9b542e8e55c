#include "foundation/appconsts.h"

#include <QSet>
#include <QtTest>

class TstAppConsts : public QObject
{
    Q_OBJECT

private slots:
    void palette_data();
    void palette();
    void patternsFillIn();
    void helpTargetIdsDistinct();
};

void TstAppConsts::palette_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("expected");
    const struct
    {
        const char* name;
        const QColor& colour;
        int r, g, b, a;
    } rows[] = {
        {"hint text", g_colHintText, 32, 64, 192, 255},
        {"warning text", g_colWarningText, 192, 0, 32, 255},
        {"blue", g_colBlue, 0, 0, 255, 255},
        {"blue A200", g_colBlueA200, 0, 0, 255, 200},
        {"red A150", g_colRedA150, 255, 0, 0, 150},
        {"red A40", g_colRedA40, 255, 0, 0, 40},
        {"dark blue", g_colDarkBlue, 0, 0, 180, 255},
        {"dark grey", g_colDarkGrey, 64, 64, 64, 255},
        {"purple", g_colPurple, 170, 70, 170, 255},
        {"black", g_colBlack, 0, 0, 0, 255},
        {"black 2", g_colBlack2, 0, 0, 0, 255},
        {"magenta", g_colMagenta, 255, 0, 255, 255},
        {"grey", g_colGrey, 128, 128, 128, 255},
        {"light yellow", g_colLightYellow, 255, 255, 200, 255},
        {"grey 2", g_colGrey2, 128, 128, 128, 255},
        {"rating good", g_colRatingGood, 0, 255, 0, 255},
        {"rating bad", g_colRatingBad, 255, 0, 0, 255},
        {"play cursor", g_colPlayCursor, 0, 128, 0, 220},
        {"record cursor", g_colRecordCursor, 255, 0, 0, 200},
        {"mouse cursor", g_colMouseCursor, 0, 110, 190, 200},
        {"yellow A128", g_colYellowA128, 255, 255, 0, 128},
        {"marked range", g_colMarkedRange, 255, 200, 0, 80},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.colour << QColor(row.r, row.g, row.b, row.a);
}

void TstAppConsts::palette()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, expected);
    QCOMPARE(colour.rgba(), expected.rgba());
}

void TstAppConsts::patternsFillIn()
{
    QCOMPARE(g_helpPagePattern.arg(1).arg("de").arg(1).arg("de") + "#" + g_helpTuning,
             "qthelp://" + g_helpNamespace + "-1-de/doc/Quorilo-1-de.html#tuning");
    QCOMPARE(g_helpCollectionPattern.arg(1).arg("en"), QStringLiteral("Quorilo-1-en.qhc"));
    QCOMPARE(g_keyGuiPageTurnF.arg(1), QStringLiteral("gui/pageTurnF1"));
    QCOMPARE(g_videoPatterns[1].arg("nl"), QStringLiteral("video/qrl-nl-2-FreePracticing-win.wmv"));
    QCOMPARE(g_videoFallbackPatterns[0].arg("de"),
             QStringLiteral("video/qrl-de-1-PracticingWithScore.wmv"));
    QCOMPARE(g_keyGuiDialogs + "/CourseZeltaDlg/" + g_subKeyGeometry,
             QStringLiteral("gui/dialogs/CourseZeltaDlg/geometry"));
    QCOMPARE(g_videoSize, QSize(872, 680));
    QCOMPARE(g_noPen.style(), Qt::NoPen);
    QCOMPARE(g_noBrush.style(), Qt::NoBrush);
}

void TstAppConsts::helpTargetIdsDistinct()
{
    const QStringList ids{
        g_helpGoPractModeFree,  g_helpGoPractModeSpec,           g_helpGoCourseZelta,
        g_helpModeFreeTempo,    g_helpModeFreeSoundRewindDocDur, g_helpModeFreeNoteWidget,
        g_helpModeFreeRecogOpt, g_helpModeFreeOvertoneWidget,    g_helpModeSpecVnlMidiFileSearch,
        g_helpModeSpecTempo,    g_helpModeSpecDisplayWidget,     g_helpMicrophoneHints,
        g_helpTuning,           g_helpMidiFilesAlteration,       g_helpMidiFilesQuant,
        g_helpTranspInstr,      g_helpTranspSoundScore,          g_helpLanguage,
    };
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 18);
    for (const QString& id : ids)
        QVERIFY2(!id.isEmpty() && !id.contains(' ') && !id.contains('#'), qPrintable(id));
}

QTEST_GUILESS_MAIN(TstAppConsts)

#include "tst_appconsts.moc"
