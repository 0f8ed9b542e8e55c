#pragma once

#include "kernel/CMusicKey.h"
#include "kernel/CMusicTime.h"
#include "kernel/CRational.h"
#include "kernel/CTempoMap.h"
#include "midi/CMidiLyricTab.h"
#include "midi/CMidiSampleMap.h"
#include "midi/CSpecImportOptions.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

class CMidiParser;
class CMidiParserAnalysis;
class CTrovex;

// One import of a score file as a practice template: a Standard MIDI File, or a notation
// file (".vnl", ".vnlx"; the suffix in any case) that the conversion library turns into a
// temporary MIDI file first. Both then go through the MIDI reader and its analysis.
//
// A resource file (a path beginning with ":") is copied into the temporary folder first.
// Every temporary file an import creates is removed before import returns, whatever the
// outcome. import may be called again (other count-in bars or options); each call replaces
// every result. After a failure the results must not be used.
class CSpecImport
{
    Q_DECLARE_TR_FUNCTIONS(CSpecImport)

public:
    // trovex: the conversion library binding; null takes the kernel's (when there is one).
    explicit CSpecImport(CTrovex* trovex = nullptr);
    ~CSpecImport();
    CSpecImport(const CSpecImport&) = delete;
    CSpecImport& operator=(const CSpecImport&) = delete;

    // countInBars bars of the file's first time signature go before the first note.
    bool import(const QString& fileName, int countInBars, const CSpecImportOptions& options);
    QString getErrorText() const { return m_errorText; }

    bool isVnlFile() const { return m_isVnlFile; }
    // The voices' names and largest numbers of notes sounding together.
    void getVoices(std::vector<QString>& names, std::vector<int>& chordLevels) const;
    int getVoiceCount() const { return int(m_voiceNames.size()); }

    // --- Results of the last successful import ---------------------------------------------
    const CMusicTime& getTimeSig() const { return m_timeSig; }
    // The notation file's suffix in lower case; empty for a MIDI file.
    const QString& getSuffix() const { return m_suffix; }
    // The notation file's content; empty for a MIDI file.
    const std::vector<char>& getVnlBytes() const { return m_vnlBytes; }
    const CMusicKey& getKey() const { return m_key; }
    // The notation file starts with a pickup.
    bool getFirstItemFlag() const { return m_firstItemFlag; }
    const CRational& getCountInOffset() const { return m_countInOffset; }
    const CSpecImportOptions& getOptions() const { return m_options; }
    const CTempoMap& getTempoMap() const { return m_tempoMap; }
    const std::vector<QString>& getVoiceNames() const { return m_voiceNames; }
    const std::vector<int>& getVoiceChannels() const { return m_voiceChannels; }
    const std::vector<CMidiSampleMap>& getSampleMaps() const { return m_sampleMaps; }
    const std::vector<CMidiLyricTab>& getLyricTabs() const { return m_lyricTabs; }
    const std::vector<int>& getChordLevels() const { return m_chordLevels; }
    // Per voice the identifiers and transposition of its staff in the notation file (0
    // when none).
    const std::vector<int>& getStaffIdsA() const { return m_staffIdsA; }
    const std::vector<int>& getStaffIdsB() const { return m_staffIdsB; }
    const std::vector<int>& getStaffTranspositions() const { return m_staffTranspositions; }

private:
    bool fail(const QString& text);
    bool convertNotationFile(const QString& path, const QString& midiPath);
    void takeStaffAttributes(const std::vector<int>& voiceTracks);

    CTrovex* m_trovex;
    std::unique_ptr<CMidiParser> m_parser;
    std::unique_ptr<CMidiParserAnalysis> m_analysis; // over m_parser
    CMusicTime m_timeSig;
    bool m_isVnlFile = false;
    QString m_suffix;
    std::vector<char> m_vnlBytes;
    CMusicKey m_key;
    bool m_firstItemFlag = false;
    CRational m_countInOffset;
    CSpecImportOptions m_options;
    CTempoMap m_tempoMap;
    std::vector<QString> m_voiceNames;
    std::vector<int> m_voiceChannels;
    std::vector<CMidiSampleMap> m_sampleMaps;
    std::vector<CMidiLyricTab> m_lyricTabs;
    std::vector<int> m_chordLevels;
    std::vector<int> m_staffIdsA;
    std::vector<int> m_staffIdsB;
    std::vector<int> m_staffTranspositions;
    QString m_errorText;
};
