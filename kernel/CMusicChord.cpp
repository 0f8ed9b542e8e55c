#include "kernel/CMusicChord.h"

#include "foundation/CSerializer.h"
#include "foundation/fatalerror.h"
#include "foundation/numtools.h"
#include "kernel/CMusicClef.h"
#include "kernel/CMusicKey.h"
#include "kernel/musicsymbols.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

CRational CMusicChord::getDur(bool explicitFirst) const
{
    if (explicitFirst && (flags & fExplicitDur))
        return explicitDur;
    CRational d(1, value);
    if (flags & fDotted)
        d *= CRational(3, 2);
    if (flags & fTriplet)
        d *= CRational(2, 3);
    return d;
}

void CMusicChord::setDur(const CRational& dur)
{
    flags &= ~(fDotted | fTriplet | fExplicitDur);
    CRational d = dur;
    if (dur.getDen() % 3 == 0) {
        d = dur * CRational(3, 2);
        flags |= fTriplet;
    }
    static const int values[6] = {1, 2, 4, 8, 16, 32};
    const double target = d.toDouble();
    double best = std::numeric_limits<double>::max();
    int bestValue = 4;
    bool bestDotted = false;
    for (int n : values) {
        const double dist = std::fabs(CRational(1, n).toDouble() - target);
        if (dist < best) {
            best = dist;
            bestValue = n;
        }
    }
    if (!(flags & fTriplet)) {
        for (int n : values) {
            const double dist = std::fabs((CRational(1, n) * CRational(3, 2)).toDouble() - target);
            if (dist < best) {
                best = dist;
                bestValue = n;
                bestDotted = true;
            }
        }
    }
    value = short(bestValue);
    if (bestDotted)
        flags |= fDotted;
    const CRational winner = bestDotted ? CRational(3, 2 * bestValue) : CRational(1, bestValue);
    if (winner != d) {
        flags |= fExplicitDur;
        explicitDur = dur;
    }
}

void CMusicChord::removeDupNotes()
{
    bool found = true;
    while (found) {
        found = false;
        for (size_t i = 0; i < notes.size() && !found; ++i) {
            for (size_t j = i + 1; j < notes.size(); ++j) {
                if (notes[i].step == notes[j].step) {
                    notes.erase(notes.begin() + long(i));
                    found = true;
                    break;
                }
            }
        }
    }
}

bool CMusicChord::operator==(const CMusicChord& o) const
{
    return value == o.value && flags == o.flags && notes == o.notes
           && (!(flags & fExplicitDur) || explicitDur == o.explicitDur);
}

void CMusicChord::serialize(CSerializer& ar)
{
    if (!ar.isStoring())
        *this = CMusicChord();
    quint8 version = 1;
    serBYTE(ar, &version);
    serShort8(ar, &value);
    serInt32(ar, &flags);
    if (flags & fExplicitDur)
        explicitDur.serialize(ar);
    short count = short(notes.size());
    serShort16(ar, &count);
    if (!ar.isStoring()) {
        if (!ar.checkLoadCount(count, 3)) {
            notes.clear();
            return;
        }
        notes.resize(size_t(count));
    }
    for (CMusicNote& n : notes)
        n.serialize(ar);
}

void CMusicChord::getDrawInfoTripletBracket(const CMusicClef& clef,
                                            const std::vector<CMusicChord>& group, bool& below,
                                            double& outer, double& inner, ushort& glyph,
                                            std::optional<bool> forceBelow)
{
    if (group.empty())
        fatalError("CMusicChord::getDrawInfoTripletBracket - Chord vector length must be >= 1");
    int lowMin = 0;
    int highMax = 0;
    for (size_t i = 0; i < group.size(); ++i) {
        const CMusicChord& chord = group[i];
        int low = 0;
        int high = 0;
        if (!chord.notes.empty()) {
            // The note farthest from the middle line sets the stem; a tie goes down.
            int dir = -1;
            int farthest = 0;
            low = high = clef.getLinePos(chord.notes.front().step);
            for (const CMusicNote& note : chord.notes) {
                const int pos = clef.getLinePos(note.step);
                if (pos >= 0 && pos >= farthest) {
                    dir = -1;
                    farthest = pos;
                } else if (pos < 0 && -pos > farthest) {
                    dir = 1;
                    farthest = -pos;
                }
                low = std::min(low, pos);
                high = std::max(high, pos);
            }
            if (chord.value != 1) {
                if (dir < 0)
                    low -= 5;
                else
                    high += 5;
            }
        }
        lowMin = i == 0 ? low : std::min(lowMin, low);
        highMax = i == 0 ? high : std::max(highMax, high);
    }
    below = forceBelow ? *forceBelow : !(-lowMin > highMax);
    if (below) {
        inner = lowMin - 1.5;
        outer = inner - 2.0;
    } else {
        inner = highMax + 1.5;
        outer = inner + 2.0;
    }
    glyph = glyphTriplet;
}

void sortNotesByPitch(std::vector<CMusicNote>& notes, bool descending)
{
    for (size_t i = 0; i < notes.size(); ++i)
        for (size_t j = i + 1; j < notes.size(); ++j)
            if ((notes[i].getPitch() < notes[j].getPitch()) == descending)
                std::swap(notes[i], notes[j]);
}

void checkChordTies(std::vector<CMusicChord>& chords)
{
    const int n = int(chords.size());
    for (CMusicChord& c : chords)
        if (c.notes.empty())
            c.flags &= ~(CMusicChord::fTieStart | CMusicChord::fTieEnd);
    for (int i = 0; i + 1 < n; ++i)
        if ((chords[i].flags & CMusicChord::fTieStart) && !chords[i + 1].notes.empty())
            chords[i + 1].flags |= CMusicChord::fTieEnd;
    for (int i = 0; i < n; ++i) {
        CMusicChord& c = chords[i];
        if ((c.flags & CMusicChord::fTieStart)
            && (i == n - 1 || !(chords[i + 1].flags & CMusicChord::fTieEnd)))
            c.flags &= ~CMusicChord::fTieStart;
        if ((c.flags & CMusicChord::fTieEnd)
            && (i == 0 || !(chords[i - 1].flags & CMusicChord::fTieStart)))
            c.flags &= ~CMusicChord::fTieEnd;
    }
}

void transposeChords(const CMusicKey& oldKey, int semitones, CMusicKey& newKey,
                     std::vector<CMusicChord>* chords, int direction)
{
    newKey = oldKey;
    newKey.transpose(semitones, direction);
    if (!chords || (semitones == 0 && newKey == oldKey))
        return;
    const int df = newKey.fifths - oldKey.fifths;
    const int e = roundToInt((7 * df - semitones) / 12.0);
    const int stepShift = 4 * df - 7 * e;
    for (CMusicChord& c : *chords) {
        for (CMusicNote& n : c.notes) {
            const int p = n.getPitch();
            n.step = short(n.step + stepShift);
            const int moved = n.getPitch(); // moved step with the old alteration
            n.alteration = short(n.alteration + semitones + p - moved);
            n.normalize();
        }
        c.removeDupNotes();
    }
}
