#pragma once

// A MIDI input port on the JACK test server that records what arrives: the sink that the
// device tests send to. JACK delivers per period (about 5 ms), so a test waits for the
// number of messages it expects, or for a marker that the sink sends itself after them. The sink reads RtMidi's input queue: its JACK callback
// path can hand over a message that the next one already overwrites.

#include "midi/CMidiOut.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <memory>
#include <vector>

class CJackSink
{
public:
    using Message = std::vector<quint8>;

    // Opens the virtual port `port` under a client name unique to this process.
    explicit CJackSink(const QString& port) : m_port(port)
    {
        try {
            const std::string client =
                QString("quorilo-sink-%1").arg(QCoreApplication::applicationPid()).toStdString();
            m_in = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, client, 16384);
            m_in->ignoreTypes(false, false, false);
            m_in->openVirtualPort(port.toStdString());
        } catch (const RtMidiError& e) {
            m_error = QString::fromLocal8Bit(e.what());
            m_in.reset();
        }
    }

    // The name under which CMidiOut lists the port; empty when the JACK server cannot be
    // reached (the test must then fail).
    QString portName() const
    {
        if (!m_in)
            return QString();
        CMidiOut out;
        for (const QString& name : out.getPortNames())
            if (name.endsWith(":" + m_port) && name.contains("quorilo-sink"))
                return name;
        return QString();
    }
    QString error() const { return m_error; }

    // Waits until at least count messages have arrived (at most timeout seconds) and
    // returns all that arrived, leaving none behind. The bound is far beyond what a busy
    // machine needs to deliver a message, so that a shortfall means the messages are lost;
    // it says so on the log.
    std::vector<Message> take(size_t count, double timeout = kWaitSecs)
    {
        QElapsedTimer timer;
        timer.start();
        while (size() < count && timer.elapsed() < timeout * 1000)
            QTest::qWait(5);
        if (size() < count)
            qWarning("CJackSink: %d of %d messages within %.0f s: lost, or the machine was too "
                     "slow to deliver them",
                     int(m_messages.size()), int(count), timeout);
        std::vector<Message> out;
        out.swap(m_messages);
        return out;
    }
    // Everything that arrived before a marker that the sink sends to its own port now,
    // leaving none behind: what a closed port or one idle since has sent. Waits for the
    // marker at most timeout seconds (then returns what came, the marker missing).
    std::vector<Message> takeUntilMarker(double timeout = kWaitSecs)
    {
        if (!m_marker) {
            m_marker = std::make_unique<CMidiOut>();
            m_marker->setDeviceName(portName());
            if (!m_marker->open())
                return take(0);
            // The port's opening burst goes before everything else.
            take(32, timeout);
            m_messages.clear();
        }
        const Message marker = kMarker;
        m_marker->send(marker);
        QElapsedTimer timer;
        timer.start();
        std::vector<Message> out;
        for (;;) {
            size();
            const auto at = std::find(m_messages.begin(), m_messages.end(), marker);
            if (at != m_messages.end()) {
                out.assign(m_messages.begin(), at);
                m_messages.clear();
                return out;
            }
            if (timer.elapsed() >= timeout * 1000) {
                qWarning("CJackSink: the marker did not come back within %.0f s: the machine "
                         "was too slow, or the port lost it",
                         timeout);
                return take(0);
            }
            QTest::qWait(5);
        }
    }
    // The number of messages that arrived and were not taken yet.
    size_t size()
    {
        std::vector<unsigned char> m;
        while (m_in) {
            m_in->getMessage(&m);
            if (m.empty())
                break;
            m_messages.emplace_back(m.begin(), m.end());
        }
        return m_messages.size();
    }

    // "B0 07 50, ..." for a failure message.
    static QByteArray show(const std::vector<Message>& messages)
    {
        QByteArrayList parts;
        for (const Message& m : messages)
            parts << QByteArray(reinterpret_cast<const char*>(m.data()), int(m.size())).toHex(' ');
        return parts.join(", ");
    }

    // How long a test waits for messages that are due: a message takes a JACK period
    // (about 5 ms) on an idle machine and up to seconds on a busy one.
    static constexpr double kWaitSecs = 30.0;

private:
    // A message no test sends (polyphonic aftertouch on channel 16).
    static inline const Message kMarker = {0xAF, 0x7F, 0x7F};

    QString m_port;
    QString m_error;
    std::unique_ptr<RtMidiIn> m_in;
    std::vector<Message> m_messages;
    std::unique_ptr<CMidiOut> m_marker; // sends the marker to the sink's own port
};
