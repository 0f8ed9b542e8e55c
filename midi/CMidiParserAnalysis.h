#pragma once

#include "midi/CMidiLyricTab.h"
#include "midi/CMidiSampleMap.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

class CMidiParser;
class CMusicKey;
class CMusicTime;
class CTempoMap;

// Draws from a successfully read MIDI file what a practice template needs: the voices
// with their names and channels, one channel-state map and one lyric table per voice,
// the tempo map and the first key and time signatures. Every time it gives is a rhythm
// time in whole notes, moved by the caller's offset (the count-in, never negative).
class CMidiParserAnalysis
{
    Q_DECLARE_TR_FUNCTIONS(CMidiParserAnalysis)

public:
    // The parser must hold a successful parse and outlive the analysis.
    explicit CMidiParserAnalysis(const CMidiParser* parser);

    // The text of the track's first track-name event, empty when there is none.
    QString getTrackName(int track) const;
    // The first key signature of the merged order; C major when there is none.
    void getKeySignature(CMusicKey& key) const;
    // The first valid time signature of the merged order; 4/4 when there is none.
    void getTimeSignature(CMusicTime& time) const;
    // counts: 16 entries, the number of channel messages of the track per channel.
    void countTrackChannelEvents(int track, std::vector<int>& counts) const;
    // The channel with the most channel messages (the lowest on a tie), -1 for none.
    int getTrackChannel(int track) const;
    // The state of one channel of the track over rhythm time.
    void createSampleMap(int track, int channel, CMidiSampleMap& map, double offset) const;
    // The tempo map of the whole file; a count-in runs at the opening tempo.
    void createTempoMap(CTempoMap& map, double offset) const;
    // The lyric syllables of the track, joined where they belong to one entry.
    void createLyricTab(int track, CMidiLyricTab& tab, double offset) const;
    // The voices of the file: up to 16, with unique names and channels. trackIndices (when
    // given) receives the track of each voice.
    void createVoices(std::vector<QString>& names, std::vector<int>& channels,
                      std::vector<CMidiSampleMap>& sampleMaps,
                      std::vector<CMidiLyricTab>& lyricTabs, std::vector<int>* trackIndices,
                      double offset) const;

private:
    void checkTrack(int track, const char* message) const;
    double rhythmT(int tick) const;

    const CMidiParser* m_parser;
};
