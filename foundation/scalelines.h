#pragma once

// Tick-line algorithms of the rulers. The members CPixelScale::calcScaleLines and
// CPixelScale::calcTimeScaleLines are defined in scalelines.cpp beside these helpers.

#include "foundation/CPixelScale.h"

#include <QString>

// Label of a main line at t seconds (t >= 0) in one of the time ruler's label formats
// (0..2 with 3, 2 or 1 fraction digits, 3 and 4 mm:ss, 5 always hh:mm:ss; hours in
// front past the first hour); the clock wraps after 24 hours.
QString formatTimeScaleLabel(double t, int format);
