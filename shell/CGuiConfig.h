#pragma once

class CSerializer;

// How ratings are shown.
enum GradeMode {
    gradeModeStars = 0, // 0 to 5 stars
    gradeModeMark = 1   // school mark 1.0 to 5.0
};

// The user-interface settings the GUI controller keeps besides the window geometry,
// stored in "gui/config".
struct CGuiConfig
{
    int ratingMode = gradeModeStars; // a GradeMode

    bool operator==(const CGuiConfig& o) const { return ratingMode == o.ratingMode; }
    bool operator!=(const CGuiConfig& o) const { return !(*this == o); }

    // int32 version 1, int32 ratingMode. The version read is not checked: the caller
    // decides by the blob's own leading version whether the record is readable.
    void ser(CSerializer& ar);
};
