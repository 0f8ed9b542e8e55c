#pragma once

// Progress and cancel protocol of long operations: the work reports the fraction of
// its own part done, the protocol maps it into the whole job (the sub-range) and
// passes it to setTotalProgress, whose result says whether to go on.
class CBackgrWorkProt
{
public:
    CBackgrWorkProt() = default;
    virtual ~CBackgrWorkProt();
    CBackgrWorkProt(const CBackgrWorkProt&) = delete;
    CBackgrWorkProt& operator=(const CBackgrWorkProt&) = delete;

    // Both bounds clamped to [0, 1] and put in order.
    void setSubRange(double start, double end);
    void getSubRange(double& start, double& end) const;

    // Fraction of the current sub-range done (clamped to [0, 1]); false: cancelled, stop.
    bool setProgress(double fraction);

    // Progress of the whole job in [0, 1]; true to continue.
    virtual bool setTotalProgress(double total) = 0;

private:
    double m_subStart = 0.0;
    double m_subEnd = 1.0;
};
