#pragma once

#include "render/opengl_process.h"

namespace pelorin {

// Draws one frame of the world whose root it is given. The model-view matrix must be the identity. OpenGL's state is
// left as it was found, but for the projection and texture matrices.
using SceneProcess = DrawingProcess<struct SceneKind>;
template <>
void SceneProcess::render(VRNode& node);

}  // namespace pelorin
