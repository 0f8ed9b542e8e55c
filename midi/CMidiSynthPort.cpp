#include "midi/CMidiSynthPort.h"

#include "foundation/CSoundLocker.h"
#include "midi/CMidiSynthStream.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include <fluidsynth.h>

namespace {

const char* const kSystemSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
// A synth taken over is rendered silent in blocks of 0.1 s until below this (-100 dB), for
// at most that many blocks.
constexpr float kQuietPeak = 1e-5f;
constexpr int kMaxQuietBlocks = 100;

QRecursiveMutex s_soundFontMutex;
QString s_soundFontPath;

// The synth of the port closed last, with its SoundFont loaded: the next port that opens
// with the same SoundFont takes it instead of loading the file again, which takes well over
// a second for the General MIDI set. The program closes its MIDI output only for the sound
// set-up, whose engine opens the same port, and reopens it when the set-up ends: both
// reopenings are then prompt. At most one synth waits so.
struct SpareSynth
{
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    QString soundFont;
    int sampleRate = 0;
};

void deleteSynth(fluid_settings_t* settings, fluid_synth_t* synth)
{
    if (synth)
        delete_fluid_synth(synth);
    if (settings)
        delete_fluid_settings(settings);
}

struct SpareHolder
{
    ~SpareHolder() { deleteSynth(spare.settings, spare.synth); }
    SpareSynth spare;
};

QRecursiveMutex s_spareMutex;
SpareHolder s_spare;
std::atomic<int> s_soundFontLoads{0};

} // namespace

QString CMidiSynthPort::getPortName()
{
    return QStringLiteral("Quorilo GM-Synthesizer");
}

QString CMidiSynthPort::getSoundFontPath()
{
    CSoundLocker lock(&s_soundFontMutex);
    return s_soundFontPath.isEmpty() ? QString::fromLatin1(kSystemSoundFont) : s_soundFontPath;
}

void CMidiSynthPort::setSoundFontPath(const QString& path)
{
    CSoundLocker lock(&s_soundFontMutex);
    s_soundFontPath = path;
}

CMidiSynthPort::CMidiSynthPort() = default;

CMidiSynthPort::~CMidiSynthPort()
{
    close();
}

bool CMidiSynthPort::open(bool withSound, QString* error)
{
    close();
    const QString soundFont = getSoundFontPath();
    if (!QFileInfo(soundFont).isFile()) {
        *error = tr("Die SoundFont-Datei '%1' des internen Synthesizers fehlt "
                    "(Paket fluid-soundfont-gm).")
                     .arg(soundFont);
        return false;
    }
    if (!takeSpare(soundFont)) {
        m_settings = new_fluid_settings();
        fluid_settings_setnum(m_settings, "synth.sample-rate", m_sampleRate);
        m_synth = new_fluid_synth(m_settings);
        ++s_soundFontLoads;
        if (!m_synth
            || fluid_synth_sfload(m_synth, soundFont.toLocal8Bit().constData(), 1)
                   == FLUID_FAILED) {
            *error = tr("Die SoundFont-Datei '%1' des internen Synthesizers ist nicht lesbar.")
                         .arg(soundFont);
            close();
            return false;
        }
        m_soundFont = soundFont;
    }
    if (withSound) {
        auto stream = std::make_unique<CMidiSynthStream>();
        if (!stream->open(m_synth, m_sampleRate, error)) {
            close();
            return false;
        }
        m_stream = std::move(stream);
    }
    return true;
}

void CMidiSynthPort::close()
{
    // The stream first: it renders the synth on its own thread.
    m_stream.reset();
    if (m_synth && !m_soundFont.isEmpty()) {
        // Kept for the next port; the synth it replaces goes outside the lock.
        SpareSynth old;
        {
            CSoundLocker lock(&s_spareMutex);
            old = s_spare.spare;
            s_spare.spare = SpareSynth{m_settings, m_synth, m_soundFont, m_sampleRate};
        }
        deleteSynth(old.settings, old.synth);
    } else {
        deleteSynth(m_settings, m_synth);
    }
    m_synth = nullptr;
    m_settings = nullptr;
    m_soundFont.clear();
}

bool CMidiSynthPort::takeSpare(const QString& soundFont)
{
    {
        CSoundLocker lock(&s_spareMutex);
        SpareSynth& spare = s_spare.spare;
        if (!spare.synth || spare.soundFont != soundFont || spare.sampleRate != m_sampleRate)
            return false;
        m_settings = spare.settings;
        m_synth = spare.synth;
        spare = SpareSynth();
    }
    m_soundFont = soundFont;
    // As a new synth: no sounding note, every channel and controller at its default, and
    // the reverberation of what it played last died away (rendered into the void, which
    // takes a few milliseconds).
    fluid_synth_system_reset(m_synth);
    const int block = std::max(1, m_sampleRate / 10);
    std::vector<float> left(size_t(block), 0.0f);
    std::vector<float> right(size_t(block), 0.0f);
    for (int i = 0; i < kMaxQuietBlocks; ++i) {
        fluid_synth_write_float(m_synth, block, left.data(), 0, 1, right.data(), 0, 1);
        const auto loud = [](float x) { return std::fabs(x) >= kQuietPeak; };
        if (std::none_of(left.begin(), left.end(), loud)
            && std::none_of(right.begin(), right.end(), loud))
            break;
    }
    return true;
}

int CMidiSynthPort::getSoundFontLoads()
{
    return s_soundFontLoads.load();
}

void CMidiSynthPort::sendMessage(const std::vector<unsigned char>& message)
{
    if (!m_synth || message.size() < 2)
        return;
    const int status = message[0];
    const int ch = status & 0x0F;
    const int d1 = message[1];
    const int d2 = message.size() > 2 ? message[2] : 0;
    switch (status >> 4) {
    case 8:
        fluid_synth_noteoff(m_synth, ch, d1);
        break;
    case 9:
        if (d2 > 0)
            fluid_synth_noteon(m_synth, ch, d1, d2);
        else
            fluid_synth_noteoff(m_synth, ch, d1);
        break;
    case 10:
        fluid_synth_key_pressure(m_synth, ch, d1, d2);
        break;
    case 11:
        fluid_synth_cc(m_synth, ch, d1, d2);
        break;
    case 12:
        fluid_synth_program_change(m_synth, ch, d1);
        break;
    case 13:
        fluid_synth_channel_pressure(m_synth, ch, d1);
        break;
    case 14:
        fluid_synth_pitch_bend(m_synth, ch, d1 + d2 * 128);
        break;
    default:
        break;
    }
}

void CMidiSynthPort::render(int frames, std::vector<float>& left, std::vector<float>& right)
{
    left.assign(size_t(std::max(frames, 0)), 0.0f);
    right.assign(left.size(), 0.0f);
    if (!m_synth || m_stream || frames <= 0)
        return;
    fluid_synth_write_float(m_synth, frames, left.data(), 0, 1, right.data(), 0, 1);
}
