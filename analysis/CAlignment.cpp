#include "analysis/CAlignment.h"

#include "foundation/containers.h"
#include "foundation/fatalerror.h"

#include <algorithm>
#include <limits>

void CAlignment::init(int n, int m, ScoreFunc scoreFunc, void* userData)
{
    if (n < 0 || m < 0)
        fatalError(QStringLiteral("CAlignment::init - n and m must be >= 0"));
    if (!scoreFunc)
        fatalError(QStringLiteral("CAlignment::init - scoreFunc must be != NULL"));
    m_n = n;
    m_m = m;
    m_scoreFunc = scoreFunc;
    m_userData = userData;
    m_initDone = true;
    m_calcDone = false;
}

void CAlignment::calc()
{
    if (!m_initDone)
        fatalError(QStringLiteral("CAlignment::calc - Not init"));
    resize2D(m_scores, size_t(m_n) + 1, size_t(m_m) + 1, 0.0f);
    resize2D(m_dirs, size_t(m_n) + 1, size_t(m_m) + 1, char(0));
    auto score = [this](int i, int j) { return m_scoreFunc(m_userData, i, j); };

    m_scores[0][0] = 0.0f;
    m_dirs[0][0] = 0;
    for (int i = 1; i <= m_n; ++i) {
        m_scores[size_t(i)][0] = m_scores[size_t(i - 1)][0] + score(i - 1, -1);
        m_dirs[size_t(i)][0] = 2;
    }
    for (int j = 1; j <= m_m; ++j) {
        m_scores[0][size_t(j)] = m_scores[0][size_t(j - 1)] + score(-1, j - 1);
        m_dirs[0][size_t(j)] = 3;
    }
    constexpr float kLowest = std::numeric_limits<float>::lowest();
    for (int i = 1; i <= m_n; ++i) {
        for (int j = 1; j <= m_m; ++j) {
            // Where no candidate beats the lowest float (scores of minus infinity or NaN)
            // the cell still records a pair, so that every path back ends at the start.
            char dir = 1;
            float best = kLowest;
            const float diagonal = m_scores[size_t(i - 1)][size_t(j - 1)] + score(i - 1, j - 1);
            if (diagonal > kLowest)
                best = diagonal;
            const float up = m_scores[size_t(i - 1)][size_t(j)] + score(i - 1, -1);
            if (up > best) {
                best = up;
                dir = 2;
            }
            const float left = m_scores[size_t(i)][size_t(j - 1)] + score(-1, j - 1);
            if (left > best) {
                best = left;
                dir = 3;
            }
            m_scores[size_t(i)][size_t(j)] = best;
            m_dirs[size_t(i)][size_t(j)] = dir;
        }
    }
    m_calcDone = true;
}

float CAlignment::getScore(int i, int j) const
{
    if (!m_calcDone)
        fatalError(QStringLiteral("CAlignment::getScore - calc was not called"));
    return m_scores[size_t(i)][size_t(j)];
}

float CAlignment::getScore() const
{
    return getScore(m_n, m_m);
}

void CAlignment::getAlignment(std::vector<int>& outA, std::vector<int>& outB) const
{
    getAlignment(outA, outB, m_n, m_m);
}

void CAlignment::getAlignment(std::vector<int>& outA, std::vector<int>& outB, int i, int j) const
{
    if (!m_calcDone)
        fatalError(QStringLiteral("CAlignment::getAlignment - calc was not called"));
    outA.clear();
    outB.clear();
    for (char c = m_dirs[size_t(i)][size_t(j)]; c != 0; c = m_dirs[size_t(i)][size_t(j)]) {
        if (c == 1) {
            outA.push_back(--i);
            outB.push_back(--j);
        } else if (c == 2) {
            outA.push_back(--i);
            outB.push_back(-1);
        } else {
            outA.push_back(-1);
            outB.push_back(--j);
        }
    }
    std::reverse(outA.begin(), outA.end());
    std::reverse(outB.begin(), outB.end());
}

void fillNegativeIndices(const std::vector<int>& src, std::vector<int>& dst)
{
    dst = src;
    int last = 0;
    for (int& v : dst) {
        if (v < 0)
            v = last;
        else
            last = v;
    }
}

void invertIndexMap(unsigned size, const std::vector<int>& map, std::vector<int>& dst)
{
    dst.resize(size, 0);
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i] < 0)
            continue;
        if (unsigned(map[i]) >= size)
            fatalError(QStringLiteral("invertIndexMap - Invalid map entry"));
        dst[size_t(map[i])] = int(i);
    }
}

void showRationalBox(int numerator, int denominator)
{
    showHookedMessageBox(MessageBoxKind::Information, QStringLiteral("rational"),
                         QString::asprintf("%d/%d", numerator, denominator));
}
