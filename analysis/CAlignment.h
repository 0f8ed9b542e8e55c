#pragma once

#include <vector>

// Global alignment of two sequences of n and m elements by dynamic programming
// (Needleman-Wunsch, maximising) with a score function of the caller.
class CAlignment
{
public:
    // Score of pairing element i of the first sequence with element j of the second;
    // j = -1 scores i against a gap, i = -1 scores j against a gap.
    using ScoreFunc = float (*)(void* userData, int i, int j);

    // n, m >= 0 and a score function.
    void init(int n, int m, ScoreFunc scoreFunc, void* userData);
    // Fills the score and direction tables; ties prefer a pair, then a gap in the second
    // sequence, then a gap in the first.
    void calc();
    // Best score of aligning the first i and j elements (0..n, 0..m); without arguments
    // the total.
    float getScore(int i, int j) const;
    float getScore() const;
    // The aligned pairs in sequence order, back from cell (i, j): outA[k] and outB[k] form
    // pair k, -1 marking a gap.
    void getAlignment(std::vector<int>& outA, std::vector<int>& outB) const;
    void getAlignment(std::vector<int>& outA, std::vector<int>& outB, int i, int j) const;

private:
    bool m_initDone = false;
    bool m_calcDone = false;
    int m_n = 0;
    int m_m = 0;
    ScoreFunc m_scoreFunc = nullptr;
    void* m_userData = nullptr;
    std::vector<std::vector<float>> m_scores;
    // 0 start, 1 diagonal (pair), 2 up (gap in the second), 3 left (gap in the first)
    std::vector<std::vector<char>> m_dirs;
};

// A copy of src in which every negative entry is replaced by the last non-negative entry
// before it, or by 0.
void fillNegativeIndices(const std::vector<int>& src, std::vector<int>& dst);
// dst takes size entries (new ones 0, existing ones kept); then dst[map[i]] = i for every
// non-negative map[i], which must lie below size (else fatal).
void invertIndexMap(unsigned size, const std::vector<int>& map, std::vector<int>& dst);
// An information box "rational" showing "numerator/denominator"; GUI thread only.
void showRationalBox(int numerator, int denominator);
