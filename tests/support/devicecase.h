#pragma once

// Helpers of the tests on the real sound servers: waiting in real time while events are
// processed, the lines a child case reports to its parent, and the fake MIDI player for
// tests whose accompaniment is not under test.

#include "foundation/clock.h"
#include "support/fakesoundworkers.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <cstdio>
#include <memory>

namespace devicecase {

// Processes events for that long (real time).
inline void pumpFor(double secs)
{
    const double until = elapsedSeconds() + secs;
    while (elapsedSeconds() < until) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
}

// One line to the parent, flushed at once (a child may end by a crash).
inline void writeLine(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

inline std::unique_ptr<CMidiPlayWorker> fakeMidi()
{
    return std::make_unique<fakesound::Midi>();
}

} // namespace devicecase
