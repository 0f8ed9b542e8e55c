#include "midi/CTrovex.h"

#include "foundation/filetools.h"
#include "kernel/CMusicNote.h"
#include "kernel/rhythmquant.h"
#include "midi/CSpecImportOptions.h"

#include <QDir>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>

const char* const CTrovex::kLibraryFileName = "trovex.dll";
const char* const CTrovex::kDynamicsIniName = "trovexDynamics.ini";
const char* const CTrovex::kMidiIniName = "trovexMidi.ini";

namespace {

// Entry points of the library.
constexpr int kSetOption = 92;
constexpr int kSetMode = 135;
constexpr int kReset32 = 32;
constexpr int kReset36 = 36;
constexpr int kFirstItem = 146;
constexpr int kReadIni = 168;
constexpr int kLoadFile = 176;
constexpr int kWriteMidi = 179;
constexpr int kFirstPlaySegment = 182;
constexpr int kFirstStaff = 183;
// The load flags of a notation file.
constexpr int kLoadFlags = 0x111;
// Kinds of the ini files.
constexpr int kIniDynamics = 4;
constexpr int kIniMidi = 7;
// No list of the library is longer; a longer chain is a broken library, not a score.
constexpr size_t kMaxListLength = 1u << 20;
// No voice is longer (about 175 000 whole notes): positions are computed in 64 bits, and a
// voice that would pass this comes from broken records and yields no notes, so that every
// position fits the fractions of the notation.
constexpr qint64 kMaxVoiceUnits = qint64(1) << 28;

// Event types of a staff entry's stream.
constexpr int kEventKeyClef = 0x90;
constexpr int kEventRest = 0x80;
constexpr int kEventEnd = 0xFF;
constexpr int kTranspositionNone = -65;
constexpr int kTrackNone = 255;

int u8At(const unsigned char* r, int offset)
{
    return r[offset];
}

int s8At(const unsigned char* r, int offset)
{
    return int(static_cast<signed char>(r[offset]));
}

int u16At(const unsigned char* r, int offset)
{
    return qFromLittleEndian<quint16>(r + offset);
}

int s32At(const unsigned char* r, int offset)
{
    return qFromLittleEndian<qint32>(r + offset);
}

TrovexAddress addressAt(const unsigned char* r, int offset)
{
    return qFromLittleEndian<quint32>(r + offset);
}

CRational units(qint64 n)
{
    return CRational(int(n), CTrovex::kUnitsPerWhole);
}

// A duration read from the records, in units (its denominator divides the unit count).
qint64 unitsOf(const CRational& d)
{
    return qint64(d.getNum()) * (CTrovex::kUnitsPerWhole / d.getDen());
}

const char16_t* utf16(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.utf16());
}

// The tonic's step within the octave for a key (7 for seven flats, one octave above C).
int tonicStep(int fifths)
{
    if (fifths == -7)
        return 7;
    return ((4 * fifths) % 7 + 7) % 7;
}

bool clefFromCode(int code, CMusicClef& clef)
{
    int type;
    switch (code & 0x3F) {
    case 0x18:
        type = CMusicClef::treble;
        break;
    case 0x11:
        type = CMusicClef::alto;
        break;
    case 0x09:
        type = CMusicClef::tenor;
        break;
    case 0x0A:
        type = CMusicClef::bass;
        break;
    default:
        return false;
    }
    clef.set(type, std::max(1 - ((code >> 6) & 3), -1));
    return true;
}

} // namespace

CTrovex::CTrovex(const QString& libraryDir, const QString& moduleDir)
    : m_lib(std::make_unique<CTrovexLibrary>()), m_libraryDir(libraryDir), m_moduleDir(moduleDir)
{}

CTrovex::~CTrovex()
{
    clearLists();
    if (m_loaded)
        m_lib->unload();
}

QString CTrovex::getLibraryPath() const
{
    const QDir dir(m_libraryDir.isEmpty() ? getModuleDirPath(false) : m_libraryDir);
    return QDir::toNativeSeparators(dir.filePath(QString::fromLatin1(kLibraryFileName)));
}

bool CTrovex::load()
{
    if (m_loaded)
        return true;
    const QString libPath = getLibraryPath();
    if (m_lib->load(libPath, 1) != 0) {
        m_errorText = tr("Fehler beim Laden der trovex-Bibliothek ('%1').")
                          .arg(QDir::fromNativeSeparators(libPath));
        m_loadError = m_errorText;
        return false;
    }
    m_lib->call<TrovexFunc2>(kSetOption, 0x80000, 0x80000);
    for (int k : {1, 2, 4, 5, 7})
        m_lib->call<TrovexFunc2>(kSetMode, k, 0);
    m_lib->call<TrovexFunc1>(kReset32, 0);
    m_lib->call<TrovexFunc3>(kReset36, 0, 0, 0);

    const QDir moduleDir(m_moduleDir.isEmpty() ? getModuleDirPath(true) : m_moduleDir);
    const std::pair<int, const char*> inis[2] = {{kIniDynamics, kDynamicsIniName},
                                                 {kIniMidi, kMidiIniName}};
    for (const auto& ini : inis) {
        const QString iniPath = moduleDir.filePath(QString::fromLatin1(ini.second));
        const QString native = QDir::toNativeSeparators(iniPath);
        if (m_lib->call<TrovexFuncIni>(kReadIni, ini.first, utf16(native), 0) != 0) {
            m_errorText = tr("Fehler beim Laden von ini-Datei ('%1').").arg(iniPath);
            m_loadError = m_errorText;
            m_lib->unload();
            return false;
        }
    }

    m_lib->call<TrovexFunc2>(kSetOption, 4, 4);
    m_lib->call<TrovexFunc2>(kSetOption, 0x80, 0);
    m_lib->call<TrovexFunc2>(kSetOption, 0x200, 0);
    m_lib->call<TrovexFunc2>(kSetOption, 0x1000, 0);
    m_lib->call<TrovexFunc2>(kSetOption, 0x2000, 0x2000);
    m_loaded = true;
    m_loadError.clear();
    setImportOptions(CSpecImportOptions());
    return true;
}

bool CTrovex::isLoaded()
{
    if (m_loaded)
        return true;
    m_errorText = m_loadError.isEmpty() ? tr("Fehler: Die trovex-Bibliothek wurde nicht geladen.")
                                        : m_loadError;
    return false;
}

void CTrovex::setImportOptions(const CSpecImportOptions& options)
{
    if (!isLoaded())
        return;
    const std::pair<int, bool> switches[6] = {
        {0x100, !options.importTempo}, {2, options.importRepeat}, {1, options.importJump},
        {0x40, options.importDynamic}, {8, options.importRhythm}, {0x20, options.importTrill}};
    for (const auto& s : switches)
        m_lib->call<TrovexFunc2>(kSetOption, s.first, s.second ? s.first : 0);
}

void CTrovex::clearLists()
{
    m_staves.clear();
    m_items.clear();
    m_playSegments.clear();
}

CTrovex::Record CTrovex::toRecord(TrovexAddress address)
{
    return reinterpret_cast<Record>(static_cast<quintptr>(address));
}

void CTrovex::readList(TrovexAddress first, int nextOffset, std::vector<Record>& list)
{
    for (TrovexAddress a = first; a != 0 && list.size() < kMaxListLength;) {
        const Record r = toRecord(a);
        list.push_back(r);
        a = addressAt(r, nextOffset);
    }
}

bool CTrovex::loadFile(const QString& path)
{
    clearLists();
    if (!isLoaded())
        return false;
    const QString native = QDir::toNativeSeparators(path);
    int code = m_lib->call<TrovexFuncLoad>(kLoadFile, utf16(native), 0, 0, kLoadFlags, 0, 0);
    // A library that cannot hand out its record lists cannot load files: its stand-in
    // answers (-1) must never be taken for addresses.
    if (code == 0
        && !(m_lib->hasEntry(kFirstItem) && m_lib->hasEntry(kFirstPlaySegment)
             && m_lib->hasEntry(kFirstStaff)))
        code = CTrovexLibrary::kMissing;
    if (code != 0) {
        m_errorText = tr("Fehler beim Laden von varnel-Datei (Fehlercode: %1).").arg(code);
        return false;
    }
    readList(m_lib->call<TrovexFuncList2>(kFirstStaff, 0, 0), 0, m_staves);
    readList(m_lib->call<TrovexFuncList1>(kFirstItem, 0), 8, m_items);
    readList(m_lib->call<TrovexFuncList1>(kFirstPlaySegment, 0), 8, m_playSegments);
    return true;
}

bool CTrovex::convertToMidi(const QString& midiPath)
{
    if (!isLoaded())
        return false;
    const QString native = QDir::toNativeSeparators(midiPath);
    const int code = m_lib->call<TrovexFuncWrite>(kWriteMidi, utf16(native));
    if (code != 0) {
        m_errorText =
            tr("Fehler beim Umwandeln von varnel-Datei in Midi-Datei (Fehlercode: %1).").arg(code);
        return false;
    }
    return true;
}

bool CTrovex::getFirstItemFlag()
{
    return isLoaded() && !m_items.empty() && u16At(m_items.front(), 36) != 0;
}

void CTrovex::getStaffAttributes(std::vector<int>& idA, std::vector<int>& idB,
                                 std::vector<int>* transpositions, std::vector<int>* tracks)
{
    idA.clear();
    idB.clear();
    if (transpositions)
        transpositions->clear();
    if (tracks)
        tracks->clear();
    if (!isLoaded())
        return;
    for (Record staff : m_staves) {
        idA.push_back(u8At(staff, 5));
        idB.push_back(u8At(staff, 6));
        if (transpositions) {
            const int code = s8At(staff, 23);
            transpositions->push_back(code == kTranspositionNone ? 0 : -code);
        }
        if (tracks) {
            const int track = u8At(staff, 30);
            tracks->push_back(track == kTrackNone ? -1 : track);
        }
    }
}

CTrovex::Record CTrovex::findStaff(int idA, int idB) const
{
    for (Record staff : m_staves)
        if (u8At(staff, 5) == idA && u8At(staff, 6) == idB)
            return staff;
    return nullptr;
}

CTrovex::Record CTrovex::findStaffEntry(Record item, int idA, int idB)
{
    size_t n = 0;
    for (TrovexAddress a = addressAt(item, 12); a != 0 && n < kMaxListLength; ++n) {
        const Record entry = toRecord(a);
        if (u8At(entry, 0) == idA && u8At(entry, 1) == idB)
            return entry;
        a = addressAt(entry, 4);
    }
    return nullptr;
}

void CTrovex::getItemChords(int item, int idA, int idB, std::vector<CMusicChord>& chords,
                            CMusicClef* clef, bool* clefFound, CMusicKey* key, bool* keyFound)
{
    chords.clear();
    if (clef)
        *clef = CMusicClef();
    if (clefFound)
        *clefFound = false;
    if (key)
        *key = CMusicKey();
    if (keyFound)
        *keyFound = false;
    if (!isLoaded() || item < 0 || item >= int(m_items.size()))
        return;
    const Record entry = findStaffEntry(m_items[size_t(item)], idA, idB);
    if (!entry)
        return;

    std::vector<int> stepAlters(7, 0);
    int tonic = 0;
    bool keyReported = false;
    bool clefReported = false;
    int current = -1; // the chord that notes join
    for (Record ev = entry + 8; u8At(ev, 0) != kEventEnd; ev += 8) {
        const int type = u8At(ev, 0);
        if (type == kEventKeyClef) {
            if (u8At(ev, 1) <= 14) {
                const int fifths = u8At(ev, 1) - 7;
                tonic = tonicStep(fifths);
                CMusicKey(fifths, false).getStepAlters(stepAlters);
                if (!(keyReported && !chords.empty())) {
                    keyReported = true;
                    if (key)
                        key->set(std::clamp(fifths, -6, 6), false);
                    if (keyFound)
                        *keyFound = true;
                }
            }
            CMusicClef c;
            if (clefFromCode(u8At(ev, 3), c) && !(clefReported && !chords.empty())) {
                clefReported = true;
                if (clef)
                    *clef = c;
                if (clefFound)
                    *clefFound = true;
            }
        } else if (type >= 0x10 && type <= 0x17) {
            const int d = u16At(ev, 6);
            current = -1;
            if (d > 0) {
                chords.emplace_back();
                chords.back().setDur(units(d));
                current = int(chords.size()) - 1;
            }
        } else if (type >= 0x20 && type <= 0x27) {
            if (current < 0)
                continue;
            CMusicNote note;
            note.step = short(limitStep(tonic + s8At(ev, 3) + 60));
            note.alteration = short((type & 7) - 2 + stepAlters[size_t(getStepInOct(note.step))]);
            note.normalize();
            CMusicChord& chord = chords[size_t(current)];
            chord.notes.push_back(note);
            const int tie = u16At(ev, 4);
            if (tie & 0x4000)
                chord.flags |= CMusicChord::fTieStart;
            if (tie & 0x8000)
                chord.flags |= CMusicChord::fTieEnd;
        } else if (type == kEventRest) {
            const int d = s32At(ev, 4);
            if (d > 0) {
                chords.emplace_back();
                chords.back().setDur(units(d));
            }
            current = -1;
        }
    }
    for (CMusicChord& chord : chords)
        chord.removeDupNotes();
}

void CTrovex::getVoiceNotes(int idA, int idB, const CMusicTime& timeSig, const CRational& startTime,
                            std::vector<CMusicChord>& chords, CMusicClef* clef, bool* clefFound,
                            CMusicKey* key, bool* keyFound)
{
    chords.clear();
    if (clef)
        *clef = CMusicClef();
    if (clefFound)
        *clefFound = false;
    if (key)
        *key = CMusicKey();
    if (keyFound)
        *keyFound = false;
    if (!isLoaded() || !findStaff(idA, idB) || m_items.empty() || m_playSegments.empty())
        return;

    const size_t itemCount = m_items.size();
    std::vector<std::vector<CMusicChord>> itemChords(itemCount);
    std::vector<std::vector<qint64>> starts(itemCount); // units from the item's start
    bool haveClef = false;
    bool haveKey = false;
    for (size_t j = 0; j < itemCount; ++j) {
        CMusicClef c;
        CMusicKey k;
        bool cf = false;
        bool kf = false;
        getItemChords(int(j), idA, idB, itemChords[j], &c, &cf, &k, &kf);
        if (cf && !haveClef) {
            haveClef = true;
            if (clef)
                *clef = c;
            if (clefFound)
                *clefFound = true;
        }
        if (kf && !haveKey) {
            haveKey = true;
            if (key)
                *key = k;
            if (keyFound)
                *keyFound = true;
        }
        qint64 t = 0;
        starts[j].push_back(t);
        for (const CMusicChord& chord : itemChords[j]) {
            t += unitsOf(chord.getDur(true));
            starts[j].push_back(t);
        }
    }

    // Positions in units, in 64 bits; a voice that leaves the limit has no notes.
    qint64 pos = 0; // where the next chord of the voice begins
    auto addRests = [&](qint64 gap) {
        if (gap <= 0)
            return true;
        if (pos + gap > kMaxVoiceUnits)
            return false;
        fillRests(timeSig, startTime, units(pos), units(pos + gap), chords);
        pos += gap;
        return true;
    };
    const int leadIn = u16At(m_items.front(), 36);
    addRests(leadIn);

    for (Record segment : m_playSegments) {
        const Record item = toRecord(addressAt(segment, 12));
        const auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found == m_items.end()) {
            chords.clear();
            return;
        }
        const size_t j = size_t(found - m_items.begin());
        const qint64 itemStart = s32At(item, 16);
        const qint64 relStart = s32At(segment, 20) - itemStart;
        const qint64 relEnd = s32At(segment, 24) - itemStart;
        if (!(relStart < relEnd))
            continue;
        const std::vector<qint64>& st = starts[j];
        const int count = int(itemChords[j].size());
        int i0 = 0;
        while (i0 < count && st[size_t(i0)] < relStart)
            ++i0;
        int i1 = 0;
        for (int k = count; k >= 1; --k)
            if (st[size_t(k)] <= relEnd) {
                i1 = k;
                break;
            }
        bool fits = true;
        if (i1 > i0) {
            fits = addRests(st[size_t(i0)] - relStart)
                   && pos + (st[size_t(i1)] - st[size_t(i0)]) <= kMaxVoiceUnits;
            for (int i = i0; fits && i < i1; ++i) {
                chords.push_back(itemChords[j][size_t(i)]);
                pos += st[size_t(i) + 1] - st[size_t(i)];
            }
            fits = fits && addRests(relEnd - st[size_t(i1)]);
        } else {
            fits = addRests(relEnd - relStart);
        }
        if (!fits) {
            chords.clear();
            return;
        }
    }

    checkChordTies(chords);

    CRational p;
    for (CMusicChord& chord : chords) {
        const bool triplet = chord.hasFlag(CMusicChord::fTriplet);
        if (triplet && (startTime + p).getDen() % 3 != 0)
            chord.flags |= CMusicChord::fTripletFirst;
        p += chord.getDur(true);
        if (triplet && (startTime + p).getDen() % 3 != 0)
            chord.flags |= CMusicChord::fTripletLast;
    }
}

void CTrovex::getKeySignature(CMusicKey& key)
{
    key = CMusicKey();
    if (!isLoaded() || m_staves.empty())
        return;
    std::vector<int> idA, idB, transpositions;
    getStaffAttributes(idA, idB, &transpositions, nullptr);
    std::vector<int> candidates;
    std::vector<std::pair<CMusicKey, int>> transposed;
    std::vector<CMusicChord> chords;
    for (size_t s = 0; s < m_staves.size(); ++s) {
        const int vote = u8At(m_staves[s], 7);
        if (vote == 0x80 || vote == 0x81)
            continue;
        CMusicKey k;
        bool found = false;
        getVoiceNotes(idA[s], idB[s], CMusicTime(4, 4), CRational(0, 1), chords, nullptr, nullptr,
                      &k, &found);
        if (!found)
            continue;
        if (transpositions[s] == 0)
            candidates.push_back(k.fifths);
        transposed.emplace_back(k, transpositions[s]);
    }
    if (candidates.empty())
        for (auto& t : transposed) {
            t.first.transpose(-t.second, 0);
            candidates.push_back(t.first.fifths);
        }
    if (candidates.empty())
        return;
    std::map<int, int> counts; // ordered: among equal counts the smallest fifths wins
    for (int f : candidates)
        ++counts[f];
    int best = counts.begin()->first;
    int bestCount = 0;
    for (const auto& c : counts)
        if (c.second > bestCount) {
            best = c.first;
            bestCount = c.second;
        }
    key.set(best, false);
}
