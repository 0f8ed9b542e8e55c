#include "analysis/CEffFilter.h"

#include "foundation/fatalerror.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Eps = std::numeric_limits<double>::epsilon();

} // namespace

void CEffFilter::init(int a, int b, double c, bool excludeCentre)
{
    if (a < 2)
        fatalError(QStringLiteral("CEffFilter::init - Vector size must be >= 2"));
    if (b <= 0)
        fatalError(QStringLiteral("CEffFilter::init - Filter size must be >= 1"));
    // The kernel holds 2b+1 values, which must stay an int.
    if (b > (std::numeric_limits<int>::max() - 1) / 2)
        fatalError(QStringLiteral("CEffFilter::init - Filter size too large"));
    if (!(c > 0.0))
        fatalError(QStringLiteral("CEffFilter::init - Filter exp must be > 0.0"));

    vectorSize = a;
    filterSize = b;
    filterExp = c;
    this->excludeCentre = excludeCentre;

    // The mean-1 exponential window, rescaled so that the neighbours of the centre weigh 1.
    window.init(2 * b + 1, CFilterWindow::Exponential, c);
    window.scale(1.0 / window.getValue(b - 1));
    centreWeight = window.getValue(b);
    edgeWeight = window.getValue(0);

    initialised = true;
    const std::vector<double> ones(size_t(a), 1.0);
    std::vector<double> left;
    std::vector<double> right;
    oneSidedSums(ones, excludeCentre ? 1 : 0, left);
    oneSidedSums(ones, 1, right);
    norm.resize(size_t(a));
    for (int j = 0; j < a; ++j)
        norm[size_t(j)] = left[size_t(j)] + right[size_t(a - 1 - j)];
}

void CEffFilter::filter(std::vector<double>& data)
{
    if (!initialised)
        fatalError(QStringLiteral("CEffFilter::filter - Not init"));
    if (data.size() < size_t(vectorSize))
        fatalError(QStringLiteral("CEffFilter::filter - Vector too short"));
    const size_t a = size_t(vectorSize);
    m_row.assign(data.begin(), data.begin() + vectorSize);
    // The right half of the kernel is the left half run over the reversed row.
    m_reversed.assign(m_row.rbegin(), m_row.rend());
    oneSidedSums(m_row, excludeCentre ? 1 : 0, m_left);
    oneSidedSums(m_reversed, 1, m_right);
    for (size_t j = 0; j < a; ++j)
        data[j] = (m_left[j] + m_right[a - 1 - j]) / norm[j];
}

void CEffFilter::oneSidedSums(const std::vector<double>& x, int dMin,
                              std::vector<double>& out) const
{
    const int n = int(x.size());
    const int b = filterSize;
    const double c = filterExp;
    const double addWeight = window.getValue(b + dMin);
    out.resize(x.size());

    // Direct sum at position j, with the sum of the magnitudes of its terms.
    auto direct = [&](int j, double& sum, double& magnitude) {
        sum = 0.0;
        magnitude = 0.0;
        const int dMax = std::min(b, j);
        for (int d = dMin; d <= dMax; ++d) {
            const double term = window.getValue(b + d) * x[size_t(j - d)];
            sum += term;
            magnitude += std::abs(term);
        }
    };
    // A running sum is kept while its accumulated error bound stays within what a direct
    // sum over the kernel could lose anyway plus a small margin.
    const double tolerance = (64.0 + 2.0 * (b + 1)) * Eps;

    double sum = 0.0;
    double magnitude = 0.0;
    double error = 0.0;
    // One step: sum = (sum - drop)·q + add; magnitude likewise over the absolute terms.
    auto step = [&](double drop, double add, double q, int j) {
        const double oldMagnitude = magnitude;
        sum = (sum - drop) * q + add;
        magnitude = std::max(0.0, (magnitude - std::abs(drop)) * q + std::abs(add));
        error = error * q + 3.0 * Eps * (oldMagnitude + magnitude);
        if (error > tolerance * magnitude) {
            direct(j, sum, magnitude);
            error = 0.0;
        }
    };

    if (c >= 1.0) {
        // Forward: S(j+1) = (S(j) - [j >= b]·w(b)·x[j-b])/c + w(dMin)·x[j+1-dMin].
        const double q = 1.0 / c;
        direct(0, sum, magnitude);
        out[0] = sum;
        for (int j = 0; j + 1 < n; ++j) {
            const double drop = j >= b ? edgeWeight * x[size_t(j - b)] : 0.0;
            const double add = addWeight * x[size_t(j + 1 - dMin)];
            step(drop, add, q, j + 1);
            out[size_t(j) + 1] = sum;
        }
    } else {
        // Backward: S(j) = (S(j+1) - w(dMin)·x[j+1-dMin])·c + [j >= b]·w(b)·x[j-b].
        direct(n - 1, sum, magnitude);
        out[size_t(n) - 1] = sum;
        for (int j = n - 2; j >= 0; --j) {
            const double drop = addWeight * x[size_t(j + 1 - dMin)];
            const double add = j >= b ? edgeWeight * x[size_t(j - b)] : 0.0;
            step(drop, add, c, j);
            out[size_t(j)] = sum;
        }
    }
}
