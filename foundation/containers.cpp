#include "foundation/containers.h"

#include <algorithm>

int findSortedInt(const std::vector<int>& v, int x)
{
    const auto it = std::lower_bound(v.begin(), v.end(), x);
    if (it == v.end() || *it != x)
        return -1;
    return int(it - v.begin());
}

int insertSorted(std::vector<int>& v, int x, bool beforeEqual)
{
    const auto it = beforeEqual ? std::lower_bound(v.begin(), v.end(), x)
                                : std::upper_bound(v.begin(), v.end(), x);
    const auto index = it - v.begin();
    v.insert(it, x);
    return int(index);
}

void getHistogram(const std::vector<int>& v, std::vector<int>& values, std::vector<int>& counts,
                  int first, int last)
{
    values.clear();
    counts.clear();
    // Indices outside the vector are never read.
    if (first < 0)
        first = 0;
    if (last >= int(v.size()))
        last = int(v.size()) - 1;
    for (int i = first; i <= last; ++i) {
        const int x = v[size_t(i)];
        const auto it = std::lower_bound(values.begin(), values.end(), x);
        const auto place = it - values.begin();
        if (it == values.end() || *it != x) {
            values.insert(it, x);
            counts.insert(counts.begin() + place, 0);
        }
        ++counts[size_t(place)];
    }
}

int getUpperBoundInd(const std::vector<double>& v, double x)
{
    return int(std::upper_bound(v.begin(), v.end(), x) - v.begin());
}

int getLowerBoundInd(const std::vector<double>& v, double x)
{
    return int(std::lower_bound(v.begin(), v.end(), x) - v.begin());
}

int findString(const std::vector<QString>& v, const QString& s)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == s)
            return int(i);
    return -1;
}
