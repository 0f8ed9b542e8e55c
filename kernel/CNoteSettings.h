#pragma once

#include "kernel/CAlteration.h"
#include "kernel/CMusicClef.h"
#include "kernel/CMusicKey.h"
#include "kernel/CMusicTime.h"
#include "kernel/CQuantSettings.h"
#include "kernel/CRational.h"

#include <QMetaType>

class CSerializer;

// How the practice voice is notated: signatures, clef, transposition and quantisation.
struct CNoteSettings
{
    CNoteSettings() { resetQuant(); }

    // The bar-line shift in whole notes.
    CRational getBarShift() const { return CRational(barShiftNum, barShiftDen); }
    void resetBarShift();
    // Raster 16, smallest rest 8, triplets on, chord limit 0.
    void resetQuant();
    // The rhythm time of the first bar line within the first bar: (-bar shift) mod the bar
    // length.
    CRational getFirstBarPos() const;

    bool operator==(const CNoteSettings& o) const;
    bool operator!=(const CNoteSettings& o) const { return !(*this == o); }

    // int32 version 4; time; barShiftNum, barShiftDen as int32 (from version 4); key; alt;
    // clef; transp as int32; quant (from version 3); realTime as one byte (from version 2).
    void ser(CSerializer& ar);
    // Replaces damaged values by the defaults: the time signature must be valid
    // (CMusicTime::isValid, else 4/4), the bar shift within -1000..1000 over a power-of-two
    // denominator 1..32 (else none), the transposition within -54..53 semitones (else 0).
    void sanitize();

    CMusicTime time;     // time signature
    int barShiftNum = 0; // shift of the bar lines, barShiftNum / barShiftDen of a whole note
    int barShiftDen = 4;
    CMusicKey key;
    CAlteration alt; // spelling of the black keys
    CMusicClef clef;
    int transp = 0; // semitones between sounding pitch and notation
    CQuantSettings quant;
    bool realTime = true; // the staff header shows the sung note while it is sung
};

Q_DECLARE_METATYPE(CNoteSettings)
