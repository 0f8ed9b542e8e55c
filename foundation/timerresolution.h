#pragma once

#include <QList>

// Our own layer over the system timer resolution calls (the multimedia timer functions
// timeGetDevCaps / timeBeginPeriod / timeEndPeriod of Windows). On Linux there is no
// such setting: the calls change nothing, but every begun period is recorded and the
// device capabilities can be set, so callers that clamp and pair their requests can be
// checked. All functions are thread-safe.

struct CTimerDevCaps
{
    unsigned periodMin = 1;       // smallest supported period in ms
    unsigned periodMax = 1000000; // largest supported period in ms
};

// The capabilities of the timer device; false when none can be reported.
bool getTimerDevCaps(CTimerDevCaps* caps);
// Raises the timer resolution to periodMs; false (and nothing held) for 0 and for a
// period outside the device's capabilities.
bool beginTimerPeriod(unsigned periodMs);
// Ends one earlier beginTimerPeriod with the same period; false when there is none.
bool endTimerPeriod(unsigned periodMs);

// What the layer has been asked so far.
struct CTimerPeriodRecord
{
    int beginCalls = 0;            // beginTimerPeriod calls, failed ones included
    int endCalls = 0;              // endTimerPeriod calls, failed ones included
    QList<unsigned> activePeriods; // begun and not yet ended, in begin order
    unsigned lastRequested = 0;    // the period of the last beginTimerPeriod call
};
CTimerPeriodRecord getTimerPeriodRecord();

// Sets the capabilities the layer reports (available false: getTimerDevCaps fails and
// beginTimerPeriod takes any period from 1 ms) and clears the record. Used to exercise callers with other devices.
void setTimerDevCaps(const CTimerDevCaps& caps, bool available = true);
// Back to the default capabilities (1 .. 1000000 ms) with an empty record.
void resetTimerPeriodLayer();
