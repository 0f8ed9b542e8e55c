#include "sound/CSoundThreads.h"

#include "foundation/fatalerror.h"
#include "sound/CSoundManager.h"

namespace {

CSoundThreads::MidiWorkerFactory s_midiFactory = nullptr;

} // namespace

void CAnalysisPitchWorker::startAnalyse(CSoundInputWorker* input, const CPitchAnalyseSett& sett,
                                        double centreAt)
{
    auto* capture = dynamic_cast<CCaptureInputWorker*>(input);
    if (!capture)
        fatalError(QStringLiteral("CAnalysisPitchWorker::startAnalyse - No capture input"));
    m_pitch.startAnalyse(&capture->capture(), sett, centreAt);
}

COutputWavePlayWorker::~COutputWavePlayWorker()
{
    // The pool writes into the output: it goes first.
    m_pool.stop();
    m_output.stop();
}

bool COutputWavePlayWorker::openOutput(const QString& device, double ringSecs, double bufferSecs,
                                       QString& err)
{
    m_output.init(device, false, CSongDoc::samplesPerSec, ringSecs, bufferSecs);
    if (m_output.start())
        return true;
    err = m_output.getLastError();
    return false;
}

bool COutputWavePlayWorker::initPool(double window, double offset, double rate, int phaseMode,
                                     int phaseParam, int sampleEnd, SampleCallback callback,
                                     void* context, double notifyInterval, QString& err)
{
    const int producer = m_output.addProducer();
    if (m_pool.init(&m_port, producer, window, offset, rate, phaseMode, phaseParam, 0, sampleEnd,
                    false, true, false, nullptr, nullptr, callback, context, notifyInterval))
        return true;
    err = m_pool.getLastError();
    return false;
}

void CSoundThreads::setMidiWorkerFactory(MidiWorkerFactory factory)
{
    s_midiFactory = factory;
}

void CAsyncMidiPlayWorker::startPlayAuto(double startPos, double tempo, double loopStart,
                                         double loopEnd, const CTempoMap* tempoMap,
                                         const std::vector<int>& channels,
                                         const std::vector<const CMidiSampleMap*>& maps,
                                         double startClock, double sampleLatency, double posLatency,
                                         int kind, double posInterval)
{
    // The player only reads the maps and the tempo map.
    std::vector<CMidiSampleMap*> playMaps;
    for (const CMidiSampleMap* map : maps)
        playMaps.push_back(const_cast<CMidiSampleMap*>(map));
    m_player.startPlayAuto(startPos, tempo, loopStart, loopEnd, const_cast<CTempoMap*>(tempoMap),
                           channels, playMaps, startClock, sampleLatency, posLatency, kind,
                           posInterval);
}

std::unique_ptr<CSoundWorkers> CSoundThreads::create()
{
    auto threads = std::make_unique<CSoundThreads>();
    threads->input = std::make_unique<CCaptureInputWorker>();
    threads->pitch = std::make_unique<CAnalysisPitchWorker>();
    threads->wave = std::make_unique<COutputWavePlayWorker>();
    if (s_midiFactory)
        threads->midi = s_midiFactory();
    else
        threads->midi = std::make_unique<CAsyncMidiPlayWorker>();
    return threads;
}

void CSoundThreads::connect(CSoundManager* manager)
{
    QObject::connect(&captureInput()->capture(), &CSoundCapture::si_newData, manager,
                     &CSoundManager::on_newWaveInData);
    QObject::connect(&analysis()->pitch(), &CPitchCapture::si_newData, manager,
                     &CSoundManager::on_newPitchCaptureData);
    QObject::connect(&wavePlay()->pool(), &CPoolDurSoundSynth::si_playPos, manager,
                     &CSoundManager::on_playPosWave);
    if (auto* midiPlayer = dynamic_cast<CAsyncMidiPlayWorker*>(midi.get())) {
        QObject::connect(&midiPlayer->player(), &CAsyncMidiSamplePlayer::si_playPos, manager,
                         &CSoundManager::on_playPosMidi);
        QObject::connect(&midiPlayer->player(), &CAsyncMidiSamplePlayer::si_autoStarted, manager,
                         &CSoundManager::on_playStartMidi);
    }
}
