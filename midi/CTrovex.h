#pragma once

#include "kernel/CMusicChord.h"
#include "kernel/CMusicClef.h"
#include "kernel/CMusicKey.h"
#include "kernel/CMusicTime.h"
#include "kernel/CRational.h"
#include "midi/CTrovexLibrary.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

struct CSpecImportOptions;

// The binding of the notation conversion library: loads and configures it once, passes the
// import options on, loads a notation file, converts it into a Standard MIDI File, and
// reads the loaded score's staves, notes, clefs and keys from the library's records.
// GUI thread only.
class CTrovex
{
    Q_DECLARE_TR_FUNCTIONS(CTrovex)

public:
    // The library's file name in the application directory.
    static const char* const kLibraryFileName;
    static const char* const kDynamicsIniName;
    static const char* const kMidiIniName;
    // Positions and durations in the library's records count in this part of a whole note.
    static constexpr int kUnitsPerWhole = 1536;

    // libraryDir and moduleDir replace the application and the module directory (for
    // tests); empty: the program's own.
    explicit CTrovex(const QString& libraryDir = QString(), const QString& moduleDir = QString());
    ~CTrovex();
    CTrovex(const CTrovex&) = delete;
    CTrovex& operator=(const CTrovex&) = delete;

    // Loads and configures the library; a failure is kept and reported by every later
    // operation. True at once when already loaded.
    bool load();
    // False, with the kept loading failure as error text, when the library is not loaded.
    bool isLoaded();
    QString getErrorText() const { return m_errorText; }
    // The path load uses for the library, in native separators.
    QString getLibraryPath() const;

    void setImportOptions(const CSpecImportOptions& options);
    bool loadFile(const QString& path);
    bool convertToMidi(const QString& midiPath);
    // The first item of the loaded score has a lead-in (the score starts with a pickup).
    bool getFirstItemFlag();
    // Per staff of the loaded score: the identifiers, the transposition in semitones and
    // the index of its MIDI track (-1: none). The pointer arguments may be null.
    void getStaffAttributes(std::vector<int>& idA, std::vector<int>& idB,
                            std::vector<int>* transpositions, std::vector<int>* tracks);
    // The chords of one staff in one item.
    void getItemChords(int item, int idA, int idB, std::vector<CMusicChord>& chords,
                       CMusicClef* clef, bool* clefFound, CMusicKey* key, bool* keyFound);
    // The chords and rests of one staff in performance order; startTime is the bar-line
    // offset of the voice.
    void getVoiceNotes(int idA, int idB, const CMusicTime& timeSig, const CRational& startTime,
                       std::vector<CMusicChord>& chords, CMusicClef* clef, bool* clefFound,
                       CMusicKey* key, bool* keyFound);
    // The key most staves use.
    void getKeySignature(CMusicKey& key);

    int getStaffCount() const { return int(m_staves.size()); }
    int getItemCount() const { return int(m_items.size()); }
    int getPlaySegmentCount() const { return int(m_playSegments.size()); }

private:
    // A record in the library's memory.
    using Record = const unsigned char*;
    static Record toRecord(TrovexAddress address);
    static void readList(TrovexAddress first, int nextOffset, std::vector<Record>& list);
    Record findStaff(int idA, int idB) const;
    static Record findStaffEntry(Record item, int idA, int idB);
    void clearLists();

    std::unique_ptr<CTrovexLibrary> m_lib;
    QString m_libraryDir;
    QString m_moduleDir;
    bool m_loaded = false;
    QString m_errorText;
    QString m_loadError;
    std::vector<Record> m_staves;
    std::vector<Record> m_items;
    std::vector<Record> m_playSegments;
};
