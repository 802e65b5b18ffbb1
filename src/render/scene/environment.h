// The bindable nodes other than Viewpoint. The first of each kind in a world is applied anew in every frame.
#pragma once

#include "render/opengl_process.h"

namespace pelorin {

// Its first sky colour is what the frame is cleared to.
class BackgroundProcess final : public OpenGLProcess {
public:
    using OpenGLProcess::OpenGLProcess;

    void render(VRNode& node) override;
};

// Always linear.
class FogProcess final : public OpenGLProcess {
public:
    using OpenGLProcess::OpenGLProcess;

    void render(VRNode& node) override;
};

// The clipping distances and the headlight.
class NavigationInfoProcess final : public OpenGLProcess {
public:
    using OpenGLProcess::OpenGLProcess;

    void render(VRNode& node) override;
};

}  // namespace pelorin
