// The GUI controller's kernel-signal slots: each passes its change on to the views and
// panels that show it, in a fixed order (a view may read what an earlier step set, the
// bars' ranges before the plane's update, the current discrete pitch last).

#include "shell/CGui.h"

#include "course/CCourseList.h"
#include "course/CCourseSett.h"
#include "foundation/appconsts.h"
#include "foundation/clock.h"
#include "kernel/CKernel.h"
#include "kernel/CPitchFrame.h"
#include "kernel/CRecording.h"
#include "kernel/CSoundConfig.h"
#include "panels/DisplayWidget.h"
#include "panels/NoteWidget.h"
#include "panels/OvertoneWidget.h"
#include "panels/PitchWidget.h"
#include "panels/SoundBar.h"
#include "panels/SoundWidget.h"
#include "shell/MainWindow.h"
#include "view/ActionWidget.h"
#include "view/CPlaneSight.h"
#include "view/ClavWidget.h"
#include "view/MagnifierWidget.h"
#include "view/ScaleWidget.h"
#include "view/ScrollZoomWidget.h"

#include <QMessageBox>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cfloat>
#include <vector>

namespace {

// While recording, the time bar's live picture is renewed at most this often.
constexpr double kRecRedrawSecs = 0.1;
constexpr double kScrollSecs = 0.5;
// Centring the view zooms out at most this far to show the staff header's clef whole.
constexpr double kHeaderZoomOut = 0.7;

QPen plainPen(const QColor& colour)
{
    return QPen(colour);
}

// The play-start marker: dashed, square ends, bevel joins.
QPen dashedPen(const QColor& colour)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 0.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
}

const QColor kTransparent(0, 0, 0, 0);

} // namespace

void CGui::setClavWidget(ClavWidget* widget)
{
    m_clavWidget = widget;
    connectBars();
}

void CGui::setScaleWidget(ScaleWidget* widget)
{
    m_scaleWidget = widget;
    connectBars();
}

void CGui::setXScrZWidget(ScrollZoomWidget* bar)
{
    m_xScrZWidget = bar;
    connectBars();
}

void CGui::setYScrZWidget(ScrollZoomWidget* bar)
{
    m_yScrZWidget = bar;
    connectBars();
}

void CGui::setXScrZIds(int playCursor, int playStart, int mouseCursor, int markArea)
{
    m_playCursorID = playCursor;
    m_playStartID = playStart;
    m_mouseCursorID = mouseCursor;
    m_markAreaID = markArea;
}

void CGui::setXScrZState(int state)
{
    if (state == m_xScrZState)
        return;
    m_xScrZState = state;
    renewXScrZBackgr();
}

void CGui::renewXScrZBackgr()
{
    if (m_xScrZWidget)
        m_xScrZWidget->forceNewBackground();
}

// --- Connections -------------------------------------------------------------------------------

void CGui::connectBars()
{
    // Each bar is connected once, when it is first seen here.
    if (m_xScrZWidget && m_actionWidget)
        connect(m_xScrZWidget, &ScrollZoomWidget::si_update, m_actionWidget,
                &ActionWidget::on_scrollZoomUpdate, Qt::UniqueConnection);
    if (m_yScrZWidget && m_actionWidget)
        connect(m_yScrZWidget, &ScrollZoomWidget::si_update, m_actionWidget,
                &ActionWidget::on_scrollZoomUpdate, Qt::UniqueConnection);
    if (m_xScrZWidget && m_scaleWidget)
        connect(m_xScrZWidget, &ScrollZoomWidget::si_update, m_scaleWidget,
                &ScaleWidget::on_scrollZoomUpdate, Qt::UniqueConnection);
    if (m_yScrZWidget && m_clavWidget)
        connect(m_yScrZWidget, &ScrollZoomWidget::si_update, m_clavWidget,
                &ClavWidget::on_scrollZoomUpdate, Qt::UniqueConnection);
    if (m_yScrZWidget && m_noteWidget)
        connect(m_yScrZWidget, &ScrollZoomWidget::si_update, m_noteWidget,
                &NoteWidget::on_scrollZoomUpdate, Qt::UniqueConnection);
    if (m_pitchWidget && m_actionWidget)
        connect(m_pitchWidget, &PitchWidget::si_showAlwaysSmoothedCurve, m_actionWidget,
                &ActionWidget::on_showAlwaysSmoothedCurve, Qt::UniqueConnection);
    if (m_pitchWidget && m_magnifierWidget)
        connect(m_pitchWidget, &PitchWidget::si_showAlwaysSmoothedCurve, m_magnifierWidget,
                &MagnifierWidget::on_showAlwaysSmoothedCurve, Qt::UniqueConnection);
    if (m_soundBar && m_actionWidget)
        connect(m_soundBar, &SoundBar::si_recogSettOpen, m_actionWidget,
                &ActionWidget::on_showAlwaysSmoothedCurve, Qt::UniqueConnection);
    if (m_soundBar && m_magnifierWidget)
        connect(m_soundBar, &SoundBar::si_recogSettOpen, m_magnifierWidget,
                &MagnifierWidget::on_showAlwaysSmoothedCurve, Qt::UniqueConnection);
}

void CGui::connectKernel()
{
    CKernel* k = g_pKernel;
    connect(k, &CKernel::si_configSoundUpdate, this, &CGui::on_configSoundUpdate);
    connect(k, &CKernel::si_docModified, this, &CGui::on_docModified);
    connect(k, &CKernel::si_docUpdate, this, &CGui::on_docUpdate);
    connect(k, &CKernel::si_docSongSampleUpdate, this, &CGui::on_docSongSampleUpdate);
    connect(k, &CKernel::si_docRecogSettUpdate, this, &CGui::on_docRecogSettUpdate);
    connect(k, &CKernel::si_docRatingSettUpdate, this, &CGui::on_docRatingSettUpdate);
    connect(k, &CKernel::si_docDisplaySettUpdate, this, &CGui::on_docDisplaySettUpdate);
    connect(k, &CKernel::si_docSoundSettUpdate, this, &CGui::on_docSoundSettUpdate);
    connect(k, &CKernel::si_docNoteSettUpdate, this, &CGui::on_docNoteSettUpdate);
    connect(k, &CKernel::si_docClavSettUpdate, this, &CGui::on_docClavSettUpdate);
    connect(k, &CKernel::si_recOctUpdate, this, &CGui::on_recOctUpdate);
    connect(k, &CKernel::si_spToneRatingUpdate, this, &CGui::on_spToneRatingUpdate);
    connect(k, &CKernel::si_playCursorUpdate, this, &CGui::on_playCursorUpdate);
    connect(k, &CKernel::si_playStartUpdate, this, &CGui::on_playStartUpdate);
    connect(k, &CKernel::si_mouseCursorUpdate, this, &CGui::on_mouseCursorUpdate);
    connect(k, &CKernel::si_clavMarkPitchUpdate, this, &CGui::on_clavMarkPitchUpdate);
    connect(k, &CKernel::si_areaUpdate, this, &CGui::on_areaUpdate);
    connect(k, &CKernel::si_soundStateUpdate, this, &CGui::on_soundStateUpdate);
    connect(k, &CKernel::si_waveInLevelUpdate, this, &CGui::on_waveInLevelUpdate);
    connect(k, &CKernel::si_clavReset, this, &CGui::on_clavReset);
    connect(k, &CKernel::si_recInputWaitUpdate, this, &CGui::on_recInputWaitUpdate);
    connect(k, &CKernel::si_exPassed, this, &CGui::on_exPassed);
    if (m_xScrZWidget)
        connect(m_xScrZWidget, &ScrollZoomWidget::si_getBackgrPixmap, this,
                &CGui::on_getXScrZBackgrPixmap, Qt::UniqueConnection);
    if (m_yScrZWidget)
        connect(m_yScrZWidget, &ScrollZoomWidget::si_getBackgrPixmap, this,
                &CGui::on_getYScrZBackgrPixmap, Qt::UniqueConnection);
}

// --- Kernel signals --------------------------------------------------------------------------------

void CGui::on_configSoundUpdate()
{
    if (!m_soundBar)
        return;
    const CSoundConfig& config = *g_pKernel->getSoundConfig();
    m_soundBar->setWaveInThr(config.dWaveInThr);
    m_soundBar->setWaveOutVol(config.nWaveOutVol);
    m_soundBar->setMidiOutVol(config.nMidiOutVol);
}

void CGui::on_docModified()
{
    if (m_mainWindow)
        m_mainWindow->on_modified();
}

void CGui::on_docUpdate()
{
    CKernel& kernel = *g_pKernel;
    const CSongDoc& doc = *kernel.getSongDoc();
    const int mode = doc.getPractMode();
    const CViewSettings& view = doc.getViewSett();

    if (m_mainWindow)
        m_mainWindow->on_update();
    updateSoundBar();

    if (m_xScrZWidget) {
        m_xScrZWidget->setTotalX(0.0, doc.getDuration(mode), false);
        m_xScrZWidget->setStartZoomF(view.timeX1[mode], view.timeZoom[mode]);
        m_xScrZWidget->forceNewBackground();
        if (m_playCursorID >= 0)
            m_xScrZWidget->setCursorPos(m_playCursorID, kernel.getPlayCursorPos());
        if (m_playStartID >= 0)
            m_xScrZWidget->setCursorPos(m_playStartID, kernel.getPlayStartPos());
        if (m_mouseCursorID >= 0)
            m_xScrZWidget->setCursorPos(m_mouseCursorID, kernel.getMouseCursorPos());
        if (m_markAreaID >= 0)
            m_xScrZWidget->setMarkAreaPos(m_markAreaID, doc.getAreaStart(mode),
                                          doc.getAreaEnd(mode));
    }
    if (m_yScrZWidget) {
        const CRecogSettings& recog = doc.getRecogSett();
        m_yScrZWidget->setTotalX(recog.pitchMax + 0.5, recog.pitchMin - 0.5, true);
        m_yScrZWidget->setCenterZoomF(view.pitchCenter[mode], view.pitchZoom[mode]);
        m_yScrZWidget->forceNewBackground();
    }

    if (m_actionWidget)
        m_actionWidget->on_update();
    if (m_scaleWidget)
        m_scaleWidget->on_update();
    if (m_clavWidget)
        m_clavWidget->on_update();
    if (m_noteWidget)
        m_noteWidget->on_update();
    if (m_magnifierWidget)
        m_magnifierWidget->on_update();
    if (m_pitchWidget)
        m_pitchWidget->on_update();
    if (m_displayWidget)
        m_displayWidget->_on_update();
    if (m_soundWidget)
        m_soundWidget->on_update();
    if (m_overtoneWidget)
        m_overtoneWidget->on_update();
    updateCurrDiscretePitch();
}

void CGui::on_docSongSampleUpdate(int nSample0, int nSample1)
{
    if (m_mainWindow)
        m_mainWindow->on_songSampleUpdate(nSample0, nSample1);
    if (m_actionWidget)
        m_actionWidget->on_songSampleUpdate(nSample0, nSample1);
    if (m_noteWidget)
        m_noteWidget->on_songSampleUpdate(nSample0, nSample1);
    if (m_magnifierWidget)
        m_magnifierWidget->on_songSampleUpdate(nSample0, nSample1);
    if (m_pitchWidget)
        m_pitchWidget->on_songSampleUpdate(nSample0, nSample1);
    if (m_overtoneWidget)
        m_overtoneWidget->on_songSampleUpdate(nSample0, nSample1);

    // The free-practice take grows in the mini tones; while recording at most ten
    // renewals a second.
    if (g_pKernel->getSongDoc()->getPractMode() == CSongDoc::modeFree && m_xScrZState == 0) {
        if (g_pKernel->getSoundState() == CKernel::soundRec) {
            const double now = elapsedSeconds();
            if (!m_recRedrawStarted) {
                m_recRedrawStarted = true;
                m_lastRecRedraw = now;
            }
            if (now > m_lastRecRedraw + kRecRedrawSecs) {
                renewXScrZBackgr();
                m_lastRecRedraw = now;
            }
        } else {
            renewXScrZBackgr();
        }
    }
    updateCurrDiscretePitch();
}

void CGui::on_docRecogSettUpdate()
{
    updateSoundBar();
    if (m_yScrZWidget) {
        const CRecogSettings& recog = g_pKernel->getSongDoc()->getRecogSett();
        const double top = recog.pitchMax + 0.5;
        const double bottom = recog.pitchMin - 0.5;
        if (m_yScrZWidget->totalX1() != top || m_yScrZWidget->totalX2() != bottom) {
            m_yScrZWidget->setTotalX(top, bottom, true);
            m_yScrZWidget->forceNewBackground();
        }
    }
    if (m_actionWidget)
        m_actionWidget->on_recogSettUpdate();
    if (m_clavWidget)
        m_clavWidget->on_recogSettUpdate();
    if (m_magnifierWidget)
        m_magnifierWidget->on_recogSettUpdate();
    if (m_pitchWidget)
        m_pitchWidget->on_recogSettUpdate();
    if (m_overtoneWidget)
        m_overtoneWidget->on_recogSettUpdate();
    updateCurrDiscretePitch();
}

void CGui::on_docRatingSettUpdate()
{
    if (m_actionWidget)
        m_actionWidget->on_ratingSettUpdate();
    if (g_pKernel->getSongDoc()->getPractMode() == CSongDoc::modeFree && m_xScrZState == 0)
        renewXScrZBackgr();
    if (m_magnifierWidget)
        m_magnifierWidget->on_ratingSettUpdate();
    if (m_pitchWidget)
        m_pitchWidget->on_ratingSettUpdate();
    updateCurrDiscretePitch();
}

void CGui::on_docDisplaySettUpdate()
{
    if (m_displayWidget)
        m_displayWidget->_on_displaySettUpdate();
    if (m_actionWidget)
        m_actionWidget->on_displaySettUpdate();
    if (g_pKernel->getSongDoc()->getPractMode() == CSongDoc::modeFree && m_xScrZState == 0)
        renewXScrZBackgr();
    if (m_clavWidget)
        m_clavWidget->on_displaySettUpdate();
    if (m_noteWidget)
        m_noteWidget->on_displaySettUpdate();
    if (m_magnifierWidget)
        m_magnifierWidget->on_displaySettUpdate();
    if (m_pitchWidget)
        m_pitchWidget->on_displaySettUpdate();
    updateCurrDiscretePitch();
}

void CGui::on_docSoundSettUpdate()
{
    if (m_mainWindow)
        m_mainWindow->on_soundSettUpdate();
    updateSoundBar();
    if (m_soundWidget)
        m_soundWidget->on_soundSettUpdate();
    if (m_actionWidget)
        m_actionWidget->on_soundSettUpdate();
}

void CGui::on_docNoteSettUpdate()
{
    if (m_noteWidget)
        m_noteWidget->on_noteSettUpdate();
    if (m_mainWindow)
        m_mainWindow->on_noteSettUpdate();
    if (m_actionWidget)
        m_actionWidget->on_noteSettUpdate();
    updateCurrDiscretePitch();
}

void CGui::on_docClavSettUpdate(int nClavID)
{
    if (m_clavWidget)
        m_clavWidget->on_clavSettUpdate(nClavID);
    if (m_overtoneWidget)
        m_overtoneWidget->on_clavSettUpdate(nClavID);
}

void CGui::on_recOctUpdate(int nOct, bool bOctAuto, bool bFromAuto)
{
    if (m_mainWindow)
        m_mainWindow->on_recOctUpdate(nOct, bOctAuto, bFromAuto);
}

void CGui::on_spToneRatingUpdate(int nInd)
{
    if (m_mainWindow)
        m_mainWindow->on_spToneRatingUpdate(nInd);
    if (m_actionWidget)
        m_actionWidget->on_spToneRatingUpdate(nInd);
    if (m_xScrZState == 0)
        renewXScrZBackgr();
}

void CGui::on_playCursorUpdate(double dPos)
{
    if (m_mainWindow)
        m_mainWindow->on_playCursorUpdate(dPos);
    if (m_actionWidget)
        m_actionWidget->on_playCursorUpdate(dPos);
    if (m_scaleWidget)
        m_scaleWidget->on_playCursorUpdate(dPos);
    if (m_noteWidget)
        m_noteWidget->on_playCursorUpdate(dPos);
    if (m_xScrZWidget && m_playCursorID >= 0)
        m_xScrZWidget->setCursorPos(m_playCursorID, dPos);
    if (m_magnifierWidget)
        m_magnifierWidget->on_playCursorUpdate(dPos);
    if (m_pitchWidget)
        m_pitchWidget->on_playCursorUpdate(dPos);
    if (m_overtoneWidget)
        m_overtoneWidget->on_playCursorUpdate(dPos);
    updateCurrDiscretePitch();
}

void CGui::on_playStartUpdate(double dPos)
{
    if (m_actionWidget)
        m_actionWidget->on_playStartUpdate(dPos);
    if (m_scaleWidget)
        m_scaleWidget->on_playStartUpdate(dPos);
    if (m_xScrZWidget && m_playStartID >= 0)
        m_xScrZWidget->setCursorPos(m_playStartID, dPos);
    if (m_magnifierWidget)
        m_magnifierWidget->on_playStartUpdate(dPos);
}

void CGui::on_mouseCursorUpdate(double dPos)
{
    if (m_mainWindow)
        m_mainWindow->on_mouseCursorUpdate(dPos);
    if (m_actionWidget)
        m_actionWidget->on_mouseCursorUpdate(dPos);
    if (m_scaleWidget)
        m_scaleWidget->on_mouseCursorUpdate(dPos);
    if (m_noteWidget)
        m_noteWidget->on_mouseCursorUpdate(dPos);
    if (m_xScrZWidget && m_mouseCursorID >= 0)
        m_xScrZWidget->setCursorPos(m_mouseCursorID, dPos);
    if (m_magnifierWidget)
        m_magnifierWidget->on_mouseCursorUpdate(dPos);
    if (m_pitchWidget)
        m_pitchWidget->on_mouseCursorUpdate(dPos);
    if (m_overtoneWidget)
        m_overtoneWidget->on_mouseCursorUpdate(dPos);
    updateCurrDiscretePitch();
}

void CGui::on_clavMarkPitchUpdate()
{
    if (m_actionWidget)
        m_actionWidget->on_clavMarkPitchUpdate();
    if (m_magnifierWidget)
        m_magnifierWidget->on_clavMarkPitchUpdate();
    if (m_overtoneWidget)
        m_overtoneWidget->on_clavMarkPitchUpdate();
}

void CGui::on_areaUpdate(double dTime0, double dTime1)
{
    if (m_actionWidget)
        m_actionWidget->on_areaUpdate(dTime0, dTime1);
    if (m_scaleWidget)
        m_scaleWidget->on_areaUpdate(dTime0, dTime1);
    if (m_xScrZWidget && m_markAreaID >= 0) {
        // The document's area, which the kernel may have limited.
        const CSongDoc& doc = *g_pKernel->getSongDoc();
        const int mode = doc.getPractMode();
        m_xScrZWidget->setMarkAreaPos(m_markAreaID, doc.getAreaStart(mode), doc.getAreaEnd(mode));
    }
    if (m_magnifierWidget)
        m_magnifierWidget->on_areaUpdate(dTime0, dTime1);
}

void CGui::setMouseCursorPen()
{
    if (!m_xScrZWidget || m_mouseCursorID < 0)
        return;
    const bool hidden = m_mouseCursorSupr || g_pKernel->getSoundState() == CKernel::soundRec;
    m_xScrZWidget->setCursorPen(m_mouseCursorID,
                                plainPen(hidden ? kTransparent : g_colMouseCursor));
}

void CGui::on_soundStateUpdate(CKernel::SoundState state)
{
    CKernel& kernel = *g_pKernel;
    const int mode = kernel.getSongDoc()->getPractMode();
    const CCourseSett course = kernel.getCourseSett();

    if (m_soundBar)
        m_soundBar->setSoundState(state);
    if (m_mainWindow)
        m_mainWindow->on_soundStateUpdate(state);
    if (m_actionWidget)
        m_actionWidget->on_soundStateUpdate(state);
    if (m_scaleWidget)
        m_scaleWidget->on_soundStateUpdate(state);

    if (m_xScrZWidget) {
        const QColor cursor = state == CKernel::soundRec ? g_colRecordCursor : g_colPlayCursor;
        if (m_playCursorID >= 0)
            m_xScrZWidget->setCursorPen(m_playCursorID, plainPen(cursor));
        if (m_playStartID >= 0)
            m_xScrZWidget->setCursorPen(m_playStartID, dashedPen(cursor));
        if (m_mouseCursorID >= 0) {
            const bool hidden = state == CKernel::soundRec || m_mouseCursorSupr;
            m_xScrZWidget->setCursorPen(m_mouseCursorID,
                                        plainPen(hidden ? kTransparent : g_colMouseCursor));
        }
    }

    if (m_noteWidget)
        m_noteWidget->on_soundStateUpdate(state);
    if (m_magnifierWidget)
        m_magnifierWidget->on_soundStateUpdate(state);
    if (m_pitchWidget)
        m_pitchWidget->on_soundStateUpdate(state);
    if (m_overtoneWidget)
        m_overtoneWidget->on_soundStateUpdate(state);
    updateCurrDiscretePitch();

    // An exercise that only wants the first tone: after merely listening, the cursor
    // goes back to the beginning.
    const CSongDoc& doc = *kernel.getSongDoc();
    const CRecording* take = doc.getCurrRec();
    if (mode == CSongDoc::modeSpec && course.firstToneOnly && !doc.isExercisePassed()
        && state == CKernel::soundOff
        && (m_prevSoundState == CKernel::soundPlay || m_prevSoundState == CKernel::soundRec)
        && !(take && take->hasPitch())) {
        if (m_xScrZWidget && m_xScrZWidget->x1() > 0.0)
            m_xScrZWidget->scrollToAnimated(0.0, kScrollSecs);
        kernel.setPlayCursorPos(0.0);
    }
    m_prevSoundState = state;
}

void CGui::on_waveInLevelUpdate(double dLevel)
{
    if (m_soundBar)
        m_soundBar->setWaveInLevel(dLevel);
}

void CGui::on_recInputWaitUpdate(bool bWaiting)
{
    if (m_mainWindow)
        m_mainWindow->on_recInputWaitUpdate(bWaiting);
}

void CGui::on_clavReset(int nClavID)
{
    if (m_clavWidget)
        m_clavWidget->on_clavReset(nClavID);
    if (m_overtoneWidget)
        m_overtoneWidget->on_clavReset(nClavID);
}

void CGui::on_exPassed()
{
    if (m_displayWidget)
        m_displayWidget->_on_exPassed();
    const CCourseList* courses = g_pKernel->getCourseList();
    if (!courses || courses->getCurrExercise().courseId != g_courseId)
        return;
    // The box runs inside a kernel signal: a command that arrives meanwhile may take the
    // main window with it, and the box with it as its child.
    auto* box = new QMessageBox(
        QMessageBox::Information, tr("Blatt-Sing-Kurs"),
        tr("<h2><i><font color=blue>Herzlichen Glückwunsch, alles richtig!</font></i></h2><p>Es "
           "wurden nun zum Vergleich die Halbtonkästchen eingeblendet, und beim Vorspielen hören "
           "Sie auch die Solltöne.</p>"),
        QMessageBox::Ok, m_mainWindow);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}

// --- Derived state ---------------------------------------------------------------------------------

void CGui::updateCurrDiscretePitch()
{
    CKernel& kernel = *g_pKernel;
    const CSongDoc& doc = *kernel.getSongDoc();
    const CKernel::SoundState soundState = kernel.getSoundState();
    const double t = soundState == CKernel::soundPlay || soundState == CKernel::soundRec
                         ? kernel.getPlayCursorPos()
                         : kernel.getMouseCursorPos();
    CPitchFrame frame;
    kernel.getRecPitchFrame(t, frame, false);

    int pitch = INT_MIN;
    int rating = -1;
    CMusicNote note;
    note.scoreIndex = 0;
    if (doc.getPractMode() == CSongDoc::modeFree) {
        if (frame.voiced) {
            pitch = frame.discrPitch;
            rating = doc.getRatingSett().calcFrameError(frame) > 0.5 ? 1 : 0;
        }
    } else {
        const int tone = doc.findSpTone(t);
        if (tone >= 0) {
            pitch = doc.getSpTonePitches()[size_t(tone)];
            if (pitch != INT_MIN) {
                const double error =
                    doc.getRatingSett().calcSpToneFrameError(frame, pitch, doc.getTolFactor(tone));
                rating = error < 0.0 ? -1 : error > 0.5 ? 1 : 0;
                const int first = doc.getSpToneFirstChords()[size_t(tone)];
                const int last = doc.getSpToneLastChords()[size_t(tone)];
                const auto& chords = doc.getPractChords();
                if (first >= 0 && first <= last && first < int(chords.size())
                    && !chords[size_t(first)].notes.empty()) {
                    const CMusicNote& first0 = chords[size_t(first)].notes.front();
                    note = CMusicNote(first0.step, first0.alteration);
                    note.scoreIndex = 1;
                }
            }
        }
    }
    if (m_clavKeyPitch != INT_MIN && m_clavKeyPitch != pitch) {
        pitch = m_clavKeyPitch;
        rating = -1;
        note = CMusicNote();
    }

    if (pitch == m_currPitch && rating == m_currRating && note.step == m_currScoreNote.step
        && note.alteration == m_currScoreNote.alteration
        && note.scoreIndex == m_currScoreNote.scoreIndex)
        return;
    setCurrDiscretePitch(pitch, rating, note);
    if (m_mainWindow)
        m_mainWindow->on_currDiscretePitchUpdate(pitch, rating, note);
    if (m_clavWidget)
        m_clavWidget->on_currDiscretePitchUpdate(pitch, rating, note);
    if (m_noteWidget)
        m_noteWidget->on_currDiscretePitchUpdate(pitch, rating, note);
    if (m_pitchWidget)
        m_pitchWidget->on_currDiscretePitchUpdate(pitch, rating, note);
    if (m_overtoneWidget)
        m_overtoneWidget->on_currDiscretePitchUpdate(pitch, rating, note);
}

void CGui::setClavKeyPitch(int pitch)
{
    m_clavKeyPitch = pitch >= 21 && pitch <= 108 ? pitch : INT_MIN;
    updateCurrDiscretePitch();
}

void CGui::setMouseCursorSupr(bool supr)
{
    if (supr == m_mouseCursorSupr)
        return;
    m_mouseCursorSupr = supr;
    if (m_actionWidget)
        m_actionWidget->on_mouseCursorSuprUpdate(supr);
    if (m_scaleWidget)
        m_scaleWidget->on_mouseCursorSuprUpdate(supr);
    setMouseCursorPen();
}

void CGui::updateSoundBar()
{
    if (!m_soundBar)
        return;
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const int mode = doc.getPractMode();
    m_soundBar->setTempo(doc.getSoundSett().tempo[mode] * doc.getRecTempo(mode));
    m_soundBar->setRecTempo(mode == CSongDoc::modeSpec ? doc.getRecTempo(CSongDoc::modeSpec)
                                                       : -1.0);
    m_soundBar->setRecogSett(doc.getRecogSett(), mode == CSongDoc::modeSpec);
}

void CGui::storeViewState(CViewSettings& sett, int mode)
{
    if (m_xScrZWidget) {
        sett.timeX1[mode] = m_xScrZWidget->targetX1();
        sett.timeZoom[mode] = m_xScrZWidget->zoomF();
    }
    if (m_yScrZWidget) {
        sett.pitchCenter[mode] = m_yScrZWidget->centerX();
        sett.pitchZoom[mode] = m_yScrZWidget->zoomF();
    }
    if (m_magnifierWidget)
        m_magnifierWidget->storeViewState(sett, mode);
    if (m_displayWidget)
        m_displayWidget->storeViewState(sett, mode);
    if (m_soundWidget)
        m_soundWidget->storeViewState(sett, mode);
    if (m_overtoneWidget)
        m_overtoneWidget->storeViewState(sett, mode);
}

void CGui::centerYViewOnSpTones()
{
    const CSongDoc& doc = *g_pKernel->getSongDoc();
    const auto& pitches = doc.getSpTonePitches();
    if (!m_yScrZWidget || doc.getPractMode() != CSongDoc::modeSpec || pitches.empty())
        return;
    double sum = 0.0;
    for (int p : pitches)
        sum += p;
    const double mean = sum / double(pitches.size());
    const auto [lowest, highest] = std::minmax_element(pitches.begin(), pitches.end());
    const double x1 = m_yScrZWidget->x1();
    const double x2 = m_yScrZWidget->x2();
    const double range = x1 - x2;
    const double zoom = m_yScrZWidget->zoomF();
    const double viewPixels = m_yScrZWidget->viewPixels();
    if (zoom <= 0.0)
        return;

    // What stays in sight: the tones' boxes and the lyrics band that hangs under them (above
    // the page-turn icon and the rows under the plane), each as a pitch the widget's bottom
    // row must not pass and pixels it keeps below that.
    struct Need
    {
        double pitch;
        double pixels;
    };
    // The tones as the plane paints them, note heads included; the band may rise to just
    // under them.
    double top = *highest + 0.5;
    double lowestTone = *lowest - 0.5;
    if (m_actionWidget)
        if (const CPlaneSight::Extent e = m_actionWidget->toneExtent(-DBL_MAX, DBL_MAX); e.valid) {
            top = e.top;
            lowestTone = e.bottom;
        }
    std::vector<Need> below{{lowestTone, 0.0}};
    if (m_actionWidget && m_actionWidget->lyricsBandHeight() > 0.0)
        below.push_back({lowestTone, CPlaneSight::kBandGap + m_actionWidget->lyricsReachBelow()});
    // Scrolls the view so that everything needed stands in it, or zooms out (not below
    // minZoom) until it does; false where even that does not reach.
    const auto showAll = [&](double highestRow, const std::vector<Need>& needs, double minZoom) {
        double lowestRow = highestRow;
        for (const Need& n : needs)
            lowestRow = std::min(lowestRow, n.pitch - n.pixels / zoom);
        if (highestRow - lowestRow <= range) {
            // The plane's rule places the tones (and whatever else stands above them) with
            // the band under them; the further needs below only narrow it.
            double start = std::clamp(mean + 0.5 * range, highestRow, lowestRow + range);
            if (m_actionWidget) {
                CPlaneSight::Scene scene = m_actionWidget->sightScene();
                scene.tones = {true, highestRow, lowestTone, highestRow, lowestTone};
                scene.cursorTones = scene.tones;
                scene.start = mean + 0.5 * range;
                start = std::clamp(CPlaneSight::windowStart(scene), highestRow, lowestRow + range);
            }
            m_yScrZWidget->scrollToAnimated(start, kScrollSecs);
            return true;
        }
        double fit = zoom;
        for (const Need& n : needs)
            fit = std::min(fit, (viewPixels - n.pixels) / std::max(highestRow - n.pitch, 1.0));
        if (fit <= 0.0 || fit < minZoom)
            return false;
        m_yScrZWidget->setCenterZoomF(highestRow - 0.5 * viewPixels / fit, fit);
        // At the new zoom the plane's rule places the window, as it does whenever the
        // template is shown again (such as after the project is opened).
        if (m_actionWidget)
            m_actionWidget->keepNotesInSight();
        return true;
    };

    // The staff header's clef and octave mark stand whole too, above the plane's top and
    // above the header's control strip, where the view need not zoom out far for them.
    if (m_noteWidget && m_noteWidget->isVisible()) {
        const NoteWidget::ClefReach reach = m_noteWidget->clefReach();
        std::vector<Need> withHeader = below;
        withHeader.push_back({g_pKernel->getStaffLinePitch(-4) - reach.below / zoom, reach.strip});
        const double headerTop = g_pKernel->getStaffLinePitch(4) + reach.above / zoom;
        if (showAll(std::max(top, headerTop), withHeader, kHeaderZoomOut * zoom))
            return;
    }
    showAll(top, below, 0.0);
}
