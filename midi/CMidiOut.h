#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

class CMidiSynthPort;
class RtMidiOut;

// The only road to a MIDI output device: finds a port by its name, opens it and sends
// channel messages that it builds and checks itself. The ports are the program's own
// General MIDI synth first, then those of the system's MIDI back end (ALSA, or JACK when
// ALSA is not there). Failures return false and leave a translated text; nothing is
// thrown. One thread uses an instance.
class CMidiOut
{
    Q_DECLARE_TR_FUNCTIONS(CMidiOut)

public:
    CMidiOut();
    virtual ~CMidiOut();
    CMidiOut(const CMidiOut&) = delete;
    CMidiOut& operator=(const CMidiOut&) = delete;

    // The port to open at the next open(); empty means the first port.
    void setDeviceName(const QString& name) { m_deviceName = name; }
    QString getDeviceName() const { return m_deviceName; }
    // The port names, freshly listed.
    QStringList getPortNames();

    bool open();
    // Silences the channels that played notes, then closes the port.
    void close();
    bool isOpen() const { return m_open; }
    // The text of the last failure (a later success keeps it).
    QString getErrorText() const { return m_errorText; }

    // Checks and sends one channel message of 2 or 3 bytes; data bytes above 127 become 127.
    bool send(const std::vector<quint8>& message);

    // Channels are clamped to 0..15 and 7-bit values to 0..127.
    bool sendVolume(int channel, int value);
    bool sendExpression(int channel, int value);
    bool sendPan(int channel, int value);
    bool sendAllSoundOff(int channel);
    bool sendProgram(int channel, int program);
    // Velocity 0 sends a note-off.
    bool sendNote(int channel, int pitch, int velocity);
    // 0..16383, 8192 the centre.
    bool sendPitchBend(int channel, int value);
    // Registered parameter 0 (coarse only).
    bool sendBendRange(int channel, int semitones);
    // Registered parameters 1 and 2, in steps of 1/64 semitone.
    bool sendTuning(int channel, double semitones);

    // The bytes handed to ports since this object was made.
    qint64 getSentBytes() const { return m_sentBytes; }

    // The internal synth while it is the open port, else null.
    CMidiSynthPort* getSynthPort() const;

    // While *flag is set (the thread that uses this object was given up because its server
    // stopped answering), close leaves the system client alive instead of tearing it down:
    // the server may just be resuming, and tearing a JACK client down then races with the
    // MIDI library's process callback. Such a client lives until the process ends.
    void setLeaveClientFlag(const std::atomic<bool>* flag) { m_leaveClient = flag; }

    // Test seams for the whole process: whether the internal synth and the system's ports
    // are listed, and whether the internal synth sounds (without sound it only renders
    // what getSynthPort()->render asks for).
    static void setInternalSynthListed(bool listed);
    static void setSystemPortsListed(bool listed);
    static void setInternalSynthSound(bool sound);

private:
    void refreshPortList();
    bool ensureOpen();
    bool sendAll(const std::vector<std::vector<quint8>>& messages);

    QString m_deviceName;
    QStringList m_portNames;
    int m_defaultVolume = 80;
    int m_defaultExpression = 127;
    bool m_open = false;
    std::unique_ptr<RtMidiOut> m_client;
    QString m_errorText;
    // Whether the internal synth heads the port list, and is the open port.
    bool m_synthListed = false;
    std::unique_ptr<CMidiSynthPort> m_synth;
    // Channels that got a note-on since the port opened: silenced when it closes.
    quint16 m_usedChannels = 0;
    qint64 m_sentBytes = 0;
    const std::atomic<bool>* m_leaveClient = nullptr;
};
