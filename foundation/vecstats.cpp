#include "foundation/vecstats.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

// --- Membership functions ------------------------------------------------------------

double gaussDensity(double mean, double sigma, double x)
{
    const double e = (x - mean) / sigma;
    return std::exp(-0.5 * e * e) / (2.5066282746310002 * sigma);
}

double getTriangleValue(double centre, double leftWidth, double rightWidth, double x)
{
    const double d = x - centre;
    const double v = d <= 0 ? 1.0 + d / leftWidth : 1.0 - d / rightWidth;
    return v > 0 ? v : 0.0; // NaN gives 0 as well
}

double CTrapezoid::getValue(double x) const
{
    if (std::isnan(x) || x < x0)
        return 0.0;
    if (x == x0)
        return x0 == x1 ? 1.0 : 0.0;
    if (x < x1)
        return (x - x0) / (x1 - x0);
    if (x <= x2)
        return 1.0;
    if (x < x3)
        return 1.0 - (x - x2) / (x3 - x2);
    if (x == x3)
        return x2 == x3 ? 1.0 : 0.0;
    return 0.0;
}

double CSmoothTrapezoid::getValue(double x) const
{
    if (std::isnan(x) || x < x0)
        return 0.0;
    if (x == x0)
        return x0 == x1 ? 1.0 : 0.0;
    if (x < x1) {
        const double w = x1 - x0;
        if (x <= (x0 + x1) / 2) {
            const double c = (x - x0) / w;
            return 2 * c * c;
        }
        const double c = (x1 - x) / w;
        return 1 - 2 * c * c;
    }
    if (x <= x2)
        return 1.0;
    if (x < x3) {
        const double w = x3 - x2;
        if (x <= (x2 + x3) / 2) {
            const double c = (x - x2) / w;
            return 1 - 2 * c * c;
        }
        const double c = (x3 - x) / w;
        return 2 * c * c;
    }
    if (x == x3)
        return x2 == x3 ? 1.0 : 0.0;
    return 0.0;
}

// --- Statistics ----------------------------------------------------------------------

namespace {

template<typename T, typename Better>
T findExtreme(const std::vector<T>& v, int* index, T start, Better better)
{
    T best = start;
    int bestIndex = -1;
    for (size_t i = 0; i < v.size(); ++i) {
        if (better(v[i], best)) {
            best = v[i];
            bestIndex = int(i);
        }
    }
    if (index)
        *index = bestIndex;
    return best;
}

size_t countElements(const CRowSet& rows)
{
    size_t n = 0;
    for (const auto& row : rows)
        n += row.size();
    return n;
}

} // namespace

double getMinDouble(const std::vector<double>& v, int* index)
{
    return findExtreme(v, index, DBL_MAX, [](double a, double b) { return a < b; });
}

double getMaxDouble(const std::vector<double>& v, int* index)
{
    return findExtreme(v, index, -DBL_MAX, [](double a, double b) { return a > b; });
}

int getMinInt(const std::vector<int>& v, int* index)
{
    return findExtreme(v, index, INT_MAX, [](int a, int b) { return a < b; });
}

int getMaxInt(const std::vector<int>& v, int* index)
{
    return findExtreme(v, index, INT_MIN, [](int a, int b) { return a > b; });
}

double getKthSmallest(std::vector<double> v, int k)
{
    if (k < 0 || size_t(k) >= v.size())
        return DBL_MAX;
    for (int i = 0;; ++i) {
        int index = -1;
        const double m = getMinDouble(v, &index);
        if (i == k || index < 0)
            return m;
        v[size_t(index)] = DBL_MAX;
    }
}

bool getMean(const std::vector<double>& v, double* mean)
{
    if (v.empty())
        return false;
    double sum = 0.0;
    for (double x : v)
        sum += x;
    *mean = sum / double(v.size());
    return true;
}

bool getMean2D(const CRowSet& rows, double* mean)
{
    const size_t n = countElements(rows);
    if (n == 0)
        return false;
    double sum = 0.0;
    for (const auto& row : rows)
        for (double x : row)
            sum += x;
    *mean = sum / double(n);
    return true;
}

bool getStdDev(const std::vector<double>& v, double* mean, double* sd)
{
    double m = 0.0;
    if (!getMean(v, &m))
        return false;
    double sum = 0.0;
    for (double x : v)
        sum += (x - m) * (x - m);
    *mean = m;
    *sd = std::sqrt(sum / double(v.size()));
    return true;
}

bool getStdDev2D(const CRowSet& rows, double* mean, double* sd)
{
    double m = 0.0;
    if (!getMean2D(rows, &m))
        return false;
    double sum = 0.0;
    for (const auto& row : rows)
        for (double x : row)
            sum += (x - m) * (x - m);
    *mean = m;
    *sd = std::sqrt(sum / double(countElements(rows)));
    return true;
}

bool getWeightedMean(const std::vector<double>& v, const std::vector<double>& w, double* mean)
{
    if (v.empty() || v.size() != w.size())
        return false;
    double sumW = 0.0;
    double sumWX = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (w[i] < 0)
            return false;
        sumW += w[i];
        sumWX += w[i] * v[i];
    }
    if (sumW == 0.0)
        return false;
    *mean = sumWX / sumW;
    return true;
}

bool getWeightedStdDev(const std::vector<double>& v, const std::vector<double>& w, double* mean,
                       double* sd)
{
    double m = 0.0;
    if (!getWeightedMean(v, w, &m))
        return false;
    double sumW = 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        sumW += w[i];
        sum += w[i] * (v[i] - m) * (v[i] - m);
    }
    *mean = m;
    *sd = std::sqrt(sum / sumW);
    return true;
}

bool getCovariance(const std::vector<double>& a, const std::vector<double>& b, double* meanA,
                   double* meanB, double* cov)
{
    // Vectors of different sizes are refused rather than read beyond the shorter one.
    if (a.size() != b.size())
        return false;
    double ma = 0.0;
    double mb = 0.0;
    if (!getMean(a, &ma) || !getMean(b, &mb))
        return false;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - ma) * (b[i] - mb);
    *meanA = ma;
    *meanB = mb;
    *cov = sum / double(a.size());
    return true;
}

double getDotProduct(const std::vector<double>& a, const std::vector<double>& b)
{
    // Runs over the common length, so a shorter b is never read beyond its end.
    const size_t n = std::min(a.size(), b.size());
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

double getNorm(const std::vector<double>& v)
{
    double sum = 0.0;
    for (double x : v)
        sum += x * x;
    return std::sqrt(sum);
}

double getNorm2D(const CRowSet& rows)
{
    double sum = 0.0;
    for (const auto& row : rows)
        for (double x : row)
            sum += x * x;
    return std::sqrt(sum);
}

void scaleVector(std::vector<double>& v, double f)
{
    for (double& x : v)
        x *= f;
}

void scaleVector2D(CRowSet& rows, double f)
{
    for (auto& row : rows)
        scaleVector(row, f);
}

void addToVector(std::vector<double>& v, double c)
{
    for (double& x : v)
        x += c;
}

void addToVector2D(CRowSet& rows, double c)
{
    for (auto& row : rows)
        addToVector(row, c);
}

void normalizeNorm(std::vector<double>& v)
{
    scaleVector(v, 1.0 / getNorm(v));
}

bool normalizeZeroMean(std::vector<double>& v)
{
    double mean = 0.0;
    if (!getMean(v, &mean))
        return false;
    addToVector(v, -mean);
    const double norm = getNorm(v);
    if (norm == 0.0) {
        std::fill(v.begin(), v.end(), 0.0);
        return false;
    }
    scaleVector(v, 1.0 / norm);
    return true;
}

bool normalizeZeroMean2D(CRowSet& rows)
{
    double mean = 0.0;
    if (!getMean2D(rows, &mean))
        return false;
    addToVector2D(rows, -mean);
    const double norm = getNorm2D(rows);
    if (norm == 0.0) {
        for (auto& row : rows)
            std::fill(row.begin(), row.end(), 0.0);
        return false;
    }
    scaleVector2D(rows, 1.0 / norm);
    return true;
}

// --- Interpolation and plane geometry ------------------------------------------------

double getLinInterpol(double a, double b, double t)
{
    return (1.0 - t) * a + t * b;
}

double getLength(const QPointF& p)
{
    return std::sqrt(p.x() * p.x() + p.y() * p.y());
}

QPointF getNormalized(const QPointF& p)
{
    const double len = getLength(p);
    return QPointF(p.x() / len, p.y() / len);
}

QPointF getPerpendicular(const QPointF& p)
{
    return QPointF(-p.y(), p.x());
}
