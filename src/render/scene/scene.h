#pragma once

#include "render/opengl_process.h"

namespace pelorin {

// Draws one frame of the world whose root it is given. The model-view matrix must be the identity. OpenGL's state is
// left as it was found, but for the projection and texture matrices.
class SceneProcess final : public OpenGLProcess {
public:
    using OpenGLProcess::OpenGLProcess;

    void render(VRNode& node) override;
};

}  // namespace pelorin
