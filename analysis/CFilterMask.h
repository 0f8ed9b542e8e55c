#pragma once

#include <cstddef>
#include <vector>

// A two-dimensional kernel over time (spectrum samples) and frequency (bins): applied at
// sample s and bin b, the weight in row r and column c acts on sample s + r - centre row
// and bin b + c - centre column. The rows form a rectangle of at least one weight.
class CFilterMask
{
public:
    // The identity mask: one weight 1.0, divisor 1.0, centre (0, 0).
    CFilterMask() = default;
    // rows: at least one row, all of the same non-zero length (else fatal).
    CFilterMask(const std::vector<std::vector<double>>& rows, double divisor, int centreRow,
                int centreCol);

    const std::vector<std::vector<double>>& getRows() const { return m_rows; }
    int getRowCount() const { return int(m_rows.size()); }
    int getColCount() const { return int(m_rows[0].size()); }
    double getWeight(int row, int col) const { return m_rows[size_t(row)][size_t(col)]; }
    double getDivisor() const { return m_divisor; }
    int getCentreRow() const { return m_centreRow; }
    int getCentreCol() const { return m_centreCol; }

    // Removes border rows and columns that are all zero, moving the centre along, so the
    // mask computes the same with fewer weights; at least one weight stays.
    void trim();

private:
    std::vector<std::vector<double>> m_rows{{1.0}};
    double m_divisor = 1.0;
    int m_centreRow = 0;
    int m_centreCol = 0;
};
