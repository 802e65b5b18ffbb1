#pragma once

#include <array>
#include <cmath>

namespace pelorin {

// Packed values, as worlds store them and OpenGL takes them.
using Float2 = std::array<float, 2>;
using Float3 = std::array<float, 3>;
using Float4 = std::array<float, 4>;

// A point or direction. Operations work on x, y and z: those in place leave w alone, and new vectors have w = 1.
struct GLVector {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr GLVector() = default;
    constexpr GLVector(float vx, float vy, float vz, float vw = 1) : x(vx), y(vy), z(vz), w(vw) {}
    constexpr GLVector(const Float3& p) : x(p[0]), y(p[1]), z(p[2]) {}
    constexpr explicit GLVector(const float* p) : x(p[0]), y(p[1]), z(p[2]) {}
    constexpr explicit GLVector(const double* p)
        : x(static_cast<float>(p[0])), y(static_cast<float>(p[1])), z(static_cast<float>(p[2])) {}

    constexpr void set(float vx, float vy, float vz, float vw) { *this = {vx, vy, vz, vw}; }
    constexpr Float3 xyz() const { return {x, y, z}; }
    const float* data() const { return &x; }
    constexpr bool operator==(const GLVector&) const = default;

    constexpr GLVector operator+(const GLVector& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr GLVector operator-(const GLVector& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr GLVector operator-() const { return {-x, -y, -z}; }
    constexpr GLVector operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr GLVector operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr GLVector& operator+=(const GLVector& b) { return setXYZ(*this + b); }
    constexpr GLVector& operator-=(const GLVector& b) { return setXYZ(*this - b); }
    constexpr GLVector& operator*=(float s) { return setXYZ(*this * s); }
    constexpr GLVector& operator/=(float s) { return setXYZ(*this / s); }

    constexpr float dot(float a, float b, float c) const { return x * a + y * b + z * c; }
    constexpr float dot(const GLVector& b) const { return dot(b.x, b.y, b.z); }
    constexpr GLVector cross(const GLVector& b) const {
        return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }
    constexpr void setCross(const GLVector& a, const GLVector& b) { setXYZ(a.cross(b)); }
    constexpr GLVector componentProduct(const GLVector& b) const { return {x * b.x, y * b.y, z * b.z}; }

    constexpr float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const GLVector& b) const { return (*this - b).length(); }
    void setLength(float newLength);

    // Leaves the zero vector as it is.
    void normalize() {
        if (const float l = length(); l != 0) *this /= l;
    }
    // Divides by the length even when that is zero.
    GLVector normalized() const { return *this / length(); }

    // Rotations are right-handed and in radians; an axis must have unit length.
    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);
    void rotateXYZ(float ax, float ay, float az);
    void rotate(const GLVector& axis, float cosine, float sine) { setXYZ(rotated(axis, cosine, sine)); }
    GLVector rotated(const GLVector& axis, float cosine, float sine) const;
    GLVector rotated(const GLVector& axis, float angle) const;
    static GLVector rotatedXYZ(const GLVector& v, float ax, float ay, float az);

    // Moves to where a line meets the plane z = 0: the line from p along d, or the one through q and this point.
    void projectToZ0(float px, float py, float pz, float dx, float dy, float dz);
    void projectToZ0(float qx, float qy, float qz) { projectToZ0(qx, qy, qz, x - qx, y - qy, z - qz); }
    void projectToZ0(const GLVector& q) { projectToZ0(q.x, q.y, q.z); }

    // Where the line from this point along a direction meets z = 0.
    GLVector projectedToZ0(float dx, float dy, float dz) const;
    GLVector projectedToZ0(const GLVector& direction) const;
    // Where the line through q and this point meets z = 0; this point when the line runs level.
    GLVector projectedToZ0Through(const GLVector& q) const;

    void setSpherical(float r, float elevation, float azimuth, float roll);
    static GLVector spherical(float r, float elevation, float azimuth, float roll);
    static GLVector sphericalFromY(float r, float polar, float azimuth, float roll);
    static GLVector fromElevationAzimuth(float r, float ignored, float elevation, float azimuth);

private:
    constexpr GLVector& setXYZ(const GLVector& v) { return *this = {v.x, v.y, v.z, w}; }
};

// The vector with unit length, or the zero vector.
inline GLVector unitOrZero(GLVector v) {
    v.normalize();
    return v;
}

// The unit normal of a counter-clockwise triangle; zero for a degenerate one.
inline GLVector triangleNormal(const GLVector& a, const GLVector& b, const GLVector& c) {
    return unitOrZero((c - b).cross(a - b));
}

// Also makes it OpenGL's current normal.
GLVector glTriangleNormal(const GLVector& a, const GLVector& b, const GLVector& c);

}  // namespace pelorin
