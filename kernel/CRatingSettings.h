#pragma once

#include <QCoreApplication>
#include <QMetaType>
#include <QString>

#include <vector>

class CSerializer;
struct CPitchFrame;

// How strictly takes are rated: the tolerance in cent per practice mode, and the error of
// a single pitch frame (0 perfect, 0.5 at the tolerance, 1 from 1.5 times the tolerance).
struct CRatingSettings
{
    Q_DECLARE_TR_FUNCTIONS(CRatingSettings)

public:
    CRatingSettings() = default;

    // The largest tolerance the user may choose: 200 in score mode, 50 in free practice.
    static int getMaxTolCent(int mode);
    // The offered tolerances, widest first: those of 80, 50, 30, 20 within getMaxTolCent.
    static void getTolCentValues(std::vector<int>& out, int mode);
    // The name of an offered tolerance ("Ton treffen" ...); empty for any other value.
    static QString getTolName(int cent);

    // The error of a deviation of dev semitones at a tolerance of tol semitones. A
    // tolerance of 0 or less accepts only an exact hit.
    static double calcError(double dev, double tol);

    // Free practice: the error of a voiced frame against its own discrete semitone.
    double calcFrameError(const CPitchFrame& f) const;
    // Score mode: the error of a frame against a target pitch, the tolerance widened by
    // factor. -1 (not rated) without a target (the smallest int), for an unvoiced frame
    // or one whose discrete semitone is not the target; dev, when given, receives the
    // deviation smoothPitch - target (0 when not rated).
    double calcSpToneFrameError(const CPitchFrame& f, int targetPitch, double factor,
                                double* dev = nullptr) const;

    bool operator==(const CRatingSettings& o) const
    {
        return tolCent[0] == o.tolCent[0] && tolCent[1] == o.tolCent[1];
    }
    bool operator!=(const CRatingSettings& o) const { return !(*this == o); }

    // int32 version 1 (not evaluated when read), then tolCent of both modes as int32.
    void ser(CSerializer& ar);
    // A tolerance outside 1..getMaxTolCent of its mode becomes the default.
    void sanitize();

    int tolCent[2] = {20, 50}; // free practice, score mode
};

Q_DECLARE_METATYPE(CRatingSettings)
