#include "midi/CMidiSynthStream.h"

#include "foundation/CSoundLocker.h"
#include "foundation/CThreadKeeper.h"
#include "foundation/realtimeprio.h"

#include <algorithm>

#include <fluidsynth.h>
#include <pulse/pulseaudio.h>

namespace {

QRecursiveMutex s_hookMutex;
std::function<void()> s_renderHook;

// Two float channels, interleaved.
constexpr size_t kFrameBytes = 2 * sizeof(float);
// The server asks for more in steps of this many seconds at least: notes sent meanwhile
// start at the next step.
constexpr double kStepSecs = 0.006;

} // namespace

void CMidiSynthStream::setRenderHook(std::function<void()> hook)
{
    CSoundLocker lock(&s_hookMutex);
    s_renderHook = std::move(hook);
}

CMidiSynthStream::~CMidiSynthStream()
{
    close();
}

bool CMidiSynthStream::waitReady(const std::function<int()>& state)
{
    int result = 0;
    CThreadKeeper::waitFor(
        [&] {
            pa_threaded_mainloop_lock(m_loop);
            result = state();
            pa_threaded_mainloop_unlock(m_loop);
            return result != 0;
        },
        kConnectSecs, 5);
    return result > 0;
}

bool CMidiSynthStream::open(_fluid_synth_t* synth, int sampleRate, QString* error)
{
    close();
    const auto fail = [this, error] {
        *error = tr("Der interne Synthesizer findet keine Tonausgabe (PulseAudio).");
        close();
        return false;
    };
    m_synth = synth;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return fail();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Quorilo");
    if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0
        || pa_threaded_mainloop_start(m_loop) < 0)
        return fail();
    const bool connected = waitReady([this] {
        const pa_context_state_t s = pa_context_get_state(m_context);
        return s == PA_CONTEXT_READY ? 1 : PA_CONTEXT_IS_GOOD(s) ? 0 : -1;
    });
    if (!connected)
        return fail();

    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_FLOAT32NE;
    spec.rate = uint32_t(std::max(sampleRate, 1));
    spec.channels = 2;
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(kTargetLatencySecs * 1e6), &spec));
    // Never wait for a refill after running empty: the stream keeps the server's time.
    attr.prebuf = 0;
    attr.minreq = uint32_t(pa_usec_to_bytes(pa_usec_t(kStepSecs * 1e6), &spec));
    attr.fragsize = uint32_t(-1);
    pa_threaded_mainloop_lock(m_loop);
    m_stream = pa_stream_new(m_context, "GM-Synthesizer", &spec, nullptr);
    bool started = m_stream != nullptr;
    if (started) {
        pa_stream_set_write_callback(m_stream, &CMidiSynthStream::onWrite, this);
        started = pa_stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY,
                                             nullptr, nullptr)
                  == 0;
    }
    pa_threaded_mainloop_unlock(m_loop);
    if (started)
        started = waitReady([this] {
            const pa_stream_state_t s = pa_stream_get_state(m_stream);
            return s == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(s) ? 0 : -1;
        });
    return started || fail();
}

void CMidiSynthStream::close()
{
    if (m_loop)
        pa_threaded_mainloop_stop(m_loop);
    // The loop's thread has ended: nothing renders any more.
    if (m_stream) {
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop)
        pa_threaded_mainloop_free(m_loop);
    m_stream = nullptr;
    m_context = nullptr;
    m_loop = nullptr;
    m_synth = nullptr;
    m_realtimeAsked = false;
}

double CMidiSynthStream::getServerPosition()
{
    if (!m_stream)
        return -1.0;
    pa_threaded_mainloop_lock(m_loop);
    pa_operation* update = pa_stream_update_timing_info(m_stream, nullptr, nullptr);
    pa_threaded_mainloop_unlock(m_loop);
    if (!update)
        return -1.0;
    const bool answered = waitReady([update] {
        const pa_operation_state_t s = pa_operation_get_state(update);
        return s == PA_OPERATION_DONE ? 1 : s == PA_OPERATION_RUNNING ? 0 : -1;
    });
    pa_threaded_mainloop_lock(m_loop);
    if (!answered)
        pa_operation_cancel(update);
    pa_operation_unref(update);
    const pa_timing_info* info = answered ? pa_stream_get_timing_info(m_stream) : nullptr;
    const double seconds =
        info && !info->read_index_corrupt
            ? double(info->read_index)
                  / double(pa_bytes_per_second(pa_stream_get_sample_spec(m_stream)))
            : -1.0;
    pa_threaded_mainloop_unlock(m_loop);
    return seconds;
}

void CMidiSynthStream::onWrite(pa_stream* stream, size_t bytes, void* self)
{
    auto* me = static_cast<CMidiSynthStream*>(self);
    if (!me->m_realtimeAsked.exchange(true))
        requestRealtimeScheduling();
    {
        std::function<void()> hook;
        {
            CSoundLocker lock(&s_hookMutex);
            hook = s_renderHook;
        }
        if (hook)
            hook();
    }
    bytes -= bytes % kFrameBytes;
    while (bytes > 0) {
        void* data = nullptr;
        size_t length = bytes;
        if (pa_stream_begin_write(stream, &data, &length) < 0 || !data)
            return;
        length = std::min(length, bytes);
        length -= length % kFrameBytes;
        if (length == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        fluid_synth_write_float(me->m_synth, int(length / kFrameBytes), data, 0, 2, data, 1, 2);
        if (pa_stream_write(stream, data, length, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= length;
    }
}
