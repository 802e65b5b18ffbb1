#pragma once

#include <GL/gl.h>

#include "render/opengl_process.h"

namespace pelorin {

// Each light node that is on takes the next of OpenGL's lights, while there is one. It lights the whole world, without
// attenuation.
class LightProcess : public OpenGLProcess {
public:
    using OpenGLProcess::OpenGLProcess;

    void render(VRNode& node) final;

private:
    virtual void place(VRNode& node, GLenum light) const = 0;
};

class DirectionalLightProcess final : public LightProcess {
    using LightProcess::LightProcess;
    void place(VRNode& node, GLenum light) const override;
};

class PointLightProcess final : public LightProcess {
    using LightProcess::LightProcess;
    void place(VRNode& node, GLenum light) const override;
};

class SpotLightProcess final : public LightProcess {
    using LightProcess::LightProcess;
    void place(VRNode& node, GLenum light) const override;
};

}  // namespace pelorin
