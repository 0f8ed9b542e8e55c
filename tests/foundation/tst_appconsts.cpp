#include "foundation/appconsts.h"

#include <QSet>
#include <QtTest>

class TestAppConsts : public QObject
{
    Q_OBJECT

private slots:
    void palette();
    void patternsFillIn();
    void helpTargetIdsDistinct();
};

// The views tell these apart on screen: the colours of each group must differ, and what
// is drawn over the curves must let them show through.
void TestAppConsts::palette()
{
    const QList<QColor> cursors{g_colPlayCursor, g_colRecordCursor, g_colMouseCursor};
    for (int i = 0; i < cursors.size(); ++i)
        for (int j = i + 1; j < cursors.size(); ++j)
            QVERIFY2(cursors[i].rgb() != cursors[j].rgb(),
                     qPrintable(QString("%1 %2").arg(i).arg(j)));
    QVERIFY(g_colRatingGood.rgb() != g_colRatingBad.rgb());
    QVERIFY(g_colHintText.rgb() != g_colWarningText.rgb());
    for (const QColor& over :
         {g_colPlayCursor, g_colRecordCursor, g_colMouseCursor, g_colMarkedRange, g_colYellowA128})
        QVERIFY2(over.alpha() > 0 && over.alpha() < 255, qPrintable(over.name(QColor::HexArgb)));
}

void TestAppConsts::patternsFillIn()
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

void TestAppConsts::helpTargetIdsDistinct()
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

QTEST_GUILESS_MAIN(TestAppConsts)

#include "tst_appconsts.moc"
