#include "analysis/CMatrix4.h"

#include <cmath>

// --- CVec3 ----------------------------------------------------------------------------------

CVec3 CVec3::operator+=(const CVec3& b)
{
    return *this = *this + b;
}

CVec3 CVec3::operator-=(const CVec3& b)
{
    return *this = *this - b;
}

CVec3 CVec3::operator*=(double s)
{
    return *this = s * *this;
}

CVec3 CVec3::operator/=(double s)
{
    return *this = *this / s;
}

CVec3 operator+(const CVec3& a, const CVec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

CVec3 operator-(const CVec3& a, const CVec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

CVec3 operator-(const CVec3& a)
{
    return {-a.x, -a.y, -a.z};
}

CVec3 operator*(double s, const CVec3& a)
{
    return {s * a.x, s * a.y, s * a.z};
}

CVec3 operator/(const CVec3& a, double s)
{
    return (1.0 / s) * a;
}

bool operator==(const CVec3& a, const CVec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool operator!=(const CVec3& a, const CVec3& b)
{
    return !(a == b);
}

double dot(const CVec3& a, const CVec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

CVec3 cross(const CVec3& a, const CVec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(const CVec3& a)
{
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

CVec3 normalized(const CVec3& a)
{
    return (1.0 / length(a)) * a;
}

// --- CMatrix4: construction and access ---------------------------------------------------

namespace {

// Component j (0..3) of v, const or not.
template<class Vec4>
auto& element(Vec4& v, int j)
{
    switch (j) {
    case 0:
        return v.x;
    case 1:
        return v.y;
    case 2:
        return v.z;
    default:
        return v.w;
    }
}

} // namespace

CMatrix4 CMatrix4::fromColumns(double a00, double a10, double a20, double a30, double a01,
                               double a11, double a21, double a31, double a02, double a12,
                               double a22, double a32, double a03, double a13, double a23,
                               double a33)
{
    return CMatrix4(a00, a01, a02, a03, a10, a11, a12, a13, a20, a21, a22, a23, a30, a31, a32, a33);
}

CMatrix4 CMatrix4::fromAxes(const CVec3& xAxis, const CVec3& yAxis, const CVec3& zAxis,
                            const CVec3& origin)
{
    CMatrix4 m;
    m.setColumn3(0, xAxis.x, xAxis.y, xAxis.z);
    m.setColumn3(1, yAxis.x, yAxis.y, yAxis.z);
    m.setColumn3(2, zAxis.x, zAxis.y, zAxis.z);
    m.setColumn3(3, origin.x, origin.y, origin.z);
    m.m_rows[3] = {0.0, 0.0, 0.0, 1.0};
    return m;
}

double& CMatrix4::at(int i, int j)
{
    return element(m_rows[i], j);
}

double CMatrix4::at(int i, int j) const
{
    return element(m_rows[i], j);
}

CVec4 CMatrix4::getColumn(int j) const
{
    return {at(0, j), at(1, j), at(2, j), at(3, j)};
}

void CMatrix4::setColumn(int j, const CVec4& v)
{
    at(0, j) = v.x;
    at(1, j) = v.y;
    at(2, j) = v.z;
    at(3, j) = v.w;
}

CVec3 CMatrix4::getRow3(int i) const
{
    return {m_rows[i].x, m_rows[i].y, m_rows[i].z};
}

CVec3 CMatrix4::getColumn3(int j) const
{
    return {at(0, j), at(1, j), at(2, j)};
}

void CMatrix4::setRow3(int i, double x, double y, double z)
{
    m_rows[i].x = x;
    m_rows[i].y = y;
    m_rows[i].z = z;
}

void CMatrix4::setColumn3(int j, double x, double y, double z)
{
    at(0, j) = x;
    at(1, j) = y;
    at(2, j) = z;
}

// --- CMatrix4: arithmetic ------------------------------------------------------------------

CMatrix4 CMatrix4::operator+=(const CMatrix4& b)
{
    return *this = *this + b;
}

CMatrix4 CMatrix4::operator-=(const CMatrix4& b)
{
    return *this = *this - b;
}

CMatrix4 CMatrix4::operator*=(double s)
{
    return *this = s * *this;
}

CMatrix4 CMatrix4::operator/=(double s)
{
    return *this = *this / s;
}

CMatrix4 CMatrix4::operator*=(const CMatrix4& b)
{
    return *this = *this * b;
}

CMatrix4 operator+(const CMatrix4& a, const CMatrix4& b)
{
    CMatrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.at(i, j) = a.at(i, j) + b.at(i, j);
    return r;
}

CMatrix4 operator-(const CMatrix4& a)
{
    return -1.0 * a;
}

CMatrix4 operator-(const CMatrix4& a, const CMatrix4& b)
{
    return a + (-b);
}

CMatrix4 operator*(double s, const CMatrix4& a)
{
    CMatrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.at(i, j) = s * a.at(i, j);
    return r;
}

CMatrix4 operator/(const CMatrix4& a, double s)
{
    return (1.0 / s) * a;
}

CMatrix4 operator*(const CMatrix4& a, const CMatrix4& b)
{
    CMatrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a.at(i, k) * b.at(k, j);
            r.at(i, j) = sum;
        }
    return r;
}

CVec4 operator*(const CMatrix4& a, const CVec4& v)
{
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = a.at(i, 0) * v.x + a.at(i, 1) * v.y + a.at(i, 2) * v.z + a.at(i, 3) * v.w;
    return {r[0], r[1], r[2], r[3]};
}

bool operator==(const CMatrix4& a, const CMatrix4& b)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (a.at(i, j) != b.at(i, j))
                return false;
    return true;
}

bool operator!=(const CMatrix4& a, const CMatrix4& b)
{
    return !(a == b);
}

// --- CMatrix4: transforms ------------------------------------------------------------------

CMatrix4 CMatrix4::translation(double tx, double ty, double tz)
{
    CMatrix4 m = g_mat4Identity;
    m.setTranslation(tx, ty, tz);
    return m;
}

CMatrix4 CMatrix4::translation(const CVec3& t)
{
    return translation(t.x, t.y, t.z);
}

CMatrix4 CMatrix4::rotationX(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return CMatrix4(1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1);
}

CMatrix4 CMatrix4::rotationY(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return CMatrix4(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
}

CMatrix4 CMatrix4::rotationZ(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return CMatrix4(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

CMatrix4 CMatrix4::rotationXYZ(double ax, double ay, double az)
{
    return rotationZ(az) * rotationY(ay) * rotationX(ax);
}

CMatrix4 CMatrix4::pose(double tx, double ty, double tz, double ax, double ay, double az)
{
    return translation(tx, ty, tz) * rotationXYZ(ax, ay, az);
}

CMatrix4 CMatrix4::pose(const CVec3& t, const CVec3& angles)
{
    return pose(t.x, t.y, t.z, angles.x, angles.y, angles.z);
}

CMatrix4 CMatrix4::rigidInverse(const CMatrix4& a)
{
    CMatrix4 r = g_mat4Identity;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.at(i, j) = a.at(j, i);
        r.at(i, 3) = -(a.at(0, i) * a.at(0, 3) + a.at(1, i) * a.at(1, 3) + a.at(2, i) * a.at(2, 3));
    }
    return r;
}
