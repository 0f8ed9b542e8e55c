#pragma once

#include "analysis/CFilterWindow.h"

#include <vector>

// Exponential moving filter over rows of a fixed length a: every value becomes the mean of
// its neighbours within b positions, weighted w(k) = c^(1-|k|) (w(0) = c, w(±1) = 1,
// w(±2) = 1/c, ...), normalised by the weights that fall inside the row, so a constant row
// stays constant up to both ends. With excludeCentre a value does not weigh in its own
// result.
//
// filter runs in O(a) whatever b is: the left and right halves of the kernel are carried as
// running sums. Each running sum is advanced in the direction in which its rounding errors
// shrink (factor min(c, 1/c) per step), an error bound travels along with it, and where the
// bound says the running form is no longer as exact as a direct sum (long rows with c near
// 1, or a huge value that has just left the kernel) the sum is recomputed directly.
class CEffFilter
{
public:
    CEffFilter() = default;

    // a >= 2, b >= 1, c > 0.0; violations end the program.
    void init(int a, int b, double c, bool excludeCentre);
    // Filters the first a values of data in place (data must hold at least a values);
    // values beyond the first a stay unchanged. Works in buffers of the object, so that
    // repeated calls allocate nothing: one object serves one thread at a time.
    void filter(std::vector<double>& data);

    bool isInitialised() const { return initialised; }
    int getVectorSize() const { return vectorSize; }
    int getFilterSize() const { return filterSize; }
    double getFilterExp() const { return filterExp; }
    // Sum of the kernel weights inside the row at position j.
    double getNorm(int j) const { return norm[size_t(j)]; }

private:
    // left[j] = Σ_{d=dMin}^{min(b, j)} w(d)·row[j-d] (dMin 1 with excludeCentre, else 0) and
    // right[j] = Σ_{d=1}^{min(b, j)} w(d)·reversed[j-d], j = 0..size-1 (rows of one size).
    void oneSidedSums(const std::vector<double>& row, const std::vector<double>& reversed,
                      std::vector<double>& left, std::vector<double>& right) const;

    bool initialised = false;
    int vectorSize = 0;
    int filterSize = 0;
    double filterExp = 1.0;
    bool excludeCentre = false;
    // The kernel w(-b)..w(b).
    CFilterWindow window;
    double centreWeight = 0.0;
    double edgeWeight = 0.0;
    std::vector<double> norm;
    // Work buffers of filter: the row, the row reversed, the left and the right sums.
    std::vector<double> m_row;
    std::vector<double> m_reversed;
    std::vector<double> m_left;
    std::vector<double> m_right;
};
