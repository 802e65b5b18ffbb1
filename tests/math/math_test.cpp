/*
 * Checks the vector, matrix and perspective arithmetic against values worked out by hand, and the
 * rotation matrices against OpenGL's own matrix stack. Two conventions run through the cases:
 * operations in place keep a vector's w while sums and cross products get w = 1, and in a matrix
 * product the left factor acts on a point first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "math/gl_state.h"
#include "math/perspective.h"
#include "support/gl_window.h"
#include "support/matchers.h"

namespace pelorin::test {
namespace {

constexpr float QUARTER_TURN = toRadians(90);

TEST(GLVector, KeepsWInPlaceAndGivesNewVectorsOne) {
    GLVector v(1, 2, 3, 7);
    EXPECT_EQ(v + GLVector(1, 1, 1), GLVector(2, 3, 4, 1));
    EXPECT_EQ(v += GLVector(1, 1, 1), GLVector(2, 3, 4, 7));
    // A vector without length comes back as it is instead of being divided by zero.
    EXPECT_EQ(unitOrZero({0, 0, 0, 5}), GLVector(0, 0, 0, 5));
    EXPECT_EQ(unitOrZero({3, 0, 4, 0}), GLVector(0.6f, 0, 0.8f, 0));
    EXPECT_EQ(GLVector(1, 0, 0, 0).cross({0, 1, 0, 0}), GLVector(0, 0, 1, 1));
}

// Swapping two corners turns the normal round. Three points on one line span no area and give the
// zero vector.
TEST(GLVector, TriangleNormalFollowsTheWinding) {
    EXPECT_EQ(triangleNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), GLVector(0, 0, 1));
    EXPECT_EQ(triangleNormal({0, 0, 0}, {0, 1, 0}, {1, 0, 0}), GLVector(0, 0, -1));
    EXPECT_EQ(triangleNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), GLVector(0, 0, 0));
}

TEST(GLVector, TurnsProjectsAndConverts) {
    // The turn about X comes first: it takes Y to Z, and the turn about Y then takes Z to X. The
    // other order would end at (0, 0, 1).
    EXPECT_THAT(GLVector::rotatedXYZ({0, 1, 0}, QUARTER_TURN, QUARTER_TURN, 0), IsAt(1, 0, 0));
    EXPECT_THAT(GLVector(1, 0, 5).rotated({0, 0, 1}, QUARTER_TURN), IsAt(0, 1, 5));
    // Slides the point along the direction until z is 0: two steps of (1, 0, -1) lead from (1, 1,
    // 2) to (3, 1, 0).
    EXPECT_THAT(GLVector(1, 1, 2).projectedToZ0({1, 0, -1}), IsAt(3, 1, 0));
    // Follows the line from the given point: (0, 0, 4) through (1, 1, 2) falls 2 for each step of
    // (1, 1), so it meets the plane at (2, 2, 0).
    EXPECT_THAT(GLVector(1, 1, 2).projectedToZ0Through({0, 0, 4}), IsAt(2, 2, 0));
    // Both points have the same z, so their line never meets the plane and the point stays
    // unchanged.
    EXPECT_THAT(GLVector(1, 1, 2).projectedToZ0Through({0, 0, 2}), IsAt(1, 1, 2));
    EXPECT_THAT(GLVector::spherical(2, 0, QUARTER_TURN, QUARTER_TURN), IsAt(0, 2, 0));
    EXPECT_THAT(GLVector::sphericalFromY(2, 0, 1, QUARTER_TURN), IsAt(-2, 0, 0));
    EXPECT_THAT(GLVector::fromElevationAzimuth(2, 9, QUARTER_TURN, 0), IsAt(0, 0, -2));
}

TEST(GLVector, KeepsWWhereItChangesInPlace) {
    GLVector longer(3, 0, 4, 7), fromZero(0, 0, 0, 7), onPlane(1, 1, 2, 7), along(0, 0, 0, 7), cross(0, 0, 0, 7);
    longer.setLength(10);
    // A zero vector has no direction to scale, so each component is set to the length itself.
    fromZero.setLength(2);
    onPlane.projectToZ0(0, 0, 4);
    along.projectToZ0(1, 1, 2, 1, 0, -1);
    cross.setCross({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(longer, GLVector(6, 0, 8, 7));
    EXPECT_EQ(fromZero, GLVector(2, 2, 2, 7));
    EXPECT_EQ(onPlane, GLVector(2, 2, 0, 7));
    EXPECT_EQ(along, GLVector(3, 1, 0, 7));
    EXPECT_EQ(cross, GLVector(0, 0, 1, 7));

    GLVector turned(1, 0, 5, 7);
    // The last two arguments are the cosine and sine of the angle, here a quarter turn.
    turned.rotate({0, 0, 1}, 0, 1);
    EXPECT_EQ(turned, GLVector(0, 1, 5, 7));
    EXPECT_EQ(GLVector(0, 3, 4, 7).normalized(), GLVector(0, 0.6f, 0.8f));
    EXPECT_EQ(GLVector(1, 2, 3, 7).componentProduct({2, 3, 4}) / 2, GLVector(1, 3, 6));
    EXPECT_EQ(GLVector(1, 2, 2).distance({}), 3);
    const double wide[] = {1, 2, 3};
    EXPECT_EQ(GLVector(wide).dot(4, 5, 6), 32);
}

// The given angle is half the view's height, and aspect is width over height. At 0.5 the width is
// narrower, with atan(0.5 * tan(45°)); from 1 upwards the given angle stands, as it does for zero,
// negative and NaN aspects.
TEST(Perspective, TakesTheNarrowerDirectionOfTheWindow) {
    const double quarterPi = std::numbers::pi / 4;
    EXPECT_NEAR(widthHalfAngle(quarterPi, 2), std::atan(2.0), 1e-12);
    struct Case {
        double aspect, expected;
    } cases[] = {{2, quarterPi},           {1, quarterPi},  {0.5, std::atan(0.5)},
                 {0, quarterPi},           {-1, quarterPi}, {std::numeric_limits<double>::infinity(), quarterPi},
                 {std::nan(""), quarterPi}};
    for (const auto& [aspect, expected] : cases)
        EXPECT_NEAR(narrowerHalfAngle(quarterPi, aspect), expected, 1e-12) << aspect;
}

TEST(GLMatrix, AgreesWithOpenGL) {
    // OpenGL calls need a current context, and a new one starts with an identity matrix.
    const GLWindow window;
    glTranslatef(1, 2, 3);
    rotateBy({0, 1, 0, 0.2f});
    rotateBy({1, 0, 0, 0.1f});
    rotateBy({0, 0, 1, 0.3f});

    GLMatrix rotation, shift;
    rotation.setRotation(0.1f, 0.2f, 0.3f);
    shift.setTranslation(1, 2, 3);
    // OpenGL applies the last call to a point first, so the turns precede the shift, as in
    // rotation * shift.
    EXPECT_THAT((rotation * shift).m, testing::Pointwise(testing::FloatNear(1e-5f), currentModelView().m));

    glLoadIdentity();
    rotateBy({0, 0, 1, 0.3f});
    rotateBy({1, 0, 0, 0.1f});
    rotateBy({0, 1, 0, 0.2f});
    rotation.setRotationZXY(0.1f, 0.2f, 0.3f);
    EXPECT_THAT(rotation.m, testing::Pointwise(testing::FloatNear(1e-5f), currentModelView().m));
}

// Neither the bottom row nor the point's w takes part: the shift is added in full although w is 0,
// and the result gets w = 1.
TEST(GLMatrix, MovesPointsWithoutItsBottomRow) {
    GLMatrix matrix;
    matrix.m[12] = 10, matrix.m[13] = 20, matrix.m[14] = 30;
    matrix.m[3] = matrix.m[7] = matrix.m[11] = matrix.m[15] = 5;
    EXPECT_EQ(matrix.transformPoint({1, 2, 3, 0}), GLVector(11, 22, 33, 1));
    EXPECT_EQ(GLMatrix(false).m, decltype(matrix.m){});
}

TEST(GLMatrix, ActsAfterItselfAndComputesElementWise) {
    GLMatrix turn, shift;
    turn.setRotationZ(QUARTER_TURN);
    shift.setTranslation(1, 2, 3);
    // Turn, then shift: (1, 0, 0) goes to (0, 1, 0) and on to (1, 3, 3). Shifting first would give
    // (-2, 2, 3).
    turn *= shift.m.data();
    EXPECT_THAT(turn.transformPoint({1, 0, 0}), IsAt(1, 3, 3));

    const GLMatrix one, two = one * 2.f;
    EXPECT_EQ(one + one, two);
    EXPECT_EQ(two - one, one);
    EXPECT_EQ(two / 2, one);
    GLMatrix sum = one;
    EXPECT_EQ(sum += shift, one + shift);
    EXPECT_EQ(sum.m[12], 1);
}

TEST(GLMatrix, InvertsUnlessSingular) {
    // The 3x3 part has determinant 24 and is not orthogonal, so merely transposing it would not
    // undo it.
    const GLMatrix matrix(0, -2, 0, 10, 3, 0, 0, 20, 0, 1, 4, 30, 0, 0, 0, 1);
    GLMatrix inverse;
    ASSERT_TRUE(invertAffineMatrix(matrix, inverse));
    EXPECT_THAT(inverse.transformPoint(matrix.transformPoint({1, 2, 3})), IsAt(1, 2, 3));
    EXPECT_FALSE(invertAffineMatrix(GLMatrix(false), inverse));
}

}  // namespace
}  // namespace pelorin::test
