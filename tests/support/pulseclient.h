#pragma once

// A client of the test's own on the default PulseAudio server, with libpulse's threaded main
// loop: the tests ask the server directly what it did. Every wait on the server lies far
// beyond what a busy machine needs and handles the test's events meanwhile; a wait that runs
// out says that the machine was too slow.

#include <QString>
#include <QTest>

#include <pulse/pulseaudio.h>

class CPulseClient
{
public:
    static constexpr int kWaitMs = 60000;

    CPulseClient() = default;
    ~CPulseClient()
    {
        if (m_loop)
            pa_threaded_mainloop_stop(m_loop);
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
    }
    CPulseClient(const CPulseClient&) = delete;
    CPulseClient& operator=(const CPulseClient&) = delete;

    // Connects under that client name; false with the reason.
    bool start(const char* name, QString* why)
    {
        m_loop = pa_threaded_mainloop_new();
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), name);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0
            || pa_threaded_mainloop_start(m_loop) < 0) {
            *why = "cannot connect to the sound server";
            return false;
        }
        if (!waitUntil(
                [this] {
                    const pa_context_state_t state = pa_context_get_state(m_context);
                    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
                },
                "the connection to the sound server", why))
            return false;
        if (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
            *why = "the sound server refuses the connection";
            return false;
        }
        return true;
    }

    pa_context* context() const { return m_context; }

    // Runs f under the main loop's lock (every call into libpulse is made so) and returns
    // what it returns.
    template<typename F>
    auto locked(F f) const
    {
        pa_threaded_mainloop_lock(m_loop);
        struct Unlock
        {
            pa_threaded_mainloop* loop;
            ~Unlock() { pa_threaded_mainloop_unlock(loop); }
        } unlock{m_loop};
        return f();
    }

    // Waits until done (asked under the lock) holds; false with a reason that names what
    // did not come.
    template<typename Done>
    bool waitUntil(Done done, const char* what, QString* why) const
    {
        if (QTest::qWaitFor([&] { return locked(done); }, kWaitMs))
            return true;
        *why = QString("%1 did not come within %2 s: the machine was too slow")
                   .arg(what)
                   .arg(kWaitMs / 1000);
        return false;
    }

    // Starts an operation (under the lock) and waits until it has ended; false with the
    // reason. An operation that did not end is cancelled: its callback no longer runs.
    template<typename Start>
    bool run(Start start, const char* what, QString* why) const
    {
        pa_operation* operation = locked(start);
        if (!operation) {
            *why = QString("%1 cannot be asked for").arg(what);
            return false;
        }
        const bool ended = waitUntil(
            [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, what,
            why);
        locked([operation, ended] {
            if (!ended)
                pa_operation_cancel(operation);
            pa_operation_unref(operation);
        });
        return ended;
    }

private:
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
};
