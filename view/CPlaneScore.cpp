#include "view/CPlaneScore.h"

#include "foundation/containers.h"

#include <algorithm>

namespace {

// How far a strip repaint reaches back or forward to complete a triplet group.
constexpr int kMaxTripletReach = 10;
// Gaps between a head and its dot, in half staff spaces.
constexpr double kDotGap = 0.6;
constexpr double kDotGapDouble = 1.2;

} // namespace

void CPlaneScore::chordRange(const std::vector<double>& chordStarts,
                             const std::vector<CMusicChord>& chords, double r0, double r1,
                             int& first, int& last)
{
    const int n = int(std::min(chordStarts.size(), chords.size()));
    const int u0 = std::min(n, getUpperBoundInd(chordStarts, r0));
    const int u1 = std::min(n, getUpperBoundInd(chordStarts, r1));
    if (u0 < 2)
        first = 0;
    else
        first = chords[u0 - 1].hasFlag(CMusicChord::fTieEnd) ? u0 - 2 : u0 - 1;
    last = u1 - 1;
    if (last >= 0 && chords[last].hasFlag(CMusicChord::fTieStart))
        last = std::min(n - 1, u1);
    if (first > 0 && first < n && chords[first].hasFlag(CMusicChord::fTriplet)
        && !chords[first].hasFlag(CMusicChord::fTripletFirst)) {
        for (int i = 0; i < kMaxTripletReach && first > 0; ++i) {
            --first;
            if (chords[first].hasFlag(CMusicChord::fTripletFirst))
                break;
        }
    }
    if (last >= 0 && chords[last].hasFlag(CMusicChord::fTriplet)) {
        for (int i = 0; i < kMaxTripletReach && last < n - 1
                        && !chords[last].hasFlag(CMusicChord::fTripletLast);
             ++i)
            ++last;
    }
}

int CPlaneScore::chooseAccidental(bool tiedFromPrevious, bool barLines, int docAccidental,
                                  int alteration, int keyAlteration)
{
    if (tiedFromPrevious)
        return kNoAccidental;
    if (barLines)
        return docAccidental;
    return alteration != keyAlteration ? alteration : kNoAccidental;
}

std::vector<int> CPlaneScore::ledgerPositions(int k)
{
    std::vector<int> out;
    for (int p = -6; p >= k; p -= 2)
        out.push_back(p);
    for (int p = 6; p <= k; p += 2)
        out.push_back(p);
    return out;
}

int CPlaneScore::dotPosition(int k, bool rest)
{
    if (rest)
        return 1;
    return (k % 2 != 0) ? k : k + 1;
}

double CPlaneScore::dotOffset(double headAdvance, bool offsetDouble)
{
    return headAdvance + (offsetDouble ? kDotGapDouble : kDotGap);
}

void CPlaneScore::chordSpan(double a, double b, double& x0, double& x1)
{
    x0 = a + 0.1 * (b - a);
    x1 = a + 0.8 * (b - a);
}

double CPlaneScore::squeezeFactor(double u, double w)
{
    if (u > w && u > 0.0)
        return std::max(0.0, w) / u;
    return 1.0;
}

void CPlaneScore::syllableRange(const std::vector<double>& starts, const std::vector<double>& ends,
                                double t0, double t1, int& first, int& last)
{
    const int n = int(std::min(starts.size(), ends.size()));
    first = std::max(0, getUpperBoundInd(ends, t0) - 1);
    last = std::min(n - 1, getUpperBoundInd(starts, t1));
}

bool CPlaneScore::hyphenCentre(double tr, bool hasNext, double nx, double& centre)
{
    if (!hasNext || nx - tr < 1.0)
        return false;
    centre = (tr + nx) / 2.0;
    return true;
}

bool CPlaneScore::extenderEnd(double tr, bool hasNext, double nx, bool hasLimit, double limit,
                              double& end)
{
    if (!hasNext && !hasLimit)
        return false;
    end = hasNext ? nx : limit;
    if (hasLimit)
        end = std::min(end, limit);
    return end > tr;
}
