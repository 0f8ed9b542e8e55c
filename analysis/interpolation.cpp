#include "analysis/interpolation.h"

#include "foundation/fatalerror.h"

#include <climits>

namespace {

// Index of the grid segment for x: x truncated towards zero, kept within 0..last-1. A huge
// positive x takes the last segment like any x beyond the end; a huge negative x or NaN
// the first one.
int gridSegment(double x, int last)
{
    int d = INT_MIN;
    if (x >= 2147483648.0)
        d = INT_MAX;
    else if (x > -2147483649.0)
        d = int(x);
    if (d > last - 1)
        d = last - 1;
    if (d < 0)
        d = 0;
    return d;
}

} // namespace

// --- CInterLin ----------------------------------------------------------------------------

void CInterLin::init(const std::vector<double>& y)
{
    if (y.empty())
        fatalError(QStringLiteral("CInterLin::init - Invalid size"));
    last = int(y.size()) - 1;
    values = y;
}

double CInterLin::calcValue(double x) const
{
    if (last == 0)
        return values[0];
    const int d = gridSegment(x, last);
    const double t = x - d;
    return (1.0 - t) * values[size_t(d)] + t * values[size_t(d) + 1];
}

// --- CInterPoly ---------------------------------------------------------------------------

void CInterPoly::init(const std::vector<double>& y)
{
    if (y.empty())
        fatalError(QStringLiteral("CInterPoly::init - Invalid size"));
    last = int(y.size()) - 1;
    values = y;
    ctrl.assign(y.size(), 0.0);
    ctrl[0] = y[0];
    ctrl[size_t(last)] = y[size_t(last)];
    if (last < 2)
        return;
    // ctrl[i-1] + 4·ctrl[i] + ctrl[i+1] = 6·y[i], i = 1..last-1, ends fixed (Thomas).
    std::vector<double> d(y.size(), 0.0);
    std::vector<double> r(y.size(), 0.0);
    for (int i = 1; i < last; ++i)
        r[size_t(i)] = 6.0 * y[size_t(i)];
    r[1] -= y[0];
    d[1] = 4.0;
    for (int i = 2; i < last; ++i) {
        d[size_t(i)] = 4.0 - 1.0 / d[size_t(i) - 1];
        r[size_t(i)] -= r[size_t(i) - 1] / d[size_t(i) - 1];
    }
    for (int i = last - 1; i >= 1; --i)
        ctrl[size_t(i)] = (r[size_t(i)] - ctrl[size_t(i) + 1]) / d[size_t(i)];
}

void CInterPoly::init(const std::vector<double>& x, const std::vector<double>& y)
{
    if (x.size() != y.size() || x.empty())
        fatalError(QStringLiteral("CInterPoly::init - Invalid sizes"));
    last = int(x.size()) - 1;
    values = x;
    ctrl.assign(x.size(), 0.0);
    ctrl[0] = y[0];
    // Divided differences, level by level, in place: after level k, diff[j] = D_k[j].
    std::vector<double> diff = y;
    for (int k = 1; k <= last; ++k) {
        for (int j = 0; j <= last - k; ++j) {
            const double dx = x[size_t(j + k)] - x[size_t(j)];
            if (!(dx > 0.0))
                fatalError(QStringLiteral("CInterPoly::init - Invalid x values"));
            diff[size_t(j)] = (diff[size_t(j) + 1] - diff[size_t(j)]) / dx;
        }
        ctrl[size_t(k)] = diff[0];
    }
}

double CInterPoly::calcValue(double x) const
{
    if (last == 0)
        return values[0];
    const int d = gridSegment(x, last);
    const double t = x - d;
    const double r = 1.0 - t;
    const double c0 = ctrl[size_t(d)];
    const double c1 = ctrl[size_t(d) + 1];
    return values[size_t(d)] * r * r * r + (2.0 * c0 + c1) * r * r * t + (c0 + 2.0 * c1) * r * t * t
           + values[size_t(d) + 1] * t * t * t;
}

double CInterPoly::calcNewtonValue(double x) const
{
    double p = ctrl[size_t(last)];
    for (int i = last - 1; i >= 0; --i)
        p = ctrl[size_t(i)] + (x - values[size_t(i)]) * p;
    return p;
}

// --- CInterExtPoints -----------------------------------------------------------------------

void CInterExtPoints::initPoints(const std::vector<double>& xs, const std::vector<double>& ys,
                                 const char* className)
{
    if (xs.size() != ys.size() || xs.empty())
        fatalError(QString::fromLatin1(className) + QStringLiteral("::init - Invalid sizes"));
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!(xs[i] < xs[i + 1]))
            fatalError(QString::fromLatin1(className)
                       + QStringLiteral("::init - Invalid x values"));
    }
    last = int(xs.size()) - 1;
    this->xs = xs;
    this->ys = ys;
    dxs.resize(size_t(last));
    for (int i = 0; i < last; ++i)
        dxs[size_t(i)] = xs[size_t(i) + 1] - xs[size_t(i)];
    cachedInterval = -1;
}

int CInterExtPoints::findInterval(double x)
{
    const int c = cachedInterval;
    if (c >= 0 && xs[size_t(c)] <= x && x <= xs[size_t(c) + 1])
        return c;
    int result;
    if (x <= xs[0]) {
        result = 0;
    } else if (x >= xs[size_t(last)]) {
        result = last - 1;
    } else {
        int lo = 0;
        int hi = last;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (x <= xs[size_t(mid)])
                hi = mid;
            else
                lo = mid;
        }
        result = lo;
    }
    cachedInterval = result;
    return result;
}

// --- CInterLinExt -------------------------------------------------------------------------

void CInterLinExt::init(const std::vector<double>& xs, const std::vector<double>& ys)
{
    initPoints(xs, ys, "CInterLinExt");
}

double CInterLinExt::calcValue(double x)
{
    if (last == 0)
        return ys[0];
    const size_t i = size_t(findInterval(x));
    const double t = (x - xs[i]) / dxs[i];
    return (1.0 - t) * ys[i] + t * ys[i + 1];
}

// --- CInterSplineExt ----------------------------------------------------------------------

void CInterSplineExt::init(const std::vector<double>& xs, const std::vector<double>& ys)
{
    initPoints(xs, ys, "CInterSplineExt");
    m2.assign(xs.size(), 0.0);
    if (last < 2)
        return;
    const std::vector<double>& h = dxs;
    std::vector<double> d(xs.size(), 0.0);
    std::vector<double> r(xs.size(), 0.0);
    for (size_t i = 1; i < size_t(last); ++i)
        r[i] = 6.0 * ((ys[i + 1] - ys[i]) / h[i] - (ys[i] - ys[i - 1]) / h[i - 1]);
    d[1] = 2.0 * (h[0] + h[1]);
    for (size_t i = 2; i < size_t(last); ++i) {
        const double q = h[i - 1] / d[i - 1];
        d[i] = 2.0 * (h[i - 1] + h[i]) - h[i - 1] * q;
        r[i] -= r[i - 1] * q;
    }
    for (size_t i = size_t(last) - 1; i >= 1; --i)
        m2[i] = (r[i] - h[i] * m2[i + 1]) / d[i];
}

double CInterSplineExt::calcValue(double x)
{
    if (last == 0)
        return ys[0];
    const size_t i = size_t(findInterval(x));
    const double h = dxs[i];
    const double t = (x - xs[i]) / h;
    const double r = 1.0 - t;
    const double f = ys[i] - m2[i] * h * h / 6.0;
    const double g = ys[i + 1] - m2[i + 1] * h * h / 6.0;
    return ys[i] * r * r * r + r * r * t * (2.0 * f + g) + r * t * t * (f + 2.0 * g)
           + ys[i + 1] * t * t * t;
}

// --- CInterExt ----------------------------------------------------------------------------

void CInterExt::init(const std::vector<double>& xs, const std::vector<double>& ys)
{
    if (useSpline)
        spline.init(xs, ys);
    else
        lin.init(xs, ys);
}

double CInterExt::calcValue(double x)
{
    return useSpline ? spline.calcValue(x) : lin.calcValue(x);
}
