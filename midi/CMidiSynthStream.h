#pragma once

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <functional>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;
struct _fluid_synth_t;

// The internal synth's playback stream on the PulseAudio server: a thread that renders
// the synth whenever the server asks for more, asking for real-time scheduling as the
// other sound threads do.
//
// The stream keeps the server's time. It plays from the moment it opens and never waits
// for its buffer to fill again after it ran empty: while the render thread is held up on
// a busy machine the server plays silence, drops what arrives too late, and everything
// after plays at its own time. (A stream that waits to be filled again after every gap
// shifts all later sound by the gap, a tenth of a second and more on a loaded machine,
// without the recording knowing of it; the synth library's own driver works that way.)
class CMidiSynthStream
{
    Q_DECLARE_TR_FUNCTIONS(CMidiSynthStream)

public:
    CMidiSynthStream() = default;
    ~CMidiSynthStream();
    CMidiSynthStream(const CMidiSynthStream&) = delete;
    CMidiSynthStream& operator=(const CMidiSynthStream&) = delete;

    // Connects to the default PulseAudio server and starts playing the synth (stereo at
    // sampleRate) into the default sink. A server that does not answer within
    // kConnectSecs counts as missing. False with the reason in *error.
    bool open(_fluid_synth_t* synth, int sampleRate, QString* error);
    // Stops rendering and closes the stream; the synth is no longer touched afterwards.
    void close();
    bool isOpen() const { return m_stream != nullptr; }

    // The stream's position in seconds since it opened, as the server reports it when asked:
    // how much of it the server has taken for its sink (silence in its gaps included; the
    // last of it is still on its way out). Waits for the answer; -1 when none comes within
    // kConnectSecs. (Not libpulse's interpolated stream time, which on a busy machine
    // strays by a tenth of a second and more.)
    double getServerPosition();

    // The latency the stream asks the server for (its buffer plus the sink's).
    static constexpr double kTargetLatencySecs = 0.046;
    // How long open waits for the server's answers.
    static constexpr double kConnectSecs = 5.0;

    // Test seam for the whole process: called on the render thread before each request
    // of the server is rendered (a test holds the thread up in it); empty: none.
    static void setRenderHook(std::function<void()> hook);

private:
    static void onWrite(pa_stream* stream, size_t bytes, void* self);
    // Waits (at most kConnectSecs) until state, asked under the loop's lock, says ready (1)
    // or failed (-1); true when ready.
    bool waitReady(const std::function<int()>& state);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    _fluid_synth_t* m_synth = nullptr;
    std::atomic<bool> m_realtimeAsked{false};
};
