#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

class CMidiSynthStream;
struct _fluid_hashtable_t;
struct _fluid_synth_t;

// The program's own General MIDI synth, the first MIDI output port: FluidSynth playing
// the General MIDI SoundFont, heard through a PulseAudio stream of its own
// (CMidiSynthStream), or rendered into buffers by the caller when it is opened without
// sound output.
class CMidiSynthPort
{
    Q_DECLARE_TR_FUNCTIONS(CMidiSynthPort)

public:
    // The name under which the port is listed and chosen.
    static QString getPortName();
    // The SoundFont played (the General MIDI set of the system unless replaced).
    static QString getSoundFontPath();
    // Replaces the SoundFont of ports opened later (empty: back to the system's).
    static void setSoundFontPath(const QString& path);

    CMidiSynthPort();
    ~CMidiSynthPort();
    CMidiSynthPort(const CMidiSynthPort&) = delete;
    CMidiSynthPort& operator=(const CMidiSynthPort&) = delete;

    // Loads the SoundFont and, withSound, starts the sound output. False with the reason
    // in *error. A port closed before leaves its synth with the SoundFont loaded, and the
    // next port that opens with that SoundFont takes it over, reset, instead of loading the
    // file again.
    bool open(bool withSound, QString* error);
    void close();
    // How many times a port of this process has loaded its SoundFont from the file.
    static int getSoundFontLoads();
    bool isOpen() const { return m_synth != nullptr; }
    int getSampleRate() const { return m_sampleRate; }

    // Plays one channel message (2 or 3 bytes, status 0x80..0xEF).
    void sendMessage(const std::vector<unsigned char>& message);
    // Renders the next frames into both channels (only without sound output).
    void render(int frames, std::vector<float>& left, std::vector<float>& right);
    // The sound output while it plays, else null.
    CMidiSynthStream* getStream() const { return m_stream.get(); }

private:
    // Takes the synth a port left with that SoundFont, reset; false when there is none.
    bool takeSpare(const QString& soundFont);

    _fluid_hashtable_t* m_settings = nullptr;
    _fluid_synth_t* m_synth = nullptr;
    QString m_soundFont; // the SoundFont m_synth holds
    std::unique_ptr<CMidiSynthStream> m_stream;
    int m_sampleRate = 44100;
};
