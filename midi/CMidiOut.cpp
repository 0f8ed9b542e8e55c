#include "midi/CMidiOut.h"

#include "foundation/numtools.h"
#include "midi/CMidiSynthPort.h"

#include <QThread>

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> s_synthListed{true};
std::atomic<bool> s_systemListed{true};
std::atomic<bool> s_synthSound{true};

const char* const kClientName = "RtMidi Output Client";
const char* const kPortName = "RtMidi Output";
constexpr unsigned long kJackConnectMs = 50;

int clampChannel(int channel)
{
    return std::clamp(channel, 0, 15);
}

quint8 clamp7(int value)
{
    return quint8(std::clamp(value, 0, 127));
}

QString errorText(const RtMidiError& e)
{
    return QString::fromLocal8Bit(e.what());
}

// A client of the default back end; where that fails (no ALSA sequencer), one of JACK.
std::unique_ptr<RtMidiOut> makeClient()
{
    for (RtMidi::Api api : {RtMidi::UNSPECIFIED, RtMidi::UNIX_JACK}) {
        try {
            return std::make_unique<RtMidiOut>(api, kClientName);
        } catch (const RtMidiError&) {
        }
    }
    return nullptr;
}

} // namespace

void CMidiOut::setInternalSynthListed(bool listed)
{
    s_synthListed = listed;
}

void CMidiOut::setSystemPortsListed(bool listed)
{
    s_systemListed = listed;
}

void CMidiOut::setInternalSynthSound(bool sound)
{
    s_synthSound = sound;
}

CMidiOut::CMidiOut() = default;

CMidiOut::~CMidiOut()
{
    close();
    m_client.reset();
}

QStringList CMidiOut::getPortNames()
{
    refreshPortList();
    return m_portNames;
}

void CMidiOut::refreshPortList()
{
    m_portNames.clear();
    m_synthListed = s_synthListed;
    if (m_synthListed)
        m_portNames.append(CMidiSynthPort::getPortName());
    if (!s_systemListed)
        return;
    if (!m_client)
        m_client = makeClient();
    if (!m_client)
        return;
    try {
        const unsigned count = m_client->getPortCount();
        for (unsigned i = 0; i < count; ++i)
            m_portNames.append(QString::fromLatin1(m_client->getPortName(i).c_str()));
    } catch (const RtMidiError&) {
    }
}

bool CMidiOut::open()
{
    if (m_open)
        close();
    refreshPortList();
    if (m_portNames.isEmpty()) {
        m_errorText =
            tr("Fehler beim Öffnen von Midi-Ausgabegerät: Kein einziges Gerät vorhanden.");
        return false;
    }
    const QString name = m_deviceName.isEmpty() ? m_portNames.first() : m_deviceName;
    const int index = m_portNames.indexOf(name);
    if (index < 0) {
        m_errorText =
            tr("Fehler beim Öffnen von Midi-Ausgabegerät '%1': Gerät nicht vorhanden.").arg(name);
        return false;
    }
    const QString failed = tr("Fehler beim Öffnen von Midi-Ausgabegerät '%1': %2");
    if (m_synthListed && index == 0) {
        auto synth = std::make_unique<CMidiSynthPort>();
        QString why;
        if (!synth->open(s_synthSound, &why)) {
            m_errorText = failed.arg(name, why);
            return false;
        }
        m_synth = std::move(synth);
    } else {
        // A system port is listed only when the client that listed it is there.
        try {
            // RtMidi's JACK back end crashes on a port number beyond its list: the port
            // may have gone since the list was read.
            const unsigned port = unsigned(index - (m_synthListed ? 1 : 0));
            if (port >= m_client->getPortCount()
                || QString::fromLatin1(m_client->getPortName(port).c_str()) != name) {
                m_errorText =
                    tr("Fehler beim Öffnen von Midi-Ausgabegerät '%1': Gerät nicht vorhanden.")
                        .arg(name);
                return false;
            }
            m_client->openPort(port, kPortName);
        } catch (const RtMidiError& e) {
            m_errorText = failed.arg(name, errorText(e));
            return false;
        }
        // JACK makes the new connection at one of its next periods; what is sent before
        // would be lost.
        if (m_client->getCurrentApi() == RtMidi::UNIX_JACK)
            QThread::msleep(kJackConnectMs);
    }
    m_open = true;
    m_usedChannels = 0;
    for (int c = 0; c < 16; ++c)
        sendVolume(c, m_defaultVolume);
    for (int c = 0; c < 16; ++c)
        sendExpression(c, m_defaultExpression);
    return true;
}

void CMidiOut::close()
{
    if (m_open) {
        // Synths keep sounding after the port closes: silence what may still sound.
        for (int c = 0; c < 16; ++c)
            if (m_usedChannels & (1u << c))
                sendAllSoundOff(c);
        // JACK passes on what was sent at one of its next periods: the port must still be
        // there then.
        if (m_client && m_client->getCurrentApi() == RtMidi::UNIX_JACK)
            QThread::msleep(kJackConnectMs);
        if (m_client) {
            // The port goes first: the library's process callback then touches nothing.
            try {
                m_client->closePort();
            } catch (const RtMidiError&) {
            }
            if (m_leaveClient && m_leaveClient->load())
                static_cast<void>(m_client.release()); // left alive on purpose, see header
        }
        m_client.reset();
        m_synth.reset();
    }
    m_open = false;
    m_usedChannels = 0;
}

CMidiSynthPort* CMidiOut::getSynthPort() const
{
    return m_open ? m_synth.get() : nullptr;
}

bool CMidiOut::ensureOpen()
{
    if (m_open)
        return true;
    m_errorText = tr("Fehler: Midi-Ausgabegerät ist nicht geöffnet.");
    return false;
}

bool CMidiOut::send(const std::vector<quint8>& message)
{
    if (!ensureOpen())
        return false;
    if (message.size() < 2 || message.size() > 3) {
        m_errorText = tr("Fehler beim Senden von Midi-Nachricht: Unerlaubte Länge.");
        return false;
    }
    if (message[0] < 0x80 || message[0] > 0xEF) {
        m_errorText = tr("Fehler beim Senden von Midi-Nachricht: Ungültiges Kommando (%1).")
                          .arg(int(message[0]));
        return false;
    }
    std::vector<unsigned char> copy(message.begin(), message.end());
    for (size_t k = 1; k < copy.size(); ++k)
        copy[k] = std::min<unsigned char>(copy[k], 127);
    if (m_synth) {
        m_synth->sendMessage(copy);
    } else {
        try {
            m_client->sendMessage(&copy);
        } catch (const RtMidiError& e) {
            m_errorText = tr("Fehler beim Senden von Midi-Nachricht: %1").arg(errorText(e));
            return false;
        }
    }
    m_sentBytes += qint64(copy.size());
    if ((copy[0] >> 4) == 9 && copy.size() == 3 && copy[2] > 0)
        m_usedChannels |= quint16(1u << (copy[0] & 0x0F));
    return true;
}

bool CMidiOut::sendAll(const std::vector<std::vector<quint8>>& messages)
{
    if (!ensureOpen())
        return false;
    for (const auto& m : messages)
        if (!send(m))
            return false;
    return true;
}

bool CMidiOut::sendVolume(int channel, int value)
{
    return sendAll({{quint8(0xB0 + clampChannel(channel)), 7, clamp7(value)}});
}

bool CMidiOut::sendExpression(int channel, int value)
{
    return sendAll({{quint8(0xB0 + clampChannel(channel)), 11, clamp7(value)}});
}

bool CMidiOut::sendPan(int channel, int value)
{
    return sendAll({{quint8(0xB0 + clampChannel(channel)), 10, clamp7(value)}});
}

bool CMidiOut::sendAllSoundOff(int channel)
{
    return sendAll({{quint8(0xB0 + clampChannel(channel)), 120, 0}});
}

bool CMidiOut::sendProgram(int channel, int program)
{
    return sendAll({{quint8(0xC0 + clampChannel(channel)), clamp7(program)}});
}

bool CMidiOut::sendNote(int channel, int pitch, int velocity)
{
    const int ch = clampChannel(channel);
    const quint8 v = clamp7(velocity);
    return sendAll({{quint8((v > 0 ? 0x90 : 0x80) + ch), clamp7(pitch), v}});
}

bool CMidiOut::sendPitchBend(int channel, int value)
{
    const quint8 status = quint8(0xE0 + clampChannel(channel));
    if (value > 16382)
        return sendAll({{status, 127, 127}});
    if (value <= 0)
        return sendAll({{status, 0, 0}});
    return sendAll({{status, quint8(value & 0x7F), quint8(value >> 7)}});
}

bool CMidiOut::sendBendRange(int channel, int semitones)
{
    const quint8 cc = quint8(0xB0 + clampChannel(channel));
    return sendAll({{cc, 101, 0}, {cc, 100, 0}, {cc, 6, clamp7(semitones)}});
}

bool CMidiOut::sendTuning(int channel, double semitones)
{
    // In 1/64 semitone; 64-bit, so that clamped extremes cannot overflow.
    const qint64 t = roundToInt(semitones * 64.0);
    const qint64 coarse = t > 0 ? (t + 32) / 64 : (t - 32) / 64;
    const qint64 fine = t - 64 * coarse;
    const quint8 cc = quint8(0xB0 + clampChannel(channel));
    return sendAll({{cc, 101, 0},
                    {cc, 100, 1},
                    {cc, 6, quint8(std::clamp<qint64>(fine, -64, 63) + 64)},
                    {cc, 101, 0},
                    {cc, 100, 2},
                    {cc, 6, quint8(std::clamp<qint64>(coarse, -64, 63) + 64)}});
}
