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
    oneSidedSums(ones, ones, left, right);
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
    oneSidedSums(m_row, m_reversed, m_left, m_right);
    for (size_t j = 0; j < a; ++j)
        data[j] = (m_left[j] + m_right[a - 1 - j]) / norm[j];
}

void CEffFilter::oneSidedSums(const std::vector<double>& row, const std::vector<double>& reversed,
                              std::vector<double>& left, std::vector<double>& right) const
{
    const int n = int(row.size());
    const int b = filterSize;
    const double c = filterExp;
    // A running sum is kept while its accumulated error bound stays within what a direct
    // sum over the kernel could lose anyway plus a small margin.
    const double tolerance = (64.0 + 2.0 * (b + 1)) * Eps;

    // One sum over x: out[j] = Σ_{d=dMin}^{min(b, j)} w(d)·x[j-d]. The two sums of a call
    // are advanced side by side, so that their dependency chains overlap.
    struct Chain
    {
        const double* x;
        int dMin;
        double addWeight;
        double* out;
        double sum;
        double magnitude; // the sum of the magnitudes of its terms
        double error;     // bound of the rounding error carried along
    };
    left.resize(row.size());
    right.resize(row.size());
    Chain chains[2] = {
        {row.data(), excludeCentre ? 1 : 0, 0.0, left.data(), 0.0, 0.0, 0.0},
        {reversed.data(), 1, 0.0, right.data(), 0.0, 0.0, 0.0},
    };
    for (Chain& ch : chains)
        ch.addWeight = window.getValue(b + ch.dMin);

    // Direct sum at position j, with the sum of the magnitudes of its terms.
    auto direct = [&](Chain& ch, int j) {
        ch.sum = 0.0;
        ch.magnitude = 0.0;
        const int dMax = std::min(b, j);
        for (int d = ch.dMin; d <= dMax; ++d) {
            const double term = window.getValue(b + d) * ch.x[j - d];
            ch.sum += term;
            ch.magnitude += std::abs(term);
        }
        ch.error = 0.0;
    };
    // One step: sum = (sum - drop)·q + add; magnitude likewise over the absolute terms.
    auto step = [&](Chain& ch, double drop, double add, double q, int j) {
        const double oldMagnitude = ch.magnitude;
        ch.sum = (ch.sum - drop) * q + add;
        ch.magnitude = std::max(0.0, (ch.magnitude - std::abs(drop)) * q + std::abs(add));
        ch.error = ch.error * q + 3.0 * Eps * (oldMagnitude + ch.magnitude);
        if (ch.error > tolerance * ch.magnitude)
            direct(ch, j);
    };

    if (c >= 1.0) {
        // Forward: S(j+1) = (S(j) - [j >= b]·w(b)·x[j-b])/c + w(dMin)·x[j+1-dMin].
        const double q = 1.0 / c;
        for (Chain& ch : chains) {
            direct(ch, 0);
            ch.out[0] = ch.sum;
        }
        for (int j = 0; j + 1 < n; ++j) {
            for (Chain& ch : chains) {
                const double drop = j >= b ? edgeWeight * ch.x[j - b] : 0.0;
                const double add = ch.addWeight * ch.x[j + 1 - ch.dMin];
                step(ch, drop, add, q, j + 1);
                ch.out[j + 1] = ch.sum;
            }
        }
    } else {
        // Backward: S(j) = (S(j+1) - w(dMin)·x[j+1-dMin])·c + [j >= b]·w(b)·x[j-b].
        for (Chain& ch : chains) {
            direct(ch, n - 1);
            ch.out[n - 1] = ch.sum;
        }
        for (int j = n - 2; j >= 0; --j) {
            for (Chain& ch : chains) {
                const double drop = ch.addWeight * ch.x[j + 1 - ch.dMin];
                const double add = j >= b ? edgeWeight * ch.x[j - b] : 0.0;
                step(ch, drop, add, c, j);
                ch.out[j] = ch.sum;
            }
        }
    }
}
