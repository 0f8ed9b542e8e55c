#include "trovex/performer.h"

#include <algorithm>
#include <map>

namespace trovex {

namespace {

// Ornaments move in thirty-second notes.
const Frac kOrnamentNote(1, 8);

bool byStart(const PlayedNote& a, const PlayedNote& b)
{
    return a.start < b.start;
}

// The notes an ornament plays on a note of the given length, as pitch and length; their
// lengths add up to the note's.
std::vector<std::pair<int, Frac>> figureOf(const PlayedNote& n, const Frac& length)
{
    const SoundNote& s = *n.source;
    const int main = n.pitch;
    std::vector<std::pair<int, Frac>> figure;
    // count notes sharing the length equally.
    auto equal = [&](const std::vector<int>& pitches) {
        for (int p : pitches)
            figure.emplace_back(p, length / Frac(std::int64_t(pitches.size())));
    };
    // Ornament notes of one unit (at most a 1/parts share), the last pitch holding the rest.
    auto quick = [&](const std::vector<int>& pitches, int parts) {
        const Frac unit = minFrac(kOrnamentNote, length / Frac(parts));
        for (size_t i = 0; i + 1 < pitches.size(); ++i)
            figure.emplace_back(pitches[i], unit);
        figure.emplace_back(pitches.back(), length - unit * Frac(std::int64_t(pitches.size() - 1)));
    };
    switch (s.ornament) {
    case Ornament::trill: {
        // As many thirty-seconds as fit, ending on the main note.
        std::int64_t count = (length / kOrnamentNote).floor();
        if ((count % 2 == 0) != s.startUpper)
            --count;
        count = std::max<std::int64_t>(count, s.startUpper ? 2 : 3);
        std::vector<int> pitches;
        for (std::int64_t i = 0; i < count; ++i)
            pitches.push_back((i % 2 == 0) != s.startUpper ? main : s.upper);
        equal(pitches);
        break;
    }
    case Ornament::mordent:
    case Ornament::invertedMordent: {
        const int other = s.ornament == Ornament::mordent ? s.lower : s.upper;
        if (s.longOrnament)
            quick({main, other, main, other, main}, 5);
        else
            quick({main, other, main}, 3);
        break;
    }
    case Ornament::turn:
        quick({s.upper, main, s.lower, main}, 4);
        break;
    case Ornament::invertedTurn:
        quick({s.lower, main, s.upper, main}, 4);
        break;
    case Ornament::delayedTurn:
    case Ornament::delayedInvertedTurn: {
        // The main note held, then the turn in the note's last four ornament notes.
        const bool upperFirst = s.ornament == Ornament::delayedTurn;
        const Frac unit = minFrac(kOrnamentNote, length / Frac(8));
        figure.emplace_back(main, length - unit * Frac(4));
        for (int p : {upperFirst ? s.upper : s.lower, main, upperFirst ? s.lower : s.upper, main})
            figure.emplace_back(p, unit);
        break;
    }
    case Ornament::tremolo: {
        const std::int64_t count = std::max<std::int64_t>(
            s.tremoloValue > Frac() ? (length / s.tremoloValue).roundTimes(1) : 1, 1);
        equal(std::vector<int>(size_t(count), main));
        break;
    }
    case Ornament::none:
        figure.emplace_back(main, length);
        break;
    }
    return figure;
}

} // namespace

Frac swungPosition(const Frac& position, const Swing& swing)
{
    if (swing.first <= 0 || swing.second <= 0 || !(swing.unit > Frac()))
        return position;
    const Frac pair = swing.unit * Frac(2);
    const Frac pairStart = pair * Frac((position / pair).floor());
    if (position - pairStart != swing.unit)
        return position;
    return pairStart + pair * Frac(swing.first, swing.first + swing.second);
}

void joinTies(std::vector<PlayedNote>& notes)
{
    std::vector<PlayedNote> joined;
    joined.reserve(notes.size());
    std::map<int, size_t> open; // pitch -> the note that a tie continues
    for (PlayedNote& n : notes) {
        const auto tie = open.find(n.pitch);
        if (tie != open.end()) {
            PlayedNote& held = joined[tie->second];
            if (held.end == n.start) {
                held.end = n.end;
                if (!n.tieStart)
                    open.erase(tie);
                continue;
            }
            // The tie found no note at its end.
            if (n.start >= held.end)
                open.erase(tie);
        }
        joined.push_back(std::move(n));
        if (joined.back().tieStart)
            open[joined.back().pitch] = joined.size() - 1;
    }
    notes = std::move(joined);
}

bool playOrnaments(std::vector<PlayedNote>& notes, size_t& budget)
{
    std::vector<PlayedNote> played;
    played.reserve(notes.size());
    for (PlayedNote& n : notes) {
        if (budget == 0)
            return false;
        const Frac length = n.end - n.start;
        if (!n.source || n.source->ornament == Ornament::none || n.source->upper < 0
            || n.source->lower < 0 || !(length > Frac())) {
            --budget;
            played.push_back(std::move(n));
            continue;
        }
        const std::vector<std::pair<int, Frac>> figure = figureOf(n, length);
        if (figure.size() > budget)
            return false;
        budget -= figure.size();
        Frac pos = n.start;
        for (size_t i = 0; i < figure.size(); ++i) {
            PlayedNote p;
            p.start = pos;
            p.end = i + 1 == figure.size() ? n.end : pos + figure[i].second;
            p.pitch = figure[i].first;
            p.velocity = n.velocity;
            if (i == 0)
                p.lyric = n.lyric;
            pos = p.end;
            played.push_back(std::move(p));
        }
    }
    notes = std::move(played);
    return true;
}

void mergeUnisons(std::vector<PlayedNote>& notes)
{
    std::stable_sort(notes.begin(), notes.end(), byStart);
    std::vector<PlayedNote> merged;
    merged.reserve(notes.size());
    std::map<int, size_t> sounding; // pitch -> its last note
    for (PlayedNote& n : notes) {
        const auto last = sounding.find(n.pitch);
        if (last != sounding.end()) {
            PlayedNote& held = merged[last->second];
            if (n.start < held.end || n.start == held.start) {
                held.end = maxFrac(held.end, n.end);
                held.velocity = std::max(held.velocity, n.velocity);
                if (held.lyric.isEmpty())
                    held.lyric = n.lyric;
                continue;
            }
        }
        merged.push_back(std::move(n));
        sounding[merged.back().pitch] = merged.size() - 1;
    }
    notes = std::move(merged);
}

} // namespace trovex
