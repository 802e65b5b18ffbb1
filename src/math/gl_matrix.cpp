/*
 * Builds rotation and translation matrices, combines them and inverts them. The products and the
 * elementwise operators fill a fresh matrix through one helper, so an operand may also be the
 * destination. Combined rotations are products of single-axis ones, with the factor that acts
 * first on the left. Inversion is layered: the 3 x 3 routine does the arithmetic, and the larger
 * ones pick out its input and place its output.
 */
#include "math/gl_matrix.h"

#include <algorithm>

namespace pelorin {
namespace {

// The rotation that turns the axis a towards the axis b.
GLMatrix planeRotation(int a, int b, float angle) {
    GLMatrix rotation;
    rotation.m[4 * a + a] = rotation.m[4 * b + b] = std::cos(angle);
    // Column a holds the image of axis a, which leans towards b by the sine: for a = 0 and b = 1
    // that is m[1].
    rotation.m[4 * a + b] = std::sin(angle);
    rotation.m[4 * b + a] = -std::sin(angle);
    return rotation;
}

GLMatrix rotationX(float angle) {
    return planeRotation(1, 2, angle);
}

GLMatrix rotationY(float angle) {
    // The order is z, x because a right-handed turn about y carries z towards x.
    return planeRotation(2, 0, angle);
}

GLMatrix rotationZ(float angle) {
    return planeRotation(0, 1, angle);
}

template <class ElementAt>
GLMatrix fromElements(ElementAt elementAt) {
    GLMatrix result;
    for (int i = 0; i < 16; ++i) result.m[i] = elementAt(i);
    return result;
}

}  // namespace

GLMatrix& GLMatrix::operator=(const float* elements) {
    std::copy_n(elements, m.size(), m.begin());
    return *this;
}

void GLMatrix::setRotationX(float angle) {
    *this = rotationX(angle);
}

void GLMatrix::setRotationY(float angle) {
    *this = rotationY(angle);
}

void GLMatrix::setRotationZ(float angle) {
    *this = rotationZ(angle);
}

void GLMatrix::setRotation(float x, float y, float z) {
    *this = rotationZ(z) * rotationX(x) * rotationY(y);
}

void GLMatrix::setRotationZXY(float x, float y, float z) {
    *this = rotationY(y) * rotationX(x) * rotationZ(z);
}

void GLMatrix::setTranslation(float x, float y, float z) {
    *this = GLMatrix(1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1);
}

GLMatrix GLMatrix::operator*(const GLMatrix& b) const {
    // Each column of the result is the same column of this matrix transformed by b. Element 6, for
    // example, combines row 2 of b with m[4] to m[7].
    return fromElements([&](int i) {
        const int row = i % 4;
        const float* column = &m[i - row];
        return b.m[row] * column[0] + b.m[row + 4] * column[1] + b.m[row + 8] * column[2] + b.m[row + 12] * column[3];
    });
}

GLMatrix& GLMatrix::operator*=(const float* b) {
    return *this = *this * fromElements([&](int i) { return b[i]; });
}

GLMatrix GLMatrix::operator+(const GLMatrix& b) const {
    return fromElements([&](int i) { return m[i] + b.m[i]; });
}

GLMatrix GLMatrix::operator-(const GLMatrix& b) const {
    return fromElements([&](int i) { return m[i] - b.m[i]; });
}

GLMatrix GLMatrix::operator*(float s) const {
    return fromElements([&](int i) { return m[i] * s; });
}

GLMatrix GLMatrix::operator/(float s) const {
    return fromElements([&](int i) { return m[i] / s; });
}

GLVector rotateByMatrix(const Matrix3& matrix, const GLVector& v) {
    return GLVector(&matrix[0]) * v.x + GLVector(&matrix[3]) * v.y + GLVector(&matrix[6]) * v.z;
}

bool invertMatrix3(const Matrix3& matrix, Matrix3& inverse) {
    const GLVector a(&matrix[0]), b(&matrix[3]), c(&matrix[6]);
    const float determinant = a.dot(b.cross(c));
    if (determinant == 0) return false;

    // The cross products of the columns, over the determinant, are the rows of the inverse. A
    // diagonal of 2, 4, 5 has determinant 40, and row0 is (20, 0, 0) / 40, which starts with 0.5.
    const GLVector row0 = b.cross(c) / determinant, row1 = c.cross(a) / determinant, row2 = a.cross(b) / determinant;
    inverse = {row0.x, row1.x, row2.x, row0.y, row1.y, row2.y, row0.z, row1.z, row2.z};
    return true;
}

bool invertRotationPart(const GLMatrix& matrix, Matrix3& inverse) {
    const auto& m = matrix.m;
    return invertMatrix3({m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]}, inverse);
}

bool invertMatrixRotation(const GLMatrix& matrix, GLMatrix& inverse) {
    Matrix3 part;
    if (!invertRotationPart(matrix, part)) return false;
    // Only three of the four floats in each column are written, so the bottom row and translation
    // already in the result stay.
    for (int column = 0; column < 3; ++column) std::copy_n(&part[3 * column], 3, &inverse.m[4 * column]);
    return true;
}

bool invertAffineMatrix(const GLMatrix& matrix, GLMatrix& inverse) {
    GLMatrix rotation, shift;
    if (!invertMatrixRotation(matrix, rotation)) return false;
    shift.setTranslation(-matrix.m[12], -matrix.m[13], -matrix.m[14]);
    // Undoes the translation first, then the rotation and scale. With scale 2 and shift 6, x = 1
    // went to 8; here 8 - 6 = 2, and half of that is 1.
    inverse = shift * rotation;
    return true;
}

}  // namespace pelorin
