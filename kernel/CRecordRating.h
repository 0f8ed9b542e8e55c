#pragma once

class CSerializer;

// The rating summary of a take: the share of the target tones that could be rated, the
// mean error of the rated tones and the error of the whole take (each 0..1).
struct CRecordRating
{
    double completeness = 0.0;
    double meanError = -1.0; // -1: not rated
    double totalError = 1.0;

    bool operator==(const CRecordRating& o) const
    {
        return completeness == o.completeness && meanError == o.meanError
               && totalError == o.totalError;
    }
    bool operator!=(const CRecordRating& o) const { return !(*this == o); }

    // int32 version 1, then completeness, meanError and totalError as doubles; the version
    // read is not evaluated.
    void serialize(CSerializer& ar);
    void ser(CSerializer& ar) { serialize(ar); }
};
