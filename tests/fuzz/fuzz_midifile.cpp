// Fuzzes the Standard MIDI File reader and the analysis of what it read. The input is the
// file itself. A file that reads must give a merged order sorted by tick and track that
// holds every event once, and the analysis must draw voices, maps, lyrics, the tempo map
// and the signatures from it without a fault.
#include "kernel/CMusicKey.h"
#include "kernel/CMusicTime.h"
#include "kernel/CTempoMap.h"
#include "midi/CMidiParser.h"
#include "midi/CMidiParserAnalysis.h"
#include "tests/fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Larger files only repeat what smaller ones show, at the cost of time and memory.
constexpr size_t kMaxFile = size_t(1) << 18;

void checkMergedOrder(const CMidiParser& p)
{
    int total = 0;
    for (int t = 0; t < p.getNumTracks(); ++t)
        total += p.getNumTrackEvents(t);
    fuzzCheck(total == p.getNumTotalEvents());
    std::vector<int> seen(size_t(p.getNumTracks()), 0);
    for (int i = 0; i < total; ++i) {
        const CMidiEvent& e = p.getTotalEvent(i);
        fuzzCheck(e.track >= 0 && e.track < p.getNumTracks());
        // Each track's events come in file order.
        fuzzCheck(&p.getTrackEvent(e.track, seen[size_t(e.track)]) == &e);
        ++seen[size_t(e.track)];
        fuzzCheck(e.dataLength == int(e.data.size()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFile)
        return 0;
    CMidiParser parser;
    const bool ok = parser.parseBytes(std::vector<char>(data, data + size));
    fuzzCheck(ok == parser.isValid());
    fuzzCheck(ok == parser.getErrorText().isEmpty());
    // The seeds are valid files: each must read (libFuzzer also runs the empty input).
    if (fuzzExpectsCleanLoad() && size > 0)
        fuzzCheck(ok);
    if (!ok)
        return 0;
    checkMergedOrder(parser);

    const CMidiParserAnalysis analysis(&parser);
    CMusicKey key;
    analysis.getKeySignature(key);
    fuzzCheck(key.fifths >= -6 && key.fifths <= 6);
    CMusicTime time;
    analysis.getTimeSignature(time);
    fuzzCheck(time.numerator >= 1 && time.numerator <= 32);
    const double offset = size % 3;
    CTempoMap tempoMap;
    analysis.createTempoMap(tempoMap, offset);
    fuzzCheck(tempoMap.getSegmentCount() >= 1);
    for (int t = 0; t < parser.getNumTracks(); ++t)
        analysis.getTrackName(t);

    std::vector<QString> names;
    std::vector<int> channels, tracks;
    std::vector<CMidiSampleMap> maps;
    std::vector<CMidiLyricTab> lyrics;
    analysis.createVoices(names, channels, maps, lyrics, &tracks, offset);
    fuzzCheck(names.size() <= 16);
    fuzzCheck(channels.size() == names.size() && maps.size() == names.size()
              && lyrics.size() == names.size() && tracks.size() == names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        fuzzCheck(!names[i].isEmpty());
        fuzzCheck(channels[i] >= 0 && channels[i] < 16);
        fuzzCheck(maps[i].getTime(0) == 0.0);
        fuzzCheck(lyrics[i].times.size() == lyrics[i].texts.size());
        for (size_t j = 0; j < i; ++j)
            fuzzCheck(names[j] != names[i]);
    }
    return 0;
}
