#pragma once

// The overtone window's tests and benchmark: a kernel without sound devices (or with the
// fake sound threads, for the keyboard's sound), a free-practice take sung through the
// kernel's own curve computation, and the window with the kernel's signals wired to its
// slots the way the GUI controller passes them on.

#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "kernel/CViewSettings.h"
#include "panels/OvertoneWidget.h"

#include <QObject>
#include <QWidget>

#include <memory>
#include <vector>

namespace overtonefixture {

// The amplitudes of a voice with a strong fundamental and falling overtones up to the
// given count, of the size the recogniser measures for a loud voice: 0.02 / k, every
// fourth one weaker (at the default zoom the fundamental reaches 70 % of the height).
inline std::vector<float> voiceAmplitudes(int count)
{
    std::vector<float> amps;
    for (int k = 1; k <= count; ++k)
        amps.push_back(float(0.02 / k * (k % 4 == 0 ? 0.4 : 1.0)));
    return amps;
}

// Writes the frames of the current take of the mode between two times as the recorder
// writes recognised pitch with its overtone amplitudes, then lets the kernel compute the
// curve. The take's other frames stay as they were.
inline void sing(CKernel& kernel, int mode, double start, double end, double pitch,
                 const std::vector<float>& amps)
{
    CSongDoc& doc = *kernel.getSongDoc();
    const int take = doc.getCurrRecIndex(mode);
    CRecording& rec = *doc.getRec(mode, take);
    for (size_t i = 0; i < rec.frames.size(); ++i) {
        const double t = CKernel::pitchIndToTime(int(i));
        if (t < start || t >= end)
            continue;
        rec.setRawPitch(int(i), pitch);
        CPitchFrame& f = rec.frames[i];
        f.toneAboveThr = true;
        f.level = 0.3f;
        f.toneLevel = 0.25f;
        f.otAmps = amps;
    }
    kernel.calcRecPitchCurve(mode, take);
}

// Overtone settings of the document's view state, changed by edit.
template<class Edit>
void editViewSett(CKernel& kernel, Edit edit)
{
    CViewSettings sett = kernel.getSongDoc()->getViewSett();
    edit(sett);
    kernel.getSongDoc()->setViewSett(sett);
}

// The services of a kernel without views.
inline CPlainGuiServices& plainServices()
{
    static CPlainGuiServices services;
    return services;
}

// What each overtone test holds: the kernel, and a shown host for its windows (a parent
// without a layout, as a dock holds a window, but free to make one narrower than its
// layout's minimum).
struct Session
{
    bool start()
    {
        kernel = std::make_unique<CKernel>();
        kernel->setGuiServices(&plainServices());
        return kernel->init();
    }
    // A new document and a new host, shown.
    void reset()
    {
        kernel->setGuiServices(&plainServices());
        kernel->newDoc();
        host = std::make_unique<QWidget>();
        host->resize(1000, 600);
        host->show();
    }
    OvertoneWidget* openWindow(QSize size)
    {
        auto* w = new OvertoneWidget(host.get());
        w->resize(size);
        w->show();
        return w;
    }
    CSongDoc& doc() { return *kernel->getSongDoc(); }

    std::unique_ptr<CKernel> kernel;
    std::unique_ptr<QWidget> host;
};

// The kernel signals the window listens to, passed on as the GUI controller does, and its
// view state stored before every rebuild; on destruction the kernel gets services without
// views back.
class Wiring : public CGuiServices
{
public:
    Wiring(CKernel& kernel, OvertoneWidget& window) : m_kernel(kernel), m_window(window)
    {
        kernel.setGuiServices(this);
        QObject::connect(&kernel, &CKernel::si_docUpdate, &window, &OvertoneWidget::on_update);
        QObject::connect(&kernel, &CKernel::si_docRecogSettUpdate, &window,
                         &OvertoneWidget::on_recogSettUpdate);
        QObject::connect(&kernel, &CKernel::si_docClavSettUpdate, &window,
                         &OvertoneWidget::on_clavSettUpdate);
        QObject::connect(&kernel, &CKernel::si_mouseCursorUpdate, &window,
                         &OvertoneWidget::on_mouseCursorUpdate);
        QObject::connect(&kernel, &CKernel::si_playCursorUpdate, &window,
                         &OvertoneWidget::on_playCursorUpdate);
        QObject::connect(&kernel, &CKernel::si_clavMarkPitchUpdate, &window,
                         &OvertoneWidget::on_clavMarkPitchUpdate);
        QObject::connect(&kernel, &CKernel::si_clavReset, &window, &OvertoneWidget::on_clavReset);
    }
    void storeViewState(CViewSettings& sett, int mode) override
    {
        m_window.storeViewState(sett, mode);
    }
    void showHelp(const QString&) override {}
    ~Wiring() override { m_kernel.setGuiServices(&plainServices()); }
    Wiring(const Wiring&) = delete;
    Wiring& operator=(const Wiring&) = delete;

private:
    CKernel& m_kernel;
    OvertoneWidget& m_window;
};

} // namespace overtonefixture
