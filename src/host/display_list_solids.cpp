/*
 * Draws a cube, subdivided polyhedra and a dodecahedron in OpenGL's immediate mode, recorded in a
 * display list on first use. The base class decides between list and direct drawing, and calls the
 * virtual drawImmediate, where a solid supplies its shape. Except for the cube, corners are kept
 * on the unit sphere and scaled by the radius just as they are sent. An OpenGL context must be
 * current for drawing and for deleting a list.
 */
#include "host/display_list_solids.h"

#include <algorithm>
#include <numbers>

#include "math/gl_state.h"

namespace pelorin {
namespace {

constexpr float MIN_GEODESIC_RADIUS = 0.0001f, MIN_DODECAHEDRON_RADIUS = 0.001f;

// The outward normal and two directions within the face, the second a quarter turn counter-clockwise from the first.
struct CubeFace {
    GLVector normal, across, up;
};

// clang-format off
constexpr std::array<CubeFace, 6> CUBE_FACES{{
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}};

// The squares of X and Z, 0.276 and 0.724, add up to 1, which puts the vertices below on the unit
// sphere.
constexpr float X = 0.525731f, Z = 0.850651f;
constexpr std::array<GLVector, 12> ICOSAHEDRON_VERTICES{{
    {-X, 0, Z}, {X, 0, Z}, {-X, 0, -Z}, {X, 0, -Z}, {0, Z, X}, {0, Z, -X},
    {0, -Z, X}, {0, -Z, -X}, {Z, X, 0}, {-Z, X, 0}, {Z, -X, 0}, {-Z, -X, 0}}};
constexpr std::array<std::array<int, 3>, 20> ICOSAHEDRON_FACES{{
    {0, 4, 1}, {0, 9, 4}, {9, 5, 4}, {4, 5, 8}, {4, 8, 1}, {8, 10, 1}, {8, 3, 10}, {5, 3, 8}, {5, 2, 3}, {2, 7, 3},
    {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6}, {0, 1, 6}, {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5},
    {7, 2, 11}}};

constexpr std::array<GLVector, 6> OCTAHEDRON_VERTICES{{
    {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
constexpr std::array<std::array<int, 3>, 8> OCTAHEDRON_FACES{{
    {0, 4, 2}, {1, 2, 4}, {0, 3, 4}, {1, 4, 3}, {0, 2, 5}, {1, 5, 2}, {0, 5, 3}, {1, 3, 5}}};

// A height of -1/3 and a distance of 0.942808 from the axis also give length 1: 0.111 + 0.889.
constexpr float THIRD = 1.0f / 3;
constexpr std::array<GLVector, 4> TETRAHEDRON_VERTICES{{
    {0, 1, 0}, {0, -THIRD, 0.942808f}, {-0.816496f, -THIRD, -0.471404f}, {0.816496f, -THIRD, -0.471404f}}};
constexpr std::array<std::array<int, 3>, 4> TETRAHEDRON_FACES{{{0, 1, 3}, {2, 1, 0}, {3, 2, 0}, {1, 2, 3}}};

// A cube and three golden rectangles, on the unit sphere. The faces run counter-clockwise.
constexpr float A = std::numbers::inv_sqrt3_v<float>;
// The squares of B and C, 0.127 and 0.873, add up to 1, as three times the square of A does, so
// both kinds of corner lie equally far out.
constexpr float B = A / std::numbers::phi_v<float>, C = A * std::numbers::phi_v<float>;
constexpr std::array<GLVector, 20> DODECAHEDRON_CORNERS{{
    {A, A, A}, {A, A, -A}, {A, -A, A}, {A, -A, -A}, {-A, A, A}, {-A, A, -A}, {-A, -A, A}, {-A, -A, -A}, {0, B, C},
    {0, B, -C}, {0, -B, C}, {0, -B, -C}, {B, C, 0}, {B, -C, 0}, {-B, C, 0}, {-B, -C, 0}, {C, 0, B}, {-C, 0, B},
    {C, 0, -B}, {-C, 0, -B}}};
constexpr std::array<std::array<int, 5>, 12> DODECAHEDRON_FACES{{
    {0, 12, 14, 4, 8}, {1, 9, 5, 14, 12}, {2, 10, 6, 15, 13}, {3, 13, 15, 7, 11}, {0, 16, 18, 1, 12},
    {2, 13, 3, 18, 16}, {4, 14, 5, 19, 17}, {6, 17, 19, 7, 15}, {0, 8, 10, 2, 16}, {4, 17, 6, 10, 8},
    {1, 18, 3, 11, 9}, {5, 9, 11, 7, 19}}};
// clang-format on

void drawUnitSquare(const CubeFace& face, float left, float bottom) {
    // Left and bottom are -1 or 0 and pick a quarter of the face. For the face towards +z, -1 and
    // 0 start at (-1, 0, 1) and go on to (0, 0, 1), (0, 1, 1) and (-1, 1, 1), counter-clockwise.
    const GLVector corner = face.normal + face.across * left + face.up * bottom;
    const Primitive polygon(GL_POLYGON);
    glNormal3fv(face.normal.data());
    for (const GLVector& offset : {GLVector(), face.across, face.across + face.up, face.up}) {
        glVertex3fv((corner + offset).data());
    }
}

}  // namespace

// The extern declarations in the header give these external linkage, which constexpr alone would
// not. The spans refer to the arrays above and own nothing.
constexpr Polyhedron ICOSAHEDRON{ICOSAHEDRON_VERTICES, ICOSAHEDRON_FACES};
constexpr Polyhedron OCTAHEDRON{OCTAHEDRON_VERTICES, OCTAHEDRON_FACES};
constexpr Polyhedron TETRAHEDRON{TETRAHEDRON_VERTICES, TETRAHEDRON_FACES};

// The detail reaches drawImmediate only when no list is used; a list is compiled with 1 and
// replayed whatever is asked later.
void GLDisplayList::draw(float detail) {
    if (!useList) return drawImmediate(detail);
    listId_ != 0 ? glCallList(listId_) : compile();
}

void GLDisplayList::drawImmediate(float /*detail*/) {
    for (const CubeFace& face : CUBE_FACES) {
        for (const float left : {-1.0f, 0.0f}) {
            for (const float bottom : {-1.0f, 0.0f}) drawUnitSquare(face, left, bottom);
        }
    }
}

void GLDisplayList::deleteList() {
    if (!useList || listId_ == 0) return;
    glDeleteLists(listId_, 1);
    // Zero means that there is no list, so the next draw through a list compiles a new one.
    listId_ = 0;
}

void GLDisplayList::compile() {
    // If OpenGL has no list to give, the id stays 0 and the next draw tries again.
    listId_ = glGenLists(1);
    glNewList(listId_, GL_COMPILE_AND_EXECUTE);
    drawImmediate(1);
    glEndList();
}

// Keeps a reference to the base, which must outlive the solid. A radius of 0 becomes 0.0001, and a
// negative depth becomes 0.
GLGeodesicSolid::GLGeodesicSolid(float radius, int depth, const Polyhedron& base)
    : base_(base), radius_(std::max(radius, MIN_GEODESIC_RADIUS)), depth_(std::max(depth, 0)) {}

void GLGeodesicSolid::drawImmediate(float /*detail*/) {
    const auto& v = base_.vertices;
    // The corners are taken in reverse: the icosahedron's first face, {0, 4, 1}, is drawn as 1, 4,
    // 0, which is counter-clockwise from outside.
    for (const auto& face : base_.faces) subdivide(v[face[2]], v[face[1]], v[face[0]], depth_);
}

// The four smaller triangles keep the winding of the large one. Each level costs four times as
// much: depth 2 turns 20 faces into 320.
void GLGeodesicSolid::subdivide(const GLVector& a, const GLVector& b, const GLVector& c, int depth) {
    if (depth <= 0) return drawTriangle(a, b, c);
    // Scaling to unit length makes halving needless, so plain sums serve as midpoints, pushed out
    // onto the sphere.
    const GLVector ab = unitOrZero(a + b), bc = unitOrZero(b + c), ca = unitOrZero(c + a);
    subdivide(a, ab, ca, depth - 1);
    subdivide(b, bc, ab, depth - 1);
    subdivide(c, ca, bc, depth - 1);
    subdivide(ab, bc, ca, depth - 1);
}

void GLGeodesicSolid::drawTriangle(const GLVector& a, const GLVector& b, const GLVector& c) {
    const Primitive polygon(GL_POLYGON);
    for (const GLVector& corner : {a, b, c}) {
        // On the unit sphere a corner is its own normal, so it is sent before the radius is
        // applied. Triangles that meet at a corner share its normal, which lets smooth shading
        // hide the edges.
        glNormal3fv(corner.data());
        glVertex3fv((corner * radius_).data());
    }
}

GLDodecahedron::GLDodecahedron(float radius) : radius_(std::max(radius, MIN_DODECAHEDRON_RADIUS)) {}

void GLDodecahedron::drawImmediate(float /*detail*/) {
    for (const auto& face : DODECAHEDRON_FACES) drawPentagon(face);
}

void GLDodecahedron::drawPentagon(const std::array<int, 5>& corners) {
    const auto& v = DODECAHEDRON_CORNERS;
    const Primitive polygon(GL_POLYGON);
    // The face is flat, so the normal of three corners serves for all five.
    glTriangleNormal(v[corners[0]], v[corners[1]], v[corners[2]]);
    for (const int corner : corners) glVertex3fv((v[corner] * radius_).data());
}

}  // namespace pelorin
