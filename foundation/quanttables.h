#pragma once

#include "foundation/quantconsts.h"

#include <QtGlobal>

// Lookup tables for coding analysis values into bytes and back, and the three coding
// rules that the spectral code applies everywhere.
//
// The tables are filled by initQuantTables during static initialisation, before main.
// The initialiser sits in the same translation unit as the tables and the coding
// functions, so any program that reads a table or codes a value also links and runs it;
// no explicit call is needed. After start-up the tables are read-only and every thread
// reads them without locks.
//
// Encodings:
// - cube-law amplitude (one byte, values in [-1, 1]): code c in 0..254 stands for
//   ((c - 127) / 127)^3; 127 is 0.0, 254 is 1.0, 0 is -1.0; 255 decodes as 1.0.
//   Decode: g_amplValues[code]; encode: getAmplCode.
// - phase (one byte): code c in 0..254 stands for -pi + c * 2pi/254; 127 is 0, codes 0
//   and 254 both decode as pi. Decode: g_quantValue8[1][code]; encode: getPhaseCode.
// - frequency deviation (two bytes unsigned): code c in 0..65534 stands for
//   -60 + c * 120/65534 Hz; 32767 is 0 Hz exactly. Decode: g_quantValue16[1][code];
//   encode: getFrqDevCode.
//
// Two-operand tables are indexed [i][j] with i the first operand's code and j the
// second's: g_phaseDiff8[i][j] is the code of value(i) - value(j).

// Codes per unit of each range.
inline constexpr double g_quantScale16[4] = {
    g_quantSteps16 / (g_quantMax16[0] - g_quantMin16[0]),
    g_quantSteps16 / (g_quantMax16[1] - g_quantMin16[1]),
    g_quantSteps16 / (g_quantMax16[2] - g_quantMin16[2]),
    g_quantSteps16 / (g_quantMax16[3] - g_quantMin16[3]),
};
inline constexpr double g_quantScale8[2] = {
    g_quantSteps8 / (g_quantMax8[0] - g_quantMin8[0]),
    g_quantSteps8 / (g_quantMax8[1] - g_quantMin8[1]),
};

// Decoded value of every 16-bit code of each 16-bit range (65534 and 65535 give max).
extern const double (&g_quantValue16)[4][65536];
// Decoded value of every 8-bit code of each 8-bit range (254 and 255 give max).
extern const double (&g_quantValue8)[2][256];

// Range-0 (8-bit, [0, 1]) code of |a|, a + b, a - b and (a + b) / 2.
extern const quint8 (&g_quantAbs8)[256];
extern const quint8 (&g_quantSum8)[256][256];
extern const quint8 (&g_quantDiff8)[256][256];
extern const quint8 (&g_quantMean8)[256][256];

// Phase code of |a|, a + b, a - b and (a + b) / 2 (arithmetic mean), wrapped.
extern const quint8 (&g_phaseAbs8)[256];
extern const quint8 (&g_phaseSum8)[256][256];
extern const quint8 (&g_phaseDiff8)[256][256];
extern const quint8 (&g_phaseMean8)[256][256];

// Decoded value of every cube-law amplitude code.
extern const double (&g_amplValues)[256];
// Ascending decision thresholds of the cube-law code (threshold k lies between codes
// k and k + 1, midway in the cube-root domain).
extern const double (&g_amplThresholds)[254];
// Cube-law code of |a|.
extern const quint8 (&g_amplAbs)[256];
// Cube-law codes of a + b ([0]), a - b ([1]) and (a + b) / 2 ([2]); saturating.
extern const quint8 (&g_amplOps)[3][256][256];

// Builds every table, starts the process clock and seeds the random generator with the
// seconds since midnight. Runs once; later calls return at once. Called automatically
// before main.
void initQuantTables();
// True once initQuantTables has finished.
bool quantTablesReady();

// Cube-law code of x: the number of thresholds not greater than x. Below -1 gives 0,
// above 1 gives 254, 0.0 gives 127; NaN gives 127.
quint8 getAmplCode(double x);
// Phase code of an angle in radians, wrapped into [0, 2pi) from -pi: 0.0 gives 127,
// -pi and pi give 0, an angle just below pi gives 254. NaN and infinities give 127.
quint8 getPhaseCode(double phase);
// Frequency-deviation code of dev in Hz: 0 at or below -60, 65534 at or above 60,
// 32767 for 0 Hz. NaN gives 32767.
quint16 getFrqDevCode(double dev);
