#pragma once

// The record streams that the PulseAudio server of the test run opens, as its events report
// them to a client of the test's own. The server sends its events in the order in which
// they happen, but when they come depends on the machine: a test asks about the streams
// between two markers, record streams of the client's own whose events it waits for. Once
// a marker's events came, every earlier event has come too.

#include "support/pulseclient.h"

#include <QString>

#include <pulse/pulseaudio.h>

#include <vector>

class CRecordStreamEvents
{
public:
    // Connects to the default server and subscribes to the events of its record streams;
    // true once the server has confirmed the subscription, false with the reason otherwise.
    bool start(QString* why)
    {
        if (!m_client.start("quorilo-test-events", why))
            return false;
        pa_context* context = m_client.context();
        int subscribed = 0;
        const bool answered = m_client.run(
            [&] {
                pa_context_set_subscribe_callback(context, &CRecordStreamEvents::onEvent, this);
                return pa_context_subscribe(
                    context, PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT,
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
        const pa_sample_spec spec{PA_SAMPLE_S16LE, 22050, 1};
        pa_stream* stream = m_client.locked([&] {
            pa_stream* s = pa_stream_new(m_client.context(), "quorilo-test-marker", &spec, nullptr);
            if (s && pa_stream_connect_record(s, nullptr, nullptr, PA_STREAM_NOFLAGS) != 0) {
                pa_stream_unref(s);
                s = nullptr;
            }
            return s;
        });
        if (!stream) {
            *why = "the marker's record stream does not open";
            return -1;
        }
        const bool settled = m_client.waitUntil(
            [stream] {
                const pa_stream_state_t state = pa_stream_get_state(stream);
                return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
            },
            "the marker's record stream", why);
        const int index = m_client.locked([stream] {
            const int i = pa_stream_get_state(stream) == PA_STREAM_READY
                              ? int(pa_stream_get_index(stream))
                              : -1;
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
            return i;
        });
        if (index < 0) {
            if (settled)
                *why = "the marker's record stream does not open";
            return -1;
        }
        const auto reported = [this, index] {
            for (const Event& e : m_events)
                if (e.index == uint32_t(index) && !e.opened)
                    return true;
            return false;
        };
        return m_client.waitUntil(reported, "the report of the marker's record stream", why) ? index
                                                                                             : -1;
    }

    // The record streams opened after the marker `from` and before the marker `to`.
    std::vector<uint32_t> openedBetween(int from, int to) const
    {
        return m_client.locked([&] {
            std::vector<uint32_t> opened;
            bool between = false;
            for (const Event& e : m_events) {
                if (e.opened && e.index == uint32_t(from))
                    between = true;
                else if (e.opened && e.index == uint32_t(to))
                    between = false;
                else if (e.opened && between)
                    opened.push_back(e.index);
            }
            return opened;
        });
    }

    // The name of the source that an open record stream records; empty when it is gone.
    QString sourceOf(uint32_t stream)
    {
        pa_context* context = m_client.context();
        QString why;
        uint32_t source = PA_INVALID_INDEX;
        m_client.run(
            [&] {
                return pa_context_get_source_output_info(
                    context, stream,
                    [](pa_context*, const pa_source_output_info* info, int eol, void* s) {
                        if (!eol && info)
                            *static_cast<uint32_t*>(s) = info->source;
                    },
                    &source);
            },
            "the sound server's answer", &why);
        QString name;
        if (source != PA_INVALID_INDEX)
            m_client.run(
                [&] {
                    return pa_context_get_source_info_by_index(
                        context, source,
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

    static void onEvent(pa_context*, pa_subscription_event_type_t type, uint32_t index, void* self)
    {
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_REMOVE)
            static_cast<CRecordStreamEvents*>(self)->m_events.push_back(
                {kind == PA_SUBSCRIPTION_EVENT_NEW, index});
    }

    std::vector<Event> m_events; // guarded by the client's lock
    // Last, so that it ends first: its main loop writes m_events.
    CPulseClient m_client;
};
