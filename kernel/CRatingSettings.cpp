#include "kernel/CRatingSettings.h"

#include "foundation/CSerializer.h"
#include "foundation/numtools.h"
#include "kernel/CPitchFrame.h"

#include <climits>
#include <cmath>

int CRatingSettings::getMaxTolCent(int mode)
{
    return mode != 0 ? 200 : 50;
}

void CRatingSettings::getTolCentValues(std::vector<int>& out, int mode)
{
    out.clear();
    for (int cent : {80, 50, 30, 20})
        if (cent <= getMaxTolCent(mode))
            out.push_back(cent);
}

QString CRatingSettings::getTolName(int cent)
{
    switch (cent) {
    case 20:
        return tr("Ton sehr sauber treffen");
    case 30:
        return tr("Ton sauber treffen");
    case 50:
        return tr("Ton treffen");
    case 80:
        return tr("Ton ungefähr treffen");
    default:
        return QString();
    }
}

double CRatingSettings::calcError(double dev, double tol)
{
    const double a = std::fabs(dev);
    if (!(tol > 0.0)) // a damaged file's tolerance must not divide by zero
        return a == 0.0 ? 0.0 : 1.0;
    if (a <= tol)
        return a / (2.0 * tol);
    if (a < 1.5 * tol)
        return 0.5 + 0.5 * (a - tol) / (0.5 * tol);
    return 1.0;
}

double CRatingSettings::calcFrameError(const CPitchFrame& f) const
{
    return calcError(f.smoothPitch - f.discrPitch, tolCent[0] / 100.0);
}

double CRatingSettings::calcSpToneFrameError(const CPitchFrame& f, int targetPitch, double factor,
                                             double* dev) const
{
    if (dev)
        *dev = 0.0;
    if (targetPitch == INT_MIN || !f.voiced || f.discrPitch != targetPitch)
        return -1.0;
    const float d = f.smoothPitch - float(targetPitch);
    if (dev)
        *dev = d;
    return calcError(d, tolCent[1] * factor / 100.0);
}

void CRatingSettings::sanitize()
{
    const CRatingSettings def;
    for (int mode : {0, 1})
        tolCent[mode] = inRangeOr(tolCent[mode], 1, getMaxTolCent(mode), def.tolCent[mode]);
}

void CRatingSettings::ser(CSerializer& ar)
{
    if (ar.isLoading())
        *this = CRatingSettings();
    int version = 1;
    serInt32(ar, &version);
    serInt32(ar, &tolCent[0]);
    serInt32(ar, &tolCent[1]);
}
