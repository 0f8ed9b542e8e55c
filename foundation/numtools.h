#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// Scalar numeric helpers: rounding and tolerant comparison, level and angle conversion,
// locale-independent number/text conversion, random numbers, integer arithmetic that
// stays correct for negative numbers, and wrapping into ranges. All functions are
// reentrant; the random functions share one generator under a lock.

// --- Rounding and comparison ---------------------------------------------------------

// Rounds half away from zero (2.5 -> 3, -2.5 -> -3). NaN gives 0; values beyond the int
// range are clamped to INT_MIN / INT_MAX.
int roundToInt(double x);
// The same rounding under two further names.
int roundToIntD(double x);
int roundHalfAway(double x);
// The same rule with the sum taken in float precision.
int roundToIntF(float x);
// The same rule for a 64-bit result (clamped to the 64-bit range, NaN gives 0).
qint64 roundToInt64(double x);

// x clamped into [lo, hi]; a value that is not a number takes the upper end. Every
// setter and blend of the foundation clamps its fractions this way.
double clampNumber(double x, double lo, double hi);
// x when it lies within [lo, hi] (a number), else fallback: how a loader replaces a
// damaged value by its default.
double inRangeOr(double x, double lo, double hi, double fallback);
int inRangeOr(int x, int lo, int hi, int fallback);
// x when it is a finite number (and, for positiveOr, above 0), else fallback.
double finiteOr(double x, double fallback);
double positiveOr(double x, double fallback);

// |x| < 25 * 2^-50 (a hundred times the double epsilon).
bool isNearZero(double x);
// |a - b| <= eps.
bool isNear(double a, double b, double eps);
// x equals its truncation to a 32-bit int (false outside the int range and for NaN).
bool isInteger(double x);

// --- Level and angle conversion --------------------------------------------------------

double degToRad(double x);
double radToDeg(double x);
// 10 * log10(x), a power ratio in decibel.
double toDB(double x);
// As toDB, but never below floorDb; no logarithm of zero is taken.
double toDBFloored(double x, double floorDb);
double fromDB(double db);
// db <= floorDb gives 0.
double fromDBFloored(double db, double floorDb);

// --- Number and text conversion (independent of the process locale) ------------------

// Parses the whole text as a C double ("1.5"; "1,5" fails). Failure: *v = 0, false.
bool textToDouble(const QString& s, double* v);
// Parses the whole text as a base-10 int. Failure (also outside the int range): *v = 0.
bool textToInt(const QString& s, int* v);
QString intToText(int n);
// x rounded to n decimals by formatting and parsing back.
double roundToDecimals(double x, int n);
// x as text with about `digits` significant digits (0.00987, 2 -> "0.010").
QString toSignificantText(double x, int digits);

// --- Random numbers (15-bit draws) ---------------------------------------------------

// Seeds the shared generator; start-up seeds it once with the seconds since midnight.
void seedRandom(quint32 seed);
// A raw draw in 0..32767.
int getRandom15();
// A draw modulo n (n >= 1; n < 1 gives 0).
int getRandomInt(int n);
// A draw * 2^-15: in [0, 1) with steps of 2^-15.
double getRandom01();
// lo + (hi - lo) * getRandom01().
double getRandomRange(double lo, double hi);

// --- Integer arithmetic (b, step and base positive) ----------------------------------

// a^n, wrapping modulo 2^32 on overflow; n <= 0 gives 1.
int powInt(int a, int n);
// The smallest k >= 1 with base^k >= x; 0 for x <= 1.
int logIntCeil(int base, int x);
// True iff b = a^k for some k >= 0.
bool isPowerOf(int a, int b);
double logBase(double base, double x);
// a mod b in [0, b).
int modPos(int a, int b);
// The largest multiple of b not above a.
int floorToMultiple(int a, int b);
// The smallest multiple of b not below a.
int ceilToMultiple(int a, int b);
// a / b rounded toward minus infinity.
int divFloor(int a, int b);
// Moves x by whole steps: first up to lo or above, then down to hi or below.
int wrapIntoRange(int x, int lo, int hi, int step);
// Euclid's algorithm for a, b >= 0.
int gcd(int a, int b);
// The big-endian unsigned number formed by the bytes, modulo m (exact for m <= 2^24).
unsigned getBytesMod(const quint8* bytes, int size, unsigned m);
unsigned getBytesMod(const std::vector<quint8>& bytes, unsigned m);
// Intersection of [a0, a1] and [b0, b1]; empty gives lo = 1, hi = 0.
void intersectRanges(int a0, int a1, int b0, int b1, int* lo, int* hi);
// The number of set bits among the 32 bits of n.
int countSetBits(int n);

// --- Real-valued wrapping ------------------------------------------------------------

// fmod(x, b) moved into [0, b).
double fmodPos(double x, double b);
// floor(a / b) * b.
double floorToMultipleF(double a, double b);
// x wrapped into (-pi, pi].
double wrapAngle(double x);
// As wrapIntoRange in double.
double wrapIntoRangeF(double x, double lo, double hi, double step);
