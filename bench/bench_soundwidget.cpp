// The sound mixer panel while the user drags a volume slider: every value step sends one
// sound-settings record to the kernel, whose announcement redraws the whole panel from the
// document (16 voice rows, 17 instrument menus, the interval lists). Time per step of a
// 200-step drag of a voice's volume, without and with the event loop's repaint that follows;
// the goal is below 5 ms per step.
#include "foundation/VolumeSlider.h"
#include "kernel/CGuiServices.h"
#include "kernel/CKernel.h"
#include "panels/SoundWidget.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kVoices = 16;
constexpr int kSteps = 200;

CKernel* s_kernel = nullptr;

// Score mode over a template of 16 voices, each with its own program, one of them with
// chords, every section of the panel folded open.
void makeDocument()
{
    CSongTemplate t;
    for (int i = 0; i < kVoices; ++i) {
        t.voiceNames.push_back(QStringLiteral("Stimme %1").arg(i + 1));
        t.voiceChannels.push_back(i);
        CMidiSample note;
        note.program = quint8(i * 7);
        note.notes.emplace_back(quint8(60 + i), quint8(90), 1);
        CMidiSampleMap map;
        map.addSample(0.0, note);
        map.addSample(4.0, CMidiSample());
        t.voiceMaps.push_back(map);
        t.voiceLyrics.emplace_back();
        t.voicePartCounts.push_back(i == 0 ? 3 : 1);
        t.voiceStaffIdA.push_back(0);
        t.voiceStaffIdB.push_back(0);
        t.voiceStaffTransp.push_back(0);
    }
    CSongDoc& doc = *s_kernel->getSongDoc();
    doc.setTemplate(t, 0, 1);
    doc.setDuration(CSongDoc::modeSpec, 8.0);
    doc.setPractMode(CSongDoc::modeSpec);
    CViewSettings view = doc.getViewSett();
    for (bool& open : view.soundPanelExpanded)
        open = true;
    doc.setViewSett(view);
}

struct Panel
{
    std::unique_ptr<SoundWidget> panel = std::make_unique<SoundWidget>();
    VolumeSlider* slider = nullptr;

    Panel()
    {
        // What the GUI controller does with the kernel's announcement.
        QObject::connect(s_kernel, &CKernel::si_docSoundSettUpdate, panel.get(),
                         &SoundWidget::on_soundSettUpdate);
        slider = panel->findChild<VolumeSlider*>(QStringLiteral("slVoice3"));
        panel->show();
        QCoreApplication::processEvents();
    }
};

// One drag of 200 steps, up and down through the slider's range.
template<bool repaint>
void BM_VolumeDrag(benchmark::State& state)
{
    Panel p;
    int v = 0;
    int dir = 1;
    double ms = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            if (v + dir < 0 || v + dir > 200)
                dir = -dir;
            v += dir;
            p.slider->setValue(v);
            if (repaint)
                QCoreApplication::processEvents();
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
    }
    // Wall-clock milliseconds per step, the figure the goal of 5 ms is about.
    state.counters["ms_per_step"] =
        benchmark::Counter(ms / kSteps, benchmark::Counter::kAvgIterations);
}
BENCHMARK_TEMPLATE(BM_VolumeDrag, false)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_VolumeDrag, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CPlainGuiServices gui;
    CKernel kernel;
    kernel.setGuiServices(&gui);
    kernel.init();
    s_kernel = &kernel;
    makeDocument();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
