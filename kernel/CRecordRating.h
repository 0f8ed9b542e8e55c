#pragma once

#include <QCoreApplication>
#include <QString>

class CSerializer;

// The rating summary of a take. Errors run from 0 (perfect) to 1.
struct CRecordRating
{
    Q_DECLARE_TR_FUNCTIONS(CRecordRating)

public:
    enum GradeKind {
        gradeStars = 0, // 5.0 (best) down to 0.0 stars
        gradeSchool = 1 // school grade 1.0 (best) to 5.0
    };

    // totalError = completeness x meanError + (1 - completeness): a target tone without a
    // rating counts as fully wrong.
    void calcTotalError();

    bool operator==(const CRecordRating& o) const;
    bool operator!=(const CRecordRating& o) const { return !(*this == o); }

    // int32 version 1 (not evaluated when read), then the three doubles.
    void ser(CSerializer& ar);

    // The display value of an error: stars fall linearly from 5.0 at error 0 to 1.5 at 0.5
    // and on to 0.0 at 1.0; the grade rises from 1.0 to 4.5 and on to 5.0. Both pieces
    // extrapolate beyond 1.0. -1 (no rating) for a negative (or NaN) error or an unknown kind.
    static double calcGradeValue(int kind, double error);
    // The text of a display value, the number with one decimal: "3.5 von 5 Sternen" or
    // "gut (2.3)" with the word, the bare number without. Empty for a negative (or NaN) value or
    // an unknown kind.
    static QString getText(int kind, double value, bool withWord);

    double completeness = 0.0; // share of the target tones that could be rated
    double meanError = -1.0;   // mean error of the rated tones; -1 means no rating
    double totalError = 1.0;   // error of the whole take
};
