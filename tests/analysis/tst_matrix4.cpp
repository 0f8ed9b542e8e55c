#include "analysis/CMatrix4.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

bool near(const CVec4& a, const CVec4& b)
{
    return std::fabs(a.x - b.x) < 1e-12 && std::fabs(a.y - b.y) < 1e-12
           && std::fabs(a.z - b.z) < 1e-12 && std::fabs(a.w - b.w) < 1e-12;
}

bool near(const CMatrix4& a, const CMatrix4& b)
{
    for (int i = 0; i < 4; ++i)
        if (!near(a.getRow(i), b.getRow(i)))
            return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(CMatrix4)
Q_DECLARE_METATYPE(CVec4)

class TestMatrix4 : public QObject
{
    Q_OBJECT
private slots:
    void transformsMoveVectors_data()
    {
        QTest::addColumn<CMatrix4>("m");
        QTest::addColumn<CVec4>("in");
        QTest::addColumn<CVec4>("out");
        QTest::newRow("rotZ") << CMatrix4::rotationZ(kPi / 2) << CVec4(1, 0, 0) << CVec4(0, 1, 0);
        QTest::newRow("rotX") << CMatrix4::rotationX(kPi / 2) << CVec4(0, 1, 0) << CVec4(0, 0, 1);
        QTest::newRow("rotY") << CMatrix4::rotationY(kPi / 2) << CVec4(0, 0, 1) << CVec4(1, 0, 0);
        // about x first, then z: (0, 1, 0) -> (0, 0, 1) -> (0, 0, 1)
        QTest::newRow("rotXYZ") << CMatrix4::rotationXYZ(kPi / 2, 0, kPi / 2) << CVec4(0, 1, 0)
                                << CVec4(0, 0, 1);
        QTest::newRow("pose") << CMatrix4::pose(1, 2, 3, 0, 0, 0) << CVec4(0, 0, 0)
                              << CVec4(1, 2, 3);
        QTest::newRow("poseRotatesFirst") << CMatrix4::pose(CVec3(1, 0, 0), CVec3(0, 0, kPi / 2))
                                          << CVec4(1, 0, 0) << CVec4(1, 1, 0);
        QTest::newRow("rigidInverse") << CMatrix4::rigidInverse(CMatrix4::pose(1, 2, 3, 0, 0, 0))
                                      << CVec4(1, 2, 3) << CVec4(0, 0, 0);
        QTest::newRow("fromAxes") << CMatrix4::fromAxes(g_vec3UnitY, g_vec3UnitZ, g_vec3UnitX,
                                                        CVec3(5, 0, 0))
                                  << CVec4(1, 2, 3) << CVec4(8, 1, 2);
    }
    void transformsMoveVectors()
    {
        QFETCH(CMatrix4, m);
        QFETCH(CVec4, in);
        QFETCH(CVec4, out);
        QVERIFY(near(m * in, out));
    }

    void rigidInverseUndoesPose()
    {
        const CMatrix4 p = CMatrix4::pose(0.5, -2, 7, 0.3, -1.1, 2.4);
        QVERIFY(near(CMatrix4::rigidInverse(p) * p, g_mat4Identity));
        QVERIFY(near(p * CMatrix4::rigidInverse(p), g_mat4Identity));
    }

    void matrixAccessAndArithmetic()
    {
        const CMatrix4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
        QCOMPARE(CMatrix4::fromColumns(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16), a);
        QCOMPARE(a.getColumn3(1), CVec3(2, 6, 10));
        QCOMPARE(a.getRow3(2), CVec3(9, 10, 11));
        QCOMPARE(a.getTranslation(), CVec3(4, 8, 12));
        QCOMPARE(a - a, g_mat4Zero);
        QCOMPARE(2.0 * a / 2.0, a);
        QCOMPARE(a * g_mat4Identity, a);

        // A *= B is A * B, not B * A.
        const CMatrix4 rx = CMatrix4::rotationX(0.7);
        const CMatrix4 t = CMatrix4::translation(1, 2, 3);
        CMatrix4 m = rx;
        const CMatrix4 returned = (m *= t);
        QCOMPARE(m, rx * t);
        QCOMPARE(returned, m);
        QVERIFY(m != t * rx);

        // Exact comparison: one element apart by the smallest step differs.
        CMatrix4 b = a;
        b.at(3, 3) = std::nextafter(16.0, 17.0);
        QVERIFY(b != a);
        b.setColumn(3, a.getColumn(3));
        QCOMPARE(b, a);
    }

    void vectorOperations()
    {
        QCOMPARE(cross(g_vec3UnitX, g_vec3UnitY), g_vec3UnitZ);
        QCOMPARE(dot(CVec3(1, 2, 0), CVec3(-2, 1, 5)), 0.0);
        QCOMPARE(CVec3(CVec4(2, 4, 6, 2)), CVec3(1, 2, 3));
        QCOMPARE(length(CVec3(2, 3, 6)), 7.0);
        QCOMPARE(normalized(CVec3(0, 0, 4)), g_vec3UnitZ);
        QVERIFY(!std::isfinite(normalized(g_vec3Zero).x));
        CVec3 v(1, 1, 1);
        QCOMPARE(v += CVec3(1, 2, 3), CVec3(2, 3, 4));
        QCOMPARE(v /= 2.0, CVec3(1, 1.5, 2));
        QCOMPARE(-v - v, -2.0 * v);
    }
};

QTEST_GUILESS_MAIN(TestMatrix4)
#include "tst_matrix4.moc"
