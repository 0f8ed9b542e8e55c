#pragma once

#include <cstddef>
#include <vector>

// A piecewise-constant function over a real interval: value i holds on [x i, x i+1). The
// breakpoints are strictly increasing, at least two, and there is one value fewer.
class CStepFunction
{
public:
    // One step of 0.0 on [0, 1).
    CStepFunction();

    // One step of v on [x0, x1); x0 must lie below x1.
    void reset(double x0, double x1, double v);
    // Makes x a breakpoint and returns its index. Inside a step both halves keep the
    // step's value; before the first or after the last breakpoint a step of v is added.
    int addPoint(double x, double v);
    // On the part of [x0, x1] inside the function's range every value becomes
    // max(value, c), respectively min(value, c).
    void applyMax(double x0, double x1, double c);
    void applyMin(double x0, double x1, double c);
    // Merges neighbouring steps of equal value.
    void simplify();

    // Indices are not checked.
    int getCount() const { return int(m_values.size()); }
    double getX(int i) const { return m_xs[size_t(i)]; }
    double& value(int i) { return m_values[size_t(i)]; }
    void getXs(std::vector<double>& xs) const { xs = m_xs; }
    void getValues(std::vector<double>& values) const { values = m_values; }

private:
    template<class Combine>
    void applyOver(double x0, double x1, Combine combine);

    std::vector<double> m_xs;
    std::vector<double> m_values;
};
