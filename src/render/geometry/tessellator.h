#pragma once

#include <GL/glu.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "math/gl_vector.h"

namespace pelorin {

// GLU's time grows with the square of the corners, so a larger polygon is taken to be convex.
inline constexpr size_t MAX_TESSELLATED_CORNERS = 1 << 14;
// GLU gives up on an outline that crosses itself, but only after it has built every crossing. It is spared those with
// more than so many.
inline constexpr size_t MAX_OUTLINE_CROSSINGS = 16;

// Cuts polygons, which may be concave, into triangles that face the same way. It needs no GL context.
class Tessellator {
public:
    Tessellator();

    // Three places in `outline` for each triangle, good until the next call. An outline that crosses itself or is not
    // finite gives none.
    std::span<const uint32_t> triangulate(std::span<const Float3> outline);

private:
    struct Vertex {
        std::array<GLdouble, 3> coordinates;
        uint32_t place;
    };

    void runGlu(std::span<const Float3> outline, const GLVector& normal);
    void beginPrimitive(GLenum type);
    void addVertex(uint32_t place);

    std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> glu_{gluNewTess(), gluDeleteTess};
    std::vector<Vertex> vertices_;  // GLU points at them until the polygon ends
    GLenum primitiveType_ = GL_TRIANGLES;
    std::vector<uint32_t> primitive_, triangles_;
};

}  // namespace pelorin
