#include "analysis/CToneVoicing.h"

#include <algorithm>
#include <cmath>

bool CToneVoicing::isVoiced(const FrameAt& frameAt, int i, int first) const
{
    const Frame f = frameAt(i);
    if (f.starts)
        return true;
    if (!(f.toneLevel > m_floor))
        return false;
    // a tone that started before and has not broken off since
    Frame next = f;
    for (int j = i - 1; j >= std::max(first, i - kReachOn); --j) {
        const Frame g = frameAt(j);
        if (!(g.toneLevel > m_floor) || !(std::abs(g.pitch - next.pitch) < kMaxStep))
            return false;
        if (g.starts)
            return true;
        next = g;
    }
    return false;
}
