#include "analysis/CFilterMask.h"

#include "foundation/fatalerror.h"

#include <algorithm>

CFilterMask::CFilterMask(const std::vector<std::vector<double>>& rows, double divisor,
                         int centreRow, int centreCol)
    : m_rows(rows), m_divisor(divisor), m_centreRow(centreRow), m_centreCol(centreCol)
{
    const bool rectangular =
        !rows.empty() && !rows[0].empty()
        && std::all_of(rows.begin(), rows.end(),
                       [&](const std::vector<double>& r) { return r.size() == rows[0].size(); });
    if (!rectangular)
        fatalError(QStringLiteral("CFilterMask::CFilterMask - Invalid mask rows"));
}

void CFilterMask::trim()
{
    auto zero = [](double w) { return w == 0.0; };
    auto rowIsZero = [&](const std::vector<double>& r) {
        return std::all_of(r.begin(), r.end(), zero);
    };
    auto colIsZero = [&](size_t c) {
        return std::all_of(m_rows.begin(), m_rows.end(),
                           [&](const std::vector<double>& r) { return r[c] == 0.0; });
    };
    while (m_rows.size() > 1) {
        if (rowIsZero(m_rows.front())) {
            m_rows.erase(m_rows.begin());
            --m_centreRow;
            continue;
        }
        while (m_rows.size() > 1 && rowIsZero(m_rows.back()))
            m_rows.pop_back();
        break;
    }
    while (m_rows[0].size() > 1 && colIsZero(0)) {
        for (std::vector<double>& r : m_rows)
            r.erase(r.begin());
        --m_centreCol;
    }
    while (m_rows[0].size() > 1 && colIsZero(m_rows[0].size() - 1))
        for (std::vector<double>& r : m_rows)
            r.pop_back();
}
