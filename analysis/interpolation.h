#pragma once

#include <vector>

// Interpolation of curves: on the equally spaced grid 0, 1, ..., last (CInterLin linear,
// CInterPoly natural cubic spline, plus a Newton polynomial form of CInterPoly), and over
// strictly increasing abscissas (CInterLinExt, CInterSplineExt and their switchable pair
// CInterExt). Outside the given range the end segments are extended.

class CInterLin
{
public:
    // At least one value; a single value gives a constant.
    void init(const std::vector<double>& y);
    double calcValue(double x) const;

private:
    int last = 0;
    std::vector<double> values{0.0};
};

class CInterPoly
{
public:
    // Grid form: the natural cubic spline through (i, y[i]), i = 0..size-1.
    void init(const std::vector<double>& y);
    // Newton form: the single polynomial through (x[i], y[i]); x strictly increasing.
    void init(const std::vector<double>& x, const std::vector<double>& y);

    // Evaluates the grid form.
    double calcValue(double x) const;
    // Evaluates the Newton form.
    double calcNewtonValue(double x) const;

private:
    int last = 0;
    // Grid form: the values at 0..last; Newton form: the abscissas.
    std::vector<double> values{0.0};
    // Grid form: the spline's control points; Newton form: the divided differences.
    std::vector<double> ctrl{0.0};
};

// The points of CInterLinExt and CInterSplineExt, with the interval search they share.
class CInterExtPoints
{
protected:
    // Same sizes, at least one point, strictly increasing xs; the fatal messages name
    // className.
    void initPoints(const std::vector<double>& xs, const std::vector<double>& ys,
                    const char* className);
    // The interval i (xs[i] <= x <= xs[i+1] where x lies inside), starting from the one of
    // the previous call, so increasing x values need no search. Needs last >= 1.
    int findInterval(double x);

    // Number of intervals (points - 1).
    int last = 0;
    std::vector<double> xs{0.0};
    std::vector<double> dxs;
    std::vector<double> ys{0.0};
    int cachedInterval = -1;
};

class CInterLinExt : private CInterExtPoints
{
public:
    // Same sizes, at least one point, strictly increasing xs.
    void init(const std::vector<double>& xs, const std::vector<double>& ys);
    // Remembers the interval found, so increasing x values need no search.
    double calcValue(double x);
};

class CInterSplineExt : private CInterExtPoints
{
public:
    // Natural cubic spline; same preconditions as CInterLinExt.
    void init(const std::vector<double>& xs, const std::vector<double>& ys);
    double calcValue(double x);

private:
    // Second derivatives at xs (0 at both ends).
    std::vector<double> m2{0.0};
};

class CInterExt
{
public:
    explicit CInterExt(bool useSpline = false) : useSpline(useSpline) {}

    void init(const std::vector<double>& xs, const std::vector<double>& ys);
    double calcValue(double x);

private:
    bool useSpline;
    CInterLinExt lin;
    CInterSplineExt spline;
};
