#include "foundation/numtools.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

// Rounds half away from zero (the sum x +- 0.5 taken in TReal), then truncates into TInt.
// NaN gives 0 and values beyond TInt are clamped, so the cast is always defined.
template<typename TInt, typename TReal>
TInt roundClamped(TReal x)
{
    const TReal y = x > 0 ? x + TReal(0.5) : x - TReal(0.5);
    if (std::isnan(y))
        return 0;
    // 2^digits is exact in TReal; every y strictly between the two limits truncates into TInt.
    const TReal limit = std::ldexp(TReal(1), std::numeric_limits<TInt>::digits);
    if (y >= limit)
        return std::numeric_limits<TInt>::max();
    if (y <= -limit)
        return std::numeric_limits<TInt>::min();
    return TInt(y);
}

// The "C" locale for the strto* parsers, so a German LC_NUMERIC does not change them.
locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

} // namespace

// --- Rounding and comparison ---------------------------------------------------------

int roundToInt(double x)
{
    return roundClamped<int>(x);
}

int roundToIntD(double x)
{
    return roundToInt(x);
}

int roundHalfAway(double x)
{
    return roundToInt(x);
}

int roundToIntF(float x)
{
    return roundClamped<int>(x);
}

qint64 roundToInt64(double x)
{
    return roundClamped<qint64>(x);
}

double clampNumber(double x, double lo, double hi)
{
    if (std::isnan(x))
        return hi;
    return std::clamp(x, lo, hi);
}

double inRangeOr(double x, double lo, double hi, double fallback)
{
    return x >= lo && x <= hi ? x : fallback;
}

int inRangeOr(int x, int lo, int hi, int fallback)
{
    return x >= lo && x <= hi ? x : fallback;
}

double finiteOr(double x, double fallback)
{
    return std::isfinite(x) ? x : fallback;
}

double positiveOr(double x, double fallback)
{
    return std::isfinite(x) && x > 0.0 ? x : fallback;
}

bool isNearZero(double x)
{
    return std::fabs(x) < 25.0 * std::ldexp(1.0, -50);
}

bool isNear(double a, double b, double eps)
{
    return std::fabs(a - b) <= eps;
}

bool isInteger(double x)
{
    if (!(x >= -2147483648.0 && x <= 2147483647.0))
        return false;
    return x == double(int(x));
}

// --- Level and angle conversion --------------------------------------------------------

double degToRad(double x)
{
    return x * 0.017453292519943295;
}

double radToDeg(double x)
{
    return x * 57.29577951308232;
}

double toDB(double x)
{
    return 10.0 * std::log10(x);
}

double toDBFloored(double x, double floorDb)
{
    if (std::isnan(x) || x <= std::pow(10.0, floorDb / 10.0))
        return floorDb;
    return std::max(10.0 * std::log10(x), floorDb);
}

double fromDB(double db)
{
    return std::pow(10.0, db / 10.0);
}

double fromDBFloored(double db, double floorDb)
{
    if (db <= floorDb)
        return 0.0;
    return std::pow(10.0, db / 10.0);
}

// --- Number and text conversion --------------------------------------------------------

bool textToDouble(const QString& s, double* v)
{
    *v = 0.0;
    if (s.isEmpty())
        return false;
    const QByteArray text = s.toLatin1();
    const char* begin = text.constData();
    char* end = nullptr;
    errno = 0;
    const double d = strtod_l(begin, &end, cLocale());
    if (errno == ERANGE || end != begin + text.size())
        return false;
    *v = d;
    return true;
}

bool textToInt(const QString& s, int* v)
{
    *v = 0;
    if (s.isEmpty())
        return false;
    const QByteArray text = s.toLatin1();
    const char* begin = text.constData();
    char* end = nullptr;
    errno = 0;
    const long n = strtol_l(begin, &end, 10, cLocale());
    if (errno == ERANGE || end != begin + text.size() || n < INT_MIN || n > INT_MAX)
        return false;
    *v = int(n);
    return true;
}

QString intToText(int n)
{
    return QString::number(n);
}

double roundToDecimals(double x, int n)
{
    double v = 0.0;
    textToDouble(QString::asprintf("%.*f", n, x), &v);
    return v;
}

QString toSignificantText(double x, int digits)
{
    if (x == 0.0)
        return QString::asprintf("%.*f", digits, 0.0);
    if (!std::isfinite(x))
        return QString::asprintf("%f", x);
    double d = std::fabs(x);
    int e = 0;
    while (d < 0.1) {
        d *= 10.0;
        --e;
    }
    while (d >= 1.0) {
        d /= 10.0;
        ++e;
    }
    int decimals = digits - e - (d >= 0.95 ? 1 : 0);
    if (decimals < 0)
        decimals = 0;
    const QString text = QString::asprintf("%.*f", decimals, std::fabs(x));
    return x < 0 ? QStringLiteral("-") + text : text;
}

// --- Random numbers ------------------------------------------------------------------

namespace {

QBasicMutex s_randomMutex;

// The generator starts seeded with the seconds since midnight. It is created by the
// initialiser below, in this file, so any program that draws also seeds it before main,
// whether or not the start-up of the quantisation tables is linked in as well.
QRandomGenerator& randomGenerator()
{
    static QRandomGenerator gen(quint32(QTime(0, 0, 0, 0).secsTo(QTime::currentTime())));
    return gen;
}

[[maybe_unused]] const bool s_randomSeeded = (randomGenerator(), true);

} // namespace

void seedRandom(quint32 seed)
{
    QMutexLocker lock(&s_randomMutex);
    randomGenerator().seed(seed);
}

int getRandom15()
{
    QMutexLocker lock(&s_randomMutex);
    return int(randomGenerator().generate() >> 17);
}

int getRandomInt(int n)
{
    if (n < 1)
        return 0;
    return getRandom15() % n;
}

double getRandom01()
{
    return getRandom15() / 32768.0;
}

double getRandomRange(double lo, double hi)
{
    return lo + (hi - lo) * getRandom01();
}

// --- Integer arithmetic ----------------------------------------------------------------

int powInt(int a, int n)
{
    // Unsigned arithmetic wraps modulo 2^32 instead of overflowing.
    quint32 result = 1;
    quint32 base = quint32(a);
    while (n > 0) {
        if (n & 1)
            result *= base;
        base *= base;
        n >>= 1;
    }
    return int(result);
}

int logIntCeil(int base, int x)
{
    if (x <= 1 || base < 2)
        return 0;
    qint64 p = 1;
    int k = 0;
    while (p < x) {
        p *= base;
        ++k;
    }
    return k;
}

bool isPowerOf(int a, int b)
{
    if (a <= 0 || b <= 0)
        return false;
    if (a == 1)
        return b == 1;
    while (b % a == 0)
        b /= a;
    return b == 1;
}

double logBase(double base, double x)
{
    return std::log(x) / std::log(base);
}

int modPos(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}

int divFloor(int a, int b)
{
    int q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int floorToMultiple(int a, int b)
{
    return int(qint64(divFloor(a, b)) * b);
}

int ceilToMultiple(int a, int b)
{
    if (a % b == 0)
        return a;
    return int(qint64(floorToMultiple(a, b)) + b);
}

int wrapIntoRange(int x, int lo, int hi, int step)
{
    double y = x;
    if (y < lo)
        y += step * std::ceil((double(lo) - y) / step);
    if (y > hi)
        y -= step * std::ceil((y - double(hi)) / step);
    // y is whole already; this only clamps it into the int range.
    return roundClamped<int>(y);
}

int gcd(int a, int b)
{
    while (b > 0) {
        const int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

unsigned getBytesMod(const quint8* bytes, int size, unsigned m)
{
    if (size <= 0 || m == 0)
        return 0;
    quint32 r = bytes[0] % m;
    for (int i = 1; i < size; ++i)
        r = (r * 256u + bytes[i]) % m;
    return r;
}

unsigned getBytesMod(const std::vector<quint8>& bytes, unsigned m)
{
    return getBytesMod(bytes.data(), int(bytes.size()), m);
}

void intersectRanges(int a0, int a1, int b0, int b1, int* lo, int* hi)
{
    if (a0 > a1 || b0 > b1 || a0 > b1 || b0 > a1) {
        *lo = 1;
        *hi = 0;
        return;
    }
    *lo = std::max(a0, b0);
    *hi = std::min(a1, b1);
}

int countSetBits(int n)
{
    quint32 u = quint32(n);
    int count = 0;
    while (u) {
        u &= u - 1;
        ++count;
    }
    return count;
}

// --- Real-valued wrapping ------------------------------------------------------------

double fmodPos(double x, double b)
{
    const double r = std::fmod(x, b);
    return r < 0 ? r + b : r;
}

double floorToMultipleF(double a, double b)
{
    return std::floor(a / b) * b;
}

double wrapAngle(double x)
{
    const double twoPi = 6.283185307179586;
    double r = std::fmod(x, twoPi);
    if (r < 0)
        r += twoPi;
    if (r > 3.141592653589793)
        r -= twoPi;
    return r;
}

double wrapIntoRangeF(double x, double lo, double hi, double step)
{
    if (x < lo)
        x += step * std::ceil((lo - x) / step);
    if (x > hi)
        x -= step * std::ceil((x - hi) / step);
    return x;
}
