#pragma once

// The practice plane the way the central widget hosts it, for view tests: the plane with
// the pitch bar on its right and the time bar under it, both bars set up from the document
// and registered in the GUI controller, the bars' and the kernel's signals wired to the
// plane's slots (the bars take the document's ranges and windows on si_docUpdate first).
// Needs the kernel (g_pKernel) and the GUI controller (g_pGui); Session makes both, with
// the fake sound threads and a clock the test sets.
//
//     planehost::Session session;        // in initTestCase; session.reset() in init
//     planehost::PlaneHost host;
//     host.show();                       // offscreen; the plane lays itself out
//     host.plane->timeToX(1.0);

#include "foundation/clock.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "shell/CGui.h"
#include "sound/CSoundManager.h"
#include "view/ActionWidget.h"
#include "view/ScrollZoomWidget.h"

#include "support/fakesoundworkers.h"

#include <QGridLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace planehost {

// The test's clock: it stands still unless a step per reading is set.
inline double s_now = 1000.0;
inline double s_step = 0.0;
inline double testClock()
{
    return s_now += s_step;
}

// The kernel on the fake sound threads and the GUI controller, as the program makes them.
class Session
{
public:
    Session()
    {
        setElapsedSecondsSource(&testClock);
        CSoundManager::setWorkersFactory(&fakesound::makeWorkers);
        kernel = std::make_unique<CKernel>();
        initOk = kernel->init();
        gui = std::make_unique<CGui>();
        kernel->setGuiServices(gui.get());
    }
    ~Session()
    {
        kernel->setGuiServices(&m_plainGui);
        gui.reset();
        kernel.reset();
        setElapsedSecondsSource(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sound off (a recording drains by the clock), a new document, the fake threads
    // cleared with a running input, the clock at 1000 s.
    void reset()
    {
        s_step = 0.05;
        kernel->setSoundState(CKernel::soundOff);
        s_step = 0.0;
        s_now = 1000.0;
        kernel->newDoc();
        fakesound::resetState();
        fakesound::state().inputRunning = true;
    }

    std::unique_ptr<CKernel> kernel;
    std::unique_ptr<CGui> gui;
    bool initOk = false;

private:
    CPlainGuiServices m_plainGui;
};

// Queues frames k0..k1 of a take sung at the pitch (10 ms apart) and lets the sound manager
// take them while recording: the play cursor follows the last one.
inline void recordFrames(int k0, int k1, double pitch)
{
    fakesound::State& s = fakesound::state();
    for (int k = k0; k <= k1; ++k) {
        const double t = 0.005 + k * 0.01;
        s.frames.push_back(fakesound::frame(k, t, pitch));
        s.samplePos = std::max(s.samplePos, qint64(std::lround(t * 22050)) + 10);
    }
    g_pKernel->getSoundManager()->on_newPitchCaptureData();
}

// The time bar and the pitch bar as the central widget makes them, registered in the GUI
// controller.
inline void makeBars(ScrollZoomWidget*& timeBar, ScrollZoomWidget*& pitchBar)
{
    timeBar = new ScrollZoomWidget;
    timeBar->setOrientation(Qt::Horizontal);
    timeBar->setMaxZoomF(500.0, false);
    pitchBar = new ScrollZoomWidget;
    pitchBar->setOrientation(Qt::Vertical);
    pitchBar->setMaxZoomF(100.0, true);
    g_pGui->setXScrZWidget(timeBar);
    g_pGui->setYScrZWidget(pitchBar);
}

// Clears the controller's entries that are still these bars.
inline void releaseBars(const ScrollZoomWidget* timeBar, const ScrollZoomWidget* pitchBar)
{
    if (g_pGui->getXScrZWidget() == timeBar)
        g_pGui->setXScrZWidget(nullptr);
    if (g_pGui->getYScrZWidget() == pitchBar)
        g_pGui->setYScrZWidget(nullptr);
}

class PlaneHost : public QWidget
{
public:
    // A plane of about width x height pixels (the bars take their own room beside it).
    explicit PlaneHost(int width = 800, int height = 500)
    {
        makeBars(timeBar, pitchBar);
        syncBars();

        plane = new ActionWidget;
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        grid->addWidget(plane, 0, 0);
        grid->addWidget(pitchBar, 0, 1);
        grid->addWidget(timeBar, 1, 0, 1, 2);
        resize(width + pitchBar->sizeHint().width(), height + timeBar->sizeHint().height());

        ActionWidget* p = plane;
        connect(timeBar, &ScrollZoomWidget::si_update, p, &ActionWidget::on_scrollZoomUpdate);
        connect(pitchBar, &ScrollZoomWidget::si_update, p, &ActionWidget::on_scrollZoomUpdate);
        CKernel* k = g_pKernel;
        connect(k, &CKernel::si_docUpdate, p, [this] {
            syncBars();
            plane->on_update();
        });
        connect(k, &CKernel::si_docSongSampleUpdate, p, &ActionWidget::on_songSampleUpdate);
        connect(k, &CKernel::si_docRecogSettUpdate, p, &ActionWidget::on_recogSettUpdate);
        connect(k, &CKernel::si_docRatingSettUpdate, p, &ActionWidget::on_ratingSettUpdate);
        connect(k, &CKernel::si_docDisplaySettUpdate, p, &ActionWidget::on_displaySettUpdate);
        connect(k, &CKernel::si_docSoundSettUpdate, p, &ActionWidget::on_soundSettUpdate);
        connect(k, &CKernel::si_docNoteSettUpdate, p, &ActionWidget::on_noteSettUpdate);
        connect(k, &CKernel::si_spToneRatingUpdate, p, &ActionWidget::on_spToneRatingUpdate);
        connect(k, &CKernel::si_playCursorUpdate, p, &ActionWidget::on_playCursorUpdate);
        connect(k, &CKernel::si_playStartUpdate, p, &ActionWidget::on_playStartUpdate);
        connect(k, &CKernel::si_mouseCursorUpdate, p, &ActionWidget::on_mouseCursorUpdate);
        connect(k, &CKernel::si_clavMarkPitchUpdate, p, &ActionWidget::on_clavMarkPitchUpdate);
        connect(k, &CKernel::si_areaUpdate, p, &ActionWidget::on_areaUpdate);
        connect(k, &CKernel::si_soundStateUpdate, p, &ActionWidget::on_soundStateUpdate);
    }

    ~PlaneHost() override
    {
        // The plane goes with the children and clears its own entry.
        releaseBars(timeBar, pitchBar);
    }

    // The bars' total ranges and windows from the document's current practice mode.
    void syncBars()
    {
        const CSongDoc& doc = *g_pKernel->getSongDoc();
        const int mode = doc.getPractMode();
        const CViewSettings& view = doc.getViewSett();
        const CRecogSettings& recog = doc.getRecogSett();
        timeBar->setTotalX(0.0, doc.getDuration(mode), false);
        timeBar->setStartZoomF(view.timeX1[mode], view.timeZoom[mode]);
        pitchBar->setTotalX(recog.pitchMax + 0.5, recog.pitchMin - 0.5, true);
        pitchBar->setCenterZoomF(view.pitchCenter[mode], view.pitchZoom[mode]);
    }

    ActionWidget* plane = nullptr;
    ScrollZoomWidget* timeBar = nullptr;
    ScrollZoomWidget* pitchBar = nullptr;
};

} // namespace planehost
