#include "analysis/CFilterWindow.h"

#include "foundation/vecstats.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>

void CFilterWindow::init(int n, int type, double param)
{
    size = n;
    if (n < 1) {
        size = 0;
        return;
    }
    values.resize(size_t(n));
    const double centre = (n - 1) * 0.5;
    for (int i = 0; i < n; ++i) {
        double v = 0.0;
        switch (type) {
        case Rectangle:
            v = 1.0;
            break;
        case Gauss: {
            const double x = n > 1 ? param * (2.0 * i / (n - 1) - 1.0) : 0.0;
            v = gaussDensity(0.0, 1.0, x);
            break;
        }
        case Linear:
            v = getTriangleValue(0.0, param, param, i - centre);
            break;
        case Exponential:
            v = std::pow(param, -std::abs(i - centre));
            break;
        default:
            size = 0;
            return;
        }
        values[size_t(i)] = v;
    }
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    if (mean != 0.0) {
        for (double& v : values)
            v /= mean;
    }
}

void CFilterWindow::getValues(std::vector<double>& v) const
{
    if (size != 0)
        v.assign(values.begin(), values.begin() + size);
}

void CFilterWindow::normalizeSum()
{
    if (size <= 0)
        return;
    const double sum = std::accumulate(values.begin(), values.begin() + size, 0.0);
    if (sum == 0.0)
        return;
    for (int i = 0; i < size; ++i)
        values[size_t(i)] /= sum;
}

void CFilterWindow::normalizeMax()
{
    if (size <= 0)
        return;
    double maxValue = 0.0;
    for (int i = 0; i < size; ++i)
        maxValue = std::max(maxValue, values[size_t(i)]);
    if (maxValue == 0.0)
        return;
    for (int i = 0; i < size; ++i)
        values[size_t(i)] /= maxValue;
}

void CFilterWindow::scale(double f)
{
    for (int i = 0; i < size; ++i)
        values[size_t(i)] *= f;
}

double CFilterWindow::getMean() const
{
    if (size <= 0)
        return 0.0;
    return std::accumulate(values.begin(), values.begin() + size, 0.0) / size;
}

QString CFilterWindow::getTypeName(int type)
{
    switch (type) {
    case Rectangle:
        return QCoreApplication::translate("CFilterWindow", "Rechteck");
    case Gauss:
        return QCoreApplication::translate("CFilterWindow", "Gauß");
    case Linear:
        return QCoreApplication::translate("CFilterWindow", "Linear");
    case Exponential:
        return QCoreApplication::translate("CFilterWindow", "Exponentiell");
    default:
        return QString();
    }
}
