#include "midi/CMidiSynthPort.h"

#include "foundation/CSoundLocker.h"
#include "midi/CMidiSynthStream.h"

#include <QFileInfo>

#include <algorithm>

#include <fluidsynth.h>

namespace {

const char* const kSystemSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

QRecursiveMutex s_soundFontMutex;
QString s_soundFontPath;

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
    m_settings = new_fluid_settings();
    fluid_settings_setnum(m_settings, "synth.sample-rate", m_sampleRate);
    m_synth = new_fluid_synth(m_settings);
    if (!m_synth
        || fluid_synth_sfload(m_synth, soundFont.toLocal8Bit().constData(), 1) == FLUID_FAILED) {
        *error = tr("Die SoundFont-Datei '%1' des internen Synthesizers ist nicht lesbar.")
                     .arg(soundFont);
        close();
        return false;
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
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
    m_synth = nullptr;
    m_settings = nullptr;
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
