#include "kernel/CSongDoc.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "foundation/filetools.h"
#include "foundation/numtools.h"
#include "kernel/CDisplaySettManager.h"
#include "kernel/CKernel.h"
#include "kernel/CRecogSettManager.h"
#include "kernel/rhythmquant.h"
#include "midi/CTrovex.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

CSongDoc::CSongDoc()
{
    reset();
}

CSongDoc::CSongDoc(double takeSecs)
{
    resetTo(nullptr, nullptr, takeSecs, takeSecs);
}

std::unique_ptr<CSongDoc> CSongDoc::createForLoading()
{
    // Loading replaces the takes: a frame of each is enough until then.
    return std::unique_ptr<CSongDoc>(new CSongDoc(0.01));
}

CSongDoc::~CSongDoc() = default;

int CSongDoc::checkMode(int mode)
{
    if (mode != modeFree && mode != modeSpec)
        fatalError(QString("CSongDoc::checkMode - Invalid practice mode %1").arg(mode));
    return mode;
}

int CSongDoc::checkClav(int clav)
{
    if (clav != clavMain && clav != clavOvertone)
        fatalError(QString("CSongDoc::checkClav - Invalid keyboard %1").arg(clav));
    return clav;
}

void CSongDoc::checkSpTone(int spTone, const char* method) const
{
    if (spTone < 0 || spTone >= getSpToneCount())
        fatalError(QString("CSongDoc::%1 - Invalid target tone").arg(QLatin1String(method)));
}

void CSongDoc::reset(const CRecogSettManager* recog, const CDisplaySettManager* display)
{
    resetTo(recog, display, 60.0, 5.0);
}

void CSongDoc::resetTo(const CRecogSettManager* recog, const CDisplaySettManager* display,
                       double freeSecs, double specSecs)
{
    for (auto& takes : m_takes)
        takes.clear();
    setDuration(modeFree, freeSecs);
    setDuration(modeSpec, specSecs);
    for (int mode : {modeFree, modeSpec})
        m_takes[mode].push_back(createRec(QString(), mode));

    m_stdPitch = 440.0;
    m_fromNotationFile = false;
    m_notationSuffix = QStringLiteral("");
    m_notationBytes.clear();
    m_key = CMusicKey();
    m_pickup = false;
    m_countInOffset = CRational(0, 1);
    m_importOptions = CSpecImportOptions();
    m_tempoMap = CTempoMap();
    m_recTempo = 1.0;

    m_voiceNames.assign(1, tr("Übestimme"));
    m_voiceChannels.assign(1, 0);
    m_voiceMaps.assign(1, CMidiSampleMap());
    m_voiceLyrics.assign(1, CMidiLyricTab());
    m_voicePartCounts.assign(1, 1);
    m_voicePrograms.assign(1, 0);
    m_voiceStaffIdA.assign(1, 0);
    m_voiceStaffIdB.assign(1, 0);
    m_voiceStaffTransp.assign(1, 0);
    m_voiceTransp.assign(1, 0);
    m_hasLyrics = false;

    setSpTones({}, {}, {});
    m_practChords.clear();
    m_chordAccidentals.clear();
    m_chordSpTones.clear();
    m_chordStarts.clear();
    m_chordsLength = 0.0;
    m_lyricStarts.clear();
    m_lyricEnds.clear();
    m_lyricTexts.clear();
    m_lyricSpTones.clear();
    m_lyricSpTones2.clear();

    m_practMode = modeFree;
    m_currTakes[modeFree] = m_currTakes[modeSpec] = 0;
    m_hasSpec = false;
    m_practVoice = 0;
    m_voicePart = 1;
    for (int mode : {modeFree, modeSpec}) {
        m_playCursor[mode] = 0.0;
        m_playStart[mode] = 0.0;
        m_areaStart[mode] = 0.0;
        m_areaEnd[mode] = -1.0;
    }
    m_markedKeys.clear();

    m_viewSett = CViewSettings();
    m_recogSett = CRecogSettings();
    m_ratingSett = CRatingSettings();
    m_displaySetts[modeFree] = m_displaySetts[modeSpec] = CDisplaySettings();
    m_noteSett = CNoteSettings();
    m_clavSetts[clavMain] = m_clavSetts[clavOvertone] = CClavSettings();
    if (recog)
        m_recogSett = recog->getDefSett();
    if (display) {
        display->getProfile(CDisplaySettManager::profileClav, m_displaySetts[modeFree]);
        display->getProfile(CDisplaySettManager::profileScoreColor, m_displaySetts[modeSpec]);
    }
    m_soundSett = CSoundSettings();
    m_soundSett.setVoiceCount(unsigned(getVoiceCount()));
    m_soundSett.metrNum = 1;
    m_soundSett.metrDenom = m_noteSett.time.denominator;

    m_exercisePassed = false;
}

// --- Durations and takes ---------------------------------------------------------------

void CSongDoc::setDuration(int mode, double secs)
{
    checkMode(mode);
    m_duration[mode] = secs;
    m_frameCount[mode] = std::max(1, roundToInt(secs * framesPerSec));
    m_sampleCount[mode] = std::max(1, roundToInt(secs * samplesPerSec));
    for (auto& take : m_takes[mode]) {
        take->frames.resize(size_t(m_frameCount[mode]));
        take->samples.resize(m_sampleCount[mode]);
    }
    if (mode == modeSpec)
        updateFrameSpToneMap();
}

std::unique_ptr<CRecording> CSongDoc::createRec(const QString& name, int mode) const
{
    checkMode(mode);
    auto take = std::make_unique<CRecording>();
    if (!name.isEmpty())
        take->name = name;
    else
        take->name = mode == modeFree ? tr("Freies Üben") : tr("Meine Aufnahme");
    take->frames.resize(size_t(m_frameCount[mode]));
    take->samples.resize(m_sampleCount[mode], true);
    take->octAuto = mode == modeSpec;
    return take;
}

CRecording* CSongDoc::resetRecs(int mode, const QString& name)
{
    checkMode(mode);
    m_takes[mode].clear();
    m_takes[mode].push_back(createRec(name, mode));
    m_currTakes[mode] = 0;
    return m_takes[mode].front().get();
}

int CSongDoc::addRec(int mode, std::unique_ptr<CRecording> take)
{
    checkMode(mode);
    if (!take || take->frames.size() != size_t(m_frameCount[mode])
        || take->samples.getSize() != m_sampleCount[mode])
        fatalError("CSongDoc::addRec - Take of another size");
    m_takes[mode].push_back(std::move(take));
    return getRecCount(mode) - 1;
}

CRecording* CSongDoc::getRec(int mode, int index)
{
    return const_cast<CRecording*>(std::as_const(*this).getRec(mode, index));
}

const CRecording* CSongDoc::getRec(int mode, int index) const
{
    if (index < 0 || index >= getRecCount(mode))
        fatalError("CSongDoc::getRec - Invalid take");
    return m_takes[mode][size_t(index)].get();
}

void CSongDoc::setCurrRecIndex(int mode, int index)
{
    if (index < 0 || index >= getRecCount(mode))
        fatalError("CSongDoc::setCurrRecIndex - Invalid take");
    m_currTakes[mode] = index;
}

bool CSongDoc::hasRec(int mode) const
{
    const auto& takes = m_takes[checkMode(mode)];
    return std::any_of(takes.begin(), takes.end(), [](const auto& t) { return t->hasPitch(); });
}

// --- Mode and selection ------------------------------------------------------------------

void CSongDoc::setPractMode(int mode)
{
    m_practMode = checkMode(mode);
}

void CSongDoc::setPractVoice(int voice, int part)
{
    if (voice < 0 || voice >= getVoiceCount())
        fatalError("CSongDoc::setPractVoice - Invalid voice");
    m_practVoice = voice;
    m_voicePart = part;
}

void CSongDoc::setArea(int mode, double start, double end)
{
    checkMode(mode);
    m_areaStart[mode] = start;
    m_areaEnd[mode] = end;
}

// --- Template ------------------------------------------------------------------------------

void CSongDoc::setTemplate(const CSongTemplate& t, int practVoice, int voicePart)
{
    const size_t n = t.voiceNames.size();
    if (n == 0 || t.voiceChannels.size() != n || t.voiceMaps.size() != n
        || t.voiceLyrics.size() != n || t.voicePartCounts.size() != n || t.voiceStaffIdA.size() != n
        || t.voiceStaffIdB.size() != n || t.voiceStaffTransp.size() != n)
        fatalError("CSongDoc::setTemplate - Invalid voice lists");
    if (practVoice < 0 || size_t(practVoice) >= n)
        fatalError("CSongDoc::setTemplate - Invalid practice voice");

    m_fromNotationFile = t.fromNotationFile;
    m_notationSuffix = t.notationSuffix;
    m_notationBytes = t.notationBytes;
    m_key = t.key;
    m_pickup = t.pickup;
    m_countInOffset = t.countInOffset;
    m_importOptions = t.importOptions;
    m_tempoMap = t.tempoMap;
    m_recTempo = 1.0;

    m_voiceNames = t.voiceNames;
    m_voiceChannels = t.voiceChannels;
    m_voiceMaps = t.voiceMaps;
    m_voiceLyrics = t.voiceLyrics;
    m_voicePartCounts = t.voicePartCounts;
    m_voiceStaffIdA = t.voiceStaffIdA;
    m_voiceStaffIdB = t.voiceStaffIdB;
    m_voiceStaffTransp = t.voiceStaffTransp;
    m_voicePrograms.clear();
    for (const CMidiSampleMap& map : m_voiceMaps)
        m_voicePrograms.push_back(map.getMainProgram());
    m_voiceTransp.assign(n, 0);
    m_hasLyrics = std::any_of(m_voiceLyrics.begin(), m_voiceLyrics.end(),
                              [](const CMidiLyricTab& tab) { return tab.getSize() > 0; });

    m_soundSett.setVoiceCount(unsigned(n));
    m_practVoice = practVoice;
    m_voicePart = voicePart;
    m_hasSpec = true;
}

void CSongDoc::transposeVoice(int voice, int semitones)
{
    if (voice < 0 || voice >= getVoiceCount())
        fatalError("CSongDoc::transposeVoice - Invalid voice");
    m_voiceMaps[size_t(voice)].transpose(semitones);
    m_voiceTransp[size_t(voice)] += semitones;
}

double CSongDoc::getSpecDuration() const
{
    return calcSpecDuration(m_voiceMaps, m_tempoMap);
}

double CSongDoc::calcSpecDuration(const std::vector<CMidiSampleMap>& voiceMaps,
                                  const CTempoMap& tempoMap)
{
    double end = 1.0;
    for (const CMidiSampleMap& map : voiceMaps)
        end = std::max(end, map.getEndTime());
    return tempoMap.getSecs(end);
}

int CSongDoc::getFirstBarNum() const
{
    const CRational bars = m_countInOffset / m_noteSett.time.getLength();
    return (m_pickup ? 0 : 1) - roundToInt(bars.toDouble());
}

// --- Target tones ----------------------------------------------------------------------------

void CSongDoc::setSpTones(const std::vector<double>& starts, const std::vector<double>& ends,
                          const std::vector<int>& pitches)
{
    if (ends.size() != starts.size() || pitches.size() != starts.size())
        fatalError("CSongDoc::setSpTones - Lists of different lengths");
    const size_t n = starts.size();
    m_spToneStarts = starts;
    m_spToneEnds = ends;
    m_spTonePitches = pitches;
    m_spToneFirstChords.assign(n, 0);
    m_spToneLastChords.assign(n, -1);
    m_spToneLyrics.assign(n, -1);
    m_spToneSetts.assign(n, CSpToneSett());
    updateFrameSpToneMap();
}

void CSongDoc::setSpToneSett(int spTone, const CSpToneSett& sett)
{
    checkSpTone(spTone, "setSpToneSett");
    m_spToneSetts[size_t(spTone)] = sett;
}

int CSongDoc::findSpTone(double secs) const
{
    const auto next = std::upper_bound(m_spToneStarts.begin(), m_spToneStarts.end(), secs);
    const int i = int(next - m_spToneStarts.begin()) - 1;
    if (i < 0 || secs >= m_spToneEnds[size_t(i)])
        return -1;
    return i;
}

int CSongDoc::getFrameSpTone(int frame, bool* core) const
{
    const bool valid = frame >= 0 && size_t(frame) < m_frameSpTones.size();
    if (core)
        *core = valid && m_frameSpToneCore[size_t(frame)];
    return valid ? m_frameSpTones[size_t(frame)] : -1;
}

double CSongDoc::getTolFactor(int spTone) const
{
    checkSpTone(spTone, "getTolFactor");
    if (!m_recogSett.softTol)
        return 1.0;
    const double shortDur = 0.2;
    const double longDur = 0.3;
    const double d = m_spToneEnds[size_t(spTone)] - m_spToneStarts[size_t(spTone)];
    if (d <= shortDur)
        return 2.0;
    if (d >= longDur)
        return 1.0;
    return 1.0 + (longDur - d) / (longDur - shortDur);
}

bool CSongDoc::isSpToneCoreTime(double t, int spTone) const
{
    checkSpTone(spTone, "isSpToneCoreTime");
    const double s = m_spToneStarts[size_t(spTone)];
    const double e = m_spToneEnds[size_t(spTone)];
    const double rel = (t - s) / (e - s);
    const double margin = 0.3;
    return (rel >= 0.25 && rel <= 0.75) || (s + margin <= t && t <= e - margin);
}

void CSongDoc::updateFrameSpToneMap()
{
    const size_t n = size_t(m_frameCount[modeSpec]);
    m_frameSpTones.resize(n);
    m_frameSpToneCore.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = (double(i) + 0.5) / framesPerSec;
        const int tone = findSpTone(t);
        m_frameSpTones[i] = tone;
        m_frameSpToneCore[i] = tone >= 0 && isSpToneCoreTime(t, tone);
    }
}

// --- Settings records --------------------------------------------------------------------------

void CSongDoc::setSoundSett(const CSoundSettings& s)
{
    if (s.getVoiceCount() != getVoiceCount())
        fatalError("CSongDoc::setSoundSett - Invalid voice count");
    m_soundSett = s;
}

// --- Invariants ----------------------------------------------------------------------------------

bool CSongDoc::checkInvariants(QString* problem) const
{
    QString why = findStructureProblem();
    if (why.isEmpty()) {
        const size_t specFrames = size_t(m_frameCount[modeSpec]);
        if (m_frameSpTones.size() != specFrames || m_frameSpToneCore.size() != specFrames) {
            why = QString("the frame map covers %1 frames, not %2")
                      .arg(m_frameSpTones.size())
                      .arg(specFrames);
        } else {
            for (size_t i = 0; i < specFrames; ++i) {
                const double t = (double(i) + 0.5) / framesPerSec;
                const int tone = findSpTone(t);
                const bool core = tone >= 0 && isSpToneCoreTime(t, tone);
                if (m_frameSpTones[i] != tone || m_frameSpToneCore[i] != core) {
                    why = QString("the frame map is stale at frame %1").arg(i);
                    break;
                }
            }
        }
    }
    if (problem)
        *problem = why;
    return why.isEmpty();
}

QString CSongDoc::findSizeProblem(int mode) const
{
    const double secs = m_duration[mode];
    if (!(secs > 0.0 && secs <= kMaxDuration))
        return QString("mode %1 lasts %2 s").arg(mode).arg(secs);
    const int frames = m_frameCount[mode];
    const int samples = m_sampleCount[mode];
    if (frames != std::max(1, roundToInt(secs * framesPerSec))
        || samples != std::max(1, roundToInt(secs * samplesPerSec)))
        return QString("mode %1: %2 frames and %3 samples do not match %4 s")
            .arg(mode)
            .arg(frames)
            .arg(samples)
            .arg(secs);
    return QString();
}

QString CSongDoc::findStructureProblem() const
{
    QString why;
    auto broken = [&why](const QString& text) {
        if (why.isEmpty())
            why = text;
    };
    auto sameLength = [&broken](const char* family, size_t n,
                                std::initializer_list<size_t> lengths) {
        for (size_t len : lengths)
            if (len != n) {
                broken(QString("the %1 lists differ in length (%2 and %3)")
                           .arg(QLatin1String(family))
                           .arg(n)
                           .arg(len));
                return;
            }
    };

    if (m_practMode != modeFree && m_practMode != modeSpec)
        broken(QString("practice mode %1").arg(m_practMode));
    for (int mode : {modeFree, modeSpec}) {
        const int frames = m_frameCount[mode];
        const int samples = m_sampleCount[mode];
        broken(findSizeProblem(mode));
        const auto& takes = m_takes[mode];
        if (takes.empty())
            broken(QString("mode %1 has no take").arg(mode));
        if (m_currTakes[mode] < 0 || size_t(m_currTakes[mode]) >= takes.size())
            broken(QString("mode %1: current take %2 of %3")
                       .arg(mode)
                       .arg(m_currTakes[mode])
                       .arg(takes.size()));
        for (size_t i = 0; i < takes.size(); ++i) {
            const CRecording& take = *takes[i];
            if (take.frames.size() != size_t(frames) || take.samples.getSize() != samples)
                broken(QString("mode %1, take %2: %3 frames and %4 samples instead of %5 and %6")
                           .arg(mode)
                           .arg(i)
                           .arg(take.frames.size())
                           .arg(take.samples.getSize())
                           .arg(frames)
                           .arg(samples));
        }
    }

    const size_t voices = m_voiceNames.size();
    if (voices == 0 || voices > size_t(kMaxVoices))
        broken(QString("%1 voices").arg(voices));
    if (!m_tempoMap.isValid())
        broken("the tempo map is not well formed");
    if (!std::all_of(m_voiceMaps.begin(), m_voiceMaps.end(),
                     [](const CMidiSampleMap& map) { return map.isValid(); }))
        broken("a voice map is not well formed");
    sameLength("voice", voices,
               {m_voiceChannels.size(), m_voiceMaps.size(), m_voiceLyrics.size(),
                m_voicePartCounts.size(), m_voicePrograms.size(), m_voiceStaffIdA.size(),
                m_voiceStaffIdB.size(), m_voiceStaffTransp.size(), m_voiceTransp.size()});
    if (m_soundSett.getVoiceCount() != int(voices))
        broken(QString("the sound settings hold %1 voices, not %2")
                   .arg(m_soundSett.getVoiceCount())
                   .arg(voices));
    if (m_practVoice < 0 || size_t(m_practVoice) >= voices)
        broken(QString("practice voice %1 of %2").arg(m_practVoice).arg(voices));

    const size_t tones = m_spToneStarts.size();
    sameLength("target-tone", tones,
               {m_spToneEnds.size(), m_spTonePitches.size(), m_spToneFirstChords.size(),
                m_spToneLastChords.size(), m_spToneLyrics.size(), m_spToneSetts.size()});
    if (m_spToneEnds.size() == tones)
        for (size_t i = 0; i < tones; ++i)
            if (!(m_spToneStarts[i] < m_spToneEnds[i])
                || (i + 1 < tones && !(m_spToneEnds[i] <= m_spToneStarts[i + 1]))) {
                broken(QString("target tone %1 (%2 to %3 s) is out of order")
                           .arg(i)
                           .arg(m_spToneStarts[i])
                           .arg(m_spToneEnds[i]));
                break;
            }
    sameLength("chord", m_practChords.size(),
               {m_chordAccidentals.size(), m_chordSpTones.size(), m_chordStarts.size()});
    sameLength(
        "lyric", m_lyricStarts.size(),
        {m_lyricEnds.size(), m_lyricTexts.size(), m_lyricSpTones.size(), m_lyricSpTones2.size()});

    // The suffix names a temporary file when the notation is read again: a plain word.
    static const QRegularExpression suffixPattern(QStringLiteral("^[A-Za-z0-9]{0,16}$"));
    if (!suffixPattern.match(m_notationSuffix).hasMatch())
        broken(QString("the notation suffix \"%1\" is no file suffix").arg(m_notationSuffix));

    // Values that views and players use as indexes.
    auto outside = [](const std::vector<int>& v, int low, int high) {
        return std::any_of(v.begin(), v.end(), [=](int x) { return x < low || x > high; });
    };
    if (outside(m_spTonePitches, 0, 127))
        broken("a target tone's pitch is no MIDI number");
    if (outside(m_markedKeys, 0, 127))
        broken("a marked key is no MIDI number");
    if (outside(m_voiceChannels, 0, 15))
        broken("a voice's channel is no MIDI channel");
    if (outside(m_voicePartCounts, 1, INT_MAX))
        broken("a voice's part count is below 1");

    // Links between tones, chords and syllables.
    const int chords = int(m_practChords.size());
    const int syllables = int(m_lyricStarts.size());
    if (why.isEmpty()) {
        for (size_t j = 0; j < tones; ++j) {
            const int first = m_spToneFirstChords[j];
            const int last = m_spToneLastChords[j];
            if (last != -1 && (first < 0 || first > last || last >= chords))
                broken(QString("target tone %1 links chords %2 to %3").arg(j).arg(first).arg(last));
        }
        if (outside(m_spToneLyrics, -1, syllables - 1))
            broken("a target tone links a syllable that does not exist");
        if (outside(m_chordSpTones, -1, int(tones) - 1))
            broken("a chord links a target tone that does not exist");
        if (outside(m_lyricSpTones, 0, std::max(0, int(tones) - 1))
            || outside(m_lyricSpTones2, -1, int(tones) - 1))
            broken("a syllable links a target tone that does not exist");
    }
    return why;
}

// --- Values the views rely on -------------------------------------------------------------------

namespace {

// Every value of the frame is a number and its semitones are MIDI numbers.
bool isSoundFrame(const CPitchFrame& f)
{
    auto finite = [](float x) { return std::isfinite(x); };
    auto midi = [](short p) { return p >= 0 && p <= 127; };
    return finite(f.level) && finite(f.toneLevel) && finite(f.rawPitch) && finite(f.corrPitch)
           && finite(f.smoothPitch) && std::all_of(f.otAmps.begin(), f.otAmps.end(), finite)
           && midi(f.discrPitchRaw) && midi(f.discrPitch);
}

} // namespace

void CSongDoc::sanitize()
{
    m_stdPitch = inRangeOr(m_stdPitch, kMinStdPitch, kMaxStdPitch, 440.0);
    m_recTempo = inRangeOr(m_recTempo, kMinRecTempo, kMaxRecTempo, 1.0);
    // At most ten count-in bars of 32/1 over the denominator of such a bar.
    if (!(m_countInOffset >= CRational(0, 1) && m_countInOffset <= CRational(320, 1)
          && CMusicTime(1, m_countInOffset.getDen()).isValid()))
        m_countInOffset = CRational(0, 1);
    for (int& transp : m_voiceTransp)
        transp = inRangeOr(transp, -127, 127, 0);
    for (int& transp : m_voiceStaffTransp)
        transp = inRangeOr(transp, -127, 127, 0);
    for (int& program : m_voicePrograms)
        program = inRangeOr(program, 0, 127, 0);

    for (int mode : {modeFree, modeSpec}) {
        const double d = m_duration[mode];
        m_playCursor[mode] = inRangeOr(m_playCursor[mode], 0.0, d, 0.0);
        m_playStart[mode] = inRangeOr(m_playStart[mode], 0.0, d, 0.0);
        // An area within the duration, or none.
        if (!(m_areaStart[mode] >= 0.0 && m_areaEnd[mode] <= d
              && m_areaEnd[mode] > m_areaStart[mode]))
            setArea(mode, 0.0, -1.0);
        for (auto& take : m_takes[mode]) {
            take->octShift = inRangeOr(take->octShift, -6, 6, 0);
            for (CPitchFrame& f : take->frames)
                if (!isSoundFrame(f))
                    f = CPitchFrame();
        }
    }

    m_viewSett.sanitize();
    m_recogSett.sanitize();
    m_ratingSett.sanitize();
    for (CDisplaySettings& display : m_displaySetts)
        display.sanitize();
    m_noteSett.sanitize();
    m_soundSett.sanitize(m_noteSett.time.denominator);
    for (CClavSettings& clav : m_clavSetts)
        clav.sanitize();
}

// --- Target tones from the template ------------------------------------------------------------

void CSongDoc::setSpTonesFromMidiVoice(int voice, int part)
{
    if (voice < 0 || voice >= getVoiceCount())
        fatalError("CSongDoc::setSpTonesFromMidiVoice - Invalid voice");
    const double dur = m_duration[modeSpec];
    const CMidiSampleMap& map = m_voiceMaps[size_t(voice)];
    std::vector<double> starts, ends;
    std::vector<int> pitches;
    std::vector<int> prevOnsets(128, 0);
    std::vector<int> velocities, onsetIds;
    std::vector<int> onsets;
    int open = -1; // pitch of the tone still sounding
    // A tone that would end where it starts (states closer than the tempo map resolves)
    // is dropped: every tone must have a length.
    auto closeTone = [&](double t) {
        if (t > starts.back()) {
            ends.push_back(t);
        } else {
            starts.pop_back();
            pitches.pop_back();
        }
    };
    for (int i = 0; i < map.getSize(); ++i) {
        const double t = m_tempoMap.getSecs(map.getTime(i));
        map.getSample(i).getNoteTables(velocities, onsetIds);
        onsets.clear();
        for (int p = 108; p >= 21; --p)
            if (onsetIds[size_t(p)] != 0 && onsetIds[size_t(p)] != prevOnsets[size_t(p)])
                onsets.push_back(p);
        const int c = int(onsets.size());
        if (c > 0) {
            const int k = std::clamp(part > 0 ? part - 1 : part + c - 1, 0, c - 1);
            if (t >= dur)
                break;
            if (open >= 0)
                closeTone(t);
            starts.push_back(t);
            pitches.push_back(onsets[size_t(k)]);
            open = onsets[size_t(k)];
        }
        if (open >= 0 && onsetIds[size_t(open)] == 0) {
            if (t > dur)
                break;
            closeTone(t);
            open = -1;
        }
        prevOnsets.swap(onsetIds);
    }
    if (open >= 0)
        closeTone(dur);
    if (starts.size() != ends.size())
        fatalError("CSongDoc::setSpTonesFromMidiVoice - Internal error");
    setSpTones(starts, ends, pitches);
}

// --- Notation of the practice voice ------------------------------------------------------------

void CSongDoc::updatePractVoiceScore(CMusicClef* clefOut)
{
    const CRational o = m_noteSett.getFirstBarPos();
    const double barLen = m_noteSett.time.getLength().toDouble();
    CMusicClef fileClef;
    bool clefFound = false;
    CMusicKey fileKey;

    if (m_fromNotationFile) {
        readNotationChords(o, fileClef, clefFound, fileKey);
    } else {
        std::vector<double> rhythmStarts, rhythmEnds;
        convertToneTimesToRhythmT(m_spToneStarts, m_spToneEnds, m_tempoMap, rhythmStarts,
                                  rhythmEnds);
        std::vector<CRational> starts, ends;
        quantizeToneRhythmTimes(m_spToneStarts, m_spToneEnds, rhythmStarts, rhythmEnds,
                                &m_spToneSetts, m_noteSett.time, o, m_noteSett.quant, starts, ends);
        m_practChords.clear();
        createChords(starts, ends, m_spTonePitches, &m_spToneSetts, m_noteSett.time, o,
                     m_noteSett.key, m_noteSett.alt, m_practChords);
    }

    // One note per chord: the practice part.
    for (CMusicChord& chord : m_practChords) {
        const int count = int(chord.notes.size());
        if (count == 0)
            continue;
        sortNotesByPitch(chord.notes, true);
        const int k =
            std::clamp(m_voicePart > 0 ? m_voicePart - 1 : m_voicePart + count - 1, 0, count - 1);
        const CMusicNote kept = chord.notes[size_t(k)];
        chord.notes.assign(1, kept);
    }

    if (clefOut) {
        if (m_fromNotationFile && clefFound)
            *clefOut = fileClef;
        else
            calcPractVoiceClef(clefOut);
    }

    // Shown at the notation settings' transposition.
    const int transp = m_noteSett.transp;
    CMusicKey shownKey = m_noteSett.key;
    shownKey.transpose(transp, 0);
    CMusicKey unused;
    if (m_fromNotationFile) {
        const size_t v = size_t(m_practVoice);
        transposeChords(fileKey, transp - m_voiceStaffTransp[v] + m_voiceTransp[v], unused,
                        &m_practChords, shownKey.fifths);
    } else {
        transposeChords(m_noteSett.key, transp, unused, &m_practChords, 0);
    }

    const size_t n = m_practChords.size();
    m_chordStarts.resize(n);
    CRational pos(0, 1);
    for (size_t k = 0; k < n; ++k) {
        m_chordStarts[k] = pos.toDouble();
        pos += m_practChords[k].getDur();
    }
    m_chordsLength = pos.toDouble();

    // Accidentals: a note differing from what its step holds in the bar so far.
    m_chordAccidentals.assign(n, kNoAccidental);
    int lowStep = INT_MAX;
    int highStep = INT_MIN;
    for (const CMusicChord& chord : m_practChords)
        for (const CMusicNote& note : chord.notes) {
            lowStep = std::min(lowStep, int(note.step));
            highStep = std::max(highStep, int(note.step));
        }
    if (lowStep <= highStep) {
        std::vector<int> keyAlters;
        shownKey.getStepAlters(keyAlters);
        std::vector<int> keyState(size_t(highStep - lowStep + 1));
        for (int s = lowStep; s <= highStep; ++s)
            keyState[size_t(s - lowStep)] = keyAlters[size_t(getStepInOct(short(s)))];
        std::vector<int> state = keyState;
        int prevBar = INT_MIN;
        for (size_t k = 0; k < n; ++k) {
            const int bar = int(std::trunc(m_chordStarts[k] / barLen));
            if (bar != prevBar)
                state = keyState;
            prevBar = bar;
            for (const CMusicNote& note : m_practChords[k].notes) {
                int& s = state[size_t(note.step - lowStep)];
                if (note.alteration != s) {
                    m_chordAccidentals[k] = note.alteration;
                    s = note.alteration;
                }
            }
        }
    }

    m_chordSpTones.assign(n, -1);
    const size_t tones = m_spToneStarts.size();
    m_spToneFirstChords.assign(tones, 0);
    m_spToneLastChords.assign(tones, -1);
    if (m_fromNotationFile)
        linkNotationChords();
    else
        linkQuantisedChords();
}

void CSongDoc::readNotationChords(const CRational& o, CMusicClef& clef, bool& clefFound,
                                  CMusicKey& fileKey)
{
    m_practChords.clear();
    clef = CMusicClef();
    clefFound = false;
    fileKey = CMusicKey();

    // The kept file goes through the conversion library again, from a temporary copy that
    // is removed in any case.
    const QString path = getUniqueFilePath(QDir(QDir::tempPath()), QStringLiteral("vnlFile"),
                                           QLatin1Char('.') + m_notationSuffix);
    CTrovex* trovex = g_pKernel ? g_pKernel->getTrovex() : nullptr;
    if (writeFileBytes(path, m_notationBytes) && trovex) {
        trovex->setImportOptions(m_importOptions);
        if (trovex->loadFile(path)) {
            const size_t v = size_t(m_practVoice);
            trovex->getVoiceNotes(m_voiceStaffIdA[v], m_voiceStaffIdB[v], m_noteSett.time, o,
                                  m_practChords, &clef, &clefFound, &fileKey, nullptr);
        }
    }
    QFile::remove(path);

    std::vector<CMusicChord> rests;
    appendBarRests(m_noteSett.time, o, CRational(0, 1), m_countInOffset, rests);
    m_practChords.insert(m_practChords.begin(), rests.begin(), rests.end());
}

void CSongDoc::linkNotationChords()
{
    const size_t n = m_practChords.size();
    int last = -1;
    for (size_t j = 0; j < m_spToneStarts.size(); ++j) {
        const double mid = m_tempoMap.getRhythmT(0.5 * (m_spToneStarts[j] + m_spToneEnds[j]));
        const int c = int(std::upper_bound(m_chordStarts.begin(), m_chordStarts.end(), mid)
                          - m_chordStarts.begin())
                      - 1;
        if (c < 0 || c <= last)
            continue;
        const CMusicChord& chord = m_practChords[size_t(c)];
        if (mid >= m_chordStarts[size_t(c)] + chord.getDur().toDouble() || chord.isRest())
            continue;
        int first = c;
        while (first > 0 && m_practChords[size_t(first)].hasFlag(CMusicChord::fTieEnd))
            --first;
        last = c;
        while (size_t(last) + 1 < n && m_practChords[size_t(last)].hasFlag(CMusicChord::fTieStart))
            ++last;
        m_spToneFirstChords[j] = first;
        m_spToneLastChords[j] = last;
        for (int k = first; k <= last; ++k)
            m_chordSpTones[size_t(k)] = int(j);
    }
}

void CSongDoc::linkQuantisedChords()
{
    const size_t n = m_practChords.size();
    const int tones = getSpToneCount();
    for (size_t k = 0; k < n; ++k) {
        const CMusicChord& chord = m_practChords[k];
        if (!chord.isRest() && chord.notes.front().scoreIndex >= 0
            && chord.notes.front().scoreIndex < tones)
            m_chordSpTones[k] = chord.notes.front().scoreIndex;
    }
    for (size_t k = 0; k < n;) {
        size_t end = k + 1;
        while (end < n && m_chordSpTones[end] == m_chordSpTones[k])
            ++end;
        const int tone = m_chordSpTones[k];
        if (tone >= 0) {
            m_spToneFirstChords[size_t(tone)] = int(k);
            m_spToneLastChords[size_t(tone)] = int(end) - 1;
        }
        k = end;
    }
}

void CSongDoc::calcPractVoiceClef(CMusicClef* out) const
{
    *out = CMusicClef();
    double sum = 0.0;
    int count = 0;
    for (const CMusicChord& chord : m_practChords)
        if (!chord.isRest()) {
            sum += chord.notes.front().step;
            ++count;
        }
    if (count == 0)
        return;
    const short mean = short(roundToInt(sum / count));
    const CMusicClef candidates[] = {CMusicClef(CMusicClef::treble, 0),
                                     CMusicClef(CMusicClef::treble, -1),
                                     CMusicClef(CMusicClef::bass, 0)};
    int best = INT_MAX;
    for (const CMusicClef& clef : candidates) {
        const int dist = std::abs(clef.getLinePos(mean));
        if (dist < best) {
            best = dist;
            *out = clef;
        }
    }
}

// --- Lyrics of the practice voice ----------------------------------------------------------------

void CSongDoc::updateLyrics()
{
    m_lyricStarts.clear();
    m_lyricEnds.clear();
    m_lyricTexts.clear();
    m_lyricSpTones.clear();
    m_lyricSpTones2.clear();
    m_spToneLyrics.assign(m_spToneStarts.size(), -1);
    if (!m_hasLyrics)
        return;

    const int voices = getVoiceCount();
    auto hasTable = [this, voices](int v) {
        return v >= 0 && v < voices && m_voiceLyrics[size_t(v)].getSize() > 0;
    };
    const CDisplaySettings& display = m_displaySetts[modeSpec];
    int voice = display.lyricsVoice;
    if (!hasTable(voice))
        voice = m_practVoice;
    if (!hasTable(voice)) {
        voice = -1;
        for (int v = 0; v < voices && voice < 0; ++v)
            if (hasTable(v))
                voice = v;
    }
    if (voice < 0)
        return;

    const double dur = m_duration[modeSpec];
    const CMidiLyricTab& tab = m_voiceLyrics[size_t(voice)];
    for (int i = 0; i < tab.getSize(); ++i) {
        const double t = m_tempoMap.getSecs(tab.times[size_t(i)]);
        if (t >= dur)
            break;
        m_lyricStarts.push_back(t);
        m_lyricTexts.push_back(tab.texts[size_t(i)]);
    }

    if (display.lyricsFillGaps) {
        std::vector<std::vector<double>> secs(static_cast<size_t>(voices));
        for (int v = 0; v < voices; ++v)
            for (double r : m_voiceLyrics[size_t(v)].times)
                secs[size_t(v)].push_back(m_tempoMap.getSecs(r));
        auto findAt = [this](double t) {
            const auto it = std::find(m_lyricStarts.begin(), m_lyricStarts.end(), t);
            return it == m_lyricStarts.end() ? -1 : int(it - m_lyricStarts.begin());
        };
        for (size_t g = 0; g < m_spToneStarts.size(); ++g) {
            const double s = m_spToneStarts[g];
            if (findAt(s) >= 0)
                continue;
            if (g > 0) {
                const int prev = findAt(m_spToneStarts[g - 1]);
                if (prev >= 0 && m_lyricTexts[size_t(prev)].endsWith(QLatin1Char('_')))
                    continue;
            }
            for (int v = 0; v < voices; ++v) {
                if (v == voice)
                    continue;
                const auto& times = secs[size_t(v)];
                const auto it = std::find(times.begin(), times.end(), s);
                if (it == times.end())
                    continue;
                const auto at = std::upper_bound(m_lyricStarts.begin(), m_lyricStarts.end(), s);
                const auto index = at - m_lyricStarts.begin();
                m_lyricStarts.insert(at, s);
                m_lyricTexts.insert(m_lyricTexts.begin() + index,
                                    m_voiceLyrics[size_t(v)].texts[size_t(it - times.begin())]);
                break;
            }
        }
    }

    const size_t n = m_lyricStarts.size();
    m_lyricEnds.resize(n);
    for (size_t j = 0; j < n; ++j)
        m_lyricEnds[j] = j + 1 < n ? m_lyricStarts[j + 1] : dur;
    m_lyricSpTones.assign(n, 0);
    m_lyricSpTones2.assign(n, -1);
    for (size_t j = 0; j < n; ++j) {
        const int i = findSpTone(m_lyricStarts[j]);
        if (i >= 0 && m_spToneStarts[size_t(i)] == m_lyricStarts[j]) {
            m_lyricSpTones[j] = i;
            m_lyricSpTones2[j] = i;
            m_spToneLyrics[size_t(i)] = int(j);
        }
    }
}

// --- Stored form -------------------------------------------------------------------------------

void CSongDoc::serialize(CSerializer& ar)
{
    const bool loading = ar.isLoading();
    int version = kBodyVersion;
    serInt32(ar, &version);
    for (int mode : {modeFree, modeSpec}) {
        serDouble(ar, &m_duration[mode]);
        serInt32(ar, &m_frameCount[mode]);
        serInt32(ar, &m_sampleCount[mode]);
        // The takes are as long as their mode: sizes beyond the limits are refused before
        // a take is read.
        if (loading && ar.isOk() && !findSizeProblem(mode).isEmpty())
            ar.setCorrupt();
    }
    if (loading)
        for (auto& takes : m_takes)
            takes.clear();
    for (int mode : {modeFree, modeSpec}) {
        auto& takes = m_takes[mode];
        int count = int(takes.size());
        serInt32(ar, &count);
        if (!loading) {
            for (auto& take : takes)
                take->ser(ar);
            continue;
        }
        // Each take holds at least its version, name, counts and rating.
        if (!ar.checkLoadCount(count, 16))
            break;
        for (int i = 0; i < count && ar.isOk(); ++i) {
            takes.push_back(std::make_unique<CRecording>());
            takes.back()->ser(ar, m_frameCount[mode], m_sampleCount[mode]);
        }
    }

    serDouble(ar, &m_stdPitch);
    serBool8(ar, &m_fromNotationFile);
    serString32(ar, &m_notationSuffix);
    serVectorBYTE(ar, m_notationBytes);
    m_key.ser(ar);
    serBool8(ar, &m_pickup);
    m_countInOffset.ser(ar);
    m_importOptions.ser(ar);
    m_tempoMap.ser(ar);
    serDouble(ar, &m_recTempo);

    serVectorString32(ar, m_voiceNames);
    serVectorInt32(ar, m_voiceChannels);
    serObjVector(ar, m_voiceMaps);
    serObjVector(ar, m_voiceLyrics);
    if (version > 3) {
        serVectorInt32(ar, m_voicePartCounts);
    } else {
        m_voicePartCounts.clear();
        for (size_t i = 0; i < m_voiceNames.size(); ++i)
            m_voicePartCounts.push_back(
                std::max(1, i < m_voiceMaps.size() ? m_voiceMaps[i].getMaxNoteCount() : 0));
    }
    serVectorInt32(ar, m_voicePrograms);
    serVectorInt32(ar, m_voiceStaffIdA);
    serVectorInt32(ar, m_voiceStaffIdB);
    serVectorInt32(ar, m_voiceStaffTransp);
    serVectorInt32(ar, m_voiceTransp);
    serBool8(ar, &m_hasLyrics);

    serVectorDouble(ar, m_spToneStarts);
    serVectorDouble(ar, m_spToneEnds);
    serVectorInt32(ar, m_spTonePitches);
    serVectorInt32(ar, m_spToneFirstChords);
    serVectorInt32(ar, m_spToneLastChords);
    serVectorInt32(ar, m_spToneLyrics);
    serObjVector(ar, m_spToneSetts);

    serObjVector(ar, m_practChords);
    serVectorShort16(ar, m_chordAccidentals);
    serVectorInt32(ar, m_chordSpTones);
    serVectorDouble(ar, m_chordStarts);
    serDouble(ar, &m_chordsLength);

    serVectorDouble(ar, m_lyricStarts);
    serVectorDouble(ar, m_lyricEnds);
    serVectorString32(ar, m_lyricTexts);
    serVectorInt32(ar, m_lyricSpTones);
    serVectorInt32(ar, m_lyricSpTones2);

    serInt32(ar, &m_practMode);
    serInt32(ar, &m_currTakes[modeFree]);
    serInt32(ar, &m_currTakes[modeSpec]);
    serBool8(ar, &m_hasSpec);
    serInt32(ar, &m_practVoice);
    if (version > 3)
        serInt32(ar, &m_voicePart);
    else
        m_voicePart = 1;
    serDouble(ar, &m_playCursor[modeFree]);
    serDouble(ar, &m_playCursor[modeSpec]);
    serDouble(ar, &m_playStart[modeFree]);
    serDouble(ar, &m_playStart[modeSpec]);
    serVectorInt32(ar, m_markedKeys);
    for (int mode : {modeFree, modeSpec}) {
        serDouble(ar, &m_areaStart[mode]);
        serDouble(ar, &m_areaEnd[mode]);
    }

    m_viewSett.ser(ar);
    m_recogSett.ser(ar);
    m_ratingSett.ser(ar);
    m_displaySetts[modeFree].ser(ar);
    m_displaySetts[modeSpec].ser(ar);
    m_soundSett.ser(ar);
    if (version >= 3)
        m_noteSett.ser(ar);
    else if (loading)
        m_noteSett = CNoteSettings();

    int clavs = 2;
    serInt32(ar, &clavs);
    if (loading) {
        m_clavSetts[clavMain] = m_clavSetts[clavOvertone] = CClavSettings();
        // The file always holds both keyboards; another count is damage.
        if (clavs < 0 || clavs > 2)
            ar.setCorrupt();
    }
    for (int c = 0; c < clavs && c < 2 && ar.isOk(); ++c)
        m_clavSetts[c].ser(ar);

    if (version > 4)
        serBool8(ar, &m_exercisePassed);
    else if (loading)
        m_exercisePassed = false;

    if (!loading || !ar.isOk())
        return;
    if (!findStructureProblem().isEmpty()) {
        ar.setCorrupt();
        return;
    }
    sanitize();
    updateFrameSpToneMap();
}
