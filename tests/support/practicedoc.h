#pragma once

// The practice document of the view tests and benchmarks, made through the kernel's own
// operations without sound devices: a template of our own written as a Standard MIDI File
// and taken over through the real import, takes whose recognised pitch is written frame by
// frame as the recorder would, curves and ratings computed by the kernel.
//
// build() - the small document (score mode current):
//   template, 4/4 in G major, 120 bpm, from bar 3 on 90 bpm (bars 1-2 last 2 s each,
//   bars 3-4 2.667 s each, 9.333 s in all):
//     voice "Sopran" (channel 0, the practice voice): 12 notes, one syllable each,
//       G4 A4 B4 G4 | D5/2 B4/8 A4/8 rest | C5 B4 A4 F#4 | G4/2. rest
//     voice "Alt" (channel 1): half notes D4 D4 | F#4 D4 | E4 D4 | B3/1
//     voice "Begleitung" (channel 2): the chord voice, triads G | D | C, D7 | G
//   the score-mode take: each target tone sung as kSmallManners says (30 ms late, some
//   glides, vibrato, gaps, tones too high, too low, on the wrong semitone, one left out),
//   score-mode tolerance 30 cent, rated by the kernel;
//   the free-practice take (60 s): a phrase from 1 s to about 13 s (kFreePhrase), with
//   vibrato, glides and gaps; the rest silent.
// buildLong() - the 10-minute document of the benchmarks: 500 bars at 240 bpm, then 171.4
//   bpm, each bar three quarter notes with a syllable and a quarter rest (1,500 target
//   tones, 2,000 notation chords), the chord voice one triad per bar; the score-mode take
//   of 60,000 frames sung along with the manners in turn, the free-practice duration
//   10 minutes too, its take sung the same way.
//
// Both expect an initialised kernel with GUI services installed (CPlainGuiServices, or the
// shell's CGui in view tests); they replace its document and return false with a text when
// the import fails. The pieces serve tests of their own:
//   smallTemplate(), longTemplate()  the Standard MIDI Files as bytes;
//   importTemplate(kernel, bytes, voice name)  the real import and take-over (part 1);
//   sing(kernel, mode, tones)  writes SungTones into the mode's current take and lets the
//     kernel compute the curve (and in score mode the ratings);
//   targetTones(doc, manners, n)  the document's target tones with manners in turn;
//   SmallTone  which tone of the small document is sung how; kLate the singer's lateness;
//   cursorInTone(kernel, tone, into, pitch, rating)  the mouse cursor inside a target tone
//     with the semitone and rating the GUI controller hands out there.

#include "kernel/CKernel.h"
#include "midi/CSpecImport.h"
#include "tests/midi/smfbuilder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace practicedoc {

// How a singer sings one tone: away from the target by dev semitones, with a vibrato of
// that depth (semitones, 5.5 Hz), gliding in from glideFrom semitones away over 0.15 s (0.3
// s from more than a semitone), stopping gapAfter s before the next tone, with a breath of
// that length in the middle; or not at all.
struct Manner
{
    double dev = 0.0;
    double vibrato = 0.0;
    double glideFrom = 0.0;
    double gapAfter = 0.0;
    double breath = 0.0;
    bool sung = true;
};

// One tone of a take: its time (s), its pitch and how it is sung.
struct SungTone
{
    double start;
    double end;
    int pitch;
    Manner how;
};

// Seconds a singer comes in late on every tone.
constexpr double kLate = 0.03;
constexpr double kPi = 3.14159265358979323846;

// The small document's target tones as they are sung, by index.
enum SmallTone {
    toneGood = 0,      // slightly sharp, light vibrato: good
    toneGlide = 1,     // glides in from below
    toneSharp = 2,     // 0.4 semitones too high: bad, arrow down
    toneFlat = 3,      // 0.35 semitones too low: bad, arrow up
    toneVibrato = 4,   // D5, half note, wide vibrato
    toneMissing = 6,   // not sung: unrated
    toneLongGlide = 7, // C5 reached from a semitone and a half below
    toneWrong = 10,    // F#4 sung as F4: the kernel rates its core on F#4 (bad, arrow up),
                       // its ends lie on F4 (columns without rating)
    toneBreath = 11,   // last G4 with a breath in the middle
    kSmallToneCount = 12
};

inline const Manner kSmallManners[kSmallToneCount] = {
    {0.05, 0.12, 0.0, 0.0, 0.0, true}, {0.0, 0.0, -0.8, 0.0, 0.0, true},
    {0.4, 0.0, 0.0, 0.05, 0.0, true},  {-0.35, 0.0, 0.0, 0.0, 0.0, true},
    {0.0, 0.3, 0.0, 0.0, 0.0, true},   {0.1, 0.0, 0.0, 0.0, 0.0, true},
    {0.0, 0.0, 0.0, 0.0, 0.0, false},  {0.0, 0.0, -1.5, 0.0, 0.0, true},
    {0.0, 0.1, 0.0, 0.0, 0.0, true},   {0.25, 0.0, 0.0, 0.04, 0.0, true},
    {-0.9, 0.0, 0.0, 0.0, 0.0, true},  {0.0, 0.2, 0.0, 0.0, 0.15, true}};

// The free-practice phrase: up the G major triad to the octave and down, then a held,
// swelling D5 and a slide down.
inline const SungTone kFreePhrase[] = {{1.0, 1.5, 55, {0.0, 0.0, -0.5}},
                                       {1.5, 2.0, 59, {0.1}},
                                       {2.0, 2.5, 62, {-0.1}},
                                       {2.5, 3.5, 67, {0.0, 0.2, -1.0, 0.1}},
                                       {3.6, 4.1, 62, {0.2}},
                                       {4.1, 4.6, 59, {-0.2, 0.0, 0.0, 0.1}},
                                       {4.8, 5.8, 55, {0.0, 0.15}},
                                       {6.5, 8.5, 74, {0.0, 0.35, -2.0, 0.0, 0.2}},
                                       {8.5, 9.5, 72, {0.0, 0.1, 1.0}},
                                       {9.5, 10.0, 71, {0.3}},
                                       {10.0, 10.5, 69, {-0.3, 0.0, 0.0, 0.05}},
                                       {10.6, 12.6, 67, {0.0, 0.25, 0.0, 0.0, 0.1}}};

// --- Writing the template ------------------------------------------------------------------

constexpr int kTicksPerQuarter = 480;

// A track from events at absolute ticks: note-offs go before note-ons of the same tick.
class TrackWriter
{
public:
    explicit TrackWriter(const QByteArray& name) { m_name = name; }

    void note(int tick, int ticks, int channel, int pitch, const QByteArray& syllable = {})
    {
        if (!syllable.isEmpty())
            add(tick, 1,
                smf::bytes({0xFF, 0x05}) + smf::varLen(quint32(syllable.size())) + syllable);
        add(tick, 2, smf::bytes({0x90 | channel, pitch, 80}));
        add(tick + ticks, 0, smf::bytes({0x80 | channel, pitch, 0}));
    }
    void meta(int tick, int type, const QByteArray& payload)
    {
        add(tick, 1, smf::bytes({0xFF, type}) + smf::varLen(quint32(payload.size())) + payload);
    }
    QByteArray chunk() const
    {
        smf::Track t;
        if (!m_name.isEmpty())
            t.meta(0, 0x03, m_name);
        int last = 0;
        for (const auto& [key, data] : m_events) {
            t.raw(smf::varLen(quint32(key.first - last)) + data);
            last = key.first;
        }
        return t.chunk();
    }

private:
    void add(int tick, int order, const QByteArray& data)
    {
        m_events.emplace(std::make_pair(tick, order * 1000000 + m_count++), data);
    }

    QByteArray m_name;
    std::multimap<std::pair<int, int>, QByteArray> m_events;
    int m_count = 0;
};

inline QByteArray tempoBytes(int microsPerQuarter)
{
    return smf::bytes(
        {(microsPerQuarter >> 16) & 0xFF, (microsPerQuarter >> 8) & 0xFF, microsPerQuarter & 0xFF});
}

// 4/4 in G major; tempo changes as (tick, microseconds per quarter).
inline TrackWriter conductor(const std::vector<std::pair<int, int>>& tempos)
{
    TrackWriter c({});
    c.meta(0, 0x58, smf::bytes({4, 2, 24, 8}));
    c.meta(0, 0x59, smf::bytes({1, 0}));
    for (const auto& [tick, micros] : tempos)
        c.meta(tick, 0x51, tempoBytes(micros));
    return c;
}

inline QByteArray smallTemplate()
{
    constexpr int q = kTicksPerQuarter;
    const TrackWriter cond = conductor({{0, 500000}, {8 * q, 666667}});

    TrackWriter sopran("Sopran");
    constexpr int e = q / 2;
    const struct
    {
        int start; // eighths from the beginning
        int eighths;
        int pitch;
        const char* syllable;
    } melody[kSmallToneCount] = {{0, 2, 67, "Sing"},   {2, 2, 69, "mit"},  {4, 2, 71, "mir"},
                                 {6, 2, 67, "ein"},    {8, 4, 74, "Lied"}, {12, 1, 71, "so"},
                                 {13, 1, 69, "hell"},  {16, 2, 72, "und"}, {18, 2, 71, "klar"},
                                 {20, 2, 69, "durch"}, {22, 2, 66, "den"}, {24, 6, 67, "Tag"}};
    for (const auto& m : melody)
        sopran.note(m.start * e, m.eighths * e, 0, m.pitch, m.syllable);

    TrackWriter alt("Alt");
    const int altPitches[] = {62, 62, 66, 62, 64, 62};
    for (int i = 0; i < 6; ++i)
        alt.note(i * 2 * q, 2 * q, 1, altPitches[i]);
    alt.note(12 * q, 4 * q, 1, 59);

    TrackWriter chords("Begleitung");
    const struct
    {
        int beat;
        int quarters;
        std::vector<int> pitches;
    } triads[] = {{0, 4, {55, 59, 62}},
                  {4, 4, {50, 54, 57}},
                  {8, 2, {48, 52, 55}},
                  {10, 2, {50, 54, 57, 60}},
                  {12, 4, {43, 55, 59, 62}}};
    for (const auto& t : triads)
        for (int p : t.pitches)
            chords.note(t.beat * q, t.quarters * q, 2, p);

    return smf::file(1, q, {cond.chunk(), sopran.chunk(), alt.chunk(), chords.chunk()});
}

// Bars of the long template, and where its tempo changes.
constexpr int kLongBars = 500;
constexpr int kLongTempoBar = 250;

// The pitch of the long melody's k-th note: a walk through G major from D4 to E5.
inline int longPitch(int k)
{
    static const int scale[] = {62, 64, 66, 67, 69, 71, 72, 74, 76};
    return scale[(k * 5 + (k / 7) * 3) % 9];
}

inline QByteArray longTemplate()
{
    constexpr int q = kTicksPerQuarter;
    const TrackWriter cond = conductor({{0, 250000}, {kLongTempoBar * 4 * q, 350000}});
    static const char* const syllables[] = {"la", "le", "li", "lo", "lu", "na", "ne", "ni"};
    TrackWriter melody("Melodie");
    TrackWriter chords("Begleitung");
    int k = 0;
    for (int bar = 0; bar < kLongBars; ++bar) {
        const int t = bar * 4 * q;
        // Note, note, rest, note: every bar starts and ends sounding.
        for (int beat : {0, 1, 3}) {
            melody.note(t + beat * q, q, 0, longPitch(k), syllables[k % 8]);
            ++k;
        }
        const int root = 43 + (bar % 4) * 2;
        for (int p : {root, root + 4, root + 7})
            chords.note(t, 4 * q, 2, p);
    }
    return smf::file(1, q, {cond.chunk(), melody.chunk(), chords.chunk()});
}

// --- Taking the template over ----------------------------------------------------------------

// Imports the bytes as a MIDI file and takes the voice of that name, part 1, over.
inline bool importTemplate(CKernel& kernel, const QByteArray& smfBytes, const QString& practVoice,
                           QString* error = nullptr)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // The application name the kernel sets holds a "/": name the folder ourselves.
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("practicedoc-XXXXXX")));
    if (!dir.isValid())
        return fail(QStringLiteral("no temporary folder"));
    const QString path = dir.filePath(QStringLiteral("template.mid"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(smfBytes) != smfBytes.size())
        return fail(QStringLiteral("cannot write ") + path);
    f.close();
    CSpecImport import;
    if (!import.import(path, 0, CSpecImportOptions()))
        return fail(import.getErrorText());
    const auto& names = import.getVoiceNames();
    const auto voice = std::find(names.begin(), names.end(), practVoice);
    if (voice == names.end())
        return fail(QStringLiteral("no voice ") + practVoice);
    kernel.setSpec(import, int(voice - names.begin()), 1);
    return true;
}

// --- Singing ---------------------------------------------------------------------------------

// The pitch sung at t on a tone whose sound started at t0 and ends at t1; NaN for none.
inline double sungPitch(const SungTone& tone, double t, double t0, double t1)
{
    const Manner& m = tone.how;
    const double mid = 0.5 * (t0 + t1);
    if (m.breath > 0.0 && std::abs(t - mid) < 0.5 * m.breath)
        return std::nan("");
    double p = tone.pitch + m.dev;
    const double glide = std::abs(m.glideFrom) > 1.0 ? 0.3 : 0.15;
    if (m.glideFrom != 0.0 && t - t0 < glide)
        p += m.glideFrom * (1.0 - (t - t0) / glide);
    if (m.vibrato > 0.0)
        p += m.vibrato * std::sin(2.0 * kPi * 5.5 * (t - t0));
    return p;
}

// Writes the tones into the current take of the mode as the recorder writes recognised
// pitch (silence between them), then lets the kernel compute the curve, and in score
// mode the ratings.
inline void sing(CKernel& kernel, int mode, const std::vector<SungTone>& tones)
{
    CSongDoc& doc = *kernel.getSongDoc();
    const int take = doc.getCurrRecIndex(mode);
    CRecording& rec = *doc.getRec(mode, take);
    for (CPitchFrame& f : rec.frames)
        f = CPitchFrame();
    size_t k = 0;
    for (size_t i = 0; i < rec.frames.size(); ++i) {
        const double t = CKernel::pitchIndToTime(int(i));
        while (k < tones.size() && t >= tones[k].end + kLate - tones[k].how.gapAfter)
            ++k;
        if (k == tones.size())
            break;
        const SungTone& tone = tones[k];
        const double t0 = tone.start + kLate;
        const double t1 = tone.end + kLate - tone.how.gapAfter;
        if (!tone.how.sung || t < t0)
            continue;
        const double p = sungPitch(tone, t, t0, t1);
        if (std::isnan(p))
            continue;
        CPitchFrame& f = rec.frames[i];
        rec.setRawPitch(int(i), p);
        f.toneAboveThr = true;
        f.level = 0.3f;
        f.toneLevel = 0.25f;
        f.otAmps = {1.0f, 0.5f, 0.3f, 0.15f};
    }
    kernel.calcRecPitchCurve(mode, take);
    if (mode == CSongDoc::modeSpec && doc.getPractMode() == CSongDoc::modeSpec) {
        kernel.calcSpToneRating(-1);
        kernel.calcRecRating();
    }
}

// The document's target tones, each sung in the manner manners[k % count].
inline std::vector<SungTone> targetTones(const CSongDoc& doc, const Manner* manners, int count)
{
    std::vector<SungTone> tones;
    for (int k = 0; k < doc.getSpToneCount(); ++k) {
        const size_t i = size_t(k);
        tones.push_back({doc.getSpToneStarts()[i], doc.getSpToneEnds()[i],
                         doc.getSpTonePitches()[i], manners[k % count]});
    }
    return tones;
}

inline void setScoreTolerance(CKernel& kernel, int cent)
{
    CRatingSettings rating = kernel.getSongDoc()->getRatingSett();
    rating.tolCent[CSongDoc::modeSpec] = cent;
    kernel.setRatingSett(rating);
}

// --- The documents -----------------------------------------------------------------------------

// A new document with the template taken over and a score-mode tolerance of 30 cent.
inline bool start(CKernel& kernel, const QByteArray& smfBytes, const QString& practVoice,
                  QString* error)
{
    kernel.newDoc();
    if (!importTemplate(kernel, smfBytes, practVoice, error))
        return false;
    setScoreTolerance(kernel, 30);
    return true;
}

inline bool build(CKernel& kernel, QString* error = nullptr)
{
    if (!start(kernel, smallTemplate(), QStringLiteral("Sopran"), error))
        return false;
    CSongDoc& doc = *kernel.getSongDoc();
    sing(kernel, CSongDoc::modeFree,
         std::vector<SungTone>(std::begin(kFreePhrase), std::end(kFreePhrase)));
    sing(kernel, CSongDoc::modeSpec, targetTones(doc, kSmallManners, kSmallToneCount));
    return true;
}

// Puts the mouse cursor `into` seconds into the target tone and gives the semitone and the
// rating there as the GUI controller hands them out for the current discrete pitch: the
// tone's pitch, and -1 (no rating: an unvoiced frame), 0 (within the tolerance) or 1.
inline void cursorInTone(CKernel& kernel, int tone, double into, int& pitch, int& rating)
{
    const CSongDoc& doc = *kernel.getSongDoc();
    const size_t i = size_t(tone);
    const double t = doc.getSpToneStarts()[i] + into;
    kernel.setMouseCursorPos(t);
    CPitchFrame frame;
    kernel.getRecPitchFrame(t, frame, false);
    pitch = doc.getSpTonePitches()[i];
    const double err =
        doc.getRatingSett().calcSpToneFrameError(frame, pitch, doc.getTolFactor(tone));
    rating = err < 0.0 ? -1 : (err > 0.5 ? 1 : 0);
}

inline bool buildLong(CKernel& kernel, QString* error = nullptr)
{
    if (!start(kernel, longTemplate(), QStringLiteral("Melodie"), error))
        return false;
    CSongDoc& doc = *kernel.getSongDoc();
    const std::vector<SungTone> tones = targetTones(doc, kSmallManners, kSmallToneCount);
    kernel.setPractMode(CSongDoc::modeFree);
    kernel.setDocDuration(doc.getDuration(CSongDoc::modeSpec));
    sing(kernel, CSongDoc::modeFree, tones);
    kernel.setPractMode(CSongDoc::modeSpec);
    sing(kernel, CSongDoc::modeSpec, tones);
    return true;
}

// Score mode's display with every layer of the practice plane on: score with rating
// colours, lyrics, bar lines, bar numbers and beats.
inline void showScoreLayers(CKernel& kernel)
{
    CDisplaySettings s = kernel.getSongDoc()->getDisplaySett(CSongDoc::modeSpec);
    s.score = true;
    s.scoreRating = 2;
    s.lyrics = true;
    s.metr = true;
    s.metrBarLines = true;
    s.metrBarNumbers = true;
    s.metrBeatIntens = 40;
    kernel.setDisplaySett(s);
}

} // namespace practicedoc
