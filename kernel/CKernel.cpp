#include "kernel/CKernel.h"

#include "analysis/CPitchCorrector.h"
#include "analysis/CSpecSample.h"
#include "analysis/CToneVoicing.h"
#include "course/CCourse.h"
#include "course/CCourseExState.h"
#include "course/CCourseList.h"
#include "foundation/clock.h"
#include "foundation/fatalerror.h"
#include "foundation/filetools.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "kernel/CDisplaySettManager.h"
#include "kernel/CGuiServices.h"
#include "kernel/CProjectFile.h"
#include "kernel/CRecogSettManager.h"
#include "midi/CSpecImport.h"
#include "midi/CTrovex.h"
#include "sound/CSoundManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>
#include <cmath>

CKernel* g_pKernel = nullptr;

namespace {

constexpr char kOrgName[] = "Ostrevo";
constexpr char kOrgDomain[] = "ostrevo.de";
constexpr char kAppBaseName[] = "quorilo";
constexpr char kDataSubDir[] = "/Ostrevo/quorilo";

constexpr char kKeyFirstStart[] = "kernel/firstStart";
constexpr char kKeyLanguage[] = "kernel/language";
constexpr char kKeyConfig[] = "kernel/config";
constexpr char kKeyRecogProfiles[] = "kernel/recogProfiles";
constexpr char kKeyDisplayProfiles[] = "kernel/displayProfiles";
constexpr char kKeyTickSecsMode[] = "kernel/tickSecsMode";

// Language material below the module directory: one folder per offered language, and the
// installation's "distrib.ini" beside them.
constexpr char kLangFolder[] = "language";
constexpr char kDistribFile[] = "language/distrib.ini";
// The users' course progress below the data folder.
constexpr char kCoursesFolder[] = "/courses";
// The calibration sound of the sound set-up below the module directory.
constexpr char kCalibrSoundFile[] = "sounds/SoundWizardWaveOutCalibr22050.bin";

// The offered user-interface languages, their names and whether their tone names use B.
const char* const kLangCodes[] = {"de", "en"};
const char* const kLangNames[] = {"Deutsch", "English"};
constexpr bool kToneNamesEn[] = {false, true};
// The distribution codes an installation may name, and the language each stands for.
const char* const kDistribCodes[] = {"de", "gb", "us", "un"};
const char* const kDistribLanguages[] = {"de", "en", "en", "en"};

// The settings migration names the versions before 1.1 explicitly.
static_assert(CKernel::kVersionMajor == 1 && CKernel::kVersionMinor == 1,
              "the earlier settings names must be adapted to the new version");

template<size_t N>
int findCode(const char* const (&codes)[N], const QString& code)
{
    for (size_t i = 0; i < N; ++i)
        if (code == QLatin1String(codes[i]))
            return int(i);
    return -1;
}

QString settingsLevelSeparator()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\\");
#else
    return QStringLiteral("/");
#endif
}

// x truncated toward zero and clamped into [0, count - 1]; NaN gives 0.
int truncIndex(double x, int count)
{
    if (!(x >= 1.0))
        return 0;
    if (x >= count - 1)
        return std::max(0, count - 1);
    return int(x);
}

// The frames a stage looks at around frame i: live only to the left (twice as far), final
// to both sides.
struct StageWindow
{
    int first;
    int last;
};
StageWindow stageWindow(int i, int reach, bool live, int count)
{
    if (live)
        return {std::max(0, i - 2 * reach), i};
    return {std::max(0, i - reach), std::min(count - 1, i + reach)};
}

// Above the level threshold and, at the take's shift, within the pitches a take may reach.
bool hasTone(const CRecording& rec, int i)
{
    if (!rec.frames[size_t(i)].toneAboveThr)
        return false;
    const double p = rec.getRawPitch(i);
    return p >= CKernel::kRawPitchMin && p <= CKernel::kRawPitchMax;
}

// Window half-widths in frames; a damaged document must not ask for gigantic windows.
int windowFrames(double secs)
{
    constexpr int kMaxFrames = 1000;
    return std::clamp(roundToInt(secs * CSongDoc::framesPerSec), 0, kMaxFrames);
}

} // namespace

// --- Construction and life ---------------------------------------------------------------------

CKernel::CKernel()
{
    if (g_pKernel)
        fatalError(QStringLiteral("CKernel::CKernel - A kernel exists already"));
    g_pKernel = this;

    QCoreApplication::setOrganizationName(QLatin1String(kOrgName));
    QCoreApplication::setOrganizationDomain(QLatin1String(kOrgDomain));
    QCoreApplication::setApplicationName(getSettingsAppName());

    const QString dataBase = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataBase.isEmpty())
        fatalError(QStringLiteral("CKernel::CKernel - Can't retrieve data-location-dir"));
    m_dataDir = dataBase + QLatin1String(kDataSubDir);
    if (!QDir().mkpath(m_dataDir))
        fatalError(QStringLiteral("CKernel::CKernel - Can't create app-data-dir"));

    migrateSettings();
    QSettings settings;
    settings.setValue(QLatin1String(kKeyFirstStart), false);

    const QDir moduleDir = getModuleDir();
    const QSettings distrib(moduleDir.filePath(QLatin1String(kDistribFile)), QSettings::IniFormat);
    QStringList folders;
    for (const char* code : kLangCodes)
        if (QFileInfo(moduleDir.filePath(QLatin1String(kLangFolder) + '/' + code)).isDir())
            folders << QLatin1String(code);
    m_languages = chooseLanguages(distrib.value(QStringLiteral("language")).toString(),
                                  settings.value(QLatin1String(kKeyLanguage)).toString(), folders);
}

CKernel::~CKernel()
{
    // Sound stops first: finishing a take still needs the document and the stages.
    m_soundManager.reset();
    if (m_recogSettManager) {
        QSettings settings;
        settings.setValue(QLatin1String(kKeyLanguage), m_languages.newLanguage);
        // A newer program's configuration stays unless this run changed ours.
        if (!m_newerConfigStored || m_soundConfig != m_restoredConfig)
            settings.setValue(QLatin1String(kKeyConfig), m_soundConfig.getConfigBlob());
    }
    m_recogSettManager.reset();
    m_displaySettManager.reset();
    m_pitchCorrector.reset();
    m_trovex.reset();
    m_courseList.reset();
    g_pKernel = nullptr;
}

// On the first start, takes over every key of the newest earlier version that has more than
// one key (a single key is no more than a trace of that version).
void CKernel::migrateSettings()
{
    const QString appName = QCoreApplication::applicationName();
    for (const QString& earlier : getEarlierSettingsAppNames()) {
        QStringList keys;
        std::vector<QVariant> values;
        QCoreApplication::setApplicationName(earlier);
        {
            QSettings old;
            old.setFallbacksEnabled(false);
            keys = old.allKeys();
            for (const QString& key : keys)
                values.push_back(old.value(key));
        }
        QCoreApplication::setApplicationName(appName);
        if (keys.size() <= 1)
            continue;
        QSettings settings;
        if (settings.value(QLatin1String(kKeyFirstStart), true).toBool())
            for (int i = 0; i < keys.size(); ++i)
                if (keys[i] != QLatin1String("."))
                    settings.setValue(keys[i], values[size_t(i)]);
        return;
    }
}

bool CKernel::init()
{
    if (m_recogSettManager)
        fatalError(QStringLiteral("CKernel::init - Called twice"));
    QSettings settings;
    setTickSecsMode(settings.value(QLatin1String(kKeyTickSecsMode), 0).toInt());

    m_recogSettManager = std::make_unique<CRecogSettManager>();
    m_recogSettManager->setKey(QLatin1String(kKeyRecogProfiles), kRecogProfilesVersion);
    m_recogSettManager->load();
    m_displaySettManager = std::make_unique<CDisplaySettManager>();
    m_displaySettManager->setKey(QLatin1String(kKeyDisplayProfiles), kDisplayProfilesVersion);
    m_displaySettManager->load();

    m_pitchCorrector = std::make_unique<CPitchCorrector>();
    m_pitchCorrector->init(7, 7);

    if (settings.contains(QLatin1String(kKeyConfig))) {
        const QByteArray blob = settings.value(QLatin1String(kKeyConfig)).toByteArray();
        m_newerConfigStored = m_soundConfig.readConfigBlob(blob) == CSoundConfig::blobNewer;
    }
    m_restoredConfig = m_soundConfig;

    m_mouseCursorPos[CSongDoc::modeFree] = m_mouseCursorPos[CSongDoc::modeSpec] = 0.0;
    // A library that fails to load keeps its text for the first notation import.
    m_trovex = std::make_unique<CTrovex>();
    m_trovex->load();

    // The conversion library binding is created here.

    m_courseList =
        std::make_unique<CCourseList>(m_dataDir + QLatin1String(kCoursesFolder),
                                      m_languages.language, kCourseMagic, kCourseVersion);
    newDoc();

    // Opening the sound devices decides the result.
    if (!CSoundManager::getWorkersFactory())
        return true;
    m_soundManager = std::make_unique<CSoundManager>(*this);
    connectSoundManager();
    m_soundManager->syncDocSett();
    m_soundManager->assignClavChannels();
    return m_soundManager->openDevices(m_lastError);
}

// Every signal of the sound manager reaches the kernel's receivers under the same name.
void CKernel::connectSoundManager()
{
    CSoundManager* sm = m_soundManager.get();
    connect(sm, &CSoundManager::si_configSoundUpdate, this, &CKernel::si_configSoundUpdate);
    connect(sm, &CSoundManager::si_docModified, this, &CKernel::si_docModified);
    connect(sm, &CSoundManager::si_docSongSampleUpdate, this, &CKernel::si_docSongSampleUpdate);
    connect(sm, &CSoundManager::si_docSoundSettUpdate, this, &CKernel::si_docSoundSettUpdate);
    connect(sm, &CSoundManager::si_spToneRatingUpdate, this, &CKernel::si_spToneRatingUpdate);
    connect(sm, &CSoundManager::si_playCursorUpdate, this, &CKernel::si_playCursorUpdate);
    connect(sm, &CSoundManager::si_playStartUpdate, this, &CKernel::si_playStartUpdate);
    connect(sm, &CSoundManager::si_soundStateUpdate, this, &CKernel::si_soundStateUpdate);
    connect(sm, &CSoundManager::si_waveInLevelUpdate, this, &CKernel::si_waveInLevelUpdate);
    connect(sm, &CSoundManager::si_clavReset, this, &CKernel::si_clavReset);
    connect(sm, &CSoundManager::si_recInputWaitUpdate, this, &CKernel::si_recInputWaitUpdate);
}

// --- Sound -------------------------------------------------------------------------------------

bool CKernel::setSoundState(SoundState state)
{
    if (!m_soundManager) {
        if (state == soundOff)
            return true;
        m_lastError = tr("Die Sound-Geräte sind nicht eingerichtet.");
        return false;
    }
    QString err;
    const bool ok = m_soundManager->setSoundState(state, err);
    if (!ok)
        m_lastError = err;
    return ok;
}

CKernel::SoundState CKernel::getSoundState() const
{
    return m_soundManager ? m_soundManager->getSoundState() : soundOff;
}

double CKernel::getPlayCursorPos() const
{
    return m_songDoc.getPlayCursor(m_songDoc.getPractMode());
}

double CKernel::limitPlayCursorPos(double secs) const
{
    const int mode = m_songDoc.getPractMode();
    const double dur = m_songDoc.getDuration(mode);
    double t = dur > secs ? std::max(secs, 0.0) : std::max(dur, 0.0);
    if (getSoundState() == soundPlay && hasArea() && m_songDoc.getSoundSett().loop) {
        t = std::max(t, m_songDoc.getAreaStart(mode));
        t = std::min(t, m_songDoc.getAreaEnd(mode));
    }
    return t;
}

void CKernel::setPlayCursorPos(double secs)
{
    const int mode = m_songDoc.getPractMode();
    const double t = limitPlayCursorPos(secs);
    if (t == m_songDoc.getPlayCursor(mode))
        return;
    m_songDoc.setPlayCursor(mode, t);
    if (m_soundManager)
        m_soundManager->updatePlayCursor();
    emit si_playCursorUpdate(t);
}

bool CKernel::hasArea() const
{
    const int mode = m_songDoc.getPractMode();
    return m_songDoc.getAreaEnd(mode) > m_songDoc.getAreaStart(mode);
}

void CKernel::clavKeysOff(int clav)
{
    if (m_soundManager)
        m_soundManager->clavKeysOff(clav);
}

CSoundWizard* CKernel::createSoundWizard()
{
    if (!m_soundManager)
        fatalError(QStringLiteral("CKernel::createSoundWizard - No sound manager"));
    return m_soundManager->createSoundWizard();
}

bool CKernel::applySoundWizard(CSoundWizard* wizard, bool accepted, bool calibrated, QString& err)
{
    if (!m_soundManager)
        fatalError(QStringLiteral("CKernel::applySoundWizard - No sound manager"));
    return m_soundManager->applySoundWizard(wizard, accepted, calibrated, err);
}

QString CKernel::getCalibrSoundFile()
{
    return QLatin1String(kCalibrSoundFile);
}

// --- Identity and languages --------------------------------------------------------------------

QString CKernel::getVersionText(int level)
{
    if (level >= 4)
        return QStringLiteral("%1.%2.%3.%4")
            .arg(kVersionMajor)
            .arg(kVersionMinor)
            .arg(kVersionBuild)
            .arg(kVersionRevision);
    QString text = QString::number(kVersionMajor);
    if (level > 1)
        text += QStringLiteral(".%1").arg(kVersionMinor);
    if (level == 3)
        text += QString::asprintf(" - %02d", kVersionBuild);
    return text;
}

QString CKernel::getSettingsAppName()
{
    return QLatin1String(kAppBaseName) + settingsLevelSeparator() + getVersionText(1);
}

QStringList CKernel::getEarlierSettingsAppNames()
{
    const QString base = QLatin1String(kAppBaseName) + settingsLevelSeparator();
    return {base + QStringLiteral("1.1"), base + QStringLiteral("1.0")};
}

CKernel::LanguageChoice CKernel::chooseLanguages(const QString& distribValue,
                                                 const QString& storedLanguage,
                                                 const QStringList& langFolders)
{
    LanguageChoice c;
    const int distrib = std::max(0, findCode(kDistribCodes, distribValue));
    c.distribCode = QLatin1String(kDistribCodes[distrib]);
    const QString distribLanguage = QLatin1String(kDistribLanguages[distrib]);

    if (findCode(kLangCodes, storedLanguage) >= 0)
        c.newLanguage = storedLanguage;
    c.language = c.newLanguage.isEmpty() ? distribLanguage : c.newLanguage;

    // Help, manual and videos come from a language whose folder exists, when there is one.
    auto exists = [&langFolders](const QString& code) { return langFolders.contains(code); };
    c.docLanguage = c.language;
    if (!exists(c.docLanguage)) {
        if (exists(distribLanguage)) {
            c.docLanguage = distribLanguage;
        } else {
            for (const char* code : kLangCodes)
                if (exists(QLatin1String(code))) {
                    c.docLanguage = QLatin1String(code);
                    break;
                }
        }
    }
    c.toneNamesEn = kToneNamesEn[findCode(kLangCodes, c.language)];
    return c;
}

void CKernel::getLanguageLists(std::vector<QString>& codes, std::vector<QString>& names)
{
    codes.assign(std::begin(kLangCodes), std::end(kLangCodes));
    names.assign(std::begin(kLangNames), std::end(kLangNames));
}

QString CKernel::getLanguageDir(QString* docLanguage) const
{
    if (docLanguage)
        *docLanguage = m_languages.docLanguage;
    return getModuleDir().filePath(QLatin1String(kLangFolder) + '/' + m_languages.docLanguage);
}

// --- Sound configuration -----------------------------------------------------------------------

void CKernel::setWaveInThr(double thr)
{
    if (thr == m_soundConfig.dWaveInThr)
        return;
    m_soundConfig.dWaveInThr = thr;
    if (m_soundManager)
        m_soundManager->updateSoundSett();
    emit si_configSoundUpdate();
}

void CKernel::setWaveOutVol(int percent)
{
    if (percent == m_soundConfig.nWaveOutVol)
        return;
    m_soundConfig.nWaveOutVol = percent;
    if (m_soundManager)
        m_soundManager->updateSoundSett();
    emit si_configSoundUpdate();
}

void CKernel::setMidiOutVol(int percent)
{
    if (percent == m_soundConfig.nMidiOutVol)
        return;
    m_soundConfig.nMidiOutVol = percent;
    if (m_soundManager)
        m_soundManager->updateSoundSett();
    emit si_configSoundUpdate();
}

// --- Document ----------------------------------------------------------------------------------

CGuiServices& CKernel::gui()
{
    if (!m_gui)
        fatalError(QStringLiteral("CKernel::gui - No GUI services installed"));
    return *m_gui;
}

void CKernel::storeView(int mode)
{
    CViewSettings view = m_songDoc.getViewSett();
    gui().storeViewState(view, mode);
    m_songDoc.setViewSett(view);
}

CCourse* CKernel::findCourse(const QString& id) const
{
    return m_courseList ? m_courseList->getCourse(id) : nullptr;
}

QString CKernel::getCourseName(const CCourse* course) const
{
    return m_courseList ? m_courseList->getCourseId(course) : QString();
}

CCourseSett CKernel::getCourseSett() const
{
    return m_courseList ? m_courseList->getCurrCourseSett() : CCourseSett();
}

void CKernel::newDoc()
{
    // The document's take and voices are what sound plays.
    if (m_soundManager)
        setSoundState(soundOff);
    m_courseList->clearCurrExercise();
    m_songDoc.reset(m_recogSettManager.get(), m_displaySettManager.get());
    ++m_docGeneration;
    calcSpToneRating(-1);
    m_mouseCursorPos[CSongDoc::modeFree] = m_mouseCursorPos[CSongDoc::modeSpec] = 0.0;
    if (m_soundManager) {
        m_soundManager->clavKeysOff(-1);
        m_soundManager->assignClavChannels();
        m_soundManager->syncDocSett();
    }
    emit si_docUpdate();
}

bool CKernel::loadDoc(const QString& path, const CCourseExRef* exercise)
{
    if (m_soundManager) {
        setSoundState(soundOff);
        m_soundManager->clavKeysOff(-1);
    }
    const std::unique_ptr<CSongDoc> loaded = CSongDoc::createForLoading();
    if (!CProjectFile::load(path, *loaded, m_lastError))
        return false;
    if (exercise)
        m_courseList->setCurrExercise(*exercise);
    else
        m_courseList->clearCurrExercise();
    m_songDoc = std::move(*loaded);
    ++m_docGeneration;
    calcSpToneRating(-1);
    m_mouseCursorPos[CSongDoc::modeFree] = m_mouseCursorPos[CSongDoc::modeSpec] = 0.0;
    if (m_soundManager) {
        m_soundManager->assignClavChannels();
        m_soundManager->syncDocSett();
    }
    emit si_docUpdate();
    return true;
}

bool CKernel::saveDoc(const QString& path)
{
    if (m_soundManager) {
        setSoundState(soundOff);
        m_soundManager->clavKeysOff(-1);
    }
    storeView(m_songDoc.getPractMode());
    if (!CProjectFile::save(path, m_songDoc, m_lastError))
        return false;
    if (m_courseList->isExerciseOpen()) {
        const CCourseExRef ref = m_courseList->getCurrExercise();
        CCourseExState state;
        state.worked = true;
        state.date = QDateTime::currentDateTimeUtc();
        state.rating =
            m_songDoc.getRec(CSongDoc::modeSpec, m_songDoc.getCurrRecIndex(CSongDoc::modeSpec))
                ->rating;
        // The project file is saved; a progress that cannot be written fails the save.
        CCourse* course = m_courseList->getCurrCourse();
        if (course && !course->setExState(ref.user, ref.exId, state, m_lastError))
            return false;
    }
    return true;
}

void CKernel::setSpec(const CSpecImport& import, int practVoice, int voicePart,
                      const CCourseExRef* exercise)
{
    if (m_soundManager) {
        setSoundState(soundOff);
        m_soundManager->clavKeysOff(-1);
    }
    if (exercise) {
        newDoc();
        storeView(m_songDoc.getPractMode());
        m_courseList->setCurrExercise(*exercise);
    } else {
        storeView(m_songDoc.getPractMode());
        m_courseList->clearCurrExercise();
    }
    ++m_docGeneration;
    CSongDoc& doc = m_songDoc;
    const int spec = CSongDoc::modeSpec;

    CSongTemplate t;
    t.fromNotationFile = import.isVnlFile();
    t.notationSuffix = import.getSuffix();
    t.notationBytes = import.getVnlBytes();
    t.key = import.getKey();
    t.pickup = import.getFirstItemFlag();
    t.countInOffset = import.getCountInOffset();
    t.importOptions = import.getOptions();
    t.tempoMap = import.getTempoMap();
    t.voiceNames = import.getVoiceNames();
    t.voiceChannels = import.getVoiceChannels();
    t.voiceMaps = import.getSampleMaps();
    t.voiceLyrics = import.getLyricTabs();
    t.voicePartCounts = import.getChordLevels();
    t.voiceStaffIdA = import.getStaffIdsA();
    t.voiceStaffIdB = import.getStaffIdsB();
    t.voiceStaffTransp = import.getStaffTranspositions();
    if (CSongDoc::calcSpecDuration(t.voiceMaps, t.tempoMap) > CSongDoc::kMaxDuration)
        fatalError("CKernel::setSpec - Template beyond the longest duration");
    doc.setTemplate(t, practVoice, voicePart);
    const int voices = doc.getVoiceCount();

    doc.setDuration(spec, doc.getSpecDuration());
    doc.resetRecs(spec);
    doc.setPlayCursor(spec, 0.0);
    doc.setPlayStart(spec, 0.0);
    m_mouseCursorPos[spec] = 0.0;
    doc.setArea(spec, 0.0, -1.0);
    doc.setPractMode(spec);

    CNoteSettings note = doc.getNoteSett();
    note.time = import.getTimeSig();
    note.resetBarShift();
    note.key = doc.getKey();
    if (note.key.minor)
        note.alt.setDefaultMinor();
    else
        note.alt.setDefaultMajor();
    if (doc.isFromNotationFile())
        note.transp = doc.getVoiceStaffTransp()[size_t(practVoice)];
    note.resetQuant();
    doc.setNoteSett(note);

    CSoundSettings sound = doc.getSoundSett();
    sound.specInstrOwn = false;
    sound.specInstr = 0;
    sound.metrOn = true;
    sound.metrNum = 1;
    sound.metrDenom = note.time.denominator;
    sound.metrCountInOnly = voices > 1;
    doc.setSoundSett(sound);
    CDisplaySettings display = doc.getDisplaySett(spec);
    display.lyricsVoice = -1;
    doc.setDisplaySett(spec, display);

    doc.setSpTonesFromMidiVoice(practVoice, voicePart);
    CMusicClef clef;
    doc.updatePractVoiceScore(&clef);
    note.clef = clef;
    doc.setNoteSett(note);
    doc.updateLyrics();

    calcSpToneRating(-1);
    calcRecRating();
    CViewSettings view = doc.getViewSett();
    view.resetTimeX1(spec);
    if (m_soundManager) {
        m_soundManager->assignClavChannels();
        m_soundManager->syncDocSett();
    }

    if (exercise) {
        const CCourseSett course = getCourseSett();
        if (course.timeZoom > 0.0)
            view.timeZoom[spec] = course.timeZoom;
        if (course.pitchZoom > 0.0)
            view.pitchZoom[spec] = course.pitchZoom;
        if (course.displayProfile >= 0) {
            m_displaySettManager->getProfile(course.displayProfile, display);
            doc.setDisplaySett(spec, display);
        }
        if (course.realtimeOffAtStart) {
            note.realTime = false;
            doc.setNoteSett(note);
        }
    }
    doc.setViewSett(view);
    emit si_docModified();
    emit si_docUpdate();
}

// --- Times, indexes and pitches ----------------------------------------------------------------

int CKernel::timeToPitchInd(double secs) const
{
    return truncIndex(secs * CSongDoc::framesPerSec,
                      m_songDoc.getFrameCount(m_songDoc.getPractMode()));
}

int CKernel::timeToSampleInd(double secs) const
{
    return truncIndex(secs * CSongDoc::samplesPerSec,
                      m_songDoc.getSampleCount(m_songDoc.getPractMode()));
}

double CKernel::pitchToFrq(double pitch) const
{
    return ::pitchToFrq(m_songDoc.getStdPitch(), pitch);
}

double CKernel::frqToPitch(double frq) const
{
    return ::frqToPitch(m_songDoc.getStdPitch(), frq);
}

CRecording& CKernel::resolveTake(int& mode, int& take)
{
    return const_cast<CRecording&>(std::as_const(*this).resolveTake(mode, take));
}

const CRecording& CKernel::resolveTake(int& mode, int& take) const
{
    if (mode < 0)
        mode = m_songDoc.getPractMode();
    if (take < 0)
        take = m_songDoc.getCurrRecIndex(mode);
    return *m_songDoc.getRec(mode, take);
}

void CKernel::getRecPitchFrame(double secs, CPitchFrame& out, bool withOvertones, int mode,
                               int take) const
{
    const CRecording& rec = resolveTake(mode, take);
    const int count = int(rec.frames.size());
    const double x =
        std::min(double(m_songDoc.getFrameCount(mode) - 1), secs * CSongDoc::framesPerSec - 0.5);
    int i0 = 0;
    int i1 = 0;
    double frac = 0.0;
    if (x > 0.0) {
        i0 = int(std::floor(x));
        i1 = int(std::ceil(x));
        frac = x - i0;
    }
    // A take shorter than its mode (or empty) holds nothing sung past its last frame.
    if (i1 >= count) {
        out = CPitchFrame();
        return;
    }
    interpolatePitchFrame(rec.frames[size_t(i0)], rec.frames[size_t(i1)], frac, out, withOvertones);
    out.rawPitch = float(out.rawPitch + rec.rawShift);
}

// --- Pitch-curve post-processing ---------------------------------------------------------------

CKernel::StageFrame CKernel::getStageFrame(int frame, int mode, int take)
{
    CRecording& rec = resolveTake(mode, take);
    const int count = int(rec.frames.size());
    const int i = std::clamp(frame, 0, count - 1);
    return {rec, mode, count, i, rec.frames[size_t(i)]};
}

int CKernel::getDiscrPitchFrames() const
{
    return windowFrames(m_songDoc.getRecogSett().discrPitchWin);
}

int CKernel::getSmoothFrames() const
{
    return windowFrames(m_songDoc.getRecogSett().smoothWin);
}

bool CKernel::continuesTone(const CRecording& rec, int i) const
{
    const CToneVoicing voicing(CToneVoicing::floorOf(getRMSFromLevel(m_soundConfig.dWaveInThr)));
    return voicing.isVoiced(
        [&rec](int j) {
            const double p = rec.getRawPitch(j);
            return CToneVoicing::Frame{hasTone(rec, j),
                                       p >= kRawPitchMin && p <= kRawPitchMax
                                           ? double(rec.frames[size_t(j)].toneLevel)
                                           : 0.0,
                                       p};
        },
        i, 0);
}

// Outliers on a wrong harmonic are moved by the interval that the frame's neighbours vote for;
// the neighbours that vote are those above the threshold.
void CKernel::correctRecPitch(int frame, bool live, int mode, int take)
{
    const StageFrame s = getStageFrame(frame, mode, take);
    if (!continuesTone(s.rec, s.i)) {
        s.f.voiced = false;
        return;
    }
    if (!m_songDoc.getRecogSett().pitchCorr) {
        s.f.voiced = true;
        s.f.corrPitch = float(s.rec.getRawPitch(s.i));
        return;
    }
    if (!m_pitchCorrector)
        fatalError(QStringLiteral("CKernel::correctRecPitch - Kernel not initialised"));

    const StageWindow w = stageWindow(s.i, kPitchCorrFrames, live, s.count);
    m_corrPitches.clear();
    int pos = 0;
    for (int j = w.first; j <= w.last; ++j) {
        if (j == s.i)
            pos = int(m_corrPitches.size());
        else if (!hasTone(s.rec, j))
            continue;
        m_corrPitches.push_back(s.rec.getRawPitch(j));
    }
    double corrected = 0.0;
    m_pitchCorrector->correct(m_corrPitches, pos, kRawPitchMin, kRawPitchMax, 1, corrected);
    s.f.voiced = true;
    s.f.corrPitch = float(corrected);
}

// A frame more than 2.5 semitones away from a voiced neighbour is a stray.
void CKernel::removePitchJumps(int frame, bool live, int mode, int take)
{
    const StageFrame s = getStageFrame(frame, mode, take);
    if (!s.f.voiced)
        return;
    constexpr double kMaxJump = 2.5;
    auto jumps = [&s](int j) {
        const CPitchFrame& g = s.rec.frames[size_t(j)];
        return g.voiced && std::fabs(double(g.corrPitch) - double(s.f.corrPitch)) > kMaxJump;
    };
    if ((s.i > 0 && jumps(s.i - 1)) || (!live && s.i + 1 < s.count && jumps(s.i + 1)))
        s.f.voiced = false;
}

// The semitone the curve lies on most often around the frame; in score mode a frame in a
// target tone's core is drawn and rated on that tone's pitch.
void CKernel::calcDiscrPitch(int frame, bool live, int mode, int take)
{
    const StageFrame s = getStageFrame(frame, mode, take);
    if (!s.f.voiced)
        return;

    constexpr int kLowest = 21;
    constexpr int kHighest = 108;
    int histogram[kHighest - kLowest + 1] = {};
    const StageWindow w = stageWindow(s.i, getDiscrPitchFrames(), live, s.count);
    for (int j = w.first; j <= w.last; ++j) {
        const CPitchFrame& g = s.rec.frames[size_t(j)];
        if (g.voiced)
            ++histogram[std::clamp(roundToInt(g.corrPitch), kLowest, kHighest) - kLowest];
    }
    const int fullest =
        int(std::max_element(std::begin(histogram), std::end(histogram)) - std::begin(histogram));
    s.f.discrPitchRaw = s.f.discrPitch = short(kLowest + fullest);

    if (s.mode == CSongDoc::modeSpec) {
        bool core = false;
        const int tone = m_songDoc.getFrameSpTone(s.i, &core);
        if (tone >= 0 && core)
            s.f.discrPitch = short(m_songDoc.getSpTonePitches()[size_t(tone)]);
    }
}

// A Gauss-weighted mean over the voiced frames on the same semitone, so that a change of
// note keeps its sharp edge; each value held within 1.5 semitones of its own semitone.
void CKernel::smoothRecPitch(int frame, bool live, int mode, int take)
{
    const StageFrame s = getStageFrame(frame, mode, take);
    if (!s.f.voiced)
        return;

    const int reach = getSmoothFrames();
    const StageWindow w = stageWindow(s.i, reach, live, s.count);
    const int length = live ? 4 * reach + 1 : 2 * reach + 1;
    const int centre = live ? 2 * reach : reach;
    CFilterWindow& gauss = live ? m_liveSmoothWindow : m_finalSmoothWindow;
    if (gauss.getSize() != length)
        gauss.init(length, CFilterWindow::Gauss, 1.5);

    constexpr double kMaxOff = 1.5;
    double sum = 0.0;
    double weights = 0.0;
    for (int j = w.first; j <= w.last; ++j) {
        const CPitchFrame& g = s.rec.frames[size_t(j)];
        if (!g.voiced || g.discrPitch != s.f.discrPitch)
            continue;
        const double value =
            std::clamp(double(g.corrPitch), g.discrPitchRaw - kMaxOff, g.discrPitchRaw + kMaxOff);
        const double weight = gauss.getValue(centre + j - s.i);
        sum += weight * value;
        weights += weight;
    }
    s.f.smoothPitch = float(sum / weights);
}

void CKernel::calcRecPitchCurve(int mode, int take)
{
    resolveTake(mode, take);
    const int count = m_songDoc.getFrameCount(mode);
    for (int i = 0; i < count; ++i)
        correctRecPitch(i, false, mode, take);
    for (int i = 0; i < count; ++i)
        removePitchJumps(i, false, mode, take);
    for (int i = 0; i < count; ++i)
        calcDiscrPitch(i, false, mode, take);
    for (int i = 0; i < count; ++i)
        smoothRecPitch(i, false, mode, take);
}

CKernel::RecFrameResult CKernel::recordPitchFrame(int n, bool livePreview)
{
    RecFrameResult result;
    if (livePreview) {
        correctRecPitch(n, true);
        removePitchJumps(n, true);
        if (m_songDoc.getCurrRec()->frames[size_t(n)].voiced) {
            calcDiscrPitch(n, true);
            smoothRecPitch(n, true);
        }
    }
    int p = n - getPitchCorrFrames();
    if (p >= 0)
        correctRecPitch(p, false);
    p -= getJumpFrames();
    if (p >= 0)
        removePitchJumps(p, false);
    p -= getDiscrPitchFrames();
    if (p >= 0)
        calcDiscrPitch(p, false);
    p -= getSmoothFrames();
    result.finished = p;
    if (p < 0)
        return result;
    smoothRecPitch(p, false);
    if (m_songDoc.getPractMode() != CSongDoc::modeSpec)
        return result;
    const int tone = m_songDoc.getFrameSpTone(p);
    const int count = m_songDoc.getFrameCount(CSongDoc::modeSpec);
    if (tone >= 0 && (p == count - 1 || m_songDoc.getFrameSpTone(p + 1) != tone)) {
        calcSpToneRating(tone);
        calcRecRating();
        result.ratedTone = tone;
    }
    return result;
}

void CKernel::shiftTake(int mode, int take, double semitones)
{
    m_songDoc.getRec(mode, take)->rawShift += semitones;
    calcRecPitchCurve(mode, take);
}

void CKernel::setStdPitch(double frq)
{
    if (std::isnan(frq))
        return;
    frq = std::clamp(frq, CSongDoc::kMinStdPitch, CSongDoc::kMaxStdPitch);
    const double old = m_songDoc.getStdPitch();
    if (frq == old)
        return;
    setSoundState(soundOff);
    clavKeysOff(-1);
    storeView(m_songDoc.getPractMode());

    // The takes keep their frequencies. A difference of logarithms, not the logarithm of
    // the ratio: going back to the old standard pitch then cancels exactly.
    const double shift = 12.0 * (std::log2(frq) - std::log2(old));
    m_songDoc.setStdPitch(frq);
    for (int mode : {int(CSongDoc::modeFree), int(CSongDoc::modeSpec)})
        for (int take = 0; take < m_songDoc.getRecCount(mode); ++take)
            shiftTake(mode, take, -shift);
    calcAllRecRatings();
    if (m_soundManager)
        m_soundManager->syncDocSett();

    emit si_docModified();
    emit si_docUpdate();
}

// --- Rating ------------------------------------------------------------------------------------

void CKernel::getSpToneRating(int spTone, CSpToneRating& out) const
{
    if (spTone < 0 || spTone >= int(m_spToneRatings.size()))
        fatalError(QStringLiteral("CKernel::getSpToneRating - Invalid target tone"));
    out = m_spToneRatings[size_t(spTone)];
}

void CKernel::calcSpToneRating(int spTone)
{
    const int count = m_songDoc.getSpToneCount();
    if (spTone < 0) {
        m_spToneRatings.resize(size_t(count));
        for (int k = 0; k < count; ++k)
            rateSpTone(k);
        return;
    }
    if (spTone >= count || spTone >= int(m_spToneRatings.size()))
        fatalError(QStringLiteral("CKernel::calcSpToneRating - Invalid target tone"));
    rateSpTone(spTone);
}

// The mean error and deviation of the frames that the frame map gives to the tone (its
// time with two frames to spare on each side).
void CKernel::rateSpTone(int spTone)
{
    const CRecording& rec =
        *m_songDoc.getRec(CSongDoc::modeSpec, m_songDoc.getCurrRecIndex(CSongDoc::modeSpec));
    const int count = int(rec.frames.size());
    const size_t k = size_t(spTone);
    const int first =
        truncIndex(std::trunc(m_songDoc.getSpToneStarts()[k] * CSongDoc::framesPerSec) - 2, count);
    const int last =
        truncIndex(std::trunc(m_songDoc.getSpToneEnds()[k] * CSongDoc::framesPerSec) + 2, count);
    const int pitch = m_songDoc.getSpTonePitches()[k];
    const double factor = m_songDoc.getTolFactor(spTone);
    const CRatingSettings& sett = m_songDoc.getRatingSett();

    int rated = 0;
    double errors = 0.0;
    double devs = 0.0;
    // An empty take has no frame to rate (truncIndex gives 0 for it).
    for (int f = first; f <= last && f < count; ++f) {
        if (m_songDoc.getFrameSpTone(f) != spTone)
            continue;
        double dev = 0.0;
        const double error = sett.calcSpToneFrameError(rec.frames[size_t(f)], pitch, factor, &dev);
        if (error < 0.0)
            continue;
        ++rated;
        errors += error;
        devs += dev;
    }
    CSpToneRating r;
    if (rated > 0) {
        r.rated = true;
        r.error = errors / rated;
        r.dev = devs / rated;
    }
    m_spToneRatings[k] = r;
}

double CKernel::calcToneErrorValue(double error)
{
    return error <= 0.5 ? 0.2 * error : 1.0 - 0.2 * (1.0 - error);
}

void CKernel::calcRecRating()
{
    int rated = 0;
    double sum = 0.0;
    for (const CSpToneRating& r : m_spToneRatings)
        if (r.rated) {
            ++rated;
            sum += calcToneErrorValue(r.error);
        }
    const int count = int(m_spToneRatings.size());
    CRecordRating& rating =
        m_songDoc.getRec(CSongDoc::modeSpec, m_songDoc.getCurrRecIndex(CSongDoc::modeSpec))->rating;
    if (count > 0 && rated > 0) {
        rating.completeness = double(rated) / count;
        rating.meanError = sum / rated;
    } else {
        rating.completeness = 0.0;
        rating.meanError = -1.0;
    }
    rating.calcTotalError();
}

void CKernel::calcAllRecRatings()
{
    const int mode = CSongDoc::modeSpec;
    const int current = m_songDoc.getCurrRecIndex(mode);
    for (int take = 0; take < m_songDoc.getRecCount(mode); ++take) {
        m_songDoc.setCurrRecIndex(mode, take);
        calcSpToneRating(-1);
        calcRecRating();
    }
    m_songDoc.setCurrRecIndex(mode, current);
    calcSpToneRating(-1);
}

void CKernel::setRatingSett(const CRatingSettings& sett)
{
    const int oldTol = m_songDoc.getRatingSett().tolCent[CSongDoc::modeSpec];
    m_songDoc.setRatingSett(sett);
    if (sett.tolCent[CSongDoc::modeSpec] != oldTol) {
        calcAllRecRatings();
        if (m_songDoc.getPractMode() == CSongDoc::modeSpec) {
            emit si_docModified();
            emit si_docRatingSettUpdate();
            emit si_spToneRatingUpdate(-1);
            return;
        }
    }
    emit si_docModified();
    emit si_docRatingSettUpdate();
}

void CKernel::setRecOct(int oct, bool octAuto, bool fromAuto)
{
    oct = std::clamp(oct, -6, 6);
    const int mode = m_songDoc.getPractMode();
    const int take = m_songDoc.getCurrRecIndex(mode);
    CRecording& rec = *m_songDoc.getRec(mode, take);
    if (oct == rec.octShift) {
        if (octAuto == rec.octAuto)
            return;
        rec.octAuto = octAuto;
        emit si_docModified();
    } else {
        const int old = rec.octShift;
        rec.octShift = oct;
        shiftTake(mode, take, 12.0 * (oct - old));
        rec.octAuto = octAuto;
        const int last = m_songDoc.getFrameCount(mode) - 1;
        if (mode == CSongDoc::modeSpec) {
            calcSpToneRating(-1);
            calcRecRating();
            emit si_docModified();
            emit si_docSongSampleUpdate(0, last);
            emit si_spToneRatingUpdate(-1);
        } else {
            emit si_docModified();
            emit si_docSongSampleUpdate(0, last);
        }
    }
    emit si_recOctUpdate(oct, octAuto, fromAuto);
}

void CKernel::adaptRecOct()
{
    if (m_songDoc.getPractMode() != CSongDoc::modeSpec)
        return;
    const CRecording& rec = *m_songDoc.getCurrRec();
    if (!rec.octAuto)
        return;
    int rated = 0;
    double devs = 0.0;
    for (const CSpToneRating& r : m_spToneRatings)
        if (r.rated) {
            ++rated;
            devs += r.dev;
        }
    constexpr int kMinRated = 3;
    if (rated < kMinRated)
        return;
    const int octaves = roundToInt(devs / rated / 12.0);
    if (octaves != 0)
        setRecOct(rec.octShift - octaves, true, true);
}

void CKernel::checkExPassed()
{
    if (m_songDoc.getPractMode() != CSongDoc::modeSpec || m_songDoc.isExercisePassed()
        || m_spToneRatings.empty())
        return;
    constexpr double kMaxError = 0.5; // within the tolerance
    for (const CSpToneRating& r : m_spToneRatings)
        if (!r.rated || r.error > kMaxError)
            return;
    m_songDoc.setExercisePassed(true);

    const CCourseSett course = getCourseSett();
    if (course.blinkDiscrPitchOnPass) {
        // The discrete pitch blinks five times and stays on.
        CDisplaySettings display = m_songDoc.getDisplaySett(CSongDoc::modeSpec);
        for (int i = 0; i < 10; ++i) {
            display.discrPitch = i % 2 != 0;
            setDisplaySett(display);
            waitProcessEvents(0.1, QEventLoop::ExcludeUserInputEvents);
        }
        waitProcessEvents(1.0, QEventLoop::ExcludeUserInputEvents);
    }
    if (course.realtimeOnPass) {
        CNoteSettings notes = m_songDoc.getNoteSett();
        notes.realTime = true;
        setNoteSett(notes);
    }
    emit si_exPassed();
}
