#pragma once

#include <algorithm>
#include <cmath>

namespace pelorin {

// The half-angle across the width of a perspective view, from the half-angle across its height and the width over
// the height of the window.
inline double widthHalfAngle(double heightHalfAngle, double aspect) {
    return std::atan(std::tan(heightHalfAngle) * aspect);
}

// The half-angle of the narrower direction of the view: what fits within it fits the window both ways. A window
// without a usable aspect is taken by its height.
inline double narrowerHalfAngle(double heightHalfAngle, double aspect) {
    if (!(aspect > 0) || !std::isfinite(aspect)) return heightHalfAngle;
    return std::min(heightHalfAngle, widthHalfAngle(heightHalfAngle, aspect));
}

}  // namespace pelorin
