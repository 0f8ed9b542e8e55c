#pragma once

#include <vector>

// Conversions between an inclusive index area [a, b] and a fraction 0..1, and
// helpers that split or intersect areas. Nothing here clamps: fractions outside
// [0, 1] give indices outside the area and the other way round.

// Fraction of position c in [a, b]; a single-element area puts it at 0.5.
double getAreaF(int a, int b, int c);
// Fraction of c in the real interval [a, b] (a < b).
double getAreaFD(double a, double b, double c);
// Index of fraction f in [a, b]; the inverse of getAreaF.
int getAreaInd(int a, int b, double f);
// Index in [c, d] of position e in [a, b].
int mapAreaPos(int a, int b, int c, int d, int e);

// base + round(offset) (half away from zero), saturated to the int range: a fraction
// or value far outside its range gives INT_MIN or INT_MAX, never an overflow.
int addRoundedOffset(int base, double offset);

// Splits [a, b] into `count` consecutive, nearly equal, non-empty sub-areas.
void partitionAreas(int a, int b, int count, std::vector<int>& starts, std::vector<int>& ends);

// Cuts possibly overlapping areas into elementary areas; members[j] lists the
// input areas (ascending) that cover elementary area j.
void getIntersectAreas(const std::vector<int>& inStarts, const std::vector<int>& inEnds,
                       std::vector<int>& outStarts, std::vector<int>& outEnds,
                       std::vector<std::vector<int>>& members);
