// The groups that show one of their children.
#pragma once

#include "render/opengl_process.h"

namespace pelorin {

// Always shows its first level.
class LODProcess final : public OpenGLProcess {
public:
    using OpenGLProcess::OpenGLProcess;

    void render(VRNode& node) override;
};

// Shows its first choice when whichChoice names none.
class SwitchProcess final : public OpenGLProcess {
public:
    using OpenGLProcess::OpenGLProcess;

    void render(VRNode& node) override;
};

}  // namespace pelorin
