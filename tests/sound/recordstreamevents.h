#pragma once

// The record streams that the PulseAudio server of the test run opens, as its events report
// them to a client of the test's own. The server sends its events in the order in which
// they happen, but when they come depends on the machine: a test asks about the streams
// between two markers, record streams of the client's own whose events it waits for. Once
// a marker's events came, every earlier event has come too.

#include <QString>
#include <QTest>

#include <pulse/pulseaudio.h>

#include <vector>

class CRecordStreamEvents
{
public:
    CRecordStreamEvents() = default;
    ~CRecordStreamEvents()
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
    CRecordStreamEvents(const CRecordStreamEvents&) = delete;
    CRecordStreamEvents& operator=(const CRecordStreamEvents&) = delete;

    // Connects to the default server and subscribes to the events of its record streams;
    // true once the server has confirmed the subscription, false with the reason otherwise.
    bool start(QString* why)
    {
        m_loop = pa_threaded_mainloop_new();
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "quorilo-test-events");
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0
            || pa_threaded_mainloop_start(m_loop) < 0) {
            *why = "cannot connect to the sound server";
            return false;
        }
        if (!waitUntil(
                [this] {
                    return !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))
                           || pa_context_get_state(m_context) == PA_CONTEXT_READY;
                },
                "the connection to the sound server", why))
            return false;
        if (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
            *why = "the sound server refuses the connection";
            return false;
        }
        int subscribed = 0;
        const bool answered = run(
            [&] {
                pa_context_set_subscribe_callback(m_context, &CRecordStreamEvents::onEvent, this);
                return pa_context_subscribe(
                    m_context, PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT,
                    [](pa_context*, int success, void* s) { *static_cast<int*>(s) = success; },
                    &subscribed);
            },
            "the subscription to the sound server's events", why);
        if (answered && !subscribed)
            *why = "the sound server refuses the subscription to its events";
        return answered && subscribed;
    }

    // Opens and closes a record stream of its own on the default source and waits until
    // its end has been reported; its index, or -1 with the reason.
    int mark(QString* why)
    {
        pa_sample_spec spec{PA_SAMPLE_S16LE, 22050, 1};
        pa_threaded_mainloop_lock(m_loop);
        pa_stream* stream = pa_stream_new(m_context, "quorilo-test-marker", &spec, nullptr);
        const bool connecting =
            stream && pa_stream_connect_record(stream, nullptr, nullptr, PA_STREAM_NOFLAGS) == 0;
        pa_threaded_mainloop_unlock(m_loop);
        int index = -1;
        if (connecting
            && waitUntil(
                [stream] {
                    const pa_stream_state_t state = pa_stream_get_state(stream);
                    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
                },
                "the marker's record stream", why)) {
            pa_threaded_mainloop_lock(m_loop);
            if (pa_stream_get_state(stream) == PA_STREAM_READY)
                index = int(pa_stream_get_index(stream));
            pa_stream_disconnect(stream);
            pa_threaded_mainloop_unlock(m_loop);
        }
        if (stream) {
            pa_threaded_mainloop_lock(m_loop);
            pa_stream_unref(stream);
            pa_threaded_mainloop_unlock(m_loop);
        }
        if (index < 0) {
            if (why->isEmpty())
                *why = "the marker's record stream does not open";
            return -1;
        }
        const auto reported = [this, index] {
            for (const Event& e : m_events)
                if (e.index == uint32_t(index) && !e.opened)
                    return true;
            return false;
        };
        return waitUntil(reported, "the report of the marker's record stream", why) ? index : -1;
    }

    // The record streams opened after the marker `from` and before the marker `to`.
    std::vector<uint32_t> openedBetween(int from, int to) const
    {
        std::vector<uint32_t> opened;
        bool between = false;
        pa_threaded_mainloop_lock(m_loop);
        for (const Event& e : m_events) {
            if (e.opened && e.index == uint32_t(from))
                between = true;
            else if (e.opened && e.index == uint32_t(to))
                between = false;
            else if (e.opened && between)
                opened.push_back(e.index);
        }
        pa_threaded_mainloop_unlock(m_loop);
        return opened;
    }

    // The name of the source that an open record stream records; empty when it is gone.
    QString sourceOf(uint32_t stream)
    {
        QString why;
        uint32_t source = PA_INVALID_INDEX;
        run(
            [&] {
                return pa_context_get_source_output_info(
                    m_context, stream,
                    [](pa_context*, const pa_source_output_info* info, int eol, void* s) {
                        if (!eol && info)
                            *static_cast<uint32_t*>(s) = info->source;
                    },
                    &source);
            },
            "the sound server's answer", &why);
        QString name;
        if (source != PA_INVALID_INDEX)
            run(
                [&] {
                    return pa_context_get_source_info_by_index(
                        m_context, source,
                        [](pa_context*, const pa_source_info* info, int eol, void* n) {
                            if (!eol && info)
                                *static_cast<QString*>(n) = QString::fromUtf8(info->name);
                        },
                        &name);
                },
                "the sound server's answer", &why);
        return name;
    }

private:
    struct Event
    {
        bool opened; // else closed
        uint32_t index;
    };

    // Every wait on the server lies far beyond what a busy machine needs.
    static constexpr int kWaitMs = 60000;

    static void onEvent(pa_context*, pa_subscription_event_type_t type, uint32_t index, void* self)
    {
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_REMOVE)
            static_cast<CRecordStreamEvents*>(self)->m_events.push_back(
                {kind == PA_SUBSCRIPTION_EVENT_NEW, index});
    }

    // Waits, handling the test's events, until done (asked under the loop's lock) holds;
    // false with a reason that names what did not come.
    template<typename Done>
    bool waitUntil(Done done, const char* what, QString* why) const
    {
        const bool held = QTest::qWaitFor(
            [&] {
                pa_threaded_mainloop_lock(m_loop);
                const bool d = done();
                pa_threaded_mainloop_unlock(m_loop);
                return d;
            },
            kWaitMs);
        if (!held)
            *why = QString("%1 did not come within %2 s: the machine was too slow")
                       .arg(what)
                       .arg(kWaitMs / 1000);
        return held;
    }

    // Starts an operation (under the loop's lock) and waits until it has ended.
    template<typename Start>
    bool run(Start start, const char* what, QString* why)
    {
        pa_threaded_mainloop_lock(m_loop);
        pa_operation* operation = start();
        pa_threaded_mainloop_unlock(m_loop);
        if (!operation) {
            *why = QString("%1 cannot be asked for").arg(what);
            return false;
        }
        const bool ended = waitUntil(
            [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, what,
            why);
        pa_threaded_mainloop_lock(m_loop);
        // An answer that did not come must not reach the caller's variables any more.
        if (!ended)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        pa_threaded_mainloop_unlock(m_loop);
        return ended;
    }

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::vector<Event> m_events; // guarded by the loop's lock
};
