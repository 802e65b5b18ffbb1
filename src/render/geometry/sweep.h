// Turns the fields of an Extrusion into triangles.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "math/gl_vector.h"

namespace pelorin {

// Spine points times cross-section points. A larger Extrusion is not drawn.
inline constexpr size_t MAX_EXTRUSION_POINTS = 1 << 19;

struct ExtrusionShape {
    std::span<const Float3> spine;
    std::span<const Float2> crossSection;
    std::span<const Float2> scale;        // the last one serves the rest of the spine; none means 1 1
    std::span<const Float4> orientation;  // likewise; none means no turn
    bool beginCap = true, endCap = true;
};

// The two index lists have the same length: the sides, then the caps.
struct SweptMesh {
    std::vector<Float3> points;  // one ring of the cross-section for each spine point
    std::vector<int32_t> coordIndex;
    std::vector<Float2> texCoords;
    std::vector<int32_t> texCoordIndex;
};

// Empty when the spine or the cross-section has fewer than two points.
SweptMesh sweepExtrusion(const ExtrusionShape& shape);

}  // namespace pelorin
