#include "midi/CMidiParserAnalysis.h"

#include "foundation/fatalerror.h"
#include "foundation/filetools.h"
#include "foundation/texttools.h"
#include "kernel/CMusicKey.h"
#include "kernel/CMusicTime.h"
#include "kernel/CTempoMap.h"
#include "midi/CMidiParser.h"

#include <algorithm>

namespace {

constexpr int kMaxVoices = 16;
constexpr int kPercChannel = 9;

bool isMeta(const CMidiEvent& ev, int type)
{
    return ev.status == 0xFF && ev.data1 == type;
}

QString metaText(const CMidiEvent& ev)
{
    return decodeUtf8OrLatin1(reinterpret_cast<const char*>(ev.data.data()), ev.dataLength);
}

// Microseconds per quarter of a valid tempo event, 0 for any other event.
int tempoOf(const CMidiEvent& ev)
{
    if (!isMeta(ev, 0x51) || ev.dataLength != 3)
        return 0;
    const int tempo = (ev.data[0] << 16) | (ev.data[1] << 8) | ev.data[2];
    return tempo <= 0x7FFFFF ? tempo : 0;
}

bool isTimeSignature(const CMidiEvent& ev)
{
    return isMeta(ev, 0x58) && ev.dataLength == 4 && ev.data[0] >= 1 && ev.data[0] <= 32
           && ev.data[1] <= 5;
}

} // namespace

CMidiParserAnalysis::CMidiParserAnalysis(const CMidiParser* parser) : m_parser(parser)
{
    if (!parser || !parser->isValid())
        fatalError("CMidiParserAnalysis::CMidiParserAnalysis - Not valid parsed");
}

void CMidiParserAnalysis::checkTrack(int track, const char* message) const
{
    if (track < 0 || track >= m_parser->getNumTracks())
        fatalError(QString::fromLatin1(message));
}

double CMidiParserAnalysis::rhythmT(int tick) const
{
    return ticksToRhythmT(m_parser->getTicksPerQuarter(), tick);
}

QString CMidiParserAnalysis::getTrackName(int track) const
{
    checkTrack(track, "CMidiParserAnalysis::getTrackName - Invalid track number");
    const int n = m_parser->getNumTrackEvents(track);
    for (int i = 0; i < n; ++i) {
        const CMidiEvent& ev = m_parser->getTrackEvent(track, i);
        if (isMeta(ev, 0x03))
            return metaText(ev);
    }
    return QString();
}

void CMidiParserAnalysis::getKeySignature(CMusicKey& key) const
{
    key.set(0, false);
    const int n = m_parser->getNumTotalEvents();
    for (int i = 0; i < n; ++i) {
        const CMidiEvent& ev = m_parser->getTotalEvent(i);
        if (isMeta(ev, 0x59) && ev.dataLength == 2) {
            key.set(std::clamp(int(qint8(ev.data[0])), -6, 6), ev.data[1] != 0);
            return;
        }
    }
}

void CMidiParserAnalysis::getTimeSignature(CMusicTime& time) const
{
    time.set(4, 4);
    const int n = m_parser->getNumTotalEvents();
    for (int i = 0; i < n; ++i) {
        const CMidiEvent& ev = m_parser->getTotalEvent(i);
        if (isTimeSignature(ev)) {
            time.set(ev.data[0], 1 << ev.data[1]);
            return;
        }
    }
}

void CMidiParserAnalysis::countTrackChannelEvents(int track, std::vector<int>& counts) const
{
    checkTrack(track, "CMidiParserAnalysis::countTrackChannelEvents - Invalid track number");
    counts.assign(16, 0);
    const int n = m_parser->getNumTrackEvents(track);
    for (int i = 0; i < n; ++i) {
        const CMidiEvent& ev = m_parser->getTrackEvent(track, i);
        if (ev.status < 0xF0)
            ++counts[size_t(ev.getChannel())];
    }
}

int CMidiParserAnalysis::getTrackChannel(int track) const
{
    checkTrack(track, "CMidiParserAnalysis::getTrackChannel - Invalid track number");
    std::vector<int> counts;
    countTrackChannelEvents(track, counts);
    int best = -1;
    for (int c = 0; c < 16; ++c)
        if (counts[size_t(c)] > 0 && (best < 0 || counts[size_t(c)] > counts[size_t(best)]))
            best = c;
    return best;
}

void CMidiParserAnalysis::createSampleMap(int track, int channel, CMidiSampleMap& map,
                                          double offset) const
{
    checkTrack(track, "CMidiParserAnalysis::createSampleMap - Invalid track number");
    if (!(offset >= 0.0))
        fatalError("CMidiParserAnalysis::createSampleMap - Invalid rhythm-time offset");
    map.reset();
    CMidiSample sample;
    std::vector<int> velocities(128, 0);
    std::vector<int> onsets(128, 0);
    int onsetCount = 0;
    const int n = m_parser->getNumTrackEvents(track);
    for (int i = 0; i < n; ++i) {
        const CMidiEvent& ev = m_parser->getTrackEvent(track, i);
        if (ev.status < 0xF0 ? ev.getChannel() != channel : channel != -1)
            continue;
        if (ev.status < 0xF0) {
            switch (ev.getKind()) {
            case 8:
                velocities[ev.data1] = 0;
                break;
            case 9:
                velocities[ev.data1] = ev.data2;
                onsets[ev.data1] = ++onsetCount;
                break;
            case 11:
                if (ev.data1 == 7)
                    sample.volume = ev.data2;
                else if (ev.data1 == 11)
                    sample.expression = ev.data2;
                else if (ev.data1 == 10)
                    sample.pan = ev.data2;
                break;
            case 12:
                sample.program = ev.data1;
                break;
            case 14:
                sample.pitchBend = quint16(ev.data1 + ev.data2 * 128);
                break;
            default:
                break;
            }
        }
        sample.setNoteTables(velocities, onsets);
        map.addSample(offset + rhythmT(ev.tick), sample);
    }
}

void CMidiParserAnalysis::createTempoMap(CTempoMap& map, double offset) const
{
    if (!(offset >= 0.0))
        fatalError("CMidiParserAnalysis::createTempoMap - Invalid rhythm-time offset");
    std::vector<double> starts;
    std::vector<double> tempos;
    const int n = m_parser->getNumTotalEvents();
    for (int i = 0; i < n; ++i) {
        const CMidiEvent& ev = m_parser->getTotalEvent(i);
        const int tempo = tempoOf(ev);
        if (tempo > 0) {
            starts.push_back(rhythmT(ev.tick));
            tempos.push_back(midiTempoToWholeSecs(tempo));
        }
    }
    if (starts.empty() || starts[0] != 0.0) {
        starts.insert(starts.begin(), 0.0);
        tempos.insert(tempos.begin(), bpmToWholeSecs(120.0));
    }
    if (offset > 0.0) {
        for (double& t : starts)
            t += offset;
        starts.insert(starts.begin(), 0.0);
        tempos.insert(tempos.begin(), tempos[0]);
    }
    map.setFromRhythmT(starts, tempos);
}

void CMidiParserAnalysis::createLyricTab(int track, CMidiLyricTab& tab, double offset) const
{
    checkTrack(track, "CMidiParserAnalysis::createLyricTab - Invalid track number");
    if (!(offset >= 0.0))
        fatalError("CMidiParserAnalysis::createLyricTab - Invalid rhythm-time offset");
    tab = CMidiLyricTab();
    const int n = m_parser->getNumTrackEvents(track);
    for (int i = 0; i < n; ++i) {
        const CMidiEvent& ev = m_parser->getTrackEvent(track, i);
        if (!isMeta(ev, 0x05))
            continue;
        const QString text = metaText(ev);
        if (text.isEmpty())
            continue;
        const double t = offset + rhythmT(ev.tick);
        if (tab.times.empty()
            || (t != tab.times.back() && !isWithoutAlnum(text, QStringLiteral("-_")))) {
            tab.times.push_back(t);
            tab.texts.push_back(text);
            continue;
        }
        // The same moment, or punctuation only: it belongs to the last entry, unless that
        // one ends in a hyphen that links it to the next syllable.
        QString& last = tab.texts.back();
        if (!last.endsWith(QLatin1Char('-')) && !last.endsWith(QLatin1Char('_')))
            last += text;
    }
}

void CMidiParserAnalysis::createVoices(std::vector<QString>& names, std::vector<int>& channels,
                                       std::vector<CMidiSampleMap>& sampleMaps,
                                       std::vector<CMidiLyricTab>& lyricTabs,
                                       std::vector<int>* trackIndices, double offset) const
{
    names.clear();
    channels.clear();
    sampleMaps.clear();
    lyricTabs.clear();
    if (trackIndices)
        trackIndices->clear();
    auto addVoice = [&](const QString& name, int channel, int track) {
        names.push_back(name);
        channels.push_back(channel);
        sampleMaps.emplace_back();
        createSampleMap(track, channel, sampleMaps.back(), offset);
        lyricTabs.emplace_back();
        if (trackIndices)
            trackIndices->push_back(track);
    };

    if (m_parser->getFormat() == 0) {
        std::vector<int> counts;
        countTrackChannelEvents(0, counts);
        for (int c = 0; c < 16; ++c)
            if (counts[size_t(c)] > 0)
                addVoice(tr("Kanal %1").arg(c + 1), c, 0);
        if (!names.empty()) {
            CMidiLyricTab tab;
            createLyricTab(0, tab, offset);
            std::fill(lyricTabs.begin(), lyricTabs.end(), tab);
        }
        return;
    }

    const int trackCount = m_parser->getNumTracks();
    for (int t = 0; t < trackCount && int(names.size()) < kMaxVoices; ++t) {
        const int channel = getTrackChannel(t);
        if (channel < 0)
            continue;
        addVoice(getTrackName(t), channel, t);
        createLyricTab(t, lyricTabs.back(), offset);
    }

    // Unnamed voices are named by their position.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].isEmpty())
            names[i] = tr("Stimme %1").arg(i + 1);

    // Equal names are numbered: "Klavier (1. Stimme)", "Klavier (2. Stimme)", ...
    const std::vector<QString> firstNames = names;
    std::vector<bool> numbered(names.size(), false);
    const QString prefix = tr(" (");
    const QString suffix = tr(". Stimme)");
    for (size_t i = 1; i < names.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (names[j] != names[i] && firstNames[j] != names[i])
                continue;
            if (!numbered[j]) {
                names[j] =
                    getUniqueName(firstNames[j], names, prefix, suffix, 1, 0, int(i) - 1, true);
                numbered[j] = true;
            }
            names[i] = getUniqueName(names[i], names, prefix, suffix, 1, 0, int(i) - 1, true);
            break;
        }
    }

    // Equal channels: a later voice moves to the lowest free channel. Channel 9 is kept
    // free for percussion, and a percussion voice always stays on it.
    bool used[16] = {};
    for (int c : channels)
        used[c] = true;
    used[kPercChannel] = true;
    for (size_t i = 1; i < channels.size(); ++i) {
        if (channels[i] == kPercChannel)
            continue;
        if (std::find(channels.begin(), channels.begin() + long(i), channels[i])
            == channels.begin() + long(i))
            continue;
        int free = kPercChannel;
        for (int c = 0; c < 16; ++c)
            if (!used[c]) {
                free = c;
                break;
            }
        channels[i] = free;
        used[free] = true;
    }
}
