#pragma once

// Three-dimensional vectors and 4 x 4 matrices in homogeneous coordinates: plain values
// without allocation. Matrices are stored by rows and act on column vectors from the left
// (v' = M v); a transform keeps its translation in column 3 and (0, 0, 0, 1) as its last
// row. Angles are radians, rotations right-handed. Compound assignments return the new
// value as a copy. Comparisons are exact.

struct CVec4
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    constexpr CVec4() = default;
    constexpr CVec4(double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}
    // A point: w = 1.
    constexpr CVec4(double x, double y, double z) : x(x), y(y), z(z), w(1.0) {}
};

struct CVec3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr CVec3() = default;
    constexpr CVec3(double x, double y, double z) : x(x), y(y), z(z) {}
    // Homogeneous division by v.w.
    explicit CVec3(const CVec4& v) : x(v.x / v.w), y(v.y / v.w), z(v.z / v.w) {}

    CVec3 operator+=(const CVec3& b);
    CVec3 operator-=(const CVec3& b);
    CVec3 operator*=(double s);
    CVec3 operator/=(double s);
};

CVec3 operator+(const CVec3& a, const CVec3& b);
CVec3 operator-(const CVec3& a, const CVec3& b);
CVec3 operator-(const CVec3& a);
CVec3 operator*(double s, const CVec3& a);
CVec3 operator/(const CVec3& a, double s);
bool operator==(const CVec3& a, const CVec3& b);
bool operator!=(const CVec3& a, const CVec3& b);
double dot(const CVec3& a, const CVec3& b);
CVec3 cross(const CVec3& a, const CVec3& b);
double length(const CVec3& a);
// a / length(a); a zero vector gives non-finite components.
CVec3 normalized(const CVec3& a);

class CMatrix4
{
public:
    // All elements 0.
    constexpr CMatrix4() = default;
    // Element (i, j) = argument 4i + j.
    constexpr CMatrix4(double a00, double a01, double a02, double a03, double a10, double a11,
                       double a12, double a13, double a20, double a21, double a22, double a23,
                       double a30, double a31, double a32, double a33)
        : m_rows{
            {a00, a01, a02, a03}, {a10, a11, a12, a13}, {a20, a21, a22, a23}, {a30, a31, a32, a33}}
    {}
    // Element (i, j) = argument 4j + i.
    static CMatrix4 fromColumns(double a00, double a10, double a20, double a30, double a01,
                                double a11, double a21, double a31, double a02, double a12,
                                double a22, double a32, double a03, double a13, double a23,
                                double a33);
    // Columns 0..3 of rows 0..2 from the axes and the origin; last row (0, 0, 0, 1).
    static CMatrix4 fromAxes(const CVec3& xAxis, const CVec3& yAxis, const CVec3& zAxis,
                             const CVec3& origin);

    // Indices must lie in 0..3.
    CVec4& row(int i) { return m_rows[i]; }
    const CVec4& row(int i) const { return m_rows[i]; }
    double& at(int i, int j);
    double at(int i, int j) const;
    CVec4 getRow(int i) const { return m_rows[i]; }
    CVec4 getColumn(int j) const;
    void setRow(int i, const CVec4& v) { m_rows[i] = v; }
    void setColumn(int j, const CVec4& v);
    CVec3 getRow3(int i) const;
    CVec3 getColumn3(int j) const;
    void setRow3(int i, double x, double y, double z);
    void setColumn3(int j, double x, double y, double z);
    CVec3 getTranslation() const { return getColumn3(3); }
    void setTranslation(double x, double y, double z) { setColumn3(3, x, y, z); }

    CMatrix4 operator+=(const CMatrix4& b);
    CMatrix4 operator-=(const CMatrix4& b);
    CMatrix4 operator*=(double s);
    CMatrix4 operator/=(double s);
    // this = this * b (b acts first on a vector).
    CMatrix4 operator*=(const CMatrix4& b);

    static CMatrix4 translation(double tx, double ty, double tz);
    static CMatrix4 translation(const CVec3& t);
    static CMatrix4 rotationX(double a);
    static CMatrix4 rotationY(double a);
    static CMatrix4 rotationZ(double a);
    // rotationZ(az) * rotationY(ay) * rotationX(ax): about x first, then y, then z.
    static CMatrix4 rotationXYZ(double ax, double ay, double az);
    // translation(t) * rotationXYZ(a): rotate first, then translate.
    static CMatrix4 pose(double tx, double ty, double tz, double ax, double ay, double az);
    static CMatrix4 pose(const CVec3& t, const CVec3& angles);
    // Inverse of [R t; 0 0 0 1] with a rotation R: [R^T, -R^T t; 0 0 0 1]. Only rows 0..2
    // of a are read.
    static CMatrix4 rigidInverse(const CMatrix4& a);

private:
    CVec4 m_rows[4];
};

CMatrix4 operator+(const CMatrix4& a, const CMatrix4& b);
CMatrix4 operator-(const CMatrix4& a, const CMatrix4& b);
CMatrix4 operator-(const CMatrix4& a);
CMatrix4 operator*(double s, const CMatrix4& a);
CMatrix4 operator/(const CMatrix4& a, double s);
CMatrix4 operator*(const CMatrix4& a, const CMatrix4& b);
CVec4 operator*(const CMatrix4& a, const CVec4& v);
bool operator==(const CMatrix4& a, const CMatrix4& b);
bool operator!=(const CMatrix4& a, const CMatrix4& b);

// Constants, fixed before the program starts.
inline constexpr CMatrix4 g_mat4Zero;
inline constexpr CMatrix4 g_mat4Identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
inline constexpr CVec3 g_vec3Zero;
inline constexpr CVec3 g_vec3UnitX(1, 0, 0);
inline constexpr CVec3 g_vec3UnitY(0, 1, 0);
inline constexpr CVec3 g_vec3UnitZ(0, 0, 1);
