/*
 * Turns vectors, projects them onto the plane z = 0 and makes them from angles. Single-axis turns
 * share one plane rotation, and the spherical forms with a roll finish with a turn about z.
 * Methods that change a vector in place keep its w.
 */
#include "math/gl_vector.h"

#include <GL/gl.h>

namespace pelorin {
namespace {

// Turns the axis a towards the axis b.
void turnInPlane(float& a, float& b, float angle) {
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // Kept aside because the next line still needs the old a.
    const float turnedA = a * cosine - b * sine;
    b = a * sine + b * cosine;
    a = turnedA;
}

}  // namespace

void GLVector::setLength(float newLength) {
    const float ratio = length() / newLength;
    setXYZ(ratio == 0 ? GLVector(newLength, newLength, newLength) : *this / ratio);
}

void GLVector::rotateX(float angle) {
    turnInPlane(y, z, angle);
}

void GLVector::rotateY(float angle) {
    turnInPlane(z, x, angle);
}

void GLVector::rotateZ(float angle) {
    turnInPlane(x, y, angle);
}

void GLVector::rotateXYZ(float ax, float ay, float az) {
    rotateX(ax);
    rotateY(ay);
    rotateZ(az);
}

GLVector GLVector::rotatedXYZ(const GLVector& v, float ax, float ay, float az) {
    // Taking only x, y and z gives the copy w = 1, whatever v had.
    GLVector turned(v.xyz());
    turned.rotateXYZ(ax, ay, az);
    return turned;
}

GLVector GLVector::rotated(const GLVector& axis, float cosine, float sine) const {
    // Rodrigues' formula: the part along the axis stays and the rest turns about it.
    return *this * cosine + axis.cross(*this) * sine + axis * ((1 - cosine) * axis.dot(*this));
}

GLVector GLVector::rotated(const GLVector& axis, float angle) const {
    return rotated(axis, std::cos(angle), std::sin(angle));
}

void GLVector::projectToZ0(float px, float py, float pz, float dx, float dy, float dz) {
    setXYZ(GLVector(px, py, pz).projectedToZ0(dx, dy, dz));
}

GLVector GLVector::projectedToZ0(float dx, float dy, float dz) const {
    // The line reaches z = 0 after t steps, so dz must not be 0. From (0, 0, 4) along (1, 0, -2),
    // t is 2 and the result (2, 0, 0).
    const float t = -z / dz;
    return {x + t * dx, y + t * dy, 0};
}

GLVector GLVector::projectedToZ0(const GLVector& direction) const {
    return projectedToZ0(direction.x, direction.y, direction.z);
}

GLVector GLVector::projectedToZ0Through(const GLVector& q) const {
    const GLVector direction = *this - q;
    // A nearly level line would need a division by almost zero, so the point comes back
    // unprojected, with its own z.
    return std::abs(direction.z) < 0.000001f ? *this : q.projectedToZ0(direction);
}

void GLVector::setSpherical(float r, float elevation, float azimuth, float roll) {
    *this = spherical(r, elevation, azimuth, roll);
}

GLVector GLVector::spherical(float r, float elevation, float azimuth, float roll) {
    const float level = r * std::cos(elevation);
    // At zero angles this is (0, 0, r). Positive elevation lowers y, and azimuth turns z towards
    // x.
    return rotatedXYZ({level * std::sin(azimuth), -r * std::sin(elevation), level * std::cos(azimuth)}, 0, 0, roll);
}

GLVector GLVector::sphericalFromY(float r, float polar, float azimuth, float roll) {
    const float level = r * std::sin(polar);
    // The polar angle is measured from +y, so 0 gives (0, r, 0) before the roll.
    return rotatedXYZ({level * std::sin(azimuth), r * std::cos(polar), level * std::cos(azimuth)}, 0, 0, roll);
}

GLVector GLVector::fromElevationAzimuth(float r, float /*ignored*/, float elevation, float azimuth) {
    const float level = r * std::cos(elevation);
    // Here z is the vertical axis, lowered by positive elevation, and azimuth runs from x towards
    // y.
    return {level * std::cos(azimuth), level * std::sin(azimuth), -r * std::sin(elevation)};
}

GLVector glTriangleNormal(const GLVector& a, const GLVector& b, const GLVector& c) {
    const GLVector normal = triangleNormal(a, b, c);
    glNormal3fv(normal.data());
    return normal;
}

}  // namespace pelorin
