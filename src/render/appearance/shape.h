// The state that these set is not reset between shapes: it holds until another node changes it, or the frame ends.
#pragma once

#include "render/opengl_process.h"

namespace pelorin {

struct ShapeRenderData final : RenderData {
    void bind(VRNode& node) override;

    const VRSFNode *appearance = nullptr, *geometry = nullptr;
};

using ShapeProcess = DrawingProcess<struct ShapeKind, ShapeRenderData>;
template <>
void ShapeProcess::render(VRNode& node);

struct AppearanceRenderData final : RenderData {
    void bind(VRNode& node) override;

    const VRSFNode *material = nullptr, *texture = nullptr, *textureTransform = nullptr;
};

// A shape is lit only if it has a material.
using AppearanceProcess = DrawingProcess<struct AppearanceKind, AppearanceRenderData>;
template <>
void AppearanceProcess::render(VRNode& node);

struct MaterialRenderData final : RenderData {
    void bind(VRNode& node) override;

    const VRSFFloat *ambientIntensity = nullptr, *shininess = nullptr, *transparency = nullptr;
    const VRSFColor *diffuseColor = nullptr, *specularColor = nullptr, *emissiveColor = nullptr;
};

using MaterialProcess = DrawingProcess<struct MaterialKind, MaterialRenderData>;
template <>
void MaterialProcess::render(VRNode& node);

}  // namespace pelorin
