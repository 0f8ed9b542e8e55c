#include "analysis/CPitchCorrector.h"

#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "foundation/pitchtools.h"
#include "foundation/vecstats.h"

CPitchCorrector::CPitchCorrector()
{
    init(7, 7);
}

void CPitchCorrector::init(int ratiosBelow, int ratiosAbove)
{
    if (ratiosBelow < 0 || ratiosAbove < 0)
        fatalError(QStringLiteral("CPitchCorrector::init - Invalid overtone numbers"));
    m_ratiosBelow = ratiosBelow;
    m_ratiosAbove = ratiosAbove;
    m_offsetCount = ratiosBelow + ratiosAbove + 1;
    m_offsets.assign(m_offsetCount, 0.0);
    for (int i = 0; i < m_offsetCount; ++i) {
        if (i < ratiosBelow)
            m_offsets[i] = -frqFactorToSemitones(1.0 + (ratiosBelow - i));
        else if (i > ratiosBelow)
            m_offsets[i] = frqFactorToSemitones(double(i - ratiosBelow + 1));
    }
}

bool CPitchCorrector::correct(const std::vector<double>& pitches, int pos, double lowest,
                              double highest, int minVotes, double& result) const
{
    if (pitches.empty())
        fatalError(QStringLiteral("CPitchCorrector::correct - No pitches specified"));
    if (pos < 0 || pos >= int(pitches.size()))
        fatalError(QStringLiteral("CPitchCorrector::correct - Invalid or-value vector index"));

    const double p0 = pitches[pos];
    std::vector<char> allowed(m_offsetCount);
    for (int k = 0; k < m_offsetCount; ++k) {
        const double p = p0 + m_offsets[k];
        allowed[k] = lowest <= p && p <= highest;
    }

    std::vector<int> votes(m_offsetCount, 0);
    for (double p : pitches) {
        const double e = p - p0;
        int j;
        if (e >= 0)
            j = roundToInt(semitonesToFrqFactor(e)) - 1;
        else
            j = 1 - roundToInt(semitonesToFrqFactor(-e));
        if (j < -m_ratiosBelow || j > m_ratiosAbove)
            continue;
        const int k = m_ratiosBelow + j;
        if (allowed[k])
            ++votes[k];
    }

    // Without any vote the first offset would "win" with 0 votes even where it is not
    // allowed; the frame then stays as it is, whatever the minimum.
    int winner = -1;
    const int count = getMaxInt(votes, &winner);
    if (winner >= 0 && count > 0 && count >= minVotes) {
        result = p0 + m_offsets[winner];
        return true;
    }
    result = p0;
    return false;
}
