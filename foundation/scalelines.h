#pragma once

// Tick-line algorithms of the rulers. The members CPixelScale::calcScaleLines and
// CPixelScale::calcTimeScaleLines are defined in scalelines.cpp beside these helpers.

#include "foundation/CPixelScale.h"

#include <QString>

// One row of the time ruler's step table.
struct CTimeScaleStep
{
    int mainMs;    // main step in milliseconds
    int divisions; // help lines per main step
    int format;    // label format: 0..2 with 3, 2 or 1 fraction digits, 3/4 mm:ss, 5 always hh:mm:ss
};

// The 25 steps in the order they are tried.
const CTimeScaleStep* timeScaleSteps(int& count);

// Label of a main line at t seconds (t >= 0) in one of the formats above; the
// clock wraps after 24 hours.
QString formatTimeScaleLabel(double t, int format);
