#pragma once

// Real-time scheduling of the sound threads.
//
// On a busy computer (a build, a browser, an update) the normal time-sharing scheduler lets
// the threads that feed and read the sound devices wait behind every busy process, so the
// sound may start late or break up. Audio programs therefore ask for a real-time policy at a
// modest priority for their sound threads; so do ours. Qt's thread priorities do not help:
// under the normal policy of Linux, QThread::start with a priority changes nothing, and a
// thread started with one by a real-time thread would get the highest real-time priority of
// all. The sound threads start with the priority of the thread that starts them and ask for
// real time themselves, in two kinds:
//
// - The device threads (the audio output and input, the MIDI player, the synth's render
//   thread) wake for short turns and sleep in between. They ask at kSoundThreadRtPriority
//   for their whole run.
// - The compute threads (the live pitch analysis, the resynthesis pool and its worker)
//   compute as much as their input asks for, and on a slow or busy machine (or in a
//   sanitizer build) they can fall behind and compute without sleeping. A real-time thread
//   that computes for long holds a processor away from everything else, the GUI thread
//   included. They ask at kComputeThreadRtPriority, below the device threads, so that a
//   device thread never waits for them, and hold real time only through CComputeTurns: a
//   turn that takes more than kComputeTurnSecs of processor time goes on under the normal
//   policy until the thread sleeps again. No compute thread holds a processor from the
//   time-shared threads for longer than that at a time.
//
// Where the system refuses (an unprivileged user without a real-time limit) every thread
// keeps its normal priority silently: the sound works as before, only with less headroom,
// and a take still follows when its sound actually started. The desktop's real-time broker
// (rtkit) is not asked: it is reached over D-Bus, which the program does not link.

// The priority the device threads ask for: modest among real-time threads, above every
// time-shared process.
constexpr int kSoundThreadRtPriority = 10;
// The priority the compute threads ask for: the lowest real-time one, below the device
// threads (and below a sound server that runs real-time), above every time-shared process.
constexpr int kComputeThreadRtPriority = 1;
// Processor time one turn of a compute thread may take under real time: more than a thread
// that keeps up with the sound ever needs (in one turn the resynthesis refills at most one
// device buffer of sound, 0.2 s by default, and the analysis catches up at most
// CPitchCapture::kCatchUpFrames frames and those that come meanwhile; a sanitizer build
// needs some two thirds of that sound's length for it), short enough that the GUI thread of
// a machine with one or two processors only stutters for a moment when the compute threads
// cannot keep up.
constexpr double kComputeTurnSecs = 0.25;

// Asks the system to run the calling thread under the round-robin real-time policy at the
// priority (children it forks start with the normal policy again). Returns whether the
// system granted it.
bool requestRealtimeScheduling(int priority = kSoundThreadRtPriority);
// Puts the calling thread back under the normal time-sharing policy.
void returnToNormalScheduling();
// Whether the calling thread runs under a real-time policy now (granted by this module or
// inherited from the thread that started it).
bool isRealtimeScheduled();

// Whether requestRealtimeScheduling asks at all (by default it does): a benchmark compares
// the sound threads at normal priority with those the system grants real-time, and a test
// tries the threads where the system refuses. Set before the sound threads start.
void setRealtimeSchedulingAllowed(bool allowed);

// The real time of a compute thread, made at the start of its run in the thread itself:
// asks for real time at kComputeThreadRtPriority. The thread marks its turns: worked after
// each piece of work (a frame, a pass), pause where it sleeps. Once a turn has taken more
// processor time than the limit, the rest of it runs under the normal policy; the pause
// that ends it asks for real time again.
class CComputeTurns
{
public:
    explicit CComputeTurns(double limitSecs = kComputeTurnSecs);
    CComputeTurns(const CComputeTurns&) = delete;
    CComputeTurns& operator=(const CComputeTurns&) = delete;

    // Whether the system granted real time at the start.
    bool isGranted() const { return m_granted; }
    // How many turns went on under the normal policy so far.
    int getDroppedTurns() const { return m_droppedTurns; }

    // After a piece of work within the current turn.
    void worked();
    // Ends the turn: sleeps for ms milliseconds, then the next turn begins (under real time
    // again where the system granted it).
    void pause(unsigned long ms);

private:
    static double threadCpuSeconds();

    double m_limit;
    bool m_granted = false;
    bool m_realtime = false;
    int m_droppedTurns = 0;
    double m_turnStart = 0.0;
};
