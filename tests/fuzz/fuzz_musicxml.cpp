// Fuzzes the conversion library stand-in's reading of score files: the input is a file as
// the library reads it (plain MusicXML, or the compressed container). A score that loads
// is laid out as records in memory below 4 GB, with and without repeats and jumps,
// and written as a MIDI file that the program's MIDI reader must accept.
#include "midi/CMidiParser.h"
#include "tests/fuzz/fuzzinput.h"
#include "trovex/container.h"
#include "trovex/midiwriter.h"
#include "trovex/musicxmlreader.h"
#include "trovex/records.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The empty input that every run starts with is no file.
    if (size == 0 || size > g_fuzzMaxInput)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QByteArray xml = bytes;
    if (trovex::isContainer(bytes) && !trovex::readContainer(bytes, xml)) {
        fuzzCheck(!fuzzExpectsCleanLoad());
        return 0;
    }
    trovex::ReadSettings settings;
    settings.dynamics = {{QStringLiteral("p"), 50}, {QStringLiteral("f"), 96}};
    trovex::Score score;
    if (trovex::readMusicXml(xml, settings, score) != trovex::loadOk) {
        fuzzCheck(!fuzzExpectsCleanLoad());
        return 0;
    }
    fuzzCheck(!score.staves.empty() && !score.measures.empty());
    for (int mode = 0; mode < 4; ++mode) {
        const std::vector<int> order = trovex::playOrder(score, mode & 1, mode & 2);
        fuzzCheck(order.size() <= score.measures.size() * 32 + 16);
        for (int i : order)
            fuzzCheck(i >= 0 && size_t(i) < score.measures.size());
        // The library refuses a score that sounds too long before it lays out records.
        if (trovex::checkPlayLength(score, order) != trovex::loadOk)
            continue;
        trovex::CRecordBlock records;
        fuzzCheck(records.build(score, order));
        fuzzCheck(records.firstStaff() != 0 && records.firstItem() != 0);
        QByteArray midi;
        if (!trovex::writeMidi(score, order, trovex::MidiSettings(), midi))
            continue; // more notes played out than the library writes
        CMidiParser parser;
        fuzzCheck(parser.parseBytes(std::vector<char>(midi.begin(), midi.end())));
    }
    return 0;
}
