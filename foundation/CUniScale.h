#pragma once

// Linear map of a source range [x0, x1] onto a target range [y0, y1]; both
// ranges may run in either direction but never have equal ends.
class CUniScale
{
public:
    CUniScale() = default;

    void init(double x0, double x1, double y0, double y1);

    double x0() const { return m_x0; }
    double x1() const { return m_x1; }
    double y0() const { return m_y0; }
    double y1() const { return m_y1; }

    double getY(double x) const;
    double getX(double y) const;

private:
    double m_x0 = 0.0;
    double m_x1 = 1.0;
    double m_y0 = 0.0;
    double m_y1 = 1.0;
};
