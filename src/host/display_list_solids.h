// Solids, centred on the origin, that draw themselves through one display list.
#pragma once

#include <GL/gl.h>

#include <array>
#include <span>

#include "math/gl_vector.h"

namespace pelorin {

// A cube of edge 2. The list belongs to the context in which it was first drawn.
class GLDisplayList {
public:
    GLDisplayList() = default;
    virtual ~GLDisplayList() { GLDisplayList::deleteList(); }
    GLDisplayList(const GLDisplayList&) = delete;
    GLDisplayList& operator=(const GLDisplayList&) = delete;

    virtual void draw(float detail);
    virtual void drawImmediate(float detail);
    virtual void advance(float /*seconds*/) {}
    virtual void deleteList();
    virtual bool toggled(bool flag) const { return !flag; }
    // Draws while it compiles.
    virtual void compile();

    bool useList = true;

private:
    GLuint listId_ = 0;
};

// A polyhedron of triangles whose corners lie on the unit sphere. Its faces run clockwise.
struct Polyhedron {
    std::span<const GLVector> vertices;
    std::span<const std::array<int, 3>> faces;
};
extern const Polyhedron ICOSAHEDRON, OCTAHEDRON, TETRAHEDRON;

// A polyhedron on its way to a sphere: each step of depth splits every triangle into four.
class GLGeodesicSolid : public GLDisplayList {
public:
    GLGeodesicSolid(float radius, int depth, const Polyhedron& base = ICOSAHEDRON);

    void drawImmediate(float detail) override;
    virtual void subdivide(const GLVector& a, const GLVector& b, const GLVector& c, int depth);
    virtual void drawTriangle(const GLVector& a, const GLVector& b, const GLVector& c);

private:
    const Polyhedron& base_;
    float radius_;
    int depth_;
};

template <const Polyhedron& BASE>
class GLGeodesicSolidOf : public GLGeodesicSolid {
public:
    GLGeodesicSolidOf(float radius, int depth) : GLGeodesicSolid(radius, depth, BASE) {}
};

using GLIcosahedron = GLGeodesicSolidOf<ICOSAHEDRON>;
using GLOctahedron = GLGeodesicSolidOf<OCTAHEDRON>;
using GLTetrahedron = GLGeodesicSolidOf<TETRAHEDRON>;

// Its corners lie at the radius.
class GLDodecahedron : public GLDisplayList {
public:
    explicit GLDodecahedron(float radius);

    void drawImmediate(float detail) override;
    virtual void drawPentagon(const std::array<int, 5>& corners);

private:
    float radius_;
};

}  // namespace pelorin
