#include "foundation/scalelines.h"

#include "foundation/fatalerror.h"
#include "foundation/numtools.h"

#include <QTime>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// One row of the time ruler's step table.
struct CTimeScaleStep
{
    int mainMs;    // main step in milliseconds
    int divisions; // help lines per main step
    int format;    // label format, see formatTimeScaleLabel
};

// The 25 steps in the order they are tried.
const CTimeScaleStep kTimeSteps[] = {
    {1, 10, 0},      {2, 2, 0},        {5, 5, 0},       {10, 10, 1},      {20, 2, 1},
    {50, 5, 1},      {100, 10, 2},     {200, 2, 2},     {500, 5, 2},      {1000, 10, 3},
    {2000, 2, 3},    {5000, 5, 3},     {10000, 10, 3},  {20000, 2, 3},    {30000, 3, 3},
    {60000, 10, 4},  {120000, 2, 4},   {300000, 5, 4},  {600000, 10, 4},  {1200000, 2, 4},
    {1800000, 3, 4}, {3600000, 10, 5}, {7200000, 2, 5}, {18000000, 5, 5}, {36000000, 10, 5},
};

// A pixel distance rounded half away from zero; distances beyond the int range
// saturate instead of overflowing (an enormous step still "reaches" any minimum).
long long roundDist(double x)
{
    if (std::isnan(x))
        return LLONG_MIN;
    if (x >= 9e18)
        return LLONG_MAX;
    if (x <= -9e18)
        return LLONG_MIN;
    return x > 0 ? (long long)(x + 0.5) : (long long)(x - 0.5);
}

// Pixel of a line, or false when it lies outside [pix0, pix1] (the walk ends there).
bool linePixel(double offset, int pix0, int pix1, int& pix, double& pixF)
{
    const long long d = roundDist(offset);
    const long long p = (long long)pix0 + d;
    if (d == LLONG_MIN || d == LLONG_MAX || p < pix0 || p > pix1)
        return false;
    pix = int(p);
    pixF = pix0 + offset;
    return true;
}

bool isMultiple(long long m, int div)
{
    return m % div == 0;
}

} // namespace

QString formatTimeScaleLabel(double t, int format)
{
    long long ms = roundDist(t * 1000.0);
    ms %= 86400000LL;
    if (ms < 0)
        ms += 86400000LL;
    const QTime q = QTime::fromMSecsSinceStartOfDay(int(ms));
    QString label;
    if (format == 5 || q.hour() != 0)
        label = q.toString(QStringLiteral("hh:"));
    label += q.toString(QStringLiteral("mm:ss"));
    switch (format) {
    case 0:
        label += QString::asprintf(",%03d", q.msec());
        break;
    case 1:
        label += QString::asprintf(",%02d", q.msec() / 10);
        break;
    case 2:
        label += QString::asprintf(",%01d", q.msec() / 100);
        break;
    default:
        break;
    }
    return label;
}

void CPixelScale::calcScaleLines(bool allow1, bool allow2, bool allow5, int expLow, int expHigh,
                                 int minHelpDist, int minMainDist, std::vector<int>& pixels,
                                 std::vector<int>& kinds, std::vector<double>& values,
                                 int& decimals, int& stepFactor, std::vector<double>* pixelsF) const
{
    if (expHigh < expLow)
        fatalError(QStringLiteral("CPixelScale::calcScaleLines - Invalid exp range"));
    if (minHelpDist <= 0)
        fatalError(QStringLiteral("CPixelScale::calcScaleLines - Invalid min help-pixel distance"));
    if (minMainDist <= 0)
        fatalError(QStringLiteral("CPixelScale::calcScaleLines - Invalid min main-pixel distance"));

    pixels.clear();
    kinds.clear();
    values.clear();
    if (pixelsF)
        pixelsF->clear();
    decimals = 0;
    stepFactor = 1;
    if (!allow1 && !allow2 && !allow5)
        return;

    const double ppv = (double(m_pix1) - m_pix0) / std::fabs(m_val1 - m_val0);
    struct Family
    {
        bool allowed;
        int factor;
        int divisions;
    };
    const Family families[3] = {{allow1, 1, 10}, {allow2, 2, 2}, {allow5, 5, 5}};

    bool found = false;
    int exp = 0;
    const Family* fam = nullptr;
    double mainStep = 0.0, helpStep = 0.0;
    for (int e = expLow; e <= expHigh && !found; e++) {
        for (const Family& f : families) {
            if (!f.allowed)
                continue;
            const double ms = f.factor * std::pow(10.0, e);
            const double hs = ms / f.divisions;
            if (roundDist(hs * ppv) >= minHelpDist && roundDist(ms * ppv) >= minMainDist) {
                found = true;
                exp = e;
                fam = &f;
                mainStep = ms;
                helpStep = hs;
                break;
            }
        }
        if (e == INT_MAX)
            break;
    }
    if (!found)
        return;

    decimals = std::max(0, -exp);
    stepFactor = fam->factor;

    const bool ascending = m_val1 > m_val0;
    const double firstHelp = ascending ? helpStep * std::ceil(m_val0 / helpStep)
                                       : helpStep * std::floor(m_val0 / helpStep);
    const double refMain = mainStep * std::ceil(m_val0 / mainStep);
    const double ratio = (double(m_pix1) - m_pix0) / (m_val1 - m_val0);
    for (long long k = 0;; k++) {
        const double value =
            ascending ? firstHelp + double(k) * helpStep : firstHelp - double(k) * helpStep;
        int pix = 0;
        double pixF = 0.0;
        if (!linePixel((value - m_val0) * ratio, m_pix0, m_pix1, pix, pixF))
            break;
        const long long m = roundDist((value - refMain) / helpStep);
        int kind;
        if (isMultiple(m, fam->divisions))
            kind = 0;
        else if (fam->factor == 1)
            kind = isMultiple(m, 5) ? 1 : 2;
        else
            kind = 1;
        pixels.push_back(pix);
        kinds.push_back(kind);
        values.push_back(value);
        if (pixelsF)
            pixelsF->push_back(pixF);
    }
}

void CPixelScale::calcTimeScaleLines(int minHelpDist, int minMainDist, std::vector<int>& pixels,
                                     std::vector<int>& kinds, std::vector<QString>& labels,
                                     std::vector<double>* pixelsF) const
{
    if (m_val0 < 0.0 || m_val0 >= m_val1)
        fatalError(QStringLiteral("CPixelScale::calcTimeScaleLines - Invalid time range"));
    if (minHelpDist < 1)
        fatalError(
            QStringLiteral("CPixelScale::calcTimeScaleLines - Invalid min help-pixel distance"));
    if (minMainDist < 1)
        fatalError(
            QStringLiteral("CPixelScale::calcTimeScaleLines - Invalid min main-pixel distance"));

    pixels.clear();
    kinds.clear();
    labels.clear();
    if (pixelsF)
        pixelsF->clear();

    const double pps = (double(m_pix1) - m_pix0) / (m_val1 - m_val0);
    const CTimeScaleStep* step = nullptr;
    double mainStep = 0.0, helpStep = 0.0;
    for (const CTimeScaleStep& s : kTimeSteps) {
        const double ms = s.mainMs / 1000.0;
        const double hs = ms / s.divisions;
        if (roundDist(ms * pps) >= minMainDist && roundDist(hs * pps) >= minHelpDist) {
            step = &s;
            mainStep = ms;
            helpStep = hs;
            break;
        }
    }
    if (!step)
        return;

    const double firstHelp = helpStep * std::ceil(m_val0 / helpStep);
    const double refMain = mainStep * std::ceil(m_val0 / mainStep);
    const double ratio = (double(m_pix1) - m_pix0) / (m_val1 - m_val0);
    for (long long k = 0;; k++) {
        const double t = firstHelp + double(k) * helpStep;
        int pix = 0;
        double pixF = 0.0;
        if (!linePixel((t - m_val0) * ratio, m_pix0, m_pix1, pix, pixF))
            break;
        const long long m = roundDist((t - refMain) / helpStep);
        int kind;
        if (isMultiple(m, step->divisions))
            kind = 0;
        else if (step->divisions == 10 && !isMultiple(m, 5))
            kind = 2;
        else
            kind = 1;
        pixels.push_back(pix);
        kinds.push_back(kind);
        labels.push_back(kind == 0 ? formatTimeScaleLabel(t, step->format) : QString());
        if (pixelsF)
            pixelsF->push_back(pixF);
    }
}
