#pragma once

#include <algorithm>
#include <array>

#include "math/gl_vector.h"

namespace pelorin {

// An axis-aligned box. It starts empty, inside out, so that its first point sets both corners.
struct BoundingBox {
    static constexpr float FAR_AWAY = 1e20f;

    GLVector min{FAR_AWAY, FAR_AWAY, FAR_AWAY};
    GLVector max{-FAR_AWAY, -FAR_AWAY, -FAR_AWAY};

    static constexpr BoundingBox around(const GLVector& centre, const GLVector& size) {
        return {centre - size * 0.5f, centre + size * 0.5f};
    }

    constexpr bool isEmpty() const { return !(min.x < FAR_AWAY / 10); }
    constexpr GLVector centre() const { return (max + min) * 0.5f; }
    constexpr GLVector size() const { return max - min; }

    // A coordinate that is not a number changes nothing.
    constexpr void extend(const GLVector& p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }

    // Round the side at min.z, then round the side at max.z.
    constexpr std::array<GLVector, 8> corners() const {
        return {{{min.x, min.y, min.z},
                 {max.x, min.y, min.z},
                 {max.x, max.y, min.z},
                 {min.x, max.y, min.z},
                 {min.x, min.y, max.z},
                 {max.x, min.y, max.z},
                 {max.x, max.y, max.z},
                 {min.x, max.y, max.z}}};
    }
};

}  // namespace pelorin
