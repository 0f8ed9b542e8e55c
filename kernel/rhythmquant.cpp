#include "kernel/rhythmquant.h"

#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "kernel/CTempoMap.h"

#include <algorithm>
#include <cmath>

namespace {

const CRational g_finest(1, 32);

long long floorInt(const CRational& q)
{
    return divFloor(q.getNum(), q.getDen());
}

long long ceilInt(const CRational& q)
{
    return -(long long)divFloor(-q.getNum(), q.getDen());
}

// q / g is a whole number.
bool isMultiple(const CRational& q, const CRational& g)
{
    return g.getNum() != 0 && (q / g).isInteger();
}

bool hasTripletDen(const CRational& q)
{
    return q.getDen() % 3 == 0;
}

// Rounds half away from zero; values that no tone time can have read as 0.
int roundSafe(double x)
{
    if (!std::isfinite(x))
        return 0;
    return roundToInt(std::max(-1e9, std::min(1e9, x)));
}

CRational rasterOf(int noteValue)
{
    return CRational(1, noteValue > 0 ? noteValue : 1);
}

// Halves g until the bar holds a whole number of it (at most a few times, so that a
// time signature without a power-of-two denominator cannot loop).
CRational fitToBar(CRational g, const CRational& bar)
{
    for (int k = 0; k < 16 && !isMultiple(bar, g); ++k)
        g /= CRational(2, 1);
    return g;
}

CRational barLengthOf(const CMusicTime& time, const char* fn)
{
    const CRational bar = time.getLength();
    if (bar.getDen() <= 0 || !(bar > CRational(0, 1)))
        fatalError(QString("%1 - Invalid time signature").arg(fn));
    return bar;
}

// The next multiple of 1/32 after x, counted from barStart.
CRational nextFinestPoint(const CRational& x, const CRational& barStart)
{
    const CRational cells = (x - barStart) / g_finest;
    return barStart + g_finest * CRational(int(floorInt(cells) + 1), 1);
}

CMusicChord makeRest(const CRational& dur)
{
    CMusicChord rest;
    rest.setDur(dur);
    return rest;
}

// Snaps a rhythm time to the grid g (offset o), clamped at 0.
CRational snap(double t, const CRational& g, const CRational& o)
{
    const int q = roundSafe((o.toDouble() + t) / g.toDouble());
    const CRational s = g * CRational(q, 1) - o;
    return s < CRational(0, 1) ? CRational(0, 1) : s;
}

} // namespace

void convertToneTimesToRhythmT(const std::vector<double>& startSecs,
                               const std::vector<double>& endSecs, const CTempoMap& tempoMap,
                               std::vector<double>& startRhythmT, std::vector<double>& endRhythmT)
{
    if (startSecs.size() != endSecs.size())
        fatalError("convertToneTimesToRhythmT - Invalid vector sizes");
    startRhythmT.resize(startSecs.size());
    endRhythmT.resize(endSecs.size());
    for (size_t i = 0; i < startSecs.size(); ++i) {
        startRhythmT[i] = tempoMap.getRhythmT(startSecs[i]);
        endRhythmT[i] = tempoMap.getRhythmT(endSecs[i]);
    }
}

bool findTripletGroup(const std::vector<CRational>& starts, int j, const CRational& firstLen,
                      const CRational& maxLen, const CRational& offset, CRational& len, int& first,
                      int& last)
{
    const int n = int(starts.size());
    if (j < 0 || j >= n || !(firstLen > CRational(0, 1)))
        return false;
    for (CRational L = firstLen; L <= maxLen; L *= CRational(2, 1)) {
        const CRational p = (offset + starts[j]) / L;
        if (!p.isInteger())
            return false;
        const CRational b = L * CRational(p.getNum() / 3 * 3, 1) - offset;
        if (b < CRational(0, 1))
            return false;
        const CRational e = b + L * CRational(3, 1);
        int f = j;
        while (f > 0 && starts[f - 1] >= b)
            --f;
        int l = j;
        while (l + 1 < n && starts[l + 1] < e)
            ++l;
        bool onGrid = true;
        bool covered[3] = {false, false, false};
        for (int k = f; k <= l && onGrid; ++k) {
            const CRational q = (offset + starts[k]) / L;
            if (!q.isInteger())
                onGrid = false;
            else
                covered[modPos(q.getNum(), 3)] = true;
        }
        if (onGrid && covered[0] && covered[1] && covered[2]) {
            len = L;
            first = f;
            last = l;
            return true;
        }
    }
    return false;
}

void quantizeToneRhythmTimes(const std::vector<double>& startSecs,
                             const std::vector<double>& endSecs,
                             const std::vector<double>& startRhythmT,
                             const std::vector<double>& endRhythmT,
                             const std::vector<CSpToneSett>* setts, const CMusicTime& time,
                             const CRational& offset, const CQuantSettings& quant,
                             std::vector<CRational>& starts, std::vector<CRational>& ends)
{
    const size_t n = startSecs.size();
    if (endSecs.size() != n || startRhythmT.size() != n || endRhythmT.size() != n
        || (setts && setts->size() != n))
        fatalError("quantizeToneRhythmTimes - Invalid vector sizes");
    const CRational bar = barLengthOf(time, "quantizeToneRhythmTimes");
    const CRational& o = offset;
    if (o < CRational(0, 1) || !(o < bar))
        fatalError("quantizeToneRhythmTimes - Invalid time upbeat");

    // Longest triplet length that still divides the bar.
    CRational V(1, 48);
    if (!isMultiple(bar, V))
        V = CRational(0, 1);
    else
        while (isMultiple(bar, V * CRational(2, 1)))
            V *= CRational(2, 1);

    const CRational R = fitToBar(rasterOf(quant.raster), bar);
    CRational Q(0, 1);
    if (quant.triplets && isMultiple(bar, R * CRational(2, 3)))
        Q = R * CRational(2, 3);

    std::vector<CRational> G(n, R);
    std::vector<CRational> T(n, Q);
    if (setts) {
        for (size_t i = 0; i < n; ++i) {
            const CSpToneSett& s = (*setts)[i];
            if (s.raster != CSpToneSett::useGlobal)
                G[i] = fitToBar(rasterOf(s.raster), bar);
            if (s.raster == CSpToneSett::useGlobal && s.triplets == CSpToneSett::useGlobal)
                continue;
            const bool tripletsApply =
                quant.triplets ? (s.triplets == CSpToneSett::useGlobal || s.triplets == 1)
                               : s.triplets == 1;
            const CRational t = G[i] * CRational(2, 3);
            T[i] = tripletsApply && isMultiple(bar, t) ? t : CRational(0, 1);
        }
    }

    starts.assign(n, CRational(0, 1));
    ends.assign(n, CRational(0, 1));
    std::vector<char> dirty(n, 1);

    bool marked = true;
    while (marked) {
        marked = false;
        auto refine = [&](size_t i) {
            if (G[i] > g_finest) {
                G[i] /= CRational(2, 1);
                dirty[i] = 1;
                marked = true;
            }
        };

        for (size_t i = 0; i < n; ++i) {
            if (!dirty[i])
                continue;
            starts[i] = snap(startRhythmT[i], G[i], o);
            if (T[i].getNum() != 0) {
                const CRational cand = snap(startRhythmT[i], T[i], o);
                if (std::fabs(starts[i].toDouble() - startRhythmT[i])
                    > std::fabs(cand.toDouble() - startRhythmT[i]))
                    starts[i] = cand;
            }
            dirty[i] = 0;
        }

        // Tones merged into one chord although their onsets lie too far apart.
        for (size_t i = 0; i + 1 < n; ++i) {
            if (starts[i] != starts[i + 1])
                continue;
            int limitMs = quant.chordLimitMs;
            if (setts && (*setts)[i].chordLimitMs != -1)
                limitMs = (*setts)[i].chordLimitMs;
            if (startSecs[i + 1] - startSecs[i] > limitMs * 0.001) {
                refine(i);
                refine(i + 1);
            }
        }

        // Tones that changed their order. When both are on the finest raster already, only
        // a triplet position can still be out of order; such a tone gives up its triplet
        // raster, else the voice would run past the tones that follow.
        auto dropTriplet = [&](size_t i) {
            if (T[i].getNum() != 0 && hasTripletDen(o + starts[i])) {
                T[i] = CRational(0, 1);
                dirty[i] = 1;
                marked = true;
            }
        };
        for (size_t i = 0; i + 1 < n; ++i) {
            if (starts[i] > starts[i + 1]) {
                if (G[i] > g_finest || G[i + 1] > g_finest) {
                    refine(i);
                    refine(i + 1);
                } else {
                    dropTriplet(i);
                    dropTriplet(i + 1);
                }
            }
        }

        // Triplet positions count only within a complete group. (A tone without a
        // triplet raster lands on such a position only after an upbeat off the
        // power-of-two raster; it has nothing to drop.)
        for (size_t i = 0; i < n; ++i) {
            if (T[i].getNum() == 0 || !hasTripletDen(o + starts[i]))
                continue;
            CRational len;
            int first = 0;
            int last = 0;
            if (!findTripletGroup(starts, int(i), T[i], V, o, len, first, last)) {
                T[i] = CRational(0, 1);
                dirty[i] = 1;
                marked = true;
            }
        }
    }

    // Tones of a triplet group all last the group's length.
    std::vector<CRational> D(n, CRational(0, 1));
    for (size_t i = 0; i < n; ++i) {
        if (!hasTripletDen(o + starts[i]))
            continue;
        CRational len;
        int first = 0;
        int last = 0;
        if (findTripletGroup(starts, int(i), T[i], V, o, len, first, last))
            for (int k = first; k <= last; ++k)
                D[k] = len;
    }

    for (size_t i = 0; i < n; ++i)
        ends[i] = D[i].getNum() == 0 ? snap(endRhythmT[i], G[i], o) : starts[i] + D[i];

    // Chord ends: gaps shorter than the smallest rest are absorbed, longer ones keep a
    // whole number of smallest rests up to the next event.
    size_t i = 0;
    while (i < n) {
        if (D[i].getNum() != 0) {
            ++i;
            continue;
        }
        size_t k = i;
        while (k + 1 < n && starts[k + 1] == starts[i])
            ++k;
        const bool hasNext = k + 1 < n;

        CRational e(-1, 1);
        int m = 0;
        for (size_t l = i; l <= k; ++l) {
            e = std::max(e, ends[l]);
            int minRest = quant.minRest;
            if (setts && (*setts)[l].minRest != CSpToneSett::useGlobal)
                minRest = (*setts)[l].minRest;
            m = std::max(m, minRest);
        }
        e = std::max(e, starts[i] + g_finest);
        if (hasNext)
            e = std::min(e, starts[k + 1]);

        CRational next = bar * CRational(int(ceilInt((o + e) / bar)), 1) - o;
        if (hasNext && starts[k + 1] < next)
            next = starts[k + 1];
        CRational rest = next - e;
        if (m != 0) {
            const CRational S(1, m);
            const CRational whole = (rest / S);
            rest -= S * CRational(whole.getNum() / whole.getDen(), 1);
        }
        for (size_t l = i; l <= k; ++l)
            if (D[l].getNum() == 0)
                ends[l] = e + rest;
        i = k + 1;
    }
}

void appendBarRests(const CMusicTime& time, const CRational& offset, const CRational& from,
                    const CRational& to, std::vector<CMusicChord>& voice)
{
    const CRational bar = barLengthOf(time, "appendBarRests");
    const CRational& o = offset;
    CRational x = from;
    while (x < to) {
        const CRational barStart = bar * CRational(int(floorInt((o + x) / bar)), 1) - o;
        const CRational barEnd = barStart + bar;
        CRational D(1, 1);
        bool fits = false;
        while (true) {
            const CRational xe = x + D;
            if (xe <= to && xe <= barEnd && ((xe - barStart) / D).isInteger()) {
                fits = true;
                break;
            }
            if (D <= g_finest)
                break;
            D /= CRational(2, 1);
        }
        if (fits) {
            CMusicChord rest;
            rest.value = short(roundSafe((CRational(1, 1) / D).toDouble()));
            voice.push_back(rest);
            x += D;
        } else {
            // Off the raster (only from an offset with a triplet denominator): fill up
            // to the next raster point with one exact rest.
            const CRational e = std::min(std::min(to, barEnd), nextFinestPoint(x, barStart));
            voice.push_back(makeRest(e - x));
            x = e;
        }
    }
}

void appendTiedChords(const CMusicTime& time, const CRational& offset, const CRational& start,
                      const CRational& end, const CMusicChord& chord,
                      std::vector<CMusicChord>& voice)
{
    const CRational bar = barLengthOf(time, "appendTiedChords");
    const CRational& o = offset;
    const CRational dur = end - start;
    if (!(dur > CRational(0, 1)))
        return;
    if (hasTripletDen(dur)) {
        CMusicChord c;
        c.notes = chord.notes;
        c.flags = CMusicChord::fTriplet;
        c.value = short(roundSafe(1.0 / (dur * CRational(3, 2)).toDouble()));
        if (c.getDur(false) != dur) {
            // No single triplet value (only after an upbeat off the power-of-two raster):
            // the true length goes along, so the voice keeps its bar lines.
            c.flags |= CMusicChord::fExplicitDur;
            c.explicitDur = dur;
        }
        voice.push_back(c);
        return;
    }

    CRational x = start;
    bool firstPiece = true;
    while (x < end) {
        const CRational barStart = bar * CRational(int(floorInt((o + x) / bar)), 1) - o;
        const CRational barEnd = barStart + bar;
        auto fitsAt = [&](const CRational& len) { return x + len <= end && x + len <= barEnd; };

        CMusicChord c;
        c.notes = chord.notes;
        CRational len(1, 1);
        bool dottedAllowed = true;
        CRational piece(0, 1);
        while (len >= g_finest) {
            const CRational dotted = len * CRational(3, 2);
            if (dottedAllowed && fitsAt(dotted)) {
                piece = dotted;
                c.value = short(roundSafe((CRational(1, 1) / len).toDouble()));
                c.flags = CMusicChord::fDotted;
                break;
            }
            if (fitsAt(len)) {
                piece = len;
                c.value = short(roundSafe((CRational(1, 1) / len).toDouble()));
                break;
            }
            len /= CRational(2, 1);
            dottedAllowed = len > g_finest;
        }
        if (piece.getNum() == 0) {
            // Off the raster: one exact piece up to the next raster point.
            piece = std::min(std::min(end, barEnd), nextFinestPoint(x, barStart)) - x;
            c.setDur(piece);
        }
        if (!firstPiece) {
            c.flags |= CMusicChord::fTieEnd;
            voice.back().flags |= CMusicChord::fTieStart;
        }
        voice.push_back(c);
        firstPiece = false;
        x += piece;
    }
}

void fillRests(const CMusicTime& time, const CRational& offset, const CRational& from,
               const CRational& to, std::vector<CMusicChord>& voice)
{
    if (from >= to)
        return;
    const CRational a = g_finest * CRational(int(ceilInt(from / g_finest)), 1);
    const CRational b = g_finest * CRational(int(floorInt(to / g_finest)), 1);
    if (a <= b) {
        if (from < a)
            voice.push_back(makeRest(a - from));
        appendBarRests(time, offset, a, b, voice);
        if (b < to)
            voice.push_back(makeRest(to - b));
    } else {
        voice.push_back(makeRest(to - from));
    }
}

void createChords(const std::vector<CRational>& starts, const std::vector<CRational>& ends,
                  const std::vector<int>& pitches, const std::vector<CSpToneSett>* setts,
                  const CMusicTime& time, const CRational& offset, const CMusicKey& key,
                  const CAlteration& alteration, std::vector<CMusicChord>& voice)
{
    const size_t n = starts.size();
    if (ends.size() != n || pitches.size() != n || (setts && setts->size() != n))
        fatalError("createChords - Invalid vector sizes");
    const CRational bar = barLengthOf(time, "createChords");
    const CRational& o = offset;
    if (o < CRational(0, 1) || !(o < bar))
        fatalError("createChords - Invalid time upbeat");

    std::vector<int> stepAlters;
    key.getStepAlters(stepAlters);
    std::vector<int> stepOffsets[3];
    std::vector<int> alters[3];
    CAlteration flat;
    flat.setAllFlat();
    CAlteration sharp;
    sharp.setAllSharp();
    flat.getSpelling(stepOffsets[0], alters[0]);
    alteration.getSpelling(stepOffsets[1], alters[1]);
    sharp.getSpelling(stepOffsets[2], alters[2]);

    voice.clear();
    CRational P(0, 1);
    size_t u = 0;
    while (u < n) {
        size_t i = u;
        while (i + 1 < n && starts[i + 1] == starts[u])
            ++i;
        appendBarRests(time, o, P, starts[u], voice);
        CMusicChord chord;
        for (size_t t = u; t <= i; ++t) {
            int table = 1;
            if (setts) {
                const int choice = (*setts)[t].spelling;
                table = choice >= -1 && choice <= 1 ? choice + 1 : 1;
            }
            CMusicNote note;
            note.setFromPitch(key, stepAlters, stepOffsets[table], alters[table], pitches[t]);
            note.scoreIndex = int(t);
            chord.notes.push_back(note);
        }
        chord.removeDupNotes();
        appendTiedChords(time, o, starts[u], ends[u], chord, voice);
        P = ends[u];
        u = i + 1;
    }
    const CRational barLine = bar * CRational(int(ceilInt((o + P) / bar)), 1) - o;
    appendBarRests(time, o, P, barLine, voice);

    // Triplet group marks.
    P = CRational(0, 1);
    for (CMusicChord& c : voice) {
        const bool triplet = c.flags & CMusicChord::fTriplet;
        if (triplet && !hasTripletDen(o + P))
            c.flags |= CMusicChord::fTripletFirst;
        P += c.getDur(true);
        if (triplet && !hasTripletDen(o + P))
            c.flags |= CMusicChord::fTripletLast;
    }
}
