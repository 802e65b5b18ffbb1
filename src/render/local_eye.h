#pragma once

#include <optional>

#include "math/gl_state.h"

namespace pelorin {

// The eye as the coordinates see it that the current model-view matrix leads out of.
struct LocalEye {
    Matrix3 fromEyeSpace;  // turns directions of eye space into local ones
    GLVector position;
};

// None where the matrix has no inverse, as under a scale of 0.
inline std::optional<LocalEye> findLocalEye() {
    const GLMatrix modelView = currentModelView();
    LocalEye eye;
    if (!invertRotationPart(modelView, eye.fromEyeSpace)) return std::nullopt;
    eye.position = rotateByMatrix(eye.fromEyeSpace, -modelView.translation());
    return eye;
}

}  // namespace pelorin
