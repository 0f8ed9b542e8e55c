#pragma once

#include <QPointF>

#include <vector>

// Membership functions, statistics over vectors and row sets, linear interpolation and
// 2-D point helpers. Standard deviations are population values (divided by the count).

// --- Membership functions ------------------------------------------------------------

// The normal density with the given mean and sigma at x.
double gaussDensity(double mean, double sigma, double x);
// 1 at the centre, falling linearly to 0 at centre - leftWidth and centre + rightWidth.
double getTriangleValue(double centre, double leftWidth, double rightWidth, double x);

// A trapezoid with linear flanks: 0 before x0 and after x3, 1 on [x1, x2].
struct CTrapezoid
{
    double x0 = 0.0;
    double x1 = 0.0;
    double x2 = 0.0;
    double x3 = 0.0;

    double getValue(double x) const;
};

// The same corners with quadratic (smooth) flanks.
struct CSmoothTrapezoid
{
    double x0 = 0.0;
    double x1 = 0.0;
    double x2 = 0.0;
    double x3 = 0.0;

    double getValue(double x) const;
};

// --- Statistics ----------------------------------------------------------------------

using CRowSet = std::vector<std::vector<double>>;

// The first minimum / maximum and its index (-1 when nothing beats the start value).
// index may be null.
double getMinDouble(const std::vector<double>& v, int* index);
double getMaxDouble(const std::vector<double>& v, int* index);
int getMinInt(const std::vector<int>& v, int* index);
int getMaxInt(const std::vector<int>& v, int* index);
// The k-th smallest element (k = 0: the minimum); the largest double if k >= size.
double getKthSmallest(std::vector<double> v, int k);

bool getMean(const std::vector<double>& v, double* mean);
bool getMean2D(const CRowSet& rows, double* mean);
bool getStdDev(const std::vector<double>& v, double* mean, double* sd);
bool getStdDev2D(const CRowSet& rows, double* mean, double* sd);
// False for an empty v, different sizes, a negative weight or a weight sum of 0.
bool getWeightedMean(const std::vector<double>& v, const std::vector<double>& w, double* mean);
bool getWeightedStdDev(const std::vector<double>& v, const std::vector<double>& w, double* mean,
                       double* sd);
bool getCovariance(const std::vector<double>& a, const std::vector<double>& b, double* meanA,
                   double* meanB, double* cov);
double getDotProduct(const std::vector<double>& a, const std::vector<double>& b);
double getNorm(const std::vector<double>& v);
double getNorm2D(const CRowSet& rows);

void scaleVector(std::vector<double>& v, double f);
void scaleVector2D(CRowSet& rows, double f);
void addToVector(std::vector<double>& v, double c);
void addToVector2D(CRowSet& rows, double c);
// Scales v to norm 1 (the norm must not be 0).
void normalizeNorm(std::vector<double>& v);
// Subtracts the mean and scales to norm 1. Empty: false, unchanged; norm 0: all 0, false.
bool normalizeZeroMean(std::vector<double>& v);
bool normalizeZeroMean2D(CRowSet& rows);

// --- Interpolation and plane geometry ------------------------------------------------

// (1 - t) * a + t * b, t not clamped.
double getLinInterpol(double a, double b, double t);
double getLength(const QPointF& p);
// p scaled to length 1 (p must not be the origin).
QPointF getNormalized(const QPointF& p);
// p turned by +90 degrees: (-y, x).
QPointF getPerpendicular(const QPointF& p);
