/*
 * Has GoogleTest print vectors readably, and compares colours and points with a tolerance, since
 * rendering and float arithmetic seldom give exact values.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "math/gl_vector.h"
#include "support/picture.h"

namespace pelorin {

inline void PrintTo(const GLVector& v, std::ostream* stream) {
    *stream << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

namespace test {

MATCHER_P(IsColour, expected, "") {
    return arg.isNear(expected);
}

MATCHER_P3(IsAt, x, y, z, "") {
    // A limit on the straight distance, not on each coordinate.
    return GLVector(arg).distance(GLVector(x, y, z)) < 1e-4f;
}

}  // namespace test
}  // namespace pelorin
