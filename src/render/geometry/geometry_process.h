#pragma once

#include "render/bounds.h"
#include "render/opengl_process.h"

namespace pelorin {

// Geometry is drawn with whatever state its Shape has left, and gives its points to accumulatePoint while
// WorldState::accumulateBox is set.
class GeometryProcess : public OpenGLProcess {
public:
    using OpenGLProcess::OpenGLProcess;

    void render(VRNode& node) final {
        if (renderPass != PASS_DRAW) return;
        if (currentWorldState->accumulateBox) markBoxRestlessIfDriven(node);
        draw(node);
    }

protected:
    virtual void draw(VRNode& node) = 0;
};

}  // namespace pelorin
