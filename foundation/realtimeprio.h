#pragma once

// Real-time scheduling of the sound threads.
//
// On a busy computer (a build, a browser, an update) the normal time-sharing scheduler lets
// the threads that feed and read the sound devices wait behind every busy process, so the
// sound may start late or break up. Audio programs therefore ask for a real-time policy at a
// modest priority for their short, mostly sleeping device threads; so do ours. Only threads
// that sleep between short turns may ask: a real-time thread that computes for long holds a
// processor away from everything else.

// The priority the sound threads ask for: modest among real-time threads, above every
// time-shared process.
constexpr int kSoundThreadRtPriority = 10;

// Asks the system to run the calling thread under the round-robin real-time policy at the
// priority (children it forks start with the normal policy again). Returns whether the
// system granted it. Where it is refused (an unprivileged user without a real-time limit)
// the thread keeps its normal priority silently: the sound works as before, only with less
// headroom, and a take still follows when its sound actually started. The desktop's
// real-time broker (rtkit) is not asked: it is reached over D-Bus, which the program does
// not link.
bool requestRealtimeScheduling(int priority = kSoundThreadRtPriority);

// Whether requestRealtimeScheduling asks at all (by default it does): a benchmark compares
// the sound threads at normal priority with those the system grants real-time. Set before
// the sound threads start.
void setRealtimeSchedulingAllowed(bool allowed);
