#pragma once

// The decisions behind the score image and the lyrics band of the practice plane, kept free
// of painting so that they can be checked on their own: which chords and syllables a strip
// repaint must draw, which accidental a note shows, where ledger lines and dots go, how a
// chord fits into its span and where hyphens and extender lines end.

#include "kernel/CMusicChord.h"

#include <vector>

class CPlaneScore
{
public:
    // No accidental (as the document's display accidentals use it).
    static constexpr int kNoAccidental = -32768;

    // The chords to draw for the rhythm times r0..r1: the chords that meet them, the chord
    // before the first when a tie runs into it, the chord after the last when a tie runs
    // out of it, and whole triplet groups (at most ten chords further each way). last <
    // first when there is nothing.
    static void chordRange(const std::vector<double>& chordStarts,
                           const std::vector<CMusicChord>& chords, double r0, double r1, int& first,
                           int& last);

    // The accidental a note shows: none on a note tied from the previous chord; with bar
    // lines the document's accidental under the bar-line rule; else the note's alteration
    // when it differs from the key's for its step.
    static int chooseAccidental(bool tiedFromPrevious, bool barLines, int docAccidental,
                                int alteration, int keyAlteration);

    // The even staff positions beyond +-5 out to k that need ledger lines (from the staff
    // outwards); empty inside the staff.
    static std::vector<int> ledgerPositions(int k);

    // The staff position of a dot: the space above a note on a line, the note's own space,
    // position 1 for a rest.
    static int dotPosition(int k, bool rest);

    // The dot's offset from the head's left edge in half staff spaces, from the advance of
    // the bare head in half spaces: a small gap after the head, a wider one when the dot
    // stands further off (the whole note).
    static double dotOffset(double headAdvance, bool offsetDouble);

    // A chord from a to b (pixels) is drawn from 10 % to 80 % of its span.
    static void chordSpan(double a, double b, double& x0, double& x1);

    // The horizontal scale that fits a chord of width u into width w: 1 when it fits.
    static double squeezeFactor(double u, double w);

    // The syllables to draw for the times t0..t1 (seconds): from the one ending after t0
    // (or the one before) to the one starting after t1. last < first when there is none.
    static void syllableRange(const std::vector<double>& starts, const std::vector<double>& ends,
                              double t0, double t1, int& first, int& last);

    // Where the hyphen between a syllable ending at tr and the next starting at nx stands
    // (its centre); false when there is no next syllable or the gap is below one pixel.
    static bool hyphenCentre(double tr, bool hasNext, double nx, double& centre);

    // The end of an extender line from tr: the next syllable's start (when there is one),
    // limited by the chord or tone limit (when there is one); false when nothing limits it
    // or it would not reach past tr.
    static bool extenderEnd(double tr, bool hasNext, double nx, bool hasLimit, double limit,
                            double& end);
};
