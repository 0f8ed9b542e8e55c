#include "foundation/areatools.h"

#include "foundation/fatalerror.h"
#include "foundation/numtools.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <set>

int addRoundedOffset(int base, double offset)
{
    // Beyond +-2^40 the sum leaves the int range whatever the base; the clamp keeps the
    // 64-bit sum exact and free of overflow.
    const qint64 sum = qint64(base) + roundToInt64(std::clamp(offset, -1e12, 1e12));
    return int(std::clamp<qint64>(sum, INT_MIN, INT_MAX));
}

double getAreaF(int a, int b, int c)
{
    if (b < a)
        fatalError(QStringLiteral("getAreaF - Invalid area"));
    // Differences in double: exact, and no int overflow for far-apart indices.
    if (a == b)
        return (double(c) - a) + 0.5;
    return (double(c) - a) / (double(b) - a);
}

double getAreaFD(double a, double b, double c)
{
    if (a >= b)
        fatalError(QStringLiteral("getAreaFD - Invalid area"));
    return (c - a) / (b - a);
}

int getAreaInd(int a, int b, double f)
{
    if (b < a)
        fatalError(QStringLiteral("getAreaInd - Invalid area"));
    if (a == b) {
        if (f >= 0.0 && f <= 1.0)
            return a;
        return addRoundedOffset(a, f - 0.5);
    }
    return addRoundedOffset(a, f * (double(b) - a));
}

int mapAreaPos(int a, int b, int c, int d, int e)
{
    return getAreaInd(c, d, getAreaF(a, b, e));
}

void partitionAreas(int a, int b, int count, std::vector<int>& starts, std::vector<int>& ends)
{
    if (b < a) {
        starts.clear();
        ends.clear();
        return;
    }
    if (count < 1)
        fatalError(QStringLiteral("partitionAreas - Area count must be >= 1"));
    const long long n = (long long)b - a + 1;
    if (count > n)
        count = int(n);
    starts.resize(count);
    ends.resize(count);
    const double step = double(n) / count;
    for (int i = 0; i < count; i++)
        starts[i] = a + roundToInt(i * step);
    for (int i = 0; i + 1 < count; i++)
        ends[i] = starts[i + 1] - 1;
    ends[count - 1] = b;
}

void getIntersectAreas(const std::vector<int>& inStarts, const std::vector<int>& inEnds,
                       std::vector<int>& outStarts, std::vector<int>& outEnds,
                       std::vector<std::vector<int>>& members)
{
    if (inStarts.size() != inEnds.size())
        fatalError(QStringLiteral("getIntersectAreas - Invalid vector sizes"));
    // Boundaries as long long: end + 1 of an area ending at INT_MAX must not overflow.
    std::set<long long> bounds;
    for (size_t i = 0; i < inStarts.size(); i++) {
        if (inEnds[i] < inStarts[i])
            continue;
        bounds.insert(inStarts[i]);
        bounds.insert((long long)inEnds[i] + 1);
    }
    outStarts.clear();
    outEnds.clear();
    members.clear();
    if (bounds.size() < 2)
        return;
    const std::vector<long long> b(bounds.begin(), bounds.end());
    const size_t count = b.size() - 1;
    outStarts.resize(count);
    outEnds.resize(count);
    members.resize(count);
    for (size_t j = 0; j < count; j++) {
        outStarts[j] = int(b[j]);
        outEnds[j] = int(b[j + 1] - 1);
        for (size_t i = 0; i < inStarts.size(); i++) {
            if (inEnds[i] >= inStarts[i] && inStarts[i] <= b[j] && b[j] <= inEnds[i])
                members[j].push_back(int(i));
        }
    }
}
