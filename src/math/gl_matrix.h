#pragma once

#include <array>

#include "math/gl_vector.h"

namespace pelorin {

// A 4 x 4 matrix in OpenGL's column order, applied to a column vector on its right.
struct GLMatrix {
    std::array<float, 16> m{};

    // The identity, or all zeros.
    constexpr explicit GLMatrix(bool identity = true) {
        if (identity) m[0] = m[5] = m[10] = m[15] = 1;
    }
    // clang-format off
    // Row by row, as on paper.
    constexpr GLMatrix(float r0c0, float r0c1, float r0c2, float r0c3,
                       float r1c0, float r1c1, float r1c2, float r1c3,
                       float r2c0, float r2c1, float r2c2, float r2c3,
                       float r3c0, float r3c1, float r3c2, float r3c3)
        : m{r0c0, r1c0, r2c0, r3c0, r0c1, r1c1, r2c1, r3c1, r0c2, r1c2, r2c2, r3c2, r0c3, r1c3, r2c3, r3c3} {}
    // clang-format on

    GLMatrix& operator=(const float* elements);
    bool operator==(const GLMatrix&) const = default;

    // The bottom row is not used and nothing is divided.
    constexpr GLVector transformPoint(const GLVector& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    constexpr void transformPoint(GLVector& out, const GLVector& in) const { out = transformPoint(in); }
    constexpr GLVector translation() const { return {m[12], m[13], m[14]}; }

    // Rotations are right-handed and in radians.
    void setRotationX(float angle);
    void setRotationY(float angle);
    void setRotationZ(float angle);
    void setRotation(float x, float y, float z);     // Ry Rx Rz
    void setRotationZXY(float x, float y, float z);  // Rz Rx Ry
    void setTranslation(float x, float y, float z);

    // Products read in the order in which they act: a * b applies a first, and is the matrix product b a.
    GLMatrix operator*(const GLMatrix& b) const;
    GLMatrix& operator*=(const float* b);

    GLMatrix operator+(const GLMatrix& b) const;
    GLMatrix operator-(const GLMatrix& b) const;
    GLMatrix operator*(float s) const;
    GLMatrix operator/(float s) const;
    GLMatrix& operator+=(const GLMatrix& b) { return *this = *this + b; }
    GLMatrix& operator-=(const GLMatrix& b) { return *this = *this - b; }
    GLMatrix& operator*=(float s) { return *this = *this * s; }
    GLMatrix& operator/=(float s) { return *this = *this / s; }
};

// A 3 x 3 matrix in column order.
using Matrix3 = std::array<float, 9>;

GLVector rotateByMatrix(const Matrix3& matrix, const GLVector& v);

// Each inversion answers false, and leaves the result alone, when the determinant is exactly 0.
bool invertMatrix3(const Matrix3& matrix, Matrix3& inverse);
// Inverts the upper left 3 x 3.
bool invertRotationPart(const GLMatrix& matrix, Matrix3& inverse);
// Sets the upper left 3 x 3 of `inverse` to the inverse of that of `matrix`.
bool invertMatrixRotation(const GLMatrix& matrix, GLMatrix& inverse);
// For a matrix of rotation, scale and translation.
bool invertAffineMatrix(const GLMatrix& matrix, GLMatrix& inverse);

}  // namespace pelorin
