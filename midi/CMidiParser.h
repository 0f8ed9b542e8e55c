#pragma once

#include "midi/CMidiEvent.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

// Reads a Standard MIDI File of format 0 or 1 with a time base in ticks per quarter note,
// checks it strictly and keeps every track's events with absolute ticks, plus one merged
// order of all events (by tick, then track, then file order).
class CMidiParser
{
    Q_DECLARE_TR_FUNCTIONS(CMidiParser)

public:
    CMidiParser() = default;

    // Files larger than this are refused before they are read.
    static constexpr qint64 kMaxFileSize = qint64(64) << 20;

    // Loads and parses the file. False with getErrorText() on the first fault.
    bool parseFile(const QString& fileName);
    // The same on bytes already in memory (the loaded file's contents).
    bool parseBytes(std::vector<char> bytes);

    bool isValid() const { return m_valid; }
    QString getErrorText() const { return m_errorText; }

    // Only after a successful parse.
    int getFormat() const;
    int getTicksPerQuarter() const;
    int getNumTracks() const;
    int getNumTrackEvents(int track) const;
    const CMidiEvent& getTrackEvent(int track, int index) const;
    int getNumTotalEvents() const;
    // The index-th event of the merged order.
    const CMidiEvent& getTotalEvent(int index) const;

private:
    bool parse();
    bool parseTrack(int track, size_t& pos);
    void buildMergedOrder();
    bool failHeader(const char* message);
    bool failTrack(int track, const char* message);
    bool failTooLarge();

    bool m_valid = false;
    QString m_errorText;
    std::vector<char> m_fileBytes;
    int m_format = 0;
    int m_trackCount = 0;
    int m_ticksPerQuarter = 0;
    std::vector<std::vector<CMidiEvent>> m_tracks;
    std::vector<int> m_mergedTrack;
    std::vector<int> m_mergedIndex;
};
