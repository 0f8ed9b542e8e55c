// Reads a Standard MIDI File the way the template import does and prints what the reader
// and the analysis found, as one JSON object on one line:
//   format, track_count, ticks_per_quarter, events_per_track,
//   events        per track [tick, status, data1, data2, "payload hex"]
//   merged        [track, tick, status, data1] in merged order
//   voices, voice_names, voice_channels, voice_tracks,
//   notes_per_voice   the largest onset id in each voice's channel-state map
//   lyrics        per voice [time in whole notes, text]
//   tempo_map     [rhythm start, seconds start, seconds per whole note]
//   time_signature [numerator, denominator], key_fifths, key_minor
// A file the reader refuses prints "ERROR: " and the reader's text (exit code 1).
//
//   midiinfo FILE

#include "kernel/CMusicKey.h"
#include "kernel/CMusicTime.h"
#include "kernel/CTempoMap.h"
#include "midi/CMidiParser.h"
#include "midi/CMidiParserAnalysis.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace {

QJsonArray intArray(const std::vector<int>& values)
{
    QJsonArray a;
    for (int v : values)
        a.append(v);
    return a;
}

int largestOnsetId(const CMidiSampleMap& map)
{
    int largest = 0;
    for (const CMidiSample& s : map.getSamples())
        for (const CMidiSampleNote& n : s.notes)
            largest = std::max(largest, int(n.onsetId));
    return largest;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: midiinfo FILE\n");
        return 2;
    }
    CMidiParser parser;
    if (!parser.parseFile(QString::fromLocal8Bit(argv[1]))) {
        std::printf("ERROR: %s\n", parser.getErrorText().toUtf8().constData());
        return 1;
    }
    const CMidiParserAnalysis analysis(&parser);
    QJsonObject out;
    out["format"] = parser.getFormat();
    out["track_count"] = parser.getNumTracks();
    out["ticks_per_quarter"] = parser.getTicksPerQuarter();

    QJsonArray perTrack, events;
    for (int t = 0; t < parser.getNumTracks(); ++t) {
        perTrack.append(parser.getNumTrackEvents(t));
        QJsonArray track;
        for (int i = 0; i < parser.getNumTrackEvents(t); ++i) {
            const CMidiEvent& e = parser.getTrackEvent(t, i);
            const QByteArray payload(reinterpret_cast<const char*>(e.data.data()),
                                     int(e.data.size()));
            track.append(QJsonArray{e.tick, int(e.status), int(e.data1), int(e.data2),
                                    QString::fromLatin1(payload.toHex())});
        }
        events.append(track);
    }
    out["events_per_track"] = perTrack;
    out["events"] = events;
    QJsonArray merged;
    for (int i = 0; i < parser.getNumTotalEvents(); ++i) {
        const CMidiEvent& e = parser.getTotalEvent(i);
        merged.append(QJsonArray{e.track, e.tick, int(e.status), int(e.data1)});
    }
    out["merged"] = merged;

    std::vector<QString> names;
    std::vector<int> channels, tracks;
    std::vector<CMidiSampleMap> maps;
    std::vector<CMidiLyricTab> lyricTabs;
    analysis.createVoices(names, channels, maps, lyricTabs, &tracks, 0.0);
    out["voices"] = int(names.size());
    QJsonArray nameArray, notes, lyrics;
    for (size_t v = 0; v < names.size(); ++v) {
        nameArray.append(names[v]);
        notes.append(largestOnsetId(maps[v]));
        QJsonArray tab;
        for (int k = 0; k < lyricTabs[v].getSize(); ++k)
            tab.append(QJsonArray{lyricTabs[v].times[size_t(k)], lyricTabs[v].texts[size_t(k)]});
        lyrics.append(tab);
    }
    out["voice_names"] = nameArray;
    out["voice_channels"] = intArray(channels);
    out["voice_tracks"] = intArray(tracks);
    out["notes_per_voice"] = notes;
    out["lyrics"] = lyrics;

    CTempoMap tempo;
    analysis.createTempoMap(tempo, 0.0);
    QJsonArray segments;
    for (int s = 0; s < tempo.getSegmentCount(); ++s)
        segments.append(QJsonArray{tempo.getRhythmStarts()[size_t(s)],
                                   tempo.getSecsStarts()[size_t(s)],
                                   tempo.getWholeSecs()[size_t(s)]});
    out["tempo_map"] = segments;
    CMusicTime time;
    analysis.getTimeSignature(time);
    out["time_signature"] = QJsonArray{time.numerator, time.denominator};
    CMusicKey key;
    analysis.getKeySignature(key);
    out["key_fifths"] = key.fifths;
    out["key_minor"] = key.minor;

    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
