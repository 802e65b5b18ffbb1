// The state that these set is not reset between shapes: it holds until another node changes it, or the frame ends.
#pragma once

#include "render/opengl_process.h"

namespace pelorin {

struct ShapeRenderData final : RenderData {
    void bind(VRNode& node) override;

    const VRSFNode *appearance = nullptr, *geometry = nullptr;
};

class ShapeProcess final : public ProcessWith<ShapeRenderData> {
public:
    using ProcessWith::ProcessWith;

    void render(VRNode& node) override;
};

struct AppearanceRenderData final : RenderData {
    void bind(VRNode& node) override;

    const VRSFNode *material = nullptr, *texture = nullptr, *textureTransform = nullptr;
};

// A shape is lit only if it has a material.
class AppearanceProcess final : public ProcessWith<AppearanceRenderData> {
public:
    using ProcessWith::ProcessWith;

    void render(VRNode& node) override;
};

struct MaterialRenderData final : RenderData {
    void bind(VRNode& node) override;

    const VRSFFloat *ambientIntensity = nullptr, *shininess = nullptr, *transparency = nullptr;
    const VRSFColor *diffuseColor = nullptr, *specularColor = nullptr, *emissiveColor = nullptr;
};

class MaterialProcess final : public ProcessWith<MaterialRenderData> {
public:
    using ProcessWith::ProcessWith;

    void render(VRNode& node) override;
};

}  // namespace pelorin
